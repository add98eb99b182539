// Each sub-schema's own dependencies: its candidate keys and a minimal
// cover of the projection of F onto it, from the closures of its subsets,
// or, in BCNF, from the left sides within it or from its keys.
#ifndef FUGGOSEG_VETULET_H_
#define FUGGOSEG_VETULET_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lezaro.h"

namespace fuggoseg {

// Sub-schemas of at most this many distinct names are projected by the
// closures of their subsets: 2^r closures, each exact on the sub-schema.
constexpr size_t kVetuletKorlat = 20;
// The projections' closures together may look at this many dependencies,
// plus 64 per unit of input, each sub-schema within its share, as the
// normal forms share theirs.
constexpr uint64_t kVetuletMunka = uint64_t{1} << 24;
constexpr uint64_t kVetuletEgysegenkent = 64;
// Beside that pool, a sub-schema of r names whose share ran out gets a
// floor of 2^r × (s + r) dependency visits of its own, s the size of the
// part of F that can reach back into it (its names, left names and right
// sides), found when that takes at most this many looks (else s is this).
// Not decided from its keys, it looks again within kVetuletResz ×
// 2^(20 - r), so that no floor passes 2^20 × (kVetuletResz + 20); these
// second looks and their floors share a pool of kVetuletMunka plus
// kVetuletEgysegenkent per name, left name and right side of F.
constexpr uint64_t kVetuletResz = 4096;
// A sub-schema shown in BCNF whose keys are all left sides within it is
// projected from them, without the subset method; that test looks at this
// many names and dependency visits, plus 16 per name, left name and right
// side of F, for all sub-schemas together, apart from the pool above.
constexpr uint64_t kVetuletBalok = uint64_t{1} << 20;
constexpr uint64_t kVetuletBalokEgysegenkent = 16;

struct Vetulet {
  bool van = true;  // false: `ok` says which bound was reached
  std::string ok;
  // Its keys, each in the sub-schema's order, by size then that order.
  std::vector<std::vector<Id>> kulcsok;
  // A minimal cover of the projection: X->A with X and A within it, one
  // right side each, no left name that can go, none implied by the others;
  // by the size of X, then the sub-schema's order of X, then of A.
  struct Fugg {
    std::vector<Id> bal;
    Id jobb;
  };
  std::vector<Fugg> fedes;
};

// Per sub-schema of R (distinct names each). L closes under d; its base
// is cl(∅), its levels `szint`; `bcnf[i]` is nonzero when sub-schema i is
// known to be in BCNF, which gives its cover from its keys at any size;
// `munka` gets the visits made.
std::vector<Vetulet> Vetuletek(const Fuggosegek& d, Lezaro& L, const std::vector<uint32_t>& szint,
                               const std::vector<std::vector<Id>>& R,
                               const std::vector<uint8_t>& bcnf, uint64_t korlat, uint64_t& munka);

}  // namespace fuggoseg

#endif  // FUGGOSEG_VETULET_H_
