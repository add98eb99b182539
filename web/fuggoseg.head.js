// fuggoseg.js: the fuggoseg engine, compiled to WebAssembly from the same
// sources as the programs, run in a Web Worker so that its caller never
// freezes. A classic script: it loads from a page opened as a file too.
//
//   fuggoseg.explain(input)  -> Promise of the string `fuggoseg-explain --json` writes
//   fuggoseg.verdict(input)  -> Promise of the bytes of `fuggoseg`'s output file
//   fuggoseg.report(input, {trace})  -> Promise of {text, stderr, status}: the text report
//   fuggoseg.ready()         -> Promise, settled once the engine is compiled
//
// `input` is a string (its UTF-8 bytes are the input), a Uint8Array or an
// ArrayBuffer (its bytes, as they are).
(function (kulso) {
  "use strict";

  // The engine's generated loader, inside a function whose source text
  // starts the worker: a worker cannot load a script beside a page opened
  // as a file.
  function motor() {
