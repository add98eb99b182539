// The certificates: the derivation of a dependency that a chase reached,
// cut back from the right side to the steps and names it needs, visiting
// only those. The chase kept what each step's closure derived and from
// which rule; a name that an earlier dependency of the same group was
// shown to reach is cited, not derived again. Cited ones were decided
// before, so no certificate cites itself through others.
#ifndef FUGGOSEG_MAGYARAZ_IGAZOLAS_H_
#define FUGGOSEG_MAGYARAZ_IGAZOLAS_H_

#include <cstdint>
#include <vector>

#include "feladat.h"
#include "magyaraz_egesz.h"
#include "magyarazat.h"

namespace fuggoseg {

class Igazolo : public Egeszteszt {
 public:
  explicit Igazolo(const Feladat& f);

 protected:
  // Appends to `m` the derivation of `jobb`, which the last chase put in Z.
  void Igazol(Id jobb, Magyarazat& m);

  // Names that an earlier dependency of the group was shown to reach, each
  // with that dependency.
  Jelek kesz_;
  std::vector<Id> keszF_;

 private:
  // Cutting back: the steps still to visit, by stamp.
  std::vector<uint32_t> lepJel_;
  uint32_t lepMost_ = 0;
  std::vector<Id> lepSor_, hivatkozas_;

  // The chase's and the closures' scratch, after the chase.
  Jelek& kell_ = bal_;
  Jelek& dJ_ = cl_;
  Jelek& sJ_ = cel_;
  std::vector<Id>& dSzab_ = seged_;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_MAGYARAZ_IGAZOLAS_H_
