/*
 * Lays the input out once as flat tables, then runs closures over them. A name leads to its
 * left-side positions, a position to its line, and the line to the rules that may fire. Closures
 * share one scratch state, so a result is copied out before the next.
 */
#include "magyaraz_lezaras.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace fuggoseg {

Szamlalas::Szamlalas(const Feladat& f) : f_(f), N_(f.nevek.size()), K_(f.reszsemak.size()) {
  Jelek j;
  j.Meret(N_);
  rNev_.Epit(K_, [&](auto&& ad) {
    for (size_t r = 0; r < K_; ++r) {
      // Needed before the first test too: fresh stamps are 0, as is the current one, so each name
      // would seem present.
      j.Uj();
      for (Id n : f.reszsemak[r].nevek)
        if (!j.Van(n)) {
          j.Tesz(n);
          ad(static_cast<Id>(r), n);
        }
    }
  });
  nevR_.Epit(N_, [&](auto&& ad) {
    for (Id r = 0; r < K_; ++r)
      for (const Id* p = rNev_.Eleje(r); p != rNev_.Vege(r); ++p) ad(*p, r);
  });

  const size_t S = f.sorok.size();
  std::vector<Id> sorF(S + 1, 0), posKezd(S + 1, 0);
  sorAdat_.resize(S + 1);
  // Lines come in order, each with at least one dependency, and left sides
  // only grow within a line.
  for (size_t i = f.F.size(); i-- > 0;) sorF[f.F[i].sor] = Meret32(i);
  sorF[S] = Meret32(f.F.size());
  // Left sides of 2 and 3 names give starts 0, 2, 5.
  for (size_t s = 0; s < S; ++s) posKezd[s + 1] = posKezd[s] + Meret32(f.sorok[s].bal.size());
  for (size_t s = 0; s < S; ++s) {
    Id i = sorF[s];
    while (i < sorF[s + 1] && f.F[i].balHossz == 0) uresBal_.push_back(i++);
    // The next line's start bounds this line's rules, so the range may take in that line's
    // empty-left rules; they fired first, and firing again adds nothing.
    sorAdat_[s] = {posKezd[s], i, 0, 0, 0};
  }
  sorAdat_[S] = {posKezd[S], sorF[S], 0, 0, 0};
  nevPosKezd_.assign(N_ + 1, 0);
  for (const auto& sor : f.sorok)
    for (Id n : sor.bal) ++nevPosKezd_[n + 1];
  for (size_t n = 0; n < N_; ++n) nevPosKezd_[n + 1] += nevPosKezd_[n];
  nevPos_.resize(nevPosKezd_[N_]);
  {
    std::vector<Id> hely(nevPosKezd_.begin(), nevPosKezd_.end() - 1);
    for (size_t s = 0; s < S; ++s)
      for (size_t i = 0; i < f.sorok[s].bal.size(); ++i)
        nevPos_[hely[f.sorok[s].bal[i]]++] = {posKezd[s] + static_cast<Id>(i), Id(s)};
  }

  tagsag_.kezd.assign(K_ + 1, 0);
  tagsag_.elemek.reserve(rNev_.elemek.size());
  for (Id r = 0; r < K_; ++r) {
    // Pairs sort by name, yet keep the place in the unsorted row.
    for (Id q = rNev_.kezd[r]; q < rNev_.kezd[r + 1]; ++q)
      tagsag_.elemek.push_back({rNev_.elemek[q], q - rNev_.kezd[r]});
    std::sort(tagsag_.elemek.begin() + tagsag_.kezd[r], tagsag_.elemek.end());
    tagsag_.kezd[r + 1] = Meret32(tagsag_.elemek.size());
  }

  cl_.Meret(N_);
  cel_.Meret(N_);
  pos_.Meret(nevPos_.size());
}

void Szamlalas::TeljesLezaras(const std::vector<Id>& mag, std::vector<Id>& ki) {
  cel_.Uj();
  // Target count 0 turns the early stop off.
  Lezar(mag.data(), mag.size(), 0, nullptr);
  ki = sor_;
}

}  // namespace fuggoseg
