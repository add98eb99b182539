// The chase of a group: Z grown from a line's left side by sub-schema
// steps until it holds the group's right sides or is closed. The chase is
// a worklist that looks at a sub-schema again only when Z gained one of
// its names.
//
// A step's closure waits only for names of cl_F(X), X the chase's left
// side: Z lies within cl_F(X) (each step adds part of cl_F(Z ∩ R), each
// kept dependency is in F+), so cl_F(Z ∩ R) does too. cl_F(X) is grown
// beside the steps by as much work as their closures did, and filters
// once it is whole, so that side names seen before a chain do not make
// every step from the chain run the closure to its end.
//
// A chase first fires on Z the dependencies decided kept so far, as steps
// "by the kept dependency", so that a chain's transitive lines and a
// line's many right sides cost a step each, not a chase each. The first
// one-name Z ∩ R that a chase closes twice is closed once whole. A
// one-name Z ∩ R whose closure derived nothing else of R is not stepped
// again; names that derive each other through one-name rules (a
// component) are gained without a closure. A name of the left side that
// many such sub-schemas hold does not queue them at all (Hajsza).
//
// The chase keeps what each step's closure derived and from which rule,
// for its derivations to be cut back (magyaraz_igazolas.h).
//
// A chase that gained nothing and reached no target leaves its left side X
// closed. The chase of a longer prefix X' of the same line, run next, is
// then first tried as a continuation: X' is closed, and that chase too
// gains nothing, iff no sub-schema that holds a name of X' - X derives from
// its Z ∩ R a name of R outside X'. The widest of them keeps its closure
// from prefix to prefix and only grows it, so that a line whose left side
// grows and loses every right side costs its longest left side, not one
// closure per prefix. Only a continuation that gains nothing is kept: one
// that would gain is run again as a chase, whose order of steps is the
// report's.
#ifndef FUGGOSEG_MAGYARAZ_HAJSZA_H_
#define FUGGOSEG_MAGYARAZ_HAJSZA_H_

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "feladat.h"
#include "magyaraz_lezaras.h"

namespace fuggoseg {

class Hajszolo : public Szamlalas {
 public:
  explicit Hajszolo(const Feladat& f);

 protected:
  // One step of the chase: sub-schema r, with Z ∩ r = mag[...], gains
  // nyert[...]; szarm[...] is what its closure derived, by which
  // dependency.
  // Each list ends where the next step's begins; a last entry closes them.
  // A step by a kept dependency has r = kNincs and that dependency as `fugg`.
  // A step whose closure is the chase's whole closure of one name (`tele`)
  // finds what it derived in tele_ and teleSzab_, not in cSzarm_.
  struct CLepes {
    Id r, magEleje, nyertEleje, szarmEleje;
    Id fugg = kNincs;
    bool tele = false;
  };
  // A line's state as in the closures, for the firing on Z and the
  // closure of the left side.
  struct ZSor {
    uint32_t jel;
    Id front, kov;
  };

  void XKezd();
  void XNo(uint64_t keret);
  void Komponensek();
  // The chase from the left side bal[0..p) until every name of `celok` is
  // in Z or Z is closed; Z_ and the steps stay readable until the next.
  void Hajsza(const Id* bal, Id p, const std::vector<Id>& celok);
  // The chase from bal[0..p) as the continuation of the last one, when
  // that one was from bal[0..q), q < p, and gained nothing: true, with Z_
  // and the steps as Hajsza would leave them, when it gains nothing
  // either; false when it must be chased.
  bool Folytat(const Id* bal, Id p, const std::vector<Id>& celok);

  std::vector<Id> r0_;    // sub-schemas that meet the closure of nothing
  std::vector<Id> komp_;  // name -> its component under one-name rules

  // Chase state.
  // rJ_ and jo_, bal_ and celZ_ are never needed at once.
  Jelek z_, rJ_, bal_;
  Jelek& celZ_ = bal_;   // during the chase
  Jelek& kompJ_ = cel_;  // before each closure
  std::vector<Id> rDb_, seged_, nyertLepes_, Z_, rSor_;
  std::vector<Id>& kompRep_ = seged_;  // during the chase
  std::vector<uint8_t> rSorban_;
  std::vector<uint8_t> holt_;  // by place in rNev_: cl({name}) ∩ R is {name}
  // A hub of the left side: a name, here `hub_`, that many sub-schemas
  // hold, most of them dead for it. Its dead ones are not queued; see
  // Hajsza. holtDb_ counts a name's dead places. elo_, made when a first
  // hub is, is nevR_ with a hub's dead sub-schemas dropped, in order, from
  // its row: the first eloDb_[n] of n's row (kNincs until n is a hub).
  std::vector<Id> holtDb_, elo_, eloDb_;
  std::vector<Id> hubKupac_;
  Id hub_ = kNincs;
  std::vector<CLepes> lep_;
  std::vector<Id> cMag_, cNyert_, cRep_;
  std::vector<std::pair<Id, Id>> cSzarm_;
  std::vector<Id> hiany_, hiany2_, nyert_, rep_;

  // Firing the kept dependencies on Z: which are known kept, and a line's
  // state as in the closures, valid when `jel` is the chase's stamp.
  // Only the lines with a dependency known kept can fire: a name on no
  // left side of one (tuzNev_ 0, the count of its positions on such lines)
  // is not walked, so that lost lines through a name on many left sides do
  // not walk them all in every chase. A trivial dependency, whose right
  // side Z holds already, marks no line.
  std::vector<uint8_t> ismert_, tuzSor_;
  std::vector<Id> tuzNev_;
  void Ismert(Id fi) {
    ismert_[fi] = 1;
    const Id s = f_.F[fi].sor;
    if (tuzSor_[s]) return;
    tuzSor_[s] = 1;
    for (Id n : f_.sorok[s].bal) ++tuzNev_[n];
  }
  std::vector<ZSor> zSor_;
  uint32_t zJel_ = 0;
  Jelek zPos_;
  // The whole closure of one name, the first that a chase closes a second
  // time, with the rule that derived each of its names: the later steps
  // whose Z ∩ R is that name take their gains from it instead of closing
  // again.
  Jelek tele_, latott1_;
  std::vector<Id> teleSzab_;
  std::vector<std::pair<Id, Id>> teleTmp_;
  Id teleNev_ = kNincs;
  // The closure of the chase's left side xBal_[0..xP_), grown beside the
  // steps, begun when their closures first do work: its names in order,
  // the next one to take (and the place in its positions, or kNincs), the
  // line whose rules are firing (or kNincs), and whether it is begun and
  // whole. A line's state as in the closures, valid when `jel` is xJel_.
  Jelek xCl_, xPos_;
  std::vector<ZSor> xSor_;
  std::vector<Id> xNevek_;
  const Id* xBal_ = nullptr;
  size_t xH_ = 0;
  uint32_t xJel_ = 0;
  Id xQ_ = kNincs, xS_ = kNincs, xP_ = 0;
  bool xKezdve_ = false, xEgesz_ = false;
  // The last chase, when it gained nothing and reached no target: its left
  // side bal[0..p), and the sub-schema whose closure of Z ∩ R grows along
  // the line's prefixes (or kNincs), that closure's names in order, the
  // next to take, the first not yet tested against R, and a line's state
  // in it, valid when `jel` is fJel_.
  const Id* fBal_ = nullptr;
  Id fP_ = 0, fR_ = kNincs;
  bool fZart_ = false;
  Jelek fCl_, fPos_;
  std::vector<ZSor> fSor_;
  std::vector<Id> fNevek_;
  size_t fH_ = 0, fNezett_ = 0;
  uint32_t fJel_ = 0;
  void FKezd();
  void FBe(Id n) {
    if (fCl_.Van(n)) return;
    fCl_.Tesz(n);
    fNevek_.push_back(n);
  }
  void FNo();
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_MAGYARAZ_HAJSZA_H_
