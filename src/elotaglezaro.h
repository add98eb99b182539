// Closures of name sets under a dependency list, for the many closures that
// a minimal cover and a design ask: scratch kept from one closure to the
// next, so that each costs what it reaches, not the size of the list.
#ifndef FUGGOSEG_ELOTAGLEZARO_H_
#define FUGGOSEG_ELOTAGLEZARO_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "nevtar.h"

namespace fuggoseg {

// The dependencies by left sides: a left side is a sequence of names (a
// name may repeat), and its dependencies fire at prefixes of it, as the
// dependencies of one input line do. A set of left sides that only grow
// within a line is held in space linear in the line, where one list per
// dependency would cost the sum of the prefixes.
struct Baloldalak {
  // Left side i is nevek[kezd[i] .. kezd[i + 1]); its dependencies are
  // fugg[fuggKezd[i] .. fuggKezd[i + 1]), in order of their prefix.
  struct Fugg {
    Id hossz;  // the prefix of the left side it has
    Id jobb;
  };
  std::vector<Id> kezd{0}, nevek;
  std::vector<Id> fuggKezd{0};
  std::vector<Fugg> fugg;

  size_t Db() const { return kezd.size() - 1; }
  // Ends the left side whose names and dependencies were appended since the
  // last one.
  void Zar() {
    kezd.push_back(Meret32(nevek.size()));
    fuggKezd.push_back(Meret32(fugg.size()));
  }
};

// Closures by counting: a left side keeps how long a prefix of it lies in
// Z, and moves it on when the name at its end enters; each name entering Z
// wakes the left sides it is on once. A closure costs the left sides its
// names wake and the names and dependencies it adds: `Munka()` counts them.
class ElotagLezaro {
 public:
  ElotagLezaro(const Baloldalak& b, size_t nevDb);

  // Dependencies switched off stay off until switched on: a cover drops the
  // redundant ones as it goes.
  void Kikapcsol(size_t fugg) { ki_[fugg] = 1; }
  bool Ki(size_t fugg) const { return ki_[fugg] != 0; }

  // The closure of `kezdo`'s names without dependency `kiveve` (kNincs: all
  // of them), stopped as soon as `cel` enters (kNincs: never) or Z holds
  // `meddig` names. Returns whether `cel` is in Z; Z stays readable until
  // the next closure.
  bool Lezar(const Id* kezdo, size_t db, Id cel = kNincs, size_t kiveve = kNincs,
             size_t meddig = SIZE_MAX);
  // Grows the last closure by `x` and what it brings, with the same limits.
  bool Hozzaad(Id x);
  // Grows the last closure by `x` (as a starting name) and what it brings,
  // with no `cel` from now on, and gives up (Megallt) once the growth has
  // cost `munka`: for a closure worth having only if it comes cheap.
  // Returns whether Z is now the whole closure.
  bool Novel(Id x, uint64_t munka);

  // Whether the last closure stopped at `cel` or `meddig`, or a growth at
  // its work: then Z is only a part of the closure, and Hozzaad may not
  // grow it.
  bool Megallt() const { return megallt_; }

  bool Benne(Id x) const { return jel_ == nevJel_[x]; }
  const std::vector<Id>& Z() const { return z_; }
  // The dependency that brought `x` into Z; kNincs for a starting name.
  size_t Hozta(Id x) const { return hozta_[x] == kNincs ? kNincs : hozta_[x]; }
  // Dependency `fugg`'s left side, as the prefix [eleje, vege).
  const Id* BalEleje(size_t fugg) const { return b_.nevek.data() + b_.kezd[balja_[fugg]]; }
  const Id* BalVege(size_t fugg) const { return BalEleje(fugg) + b_.fugg[fugg].hossz; }
  uint64_t Munka() const { return munka_; }

 private:
  void Betesz(Id x, size_t fugg);
  void Terjed(size_t eleje);  // wakes the left sides of z_[eleje ..) and of what they add
  void Ebreszt(size_t bal);

  const Baloldalak& b_;
  std::vector<Id> holKezd_, hol_;  // per name: the left sides it is on
  std::vector<Id> balja_;          // per dependency: its left side
  // Per left side, in one place since a wake-up reads all three: the
  // closure the other two are of, the prefix in Z, its next dependency to
  // fire.
  struct Allapot {
    Id jel = 0, elo = 0, kov = 0;
  };
  std::vector<Allapot> allapot_;
  // Per name: the closure it is in (apart, as most reads want only that),
  // and the dependency that brought it.
  std::vector<Id> nevJel_, hozta_;
  std::vector<uint8_t> ki_;
  std::vector<Id> ures_;  // left sides whose empty prefix has dependencies
  std::vector<Id> z_;
  Id jel_ = 0;
  Id cel_ = kNincs;
  bool megallt_ = false;
  size_t kiveve_ = kNincs, meddig_ = SIZE_MAX;
  uint64_t munka_ = 0;
  uint64_t hatar_ = UINT64_MAX;  // the work past which a growth gives up
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_ELOTAGLEZARO_H_
