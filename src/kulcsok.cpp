#include "kulcsok.h"

#include <algorithm>
#include <unordered_set>

#include "kiiras.h"
#include "kulcs.h"

namespace fuggoseg {
namespace {

struct NevekHash {
  size_t operator()(const std::vector<Id>& v) const {
    uint64_t h = v.size();
    for (Id x : v) h = Kever(h ^ x);
    return static_cast<size_t>(h);
  }
};

}  // namespace

// Lucchesi and Osborn: for a key K and a dependency X->Y of F with Y
// meeting K, X with K - Y is a superkey; the keys that the superkeys so
// made of the keys found shrink to are all the keys. Each superkey S
// shrinks in the schema's order: a name s drops when the closure of the
// rest holds s (the closure is then that of S). A name on no right side
// never drops, and one on no left side is in no S: the first is in every
// key, the second in none, as neither costs a test.
//
// Closures are under the whole of F, so a derivation may pass through
// names outside the schema. The method needs dependencies over the names
// it lists from, so it lists the keys of V, the schema with O, the names
// outside it on a left side, under F and U->O: a key of V within U is a key
// of U (U->O fires only once U is there), and every key of U is one of V.
// The keys with a name of O are listed on the way and not kept.
//
// Those tests cost |S| closures, each up to the whole of S: quadratic on
// the large keys of random dependencies. A superkey whose square outweighs
// F and the names grows a key within it instead (KulcsA, near-linear),
// and then tests only its names of O, each by one closure. A key of V
// within S:
//  - K is a superkey of V exactly when cl(K) under F holds U: U->O fires
//    only once U is there. So cl(S) under F holds U, and K_A, the key of S
//    under F that KulcsA grows, is one of V: cl(K_A) holds S, so cl(S).
//  - A name a of U in K_A stays in every K within it: a is not in
//    cl(K_A - a), so in no cl(K - a), and U->O cannot give it first.
//  - A name o of O drops when cl of the rest, under F, still holds U, so K
//    stays a superkey of V; kept, the rest did not hold U then, nor o (the
//    growth kept o), and drops after it only shrink the rest: K - o is no
//    superkey at the end either.
KulcsLista MindenKulcs(const Fuggosegek& d, size_t N, const std::vector<Id>& sema,
                       const std::vector<Id>& elso, size_t korlat, uint64_t munka,
                       Szukites szukites) {
  KulcsLista e;
  std::vector<Id> hely(N, kNincs);
  for (size_t i = 0; i < sema.size(); ++i) hely[sema[i]] = static_cast<Id>(i);
  const size_t uDb = sema.size();
  std::vector<Id> O;
  for (Id x : d.bal)
    if (hely[x] == kNincs) {
      hely[x] = Meret32(uDb + O.size());
      O.push_back(x);
    }
  auto kint = [&](Id x) { return hely[x] >= uDb; };
  std::vector<uint8_t> derivalt(N, 0);
  for (Id y : d.jobb) derivalt[y] = 1;
  Csr jobbbol;
  jobbbol.Epit(N, [&](auto&& par) {
    for (size_t g = 0; g < d.Db(); ++g)
      for (const Id* q = d.JobbEleje(g); q != d.JobbVege(g); ++q) par(*q, static_cast<Id>(g));
  });

  Lezaro L(d, N);
  L.Alap({});
  size_t uAlapban = 0;
  for (Id x : sema) uAlapban += L.Alapban(x);
  const uint64_t eleje = L.Munka();
  L.Hatar(eleje + munka);

  std::vector<uint8_t> ki(N, 0);  // dropped from the superkey being shrunk
  // The key within S (sorted by hely), or empty when the work ran out.
  auto szukit = [&](std::vector<Id>& S) {
    for (Id s : S) ki[s] = 0;
    for (Id s : S) {
      if (!kint(s) && !derivalt[s]) continue;
      L.Kezd();
      size_t uBent = uAlapban;
      auto uj = [&](Id y) {
        if (y == s) return true;
        return kint(s) && hely[y] < uDb && ++uBent == uDb;
      };
      bool elerte = L.Bent(s);
      for (size_t t = 0; t < S.size() && !elerte; ++t)
        if (S[t] != s && !ki[S[t]] && !L.Munkat(1)) elerte = L.Hozzaad(S[t], uj);
      if (L.Elfogyott()) return false;
      if (elerte) ki[s] = 1;
    }
    size_t j = 0;
    for (Id s : S)
      if (!ki[s]) S[j++] = s;
    S.resize(j);
    return true;
  };
  // The growth's tables and its closure: up to the names and F in all.
  const uint64_t novesAra = N + d.Db() + d.bal.size() + d.jobb.size();
  auto novel = [&](std::vector<Id>& S) {
    if (L.Munkat(novesAra)) return false;
    KulcsEredmeny k = KulcsA(d, N, S, eleje + munka - L.Munka());
    // Short of its limit it is complete: past it, so is the listing's.
    if (L.Munkat(k.munka) || !k.teljes) return false;
    S = std::move(k.kulcs);
    for (Id s : S) ki[s] = 0;
    for (Id o : S) {
      if (!kint(o)) continue;
      L.Kezd();
      size_t uBent = uAlapban;
      auto uj = [&](Id y) { return hely[y] < uDb && ++uBent == uDb; };
      bool elerte = uBent == uDb;
      for (size_t t = 0; t < S.size() && !elerte; ++t)
        if (S[t] != o && !ki[S[t]] && !L.Munkat(1)) elerte = L.Hozzaad(S[t], uj);
      if (L.Elfogyott()) return false;
      if (elerte) ki[o] = 1;
    }
    size_t j = 0;
    for (Id s : S)
      if (!ki[s]) S[j++] = s;
    S.resize(j);
    return true;
  };
  auto kulcsra = [&](std::vector<Id>& S) {
    const bool no = szukites == Szukites::kNovesztve || (szukites == Szukites::kMeretSzerint &&
                                                         uint64_t{S.size()} * S.size() > novesAra);
    return no ? novel(S) : szukit(S);
  };
  auto rendez = [&](std::vector<Id>& S) {
    std::sort(S.begin(), S.end(), [&](Id a, Id b) { return hely[a] < hely[b]; });
  };

  std::vector<std::vector<Id>> talalt{elso};  // keys of V, in the order found
  rendez(talalt[0]);
  std::unordered_set<std::vector<Id>, NevekHash> kulcsLatott{talalt[0]}, jeloltLatott;
  size_t uKulcs = 1;
  std::vector<uint32_t> yJel(N, 0), gJel(d.Db(), 0);
  uint32_t yKor = 0;
  std::vector<Id> S;
  bool vege = false;
  for (size_t i = 0; i < talalt.size() && !vege; ++i) {
    const uint32_t kor = static_cast<uint32_t>(i + 1);
    bool kintVan = false;
    for (Id x : talalt[i]) kintVan = kintVan || kint(x);
    // The dependencies of F with a right side in K, then U->O.
    std::vector<Id> fuggek;
    for (Id A : talalt[i])
      for (const Id* g = jobbbol.Eleje(A); g != jobbbol.Vege(A); ++g)
        if (gJel[*g] != kor) {
          gJel[*g] = kor;
          fuggek.push_back(*g);
        }
    const size_t db = fuggek.size() + (kintVan ? 1 : 0);
    for (size_t t = 0; t < db && !vege; ++t) {
      S.clear();
      if (t == fuggek.size()) {
        S = sema;
      } else {
        const Id g = fuggek[t];
        ++yKor;
        for (const Id* q = d.JobbEleje(g); q != d.JobbVege(g); ++q) yJel[*q] = yKor;
        for (Id x : talalt[i])
          if (yJel[x] != yKor) S.push_back(x);
        d.Bal(g, [&](Id x) {
          S.push_back(x);
          return true;
        });
        rendez(S);
        S.erase(std::unique(S.begin(), S.end()), S.end());
      }
      if (L.Munkat(S.size()) || !jeloltLatott.insert(S).second) {
        vege = L.Elfogyott();
        continue;
      }
      ++e.szukitve;
      if (!kulcsra(S)) {
        vege = true;
        break;
      }
      if (!kulcsLatott.insert(S).second) continue;
      const bool uBen = std::none_of(S.begin(), S.end(), kint);
      if (uBen && ++uKulcs > korlat) {
        e.teljes = false;
        e.ok = "the listing stopped at its bound of " + Ezresekkel(korlat) + " keys";
        vege = true;
        break;
      }
      talalt.push_back(S);
    }
  }
  if (L.Elfogyott()) {
    e.teljes = false;
    e.ok = "the listing reached its limit of " + Ezresekkel(munka) + " dependency visits and names";
  }
  e.munka = L.Munka() - eleje;
  e.talalt = talalt.size();
  for (auto& K : talalt)
    if (std::none_of(K.begin(), K.end(), kint)) e.kulcsok.push_back(std::move(K));
  std::sort(e.kulcsok.begin(), e.kulcsok.end(),
            [&](const std::vector<Id>& a, const std::vector<Id>& b) {
              if (a.size() != b.size()) return a.size() < b.size();
              return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                  [&](Id x, Id y) { return hely[x] < hely[y]; });
            });
  return e;
}

}  // namespace fuggoseg
