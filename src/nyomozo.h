// The chase of one dependency as a student does it by hand, for --trace.
#ifndef FUGGOSEG_NYOMOZO_H_
#define FUGGOSEG_NYOMOZO_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "feladat.h"

namespace fuggoseg {

// One step: in pass `menet`, sub-schema `reszsema` meets Z in `metszet`,
// whose closure under F is `lezaras`, and Z gains `nyert`.
struct NyomLepes {
  size_t menet;
  Id reszsema;
  std::vector<Id> metszet, lezaras, nyert;
};

// Kezd starts Z at a dependency's left side; Nyom goes pass by pass over
// the sub-schemas in input order, until a pass gains nothing, each step
// handed to `lepes` as it is made. It stops after `korlat` steps, and then
// returns false. Each step costs a closure: for small inputs.
class Nyomozo {
 public:
  explicit Nyomozo(const Feladat& feladat);
  ~Nyomozo();
  Nyomozo(const Nyomozo&) = delete;
  Nyomozo& operator=(const Nyomozo&) = delete;
  void Kezd(size_t fi);
  bool Nyom(size_t korlat, const std::function<void(const NyomLepes&)>& lepes);
  // Z as the last Nyom left it, in the order it grew, and its membership.
  const std::vector<Id>& Z() const;
  bool Benne(Id n) const;

 private:
  struct Adat;
  std::unique_ptr<Adat> adat_;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_NYOMOZO_H_
