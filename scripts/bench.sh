#!/usr/bin/env bash
# Builds the benchmarks in release mode into build-bench/, makes the large bank once
# (build-bench/largebank/Vexa100.mdb: 100,000 questions over 200 papers) and runs every
# bench executable. The start-up pair is timed over repeated runs taken alternately
# (scripts/startup-ratio.py): bench_startup (start-up to the main window's first paint)
# against `bench_bare_dialog text` (the same QApplication set-up showing a dialog with the
# main window's texts), medians and the ratio of each pair with its spread.
# Other benches get the bank's path in VX_LARGE_BANK (copy it before writing to it); the
# exchange benches need the private server (server/pgserver.sh start, VX_PG_DIR and
# VX_PG_PORT as for the tests).
set -euo pipefail
cd "$(dirname "$0")/.."
B=build-bench
RUNS=${VX_BENCH_RUNS:-21}
cmake -S . -B "$B" -DCMAKE_BUILD_TYPE=Release -DVX_BUILD_TESTS=OFF >/dev/null
cmake --build "$B" -j4 >/dev/null
export QT_QPA_PLATFORM=offscreen QT_MEDIA_BACKEND=ffmpeg
export VX_LARGE_BANK="$PWD/$B/largebank/Vexa100.mdb"
[ -f "$VX_LARGE_BANK" ] || "$B/bench/bench_startup" "$B/largebank"

# Start-up and the bare dialog alternately, with the ratio of each pair and its spread.
python3 scripts/startup-ratio.py "$B/bench" "$B/largebank" "$RUNS"

# Each bench says on stderr what made it fail; a failure is reported with that message
# and the exit status, the other benches still run, and the script fails at the end.
# A Google Benchmark row that stopped with an error ("ERROR OCCURRED: ..." on stdout,
# the process still exiting 0) fails its bench the same way.
err=$(mktemp)
out=$(mktemp)
trap 'rm -f "$err" "$out"' EXIT
failed=()
for exe in "$B"/bench/bench_*; do
  name=$(basename "$exe")
  case "$name" in
    bench_startup | bench_bare_dialog) continue ;;
  esac
  [ -x "$exe" ] && [ -f "$exe" ] || continue
  echo "== $name"
  set +e
  "$exe" 2>"$err" | tee "$out"
  rc=${PIPESTATUS[0]}
  set -e
  cat "$err" >&2
  errors=$(grep -c 'ERROR OCCURRED' "$out" || true)
  if [ "$rc" -ne 0 ]; then
    # The bench's own line (each starts "<bench>:"), else its last line on stderr.
    why=$(grep "^$name:" "$err" | tail -n 1 || true)
    [ -n "$why" ] || why=$(grep -v '^[[:space:]]*$' "$err" | tail -n 1 || true)
    echo "(failed: $name, exit status $rc: ${why:-no message})"
    failed+=("$name")
  elif [ "$errors" -gt 0 ]; then
    first=$(grep -m 1 'ERROR OCCURRED' "$out" | tr -s ' ')
    echo "(failed: $name, $errors row(s) with an error, the first: $first)"
    failed+=("$name")
  fi
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
