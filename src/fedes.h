// A minimal cover of an input's dependency list: one right-side name per
// dependency, no left-side name that can go, no dependency that the others
// derive; equivalent to the list.
#ifndef FUGGOSEG_FEDES_H_
#define FUGGOSEG_FEDES_H_

#include <cstdint>
#include <vector>

#include "elotaglezaro.h"
#include "feladat.h"

namespace fuggoseg {

struct Fedes {
  // The dependencies grouped by left side: each left side is a set in id
  // order (every dependency at its full length), the groups in the order
  // of their first dependency in the list, a group's dependencies in list
  // order. So it is ready for closures (ElotagLezaro) and for a synthesis.
  Baloldalak b;
  // Per dependency of b.fugg: the dependency of Feladat::F it comes from.
  std::vector<Id> eredet;
  // The closures' work (ElotagLezaro::Munka), for the tests that hold it linear.
  uint64_t munka = 0;
};

// The list f.F as left sides: one per line, its dependencies at their
// prefixes, numbered as in f.F; for closures under F itself.
Baloldalak Sorai(const Feladat& f);

// The cover of `f.F`. Linear in the input where closures stay local (each
// name's closure reaches few dependencies); a left side of k names costs k
// closures, and a dependency whose right side other dependencies also have
// costs one.
Fedes MinimalisFedes(const Feladat& f);

}  // namespace fuggoseg

#endif  // FUGGOSEG_FEDES_H_
