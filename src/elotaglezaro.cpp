// Closures by counting the prefix of each left side that lies in Z.
#include "elotaglezaro.h"

#include <algorithm>
#include <stdexcept>

namespace fuggoseg {

// Inverts the left sides by a counting sort: occurrences of x are counted at x + 1, then summed,
// so that x's left sides lie in hol_[holKezd_[x] .. holKezd_[x + 1]). With three names and the
// left side {2, 0, 2}, holKezd_ becomes 0, 1, 1, 3; a repeated name is listed once per occurrence.
ElotagLezaro::ElotagLezaro(const Baloldalak& b, size_t nevDb)
    : b_(b),
      holKezd_(nevDb + 1, 0),
      balja_(b.fugg.size()),
      allapot_(b.Db()),
      nevJel_(nevDb, 0),
      hozta_(nevDb, kNincs),
      ki_(b.fugg.size(), 0) {
  for (Id x : b.nevek) ++holKezd_[x + 1];
  for (size_t i = 0; i < nevDb; ++i) holKezd_[i + 1] += holKezd_[i];
  hol_.resize(b.nevek.size());
  std::vector<Id> hova(holKezd_.begin(), holKezd_.end() - 1);
  for (size_t l = 0; l < b.Db(); ++l) {
    for (Id k = b.kezd[l]; k < b.kezd[l + 1]; ++k) hol_[hova[b.nevek[k]]++] = Meret32(l);
    for (Id d = b.fuggKezd[l]; d < b.fuggKezd[l + 1]; ++d) balja_[d] = Meret32(l);
    // Dependencies are in order of prefix, so the first tells whether an empty prefix has one.
    if (b.fuggKezd[l] < b.fuggKezd[l + 1] && b.fugg[b.fuggKezd[l]].hossz == 0)
      ures_.push_back(Meret32(l));
  }
}

// Callers check Benne(x) first, or Z would hold x twice. The limits are tested after x is in, so
// `cel` is readable in Z on stopping.
void ElotagLezaro::Betesz(Id x, size_t fugg) {
  nevJel_[x] = jel_;
  hozta_[x] = fugg == kNincs ? kNincs : Meret32(fugg);
  z_.push_back(x);
  ++munka_;
  if (x == cel_ || z_.size() >= meddig_ || munka_ > hatar_) megallt_ = true;
}

void ElotagLezaro::Ebreszt(size_t l) {
  ++munka_;
  Allapot& a = allapot_[l];
  // State left by an older closure is reset at the first wake-up, which spares clearing every left
  // side per closure.
  if (a.jel != jel_) a = {jel_, 0, b_.fuggKezd[l]};
  const Id hossz = b_.kezd[l + 1] - b_.kezd[l];
  const Id* nevek = b_.nevek.data() + b_.kezd[l];
  Id& elo = a.elo;
  // For names A B C, B entering first leaves elo at 0; A then moves it to 2 at once.
  while (elo < hossz && Benne(nevek[elo])) {
    ++elo;
    ++munka_;
  }
  Id& kov = a.kov;
  while (!megallt_ && kov < b_.fuggKezd[l + 1] && b_.fugg[kov].hossz <= elo) {
    const size_t d = kov++;
    ++munka_;
    if (d == kiveve_ || ki_[d] || Benne(b_.fugg[d].jobb)) continue;
    Betesz(b_.fugg[d].jobb, d);
  }
}

void ElotagLezaro::Terjed(size_t eleje) {
  // z_ grows during the loop and serves as the queue, hence the index and the size read anew.
  for (size_t i = eleje; !megallt_ && i < z_.size(); ++i) {
    const Id x = z_[i];
    for (Id k = holKezd_[x]; !megallt_ && k < holKezd_[x + 1]; ++k) {
      // Wake-ups that add no name cost work too, which Betesz would not notice.
      if (munka_ > hatar_) {
        megallt_ = true;
        return;
      }
      Ebreszt(hol_[k]);
    }
  }
}

bool ElotagLezaro::Lezar(const Id* kezdo, size_t db, Id cel, size_t kiveve, size_t meddig) {
  if (++jel_ == 0) {
    // After 2^32 closures the stamps start again from a clean slate.
    std::fill(nevJel_.begin(), nevJel_.end(), 0);
    for (Allapot& a : allapot_) a.jel = 0;
    // 0 stays the stamp of no closure.
    jel_ = 1;
  }
  z_.clear();
  cel_ = cel;
  kiveve_ = kiveve;
  meddig_ = meddig;
  megallt_ = false;
  for (size_t i = 0; i < db && !megallt_; ++i)
    if (!Benne(kezdo[i])) Betesz(kezdo[i], kNincs);
  // The names that no name brings: a left side of an empty prefix.
  for (size_t k = 0; k < ures_.size() && !megallt_; ++k) Ebreszt(ures_[k]);
  if (!z_.empty() && !megallt_) Terjed(0);
  return cel != kNincs && Benne(cel);
}

bool ElotagLezaro::Hozzaad(Id x) {
  // After an early stop some names of Z have not woken their left sides, and growing from the end
  // would miss them.
  if (megallt_) throw std::logic_error("ElotagLezaro::Hozzaad after a closure that stopped early");
  if (!Benne(x)) {
    const size_t eleje = z_.size();
    Betesz(x, kNincs);
    if (!megallt_) Terjed(eleje);
  }
  return cel_ != kNincs && Benne(cel_);
}

bool ElotagLezaro::Novel(Id x, uint64_t munka) {
  if (megallt_) throw std::logic_error("ElotagLezaro::Novel after a closure that stopped early");
  cel_ = kNincs;
  hatar_ = munka_ + munka;
  if (!Benne(x)) {
    const size_t eleje = z_.size();
    Betesz(x, kNincs);
    if (!megallt_) Terjed(eleje);
  }
  // Lifted again, so that later closures run without a work limit.
  hatar_ = UINT64_MAX;
  return !megallt_;
}

}  // namespace fuggoseg
