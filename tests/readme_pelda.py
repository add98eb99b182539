#!/usr/bin/env python3
"""The README's Quick start and JSON example are what the programs print.

Takes the Quick start's input file from the README, runs the programs on it
in a scratch directory under the name in.txt, and compares their output with
the README's blocks byte for byte."""
import os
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
    fuggoseg, magyaraz = (os.path.abspath(p) for p in sys.argv[2:4])
    with open(readme, encoding="utf-8") as f:
        szoveg = f.read()
    gyors = szoveg[szoveg.index("## Quick start"):]
    bemenet, futas = blokkok(gyors)[0:2]
    json_resz = szoveg[szoveg.index("### The JSON document"):]
    json_pelda = blokkok(json_resz)[0]
    hibak, nezett = [], 0
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "in.txt"), "w", encoding="utf-8") as f:
            f.write(bemenet)
        # The run block: "$ command" lines, each followed by what it prints.
        parancs, vart = None, {}
        for sor in futas.splitlines():
            if sor.startswith("$ "):
                parancs = sor[2:]
                vart[parancs] = ""
            else:
                vart[parancs] += sor + "\n"
        for parancs, ki in vart.items():
            parancs = parancs.replace("build/release/fuggoseg-explain", magyaraz)
            parancs = parancs.replace("build/release/fuggoseg", fuggoseg)
            kapott = subprocess.run(parancs, shell=True, cwd=d, capture_output=True,
                                    text=True).stdout
            nezett += 1
            if kapott != ki:
                hibak.append(f"README says for '{parancs}':\n{ki}\nbut it prints:\n{kapott}")
        kapott = subprocess.run([magyaraz, "--json", "in.txt"], cwd=d, capture_output=True,
                                text=True).stdout
        nezett += 1
        if kapott != json_pelda:
            hibak.append(f"the README's JSON example:\n{json_pelda}\nbut it prints:\n{kapott}")
    for h in hibak:
        print(h)
    print(f"{nezett - len(hibak)} passed, {len(hibak)} failed")
    return 1 if hibak else 0


if __name__ == "__main__":
    sys.exit(main())
