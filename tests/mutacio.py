#!/usr/bin/env python3
"""Mutation testing of fuggoseg: how many single-point faults the suite catches.

Samples single-point changes of the sources (flipped comparisons, && and ||
swapped, negated conditions, integer constants +-1, deleted statements,
removed early exits, continue and break), applies each to a scratch copy of
the tree, builds it (Release, Ninja) and runs the suite with ctest. A mutant
is killed when the suite fails or hangs past --timeout, survives when the
suite passes, and does not count when it does not compile. Prints the score
and every survivor as file:line with the change.

The working tree is only read: every worker copies it once into a scratch
directory (under $TMPDIR or /tmp), configures one build there and reuses it
for all its mutants, so that each mutant costs one compile, the links and
one run of the suite. The sample depends only on --seed, --count, --files
and the sources.

  tests/mutacio.py --count 200 --jobs 6 --seed 1
  tests/mutacio.py --files src/futas.cpp --count 50 --exclude ElfogyMemoria
  tests/mutacio.py --match 'exit removed' --count 20
  tests/mutacio.py --list            # the sample, without running it
"""

import argparse
import concurrent.futures
import json
import os
import random
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass, asdict
from pathlib import Path

GYOKER = Path(__file__).resolve().parent.parent
ALAP_FAJLOK = ["src/motor.cpp", "src/nevtar.cpp", "src/futas.cpp", "src/beolvaso.cpp",
               "src/beolvaso.h", "src/fuggv.cpp"]


@dataclass
class Mutans:
    fajl: str
    sor: int  # from 1
    fajta: str
    eredeti: str  # the whole line before
    uj: str  # the whole line after

    def Leiras(self):
        return f"{self.fajl}:{self.sor}: [{self.fajta}] {self.eredeti.strip()}  =>  {self.uj.strip()}"


# --- finding the places -------------------------------------------------

def Kodresz(sor):
    """The line with string and character literals and // comments blanked,
    so that operators are only found in code. Same length as the line."""
    ki = []
    i = 0
    while i < len(sor):
        c = sor[i]
        if c in "\"'":
            j = i + 1
            while j < len(sor) and sor[j] != c:
                j += 2 if sor[j] == "\\" else 1
            j = min(j + 1, len(sor))
            ki.append(c + " " * (j - i - 2) + (c if j - i >= 2 else ""))
            i = j
        elif sor.startswith("//", i):
            ki.append(" " * (len(sor) - i))
            break
        else:
            ki.append(c)
            i += 1
    return "".join(ki)[: len(sor)]


HASONLITAS = {" < ": " <= ", " <= ": " < ", " > ": " >= ", " >= ": " > ",
              " == ": " != ", " != ": " == "}
LOGIKAI = {" && ": " || ", " || ": " && "}
DEKLARACIO = re.compile(
    r"^\s*(const\s+|static\s+|constexpr\s+)*[\w:]+(<[^;]*>)?[\s*&]+\w+(\s*[=({;,\[]|\s*$)")
NEM_UTASITAS = re.compile(
    r"^\s*(return|using|namespace|struct|class|typedef|template|case|default|public|private|"
    r"friend|enum|static_assert|#)\b")
KILEPES = re.compile(r"\b(continue|break);|\breturn\b[^;]*;")
FELTETEL = re.compile(r"\b(if|while) \(")
EGESZ = re.compile(r"(?<![\w.])(0[xX][0-9a-fA-F]+|\d+)(?![\w.'])")


def Szomszedok(szoveg):
    """The literal +-1, written in its own base."""
    if szoveg[:2] in ("0x", "0X"):
        ertek, forma = int(szoveg, 16), lambda x: f"0x{x:X}"
    elif len(szoveg) > 1 and szoveg[0] == "0":
        ertek, forma = int(szoveg, 8), lambda x: f"0{x:o}"
    else:
        ertek, forma = int(szoveg), str
    return [forma(x) for x in ([ertek + 1, ertek - 1] if ertek > 0 else [1])]


def ZaroZarojel(kod, nyito):
    melyseg = 0
    for j in range(nyito, len(kod)):
        if kod[j] == "(":
            melyseg += 1
        elif kod[j] == ")":
            melyseg -= 1
            if melyseg == 0:
                return j
    return -1


def Helyek(fajl, sorok):
    """Every single-point change that the operators offer in one file."""
    ki = []
    blokk_komment = False
    for n, sor in enumerate(sorok, 1):
        csupasz = sor.strip()
        if blokk_komment:
            blokk_komment = "*/" not in sor
            continue
        if csupasz.startswith("/*"):
            blokk_komment = "*/" not in sor
            continue
        if not csupasz or csupasz.startswith("#") or csupasz.startswith("//"):
            continue
        kod = Kodresz(sor)
        if "static_assert" in kod or "__builtin_prefetch" in kod:
            continue

        def Tesz(fajta, uj):
            if uj != sor:
                ki.append(Mutans(fajl, n, fajta, sor, uj))

        for regi, uj in list(HASONLITAS.items()) + list(LOGIKAI.items()):
            fajta = "comparison" if regi in HASONLITAS else "logical"
            for m in re.finditer(re.escape(regi), kod):
                Tesz(fajta, sor[: m.start()] + uj + sor[m.end():])
        for m in FELTETEL.finditer(kod):
            nyito = m.end() - 1
            zaro = ZaroZarojel(kod, nyito)
            if zaro < 0:
                continue
            Tesz("negated", sor[: nyito + 1] + "!(" + sor[nyito + 1: zaro] + ")" + sor[zaro:])
        for m in EGESZ.finditer(kod):
            for uj in Szomszedok(m.group(1)):
                Tesz("constant", sor[: m.start()] + uj + sor[m.end():])
        # Early exits: the exit goes, whatever guards it stays.
        for m in KILEPES.finditer(kod):
            eleje = kod[: m.start()]
            elozo = sorok[n - 2].strip() if n >= 2 else ""
            feltetelben = (FELTETEL.search(eleje) or eleje.strip().startswith("else")
                           or (not eleje.strip() and (elozo.startswith(("if (", "else", "} else"))
                                                      or elozo.endswith(") {"))))
            if m.group(1) or feltetelben:
                Tesz("exit removed", sor[: m.start()] + "{}" + sor[m.end():])
        # Whole statements on one line.
        if (kod.rstrip().endswith(";") and not NEM_UTASITAS.match(kod)
                and not DEKLARACIO.match(kod) and kod.count("(") == kod.count(")")
                and kod.count("{") == kod.count("}") and not KILEPES.search(kod)
                and not re.match(r"^\s*(if|for|while|else|do|switch)\b", kod)
                and not re.match(r"^\s*[})]", kod)):
            behuzas = sor[: len(sor) - len(sor.lstrip())]
            Tesz("deleted", behuzas + "{}\n" if sor.endswith("\n") else behuzas + "{}")
    return ki


def Minta(fajlok, darab, mag, szuro=None):
    osszes = []
    for f in fajlok:
        sorok = (GYOKER / f).read_text().splitlines(keepends=True)
        osszes.extend(Helyek(f, sorok))
    if szuro:
        osszes = [m for m in osszes if re.search(szuro, m.Leiras())]
    rng = random.Random(mag)
    minta = rng.sample(osszes, min(darab, len(osszes)))
    minta.sort(key=lambda m: (m.fajl, m.sor, m.fajta, m.uj))
    return minta, len(osszes)


# --- running ------------------------------------------------------------

# No test writes a file of more than a few tens of MiB; a mutant that loops
# on a write would fill the disk (or, with TMPDIR on a tmpfs, the memory)
# before its timeout. Past this it dies by SIGXFSZ, which kills the mutant.
FAJLKORLAT = 1 << 30


def Korlatoz():
    resource.setrlimit(resource.RLIMIT_FSIZE, (FAJLKORLAT, FAJLKORLAT))


def Fut(parancs, cwd, idokorlat, kimenet=False, korlatos=False):
    """Exit status of the command, or None when it ran out of time, and its
    stderr (with its stdout first, when `kimenet`). `korlatos` bounds the
    size of every file it writes."""
    p = subprocess.Popen(parancs, cwd=cwd, stdout=subprocess.PIPE if kimenet else subprocess.DEVNULL,
                         stderr=subprocess.PIPE, start_new_session=True,
                         preexec_fn=Korlatoz if korlatos else None)
    try:
        ki, hiba = p.communicate(timeout=idokorlat)
        return p.returncode, (ki or b"").decode(errors="replace") + hiba.decode(errors="replace")
    except subprocess.TimeoutExpired:
        os.killpg(p.pid, 9)
        p.communicate()
        return None, ""


class Munkas:
    def __init__(self, szam, gyoker, a):
        self.mappa = gyoker / f"w{szam}"
        self.a = a
        shutil.copytree(GYOKER, self.mappa, symlinks=True,
                        ignore=shutil.ignore_patterns("build", ".git", "__pycache__"))
        self.epites = self.mappa / "build"
        kod, hiba = Fut(["cmake", "-S", ".", "-B", "build", "-G", "Ninja",
                         "-DCMAKE_BUILD_TYPE=Release", "-DFUGGOSEG_WERROR=OFF"],
                        self.mappa, 600)
        if kod != 0:
            raise RuntimeError(f"configure failed in {self.mappa}:\n{hiba}")

    def Epit(self):
        return Fut(["ninja", "-C", "build", f"-j{self.a.build_jobs}"], self.mappa,
                   self.a.build_timeout)

    def Tesztel(self, kimenet=False):
        parancs = ["ctest", "--test-dir", "build", f"-j{self.a.test_jobs}", "--stop-on-failure",
                   "--timeout", str(self.a.timeout), "--no-tests=error"]
        if self.a.exclude:
            parancs += ["-E", self.a.exclude]
        # The whole run is bounded too: ctest's own limit is per test.
        kod, szoveg = Fut(parancs, self.mappa, self.a.timeout * 3, kimenet, korlatos=True)
        return (kod, szoveg) if kimenet else kod

    def Alap(self):
        kod, hiba = self.Epit()
        if kod != 0:
            raise RuntimeError(f"the unchanged tree does not build:\n{hiba}")
        kod, szoveg = self.Tesztel(kimenet=True)
        if kod != 0:
            # Which test: one that needs more processors than the run is
            # pinned to, say.
            hibas = re.findall(r"^\s*\d+ - \S+ \(.*$", szoveg, re.M)
            raise RuntimeError("the suite fails on the unchanged tree:\n" + "\n".join(hibas))

    def Probal(self, m):
        ut = self.mappa / m.fajl
        eredeti = ut.read_text()
        sorok = eredeti.splitlines(keepends=True)
        assert sorok[m.sor - 1] == m.eredeti, m
        sorok[m.sor - 1] = m.uj
        ut.write_text("".join(sorok))
        try:
            kod, _ = self.Epit()
            if kod is None or kod != 0:
                return "not compiled"
            kod, szoveg = self.Tesztel(kimenet=True)
            if kod is None:
                return "killed (timeout)"
            if kod == 0:
                return "survived"
            # Which test killed it: a kill by a test that fails at times
            # under load is no kill.
            hibas = re.findall(r"^\s*\d+ - (\S+) \(", szoveg, re.M)
            return "killed" + (f" by {' '.join(hibas[:3])}" if hibas else "")
        finally:
            ut.write_text(eredeti)


def main():
    p = argparse.ArgumentParser(description=__doc__,
                                formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--count", type=int, default=200, help="mutants to sample (200)")
    p.add_argument("--seed", type=int, default=1, help="seed of the sample (1)")
    p.add_argument("--files", nargs="+", default=ALAP_FAJLOK,
                   help="sources to mutate, relative to the tree (the engine and the driver)")
    p.add_argument("--jobs", type=int, default=6, help="parallel workers (6)")
    p.add_argument("--build-jobs", type=int, default=1, help="ninja -j per worker (1)")
    p.add_argument("--test-jobs", type=int, default=1, help="ctest -j per worker (1)")
    p.add_argument("--timeout", type=int, default=60,
                   help="seconds per test; a mutant past it counts as killed (60)")
    p.add_argument("--build-timeout", type=int, default=300, help="seconds per build (300)")
    p.add_argument("--exclude", default="", help="ctest -E regex of tests to leave out")
    p.add_argument("--report", help="write every mutant and its outcome here as JSON")
    p.add_argument("--match", help="only the mutants whose description (as printed) matches "
                   "this regex, e.g. 'futas.cpp:1[0-9][0-9]:'")
    p.add_argument("--list", action="store_true", help="print the sample and stop")
    p.add_argument("--keep", action="store_true", help="keep the scratch copies")
    a = p.parse_args()

    minta, osszes = Minta(a.files, a.count, a.seed, a.match)
    print(f"{len(minta)} mutants sampled from {osszes} (seed {a.seed})", flush=True)
    if a.list:
        for m in minta:
            print(m.Leiras())
        return 0

    kezdet = time.monotonic()
    gyoker = Path(tempfile.mkdtemp(prefix="fuggoseg-mutacio-"))
    eredmenyek = [None] * len(minta)
    try:
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as ex:
            munkasok = list(ex.map(lambda i: Munkas(i, gyoker, a), range(a.jobs)))
            list(ex.map(Munkas.Alap, munkasok))
            print(f"{a.jobs} workers ready in {time.monotonic() - kezdet:.0f} s", flush=True)
            szabad = list(munkasok)
            zar = threading.Lock()
            kesz = [0]

            def Egy(i):
                with zar:
                    w = szabad.pop()
                try:
                    e = w.Probal(minta[i])
                finally:
                    with zar:
                        szabad.append(w)
                eredmenyek[i] = e
                with zar:
                    kesz[0] += 1
                    jel = "  SURVIVED" if e == "survived" else ""
                    print(f"[{kesz[0]}/{len(minta)}] {e:16} {minta[i].Leiras()[:150]}{jel}",
                          flush=True)

            list(ex.map(Egy, range(len(minta))))
    finally:
        if not a.keep:
            shutil.rmtree(gyoker, ignore_errors=True)

    ido = time.monotonic() - kezdet
    print("\nper file: killed / compiled (score), not compiled")
    for f in a.files:
        e = [eredmenyek[i] for i, m in enumerate(minta) if m.fajl == f]
        if not e:
            continue
        olt = sum(x.startswith("killed") for x in e)
        ford = olt + e.count("survived")
        pont = f"{100 * olt / ford:.0f}%" if ford else "-"
        print(f"  {f:22} {olt:4} / {ford:<4} ({pont}), {e.count('not compiled')}")
    olt = sum(x.startswith("killed") for x in eredmenyek)
    tulelo = [m for m, e in zip(minta, eredmenyek) if e == "survived"]
    ford = olt + len(tulelo)
    print(f"\nscore: {olt} / {ford} killed ({100 * olt / max(ford, 1):.1f}%), "
          f"{len(minta) - ford} did not compile, {ido / 60:.1f} min")
    print(f"\nsurvivors ({len(tulelo)}):")
    for m in tulelo:
        print("  " + m.Leiras())
    if a.report:
        Path(a.report).write_text(json.dumps(
            [dict(asdict(m), eredmeny=e) for m, e in zip(minta, eredmenyek)], indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
