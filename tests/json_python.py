#!/usr/bin/env python3
"""What a Python script sees of fuggoseg-explain --json: the document parses
with the standard json module, and every name comes back byte for byte
through surrogateescape, however little of it is UTF-8."""

import json
import subprocess
import sys
import tempfile

NAMES = [b"A", b"\xc3\xa1rv\xc3\xadz", b"\xff", b"x\x80y", b"\x00N", b"\t T ", b"q\"\\", b"",
         b"\xed\xa0\x80", b"\xf0\x9f\x98\x80"]


def main():
    explain = sys.argv[1]
    sub = b",".join(NAMES)
    deps = b"\n".join(n + b"->" + NAMES[0] for n in NAMES if n and b"-" not in n)
    data = sub + b"\n\n" + deps + b"\n"
    with tempfile.NamedTemporaryFile(suffix=".txt") as f:
        f.write(data)
        f.flush()
        r = subprocess.run([explain, "--json", f.name], capture_output=True)
    if r.returncode not in (0, 1):
        sys.exit(f"status {r.returncode}: {r.stderr!r}")
    doc = json.loads(r.stdout.decode("utf-8"))  # strict: the text itself is UTF-8
    got = [s.encode("utf-8", "surrogateescape") for s in doc["subschemas"][0]["names"]]
    if got != NAMES:
        sys.exit(f"names differ:\n{got!r}\n{NAMES!r}")
    for d in doc["dependencies"]:
        left = [s.encode("utf-8", "surrogateescape") for s in d["left"]]
        if left[0] not in NAMES or not d["kept"]:
            sys.exit(f"bad entry {d!r}")


if __name__ == "__main__":
    main()
