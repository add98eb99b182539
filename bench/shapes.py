"""Input shapes for the benchmark, each written as an input file of the tool."""

import random


def _line(names):
    return ",".join(names)


def synth3nf(n, rng):
    """What 3NF synthesis gives: one sub-schema per dependency (preserved)."""
    names = [f"A{i}" for i in range(n)]
    subs, deps = [], []
    for _ in range(n):
        left = rng.sample(names, rng.randint(1, 3))
        right = rng.choice(names)
        deps.append(f"{_line(left)}->{right}")
        sub = list(dict.fromkeys(left + [right]))
        rng.shuffle(sub)
        subs.append(_line(sub))
    return subs, deps


def ring(n, rng):
    """[Ai,Ai+1] and Ai->Ai+1, An->A1: preserved only through the whole ring."""
    subs = [f"A{i},A{i + 1}" for i in range(1, n)]
    deps = [f"A{i}->A{i + 1}" for i in range(1, n)] + [f"A{n}->A1"]
    return subs, deps


def chainlost(n, rng):
    """A chain, then A1,An->Y: lost, found only after a full chase."""
    subs = [f"A{i},A{i + 1}" for i in range(1, n)] + ["Y,B"]
    deps = [f"A{i}->A{i + 1}" for i in range(1, n)] + [f"A1,A{n}->Y"]
    return subs, deps


def random_shape(n, rng):
    """n/4 sub-schemas of 2 to 6 names, n random dependency lines."""
    names = [f"A{i}" for i in range(n)]
    subs = [_line(rng.sample(names, rng.randint(2, 6))) for _ in range(max(1, n // 4))]
    deps = []
    for _ in range(n):
        left = rng.sample(names, rng.randint(1, 3))
        right = rng.sample(names, rng.randint(1, 2))
        deps.append(f"{_line(left)}->{_line(right)}")
    return subs, deps


def ladder(n, rng):
    """Rungs [Ai,Bi,Ai+1], [Ai,Bi,Bi+1] and Ai,Bi->Ai+1,Bi+1: each held whole."""
    subs, deps = [], []
    for i in range(1, n + 1):
        subs.append(f"A{i},B{i},A{i + 1}")
        subs.append(f"A{i},B{i},B{i + 1}")
        deps.append(f"A{i},B{i}->A{i + 1},B{i + 1}")
    return subs, deps


def chaintrans(n, rng):
    """[Ci,Ci+1], Ci->Ci+1, then Ci->Cn for i = 1..n-2: preserved."""
    subs = [f"C{i},C{i + 1}" for i in range(1, n)]
    deps = [f"C{i}->C{i + 1}" for i in range(1, n)] + [f"C{i}->C{n}" for i in range(1, n - 1)]
    return subs, deps


def startrans(n, rng):
    """[H,Bj] and [H,Y]; Bj->H, H->Y, then Bj->Y for every j: preserved."""
    subs = [f"H,B{j}" for j in range(1, n + 1)] + ["H,Y"]
    deps = [f"B{j}->H" for j in range(1, n + 1)] + ["H->Y"] + [f"B{j}->Y" for j in range(1, n + 1)]
    return subs, deps


def nested(n, rng):
    """One sub-schema L1..Ln,Y1..Yn and the line L1->Y1,L2-Y2,...,Ln-Yn."""
    subs = [_line([f"L{i}" for i in range(1, n + 1)] + [f"Y{i}" for i in range(1, n + 1)])]
    deps = ["L1->Y1" + "".join(f",L{i}-Y{i}" for i in range(2, n + 1))]
    return subs, deps


def bigfed(n, rng):
    """[P,D1], [Di,Di+1], [Di,Ci], [C1..Cn]; P->D1, Di->Di+1, Di->Ci, P->Cn."""
    subs = ["P,D1"] + [f"D{i},D{i + 1}" for i in range(1, n)] + \
        [f"D{i},C{i}" for i in range(1, n + 1)] + [_line(f"C{i}" for i in range(1, n + 1))]
    deps = ["P->D1"] + [f"D{i}->D{i + 1}" for i in range(1, n)] + \
        [f"D{i}->C{i}" for i in range(1, n + 1)] + [f"P->C{n}"]
    return subs, deps


def sidechain(n, rng):
    """[Y,W0], [G,W0], [G,Wi] first, then [Ci,Ci+1], [Ci,Wi]; Ci->Ci+1, G->W0,
    G->Wi, and C1->Y: lost. The side names come first, so their levels tell
    nothing; only that cl(C1) lacks every Wi does."""
    subs = ["Y,W0", "G,W0"] + [f"G,W{i}" for i in range(1, n + 1)] + \
        [f"C{i},C{i + 1}" for i in range(1, n)] + [f"C{i},W{i}" for i in range(1, n + 1)]
    deps = [f"C{i}->C{i + 1}" for i in range(1, n)] + ["G->W0"] + \
        [f"G->W{i}" for i in range(1, n + 1)] + ["C1->Y"]
    return subs, deps


def widekey(n, rng):
    """[K1..K9,Bk] and K1,..,K9->Bk for every k: each held whole, by the one
    sub-schema of its right side, while every key name has n of them."""
    key = _line(f"K{i}" for i in range(1, 10))
    subs = [f"{key},B{k}" for k in range(1, n + 1)]
    deps = [f"{key}->B{k}" for k in range(1, n + 1)]
    return subs, deps


SHAPES = {
    "synth3nf": synth3nf,
    "ring": ring,
    "chainlost": chainlost,
    "random": random_shape,
    "ladder": ladder,
    "chaintrans": chaintrans,
    "startrans": startrans,
    "nested": nested,
    "bigfed": bigfed,
    "sidechain": sidechain,
    "widekey": widekey,
}


def write(path, shape, n, seed=1):
    subs, deps = SHAPES[shape](n, random.Random(seed))
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(subs))
        f.write("\n\n")
        f.write("\n".join(deps))
        f.write("\n")
