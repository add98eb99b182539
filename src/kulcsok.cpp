#include "kulcsok.h"

#include <algorithm>
#include <memory>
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

uint64_t NovesAra(const Fuggosegek& d, size_t N) {
  return N + d.Db() + d.bal.size() + d.jobb.size();
}

}  // namespace

bool KulcsotNoveszt(const Fuggosegek& d, size_t N, size_t meret) {
  return uint64_t{meret} * meret > NovesAra(d, N);
}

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
// it lists from, so it lists the keys of V, the schema with O, under F'
// and U->O. F' is the part of F that can fire in a closure of names of U:
// the dependencies whose left side lies within cl(U), as cl(X) is within
// cl(U) for X within U, and so for X within cl(U); O is the names outside
// U on their left sides. The others fire in no closure of names of V
// either, so leaving them out changes none of those closures, and their
// left names outside cl(U) would only make keys of V with a name of O. A
// key of V within U is a key of U (U->O fires only once U is there), and
// every key of U is one of V. The keys with a name of O are listed on the
// way and not kept.
//
// The order: the superkeys within U (X within U, and Y holding every name
// of O in K) shrink to keys of U, so they all go first, from every key
// as it is found, before the next superkey with a name of O. Every
// superkey of every key of V is still shrunk, once, so a complete listing
// is the same, and a bounded one spends its work on keys of U first.
//
// Those tests cost |S| closures, each up to the whole of S: quadratic on
// the large keys of random dependencies. A superkey whose square outweighs
// F and the names grows a key within it instead (KulcsNoveszto,
// near-linear), and then tests only its names of O, each by one closure.
// Every superkey holds M, the names of U on no right side (they are in
// every key of V, and Y misses them), so the growths share cl(M) as their
// base and each costs what it enters past it. A key of V within S:
//  - K is a superkey of V exactly when cl(K) under F holds U: U->O fires
//    only once U is there. So cl(S) under F holds U, and K_A, the key of S
//    under F that the growth gives, is one of V: cl(K_A) holds S, so cl(S).
//  - A name a of U in K_A stays in every K within it: a is not in
//    cl(K_A - a), so in no cl(K - a), and U->O cannot give it first.
//  - A name o of O drops when cl of the rest, under F, still holds U, so K
//    stays a superkey of V; kept, the rest did not hold U then, nor o (the
//    growth kept o), and drops after it only shrink the rest: K - o is no
//    superkey at the end either.
KulcsLista MindenKulcs(const Fuggosegek& d, size_t N, const std::vector<Id>& sema,
                       const std::vector<Id>& elso, size_t korlat, uint64_t munka,
                       Szukites szukites, KulcsNoveszto* kapott) {
  KulcsLista e;
  std::vector<Id> hely(N, kNincs);
  for (size_t i = 0; i < sema.size(); ++i) hely[sema[i]] = static_cast<Id>(i);
  const size_t uDb = sema.size();
  auto kint = [&](Id x) { return hely[x] >= uDb; };

  Lezaro L(d, N);
  L.Alap({});
  size_t uAlapban = 0;
  for (Id x : sema) uAlapban += L.Alapban(x);
  const uint64_t eleje = L.Munka();
  L.Hatar(eleje + munka);

  // F': a group fires in cl(U) when its own names are there and the
  // line's group before it fired. With every left name in U, that is all
  // of F, without the closure.
  std::vector<uint8_t> tuzel(d.Db(), 1);
  if (std::any_of(d.bal.begin(), d.bal.end(), kint)) {
    L.Kezd();
    for (Id x : sema) L.Hozzaad(x, [](Id) { return false; });
    for (size_t g = 0; g < d.Db(); ++g) {
      if (d.elozo[g] != kNincs) continue;
      bool bent = true;
      for (Id h = static_cast<Id>(g); h != kNincs; h = d.kovetkezo[h]) {
        bent = bent && std::all_of(d.BalEleje(h), d.BalVege(h), [&](Id x) { return L.Bent(x); });
        tuzel[h] = bent;
      }
    }
  }
  std::vector<Id> O;
  for (size_t g = 0; g < d.Db(); ++g)
    if (tuzel[g])
      for (const Id* b = d.BalEleje(g); b != d.BalVege(g); ++b)
        if (hely[*b] == kNincs) {
          hely[*b] = Meret32(uDb + O.size());
          O.push_back(*b);
        }
  std::vector<uint8_t> derivalt(N, 0);
  for (size_t g = 0; g < d.Db(); ++g)
    if (tuzel[g])
      for (const Id* q = d.JobbEleje(g); q != d.JobbVege(g); ++q) derivalt[*q] = 1;
  Csr jobbbol;
  jobbbol.Epit(N, [&](auto&& par) {
    for (size_t g = 0; g < d.Db(); ++g)
      if (tuzel[g])
        for (const Id* q = d.JobbEleje(g); q != d.JobbVege(g); ++q) par(*q, static_cast<Id>(g));
  });
  // The growths' base: the names of U on no right side of F at all.
  const std::vector<Id> M = Fuggetlenek(d, N, sema);
  if (kapott != nullptr && kapott->Alap() != M) kapott = nullptr;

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
  // The growth's tables and its base closure: up to the names and F in
  // all, once.
  const uint64_t novesAra = NovesAra(d, N);
  std::unique_ptr<KulcsNoveszto> sajat;
  KulcsNoveszto* noveszto = kapott;
  auto novel = [&](std::vector<Id>& S) {
    if (noveszto == nullptr) {
      if (L.Munkat(novesAra)) return false;
      sajat = std::make_unique<KulcsNoveszto>(d, N, M);
      noveszto = sajat.get();
    }
    KulcsEredmeny k = noveszto->Kulcs(S, eleje + munka - L.Munka());
    // Short of its limit it is complete: past it, so is the listing's.
    if (L.Munkat(k.munka + k.lezaras) || !k.teljes) return false;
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
    const bool no = szukites == Szukites::kNovesztve ||
                    (szukites == Szukites::kMeretSzerint && KulcsotNoveszt(d, N, S.size()));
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
  uint32_t yKor = 0, gKor = 0;
  // A key's superkeys: the dependencies of F' with a right side in K, then
  // U->O when K has a name of O (kNincs).
  struct Jeloltek {
    size_t i = 0;
    std::vector<Id> fuggek;
    size_t kintDb = 0;
  };
  auto jeloltek = [&](size_t i, Jeloltek& j) {
    j.i = i;
    j.fuggek.clear();
    j.kintDb = 0;
    ++gKor;
    for (Id A : talalt[i]) {
      j.kintDb += kint(A);
      for (const Id* g = jobbbol.Eleje(A); g != jobbbol.Vege(A); ++g)
        if (gJel[*g] != gKor) {
          gJel[*g] = gKor;
          j.fuggek.push_back(*g);
        }
    }
    if (j.kintDb != 0) j.fuggek.push_back(kNincs);
  };
  // Whether the superkey of g lies within U: a look at X and Y, less than
  // making the superkey, which is counted.
  auto ubenMarad = [&](const Jeloltek& j, Id g) {
    if (g == kNincs) return true;
    size_t kintY = 0;
    for (const Id* q = d.JobbEleje(g); q != d.JobbVege(g); ++q)
      kintY += kint(*q) && std::binary_search(talalt[j.i].begin(), talalt[j.i].end(), *q,
                                              [&](Id a, Id b) { return hely[a] < hely[b]; });
    if (kintY != j.kintDb) return false;
    bool ben = true;
    d.Bal(g, [&](Id x) {
      ben = !kint(x);
      return ben;
    });
    return ben;
  };
  std::vector<Id> S;
  bool vege = L.Elfogyott();
  // The superkey of g from key i, shrunk; a new key joins those found.
  auto jelolt = [&](size_t i, Id g) {
    S.clear();
    if (g == kNincs) {
      S = sema;
    } else {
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
      return;
    }
    ++e.szukitve;
    if (!kulcsra(S)) {
      vege = true;
      return;
    }
    if (!kulcsLatott.insert(S).second) return;
    const bool uBen = std::none_of(S.begin(), S.end(), kint);
    if (uBen && ++uKulcs > korlat) {
      e.teljes = false;
      e.ok = "the listing stopped at its bound of " + Ezresekkel(korlat) + " keys";
      vege = true;
      return;
    }
    talalt.push_back(S);
  };
  // The superkeys within U of each key as it is found; between them, those
  // with a name of O one at a time, key by key.
  Jeloltek belso, kulso;
  size_t kovetkezo = 0, t1 = 0;
  bool kulsoKesz = false;
  while (!vege && !L.Elfogyott()) {
    if (kovetkezo < talalt.size()) {
      jeloltek(kovetkezo, belso);
      ++kovetkezo;
      for (size_t t = 0; t < belso.fuggek.size() && !vege; ++t)
        if (ubenMarad(belso, belso.fuggek[t])) jelolt(belso.i, belso.fuggek[t]);
      continue;
    }
    if (!kulsoKesz) {
      if (kulso.i >= talalt.size()) break;
      jeloltek(kulso.i, kulso);
      kulsoKesz = true;
      t1 = 0;
    }
    if (t1 == kulso.fuggek.size()) {
      ++kulso.i;
      kulsoKesz = false;
      continue;
    }
    const Id g = kulso.fuggek[t1++];
    if (!ubenMarad(kulso, g)) jelolt(kulso.i, g);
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
