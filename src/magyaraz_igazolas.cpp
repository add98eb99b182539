#include "magyaraz_igazolas.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuggoseg {

Igazolo::Igazolo(const Feladat& f) : Egeszteszt(f) {
  kesz_.Meret(N_);
  keszF_.assign(N_, kNincs);
}

// The derivation of `jobb`, which the last chase put in Z: from the step
// that gained it back to the left side, visiting only the steps that gain
// a needed name (latest first), keeping only the names that are needed,
// then in chase order. A needed name that an earlier dependency of the
// group reaches is cited, first, since the left side is all it needs.
void Igazolo::Igazol(Id jobb, Magyarazat& m) {
  kell_.Uj();
  if (lepJel_.size() < lep_.size()) lepJel_.resize(lep_.size(), 0);
  if (++lepMost_ == 0) {
    std::fill(lepJel_.begin(), lepJel_.end(), 0);
    lepMost_ = 1;
  }
  lepSor_.clear();
  hivatkozas_.clear();
  auto kellE = [&](Id u) {
    if (nyertLepes_[u] == kNincs || kell_.Van(u)) return;
    kell_.Tesz(u);
    if (kesz_.Van(u)) {
      hivatkozas_.push_back(u);
      return;
    }
    const Id t = nyertLepes_[u];
    if (lepJel_[t] == lepMost_) return;
    lepJel_[t] = lepMost_;
    lepSor_.push_back(t);
    std::push_heap(lepSor_.begin(), lepSor_.end());
  };
  kellE(jobb);
  // Written backwards, then turned round.
  const size_t kezd = m.lepesek.size();
  std::vector<Id>& nevek = hiany_;  // the step's needed gains, by place
  std::vector<Id>& verem = hiany2_;
  while (!lepSor_.empty()) {
    std::pop_heap(lepSor_.begin(), lepSor_.end());
    const Id t = lepSor_.back();
    lepSor_.pop_back();
    ++munka_.igazol;
    const CLepes& l = lep_[t];
    const CLepes& kov = lep_[t + 1];
    if (l.fugg != kNincs) {
      // A dependency that a sub-schema holds whole is that sub-schema's
      // step: Z ∩ R holds its left side.
      const Magyarazat::Dontes& c = m.dontesek[l.fugg];
      if (c.mod == Magyarazat::Mod::kEgeszben)
        m.lepesek.push_back({c.hol, Meret32(m.nyert.size()), 1});
      else
        m.lepesek.push_back({kNincs, Meret32(m.nyert.size()), 1, l.fugg});
      m.nyert.push_back(cNyert_[l.nyertEleje]);
      const Feladat::Fugg& d = f_.F[l.fugg];
      munka_.igazol += d.balHossz;
      const Id* b = f_.sorok[d.sor].bal.data();
      for (Id q = 0; q < d.balHossz; ++q) kellE(b[q]);
      continue;
    }
    nevek.clear();
    for (Id i = l.nyertEleje; i < kov.nyertEleje; ++i)
      if (kell_.Van(cNyert_[i])) nevek.push_back(i);
    munka_.igazol += kov.nyertEleje - l.nyertEleje;
    m.lepesek.push_back({l.r, Meret32(m.nyert.size()), Meret32(nevek.size())});
    for (Id i : nevek) m.nyert.push_back(cNyert_[i]);
    if (l.tele) {
      // From the chase's whole closure of the step's one name; dJ_ marks
      // the names visited.
      const Id m1 = cMag_[l.magEleje];
      dJ_.Uj();
      for (Id i : nevek) {
        if (cRep_[i] != kNincs) {
          kellE(cRep_[i]);
          continue;
        }
        if (dJ_.Van(cNyert_[i])) continue;
        dJ_.Tesz(cNyert_[i]);
        verem.assign(1, cNyert_[i]);
        while (!verem.empty()) {
          const Id u = verem.back();
          verem.pop_back();
          const Feladat::Fugg& d = f_.F[teleSzab_[u]];
          const Id* b = f_.sorok[d.sor].bal.data();
          munka_.igazol += 1 + d.balHossz;
          for (Id q = 0; q < d.balHossz; ++q) {
            if (b[q] == m1) {
              kellE(b[q]);
            } else if (!dJ_.Van(b[q])) {
              dJ_.Tesz(b[q]);
              verem.push_back(b[q]);
            }
          }
        }
      }
      continue;
    }
    dJ_.Uj();
    sJ_.Uj();
    munka_.igazol += (kov.szarmEleje - l.szarmEleje) + (kov.magEleje - l.magEleje);
    for (Id i = l.szarmEleje; i < kov.szarmEleje; ++i) {
      dJ_.Tesz(cSzarm_[i].first);
      dSzab_[cSzarm_[i].first] = cSzarm_[i].second;
    }
    for (Id i = l.magEleje; i < kov.magEleje; ++i) sJ_.Tesz(cMag_[i]);
    for (Id i : nevek) {
      if (cRep_[i] != kNincs) {
        kellE(cRep_[i]);
        continue;
      }
      verem.assign(1, cNyert_[i]);
      // A derived name leaves dJ_ once visited.
      if (!dJ_.Van(cNyert_[i])) continue;
      dJ_.Vesz(cNyert_[i]);
      while (!verem.empty()) {
        const Id u = verem.back();
        verem.pop_back();
        const Feladat::Fugg& d = f_.F[dSzab_[u]];
        const Id* b = f_.sorok[d.sor].bal.data();
        munka_.igazol += d.balHossz;
        for (Id q = 0; q < d.balHossz; ++q) {
          if (sJ_.Van(b[q])) {
            kellE(b[q]);
          } else if (dJ_.Van(b[q])) {
            dJ_.Vesz(b[q]);
            verem.push_back(b[q]);
          }
        }
      }
    }
  }
  std::reverse(m.lepesek.begin() + static_cast<std::ptrdiff_t>(kezd), m.lepesek.end());
  if (!hivatkozas_.empty()) {
    std::vector<Magyarazat::Lepes> h;
    h.reserve(hivatkozas_.size());
    for (Id u : hivatkozas_) {
      h.push_back({kNincs, Meret32(m.nyert.size()), 1, keszF_[u]});
      m.nyert.push_back(u);
    }
    m.lepesek.insert(m.lepesek.begin() + static_cast<std::ptrdiff_t>(kezd), h.begin(), h.end());
  }
}

}  // namespace fuggoseg
