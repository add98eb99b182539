// A candidate key under F of a set of names: the key of U that the report
// gives, and the key of a repair's names.
#ifndef FUGGOSEG_KULCS_H_
#define FUGGOSEG_KULCS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "lezaro.h"

namespace fuggoseg {

struct KulcsEredmeny {
  std::vector<Id> kulcs;  // in the schema's order
  bool teljes = true;     // false: the work ran out, kulcs is a superkey
  uint64_t munka = 0;     // the visits of the splits and tests that make it
};

// A key of `sema` (distinct names) under F, or a superkey when its splits
// into components and its tests would look at more than `munka` names,
// dependencies and edges in all.
KulcsEredmeny KulcsA(const Fuggosegek& d, size_t nevDb, const std::vector<Id>& sema,
                     uint64_t munka);

}  // namespace fuggoseg

#endif  // FUGGOSEG_KULCS_H_
