#!/usr/bin/python3
"""The page's tests, in headless Chromium on the page opened as a file.

Every answer is checked against the command-line programs built from the
same tree, run on the same bytes: the page's verdict and each data-kept
against `fuggoseg-explain --json`, fuggoseg.js's explain() against that
document byte for byte and verdict() against `fuggoseg`'s output file.
Inputs go in as a user gives them: typed, pasted, picked from the
examples, opened from a link. The run also watches that nothing is
fetched from the network and that the console stays free of errors.

Run with Debian's python3 (its selenium) after `cmake --workflow --preset web`:
  /usr/bin/python3 web/test_page.py --page build/web/page \
      --explain build/release/fuggoseg-explain --tool build/release/fuggoseg --out build/web
"""
import argparse
import base64
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

HIBAK = []


def check(ok, what):
    if not ok:
        HIBAK.append(what)
        print("FAIL:", what, flush=True)
    return ok


class Cli:
    def __init__(self, explain, tool):
        self.explain_path, self.tool_path = os.path.abspath(explain), os.path.abspath(tool)
        self.dir = tempfile.mkdtemp(prefix="fuggoseg-web-")

    def _in(self, data):
        """Writes the input as the page names it; the programs run beside it,
        so that the reports name it alike."""
        with open(os.path.join(self.dir, "input"), "wb") as f:
            f.write(data)
        return "input"

    def json(self, data):
        r = subprocess.run([self.explain_path, "--json", self._in(data)], capture_output=True,
                           cwd=self.dir)
        assert r.returncode in (0, 1), r.stderr
        return r.stdout

    def _teacher(self, teacher):
        """`--dependencies teacher`, the teacher's file beside the input."""
        if teacher is None:
            return []
        with open(os.path.join(self.dir, "teacher"), "wb") as f:
            f.write(teacher)
        return ["--dependencies", "teacher"]

    def json_teacher(self, data, teacher):
        r = subprocess.run([self.explain_path, "--json"] + self._teacher(teacher) + [self._in(data)],
                           capture_output=True, cwd=self.dir)
        assert r.returncode in (0, 1), r.stderr
        return r.stdout

    def text(self, data, teacher=None):
        r = subprocess.run([self.explain_path] + self._teacher(teacher) + [self._in(data)], capture_output=True,
                           cwd=self.dir)
        assert r.returncode in (0, 1), r.stderr
        return r.stdout.decode("utf-8", "surrogateescape")

    def trace(self, data):
        r = subprocess.run([self.explain_path, "--trace", self._in(data)], capture_output=True,
                           cwd=self.dir)
        assert r.returncode in (0, 1), r.stderr
        return r.stdout.decode("utf-8")

    def verdict(self, data):
        out = os.path.join(self.dir, "output")
        r = subprocess.run([self.tool_path, self._in(data), out], capture_output=True,
                           cwd=self.dir)
        assert r.returncode == 0, r.stderr
        with open(out, "rb") as f:
            return f.read()


def random_input(rnd, names, lines=None):
    """A decomposition and dependencies over `names`, now and then with the
    slips the warnings are for."""
    out = []
    for _ in range(rnd.randint(1, 4)):
        out.append(",".join(rnd.sample(names, rnd.randint(1, min(4, len(names))))))
    out.append("")
    for _ in range(rnd.randint(1, lines or 6)):
        left = ",".join(rnd.sample(names, rnd.randint(0, 2)))
        out.append(left + "->" + ",".join(rnd.sample(names, rnd.randint(1, 2))))
    return "\n".join(out) + "\n"


def start(args, width=1200, height=1600):
    o = webdriver.ChromeOptions()
    o.binary_location = args.chromium
    for a in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
              f"--window-size={width},{height}"):
        o.add_argument(a)
    o.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    svc = Service(executable_path=args.chromedriver)
    d = webdriver.Chrome(options=o, service=svc)
    d.set_script_timeout(120)
    d.execute_cdp_cmd(
        "Browser.grantPermissions", {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]}
    )
    return d


class Watch:
    """Every console message and every request the browser makes."""

    def __init__(self):
        self.errors, self.urls = [], []

    def take(self, d):
        for e in d.get_log("browser"):
            if e["level"] == "SEVERE":
                self.errors.append(e["message"])
        for e in d.get_log("performance"):
            m = json.loads(e["message"])["message"]
            if m["method"] == "Network.requestWillBeSent":
                self.urls.append(m["params"]["request"]["url"])


def open_page(d, url):
    d.get("about:blank")
    d.get(url)
    WebDriverWait(d, 60).until(lambda d: d.execute_script("return document.body.dataset.ready"))


def wait_answer(d):
    WebDriverWait(d, 120).until(
        lambda d: d.execute_script("return document.getElementById('results').dataset.state") in ("done", "failed")
    )
    return d.execute_script("return document.getElementById('results').dataset.state")


def start_run(d):
    d.execute_script("document.getElementById('results').dataset.state = 'waiting'")


def page_answer(d):
    return d.execute_script(
        "return {verdict: document.getElementById('verdict').textContent,"
        " kept: Array.from(document.querySelectorAll('[data-kept]'), e => [+e.dataset.line, e.dataset.kept]),"
        " fault: document.getElementById('fault').hidden ? '' : document.getElementById('fault').textContent}"
    )


def document(raw):
    """The CLI's document, each left side that refers to an earlier entry's
    ("left_from", "left_added") and each closed set that begins with an
    earlier one ("closure_from", "closure_added") written out, and so each
    minimal cover member's left side, as a reader of version 3 sees it."""
    doc = json.loads(raw.decode("utf-8"))
    deps = doc["dependencies"]
    for e in deps:
        if "left_from" in e:
            e["left"] = deps[e["left_from"] - 1]["left"] + e["left_added"]
        if "closure_added" in e:
            e["closure"] = deps[e.pop("closure_from") - 1]["closure"] + e["closure_added"]
    cover = doc["minimal_cover"] or []
    for g in cover:
        if "left_from" in g:
            g["left"] = cover[g.pop("left_from") - 1]["left"] + g.pop("left_added")
    # Version 6: a sub-schema's cover refers to the member before as well.
    for r in doc["subschemas"]:
        for g in r["cover"] or []:
            if "left_from" in g:
                g["left"] = r["cover"][g.pop("left_from") - 1]["left"] + g.pop("left_added")
    # Version 5: a repair entry as the first names of an earlier one and
    # the names after them, a held left side as the dependency's own.
    rep = doc["repair"]
    for i, r in enumerate(rep):
        if isinstance(r, dict):
            rep[i] = rep[r["names_from"] - 1][:r["names_kept"]] + r["names_added"]
    for m in doc["repair_for"]:
        for h in m["holds"]:
            if h.pop("left_whole", False):
                h["left"] = deps[h["dependency"] - 1]["left"]
    return doc


def compare(d, cli, data, what):
    """The page's answer on the screen against the CLI's on the same bytes."""
    doc = document(cli.json(data))
    a = page_answer(d)
    word = "fuggosegorzo" if doc["preserving"] else "nem fuggosegorzo"
    ok = check(a["fault"] == "", f"{what}: the page shows a fault: {a['fault']}")
    ok &= check(
        word in a["verdict"] and (doc["preserving"] != ("nem fuggosegorzo" in a["verdict"])),
        f"{what}: verdict {a['verdict']!r}, the CLI says {word}",
    )
    want = [[x["line"], json.dumps(x["kept"])] for x in doc["dependencies"]]
    ok &= check(a["kept"] == want, f"{what}: data-kept {a['kept'][:10]} but the CLI has {want[:10]}")
    return ok and compare_certificates(d, doc, what) and compare_sections(d, doc, what) and compare_quality(d, doc, what)


def compare_certificates(d, doc, what):
    """The certificates drawn on the screen (the first block) against the
    document's, a closed set that another entry holds and a step by a kept
    dependency included."""
    shown = d.execute_script(
        "return Array.from(document.querySelectorAll('#results ol.block[data-from=\"0\"][data-filled] li.fd'), e => ["
        " e.querySelectorAll('ol.steps > li').length, e.querySelector('.what').textContent,"
        " Array.from(e.querySelectorAll('ol.steps > li'), s => s.textContent)])")
    deps = doc["dependencies"]
    ok = True
    for i, (steps, title, texts) in enumerate(shown[:len(deps)]):
        e = deps[i]
        if e["kept"] is True and title.startswith("kept: derived"):
            ok &= check(steps == len(e["steps"]), f"{what}: entry {i + 1} shows {steps} steps of {len(e['steps'])}")
            for k, st in enumerate(e["steps"]):
                if "dependency" in st and k < len(texts):
                    c = deps[st["dependency"] - 1]
                    ok &= check(texts[k].startswith("the kept dependency") and f"line {c['line']}" in texts[k],
                                f"{what}: entry {i + 1} step {k + 1} reads {texts[k]!r}")
        elif e["kept"] is False:
            z = e["closure"] if "closure" in e else deps[e["closure_from"] - 1]["closure"]
            if plain(z) and len(z) <= 16:
                ok &= check("Z = {" + ",".join(z) + "}" in title, f"{what}: entry {i + 1} reads {title!r}, Z = {z}")
    ok &= compare_holders(d, doc, what)
    return ok


def compare_holders(d, doc, what):
    """The sub-schemas listed under each lost entry of the first block are
    the document's holders (those of the entry it refers to), cut at five."""
    shown_ = d.execute_script(
        "return JSON.stringify(Array.from(document.querySelectorAll("
        "'#dependencies ol.block[data-from=\"0\"][data-filled] li.fd'),"
        " e => Array.from(e.querySelectorAll('ul.gives > li'), s => s.textContent)))")
    deps = doc["dependencies"]
    ok = True
    for i, items in enumerate(json.loads(shown_)):
        e = deps[i]
        if e["kept"] is not False:
            continue
        h = e["holders"] if "holders" in e else deps[e["holders_from"] - 1]["holders"]
        a = shown(e["right"])
        if not h:
            good = items == [f"no sub-schema holds {a}"]
        else:
            listed = [re.match(r"sub-schema (\d+) \(", t) for t in items[:5]]
            good = ([int(m.group(1)) if m else None for m in listed] == h[:5]
                    and all(f" holds {a}; Z gives it " in t for t in items[:5])
                    and items[5:] == ([f"… and {len(h) - 5:,} more sub-schemas hold {a}"] if len(h) > 5 else []))
        ok &= check(good, f"{what}: entry {i + 1} lists the holders {items}, the document's {h}")
    return ok


def plain(names):
    return all(n.isascii() and n.isprintable() and n.strip() == n and n for n in names)


BYTE = re.compile(r"[\udc80-\udcff]|[\x00-\x1f\x7f]")


def shown(name):
    """A name as the page writes it: a byte that is not UTF-8 (a lone
    surrogate in the document) and a control byte as \\xNN, the rest as it is."""
    return BYTE.sub(lambda m: "\\x%02x" % (ord(m.group()) & 0xFF), name)


def cut(items, n, sep):
    return sep.join(items[:n]) + (f"{sep}… and {len(items) - n:,} more" if len(items) > n else "")


def names_text(names):
    return ",".join(shown(x) for x in names[:64]) + (f" … and {len(names) - 64:,} more" if len(names) > 64 else "")


def fd_text(left, right):
    return names_text(left) + "->" + shown(right)


def keys_text(keys):
    return cut([names_text(k) if k else "(none)" for k in keys], 16, "; ")


def plural(n, one, more):
    return f"{n:,} {one if n == 1 else more}"


def violation_text(doc, x):
    """A violation with where the dependencies give it, as the text report
    words it."""
    v, deps = x["violation"], doc["dependencies"]
    s = fd_text(v["left"], v["right"])
    if v.get("derivation"):
        steps = [deps[p - 1] for p in v["derivation"]]
        if len(steps) == 1 and set(steps[0]["left"]) == set(v["left"]):
            s += f" (line {steps[0]['line']})"
        else:
            s += " (" + cut([f"{fd_text(e['left'], e['right'])} on line {e['line']}" for e in steps], 8, ", then ") + ")"
    elif "derivation" in v:
        s += f" (derivation not shown: {v['derivation_reason']})"
    s += ", whose left side is not a superkey of this sub-schema"
    if x["third_nf"] is False:
        s += f", and {shown(v['right'])} is in none of its keys"
    return s


def nf_text(doc, x):
    if x["bcnf"] is True:
        return "in BCNF"
    if x["bcnf"] is None:
        return f"normal forms not decided: {x['reason']}"
    return ("not in 3NF: " if x["third_nf"] is False else "in 3NF, not in BCNF: ") + violation_text(doc, x)


QUALITY = """
const q = s => document.querySelector(s), all = s => Array.from(document.querySelectorAll(s)), t = e => e ? e.textContent : null;
return JSON.stringify({
  counts: t(q('#counts')), keys: t(q('#all-keys')),
  cover: all('#minimal-cover p, #minimal-cover li').map(t),
  subschemas: all('#subschemas ol.block[data-from="0"] li[data-subschema]').map(e =>
    [+e.dataset.subschema, t(e.querySelector('.cover')), t(e.querySelector('.keys')), t(e.querySelector('.undecided'))]),
  repair: all('#repair-for ol.block[data-from="0"] li[data-repair]').map(t),
  bound: q('#repair-bound').hidden ? null : t(q('#repair-bound')),
  nf: all('#normal-forms tr[data-subschema]').map(e => [+e.dataset.subschema, t(e.lastElementChild)]),
  other: q('#other-section').hidden ? null : t(q('#other')),
});
"""


def compare_quality(d, doc, what):
    """The members the page draws in words, against the document: every
    name as the page escapes it, each list cut with its count."""
    s = json.loads(d.execute_script(QUALITY))
    deps = doc["dependencies"]
    ok = check(s["other"] is None, f"{what}: members drawn raw: {(s['other'] or '')[:80]!r}")
    c = doc["counts"]
    want = (f"{c['lost']:,} of {c['dependencies']:,} dependencies lost"
            f" (on {c['lost_lines']:,} of {plural(c['lines'], 'line', 'lines')})")
    ok &= check(s["counts"] == want, f"{what}: the counts {s['counts']!r}, the document's {want!r}")
    k = doc["keys"]
    if doc["keys_complete"]:
        want = f"Keys ({len(k):,}): " + keys_text(k)
    elif not k:
        want = "Keys not decided: " + doc["keys_reason"]
    else:
        want = f"Keys (at least {len(k):,}), not all listed: {doc['keys_reason']}: " + keys_text(k)
    ok &= check(s["keys"] == want, f"{what}: the keys {s['keys'][:120]!r}, the document's {want[:120]!r}")
    f = doc["minimal_cover"]
    if f is None:
        want = ["minimal cover not decided: " + doc["minimal_cover_reason"]]
    else:
        want = ([f"{len(f):,} of {len(deps):,} dependencies:"]
                + [f"{fd_text(g['left'], g['right'])} (line {g['line']})" for g in f[:64]]
                + ([f"… and {len(f) - 64:,} more"] if len(f) > 64 else []))
    ok &= check(s["cover"] == want, f"{what}: the minimal cover {s['cover'][:6]}, the document's {want[:6]}")
    rs = doc["subschemas"]
    want = []
    for r in rs[:100]:
        if r["cover"] is None:
            want.append([r["line"], None, None, "dependencies and keys not decided: " + r["projection_reason"]])
        else:
            cover = cut([fd_text(g["left"], g["right"]) for g in r["cover"]], 16, "; ") or "none"
            want.append([r["line"], "dependencies: " + cover, "keys: " + keys_text(r["keys"]), None])
    ok &= check(s["subschemas"] == want, f"{what}: the sub-schemas' own {s['subschemas'][:3]}, the document's {want[:3]}")
    want = []
    for i, m in enumerate(doc["repair_for"][:100]):
        held = []
        for h in m["holds"]:
            e = deps[h["dependency"] - 1]
            held.append(f"{fd_text(e['left'], e['right'])} (line {e['line']})"
                        + (f" as {fd_text(h['left'], e['right'])}" if len(set(h["left"])) != len(set(e["left"])) else ""))
        want.append(names_text(doc["repair"][i])
                    + (" is a key of the repaired schema, added for a lossless join" if m["key"] else "")
                    + (((" and holds " if m["key"] else " holds ") + cut(held, 5, ", ")) if held else "")
                    + "; " + nf_text(doc, m))
    ok &= check(s["repair"] == want, f"{what}: the repair's purposes {s['repair'][:3]}, the document's {want[:3]}")
    ok &= check((s["bound"] is None) == doc["repair_minimal"],
                f"{what}: the repair's bound {s['bound']!r}, minimal {doc['repair_minimal']}")
    want = [[x["subschema"], violation_text(doc, x) if "violation" in x else x["reason"]]
            for x in doc["normal_forms"] if x["bcnf"] is not True]
    ok &= check(s["nf"] == want, f"{what}: the violations {s['nf'][:3]}, the document's {want[:3]}")
    return ok


def compare_sections(d, doc, what):
    """The other sections on the screen against the document."""
    # As JSON: names that are not UTF-8 are lone surrogates, which only
    # JSON.stringify carries out of the page.
    s = json.loads(d.execute_script(
        "const t = id => document.getElementById(id).innerText;"
        "return JSON.stringify({repair: document.getElementById('repair-section').hidden ? null : t('repair'),"
        " keys: t('keys'), lossless: t('lossless'), nf: t('normal-forms'),"
        " tableau: Array.from(document.querySelectorAll('.tableau tbody tr'),"
        "   r => Array.from(r.querySelectorAll('td'), c => c.textContent))})"
    ))
    ok = True
    repair = [",".join(r) for r in doc["repair"]]
    if all(plain(r) for r in doc["repair"]):
        ok &= check((s["repair"] or "").split("\n") == repair if repair else s["repair"] is None,
                    f"{what}: the repair {s['repair']!r}, the CLI's {repair}")
    if doc.get("key") is not None and plain(doc["key"]) and len(doc["key"]) <= 64:
        ok &= check("key of the schema: " + ",".join(doc["key"]) in s["keys"], f"{what}: the key {s['keys']!r}")
    want = {True: "lossless", False: "lossy", None: "not decided"}[doc["lossless"]]
    ok &= check(s["lossless"].startswith(want), f"{what}: the join {s['lossless'][:40]!r}, the CLI's {want}")
    c = doc.get("counterexample")
    if c is not None:
        ok &= check(s["tableau"] == c["rows"] + [c["distinguished"]], f"{what}: the tableau {s['tableau']}, the CLI's {c}")
    nf = doc["normal_forms"]
    counts = (f"{sum(x['bcnf'] is True for x in nf):,} of {len(nf):,} sub-schemas in BCNF, "
              f"{sum(x['third_nf'] is True for x in nf):,} in 3NF")
    ok &= check(s["nf"].startswith(counts), f"{what}: the normal forms {s['nf'][:60]!r}, the CLI's {counts}")
    return ok


def same_as_text(d, text, what):
    """What the page says in the sections the text report has too, against
    that report's lines, where the report lists them whole (its cuts, by
    the width of a line, are not the page's)."""
    s = json.loads(d.execute_script(QUALITY))
    lines = text.split("\n")

    def rest(prefix):
        got = [x[len(prefix):] for x in lines if x.startswith(prefix) and "… and" not in x]
        return got[0] if got else None

    ok = True
    counts = next(x for x in lines if " dependencies lost (on " in x)
    ok &= check(counts.startswith(s["counts"] + ": "), f"{what}: the counts {s['counts']!r}, the text's {counts!r}")
    keys = rest("input: keys")
    if keys is not None:
        ok &= check(s["keys"] == "Keys" + keys, f"{what}: the keys {s['keys']!r}, the text's {keys!r}")
    cover = rest("input: minimal cover")
    if cover is not None:
        c = s["cover"]
        page = c[0][len("minimal cover"):] if len(c) == 1 else " (" + c[0][:-1] + "): " + "; ".join(c[1:])
        ok &= check(page == cover, f"{what}: the minimal cover {page!r}, the text's {cover!r}")
    for line, cov, keys, undecided in s["subschemas"]:
        t = rest(f"input:{line}: dependencies")
        if t is not None:
            page = undecided[len("dependencies"):] if undecided else cov[len("dependencies"):] + "; " + keys
            ok &= check(page == t, f"{what}: sub-schema {line}: {page!r}, the text's {t!r}")
    for line, cell in s["nf"]:
        t = next((rest(f"input:{line}: {p}") for p in ("in 3NF, not in BCNF: ", "not in 3NF: ", "normal forms not decided: ")
                  if rest(f"input:{line}: {p}") is not None), None)
        if t is not None:
            ok &= check(cell == t, f"{what}: sub-schema {line}'s violation {cell!r}, the text's {t!r}")
    for item in s["repair"]:
        if " is a key of the repaired schema" in item:
            continue
        t = [x for x in lines if x.startswith("repair: ") and not x.endswith(":") and "… and" not in x]
        ok &= check("repair: " + item in t, f"{what}: the repair's entry {item!r} is not among the text's {t}")
    return ok


def test_quality(d, cli, page_url):
    """The keys, the covers, the repair's purposes, the violations and the
    holders on small fixtures that have them: names that the page must
    escape, a left side the repair reduces, a key added to the repair, a
    violation derived in two steps, a right side that six sub-schemas hold,
    and what the program leaves not decided. Each against the document, and
    where the names are plain, against the text report's lines too."""
    # 13 pairs of names that give each other: 2^13 keys, past the listing's
    # bound, and a sub-schema of 26 names, past the projections' 20.
    pairs = ",".join(f"A{i},B{i}" for i in range(13))
    deps = "".join(f"A{i}->B{i}\nB{i}->A{i}\n" for i in range(13))
    cases = [
        ("names to escape", b'<b>,&amp;\n&amp;,"q"\n\xff,<b>\n\n<b>->&amp;\n&amp;->"q"\n"q"->\xff\n\xff->\x01z\n'),
        ("a reduced left side and a key in the repair", b"A,B\nC,D\nA,E\nF,G\n\nA->C\nC->D\nA,B->D\nA,G->F\nF->G\nG->A\n"),
        ("a violation in two steps", b"B,C,D,X\n\nC,D->E\nE,C->B\n"),
        ("in 3NF, not in BCNF", b"Student,Course,Teacher\n\nStudent,Course->Teacher\nTeacher->Course\n"),
        ("six holders", b"A,B\nC,B\nD,B\nE,B\nF,B\nG,B\n\nQ->B\nZ->B\n"),
        ("not decided", f"{pairs}\nA0,B1\n\n{deps}".encode()),
        ("no sub-schemas", b"\nA->B\n"),
        ("left sides by reference", b"A,B,C,X,Y\nZ\n\nA->X,B-Y,C-Z\nA,B->Z\n"),
        ("closed sets by reference", b"A,B,C\nX\nY\nZ\n\nA->X,B-Y,C-Z\nA->Z\n"),
        ("a sub-schema's cover by reference", b",".join(b"L%d,Y%d" % (i, i) for i in range(1, 12)) + b"\n\nL1->Y1" + b"".join(b",L%d-Y%d" % (i, i) for i in range(2, 12)) + b"\n"),
        ("the repair by reference", b",".join(b"L%d" % i for i in range(1, 11)) + b"".join(b"\nY%d" % i for i in range(1, 11)) + b"\n\nL1->Y1" + b"".join(b",L%d-Y%d" % (i, i) for i in range(2, 11)) + b"\n"),
    ]
    ok = True
    for what, data in cases:
        start_run(d)
        open_page(d, page_url + "#input=" + base64.urlsafe_b64encode(data).decode().rstrip("="))
        wait_answer(d)
        ok &= compare(d, cli, data, what)
        doc = document(cli.json(data))
        names = {n for r in doc["subschemas"] for n in r["names"]} | {e["right"] for e in doc["dependencies"]}
        if all(plain([n]) for n in names):
            ok &= same_as_text(d, cli.text(data), what)
        s = json.loads(d.execute_script(QUALITY))
        if what == "names to escape":
            # Shown as text, never as markup; the byte and the control byte as \xNN.
            ok &= check(d.find_elements(By.CSS_SELECTOR, "#results b") == [], "a name '<b>' makes no element")
            ok &= check("<b>,&amp;" in s["subschemas"][0][2] and "\\xff,<b>" in s["subschemas"][2][2],
                        f"the sub-schemas' keys show the names as they are: {s['subschemas']}")
            ok &= check(any("\\xff->\\x01z (line 8)" == x for x in s["cover"]), f"the cover shows the bytes: {s['cover']}")
        elif what == "a reduced left side and a key in the repair":
            ok &= check(any(" as A->D; not in 3NF: C->D (line 7)" in x for x in s["repair"])
                        and any(" is a key of the repaired schema" in x for x in s["repair"]),
                        f"the repair says the reduced form, its violation and the key: {s['repair']}")
        elif what == "a violation in two steps":
            ok &= check(" on line 3, then " in s["nf"][0][1], f"the violation's derivation: {s['nf']}")
        elif what == "six holders":
            ok &= check("holders_from" in doc["dependencies"][1], "the second lost entry refers to the first's holders")
            items = d.execute_script("return Array.from(document.querySelectorAll('li.fd')[1]"
                                     ".querySelectorAll('ul.gives > li'), e => e.textContent)")
            ok &= check(items[-1] == "… and 1 more sub-schemas hold B", f"the holders cut with a count: {items}")
        elif what == "not decided":
            ok &= check(doc["keys_complete"] is False and doc["subschemas"][0]["cover"] is None,
                        "the fixture leaves the keys and the wide sub-schema's projection not decided")
            ok &= check(s["keys"].startswith("Keys (at least ")
                        and s["subschemas"][0][3].startswith("dependencies and keys not decided: "),
                        f"the page says not decided: {s['keys'][:60]!r}, {s['subschemas'][0]}")
            ok &= check(any(x["bcnf"] is None for x in doc["normal_forms"])
                        and "not decided" in d.find_element(By.ID, "normal-forms").text,
                        "a normal form not decided, and the page says so")
        elif what == "left sides by reference":
            # The entries of line 4 after the first refer to the one before;
            # the page shows each left side whole, the lost one's and those
            # the repair holds too.
            ok &= check([e.get("left_from") for e in doc["dependencies"]] == [None, 1, 2, None],
                        f"the fixture refers to the left sides: {doc['dependencies']}")
            fds = d.execute_script("return Array.from(document.querySelectorAll('li.fd > div > code'), e => e.textContent)")
            ok &= check(fds[:4] == ["A->X", "A,B->Y", "A,B,C->Z", "A,B->Z"], f"the left sides shown: {fds}")
            ok &= check(any("A,B,C->Z (line 4)" in x for x in s["repair"]), f"the repair's: {s['repair']}")
            # So do the minimal cover's members of that line; the page shows
            # them whole (compare checks them against the document's).
            raw = json.loads(cli.json(data).decode("utf-8"))["minimal_cover"]
            ok &= check([g.get("left_from") for g in raw] == [None, 1, None],
                        f"the fixture's cover refers to the left side before: {raw}")
            ok &= check(s["cover"][1:3] == ["A->X (line 4)", "A,B->Y (line 4)"], f"the cover shown: {s['cover']}")
        elif what == "closed sets by reference":
            # Each lost closed set of line 6 after the first is the one
            # before and the name its left side adds; the page shows each
            # whole, and what it gives the holders.
            raw = json.loads(cli.json(data).decode("utf-8"))["dependencies"]
            ok &= check([(e.get("closure_from"), e.get("closure_added")) for e in raw]
                        == [(None, None), (1, ["B"]), (2, ["C"]), (None, None)],
                        f"the fixture refers to the closed sets: {raw}")
            titles = d.execute_script(
                "return Array.from(document.querySelectorAll('#results ol.block[data-from=\"0\"][data-filled] li.fd'),"
                " e => e.querySelector('.what').textContent)")
            want = ["lost: the chase stops at Z = {" + z + "}, which lacks " + y
                    for z, y in (("A", "X"), ("A,B", "Y"), ("A,B,C", "Z"), ("A", "Z"))]
            ok &= check(titles[:4] == want, f"the closed sets shown: {titles}")
        elif what == "the repair by reference":
            # Each repair entry from the ninth on is the one before less its
            # last name, and the two names after: the page shows each
            # whole, and what it holds (compare() checks both against the
            # text report's lines).
            raw = json.loads(cli.json(data).decode("utf-8"))
            ok &= check([isinstance(r, dict) for r in raw["repair"]] == [False] * 8 + [True] * 2
                        and "left_whole" in raw["repair_for"][9]["holds"][0],
                        f"the fixture refers to the repair: {raw['repair'][7:]}, {raw['repair_for'][9]}")
            want = ["L" + ",L".join(str(k) for k in range(1, i + 1)) + f",Y{i}" for i in range(1, 11)]
            shown = d.find_element(By.ID, "repair").text.split("\n")
            ok &= check(shown == want, f"the repair shown: {shown[-2:]}, not {want[-2:]}")
        elif what == "a sub-schema's cover by reference":
            # One closed sub-schema of 22 names: its cover is the line, each
            # member after the first the one before and a name; the page
            # shows each whole (compare() checks it against the document's).
            raw = json.loads(cli.json(data).decode("utf-8"))["subschemas"][0]["cover"]
            ok &= check([g.get("left_from") for g in raw] == [None] + list(range(1, 11)),
                        f"the fixture's sub-schema cover refers to the member before: {raw[:3]}")
            ok &= check(s["subschemas"][0][1].startswith("dependencies: L1->Y1; L1,L2->Y2; L1,L2,L3->Y3"),
                        f"the sub-schema's cover shown: {s['subschemas'][0]}")
        elif what == "in 3NF, not in BCNF":
            ok &= check(s["nf"] == [[1, "Teacher->Course (line 4), whose left side is not a superkey of this sub-schema"]],
                        f"a violation of BCNF alone, its own line: {s['nf']}")
        else:
            # Nothing to join: the empty set is the one key, and the lists are empty.
            ok &= check(s["keys"] == "Keys (1): (none)" and s["subschemas"] == [] and s["nf"] == [],
                        f"no sub-schemas: {s['keys']!r}, {s['subschemas']}")
    print("keys, covers, the repair's purposes, violations and holders", "ok" if ok else "FAILED")


# The page runs no teacher's file: its runs answer, in its place, with the
# program's document for one, and the output file's verdict word to match.
TEACHER_RUN = """
const bytes = Uint8Array.from(atob(arguments[0]), c => c.charCodeAt(0)), word = arguments[1];
const run = fuggoseg.run;
fuggoseg.run = (input, runs, stage) => run.call(fuggoseg, input, runs, stage).then(r => {
  r.json.bytes = bytes; r.verdict.bytes = new TextEncoder().encode(word); return r; });
"""


def test_teacher(d, cli, page_url):
    """A document of --dependencies: its dependencies' lines and a warning
    with `file` are the teacher's, so the page names that file and moves
    no cursor to those lines of the box."""
    # The input's own dependencies, the teacher's, give the box the lines
    # that the teacher's warning names.
    data, teacher = b"A,B\nB,C\n\nA->B\nB->C\nA->X\nC->A\n", b"\nA->B\nB->C\nA->X\nC->A\n"
    raw = cli.json_teacher(data, teacher)
    doc = document(raw)
    open_page(d, page_url)
    d.execute_script(TEACHER_RUN, base64.b64encode(raw).decode(),
                     "fuggosegorzo\n" if doc["preserving"] else "nem fuggosegorzo\n")
    type_in(d, data.decode())
    run_button(d)
    what = "a teacher's dependencies"
    ok = check(page_answer(d)["fault"] == "", f"{what}: a fault {page_answer(d)['fault']!r}")
    ok &= compare_certificates(d, doc, what) and compare_sections(d, doc, what) and compare_quality(d, doc, what)
    ok &= same_as_text(d, cli.text(data, teacher), what)
    s = d.execute_script(
        "const t = s => Array.from(document.querySelectorAll(s), e => e.textContent);"
        "return {from: t('#dependencies-from:not([hidden])'), warnings: t('#warnings li'),"
        " marks: t('#gutter .warn'), goto: t('#dependencies [data-goto], #repair-for [data-goto], #minimal-cover [data-goto]'),"
        " lines: t('#dependencies .fd span.line')}")
    ok &= check(s["from"] == ["The dependencies are those of teacher: their lines are lines of that file."],
                f"{what}: the page names the file: {s['from']}")
    w = doc["warnings"]
    ok &= check(w and all("file" in x for x in w)
                and s["warnings"] == [f"line {x['line']} of {x['file']} {x['message']}" for x in w],
                f"{what}: the warnings {s['warnings']}, the document's {w}")
    ok &= check(s["marks"] == [], f"{what}: the box marks no line for the teacher's warning: {s['marks']}")
    ok &= check(s["goto"] == [] and s["lines"] == [f"line {e['line']}" for e in doc["dependencies"]],
                f"{what}: the dependencies' lines are not the box's: {s['goto']}, {s['lines']}")
    # Back to the page's own runs.
    open_page(d, page_url)
    print("a teacher's dependencies", "ok" if ok else "FAILED")


def box_value(d):
    return d.execute_script("return document.getElementById('input').value")


def clear_box(d):
    box = d.find_element(By.ID, "input")
    box.click()
    ActionChains(d).key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL).send_keys(Keys.DELETE).perform()
    return box


def type_in(d, text):
    box = clear_box(d)
    box.send_keys(text)
    check(box_value(d) == text, f"typed {text!r}, the box holds {box_value(d)!r}")


def paste_in(d, text):
    clear_box(d)
    d.execute_async_script(
        "navigator.clipboard.writeText(arguments[0]).then(arguments[1], e => arguments[1](String(e)))", text
    )
    ActionChains(d).key_down(Keys.CONTROL).send_keys("v").key_up(Keys.CONTROL).perform()
    check(box_value(d) == text, f"pasted {len(text)} bytes, the box holds {len(box_value(d))}")


def run_button(d):
    start_run(d)
    d.find_element(By.ID, "run").click()
    return wait_answer(d)


API = """
const [b64, kind, cb] = arguments;
const raw = Uint8Array.from(atob(b64), c => c.charCodeAt(0));
const enc = b => { let s = ''; for (const x of b) s += String.fromCharCode(x); return btoa(s); };
const input = kind === 'string' ? new TextDecoder().decode(raw) : raw;
Promise.all([fuggoseg.explain(input), fuggoseg.verdict(input)]).then(
  ([j, v]) => cb({type: typeof j, json: enc(new TextEncoder().encode(j)), verdict: enc(v),
                  isBytes: v instanceof Uint8Array}),
  e => cb({error: String(e)}));
"""


def test_api(d, cli, rnd):
    cases = [
        ("CRLF", b"A,B\r\nB,C\r\n\r\nA->B\r\nB->C\r\nA->C\r\n"),
        ("a carriage return inside a name", b"A\r,B\n\nA\r->B\nB->A\r\n"),
        ("empty names", b"A,,B\n,C\n\n->B\nA,->C\n,->\n->\n"),
        ("UTF-8 names", "Név,Város\nVáros,Irányítószám\n\nNév->Irányítószám\n".encode("utf-8")),
        ("bytes that are not UTF-8", b"\xff\xfe,A\n\x80\n\n\xff\xfe->A\n\x80->\xc3\n\xc3\xa9->\xed\xa0\x80\n"),
        ("NUL bytes", b"A\x00,B\n\nA\x00->B\n"),
        ("no line feed at the end", b"A,B\n\nA->B\nB->A"),
        ("empty input", b""),
        ("only sub-schemas", b"A,B\nC\n"),
        ("a lossy join", b"A,B\nC\n\nA->C\n"),
    ]
    alphabet = [b"A", b"B", b"C", b"D", b"", b"\xc3\xa9", b"\xff", b"A ", b"\r", b"x\x00"]
    for i in range(30):
        text = random_input(rnd, [chr(65 + k) for k in range(len(alphabet))], 8).encode()
        for k, n in enumerate(alphabet):
            text = text.replace(bytes([65 + k]), n) if rnd.random() < 0.5 else text
        if rnd.random() < 0.3:
            text = text.replace(b"\n", b"\r\n")
        cases.append((f"random {i}", text))
    ok = True
    for what, data in cases:
        for kind in ("bytes", "string") if data.decode("utf-8", "replace").encode() == data else ("bytes",):
            r = d.execute_async_script(API, base64.b64encode(data).decode(), kind)
            if not check("error" not in r, f"api {what} ({kind}): {r.get('error')}"):
                ok = False
                continue
            ok &= check(r["type"] == "string" and r["isBytes"], f"api {what}: explain gives a string, verdict bytes")
            ok &= check(base64.b64decode(r["json"]) == cli.json(data), f"api {what} ({kind}): explain differs from the CLI")
            ok &= check(base64.b64decode(r["verdict"]) == cli.verdict(data), f"api {what} ({kind}): verdict differs")
    print(f"fuggoseg.js: explain and verdict on {len(cases)} inputs", "ok" if ok else "FAILED")


def test_examples(d, cli):
    opts = Select(d.find_element(By.ID, "example")).options
    ok = True
    for i in range(1, len(opts)):
        start_run(d)
        Select(d.find_element(By.ID, "example")).select_by_index(i)
        wait_answer(d)
        ok &= compare(d, cli, box_value(d).encode(), f"example {opts[i].text!r}")
    check(len(opts) > 5, "the bundled examples are there")
    print(f"{len(opts) - 1} bundled examples", "ok" if ok else "FAILED")


def test_typed(d, cli, rnd):
    ok = True
    names = ["A", "B", "C", "D", "Város", "", "E "]
    for i in range(8):
        text = random_input(rnd, names)
        if i % 2 == 0:
            type_in(d, text)
        else:
            paste_in(d, text)
        run_button(d)
        ok &= compare(d, cli, text.encode(), f"{'typed' if i % 2 == 0 else 'pasted'} input {text!r}")
    print("8 random inputs, typed and pasted", "ok" if ok else "FAILED")


def test_warning_and_trace(d, cli):
    text = "A,B\nB,C\n\nA -> B\nB->C\n"
    type_in(d, text)
    run_button(d)
    ok = compare(d, cli, text.encode(), "the warning fixture")
    warnings = json.loads(cli.json(text.encode()))["warnings"]
    ok &= check(warnings and warnings[0]["line"] == 4, "the CLI warns at line 4")
    for w in warnings:
        mark = d.find_elements(By.CSS_SELECTOR, f"#gutter .warn[data-gutter-line='{w['line']}']")
        ok &= check(mark and w["message"] in mark[0].get_attribute("title"), f"the box marks line {w['line']}: {w}")
        items = d.find_elements(By.CSS_SELECTOR, f"#warnings [data-warning-line='{w['line']}']")
        ok &= check(any(w["message"] in e.text for e in items), f"the warnings list has {w}")
    # A report line moves the cursor to its input line, where the note tells the warning.
    d.find_element(By.CSS_SELECTOR, "[data-kept] button.line[data-goto='4']").click()
    cursor = d.execute_script(
        "const b = document.getElementById('input'); return [document.activeElement === b,"
        " b.value.slice(0, b.selectionStart).split('\\n').length]"
    )
    ok &= check(cursor == [True, 4], f"clicking 'line 4' puts the cursor on line 4: {cursor}")
    note = d.find_element(By.ID, "line-note").text
    ok &= check(warnings[0]["message"] in note, f"the note at line 4 says the warning: {note!r}")

    # The trace of each dependency, on demand, is the CLI's.
    entries, cur = [], None
    for s in cli.trace(text.encode()).split("\n"):
        if s.startswith("  trace: ") and cur is None:
            cur = [s[2:]]
            entries.append(cur)
        elif s.startswith("  ") and cur is not None:
            cur.append(s[2:])
        else:
            cur = None
    buttons = d.find_elements(By.CSS_SELECTOR, "[data-trace]")
    ok &= check(len(buttons) == len(entries) == 2, f"a trace button per dependency: {len(buttons)}, {len(entries)}")
    for b, want in zip(buttons, entries):
        b.click()
        pre = b.find_element(By.XPATH, "following-sibling::pre")
        WebDriverWait(d, 30).until(lambda d: pre.is_displayed() and pre.text)
        ok &= check(pre.text == "\n".join(want), f"the trace shown {pre.text!r} is the CLI's {want!r}")
        ok &= check(b.get_attribute("aria-expanded") == "true", "the trace button tells it is open")
    # Far down a long input the mark is still beside its line: the line
    # height measured from the whole box, not the one the page computes.
    text = chain(5000) + "A -> B\n"
    paste_in(d, text)
    run_button(d)
    n = text.count("\n")
    pos = d.execute_script(
        "const b = document.getElementById('input'); b.scrollTop = b.scrollHeight;"
        "const pad = parseFloat(getComputedStyle(b).paddingTop);"
        "const lh = (b.scrollHeight - 2 * pad) / (b.value.split('\\n').length);"
        "b.dispatchEvent(new Event('scroll'));"
        "const m = document.querySelector(`#gutter .warn[data-gutter-line='${arguments[0]}']`);"
        "return [b.getBoundingClientRect().top + b.clientTop + pad + (arguments[0] - 1) * lh - b.scrollTop,"
        " m ? m.getBoundingClientRect().top : null];",
        n,
    )
    ok &= check(pos[1] is not None and abs(pos[0] - pos[1]) < 3, f"the mark of line {n} is beside it: {pos}")
    print("a warning at its line, a report line to the cursor, the trace", "ok" if ok else "FAILED")


def test_link(d, cli, page_url):
    data = "Kurzus,Tanár\nTanár,Terem\n\nKurzus->Terem\nTanár->Terem\n,->Kurzus\n"
    paste_in(d, data)
    run_button(d)
    href = d.execute_script("return location.href")
    ok = check(href.startswith(page_url + "#input="), f"the address holds the input: {href[:80]}")
    link = d.find_element(By.ID, "link").get_attribute("href")
    ok &= check(link == href, "the link is the address")
    open_page(d, href)
    state = wait_answer(d)
    ok &= check(state == "done", "the link answers by itself")
    ok &= check(box_value(d) == data, "the link restores the input")
    ok &= compare(d, cli, data.encode(), "the answer from the link")
    # A link of bytes the box cannot show runs on the bytes themselves.
    raw = b"A,B\r\n\xff\r\n\r\n\xff->A\r\nA->B\r\n"
    open_page(d, page_url + "#input=" + base64.urlsafe_b64encode(raw).decode().rstrip("="))
    wait_answer(d)
    ok &= compare(d, cli, raw, "a link of CRLF and a byte that is not UTF-8")
    print("the link with the fragment", "ok" if ok else "FAILED")


def test_files(d, cli, out):
    """A file opened and one dropped on the box: their bytes, not what the
    box shows of them, are the input."""
    raw = b"Name,City\r\nCity,Zip\r\n\r\nName->Zip\r\n\xe9\xff->City\r\nCity->Zip"
    path = os.path.abspath(os.path.join(out, "opened.txt"))
    with open(path, "wb") as f:
        f.write(raw)
    start_run(d)
    d.find_element(By.ID, "file").send_keys(path)
    wait_answer(d)
    ok = compare(d, cli, raw, "an opened file of CRLF and bytes that are not UTF-8")
    dropped = b"A,B\nB,C\n\nA->C\n\xc3\xa9\r->A\n"
    start_run(d)
    d.execute_script(
        "const dt = new DataTransfer();"
        "dt.items.add(new File([Uint8Array.from(atob(arguments[0]), c => c.charCodeAt(0))], 'dropped.txt'));"
        "document.getElementById('editor').dispatchEvent(new DragEvent('drop', {dataTransfer: dt, bubbles: true}));",
        base64.b64encode(dropped).decode(),
    )
    wait_answer(d)
    ok &= compare(d, cli, dropped, "a dropped file with a carriage return inside a name")
    # Once edited, the box is the input again.
    box = d.find_element(By.ID, "input")
    box.send_keys(Keys.CONTROL, Keys.END)
    box.send_keys("B->A\n")
    run_button(d)
    ok &= compare(d, cli, box_value(d).encode(), "the dropped file edited in the box")
    print("files opened and dropped", "ok" if ok else "FAILED")


def test_downloads(d, cli, out):
    where = os.path.abspath(os.path.join(out, "downloads"))
    os.makedirs(where, exist_ok=True)
    for f in os.listdir(where):
        os.remove(os.path.join(where, f))
    d.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": where})
    text = "A,B\nA,C\n\nA->B\nB->C\n"
    type_in(d, text)
    run_button(d)
    # The repair goes to the clipboard as input lines.
    d.find_element(By.ID, "copy-repair").click()
    WebDriverWait(d, 10).until(lambda d: d.find_element(By.ID, "copy-repair").text == "Copied")
    got = d.execute_async_script("navigator.clipboard.readText().then(arguments[0], e => arguments[0](String(e)))")
    repair = "".join(",".join(r) + "\n" for r in json.loads(cli.json(text.encode()))["repair"])
    ok = check(got == repair, f"the repair copied {got!r} is the CLI's {repair!r}")
    for hook, name, want in (("download-output", "output.txt", cli.verdict(text.encode())),
                             ("download-json", "report.json", cli.json(text.encode()))):
        d.find_element(By.ID, hook).click()
        path = os.path.join(where, name)
        for _ in range(100):
            if os.path.exists(path):
                break
            time.sleep(0.1)
        got = open(path, "rb").read() if os.path.exists(path) else None
        ok &= check(got == want, f"the download {name} is the CLI's file")
    print("downloads", "ok" if ok else "FAILED")


def focused(d):
    return d.execute_script(
        "const e = document.activeElement; return [e.id, e.className, e.dataset.goto || '',"
        " !!e.closest('#results')]"
    )


def tab_to(d, pred, limit=60):
    for _ in range(limit):
        ActionChains(d).send_keys(Keys.TAB).perform()
        f = focused(d)
        if pred(f):
            return f
    return None


def test_keyboard(d, cli, page_url):
    open_page(d, page_url)
    text = "A,B\nA,C\n\nA->B\nB->C\n"
    ok = check(tab_to(d, lambda f: f[0] == "input") is not None, "Tab reaches the input box")
    ActionChains(d).send_keys(text).perform()
    ok &= check(tab_to(d, lambda f: f[0] == "run") is not None, "Tab reaches Run")
    start_run(d)
    ActionChains(d).send_keys(Keys.ENTER).perform()
    wait_answer(d)
    ok &= compare(d, cli, text.encode(), "the keyboard's run")
    ok &= check(focused(d)[3], f"after the run the focus is on the answer: {focused(d)}")
    f = tab_to(d, lambda f: f[3] and "line" in f[1] and f[2] == "5")
    ok &= check(f is not None, "Tab reaches the lost dependency's line button")
    ActionChains(d).send_keys(Keys.ENTER).perform()
    cursor = d.execute_script(
        "const b = document.getElementById('input'); return [document.activeElement === b,"
        " b.value.slice(0, b.selectionStart).split('\\n').length]"
    )
    ok &= check(cursor == [True, 5], f"Enter on 'line 5' puts the cursor on line 5: {cursor}")
    # Ctrl+Enter in the box runs too.
    start_run(d)
    ActionChains(d).key_down(Keys.CONTROL).send_keys(Keys.ENTER).key_up(Keys.CONTROL).perform()
    ok &= check(wait_answer(d) == "done", "Ctrl+Enter runs")
    unlabeled = d.execute_script(
        "return Array.from(document.querySelectorAll('input, select, textarea, button'))"
        ".filter(e => !(e.labels && e.labels.length) && !e.getAttribute('aria-label') && !e.textContent.trim())"
        ".map(e => e.outerHTML.slice(0, 80))"
    )
    ok &= check(unlabeled == [], f"every control has a label: {unlabeled}")
    print("keyboard only", "ok" if ok else "FAILED")


def test_widths(d, page_url, out):
    ok = True
    for width, what in ((640, "200% zoom of a 1280 px window"), (360, "a phone's width")):
        d.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": 900, "deviceScaleFactor": 1, "mobile": width < 500},
        )
        open_page(d, page_url)
        start_run(d)
        Select(d.find_element(By.ID, "example")).select_by_index(5)
        wait_answer(d)
        wide = d.execute_script(
            "return [document.documentElement.scrollWidth, document.documentElement.clientWidth]"
        )
        ok &= check(wide[0] <= wide[1], f"{what}: the page fits its width: {wide}")
        d.save_screenshot(os.path.join(out, f"screenshot-{width}.png"))
    d.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    print("200% zoom and a phone's width", "ok" if ok else "FAILED")


def chain(n, cycle=False):
    """n sub-schemas A_i,A_i+1 with their dependencies and A0->A_n, kept by a
    derivation through all of them; with `cycle`, A_n->A0 too, which makes
    every name a key and the key search and the chase do their most."""
    rs = [f"A{i},A{i + 1}" for i in range(n)]
    fs = [f"A{i}->A{i + 1}" for i in range(n)] + [f"A0->A{n}"] + ([f"A{n}->A0"] if cycle else [])
    return "\n".join(rs) + "\n\n" + "\n".join(fs) + "\n"


def test_large(d, cli):
    ok = True
    for cycle in (False, True):
        text = chain(10000, cycle)
        paste_in(d, text)
        times = []
        for _ in range(3):
            run_button(d)
            times.append(int(d.execute_script("return document.getElementById('results').dataset.ms")))
            print("  " + d.find_element(By.ID, "status").text)
        ok &= compare(d, cli, text.encode(), "10^4 dependencies")
        # The entries far down are drawn once they come near the screen.
        last = d.find_elements(By.CSS_SELECTOR, "[data-kept]")[-1]
        line = last.get_attribute("data-line")
        ok &= check(last.text == "", "the last entry is not drawn before it is in sight")
        d.execute_script("arguments[0].scrollIntoView()", last)
        # Drawing puts new elements in the place of the empty ones: read in
        # one script, so that none is replaced between two reads.
        last_js = "const l = document.querySelectorAll('[data-kept]'); const e = l[l.length - 1];" \
                  " return [e.dataset.line, e.textContent];"
        WebDriverWait(d, 30).until(lambda d: d.execute_script(last_js)[1])
        got_line, got_text = d.execute_script(last_js)
        ok &= check(got_line == line, "the drawn entry keeps its line")
        ok &= check(f"line {line}" in got_text and "kept" in got_text, f"the last entry, in sight: {got_text[:80]!r}")
        # So are each sub-schema's own dependencies and keys.
        last_js = "const l = document.querySelectorAll('#subschemas [data-subschema]'); const e = l[l.length - 1];" \
                  " return [+e.dataset.subschema, l.length, e.textContent];"
        n, count, text_ = d.execute_script(last_js)
        ok &= check(count == 10000 and n == 10000 and text_ == "",
                    f"the last sub-schema is not drawn before it is in sight: {n}, {count}")
        d.execute_script("const l = document.querySelectorAll('#subschemas [data-subschema]'); l[l.length - 1].scrollIntoView()")
        WebDriverWait(d, 30).until(lambda d: d.execute_script(last_js)[2])
        r = json.loads(cli.json(text.encode()).decode("utf-8"))["subschemas"][-1]
        got = d.execute_script(last_js)[2]
        ok &= check(f"dependencies: {fd_text(r['cover'][0]['left'], r['cover'][0]['right'])}" in got
                    and f"keys: {keys_text(r['keys'])}" in got, f"the last sub-schema, in sight: {got!r}, the document's {r}")
        what = "a chain and a cycle" if cycle else "a chain"
        print(f"10^4 dependencies, {what} ({len(text)} bytes): answered on the page in {times} ms")
    print("10^4 dependencies", "ok" if ok else "FAILED")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--page", required=True)
    ap.add_argument("--explain", required=True)
    ap.add_argument("--tool", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--chromium", default="/usr/bin/chromium")
    ap.add_argument("--chromedriver", default="/usr/bin/chromedriver")
    ap.add_argument("--seed", type=int, default=20)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    cli = Cli(args.explain, args.tool)
    rnd = random.Random(args.seed)
    page_url = "file://" + os.path.abspath(os.path.join(args.page, "index.html"))
    watch = Watch()
    d = start(args)
    try:
        t0 = time.time()
        open_page(d, page_url)
        load = d.execute_script("return +document.body.dataset.ready")
        print(f"load: the engine ready {load} ms after navigation ({time.time() - t0:.2f} s with the browser's start)")
        test_api(d, cli, rnd)
        test_examples(d, cli)
        test_typed(d, cli, rnd)
        test_warning_and_trace(d, cli)
        test_link(d, cli, page_url)
        test_files(d, cli, args.out)
        test_downloads(d, cli, args.out)
        test_keyboard(d, cli, page_url)
        test_quality(d, cli, page_url)
        test_teacher(d, cli, page_url)
        test_large(d, cli)
        watch.take(d)
        # The screenshot: an answer with a lost dependency, its trace open.
        open_page(d, page_url)
        d.set_window_size(900, 1400)
        start_run(d)
        Select(d.find_element(By.ID, "example")).select_by_index(1)
        wait_answer(d)
        d.find_element(By.CSS_SELECTOR, "[data-trace='0']").click()
        WebDriverWait(d, 30).until(lambda d: d.find_element(By.CSS_SELECTOR, ".fd pre").text)
        d.save_screenshot(os.path.join(args.out, "screenshot.png"))
        test_widths(d, page_url, args.out)
        watch.take(d)
    finally:
        d.quit()
    check(watch.errors == [], f"no console error: {watch.errors[:5]}")
    away = [u for u in watch.urls if u.split(":", 1)[0] not in ("file", "blob", "data")]
    check(away == [], f"no network request: {away[:5]}")
    # The watch sees requests at all: the page's own files.
    check(any(u.endswith("/page.css") for u in watch.urls), "the request watch saw the page's own files")
    print(f"console and network: {len(watch.urls)} requests, all local", "ok" if not away else "FAILED")
    if HIBAK:
        print(f"{len(HIBAK)} failures")
        sys.exit(1)
    print("all page tests passed")


if __name__ == "__main__":
    main()
