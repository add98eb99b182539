// The distinct left sides among some groups of F, each the set of its
// names outside cl(∅) and kept by the first group that has it, filed
// under the name of it that the fewest of them hold: for the tests that
// try each left side within a sub-schema once, however many lines share it.
#ifndef FUGGOSEG_KULONBAL_H_
#define FUGGOSEG_KULONBAL_H_

#include <cstdint>
#include <vector>

#include "lezaro.h"

namespace fuggoseg {

class KulonBalok {
 public:
  // `alap` says which names are in cl(∅).
  KulonBalok(const Fuggosegek& d, const Lezaro& alap, size_t nevDb);

  // Keeps group g unless a kept group has the same names; each comparison
  // with a kept group is charged to `munka` as that group's left side.
  void Tesz(Id g, Lezaro& munka);

  // The kept groups by name: those filed under x are
  // lista[sor[x]..sor[x+1]), in the order they were kept.
  void Iktat(std::vector<Id>& sor, std::vector<Id>& lista);

  const std::vector<Id>& Elso() const { return elso_; }

 private:
  template <typename Nev>
  void Sajat(Id g, Nev&& nev) const {
    for (const Id* p = d_.BalEleje(g); p != d_.BalVege(g); ++p)
      if (!alap_.Alapban(*p)) nev(*p);
  }

  const Fuggosegek& d_;
  const Lezaro& alap_;
  size_t N_;
  std::vector<Id> elso_;
  std::vector<uint64_t> hasit_;
  std::vector<Id> tabla_;  // open addressing on hasit_, at most half full
  std::vector<uint32_t> jel_;
  uint32_t kor_ = 0;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_KULONBAL_H_
