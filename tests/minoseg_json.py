"""Parses every document that minoseg_json writes and checks its shape: the
members that must be there, the ones that appear only where they apply, and
that every name decodes (surrogateescape) to a name of the input."""

import json
import subprocess
import sys


def main():
    out = subprocess.run([sys.argv[1]], check=True, capture_output=True).stdout
    lines = [l.decode("utf-8") for l in out.split(b"\n")[:-1]]
    assert len(lines) == 2000, len(lines)
    lossy = 0
    for n, line in enumerate(lines, 1):
        d = json.loads(line)
        names = {s.encode("utf-8", "surrogateescape") for s in d["names"]}
        k = d["subschemas"]

        def name(s):
            assert isinstance(s, str), (n, s)
            assert s.encode("utf-8", "surrogateescape") in names, (n, s)

        if k == 0:
            assert d["lossless"] is None and d["lossless_reason"], n
            continue
        assert d["lossless"] in (True, False), n
        if d["lossless"]:
            assert 1 <= d["lossless_row"] <= k, n
            assert "counterexample" not in d and "counterexample_omitted" not in d, n
        else:
            lossy += 1
            assert "lossless_row" not in d, n
            c = d["counterexample"]
            for a in c["attributes"]:
                name(a)
            assert len(c["rows"]) == k, n
            width = len(c["attributes"])
            assert c["distinguished"] == ["a"] * width, n
            for row in c["rows"]:
                assert len(row) == width and all(isinstance(v, str) for v in row), n
        if d["key"] is None:
            assert isinstance(d["key_reason"], str), n
        else:
            assert "key_reason" not in d, n
            for a in d["key"]:
                name(a)
        nf = d["normal_forms"]
        assert [e["subschema"] for e in nf] == list(range(1, k + 1)), n
        for e in nf:
            assert e["bcnf"] in (True, False) and e["third_nf"] in (True, False), (n, e)
            assert "reason" not in e, (n, e)
            assert ("violation" in e) == (e["bcnf"] is False), (n, e)
            assert not (e["bcnf"] and not e["third_nf"]), (n, e)
            if "violation" in e:
                for a in e["violation"]["left"]:
                    name(a)
                name(e["violation"]["right"])
    assert 100 < lossy < 1900, lossy


main()
