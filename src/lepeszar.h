// The closure of a step of the chase, and the closure of the line's left
// side beside it.
//
// A step's closure stops once it has derived every name of Ri & ~Z that it
// can still derive: names that no rule derives, names on a higher level
// than the highest of Z & Ri, and names outside cl_F(X), X the line's left
// side so far, are never waited for. The last is sound since Z lies within
// cl_F(X) (every step adds part of cl_F(Z & Ri), every proven rule is in
// F+), so cl_F(Z & Ri) does too. cl_F(X) is one closure per line, grown
// beside the steps' closures by as much work as they do, so that it never
// costs more than they do; once it is whole it tells, where the levels
// cannot (side names seen before a chain lie below it), that a step's
// closure would run for nothing.
//
// Costs: a closure is O(N), and the closure of X at most doubles what the
// steps' closures cost. The memos are the closure of X: a stamp per name, a
// stamp and a counter per rule.
#ifndef FUGGOSEG_LEPESZAR_H_
#define FUGGOSEG_LEPESZAR_H_

#include <cstddef>
#include <cstdint>

#include "alap.h"
#include "motor.h"

namespace fuggoseg {

class LepesZar {
 public:
  // `alap` is built before the first closure.
  LepesZar(const Tomor& a, const Alap& alap, Sema::Munka& szamlalo)
      : a_(a), n_(static_cast<Id>(a.nevDb)), m_(a.RuleDb()), alap_(alap), szamlalo_(szamlalo) {}

  // The line from rule r0 is chased, with stamp `zKor`.
  void UjSor(Id r0, Id zKor) {
    fSor_.clear();
    fFej_ = 0;
    fPoz_ = fVeg_ = 0;
    fKov_ = r0;
    zKor_ = zKor;
  }

  // cl(S) under all rules, stopping once every name of T is derived; the
  // names of T derived go to uj. Unless `felsoKesz`, cl_F(X) is grown
  // beside it by as much work as it does (X the line's left side up to
  // rule `akt`), and once that is whole, the names of T outside it are no
  // longer waited for.
  void Lezar(const Vektor<Id>& S, const Vektor<Id>& T, Vektor<Id>& uj, bool felsoKesz, Id akt);

  // Whether t lies in cl_F(X) as grown so far, X the left side of the line
  // up to the rule sought.
  bool Felso(Id t) const { return alap_.c0[t] || fJel_[t] == zKor_; }

  // Grows cl_F(X), X the line's left side up to rule `akt`, one closure per
  // line that continues as the line's left side grows, by up to `keret`
  // rule counters lowered (a rule that fires may take a few more); true
  // once it is whole. Z lies within it: each step adds part of a closure of
  // Z, each proven rule lies in F+.
  bool FelsoLep(uint64_t keret, Id akt);

  // Where the line stamps wrap: clears those kept here; returns how many.
  uint64_t Torol();

 private:
  const Tomor& a_;
  const Id n_, m_;
  const Alap& alap_;
  Sema::Munka& szamlalo_;

  Vektor<Id> lJel_, cel_, szJel_, db_, sor_;
  Id lKor_ = 0;

  // cl_F(X) of the line chased, stamped by zKor_: its names (fJel_), in the
  // order found (fSor_, walked up to fFej_, the rules of the name before it
  // up to fPoz_ of fVeg_), the counters of its rules, and the next rule
  // whose left side it takes in.
  Vektor<Id> fJel_, fSzJel_, fDb_, fSor_;
  size_t fFej_ = 0;
  Id fPoz_ = 0, fVeg_ = 0, fKov_ = 0, zKor_ = 0;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_LEPESZAR_H_
