// Z of a chase, and the firing of proven rules on it.
//
// A chase first fires, on Z itself, the dependencies proven so far (the
// memo: one flag per dependency). Once Y->B is shown preserved it lies in
// G+, G the union of the projections of F, and every Z that holds Y holds
// B. A rule watches the name of its left side that the fewest rules wait
// for, and looks at its other names only when that one joins Z; within the
// chase it then waits on the first name Z lacks (the watched literals of
// SAT solvers, instead of Beeri and Bernstein's counters, which would make
// a hub pay every rule that waits for it on every chase).
//
// Costs: O(N) per chase: each name joins Z once, each rule is looked at
// once per watch it takes. The memos are a watch and a state per rule, and
// the per-chase watch lists (one entry per look at a rule).
#ifndef FUGGOSEG_TUZELES_H_
#define FUGGOSEG_TUZELES_H_

#include <cstddef>
#include <cstdint>

#include "alap.h"
#include "motor.h"
#include "szintezes.h"

namespace fuggoseg {

// Z of the line chased, stamped by zKor, beyond what it holds whatever the
// start (alapZ).
struct ZHalmaz {
  ZHalmaz(const Vektor<uint8_t>& alap, Csoportok& cs) : alapZ(alap), csoportok(cs) {}

  const Vektor<uint8_t>& alapZ;
  Csoportok& csoportok;
  // The names that joined, per name (zJel), and in order: those whose
  // sub-schemas are not queued yet (varo), and those to fire on from zFej
  // on (zSor).
  Vektor<Id> zJel, varo, zSor;
  Vektor<Id> kozosJel;  // per root of the groups: the line whose Z holds one of them
  size_t zFej = 0;
  Id zKor = 0;
  Id kuszob = 0;  // the lowest level that can still help this chase

  bool Benne(Id x) const { return alapZ[x] || zJel[x] == zKor; }

  // Whether x shares its Z with a name that this line's Z holds.
  bool Kozos(Id x) { return !csoportok.Ures() && kozosJel[csoportok.Gyoker(x)] == zKor; }

  // x joins Z; the sub-schemas that hold it are queued only once firing the
  // proven rules is not enough, since most chases end before a step.
  void Hozza(Id x) {
    zJel[x] = zKor;
    varo.push_back(x);
    zSor.push_back(x);
    if (!csoportok.Ures()) kozosJel[csoportok.Gyoker(x)] = zKor;
  }
};

class Tuzeles {
 public:
  // `bizonyitott` flags the dependencies proven so far; `szint` holds the
  // names' levels before the first chase.
  Tuzeles(const Tomor& a, const Vektor<uint8_t>& bizonyitott, const Vektor<Id>& szint,
          Sema::Munka& szamlalo)
      : a_(a),
        n_(static_cast<Id>(a.nevDb)),
        m_(a.RuleDb()),
        bizonyitott_(bizonyitott),
        szint_(szint),
        szamlalo_(szamlalo) {}

  // Sets up the firing; needs nothing of the levels.
  void Epit(const Csr& reszsemai, const Alap& alap);

  // A new line's chase starts.
  void UjSor() {
    dinSzab_.clear();
    dinKov_.clear();
  }

  // x is in Z: the rules that watch it look at their other names, and
  // those whose whole left side Z now holds add their proven right sides.
  void Kiterjeszt(Id x, ZHalmaz& z) {
    ++szamlalo_.kiterjesztes;
    if (!szamit_[x] || szint_[x] < z.kuszob) return;
    for (const Id* p = figyeloi_.Eleje(x); p != figyeloi_.Vege(x); ++p) Latogat(*p, z);
    if (dinJel_[x] != z.zKor) return;
    for (Id e = dinFej_[x]; e != kNincs; e = dinKov_[e]) Latogat(dinSzab_[e], z);
  }

  // Where the stamps wrap: clears those kept here; returns how many.
  uint64_t Torol();

 private:
  void Latogat(Id r, ZHalmaz& z);
  void Figyel(Id x, Id r, const ZHalmaz& z);

  static constexpr uint8_t kSajat = 1, kTuzelt = 2;

  const Tomor& a_;
  const Id n_, m_;
  const Vektor<uint8_t>& bizonyitott_;
  const Vektor<Id>& szint_;
  Sema::Munka& szamlalo_;
  Vektor<uint8_t> szamit_;  // per name: counted when firing on Z
  // Per rule, whether it waits for the rule before it, and within a chase
  // (rJel_) the next own name to look at and its state; per name, the
  // rules that watch it for good and within a chase.
  Csr figyeloi_;
  Vektor<uint8_t> elozo_, rAllapot_;
  Vektor<Id> rJel_, rPoz_, dinJel_, dinFej_, dinSzab_, dinKov_;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_TUZELES_H_
