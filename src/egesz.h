// The held-whole test: whether one sub-schema holds a dependency whole, left
// side and right side, so that its own closure yields the right side and no
// chase is needed.
//
// The test looks at a window of dependencies with prefetching while left
// sides are short and the rarest name has few sub-schemas; past that, per
// line, it tests the few sub-schemas of a right side directly against the
// left side while such tests have cost the line no more than the candidates
// would, and otherwise keeps the sub-schemas that hold the left side so far
// (the candidates, from the rarest left name) and narrows them as the
// line's left side grows, for any number of names and candidates. So lines
// that share a wide left side whose names every sub-schema holds, each with
// a right side of its own, cost their own sub-schemas, not all of them.
//
// Costs: O(w log N) per dependency with w the window's bound, or, past it,
// O(c |X| log N) where c is the number of sub-schemas that hold the rarest
// name of its line's left side X (paid once per line, then what the line
// adds), or less where the right sides' own sub-schemas are fewer, since
// the direct tests stop at what the candidates would cost. The memo is the
// candidate list of the current line (at most the sub-schemas of one name).
#ifndef FUGGOSEG_EGESZ_H_
#define FUGGOSEG_EGESZ_H_

#include <algorithm>
#include <cstdint>

#include "motor.h"

namespace fuggoseg {

class Egesz {
 public:
  // `reszsemai`, the index from names to the sub-schemas that hold them,
  // is read only from the first verdict on.
  Egesz(const Tomor& a, const Csr& reszsemai, Sema::Munka& szamlalo)
      : a_(a),
        reszsemai_(reszsemai),
        szamlalo_(szamlalo),
        k_(static_cast<Id>(a.rKezd.size() - 1)) {}

  // On a large input, every verdict of the window test up front, on up to
  // kDarabSzalak processors: its lookups are cache misses, and each
  // processor has its own to wait on.
  void Elore();
  // Whether Elore gave every verdict of the window test.
  bool MindKesz() const { return egeszKezd_ == 0 && egeszKesz_ == a_.jobbok.size(); }
  // Whether the window test left one of the dependencies [i0, i1) open;
  // only once MindKesz().
  bool Talan(Id i0, Id i1) const {
    return std::find(egesz_.begin() + i0, egesz_.begin() + i1, kTalan) != egesz_.begin() + i1;
  }

  // Whether one sub-schema holds the dependency i of rule r (line from r0)
  // whole. Computed a window at a time, just ahead of the dependency asked
  // about: a verdict often comes long before the last one. Asked in input
  // order.
  bool Tartja(Id r0, Id r, Id i) {
    while (i >= egeszKesz_) KeresEgeszben();
    const uint8_t e = egesz_[i - egeszKezd_];
    return e == kIgen || (e == kTalan && EgeszAltalanos(r0, r, a_.jobbok[i]));
  }

  static constexpr Id kMaxBal = 8, kMaxJelolt = 16, kAblak = 16, kEgeszDb = 1024;
  static constexpr Id kEgeszDarab = 16 * kEgeszDb;

 private:
  void KeresEgeszben();
  void EgeszTartomany(Id i0, Id i1, Id& r, Id& sorKezd, uint8_t* ki) const;
  template <typename Eset>
  uint8_t Egeszben(const Eset& e) const;
  bool Tartalmaz(Id k, Id x);
  bool EgeszAltalanos(Id r0, Id r, Id j);
  bool Kozvetlen(Id r0, Id r, Id j, bool& tart);
  void KozvetlenBe(Id q);
  void Szukit(Id q);
  void Valtozott();

  static constexpr uint8_t kNem = 0, kIgen = 1, kTalan = 2;

  const Tomor& a_;
  const Csr& reszsemai_;
  Sema::Munka& szamlalo_;
  const Id k_;
  // Per dependency in [egeszKezd_, egeszKesz_): kIgen when a sub-schema
  // holds it, kTalan when the window could not tell.
  Vektor<uint8_t> egesz_;
  Id egeszKezd_ = 0, egeszKesz_ = 0, egeszSzabaly_ = 0, egeszSorKezd_ = 0;
  // The sub-schemas that hold the left side of rule jeloltSzabaly_ of the
  // line from jeloltSor_; jeloltJel_ marks them by jeloltValtozat_.
  Vektor<Id> jelolt_, jeloltJel_;
  Id jeloltSor_ = kNincs, jeloltSzabaly_ = 0, jeloltValtozat_ = 0, jeloltKor_ = kNincs;
  // The direct tests of the line from kozvSor_, up to rule kozvSzabaly_: its
  // left-side names, the fewest sub-schemas that one of them has, and the
  // lookups spent.
  Id kozvSor_ = kNincs, kozvSzabaly_ = 0, kozvBal_ = 0, kozvRitka_ = kNincs;
  uint64_t kozvKoltes_ = 0;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_EGESZ_H_
