// The explanation's view of the input, built once, and its closure by
// counting. Every dependency is decided, so each of the usual costs must
// stay linear: a closure counts the missing left-side names of each rule,
// reading a line's left-side positions and its rules where they lie, so
// that it costs what it reaches; each sub-schema's names are kept sorted,
// so that a membership test is a search.
//
// The phases of an explanation are layers of one object, each a class
// over the one before: this one, the chase (magyaraz_hajsza.h), the
// held-whole test (magyaraz_egesz.h), the certificates
// (magyaraz_igazolas.h), the driver (magyarazat.cpp). A phase's hot
// functions stay members of the class whose state they read, as in one
// class, and scratch that phases never need at once is shared.
#ifndef FUGGOSEG_MAGYARAZ_LEZARAS_H_
#define FUGGOSEG_MAGYARAZ_LEZARAS_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "feladat.h"
#include "magyarazat.h"
#include "motor.h"

namespace fuggoseg {

// A stamp per element, so that a set is emptied by a new stamp.
class Jelek {
 public:
  void Meret(size_t n) { jel_.assign(n, 0); }
  void Uj() {
    if (++most_ == 0) {
      std::fill(jel_.begin(), jel_.end(), 0);
      torles_ += jel_.size();
      most_ = 1;
    }
  }
  // The stamps cleared so far, when the stamp wrapped.
  uint64_t Torles() const { return torles_; }
  bool Van(Id i) const { return jel_[i] == most_; }
  void Tesz(Id i) { jel_[i] = most_; }
  void Vesz(Id i) { jel_[i] = 0; }

 private:
  std::vector<uint32_t> jel_;
  uint32_t most_ = 0;
  uint64_t torles_ = 0;
};

class Szamlalas {
 public:
  explicit Szamlalas(const Feladat& f);
  // The whole closure of `mag` (distinct names): `mag`, then what it derives.
  void TeljesLezaras(const std::vector<Id>& mag, std::vector<Id>& ki);

 protected:
  // Rows of ids, as the engine keeps them.
  using Sorok = Csr;

  // The closure of mag[0..magDb) under F; see below.
  Id Lezar(const Id* mag, size_t magDb, Id celDb, std::vector<std::pair<Id, Id>>* szarm);
  void Tuzel(Id fi);

  const Feladat& f_;
  size_t N_, K_;
  Sorok rNev_;  // sub-schema -> its distinct names
  Sorok nevR_;  // name -> the sub-schemas that hold it
  // What the closure needs of a line, in one place: its left-side
  // positions and its dependencies with a non-empty left side, and its
  // state in the closure, valid when `jel` is the closure's stamp: the
  // first position not yet derived, the next dependency to fire.
  // A line's positions and dependencies end where the next line's begin;
  // a last entry closes them.
  struct SorAdat {
    Id posKezd, fKezd;
    uint32_t jel;
    Id front, kov;
  };
  std::vector<SorAdat> sorAdat_;
  // name -> its left-side positions, each with its line.
  std::vector<Id> nevPosKezd_;
  std::vector<std::pair<Id, Id>> nevPos_;
  std::vector<Id> uresBal_;  // the dependencies with an empty left side
  Tagsag tagsag_;
  MagyarazatMunka munka_;

  // Closure state: Z's names marked and in the order they came, the
  // positions derived, the targets and how many are found, and where the
  // rule that derived each name goes, when kept.
  Jelek cl_, pos_, cel_;
  uint32_t sorJel_ = 0;
  std::vector<Id> sor_;
  Id talalt_ = 0;
  std::vector<std::pair<Id, Id>>* szarm_ = nullptr;
};

// Inline: the chase's steps, in their own file, close for every step.
inline void Szamlalas::Tuzel(Id fi) {
  const Id n = f_.F[fi].jobb;
  if (cl_.Van(n)) return;
  cl_.Tesz(n);
  sor_.push_back(n);
  if (szarm_ != nullptr) szarm_->push_back({n, fi});
  if (cel_.Van(n)) ++talalt_;
}

// The closure of `mag` under F, by counting: a line's dependencies fire
// once the prefix of its left side that they need is derived. Stops as soon as
// `celDb` (when not 0) targets, the names marked in cel_, are derived.
inline Id Szamlalas::Lezar(const Id* mag, size_t magDb, Id celDb,
                           std::vector<std::pair<Id, Id>>* szarm) {
  cl_.Uj();
  pos_.Uj();
  if (++sorJel_ == 0) {
    for (SorAdat& a : sorAdat_) a.jel = 0;
    sorJel_ = 1;
  }
  sor_.clear();
  talalt_ = 0;
  szarm_ = szarm;
  for (size_t i = 0; i < magDb; ++i) {
    if (cl_.Van(mag[i])) continue;
    cl_.Tesz(mag[i]);
    sor_.push_back(mag[i]);
  }
  for (Id i : uresBal_) Tuzel(i);
  for (size_t h = 0; h < sor_.size(); ++h) {
    if (celDb != 0 && talalt_ >= celDb) break;
    const Id x = sor_[h];
    munka_.lezar += 1 + nevPosKezd_[x + 1] - nevPosKezd_[x];
    for (Id q = nevPosKezd_[x]; q < nevPosKezd_[x + 1]; ++q) {
      const Id gp = nevPos_[q].first;
      SorAdat& a = sorAdat_[nevPos_[q].second];
      const SorAdat& kov = (&a)[1];
      if (a.jel != sorJel_) {
        a.jel = sorJel_;
        a.front = a.posKezd;
        a.kov = a.fKezd;
      }
      pos_.Tesz(gp);
      if (gp != a.front) continue;
      while (a.front < kov.posKezd && pos_.Van(a.front)) ++a.front;
      const Id fr = a.front - a.posKezd;
      while (a.kov < kov.fKezd && f_.F[a.kov].balHossz <= fr) {
        ++munka_.lezar;
        Tuzel(a.kov++);
      }
    }
  }
  szarm_ = nullptr;
  return talalt_;
}

}  // namespace fuggoseg

#endif  // FUGGOSEG_MAGYARAZ_LEZARAS_H_
