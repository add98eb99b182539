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

// A sub-schema that the search leaves unknown may still be shown in BCNF
// by the left sides that lie within it: that test looks at this many names
// and dependency visits, plus 16 per unit of input, for all sub-schemas
// together, apart from the search's limit.
constexpr uint64_t kBalokMunka = uint64_t{1} << 20;
constexpr uint64_t kBalokEgysegenkent = 16;
// The test by the groups that derive a sub-schema's names has a limit of
// its own: as large as that of the left sides, plus this many per name of
// the sub-schemas, as each costs in proportion to the names it holds.
constexpr uint64_t kJobbNevenkent = 8;

struct NormalformaMunka {
  uint64_t kereses = 0;  // the closures within `korlat`: dependency visits
  uint64_t balok = 0;    // the test by left sides: names and dependency visits
  uint64_t jobbok = 0;   // the test by right sides: names and dependency visits
};

// Per sub-schema of R (distinct names each), in order. The closures of all
// of them together look at no more than `korlat` dependencies: sub-schema i
// may use korlat × (the names of the sub-schemas up to i) / (all their
// names), less what those before it used; one that needs more is answered
// unknown, unless the left sides within it show it in BCNF, a test
// within `balKorlat`, or the groups that derive its names do, a test within
// `balKorlat` plus kJobbNevenkent per name of the sub-schemas. `munka` gets the visits made. L's
// base is cl(∅); `szint` the names' levels. A sub-schema i with `ismert[i]` nonzero is known to be
// in BCNF by its caller (a candidate key of some schema is: X->A within it, nontrivial, would make
// it less A a superkey) and gets no test; R[i] may then be left empty, `meret[i]` its number of
// names, which the shares count as if it were tested.
std::vector<Minoseg::Normalforma> Normalformak(const Fuggosegek& d, Lezaro& L, size_t nevDb,
                                               const std::vector<uint32_t>& szint, const IdSorok& R,
                                               uint64_t korlat, uint64_t balKorlat,
                                               NormalformaMunka& munka,
                                               const std::vector<uint8_t>& ismert = {},
                                               const std::vector<size_t>& meret = {});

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
