// Why each dependency is kept or lost: the verdict of every dependency of
// the list with a certificate that can be checked without the engine, a
// repair for the lost ones, and the textbook chase for the trace.
#ifndef FUGGOSEG_MAGYARAZAT_H_
#define FUGGOSEG_MAGYARAZAT_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "feladat.h"

namespace fuggoseg {

// Lists of names in one array: list i is nevek[kezd[i] .. kezd[i+1]).
struct Listak {
  std::vector<Id> kezd{0}, nevek;

  size_t Db() const { return kezd.size() - 1; }
  bool Ures() const { return Db() == 0; }
  const Id* Eleje(size_t i) const { return nevek.data() + kezd[i]; }
  const Id* Vege(size_t i) const { return nevek.data() + kezd[i + 1]; }
  // Ends the list whose names were appended to `nevek` since the last one.
  void Zar() { kezd.push_back(Meret32(nevek.size())); }
};

// Each sub-schema's distinct names sorted by id, each with the place of its
// first occurrence in the line: membership by search, so that no test
// scans a wide sub-schema.
struct Tagsag {
  std::vector<Id> kezd{0};
  std::vector<std::pair<Id, Id>> elemek;  // (name, place)

  // The place of `n`'s first occurrence in sub-schema r, or kNincs.
  Id Hely(Id r, Id n) const;
  bool Van(Id r, Id n) const { return Hely(r, n) != kNincs; }
  Id Hossz(Id r) const { return kezd[r + 1] - kezd[r]; }
};

// The work of an explanation, counted so that tests can hold it to the
// input's size without a clock.
struct MagyarazatMunka {
  uint64_t egesz = 0;    // candidates and membership searches of the held-whole test
  uint64_t lepes = 0;    // sub-schema steps of the chases
  uint64_t lezar = 0;    // names and rules taken in the steps' closures and in cl_F(X)
  uint64_t tuzel = 0;    // dependencies passed while firing the kept ones on Z
  uint64_t igazol = 0;   // steps and rules walked while cutting derivations back
  uint64_t sorrend = 0;  // nodes and edges of the order of the chases
  uint64_t torles = 0;   // stamps cleared when a stamp wraps
  uint64_t sorba = 0;    // sub-schemas queued, per name of Z, for the chases' steps
  uint64_t Osszes() const {
    return egesz + lepes + lezar + tuzel + igazol + sorrend + torles + sorba;
  }
};

struct Magyarazat {
  enum class Mod : uint8_t {
    kTrivialis,  // the right side is on the left side; no steps
    kEgeszben,   // sub-schema `hol` holds the dependency whole: the one step
    kLanc,       // derived by `hol` steps from lepesek[lepesEleje]
    kElveszett,  // lost; closed set `hol` (lezartak) is the Z that lacks the right side
  };
  // One step of a derivation: sub-schema `reszsema` (its index) adds
  // nyert[nyertEleje .. nyertEleje + nyertDb) to Z; or, when `fugg` is not
  // kNincs, the kept dependency F[fugg], whose left side Z holds, adds its
  // right side. A cited dependency's own derivation never cites, through
  // its steps, the one that cites it: each cites only those decided before.
  struct Lepes {
    Id reszsema;
    Id nyertEleje, nyertDb;
    Id fugg = kNincs;
  };
  struct Dontes {
    Mod mod;
    Id lepesEleje = 0;
    Id hol = kNincs;  // see Mod
  };

  bool megorzi = true;
  std::vector<Dontes> dontesek;  // one per dependency of the list, in order
  std::vector<Lepes> lepesek;
  std::vector<Id> nyert;
  // The closed sets that the lost dependencies reach, in the order Z grew:
  // the left side first. Dependencies of one line with one left side share
  // theirs. A closed set that begins with the one before it of the same
  // line, set lezartAlap[i], holds only the names after that one (a line
  // whose left side grows and loses every right side would otherwise keep
  // n^2/2 names); kNincs: it is whole. Each refers to an earlier one.
  Listak lezartak;
  std::vector<Id> lezartAlap;
  Tagsag tagsag;
  MagyarazatMunka munka;
};

Magyarazat Magyaraz(const Feladat& feladat);

// Whole closures under F, as the explanation computes them: `mag`
// (distinct names), then what it derives. For the trace.
class TeljesLezaro {
 public:
  explicit TeljesLezaro(const Feladat& feladat);
  ~TeljesLezaro();
  TeljesLezaro(const TeljesLezaro&) = delete;
  TeljesLezaro& operator=(const TeljesLezaro&) = delete;
  void Lezar(const std::vector<Id>& mag, std::vector<Id>& ki);

 private:
  struct Adat;
  std::unique_ptr<Adat> adat_;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_MAGYARAZAT_H_
