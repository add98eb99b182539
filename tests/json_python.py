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


def explain_json(explain, data, statuses):
    """fuggoseg-explain --json on these input bytes, parsed."""
    with tempfile.NamedTemporaryFile(suffix=".txt") as f:
        f.write(data)
        f.flush()
        r = subprocess.run([explain, "--json", f.name], capture_output=True)
    if r.returncode not in statuses:
        sys.exit(f"status {r.returncode}: {r.stderr!r}")
    return json.loads(r.stdout.decode("utf-8"))  # strict: the text itself is UTF-8


def growing_line(lefts, rights):
    """One sub-schema of `lefts`, one of each right side, and the line
    L1->Y1,L2-Y2,... over them: dependency i has the first i lefts."""
    return b",".join(lefts) + b"\n" + b"\n".join(rights) + b"\n\n" + lefts[0] + b"->" + rights[0] + \
        b"".join(b"," + a + b"-" + y for a, y in zip(lefts[1:], rights[1:])) + b"\n"


def main():
    explain = sys.argv[1]
    sub = b",".join(NAMES)
    deps = b"\n".join(n + b"->" + NAMES[0] for n in NAMES if n and b"-" not in n)
    # One line whose left side grows: its entries after the first refer to
    # the one before and add a name.
    plain = [n for n in NAMES if n and not set(n) & set(b"-,>\n")]
    deps += b"\n" + NAMES[0] + b"->" + plain[1] + b"".join(b"," + a + b"-" + plain[1] for a in plain[2:])
    doc = explain_json(explain, sub + b"\n\n" + deps + b"\n", (0, 1))
    got = [s.encode("utf-8", "surrogateescape") for s in doc["subschemas"][0]["names"]]
    if got != NAMES:
        sys.exit(f"names differ:\n{got!r}\n{NAMES!r}")
    # A left side is written whole, or as the left side of an earlier
    # entry ("left_from", its position from 1) and the names "left_added".
    lefts = []
    for d in doc["dependencies"]:
        names = d["left"] if "left_from" not in d else lefts[d["left_from"] - 1] + d["left_added"]
        lefts.append(names)
        left = [s.encode("utf-8", "surrogateescape") for s in names]
        if left[0] not in NAMES or not d["kept"]:
            sys.exit(f"bad entry {d!r}")
    want = [[NAMES[0]] + plain[2:2 + k] for k in range(len(plain) - 1)]
    got = [[s.encode("utf-8", "surrogateescape") for s in x] for x in lefts[-len(want):]]
    if got != want or "left_from" not in doc["dependencies"][-1]:
        sys.exit(f"the growing left sides read back as {got!r}, not {want!r}")
    # The same line with its right sides each alone in a sub-schema: every
    # one lost, each closed set written whole, or as that of an earlier
    # entry ("closure_from", its position from 1) and the names
    # "closure_added" after it. Each is its left side.
    rights = [b"Y" + bytes([0x80 + k]) for k in range(len(plain) - 1)]
    doc = explain_json(explain, growing_line(plain, rights), (1,))
    deps = doc["dependencies"]
    closures = []
    for d in deps:
        if d["kept"]:
            sys.exit(f"bad entry {d!r}")
        if "closure_added" in d:
            closures.append(closures[d["closure_from"] - 1] + d["closure_added"])
        else:
            closures.append(d["closure"] if "closure" in d else closures[d["closure_from"] - 1])
    want = [plain[:k + 1] for k in range(len(plain) - 1)]
    got = [[s.encode("utf-8", "surrogateescape") for s in x] for x in closures]
    if got != want or "closure_added" not in deps[-1]:
        sys.exit(f"the growing closed sets read back as {got!r}, not {want!r}")
    # Its minimal cover is the line itself, each member after the first the
    # member before ("left_from") and the name it adds ("left_added").
    lefts = []
    for g in doc["minimal_cover"]:
        lefts.append(g["left"] if "left_from" not in g else lefts[g["left_from"] - 1] + g["left_added"])
    got = [[s.encode("utf-8", "surrogateescape") for s in x] for x in lefts]
    if got != want or "left_from" not in doc["minimal_cover"][-1]:
        sys.exit(f"the cover's growing left sides read back as {got!r}, not {want!r}")
    # The repair of that line, grown to a dozen names: entry i holds the
    # first i names and the i-th right side. An entry is written whole, or
    # as the first "names_kept" names of an earlier entry ("names_from", its
    # position from 1) and the names "names_added"; a held left side whole,
    # or as the dependency's own ("left_whole").
    lefts = plain + [b"L\xe9" + bytes([0x30 + k]) for k in range(12 - len(plain))]
    rights = [b"Y" + bytes([0x80 + k]) for k in range(len(lefts))]
    doc = explain_json(explain, growing_line(lefts, rights), (1,))
    deps = doc["dependencies"]
    for i, d in enumerate(deps):
        d["left"] = d["left"] if "left_from" not in d else deps[d["left_from"] - 1]["left"] + d["left_added"]
    repair = []
    for e in doc["repair"]:
        repair.append(e if isinstance(e, list) else repair[e["names_from"] - 1][:e["names_kept"]] + e["names_added"])
    held = [deps[h["dependency"] - 1]["left"] if h.get("left_whole") else h["left"]
            for m in doc["repair_for"] for h in m["holds"]]
    enc = lambda x: [s.encode("utf-8", "surrogateescape") for s in x]  # noqa: E731
    want = [lefts[:k + 1] + [rights[k]] for k in range(len(lefts))]
    if [enc(x) for x in repair] != want or not isinstance(doc["repair"][-1], dict):
        sys.exit(f"the repair reads back as {[enc(x) for x in repair]!r}, not {want!r}")
    if [enc(x) for x in held] != [lefts[:k + 1] for k in range(len(lefts))] or \
            "left_whole" not in doc["repair_for"][-1]["holds"][0]:
        sys.exit(f"the held left sides read back as {held!r}")
    # All of it one sub-schema of 24 names, closed: its own cover is the
    # line, by reference as the minimal cover is.
    line = growing_line(lefts, rights).split(b"\n\n")[1]
    doc = explain_json(explain, b",".join(lefts + rights) + b"\n\n" + line, (0, 1))
    sub = doc["subschemas"][0]
    lefts_got = []
    for g in sub["cover"]:
        lefts_got.append(g["left"] if "left_from" not in g else lefts_got[g["left_from"] - 1] + g["left_added"])
    got = [enc(x) + [enc([g["right"]])[0]] for x, g in zip(lefts_got, sub["cover"])]
    if got != want or "left_from" not in sub["cover"][-1] or enc(sub["keys"][0]) != lefts:
        sys.exit(f"the sub-schema's cover reads back as {got!r}, not {want!r}")


if __name__ == "__main__":
    main()
