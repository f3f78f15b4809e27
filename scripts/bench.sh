#!/usr/bin/env bash
# Builds the benchmarks in release mode into build-bench/, makes the large bank once
# (build-bench/largebank/Vexa100.mdb: 100,000 questions over 200 papers) and runs every
# bench executable. The start-up pair is timed over repeated whole-process runs:
# medians of bench_startup (start-up to the main window's first paint) and of
# bench_bare_dialog (the same QApplication set-up showing an empty dialog), and their ratio.
# Other benches get the bank's path in VX_LARGE_BANK (copy it before writing to it).
set -euo pipefail
cd "$(dirname "$0")/.."
B=build-bench
RUNS=${VX_BENCH_RUNS:-21}
cmake -S . -B "$B" -DCMAKE_BUILD_TYPE=Release -DVX_BUILD_TESTS=OFF >/dev/null
cmake --build "$B" -j4 >/dev/null
export QT_QPA_PLATFORM=offscreen QT_MEDIA_BACKEND=ffmpeg
export VX_LARGE_BANK="$PWD/$B/largebank/Vexa100.mdb"
[ -f "$VX_LARGE_BANK" ] || "$B/bench/bench_startup" "$B/largebank"

# Median wall-clock milliseconds of RUNS runs of a command (after two warm-up runs).
median_ms() {
  local times=() i t0 t1
  for i in 1 2; do "$@" >/dev/null 2>&1; done
  for ((i = 0; i < RUNS; i++)); do
    t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N)
    times+=($(( (t1 - t0) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.1f", a[int((NR+1)/2)]/1000}'
}

startup=$(median_ms "$B/bench/bench_startup" "$B/largebank")
bare=$(median_ms "$B/bench/bench_bare_dialog")
echo "start-up to main window (large bank): median $startup ms over $RUNS runs"
echo "bare dialog (baseline):               median $bare ms over $RUNS runs"
awk -v s="$startup" -v b="$bare" 'BEGIN {printf "ratio: %.2f (target: at most 1.5)\n", s / b}'

for exe in "$B"/bench/bench_*; do
  case "$(basename "$exe")" in
    bench_startup | bench_bare_dialog) continue ;;
  esac
  [ -x "$exe" ] && [ -f "$exe" ] || continue
  echo "== $(basename "$exe")"
  "$exe" || echo "(skipped: $(basename "$exe") could not run; the remote bench needs server/pgserver.sh start)"
done
