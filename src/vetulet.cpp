#include "vetulet.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "kiiras.h"
#include "kulcs.h"
#include "kulcsok.h"
#include "kulonbal.h"

namespace fuggoseg {
namespace {

// Sets of one size in the sub-schema's order: by their lowest names first.
bool Elobb(uint32_t a, uint32_t b) {
  const int pa = __builtin_popcount(a), pb = __builtin_popcount(b);
  if (pa != pb) return pa < pb;
  // The first name that only one of them has decides: the one that has it
  // comes first.
  const uint32_t k = a ^ b;
  return k != 0 && (a & (k & (~k + 1))) != 0;
}

// The strongly connected components of the graph of the dependencies
// whose left side, less the base, is one name x: an edge x -> each of its
// right sides. Along such an edge cl(y) ⊆ cl(x), so the names of one
// component have one closure, and each is in the closure of every set that
// holds another. Tarjan's algorithm without recursion.
std::vector<Id> Egyutt(const Fuggosegek& d, const Lezaro& L, size_t nevDb) {
  constexpr Id kTobb = kNincs - 1;
  std::vector<Id> egy(d.Db(), kNincs);  // the one name left of the base, kTobb past one
  std::vector<Id> kezd(nevDb + 1, 0), cel;
  for (size_t g = 0; g < d.Db(); ++g) {
    Id e = d.elozo[g] == kNincs ? kNincs : egy[d.elozo[g]];
    for (const Id* p = d.BalEleje(g); p != d.BalVege(g) && e != kTobb; ++p)
      if (!L.Alapban(*p)) e = e == kNincs ? *p : kTobb;
    egy[g] = e;
    if (e < kTobb) kezd[e + 1] += static_cast<Id>(d.JobbVege(g) - d.JobbEleje(g));
  }
  for (size_t x = 0; x < nevDb; ++x) kezd[x + 1] += kezd[x];
  cel.resize(kezd[nevDb]);
  std::vector<Id> hely(kezd.begin(), kezd.end() - 1);
  for (size_t g = 0; g < d.Db(); ++g)
    if (egy[g] < kTobb)
      for (const Id* q = d.JobbEleje(g); q != d.JobbVege(g); ++q) cel[hely[egy[g]]++] = *q;
  std::vector<Id> sorszam(nevDb, kNincs), mely(nevDb), komp(nevDb, kNincs), verem;
  std::vector<std::pair<Id, Id>> hivas;  // a name and its next edge
  Id t = 0, k = 0;
  for (Id s = 0; s < nevDb; ++s) {
    if (sorszam[s] != kNincs) continue;
    sorszam[s] = mely[s] = t++;
    verem.push_back(s);
    hivas.push_back({s, kezd[s]});
    while (!hivas.empty()) {
      const Id v = hivas.back().first;
      if (hivas.back().second < kezd[v + 1]) {
        const Id w = cel[hivas.back().second++];
        if (sorszam[w] == kNincs) {
          sorszam[w] = mely[w] = t++;
          verem.push_back(w);
          hivas.push_back({w, kezd[w]});
        } else if (komp[w] == kNincs) {
          mely[v] = std::min(mely[v], sorszam[w]);
        }
        continue;
      }
      if (mely[v] == sorszam[v]) {
        for (Id w = kNincs; w != v; verem.pop_back()) komp[w = verem.back()] = k;
        ++k;
      }
      hivas.pop_back();
      if (!hivas.empty()) mely[hivas.back().first] = std::min(mely[hivas.back().first], mely[v]);
    }
  }
  return komp;
}

// The subset method's tables, kept from one sub-schema to the next.
struct Tablak {
  struct Jelolt {
    uint32_t bal;
    uint32_t jobb;  // a bit
  };
  std::vector<uint32_t> c, kulcsok;
  std::vector<Jelolt> jeloltek;
  std::vector<uint8_t> marad;
};

// The keys and the cover from the tables: the keys and the minimal left
// sides, each with one right side, in any order; false when L's work
// ran out.
bool Befejez(IdSor Ri, Lezaro& L, Tablak& tab, VetuletTar& v) {
  std::vector<uint32_t>& kulcsok = tab.kulcsok;
  std::vector<Tablak::Jelolt>& jeloltek = tab.jeloltek;
  std::sort(kulcsok.begin(), kulcsok.end(), Elobb);
  // No two alike: the order is total.
  std::sort(jeloltek.begin(), jeloltek.end(), [](const Tablak::Jelolt& a, const Tablak::Jelolt& b) {
    if (a.bal != b.bal) return Elobb(a.bal, b.bal);
    return a.jobb < b.jobb;
  });
  // The redundancy tests: closures over the members as bit masks.
  std::vector<uint8_t>& marad = tab.marad;
  marad.assign(jeloltek.size(), 1);
  for (size_t j = 0; j < jeloltek.size(); ++j) {
    uint32_t Z = jeloltek[j].bal;
    for (bool valt = true; valt && !(Z & jeloltek[j].jobb);) {
      valt = false;
      for (size_t u = 0; u < jeloltek.size(); ++u)
        if (u != j && marad[u] && (jeloltek[u].bal & ~Z) == 0 && !(Z & jeloltek[u].jobb)) {
          Z |= jeloltek[u].jobb;
          valt = true;
        }
      L.Munkat(jeloltek.size());
    }
    if (Z & jeloltek[j].jobb) marad[j] = 0;
  }
  if (L.Elfogyott()) return false;
  auto nevei = [&](uint32_t m) {
    const uint32_t kezd = v.NevDb();
    for (uint32_t t = m; t != 0; t &= t - 1) v.NevTesz(Ri[static_cast<size_t>(__builtin_ctz(t))]);
    return VetuletTar::Tartomany{kezd, v.NevDb() - kezd};
  };
  for (uint32_t k : kulcsok) v.KulcsTesz(nevei(k));
  // The members' left sides and the keys are in one order: a left side
  // that is a key is found by walking the keys alongside.
  size_t k = 0;
  VetuletTar::Tartomany bal;
  bool volt = false;
  uint32_t elozo = 0;
  for (size_t j = 0; j < jeloltek.size(); ++j) {
    if (!marad[j]) continue;
    const uint32_t m = jeloltek[j].bal;
    if (!volt || m != elozo) {
      while (k < kulcsok.size() && Elobb(kulcsok[k], m)) ++k;
      bal = k < kulcsok.size() && kulcsok[k] == m ? v.NyitottKulcs(k) : nevei(m);
      volt = true;
      elozo = m;
    }
    v.TagTesz(bal, Ri[static_cast<size_t>(__builtin_ctz(jeloltek[j].jobb))]);
  }
  return true;
}

// The subset method on one sub-schema of r names: c(X) = cl_F(X) ∩ R for
// every X within R, each by one call of `lez`, but where a name b of X is
// in c(X - b) already (then c(X) is that), or where the c(X - b) together
// hold R (then c(X) is R, as it holds each). Else `lez` gets their union,
// names of c(X) found already, so that a closure stops once it holds R. A
// key is an X with c(X) = R and no name that can go; X->A is left-reduced
// exactly when A is in c(X) and in no c(X - b): those, the minimal left
// sides, are a cover of the projection, from which redundant members drop
// in the order above (a member kept is not implied by the others at its
// test, and later drops only shrink them).
//
// A name of `nyelo` is on no left side that its closures see: it adds only
// itself, so c(X) is c(X less such names) with them. A closure gains only
// names of `nyerheto` (Nyerheto): where the union holds them all, it is
// c(X), with no closure.
//
// False when L's work ran out.
template <typename Lez>
bool Reszhalmazok(IdSor Ri, uint32_t alap, uint32_t nyelo, uint32_t nyerheto, Lezaro& L, Lez&& lez,
                  Tablak& tab, VetuletTar& v) {
  std::vector<uint32_t>& c = tab.c;
  const size_t r = Ri.size();
  const uint32_t teljes = r == 0 ? 0 : static_cast<uint32_t>((uint64_t{1} << r) - 1);
  c.assign(size_t{1} << r, 0);
  c[0] = alap;
  for (uint32_t m = 1; m <= teljes && !L.Elfogyott(); ++m) {
    if (m & nyelo) {
      c[m] = c[m & ~nyelo] | (m & nyelo);
      continue;
    }
    uint32_t alatta = alap | m;
    bool kesz = false;
    for (uint32_t t = m; t != 0 && !kesz; t &= t - 1) {
      const uint32_t b = t & (~t + 1);
      kesz = (c[m ^ b] & b) != 0;
      if (kesz) c[m] = c[m ^ b];
      alatta |= c[m ^ b];
    }
    if (kesz) continue;
    c[m] = (nyerheto & ~alatta) == 0 ? alatta : lez(m, alatta);
  }
  if (L.Elfogyott()) return false;
  std::vector<uint32_t>& kulcsok = tab.kulcsok;
  std::vector<Tablak::Jelolt>& jeloltek = tab.jeloltek;
  kulcsok.clear();
  jeloltek.clear();
  for (uint32_t m = 0; m <= teljes; ++m) {
    // A closed set other than R is no key and no minimal left side.
    if (m != 0 && c[m] == (m | alap) && c[m] != teljes) continue;
    uint32_t alatta = 0;
    for (uint32_t t = m; t != 0; t &= t - 1) alatta |= c[m ^ (t & (~t + 1))];
    bool kulcs = c[m] == teljes;
    for (uint32_t t = m; t != 0 && kulcs; t &= t - 1) kulcs = c[m ^ (t & (~t + 1))] != teljes;
    if (kulcs) kulcsok.push_back(m);
    for (uint32_t a = c[m] & ~m & ~alatta; a != 0; a &= a - 1)
      jeloltek.push_back({m, a & (~a + 1)});
  }
  return Befejez(Ri, L, tab, v);
}

// The names of R outside cl(∅) that a closure from names of R can gain: a
// name y is gained from X only by a group with y on its right side whose
// left names lie in cl(X), within cl(R); so the right sides in R of the
// groups whose left side lies in cl(R). Those with a left side within R
// and cl(∅) are such without a closure; only when some name has none but
// others, one closure of R, from R's lowest level (`also`): a group that
// gives y has its left names at y's level or above, where that closure is
// exact. `bit` maps R's names to their places, others to -1. All of R
// (`teljes`) when it would cost more than `helyi` visits, or L's limit
// `hatar` is reached; the limit is `hatar` again after it.
uint32_t Nyerheto(const Fuggosegek& d, Lezaro& L, IdSor Ri, const std::vector<int>& bit,
                  uint32_t also, const Csr& jobbbol, uint64_t helyi, uint64_t hatar,
                  uint32_t teljes) {
  L.Hatar(std::min(hatar, L.Munka() + helyi));
  // Whether group g's left names all pass `bent`, counted.
  auto balja = [&](Id g, auto&& bent) {
    bool mind = true;
    size_t db = 0;
    d.Bal(g, [&](Id x) {
      ++db;
      return mind = bent(x);
    });
    L.Munkat(db + 1);
    return mind;
  };
  uint32_t P = 0, kinti = 0;  // kinti: a group with a left name outside R gives it
  for (size_t b = 0; b < Ri.size() && !L.Elfogyott(); ++b) {
    if (L.Alapban(Ri[b])) continue;
    for (Id t = jobbbol.kezd[Ri[b]]; t < jobbbol.kezd[Ri[b] + 1] && !(P >> b & 1); ++t)
      if (balja(jobbbol.elemek[t], [&](Id x) { return bit[x] >= 0 || L.Alapban(x); }))
        P |= 1u << b;
      else
        kinti |= 1u << b;
  }
  if ((kinti & ~P) != 0 && !L.Elfogyott()) {
    L.Kezd(also);
    for (size_t b = 0; b < Ri.size() && !L.Elfogyott(); ++b)
      L.Hozzaad(Ri[b], [](Id) { return false; });
    for (size_t b = 0; b < Ri.size() && !L.Elfogyott(); ++b) {
      if (!((kinti & ~P) >> b & 1)) continue;
      for (Id t = jobbbol.kezd[Ri[b]]; t < jobbbol.kezd[Ri[b] + 1] && !(P >> b & 1); ++t)
        if (balja(jobbbol.elemek[t], [&](Id x) { return L.Bent(x); })) P |= 1u << b;
    }
  }
  const bool elfogyott = L.Elfogyott();
  L.Hatar(hatar);
  return elfogyott ? teljes : P;
}

// The part of F that can reach back into a sub-schema R: found backwards
// from R's names, through the groups with a right side already found, to
// their left names. A group with a left name outside cl(∅) above R's
// highest level never fires in a closure of names of R (such a closure
// holds only names that R's names reach, which lie at their levels or
// below), so it is left out. Local names: R's first, in its order.
//
// It is exact on R: every name of cl_F(X) ∩ R for X within R is reached
// within it. By induction on a derivation: a name z of cl_F(X) that
// reaches R, outside cl(∅) and X, is given by a group whose left names
// lie in cl_F(X); they reach R through z, and each lies in cl(∅) (which
// every closure holds) or at a level no higher than a name of X, so the
// group and each such name are in the part, and the names came in
// earlier.
class Resz {
 public:
  Resz(const Fuggosegek& d, const Lezaro& L, const std::vector<uint32_t>& szint)
      : d_(d), L_(L), szint_(szint), lok_(szint.size(), kNincs), glok_(d.Db(), kNincs) {
    jobbbol_.Epit(szint.size(), [&](auto&& par) {
      for (size_t g = 0; g < d.Db(); ++g)
        for (const Id* q = d.JobbEleje(g); q != d.JobbVege(g); ++q) par(*q, static_cast<Id>(g));
    });
  }

  // Builds the part of R; false when it would cost more than `korlat`.
  // `koltseg` gets the groups and names looked at.
  bool Epit(IdSor R, uint64_t korlat, uint64_t& koltseg) {
    nevek_.assign(R.begin(), R.end());
    balDb_.clear();
    std::vector<std::pair<Id, Id>>& balPar = balPar_;    // (name, group)
    std::vector<std::pair<Id, Id>>& jobbPar = jobbPar_;  // (group, name)
    std::vector<Id>& erintett = erintett_;
    std::vector<Id>& bal = bal_;
    balPar.clear();
    jobbPar.clear();
    erintett.clear();
    uint32_t felso = 0;
    for (Id x : R) felso = std::max(felso, szint_[x]);
    for (size_t i = 0; i < R.size(); ++i) lok_[R[i]] = static_cast<Id>(i);
    koltseg = 0;
    bool kesz = true;
    for (size_t q = 0; q < nevek_.size() && kesz; ++q) {
      const Id y = nevek_[q];
      if (L_.Alapban(y)) continue;
      // Counted after every group, those left out too, so that a hub of
      // groups that never fire stops the search at its bound.
      for (const Id* p = jobbbol_.Eleje(y); p != jobbbol_.Vege(y) && kesz;
           ++p, kesz = koltseg <= korlat) {
        const Id g = *p;
        ++koltseg;
        if (glok_[g] == kHalott) continue;
        if (glok_[g] == kNincs) {
          erintett.push_back(g);
          bool el = true;
          bal.clear();
          d_.Bal(g, [&](Id x) {
            ++koltseg;
            if (L_.Alapban(x)) return true;
            el = szint_[x] <= felso;
            if (el) bal.push_back(x);
            return el;
          });
          if (!el) {
            glok_[g] = kHalott;
            continue;
          }
          glok_[g] = static_cast<Id>(balDb_.size());
          balDb_.push_back(static_cast<Id>(bal.size()));
          for (Id x : bal) {
            if (lok_[x] == kNincs) {
              lok_[x] = static_cast<Id>(nevek_.size());
              nevek_.push_back(x);
            }
            balPar.push_back({lok_[x], glok_[g]});
          }
        }
        jobbPar.push_back({glok_[g], static_cast<Id>(q)});
      }
    }
    for (Id x : nevek_) lok_[x] = kNincs;
    for (Id g : erintett) glok_[g] = kNincs;
    if (!kesz) return false;
    index_.Epit(nevek_.size(), [&](auto&& par) {
      for (const auto& e : balPar) par(e.first, e.second);
    });
    jobb_.Epit(balDb_.size(), [&](auto&& par) {
      for (const auto& e : jobbPar) par(e.first, e.second);
    });
    meret_ = nevek_.size() + balPar.size() + jobbPar.size() + balDb_.size();
    // The groups whose left names (outside cl(∅)) all lie in R, as masks:
    // the first group to fire in a closure of names of R is one of them.
    elsok_.assign(balDb_.size(), 0);
    std::vector<uint8_t> kint(balDb_.size(), 0);
    for (const auto& e : balPar) {
      if (e.first < R.size())
        elsok_[e.second] |= 1u << e.first;
      else
        kint[e.second] = 1;
    }
    size_t j = 0;
    for (size_t g = 0; g < elsok_.size(); ++g)
      if (!kint[g]) elsok_[j++] = elsok_[g];
    elsok_.resize(j);
    nevJel_.assign(nevek_.size(), 0);
    fuggJel_.assign(balDb_.size(), 0);
    szamlalo_.assign(balDb_.size(), 0);
    kor_ = 0;
    return true;
  }

  // The names of R on no left side of the part, as a mask.
  uint32_t Nyelok(size_t r) const {
    uint32_t n = 0;
    for (size_t b = 0; b < r; ++b)
      if (index_.Hossz(static_cast<Id>(b)) == 0) n |= 1u << b;
    return n;
  }

  // Its names, left names, right sides and groups: a bound on a closure's
  // visits.
  size_t Meret() const { return meret_; }

  // cl_F(m) ∩ R as a mask over R, from `alatta` (names of R known to be in
  // it, m's among them); each name taken and each right side looked at
  // counts a visit on L.
  uint32_t Lezar(uint32_t m, uint32_t alatta, uint32_t teljes, Lezaro& L) {
    uint32_t Z = alatta;
    // Where no group can fire first, m is closed: no closure (each group
    // looked at counts a visit).
    if (L.Munkat(elsok_.size())) return Z;
    if (std::none_of(elsok_.begin(), elsok_.end(), [&](uint32_t b) { return (b & ~m) == 0; }))
      return Z;
    ++kor_;
    verem_.clear();
    for (uint32_t t = m; t != 0; t &= t - 1) {
      const Id b = static_cast<Id>(__builtin_ctz(t));
      nevJel_[b] = kor_;
      verem_.push_back(b);
    }
    while (!verem_.empty() && Z != teljes) {
      const Id x = verem_.back();
      verem_.pop_back();
      if (L.Munkat(1 + index_.Hossz(x))) return Z;
      for (const Id* p = index_.Eleje(x); p != index_.Vege(x); ++p) {
        const Id g = *p;
        if (fuggJel_[g] != kor_) {
          fuggJel_[g] = kor_;
          szamlalo_[g] = balDb_[g];
        }
        if (--szamlalo_[g] != 0) continue;
        if (L.Munkat(jobb_.Hossz(g))) return Z;
        for (const Id* q = jobb_.Eleje(g); q != jobb_.Vege(g); ++q) {
          const Id y = *q;
          if (nevJel_[y] == kor_) continue;
          nevJel_[y] = kor_;
          if (y < 32 && (teljes >> y & 1)) Z |= 1u << y;
          verem_.push_back(y);
        }
      }
    }
    return Z;
  }

 private:
  static constexpr Id kHalott = kNincs - 1;
  const Fuggosegek& d_;
  const Lezaro& L_;
  const std::vector<uint32_t>& szint_;
  Csr jobbbol_;
  std::vector<Id> lok_, glok_;
  std::vector<Id> nevek_, balDb_;
  // Epit's own tables, kept for the next sub-schema.
  std::vector<std::pair<Id, Id>> balPar_, jobbPar_;
  std::vector<Id> erintett_, bal_;
  Csr index_, jobb_;
  size_t meret_ = 0;
  std::vector<uint32_t> elsok_;
  std::vector<uint32_t> nevJel_, fuggJel_;
  std::vector<Id> szamlalo_, verem_;
  uint32_t kor_ = 0;
};

// A sub-schema in BCNF, from its keys. Every nontrivial X->A of the
// projection has X a superkey, so with K1 the first key, the members
// K1->A for A outside K1 and Ki->B for B in K1 outside each other key Ki
// are a cover: each holds, and a superkey X holds a key Ki, which gives
// K1, which gives R. Each member is left-reduced: a proper subset Y of a
// key K with Y->A, A outside K, would make Y a superkey. K1->A is never
// redundant, as no other member has A on its right; each Ki->B is tested
// in the order above by a closure over the members kept, which, until B
// comes, gains only names of K1 (K1 cannot fire before B); a member kept
// stays needed, as later drops only shrink the others.
//
// The keys: a name on no left side gives nothing, so a closure of names of
// R needs only those on a left side. The names that the rest of R does not
// give are in every key; when they give R they are the only key. Else the
// first key is R shrunk in its order, and Lucchesi and Osborn's listing
// (MindenKulcs) gives the others. False when L's work ran out; `v` says
// when the keys' bound was reached.
bool BcnfVetulet(const Fuggosegek& d, Lezaro& L, IdSor Ri, uint32_t also,
                 const std::vector<uint8_t>& jobbon, uint64_t hatar, VetuletTar& v) {
  const size_t r = Ri.size(), nevDb = jobbon.size();
  L.Hatar(hatar);
  auto balon = [&](Id x) { return d.index.Hossz(x) != 0; };
  // Whether the names of R on a left side where `bent` holds, but R[s],
  // give R[s]; for R[s] on no left side, all of them: one closure. A name
  // on no right side is given by nothing, without one: a sub-schema of such
  // names costs its size, not its size squared.
  auto adjak = [&](const std::vector<uint8_t>& bent, size_t s) {
    if (L.Alapban(Ri[s])) return true;
    if (!jobbon[Ri[s]]) return false;
    L.Kezd(also);
    bool adja = false;
    for (size_t t = 0; t < r && !adja; ++t)
      if (t != s && bent[t] && balon(Ri[t]))
        adja = L.Hozzaad(Ri[t], [&](Id y) { return y == Ri[s]; });
    return adja && !L.Elfogyott();
  };
  // The names that the rest of R does not give are in every key; when
  // they give R, they are its only key, with no listing.
  std::vector<uint8_t> mag(r, 1);
  const std::vector<uint8_t> mind(r, 1);
  for (size_t s = 0; s < r && !L.Elfogyott(); ++s)
    if (balon(Ri[s]) || L.Alapban(Ri[s])) mag[s] = !adjak(mind, s);
  L.Kezd(also);
  for (size_t t = 0; t < r; ++t)
    if (balon(Ri[t])) L.Hozzaad(Ri[t], [](Id) { return false; });
  for (size_t t = 0; t < r; ++t)
    if (!balon(Ri[t]) && L.Bent(Ri[t])) mag[t] = 0;
  L.Kezd(also);
  for (size_t t = 0; t < r; ++t)
    if (mag[t] && balon(Ri[t])) L.Hozzaad(Ri[t], [](Id) { return false; });
  if (L.Elfogyott()) return false;
  bool egyetlen = true;
  for (size_t t = 0; t < r && egyetlen; ++t) egyetlen = mag[t] || L.Bent(Ri[t]);
  std::vector<Id> elso;
  for (size_t t = 0; t < r; ++t)
    if (mag[t]) elso.push_back(Ri[t]);
  KulcsLista l;
  if (egyetlen) {
    l.kulcsok.push_back(elso);
  } else {
    // A first key: R shrunk in its order. A name on no left side gives
    // nothing, so the names on one drop first, each when the rest give it,
    // then the others, all by one closure.
    std::vector<uint8_t> bent(r, 1);
    for (size_t s = 0; s < r && !L.Elfogyott(); ++s)
      if (balon(Ri[s]) || L.Alapban(Ri[s])) bent[s] = !adjak(bent, s);
    L.Kezd(also);
    for (size_t t = 0; t < r; ++t)
      if (bent[t] && balon(Ri[t])) L.Hozzaad(Ri[t], [](Id) { return false; });
    if (L.Elfogyott()) return false;
    elso.clear();
    for (size_t t = 0; t < r; ++t)
      if (bent[t] && (balon(Ri[t]) || !L.Bent(Ri[t]))) elso.push_back(Ri[t]);
    // The listing builds its tables over all names and groups: counted too.
    if (L.Munkat(nevDb + d.Db())) return false;
    l = MindenKulcs(d, nevDb, {Ri.begin(), Ri.end()}, elso, kKulcsokKorlat, hatar - L.Munka());
  }
  if (L.Munkat(l.munka)) return false;
  if (!l.teljes) {
    v.Hiany("in BCNF, but the listing of its keys stopped: " + l.ok);
    return true;
  }
  const std::vector<std::vector<Id>>& kulcsok = l.kulcsok;
  for (const auto& k : kulcsok) v.KulcsTesz(v.Nevekbe(k.data(), k.data() + k.size()));
  std::vector<Id> hely(nevDb, kNincs);
  for (size_t i = 0; i < r; ++i) hely[Ri[i]] = static_cast<Id>(i);
  const std::vector<Id>& K1 = kulcsok.front();
  std::vector<uint8_t> k1ben(r, 0);
  for (Id x : K1) k1ben[hely[x]] = 1;
  for (size_t a = 0; a < r; ++a)
    if (!k1ben[a]) v.TagTesz(v.NyitottKulcs(0), Ri[a]);
  // For each other key, which names of K1 it still gives.
  const size_t m = kulcsok.size();
  std::vector<std::vector<uint8_t>> ad(m);
  std::vector<uint32_t> jel(r, 0);
  uint32_t kor = 0;
  for (size_t i = 1; i < m; ++i) {
    ++kor;
    for (Id x : kulcsok[i]) jel[hely[x]] = kor;
    ad[i].resize(K1.size());
    for (size_t j = 0; j < K1.size(); ++j) ad[i][j] = jel[hely[K1[j]]] != kor;
  }
  std::vector<uint8_t> tuzelt(m, 0);
  for (size_t i = 1; i < m; ++i)
    for (size_t j = 0; j < K1.size(); ++j) {
      if (!ad[i][j]) continue;
      ad[i][j] = 0;
      ++kor;
      for (Id x : kulcsok[i]) jel[hely[x]] = kor;
      const size_t B = hely[K1[j]];
      std::fill(tuzelt.begin(), tuzelt.end(), 0);
      for (bool valt = true; valt && jel[B] != kor;) {
        valt = false;
        for (size_t t = 1; t < m && jel[B] != kor; ++t) {
          if (tuzelt[t]) continue;
          bool benne = true;
          for (Id x : kulcsok[t]) benne = benne && jel[hely[x]] == kor;
          if (L.Munkat(kulcsok[t].size() + 1)) return false;
          if (!benne) continue;
          tuzelt[t] = 1;
          valt = true;
          for (size_t jj = 0; jj < K1.size(); ++jj)
            if (ad[t][jj]) jel[hely[K1[jj]]] = kor;
        }
      }
      ad[i][j] = jel[B] != kor;
      if (ad[i][j]) v.TagTesz(v.NyitottKulcs(i), K1[j]);
    }
  return true;
}

// A sub-schema R closed under F (cl_F(R) = R: no dependency with its
// left side within R has its right side outside it), from G, a minimal
// cover of F. For X within R, cl_F(X) = cl_G(X) lies within R, so a
// derivation of it under G fires only members whose left side lies within
// R: those members, G_R, give every cl_F(X), their right sides lie in R,
// and so they are a cover of the projection. None has a left name that
// can go, as cl_{G_R}(Y) = cl_F(Y) for Y within R; none is implied by the
// others, as cl_{G_R - g} lies within cl_{G - g}, which lacks g's right
// side. The keys are R's candidate keys under F (KulcsA, then the
// listing); with R = U, the top-level ones.
//
// A member's left side is a prefix of its group's, so a group's members
// within R are those up to its first name outside R: the group's names are
// held once, each member a range of them that begins where the one before
// it does. The groups are found by their first name, and the work is
// counted against L (its limit `hatar`).
class Zart {
 public:
  enum Eredmeny { kNem, kElfogyott, kIgen };  // not closed (or not known), out of work, done

  Zart(const Baloldalak& G, const Lezaro& L, size_t nevDb) : G_(G) {
    kezd_.assign(nevDb + 1, 0);
    for (size_t l = 0; l < G.Db(); ++l)
      if (G.kezd[l] != G.kezd[l + 1])
        ++kezd_[G.nevek[G.kezd[l]] + 1];
      else
        ures_.push_back(static_cast<Id>(l));
    for (size_t x = 0; x < nevDb; ++x) kezd_[x + 1] += kezd_[x];
    csop_.resize(kezd_[nevDb]);
    std::vector<Id> hely(kezd_.begin(), kezd_.end() - 1);
    for (size_t l = 0; l < G.Db(); ++l)
      if (G.kezd[l] != G.kezd[l + 1]) csop_[hely[G.nevek[G.kezd[l]]]++] = static_cast<Id>(l);
    for (size_t x = 0; x < nevDb; ++x) alapDb_ += L.Alapban(static_cast<Id>(x));
  }

  // `bit` maps R's names to their places, others to -1.
  Eredmeny Vetit(const Fuggosegek& d, Lezaro& L, IdSor Ri, const std::vector<int>& bit,
                 uint64_t hatar, VetuletTar& v) {
    const size_t nevDb = bit.size();
    size_t alapban = 0;
    for (Id x : Ri) alapban += L.Alapban(x);
    if (L.Munkat(Ri.size()) || alapban != alapDb_) return kNem;
    L.Kezd();
    bool kint = false;
    for (size_t b = 0; b < Ri.size() && !kint && !L.Elfogyott(); ++b)
      L.Hozzaad(Ri[b], [&](Id y) { return kint = bit[y] < 0; });
    if (kint || L.Elfogyott()) return kNem;
    if (L.Munkat(nevDb + d.Db())) return kElfogyott;
    const std::vector<Id> R(Ri.begin(), Ri.end());  // the key search's own form
    const KulcsEredmeny e = KulcsA(d, nevDb, R, hatar - L.Munka());
    if (L.Munkat(e.munka) || !e.teljes) return kElfogyott;
    const KulcsLista l = MindenKulcs(d, nevDb, R, e.kulcs, kKulcsokKorlat, hatar - L.Munka());
    if (L.Munkat(l.munka)) return kElfogyott;
    if (!l.teljes) {
      v.Hiany("closed under the dependencies, but the listing of its keys stopped: " + l.ok);
      return kIgen;
    }
    for (const auto& k : l.kulcsok) v.KulcsTesz(v.Nevekbe(k.data(), k.data() + k.size()));
    for (Id l0 : ures_)
      if (!Csoport(l0, bit, L, v)) return kElfogyott;
    for (Id x : Ri) {
      if (L.Munkat(kezd_[x + 1] - kezd_[x] + 1)) return kElfogyott;
      for (Id t = kezd_[x]; t < kezd_[x + 1]; ++t)
        if (!Csoport(csop_[t], bit, L, v)) return kElfogyott;
    }
    return kIgen;
  }

 private:
  // Group l's members within R; false when L's work ran out, or when one's
  // right side lies outside R, which closure rules out.
  bool Csoport(Id l, const std::vector<int>& bit, Lezaro& L, VetuletTar& v) {
    const Id* e = G_.nevek.data() + G_.kezd[l];
    const Id hossz = G_.kezd[l + 1] - G_.kezd[l];
    Id p = 0;
    while (p < hossz && bit[e[p]] >= 0) ++p;
    if (L.Munkat(p + 1 + G_.fuggKezd[l + 1] - G_.fuggKezd[l])) return false;
    Id vege = 0;
    for (Id g = G_.fuggKezd[l]; g < G_.fuggKezd[l + 1]; ++g)
      if (G_.fugg[g].hossz <= p) vege = std::max(vege, G_.fugg[g].hossz);
    const VetuletTar::Tartomany nevek = v.Nevekbe(e, e + vege);
    Id elozo = kNincs;
    for (Id g = G_.fuggKezd[l]; g < G_.fuggKezd[l + 1]; ++g) {
      const Baloldalak::Fugg& f = G_.fugg[g];
      if (f.hossz > p) continue;
      if (bit[f.jobb] < 0) return false;
      const VetuletTar::Tartomany bal{nevek.kezd, f.hossz};
      if (elozo != kNincs && elozo <= f.hossz)
        v.ElozobolTesz(bal, f.jobb);
      else
        v.TagTesz(bal, f.jobb);
      elozo = f.hossz;
    }
    return true;
  }

  const Baloldalak& G_;
  std::vector<Id> kezd_, csop_, ures_;  // the groups by their first name; those with none
  size_t alapDb_ = 0;                   // the names of cl(∅)
};

// The keys and the candidates of a cover of a sub-schema R, with no name
// in cl(∅), from the left sides within R. Each line's first group with a
// name outside cl(∅) gives its left side less cl(∅): D. A closure from X
// within R that gains a name outside cl(∅) first fires a group whose left
// side, less cl(∅), lies within X, and so does its line's D, which then
// lies within R. So when cl(D) holds R for every D within R, each X within
// R has c(X) = X or c(X) = R (R in BCNF): X is a superkey exactly when it
// is R or holds such a D, and the keys are the minimal D within R, or R
// alone when there is none. The minimal left sides that the subset method
// finds are then exactly K->A, K a key and A in R outside it: c(K) = R,
// each c(K - b) is K - b, not being a superkey; a nonkey superkey X has
// some c(X - b) = R; any other X is closed. So the same tables as the
// subset method's, without a closure per subset.
//
// A key that is no D (R = {A, B, C} with A->X, X,B->C, C->A,B: A,B is a
// key, and A within R does not give R) fails the test: such a sub-schema
// goes to the subset method. Lines with one D share its test: D is filed
// once, under its rarest name, and whether cl(D) holds every name of every
// sub-schema is found once.
class Balok {
 public:
  Balok(const Fuggosegek& d, const Lezaro& L, const std::vector<uint32_t>& szint, const IdSorok& R)
      : d_(d), L0_(L), szint_(szint), semak_(R) {}

  // False when the test fails or L's work ran out (its limit `hatar`); else
  // `tab` gets R's keys and the candidates. `bit` maps R's names to their
  // places, others to -1; `komp` is Egyutt's.
  bool Tablai(IdSor Ri, const std::vector<int>& bit, const std::vector<Id>& komp, uint32_t also,
              uint64_t hatar, Lezaro& L, Tablak& tab) {
    for (Id x : Ri)
      if (L.Alapban(x)) return false;
    if (!kesz_) Epit(L);
    const size_t r = Ri.size();
    const uint32_t teljes = r == 0 ? 0 : static_cast<uint32_t>((uint64_t{1} << r) - 1);
    std::vector<uint32_t>& D = tab.c;
    D.clear();
    tarsak_.assign(r, 0);
    for (size_t b = 0; b < r; ++b)
      for (size_t e = 0; e < r; ++e)
        if (komp[Ri[b]] == komp[Ri[e]]) tarsak_[b] |= 1u << e;
    for (size_t i = 0; i < r && !L.Elfogyott(); ++i)
      for (Id t = sor_[Ri[i]]; t < sor_[Ri[i] + 1]; ++t) {
        const Id g = lista_[t];
        uint32_t m = 0;
        bool benne = true;
        Sajat(g, [&](Id x) {
          benne = benne && bit[x] >= 0;
          if (benne) m |= 1u << bit[x];
        });
        if (L.Munkat(static_cast<size_t>(d_.BalVege(g) - d_.BalEleje(g)) + 1)) return false;
        if (!benne) continue;
        D.push_back(m);
        // The names of R that share a one-name component with one of D are
        // in cl(D) (Egyutt), free; else a closure stopped within a few
        // visits a name, then one closure of D for all sub-schemas, and only
        // when that misses some name, one for R itself.
        uint32_t Z = m;
        for (uint32_t u = m; u != 0; u &= u - 1)
          Z |= tarsak_[static_cast<size_t>(__builtin_ctz(u))];
        if (Z == teljes || mind_[t] == kMind) continue;
        if (mind_[t] == kNemTudni) {
          const uint64_t eddig = L.Munka();
          L.Hatar(std::min(hatar, eddig + kKozel * (r + 1)));
          const bool tartja = Lezarja(g, bit, r, also, L);
          const bool elfogyott = L.Elfogyott();
          L.Hatar(hatar);
          if (tartja) continue;
          if (!elfogyott) return false;
          mind_[t] = MindetLezarja(g, L) ? kMind : kNemMind;
          if (mind_[t] == kMind) continue;
        }
        if (!Lezarja(g, bit, r, also, L)) return false;
      }
    if (L.Elfogyott()) return false;
    // The minimal ones: by size, each kept when no smaller one lies in it.
    std::sort(D.begin(), D.end(),
              [](uint32_t a, uint32_t b) { return __builtin_popcount(a) < __builtin_popcount(b); });
    tab.kulcsok.clear();
    for (uint32_t m : D) {
      bool minimalis = true;
      for (size_t k = 0; k < tab.kulcsok.size() && minimalis; ++k)
        minimalis = (tab.kulcsok[k] & ~m) != 0;
      if (L.Munkat(tab.kulcsok.size() + 1)) return false;
      if (minimalis) tab.kulcsok.push_back(m);
    }
    if (tab.kulcsok.empty()) tab.kulcsok.push_back(teljes);
    tab.jeloltek.clear();
    for (uint32_t k : tab.kulcsok)
      for (uint32_t a = teljes & ~k; a != 0; a &= a - 1) tab.jeloltek.push_back({k, a & (~a + 1)});
    return !L.Munkat(tab.jeloltek.size());
  }

 private:
  static constexpr uint8_t kNemTudni = 0, kMind = 1, kNemMind = 2;
  // A closure of D for R alone gets this many visits per name of R.
  static constexpr uint64_t kKozel = 64;

  template <typename Nev>
  void Sajat(Id g, Nev&& nev) const {
    for (const Id* p = d_.BalEleje(g); p != d_.BalVege(g); ++p)
      if (!L0_.Alapban(*p)) nev(*p);
  }

  bool MindetLezarja(Id g, Lezaro& L) {
    L.Kezd(mindAlso_);
    size_t bent = 0;
    auto uj = [&](Id y) { return mindben_[y] && ++bent == mindDb_; };
    bool mind = mindDb_ == 0;
    for (const Id* p = d_.BalEleje(g); p != d_.BalVege(g) && !mind; ++p) mind = L.Hozzaad(*p, uj);
    return mind && !L.Elfogyott();
  }

  bool Lezarja(Id g, const std::vector<int>& bit, size_t r, uint32_t also, Lezaro& L) {
    L.Kezd(also);
    size_t bent = 0;
    auto uj = [&](Id y) { return bit[y] >= 0 && ++bent == r; };
    bool tartja = r == 0;
    for (const Id* p = d_.BalEleje(g); p != d_.BalVege(g) && !tartja; ++p)
      tartja = L.Hozzaad(*p, uj);
    return tartja && !L.Elfogyott();
  }

  // Files each line's D once, however many lines have it, under its name
  // in fewest of them.
  void Epit(Lezaro& L) {
    kesz_ = true;
    const size_t N = szint_.size();
    mindben_.assign(N, 0);
    mindDb_ = 0;
    mindAlso_ = kNincs;
    std::vector<Id> nevek;
    for (const auto& R : semak_)
      for (Id x : R)
        if (!mindben_[x] && !L.Alapban(x)) {
          mindben_[x] = 1;
          nevek.push_back(x);
          ++mindDb_;
          mindAlso_ = std::min(mindAlso_, szint_[x]);
        }
    if (mindAlso_ == kNincs) mindAlso_ = 0;
    KulonBalok balok(d_, L0_, N);
    for (size_t q = 0; q < nevek.size() && !L.Elfogyott(); ++q)
      for (const Id* p = d_.index.Eleje(nevek[q]); p != d_.index.Vege(nevek[q]); ++p) {
        const Id g = *p;
        // Each D once: from its first own name outside cl(∅), when every
        // group before it on the line has only names in cl(∅), and each of
        // its names is in some sub-schema (else it lies within none).
        const Id* p0 = d_.BalEleje(g);
        while (L.Alapban(*p0)) ++p0;
        L.Munkat(static_cast<size_t>(p0 - d_.BalEleje(g)) + 1);
        if (*p0 != nevek[q]) continue;
        bool benne = true;
        Sajat(g, [&](Id x) { benne = benne && mindben_[x]; });
        L.Munkat(static_cast<size_t>(d_.BalVege(g) - d_.BalEleje(g)));
        if (!benne) continue;
        bool tiszta = true;
        for (Id e = d_.elozo[g]; e != kNincs && tiszta; e = d_.elozo[e]) {
          Sajat(e, [&](Id) { tiszta = false; });
          L.Munkat(static_cast<size_t>(d_.BalVege(e) - d_.BalEleje(e)) + 1);
        }
        if (tiszta) balok.Tesz(g, L);
      }
    balok.Iktat(sor_, lista_);
    const std::vector<Id>& elso = balok.Elso();
    for (Id g : elso) L.Munkat(2 * static_cast<size_t>(d_.BalVege(g) - d_.BalEleje(g)));
    mind_.assign(elso.size(), kNemTudni);
  }

  const Fuggosegek& d_;
  const Lezaro& L0_;
  const std::vector<uint32_t>& szint_;
  const IdSorok& semak_;
  bool kesz_ = false;
  std::vector<uint32_t> tarsak_;
  // The groups of each D by name: lista_[sor_[x] .. sor_[x + 1]) for name
  // x; per D whether cl(D) holds the names of all sub-schemas (mindben_,
  // mindDb_ of them outside cl(∅), none below level mindAlso_).
  std::vector<Id> sor_, lista_;
  std::vector<uint8_t> mind_, mindben_;
  size_t mindDb_ = 0;
  uint32_t mindAlso_ = 0;
};

// Below this many names the subset method's 2^r closures cost little more
// than the test by left sides.
constexpr size_t kBalokNevek = 8;
// From this many names the names that closures can gain are found first,
// within this many visits per subset.
constexpr size_t kNyerhetoNevek = 3;
constexpr uint64_t kNyerhetoMunka = 16;

std::string Kimerult(uint64_t korlat) {
  return "the projections' closures reached their limit of " + Ezresekkel(korlat) +
         " dependency visits";
}

}  // namespace

// Each sub-schema of at most kVetuletKorlat names by the subset method,
// first within its share, with closures under the whole of F: names of
// R that share a one-name component with a name of X start the closure
// (each is in cl(X), as Egyutt shows; on a ring of one-name dependencies
// every c(X) with X nonempty is R without a closure), and a closure stops
// once it holds R. When the share runs out, again over the part of F
// that reaches back into R (Resz), with a floor of work of its own
// beside the shared pool: 2^r × (the part's size + r), enough for every
// closure, when the part is found within kVetuletResz. Past both, or past
// kVetuletKorlat names, a sub-schema shown in BCNF gets its cover from
// its keys (BcnfVetulet); else one of r < kVetuletKorlat names looks for
// its part again, within kVetuletResz × 2^(kVetuletKorlat - r), its floor
// then as above. No path changes a c(X), so where two decide,
// they give the same keys, and the subset method the same cover. Before
// all that, one shown in BCNF of kBalokNevek names or more is tried by the
// left sides within it (Balok), which fills the subset method's tables
// exactly where it decides, within a pool of its own. One of more names,
// not so covered, that is closed under F is projected from F's minimal
// cover (Zart), within a third pool.
VetuletTar Vetuletek(const Fuggosegek& d, Lezaro& L, const std::vector<uint32_t>& szint,
                     const IdSorok& R, const std::vector<uint8_t>& bcnf, uint64_t korlat,
                     uint64_t& munka, const Baloldalak* fedes, size_t nevKorlat) {
  VetuletTar ki;
  ki.Foglal(R.size());
  size_t nevDbOssz = 0;
  for (const auto& Ri : R) nevDbOssz += Ri.size();
  const uint64_t eleje = L.Munka();
  Tablak tablak;
  std::vector<int> bit(szint.size(), -1);
  const std::vector<Id> komp = R.empty() ? std::vector<Id>() : Egyutt(d, L, szint.size());
  std::unique_ptr<Resz> resz;
  std::vector<uint32_t> tarsak;
  size_t eddig = 0;
  uint64_t padloOssz = 0;  // the work done within the floors, outside the pool
  // The second looks for a part, with their floors, share one more pool of
  // the default size, whatever `korlat` is: each may cost up to the whole
  // of F, so without it many small sub-schemas around one hub would cost
  // their number times F.
  const uint64_t masodikKorlat =
      kVetuletMunka + kVetuletEgysegenkent * (d.bal.size() + d.jobb.size() + szint.size());
  uint64_t masodikOssz = 0;
  // The test by the left sides within a sub-schema has a pool of its own,
  // outside the shares; once spent, it is not tried again.
  const uint64_t balKorlat =
      kVetuletBalok + kVetuletBalokEgysegenkent * (d.bal.size() + d.jobb.size() + szint.size());
  uint64_t balOssz = 0;
  bool balKimerult = false;
  std::unique_ptr<Balok> balok;
  // The closed ones beyond nevKorlat names: a pool of their own, outside
  // the shares, so that the others' shares stay as they were.
  const uint64_t zartKorlat =
      kVetuletZart + kVetuletEgysegenkent * (d.bal.size() + d.jobb.size() + szint.size());
  uint64_t zartOssz = 0;
  std::unique_ptr<Zart> zart;
  Csr jobbbol;  // per name, the groups with it on their right side (Nyerheto's)
  // Per name: on some right side (BcnfVetulet's), made at its first call.
  std::vector<uint8_t> jobbon;
  auto bcnfbol = [&](IdSor Ri, uint32_t also, uint64_t hatar) {
    if (jobbon.empty()) {
      jobbon.assign(szint.size(), 0);
      for (Id y : d.jobb) jobbon[y] = 1;
    }
    return BcnfVetulet(d, L, Ri, also, jobbon, hatar, ki);
  };
  for (size_t i = 0; i < R.size(); ++i, ki.Lezar()) {
    const IdSor Ri = R[i];
    const size_t r = Ri.size();
    eddig += r;
    uint32_t also = kNincs;
    for (Id x : Ri) also = std::min(also, szint[x]);
    const bool bcnfben = i < bcnf.size() && bcnf[i] != 0;
    if (bcnfben && r >= kBalokNevek && r <= nevKorlat && !balKimerult) {
      if (!balok) balok = std::make_unique<Balok>(d, L, szint, R);
      const uint64_t elotte = L.Munka();
      const uint64_t balHatar = elotte + (balKorlat - balOssz);
      L.Hatar(balHatar);
      for (size_t b = 0; b < r; ++b) bit[Ri[b]] = static_cast<int>(b);
      const bool megvan =
          balok->Tablai(Ri, bit, komp, also, balHatar, L, tablak) && Befejez(Ri, L, tablak, ki);
      for (Id x : Ri) bit[x] = -1;
      balKimerult = L.Elfogyott();
      L.Hatar(std::numeric_limits<uint64_t>::max());
      balOssz += L.Munka() - elotte;
      if (megvan) continue;
      ki.Elvet();
    }
    // Its share: korlat × (the names up to it) / (all names), less what
    // those before it used.
    const uint64_t sajat =
        nevDbOssz == 0 ? korlat
                       : korlat / nevDbOssz * eddig + korlat % nevDbOssz * eddig / nevDbOssz;
    const uint64_t hatar = eleje + sajat + padloOssz + balOssz + zartOssz;
    L.Hatar(hatar);
    if (r > nevKorlat) {
      if (bcnfben && bcnfbol(Ri, also, hatar)) continue;
      ki.Elvet();
      Zart::Eredmeny z = Zart::kNem;
      if (fedes != nullptr && zartOssz < zartKorlat) {
        if (!zart) zart = std::make_unique<Zart>(*fedes, L, szint.size());
        const uint64_t elotte = L.Munka();
        const uint64_t zartHatar = elotte + (zartKorlat - zartOssz);
        L.Hatar(zartHatar);
        for (size_t b = 0; b < r; ++b) bit[Ri[b]] = static_cast<int>(b);
        z = zart->Vetit(d, L, Ri, bit, zartHatar, ki);
        for (Id x : Ri) bit[x] = -1;
        zartOssz += L.Munka() - elotte;
        L.Hatar(hatar);
        if (z == Zart::kIgen) continue;
        ki.Elvet();
      }
      if (z == Zart::kElfogyott)
        ki.Hiany("closed under the dependencies, but its projection from their minimal cover " +
                 std::string("reached its limit of ") + Ezresekkel(zartKorlat) +
                 " names and dependency visits");
      else
        ki.Hiany(bcnfben ? Kimerult(korlat)
                         : std::to_string(r) + " names, above the limit of " +
                               std::to_string(nevKorlat) + " for projecting");
      continue;
    }
    for (size_t b = 0; b < r; ++b) bit[Ri[b]] = static_cast<int>(b);
    const uint32_t teljes = r == 0 ? 0 : static_cast<uint32_t>((uint64_t{1} << r) - 1);
    uint32_t alap = 0;
    for (size_t b = 0; b < r; ++b)
      if (L.Alapban(Ri[b])) alap |= 1u << b;
    tarsak.assign(r, 0);
    for (size_t b = 0; b < r; ++b)
      for (size_t e = 0; e < r; ++e)
        if (komp[Ri[b]] == komp[Ri[e]]) tarsak[b] |= 1u << e;
    auto egesz = [&](uint32_t m, uint32_t alatta) {
      uint32_t Z = alatta;
      for (uint32_t t = m; t != 0; t &= t - 1) Z |= tarsak[static_cast<size_t>(__builtin_ctz(t))];
      if (Z != teljes) {
        L.Kezd(also);
        auto uj = [&](Id y) {
          if (bit[y] >= 0) Z |= 1u << bit[y];
          return Z == teljes;
        };
        for (size_t b = 0; b < r && Z != teljes && !L.Elfogyott(); ++b)
          if (m >> b & 1) L.Hozzaad(Ri[b], uj);
      }
      return Z;
    };
    uint32_t nyelo = 0;
    for (size_t b = 0; b < r; ++b)
      if (d.index.Hossz(Ri[b]) == 0) nyelo |= 1u << b;
    // Two names cost two closures, as much as the test that would spare them.
    uint32_t nyerheto = teljes;
    if (r >= kNyerhetoNevek) {
      if (jobbbol.kezd.empty())
        jobbbol.Epit(szint.size(), [&](auto&& par) {
          for (size_t g = 0; g < d.Db(); ++g)
            for (const Id* q = d.JobbEleje(g); q != d.JobbVege(g); ++q) par(*q, static_cast<Id>(g));
        });
      nyerheto = Nyerheto(d, L, Ri, bit, also, jobbbol, kNyerhetoMunka << r, hatar, teljes);
    }
    const bool megvan = Reszhalmazok(Ri, alap, nyelo, nyerheto, L, egesz, tablak, ki);
    for (Id x : Ri) bit[x] = -1;
    if (megvan) continue;
    // The floor: over the part of F that reaches back into R.
    ki.Elvet();
    const uint64_t padloEleje = L.Munka();
    if (!resz) resz = std::make_unique<Resz>(d, L, szint);
    uint64_t koltseg = 0;
    bool kicsi = resz->Epit(Ri, kVetuletResz, koltseg);
    L.Hatar(std::numeric_limits<uint64_t>::max());
    L.Munkat(koltseg);
    uint64_t padlo = (uint64_t{1} << r) * ((kicsi ? resz->Meret() : kVetuletResz) + r);
    auto reszen = [&] {
      L.Hatar(L.Munka() + padlo);
      return Reszhalmazok(
          Ri, alap, resz->Nyelok(r), teljes, L,
          [&](uint32_t m, uint32_t alatta) { return resz->Lezar(m, alatta, teljes, L); }, tablak,
          ki);
    };
    bool kesz = kicsi && reszen();
    if (!kesz && bcnfben) {
      ki.Elvet();
      kesz = bcnfbol(Ri, also, L.Munka() + padlo);
    }
    // Fewer names, a larger part: its looks up to kVetuletResz × 2^(20 - r),
    // so that the floor stays within what 20 names with a part of
    // kVetuletResz may cost, all within the second pool.
    const uint64_t nagyResz = kVetuletResz << (kVetuletKorlat - r);
    bool masodikKifogyott = false;
    if (!kesz && !kicsi && nagyResz > kVetuletResz) {
      ki.Elvet();
      L.Hatar(std::numeric_limits<uint64_t>::max());
      const uint64_t elotte = L.Munka();
      const uint64_t maradt = masodikOssz < masodikKorlat ? masodikKorlat - masodikOssz : 0;
      kicsi = maradt != 0 && resz->Epit(Ri, std::min(nagyResz, maradt), koltseg);
      if (maradt != 0) L.Munkat(koltseg);
      masodikKifogyott = !kicsi && maradt < nagyResz;
      if (kicsi) {
        padlo = (uint64_t{1} << r) * (resz->Meret() + r);
        masodikKifogyott = padlo > maradt - std::min(maradt, koltseg);
        kesz = !masodikKifogyott && reszen();
      }
      masodikOssz += L.Munka() - elotte;
    }
    padloOssz += L.Munka() - padloEleje;
    if (kesz) continue;
    ki.Elvet();
    if (masodikKifogyott)
      ki.Hiany(Kimerult(korlat) + ", and the second looks for the dependencies that reach back " +
               "into sub-schemas reached their limit of " + Ezresekkel(masodikKorlat) +
               " looks and visits");
    else if (kicsi)
      ki.Hiany(Kimerult(korlat) + ", and this sub-schema's floor of " + Ezresekkel(padlo));
    else
      ki.Hiany(Kimerult(korlat) + ", and the dependencies that reach back into it need more than " +
               Ezresekkel(std::max(nagyResz, kVetuletResz)) + " looks to find");
  }
  munka = L.Munka() - eleje;
  return ki;
}

const std::string& VetuletTar::Ok(size_t i) const {
  static const std::string kUres;
  const size_t h = OkHely(i);
  return h == okok_.size() ? kUres : okok_[h];
}

size_t VetuletTar::OkHely(size_t i) const {
  const auto p = std::lower_bound(hianyok_.begin(), hianyok_.end(),
                                  std::pair<uint32_t, uint32_t>{static_cast<uint32_t>(i), 0});
  return p != hianyok_.end() && p->first == i ? p->second : okok_.size();
}

Vetulet VetuletTar::Egy(size_t i) const {
  Vetulet v;
  v.van = Van(i);
  v.ok = Ok(i);
  for (size_t k = 0; k < KulcsDb(i); ++k)
    v.kulcsok.emplace_back(Eleje(Kulcs(i, k)), Vege(Kulcs(i, k)));
  for (size_t t = 0; t < FedesDb(i); ++t) {
    const Tag& g = Fedes(i, t);
    v.fedes.push_back({std::vector<Id>(Eleje(g.bal), Vege(g.bal)), g.jobb});
  }
  return v;
}

size_t VetuletTar::Bajt() const {
  size_t b = nevek_.capacity() * sizeof(Id) + kulcsok_.capacity() * sizeof(Tartomany) +
             tagok_.capacity() * sizeof(Tag) +
             (kulcsKezd_.capacity() + fedesKezd_.capacity()) * sizeof(uint32_t) +
             hianyok_.capacity() * sizeof(hianyok_[0]) + okok_.capacity() * sizeof(std::string) +
             elozobol_.capacity() * sizeof(uint32_t);
  for (const std::string& o : okok_) b += o.capacity();
  return b;
}

// Offsets of 32 bits: 2^32 names would take 16 GiB, past any input that fits.
VetuletTar::Tartomany VetuletTar::Nevekbe(const Id* b, const Id* e) {
  const uint32_t kezd = NevDb();
  nevek_.insert(nevek_.end(), b, e);
  return {kezd, NevDb() - kezd};
}

void VetuletTar::Elvet() {
  nevek_.resize(nyitottNev_);
  kulcsok_.resize(kulcsKezd_.back());
  tagok_.resize(fedesKezd_.back());
  while (!elozobol_.empty() && elozobol_.back() >= fedesKezd_.back()) elozobol_.pop_back();
}

void VetuletTar::ElozobolTesz(Tartomany bal, Id jobb) {
  elozobol_.push_back(static_cast<uint32_t>(tagok_.size()));
  tagok_.push_back({bal, jobb});
}

bool VetuletTar::Elozobol(size_t i, size_t t) const {
  return std::binary_search(elozobol_.begin(), elozobol_.end(),
                            static_cast<uint32_t>(fedesKezd_[i] + t));
}

void VetuletTar::Hiany(std::string ok) {
  Elvet();
  if (okok_.empty() || okok_.back() != ok) okok_.push_back(std::move(ok));
  hianyok_.push_back({static_cast<uint32_t>(size()), static_cast<uint32_t>(okok_.size() - 1)});
}

void VetuletTar::Lezar() {
  kulcsKezd_.push_back(static_cast<uint32_t>(kulcsok_.size()));
  fedesKezd_.push_back(static_cast<uint32_t>(tagok_.size()));
  nyitottNev_ = NevDb();
}

void VetuletTar::Foglal(size_t reszsemak) {
  kulcsKezd_.reserve(reszsemak + 1);
  fedesKezd_.reserve(reszsemak + 1);
  kulcsok_.reserve(reszsemak);
}

}  // namespace fuggoseg
