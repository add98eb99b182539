// The decision engine.
//
// Preservation test. The classic test (Ullman; Beeri and Honeyman) decides
// whether a decomposition R1..Rk preserves F without projecting F: for each
// X->A it grows Z from X, letting every Ri add cl_F(Z & Ri) & Ri, until Z
// stops growing, and asks whether A lies in Z. Done literally, every pass
// rescans every Ri and every closure rescans F, which is cubic and worse on
// inputs of a few hundred attributes; and even with linear closures each
// dependency pays a whole chase of its own, which makes chains and stars
// with transitive lines quadratic. What a caller sees is only the answer,
// Z's final value as a set does not depend on the order of the steps, and
// the answer does not depend on the order in which the dependencies are
// decided. Z(X) is cl_G(X), G the union of the projections of F; so once
// Y->B is shown preserved it lies in G+, and every Z that holds Y holds B.
// Here, with N the size of the input (names in sub-schemas and lines), in
// phases that each have a room of their own:
//
//  - names are interned once into dense ids; the dependencies of one input
//    line become a chain of rules with nested left sides, decided with one
//    growing Z, so a line costs what its longest left side costs (atvetel.h,
//    Tomor in motor.h);
//  - closures use the linear-time algorithm of Beeri and Bernstein, cl(empty)
//    folded in once (alap.h);
//  - first, in input order, every dependency is settled that needs no
//    chase: its right side lies in its left side or in cl(empty) & some Ri;
//    some Ri holds it whole (egesz.h); or no Ri holds its right side, or
//    none of its sub-schemas can be reached (then it is lost); on a large
//    input, in pieces side by side (elsokor.h);
//  - the rest are chased in the order of the level of their first left side
//    in the graph name -> rule -> right side, so that a left side that a
//    chase can reach has had its own lines decided already, unless it shares
//    the chase's level; closures that repeat are shared through the groups
//    of names with one-name left sides that derive each other (szintezes.h);
//  - a chase first fires, on Z itself, the dependencies proven so far, each
//    rule watching one name of its left side (tuzeles.h); only when this
//    stalls are sub-schemas stepped, from a worklist, keeping out of Z the
//    names on a lower level than every right side sought (kovetes.h);
//  - a step's closure stops once it has derived every name of Ri & ~Z that
//    it can still derive, which the levels and cl_F(X), X the line's left
//    side so far, grown beside it, tell (lepeszar.h).
//
// Costs. Building everything above is O(N) time and memory: the memos are
// one byte per dependency (proven), a level per name, a watch and a state
// per rule, the per-chase watch lists (one entry per look at a rule), the
// closure of X (a stamp per name, a stamp and a counter per rule), and the
// candidate list of the current line (at most the sub-schemas of one
// name). Deciding a dependency without a chase costs O(w log N) with w the
// window's bound, or, past it, O(c |X| log N) where c is the number of
// sub-schemas that hold the rarest name of its line's left side X (paid
// once per line, then what the line adds), or less where the right sides'
// own sub-schemas are fewer, since the direct tests stop at what the
// candidates would cost. A chase costs O(N) for the firing on
// Z (each name joins Z once, each rule is looked at once per watch it
// takes) plus its steps: a step costs |Ri| plus a closure of O(N), and Ri is
// stepped at most once more per name of Ri that Z gains from elsewhere;
// the closure of X at most doubles what the steps' closures cost. So
// a dependency costs O(N) when firing decides it, and at worst O(S N) with S
// the total size of the sub-schemas, as the plain worklist does; a run
// costs at most the number of lines times that. Repeated structure is paid
// once: lines with one target along a chain, spokes of a hub, nested lines
// and sub-schemas fed a name at a time each cost O(1) amortized per line.
// What stays superlinear: chases whose Z is large and different each time
// where the levels do not tell (lines to many different targets along an
// acyclic chain, which ask as much as reachability queries in a DAG, for
// which one linear order is a coarse filter), cyclic structure of multi-name
// left sides beyond the one-name groups, and a step's partition, which
// rescans the whole Ri when it is queued again.
#include "motor.h"

#include <cstddef>
#include <cstdint>

#include "alap.h"
#include "atvetel.h"
#include "elsokor.h"
#include "kovetes.h"
#include "szal.h"
#include "szintezes.h"
#include "tuzeles.h"

namespace fuggoseg {

namespace {

// One decision over a finished schema: the phases in order, and the values
// they hand each other.
class Dontes {
 public:
  // `elore`, when given, is the index from names to sub-schemas, built for
  // the names up to its rows.
  Dontes(const Tomor& a, Sema::Munka& munka, Csr* elore)
      : elore_(elore),
        a_(a),
        n_(static_cast<Id>(a.nevDb)),
        m_(a.RuleDb()),
        elsoKor_(a, reszsemai_, alap_, bizonyitott_, munka),
        tuzeles_(a, bizonyitott_, szintek_.szint, munka),
        kovetes_(a, reszsemai_, alap_, szintek_.szint, derivalhato_, bizonyitott_, csoportok_,
                 tuzeles_, munka) {}

  bool Megorzi() {
    if (m_ == 0) return true;
    if (elore_ != nullptr) {
      // The index is there already, and tells which names a sub-schema holds.
      elsoKor_.Elokeszit(elore_);
      if (elsoKor_.NyilvanVesztett()) return false;
    } else {
      Vektor<uint8_t> tartott(n_, 0);
      for (const Id x : a_.rNevek) tartott[x] = 1;
      if (elsoKor_.NyilvanVesztett(tartott)) return false;
      elsoKor_.Elokeszit(nullptr);
    }
    // First, in input order, what needs no chase: a right side that the left
    // side or cl(empty) holds, one that a sub-schema holds together with its
    // left side, and one that no sub-schema holds, which is lost.
    bizonyitott_.assign(a_.jobbok.size(), 0);
    Vektor<Id> nyitott;  // first rules of the lines left to chase
    if (!elsoKor_.Fut(nyitott)) return false;
    if (nyitott.empty()) return true;
    derivalhato_.assign(n_, 0);
    for (const Id j : a_.jobbok) derivalhato_[j] = 1;
    if (elsoKor_.ElerhetetlenVan(nyitott, derivalhato_)) return false;
    // The groups need cl(empty) only where some left side is empty, and then
    // it is known already; so they need nothing of the rest, which is built
    // beside them. None of these reads what another writes.
    const bool c0Ismert = alap_.Kesz();
    Mind(2, [&](size_t t) {
      if (t == 1) {
        csoportok_.Epit(a_, c0Ismert ? &alap_.c0 : nullptr);
        return;
      }
      kovetes_.Elokeszit();
      Mind(2, [&](size_t u) {
        if (u == 0)
          szintek_.Epit(a_, alap_.szabalyai);
        else
          tuzeles_.Epit(reszsemai_, alap_);
      });
    });
    for (const Id r0 : szintek_.Rendez(a_, nyitott))
      if (!kovetes_.Sor(r0, a_.SorVege(r0))) return false;
    return true;
  }

 private:
  Csr* elore_;
  const Tomor& a_;
  const Id n_, m_;

  Csr reszsemai_;  // name -> sub-schemas that hold it
  Alap alap_;
  // Per dependency: shown preserved. Such a dependency holds in every Z
  // that holds its left side, so later chases fire it like a rule on Z.
  Vektor<uint8_t> bizonyitott_;
  Vektor<uint8_t> derivalhato_;  // per name: the right side of some rule
  Szintezes szintek_;
  Csoportok csoportok_;

  ElsoKor elsoKor_;
  Tuzeles tuzeles_;
  Kovetes kovetes_;
};

}  // namespace

bool Sema::Megorzi() {
  // From here on only the ids count; the names themselves can go.
  Csr* elore = adat_->Vegez();
  munka_ = Munka{};
  return Dontes(*adat_, munka_, elore).Megorzi();
}

}  // namespace fuggoseg
