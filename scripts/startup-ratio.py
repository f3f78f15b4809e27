#!/usr/bin/env python3
"""Start-up against the bare dialog with the main window's texts, interleaved: runs
bench_startup (the program's start to the main window's first paint on the large bank)
and `bench_bare_dialog text` (the same QApplication set-up showing a dialog with the
main window's Chinese texts in its ten fonts, to its first paint) alternately, so that
both see the same machine load. For each it reports the time to the first paint
(wall-clock from the process's launch, and the CPU time the process had used by then)
and the whole process (to its exit: CPU time is the steadier figure on a busy machine,
wall-clock includes waiting for the disk), medians, the ratio of each pair and its
spread. The goal is the first-paint ratio.

Usage: startup-ratio.py BENCH_DIR BANK_DIR [RUNS] [BEFORE_BENCH_DIR]
(RUNS pairs after two warm-up pairs.) BENCH_DIR holds bench_startup and
bench_bare_dialog; BANK_DIR holds Vexa100.mdb. With BEFORE_BENCH_DIR, that build's
bench_startup runs in the same rotation: before and after against the same dialog runs.
"""
import os
import re
import statistics
import subprocess
import sys
import time

TARGET = 1.3
PAINT = re.compile(rb"monotonic (\d+) ns, cpu ([0-9.]+) ms\)\s*$")


def run(cmd):
    """One run of cmd: (first-paint wall ms, first-paint CPU ms, whole wall ms, whole CPU ms).
    The first-paint figures come from the last line the bench prints."""
    t0 = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    child = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    wall = (time.clock_gettime_ns(time.CLOCK_MONOTONIC) - t0) / 1e6
    code = os.waitstatus_to_exitcode(status)
    if code != 0:
        sys.exit(f"{cmd[0]} failed with status {code}")
    lines = out.strip().splitlines()
    m = PAINT.search(lines[-1]) if lines else None
    if not m:
        sys.exit(f"{cmd[0]} printed no first-paint time (monotonic clock and CPU time)")
    return ((int(m.group(1)) - t0) / 1e6, float(m.group(2)), wall, (usage.ru_utime + usage.ru_stime) * 1000.0)


def quantile(values, q):
    s = sorted(values)
    pos = q * (len(s) - 1)
    lo, hi = int(pos), min(int(pos) + 1, len(s) - 1)
    return s[lo] + (s[hi] - s[lo]) * (pos - lo)


def spread(values):
    return f"median {statistics.median(values):.1f} (p10 {quantile(values, 0.1):.1f}, p90 {quantile(values, 0.9):.1f})"


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    bench, bank = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 21
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    os.environ.setdefault("QT_MEDIA_BACKEND", "ffmpeg")
    commands = {"start-up to main window": [os.path.join(bench, "bench_startup"), bank]}
    if len(sys.argv) > 4:
        commands["start-up, before"] = [os.path.join(sys.argv[4], "bench_startup"), bank]
    bare_cmd = [os.path.join(bench, "bench_bare_dialog"), "text"]
    for _ in range(2):
        for cmd in commands.values():
            run(cmd)
        run(bare_cmd)
    results = {name: [] for name in commands}
    bare = []
    for i in range(runs):
        # Alternate which goes first, so that none always runs on a warmer cache.
        order = list(commands.items()) + [("bare", bare_cmd)]
        if i % 2:
            order.reverse()
        for name, cmd in order:
            (bare if name == "bare" else results[name]).append(run(cmd))
    figures = (("to first paint, wall-clock", 0, True), ("to first paint, CPU time (user + system)", 1, True),
               ("whole process, wall-clock", 2, False), ("whole process, CPU time (user + system)", 3, False))
    print(f"{runs} runs each, interleaved; ms")
    for what, index, goal in figures:
        b_ms = [r[index] for r in bare]
        print(f"{what}:")
        print(f"  bare dialog with text:   {spread(b_ms)}")
        for name, res in results.items():
            s_ms = [r[index] for r in res]
            ratios = [s / b for s, b in zip(s_ms, b_ms)]
            target = f" (target: at most {TARGET})" if goal else ""
            print(f"  {name + ':':24} {spread(s_ms)}")
            print(f"    ratio per pair: median {statistics.median(ratios):.2f}, "
                  f"p10 {quantile(ratios, 0.1):.2f}, p90 {quantile(ratios, 0.9):.2f}{target}")


if __name__ == "__main__":
    main()
