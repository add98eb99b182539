/*
 * Computes closures by counting: each rule holds a count of what its left side still lacks and
 * fires at zero. Lezar closes a step's names and stops once its targets are settled, while
 * FelsoLep advances a second, resumable closure, that of the line's left side, which rules targets
 * out. Both start from the base in alap_, whose c0 names are never queued. Stamps mark which
 * entries are current, so a new round or line needs no clearing.
 */
#include "lepeszar.h"

#include <algorithm>
#include <cstdint>

namespace fuggoseg {

void LepesZar::Lezar(const Vektor<Id>& S, const Vektor<Id>& T, Vektor<Id>& uj, bool felsoKesz,
                     Id akt) {
  if (lJel_.empty()) {
    lJel_.assign(n_, 0);
    cel_.assign(n_, 0);
    szJel_.assign(m_, 0);
    db_.assign(m_, 0);
  }
  if (++lKor_ == 0) {
    szamlalo_.torles += lJel_.size() + cel_.size() + szJel_.size();
    std::fill(lJel_.begin(), lJel_.end(), 0);
    std::fill(cel_.begin(), cel_.end(), 0);
    std::fill(szJel_.begin(), szJel_.end(), 0);
    lKor_ = 1;
  }
  size_t marad = T.size();
  for (const Id t : T) cel_[t] = lKor_;
  sor_.clear();
  for (const Id s : S) {
    if (!alap_.c0[s] && lJel_[s] != lKor_) {
      lJel_[s] = lKor_;
      sor_.push_back(s);
    }
  }
  // A count is loaded from alapDb at its first touch in a round, so db_ itself never needs
  // clearing.
  auto csokkent = [&](Id r) {
    ++szamlalo_.lezarSzabaly;
    if (szJel_[r] != lKor_) {
      szJel_[r] = lKor_;
      db_[r] = alap_.alapDb[r];
    }
    return --db_[r] == 0;
  };
  auto tuzel = [&](Id r) {
    for (;;) {
      for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) {
        const Id j = a_.jobbok[i];
        if (alap_.c0[j] || lJel_[j] == lKor_) continue;
        lJel_[j] = lKor_;
        sor_.push_back(j);
        if (cel_[j] == lKor_) {
          uj.push_back(j);
          --marad;
        }
      }
      // A rule that continues the one before it waits for that rule's firing as one of its counts,
      // so a whole line can fire in a chain.
      if (r + 1 < m_ && a_.szFolytat[r + 1] && csokkent(r + 1)) {
        ++r;
        continue;
      }
      return;
    }
  };
  for (size_t h = 0; h < sor_.size() && marad > 0; ++h) {
    const uint64_t elotte = szamlalo_.lezarSzabaly;
    const Id x = sor_[h];
    for (const Id* p = alap_.szabalyai.Eleje(x); p != alap_.szabalyai.Vege(x) && marad > 0; ++p)
      if (csokkent(*p)) tuzel(*p);
    // The line's closure gets as many visits as this name just cost, plus one: 3 counts here give
    // it 4. Its cost thus stays in proportion, and it advances even when a name has no rules.
    if (felsoKesz || marad == 0 || !FelsoLep(szamlalo_.lezarSzabaly - elotte + 1, akt)) continue;
    felsoKesz = true;
    for (const Id t : T) {
      if (cel_[t] == lKor_ && lJel_[t] != lKor_ && !Felso(t)) {
        // Zero is never a current stamp, so the target is given up, and the loop can end without
        // it.
        cel_[t] = 0;
        --marad;
      }
    }
  }
}

bool LepesZar::FelsoLep(uint64_t keret, Id akt) {
  if (fJel_.empty()) {
    fJel_.assign(n_, 0);
    fSzJel_.assign(m_, 0);
    fDb_.assign(m_, 0);
  }
  auto be = [&](Id x) {
    if (alap_.c0[x] || fJel_[x] == zKor_) return;
    fJel_[x] = zKor_;
    fSor_.push_back(x);
  };
  // Left sides on a line nest, so moving on to a later rule only adds names; the closure so far is
  // kept.
  for (; fKov_ <= akt; ++fKov_)
    for (Id i = a_.NevKezd(fKov_); i < a_.szNevVeg[fKov_]; ++i) be(a_.szNevek[i]);
  auto csokkent = [&](Id r) {
    ++szamlalo_.lezarSzabaly;
    if (fSzJel_[r] != zKor_) {
      fSzJel_[r] = zKor_;
      fDb_[r] = alap_.alapDb[r];
    }
    return --fDb_[r] == 0;
  };
  for (;;) {
    if (fPoz_ == fVeg_) {
      if (fFej_ == fSor_.size()) return true;
      const Id x = fSor_[fFej_++];
      fPoz_ = alap_.szabalyai.kezd[x];
      fVeg_ = alap_.szabalyai.kezd[x + 1];
      continue;
    }
    // With a budget of 0 the call visits no rule and just tells whether the closure is whole.
    if (keret == 0) return false;
    --keret;
    for (Id r = alap_.szabalyai.elemek[fPoz_++]; csokkent(r); ++r) {
      for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) be(a_.jobbok[i]);
      if (r + 1 >= m_ || !a_.szFolytat[r + 1]) break;
    }
  }
}

uint64_t LepesZar::Torol() {
  const uint64_t db = fJel_.size() + fSzJel_.size();
  // Needed when line stamps restart, or old marks would pass for current ones; fDb_ is reloaded
  // through fSzJel_.
  std::fill(fJel_.begin(), fJel_.end(), 0);
  std::fill(fSzJel_.begin(), fSzJel_.end(), 0);
  return db;
}

}  // namespace fuggoseg
