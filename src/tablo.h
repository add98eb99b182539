// Whether a decomposition's join is lossless: first by steps, each a
// dependency that one sub-schema holds whole, fired on a growing set Z from
// one sub-schema's names (the chase of the tableau makes that row
// distinguished on every name Z gains); then, when the steps do not reach
// all of U, by the chase of the tableau itself, which decides it.
#ifndef FUGGOSEG_TABLO_H_
#define FUGGOSEG_TABLO_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "lezaro.h"
#include "minoseg.h"

namespace fuggoseg {

struct LepesEredmeny {
  Id sor = kNincs;  // the sub-schema whose Z reached U, or kNincs
  std::vector<JoinLepes> lepesek;
  uint64_t munka = 0;  // dependencies and sub-schema names looked at
  size_t bajtok = 0;   // what its table of holders took, for the tests
};

// The test by steps, from superkey sub-schemas only (no other Z can reach
// U), each tried at most once and none whose names a failed Z holds, all
// within `korlat` of work. R: the sub-schemas' distinct names; U the
// schema's names.
LepesEredmeny LepesekkelVesztesegmentes(const Fuggosegek& d, size_t nevDb, const IdSorok& R,
                                        const std::vector<Id>& U,
                                        const std::vector<bool>& szuperkulcs, uint64_t korlat);

// Whether two rows that agree exactly on W, a set closed under F (`wBen`
// per name), already make the join lossy: they satisfy F, and when the
// sub-schemas, linked by their names outside W, fall into two or more
// parts that each hold such a name, the join of their projections holds a
// row made of the first row on one part and the second on the rest, which
// is neither. `munka` gets the sub-schema names looked at.
bool KetSorralVeszteseges(const IdSorok& R, size_t nevDb, const std::vector<uint8_t>& wBen,
                          uint64_t& munka);

struct ChaseEredmeny {
  Id sor = kNincs;              // the row distinguished on U, when lossless
  bool tullepte = false;        // the cells and row keys went past the limit
  size_t cellak = 0;            // cells and row keys at the end
  uint64_t munka = 0;           // groups looked at to key rows, and watches
  size_t sorkulcsok = 0;        // the row keys filed
  size_t sorkulcsBajtok = 0;    // and the bytes of their table, for the tests
  std::vector<uint32_t> tablo;  // the final tableau, when lossy and asked for
};

// The chase of the tableau over the columns `oszlopNev` (U first, uDb of
// them; `oszlop` the inverse), rows `elobb` first. It is decided exactly
// when its cells and row keys stay within `korlat`. When lossy and
// `tablot` is set, the final tableau as Minoseg::tablo. Without
// `figyelve`, every group of a changed cell's name is looked at, which
// gives the same chase at more cost.
ChaseEredmeny Chase(const Fuggosegek& d, const IdSorok& R, const std::vector<Id>& oszlop,
                    const std::vector<Id>& oszlopNev, size_t uDb, size_t korlat,
                    const std::vector<bool>& elobb, bool tablot, bool figyelve = true);

}  // namespace fuggoseg

#endif  // FUGGOSEG_TABLO_H_
