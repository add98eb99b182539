// The trace: the textbook chase, step by step, each step a whole closure.
#include "nyomozo.h"

#include "magyarazat.h"

namespace fuggoseg {

struct Nyomozo::Adat {
  explicit Adat(const Feladat& f)
      : feladat(f), lezaro(f), z(f.nevek.size()), latott(f.nevek.size()) {}
  const Feladat& feladat;
  TeljesLezaro lezaro;
  // Both are indexed by name id: z marks the members of Z, while latott is scratch that each step
  // returns to all zero.
  std::vector<uint8_t> z, latott;
  std::vector<Id> Z, R;
  NyomLepes l;
  Id jobb = kNincs;
  size_t lepesek = 0;
};

Nyomozo::Nyomozo(const Feladat& feladat) : adat_(std::make_unique<Adat>(feladat)) {}
Nyomozo::~Nyomozo() = default;
const std::vector<Id>& Nyomozo::Z() const { return adat_->Z; }
bool Nyomozo::Benne(Id n) const { return adat_->z[n] != 0; }
size_t Nyomozo::Lepesek() const { return adat_->lepesek; }

void Nyomozo::Kezd(size_t fi) {
  Adat& a = *adat_;
  const Feladat& feladat = a.feladat;
  const auto& f = feladat.F[fi];
  // Unmarks only the old members, so a restart costs the size of the old Z, not of the whole name
  // table.
  for (Id n : a.Z) a.z[n] = 0;
  a.Z.clear();
  a.jobb = f.jobb;
  for (const Id* p = feladat.BalEleje(f); p != feladat.BalVege(f); ++p)
    if (!a.z[*p]) {
      a.z[*p] = 1;
      a.Z.push_back(*p);
    }
}

NyomVege Nyomozo::Nyom(size_t korlat, const std::function<void(const NyomLepes&)>& lepes) {
  Adat& a = *adat_;
  const Feladat& feladat = a.feladat;
  const size_t k = feladat.reszsemak.size();
  a.lepesek = 0;
  // A right side already in Z ends the trace with no step, even when korlat is 0.
  if (a.z[a.jobb]) return NyomVege::kJobbZben;
  // Steps since Z last grew: k of them have met every sub-schema with this Z.
  size_t ures = 0;
  // With three sub-schemas, a gain at r = 1 is followed by empty steps at 2, 0 and 1 before the
  // loops end, so the last pass may stop midway.
  for (size_t menet = 1; ures < k; ++menet) {
    for (size_t r = 0; r < k && ures < k; ++r) {
      if (a.lepesek == korlat) return NyomVege::kVagott;
      ++a.lepesek;
      NyomLepes& l = a.l;
      l.menet = menet;
      l.reszsema = static_cast<Id>(r);
      l.metszet.clear();
      l.nyert.clear();
      a.R.clear();
      for (Id n : feladat.reszsemak[r].nevek)
        if (!a.latott[n]) {
          a.latott[n] = 1;
          a.R.push_back(n);
        }
      // The marks have dropped repeated names; they must go before latott takes the closure, or
      // names outside it would count as gained.
      for (Id n : a.R) a.latott[n] = 0;
      for (Id n : a.R)
        if (a.z[n]) l.metszet.push_back(n);
      a.lezaro.Lezar(l.metszet, l.lezaras);
      for (Id n : l.lezaras) a.latott[n] = 1;
      for (Id n : a.R)
        if (a.latott[n] && !a.z[n]) l.nyert.push_back(n);
      for (Id n : l.lezaras) a.latott[n] = 0;
      for (Id n : l.nyert) {
        a.z[n] = 1;
        a.Z.push_back(n);
      }
      ures = l.nyert.empty() ? ures + 1 : 0;
      // The next step overwrites l, so a callback must copy what it keeps.
      lepes(l);
      if (a.z[a.jobb]) return NyomVege::kJobbZben;
    }
  }
  return NyomVege::kZart;
}

}  // namespace fuggoseg
