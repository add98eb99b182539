// The page: the input box, a run in fuggoseg.js's worker, and the answer
// drawn from the JSON report. It computes nothing of the answer itself.
(function () {
  "use strict";

  var $ = function (id) {
    return document.getElementById(id);
  };
  var doboz = $("input");
  var margo = $("gutter");
  var allapotSor = $("status");
  var eredmeny = $("results");

  var PELDAK = [
    ["Street, City, Zip: kept and lost", "Street,Zip\nCity,Zip\n\nCity,Street->Zip\nZip->City\n"],
    ["A lost dependency and its repair", "A,B\nA,C\n\nA->B\nB->C\n"],
    ["A dependency-preserving decomposition", "A,B\nB,C\n\nA->B\nB->C\n"],
    ["Derived through three sub-schemas", "A,B\nB,C\nC,D\n\nA->B\nB->C\nC->D\nA->D\n"],
    ["Cited steps, a shared closure", "A,B\nB,C\nC,D\n\nA->B\nB->C\nC->D\nA->C\nA->D\nD->Y,Q\n"],
    ["A lossy join and its tableau", "A,B\nC\n\nA->C\n"],
    ["Not in 3NF", "Student,Course,Teacher\n\nStudent,Course->Teacher\nTeacher->Course\nCourse->Room\n"],
    ["Common slips: each gets a warning", "Name,City\nCity,Zip\n\nName -> City\nCity->Zipp\nName>Zip\n\nZip->Name\n"],
  ];

  // The bytes of an opened, dropped or linked input that the box cannot
  // show as they are (carriage returns, bytes that are not UTF-8): they
  // are the input until the box is edited.
  var nyers = null;
  // The last answer: its input's bytes, its report, and the trace, once asked for.
  var valasz = null;
  var letoltesek = [];
  var figyelok = [];
  var MAX_LISTA = 64;
  var MAX_RESZSEMA = 8;
  // Sub-schemas shown that hold a lost right side, as the text report.
  var MAX_TARTO = 5;
  // Keys, or dependencies, on one line; derivation steps of a violation.
  var MAX_KULCS = 16;
  var MAX_LEVEZETES = 8;
  // The teacher's file, when the dependencies are its: their lines are not
  // the box's.
  var tanar;

  function kodol(s) {
    return new TextEncoder().encode(s);
  }

  function bajtok() {
    return nyers !== null ? nyers : kodol(doboz.value);
  }

  function egyenlo(a, b) {
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // --- what the page shows of names ---

  function esc(s) {
    return s.replace(/[&<>"]/g, function (c) {
      return { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" }[c];
    });
  }

  // A name as the report's JSON holds it, with the bytes that are not
  // UTF-8 (escaped as lone surrogates) and control bytes made visible.
  function nev(s) {
    return esc(s).replace(/(?<![\ud800-\udbff])[\udc80-\udcff]|[\x00-\x1f\x7f]/g, function (c) {
      var k = c.charCodeAt(0) & 0xff;
      return '<span class="byte">\\x' + (k < 16 ? "0" : "") + k.toString(16) + "</span>";
    });
  }

  function nevek(lista) {
    var elso = lista.slice(0, MAX_LISTA).map(nev).join(",");
    if (lista.length > MAX_LISTA) elso += " … and " + (lista.length - MAX_LISTA).toLocaleString("en") + " more";
    return elso;
  }

  function halmaz(lista) {
    return "{" + nevek(lista) + "}";
  }

  function sorGomb(sor) {
    return '<button type="button" class="line" data-goto="' + sor + '">line ' + sor + "</button>";
  }

  // A dependency's line: one of the box, or of the teacher's file.
  function fuggSor(sor) {
    return tanar === undefined ? sorGomb(sor) : '<span class="line">line ' + sor + "</span>";
  }

  function fugg(left, right) {
    return nevek(left) + "-&gt;" + nev(right);
  }

  // Items joined by `kozte`, past `max` of them cut with a count.
  function vagott(lista, max, kozte, rajz) {
    var s = lista.slice(0, max).map(rajz).join(kozte);
    if (lista.length > max) s += kozte + "… and " + (lista.length - max).toLocaleString("en") + " more";
    return s;
  }

  // Keys as the text report writes them: "; " between, "(none)" for the empty one.
  function kulcsLista(k) {
    return vagott(k, MAX_KULCS, "; ", function (x) {
      return '<code class="names">' + (x.length === 0 ? "(none)" : nevek(x)) + "</code>";
    });
  }

  function db(n, egy, tobb) {
    return n.toLocaleString("en") + " " + (n === 1 ? egy : tobb);
  }

  // --- the report's document ---

  // The certificate of dependency d of the report: the one place that
  // reads its members, so that a change of the document's form is met
  // here. Throws on a form it does not know, rather than guess.
  function tanusitvany(doc, d) {
    if (d.kept === true) {
      var lepesek = d.steps || [];
      if (!Array.isArray(lepesek)) throw new Error("steps of line " + d.line + " in a form this page does not know");
      return {
        kept: true,
        steps: lepesek.map(function (s) {
          // A step by a kept dependency cites its entry (from 1) instead of a sub-schema.
          if (typeof s.dependency === "number") {
            var c = (doc.dependencies || [])[s.dependency - 1];
            if (!c) throw new Error("a step of line " + d.line + " cites an entry this document lacks");
            return { dependency: s.dependency, cited: c, gained: s.gained };
          }
          return { subschema: s.subschema, gained: s.gained };
        }),
      };
    }
    if (d.kept === false) {
      // A closed set that an earlier entry wrote is referred to by its position from 1.
      var zart = d.closure;
      if (zart === undefined && typeof d.closure_from === "number") {
        var forras = (doc.dependencies || [])[d.closure_from - 1];
        zart = forras && forras.closure;
      }
      if (!Array.isArray(zart)) throw new Error("the closure of line " + d.line + " is in a form this page does not know");
      return { kept: false, closure: zart, holders: tartok(doc, d) };
    }
    return { kept: null, reason: d.reason || d.kept_reason || "not decided" };
  }

  function ismertTagok() {
    return [
      "format", "preserving", "subschemas", "dependencies", "repair", "warnings", "lossless",
      "input", "lossless_row", "lossless_steps", "lossless_reason", "counterexample", "counterexample_omitted", "key",
      "key_reason", "normal_forms", "counts", "repair_for", "repair_minimal", "keys", "keys_complete", "keys_reason",
      "minimal_cover", "minimal_cover_reason", "dependencies_from",
    ];
  }

  // The sub-schemas (their lines) that hold a lost entry's right side: a
  // later entry with the same right side refers to the one that lists them.
  function tartok(doc, d) {
    var h = d.holders;
    if (h === undefined && typeof d.holders_from === "number") {
      var forras = (doc.dependencies || [])[d.holders_from - 1];
      h = forras && forras.holders;
    }
    if (!Array.isArray(h)) throw new Error("the holders of line " + d.line + " are in a form this page does not know");
    return h;
  }

  // A left side that extends the previous entry's ("left_from", its
  // position from 1, and the names "left_added") is that one's and those
  // names; so is a lost entry's closed set that begins with an earlier
  // one's ("closure_from" with "closure_added"). Each chain of them holds
  // prefixes of one array, read by slicing: copied out, a line of n such
  // names would cost n^2/2 here too.
  // The minimal cover's members refer to the one before as the entries do,
  // and so do a sub-schema's cover's.
  function balok(doc) {
    var sajatBal = function (d) {
      return d.left_from === undefined;
    };
    kiterjeszt(doc.dependencies || [], "left", "left_from", "left_added", sajatBal, "left side");
    kiterjeszt(doc.dependencies || [], "closure", "closure_from", "closure_added", function (d) {
      return d.closure_added === undefined;
    }, "closure");
    if (Array.isArray(doc.minimal_cover))
      kiterjeszt(doc.minimal_cover, "left", "left_from", "left_added", sajatBal, "cover's left side");
    (doc.subschemas || []).forEach(function (r) {
      if (Array.isArray(r.cover))
        kiterjeszt(r.cover, "left", "left_from", "left_added", sajatBal, "sub-schema's left side");
    });
  }

  // A repair entry may be the first "names_kept" names of an earlier one
  // ("names_from", its position from 1) and then "names_added"; a held left
  // side may be the dependency's own ("left_whole"). The page shows each
  // entry whole, so each is written out here.
  function javitasok(doc) {
    var j = doc.repair || [];
    var deps = doc.dependencies || [];
    j.forEach(function (r, i) {
      if (Array.isArray(r)) return;
      var p = r && typeof r.names_from === "number" ? r.names_from - 1 : -1;
      var k = r && r.names_kept;
      if (!(p >= 0 && p < i) || !Array.isArray(r.names_added) || !(k >= 0 && k <= j[p].length))
        throw new Error("repair entry " + (i + 1) + " is in a form this page does not know");
      j[i] = j[p].slice(0, k).concat(r.names_added);
    });
    (doc.repair_for || []).forEach(function (m) {
      (m.holds || []).forEach(function (h) {
        if (h.left_whole === undefined) return;
        var d = deps[h.dependency - 1];
        if (h.left_whole !== true || !d) throw new Error("a left side the repair holds is in a form this page does not know");
        Object.defineProperty(h, "left", {
          get: function () {
            return d.left;
          },
          enumerable: true,
        });
      });
    });
  }

  function kiterjeszt(deps, egesz, honnan, hozza, sajat, mi) {
    var tomb = [], hossz = [];
    deps.forEach(function (d, i) {
      if (sajat(d)) {
        tomb[i] = d[egesz];
        hossz[i] = Array.isArray(d[egesz]) ? d[egesz].length : 0;
        return;
      }
      var p = d[honnan] - 1;
      if (!(p >= 0 && p < i) || !Array.isArray(d[hozza]) || !Array.isArray(tomb[p]))
        throw new Error("the " + mi + " of line " + d.line + " is in a form this page does not know");
      // An entry's own array, or one that a later entry extends past
      // this one's prefix, is copied once before it grows.
      var a = tomb[p];
      if (a === deps[p][egesz] || a.length !== hossz[p]) a = a.slice(0, hossz[p]);
      for (var k = 0; k < d[hozza].length; ++k) a.push(d[hozza][k]);
      tomb[i] = a;
      hossz[i] = a.length;
      var n = a.length;
      Object.defineProperty(d, egesz, {
        get: function () {
          return a.slice(0, n);
        },
        enumerable: true,
      });
    });
  }

  // --- the input box ---

  var figyPerSor = {};

  // Numbers only the lines in sight: a long input would otherwise cost a
  // layout of every number at each keystroke.
  var sorDb = 1;

  // The line height as layout places the lines: in 1/64 px, the unit of
  // Chromium's layout; the computed value drifts from it by a line in
  // some thousands.
  function sorMagassag() {
    var lh = parseFloat(getComputedStyle(doboz).lineHeight) || 20;
    return Math.floor(lh * 64) / 64;
  }

  function margoRajzol() {
    var n = 1;
    var v = doboz.value;
    for (var i = v.indexOf("\n"); i >= 0; i = v.indexOf("\n", i + 1)) ++n;
    sorDb = n;
    margoGorget();
  }

  function margoGorget() {
    var lh = sorMagassag();
    var elso = Math.floor(doboz.scrollTop / lh);
    var db = Math.ceil(doboz.clientHeight / lh) + 2;
    var sorok = [];
    for (var k = elso + 1; k <= Math.min(sorDb, elso + db); ++k) {
      var f = figyPerSor[k];
      sorok.push(
        f ? '<span class="warn" data-gutter-line="' + k + '" title="' + esc(f.join("\n")) + '">⚠ ' + k + "</span>" : String(k),
      );
    }
    margo.innerHTML = "<div>" + sorok.join("\n") + "</div>";
    margo.style.minWidth = String(sorDb).length + 3 + "ch";
    margo.firstChild.style.transform = "translateY(" + -(doboz.scrollTop - elso * lh) + "px)";
  }

  function kurzorSora() {
    var v = doboz.value;
    var p = doboz.selectionStart;
    var n = 1;
    for (var i = v.indexOf("\n"); i >= 0 && i < p; i = v.indexOf("\n", i + 1)) ++n;
    return n;
  }

  function sorMegjegyzes() {
    var sor = kurzorSora();
    var f = figyPerSor[sor];
    $("line-note").textContent = f ? "Line " + sor + ": warning: " + f.join("; ") : "";
  }

  // Puts the cursor at the start of input line `sor` and shows it.
  function ugrik(sor) {
    var v = doboz.value;
    var hely = 0;
    for (var k = 1; k < sor && hely >= 0; ++k) {
      var i = v.indexOf("\n", hely);
      hely = i < 0 ? v.length : i + 1;
    }
    doboz.focus();
    doboz.setSelectionRange(hely, hely);
    doboz.scrollTop = Math.max(0, (sor - 1) * sorMagassag() - doboz.clientHeight / 3);
    margoGorget();
    sorMegjegyzes();
  }

  // Shows bytes in the box; keeps them aside when the box would change them.
  function betolt(b) {
    var szoveg = new TextDecoder("utf-8").decode(b);
    doboz.value = szoveg;
    nyers = egyenlo(kodol(doboz.value), b) ? null : b;
    figyPerSor = {};
    margoRajzol();
    $("line-note").textContent = nyers
      ? "This input holds carriage returns or bytes that are not UTF-8: the box shows them as the browser does, " +
        "and the run reads the bytes as they are until you edit the box."
      : "";
  }

  // --- the fragment ---

  function base64url(b) {
    var s = "";
    for (var i = 0; i < b.length; i += 0x8000) s += String.fromCharCode.apply(null, b.subarray(i, i + 0x8000));
    return btoa(s).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  function base64urlBajtok(s) {
    var t = atob(s.replace(/-/g, "+").replace(/_/g, "/"));
    var b = new Uint8Array(t.length);
    for (var i = 0; i < t.length; ++i) b[i] = t.charCodeAt(i);
    return b;
  }

  var MAX_LINK = 1 << 20;

  function linkbol() {
    var h = location.hash;
    if (h.indexOf("#input=") !== 0) return false;
    try {
      betolt(base64urlBajtok(h.slice(7)));
    } catch (e) {
      allapot("The link's input could not be read: " + e.message);
      return false;
    }
    return true;
  }

  // --- the run ---

  var fut = false;

  function allapot(s) {
    allapotSor.textContent = s;
  }

  function futtat(fokusz) {
    if (fut) return;
    fut = true;
    $("run").disabled = true;
    var b = bajtok();
    var t0 = performance.now();
    var szakasz = "starting";
    var ora = setInterval(function () {
      allapot("Working: " + szakasz + ", " + ((performance.now() - t0) / 1000).toFixed(1) + " s");
    }, 200);
    eredmeny.dataset.state = "running";
    fuggoseg
      .run(b.slice(), ["json", "verdict"], function (mit) {
        szakasz = mit === "json" ? "the explanation (fuggoseg-explain --json)" : "the output file (fuggoseg)";
      })
      .then(function (r) {
        clearInterval(ora);
        var motorMs = r.json.ms + r.verdict.ms;
        return mutat(b, r, t0, motorMs, fokusz);
      })
      .catch(function (e) {
        clearInterval(ora);
        hiba(e.message);
        eredmeny.dataset.state = "failed";
      })
      .then(function () {
        fut = false;
        $("run").disabled = false;
      });
  }

  function hiba(s) {
    eredmeny.hidden = false;
    $("fault").hidden = false;
    $("fault").textContent = s;
    allapot("Failed: " + s);
  }

  function letolt(elem, adat, tipus) {
    var url = URL.createObjectURL(new Blob([adat], { type: tipus }));
    letoltesek.push(url);
    elem.href = url;
  }

  function mutat(b, r, t0, motorMs, fokusz) {
    if (r.json.status === 2) throw new Error(fuggoseg.text(r.json.stderr).trim() || "fuggoseg-explain failed");
    var json = fuggoseg.text(r.json.bytes);
    var doc = JSON.parse(json);
    balok(doc);
    javitasok(doc);
    valasz = { bajtok: b, doc: doc, nyom: null };
    letoltesek.forEach(URL.revokeObjectURL);
    letoltesek = [];
    letolt($("download-json"), r.json.bytes, "application/json");
    letolt($("download-output"), r.verdict.bytes, "text/plain");

    $("fault").hidden = true;
    // Both programs answer: they must agree.
    var szo = kodol((doc.preserving ? "fuggosegorzo" : "nem fuggosegorzo") + "\n");
    var ki = r.verdict.bytes;
    var vege = ki.subarray(ki.length - szo.length);
    var egyezik = egyenlo(vege, szo) && (ki.length === szo.length || ki[ki.length - szo.length - 1] === 10);
    if (r.verdict.status !== 0 || !egyezik) {
      $("fault").hidden = false;
      $("fault").textContent =
        "fuggoseg and fuggoseg-explain disagree on this input (" + (fuggoseg.text(r.verdict.stderr).trim() || "the output file ends otherwise") +
        "): please report it.";
    }

    var link = "#input=" + base64url(b);
    if (link.length <= MAX_LINK) {
      history.replaceState(null, "", link);
      $("link").href = link;
      $("link").textContent = "Link to this answer";
    } else {
      $("link").href = "#";
      $("link").textContent = "(the input is too long for a link)";
    }

    tanar = doc.dependencies_from;
    figyPerSor = {};
    (doc.warnings || []).forEach(function (w) {
      // One about a line of the teacher's file is not marked in the box.
      if (w.file === undefined) (figyPerSor[w.line] = figyPerSor[w.line] || []).push(w.message);
    });
    margoRajzol();
    sorMegjegyzes();

    var c = doc.counts;
    if (!c) throw new Error("the report's counts are in a form this page does not know");
    var v = $("verdict");
    v.className = doc.preserving ? "ok" : "bad";
    v.innerHTML =
      (doc.preserving
        ? "<strong>fuggosegorzo</strong>: the decomposition preserves the dependencies; "
        : "<strong>nem fuggosegorzo</strong>: the decomposition does not preserve the dependencies; ") +
      '<span id="counts">' + c.lost.toLocaleString("en") + " of " + c.dependencies.toLocaleString("en") +
      " dependencies lost (on " + c.lost_lines.toLocaleString("en") + " of " + db(c.lines, "line", "lines") + ")</span>.";

    figyelok.forEach(function (f) {
      f.disconnect();
    });
    figyelok = [];
    figyelmeztetesek(doc);
    tanarFajl(doc);
    javitas(doc);
    veszteseg(doc);
    kulcsok(doc);
    normalformak(doc);
    reszsemak(doc);
    fedes(doc);
    egyebek(doc);
    eredmeny.hidden = false;
    if (fokusz) eredmeny.focus();

    return fuggosegek(doc).then(function () {
      var ms = performance.now() - t0;
      eredmeny.dataset.ms = ms.toFixed(0);
      eredmeny.dataset.state = "done";
      allapot(
        "Answered in " + ms.toFixed(0) + " ms (the engine: " + motorMs.toFixed(0) + " ms), " +
          b.length.toLocaleString("en") + " bytes of input.",
      );
    });
  }

  function figyelmeztetesek(doc) {
    var w = doc.warnings || [];
    $("warnings-section").hidden = w.length === 0;
    $("warnings").innerHTML = w
      .map(function (x) {
        var hol =
          x.file === undefined
            ? sorGomb(x.line)
            : '<span class="line">line ' + x.line + "</span> of <code>" + nev(x.file) + "</code>";
        return '<li data-warning-line="' + x.line + '">' + hol + " " + nev(x.message) + "</li>";
      })
      .join("");
  }

  // A long list drawn by blocks as they come near the screen: every item's
  // element at once, from `ures(i)`, its content, `tele(i)` in its place,
  // only when its block is in sight, so that a long list costs no more than
  // a screenful. A new list element replaces the old, which, dropped whole,
  // costs no layout on its way out.
  var BLOKK = 100;

  function blokkonkent(id, hossz, ures, tele) {
    var lista = document.createElement("div");
    lista.id = id;
    $(id).replaceWith(lista);
    var vaz = [];
    for (var i = 0; i < hossz; ++i) {
      if (i % BLOKK === 0) vaz.push((i > 0 ? "</ol>" : "") + '<ol class="block" start="' + (i + 1) + '" data-from="' + i + '">');
      vaz.push(ures(i));
    }
    if (hossz > 0) vaz.push("</ol>");
    lista.innerHTML = vaz.join("");
    var tolt = function (blokk) {
      if (!blokk || blokk.dataset.filled) return;
      blokk.dataset.filled = "1";
      var tol = parseInt(blokk.dataset.from, 10);
      var html = [];
      for (var j = tol; j < Math.min(hossz, tol + BLOKK); ++j) html.push(tele(j));
      blokk.innerHTML = html.join("");
    };
    var figyelo = new IntersectionObserver(
      function (latott) {
        latott.forEach(function (e) {
          if (e.isIntersecting) {
            tolt(e.target);
            figyelo.unobserve(e.target);
          }
        });
      },
      { rootMargin: "2000px 0px" },
    );
    figyelok.push(figyelo);
    var blokkok = lista.children;
    tolt(blokkok[0]);
    for (var k = 1; k < blokkok.length; ++k) figyelo.observe(blokkok[k]);
    // Tab from a block's last entry reaches the next block's first.
    lista.addEventListener("focusin", function (e) {
      var b = e.target.closest(".block");
      if (b) tolt(b.nextElementSibling);
    });
    return lista;
  }

  function reszsemaNeve(doc, k) {
    var rs = doc.subschemas || [];
    return "sub-schema " + k + " (" + nevek(rs[k - 1] ? rs[k - 1].names : []) + ")";
  }

  // Every dependency has its element, with its line and its verdict, at
  // once; the certificates by blocks.
  function fuggosegek(doc) {
    var deps = doc.dependencies || [];
    var tan = deps.map(function (d) {
      return tanusitvany(doc, d);
    });
    blokkonkent(
      "dependencies",
      deps.length,
      function (i) {
        return '<li class="fd ' + jelzo(tan[i]) + '" data-line="' + deps[i].line + '" data-kept="' + String(tan[i].kept) + '"></li>';
      },
      function (i) {
        return bejegyzes(doc, deps[i], tan[i], i);
      },
    );
    return Promise.resolve();
  }

  function tanarFajl(doc) {
    var p = $("dependencies-from");
    p.hidden = doc.dependencies_from === undefined;
    p.innerHTML = p.hidden
      ? ""
      : "The dependencies are those of <code>" + nev(doc.dependencies_from) + "</code>: their lines are lines of that file.";
  }

  function jelzo(t) {
    return t.kept === true ? "kept" : t.kept === false ? "lost" : "undecided";
  }

  function bejegyzes(doc, d, t, i) {
    var reszsema = function (k) {
      return reszsemaNeve(doc, k);
    };
    var fd = fugg(d.left, d.right);
    var cim, reszlet = "";
    if (t.kept === true) {
      if (t.steps.length === 0) {
        cim = "kept: trivially, " + nev(d.right) + " is on the left side";
      } else {
        var r = t.steps[0].cited ? null : (doc.subschemas || [])[t.steps[0].subschema - 1];
        var egesz =
          t.steps.length === 1 && r && d.left.concat([d.right]).every(function (x) {
            return r.names.indexOf(x) >= 0;
          });
        if (egesz) {
          cim = "kept: " + reszsema(t.steps[0].subschema) + " holds it whole";
        } else {
          cim = "kept: derived in " + t.steps.length + (t.steps.length === 1 ? " step" : " steps");
          reszlet =
            '<ol class="steps">' +
            t.steps
              .map(function (s) {
                if (s.cited)
                  return (
                    "<li>the kept dependency <code>" + fugg(s.cited.left, s.cited.right) +
                    "</code> (" + fuggSor(s.cited.line) + ") adds " + halmaz(s.gained) + "</li>"
                  );
                return "<li>" + reszsema(s.subschema) + " adds " + halmaz(s.gained) + "</li>";
              })
              .join("") +
            "</ol>";
        }
      }
    } else if (t.kept === false) {
      cim = "lost: the chase stops at Z = " + halmaz(t.closure) + ", which lacks " + nev(d.right);
      var holds = t.holders;
      if (holds.length === 0) {
        reszlet = '<ul class="gives"><li>no sub-schema holds ' + nev(d.right) + "</li></ul>";
      } else {
        var z = new Set(t.closure);
        reszlet =
          '<ul class="gives">' +
          holds
            .slice(0, MAX_TARTO)
            .map(function (k) {
              var r = doc.subschemas[k - 1];
              if (!r) throw new Error("line " + d.line + " names a sub-schema this document lacks");
              var egyszer = new Set();
              var ad = r.names.filter(function (x) {
                if (!z.has(x) || egyszer.has(x)) return false;
                egyszer.add(x);
                return true;
              });
              return "<li>" + reszsema(k) + " holds " + nev(d.right) + "; Z gives it " + halmaz(ad) + "</li>";
            })
            .join("") +
          (holds.length > MAX_TARTO
            ? "<li>… and " + (holds.length - MAX_TARTO).toLocaleString("en") + " more sub-schemas hold " + nev(d.right) + "</li>"
            : "") +
          "</ul>";
      }
    } else {
      cim = "not decided: " + esc(t.reason);
    }
    return (
      '<li class="fd ' + jelzo(t) + '" data-line="' + d.line + '" data-kept="' + String(t.kept) + '">' +
      "<div>" + fuggSor(d.line) + " <code>" + fd + '</code> <span class="what">' + cim + "</span></div>" + reszlet +
      '<button type="button" class="chase" data-trace="' + i + '" aria-expanded="false">Show the chase by hand</button>' +
      "<pre hidden></pre></li>"
    );
  }

  function javitas(doc) {
    var j = doc.repair || [];
    var mire = doc.repair_for || [];
    if (mire.length !== j.length) throw new Error("the repair's purposes are in a form this page does not know");
    var deps = doc.dependencies || [];
    $("repair-section").hidden = j.length === 0;
    $("repair").textContent = j
      .map(function (r) {
        return r.join(",");
      })
      .join("\n");
    // As the text report: the entry, what it holds (in the reduced form
    // when that is shorter), or that it is the key, and its normal forms.
    blokkonkent(
      "repair-for",
      j.length,
      function () {
        return '<li class="entry"></li>';
      },
      function (i) {
        var m = mire[i];
        var tart = m.holds.map(function (h) {
          var d = deps[h.dependency - 1];
          if (!d) throw new Error("the repair holds an entry this document lacks");
          var s = "<code>" + fugg(d.left, d.right) + "</code> (" + fuggSor(d.line) + ")";
          if (new Set(h.left).size !== new Set(d.left).size) s += " as <code>" + fugg(h.left, d.right) + "</code>";
          return s;
        });
        return (
          '<li class="entry" data-repair="' + (i + 1) + '"><code class="names">' + nevek(j[i]) + "</code>" +
          (m.key ? " is a key of the repaired schema, added for a lossless join" : "") +
          (tart.length > 0 ? (m.key ? " and holds " : " holds ") + vagott(tart, MAX_TARTO, ", ", String) : "") +
          "; " + nfSzoveg(doc, m) + "</li>"
        );
      },
    );
    var korlat = $("repair-bound");
    korlat.hidden = doc.repair_minimal !== false;
    korlat.textContent = korlat.hidden
      ? ""
      : "The work bound on making the repair smaller was reached: it may add more than it needs.";
  }

  function veszteseg(doc) {
    var h = $("lossless");
    var U = new Set();
    (doc.subschemas || []).forEach(function (r) {
      r.names.forEach(function (x) {
        U.add(x);
      });
    });
    if (doc.lossless === true) {
      h.innerHTML =
        "<p><strong>lossless</strong>: the chase makes the row of " + sorGomb(doc.lossless_row) +
        " distinguished on all " + U.size.toLocaleString("en") + " names of the schema.</p>" +
        (Array.isArray(doc.lossless_steps) && doc.lossless_steps.length > 0
          ? '<p class="help">From that row\'s names, each step\'s sub-schema adds the names of it in the closure ' +
            "of what the row holds there, until the row holds the schema:</p><ol class=\"steps\">" +
            doc.lossless_steps.slice(0, MAX_RESZSEMA * 4).map(function (st) {
              return "<li>" + sorGomb(st.subschema) + " adds " + halmaz(st.gained) + "</li>";
            }).join("") +
            (doc.lossless_steps.length > MAX_RESZSEMA * 4
              ? "<li>… and " + (doc.lossless_steps.length - MAX_RESZSEMA * 4).toLocaleString("en") + " more steps</li>"
              : "") +
            "</ol>"
          : "");
    } else if (doc.lossless === false) {
      var s = "<p><strong>lossy</strong>: the chase ends with no row distinguished on every name of the schema.</p>";
      var c = doc.counterexample;
      if (c) {
        s +=
          '<p class="help">The final tableau: one row per sub-schema, <code>a</code> distinguished, <code>bK</code> ' +
          "the value that row K has. It satisfies every dependency, and the join of its projections holds the " +
          "distinguished row, which is none of its rows.</p>" +
          '<div class="scroll"><table class="tableau"><caption>The counterexample</caption><thead><tr><th scope="col">row</th>' +
          c.attributes.map(function (a) {
            return '<th scope="col">' + nev(a) + "</th>";
          }).join("") +
          "</tr></thead><tbody>" +
          c.rows.map(function (sor, k) {
            return '<tr><th scope="row">sub-schema ' + (k + 1) + "</th>" + sor.map(function (x) {
              return '<td class="' + (x === "a" ? "dist" : "") + '">' + esc(x) + "</td>";
            }).join("") + "</tr>";
          }).join("") +
          '<tr class="target"><th scope="row">distinguished</th>' +
          c.distinguished.map(function (x) {
            return "<td>" + esc(x) + "</td>";
          }).join("") +
          "</tr></tbody></table></div>";
      } else if (doc.counterexample_omitted) {
        s += "<p>The counterexample is left out: " + esc(String(doc.counterexample_omitted)) + "</p>";
      }
      h.innerHTML = s;
    } else {
      h.innerHTML = "<p><strong>not decided</strong>: " + esc(String(doc.lossless_reason || "")) + "</p>";
    }
  }

  function kulcsok(doc) {
    var s =
      doc.key === null || doc.key === undefined
        ? "<p>key: <strong>not decided</strong>: " + esc(String(doc.key_reason || "")) + "</p>"
        : '<p>A key of the schema: <code class="names">' + (doc.key.length === 0 ? "(none needed)" : nevek(doc.key)) + "</code></p>";
    var k = doc.keys || [];
    s += '<p id="all-keys">';
    if (doc.keys_complete === true) s += "Keys (" + k.length.toLocaleString("en") + "): " + kulcsLista(k);
    else if (k.length === 0) s += "Keys <strong>not decided</strong>: " + esc(String(doc.keys_reason || ""));
    else
      s +=
        "Keys (at least " + k.length.toLocaleString("en") + "), <strong>not all listed</strong>: " +
        esc(String(doc.keys_reason || "")) + ": " + kulcsLista(k);
    s += "</p>";
    var sk = (doc.subschemas || []).filter(function (r) {
      return r.superkey;
    });
    s +=
      "<p>Sub-schemas that are superkeys: " +
      (sk.length === 0
        ? "none"
        : sk.slice(0, MAX_RESZSEMA).map(function (r) {
            return sorGomb(r.line);
          }).join(" ") +
          (sk.length > MAX_RESZSEMA ? " … and " + (sk.length - MAX_RESZSEMA).toLocaleString("en") + " more" : "")) +
      "</p>";
    $("keys").innerHTML = s;
  }

  function igen(x) {
    return x === true ? "yes" : x === false ? "no" : "not decided";
  }

  // A violation X->A as the text report writes it: where the dependencies
  // give A (the lines fired from X, or the line when it is X->A itself),
  // and why it breaks the normal forms.
  function sertes(doc, x) {
    var v = x.violation;
    var deps = doc.dependencies || [];
    var s = "<code>" + fugg(v.left, v.right) + "</code>";
    var l = v.derivation;
    if (Array.isArray(l) && l.length > 0) {
      var lepes = l.map(function (p) {
        var d = deps[p - 1];
        if (!d) throw new Error("a violation's derivation cites an entry this document lacks");
        return d;
      });
      var bal = new Set(v.left);
      var sajat =
        lepes.length === 1 &&
        new Set(lepes[0].left).size === bal.size &&
        lepes[0].left.every(function (n) {
          return bal.has(n);
        });
      s += sajat
        ? " (" + fuggSor(lepes[0].line) + ")"
        : " (" +
          vagott(lepes, MAX_LEVEZETES, ", then ", function (d) {
            return "<code>" + fugg(d.left, d.right) + "</code> on " + fuggSor(d.line);
          }) +
          ")";
    } else if (l === null) {
      s += " (derivation <strong>not shown</strong>: " + esc(String(v.derivation_reason || "")) + ")";
    }
    s += ", whose left side is not a superkey of this sub-schema";
    if (x.third_nf === false) s += ", and " + nev(v.right) + " is in none of its keys";
    return s;
  }

  function nfSzoveg(doc, x) {
    if (x.bcnf === true) return "in BCNF";
    if (x.bcnf !== false) return "normal forms <strong>not decided</strong>: " + esc(String(x.reason || ""));
    return (x.third_nf === false ? "not in 3NF: " : "in 3NF, not in BCNF: ") + sertes(doc, x);
  }

  function normalformak(doc) {
    var nf = doc.normal_forms || [];
    var b = 0, t = 0, n = 0;
    var sorok = [];
    nf.forEach(function (x) {
      if (x.bcnf === true) ++b;
      if (x.third_nf === true) ++t;
      if (x.bcnf === true) return;
      if (x.bcnf !== false) ++n;
      var r = (doc.subschemas || [])[x.subschema - 1];
      var miert = x.violation ? sertes(doc, x) : esc(String(x.reason || ""));
      sorok.push(
        '<tr data-subschema="' + x.subschema + '"><td>' + sorGomb(x.subschema) + ' <code class="names">' + nevek(r ? r.names : []) +
          "</code></td><td>" + igen(x.bcnf) + "</td><td>" + igen(x.third_nf) + "</td><td>" + miert + "</td></tr>",
      );
    });
    var s =
      "<p>" + b.toLocaleString("en") + " of " + nf.length.toLocaleString("en") + " sub-schemas in BCNF, " +
      t.toLocaleString("en") + " in 3NF" + (n > 0 ? ", " + n.toLocaleString("en") + " not decided" : "") + ".</p>";
    if (sorok.length > 0)
      s +=
        '<div class="scroll"><table><caption>The sub-schemas not in BCNF, or not decided</caption><thead><tr>' +
        '<th scope="col">sub-schema</th><th scope="col">BCNF</th><th scope="col">3NF</th>' +
        '<th scope="col">a violation X→A, where the dependencies give A, or why not decided</th></tr></thead><tbody>' +
        sorok.join("") +
        "</tbody></table></div>";
    $("normal-forms").innerHTML = s;
  }

  // Each sub-schema's own dependencies and keys, by blocks.
  function reszsemak(doc) {
    var rs = doc.subschemas || [];
    blokkonkent(
      "subschemas",
      rs.length,
      function (i) {
        return '<li class="entry" data-subschema="' + rs[i].line + '"></li>';
      },
      function (i) {
        var r = rs[i];
        var s =
          '<li class="entry" data-subschema="' + r.line + '"><div>' + sorGomb(r.line) +
          ' <code class="names">' + nevek(r.names) + "</code></div>";
        if (!Array.isArray(r.cover) || !Array.isArray(r.keys)) {
          s +=
            '<p class="undecided">dependencies and keys <strong>not decided</strong>: ' +
            esc(String(r.projection_reason || "")) + "</p>";
        } else {
          s +=
            '<ul class="gives"><li class="cover">dependencies: ' +
            (r.cover.length === 0
              ? "none"
              : vagott(r.cover, MAX_KULCS, "; ", function (g) {
                  return "<code>" + fugg(g.left, g.right) + "</code>";
                })) +
            '</li><li class="keys">keys: ' + kulcsLista(r.keys) + "</li></ul>";
        }
        return s + "</li>";
      },
    );
  }

  function fedes(doc) {
    var h = $("minimal-cover");
    var f = doc.minimal_cover;
    if (!Array.isArray(f)) {
      h.innerHTML = "<p>minimal cover <strong>not decided</strong>: " + esc(String(doc.minimal_cover_reason || "")) + "</p>";
      return;
    }
    h.innerHTML =
      "<p>" + f.length.toLocaleString("en") + " of " + (doc.dependencies || []).length.toLocaleString("en") +
      " dependencies:</p><ul class=\"cover\">" +
      f.slice(0, MAX_LISTA).map(function (g) {
        return "<li><code>" + fugg(g.left, g.right) + "</code> (" + fuggSor(g.line) + ")</li>";
      }).join("") +
      (f.length > MAX_LISTA ? "<li>… and " + (f.length - MAX_LISTA).toLocaleString("en") + " more</li>" : "") +
      "</ul>";
  }

  // Members of the document this page does not draw yet, shown as they are.
  function egyebek(doc) {
    var ismert = ismertTagok();
    var tobbi = Object.keys(doc).filter(function (k) {
      return ismert.indexOf(k) < 0;
    });
    $("other-section").hidden = tobbi.length === 0;
    $("other").innerHTML = tobbi
      .map(function (k) {
        return "<h4>" + esc(k) + '</h4><pre class="scroll">' + esc(JSON.stringify(doc[k], null, 1)) + "</pre>";
      })
      .join("");
  }

  // --- the trace, on demand ---

  // The text report with the trace, split into its dependency entries:
  // each begins with "input:LINE:", its other lines with two blanks.
  function nyomok(v) {
    if (v.nyom === null) {
      v.nyom = fuggoseg.report(v.bajtok, { trace: true }).then(function (r) {
        var bejegyzesek = [];
        var akt = null;
        r.text.split("\n").forEach(function (s) {
          if (/^input:\d+: /.test(s)) {
            akt = { sor: parseInt(s.slice(6), 10), sorok: [s] };
            bejegyzesek.push(akt);
          } else if (akt !== null && s.indexOf("  ") === 0) {
            akt.sorok.push(s);
          } else {
            akt = null;
          }
        });
        return bejegyzesek;
      });
    }
    return v.nyom;
  }

  function nyomMutat(gomb) {
    var pre = gomb.nextElementSibling;
    if (gomb.getAttribute("aria-expanded") === "true") {
      gomb.setAttribute("aria-expanded", "false");
      gomb.textContent = "Show the chase by hand";
      pre.hidden = true;
      return;
    }
    var i = parseInt(gomb.dataset.trace, 10);
    var v = valasz;
    var d = v.doc.dependencies[i];
    gomb.textContent = "Working out the chase…";
    nyomok(v)
      .then(function (b) {
        var e = b[i];
        if (!e || e.sor !== d.line) throw new Error("the trace of line " + d.line + " is not where it was expected");
        var k = e.sorok.findIndex(function (s) {
          return s.indexOf("  trace: ") === 0;
        });
        pre.textContent = e.sorok
          .slice(k < 0 ? 1 : k)
          .map(function (s) {
            return s.slice(2);
          })
          .join("\n");
      })
      .catch(function (e) {
        pre.textContent = "The trace is not available: " + e.message;
      })
      .then(function () {
        pre.hidden = false;
        gomb.setAttribute("aria-expanded", "true");
        gomb.textContent = "Hide the chase";
      });
  }

  // --- copying ---

  function masol(szoveg, gomb) {
    var regi = gomb.textContent;
    var kesz = function (ok) {
      gomb.textContent = ok ? "Copied" : "Select and copy it by hand";
      setTimeout(function () {
        gomb.textContent = regi;
      }, 1500);
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(szoveg).then(
        function () {
          kesz(true);
        },
        function () {
          kesz(false);
        },
      );
    } else {
      kesz(false);
    }
  }

  // --- wiring ---

  PELDAK.forEach(function (p, i) {
    var o = document.createElement("option");
    o.value = String(i);
    o.textContent = p[0];
    $("example").appendChild(o);
  });
  $("example").addEventListener("change", function () {
    if (this.value === "") return;
    betolt(kodol(PELDAK[parseInt(this.value, 10)][1]));
    futtat(false);
  });

  function fajlbol(f) {
    f.arrayBuffer().then(function (ab) {
      betolt(new Uint8Array(ab));
      futtat(false);
    });
  }
  $("file").addEventListener("change", function () {
    if (this.files && this.files[0]) fajlbol(this.files[0]);
  });
  var szerk = $("editor");
  szerk.addEventListener("dragover", function (e) {
    e.preventDefault();
    szerk.classList.add("drop");
  });
  szerk.addEventListener("dragleave", function () {
    szerk.classList.remove("drop");
  });
  szerk.addEventListener("drop", function (e) {
    e.preventDefault();
    szerk.classList.remove("drop");
    if (e.dataTransfer.files && e.dataTransfer.files[0]) fajlbol(e.dataTransfer.files[0]);
  });

  var rajzKell = false;
  doboz.addEventListener("input", function () {
    if (nyers !== null) {
      nyers = null;
      $("line-note").textContent = "";
    }
    if (!rajzKell) {
      rajzKell = true;
      requestAnimationFrame(function () {
        rajzKell = false;
        margoRajzol();
      });
    }
  });
  doboz.addEventListener("scroll", margoGorget);
  ["keyup", "click", "focus"].forEach(function (e) {
    doboz.addEventListener(e, sorMegjegyzes);
  });
  doboz.addEventListener("keydown", function (e) {
    if (e.key === "Enter" && (e.ctrlKey || e.metaKey)) {
      e.preventDefault();
      futtat(true);
    }
  });
  $("run").addEventListener("click", function () {
    futtat(true);
  });
  document.addEventListener("click", function (e) {
    var g = e.target.closest("[data-goto]");
    if (g) {
      ugrik(parseInt(g.dataset.goto, 10));
      return;
    }
    var t = e.target.closest("[data-trace]");
    if (t) nyomMutat(t);
  });
  $("copy-repair").addEventListener("click", function () {
    masol($("repair").textContent + "\n", this);
  });
  $("copy-link").addEventListener("click", function () {
    masol(location.href, this);
  });
  window.addEventListener("hashchange", function () {
    if (linkbol()) futtat(false);
  });

  margoRajzol();
  var t0 = performance.now();
  fuggoseg.ready().then(
    function () {
      var ms = performance.now();
      document.body.dataset.ready = ms.toFixed(0);
      allapot("Ready (the engine loaded in " + (ms - t0).toFixed(0) + " ms).");
      if (linkbol()) futtat(false);
    },
    function (e) {
      allapot("The engine did not load: " + e.message);
    },
  );
})();
