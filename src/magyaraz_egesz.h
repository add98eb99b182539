// The held-whole test, before any chase: a dependency that one sub-schema
// holds whole is found through the name of its left or right side with
// the fewest sub-schemas, membership tested by search, so that no test
// scans a wide sub-schema; and the prefixes of one line, which grow with
// its right sides, share their marks and holders, so that no test reads a
// long left side again per prefix.
#ifndef FUGGOSEG_MAGYARAZ_EGESZ_H_
#define FUGGOSEG_MAGYARAZ_EGESZ_H_

#include <cstdint>
#include <vector>

#include "feladat.h"
#include "magyaraz_hajsza.h"
#include "magyarazat.h"

namespace fuggoseg {

class Egeszteszt : public Hajszolo {
 public:
  explicit Egeszteszt(const Feladat& f) : Hajszolo(f) {}

 protected:
  // One line with one left side: sorok[sor].bal[0..p) -> F[fEleje .. fVege).
  struct Csoport {
    Id sor, p, fEleje, fVege;
  };

  // The dependencies of `g` that need no chase, decided in `m` and known
  // kept; the others in `hajszolt`.
  void Egeszek(const Csoport& g, Magyarazat& m, std::vector<Id>& hajszolt);
  // Before the first group: what an earlier run of them left marked is no
  // longer valid once a chase has used the same scratch.
  void EgeszekElott() { jelSor_ = jokSor_ = kNincs; }

 private:
  bool Egeszben(Id jobb, Id& r);
  bool KozvetlenEgeszben(Id jobb, Id& r);
  bool BalBenne(Id c);
  void Jelol(Id sor, const Id* bal, Id p);
  void Tartok(Id sor, const Id* bal, Id p);
  uint64_t TartokAra(Id sor, Id p) const;

  // The chase's scratch, before the chase.
  Jelek& jo_ = rJ_;
  std::vector<Id> jok_;
  // The current left side's distinct names, and its name with the fewest
  // sub-schemas.
  std::vector<Id> balNevek_;
  Id ritka_ = kNincs;
  // The line and prefix whose names bal_ marks, and those whose holders
  // jok_ lists; kNincs: none.
  Id jelSor_ = kNincs, jelP_ = 0;
  Id jokSor_ = kNincs, jokP_ = 0;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_MAGYARAZ_EGESZ_H_
