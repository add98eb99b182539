#include "minoseg.h"

#include <algorithm>
#include <utility>

#include "json.h"
#include "motor.h"

namespace fuggoseg {
namespace {

uint64_t Kever(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

std::string Szam(size_t n) {
  std::string s = std::to_string(n);
  for (size_t i = s.size(); i > 3; i -= 3) s.insert(i - 3, 1, ',');
  return s;
}

// The nontrivial dependencies with their distinct left names, and the
// index from a name to the dependencies whose left side holds it. A
// dependency whose right side is on its left changes nothing anywhere.
struct Fuggosegek {
  std::vector<Id> balKezd{0};
  std::vector<Id> bal;
  std::vector<Id> jobb;
  Csr index;

  size_t Db() const { return jobb.size(); }
  const Id* BalEleje(size_t j) const { return bal.data() + balKezd[j]; }
  const Id* BalVege(size_t j) const { return bal.data() + balKezd[j + 1]; }
};

Fuggosegek Fuggosegei(const Feladat& f) {
  Fuggosegek d;
  std::vector<Id> jel(f.nevek.size(), kNincs);
  for (size_t i = 0; i < f.F.size(); ++i) {
    const Feladat::Fugg& g = f.F[i];
    const size_t eleje = d.bal.size();
    bool trivialis = false;
    for (const Id* p = f.BalEleje(g); p != f.BalVege(g); ++p) {
      if (*p == g.jobb) trivialis = true;
      if (jel[*p] != i) {
        jel[*p] = static_cast<Id>(i);
        d.bal.push_back(*p);
      }
    }
    if (trivialis) {
      d.bal.resize(eleje);
      continue;
    }
    d.jobb.push_back(g.jobb);
    d.balKezd.push_back(Meret32(d.bal.size()));
  }
  d.index.Epit(f.nevek.size(), [&](auto&& par) {
    for (size_t j = 0; j < d.Db(); ++j)
      for (const Id* p = d.BalEleje(j); p != d.BalVege(j); ++p) par(*p, static_cast<Id>(j));
  });
  return d;
}

// Closures by the linear algorithm: a counter of missing left names per
// dependency, reset lazily by a stamp, so that a closure costs what it
// reaches, not the size of F. A base, closed under F, is present in every
// closure without being walked again.
class Lezaro {
 public:
  Lezaro(const Fuggosegek& d, size_t nevDb)
      : d_(d),
        alapBent_(nevDb),
        alapDb_(d.Db()),
        nevJel_(nevDb),
        fuggJel_(d.Db()),
        szamlalo_(d.Db()) {
    Alap({});
  }

  // Makes cl(alap) the base.
  void Alap(const std::vector<Id>& alap) {
    std::fill(alapBent_.begin(), alapBent_.end(), 0);
    std::vector<Id> verem;
    auto be = [&](Id x) {
      if (!alapBent_[x]) {
        alapBent_[x] = 1;
        verem.push_back(x);
      }
    };
    for (size_t j = 0; j < d_.Db(); ++j) {
      alapDb_[j] = d_.balKezd[j + 1] - d_.balKezd[j];
      if (alapDb_[j] == 0) be(d_.jobb[j]);
    }
    for (Id x : alap) be(x);
    while (!verem.empty()) {
      const Id x = verem.back();
      verem.pop_back();
      for (const Id* p = d_.index.Eleje(x); p != d_.index.Vege(x); ++p)
        if (--alapDb_[*p] == 0) be(d_.jobb[*p]);
    }
  }

  // Adds `nev` and what follows from it to the base, at the cost of what
  // enters: the base grows by steps for the price of one closure.
  void AlapBovit(Id nev) {
    if (alapBent_[nev]) return;
    std::vector<Id> verem{nev};
    alapBent_[nev] = 1;
    while (!verem.empty()) {
      const Id x = verem.back();
      verem.pop_back();
      munka_ += d_.index.Hossz(x);
      for (const Id* p = d_.index.Eleje(x); p != d_.index.Vege(x); ++p)
        if (--alapDb_[*p] == 0 && !alapBent_[d_.jobb[*p]]) {
          alapBent_[d_.jobb[*p]] = 1;
          verem.push_back(d_.jobb[*p]);
        }
    }
  }

  // Starts a closure that holds only the base.
  void Kezd() {
    ++kor_;
    verem_.clear();
  }

  // Adds `nev` and what follows from it. `uj` sees every name that enters
  // (never a base name); when it returns true the closure stops there,
  // incomplete, and true is returned: call Kezd before using it again.
  template <typename Uj>
  bool Hozzaad(Id nev, Uj&& uj) {
    if (Bent(nev)) return false;
    nevJel_[nev] = kor_;
    if (uj(nev)) return true;
    verem_.push_back(nev);
    while (!verem_.empty()) {
      const Id x = verem_.back();
      verem_.pop_back();
      munka_ += d_.index.Hossz(x);
      for (const Id* p = d_.index.Eleje(x); p != d_.index.Vege(x); ++p) {
        if (fuggJel_[*p] != kor_) {
          fuggJel_[*p] = kor_;
          szamlalo_[*p] = alapDb_[*p];
        }
        if (--szamlalo_[*p] != 0) continue;
        const Id y = d_.jobb[*p];
        if (Bent(y)) continue;
        nevJel_[y] = kor_;
        if (uj(y)) return true;
        verem_.push_back(y);
      }
    }
    return false;
  }

  bool Bent(Id nev) const { return alapBent_[nev] || nevJel_[nev] == kor_; }
  bool Alapban(Id nev) const { return alapBent_[nev] != 0; }
  // The dependencies looked at so far, by all closures.
  uint64_t Munka() const { return munka_; }

 private:
  const Fuggosegek& d_;
  std::vector<uint8_t> alapBent_;
  std::vector<Id> alapDb_;
  std::vector<uint32_t> nevJel_, fuggJel_;
  std::vector<Id> szamlalo_;
  uint32_t kor_ = 0;
  std::vector<Id> verem_;
  uint64_t munka_ = 0;
};

// The distinct names of a sub-schema, in line order.
std::vector<Id> Kulonbozo(const std::vector<Id>& nevek, std::vector<uint32_t>& jel, uint32_t kor) {
  std::vector<Id> k;
  for (Id x : nevek)
    if (jel[x] != kor) {
      jel[x] = kor;
      k.push_back(x);
    }
  return k;
}

// ---------------------------------------------------------------- the chase

// The tableau, sparse: a cell exists once it is distinguished or has been
// made equal to another; every other cell is a value of its own and cannot
// match anything. The cells of a column are kept in classes by union-find,
// each class with the list of its cells, union by size. When two classes
// merge, only the cells of the smaller one change value, so only their rows
// are keyed again, on the dependencies whose left side holds that column:
// a row's key for X->A is the tuple of its classes on X, and rows with equal
// keys get their A cells merged.
//
// A cell costs about 30 bytes: its (row, column) packed in 64 bits, a
// parent and a next link of 32 bits (a root's parent word holds its class's
// size and whether it is distinguished, the member lists are circular), and
// 4-byte slots of the (row, column) index, at most half full.
class Tablo {
 public:
  // oszlop: a name's column; oszlopNev: a column's name; the first uDb
  // columns are U.
  Tablo(const Fuggosegek& d, const std::vector<Id>& oszlop, const std::vector<Id>& oszlopNev,
        size_t uDb, size_t korlat)
      : d_(d),
        oszlop_(oszlop),
        oszlopNev_(oszlopNev),
        C_(oszlopNev.size()),
        uDb_(uDb),
        korlat_(korlat) {}

  // Whether the chase stopped at its limit of cells and row keys.
  bool Tullepte() const { return tullepte_; }

  // Runs the chase; rows whose flag is set in `elobb` are worked on first.
  // Returns the row that became distinguished on U, or kNincs.
  Id Futtat(const std::vector<std::vector<Id>>& sorok, const std::vector<bool>& elobb) {
    const size_t k = sorok.size();
    kitunoDb_.assign(k, 0);
    // Room for the cells up to the limit, so that growing never copies nor
    // leaves a doubled block behind; pages not reached are never touched.
    hol_.reserve(korlat_ + 1);
    szulo_.reserve(korlat_ + 1);
    kov_.reserve(korlat_ + 1);
    std::vector<Id> oszlopGyoker(C_, kNincs);
    for (size_t i = 0; i < k; ++i) {
      for (Id x : sorok[i]) {
        const Id c = oszlop_[x];
        const Id u = UjCella(static_cast<Id>(i), c);
        if (oszlopGyoker[c] == kNincs) {
          oszlopGyoker[c] = u;
          szulo_[u] |= kKitunt;
        } else {
          const Id g = oszlopGyoker[c];
          szulo_[u] = g;
          kov_[u] = kov_[g];
          kov_[g] = u;
          ++szulo_[g];
        }
      }
      kitunoDb_[i] = Meret32(sorok[i].size());
      if (kitunoDb_[i] == uDb_ && kesz_ == kNincs) kesz_ = static_cast<Id>(i);
    }
    if (kesz_ != kNincs) return kesz_;
    // The worklist is a stack: a row that starts moving is followed while
    // it moves, so a row that becomes distinguished everywhere tends to get
    // there before the others have filled in the tableau. Rows to try first
    // go on top, in input order.
    for (int kor = 0; kor < 2; ++kor)
      for (size_t i = k; i-- > 0;)
        if (elobb[i] == (kor == 1))
          for (Id x : sorok[i]) alacsony_.push_back(Keres(static_cast<Id>(i), oszlop_[x]));
    // X -> A with X empty: every row agrees on X.
    for (size_t j = 0; j < d_.Db() && kesz_ == kNincs; ++j)
      if (d_.balKezd[j] == d_.balKezd[j + 1])
        for (size_t s = 1; s < k && kesz_ == kNincs; ++s)
          Egyesit(0, static_cast<Id>(s), oszlop_[d_.jobb[j]]);
    while (kesz_ == kNincs) {
      if (szulo_.size() + bejegyDb_ > korlat_) {
        tullepte_ = true;
        break;
      }
      Id m;
      if (!magas_.empty()) {
        m = magas_.back();
        magas_.pop_back();
      } else if (!alacsony_.empty()) {
        m = alacsony_.back();
        alacsony_.pop_back();
      } else {
        break;
      }
      Feldolgoz(m);
    }
    return kesz_;
  }

  // The final tableau as in Minoseg::tablo; call after a lossy Futtat.
  std::vector<uint32_t> Ertekek(size_t k) {
    std::vector<uint32_t> t(k * C_);
    std::vector<uint32_t> nev(szulo_.size(), 0);
    for (size_t i = 0; i < k; ++i)
      for (size_t c = 0; c < C_; ++c) {
        const Id u = Keres(static_cast<Id>(i), static_cast<Id>(c));
        uint32_t& v = t[i * C_ + c];
        if (u == kNincs) {
          v = static_cast<uint32_t>(i + 1);
          continue;
        }
        const Id g = Gyoker(u);
        if (szulo_[g] & kKitunt) {
          v = 0;
        } else {
          if (nev[g] == 0) nev[g] = static_cast<uint32_t>(i + 1);
          v = nev[g];
        }
      }
    return t;
  }

 private:
  // A root's parent word: kGyoker, kKitunt when its class is distinguished,
  // and the class's size below.
  static constexpr Id kGyoker = 0x80000000u, kKitunt = 0x40000000u, kMeret = 0x3FFFFFFFu;

  static uint64_t CellaKulcs(Id sor, Id c) { return uint64_t{sor} << 32 | c; }
  Id Sor(Id u) const { return static_cast<Id>(hol_[u] >> 32); }
  Id Oszlop(Id u) const { return static_cast<Id>(hol_[u]); }

  // Cells by (row, column): open addressing over cell ids, kNincs free.
  Id Keres(Id sor, Id c) const {
    if (cellak_.empty()) return kNincs;
    const uint64_t k = CellaKulcs(sor, c);
    const size_t maszk = cellak_.size() - 1;
    for (size_t h = Kever(k) & maszk;; h = (h + 1) & maszk) {
      const Id u = cellak_[h];
      if (u == kNincs) return kNincs;
      if (hol_[u] == k) return u;
    }
  }

  Id UjCella(Id sor, Id c) {
    if ((hol_.size() + 1) * 2 > cellak_.size()) {
      // The old index goes first: it is rebuilt from hol_.
      const size_t uj = std::max<size_t>(cellak_.size() * 2, 1024);
      std::vector<Id>().swap(cellak_);
      cellak_.assign(uj, kNincs);
      for (size_t u = 0; u < hol_.size(); ++u) Beszur(static_cast<Id>(u));
    }
    const Id u = Meret32(hol_.size());
    hol_.push_back(CellaKulcs(sor, c));
    szulo_.push_back(kGyoker | 1);
    kov_.push_back(u);
    Beszur(u);
    return u;
  }

  void Beszur(Id u) {
    const size_t maszk = cellak_.size() - 1;
    size_t h = Kever(hol_[u]) & maszk;
    while (cellak_[h] != kNincs) h = (h + 1) & maszk;
    cellak_[h] = u;
  }

  // Path splitting; a root's word is not a parent, so it is never copied.
  Id Gyoker(Id u) {
    while (!(szulo_[u] & kGyoker)) {
      const Id p = szulo_[u];
      if (!(szulo_[p] & kGyoker)) szulo_[u] = szulo_[p];
      u = p;
    }
    return u;
  }

  void Kituno(Id u) {
    const Id sor = Sor(u);
    if (Oszlop(u) < uDb_ && ++kitunoDb_[sor] == uDb_ && kesz_ == kNincs) kesz_ = sor;
  }

  // Makes the cells of rows r and s in column c equal.
  void Egyesit(Id r, Id s, Id c) {
    Id u = Keres(r, c), v = Keres(s, c);
    Id friss1 = kNincs, friss2 = kNincs;
    if (u == kNincs) u = friss1 = UjCella(r, c);
    if (v == kNincs) v = friss2 = UjCella(s, c);
    Id gu = Gyoker(u), gv = Gyoker(v);
    if (gu == gv) return;
    if ((szulo_[gu] & kMeret) < (szulo_[gv] & kMeret)) std::swap(gu, gv);
    // gv is the smaller class: its cells change value.
    const bool kituntU = (szulo_[gu] & kKitunt) != 0, kituntV = (szulo_[gv] & kKitunt) != 0;
    const bool kitunt = kituntU || kituntV;
    std::vector<Id>& lista = kitunt ? magas_ : alacsony_;
    Id m = gv;
    do {
      lista.push_back(m);
      if (kitunt && !kituntV) Kituno(m);
      m = kov_[m];
    } while (m != gv);
    if (kitunt && !kituntU) {
      m = gu;
      do {
        Kituno(m);
        m = kov_[m];
      } while (m != gu);
    }
    // A new cell had no value that could match before, even in the larger class.
    if (gu == friss1 || gu == friss2) lista.push_back(gu);
    szulo_[gu] = kGyoker | (kitunt ? kKitunt : 0) | ((szulo_[gu] & kMeret) + (szulo_[gv] & kMeret));
    szulo_[gv] = gu;
    std::swap(kov_[gu], kov_[gv]);
  }

  // The value of cell m changed: key its row again on every dependency
  // whose left side holds m's column.
  void Feldolgoz(Id m) {
    const Id r = Sor(m);
    const Id oszlopM = Oszlop(m);
    const Id nev = oszlopNev_[oszlopM];
    for (const Id* p = d_.index.Eleje(nev); p != d_.index.Vege(nev) && kesz_ == kNincs; ++p) {
      const Id j = *p;
      kulcs_.clear();
      bool van = true;
      for (const Id* q = d_.BalEleje(j); q != d_.BalVege(j); ++q) {
        // m is the row's cell in its own column: no lookup for it.
        const Id c = oszlop_[*q];
        const Id u = c == oszlopM ? m : Keres(r, c);
        if (u == kNincs) {
          van = false;
          break;
        }
        kulcs_.push_back(Gyoker(u));
      }
      if (!van) continue;
      const Id s = KulcsSor(j, r);
      if (s != r) Egyesit(r, s, oszlop_[d_.jobb[j]]);
    }
  }

  // The row already filed under (j, kulcs_), or r, which is filed there
  // when none is. An entry whose key holds a class that has since merged
  // can never match again, since class roots are not reused.
  Id KulcsSor(Id j, Id r) {
    uint64_t h64 = Kever(j + 1);
    for (Id g : kulcs_) h64 = Kever(h64 ^ g);
    const auto h = static_cast<uint32_t>(h64);
    if ((bejegyDb_ + 1) * 2 > kulcsok_.size()) Novel();
    const size_t maszk = kulcsok_.size() - 1;
    for (size_t i = h & maszk;; i = (i + 1) & maszk) {
      Bejegy& b = kulcsok_[i];
      if (b.sor == kNincs) {
        b = Bejegy{h, j, Meret32(arena_.size()), r};
        arena_.insert(arena_.end(), kulcs_.begin(), kulcs_.end());
        ++bejegyDb_;
        return r;
      }
      if (b.hash == h && b.fugg == j &&
          std::equal(kulcs_.begin(), kulcs_.end(), arena_.begin() + b.hely))
        return b.sor;
    }
  }

  struct Bejegy {
    uint32_t hash;
    Id fugg, hely, sor;
  };

  void Novel() {
    std::vector<Bejegy> regi(std::max<size_t>(kulcsok_.size() * 2, 1024), Bejegy{0, 0, 0, kNincs});
    regi.swap(kulcsok_);
    const size_t maszk = kulcsok_.size() - 1;
    for (const Bejegy& b : regi) {
      if (b.sor == kNincs) continue;
      size_t i = b.hash & maszk;
      while (kulcsok_[i].sor != kNincs) i = (i + 1) & maszk;
      kulcsok_[i] = b;
    }
  }

  const Fuggosegek& d_;
  const std::vector<Id>& oszlop_;
  const std::vector<Id>& oszlopNev_;
  size_t C_, uDb_;
  std::vector<Id> cellak_;
  std::vector<uint64_t> hol_;
  std::vector<Id> szulo_, kov_;
  std::vector<Id> kitunoDb_;
  std::vector<Id> magas_, alacsony_;
  std::vector<Bejegy> kulcsok_;
  size_t bejegyDb_ = 0;
  std::vector<Id> arena_, kulcs_;
  Id kesz_ = kNincs;
  size_t korlat_;
  bool tullepte_ = false;
};

// A key of `sema` (distinct names) under F, or a superkey when `munka`
// runs out. M, the underivable names, are in every superkey. S is what a
// greedy pass over the schema in order adds to cl(M), thinned by a pass over
// S backwards: M with S is a superkey, found by two incremental closures.
// Then S shrinks in its order: a name drops when the rest still gives it.
// The base of the closures is cl(M and the names of S already kept), grown
// by one name at each keep, so each test starts from that saved state, adds
// only the names not yet decided and stops as soon as the dropped name
// enters. A name in the base drops at no cost.
uint64_t KulcsMunka(size_t bemenet) { return kKulcsMunka + kKulcsEgysegenkent * uint64_t{bemenet}; }

struct KulcsEredmeny {
  std::vector<Id> kulcs;
  bool teljes = true;  // false: the work ran out, kulcs is a superkey
};

KulcsEredmeny KulcsA(const Fuggosegek& d, size_t N, const std::vector<Id>& sema, uint64_t munka) {
  std::vector<uint8_t> derivalt(N, 0);
  for (Id y : d.jobb) derivalt[y] = 1;
  std::vector<Id> M;
  for (Id x : sema)
    if (!derivalt[x]) M.push_back(x);
  Lezaro L2(d, N);
  L2.Alap(M);
  L2.Kezd();
  std::vector<Id> S;
  for (Id x : sema)
    if (!L2.Bent(x)) {
      S.push_back(x);
      L2.Hozzaad(x, [](Id) { return false; });
    }
  // A second greedy pass, over S backwards, keeps what the later names of
  // S do not already give: still a superkey with M, often much smaller, at
  // the cost of one closure.
  L2.Kezd();
  std::vector<Id> S2;
  for (size_t t = S.size(); t-- > 0;)
    if (!L2.Bent(S[t])) {
      S2.push_back(S[t]);
      L2.Hozzaad(S[t], [](Id) { return false; });
    }
  S.assign(S2.rbegin(), S2.rend());
  KulcsEredmeny e;
  // The dependencies by their right side, for a test by one step first:
  // a dependency onto S[t] whose left side is in the base or among the
  // names still undecided drops S[t] without a closure.
  Csr jobbbol;
  jobbbol.Epit(N, [&](auto&& par) {
    for (size_t j = 0; j < d.Db(); ++j) par(d.jobb[j], static_cast<Id>(j));
  });
  std::vector<Id> hely(N, kNincs);
  for (size_t t = 0; t < S.size(); ++t) hely[S[t]] = static_cast<Id>(t);
  // Each name handed to a test counts as a visit, as a test whose names
  // are all in the base already still walks them.
  uint64_t lepes = 0;
  const uint64_t veg = L2.Munka() + munka;
  std::vector<uint8_t> marad(S.size(), 1);
  for (size_t t = 0; t < S.size(); ++t) {
    if (L2.Alapban(S[t])) {
      marad[t] = 0;
      continue;
    }
    bool egyLepes = false;
    for (const Id* j = jobbbol.Eleje(S[t]); j != jobbbol.Vege(S[t]) && !egyLepes; ++j) {
      egyLepes = true;
      for (const Id* p = d.BalEleje(*j); p != d.BalVege(*j) && egyLepes; ++p)
        egyLepes = L2.Alapban(*p) || (hely[*p] != kNincs && hely[*p] > t);
    }
    if (egyLepes) {
      marad[t] = 0;
      continue;
    }
    L2.Kezd();
    bool kifogyott = false;
    auto uj = [&](Id y) {
      if (y == S[t]) return true;
      kifogyott = L2.Munka() + lepes > veg;
      return kifogyott;
    };
    bool elerte = false;
    for (size_t u = t + 1; u < S.size() && !elerte && !kifogyott; ++u) {
      kifogyott = L2.Munka() + ++lepes > veg;
      if (!kifogyott) elerte = L2.Hozzaad(S[u], uj);
    }
    if (kifogyott) {
      e.teljes = false;
      break;
    }
    if (elerte)
      marad[t] = 0;
    else
      L2.AlapBovit(S[t]);
  }
  std::vector<uint8_t> kulcsban(N, 0);
  for (Id x : M) kulcsban[x] = 1;
  for (size_t t = 0; t < S.size(); ++t)
    if (marad[t]) kulcsban[S[t]] = 1;
  for (Id x : sema)
    if (kulcsban[x]) e.kulcs.push_back(x);
  return e;
}

// ---------------------------------------------------------- normal forms

// BCNF and 3NF of one sub-schema R, over the closure c(X) = cl_F(X) ∩ R of
// its subsets, held as bit masks and computed once each.
//
// A violation X->A exists exactly when, for some B in R, a maximal subset M
// of R \ {B} with B outside c(M) holds an A with A in c(M \ {A}): extend
// c(X) of any violation to such an M. So for each B the search walks down
// from R \ {B}: a set that still gives B loses, in turn, each name of one
// minimal subset that gives B (every set without B's closure must miss
// one of them), which reaches every maximal B-avoiding set. Each set found
// that avoids B is checked for violations; it also proves prime every A
// that makes it a superkey, and every name of a key is proved so by some
// maximal one.
class Normalformazo {
 public:
  // `korlat`: how many dependencies all its closures may look at.
  Normalformazo(Lezaro& L, size_t nevDb, uint64_t korlat)
      : L_(L), bit_(nevDb, -1), veg_(L.Munka() + korlat), korlat_(korlat) {}

  Minoseg::Normalforma Dont(const std::vector<Id>& R) {
    Minoseg::Normalforma nf;
    const size_t r = R.size();
    if (r > kNormalformaKorlat) {
      nf.bcnf = nf.harmadik = Minoseg::Ertek::kIsmeretlen;
      nf.ok = std::to_string(r) + " names, above the limit of " +
              std::to_string(kNormalformaKorlat) + " for deciding normal forms";
      return nf;
    }
    if (L_.Munka() > veg_) return Kimerult(nf);
    R_ = &R;
    alap_ = 0;
    for (size_t i = 0; i < r; ++i) {
      bit_[R[i]] = static_cast<int>(i);
      if (L_.Alapban(R[i])) alap_ |= 1u << i;
    }
    const uint32_t teljes = r == 0 ? 0 : static_cast<uint32_t>((uint64_t{1} << r) - 1);
    teljes_ = teljes;
    if (r <= 2) {
      // {P} -> Q makes P a superkey of {P, Q}, so only the empty left side
      // can break a normal form: when cl(∅) holds exactly one of the names,
      // the other is the only key and the one held is in none.
      if (r == 2 && (alap_ == 1 || alap_ == 2)) {
        nf.bcnf = nf.harmadik = Minoseg::Ertek::kNem;
        nf.sertesJobb = R[alap_ - 1];
      }
      for (Id x : R) bit_[x] = -1;
      return nf;
    }
    // Stamped tables, so that a sub-schema pays for the sets it visits,
    // not for all 2^r of them.
    if (memo_.size() < size_t{1} << r) {
      memo_.resize(size_t{1} << r);
      memoJel_.resize(size_t{1} << r, 0);
      latottJel_.resize(size_t{1} << r, 0);
    }
    ++memoKor_;
    std::vector<uint32_t> tanu(r, kUres);
    std::vector<bool> prim(r, false);
    std::vector<uint32_t> verem;
    for (size_t b = 0; b < r; ++b) {
      const uint32_t B = 1u << b;
      ++latottKor_;
      verem.assign(1, teljes & ~B);
      while (!verem.empty()) {
        if (L_.Munka() > veg_) {
          for (Id x : R) bit_[x] = -1;
          return Kimerult(nf);
        }
        const uint32_t X = verem.back();
        verem.pop_back();
        if (latottJel_[X] == latottKor_) continue;
        latottJel_[X] = latottKor_;
        const uint32_t C = Lez(X);
        if (C & B) {
          uint32_t K = X;
          for (size_t a = 0; a < r; ++a)
            if ((K >> a & 1) && (Lez(K & ~(1u << a)) & B)) K &= ~(1u << a);
          for (size_t a = 0; a < r; ++a)
            if (K >> a & 1) verem.push_back(X & ~(1u << a));
          continue;
        }
        for (size_t a = 0; a < r; ++a) {
          const uint32_t A = 1u << a;
          if (tanu[a] == kUres) {
            if ((C & A) && !(X & A))
              tanu[a] = X;
            else if (C == X && (X & A) && (Lez(X & ~A) & A))
              tanu[a] = X & ~A;
          }
          if (!prim[a] && !(X & A) && Lez(X | A) == teljes) prim[a] = true;
        }
      }
    }
    size_t sertes = r;
    for (size_t a = 0; a < r && sertes == r; ++a)
      if (tanu[a] != kUres && !prim[a]) sertes = a;
    if (sertes < r) {
      nf.bcnf = nf.harmadik = Minoseg::Ertek::kNem;
    } else {
      for (size_t a = 0; a < r && sertes == r; ++a)
        if (tanu[a] != kUres) sertes = a;
      if (sertes < r) nf.bcnf = Minoseg::Ertek::kNem;
    }
    if (sertes < r) {
      // A smaller left side is a violation too, as its closure is smaller:
      // show one that is minimal, as a person would write it.
      uint32_t X = tanu[sertes];
      for (size_t i = 0; i < r; ++i)
        if ((X >> i & 1) && (Lez(X & ~(1u << i)) >> sertes & 1)) X &= ~(1u << i);
      for (size_t i = 0; i < r; ++i)
        if (X >> i & 1) nf.sertesBal.push_back(R[i]);
      nf.sertesJobb = R[sertes];
    }
    for (Id x : R) bit_[x] = -1;
    return nf;
  }

 private:
  static constexpr uint32_t kUres = 0xFFFFFFFF;

  Minoseg::Normalforma& Kimerult(Minoseg::Normalforma& nf) const {
    nf.bcnf = nf.harmadik = Minoseg::Ertek::kIsmeretlen;
    nf.ok = "the search for normal forms reached its limit of " + Szam(korlat_) +
            " dependency visits before deciding";
    return nf;
  }

  uint32_t Lez(uint32_t X) {
    uint32_t& c = memo_[X];
    if (memoJel_[X] == memoKor_) return c;
    memoJel_[X] = memoKor_;
    uint32_t z = X | alap_;
    L_.Kezd();
    // Stops once every name of the sub-schema is in.
    auto uj = [&](Id y) {
      if (bit_[y] >= 0) z |= 1u << bit_[y];
      return z == teljes_;
    };
    for (size_t i = 0; i < R_->size(); ++i)
      if (X >> i & 1) L_.Hozzaad((*R_)[i], uj);
    c = z;
    return z;
  }

  Lezaro& L_;
  std::vector<int> bit_;
  uint64_t veg_, korlat_;
  const std::vector<Id>* R_ = nullptr;
  uint32_t alap_ = 0, teljes_ = 0;
  std::vector<uint32_t> memo_, memoJel_, latottJel_;
  uint32_t memoKor_ = 0, latottKor_ = 0;
};

// ---------------------------------------------------------------- writing

void JsonNevek(const Feladat& f, const std::vector<Id>& nevek, std::string& ki) {
  ki.push_back('[');
  for (size_t i = 0; i < nevek.size(); ++i) {
    if (i) ki.push_back(',');
    JsonSzoveg(ki, f.nevek[nevek[i]]);
  }
  ki.push_back(']');
}

void JsonErtek(uint32_t v, std::string& ki) {
  if (v == 0) {
    ki += "\"a\"";
  } else {
    ki += "\"b";
    ki += std::to_string(v);
    ki.push_back('"');
  }
}

const char* JsonLogikai(Minoseg::Ertek e) {
  switch (e) {
    case Minoseg::Ertek::kNem:
      return "false";
    case Minoseg::Ertek::kIgen:
      return "true";
    case Minoseg::Ertek::kIsmeretlen:
      break;
  }
  return "null";
}

// Names joined by commas, as the input writes them; a long list is cut.
constexpr size_t kSzovegLista = 8;

void SzovegNevek(const Feladat& f, const std::vector<Id>& nevek, std::string& ki) {
  const size_t n = std::min(nevek.size(), kSzovegLista);
  for (size_t i = 0; i < n; ++i) {
    if (i) ki.push_back(',');
    ki += f.nevek[nevek[i]];
  }
  if (nevek.size() > n) ki += " \xe2\x80\xa6 and " + Szam(nevek.size() - n) + " more";
}

std::string Hely(std::string_view utvonal, const Feladat& f, size_t reszsema) {
  std::string s(utvonal);
  s.push_back(':');
  s += std::to_string(f.reszsemak[reszsema].sor);
  s += ": ";
  return s;
}

// A counterexample is printed when it fits on a screen.
constexpr size_t kSzovegSorok = 10, kSzovegOszlopok = 10;

void SzovegTablo(const Feladat& f, const Minoseg& m, std::string& ki) {
  const size_t C = m.oszlopok.size(), k = f.reszsemak.size();
  std::vector<std::string> fejlec{"line"};
  for (Id x : m.oszlopok) fejlec.push_back(f.nevek[x]);
  std::vector<std::vector<std::string>> sorok;
  for (size_t i = 0; i < k; ++i) {
    std::vector<std::string> s{std::to_string(f.reszsemak[i].sor)};
    for (size_t c = 0; c < C; ++c) {
      const uint32_t v = m.tablo[i * C + c];
      s.push_back(v == 0 ? "a" : "b" + std::to_string(v));
    }
    sorok.push_back(std::move(s));
  }
  std::vector<size_t> szel(C + 1, 0);
  auto meri = [&](const std::vector<std::string>& s) {
    for (size_t c = 0; c <= C; ++c) szel[c] = std::max(szel[c], s[c].size());
  };
  meri(fejlec);
  for (const auto& s : sorok) meri(s);
  auto ir = [&](const std::vector<std::string>& s) {
    ki += "  ";
    for (size_t c = 0; c <= C; ++c) {
      ki += s[c];
      if (c < C) ki.append(szel[c] - s[c].size() + 2, ' ');
    }
    ki.push_back('\n');
  };
  ir(fejlec);
  for (const auto& s : sorok) ir(s);
}

}  // namespace

Minoseg Minosit(const Feladat& f, const Korlatok& korlatok) {
  Minoseg m;
  const size_t N = f.nevek.size(), k = f.reszsemak.size();
  const Fuggosegek d = Fuggosegei(f);
  std::vector<uint32_t> jel(N, 0);
  std::vector<std::vector<Id>> R(k);
  for (size_t i = 0; i < k; ++i)
    R[i] = Kulonbozo(f.reszsemak[i].nevek, jel, static_cast<uint32_t>(i + 1));
  std::vector<uint8_t> uBen(N, 0);
  for (const auto& Ri : R)
    for (Id x : Ri)
      if (!uBen[x]) {
        uBen[x] = 1;
        m.U.push_back(x);
      }
  const size_t uDb = m.U.size();

  size_t bemenet = f.F.size();
  for (const auto& Ri : R) bemenet += Ri.size();
  for (const Feladat::Fugg& g : f.F) bemenet += g.balHossz;

  Lezaro L(d, N);
  // Names that no dependency derives are in every superkey.
  std::vector<uint8_t> derivalt(N, 0), mBen(N, 0);
  for (Id y : d.jobb) derivalt[y] = 1;
  std::vector<Id> M;
  for (Id x : m.U)
    if (!derivalt[x]) {
      M.push_back(x);
      mBen[x] = 1;
    }

  // Superkeys. One closure per sub-schema that holds every underivable
  // name, stopped as soon as it holds U or a sub-schema already found to be
  // a superkey; the last sub-schema goes first, since chains of sub-schemas
  // are usually written in the order of the dependencies.
  {
    size_t uAlap = 0;
    for (Id x : m.U) uAlap += L.Alapban(x);
    m.szuperkulcs.assign(k, false);
    std::vector<std::vector<Id>> tartalmazo(N);
    std::vector<Id> hiany0(k, 0), hiany(k, 0);
    std::vector<uint32_t> hJel(k, 0);
    uint32_t futas = 0;
    for (size_t i = k; i-- > 0;) {
      size_t mDb = 0;
      for (Id x : R[i]) mDb += mBen[x];
      if (mDb < M.size()) continue;
      L.Kezd();
      ++futas;
      size_t bent = uAlap;
      auto uj = [&](Id y) {
        if (uBen[y] && ++bent == uDb) return true;
        for (Id j : tartalmazo[y]) {
          if (hJel[j] != futas) {
            hJel[j] = futas;
            hiany[j] = hiany0[j];
          }
          if (--hiany[j] == 0) return true;
        }
        return false;
      };
      bool sz = bent == uDb;
      for (size_t t = 0; t < R[i].size() && !sz; ++t) sz = L.Hozzaad(R[i][t], uj);
      if (!sz) continue;
      m.szuperkulcs[i] = true;
      for (Id x : R[i])
        if (!L.Alapban(x)) {
          tartalmazo[x].push_back(static_cast<Id>(i));
          ++hiany0[i];
        }
    }
  }

  {
    const uint64_t munka = korlatok.kulcs != 0 ? korlatok.kulcs : KulcsMunka(bemenet);
    KulcsEredmeny e = KulcsA(d, N, m.U, munka);
    m.kulcs = std::move(e.kulcs);
    if (!e.teljes)
      m.kulcsOk = "the search for a key reached its limit of " + Szam(munka) +
                  " dependency visits; the superkey found so far is used for the repair";
  }

  // The chase, over U and then the other names F mentions.
  {
    std::vector<Id> oszlop(N, kNincs);
    m.oszlopok = m.U;
    for (size_t c = 0; c < uDb; ++c) oszlop[m.U[c]] = static_cast<Id>(c);
    auto vesz = [&](Id x) {
      if (oszlop[x] == kNincs) {
        oszlop[x] = Meret32(m.oszlopok.size());
        m.oszlopok.push_back(x);
      }
    };
    for (const Feladat::Fugg& g : f.F) {
      for (const Id* p = f.BalEleje(g); p != f.BalVege(g); ++p) vesz(*p);
      vesz(g.jobb);
    }
    const size_t korlat =
        korlatok.cella != 0 ? korlatok.cella : std::max(kChaseKorlat, kChaseEgysegenkent * bemenet);
    Tablo t(d, oszlop, m.oszlopok, uDb, korlat);
    const Id sor = k == 0 ? kNincs : t.Futtat(R, m.szuperkulcs);
    m.vesztesegmentes = sor != kNincs;
    if (k == 0) {
      // No rows: no claim either way, and no key of the empty schema to add.
      m.vesztesegOk = kNincsReszsema;
      m.oszlopok.clear();
    } else if (m.vesztesegmentes) {
      m.vesztesegmentesSor = sor;
      m.oszlopok.clear();
    } else if (t.Tullepte()) {
      m.vesztesegOk = "the chase reached its limit of " + Szam(korlat) +
                      " tableau cells and row keys before deciding";
      m.oszlopok.clear();
    } else {
      const size_t C = m.oszlopok.size();
      if (C != 0 && k > kEllenpeldaKorlat / C) {
        m.ellenpeldaHiany = "the tableau has " + Szam(k) + " rows and " + Szam(C) +
                            " columns, above the limit of " + Szam(kEllenpeldaKorlat) + " cells";
      } else {
        m.tablo = t.Ertekek(k);
        m.ellenpeldaVan = true;
      }
    }
  }

  Normalformazo nf(L, N,
                   korlatok.munka != 0
                       ? korlatok.munka
                       : kNormalformaMunka + kNormalformaEgysegenkent * uint64_t{bemenet});
  m.normalformak.reserve(k);
  for (size_t i = 0; i < k; ++i) m.normalformak.push_back(nf.Dont(R[i]));
  return m;
}

std::vector<Id> Kulcs(const Feladat& f, const std::vector<Id>& sema) {
  std::vector<uint32_t> jel(f.nevek.size(), 0);
  const std::vector<Id> s = Kulonbozo(sema, jel, 1);
  size_t bemenet = f.F.size() + s.size();
  for (const Feladat::Fugg& g : f.F) bemenet += g.balHossz;
  return KulcsA(Fuggosegei(f), f.nevek.size(), s, KulcsMunka(bemenet)).kulcs;
}

bool Szuperkulcs(const Minoseg& m, size_t reszsema) { return m.szuperkulcs[reszsema]; }

std::optional<std::vector<Id>> KulcsJavitas(const Minoseg& m) {
  if (m.vesztesegmentes) return std::nullopt;
  return m.kulcs;
}

void MinosegJson(const Feladat& f, const Minoseg& m, std::string& ki) {
  if (m.vesztesegmentes) {
    ki += ",\"lossless\":true,\"lossless_row\":";
    ki += std::to_string(m.vesztesegmentesSor + 1);
  } else if (!m.vesztesegOk.empty()) {
    ki += ",\"lossless\":null,\"lossless_reason\":";
    JsonSzoveg(ki, m.vesztesegOk);
  } else {
    ki += ",\"lossless\":false";
    if (m.ellenpeldaVan) {
      const size_t C = m.oszlopok.size();
      ki += ",\"counterexample\":{\"attributes\":";
      JsonNevek(f, m.oszlopok, ki);
      ki += ",\"rows\":[";
      for (size_t i = 0; i < f.reszsemak.size(); ++i) {
        ki += i ? ",[" : "[";
        for (size_t c = 0; c < C; ++c) {
          if (c) ki.push_back(',');
          JsonErtek(m.tablo[i * C + c], ki);
        }
        ki.push_back(']');
      }
      ki += "],\"distinguished\":[";
      for (size_t c = 0; c < C; ++c) ki += c ? ",\"a\"" : "\"a\"";
      ki += "]}";
    } else {
      ki += ",\"counterexample_omitted\":";
      JsonSzoveg(ki, m.ellenpeldaHiany);
    }
  }
  if (m.kulcsOk.empty()) {
    ki += ",\"key\":";
    JsonNevek(f, m.kulcs, ki);
  } else {
    ki += ",\"key\":null,\"key_reason\":";
    JsonSzoveg(ki, m.kulcsOk);
  }
  ki += ",\"normal_forms\":[";
  for (size_t i = 0; i < m.normalformak.size(); ++i) {
    const Minoseg::Normalforma& nf = m.normalformak[i];
    if (i) ki.push_back(',');
    ki += "{\"subschema\":" + std::to_string(i + 1) + ",\"bcnf\":" + JsonLogikai(nf.bcnf) +
          ",\"third_nf\":" + JsonLogikai(nf.harmadik);
    if (nf.bcnf == Minoseg::Ertek::kNem) {
      ki += ",\"violation\":{\"left\":";
      JsonNevek(f, nf.sertesBal, ki);
      ki += ",\"right\":";
      JsonSzoveg(ki, f.nevek[nf.sertesJobb]);
      ki.push_back('}');
    }
    if (nf.bcnf == Minoseg::Ertek::kIsmeretlen) {
      ki += ",\"reason\":";
      JsonSzoveg(ki, nf.ok);
    }
    ki.push_back('}');
  }
  ki.push_back(']');
}

void MinosegSzoveg(const Feladat& f, const Minoseg& m, std::string_view utvonal, std::string& ki) {
  const std::string be = std::string(utvonal) + ": ";
  const size_t k = f.reszsemak.size();
  if (k == 0) {
    ki += be + "lossless join, key and normal forms: nothing to decide: " + kNincsReszsema + "\n";
    return;
  }
  // Lossless join.
  if (m.vesztesegmentes) {
    ki += Hely(utvonal, f, m.vesztesegmentesSor);
    ki += "lossless join: the chase makes this sub-schema's row distinguished on all " +
          Szam(m.U.size()) + " names of the schema\n";
  } else if (!m.vesztesegOk.empty()) {
    // Past the chase's limit nothing is known of the join: say so, as the
    // JSON's null does, never "lossy".
    ki += be + "lossless join not decided: " + m.vesztesegOk +
          "; once the dependencies are preserved, a key as one more sub-schema makes it "
          "lossless\n";
  } else {
    ki += be + "lossy join: no row of the chase is distinguished on all " + Szam(m.U.size()) +
          " names of the schema; once the dependencies are preserved, a key as one more sub-schema "
          "makes it lossless\n";
    if (m.ellenpeldaVan && k <= kSzovegSorok && m.oszlopok.size() <= kSzovegOszlopok) {
      ki += be +
            "counterexample: these rows satisfy every dependency and the join of their "
            "projections holds the row of a's, which is not among them\n";
      SzovegTablo(f, m, ki);
    }
  }
  // Keys.
  if (m.kulcsOk.empty()) {
    ki += be + "key: ";
    SzovegNevek(f, m.kulcs, ki);
    ki += m.kulcs.empty() ? "(none needed)\n" : "\n";
  } else {
    ki += be + "key not decided: " + m.kulcsOk + ": ";
    SzovegNevek(f, m.kulcs, ki);
    ki.push_back('\n');
  }
  std::vector<size_t> sz;
  for (size_t i = 0; i < k; ++i)
    if (m.szuperkulcs[i]) sz.push_back(i);
  ki += be + "superkeys: ";
  if (sz.empty()) ki += "no sub-schema's closure holds the schema";
  for (size_t t = 0; t < sz.size() && t < kSzovegLista; ++t) {
    if (t) ki += ", ";
    ki += "line " + std::to_string(f.reszsemak[sz[t]].sor);
  }
  if (sz.size() > kSzovegLista)
    ki += " \xe2\x80\xa6 and " + Szam(sz.size() - kSzovegLista) + " more";
  ki.push_back('\n');
  // Normal forms.
  size_t bcnf = 0, harmadik = 0, nemDontott = 0;
  for (size_t i = 0; i < k; ++i) {
    const Minoseg::Normalforma& nf = m.normalformak[i];
    if (nf.bcnf == Minoseg::Ertek::kIgen) {
      ++bcnf;
      ++harmadik;
      continue;
    }
    ki += Hely(utvonal, f, i);
    if (nf.bcnf == Minoseg::Ertek::kIsmeretlen) {
      ++nemDontott;
      ki += "normal forms not decided: " + nf.ok + "\n";
      continue;
    }
    const bool harmadikNem = nf.harmadik == Minoseg::Ertek::kNem;
    harmadik += !harmadikNem;
    ki += harmadikNem ? "not in 3NF: " : "in 3NF, not in BCNF: ";
    SzovegNevek(f, nf.sertesBal, ki);
    ki += "->" + f.nevek[nf.sertesJobb] + ", whose left side is not a superkey of this sub-schema";
    if (harmadikNem) ki += ", and " + f.nevek[nf.sertesJobb] + " is in none of its keys";
    ki.push_back('\n');
  }
  ki += be + "normal forms: " + Szam(bcnf) + " of " + Szam(k) + " sub-schemas in BCNF, " +
        Szam(harmadik) + " in 3NF";
  if (nemDontott) ki += ", " + Szam(nemDontott) + " not decided";
  ki.push_back('\n');
}

}  // namespace fuggoseg
