// The chase of one dependency as a student does it by hand, for --trace.
#ifndef FUGGOSEG_NYOMOZO_H_
#define FUGGOSEG_NYOMOZO_H_

#include <cstddef>
#include <cstdint>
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

// How a trace ended.
enum class NyomVege : uint8_t {
  kJobbZben,  // the right side is in Z: the dependency is kept
  kZart,      // the last steps, one per sub-schema, gained nothing: Z is closed
  kVagott,    // the bound on steps was reached first
};

// Kezd starts Z at a dependency's left side; Nyom goes pass by pass over
// the sub-schemas in input order, each step handed to `lepes` as it is
// made, and stops where a student stops: once the right side is in Z, or
// once Z has met every sub-schema since it last grew (a pass's worth of
// steps that gain nothing), or after `korlat` steps. Each step costs a
// closure: for small inputs.
class Nyomozo {
 public:
  explicit Nyomozo(const Feladat& feladat);
  ~Nyomozo();
  Nyomozo(const Nyomozo&) = delete;
  Nyomozo& operator=(const Nyomozo&) = delete;
  void Kezd(size_t fi);
  NyomVege Nyom(size_t korlat, const std::function<void(const NyomLepes&)>& lepes);
  // Z as the last Nyom left it, in the order it grew, and its membership.
  const std::vector<Id>& Z() const;
  bool Benne(Id n) const;
  // The steps the last Nyom made.
  size_t Lepesek() const;

 private:
  struct Adat;
  std::unique_ptr<Adat> adat_;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_NYOMOZO_H_
