// Each sub-schema's own dependencies: its candidate keys and a minimal
// cover of the projection of F onto it, from the closures of its subsets,
// or, in BCNF, from the left sides within it or from its keys, or, closed
// under F, from a minimal cover of F.
#ifndef FUGGOSEG_VETULET_H_
#define FUGGOSEG_VETULET_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "elotaglezaro.h"
#include "lezaro.h"

namespace fuggoseg {

// Sub-schemas of at most this many distinct names are projected by the
// closures of their subsets: 2^r closures, each exact on the sub-schema.
constexpr size_t kVetuletKorlat = 20;
// A wider one closed under F is projected from a minimal cover of F: its
// test, the members within it and its keys look at this many names and
// dependency visits, plus 64 per unit of input, for all of them together,
// apart from the pools above.
constexpr uint64_t kVetuletZart = uint64_t{1} << 24;
// The projections' closures together may look at this many dependencies,
// plus 64 per unit of input, each sub-schema within its share, as the
// normal forms share theirs.
constexpr uint64_t kVetuletMunka = uint64_t{1} << 24;
constexpr uint64_t kVetuletEgysegenkent = 64;
// Beside that pool, a sub-schema of r names whose share ran out gets a
// floor of 2^r × (s + r) dependency visits of its own, s the size of the
// part of F that can reach back into it (its names, left names and right
// sides), found when that takes at most this many looks (else s is this).
// Not decided from its keys, it looks again within kVetuletResz ×
// 2^(20 - r), so that no floor passes 2^20 × (kVetuletResz + 20); these
// second looks and their floors share a pool of kVetuletMunka plus
// kVetuletEgysegenkent per name, left name and right side of F.
constexpr uint64_t kVetuletResz = 4096;
// A sub-schema shown in BCNF whose keys are all left sides within it is
// projected from them, without the subset method; that test looks at this
// many names and dependency visits, plus 16 per name, left name and right
// side of F, for all sub-schemas together, apart from the pool above.
constexpr uint64_t kVetuletBalok = uint64_t{1} << 20;
constexpr uint64_t kVetuletBalokEgysegenkent = 16;

// One sub-schema's projection as lists, as VetuletTar::Egy gives it.
struct Vetulet {
  bool van = true;  // false: `ok` says which bound was reached
  std::string ok;
  // Its keys, each in the sub-schema's order, by size then that order.
  std::vector<std::vector<Id>> kulcsok;
  // A minimal cover of the projection: X->A with X and A within it, one
  // right side each, no left name that can go, none implied by the others;
  // by the size of X, then the sub-schema's order of X, then of A.
  struct Fugg {
    std::vector<Id> bal;
    Id jobb;
  };
  std::vector<Fugg> fedes;
};

// The projections of all sub-schemas, in order, in a few flat arrays: the
// names of every key and left side in one, a key and a cover's member a
// range of it, so that a sub-schema costs a few words and no heap block
// of its own. A member whose left side is a key of its sub-schema, or the
// left side of the member before it, shares that range. The reasons of
// those not decided are kept apart, each text once in a row.
class VetuletTar {
 public:
  struct Tartomany {
    uint32_t kezd = 0, db = 0;  // names nevek[kezd, kezd + db)
  };
  struct Tag {
    Tartomany bal;
    Id jobb;
  };

  size_t size() const { return fedesKezd_.size() - 1; }
  bool Van(size_t i) const { return OkHely(i) == okok_.size(); }
  // Why sub-schema i is not decided; empty when it is.
  const std::string& Ok(size_t i) const;
  size_t KulcsDb(size_t i) const { return kulcsKezd_[i + 1] - kulcsKezd_[i]; }
  const Tartomany& Kulcs(size_t i, size_t k) const { return kulcsok_[kulcsKezd_[i] + k]; }
  size_t FedesDb(size_t i) const { return fedesKezd_[i + 1] - fedesKezd_[i]; }
  const Tag& Fedes(size_t i, size_t t) const { return tagok_[fedesKezd_[i] + t]; }
  // Whether member t's left side is member t - 1's followed by the names
  // past its end.
  bool Elozobol(size_t i, size_t t) const;
  const Id* Eleje(const Tartomany& t) const { return nevek_.data() + t.kezd; }
  const Id* Vege(const Tartomany& t) const { return nevek_.data() + t.kezd + t.db; }
  // Sub-schema i's as lists (for the tests).
  Vetulet Egy(size_t i) const;
  // The names held, and the bytes (for the tests that pin the size).
  uint32_t NevDb() const { return static_cast<uint32_t>(nevek_.size()); }
  size_t Bajt() const;

  // Filling, a sub-schema at a time: what the open one gets, until Lezar
  // closes it; Elvet drops it all.
  Tartomany Nevekbe(const Id* b, const Id* e);
  void NevTesz(Id x) { nevek_.push_back(x); }
  void KulcsTesz(Tartomany t) { kulcsok_.push_back(t); }
  void TagTesz(Tartomany bal, Id jobb) { tagok_.push_back({bal, jobb}); }
  // A member whose range extends the one before it.
  void ElozobolTesz(Tartomany bal, Id jobb);
  // The open sub-schema's keys so far.
  size_t NyitottKulcsDb() const { return kulcsok_.size() - kulcsKezd_.back(); }
  const Tartomany& NyitottKulcs(size_t k) const { return kulcsok_[kulcsKezd_.back() + k]; }
  void Elvet();
  // Not decided, and why: drops what it got.
  void Hiany(std::string ok);
  void Lezar();
  // Room for this many sub-schemas, one key each.
  void Foglal(size_t reszsemak);

 private:
  size_t OkHely(size_t i) const;

  std::vector<Id> nevek_;
  std::vector<Tartomany> kulcsok_;
  std::vector<Tag> tagok_;
  std::vector<uint32_t> kulcsKezd_{0}, fedesKezd_{0};  // per sub-schema, and one past
  // The sub-schemas not decided, in order, each with its reason's place.
  std::vector<std::pair<uint32_t, uint32_t>> hianyok_;
  std::vector<uint32_t> elozobol_;  // the members, of tagok_, that Elozobol holds for
  std::vector<std::string> okok_;
  uint32_t nyitottNev_ = 0;  // where the open sub-schema's names begin
};

// Per sub-schema of R (distinct names each). L closes under d; its base
// is cl(∅), its levels `szint`; `bcnf[i]` is nonzero when sub-schema i is
// known to be in BCNF, which gives its cover from its keys at any size;
// `fedes`, a minimal cover of F (Fedes::b) or null, gives the cover of one
// closed under F; `munka` gets the visits made. Sub-schemas of more than
// `nevKorlat` names skip the subset method (the tests lower it).
VetuletTar Vetuletek(const Fuggosegek& d, Lezaro& L, const std::vector<uint32_t>& szint,
                     const IdSorok& R, const std::vector<uint8_t>& bcnf, uint64_t korlat,
                     uint64_t& munka, const Baloldalak* fedes = nullptr,
                     size_t nevKorlat = kVetuletKorlat);

}  // namespace fuggoseg

#endif  // FUGGOSEG_VETULET_H_
