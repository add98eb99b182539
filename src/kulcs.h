// A candidate key under F of a set of names: the key of U that the report
// gives, the key of a repair's names, and the keys that the listing of all
// keys grows within its large superkeys.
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
  // What a grower with a base spent on top of `munka`: the names and
  // groups its closures entered past the base, and those set back to it.
  uint64_t lezaras = 0;
};

// Grows keys of several schemas that all hold `alap`, names on no right
// side: cl(alap) is made once, and each schema's growth starts from it and
// gives it back, so that it costs what it enters past the base, not F.
class KulcsNoveszto {
 public:
  KulcsNoveszto(const Fuggosegek& d, size_t nevDb, const std::vector<Id>& alap);

  // A key of `sema` (distinct names, holding the base) under F, or a
  // superkey when its splits into components and its tests would look at
  // more than `munka` names, dependencies and edges in all.
  KulcsEredmeny Kulcs(const std::vector<Id>& sema, uint64_t munka);
  const std::vector<Id>& Alap() const { return alap_; }

 private:
  struct Keret;
  void Be(Id y);
  void Tuzel(Id g);
  void Terjed();
  bool Benn(Id v) const;
  bool Munkat(uint64_t n);
  bool Komponensek(Id p, const std::vector<Id>& csucsok, std::vector<Id>& ki,
                   std::vector<Id>& kiKezd);
  bool Levezetheto(size_t f, Id p);
  void Visszaall();

  const Fuggosegek& d_;
  const size_t N_, G_;
  const std::vector<Id> alap_;
  // When each name entered D and each group fired, by a clock that ticks
  // at each name; kNincs while not.
  std::vector<Id> nevIdo_, csopIdo_, hiany_, alapHiany_;
  Id ido_ = 1, alapIdo_ = 1;
  bool alapKesz_ = false;
  // Past the base: the names entered and the groups fired or counted down.
  std::vector<Id> ujNevek_, ujCsoportok_;
  std::vector<Id> verem_;
  std::vector<uint8_t> derivalt_, kulcsban_;
  std::vector<Id> hely_;
  uint64_t m_ = 0, munka_ = 0, lezaras_ = 0;
  bool elfogyott_ = false;
  std::vector<Id> resz_, reszben_;
  Id reszDb_ = 1;
  std::vector<Id> sorszam_, also_, tverem_;
  std::vector<uint8_t> veremben_;
  struct Allas {
    Id x, e;
  };
  std::vector<Allas> ut_;
  std::vector<Id> hozzaadott_;
  std::vector<uint8_t> tart_;
  std::vector<uint32_t> nevJel_, csopJel_;
  std::vector<Id> szamlalo_;
  uint32_t kor_ = 0;
  std::vector<Id> probaVerem_;
};

// A key of `sema` (distinct names) under F, or a superkey when its splits
// into components and its tests would look at more than `munka` names,
// dependencies and edges in all.
KulcsEredmeny KulcsA(const Fuggosegek& d, size_t nevDb, const std::vector<Id>& sema,
                     uint64_t munka);

// The names of `sema` on no right side of F, in its order: in every key of
// it and of its superkeys, so the base that their growths share.
std::vector<Id> Fuggetlenek(const Fuggosegek& d, size_t nevDb, const std::vector<Id>& sema);

}  // namespace fuggoseg

#endif  // FUGGOSEG_KULCS_H_
