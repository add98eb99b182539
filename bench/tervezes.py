#!/usr/bin/env python3
"""Benchmark of fuggoseg-design.

3nf: on bench shapes of 10^4 to 10^5 dependencies, the design (to
/dev/null) beside the per-line echo floor (which reads the input as the
tools do and writes each line with a flush), median wall time of --runs
interleaved runs, peak memory, the ratio to the floor and to the size
before. bcnf: its time on growing schemas, size doubled until a run takes
more than --bcnf-limit seconds, and the ratio per doubling.
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shapes  # noqa: E402


def run_once(meres, argv):
    """Wall seconds and peak resident bytes of one run of argv."""
    r = subprocess.run([meres] + argv, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if r.returncode != 0:
        raise SystemExit(f"{argv} failed ({r.returncode}): {r.stderr.strip()}")
    t, m = r.stdout.split()
    return float(t), int(m)


def to_null(argv):
    return ["/bin/sh", "-c", 'exec "$0" "$@" >/dev/null 2>&1'] + argv


def chain_one(n, rng):
    """R = A0..An as one sub-schema, Ai->Ai+1: BCNF splits off every link."""
    return [",".join(f"A{i}" for i in range(n + 1))], [f"A{i}->A{i + 1}" for i in range(n)]


def write(path, subs, deps):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(subs))
        f.write("\n\n")
        f.write("\n".join(deps))
        f.write("\n")
    return len(deps)


def count_deps(deps):
    return sum(d.split("->", 1)[1].count(",") + 1 for d in deps)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--design", required=True)
    ap.add_argument("--floor", required=True)
    ap.add_argument("--meres", required=True, help="the launcher that measures a run")
    ap.add_argument("--sizes", default="10000,30000,100000")
    ap.add_argument("--shapes", default="chaintrans,startrans,random,ring")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--bcnf-shapes", default="chain,random")
    ap.add_argument("--bcnf-start", type=int, default=100)
    ap.add_argument("--bcnf-limit", type=float, default=10.0)
    args = ap.parse_args()
    runs = max(3, args.runs)

    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out")
        print(f"3nf, median of {runs}")
        header = (f"{'shape':<10} {'n':>7} {'deps':>7} {'bytes':>9} {'floor s':>8} "
                  f"{'3nf s':>7} {'MiB':>6} {'x floor':>7} {'x prev':>6}")
        print(header)
        print("-" * len(header))
        for shape in args.shapes.split(","):
            previous = None
            for n in [int(s) for s in args.sizes.split(",")]:
                path = os.path.join(tmp, f"{shape}-{n}.txt")
                subs, deps = shapes.SHAPES[shape](n, random.Random(1))
                write(path, subs, deps)
                tf, td, mem = [], [], 0
                for _ in range(runs):
                    tf.append(run_once(args.meres, [args.floor, path, out])[0])
                    t, m = run_once(args.meres, to_null([args.design, "3nf", path]))
                    td.append(t)
                    mem = max(mem, m)
                f, d = statistics.median(tf), statistics.median(td)
                prev = f"{d / previous:.2f}" if previous else "-"
                print(f"{shape:<10} {n:>7} {count_deps(deps):>7} {os.path.getsize(path):>9} "
                      f"{f:>8.3f} {d:>7.3f} {mem / 2**20:>6.1f} {d / f:>7.2f} {prev:>6}",
                      flush=True)
                previous = d

        print(f"\nbcnf, median of 3, doubling until a run takes {args.bcnf_limit} s")
        header = f"{'shape':<10} {'names':>7} {'deps':>7} {'bcnf s':>8} {'MiB':>6} {'x prev':>6}"
        print(header)
        print("-" * len(header))
        for shape in args.bcnf_shapes.split(","):
            n, previous = args.bcnf_start, None
            while True:
                path = os.path.join(tmp, f"bcnf-{shape}-{n}.txt")
                gen = chain_one if shape == "chain" else shapes.SHAPES[shape]
                subs, deps = gen(n, random.Random(1))
                write(path, subs, deps)
                ts, mem = [], 0
                for _ in range(3):
                    t, m = run_once(args.meres, to_null([args.design, "bcnf", path]))
                    ts.append(t)
                    mem = max(mem, m)
                    if t > args.bcnf_limit:
                        break
                t = statistics.median(ts)
                prev = f"{t / previous:.2f}" if previous else "-"
                names = len({x for s in subs for x in s.split(",")} |
                            {x for d in deps for x in d.replace("->", ",").split(",")})
                print(f"{shape:<10} {names:>7} {count_deps(deps):>7} {t:>8.3f} "
                      f"{mem / 2**20:>6.1f} {prev:>6}", flush=True)
                if t > args.bcnf_limit:
                    break
                previous = t
                n *= 2


if __name__ == "__main__":
    main()
