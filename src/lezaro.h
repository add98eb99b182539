// Closures under the whole dependency list, for the quality searches (the
// join's steps, keys, superkeys, normal forms): the dependencies in the
// form they need, the linear closure algorithm with a base, a work limit
// and an early stop, and the levels of the names, by which a closure stops
// following names that can no longer lead to the names it looks for.
#ifndef FUGGOSEG_LEZARO_H_
#define FUGGOSEG_LEZARO_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "feladat.h"
#include "motor.h"

namespace fuggoseg {

inline uint64_t Kever(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// The nontrivial dependencies in groups: a group holds the dependencies of
// one line whose left sides have the same distinct names. The groups of a
// line share their left sides: a group's left side is that of the line's
// group before it (`elozo`, kNincs for none) and its own names, so that a
// line of n left names and n right sides costs n, not n^2. A dependency
// whose right side is on its left changes nothing anywhere and is left out.
struct Fuggosegek {
  std::vector<Id> balKezd{0};  // the group's own left names: bal[balKezd[g] ..)
  std::vector<Id> bal;
  std::vector<Id> jobbKezd{0};  // its right sides: jobb[jobbKezd[g] ..)
  std::vector<Id> jobb;
  std::vector<Id> elozo, kovetkezo;  // the line's group before and after, or kNincs
  Csr index;                         // a name -> the groups that have it among their own names

  size_t Db() const { return elozo.size(); }
  const Id* BalEleje(size_t g) const { return bal.data() + balKezd[g]; }
  const Id* BalVege(size_t g) const { return bal.data() + balKezd[g + 1]; }
  const Id* JobbEleje(size_t g) const { return jobb.data() + jobbKezd[g]; }
  const Id* JobbVege(size_t g) const { return jobb.data() + jobbKezd[g + 1]; }
  // What a closure must see before the group fires: its own names, and the
  // group before it.
  Id Hiany(size_t g) const { return balKezd[g + 1] - balKezd[g] + (elozo[g] != kNincs ? 1 : 0); }
  bool UresBal(size_t g) const { return Hiany(g) == 0; }
  // Calls `nev` with the names of the group's whole left side, own names
  // first, until it returns false.
  template <typename Nev>
  void Bal(size_t g, Nev&& nev) const {
    for (Id h = static_cast<Id>(g); h != kNincs; h = elozo[h])
      for (const Id* p = BalEleje(h); p != BalVege(h); ++p)
        if (!nev(*p)) return;
  }
};

Fuggosegek Fuggosegei(const Feladat& f);

// The level of every name in the graph whose edges go from each left name
// of a dependency to its right side (through a node per group, which leads
// to its right sides and to the line's next group): its strongly connected
// component's place in an order where every edge goes to the same level or
// a lower one. A name can lead in closures only to names of its level or
// below.
std::vector<uint32_t> Szintek(const Fuggosegek& d, size_t nevDb);

// The distinct names of a sub-schema, in line order.
std::vector<Id> Kulonbozo(IdSor nevek, std::vector<uint32_t>& jel, uint32_t kor);

// Closures by the linear algorithm: a counter of missing left names per
// dependency, reset lazily by a stamp, so that a closure costs what it
// reaches, not the size of F. A base, closed under F, is present in every
// closure without being walked again.
class Lezaro {
 public:
  Lezaro(const Fuggosegek& d, size_t nevDb);

  // Makes cl(alap) the base.
  void Alap(const std::vector<Id>& alap);

  // Adds `nev` and what follows from it to the base, at the cost of what
  // enters: the base grows by steps for the price of one closure.
  void AlapBovit(Id nev);

  // Starts a closure that holds only the base. With levels (Szintek) and
  // `also` above 0, a derived name below level `also` is neither entered
  // nor followed: the closure is then exact on the names of level `also`
  // and above, which such names cannot reach.
  void Kezd(uint32_t also = 0) {
    ++kor_;
    verem_.clear();
    also_ = also;
    erintett_ = teljes_ = 0;
  }
  void Also(uint32_t also) { also_ = also; }
  // The names' levels; a group's is the highest of its right sides' and
  // of the line's groups after it.
  void SzintekKel(const std::vector<uint32_t>* szint);

  // The closures stop, incomplete, once the dependencies looked at exceed
  // `hatar` in all: Elfogyott() then tells so.
  void Hatar(uint64_t hatar) {
    hatar_ = hatar;
    elfogyott_ = munka_ > hatar_;
  }
  bool Elfogyott() const { return elfogyott_; }
  // Counts work done outside the closures against the same limit.
  bool Munkat(uint64_t n) {
    munka_ += n;
    if (munka_ > hatar_) elfogyott_ = true;
    return elfogyott_;
  }

  // Adds `nev` and what follows from it. `uj` sees every name that enters
  // (never a base name); when it returns true the closure stops there,
  // incomplete, and true is returned: call Kezd before using it again.
  // True too when the work limit is reached.
  template <typename Uj>
  bool Hozzaad(Id nev, Uj&& uj) {
    if (elfogyott_) return true;
    if (Bent(nev)) return false;
    nevJel_[nev] = kor_;
    if (rogzit_) belepettek_.push_back(nev);
    if (uj(nev)) return true;
    verem_.push_back(nev);
    while (!verem_.empty()) {
      const Id x = verem_.back();
      verem_.pop_back();
      if (Munkat(d_.index.Hossz(x))) return true;
      for (const Id* p = d_.index.Eleje(x); p != d_.index.Vege(x); ++p) {
        // A group that fires lets the line's next group see it, as a name.
        for (Id g = *p; g != kNincs; g = d_.kovetkezo[g]) {
          const bool szamit = CsoportSzint(g) >= also_;
          if (fuggJel_[g] != kor_) {
            fuggJel_[g] = kor_;
            szamlalo_[g] = alapDb_[g];
            erintett_ += szamit;
            if (szamit && rogzit_) erintettek_.push_back(g);
          }
          if (--szamlalo_[g] != 0) break;
          teljes_ += szamit;
          if (Munkat(d_.jobbKezd[g + 1] - d_.jobbKezd[g])) return true;
          for (const Id* q = d_.JobbEleje(g); q != d_.JobbVege(g); ++q) {
            const Id y = *q;
            if (Szint(y) < also_ || Bent(y)) continue;
            nevJel_[y] = kor_;
            if (rogzit_) belepettek_.push_back(y);
            if (uj(y)) return true;
            verem_.push_back(y);
          }
        }
      }
    }
    return false;
  }

  bool Bent(Id nev) const { return alapBent_[nev] || nevJel_[nev] == kor_; }
  bool Alapban(Id nev) const { return alapBent_[nev] != 0; }
  // Groups of level `also` and above that the closure since Kezd touched (a
  // left name entered) but did not fire.
  uint64_t Felkesz() const { return erintett_ - teljes_; }
  // With Rogzit(true), the names that entered the closures and the groups
  // of level `also` and above that they touched, until Rogzit(false).
  void Rogzit(bool be) {
    rogzit_ = be;
    belepettek_.clear();
    erintettek_.clear();
  }
  const std::vector<Id>& Belepettek() const { return belepettek_; }
  const std::vector<Id>& Erintettek() const { return erintettek_; }
  // Whether group g, touched by the closure since Kezd, has not fired.
  bool Felkesz(Id g) const { return fuggJel_[g] == kor_ && szamlalo_[g] != 0; }
  // The groups and right sides looked at so far, by all closures.
  uint64_t Munka() const { return munka_; }

 private:
  uint32_t Szint(Id y) const { return szint_ == nullptr ? 0 : (*szint_)[y]; }
  uint32_t CsoportSzint(Id g) const { return szint_ == nullptr ? 0 : csoportSzint_[g]; }

  const Fuggosegek& d_;
  std::vector<uint8_t> alapBent_;
  std::vector<Id> alapDb_;
  std::vector<uint32_t> nevJel_, fuggJel_;
  std::vector<Id> szamlalo_;
  uint32_t kor_ = 0;
  std::vector<Id> verem_;
  uint64_t munka_ = 0;
  uint64_t hatar_ = std::numeric_limits<uint64_t>::max();
  bool elfogyott_ = false;
  const std::vector<uint32_t>* szint_ = nullptr;
  std::vector<uint32_t> csoportSzint_;
  uint32_t also_ = 0;
  uint64_t erintett_ = 0, teljes_ = 0;
  bool rogzit_ = false;
  std::vector<Id> belepettek_, erintettek_;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_LEZARO_H_
