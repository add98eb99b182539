// The test in order: first, in input order, every dependency is settled
// that needs no chase. Its right side lies in its left side or in
// cl(empty) & some Ri; some Ri holds it whole (then Ri's own closure yields
// it, see Egesz); or no Ri holds its right side (then it is lost). On a
// large input the lines are taken in pieces side by side, and those that
// need the held-whole test's per-line form are put off to a pass in order
// after.
//
// A right side is also lost, without a chase, when none of its sub-schemas
// holds another name that a rule derives or the left side names: a step of
// such a sub-schema never starts from anything but the empty set (looked at
// for the first lines left open, within a fixed bound).
#ifndef FUGGOSEG_ELSOKOR_H_
#define FUGGOSEG_ELSOKOR_H_

#include <cstddef>
#include <cstdint>
#include <utility>

#include "alap.h"
#include "egesz.h"
#include "motor.h"

namespace fuggoseg {

class ElsoKor {
 public:
  // Builds `reszsemai`, the index from names to sub-schemas, and `alap`
  // where the test needs it; marks in `bizonyitott`, which holds a zero per
  // dependency, those it shows preserved.
  ElsoKor(const Tomor& a, Csr& reszsemai, Alap& alap, Vektor<uint8_t>& bizonyitott,
          Sema::Munka& szamlalo);

  // What the test in order needs: the index, taken over from `elore` when
  // given (built for the names up to its rows). The rules' index and
  // cl(empty) are left to the chases unless some left side is empty, since
  // most inputs need no chase at all.
  void Elokeszit(Csr* elore);

  // Whether a right side that no sub-schema holds and that its line's left
  // side lacks is there: found before any index is built, which on such
  // inputs costs more than the whole answer. `tartott` has a nonzero for
  // each name that a sub-schema holds; without it the index tells. Long
  // left sides are left to the test in order, which marks them.
  bool NyilvanVesztett(const Vektor<uint8_t>& tartott) const;
  bool NyilvanVesztett() const;

  // The test in order; false when it finds a dependency lost. The first
  // rules of the lines left to chase go to `nyitott`, in order.
  bool Fut(Vektor<Id>& nyitott);

  // Whether a right side of the lines left open is lost since it cannot be
  // reached; `derivalhato` has a nonzero for each name that a rule derives.
  bool ElerhetetlenVan(const Vektor<Id>& nyitott, const Vektor<uint8_t>& derivalhato) const;

 private:
  Id Sorok(Id eleje, Id vege, Vektor<Id>& balJel, Vektor<Id>& nyitott, Vektor<Id>* halaszt);
  Vektor<std::pair<Id, Id>> Darabok() const;
  template <typename Tartott>
  bool Van(Tartott tartott) const;

  static constexpr Id kRovidBal = 16;
  static constexpr Id kSorDarab = 1 << 16;               // rules per piece of the test in order
  static constexpr size_t kElerhetetlenKeret = 1 << 12;  // names looked at

  const Tomor& a_;
  const Id n_, m_, k_;
  Csr& reszsemai_;
  Alap& alap_;
  Vektor<uint8_t>& bizonyitott_;
  Egesz egesz_;
  Vektor<std::pair<Id, Id>> hatarok_;  // see Darabok
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_ELSOKOR_H_
