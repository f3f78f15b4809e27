#!/usr/bin/env bash
# The login figures the README quotes ("Who may do what"): runs the login attack tests
# against the server of VX_PG_DIR / VX_PG_PORT (server/pgserver.sh start first) a few
# times and prints each run's figures, then the median and the spread of each.
# With a second argument, the server's functions are taken from that git revision
# for the run (reload-schema from a copy of its server/), and the worktree's own are
# loaded again afterwards: `scripts/login-figures.sh build main` gives the figures of
# main's server with the same tests (their checks of the new rules then fail; only the
# figures count).
# Usage: scripts/login-figures.sh [build dir] [git revision] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rev=${2:-}
runs=${3:-3}
: "${VX_PG_DIR:?set VX_PG_DIR and VX_PG_PORT}" "${VX_PG_PORT:?}"
bin="$build/autotests/test_remote_core_pg"
[ -x "$bin" ] || { echo "no $bin: build with -DVX_BUILD_TESTS=ON" >&2; exit 1; }
filter='LoginGuardTest.*:LoginAttackTest.*:ExamServerTest.GuessesAnswered*:ExamServerTest.ExamTriesAcross*:ExamServerTest.AFloodOf*'
if [ -n "$rev" ]; then
  copy=$(mktemp -d)
  trap 'bash server/pgserver.sh reload-schema >/dev/null; rm -rf "$copy"' EXIT
  git archive "$rev" server | tar -x -C "$copy"
  bash "$copy/server/pgserver.sh" reload-schema >/dev/null
fi
out=$(mktemp)
for r in $(seq "$runs"); do
  QT_QPA_PLATFORM=offscreen "$bin" --gtest_filter="$filter" 2>/dev/null | grep '^\[ figure' | tee -a "$out" || true
done
python3 - "$out" <<'PY'
import re, statistics, sys, collections
values = collections.OrderedDict()
for line in open(sys.argv[1], encoding='utf-8'):
    m = re.match(r'\[ figure   \] (.*?)\s+(-?[0-9.]+) (.*)$', line.rstrip('\n'))
    if m:
        values.setdefault((m.group(1), m.group(3)), []).append(float(m.group(2)))
print('\nmedian (min..max) over runs:')
for (name, unit), v in values.items():
    print(f'{name:<70} {statistics.median(v):10.1f} ({min(v):.1f}..{max(v):.1f}) {unit}')
PY
rm -f "$out"
