#include "magyaraz_hajsza.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace fuggoseg {

Hajszolo::Hajszolo(const Feladat& f) : Szamlalas(f) {
  const size_t S = f.sorok.size();
  zPos_.Meret(nevPos_.size());
  zSor_.assign(S + 1, {0, 0, 0});
  ismert_.assign(f.F.size(), 0);
  tuzSor_.assign(S, 0);
  tuzNev_.assign(N_, 0);
  tele_.Meret(N_);
  latott1_.Meret(N_);
  teleSzab_.assign(N_, kNincs);
  z_.Meret(N_);
  bal_.Meret(N_);
  seged_.assign(N_, 0);
  nyertLepes_.assign(N_, kNincs);
  rJ_.Meret(K_);
  rDb_.assign(K_, 0);
  rSorban_.assign(K_, 0);
  holt_.assign(rNev_.elemek.size(), 0);
  holtDb_.assign(N_, 0);

  Komponensek();
  if (!uresBal_.empty()) {
    std::vector<Id> c0;
    TeljesLezaras({}, c0);
    Jelek rj;
    rj.Meret(K_);
    rj.Uj();
    for (Id n : c0)
      for (const Id* p = nevR_.Eleje(n); p != nevR_.Vege(n); ++p)
        if (!rj.Van(*p)) {
          rj.Tesz(*p);
          r0_.push_back(*p);
        }
  }
}

// Names that derive each other through rules of one left-side name share
// a component: the closure of one holds all the others. Tarjan's algorithm
// without recursion.
void Hajszolo::Komponensek() {
  Sorok el;
  el.Epit(N_, [&](auto&& ad) {
    for (const Feladat::Fugg& d : f_.F)
      if (d.balHossz == 1) ad(f_.sorok[d.sor].bal[0], d.jobb);
  });
  komp_.assign(N_, kNincs);
  std::vector<Id> idx(N_, kNincs), low(N_, 0), verem;
  std::vector<uint8_t> bent(N_, 0);
  std::vector<std::pair<Id, Id>> hivas;
  Id szamlalo = 0;
  for (Id s = 0; s < N_; ++s) {
    if (idx[s] != kNincs) continue;
    auto belep = [&](Id v) {
      idx[v] = low[v] = szamlalo++;
      verem.push_back(v);
      bent[v] = 1;
      hivas.push_back({v, el.kezd[v]});
    };
    belep(s);
    while (!hivas.empty()) {
      const Id v = hivas.back().first;
      const Id e = hivas.back().second;
      if (e < el.kezd[v + 1]) {
        ++hivas.back().second;
        const Id w = el.elemek[e];
        if (idx[w] == kNincs)
          belep(w);
        else if (bent[w])
          low[v] = std::min(low[v], idx[w]);
        continue;
      }
      if (low[v] == idx[v]) {
        Id w;
        do {
          w = verem.back();
          verem.pop_back();
          bent[w] = 0;
          komp_[w] = v;
        } while (w != v);
      }
      hivas.pop_back();
      if (!hivas.empty()) low[hivas.back().first] = std::min(low[hivas.back().first], low[v]);
    }
  }
}

// Starts the closure of the left side, with nothing taken yet; its arrays
// are made the first time, so that runs whose steps never close pay none.
inline void Hajszolo::XKezd() {
  if (xSor_.empty()) {
    xCl_.Meret(N_);
    xPos_.Meret(nevPos_.size());
    xSor_.assign(sorAdat_.size(), {0, 0, 0});
  }
  xKezdve_ = true;
  xCl_.Uj();
  xPos_.Uj();
  if (++xJel_ == 0) {
    for (ZSor& a : xSor_) a.jel = 0;
    xJel_ = 1;
  }
  xNevek_.clear();
  xH_ = 0;
  xQ_ = xS_ = kNincs;
  xEgesz_ = false;
  auto be = [&](Id n) {
    if (xCl_.Van(n)) return;
    xCl_.Tesz(n);
    xNevek_.push_back(n);
  };
  for (Id i = 0; i < xP_; ++i) be(xBal_[i]);
  for (Id i : uresBal_) be(f_.F[i].jobb);
}

// Grows the closure of the left side by `keret` units of work (a name, a
// position, a rule each), as Lezar counts them, or until it is whole.
inline void Hajszolo::XNo(uint64_t keret) {
  if (keret == 0) return;
  if (!xKezdve_) XKezd();
  uint64_t munka = 0;
  while (!xEgesz_ && munka < keret) {
    ++munka;
    if (xS_ != kNincs) {
      ZSor& a = xSor_[xS_];
      const SorAdat& d = sorAdat_[xS_];
      if (a.kov < sorAdat_[xS_ + 1].fKezd && f_.F[a.kov].balHossz <= a.front - d.posKezd) {
        const Id n = f_.F[a.kov++].jobb;
        if (!xCl_.Van(n)) {
          xCl_.Tesz(n);
          xNevek_.push_back(n);
        }
      } else {
        xS_ = kNincs;
      }
      continue;
    }
    if (xQ_ == kNincs) {
      if (xH_ == xNevek_.size()) {
        xEgesz_ = true;
        break;
      }
      xQ_ = nevPosKezd_[xNevek_[xH_]];
      continue;
    }
    if (xQ_ == nevPosKezd_[xNevek_[xH_] + 1]) {
      xQ_ = kNincs;
      ++xH_;
      continue;
    }
    const Id gp = nevPos_[xQ_].first;
    const Id s = nevPos_[xQ_].second;
    ++xQ_;
    ZSor& a = xSor_[s];
    const SorAdat& d = sorAdat_[s];
    if (a.jel != xJel_) {
      a.jel = xJel_;
      a.front = d.posKezd;
      a.kov = d.fKezd;
    }
    xPos_.Tesz(gp);
    if (gp != a.front) continue;
    while (a.front < sorAdat_[s + 1].posKezd && xPos_.Van(a.front)) ++a.front;
    xS_ = s;
  }
  munka_.lezar += munka;
}

// The worklist chase from the left side bal[0..p) until every name of
// `celok` is in Z or Z is closed. Before each step the dependencies known
// to be kept fire on what Z gained, each as a step of its own.
void Hajszolo::Hajsza(const Id* bal, Id p, const std::vector<Id>& celok) {
  z_.Uj();
  rJ_.Uj();
  celZ_.Uj();
  zPos_.Uj();
  if (++zJel_ == 0) {
    for (ZSor& a : zSor_) a.jel = 0;
    zJel_ = 1;
  }
  latott1_.Uj();
  teleNev_ = kNincs;
  xBal_ = bal;
  xP_ = p;
  xKezdve_ = xEgesz_ = false;
  Z_.clear();
  rSor_.clear();
  lep_.clear();
  cMag_.clear();
  cNyert_.clear();
  cRep_.clear();
  cSzarm_.clear();
  // A hub of the left side is a name n of many sub-schemas R for which
  // cl({n}) ∩ R is {n} (holt_). Queued, such an R is stepped with Z ∩ R =
  // {n}, and the step is passed, unless another name of R joins Z before
  // the head reaches it; the step passed changes nothing but that R is no
  // longer queued. So n's dead R are not queued (and counted) until another
  // of their names joins Z: R, untouched and holding n, is then put where
  // n's names put it, among n's block of the worklist in ascending order
  // (nevR_'s), if the head has not passed that place; else it was stepped
  // and passed, and is queued at the end, as it would have been. The steps
  // taken are the same, in the same order, and with them the report. That
  // holds for R queued before n's block only if n counts for them: n is
  // taken as the hub only on the left side, before any step, when every
  // queued R is still queued, and only when its dead sub-schemas outnumber
  // the queued ones that this costs to test.
  size_t h = 0;  // the next place of rSor_ to step
  hub_ = kNincs;
  hubKupac_.clear();
  size_t hubKezd = 0, hubVeg = 0;  // the hub's block in rSor_
  bool hubElmult = false;          // the head has passed it
  Id hubUtolso = kNincs;           // the last of the block stepped
  auto sorba = [&](Id r) {
    if (!rJ_.Van(r)) {
      rJ_.Tesz(r);
      rDb_[r] = 0;
      rSorban_[r] = 0;
      if (hub_ != kNincs && tagsag_.Van(r, hub_)) {
        rDb_[r] = 1;
        if (!hubElmult && h <= hubVeg && (hubUtolso == kNincs || r > hubUtolso)) {
          rSorban_[r] = 1;
          hubKupac_.push_back(r);
          std::push_heap(hubKupac_.begin(), hubKupac_.end(), std::greater<Id>());
          return;
        }
      }
    }
    if (!rSorban_[r]) {
      rSorban_[r] = 1;
      rSor_.push_back(r);
    }
  };
  // A name's sub-schemas are queued only when a step is next to be taken,
  // in the order the names joined Z: the queue and the counts are then what
  // queuing each name at once would have made, and a chase that the kept
  // dependencies finish never queues the sub-schemas of a name that many
  // hold (a hub H of [H,Bj], with Bj->H, H->Y and Bj->Y).
  size_t zSorban = 0;
  bool balOldal = true;
  auto zbe = [&](Id n) {
    z_.Tesz(n);
    Z_.push_back(n);
  };
  auto hubLesz = [&](Id n) { return balOldal && hub_ == kNincs && holtDb_[n] > rSor_.size(); };
  auto sorbaTesz = [&] {
    for (; zSorban < Z_.size(); ++zSorban) {
      const Id n = Z_[zSorban];
      if (hubLesz(n)) {
        if (elo_.empty()) {
          elo_.assign(nevR_.elemek.begin(), nevR_.elemek.end());
          eloDb_.assign(N_, kNincs);
        }
        if (eloDb_[n] == kNincs) eloDb_[n] = nevR_.kezd[n + 1] - nevR_.kezd[n];
        // Nothing is stepped yet, so what is queued stays queued: n only
        // counts for it.
        munka_.sorba += rSor_.size() + eloDb_[n];
        for (Id r : rSor_)
          if (tagsag_.Van(r, n)) ++rDb_[r];
        Id* elo = elo_.data() + nevR_.kezd[n];
        hubKezd = rSor_.size();
        Id m = 0;
        for (Id i = 0; i < eloDb_[n]; ++i) {
          const Id r = elo[i];
          if (holt_[rNev_.kezd[r] + tagsag_.Hely(r, n)]) continue;
          elo[m++] = r;
          if (rJ_.Van(r)) continue;
          sorba(r);
          ++rDb_[r];
        }
        eloDb_[n] = m;
        hubVeg = rSor_.size();
        hub_ = n;
        continue;
      }
      munka_.sorba += nevR_.Vege(n) - nevR_.Eleje(n);
      for (const Id* q = nevR_.Eleje(n); q != nevR_.Vege(n); ++q) {
        sorba(*q);
        ++rDb_[*q];
      }
    }
  };
  for (Id i = 0; i < p; ++i)
    if (!z_.Van(bal[i])) {
      nyertLepes_[bal[i]] = kNincs;
      zbe(bal[i]);
    }
  sorbaTesz();
  balOldal = false;
  for (Id r : r0_) sorba(r);
  Id maradt = 0;
  for (Id c : celok)
    if (!celZ_.Van(c) && !z_.Van(c)) {
      celZ_.Tesz(c);
      ++maradt;
    }
  auto kapja = [&](Id fi) {
    const Id y = f_.F[fi].jobb;
    if (z_.Van(y)) return;
    const Id t = Meret32(lep_.size());
    lep_.push_back(
        {kNincs, Meret32(cMag_.size()), Meret32(cNyert_.size()), Meret32(cSzarm_.size()), fi});
    cNyert_.push_back(y);
    cRep_.push_back(kNincs);
    nyertLepes_[y] = t;
    zbe(y);
    if (celZ_.Van(y)) --maradt;
  };
  for (Id i : uresBal_)
    if (ismert_[i] && maradt > 0) kapja(i);
  // The kept dependencies whose left side Z holds, by counting as the
  // closures do; one not yet known kept when its line reaches it is passed.
  size_t zH = 0;
  auto tuzel = [&] {
    while (zH < Z_.size() && maradt > 0) {
      const Id x = Z_[zH++];
      ++munka_.tuzel;
      if (tuzNev_[x] == 0) continue;
      for (Id q = nevPosKezd_[x]; q < nevPosKezd_[x + 1] && maradt > 0; ++q) {
        const Id gp = nevPos_[q].first;
        const Id s = nevPos_[q].second;
        ZSor& a = zSor_[s];
        const SorAdat& d = sorAdat_[s];
        const SorAdat& kov = sorAdat_[s + 1];
        ++munka_.tuzel;
        if (a.jel != zJel_) {
          a.jel = zJel_;
          a.front = d.posKezd;
          a.kov = d.fKezd;
        }
        zPos_.Tesz(gp);
        if (gp != a.front) continue;
        while (a.front < kov.posKezd && zPos_.Van(a.front)) ++a.front;
        const Id fr = a.front - d.posKezd;
        while (a.kov < kov.fKezd && f_.F[a.kov].balHossz <= fr && maradt > 0) {
          ++munka_.tuzel;
          const Id fi = a.kov++;
          if (ismert_[fi]) kapja(fi);
        }
      }
    }
  };
  std::vector<Id>&hiany = hiany_, &hiany2 = hiany2_, &nyert = nyert_, &rep = rep_;
  for (;;) {
    tuzel();
    if (maradt == 0) break;
    sorbaTesz();
    if (h >= 4096 && 2 * h >= rSor_.size()) {  // the queue gives back what it used
      rSor_.erase(rSor_.begin(), rSor_.begin() + static_cast<std::ptrdiff_t>(h));
      if (h > hubVeg) {
        hubElmult = true;
      } else {
        hubKezd = hubKezd > h ? hubKezd - h : 0;
        hubVeg -= h;
      }
      h = 0;
    }
    Id r;
    if (!hubKupac_.empty() && h >= hubKezd && (h == hubVeg || hubKupac_.front() < rSor_[h])) {
      std::pop_heap(hubKupac_.begin(), hubKupac_.end(), std::greater<Id>());
      r = hubKupac_.back();
      hubKupac_.pop_back();
      hubUtolso = r;
    } else {
      if (h >= rSor_.size()) break;
      r = rSor_[h];
      if (!hubElmult && h >= hubKezd && h < hubVeg) hubUtolso = r;
      ++h;
    }
    rSorban_[r] = 0;
    if (rDb_[r] == rNev_.Hossz(r)) continue;
    munka_.lepes += 1 + rNev_.Hossz(r);
    const Id magEleje = Meret32(cMag_.size());
    hiany.clear();
    Id egyetlen = kNincs;  // the place in rNev_ of the one name Z holds
    for (Id q = rNev_.kezd[r]; q < rNev_.kezd[r + 1]; ++q) {
      const Id n = rNev_.elemek[q];
      if (z_.Van(n)) {
        cMag_.push_back(n);
        egyetlen = q;
      } else {
        hiany.push_back(n);
      }
    }
    const Id magDb = Meret32(cMag_.size()) - magEleje;
    if (magDb != 1) egyetlen = kNincs;
    if (egyetlen != kNincs && holt_[egyetlen]) {
      cMag_.resize(magEleje);
      continue;
    }
    nyert.clear();
    rep.clear();
    hiany2.clear();
    kompJ_.Uj();
    for (Id i = magEleje; i < magEleje + magDb; ++i) {
      kompJ_.Tesz(komp_[cMag_[i]]);
      kompRep_[komp_[cMag_[i]]] = cMag_[i];
    }
    for (Id y : hiany) {
      if (kompJ_.Van(komp_[y])) {
        nyert.push_back(y);
        rep.push_back(kompRep_[komp_[y]]);
      } else {
        hiany2.push_back(y);
      }
    }
    const Id szarmEleje = Meret32(cSzarm_.size());
    bool tele = false;
    // Names outside cl_F(X) are never gained: not waiting for them lets
    // the closure stop, or not start. They lie outside cl_F(Z ∩ R) too, so
    // what is learnt of one name below still holds.
    if (xEgesz_)
      hiany2.erase(std::remove_if(hiany2.begin(), hiany2.end(), [&](Id y) { return !xCl_.Van(y); }),
                   hiany2.end());
    const uint64_t lezarElotte = munka_.lezar;
    if (!hiany2.empty()) {
      const Id m1 = magDb == 1 ? cMag_[magEleje] : kNincs;
      if (m1 != kNincs && teleNev_ == kNincs && latott1_.Van(m1)) {
        // The second time this chase closes {m1}: once whole, for this step
        // and every later one that starts from it alone.
        cel_.Uj();
        teleTmp_.clear();
        Lezar(&m1, 1, 0, &teleTmp_);
        tele_.Uj();
        for (Id n : sor_) tele_.Tesz(n);
        for (const auto& p : teleTmp_) teleSzab_[p.first] = p.second;
        teleNev_ = m1;
      }
      if (m1 != kNincs) latott1_.Tesz(m1);
      tele = m1 != kNincs && m1 == teleNev_;
      if (tele) {
        ++munka_.lezar;
        for (Id y : hiany2)
          if (tele_.Van(y)) {
            nyert.push_back(y);
            rep.push_back(kNincs);
          }
      } else {
        cel_.Uj();
        for (Id y : hiany2) cel_.Tesz(y);
        Lezar(cMag_.data() + magEleje, magDb, Meret32(hiany2.size()), &cSzarm_);
        for (Id y : hiany2)
          if (cl_.Van(y)) {
            nyert.push_back(y);
            rep.push_back(kNincs);
          }
      }
    }
    XNo(munka_.lezar - lezarElotte);
    if (nyert.empty()) {
      // The closure of one name derived nothing else of R: it never will,
      // whatever Z holds.
      if (egyetlen != kNincs) {
        holt_[egyetlen] = 1;
        ++holtDb_[rNev_.elemek[egyetlen]];
      }
      cMag_.resize(magEleje);
      cSzarm_.resize(szarmEleje);
      continue;
    }
    const Id t = Meret32(lep_.size());
    lep_.push_back({r, magEleje, Meret32(cNyert_.size()), szarmEleje, kNincs, tele});
    cNyert_.insert(cNyert_.end(), nyert.begin(), nyert.end());
    cRep_.insert(cRep_.end(), rep.begin(), rep.end());
    for (Id y : nyert) {
      nyertLepes_[y] = t;
      zbe(y);
      if (celZ_.Van(y)) --maradt;
    }
  }
  // Ended with targets left: the queue ran out, so Z is closed.
  fZart_ = maradt > 0 && lep_.empty();
  fBal_ = bal;
  fP_ = p;
  fR_ = kNincs;
  lep_.push_back({kNincs, Meret32(cMag_.size()), Meret32(cNyert_.size()), Meret32(cSzarm_.size())});
}

// Starts the closure kept along the prefixes, with only what the empty
// left sides give; its arrays are made the first time.
void Hajszolo::FKezd() {
  if (fSor_.empty()) {
    fCl_.Meret(N_);
    fPos_.Meret(nevPos_.size());
    fSor_.assign(sorAdat_.size(), {0, 0, 0});
  }
  fCl_.Uj();
  fPos_.Uj();
  if (++fJel_ == 0) {
    for (ZSor& a : fSor_) a.jel = 0;
    fJel_ = 1;
  }
  fNevek_.clear();
  fH_ = fNezett_ = 0;
  for (Id i : uresBal_) FBe(f_.F[i].jobb);
}

// Grows the kept closure until it is whole again, counting as Lezar does.
void Hajszolo::FNo() {
  for (; fH_ < fNevek_.size(); ++fH_) {
    const Id x = fNevek_[fH_];
    munka_.lezar += 1 + nevPosKezd_[x + 1] - nevPosKezd_[x];
    for (Id q = nevPosKezd_[x]; q < nevPosKezd_[x + 1]; ++q) {
      const Id gp = nevPos_[q].first;
      const Id s = nevPos_[q].second;
      ZSor& a = fSor_[s];
      const SorAdat& d = sorAdat_[s];
      const SorAdat& kov = sorAdat_[s + 1];
      if (a.jel != fJel_) {
        a.jel = fJel_;
        a.front = d.posKezd;
        a.kov = d.fKezd;
      }
      fPos_.Tesz(gp);
      if (gp != a.front) continue;
      while (a.front < kov.posKezd && fPos_.Van(a.front)) ++a.front;
      const Id fr = a.front - d.posKezd;
      while (a.kov < kov.fKezd && f_.F[a.kov].balHossz <= fr) {
        ++munka_.lezar;
        FBe(f_.F[a.kov++].jobb);
      }
    }
  }
}

// X = bal[0..fP_) is closed: each sub-schema R gives Z ∩ R nothing of R
// outside X. X' = bal[0..p) is closed iff so is every R that holds a name
// of X' - X, for the others' Z ∩ R did not change; then the chase from X'
// gains nothing, in whatever order it steps, and leaves Z = X' in the
// order of its left side, with no steps.
bool Hajszolo::Folytat(const Id* bal, Id p, const std::vector<Id>& celok) {
  if (!fZart_ || bal != fBal_ || p <= fP_) return false;
  fZart_ = false;  // until X' is shown closed; Hajsza starts afresh
  const size_t z0 = Z_.size();
  for (Id i = fP_; i < p; ++i)
    if (!z_.Van(bal[i])) {
      z_.Tesz(bal[i]);
      Z_.push_back(bal[i]);
      nyertLepes_[bal[i]] = kNincs;
    }
  for (Id c : celok)
    if (z_.Van(c)) return false;
  rJ_.Uj();
  rSor_.clear();
  for (size_t k = z0; k < Z_.size(); ++k) {
    const Id n = Z_[k];
    munka_.sorba += nevR_.Vege(n) - nevR_.Eleje(n);
    for (const Id* q = nevR_.Eleje(n); q != nevR_.Vege(n); ++q) {
      if (*q == fR_) FBe(n);
      if (rJ_.Van(*q)) continue;
      rJ_.Tesz(*q);
      rSor_.push_back(*q);
    }
  }
  if (fR_ == kNincs && !rSor_.empty()) {
    fR_ = *std::max_element(rSor_.begin(), rSor_.end(),
                            [&](Id a, Id b) { return rNev_.Hossz(a) < rNev_.Hossz(b); });
    FKezd();
    munka_.lepes += 1 + rNev_.Hossz(fR_);
    for (const Id* q = rNev_.Eleje(fR_); q != rNev_.Vege(fR_); ++q)
      if (z_.Van(*q)) FBe(*q);
  }
  if (fR_ != kNincs) {
    FNo();
    for (; fNezett_ < fNevek_.size(); ++fNezett_) {
      const Id y = fNevek_[fNezett_];
      ++munka_.lepes;
      if (!z_.Van(y) && tagsag_.Van(fR_, y)) return false;
    }
  }
  std::vector<Id>& hiany = hiany_;
  for (Id r : rSor_) {
    if (r == fR_) continue;
    munka_.lepes += 1 + rNev_.Hossz(r);
    cMag_.clear();
    hiany.clear();
    for (const Id* q = rNev_.Eleje(r); q != rNev_.Vege(r); ++q)
      (z_.Van(*q) ? cMag_ : hiany).push_back(*q);
    if (hiany.empty()) continue;
    cel_.Uj();
    for (Id y : hiany) cel_.Tesz(y);
    const Id talalt = Lezar(cMag_.data(), cMag_.size(), Meret32(hiany.size()), nullptr);
    if (talalt != 0) return false;
  }
  cMag_.clear();
  fZart_ = true;
  fP_ = p;
  return true;
}

}  // namespace fuggoseg
