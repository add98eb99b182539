#!/usr/bin/env python3
"""Old and new fuggoseg-explain side by side on the bench shapes: for each
shape and size, the echo floor, then the old and the new binary (text
report, then --json, to /dev/null), alternately, --runs times; prints the
medians, the peak memory of each, the text's ratio to the floor and the
new text's ratio to the same shape at the size before. On a shared machine
only runs taken alternately compare: a load that changes between two
separate tables moves every cell.

An old binary that took more than --old-limit seconds at one size is not
run at the larger ones of that shape ("-").
"""

import argparse
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import magyaraz  # noqa: E402
import shapes  # noqa: E402


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--old", required=True)
    ap.add_argument("--new", required=True)
    ap.add_argument("--floor", required=True)
    ap.add_argument("--meres", required=True)
    ap.add_argument("--sizes", default="10000,20000,40000,80000,100000")
    ap.add_argument("--shapes", default=",".join(shapes.SHAPES))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--old-limit", type=float, default=20.0)
    args = ap.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]
    head = (f"{'shape':<10} {'n':>6} {'floor':>6} {'old txt':>7} {'new txt':>7} {'old js':>7} "
            f"{'new js':>7} {'old MiB':>7} {'new MiB':>7} {'limit':>6} {'old xf':>6} {'new xf':>6} "
            f"{'new x2':>6}")
    print(head)
    print("-" * len(head), flush=True)
    with tempfile.TemporaryDirectory() as tmp:
        for shape in args.shapes.split(","):
            before, old_ok = None, True
            for n in sizes:
                path = os.path.join(tmp, f"{shape}-{n}.txt")
                shapes.write(path, shape, n)
                size = os.path.getsize(path)
                t = {k: [] for k in ("f", "ot", "nt", "oj", "nj")}
                mem = {"o": 0, "n": 0}
                for _ in range(args.runs):
                    t["f"].append(magyaraz.run_once(args.meres, [args.floor, path, os.path.join(tmp, "out")])[0])
                    for who, exe in (("o", args.old), ("n", args.new)):
                        if who == "o" and not old_ok:
                            continue
                        for mode, key in (([], who + "t"), (["--json"], who + "j")):
                            s, m = magyaraz.run_once(args.meres, magyaraz.to_null([exe] + mode + [path]), (0, 1))
                            t[key].append(s)
                            mem[who] = max(mem[who], m)
                med = {k: statistics.median(v) if v else None for k, v in t.items()}
                limit = (10 * size + 16 * 2**20) / 2**20

                def f(v, w=7):
                    return f"{v:>{w}.3f}" if v is not None else f"{'-':>{w}}"

                def r(v):
                    return f"{v:>6.2f}" if v is not None else f"{'-':>6}"

                oxf = med["ot"] / med["f"] if med["ot"] else None
                nxf = med["nt"] / med["f"]
                x2 = med["nt"] / before if before else None
                print(f"{shape:<10} {n:>6} {med['f']:>6.3f} {f(med['ot'])} {f(med['nt'])} {f(med['oj'])} "
                      f"{f(med['nj'])} {mem['o'] / 2**20 if old_ok else 0:>7.1f} {mem['n'] / 2**20:>7.1f} "
                      f"{limit:>6.1f} {r(oxf)} {r(nxf)} {r(x2)}", flush=True)
                before = med["nt"]
                if med["ot"] is not None and max(t["ot"] + t["oj"]) > args.old_limit:
                    old_ok = False


if __name__ == "__main__":
    main()
