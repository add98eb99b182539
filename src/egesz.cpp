#include "egesz.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "szal.h"

namespace fuggoseg {

// The lookups go to scattered places of large arrays, so they run over
// short windows of dependencies, each stage prefetching what the next one
// reads. Left sides of many names and names of many sub-schemas are left
// to EgeszAltalanos.
void Egesz::KeresEgeszben() {
  egeszKezd_ = egeszKesz_;
  egeszKesz_ = std::min<Id>(egeszKezd_ + kEgeszDb, static_cast<Id>(a_.jobbok.size()));
  egesz_.assign(egeszKesz_ - egeszKezd_, kNem);
  EgeszTartomany(egeszKezd_, egeszKesz_, egeszSzabaly_, egeszSorKezd_, egesz_.data());
}

// The verdicts of dependencies [i0, i1) into ki[0 ..), which holds kNem;
// r is the rule of dependency i0 or one before it, sorKezd the first rule
// of r's line. Reads only what is built, so ranges may run side by side.
void Egesz::EgeszTartomany(Id i0, Id i1, Id& r, Id& sorKezd, uint8_t* ki) const {
  struct Eset {
    Id bal[kMaxBal + 1];
    Id db;     // names in bal, the right side last; 0 when too many
    Id ritka;  // the name held by the fewest sub-schemas
  };
  Eset ablak[kAblak];
  const Id eltol = i0;
  for (; i0 < i1; i0 += kAblak) {
    const Id i2 = std::min<Id>(i0 + kAblak, i1);
    for (Id i = i0; i < i2; ++i) {
      while (a_.szJobbVeg[r] <= i) ++r;
      if (!a_.szFolytat[r]) sorKezd = r;
      Eset& e = ablak[i - i0];
      e.db = 0;
      for (Id q = sorKezd; q <= r && e.db <= kMaxBal; ++q)
        for (Id k = a_.NevKezd(q); k < a_.szNevVeg[q] && e.db <= kMaxBal; ++k)
          e.bal[e.db++] = a_.szNevek[k];
      if (e.db > kMaxBal) {
        e.db = 0;
        ki[i - eltol] = kTalan;
        continue;
      }
      e.bal[e.db++] = a_.jobbok[i];
      for (Id k = 0; k < e.db; ++k) __builtin_prefetch(&reszsemai_.kezd[e.bal[k]]);
    }
    for (Id i = i0; i < i2; ++i) {
      Eset& e = ablak[i - i0];
      if (e.db == 0) continue;
      e.ritka = e.bal[e.db - 1];
      for (Id k = 0; k + 1 < e.db; ++k)
        if (reszsemai_.Hossz(e.bal[k]) < reszsemai_.Hossz(e.ritka)) e.ritka = e.bal[k];
      __builtin_prefetch(reszsemai_.Eleje(e.ritka));
    }
    for (Id i = i0; i < i2; ++i) {
      const Eset& e = ablak[i - i0];
      if (e.db == 0) continue;
      const Id* p = reszsemai_.Eleje(e.ritka);
      for (Id k = 0; k < 2 && p + k != reszsemai_.Vege(e.ritka); ++k)
        __builtin_prefetch(&a_.rKezd[p[k]]);
    }
    for (Id i = i0; i < i2; ++i) {
      const Eset& e = ablak[i - i0];
      if (e.db == 0) continue;
      const Id* p = reszsemai_.Eleje(e.ritka);
      for (Id k = 0; k < 2 && p + k != reszsemai_.Vege(e.ritka); ++k)
        __builtin_prefetch(a_.rNevek.data() + a_.rKezd[p[k]]);
    }
    for (Id i = i0; i < i2; ++i) {
      const Eset& e = ablak[i - i0];
      if (e.db != 0) ki[i - eltol] = Egeszben(e);
    }
  }
}

void Egesz::Elore() {
  const Id db = static_cast<Id>(a_.jobbok.size());
  const size_t darabok = (db + kEgeszDarab - 1) / kEgeszDarab;
  const size_t szalak = std::min({kDarabSzalak, darabok, Processzorok()});
  if (szalak < 2) return;
  egesz_.assign(db, kNem);
  // Where each piece starts: its first dependency's rule, and that rule's
  // line. The pieces go out one at a time, so that a slow processor holds
  // up no more than one of them.
  Vektor<std::pair<Id, Id>> kezdet(darabok);
  for (Id d = 0, r = 0, sorKezd = 0; d < darabok; ++d) {
    while (a_.szJobbVeg[r] <= d * kEgeszDarab)
      if (!a_.szFolytat[++r]) sorKezd = r;
    kezdet[d] = {r, sorKezd};
  }
  Darabonkent(darabok, [&](size_t d) {
    const Id i0 = static_cast<Id>(d * kEgeszDarab);
    const Id i1 = std::min<Id>(db, i0 + kEgeszDarab);
    Id r = kezdet[d].first, sorKezd = kezdet[d].second;
    EgeszTartomany(i0, i1, r, sorKezd, egesz_.data() + i0);
  });
  egeszKezd_ = 0;
  egeszKesz_ = db;
}

template <typename Eset>
uint8_t Egesz::Egeszben(const Eset& e) const {
  Id jeloltek = 0;
  for (const Id* p = reszsemai_.Eleje(e.ritka); p != reszsemai_.Vege(e.ritka); ++p) {
    if (++jeloltek > kMaxJelolt) return kTalan;
    const Id* eleje = a_.rNevek.data() + a_.rKezd[*p];
    const Id* vege = a_.rNevek.data() + a_.rKezd[*p + 1];
    bool mind = true;
    for (Id k = 0; k < e.db && mind; ++k) mind = std::binary_search(eleje, vege, e.bal[k]);
    if (mind) return kIgen;
  }
  return kNem;
}

bool Egesz::Tartalmaz(Id k, Id x) {
  ++szamlalo_.egeszNev;
  return std::binary_search(a_.rNevek.data() + a_.rKezd[k], a_.rNevek.data() + a_.rKezd[k + 1], x);
}

// The held-whole test for any left side: the sub-schemas that hold the
// whole left side of rule r, kept per line and narrowed as the line's left
// side grows, so that a line costs its candidates once, not once per
// dependency. Asked in input order.
bool Egesz::EgeszAltalanos(Id r0, Id r, Id j) {
  if (jeloltSor_ != r0 || jeloltSzabaly_ > r) {
    bool tart = false;
    if (Kozvetlen(r0, r, j, tart)) return tart;
    Id ritka = kNincs;
    for (Id q = r0; q <= r; ++q)
      for (Id i = a_.NevKezd(q); i < a_.szNevVeg[q]; ++i)
        if (ritka == kNincs || reszsemai_.Hossz(a_.szNevek[i]) < reszsemai_.Hossz(ritka))
          ritka = a_.szNevek[i];
    if (ritka == kNincs) return reszsemai_.Hossz(j) > 0;
    jelolt_.assign(reszsemai_.Eleje(ritka), reszsemai_.Vege(ritka));
    Valtozott();
    for (Id q = r0; q <= r; ++q) Szukit(q);
    jeloltSor_ = r0;
  } else {
    while (jeloltSzabaly_ < r) Szukit(++jeloltSzabaly_);
  }
  jeloltSzabaly_ = r;
  if (jelolt_.empty()) return false;
  if (reszsemai_.Hossz(j) < jelolt_.size()) {
    // Few sub-schemas hold j: look them up among the marked candidates.
    if (jeloltJel_.empty()) jeloltJel_.assign(k_, kNincs);
    if (jeloltKor_ != jeloltValtozat_) {
      szamlalo_.egeszNev += jelolt_.size();
      for (const Id k : jelolt_) jeloltJel_[k] = jeloltValtozat_;
      jeloltKor_ = jeloltValtozat_;
    }
    for (const Id* p = reszsemai_.Eleje(j); p != reszsemai_.Vege(j); ++p) {
      ++szamlalo_.egeszNev;
      if (jeloltJel_[*p] == jeloltValtozat_) return true;
    }
    return false;
  }
  for (const Id k : jelolt_)
    if (Tartalmaz(k, j)) return true;
  return false;
}

// Before a line's candidates are built: the few sub-schemas of its right
// side j are tested directly against the left side so far, while what
// such tests have cost the line, this one included, stays within what
// building the candidates now would cost (every sub-schema of the rarest
// left name, each name looked up). So a line pays at most twice what the
// candidates alone would, and lines that share a wide left side held by
// many sub-schemas, each with its own right side, pay only their own.
// False when the candidates are due.
bool Egesz::Kozvetlen(Id r0, Id r, Id j, bool& tart) {
  if (kozvSor_ != r0 || kozvSzabaly_ > r) {
    kozvSor_ = r0;
    kozvSzabaly_ = r0;
    kozvBal_ = 0;
    kozvRitka_ = kNincs;
    kozvKoltes_ = 0;
    KozvetlenBe(r0);
  }
  while (kozvSzabaly_ < r) KozvetlenBe(++kozvSzabaly_);
  if (kozvBal_ == 0) return false;
  const uint64_t ar = uint64_t{reszsemai_.Hossz(j)} * kozvBal_;
  if (kozvKoltes_ + ar > uint64_t{kozvRitka_} * kozvBal_) return false;
  kozvKoltes_ += ar;
  tart = false;
  for (const Id* p = reszsemai_.Eleje(j); p != reszsemai_.Vege(j) && !tart; ++p) {
    tart = true;
    for (Id q = r0; q <= r && tart; ++q)
      for (Id i = a_.NevKezd(q); i < a_.szNevVeg[q] && tart; ++i)
        tart = Tartalmaz(*p, a_.szNevek[i]);
  }
  return true;
}

void Egesz::KozvetlenBe(Id q) {
  for (Id i = a_.NevKezd(q); i < a_.szNevVeg[q]; ++i) {
    ++kozvBal_;
    kozvRitka_ = std::min(kozvRitka_, reszsemai_.Hossz(a_.szNevek[i]));
  }
}

// Keeps the candidates that hold the names that rule q adds.
void Egesz::Szukit(Id q) {
  if (a_.NevKezd(q) == a_.szNevVeg[q]) return;
  size_t marad = 0;
  for (const Id k : jelolt_) {
    bool mind = true;
    for (Id i = a_.NevKezd(q); i < a_.szNevVeg[q] && mind; ++i) mind = Tartalmaz(k, a_.szNevek[i]);
    if (mind) jelolt_[marad++] = k;
  }
  jelolt_.resize(marad);
  Valtozott();
}

// The marks of the candidates are stale from here on.
void Egesz::Valtozott() {
  if (++jeloltValtozat_ == kNincs) {
    szamlalo_.torles += jeloltJel_.size();
    std::fill(jeloltJel_.begin(), jeloltJel_.end(), kNincs);
    jeloltValtozat_ = 0;
    jeloltKor_ = kNincs;
  }
}

}  // namespace fuggoseg
