#!/usr/bin/env python3
"""Benchmark: the tool against the echo floor on generated input shapes.

For each shape and size it writes an input file, runs the tool and the echo
floor as whole processes (each at least --runs times, interleaved), and
prints one table: the median wall time, the peak resident memory, the ratio
to the floor and the ratio to the same shape at half the size. With
--check, it exits 1 when a target is missed.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shapes  # noqa: E402

# Ratio to the floor allowed per shape, at the largest size but one.
FLOOR_TARGET = {"synth3nf": 2.0, "random": 2.0, "ring": 3.0, "chainlost": 3.0}
# The shapes of the engine's old worst cases: 3 x floor at the largest size,
# or this many seconds where the floor is tiny (a single long line).
WORST_TARGET = {"chaintrans": 3.0, "startrans": 3.0, "nested": 3.0, "bigfed": 3.0}
WORST_MIN_S = 0.1
DOUBLING_TARGET = 2.3


def run_once(meres, argv):
    """Wall seconds and peak resident bytes of one run of argv."""
    r = subprocess.run([meres] + argv, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if r.returncode != 0:
        raise SystemExit(f"{argv[0]} failed: {r.stderr.strip()}")
    t, m = r.stdout.split()
    return float(t), int(m)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--tool", required=True)
    ap.add_argument("--floor", required=True)
    ap.add_argument("--meres", required=True, help="the launcher that measures a run")
    ap.add_argument("--sizes", default="50000,100000,200000")
    ap.add_argument("--shapes", default=",".join(shapes.SHAPES))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--check", action="store_true", help="exit 1 when a target is missed")
    args = ap.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    runs = max(3, args.runs)

    print(f"cores: {os.cpu_count()}, runs per cell: {runs} (median)")
    header = f"{'shape':<10} {'n':>8} {'bytes':>10} {'median s':>9} {'floor s':>8} " \
             f"{'peak MiB':>9} {'limit MiB':>9} {'x floor':>8} {'x n/2':>6}  verdict"
    print(header)
    print("-" * len(header))
    missed = []
    with tempfile.TemporaryDirectory() as tmp:
        out, floor_out = os.path.join(tmp, "out"), os.path.join(tmp, "floor-out")
        for shape in args.shapes.split(","):
            previous = None
            for n in sizes:
                path = os.path.join(tmp, f"{shape}-{n}.txt")
                shapes.write(path, shape, n)
                size = os.path.getsize(path)
                tool_t, tool_m, floor_t = [], 0, []
                for _ in range(runs):
                    t, m = run_once(args.meres, [args.tool, path, out])
                    tool_t.append(t)
                    tool_m = max(tool_m, m)
                    floor_t.append(run_once(args.meres, [args.floor, path, floor_out])[0])
                with open(out, "rb") as f:
                    f.seek(max(0, os.path.getsize(out) - 20))
                    verdict = f.read().decode("latin-1").splitlines()[-1]
                t, ft = statistics.median(tool_t), statistics.median(floor_t)
                limit = 10 * size + 16 * 2**20
                ratio = t / ft
                doubling = t / previous if previous else None
                print(f"{shape:<10} {n:>8} {size:>10} {t:>9.3f} {ft:>8.3f} "
                      f"{tool_m / 2**20:>9.1f} {limit / 2**20:>9.1f} {ratio:>8.2f} "
                      f"{(f'{doubling:.2f}' if doubling else '-'):>6}  {verdict}")
                if tool_m > limit:
                    missed.append(f"{shape} {n}: peak memory over the limit")
                if shape in WORST_TARGET:
                    if n == max(sizes) and t > max(WORST_TARGET[shape] * ft, WORST_MIN_S):
                        missed.append(f"{shape} {n}: {ratio:.2f} x floor")
                elif n == sorted(sizes)[-2 if len(sizes) > 1 else -1] and ratio > FLOOR_TARGET[shape]:
                    missed.append(f"{shape} {n}: {ratio:.2f} x floor")
                if doubling and doubling > DOUBLING_TARGET:
                    missed.append(f"{shape} {n}: {doubling:.2f} x n/2")
                previous = t
    for m in missed:
        print("missed:", m)
    if args.check and missed:
        sys.exit(1)


if __name__ == "__main__":
    main()
