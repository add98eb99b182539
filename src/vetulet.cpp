#include "vetulet.h"

#include <algorithm>

#include "kiiras.h"

namespace fuggoseg {
namespace {

std::vector<Id> Nevei(const std::vector<Id>& R, uint32_t m) {
  std::vector<Id> v;
  for (size_t i = 0; i < R.size(); ++i)
    if (m >> i & 1) v.push_back(R[i]);
  return v;
}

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

}  // namespace

// c(X) = cl_F(X) ∩ R for every X within R, each by one closure, but where
// X's highest name is in c of the rest already (then c(X) is that). A key
// is an X with c(X) = R and no name that can go; X->A is left-reduced
// exactly when A is in c(X) and in no c(X - b): those, the minimal left
// sides, are a cover of the projection, from which redundant members drop
// in the order above (a member kept is not implied by the others at its
// test, and later drops only shrink them).
//
// Two shortcuts keep c exact. A closure starts from the names of R that
// share a one-name component with a name of X (each is in cl(X), as
// Egyutt shows), and where that is R already none runs: on a ring of
// one-name dependencies every c(X) with X nonempty is R without a closure.
// And a closure stops once it holds all of R, as c(X) ⊆ R can grow no
// further. Neither changes a c(X), so the keys and the cover are those of
// a closure for every subset.
std::vector<Vetulet> Vetuletek(const Fuggosegek& d, Lezaro& L, const std::vector<uint32_t>& szint,
                               const std::vector<std::vector<Id>>& R, uint64_t korlat,
                               uint64_t& munka) {
  std::vector<Vetulet> ki(R.size());
  size_t nevDbOssz = 0;
  for (const auto& Ri : R) nevDbOssz += Ri.size();
  const uint64_t eleje = L.Munka();
  std::vector<uint32_t> c;
  std::vector<int> bit(szint.size(), -1);
  const std::vector<Id> komp = R.empty() ? std::vector<Id>() : Egyutt(d, L, szint.size());
  std::vector<uint32_t> tarsak;
  size_t eddig = 0;
  for (size_t i = 0; i < R.size(); ++i) {
    const std::vector<Id>& Ri = R[i];
    Vetulet& v = ki[i];
    const size_t r = Ri.size();
    eddig += r;
    if (r > kVetuletKorlat) {
      v.van = false;
      v.ok = std::to_string(r) + " names, above the limit of " + std::to_string(kVetuletKorlat) +
             " for projecting";
      continue;
    }
    // Its share: korlat × (the names up to it) / (all names), less what
    // those before it used.
    const uint64_t resz = nevDbOssz == 0
                              ? korlat
                              : korlat / nevDbOssz * eddig + korlat % nevDbOssz * eddig / nevDbOssz;
    L.Hatar(eleje + resz);
    uint32_t also = kNincs;
    for (Id x : Ri) also = std::min(also, szint[x]);
    for (size_t b = 0; b < r; ++b) bit[Ri[b]] = static_cast<int>(b);
    const uint32_t teljes = r == 0 ? 0 : static_cast<uint32_t>((uint64_t{1} << r) - 1);
    uint32_t alap = 0;
    for (size_t b = 0; b < r; ++b)
      if (L.Alapban(Ri[b])) alap |= 1u << b;
    tarsak.assign(r, 0);
    for (size_t b = 0; b < r; ++b)
      for (size_t e = 0; e < r; ++e)
        if (komp[Ri[b]] == komp[Ri[e]]) tarsak[b] |= 1u << e;
    c.assign(size_t{1} << r, 0);
    c[0] = alap;
    for (uint32_t m = 1; m <= teljes && !L.Elfogyott(); ++m) {
      const uint32_t felso = 1u << (31 - __builtin_clz(m));
      if (c[m ^ felso] & felso) {
        c[m] = c[m ^ felso];
        continue;
      }
      uint32_t Z = alap | m;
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
      c[m] = Z;
    }
    if (L.Elfogyott()) {
      for (Id x : Ri) bit[x] = -1;
      v.van = false;
      v.ok = "the projections' closures reached their limit of " + Ezresekkel(korlat) +
             " dependency visits";
      continue;
    }
    std::vector<uint32_t> kulcsok;
    struct Jelolt {
      uint32_t bal;
      uint32_t jobb;  // a bit
    };
    std::vector<Jelolt> jeloltek;
    for (uint32_t m = 0; m <= teljes; ++m) {
      uint32_t alatta = 0;
      for (uint32_t t = m; t != 0; t &= t - 1) alatta |= c[m ^ (t & (~t + 1))];
      bool kulcs = c[m] == teljes;
      for (uint32_t t = m; t != 0 && kulcs; t &= t - 1) kulcs = c[m ^ (t & (~t + 1))] != teljes;
      if (kulcs) kulcsok.push_back(m);
      for (uint32_t a = c[m] & ~m & ~alatta; a != 0; a &= a - 1)
        jeloltek.push_back({m, a & (~a + 1)});
    }
    std::sort(kulcsok.begin(), kulcsok.end(), Elobb);
    std::stable_sort(jeloltek.begin(), jeloltek.end(), [](const Jelolt& a, const Jelolt& b) {
      if (a.bal != b.bal) return Elobb(a.bal, b.bal);
      return a.jobb < b.jobb;
    });
    // The redundancy tests: closures over the members as bit masks.
    std::vector<uint8_t> marad(jeloltek.size(), 1);
    for (size_t j = 0; j < jeloltek.size(); ++j) {
      uint32_t Z = jeloltek[j].bal;
      for (bool valt = true; valt && !(Z & jeloltek[j].jobb);) {
        valt = false;
        for (size_t t = 0; t < jeloltek.size(); ++t)
          if (t != j && marad[t] && (jeloltek[t].bal & ~Z) == 0 && !(Z & jeloltek[t].jobb)) {
            Z |= jeloltek[t].jobb;
            valt = true;
          }
        L.Munkat(jeloltek.size());
      }
      if (Z & jeloltek[j].jobb) marad[j] = 0;
    }
    for (Id x : Ri) bit[x] = -1;
    if (L.Elfogyott()) {
      v.van = false;
      v.ok = "the projections' closures reached their limit of " + Ezresekkel(korlat) +
             " dependency visits";
      continue;
    }
    for (uint32_t k : kulcsok) v.kulcsok.push_back(Nevei(Ri, k));
    for (size_t j = 0; j < jeloltek.size(); ++j)
      if (marad[j])
        v.fedes.push_back(
            {Nevei(Ri, jeloltek[j].bal), Ri[static_cast<size_t>(__builtin_ctz(jeloltek[j].jobb))]});
  }
  munka = L.Munka() - eleje;
  return ki;
}

}  // namespace fuggoseg
