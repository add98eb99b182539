// The repair of a decomposition: the sub-schemas to add so that it
// preserves the dependencies and has a lossless join, none of them wasted,
// each with what it is for and its normal forms.
#ifndef FUGGOSEG_JAVITAS_H_
#define FUGGOSEG_JAVITAS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "feladat.h"
#include "magyarazat.h"
#include "minoseg.h"

namespace fuggoseg {

// Why the repair's last sub-schema is a key of the repaired decomposition's
// names, when it is one.
enum class KulcsOk : uint8_t {
  kNincs,        // it is not: no key is needed
  kVeszteseges,  // the join is lossy
  kIsmeretlen,   // the chase outgrew its limit
  kUjNevek,      // lossless, but the repair brings in names outside the schema
};

// The reductions of left sides, the containment tests and the superkey
// tests together look at this many names and dependencies, plus 8 per unit
// of input as its lines write it (a line's left side once). Past it what is left is not reduced,
// not tested for lying within another, or not tried as a superkey: the repair stays valid, only
// possibly larger than needed.
constexpr uint64_t kJavitasMunka = uint64_t{1} << 20;
constexpr uint64_t kJavitasEgysegenkent = 8;

// The text writes the sub-schemas to add as whole input lines while they
// hold at most this many names, plus 8 per unit of input as its lines
// write it; past it the entries, which may share long prefixes, would make
// the text quadratic, and only the cut lists are written.
constexpr uint64_t kJavitasSorNevek = uint64_t{1} << 20;
constexpr uint64_t kJavitasSorEgysegenkent = 8;

// The units of input as its lines write it: dependencies, the names of the
// sub-schemas, and each line's left side once.
size_t SorokbanEgysegek(const Feladat& f);

// Lists of names, each the first ElotagDb(i) names of list Alap(i) of
// `alapok` (none when that is kNincs) and then its own: the repair of a
// line whose left side grows, L1->Y1,L2-Y2,..., would otherwise hold n^2/2
// names.
class ReszListak {
 public:
  size_t Db() const { return sajat.Db(); }
  Id Alap(size_t i) const { return i < alap_.size() ? alap_[i] : kNincs; }
  Id ElotagDb(size_t i) const { return i < db_.size() ? db_[i] : 0; }
  size_t Hossz(size_t i) const { return ElotagDb(i) + (sajat.kezd[i + 1] - sajat.kezd[i]); }
  void Ad(Id a, Id k, const Id* b, const Id* e);
  // List i whole, into `ki`; or only its first `legfeljebb` names.
  void Olvas(size_t i, const Listak& alapok, std::vector<Id>& ki,
             size_t legfeljebb = SIZE_MAX) const;

  Listak sajat;

 private:
  // Only as far as the last list that refers: most repairs share no
  // prefix.
  std::vector<Id> alap_, db_;
};

struct Javitas {
  // Each line's left side as the repair reads it: its names once each, in
  // order, less those of cl(∅); a list per line with more than one lost
  // dependency (sorElotag, by line; kNincs for the others). A left side
  // that the reduction leaves whole is a prefix of it.
  Listak elotagok;
  std::vector<Id> sorElotag;
  // The sub-schemas to add, as input lines (by reference to `elotagok`);
  // when `kulcsOk` is not kNincs the last is a key of the repaired
  // decomposition's names.
  ReszListak semak;
  KulcsOk kulcsOk = KulcsOk::kNincs;
  // Per sub-schema of `semak`: the lost dependencies it holds,
  // tartott[tartKezd[r] .. tartKezd[r + 1]) (indices of Feladat::F), each
  // with its left side reduced: balok list t belongs to tartott[t], lies
  // within that dependency's left side, and derives its right side under
  // F. Every lost dependency is held by exactly one sub-schema.
  std::vector<Id> tartKezd{0}, tartott;
  ReszListak balok;
  std::vector<Minoseg::Normalforma> normalformak;  // per sub-schema of `semak`
  // Per sub-schema of `semak`: in BCNF by what its group is made of, so
  // not tested (for the tests that pin it).
  std::vector<uint8_t> csoportbolBcnf;
  // Whether the work bound cut anything short.
  bool korlatos = false;
  // The work of each part, for the tests that pin it.
  struct Munkak {
    uint64_t csokkentes = 0;   // the left sides' closures
    uint64_t tartalmazas = 0;  // the names looked at for one lying in another
    uint64_t szuperkulcs = 0;  // the superkey tests' closures
    uint64_t normalformak = 0;
    uint64_t nfBalok = 0;   // the normal forms' test by left sides
    uint64_t nfJobbok = 0;  // and by right sides
    uint64_t nfNevek = 0;   // the names of the sub-schemas handed to those tests
    uint64_t levezetes = 0;
    uint64_t torles = 0;  // stamps cleared when they wrap
    // Names copied or looked at to build the groups, their names and the
    // entries, past the bounded tests above.
    uint64_t epites = 0;
  } munkak;
};

// The repair of the decomposition that `m` explains and `q` rates. The lost
// dependencies, their left sides reduced under F (a name goes when the rest
// still derives the right side), are grouped by left side: one sub-schema
// per left side, its names and the right sides. One that lies within
// another is left out (the other holds what it holds). A key of the
// repaired decomposition's names comes last, only when the join is lossy,
// or not decided, or the repair brings in new names, and no sub-schema of
// the repaired decomposition is a superkey of them already: it preserves
// the dependencies, so a superkey sub-schema makes its join lossless.
// `korlat` 0 is the default bound.
Javitas Javit(const Feladat& f, const Magyarazat& m, const Minoseg& q, uint64_t korlat = 0);

}  // namespace fuggoseg

#endif  // FUGGOSEG_JAVITAS_H_
