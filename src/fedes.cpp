// The minimal cover.
//
// The classic algorithm (as in Ullman's or Maier's textbooks): split the
// right sides; for every dependency X->A and every B of X, drop B when A
// lies in cl_F(X - B); then for every dependency drop it when its right side
// lies in the closure of its left side under the others. Done literally,
// each test is a closure from scratch over the whole list, and the second
// pass alone is quadratic on a chain. Here:
//  - every closure is one of Lezaro's: it costs what it reaches, and stops
//    once the right side sought enters;
//  - cl(empty set) is computed once: a name in it is dropped from every
//    left side unasked, since cl(X - B) then holds B and so all of cl(X);
//  - left sides of one name need no test beyond that;
//  - identical dependencies after the reduction are merged by a hash,
//    before any redundancy test;
//  - a dependency is kept unasked when no other dependency still in the
//    cover has its right side: a closure that excludes it cannot derive
//    that name (the name is not on the left side, which holds no trivial
//    dependency);
//  - names that derive each other through one-name dependencies (a
//    strongly connected component of their graph, as the engine groups
//    them) reach each other: a one-name x->A out of x's component is
//    dropped unasked when another name of the component has y->A too. So
//    that the components stay what they were, the edges within them are
//    tested last. Without this, a star (H->Bj, Bj->H, Bj->Y) costs a
//    closure through all of H's dependencies per Bj->Y.
// Both passes drop as they go, as the classic one does, the first in list
// order, the second in list order within each of its two parts (any order
// gives a minimal cover). Its proof carries over: a dependency dropped in the first pass is
// replaced by one that F derives and that derives it, so the list stays
// equivalent, and F's closures (which the tests of that pass use) are the
// closures of every list met on the way. In the second pass, a dependency
// dropped is derived by the ones still there; one kept is not derived by
// the others at its test, and later drops only shrink that set, so it
// stays needed: the result has no redundant dependency. Removing a
// redundant dependency never makes a left-side name extraneous (the
// closures are those of an equivalent list), so the first pass's result
// still holds.
#include "fedes.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace fuggoseg {
namespace {

// The list of `f` as left sides: one per line, its dependencies at their
// prefixes, numbered as in f.F.
Baloldalak Sorai(const Feladat& f) {
  Baloldalak b;
  size_t fi = 0;
  for (size_t s = 0; s < f.sorok.size(); ++s) {
    b.nevek.insert(b.nevek.end(), f.sorok[s].bal.begin(), f.sorok[s].bal.end());
    for (; fi < f.F.size() && f.F[fi].sor == s; ++fi)
      b.fugg.push_back({f.F[fi].balHossz, f.F[fi].jobb});
    b.Zar();
  }
  return b;
}

struct Kulcs {
  const std::vector<Id>* nevek;
  size_t eleje, hossz;
  bool operator==(const Kulcs& k) const {
    return hossz == k.hossz && std::equal(nevek->begin() + eleje, nevek->begin() + eleje + hossz,
                                          k.nevek->begin() + k.eleje);
  }
};
struct KulcsHash {
  size_t operator()(const Kulcs& k) const {
    uint64_t h = 0x9e3779b97f4a7c15ull ^ k.hossz;
    for (size_t i = 0; i < k.hossz; ++i) {
      h ^= (*k.nevek)[k.eleje + i];
      h *= 0xff51afd7ed558ccdull;
      h ^= h >> 29;
    }
    return static_cast<size_t>(h);
  }
};

// The strongly connected components of the graph of one-name dependencies
// x->A (egyBal[d] = x), by Tarjan's algorithm without recursion.
std::vector<Id> Komponensek(const Baloldalak& g, const std::vector<Id>& egyBal, size_t n) {
  std::vector<Id> kezd(n + 1, 0), el;
  for (size_t d = 0; d < g.fugg.size(); ++d)
    if (egyBal[d] != kNincs) ++kezd[egyBal[d] + 1];
  for (size_t x = 0; x < n; ++x) kezd[x + 1] += kezd[x];
  el.resize(kezd[n]);
  std::vector<Id> hova(kezd.begin(), kezd.end() - 1);
  for (size_t d = 0; d < g.fugg.size(); ++d)
    if (egyBal[d] != kNincs) el[hova[egyBal[d]]++] = g.fugg[d].jobb;
  std::vector<Id> komp(n, kNincs), index(n, kNincs), low(n, 0), verem, hivas, kov(n, 0);
  std::vector<uint8_t> vermen(n, 0);
  Id idx = 0, db = 0;
  for (Id s = 0; s < n; ++s) {
    if (index[s] != kNincs) continue;
    hivas.push_back(s);
    index[s] = low[s] = idx++;
    verem.push_back(s);
    vermen[s] = 1;
    kov[s] = kezd[s];
    while (!hivas.empty()) {
      const Id v = hivas.back();
      if (kov[v] < kezd[v + 1]) {
        const Id w = el[kov[v]++];
        if (index[w] == kNincs) {
          index[w] = low[w] = idx++;
          verem.push_back(w);
          vermen[w] = 1;
          kov[w] = kezd[w];
          hivas.push_back(w);
        } else if (vermen[w]) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      hivas.pop_back();
      if (!hivas.empty()) low[hivas.back()] = std::min(low[hivas.back()], low[v]);
      if (low[v] == index[v]) {
        Id w;
        do {
          w = verem.back();
          verem.pop_back();
          vermen[w] = 0;
          komp[w] = db;
        } while (w != v);
        ++db;
      }
    }
  }
  return komp;
}

}  // namespace

Fedes MinimalisFedes(const Feladat& f) {
  const size_t n = f.nevek.size();
  const Baloldalak sorok = Sorai(f);
  Lezaro lez(sorok, n);

  std::vector<uint8_t> uresbol(n, 0);
  lez.Lezar(nullptr, 0);
  for (Id x : lez.Z()) uresbol[x] = 1;

  // The first pass: each dependency's left side reduced, as a sorted set.
  std::vector<Id> balok, jobbok, eredet;
  std::vector<size_t> eleje{0};
  std::vector<Id> latott(n, kNincs);
  std::vector<Id> X;
  std::unordered_map<Kulcs, Id, KulcsHash> volt;  // (left side + right side) -> seen
  for (size_t i = 0; i < f.F.size(); ++i) {
    const Feladat::Fugg& d = f.F[i];
    const Id A = d.jobb;
    X.clear();
    bool trivialis = false;
    for (const Id* p = f.BalEleje(d); p != f.BalVege(d); ++p) {
      if (*p == A) trivialis = true;
      if (latott[*p] == i || uresbol[*p]) continue;
      latott[*p] = Meret32(i);
      X.push_back(*p);
    }
    if (trivialis) continue;
    if (X.size() >= 2) {
      // Drop B when the rest still derives A: X holds the names kept so far
      // and those not yet asked, with B moved to the end while asked.
      for (size_t k = X.size(); k-- > 0;) {
        std::swap(X[k], X.back());
        if (lez.Lezar(X.data(), X.size() - 1, A)) {
          X.pop_back();
        } else {
          std::swap(X[k], X.back());
        }
      }
    }
    std::sort(X.begin(), X.end());
    // balok holds each left side followed by its right side, which the
    // hash of the dependency reads with it.
    const size_t e = balok.size();
    balok.insert(balok.end(), X.begin(), X.end());
    balok.push_back(A);
    if (!volt.emplace(Kulcs{&balok, e, X.size() + 1}, Meret32(jobbok.size())).second) {
      balok.resize(e);
      continue;
    }
    eleje.push_back(balok.size());
    jobbok.push_back(A);
    eredet.push_back(Meret32(i));
  }

  // Group by left side, groups in order of their first dependency.
  const size_t m = jobbok.size();
  auto balHossz = [&](size_t j) { return eleje[j + 1] - eleje[j] - 1; };
  std::unordered_map<Kulcs, Id, KulcsHash> csoportja;
  std::vector<Id> csoport(m);
  std::vector<Id> elso;  // per group: its first dependency
  for (size_t j = 0; j < m; ++j) {
    auto [it, uj] = csoportja.emplace(Kulcs{&balok, eleje[j], balHossz(j)}, Meret32(elso.size()));
    if (uj) elso.push_back(Meret32(j));
    csoport[j] = it->second;
  }
  std::vector<Id> sorrend(m);
  std::iota(sorrend.begin(), sorrend.end(), 0);
  std::stable_sort(sorrend.begin(), sorrend.end(),
                   [&](Id a, Id b) { return csoport[a] < csoport[b]; });
  Baloldalak g;
  std::vector<Id> hely(m);  // a dependency's index in g.fugg
  for (size_t k = 0; k < m;) {
    const Id c = csoport[sorrend[k]];
    const size_t e = eleje[elso[c]];
    g.nevek.insert(g.nevek.end(), balok.begin() + e, balok.begin() + e + balHossz(elso[c]));
    for (; k < m && csoport[sorrend[k]] == c; ++k) {
      hely[sorrend[k]] = Meret32(g.fugg.size());
      g.fugg.push_back({Meret32(balHossz(elso[c])), jobbok[sorrend[k]]});
    }
    g.Zar();
  }

  // The second pass: first the dependencies that are not edges within a
  // strongly connected component of the one-name dependencies, then
  // those, each part in list order.
  Lezaro glez(g, n);
  std::vector<Id> tobb(n, 0);  // per name: the dependencies left with it on the right
  for (Id A : jobbok) ++tobb[A];
  std::vector<Id> egyBal(g.fugg.size(), kNincs);  // a one-name left side's name
  for (size_t l = 0; l < g.Db(); ++l)
    if (g.kezd[l + 1] - g.kezd[l] == 1)
      for (Id d = g.fuggKezd[l]; d < g.fuggKezd[l + 1]; ++d) egyBal[d] = g.nevek[g.kezd[l]];
  const std::vector<Id> komp = Komponensek(g, egyBal, n);
  auto belso = [&](size_t d) {
    return egyBal[d] != kNincs && komp[egyBal[d]] == komp[g.fugg[d].jobb];
  };
  // Per component and right side outside it: the one-name dependencies from
  // the component to it still in the cover.
  std::unordered_map<uint64_t, Id> komponensbol;
  auto kulcs = [&](size_t d) { return uint64_t{komp[egyBal[d]]} << 32 | g.fugg[d].jobb; };
  for (size_t d = 0; d < g.fugg.size(); ++d)
    if (egyBal[d] != kNincs && !belso(d)) ++komponensbol[kulcs(d)];
  for (int resz = 0; resz < 2; ++resz) {
    for (size_t j = 0; j < m; ++j) {
      const size_t d = hely[j];
      if (belso(d) != (resz == 1)) continue;
      const Id A = jobbok[j];
      if (tobb[A] <= 1) continue;
      bool redundans;
      if (resz == 0 && egyBal[d] != kNincs && komponensbol[kulcs(d)] >= 2) {
        // Another name y of x's component has y->A: x reaches y through
        // edges within the component, which this part drops none of, and
        // which do not hold x->A, an edge out of it.
        redundans = true;
      } else {
        redundans = glez.Lezar(glez.BalEleje(d), g.fugg[d].hossz, A, d);
      }
      if (redundans) {
        glez.Kikapcsol(d);
        --tobb[A];
        if (resz == 0 && egyBal[d] != kNincs) --komponensbol[kulcs(d)];
      }
    }
  }

  Fedes fedes;
  for (size_t l = 0; l < g.Db(); ++l) {
    const size_t eleje0 = fedes.b.fugg.size();
    for (Id d = g.fuggKezd[l]; d < g.fuggKezd[l + 1]; ++d) {
      if (glez.Ki(d)) continue;
      fedes.b.fugg.push_back(g.fugg[d]);
    }
    if (fedes.b.fugg.size() == eleje0) continue;
    fedes.b.nevek.insert(fedes.b.nevek.end(), g.nevek.begin() + g.kezd[l],
                         g.nevek.begin() + g.kezd[l + 1]);
    fedes.b.Zar();
  }
  // eredet in the order of g.fugg, skipping the dropped ones.
  std::vector<Id> eredetG(g.fugg.size());
  for (size_t j = 0; j < m; ++j) eredetG[hely[j]] = eredet[j];
  for (size_t d = 0; d < g.fugg.size(); ++d)
    if (!glez.Ki(d)) fedes.eredet.push_back(eredetG[d]);
  fedes.munka = lez.Munka() + glez.Munka();
  return fedes;
}

}  // namespace fuggoseg
