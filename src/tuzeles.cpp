#include "tuzeles.h"

#include <algorithm>
#include <cstdint>

namespace fuggoseg {

void Tuzeles::Epit(const Csr& reszsemai, const Alap& alap) {
  // Firing on Z counts only the names that a sub-schema holds and that Z
  // does not hold from the start: the others never take part in a step.
  szamit_.assign(n_, 0);
  for (Id x = 0; x < n_; ++x) szamit_[x] = reszsemai.Hossz(x) > 0 && !alap.alapZ[x];
  // Each rule watches the counted name of its own that the fewest rules
  // wait for, and looks at its other names only when that one joins Z:
  // a hub that many rules wait for costs a chase only the rules that it
  // alone can hold back.
  Vektor<Id> figyelt(m_, kNincs);
  Vektor<uint8_t> feltetel(m_, 0);
  elozo_.assign(m_, 0);
  for (Id r = 0; r < m_; ++r) {
    for (Id i = a_.NevKezd(r); i < a_.szNevVeg[r]; ++i) {
      const Id x = a_.szNevek[i];
      if (szamit_[x] &&
          (figyelt[r] == kNincs || alap.szabalyai.Hossz(x) < alap.szabalyai.Hossz(figyelt[r])))
        figyelt[r] = x;
    }
    // A rule whose left side every Z holds adds nothing that Z lacks, and
    // does not hold back the rule that continues it.
    elozo_[r] = a_.szFolytat[r] && feltetel[r - 1];
    feltetel[r] = figyelt[r] != kNincs || elozo_[r];
  }
  figyeloi_.Epit(n_, [&](auto tesz) {
    for (Id r = 0; r < m_; ++r)
      if (figyelt[r] != kNincs) tesz(figyelt[r], r);
  });
  rJel_.assign(m_, 0);
  rPoz_.assign(m_, 0);
  rAllapot_.assign(m_, 0);
  dinJel_.assign(n_, 0);
  dinFej_.assign(n_, kNincs);
}

void Tuzeles::Latogat(Id r, ZHalmaz& z) {
  for (;;) {
    ++szamlalo_.zSzabaly;
    if (rJel_[r] != z.zKor) {
      rJel_[r] = z.zKor;
      rPoz_[r] = a_.NevKezd(r);
      rAllapot_[r] = 0;
    }
    if (rAllapot_[r] & kTuzelt) return;
    if (!(rAllapot_[r] & kSajat)) {
      // Z only grows within a chase: the names passed stay in it.
      for (Id& i = rPoz_[r]; i < a_.szNevVeg[r]; ++i) {
        ++szamlalo_.zSzabaly;
        const Id x = a_.szNevek[i];
        if (szamit_[x] && !z.Benne(x)) {
          Figyel(x, r, z);
          return;
        }
      }
      rAllapot_[r] |= kSajat;
    }
    // The rule before, once it fires, comes back here.
    if (elozo_[r] && !(rJel_[r - 1] == z.zKor && (rAllapot_[r - 1] & kTuzelt))) return;
    rAllapot_[r] |= kTuzelt;
    for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) {
      const Id j = a_.jobbok[i];
      if (bizonyitott_[i] && szamit_[j] && szint_[j] >= z.kuszob && !z.Benne(j)) z.Hozza(j);
    }
    if (r + 1 >= m_ || !elozo_[r + 1]) return;
    ++r;
  }
}

// Rule r waits for x within this chase.
void Tuzeles::Figyel(Id x, Id r, const ZHalmaz& z) {
  if (dinJel_[x] != z.zKor) {
    dinJel_[x] = z.zKor;
    dinFej_[x] = kNincs;
  }
  dinSzab_.push_back(r);
  dinKov_.push_back(dinFej_[x]);
  dinFej_[x] = Meret32(dinSzab_.size() - 1);
}

uint64_t Tuzeles::Torol() {
  const uint64_t db = rJel_.size() + dinJel_.size();
  std::fill(rJel_.begin(), rJel_.end(), 0);
  std::fill(dinJel_.begin(), dinJel_.end(), 0);
  return db;
}

}  // namespace fuggoseg
