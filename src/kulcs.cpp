#include "kulcs.h"

namespace fuggoseg {

constexpr size_t kEgyLepesBal = 16;

// A key of `sema` (distinct names) under F, or a superkey when `munka`
// runs out. M, the underivable names, are in every superkey. S is what a
// greedy pass over the schema in order adds to cl(M), thinned by a pass over
// S backwards: M with S is a superkey, found by two incremental closures.
// Then S shrinks in its order: a name drops when the rest still gives it.
// The base of the closures is cl(M and the names of S already kept), grown
// by one name at each keep, so each test starts from that saved state, adds
// only the names not yet decided and stops as soon as the dropped name
// enters.
KulcsEredmeny KulcsA(const Fuggosegek& d, size_t N, const std::vector<Id>& sema, uint64_t munka) {
  std::vector<uint8_t> derivalt(N, 0);
  for (Id y : d.jobb) derivalt[y] = 1;
  std::vector<Id> M;
  for (Id x : sema)
    if (!derivalt[x]) M.push_back(x);
  Lezaro L2(d, N);
  L2.Alap(M);
  L2.Kezd();
  std::vector<Id> S;
  for (Id x : sema)
    if (!L2.Bent(x)) {
      S.push_back(x);
      L2.Hozzaad(x, [](Id) { return false; });
    }
  // A second greedy pass, over S backwards, keeps what the later names of
  // S do not already give: still a superkey with M, often much smaller, at
  // the cost of one closure.
  L2.Kezd();
  std::vector<Id> S2;
  for (size_t t = S.size(); t-- > 0;)
    if (!L2.Bent(S[t])) {
      S2.push_back(S[t]);
      L2.Hozzaad(S[t], [](Id) { return false; });
    }
  S.assign(S2.rbegin(), S2.rend());
  KulcsEredmeny e;
  // The dependencies by their right side, for a test by one step first:
  // a dependency onto S[t] whose left side is in the base or among the
  // names still undecided drops S[t] without a closure.
  Csr jobbbol;
  jobbbol.Epit(N, [&](auto&& par) {
    for (size_t g = 0; g < d.Db(); ++g)
      for (const Id* q = d.JobbEleje(g); q != d.JobbVege(g); ++q) par(*q, static_cast<Id>(g));
  });
  std::vector<Id> hely(N, kNincs);
  for (size_t t = 0; t < S.size(); ++t) hely[S[t]] = static_cast<Id>(t);
  // Names of different components of the dependencies' graph cannot give
  // each other: a test adds only the later names of its own component, so
  // that unrelated tables cost a test of their own size each.
  std::vector<Id> kov(S.size(), kNincs);
  {
    // The names, then a node per group, which joins its own names, its
    // right sides and the line's group before it.
    std::vector<Id> szulo(N + d.Db());
    for (size_t x = 0; x < szulo.size(); ++x) szulo[x] = static_cast<Id>(x);
    auto gyoker = [&](Id x) {
      while (szulo[x] != x) x = szulo[x] = szulo[szulo[x]];
      return x;
    };
    for (size_t g = 0; g < d.Db(); ++g) {
      const Id cs = static_cast<Id>(N + g);
      for (const Id* p = d.BalEleje(g); p != d.BalVege(g); ++p) szulo[gyoker(*p)] = gyoker(cs);
      for (const Id* q = d.JobbEleje(g); q != d.JobbVege(g); ++q) szulo[gyoker(*q)] = gyoker(cs);
      if (d.elozo[g] != kNincs) szulo[gyoker(static_cast<Id>(N + d.elozo[g]))] = gyoker(cs);
    }
    std::vector<Id> utolso(szulo.size(), kNincs);
    for (size_t t = S.size(); t-- > 0;) {
      Id& u = utolso[gyoker(S[t])];
      kov[t] = u;
      u = static_cast<Id>(t);
    }
  }
  // Each name handed to a test counts as a visit, as a test whose names
  // are all in the base already still walks them.
  const uint64_t eleje = L2.Munka();
  L2.Hatar(eleje + munka);
  std::vector<uint8_t> marad(S.size(), 1);
  for (size_t t = 0; t < S.size(); ++t) {
    // (S[t] is never in the base: no name of S follows from M and the names
    // of S before it.)
    bool egyLepes = false;
    // (Only a short left side is looked at: a long one goes to the closure.)
    for (const Id* j = jobbbol.Eleje(S[t]); j != jobbbol.Vege(S[t]) && !egyLepes; ++j) {
      egyLepes = true;
      size_t db = 0;
      d.Bal(*j, [&](Id x) {
        egyLepes = ++db <= kEgyLepesBal && (L2.Alapban(x) || (hely[x] != kNincs && hely[x] > t));
        return egyLepes;
      });
    }
    if (egyLepes) {
      marad[t] = 0;
      continue;
    }
    L2.Kezd();
    auto uj = [&](Id y) { return y == S[t]; };
    bool elerte = false;
    for (Id u = kov[t]; u != kNincs && !elerte && !L2.Elfogyott(); u = kov[u])
      if (!L2.Munkat(1)) elerte = L2.Hozzaad(S[u], uj);
    if (L2.Elfogyott()) {
      e.teljes = false;
      break;
    }
    if (elerte)
      marad[t] = 0;
    else
      L2.AlapBovit(S[t]);
    // (AlapBovit's work counts too.)
    L2.Munkat(0);
  }
  if (L2.Elfogyott()) e.teljes = false;
  e.munka = L2.Munka() - eleje;
  std::vector<uint8_t> kulcsban(N, 0);
  for (Id x : M) kulcsban[x] = 1;
  for (size_t t = 0; t < S.size(); ++t)
    if (marad[t]) kulcsban[S[t]] = 1;
  for (Id x : sema)
    if (kulcsban[x]) e.kulcs.push_back(x);
  return e;
}

}  // namespace fuggoseg
