// The minimal cover.
//
// The classic algorithm (as in Ullman's or Maier's textbooks): split the
// right sides; for every dependency X->A and every B of X, drop B when A
// lies in cl_F(X - B); then for every dependency drop it when its right side
// lies in the closure of its left side under the others. Done literally,
// each test is a closure from scratch over the whole list, and the second
// pass alone is quadratic on a chain. Here:
//  - every closure is one of ElotagLezaro's: it costs what it reaches, and stops
//    once the right side sought enters;
//  - cl(empty set) is computed once: a name in it is dropped from every
//    left side unasked, since cl(X - B) then holds B and so all of cl(X);
//  - left sides of one name need no test beyond that, nor does a name of a
//    left side {x, y} when x is on no left side alone: cl({x}) = {x};
//  - the dependencies of one line at one prefix (the right sides of
//    X->A,B,C) are reduced from one X: while the first has dropped no
//    name, each closure of its that failed also says which of the next
//    eight right sides it lacks, and those are not asked again (a later
//    one that dropped a name asks a subset, whose closure holds less);
//  - identical dependencies after the reduction are merged by a hash,
//    before any redundancy test;
//  - a dependency is kept unasked when no other dependency still in the
//    cover has its right side: a closure that excludes it cannot derive
//    that name (the name is not on the left side, which holds no trivial
//    dependency); and a test is not run when every dependency that could
//    derive the right side has on its left a name that no dependency
//    derives and the test does not start from (up to 8 of them are looked
//    at): none of them can fire. So a line of left sides that grow one
//    name at a time (L1->Y1, L1,L2->Y2, ...) costs no closure;
//  - a redundancy test of X->A that fails grows into X's closure under
//    the cover (by A, within the test's own work) when X's next
//    dependency is tested next: that one needs a closure only when another
//    dependency onto its right side has its left side in it;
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
#include <cstdint>

namespace fuggoseg {
namespace {

// A group's left side, a set in id order: its own copy (sor == kNincs,
// from kezd in the groups' array), or a prefix of line sor's names.
struct CsoportBal {
  Id sor, kezd, hossz;
};

// More dependencies than this into a right side: a closure is asked, not
// whether one of them can fire.
constexpr Id kSokJobb = 8;

// Hashes a set in id order name by name, so that the prefixes of a line
// whose names grow in id order are hashed as they come.
constexpr uint64_t kHashKezd = 0x9e3779b97f4a7c15ull;
inline uint64_t HashLep(uint64_t h, Id x) {
  h ^= x;
  h *= 0xff51afd7ed558ccdull;
  return h ^ (h >> 29);
}
inline uint32_t HashVeg(uint64_t h, size_t db) {
  h = HashLep(h, Meret32(db));
  return static_cast<uint32_t>(h ^ (h >> 32));
}

// The groups of left sides of two names or more, by their names: open
// addressing on the group numbers, at most three quarters full, no node
// per group, so a lookup costs a few probes of one array.
class Csoportok {
 public:
  Csoportok(const Feladat& f, const std::vector<CsoportBal>& cs, const std::vector<Id>& sajat)
      : f_(f), cs_(cs), sajat_(sajat) {}

  const Id* Nevei(Id c) const {
    const CsoportBal& b = cs_[c];
    return b.sor == kNincs ? sajat_.data() + b.kezd : f_.sorok[b.sor].bal.data();
  }
  // The group whose left side is X[0 .. db) (its hash h), or kNincs.
  Id Keres(const Id* X, size_t db, uint32_t h) const {
    if (hely_.empty()) return kNincs;
    for (size_t i = h & (hely_.size() - 1);; i = (i + 1) & (hely_.size() - 1)) {
      ++probak_;
      const Hely& e = hely_[i];
      if (e.csoport == kNincs) return kNincs;
      if (e.hash == h && cs_[e.csoport].hossz == db && std::equal(X, X + db, Nevei(e.csoport)))
        return e.csoport;
    }
  }
  // Group c, of hash h, not yet in the table.
  void Betesz(Id c, uint32_t h) {
    if (4 * (db_ + 1) > 3 * hely_.size()) Noveszt();
    Tesz({h, c});
    ++db_;
  }
  // Slots looked at, by lookups and insertions alike: a hash that spreads
  // left sides badly shows here long before in the time.
  uint64_t Probak() const { return probak_; }

 private:
  struct Hely {
    uint32_t hash = 0;
    Id csoport = kNincs;
  };
  void Tesz(const Hely& e) {
    size_t i = e.hash & (hely_.size() - 1);
    for (++probak_; hely_[i].csoport != kNincs; ++probak_) i = (i + 1) & (hely_.size() - 1);
    hely_[i] = e;
  }
  void Noveszt() {
    std::vector<Hely> regi(hely_.empty() ? 16 : 2 * hely_.size());
    regi.swap(hely_);
    for (const Hely& e : regi)
      if (e.csoport != kNincs) Tesz(e);
  }

  const Feladat& f_;
  const std::vector<CsoportBal>& cs_;
  const std::vector<Id>& sajat_;
  std::vector<Hely> hely_;
  size_t db_ = 0;
  mutable uint64_t probak_ = 0;
};

// Per dependency of f.F, whether the first pass may take its left side as
// its line has it: a right side that no other dependency has, and a prefix
// of names in increasing id order (so a set, sorted) that no dependency
// derives. Then no name of it can go: the closure of the rest reaches the
// right side only through this dependency, which needs the name left out,
// and nothing brings that. Such a left side is read by the names its line
// adds since the dependency before, not whole.
std::vector<uint8_t> Sajatbalok(const Feladat& f, const std::vector<Id>& jobbDb,
                                uint64_t& olvasott) {
  std::vector<uint8_t> ki(f.F.size(), 0);
  size_t s = kNincs, hol = 0;
  bool tiszta = true;
  for (size_t i = 0; i < f.F.size(); ++i) {
    const Feladat::Fugg& d = f.F[i];
    if (d.sor != s) {
      s = d.sor;
      hol = 0;
      tiszta = true;
    }
    const IdSor bal = f.sorok[s].bal;
    if (d.balHossz < hol) tiszta = false;
    for (; tiszta && hol < d.balHossz; ++hol, ++olvasott)
      tiszta = jobbDb[bal[hol]] == 0 && (hol == 0 || bal[hol - 1] < bal[hol]);
    ki[i] = tiszta && jobbDb[d.jobb] == 1;
  }
  return ki;
}

std::vector<Id> JobbDb(const Feladat& f) {
  std::vector<Id> db(f.nevek.size(), 0);
  for (const auto& d : f.F) ++db[d.jobb];
  return db;
}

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

Baloldalak Sorai(const Feladat& f) {
  Baloldalak b;
  // Sized up front: doubling would hold up to twice the list at the cover's peak.
  b.kezd.reserve(f.sorok.size() + 1);
  b.fuggKezd.reserve(f.sorok.size() + 1);
  b.fugg.reserve(f.F.size());
  size_t nevDb = 0;
  for (size_t s = 0; s < f.sorok.size(); ++s) nevDb += f.sorok[s].bal.size();
  b.nevek.reserve(nevDb);
  size_t fi = 0;
  for (size_t s = 0; s < f.sorok.size(); ++s) {
    b.nevek.insert(b.nevek.end(), f.sorok[s].bal.begin(), f.sorok[s].bal.end());
    for (; fi < f.F.size() && f.F[fi].sor == s; ++fi)
      b.fugg.push_back({f.F[fi].balHossz, f.F[fi].jobb});
    b.Zar();
  }
  return b;
}

uint64_t FedesOlvas(const Feladat& f) {
  uint64_t db = 0;
  const std::vector<uint8_t> sajat = Sajatbalok(f, JobbDb(f), db);
  Id hashelt = 0;
  for (size_t i = 0; i < f.F.size(); ++i) {
    const Feladat::Fugg& d = f.F[i];
    if (i == 0 || f.F[i - 1].sor != d.sor) hashelt = 0;
    if (!sajat[i]) {
      db += d.balHossz;
    } else if (d.balHossz > hashelt) {
      db += d.balHossz - hashelt;
      hashelt = d.balHossz;
    }
  }
  return db;
}

Fedes MinimalisFedes(const Feladat& f, FedesNyom* nyom, bool elotagok) {
  const size_t n = f.nevek.size();
  auto jegyez = [&](FedesLepes::Fajta fajta, size_t i) -> FedesLepes& {
    nyom->lepesek.push_back({fajta, Meret32(i), kNincs, kNincs, {}, {}});
    return nyom->lepesek.back();
  };
  // What the first pass hands the second. Its own tables (a closer over F
  // among them) end with it, so that the cover's peak is its larger pass,
  // not both.
  std::vector<Id> sajatBal;         // the left sides that groups hold a copy of
  std::vector<CsoportBal> csBal;    // each group's left side
  std::vector<Id> csoport, eredet;  // per dependency left, in list order
  csoport.reserve(f.F.size());
  eredet.reserve(f.F.size());
  std::vector<uint8_t> szarmazatlan(n, 1);  // on no right side: only a start brings it
  for (const auto& d : f.F) szarmazatlan[d.jobb] = 0;
  uint64_t munka = 0, probak = 0, olvasott = 0;
  {
    const Baloldalak sorok = Sorai(f);
    ElotagLezaro lez(sorok, n);

    std::vector<uint8_t> uresbol(n, 0);
    lez.Lezar(nullptr, 0);
    for (Id x : lez.Z()) uresbol[x] = 1;
    if (nyom != nullptr) nyom->ures = lez.Z();

    // A name x whose closure is {x}: no dependency's left side is x alone (or
    // empty). A left side of two names, one of them x, then keeps the other:
    // its test would be the closure of {x}.
    std::vector<uint8_t> egymaga(n, lez.Z().empty());
    for (size_t i = 0; i < f.F.size(); ++i) {
      const Feladat::Fugg& d = f.F[i];
      const Id* p = f.BalEleje(d);
      if (p != f.BalVege(d) && std::all_of(p, f.BalVege(d), [&](Id x) { return x == *p; }))
        egymaga[*p] = 0;
    }

    // Per name: the dependencies of F with it on the right. A name on none is
    // in a closure only when the closure starts with it.
    std::vector<Id> jobbKezd(n + 1, 0), jobbrol(f.F.size());
    for (const auto& d : f.F) ++jobbKezd[d.jobb + 1];
    for (size_t x = 0; x < n; ++x) jobbKezd[x + 1] += jobbKezd[x];
    {
      std::vector<Id> hova(jobbKezd.begin(), jobbKezd.end() - 1);
      for (size_t i = 0; i < f.F.size(); ++i) jobbrol[hova[f.F[i].jobb]++] = Meret32(i);
    }

    // The first pass: each dependency's left side reduced, as a sorted set,
    // and its group: the left sides of one name are found by the name, the
    // others by a hash; groups are numbered in order of first appearance.
    std::vector<Id> egyCsoport(n, kNincs);  // the group of the left side {x}
    Id uresCsoport = kNincs;
    Csoportok tobbCsoport(f, csBal, sajatBal);
    std::vector<Id> latott(n, kNincs);
    std::vector<Id> X;
    auto ujCsoport = [&] {
      csBal.push_back({kNincs, Meret32(sajatBal.size()), Meret32(X.size())});
      sajatBal.insert(sajatBal.end(), X.begin(), X.end());
      return Meret32(csBal.size() - 1);
    };
    std::vector<Id> jobbDb(n);
    for (size_t x = 0; x < n; ++x) jobbDb[x] = jobbKezd[x + 1] - jobbKezd[x];
    const std::vector<uint8_t> sajatbal = Sajatbalok(f, jobbDb, olvasott);
    // The dependencies of one line at one prefix start from one reduced left
    // side and ask closures of the same sets, or of subsets once they drop
    // names: the first of them (the leader) notes, per closure that failed
    // before it dropped any, which of the next kKovetok right sides it lacks
    // as well; those need not ask it, as a closure of less holds less.
    constexpr size_t kKovetok = 8;
    size_t vezeto = kNincs;
    std::vector<uint8_t> nincsBenne;  // per step of the leader: bit t-1 for dependency vezeto + t
    // The line of the dependency before, how much of its left side is
    // hashed, and the group of its prefix.
    size_t elozoSor = kNincs;
    Id hashHossz = 0, elozoHossz = kNincs, elozoCsoport = kNincs;
    uint64_t hashAll = kHashKezd;
    // Whether the closure of X - {B} (X: the names with latott == i) can hold
    // A at all: some dependency with A on the right must fire, and one whose
    // left side holds a name that nothing derives, outside X, never does.
    // Dependency i itself needs B, which it has on its left side.
    auto lehet = [&](size_t i, Id A, Id B) {
      if (jobbKezd[A + 1] - jobbKezd[A] > kSokJobb) return true;
      for (Id k = jobbKezd[A]; k < jobbKezd[A + 1]; ++k) {
        const Id e = jobbrol[k];
        if (e == i) {
          if (!szarmazatlan[B]) return true;
          continue;
        }
        const Feladat::Fugg& de = f.F[e];
        bool zarva = false;
        for (const Id* p = f.BalEleje(de); p != f.BalVege(de) && !zarva; ++p)
          zarva = szarmazatlan[*p] && latott[*p] != i;
        if (!zarva) return true;
      }
      return false;
    };
    for (size_t i = 0; i < f.F.size(); ++i) {
      const Feladat::Fugg& d = f.F[i];
      const Id A = d.jobb;
      if (d.sor != elozoSor) {
        elozoSor = d.sor;
        hashHossz = 0;
        hashAll = kHashKezd;
        elozoHossz = elozoCsoport = kNincs;
      }
      if (sajatbal[i] && d.balHossz != 0) {
        // Its left side is a group as it stands: only its new names are read.
        const Id* bal = f.BalEleje(d);
        Id c = d.balHossz == elozoHossz ? elozoCsoport : kNincs;
        if (c == kNincs && d.balHossz == 1) {
          if (egyCsoport[bal[0]] == kNincs) {
            egyCsoport[bal[0]] = Meret32(csBal.size());
            csBal.push_back({Meret32(d.sor), 0, 1});
          }
          c = egyCsoport[bal[0]];
        } else if (c == kNincs) {
          for (; hashHossz < d.balHossz; ++hashHossz, ++olvasott)
            hashAll = HashLep(hashAll, bal[hashHossz]);
          const uint32_t h = HashVeg(hashAll, d.balHossz);
          c = tobbCsoport.Keres(bal, d.balHossz, h);
          if (c == kNincs) {
            c = Meret32(csBal.size());
            csBal.push_back({Meret32(d.sor), 0, d.balHossz});
            tobbCsoport.Betesz(c, h);
          }
        }
        elozoHossz = d.balHossz;
        elozoCsoport = c;
        csoport.push_back(c);
        eredet.push_back(Meret32(i));
        continue;
      }
      X.clear();
      olvasott += d.balHossz;
      bool trivialis = false;
      for (const Id* p = f.BalEleje(d); p != f.BalVege(d); ++p) {
        if (*p == A) trivialis = true;
        if (latott[*p] == i) continue;
        if (uresbol[*p]) {
          if (nyom != nullptr && std::find(f.BalEleje(d), p, *p) == p)
            jegyez(FedesLepes::kUresbol, i).nev = *p;
          continue;
        }
        latott[*p] = Meret32(i);
        X.push_back(*p);
      }
      if (trivialis) {
        if (nyom != nullptr) {
          // Only that it is trivial: what else its left side would lose does not matter.
          while (!nyom->lepesek.empty() && nyom->lepesek.back().fugg == i &&
                 nyom->lepesek.back().fajta == FedesLepes::kUresbol)
            nyom->lepesek.pop_back();
          jegyez(FedesLepes::kTrivialis, i);
        }
        continue;
      }
      if (X.size() >= 2) {
        const bool koveto = vezeto != kNincs && i - vezeto <= kKovetok &&
                            f.F[vezeto].sor == d.sor && f.F[vezeto].balHossz == d.balHossz;
        if (!koveto) {
          vezeto = i;
          nincsBenne.assign(X.size(), 0);
        }
        const uint8_t bit = koveto ? uint8_t(1u << (i - vezeto - 1)) : 0;
        bool ejtett = false;
        // Drop B when the rest still derives A: X holds the names kept so far
        // and those not yet asked, with B moved to the end while asked.
        for (size_t k = X.size(); k-- > 0;) {
          std::swap(X[k], X.back());
          bool kell;
          if (koveto) {
            kell = !(nincsBenne[k] & bit) && !(X.size() == 2 && egymaga[X[0]]) &&
                   lehet(i, A, X.back()) && lez.Lezar(X.data(), X.size() - 1, A);
          } else {
            kell = !(X.size() == 2 && egymaga[X[0]]) && lehet(i, A, X.back());
            if (kell) {
              kell = lez.Lezar(X.data(), X.size() - 1, A);
              // The whole closure, as it did not reach A: what it lacks of
              // the followers' right sides, while the leader's X is whole.
              for (size_t t = 1; !kell && !ejtett && t <= kKovetok && i + t < f.F.size(); ++t) {
                const Feladat::Fugg& e = f.F[i + t];
                if (e.sor != d.sor || e.balHossz != d.balHossz) break;
                if (!lez.Benne(e.jobb)) nincsBenne[k] |= uint8_t(1u << (t - 1));
              }
            }
          }
          if (kell) {
            ejtett = true;
            if (nyom != nullptr) {
              FedesLepes& l = jegyez(FedesLepes::kFelesleges, i);
              l.nev = X.back();
              l.bal.assign(X.begin(), X.end() - 1);
              l.Z = lez.Z();
            }
            latott[X.back()] = kNincs;
            X.pop_back();
          } else {
            std::swap(X[k], X.back());
          }
        }
      }
      Id c;
      if (X.empty()) {
        if (uresCsoport == kNincs) uresCsoport = ujCsoport();
        c = uresCsoport;
      } else if (X.size() == 1) {
        if (egyCsoport[X[0]] == kNincs) egyCsoport[X[0]] = ujCsoport();
        c = egyCsoport[X[0]];
      } else {
        std::sort(X.begin(), X.end());
        uint64_t h = kHashKezd;
        for (Id x : X) h = HashLep(h, x);
        const uint32_t hash = HashVeg(h, X.size());
        c = tobbCsoport.Keres(X.data(), X.size(), hash);
        if (c == kNincs) {
          c = ujCsoport();
          tobbCsoport.Betesz(c, hash);
        }
      }
      csoport.push_back(c);
      eredet.push_back(Meret32(i));
    }
    munka = lez.Munka();
    probak = tobbCsoport.Probak();
  }

  // The groups in order, each dependency once (the first of equal ones),
  // in list order within its group.
  const size_t m = eredet.size();
  Baloldalak g;
  std::vector<Id> hely(m, kNincs);  // a dependency's index in g.fugg
  {
    const size_t csoportDb = csBal.size();
    std::vector<Id> csKezd(csoportDb + 1, 0);
    for (Id c : csoport) ++csKezd[c + 1];
    for (size_t c = 0; c < csoportDb; ++c) csKezd[c + 1] += csKezd[c];
    std::vector<Id> sorrend(csoport.size());
    for (size_t j = 0; j < csoport.size(); ++j) sorrend[csKezd[csoport[j]]++] = Meret32(j);
    g.fugg.reserve(m);
    std::vector<Id> jobbJel(n, kNincs), jobbElso(n, kNincs);
    // With `elotagok`, a group that is a prefix of the same line as the group
    // before goes on that one's left side, by the names it adds.
    const bool osszevon = elotagok;
    for (size_t k = 0, c = 0; c < csoportDb; ++c) {
      const CsoportBal& cb = csBal[c];
      const Id* nevek = cb.sor == kNincs ? sajatBal.data() + cb.kezd : f.sorok[cb.sor].bal.data();
      const Id hossz = cb.hossz;
      const bool tovabb = osszevon && c > 0 && cb.sor != kNincs && csBal[c - 1].sor == cb.sor &&
                          csBal[c - 1].hossz <= hossz && g.Db() > 0 &&
                          g.kezd.back() - g.kezd[g.Db() - 1] == csBal[c - 1].hossz;
      if (tovabb) {
        // Reopens the left side before.
        g.kezd.pop_back();
        g.fuggKezd.pop_back();
        g.nevek.insert(g.nevek.end(), nevek + csBal[c - 1].hossz, nevek + hossz);
      } else {
        g.nevek.insert(g.nevek.end(), nevek, nevek + hossz);
      }
      for (; k < sorrend.size() && csoport[sorrend[k]] == c; ++k) {
        const Id A = f.F[eredet[sorrend[k]]].jobb;
        if (jobbJel[A] == c) {
          if (nyom != nullptr) jegyez(FedesLepes::kUgyanaz, eredet[sorrend[k]]).masik = jobbElso[A];
          continue;
        }
        jobbJel[A] = Meret32(c);
        jobbElso[A] = eredet[sorrend[k]];
        hely[sorrend[k]] = Meret32(g.fugg.size());
        g.fugg.push_back({hossz, A});
      }
      g.Zar();
    }
  }
  std::vector<Id>().swap(csoport);
  std::vector<Id>().swap(sajatBal);
  std::vector<CsoportBal>().swap(csBal);

  // The second pass: first the dependencies that are not edges within a
  // strongly connected component of the one-name dependencies, then
  // those, each part in list order.
  std::vector<Id> tobb(n, 0);  // per name: the dependencies left with it on the right
  for (const auto& d : g.fugg) ++tobb[d.jobb];
  std::vector<Id> egyBal(g.fugg.size(), kNincs);  // a one-name left side's name
  for (size_t l = 0; l < g.Db(); ++l)
    for (Id d = g.fuggKezd[l]; d < g.fuggKezd[l + 1]; ++d)
      if (g.fugg[d].hossz == 1) egyBal[d] = g.nevek[g.kezd[l]];
  const std::vector<Id> komp = Komponensek(g, egyBal, n);
  auto belso = [&](size_t d) {
    return egyBal[d] != kNincs && komp[egyBal[d]] == komp[g.fugg[d].jobb];
  };
  // Per component and right side outside it: the one-name dependencies from
  // the component to it still in the cover, counted by right side.
  std::vector<Id> szamlalo(g.fugg.size(), kNincs);  // per dependency: its count
  std::vector<Id> szam;
  {
    std::vector<Id> jk(n + 1, 0), jd(g.fugg.size());
    for (const auto& d : g.fugg) ++jk[d.jobb + 1];
    for (size_t x = 0; x < n; ++x) jk[x + 1] += jk[x];
    for (size_t d = 0; d < g.fugg.size(); ++d) jd[jk[g.fugg[d].jobb]++] = Meret32(d);
    std::vector<Id> kompSzam(n, kNincs);  // per component: its count for this right side
    for (size_t k = 0; k < jd.size();) {
      const Id A = g.fugg[jd[k]].jobb;
      const size_t e = k;
      for (; k < jd.size() && g.fugg[jd[k]].jobb == A; ++k) {
        const Id d = jd[k];
        if (egyBal[d] == kNincs || belso(d)) continue;
        Id& sz = kompSzam[komp[egyBal[d]]];
        if (sz == kNincs) {
          sz = Meret32(szam.size());
          szam.push_back(0);
        }
        ++szam[sz];
        szamlalo[d] = sz;
      }
      for (size_t q = e; q < k; ++q)
        if (egyBal[jd[q]] != kNincs) kompSzam[komp[egyBal[jd[q]]]] = kNincs;
    }
  }
  ElotagLezaro glez(g, n);
  // As `lehet` in the first pass: whether another dependency still in the
  // cover with d's right side can fire from d's left side.
  std::vector<Id> gJobbKezd(n + 1, 0), gJobbrol(g.fugg.size()), jelX(n, kNincs);
  for (const auto& d : g.fugg) ++gJobbKezd[d.jobb + 1];
  for (size_t x = 0; x < n; ++x) gJobbKezd[x + 1] += gJobbKezd[x];
  {
    std::vector<Id> hova(gJobbKezd.begin(), gJobbKezd.end() - 1);
    for (size_t d = 0; d < g.fugg.size(); ++d) gJobbrol[hova[g.fugg[d].jobb]++] = Meret32(d);
  }
  auto gLehet = [&](size_t d) {
    const Id A = g.fugg[d].jobb;
    if (gJobbKezd[A + 1] - gJobbKezd[A] > kSokJobb) return true;
    for (const Id* p = glez.BalEleje(d); p != glez.BalVege(d); ++p) jelX[*p] = Meret32(d);
    for (Id k = gJobbKezd[A]; k < gJobbKezd[A + 1]; ++k) {
      const Id e = gJobbrol[k];
      if (e == d || glez.Ki(e)) continue;
      bool zarva = false;
      for (const Id* p = glez.BalEleje(e); p != glez.BalVege(e) && !zarva; ++p)
        zarva = szarmazatlan[*p] && jelX[*p] != d;
      if (!zarva) return true;
    }
    return false;
  };
  // Whether another dependency still in the cover gives d's right side in
  // one step from d's left side X and the right sides of X's other
  // dependencies still in it (each found among the few dependencies onto
  // its name): then the closure would find it too. On A->Xj, Xj->Dj,
  // A->Dj, each closure from A would take in every Xj; this takes none.
  // (After gLehet, which marks X with jelX. Two dependencies share a left
  // side of g when theirs start at one place and are as long: only an
  // empty one starts where the next does.)
  auto egyLepes = [&](size_t d) {
    const Id A = g.fugg[d].jobb;
    if (gJobbKezd[A + 1] - gJobbKezd[A] > kSokJobb) return false;
    auto testvere = [&](Id y) {
      if (jelX[y] == d) return true;
      if (gJobbKezd[y + 1] - gJobbKezd[y] > kSokJobb) return false;
      for (Id k = gJobbKezd[y]; k < gJobbKezd[y + 1]; ++k) {
        const Id e = gJobbrol[k];
        if (e != d && !glez.Ki(e) && glez.BalEleje(e) == glez.BalEleje(d) &&
            g.fugg[e].hossz == g.fugg[d].hossz)
          return true;
      }
      return false;
    };
    for (Id k = gJobbKezd[A]; k < gJobbKezd[A + 1]; ++k) {
      const Id e = gJobbrol[k];
      if (e == d || glez.Ki(e)) continue;
      if (std::all_of(glez.BalEleje(e), glez.BalVege(e), testvere)) return true;
    }
    return false;
  };
  // The closure of a left side of g under the cover as it stood, while it
  // is glez's last: a test that failed grows into it (adding its own right
  // side) when the next dependency of g has the same left side. One of
  // that left side is redundant only if another dependency onto its right
  // side, still in the cover, has its left side in it: the closure without
  // it, under no more dependencies, holds no more. Grown within the work
  // of the test before, so that it costs no more than that again. Without
  // it, X->C1..Cn with K->C1..Cn costs n closures of n names each.
  size_t tarsZ = kNincs;  // the dependency whose left side it is the closure of
  auto tarsa = [&](size_t d, size_t e) {
    return glez.BalEleje(d) == glez.BalEleje(e) && g.fugg[d].hossz == g.fugg[e].hossz;
  };
  auto zbolLehet = [&](size_t d) {
    const Id A = g.fugg[d].jobb;
    if (gJobbKezd[A + 1] - gJobbKezd[A] > kSokJobb) return true;
    for (Id k = gJobbKezd[A]; k < gJobbKezd[A + 1]; ++k) {
      const Id e = gJobbrol[k];
      if (e == d || glez.Ki(e)) continue;
      if (std::all_of(glez.BalEleje(e), glez.BalVege(e), [&](Id x) { return glez.Benne(x); }))
        return true;
    }
    return false;
  };
  auto teszt = [&](size_t d, Id A) {
    if (tarsZ != kNincs && tarsa(tarsZ, d) && !zbolLehet(d)) return false;
    tarsZ = kNincs;
    const uint64_t eleje = glez.Munka();
    if (glez.Lezar(glez.BalEleje(d), g.fugg[d].hossz, A, d)) return true;
    if (d + 1 < g.fugg.size() && !glez.Ki(d + 1) && tarsa(d, d + 1) &&
        glez.Novel(A, glez.Munka() - eleje + 8))
      tarsZ = d;
    return false;
  };
  for (int resz = 0; resz < 2; ++resz) {
    for (size_t j = 0; j < m; ++j) {
      const size_t d = hely[j];
      if (d == kNincs || belso(d) != (resz == 1)) continue;
      const Id A = f.F[eredet[j]].jobb;
      if (tobb[A] <= 1 || !gLehet(d)) continue;
      // Another name y of x's component has y->A: x reaches y through
      // edges within the component, which this part drops none of, and
      // which do not hold x->A, an edge out of it.
      const bool redundans =
          (szamlalo[d] != kNincs && szam[szamlalo[d]] >= 2) || egyLepes(d) || teszt(d, A);
      if (redundans) {
        if (nyom != nullptr) {
          FedesLepes& l = jegyez(FedesLepes::kRedundans, eredet[j]);
          l.bal.assign(glez.BalEleje(d), glez.BalVege(d));
          tarsZ = kNincs;
          glez.Lezar(glez.BalEleje(d), g.fugg[d].hossz, A, d);
          l.Z = glez.Z();
        }
        glez.Kikapcsol(d);
        --tobb[A];
        if (szamlalo[d] != kNincs) --szam[szamlalo[d]];
      }
    }
  }

  Fedes fedes;
  // Counted first, to be given room exactly: the cover lives through the
  // whole run, and arrays grown by doubling would leave their old copies in
  // pages that the phases after it do not reuse.
  {
    size_t fuggDb = 0, balDb = 0, nevDb = 0;
    for (size_t l = 0; l < g.Db(); ++l) {
      Id hossz = kNincs;
      for (Id d = g.fuggKezd[l]; d < g.fuggKezd[l + 1]; ++d)
        if (!glez.Ki(d)) {
          ++fuggDb;
          hossz = g.fugg[d].hossz;
        }
      if (hossz == kNincs) continue;
      ++balDb;
      nevDb += hossz;
    }
    fedes.b.fugg.reserve(fuggDb);
    fedes.b.nevek.reserve(nevDb);
    fedes.b.kezd.reserve(balDb + 1);
    fedes.b.fuggKezd.reserve(balDb + 1);
    fedes.eredet.reserve(fuggDb);
  }
  for (size_t l = 0; l < g.Db(); ++l) {
    Id hossz = kNincs;
    for (Id d = g.fuggKezd[l]; d < g.fuggKezd[l + 1]; ++d) {
      if (glez.Ki(d)) continue;
      fedes.b.fugg.push_back(g.fugg[d]);
      hossz = g.fugg[d].hossz;
    }
    if (hossz == kNincs) continue;
    fedes.b.nevek.insert(fedes.b.nevek.end(), g.nevek.begin() + g.kezd[l],
                         g.nevek.begin() + g.kezd[l] + hossz);
    fedes.b.Zar();
  }
  // eredet in the order of g.fugg, skipping the dropped ones.
  std::vector<Id> eredetG(g.fugg.size());
  for (size_t j = 0; j < m; ++j)
    if (hely[j] != kNincs) eredetG[hely[j]] = eredet[j];
  for (size_t d = 0; d < g.fugg.size(); ++d)
    if (!glez.Ki(d)) fedes.eredet.push_back(eredetG[d]);
  fedes.munka = munka + glez.Munka();
  fedes.probak = probak;
  fedes.olvasott = olvasott;
  return fedes;
}

}  // namespace fuggoseg
