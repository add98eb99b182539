// The normal forms of the sub-schemas: BCNF and 3NF under the projection
// of F+, each sub-schema within its share of a work limit.
#ifndef FUGGOSEG_NORMALFORMA_H_
#define FUGGOSEG_NORMALFORMA_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "feladat.h"
#include "lezaro.h"
#include "minoseg.h"

namespace fuggoseg {

// Per sub-schema of R (distinct names each), in order. The closures of all
// of them together look at no more than `korlat` dependencies: sub-schema i
// may use korlat × (the names of the sub-schemas up to i) / (all their
// names), less what those before it used; one that needs more is answered
// unknown. `munka` gets the visits made. L's base is cl(∅); `szint` the
// names' levels.
std::vector<Minoseg::Normalforma> Normalformak(const Fuggosegek& d, Lezaro& L, size_t nevDb,
                                               const std::vector<uint32_t>& szint,
                                               const std::vector<std::vector<Id>>& R,
                                               uint64_t korlat, uint64_t& munka);

// The closures that find the violations' derivations look at this many
// names and dependencies, plus 16 per unit of input; a violation past it
// gets none, with a reason.
constexpr uint64_t kLevezetesMunka = uint64_t{1} << 22;
constexpr uint64_t kLevezetesEgysegenkent = 16;

// Fills in each violation's derivation: one closure of its left side,
// stopped once its right side enters, then only the dependencies that the
// right side needs, in the order they fired. `munka` gets the work.
void Levezetesek(const Feladat& f, std::vector<Minoseg::Normalforma>& nf, uint64_t& munka);

}  // namespace fuggoseg

#endif  // FUGGOSEG_NORMALFORMA_H_
