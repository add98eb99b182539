// The explanation engine. Every dependency is decided, so each of the
// usual costs must stay linear: closures count the missing left-side names
// of each rule; a dependency that one sub-schema holds whole is found
// through the name of its left or right side with the fewest sub-schemas,
// membership tested by search; the chase is a worklist that looks at a
// sub-schema again only when Z gained one of its names; the dependencies of
// one line with one left side share one Z.
//
// A step's closure waits only for names of cl_F(X), X the chase's left
// side: Z lies within cl_F(X) (each step adds part of cl_F(Z ∩ R), each
// kept dependency is in F+), so cl_F(Z ∩ R) does too. cl_F(X) is grown
// beside the steps by as much work as their closures did, and filters
// once it is whole, so that side names seen before a chain do not make
// every step from the chain run the closure to its end.
//
// The chases run after every held-whole test, in an order in which what a
// chase can reach has mostly been decided (a depth-first order of the graph
// of names and rules: a name after all it reaches, unless they derive each
// other). A chase first fires on Z the dependencies decided kept so far, as
// steps "by the kept dependency", so that a chain's transitive lines and a
// line's many right sides cost a step each, not a chase each. Cited ones
// were decided before, so no certificate cites itself through others. The
// first one-name Z ∩ R that a chase closes twice is closed once whole.
//
// The chase keeps what each closure derived and from which rule, so a
// derivation can be cut back, from the right side, to the steps and names
// it needs, visiting only those; a name that an earlier dependency of the
// same group was shown to reach is cited, not derived again.
#include "magyarazat.h"

#include <algorithm>
#include <utility>

#include "motor.h"

namespace fuggoseg {
namespace {

// Rows of ids, as the engine keeps them.
using Sorok = Csr;

// A stamp per element, so that a set is emptied by a new stamp.
class Jelek {
 public:
  void Meret(size_t n) { jel_.assign(n, 0); }
  void Uj() {
    if (++most_ == 0) {
      std::fill(jel_.begin(), jel_.end(), 0);
      torles_ += jel_.size();
      most_ = 1;
    }
  }
  // The stamps cleared so far, when the stamp wrapped.
  uint64_t Torles() const { return torles_; }
  bool Van(Id i) const { return jel_[i] == most_; }
  void Tesz(Id i) { jel_[i] = most_; }
  void Vesz(Id i) { jel_[i] = 0; }

 private:
  std::vector<uint32_t> jel_;
  uint32_t most_ = 0;
  uint64_t torles_ = 0;
};

class Motor {
 public:
  explicit Motor(const Feladat& f);
  Magyarazat Fut();
  // The whole closure of `mag` (distinct names): `mag`, then what it derives.
  void TeljesLezaras(const std::vector<Id>& mag, std::vector<Id>& ki);

 private:
  // One step of the chase: sub-schema r, with Z ∩ r = mag[...], gains
  // nyert[...]; szarm[...] is what its closure derived, by which
  // dependency.
  // Each list ends where the next step's begins; a last entry closes them.
  // A step by a kept dependency has r = kNincs and that dependency as `fugg`.
  // A step whose closure is the chase's whole closure of one name (`tele`)
  // finds what it derived in tele_ and teleSzab_, not in cSzarm_.
  struct CLepes {
    Id r, magEleje, nyertEleje, szarmEleje;
    Id fugg = kNincs;
    bool tele = false;
  };
  // One line with one left side: sorok[sor].bal[0..p) -> F[fEleje .. fVege).
  struct Csoport {
    Id sor, p, fEleje, fVege;
  };

  Id Lezar(const Id* mag, size_t magDb, Id celDb, std::vector<std::pair<Id, Id>>* szarm);
  void Tuzel(Id fi);
  void XKezd();
  void XNo(uint64_t keret);
  void Komponensek();
  std::vector<Id> Sorrend(const std::vector<Csoport>& cs);
  Csoport CsoportA(Id k) const;
  void Hajsza(const Id* bal, Id p, const std::vector<Id>& celok);
  void Igazol(Id jobb, Magyarazat& m);
  bool Egeszben(Id jobb, Id& r);
  bool KozvetlenEgeszben(Id jobb, Id& r);
  bool BalBenne(Id c);
  void Jelol(const Id* bal, Id p);
  void Egeszek(const Csoport& g, Magyarazat& m, std::vector<Id>& hajszolt);

  const Feladat& f_;
  size_t N_, K_;
  Sorok rNev_;  // sub-schema -> its distinct names
  Sorok nevR_;  // name -> the sub-schemas that hold it
  // What the closure needs of a line, in one place: its left-side
  // positions and its dependencies with a non-empty left side, and its
  // state in the closure, valid when `jel` is the closure's stamp: the
  // first position not yet derived, the next dependency to fire.
  // A line's positions and dependencies end where the next line's begin;
  // a last entry closes them.
  struct SorAdat {
    Id posKezd, fKezd;
    uint32_t jel;
    Id front, kov;
  };
  std::vector<SorAdat> sorAdat_;
  // name -> its left-side positions, each with its line.
  std::vector<Id> nevPosKezd_;
  std::vector<std::pair<Id, Id>> nevPos_;
  std::vector<Id> uresBal_;  // the dependencies with an empty left side
  std::vector<Id> r0_;       // sub-schemas that meet the closure of nothing
  std::vector<Id> komp_;     // name -> its component under one-name rules

  // Closure state.
  Jelek cl_, pos_, cel_;
  uint32_t sorJel_ = 0;
  std::vector<Id> sor_;
  Id talalt_ = 0;
  std::vector<std::pair<Id, Id>>* szarm_ = nullptr;

  // Chase state.
  // rJ_ and jo_, bal_ and celZ_ are never needed at once.
  Jelek z_, rJ_, bal_;
  Jelek& jo_ = rJ_;      // before the chase
  Jelek& celZ_ = bal_;   // during the chase
  Jelek& kompJ_ = cel_;  // before each closure
  std::vector<Id> rDb_, seged_, nyertLepes_, Z_, rSor_;
  std::vector<Id>& kompRep_ = seged_;  // during the chase
  std::vector<uint8_t> rSorban_;
  std::vector<uint8_t> holt_;  // by place in rNev_: cl({name}) ∩ R is {name}
  std::vector<CLepes> lep_;
  std::vector<Id> cMag_, cNyert_, cRep_;
  std::vector<std::pair<Id, Id>> cSzarm_;
  std::vector<Id> jok_, hiany_, hiany2_, nyert_, rep_;
  // The held-whole test: the current left side's distinct names, and its
  // name with the fewest sub-schemas.
  std::vector<Id> balNevek_;
  Id ritka_ = kNincs;
  Tagsag tagsag_;
  MagyarazatMunka munka_;

  // Firing the kept dependencies on Z: which are known kept, and a line's
  // state as in the closures, valid when `jel` is the chase's stamp.
  std::vector<uint8_t> ismert_;
  struct ZSor {
    uint32_t jel;
    Id front, kov;
  };
  std::vector<ZSor> zSor_;
  uint32_t zJel_ = 0;
  Jelek zPos_;
  // The whole closure of one name, the first that a chase closes a second
  // time, with the rule that derived each of its names: the later steps
  // whose Z ∩ R is that name take their gains from it instead of closing
  // again.
  Jelek tele_, latott1_;
  std::vector<Id> teleSzab_;
  std::vector<std::pair<Id, Id>> teleTmp_;
  Id teleNev_ = kNincs;
  // The closure of the chase's left side xBal_[0..xP_), grown beside the
  // steps, begun when their closures first do work: its names in order,
  // the next one to take (and the place in its positions, or kNincs), the
  // line whose rules are firing (or kNincs), and whether it is begun and
  // whole. A line's state as in the closures, valid when `jel` is xJel_.
  Jelek xCl_, xPos_;
  std::vector<ZSor> xSor_;
  std::vector<Id> xNevek_;
  const Id* xBal_ = nullptr;
  size_t xH_ = 0;
  uint32_t xJel_ = 0;
  Id xQ_ = kNincs, xS_ = kNincs, xP_ = 0;
  bool xKezdve_ = false, xEgesz_ = false;
  // Names that an earlier dependency of the group was shown to reach, each
  // with that dependency.
  Jelek kesz_;
  std::vector<Id> keszF_;
  // Cutting back: the steps still to visit, by stamp.
  std::vector<uint32_t> lepJel_;
  uint32_t lepMost_ = 0;
  std::vector<Id> lepSor_, hivatkozas_;

  // Cutting back, after the chase.
  Jelek& kell_ = bal_;
  Jelek& dJ_ = cl_;
  Jelek& sJ_ = cel_;
  std::vector<Id>& dSzab_ = seged_;
};

Motor::Motor(const Feladat& f) : f_(f), N_(f.nevek.size()), K_(f.reszsemak.size()) {
  Jelek j;
  j.Meret(N_);
  rNev_.Epit(K_, [&](auto&& ad) {
    for (size_t r = 0; r < K_; ++r) {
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
  for (size_t s = 0; s < S; ++s) posKezd[s + 1] = posKezd[s] + Meret32(f.sorok[s].bal.size());
  for (size_t s = 0; s < S; ++s) {
    Id i = sorF[s];
    while (i < sorF[s + 1] && f.F[i].balHossz == 0) uresBal_.push_back(i++);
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
    for (Id q = rNev_.kezd[r]; q < rNev_.kezd[r + 1]; ++q)
      tagsag_.elemek.push_back({rNev_.elemek[q], q - rNev_.kezd[r]});
    std::sort(tagsag_.elemek.begin() + tagsag_.kezd[r], tagsag_.elemek.end());
    tagsag_.kezd[r + 1] = Meret32(tagsag_.elemek.size());
  }

  cl_.Meret(N_);
  cel_.Meret(N_);
  pos_.Meret(nevPos_.size());
  zPos_.Meret(nevPos_.size());
  zSor_.assign(S + 1, {0, 0, 0});
  ismert_.assign(f.F.size(), 0);
  kesz_.Meret(N_);
  keszF_.assign(N_, kNincs);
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
void Motor::Komponensek() {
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

void Motor::Tuzel(Id fi) {
  const Id n = f_.F[fi].jobb;
  if (cl_.Van(n)) return;
  cl_.Tesz(n);
  sor_.push_back(n);
  if (szarm_ != nullptr) szarm_->push_back({n, fi});
  if (cel_.Van(n)) ++talalt_;
}

// The closure of `mag` under F, by counting: a line's dependencies fire
// once the prefix of its left side that they need is derived. Stops as soon as
// `celDb` (when not 0) targets, the names marked in cel_, are derived.
Id Motor::Lezar(const Id* mag, size_t magDb, Id celDb, std::vector<std::pair<Id, Id>>* szarm) {
  cl_.Uj();
  pos_.Uj();
  if (++sorJel_ == 0) {
    for (SorAdat& a : sorAdat_) a.jel = 0;
    sorJel_ = 1;
  }
  sor_.clear();
  talalt_ = 0;
  szarm_ = szarm;
  for (size_t i = 0; i < magDb; ++i) {
    if (cl_.Van(mag[i])) continue;
    cl_.Tesz(mag[i]);
    sor_.push_back(mag[i]);
  }
  for (Id i : uresBal_) Tuzel(i);
  for (size_t h = 0; h < sor_.size(); ++h) {
    if (celDb != 0 && talalt_ >= celDb) break;
    const Id x = sor_[h];
    munka_.lezar += 1 + nevPosKezd_[x + 1] - nevPosKezd_[x];
    for (Id q = nevPosKezd_[x]; q < nevPosKezd_[x + 1]; ++q) {
      const Id gp = nevPos_[q].first;
      SorAdat& a = sorAdat_[nevPos_[q].second];
      const SorAdat& kov = (&a)[1];
      if (a.jel != sorJel_) {
        a.jel = sorJel_;
        a.front = a.posKezd;
        a.kov = a.fKezd;
      }
      pos_.Tesz(gp);
      if (gp != a.front) continue;
      while (a.front < kov.posKezd && pos_.Van(a.front)) ++a.front;
      const Id fr = a.front - a.posKezd;
      while (a.kov < kov.fKezd && f_.F[a.kov].balHossz <= fr) {
        ++munka_.lezar;
        Tuzel(a.kov++);
      }
    }
  }
  szarm_ = nullptr;
  return talalt_;
}

// Starts the closure of the left side, with nothing taken yet; its arrays
// are made the first time, so that runs whose steps never close pay none.
void Motor::XKezd() {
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
void Motor::XNo(uint64_t keret) {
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

void Motor::TeljesLezaras(const std::vector<Id>& mag, std::vector<Id>& ki) {
  cel_.Uj();
  Lezar(mag.data(), mag.size(), 0, nullptr);
  ki = sor_;
}

// The worklist chase from the left side bal[0..p) until every name of
// `celok` is in Z or Z is closed. Before each step the dependencies known
// to be kept fire on what Z gained, each as a step of its own.
void Motor::Hajsza(const Id* bal, Id p, const std::vector<Id>& celok) {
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
  auto sorba = [&](Id r) {
    if (!rJ_.Van(r)) {
      rJ_.Tesz(r);
      rDb_[r] = 0;
      rSorban_[r] = 0;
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
  auto zbe = [&](Id n) {
    z_.Tesz(n);
    Z_.push_back(n);
  };
  auto sorbaTesz = [&] {
    for (; zSorban < Z_.size(); ++zSorban) {
      const Id n = Z_[zSorban];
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
  for (size_t h = 0;; ++h) {
    tuzel();
    if (maradt == 0) break;
    sorbaTesz();
    if (h >= rSor_.size()) break;
    if (h >= 4096 && 2 * h >= rSor_.size()) {  // the queue gives back what it used
      rSor_.erase(rSor_.begin(), rSor_.begin() + static_cast<std::ptrdiff_t>(h));
      h = 0;
    }
    const Id r = rSor_[h];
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
      if (egyetlen != kNincs) holt_[egyetlen] = 1;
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
  lep_.push_back({kNincs, Meret32(cMag_.size()), Meret32(cNyert_.size()), Meret32(cSzarm_.size())});
}

// The derivation of `jobb`, which the last chase put in Z: from the step
// that gained it back to the left side, visiting only the steps that gain
// a needed name (latest first), keeping only the names that are needed,
// then in chase order. A needed name that an earlier dependency of the
// group reaches is cited, first, since the left side is all it needs.
void Motor::Igazol(Id jobb, Magyarazat& m) {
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

// Whether sub-schema c holds every name of the current left side.
bool Motor::BalBenne(Id c) {
  for (Id b : balNevek_) {
    ++munka_.egesz;
    if (!tagsag_.Van(c, b)) return false;
  }
  return true;
}

// Marks the left side bal[0..p) in bal_, lists its distinct names, and
// finds the one with the fewest sub-schemas.
void Motor::Jelol(const Id* bal, Id p) {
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
bool Motor::Egeszben(Id jobb, Id& r) {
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
bool Motor::KozvetlenEgeszben(Id jobb, Id& r) {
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
void Motor::Egeszek(const Csoport& g, Magyarazat& m, std::vector<Id>& hajszolt) {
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

// The order of the groups' chases (each of `cs` has one): by the latest
// place, in a depth-first order of the graph of names and rules that
// closes each node after all it reaches, of a name of the left side. A
// chase reaches only what its left side reaches, so the groups it could
// cite come first, unless their names derive each other. A rule's left
// side is a path of its line's positions, so that a line of many prefixes
// costs an edge per position; the graph is walked where it lies, in the
// lines' own arrays.
std::vector<Id> Motor::Sorrend(const std::vector<Csoport>& cs) {
  std::vector<Id> rend(cs.size());
  for (Id g = 0; g < cs.size(); ++g) rend[g] = g;
  if (rend.size() < 2) return rend;
  const Id N = Meret32(N_);
  const Id V = Meret32(N_ + nevPos_.size());
  // A node on the stack: a name, with the next of its positions; or a
  // position of line s, with the next position first (e = kNincs), then
  // the line's rules of that many left names.
  struct Keret {
    Id v, e, s;
  };
  // The line of position gp: the last that begins at or before it.
  auto sora = [&](Id gp) {
    Id lo = 0, hi = Meret32(f_.sorok.size());
    while (hi - lo > 1) {
      const Id k = lo + (hi - lo) / 2;
      if (sorAdat_[k].posKezd <= gp)
        lo = k;
      else
        hi = k;
    }
    return lo;
  };
  std::vector<Id> zar(V, kNincs);
  std::vector<Keret> verem;
  auto nyit = [&](Id v) {
    zar[v] = kNincs - 1;  // open
    ++munka_.sorrend;
    verem.push_back(v < N ? Keret{v, nevPosKezd_[v], 0} : Keret{v, kNincs, sora(v - N)});
  };
  auto kovetkezo = [&](Keret& k) -> Id {
    ++munka_.sorrend;
    if (k.v < N) return k.e < nevPosKezd_[k.v + 1] ? N + nevPos_[k.e++].first : kNincs;
    const Id gp = k.v - N;
    const SorAdat& d = sorAdat_[k.s];
    const SorAdat& kov = sorAdat_[k.s + 1];
    const Id hossz = gp - d.posKezd + 1;  // the left names up to this position
    if (k.e == kNincs) {
      Id lo = d.fKezd, hi = kov.fKezd;  // the first rule with that many
      while (lo < hi) {
        const Id m = lo + (hi - lo) / 2;
        if (f_.F[m].balHossz < hossz)
          lo = m + 1;
        else
          hi = m;
      }
      k.e = lo;
      if (gp + 1 < kov.posKezd) return k.v + 1;
    }
    if (k.e < kov.fKezd && f_.F[k.e].balHossz == hossz) return f_.F[k.e++].jobb;
    return kNincs;
  };
  Id ido = 0;
  for (Id s = 0; s < V; ++s) {
    if (zar[s] != kNincs) continue;
    nyit(s);
    while (!verem.empty()) {
      const Id w = kovetkezo(verem.back());
      if (w == kNincs) {
        zar[verem.back().v] = ido++;
        verem.pop_back();
      } else if (zar[w] == kNincs) {
        nyit(w);
      }
    }
  }
  std::vector<Id> kulcs(cs.size(), 0);
  for (Id g = 0; g < cs.size(); ++g) {
    const Id* bal = f_.sorok[cs[g].sor].bal.data();
    for (Id i = 0; i < cs[g].p; ++i) kulcs[g] = std::max(kulcs[g], zar[bal[i]]);
  }
  std::stable_sort(rend.begin(), rend.end(), [&](Id a, Id b) { return kulcs[a] < kulcs[b]; });
  return rend;
}

// The group of dependencies that begins at F[k].
Motor::Csoport Motor::CsoportA(Id k) const {
  Csoport g{f_.F[k].sor, f_.F[k].balHossz, k, k};
  while (g.fVege < f_.F.size() && f_.F[g.fVege].sor == g.sor && f_.F[g.fVege].balHossz == g.p)
    ++g.fVege;
  return g;
}

Magyarazat Motor::Fut() {
  Magyarazat m;
  m.dontesek.resize(f_.F.size());
  // Every held-whole test first, so that every chase may fire what they
  // found kept. The groups that need a chase, with their dependencies.
  std::vector<Csoport> cs;
  std::vector<Id> hajszolt, hKezd{0}, egy;
  for (Id k = 0; k < f_.F.size();) {
    const Csoport g = CsoportA(k);
    k = g.fVege;
    Egeszek(g, m, egy);
    if (egy.empty()) continue;
    cs.push_back(g);
    hajszolt.insert(hajszolt.end(), egy.begin(), egy.end());
    hKezd.push_back(Meret32(hajszolt.size()));
  }
  m.lepesek.reserve(f_.F.size() / 4);
  std::vector<Id> celok;
  std::vector<std::pair<Id, Id>> kapott;  // (the step that gained it, dependency)
  for (Id gi : Sorrend(cs)) {
    const Csoport& g = cs[gi];
    celok.clear();
    for (Id k = hKezd[gi]; k < hKezd[gi + 1]; ++k) celok.push_back(f_.F[hajszolt[k]].jobb);
    Hajsza(f_.sorok[g.sor].bal.data(), g.p, celok);
    kapott.clear();
    Id lezart = kNincs;
    for (Id k = hKezd[gi]; k < hKezd[gi + 1]; ++k) {
      const Id i = hajszolt[k];
      const Id j = f_.F[i].jobb;
      Magyarazat::Dontes& d = m.dontesek[i];
      if (z_.Van(j)) {
        kapott.push_back({nyertLepes_[j], i});
        continue;
      }
      d.mod = Magyarazat::Mod::kElveszett;
      m.megorzi = false;
      if (lezart == kNincs) {
        lezart = Meret32(m.lezartak.Db());
        m.lezartak.nevek.insert(m.lezartak.nevek.end(), Z_.begin(), Z_.end());
        m.lezartak.Zar();
      }
      d.hol = lezart;
    }
    // In the order the chase reached them, so that each may cite those
    // before it.
    std::sort(kapott.begin(), kapott.end());
    kesz_.Uj();
    for (const auto& [t, i] : kapott) {
      Magyarazat::Dontes& d = m.dontesek[i];
      d.mod = Magyarazat::Mod::kLanc;
      d.lepesEleje = Meret32(m.lepesek.size());
      Igazol(f_.F[i].jobb, m);
      d.hol = Meret32(m.lepesek.size()) - d.lepesEleje;
      ismert_[i] = 1;
      kesz_.Tesz(f_.F[i].jobb);
      keszF_[f_.F[i].jobb] = i;
    }
  }
  m.tagsag = std::move(tagsag_);
  for (const Jelek* j : {&cl_, &pos_, &cel_, &z_, &rJ_, &bal_, &zPos_, &kesz_, &xCl_, &xPos_})
    munka_.torles += j->Torles();
  m.munka = munka_;
  return m;
}

}  // namespace

Id Tagsag::Hely(Id r, Id n) const {
  const auto b = elemek.begin() + kezd[r], e = elemek.begin() + kezd[r + 1];
  const auto p = std::lower_bound(b, e, std::pair<Id, Id>{n, 0});
  return p != e && p->first == n ? p->second : kNincs;
}

Magyarazat Magyaraz(const Feladat& feladat) { return Motor(feladat).Fut(); }

struct TeljesLezaro::Adat {
  explicit Adat(const Feladat& f) : motor(f) {}
  Motor motor;
};

TeljesLezaro::TeljesLezaro(const Feladat& feladat) : adat_(std::make_unique<Adat>(feladat)) {}
TeljesLezaro::~TeljesLezaro() = default;
void TeljesLezaro::Lezar(const std::vector<Id>& mag, std::vector<Id>& ki) {
  adat_->motor.TeljesLezaras(mag, ki);
}

}  // namespace fuggoseg
