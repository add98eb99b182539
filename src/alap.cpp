/*
 * Inverts the rules' left sides into an index from names to rules, counts for each rule the names
 * it still misses, then runs the closure of the empty set on those same counters, which keep what
 * it subtracted.
 */
#include "alap.h"

namespace fuggoseg {

void Alap::Epit(const Tomor& a, const Csr& reszsemai) {
  if (Kesz()) return;
  const Id n = static_cast<Id>(a.nevDb), m = a.RuleDb();
  szabalyai.Epit(n, [&](auto tesz) {
    for (Id r = 0; r < m; ++r)
      for (Id i = a.NevKezd(r); i < a.szNevVeg[r]; ++i) tesz(a.szNevek[i], r);
  });
  alapDb.resize(m);
  // A continuing rule counts only the names it adds, plus one for the rule before it: with two new
  // names it starts at 3.
  for (Id r = 0; r < m; ++r) alapDb[r] = (a.szNevVeg[r] - a.NevKezd(r)) + a.szFolytat[r];
  SzamolC0(a);
  // Z from the empty set: cl(empty) is in every closure, so each
  // sub-schema adds its share of it, and nothing more follows.
  alapZ.assign(n, 0);
  for (Id x = 0; x < n; ++x) {
    alapZ[x] = c0[x] && reszsemai.Hossz(x) > 0;
    vanAlapZ = vanAlapZ || alapZ[x];
  }
}

void Alap::SzamolC0(const Tomor& a) {
  const Id m = a.RuleDb();
  c0.assign(static_cast<Id>(a.nevDb), 0);
  Vektor<Id> sor;
  auto tuzel = [&](Id r) {
    for (;;) {
      for (Id i = a.JobbKezd(r); i < a.szJobbVeg[r]; ++i) {
        const Id j = a.jobbok[i];
        if (!c0[j]) {
          c0[j] = 1;
          sor.push_back(j);
        }
      }
      if (r + 1 < m && a.szFolytat[r + 1] && --alapDb[r + 1] == 0) {
        ++r;
        continue;
      }
      return;
    }
  };
  // A continuing rule fires only through its predecessor; firing it again here would decrement the
  // next counter twice.
  for (Id r = 0; r < m; ++r)
    if (alapDb[r] == 0 && !a.szFolytat[r]) tuzel(r);
  for (size_t h = 0; h < sor.size(); ++h) {
    const Id x = sor[h];
    for (const Id* p = szabalyai.Eleje(x); p != szabalyai.Vege(x); ++p)
      if (--alapDb[*p] == 0) tuzel(*p);
  }
}

}  // namespace fuggoseg
