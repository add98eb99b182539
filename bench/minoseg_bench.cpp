// Times Minosit on the shapes of bench/shapes.py, built in memory.
//   minoseg_bench SHAPE N
// SHAPE: synth3nf (3NF synthesis: one sub-schema per dependency, plus a key
// of U as one more sub-schema, so the join is lossless), synth3nf-nokey,
// ring, chainlost, random. Prints: shape, n, sub-schemas, seconds, lossless,
// key (or superkey, when the key search ran out of work), sub-schemas
// whose normal forms were not decided, peak resident set in MB. Build: cmake
// --build build/test --target minoseg_bench.
//
// Measured (Release, one core of the shared build machine; seconds / peak
// MB of the whole process, the input built in memory included):
//   shape            10^3         10^4          3x10^4        10^5
//   synth3nf + key   0.004 / 7    0.056 / 11    0.244 / 33    1.543 / 108
//   synth3nf         0.015 / 7    0.039 / 11    0.247 / 31    1.199 / 74
//   ring             0.002 / 4    0.026 / 11    0.106 / 30    0.375 / 74
//   chainlost        0.210 / 35   0.465 / 72    0.480 / 80    0.942 / 171
//   random           0.007 / 4    0.125 / 8     2.704 / 15    38.612 / 48
// synth3nf + key: from 10^4 to 10^5 the chase's work grows tenfold (cells
// 54,284 -> 545,360, steps 113,294 -> 1,137,369) and its time about twenty-five-fold:
// the cell and key tables outgrow the caches. chainlost from 10^4 on stops
// at the chase's cell limit (lossless unknown); without a limit 10^4 took
// 37 s and 3.9 GB. random: the key, one closure per kept name.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "minoseg.h"

namespace {

using fuggoseg::Feladat;
using fuggoseg::Id;

struct Epito {
  Feladat f;
  size_t sor = 1;

  explicit Epito(size_t n) {
    for (size_t i = 0; i < n; ++i) f.nevek.push_back("A" + std::to_string(i));
  }
  Id Nev(const std::string& s) {
    f.nevek.push_back(s);
    return static_cast<Id>(f.nevek.size() - 1);
  }
  void Reszsema(std::vector<Id> nevek) { f.reszsemak.push_back({sor++, std::move(nevek)}); }
  void Fugg(std::vector<Id> bal, const std::vector<Id>& jobb) {
    const Id s = static_cast<Id>(f.sorok.size());
    const Id h = static_cast<Id>(bal.size());
    f.sorok.push_back({0, std::move(bal)});
    for (Id j : jobb) f.F.push_back({s, h, j});
  }
  // Dependency lines come after the sub-schemas and an empty line.
  void Sorszamok() {
    size_t s = f.reszsemak.size() + 2;
    for (auto& d : f.sorok) d.sor = s++;
  }
};

std::vector<Id> Minta(std::mt19937& g, size_t n, size_t k) {
  std::vector<Id> v;
  while (v.size() < k) {
    const Id x = static_cast<Id>(g() % n);
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
  }
  return v;
}

Feladat Alak(const std::string& alak, size_t n) {
  std::mt19937 g(1);
  Epito e(n);
  if (alak == "synth3nf" || alak == "synth3nf-nokey") {
    for (size_t i = 0; i < n; ++i) {
      std::vector<Id> bal = Minta(g, n, 1 + g() % 3);
      const Id jobb = static_cast<Id>(g() % n);
      std::vector<Id> r = bal;
      if (std::find(r.begin(), r.end(), jobb) == r.end()) r.push_back(jobb);
      std::shuffle(r.begin(), r.end(), g);
      e.Reszsema(r);
      e.Fugg(bal, {jobb});
    }
    if (alak == "synth3nf") {
      e.Sorszamok();
      const fuggoseg::Minoseg m = fuggoseg::Minosit(e.f);
      e.Reszsema(m.kulcs);
    }
  } else if (alak == "ring") {
    for (size_t i = 0; i + 1 < n; ++i) e.Reszsema({Id(i), Id(i + 1)});
    for (size_t i = 0; i + 1 < n; ++i) e.Fugg({Id(i)}, {Id(i + 1)});
    e.Fugg({Id(n - 1)}, {0});
  } else if (alak == "chainlost") {
    const Id Y = e.Nev("Y"), B = e.Nev("B");
    for (size_t i = 0; i + 1 < n; ++i) e.Reszsema({Id(i), Id(i + 1)});
    e.Reszsema({Y, B});
    for (size_t i = 0; i + 1 < n; ++i) e.Fugg({Id(i)}, {Id(i + 1)});
    e.Fugg({0, Id(n - 1)}, {Y});
  } else if (alak == "random") {
    for (size_t i = 0; i < std::max<size_t>(1, n / 4); ++i) e.Reszsema(Minta(g, n, 2 + g() % 5));
    for (size_t i = 0; i < n; ++i) e.Fugg(Minta(g, n, 1 + g() % 3), Minta(g, n, 1 + g() % 2));
  } else {
    (void)std::fprintf(stderr, "minoseg_bench: unknown shape: '%s'\n", alak.c_str());
    std::exit(2);
  }
  e.Sorszamok();
  return e.f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    (void)std::fputs("usage: minoseg_bench SHAPE N\n", stderr);
    return 2;
  }
  const std::string alak = argv[1];
  const size_t n = std::strtoul(argv[2], nullptr, 10);
  const Feladat f = Alak(alak, n);
  const auto t0 = std::chrono::steady_clock::now();
  const fuggoseg::Minoseg m = fuggoseg::Minosit(f);
  const double mp = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  size_t nemDontott = 0;
  for (const auto& nf : m.normalformak)
    nemDontott += nf.bcnf == fuggoseg::Minoseg::Ertek::kIsmeretlen;
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  const int irt = std::printf(
      "%s %zu %zu %.3f %s %s %zu %.0f\n", alak.c_str(), n, f.reszsemak.size(), mp,
      m.vesztesegmentes       ? "lossless"
      : m.vesztesegOk.empty() ? "lossy"
                              : "unknown",
      m.kulcsOk.empty() ? "key" : "superkey", nemDontott, static_cast<double>(ru.ru_maxrss) / 1024);
  return irt < 0 ? 1 : 0;
}
