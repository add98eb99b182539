// Times Minosit on the shapes of bench/shapes.py, built in memory.
//   minoseg_bench SHAPE N
// SHAPE: synth3nf (3NF synthesis: one sub-schema per dependency, plus a key
// of U as one more sub-schema, so the join is lossless), synth3nf-nokey,
// ring, chainlost, random; the natural designs chainkey, manytoone,
// tree3nf, star, txy, txy+key, tables, oneline, nested, derivable, and
// nestlost (see Alak). Prints: shape, n,
// sub-schemas, seconds, lossless, key (or superkey, when the key search ran out of work),
// sub-schemas whose normal forms were not decided, peak resident set in MB. Build: cmake
// --build build/test --target minoseg_bench.
//
// Measured (Release, pinned to cores 9-14 of the shared build machine,
// whose timings vary by up to half between runs; seconds / peak MB of the
// whole process, the input built in memory included, and for synth3nf + key
// the Minosit that finds the key sub-schema too), before the flat chase
// cells and the bounded key search, then after:
//   shape           10^3        10^4        3x10^4      10^5         2x10^5
//   synth3nf + key  0.003 / 7   0.042 / 11  0.217 / 34  1.586 / 108  4.066 / 214
//     after         0.003 / 7   0.045 / 8   0.165 / 22  0.910 / 63   2.766 / 123
//   synth3nf        0.018 / 7   0.060 / 11  0.241 / 31  1.131 / 74   2.941 / 145
//     after         0.017 / 7   0.028 / 8   0.190 / 21  1.151 / 53   2.887 / 103
//   ring            0.002 / 4   0.025 / 11  0.100 / 30  0.359 / 74   0.860 / 145
//     after         0.001 / 3   0.016 / 9   0.085 / 20  0.288 / 54   0.619 / 106
//   chainlost       0.201 / 35  0.421 / 72  0.473 / 80  0.853 / 171  1.847 / 339
//     after         0.012 / 5   0.021 / 10  0.117 / 24  0.560 / 77   1.152 / 150
//   random          0.007 / 4   0.153 / 8   2.598 / 15  34.955 / 48  > 250
//     after         0.007 / 4   0.051 / 6   0.153 / 13  0.563 / 36   1.802 / 69
// chainlost now stops at the chase's limit (3 cells or row keys per unit
// of input, at least 2^16) from 10^3 on: lossless unknown, as from 10^4
// before. random from 10^4 on: the key search reaches its work limit, so
// the key is reported unknown and a superkey serves the repair. synth3nf +
// key still grows about threefold per doubling from 10^5: the chase's
// lookups (a slot, then the cell's packed row and column) miss the caches.
// With `cover`, the minimal cover alone, which the report makes too: its
// table by shape and size is in docs/performance.md; its work per
// dependency is flat on every shape (0 to 41 closure steps).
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
  // Built here, where they can be shuffled, and put into f by Sorszamok.
  std::vector<Feladat::Reszsema> reszsemak;
  std::vector<Feladat::Sor> sorok;

  void Reszsema(std::vector<Id> nevek) { reszsemak.push_back({sor++, std::move(nevek)}); }
  void Fugg(std::vector<Id> bal, const std::vector<Id>& jobb) {
    const Id s = static_cast<Id>(sorok.size());
    const Id h = static_cast<Id>(bal.size());
    sorok.push_back({0, std::move(bal)});
    for (Id j : jobb) f.F.push_back({s, h, j});
  }
  // Dependency lines come after the sub-schemas and an empty line.
  void Sorszamok() {
    size_t s = reszsemak.size() + 2;
    for (auto& d : sorok) d.sor = s++;
    f.reszsemak = {};
    f.sorok = {};
    for (const auto& r : reszsemak) f.reszsemak.push_back(r);
    for (const auto& d : sorok) f.sorok.push_back(d);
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
  } else if (alak == "chainkey") {
    // A chain and a key sub-schema, listed shuffled.
    for (size_t i = 0; i + 1 < n; ++i) e.Reszsema({Id(i), Id(i + 1)});
    e.Reszsema({0});
    std::shuffle(e.reszsemak.begin(), e.reszsemak.end(), g);
    for (size_t i = 0; i + 1 < n; ++i) e.Fugg({Id(i)}, {Id(i + 1)});
  } else if (alak == "manytoone") {
    // Each name determines the one before it, listed backwards.
    for (size_t i = n - 1; i-- > 0;) e.Reszsema({Id(i), Id(i + 1)});
    for (size_t i = n - 1; i-- > 0;) e.Fugg({Id(i + 1)}, {Id(i)});
  } else if (alak == "tree3nf") {
    // 3NF synthesis of a random tree: a parent with its children.
    std::vector<std::vector<Id>> gyerek(n);
    for (size_t i = 1; i < n; ++i) gyerek[g() % i].push_back(Id(i));
    for (size_t p = 0; p < n; ++p) {
      if (gyerek[p].empty()) continue;
      std::vector<Id> r{Id(p)};
      r.insert(r.end(), gyerek[p].begin(), gyerek[p].end());
      e.Reszsema(r);
      e.Fugg({Id(p)}, gyerek[p]);
    }
    std::shuffle(e.reszsemak.begin(), e.reszsemak.end(), g);
  } else if (alak == "star") {
    // [H,Xi], H->Xi, Xi->H, and X0,X1->Q.
    const Id H = e.Nev("H"), Q = e.Nev("Q");
    for (size_t i = 0; i < n; ++i) e.Reszsema({H, Id(i)});
    for (size_t i = 0; i < n; ++i) {
      e.Fugg({H}, {Id(i)});
      e.Fugg({Id(i)}, {H});
    }
    e.Fugg({0, 1}, {Q});
  } else if (alak == "txy" || alak == "txy+key") {
    // [T,Xi,Yi], T,Xi->Yi, with a key sub-schema T,X1..Xn for txy+key.
    const Id T = e.Nev("T");
    std::vector<Id> kulcs{T};
    for (size_t i = 0; i < n; ++i) {
      const Id Y = e.Nev("Y" + std::to_string(i));
      e.Reszsema({T, Id(i), Y});
      e.Fugg({T, Id(i)}, {Y});
      kulcs.push_back(Id(i));
    }
    if (alak == "txy+key") e.Reszsema(kulcs);
  } else if (alak == "tables") {
    // Unrelated tables [Idi,Codei], Idi->Codei, Codei->Idi.
    for (size_t i = 0; i < n; ++i) {
      const Id c = e.Nev("C" + std::to_string(i));
      e.Reszsema({Id(i), c});
      e.Fugg({Id(i)}, {c});
      e.Fugg({c}, {Id(i)});
    }
  } else if (alak == "oneline") {
    // One table A1..An,B1..Bn and one line A1..An->B1..Bn.
    std::vector<Id> a, b, r;
    for (size_t i = 0; i < n; ++i) {
      a.push_back(Id(i));
      b.push_back(e.Nev("B" + std::to_string(i)));
    }
    r = a;
    r.insert(r.end(), b.begin(), b.end());
    e.Reszsema(r);
    e.Fugg(a, b);
  } else if (alak == "nested") {
    // One table L1..Ln,Y1..Yn and the line L1->Y1,L2-Y2,...,Ln-Yn: Yi
    // depends on L1..Li.
    std::vector<Id> l, r;
    for (size_t i = 0; i < n; ++i) l.push_back(Id(i));
    r = l;
    const Id s = static_cast<Id>(e.sorok.size());
    e.sorok.push_back({0, l});
    for (size_t i = 0; i < n; ++i) {
      const Id y = e.Nev("Y" + std::to_string(i));
      r.push_back(y);
      e.f.F.push_back({s, Id(i + 1), y});
    }
    e.Reszsema(r);
  } else if (alak == "nestlost") {
    // [L1..Ln], [Y1], ..., [Yn] and the line L1->Y1,L2-Y2,...: every Yi
    // lost.
    std::vector<Id> l;
    for (size_t i = 0; i < n; ++i) l.push_back(Id(i));
    e.Reszsema(l);
    const Id s = static_cast<Id>(e.f.sorok.size());
    e.f.sorok.push_back({0, l});
    for (size_t i = 0; i < n; ++i) {
      const Id y = e.Nev("Y" + std::to_string(i));
      e.Reszsema({y});
      e.f.F.push_back({s, Id(i + 1), y});
    }
  } else if (alak == "derivable") {
    // Every name derivable: D<->E, D->C1, a chain C1->C2->..., each pair a
    // sub-schema.
    const Id D = e.Nev("D"), E = e.Nev("E");
    e.Reszsema({D, E});
    e.Reszsema({D, 0});
    for (size_t i = 0; i + 1 < n; ++i) e.Reszsema({Id(i), Id(i + 1)});
    e.Fugg({D}, {E});
    e.Fugg({E}, {D});
    e.Fugg({D}, {0});
    for (size_t i = 0; i + 1 < n; ++i) e.Fugg({Id(i)}, {Id(i + 1)});
  } else {
    (void)std::fprintf(stderr, "minoseg_bench: unknown shape: '%s'\n", alak.c_str());
    std::exit(2);
  }
  e.Sorszamok();
  return e.f;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mod = argc == 4 ? argv[3] : "";
  if (argc != 3 && !(argc == 4 && (mod == "cover" || mod == "line-cover" || mod == "work"))) {
    (void)std::fputs("usage: minoseg_bench SHAPE N [cover|line-cover|work]\n", stderr);
    return 2;
  }
  const std::string alak = argv[1];
  const size_t n = std::strtoul(argv[2], nullptr, 10);
  const Feladat f = Alak(alak, n);
  if (mod == "cover" || mod == "line-cover") {
    // The minimal cover alone, as the design takes it (cover) or as the
    // report holds it, a line's growing left sides as one (line-cover):
    // shape, n, dependencies, members, seconds, the closures' work, its
    // ratio to the dependencies, the names of left sides it read and
    // holds, peak resident set in MB.
    const auto t0 = std::chrono::steady_clock::now();
    const fuggoseg::Fedes c = fuggoseg::MinimalisFedes(f, nullptr, mod == "line-cover");
    const double mp = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    const int irt =
        std::printf("%s %zu %zu %zu %.3f %llu %.1f %llu %zu %.0f\n", alak.c_str(), n, f.F.size(),
                    c.b.fugg.size(), mp, static_cast<unsigned long long>(c.munka),
                    static_cast<double>(c.munka) / static_cast<double>(f.F.size()),
                    static_cast<unsigned long long>(c.olvasott), c.b.nevek.size(),
                    static_cast<double>(ru.ru_maxrss) / 1024);
    return irt < 0 ? 1 : 0;
  }
  const auto t0 = std::chrono::steady_clock::now();
  const fuggoseg::Minoseg m = fuggoseg::Minosit(f);
  const double mp = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (mod == "work") {
    // The quality's work counts: shape, n, the join's steps, the chase's
    // cells, the two rows' test, the key, the listing of all keys, the
    // superkeys, the normal forms (closures, then by left sides), the
    // projections, and whether the minimal cover was made.
    const fuggoseg::Minoseg::Munkak& w = m.munkak;
    auto u = [](uint64_t x) { return static_cast<unsigned long long>(x); };
    const int irt = std::printf("%s %zu %llu %llu %llu %llu %llu %llu %llu %llu %llu %s\n",
                                alak.c_str(), n, u(w.lepesek), u(w.cellak), u(w.ketSor), u(w.kulcs),
                                u(w.kulcsok), u(w.szuperkulcs), u(w.normalformak), u(w.nfBalok),
                                u(w.vetuletek), m.fedesOk.empty() ? "cover" : "no-cover");
    return irt < 0 ? 1 : 0;
  }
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
