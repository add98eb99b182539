// A minimal cover of an input's dependency list: one right-side name per
// dependency, no left-side name that can go, no dependency that the others
// derive; equivalent to the list.
#ifndef FUGGOSEG_FEDES_H_
#define FUGGOSEG_FEDES_H_

#include <cstdint>
#include <vector>

#include "elotaglezaro.h"
#include "feladat.h"

namespace fuggoseg {

struct Fedes {
  // The dependencies grouped by left side: each left side is a set in id
  // order (every dependency at its full length), the groups in the order
  // of their first dependency in the list, a group's dependencies in list
  // order. So it is ready for closures (ElotagLezaro) and for a synthesis.
  // Made with `elotagok`, a group whose left side is a prefix of a line,
  // longer than the group's before it of the same line, is on that one's
  // left side, its dependencies at their prefix: a line L1->Y1,L2-Y2,...
  // then takes n names, not n^2/2.
  Baloldalak b;
  // Per dependency of b.fugg: the dependency of Feladat::F it comes from.
  std::vector<Id> eredet;
  // The closures' work (ElotagLezaro::Munka), for the tests that hold it linear.
  uint64_t munka = 0;
  // The slots that the table of left sides of two names or more looked
  // at, for the test that holds it to a few per left side.
  uint64_t probak = 0;
  // The names of left sides the first pass read, for the test that holds
  // a line whose left side grows to its length.
  uint64_t olvasott = 0;
};

// Why the cover leaves something out, for the trace: each in the order
// the cover decides it.
struct FedesLepes {
  enum Fajta : uint8_t {
    kTrivialis,   // its right side is on its left side
    kUresbol,     // `nev` is in the closure of the empty set
    kFelesleges,  // `nev` can go: the closure of `bal` (the rest) holds the right side
    kUgyanaz,     // once reduced, the same as dependency `masik`
    kRedundans,   // without it, the closure of `bal` holds the right side
  };
  Fajta fajta;
  Id fugg;                 // the dependency of Feladat::F
  Id nev = kNincs;         // kUresbol, kFelesleges
  Id masik = kNincs;       // kUgyanaz
  std::vector<Id> bal, Z;  // Z: the closure, up to where it gained the right side
};
struct FedesNyom {
  std::vector<Id> ures;  // the closure of the empty set
  std::vector<FedesLepes> lepesek;
};

// The list f.F as left sides: one per line, its dependencies at their
// prefixes, numbered as in f.F; for closures under F itself.
Baloldalak Sorai(const Feladat& f);

// The cover of `f.F`. Linear in the input where closures stay local (each
// name's closure reaches few dependencies); a left side of k names costs k
// closures, and a dependency whose right side other dependencies also have
// costs one.
// With `nyom`, also why each name and dependency went (closures that the
// shortcuts above skip are then made, for the trace only).
Fedes MinimalisFedes(const Feladat& f, FedesNyom* nyom = nullptr, bool elotagok = false);

// At most the names of left sides the cover's first pass reads: a left
// side that it takes as it stands (a right side that no other dependency
// has, after names in increasing id order that none derives) by the names
// its line adds, every other whole. For the limit that keeps it linear.
uint64_t FedesOlvas(const Feladat& f);

}  // namespace fuggoseg

#endif  // FUGGOSEG_FEDES_H_
