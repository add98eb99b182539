#!/usr/bin/env python3
"""The README's runs and JSON example are what the programs print.

Takes the Quick start's input file from the README and writes it to a
scratch directory as in.txt; then runs, there and in order, every command
of the README's run blocks (the fenced blocks whose lines begin with
"$ build/release/" or "$ cat "), and compares what it prints with the block
byte for byte. A `cat` of a file that is not there yet writes the file
from the block, so that an example can show its input files."""
import os
import re
import subprocess
import sys
import tempfile


def blokkok(szoveg):
    """The fenced blocks of the README, in order."""
    r, bent, akt = [], False, []
    for sor in szoveg.split("\n"):
        if sor.startswith("```"):
            if bent:
                r.append("\n".join(akt) + "\n")
            bent, akt = not bent, []
        elif bent:
            akt.append(sor)
    return r


def main():
    readme = sys.argv[1]
    programok = {os.path.basename(p): os.path.abspath(p) for p in sys.argv[2:]}
    with open(readme, encoding="utf-8") as f:
        szoveg = f.read()
    gyors = szoveg[szoveg.index("## Quick start"):]
    bemenet = blokkok(gyors)[0]
    json_resz = szoveg[szoveg.index("### The JSON document"):]
    json_pelda = blokkok(json_resz)[0]
    futasok = [b for b in blokkok(gyors) if b.startswith("$ build/release/")
               or b.startswith("$ cat ")]
    hibak, nezett = [], 0
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "in.txt"), "w", encoding="utf-8") as f:
            f.write(bemenet)
        # A run block: "$ command" lines, each followed by what it prints.
        for futas in futasok:
            lepesek = []
            for sor in futas.splitlines():
                if sor.startswith("$ "):
                    lepesek.append([sor[2:], ""])
                else:
                    lepesek[-1][1] += sor + "\n"
            for parancs, ki in lepesek:
                cat = re.fullmatch(r"cat (\S+)", parancs)
                if cat and not os.path.exists(os.path.join(d, cat.group(1))):
                    with open(os.path.join(d, cat.group(1)), "w", encoding="utf-8") as f:
                        f.write(ki)
                    continue
                nezett += 1
                # In one pass, the longest names first (fuggoseg is a prefix of
                # the others), so that a program's own path, which may hold
                # build/release/ too, is not replaced again.
                nevek = "|".join(re.escape(n) for n in sorted(programok, key=len, reverse=True))
                parancs = re.sub(r"build/release/(" + nevek + ")",
                                 lambda m: programok[m.group(1)], parancs)
                kapott = subprocess.run(parancs, shell=True, cwd=d, capture_output=True,
                                        text=True).stdout
                if kapott != ki:
                    hibak.append(f"README says for '{parancs}':\n{ki}\nbut it prints:\n{kapott}")
        kapott = subprocess.run([programok["fuggoseg-explain"], "--json", "in.txt"], cwd=d,
                                capture_output=True, text=True).stdout
        nezett += 1
        if kapott != json_pelda:
            hibak.append(f"the README's JSON example:\n{json_pelda}\nbut it prints:\n{kapott}")
    if len(futasok) < 2:
        hibak.append("the README has no run blocks of the Quick start and fuggoseg-design")
    for h in hibak:
        print(h)
    print(f"{nezett - len(hibak)} passed, {len(hibak)} failed")
    return 1 if hibak else 0


if __name__ == "__main__":
    sys.exit(main())
