#include "magyaraz_egesz.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace fuggoseg {

Id Tagsag::Hely(Id r, Id n) const {
  const auto b = elemek.begin() + kezd[r], e = elemek.begin() + kezd[r + 1];
  const auto p = std::lower_bound(b, e, std::pair<Id, Id>{n, 0});
  return p != e && p->first == n ? p->second : kNincs;
}

// Whether sub-schema c holds every name of the current left side.
inline bool Egeszteszt::BalBenne(Id c) {
  for (Id b : balNevek_) {
    ++munka_.egesz;
    if (!tagsag_.Van(c, b)) return false;
  }
  return true;
}

// Marks the left side bal[0..p) in bal_, lists its distinct names, and
// finds the one with the fewest sub-schemas.
inline void Egeszteszt::Jelol(const Id* bal, Id p) {
  bal_.Uj();
  balNevek_.clear();
  ritka_ = kNincs;
  for (Id i = 0; i < p; ++i)
    if (!bal_.Van(bal[i])) {
      bal_.Tesz(bal[i]);
      balNevek_.push_back(bal[i]);
      if (ritka_ == kNincs || nevR_.Hossz(bal[i]) < nevR_.Hossz(ritka_)) ritka_ = bal[i];
    }
}

// Whether a sub-schema holds the current left side (its holders marked in
// jo_, listed in jok_) and `jobb`; the first one that does, in `r`.
inline bool Egeszteszt::Egeszben(Id jobb, Id& r) {
  if (nevR_.Hossz(jobb) <= jok_.size()) {
    for (const Id* q = nevR_.Eleje(jobb); q != nevR_.Vege(jobb); ++q) {
      ++munka_.egesz;
      if (jo_.Van(*q)) {
        r = *q;
        return true;
      }
    }
    return false;
  }
  for (Id c : jok_) {
    ++munka_.egesz;
    if (tagsag_.Van(c, jobb)) {
      r = c;
      return true;
    }
  }
  return false;
}

// The same, from the sub-schemas of `jobb`, when it has fewer than every
// name of the left side: no list of the left side's holders is needed.
inline bool Egeszteszt::KozvetlenEgeszben(Id jobb, Id& r) {
  for (const Id* q = nevR_.Eleje(jobb); q != nevR_.Vege(jobb); ++q) {
    ++munka_.egesz;
    if (BalBenne(*q)) {
      r = *q;
      return true;
    }
  }
  return false;
}

// The dependencies of a group that need no chase: trivial, or held whole.
// The others go to `hajszolt`. A right side with fewer sub-schemas than
// every left name is tested through its own, until that has cost as much
// as listing the left side's holders once would.
void Egeszteszt::Egeszek(const Csoport& g, Magyarazat& m, std::vector<Id>& hajszolt) {
  const Id* bal = f_.sorok[g.sor].bal.data();
  Jelol(bal, g.p);
  hajszolt.clear();
  bool jelolt = false;
  uint64_t koltott = 0;
  const uint64_t teljes = g.p == 0 ? 0 : uint64_t{nevR_.Hossz(ritka_)} * (balNevek_.size() + 1);
  for (Id i = g.fEleje; i < g.fVege; ++i) {
    const Id j = f_.F[i].jobb;
    Magyarazat::Dontes& d = m.dontesek[i];
    if (bal_.Van(j)) {
      d.mod = Magyarazat::Mod::kTrivialis;
      ismert_[i] = 1;
      continue;
    }
    // With an empty left side, any sub-schema that holds the right side.
    Id r = kNincs;
    bool egesz;
    if (g.p == 0) {
      egesz = nevR_.Hossz(j) != 0;
      if (egesz) r = *nevR_.Eleje(j);
    } else {
      const uint64_t ar = uint64_t{nevR_.Hossz(j)} * (balNevek_.size() + 1);
      if (!jelolt && nevR_.Hossz(j) < nevR_.Hossz(ritka_) && koltott + ar <= teljes) {
        koltott += ar;
        egesz = KozvetlenEgeszben(j, r);
      } else {
        if (!jelolt) {
          // The sub-schemas that hold the whole left side, found among
          // those of its rarest name.
          jelolt = true;
          jo_.Uj();
          jok_.clear();
          for (const Id* q = nevR_.Eleje(ritka_); q != nevR_.Vege(ritka_); ++q) {
            ++munka_.egesz;
            if (BalBenne(*q)) {
              jok_.push_back(*q);
              jo_.Tesz(*q);
            }
          }
        }
        egesz = Egeszben(j, r);
      }
    }
    if (egesz) {
      d.mod = Magyarazat::Mod::kEgeszben;
      d.hol = r;
      ismert_[i] = 1;
      continue;
    }
    hajszolt.push_back(i);
  }
}

}  // namespace fuggoseg
