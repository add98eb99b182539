// The chase: Z grown from a line's left side until it holds the line's
// right sides, or nothing more can join it.
//
// A chase first fires, on Z itself, the dependencies proven so far (see
// Tuzeles); only when this stalls are sub-schemas stepped: Ri goes on the
// worklist when Z gains one of its names from elsewhere, and a step adds
// cl(Z & Ri) & Ri to Z (see LepesZar). A chase keeps out of Z the names on
// a lower level than every right side that it seeks: they reach none of
// them, so no derivation of one needs them or what they derive (Z stays
// within Z(X), and holds a sought name exactly when Z(X) does). Names that
// share their Z with one that Z holds (see Csoportok) join at once.
//
// Costs: a chase costs O(N) for the firing on Z plus its steps: a step costs
// |Ri| plus a closure of O(N), and Ri is stepped at most once more per name
// of Ri that Z gains from elsewhere. All scratch state is stamped with the
// line, so that starting a line costs nothing.
#ifndef FUGGOSEG_KOVETES_H_
#define FUGGOSEG_KOVETES_H_

#include <cstddef>
#include <cstdint>

#include "alap.h"
#include "lepeszar.h"
#include "motor.h"
#include "szintezes.h"
#include "tuzeles.h"

namespace fuggoseg {

class Kovetes {
 public:
  // What it reads is built before the first chase: `reszsemai`, the index from
  // names to sub-schemas; `alap` (built by Elokeszit where it is not);
  // `szint`, the names' levels; `derivalhato`, a nonzero per name that a
  // rule derives; `csoportok`. It marks in `bizonyitott` what it proves.
  Kovetes(const Tomor& a, const Csr& reszsemai, Alap& alap, const Vektor<Id>& szint,
          const Vektor<uint8_t>& derivalhato, Vektor<uint8_t>& bizonyitott, Csoportok& csoportok,
          Tuzeles& tuzeles, Sema::Munka& szamlalo);

  // What the chases need of their own; needs nothing of the levels, the
  // groups or the firing.
  void Elokeszit();

  // The dependencies of one line, rules [r0, r1): whether Z from their left
  // sides holds every right side not proven yet.
  bool Sor(Id r0, Id r1);

 private:
  bool Keres(Id j, size_t& fej);
  void Sorbaallit();
  void Lepes(Id k);
  void Ujrakezd();

  const Tomor& a_;
  const Id n_, k_;
  const Csr& reszsemai_;
  Alap& alap_;
  const Vektor<Id>& szint_;
  const Vektor<uint8_t>& derivalhato_;
  Vektor<uint8_t>& bizonyitott_;
  Sema::Munka& szamlalo_;
  Tuzeles& tuzeles_;
  ZHalmaz z_;
  LepesZar lepes_;

  Vektor<Id> sorban_, munkaSor_;  // per sub-schema: queued by this line; the worklist
  Id akt_ = 0;                    // the rule sought
  Vektor<Id> S_, T_, uj_;         // a step's names in Z, not in Z, and joining it
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_KOVETES_H_
