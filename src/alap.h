// The rules' index from names and cl(empty), which the test in order needs
// where some left side is empty, and every chase needs.
#ifndef FUGGOSEG_ALAP_H_
#define FUGGOSEG_ALAP_H_

#include <cstdint>

#include "motor.h"

namespace fuggoseg {

// Closures use the linear-time algorithm of Beeri and Bernstein: a counter
// of missing left-side names per rule, an index from each name to the rules
// that wait for it. cl(empty) is folded into the counters once, for good:
// every later closure starts from it.
struct Alap {
  Csr szabalyai;          // name -> rules that wait for it
  Vektor<Id> alapDb;      // per rule: names missing beyond cl(empty)
  Vektor<uint8_t> c0;     // per name: in cl(empty)
  Vektor<uint8_t> alapZ;  // per name: in Z whatever the start
  bool vanAlapZ = false;  // some name is

  bool Kesz() const { return !alapDb.empty(); }
  // Built once, from a schema with rules; `reszsemai` is the index from
  // names to the sub-schemas that hold them.
  void Epit(const Tomor& a, const Csr& reszsemai);

 private:
  void SzamolC0(const Tomor& a);
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_ALAP_H_
