// All candidate keys of a schema under F, listed from one of them by
// Lucchesi and Osborn's method: output-polynomial, never a search over
// subsets.
#ifndef FUGGOSEG_KULCSOK_H_
#define FUGGOSEG_KULCSOK_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lezaro.h"

namespace fuggoseg {

class KulcsNoveszto;

// The listing stops once it has found this many keys and one more, or
// once its closures have looked at this many dependencies and names, plus
// 64 per unit of input; what it lists is then still made of candidate keys.
constexpr size_t kKulcsokKorlat = 4096;
constexpr uint64_t kKulcsokMunka = uint64_t{1} << 24;
constexpr uint64_t kKulcsokEgysegenkent = 64;

struct KulcsLista {
  // Each key's names in the schema's order; the keys by size, then by
  // that order name by name.
  std::vector<std::vector<Id>> kulcsok;
  bool teljes = true;  // false: a bound was reached, `ok` says which
  std::string ok;
  uint64_t munka = 0;  // the closures' visits, for the tests that pin them
  // The superkeys shrunk and the keys found, with a name outside the
  // schema too: what the work is per.
  size_t szukitve = 0, talalt = 0;
};

// How a superkey becomes a key: by one test per name when it is small
// against F, else by growing a key within it; the tests choose one.
enum class Szukites { kMeretSzerint, kProbankent, kNovesztve };

// Whether the listing grows the key within a superkey of `meret` names
// (else it shrinks it by tests): a grower is worth keeping for it only then.
bool KulcsotNoveszt(const Fuggosegek& d, size_t nevDb, size_t meret);

// The candidate keys of `sema` (distinct names, in the schema's order)
// under F, starting from `elso`, one of them. Closures are under the
// whole of F: a name outside the schema can carry a derivation. A grower
// whose base is Fuggetlenek(sema), such as the one that found `elso`, is
// used as it is, neither made nor counted again; another is made when
// one is needed and `noveszto` is null or of another base.
KulcsLista MindenKulcs(const Fuggosegek& d, size_t nevDb, const std::vector<Id>& sema,
                       const std::vector<Id>& elso, size_t korlat, uint64_t munka,
                       Szukites szukites = Szukites::kMeretSzerint,
                       KulcsNoveszto* noveszto = nullptr);

}  // namespace fuggoseg

#endif  // FUGGOSEG_KULCSOK_H_
