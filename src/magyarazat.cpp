// The explanation engine. Every dependency is decided, so each of the
// usual costs must stay linear: closures count the missing left-side names
// of each rule; a dependency that one sub-schema holds whole is found
// through its name with the fewest sub-schemas; the chase is a worklist
// that looks at a sub-schema again only when Z gained one of its names;
// the dependencies of one line with one left side share one Z.
//
// The chase keeps what each closure derived and from which rule, so a
// derivation can be cut back, from the right side, to the steps and names
// it needs.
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
      most_ = 1;
    }
  }
  bool Van(Id i) const { return jel_[i] == most_; }
  void Tesz(Id i) { jel_[i] = most_; }
  void Vesz(Id i) { jel_[i] = 0; }

 private:
  std::vector<uint32_t> jel_;
  uint32_t most_ = 0;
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
  struct CLepes {
    Id r, magEleje, nyertEleje, szarmEleje;
  };

  Id Lezar(const Id* mag, size_t magDb, Id celDb, std::vector<std::pair<Id, Id>>* szarm);
  void Tuzel(Id fi);
  void Komponensek();
  void Hajsza(const Id* bal, Id p, const std::vector<Id>& celok);
  void Igazol(Id jobb, Magyarazat& m);
  bool Egeszben(Id jobb, Id& r);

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

  cl_.Meret(N_);
  cel_.Meret(N_);
  pos_.Meret(nevPos_.size());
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
      while (a.kov < kov.fKezd && f_.F[a.kov].balHossz <= fr) Tuzel(a.kov++);
    }
  }
  szarm_ = nullptr;
  return talalt_;
}

void Motor::TeljesLezaras(const std::vector<Id>& mag, std::vector<Id>& ki) {
  cel_.Uj();
  Lezar(mag.data(), mag.size(), 0, nullptr);
  ki = sor_;
}

// The worklist chase from the left side bal[0..p) until every name of
// `celok` is in Z or Z is closed.
void Motor::Hajsza(const Id* bal, Id p, const std::vector<Id>& celok) {
  z_.Uj();
  rJ_.Uj();
  celZ_.Uj();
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
  auto zbe = [&](Id n) {
    z_.Tesz(n);
    Z_.push_back(n);
    for (const Id* q = nevR_.Eleje(n); q != nevR_.Vege(n); ++q) {
      sorba(*q);
      ++rDb_[*q];
    }
  };
  for (Id i = 0; i < p; ++i)
    if (!z_.Van(bal[i])) {
      nyertLepes_[bal[i]] = kNincs;
      zbe(bal[i]);
    }
  for (Id r : r0_) sorba(r);
  Id maradt = 0;
  for (Id c : celok)
    if (!celZ_.Van(c) && !z_.Van(c)) {
      celZ_.Tesz(c);
      ++maradt;
    }
  std::vector<Id>&hiany = hiany_, &hiany2 = hiany2_, &nyert = nyert_, &rep = rep_;
  for (size_t h = 0; h < rSor_.size() && maradt > 0; ++h) {
    if (h >= 4096 && 2 * h >= rSor_.size()) {  // the queue gives back what it used
      rSor_.erase(rSor_.begin(), rSor_.begin() + static_cast<std::ptrdiff_t>(h));
      h = 0;
    }
    const Id r = rSor_[h];
    rSorban_[r] = 0;
    if (rDb_[r] == rNev_.Hossz(r)) continue;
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
    if (!hiany2.empty()) {
      cel_.Uj();
      for (Id y : hiany2) cel_.Tesz(y);
      Lezar(cMag_.data() + magEleje, magDb, Meret32(hiany2.size()), &cSzarm_);
      for (Id y : hiany2)
        if (cl_.Van(y)) {
          nyert.push_back(y);
          rep.push_back(kNincs);
        }
    }
    if (nyert.empty()) {
      // The closure of one name derived nothing else of R: it never will,
      // whatever Z holds.
      if (egyetlen != kNincs) holt_[egyetlen] = 1;
      cMag_.resize(magEleje);
      cSzarm_.resize(szarmEleje);
      continue;
    }
    const Id t = Meret32(lep_.size());
    lep_.push_back({r, magEleje, Meret32(cNyert_.size()), szarmEleje});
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
// that gained it back to the left side, keeping only the steps and the
// names that are needed, then in chase order.
void Motor::Igazol(Id jobb, Magyarazat& m) {
  kell_.Uj();
  kell_.Tesz(jobb);
  auto kellE = [&](Id u) {
    if (nyertLepes_[u] != kNincs) kell_.Tesz(u);
  };
  // Written backwards, then turned round.
  const size_t kezd = m.lepesek.size();
  std::vector<Id>& nevek = hiany_;  // the step's needed gains, by place
  std::vector<Id>& verem = hiany2_;
  for (Id t = nyertLepes_[jobb] + 1; t-- > 0;) {
    const CLepes& l = lep_[t];
    const CLepes& kov = lep_[t + 1];
    nevek.clear();
    for (Id i = l.nyertEleje; i < kov.nyertEleje; ++i)
      if (kell_.Van(cNyert_[i])) nevek.push_back(i);
    if (nevek.empty()) continue;
    m.lepesek.push_back({l.r, Meret32(m.nyert.size()), Meret32(nevek.size())});
    for (Id i : nevek) m.nyert.push_back(cNyert_[i]);
    dJ_.Uj();
    sJ_.Uj();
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
}

// Whether a sub-schema holds the current left side (marked in bal_, the
// candidates marked in jo_) and `jobb`.
bool Motor::Egeszben(Id jobb, Id& r) {
  if (nevR_.Hossz(jobb) <= jok_.size()) {
    for (const Id* q = nevR_.Eleje(jobb); q != nevR_.Vege(jobb); ++q)
      if (jo_.Van(*q)) {
        r = *q;
        return true;
      }
    return false;
  }
  for (Id c : jok_)
    for (const Id* q = rNev_.Eleje(c); q != rNev_.Vege(c); ++q)
      if (*q == jobb) {
        r = c;
        return true;
      }
  return false;
}

Magyarazat Motor::Fut() {
  Magyarazat m;
  m.dontesek.resize(f_.F.size());
  std::vector<Id> celok, hajszolt;
  // The repair's left sides as sets, sorted, found again by hash in an
  // open-addressing table of their indices.
  std::vector<Id> kulcs;
  Listak kulcsok;
  std::vector<Id> tabla(64, kNincs);
  auto hasit = [](const std::vector<Id>& k) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ k.size();
    for (Id x : k) h = (h ^ x) * 0xBF58476D1CE4E5B9ull, h ^= h >> 29;
    return h;
  };
  // The index of the repair for left side `kulcs`, new when `uj`.
  auto keres = [&](bool& uj) {
    if (2 * (kulcsok.Db() + 1) > tabla.size()) {
      std::vector<Id> nagyobb(tabla.size() * 2, kNincs);
      std::vector<Id> k;
      for (Id r = 0; r < kulcsok.Db(); ++r) {
        k.assign(kulcsok.Eleje(r), kulcsok.Vege(r));
        size_t h = hasit(k) & (nagyobb.size() - 1);
        while (nagyobb[h] != kNincs) h = (h + 1) & (nagyobb.size() - 1);
        nagyobb[h] = r;
      }
      tabla.swap(nagyobb);
    }
    size_t h = hasit(kulcs) & (tabla.size() - 1);
    for (; tabla[h] != kNincs; h = (h + 1) & (tabla.size() - 1)) {
      const Id r = tabla[h];
      if (std::equal(kulcs.begin(), kulcs.end(), kulcsok.Eleje(r), kulcsok.Vege(r))) {
        uj = false;
        return r;
      }
    }
    uj = true;
    tabla[h] = Meret32(kulcsok.Db());
    kulcsok.nevek.insert(kulcsok.nevek.end(), kulcs.begin(), kulcs.end());
    kulcsok.Zar();
    return tabla[h];
  };
  std::vector<std::pair<Id, Id>> javitasPar;  // (repair, name)
  size_t javitasDb = 0;
  // The dependencies of one line with one left side, one group at a time:
  // sorok[sor].bal[0..p) -> F[fEleje .. fVege).jobb.
  struct {
    Id sor, p, fEleje, fVege;
  } g{};
  m.lepesek.reserve(f_.F.size() / 4);
  for (Id k = 0; k < f_.F.size(); k = g.fVege) {
    g.sor = f_.F[k].sor;
    g.p = f_.F[k].balHossz;
    g.fEleje = g.fVege = k;
    while (g.fVege < f_.F.size() && f_.F[g.fVege].sor == g.sor && f_.F[g.fVege].balHossz == g.p)
      ++g.fVege;
    const Id* bal = f_.sorok[g.sor].bal.data();
    bal_.Uj();
    Id balDb = 0;
    for (Id i = 0; i < g.p; ++i)
      if (!bal_.Van(bal[i])) {
        bal_.Tesz(bal[i]);
        ++balDb;
      }
    hajszolt.clear();
    bool jelolt = false;
    for (Id i = g.fEleje; i < g.fVege; ++i) {
      const Id j = f_.F[i].jobb;
      Magyarazat::Dontes& d = m.dontesek[i];
      if (bal_.Van(j)) {
        d.mod = Magyarazat::Mod::kTrivialis;
        continue;
      }
      if (!jelolt) {
        // The sub-schemas that hold the whole left side, found among those
        // of its rarest name.
        jelolt = true;
        jo_.Uj();
        jok_.clear();
        if (g.p != 0) {
          Id ritka = bal[0];
          for (Id q = 1; q < g.p; ++q)
            if (nevR_.Hossz(bal[q]) < nevR_.Hossz(ritka)) ritka = bal[q];
          for (const Id* q = nevR_.Eleje(ritka); q != nevR_.Vege(ritka); ++q) {
            Id db = 0;
            for (const Id* n = rNev_.Eleje(*q); n != rNev_.Vege(*q); ++n) db += bal_.Van(*n);
            if (db == balDb) jok_.push_back(*q);
          }
        }
        for (Id r : jok_) jo_.Tesz(r);
      }
      // With an empty left side, any sub-schema that holds the right side.
      Id r = kNincs;
      bool egesz;
      if (g.p == 0) {
        egesz = nevR_.Hossz(j) != 0;
        if (egesz) r = *nevR_.Eleje(j);
      } else {
        egesz = Egeszben(j, r);
      }
      if (egesz) {
        d.mod = Magyarazat::Mod::kEgeszben;
        d.hol = r;
        continue;
      }
      hajszolt.push_back(i);
    }
    if (hajszolt.empty()) continue;
    celok.clear();
    for (Id i : hajszolt) celok.push_back(f_.F[i].jobb);
    Hajsza(bal, g.p, celok);
    Id lezart = kNincs, hely = kNincs;
    for (Id i : hajszolt) {
      const Id j = f_.F[i].jobb;
      Magyarazat::Dontes& d = m.dontesek[i];
      if (z_.Van(j)) {
        d.mod = Magyarazat::Mod::kLanc;
        d.lepesEleje = Meret32(m.lepesek.size());
        Igazol(j, m);
        d.hol = Meret32(m.lepesek.size()) - d.lepesEleje;
        continue;
      }
      d.mod = Magyarazat::Mod::kElveszett;
      m.megorzi = false;
      if (lezart == kNincs) {
        lezart = Meret32(m.lezartak.Db());
        m.lezartak.nevek.insert(m.lezartak.nevek.end(), Z_.begin(), Z_.end());
        m.lezartak.Zar();
        // One repair per left side as a set: its names sorted are the key.
        kulcs.assign(Z_.begin(), Z_.begin() + balDb);
        std::sort(kulcs.begin(), kulcs.end());
        bool uj;
        hely = keres(uj);
        if (uj) {
          ++javitasDb;
          for (Id b = 0; b < balDb; ++b) javitasPar.push_back({hely, Z_[b]});
        }
      }
      d.hol = lezart;
      javitasPar.push_back({hely, j});
    }
  }
  // The repair's lists in the order of their first lost dependency, each a
  // left side and then its lost right sides, every name once.
  std::vector<Id> db(javitasDb + 1, 0);
  for (const auto& p : javitasPar) ++db[p.first + 1];
  for (size_t i = 0; i < javitasDb; ++i) db[i + 1] += db[i];
  std::vector<Id> rendezett(javitasPar.size());
  {
    std::vector<Id> hely(db.begin(), db.end() - 1);
    for (const auto& p : javitasPar) rendezett[hely[p.first]++] = p.second;
  }
  Jelek latott;
  latott.Meret(N_);
  for (size_t r = 0; r < javitasDb; ++r) {
    latott.Uj();
    for (Id k = db[r]; k < db[r + 1]; ++k)
      if (!latott.Van(rendezett[k])) {
        latott.Tesz(rendezett[k]);
        m.javitas.nevek.push_back(rendezett[k]);
      }
    m.javitas.Zar();
  }
  return m;
}

}  // namespace

Magyarazat Magyaraz(const Feladat& feladat) { return Motor(feladat).Fut(); }

void Nyom(const Feladat& feladat,
          const std::function<void(size_t fi, const std::vector<NyomLepes>&)>& lepesek) {
  Motor motor(feladat);
  const size_t N = feladat.nevek.size();
  std::vector<uint8_t> z(N), latott(N);
  std::vector<NyomLepes> ki;
  std::vector<Id> Z, R;
  for (size_t fi = 0; fi < feladat.F.size(); ++fi) {
    const auto& f = feladat.F[fi];
    ki.clear();
    Z.clear();
    std::fill(z.begin(), z.end(), 0);
    for (const Id* p = feladat.BalEleje(f); p != feladat.BalVege(f); ++p)
      if (!z[*p]) {
        z[*p] = 1;
        Z.push_back(*p);
      }
    bool nott = true;
    for (size_t menet = 1; nott; ++menet) {
      nott = false;
      for (size_t r = 0; r < feladat.reszsemak.size(); ++r) {
        NyomLepes l{menet, static_cast<Id>(r), {}, {}, {}};
        R.clear();
        for (Id n : feladat.reszsemak[r].nevek)
          if (!latott[n]) {
            latott[n] = 1;
            R.push_back(n);
          }
        for (Id n : R) latott[n] = 0;
        for (Id n : R)
          if (z[n]) l.metszet.push_back(n);
        motor.TeljesLezaras(l.metszet, l.lezaras);
        for (Id n : l.lezaras) latott[n] = 1;
        for (Id n : R)
          if (latott[n] && !z[n]) l.nyert.push_back(n);
        for (Id n : l.lezaras) latott[n] = 0;
        for (Id n : l.nyert) {
          z[n] = 1;
          Z.push_back(n);
        }
        nott = nott || !l.nyert.empty();
        ki.push_back(std::move(l));
      }
      if (feladat.reszsemak.empty()) break;
    }
    lepesek(fi, ki);
  }
}

}  // namespace fuggoseg
