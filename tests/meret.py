#!/usr/bin/env python3
"""Size runs for CI: a 200 MB input of one line and one of 5 million short
lines, generated here, each run once with its output checked byte for byte
and its memory peak checked against 10 times the input plus 16 MiB."""

import argparse
import os
import subprocess
import sys
import tempfile


def one_long_line(path):
    """One sub-schema line of about 200 MB of distinct names, and
    dependencies that it holds."""
    names, size, i = [], 0, 0
    while size < 200_000_000:
        name = f"n{i}"
        names.append(name)
        size += len(name) + 1
        i += 1
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write(",".join(names))
        f.write(f"\n\nn0->n{i - 1}\nn5,n7->n9\n")
    return "fuggosegorzo"


def many_short_lines(path):
    """5 million lines: a chain of sub-schemas, then its dependencies."""
    n = 2_500_000
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("".join(f"a{i},a{i + 1}\n" for i in range(n)))
        f.write("\n")
        f.write("".join(f"a{i}->a{i + 1}\n" for i in range(n - 1)))
    return "fuggosegorzo"


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--tool", required=True)
    ap.add_argument("--meres", required=True, help="the launcher that measures a run")
    args = ap.parse_args()
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        for name, make in (("one 200 MB line", one_long_line),
                           ("5 million lines", many_short_lines)):
            src, out = os.path.join(tmp, "in"), os.path.join(tmp, "out")
            verdict = make(src)
            size = os.path.getsize(src)
            r = subprocess.run([args.meres, args.tool, src, out], capture_output=True, text=True)
            seconds, peak = (float(x) for x in r.stdout.split()) if r.stdout else (0.0, 0.0)
            limit = 10 * size + 16 * 2**20
            # Both inputs end with a line feed: the echo is the input, then
            # the failed read at its end, then the verdict.
            with open(src, "rb") as f:
                expected = f.read() + b"\n" + verdict.encode() + b"\n"
            with open(out, "rb") as f:
                exact = f.read() == expected
            ok = r.returncode == 0 and not r.stderr and exact and peak <= limit
            failed |= not ok
            print(f"{name}: {size / 2**20:.0f} MiB in {seconds:.1f} s, peak {peak / 2**20:.0f} MiB "
                  f"(limit {limit / 2**20:.0f} MiB), status {r.returncode}, "
                  f"output {'exact' if exact else 'WRONG'}: {'ok' if ok else 'FAILED'}")
            if r.stderr:
                print(r.stderr, end="")
            os.remove(src)
            os.remove(out)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
