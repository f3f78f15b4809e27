#!/usr/bin/env bash
# The real-window smoke suite: the built program under Xvfb and openbox, every window the
# main window leads to, in the screen sizes of scripts/smoke/smoke.py, the remote ones
# against the test command's server (screenshots and reports in build/smoke/).
set -euo pipefail
cd "$(dirname "$0")/../.."
python3 scripts/smoke/smoke.py build
