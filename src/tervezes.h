// Designs of the relation schema U of an input (the union of its
// sub-schemas and the names of its dependencies): a 3NF synthesis that
// preserves the dependencies, and a BCNF decomposition; both have a
// lossless join.
#ifndef FUGGOSEG_TERVEZES_H_
#define FUGGOSEG_TERVEZES_H_

#include <cstdint>
#include <vector>

#include "fedes.h"
#include "feladat.h"

namespace fuggoseg {

struct Terv {
  // The sub-schemas, each a set of names in schema order (ids ascending:
  // the names in order of first appearance in the input), none within
  // another.
  std::vector<std::vector<Id>> reszsemak;
  // The closures' work, the cover's included (ElotagLezaro::Munka).
  uint64_t munka = 0;
};

// The 3NF synthesis from the cover of f.F.
Terv Harmadik(const Feladat& f, const Fedes& fedes);

// The BCNF decomposition (Tsou and Fischer), closures under the cover.
// Pieces of at most `pontos` names are decided exactly (2^k closures).
constexpr size_t kPontos = 10;
Terv Bcnf(const Feladat& f, const Fedes& fedes, size_t pontos = kPontos);

// A candidate key of U under the cover, in schema order.
std::vector<Id> KulcsU(const Feladat& f, const Fedes& fedes);

// The positions in f.F of the dependencies that `reszsemak` does not
// preserve, in list order, by the closure test that never projects F.
std::vector<Id> Elveszett(const Feladat& f, const std::vector<std::vector<Id>>& reszsemak);

}  // namespace fuggoseg

#endif  // FUGGOSEG_TERVEZES_H_
