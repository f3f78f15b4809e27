#!/usr/bin/env python3
"""Start-up against the bare dialog, interleaved: runs bench_startup (the program's start
to the main window's first paint on the large bank) and bench_bare_dialog (the same
QApplication set-up showing an empty dialog) alternately, so that both see the same
machine load, and reports the medians of wall-clock and CPU time, the ratio of each
pair and its spread (CPU time is the steadier figure on a busy machine; wall-clock
includes waiting for the disk).

Usage: startup-ratio.py BENCH_DIR BANK_DIR [RUNS]   (RUNS pairs after two warm-up pairs)
BENCH_DIR holds bench_startup and bench_bare_dialog; BANK_DIR holds Vexa100.mdb.
"""
import os
import statistics
import subprocess
import sys
import time


def run_ms(cmd):
    """Wall-clock and CPU (user + system) milliseconds of one run of cmd."""
    t0 = time.perf_counter()
    child = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = (time.perf_counter() - t0) * 1000.0
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{cmd[0]} failed with status {child.returncode}")
    return wall, (usage.ru_utime + usage.ru_stime) * 1000.0


def quantile(values, q):
    s = sorted(values)
    pos = q * (len(s) - 1)
    lo, hi = int(pos), min(int(pos) + 1, len(s) - 1)
    return s[lo] + (s[hi] - s[lo]) * (pos - lo)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    bench, bank = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 21
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    os.environ.setdefault("QT_MEDIA_BACKEND", "ffmpeg")
    startup_cmd = [os.path.join(bench, "bench_startup"), bank]
    bare_cmd = [os.path.join(bench, "bench_bare_dialog")]
    for _ in range(2):
        run_ms(startup_cmd)
        run_ms(bare_cmd)
    startup, bare = [], []
    for i in range(runs):
        # Alternate which goes first, so neither always runs on a warmer cache.
        if i % 2 == 0:
            startup.append(run_ms(startup_cmd))
            bare.append(run_ms(bare_cmd))
        else:
            bare.append(run_ms(bare_cmd))
            startup.append(run_ms(startup_cmd))
    for what, index in (("wall-clock", 0), ("CPU time (user + system)", 1)):
        s_ms = [r[index] for r in startup]
        b_ms = [r[index] for r in bare]
        ratios = [s / b for s, b in zip(s_ms, b_ms)]
        print(f"{what}:")
        print(f"  start-up to main window: median {statistics.median(s_ms):.1f} ms "
              f"(p10 {quantile(s_ms, 0.1):.1f}, p90 {quantile(s_ms, 0.9):.1f}) over {runs} runs")
        print(f"  bare dialog:             median {statistics.median(b_ms):.1f} ms "
              f"(p10 {quantile(b_ms, 0.1):.1f}, p90 {quantile(b_ms, 0.9):.1f})")
        print(f"  ratio per pair: median {statistics.median(ratios):.2f}, "
              f"p10 {quantile(ratios, 0.1):.2f}, p90 {quantile(ratios, 0.9):.2f} (target: at most 1.5)")

if __name__ == "__main__":
    main()
