#!/usr/bin/env python3
"""Benchmark of fuggoseg-explain: its text report and --json to /dev/null
on the bench shapes, beside fuggoseg and the echo floor.

For each shape and size it writes an input file, runs the echo floor,
fuggoseg, and fuggoseg-explain (text, then --json) as whole processes, each
--runs times interleaved, and prints the median wall time, the peak
resident memory of the explanations, the text report's ratio to the floor
and the ratio of each explanation to the same shape at half the size. With
--check, it exits 1 when a target is missed.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shapes  # noqa: E402

FLOOR_TARGET = 3.0
DOUBLING_TARGET = 2.3


# Shapes that once made the explanation (not fuggoseg) superlinear.
def widetable(n, rng):
    """One table K,B1..Bn and the lines K->Bi: each held whole."""
    return [shapes._line(["K"] + [f"B{i}" for i in range(1, n + 1)])], \
        [f"K->B{i}" for i in range(1, n + 1)]


def star(n, rng):
    """[H,Xi]; Xi->H, H->Xi, and X0,X1->Q, lost: Q is in no sub-schema."""
    subs = [f"H,X{i}" for i in range(n)]
    deps = [f"H->X{i}" for i in range(n)] + [f"X{i}->H" for i in range(n)] + ["X0,X1->Q"]
    return subs, deps


def fanout(n, rng):
    """[A,Xj], [Xj,Dj]; A->X1..Xn, Xj->Dj, A->D1..Dn: each Dj through Xj."""
    subs = [f"A,X{j}" for j in range(1, n + 1)] + [f"X{j},D{j}" for j in range(1, n + 1)]
    deps = ["A->" + shapes._line(f"X{j}" for j in range(1, n + 1))] + \
        [f"X{j}->D{j}" for j in range(1, n + 1)] + \
        ["A->" + shapes._line(f"D{j}" for j in range(1, n + 1))]
    return subs, deps


def widelost(n, rng):
    """A wide sub-schema A1..An, one-name sub-schemas Bj, lost lines Bj->Aj."""
    subs = [shapes._line(f"A{j}" for j in range(1, n + 1))] + [f"B{j}" for j in range(1, n + 1)]
    return subs, [f"B{j}->A{j}" for j in range(1, n + 1)]


def fanlost(n, rng):
    """A chain from A, then A->Y1..Yn, every Yi lost: one closed set for all."""
    subs = ["A,C1"] + [f"C{i},C{i + 1}" for i in range(1, n)] + [f"Y{i}" for i in range(1, n + 1)]
    deps = ["A->C1"] + [f"C{i}->C{i + 1}" for i in range(1, n)] + \
        ["A->" + shapes._line(f"Y{i}" for i in range(1, n + 1))]
    return subs, deps


def backchain(n, rng):
    """A chain listed backwards, and C1->Cn: a chase of n passes (for --trace)."""
    subs = [f"C{i},C{i + 1}" for i in range(n - 1, 0, -1)]
    deps = [f"C{i}->C{i + 1}" for i in range(n - 1, 0, -1)] + [f"C1->C{n}"]
    return subs, deps


def nestlost(n, rng):
    """[L1..Ln], one-name [Yi], the line L1->Y1,L2-Y2,...: every Yi lost,
    each closed set the one before and one more name."""
    subs = [shapes._line(f"L{i}" for i in range(1, n + 1))] + [f"Y{i}" for i in range(1, n + 1)]
    deps = ["L1->Y1" + "".join(f",L{i}-Y{i}" for i in range(2, n + 1))]
    return subs, deps


def hublost(n, rng):
    """A hub H in every [H,Ai], one-name [Bi], the lost lines H,Ai->Bi: each
    chase meets H's n sub-schemas, each giving {H,Ai} nothing."""
    subs = [f"H,A{i}" for i in range(1, n + 1)] + [f"B{i}" for i in range(1, n + 1)]
    deps = [f"H,A{i}->B{i}" for i in range(1, n + 1)]
    return subs, deps


for _f in (widetable, star, fanout, widelost, fanlost, backchain, nestlost, hublost):
    shapes.SHAPES.setdefault(_f.__name__, _f)


def run_once(meres, argv, ok=(0,)):
    """Wall seconds and peak resident bytes of one run of argv."""
    r = subprocess.run([meres] + argv, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if r.returncode not in ok:
        raise SystemExit(f"{argv} failed ({r.returncode}): {r.stderr.strip()}")
    t, m = r.stdout.split()
    return float(t), int(m)


def to_null(argv):
    # The launcher's own output is on stdout: the report goes to /dev/null
    # through a shell that execs the program.
    return ["/bin/sh", "-c", 'exec "$0" "$@" >/dev/null 2>&1'] + argv


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--explain", required=True)
    ap.add_argument("--tool", required=True)
    ap.add_argument("--floor", required=True)
    ap.add_argument("--meres", required=True, help="the launcher that measures a run")
    ap.add_argument("--sizes", default="50000,100000,200000")
    ap.add_argument("--shapes", default=",".join(shapes.SHAPES))
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--check", action="store_true", help="exit 1 when a target is missed")
    ap.add_argument("--trace", action="store_true",
                    help="time --trace instead of --json in the json column")
    args = ap.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    runs = max(3, args.runs)

    print(f"cores: {os.cpu_count()}, runs per cell: {runs} (median)")
    header = (f"{'shape':<10} {'n':>7} {'bytes':>9} {'floor s':>8} {'tool s':>7} "
              f"{'text s':>7} {'json s':>7} {'text MiB':>8} {'json MiB':>8} {'limit':>6} "
              f"{'x floor':>7} {'text x2':>7} {'json x2':>7}")
    print(header)
    print("-" * len(header))
    missed = []
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out")
        for shape in args.shapes.split(","):
            previous = None
            for n in sizes:
                path = os.path.join(tmp, f"{shape}-{n}.txt")
                shapes.write(path, shape, n)
                size = os.path.getsize(path)
                tf, tt, tx, tj = [], [], [], []
                mx = mj = 0
                for _ in range(runs):
                    tf.append(run_once(args.meres, [args.floor, path, out])[0])
                    tt.append(run_once(args.meres, [args.tool, path, out])[0])
                    t, m = run_once(args.meres, to_null([args.explain, path]), (0, 1))
                    tx.append(t)
                    mx = max(mx, m)
                    t, m = run_once(args.meres, to_null([args.explain, "--trace" if args.trace else "--json", path]), (0, 1))
                    tj.append(t)
                    mj = max(mj, m)
                f, t, x, j = (statistics.median(v) for v in (tf, tt, tx, tj))
                limit = 10 * size + 16 * 2**20
                ratio = x / f
                dx = x / previous[0] if previous else None
                dj = j / previous[1] if previous else None

                def fmt(v):
                    return f"{v:.2f}" if v else "-"

                print(f"{shape:<10} {n:>7} {size:>9} {f:>8.3f} {t:>7.3f} {x:>7.3f} {j:>7.3f} "
                      f"{mx / 2**20:>8.1f} {mj / 2**20:>8.1f} {limit / 2**20:>6.1f} "
                      f"{ratio:>7.2f} {fmt(dx):>7} {fmt(dj):>7}", flush=True)
                if max(mx, mj) > limit:
                    missed.append(f"{shape} {n}: peak memory over the limit")
                if n == 100000 and ratio > FLOOR_TARGET:
                    missed.append(f"{shape} {n}: text {ratio:.2f} x floor")
                for what, d in (("text", dx), ("json", dj)):
                    if d and d > DOUBLING_TARGET:
                        missed.append(f"{shape} {n}: {what} {d:.2f} x n/2")
                previous = (x, j)
    for m in missed:
        print("missed:", m)
    if args.check and missed:
        sys.exit(1)


if __name__ == "__main__":
    main()
