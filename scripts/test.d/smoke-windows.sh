#!/usr/bin/env bash
# The real-window smoke suite: the built program under Xvfb and openbox in two screen
# sizes (scripts/smoke/smoke.py; screenshots and reports in build/smoke/).
set -euo pipefail
cd "$(dirname "$0")/../.."
python3 scripts/smoke/smoke.py build
