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
// finds the one with the fewest sub-schemas. The groups of a line come one
// after another with growing prefixes, so a prefix of the same line only
// adds its new names: a line of n prefixes costs n, not n^2/2.
inline void Egeszteszt::Jelol(Id sor, const Id* bal, Id p) {
  Id i = 0;
  if (sor == jelSor_ && p >= jelP_) {
    i = jelP_;
  } else {
    bal_.Uj();
    balNevek_.clear();
    ritka_ = kNincs;
  }
  jelSor_ = sor;
  jelP_ = p;
  for (; i < p; ++i)
    if (!bal_.Van(bal[i])) {
      bal_.Tesz(bal[i]);
      balNevek_.push_back(bal[i]);
      if (ritka_ == kNincs || nevR_.Hossz(bal[i]) < nevR_.Hossz(ritka_)) ritka_ = bal[i];
    }
}

// The sub-schemas that hold the whole left side bal[0..p), in jok_ (in
// sub-schema order) and marked in jo_: those of an earlier prefix of the
// same line kept where they hold its new names, or found afresh among the
// rarest name's sub-schemas, whichever costs fewer membership tests.
inline uint64_t Egeszteszt::TartokAra(Id sor, Id p) const {
  const uint64_t ujra = uint64_t{nevR_.Hossz(ritka_)} * (balNevek_.size() + 1);
  if (sor != jokSor_ || p < jokP_) return ujra;
  return std::min(ujra, uint64_t{jok_.size()} * (p - jokP_ + 1));
}

inline void Egeszteszt::Tartok(Id sor, const Id* bal, Id p) {
  const uint64_t ujra = uint64_t{nevR_.Hossz(ritka_)} * (balNevek_.size() + 1);
  if (sor == jokSor_ && p >= jokP_ && uint64_t{jok_.size()} * (p - jokP_ + 1) <= ujra) {
    size_t k = 0;
    for (Id c : jok_) {
      bool benne = true;
      for (Id i = jokP_; i < p && benne; ++i) {
        ++munka_.egesz;
        benne = tagsag_.Van(c, bal[i]);
      }
      if (benne)
        jok_[k++] = c;
      else
        jo_.Vesz(c);
    }
    jok_.resize(k);
  } else {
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
  jokSor_ = sor;
  jokP_ = p;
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
  Jelol(g.sor, bal, g.p);
  hajszolt.clear();
  bool jelolt = false;
  uint64_t koltott = 0;
  // A line that goes on with a longer prefix keeps the holders for it, so
  // its right sides are not tested through their own sub-schemas, each of
  // which would test the whole prefix again.
  const bool folytatodik = g.fVege < f_.F.size() && f_.F[g.fVege].sor == g.sor;
  const uint64_t teljes = g.p == 0 || folytatodik ? 0 : TartokAra(g.sor, g.p);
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
          jelolt = true;
          Tartok(g.sor, bal, g.p);
        }
        egesz = Egeszben(j, r);
      }
    }
    if (egesz) {
      d.mod = Magyarazat::Mod::kEgeszben;
      d.hol = r;
      Ismert(i);
      continue;
    }
    hajszolt.push_back(i);
  }
}

}  // namespace fuggoseg
