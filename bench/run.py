#!/usr/bin/env python3
"""Benchmark: the tool against the echo floors on generated input shapes.

For each shape and size it writes an input file, runs the tool, the per-line
echo floor, the block echo floor and `cat INPUT > OUTPUT` as whole processes
(each at least --runs times, interleaved), and prints one table: the median
wall times, the tool's peak resident memory, its ratio to the block floor
and to the same shape at the size before. With --check, it exits 1 when a
target is missed.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shapes  # noqa: E402

# Ratio to the floor allowed per shape, at the largest size but one.
FLOOR_TARGET = {"synth3nf": 2.0, "random": 2.0, "ring": 3.0, "chainlost": 3.0, "ladder": 3.0}
# Ratio to the block echo floor allowed, at the largest size but one.
BLOCK_TARGET = 4.0
# The shapes of the engine's old worst cases: 3 x the line floor at the
# largest size, or this many seconds where the floor is tiny (one long line).
WORST_TARGET = {"chaintrans": 3.0, "startrans": 3.0, "nested": 3.0, "bigfed": 3.0,
                "sidechain": 3.0, "widekey": 3.0}
WORST_MIN_S = 0.1
# Ratio to the size before allowed where the size doubles.
DOUBLING_TARGET = 2.3


def run_once(meres, argv, stdout=None):
    """Wall seconds and peak resident bytes of one run of argv, its standard
    output sent to the file stdout when given."""
    redirect = ["-o", stdout] if stdout else []
    r = subprocess.run([meres] + redirect + argv, stdin=subprocess.DEVNULL, capture_output=True,
                       text=True)
    if r.returncode != 0:
        raise SystemExit(f"{argv[0]} failed: {r.stderr.strip()}")
    t, m = r.stdout.split()
    return float(t), int(m)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--tool", required=True)
    ap.add_argument("--floor", required=True, help="the per-line echo floor")
    ap.add_argument("--block-floor", required=True, help="the block echo floor")
    ap.add_argument("--meres", required=True, help="the launcher that measures a run")
    ap.add_argument("--sizes", default="100000,1000000,2000000")
    ap.add_argument("--shapes", default=",".join(shapes.SHAPES))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--check", action="store_true", help="exit 1 when a target is missed")
    args = ap.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    runs = max(3, args.runs)

    cat = shutil.which("cat")
    print(f"cores: {os.cpu_count()}, runs per cell: {runs} (median)")
    header = f"{'shape':<10} {'n':>8} {'bytes':>10} {'median s':>9} {'line s':>7} " \
             f"{'block s':>8} {'cat s':>7} {'peak MiB':>9} {'limit MiB':>9} {'x line':>7} " \
             f"{'x block':>7} {'x prev':>6}  verdict"
    print(header)
    print("-" * len(header))
    missed = []
    sizes_sorted = sorted(sizes)
    checked = sizes_sorted[-2 if len(sizes) > 1 else -1]
    with tempfile.TemporaryDirectory() as tmp:
        out, floor_out = os.path.join(tmp, "out"), os.path.join(tmp, "floor-out")
        for shape in args.shapes.split(","):
            previous = None
            for n in sizes:
                path = os.path.join(tmp, f"{shape}-{n}.txt")
                shapes.write(path, shape, n)
                size = os.path.getsize(path)
                tool_t, tool_m, floor_t, block_t, cat_t = [], 0, [], [], []
                for _ in range(runs):
                    t, m = run_once(args.meres, [args.tool, path, out])
                    tool_t.append(t)
                    tool_m = max(tool_m, m)
                    floor_t.append(run_once(args.meres, [args.floor, path, floor_out])[0])
                    block_t.append(run_once(args.meres, [args.block_floor, path, floor_out])[0])
                    cat_t.append(run_once(args.meres, [cat, path], stdout=floor_out)[0])
                with open(out, "rb") as f:
                    f.seek(max(0, os.path.getsize(out) - 20))
                    verdict = f.read().decode("latin-1").splitlines()[-1]
                t, ft = statistics.median(tool_t), statistics.median(floor_t)
                bt, ct = statistics.median(block_t), statistics.median(cat_t)
                limit = 10 * size + 16 * 2**20
                ratio, block_ratio = t / ft, t / bt
                growth = t / previous[1] if previous else None
                print(f"{shape:<10} {n:>8} {size:>10} {t:>9.3f} {ft:>7.3f} {bt:>8.3f} {ct:>7.3f} "
                      f"{tool_m / 2**20:>9.1f} {limit / 2**20:>9.1f} {ratio:>7.2f} "
                      f"{block_ratio:>7.2f} {(f'{growth:.2f}' if growth else '-'):>6}  {verdict}")
                if tool_m > limit:
                    missed.append(f"{shape} {n}: peak memory over the limit")
                if shape in WORST_TARGET:
                    if n == max(sizes) and t > max(WORST_TARGET[shape] * ft, WORST_MIN_S):
                        missed.append(f"{shape} {n}: {ratio:.2f} x line floor")
                else:
                    if n == checked and ratio > FLOOR_TARGET.get(shape, float("inf")):
                        missed.append(f"{shape} {n}: {ratio:.2f} x line floor")
                    if n == checked and block_ratio > BLOCK_TARGET:
                        missed.append(f"{shape} {n}: {block_ratio:.2f} x block floor")
                if growth and n == 2 * previous[0] and growth > DOUBLING_TARGET:
                    missed.append(f"{shape} {n}: {growth:.2f} x n/2")
                previous = (n, t)
    for m in missed:
        print("missed:", m)
    if args.check and missed:
        sys.exit(1)


if __name__ == "__main__":
    main()
