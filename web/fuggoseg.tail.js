
    return FuggosegMotor;
  }

  // The worker's code: one engine, kept between runs, made anew after one
  // that failed inside it.
  function munkas() {
    var betoltes = null;
    function modul() {
      if (betoltes === null) {
        var csend = function () {};
        betoltes = motor()({ print: csend, printErr: csend });
      }
      return betoltes;
    }
    function olvas(m, ut) {
      try {
        return m.FS.readFile(ut);
      } catch (e) {
        return new Uint8Array(0);
      }
    }
    // What one run of a program gives: its exit status, its output, its
    // standard error.
    function fut(m, mit) {
      ["report", "stderr", "output"].forEach(function (ut) {
        try {
          m.FS.unlink(ut);
        } catch (e) {}
      });
      var allapot;
      if (mit === "verdict") {
        allapot = m._fuggoseg_verdict();
        return { status: allapot, bytes: olvas(m, "output"), stderr: olvas(m, "stderr") };
      }
      allapot = m._fuggoseg_explain(mit === "json" ? 1 : mit === "trace" ? 2 : 0);
      return { status: allapot, bytes: olvas(m, "report"), stderr: olvas(m, "stderr") };
    }
    self.onmessage = function (e) {
      var k = e.data;
      modul().then(
        function (m) {
          var valasz = { id: k.id, runs: {} };
          var atad = [];
          try {
            m.FS.writeFile("input", k.input);
            k.runs.forEach(function (mit) {
              self.postMessage({ id: k.id, stage: mit });
              var t0 = performance.now();
              var r = fut(m, mit);
              r.ms = performance.now() - t0;
              valasz.runs[mit] = r;
              atad.push(r.bytes.buffer, r.stderr.buffer);
            });
            m.FS.unlink("input");
          } catch (err) {
            betoltes = null;
            valasz = { id: k.id, error: "the engine failed: " + String((err && err.message) || err) };
            atad = [];
          }
          self.postMessage(valasz, atad);
        },
        function (err) {
          betoltes = null;
          self.postMessage({ id: k.id, error: "the engine did not load: " + String(err) });
        },
      );
    };
    modul();
  }

  var worker = null;
  var sorszam = 0;
  var varakozok = {};

  function munka() {
    if (worker !== null) return worker;
    var forras = "var motor = " + motor.toString() + ";\n(" + munkas.toString() + ")();\n";
    worker = new Worker(URL.createObjectURL(new Blob([forras], { type: "text/javascript" })));
    worker.onmessage = function (e) {
      var v = e.data;
      var w = varakozok[v.id];
      if (!w) return;
      if (v.stage !== undefined) {
        if (w.halad) w.halad(v.stage);
        return;
      }
      delete varakozok[v.id];
      if (v.error !== undefined) w.elutasit(new Error(v.error));
      else w.teljesit(v.runs);
    };
    worker.onerror = function (e) {
      e.preventDefault();
      var hiba = new Error("the engine's worker failed: " + (e.message || "unknown error"));
      Object.keys(varakozok).forEach(function (id) {
        varakozok[id].elutasit(hiba);
      });
      varakozok = {};
      worker.terminate();
      worker = null;
    };
    return worker;
  }

  function bajtok(input) {
    if (typeof input === "string") return new TextEncoder().encode(input);
    if (input instanceof ArrayBuffer) return new Uint8Array(input.slice(0));
    if (ArrayBuffer.isView(input))
      return new Uint8Array(input.buffer.slice(input.byteOffset, input.byteOffset + input.byteLength));
    throw new TypeError("fuggoseg: the input is a string, a Uint8Array or an ArrayBuffer");
  }

  // Runs the programs named in `runs` ("json", "text", "trace", "verdict")
  // on the input, one after the other in the worker; `halad`, when given,
  // hears the name of each as it starts. Resolves to {name: {status, bytes,
  // stderr, ms}}.
  function run(input, runs, halad) {
    var be = bajtok(input);
    return new Promise(function (teljesit, elutasit) {
      var id = ++sorszam;
      varakozok[id] = { teljesit: teljesit, elutasit: elutasit, halad: halad };
      munka().postMessage({ id: id, input: be, runs: runs }, [be.buffer]);
    });
  }

  // The reports are UTF-8 always (names that are not are escaped): a byte
  // that breaks it is a fault, not something to paper over.
  function szoveg(b) {
    return new TextDecoder("utf-8", { fatal: true, ignoreBOM: true }).decode(b);
  }

  // Status 2 is a failure of fuggoseg-explain (1 only says "not preserving");
  // any status but 0 is one of fuggoseg.
  function sikeres(r, hibaKod) {
    if (r.status >= hibaKod) throw new Error(szoveg(r.stderr).trim() || "status " + r.status);
    return r;
  }

  kulso.fuggoseg = {
    explain: function (input) {
      return run(input, ["json"]).then(function (r) {
        return szoveg(sikeres(r.json, 2).bytes);
      });
    },
    verdict: function (input) {
      return run(input, ["verdict"]).then(function (r) {
        return sikeres(r.verdict, 1).bytes;
      });
    },
    report: function (input, beallitas) {
      var mit = beallitas && beallitas.trace ? "trace" : "text";
      return run(input, [mit]).then(function (r) {
        var v = sikeres(r[mit], 2);
        return { text: szoveg(v.bytes), stderr: szoveg(v.stderr), status: v.status };
      });
    },
    ready: function () {
      return run(new Uint8Array(0), []).then(function () {});
    },
    run: run,
    text: szoveg,
  };
})(typeof self !== "undefined" ? self : this);
