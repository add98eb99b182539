// The level graph and the one-name groups.
//
// The rest of the lines are chased in the order of the level of their first
// left side in the graph name -> rule -> right side (Tarjan's components,
// numbered sinks first), so that a left side that a chase can reach has had
// its own lines decided already, unless it shares the chase's level.
//
// Closures that repeat are shared through the strongly connected groups of
// dependencies with one left-side name: within a group every name derives
// every other. Two names of one Ri and one group bring each other into any
// Z, so the names so joined share their Z (a union-find), which settles long
// chases, such as those around a ring, at once.
#ifndef FUGGOSEG_SZINTEZES_H_
#define FUGGOSEG_SZINTEZES_H_

#include <cstdint>

#include "motor.h"

namespace fuggoseg {

// The strongly connected components of the graph name -> rule that waits
// for it -> the rule that continues it and the rule's right sides, numbered
// by Tarjan's algorithm, which numbers a component after every component
// that it reaches. cl(S) beyond cl(empty) lies within what S reaches, so it
// holds no name of a higher level than S's highest.
struct Szintezes {
  Vektor<Id> szint;  // per name: its component's level
  Id szintDb = 0;

  // `szabalyai` is the index from names to the rules that wait for them.
  void Epit(const Tomor& a, const Csr& szabalyai);

  // The lines from the rules `sorok` in the order of their first left
  // side's level, input order within one level: a left side that a chase
  // can reach has its own dependencies proven by then, unless it shares the
  // level.
  Vektor<Id> Rendez(const Tomor& a, const Vektor<Id>& sorok) const;
};

// Groups of names that derive each other through dependencies with one
// left-side name beyond cl(empty) (Tarjan's algorithm, without recursion),
// and from them the groups of names that share one Z.
class Csoportok {
 public:
  // `c0` marks cl(empty); without it, cl(empty) is empty.
  void Epit(const Tomor& a, const Vektor<uint8_t>* c0);

  // None built: no name shares its Z with another.
  bool Ures() const { return kozos_.empty(); }
  // The name that stands for the names sharing x's Z.
  Id Gyoker(Id x) {
    while (kozos_[x] != x) x = kozos_[x] = kozos_[kozos_[x]];
    return x;
  }

 private:
  Vektor<Id> kozos_;  // per name: union-find of the names that share Z
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_SZINTEZES_H_
