// What the tests of the quality searches share: an input from lines of
// text, and checkers written from the definitions (the plain chase of a
// dense tableau, closures by repeated passes over F, normal forms by
// enumerating every subset of a sub-schema), the large natural designs and
// random small inputs.
#ifndef FUGGOSEG_TESTS_MINOSEG_SEGED_H_
#define FUGGOSEG_TESTS_MINOSEG_SEGED_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "minoseg.h"
#include "veletlen.h"

namespace minoseg_teszt {

using fuggoseg::Feladat;
using fuggoseg::Id;
using fuggoseg::Minoseg;
using Ertek = Minoseg::Ertek;
using Lista = std::vector<std::string>;

inline std::vector<std::string> Szetvag(const std::string& s, char jel) {
  std::vector<std::string> r{""};
  for (char c : s)
    if (c == jel)
      r.emplace_back();
    else
      r.back().push_back(c);
  return r;
}

// nestlost: [L1..Ln], [Y1], ..., [Yn] and the one line L1->Y1,L2-Y2,...,
// whose dependency i has the left side L1..Li: every Yi lost. As the
// sub-schema lines and the dependency line.
inline std::pair<Lista, Lista> NovoBalSor(int n) {
  Lista r{""}, d{"L1->Y1"};
  for (int i = 1; i <= n; ++i) {
    r[0] += (i == 1 ? "L" : ",L") + std::to_string(i);
    r.push_back("Y" + std::to_string(i));
    if (i > 1) d[0] += ",L" + std::to_string(i) + "-Y" + std::to_string(i);
  }
  return {r, d};
}

// widekey: n sub-schemas K1..K9,Bi and the lines K1..K9->Bi, one left
// side of nine names shared by all. As the sub-schema and dependency lines.
inline std::pair<Lista, Lista> KozosKulcs(int n) {
  std::string K = "K1";
  for (int i = 2; i <= 9; ++i) K += ",K" + std::to_string(i);
  Lista r, d;
  for (int i = 1; i <= n; ++i) {
    r.push_back(K + ",B" + std::to_string(i));
    d.push_back(K + "->B" + std::to_string(i));
  }
  return {r, d};
}

// An input from sub-schema lines ("A,B") and dependency lines ("A,B->C,D",
// "->C"), as the tool would parse them when no name holds '-' or '>'.
class Bemenet {
 public:
  Bemenet(const Lista& reszsemak, const Lista& fuggosegek) {
    for (const std::string& r : reszsemak) {
      Feladat::Reszsema rs{f.reszsemak.size() + 1, {}};
      for (const std::string& n : Szetvag(r, ',')) rs.nevek.push_back(Nev(n));
      f.reszsemak.push_back(rs);
    }
    for (const std::string& d : fuggosegek) {
      const size_t nyil = d.find("->");
      Feladat::Sor s{reszsemak.size() + 2 + f.sorok.size(), {}};
      if (nyil > 0)
        for (const std::string& n : Szetvag(d.substr(0, nyil), ',')) s.bal.push_back(Nev(n));
      const Id sor = static_cast<Id>(f.sorok.size());
      f.sorok.push_back(s);
      // Behind the arrow a name before '-' joins the left side, which only
      // grows along the line, as the tool reads it (A->B-C is AB->C).
      for (const std::string& darab : Szetvag(d.substr(nyil + 2), ',')) {
        const std::vector<std::string> nevek = Szetvag(darab, '-');
        for (size_t i = 0; i + 1 < nevek.size(); ++i) f.sorok.Hozzaad(Nev(nevek[i]));
        f.F.push_back({sor, static_cast<Id>(f.sorok[sor].bal.size()), Nev(nevek.back())});
      }
    }
  }
  Id Nev(const std::string& n) {
    auto it = id_.find(n);
    if (it != id_.end()) return it->second;
    f.nevek.push_back(n);
    return id_[n] = static_cast<Id>(f.nevek.size() - 1);
  }
  Lista Nevek(const std::vector<Id>& v) const {
    Lista l;
    for (Id x : v) l.emplace_back(f.nevek[x]);
    return l;
  }

  Feladat f;

 private:
  std::map<std::string, Id> id_;
};

// ------------------------------------------------ checkers from definitions

using Halmaz = std::set<Id>;

inline Halmaz Lezart(const Feladat& f, Halmaz x) {
  for (bool valt = true; valt;) {
    valt = false;
    for (const Feladat::Fugg& g : f.F) {
      if (x.count(g.jobb)) continue;
      if (std::all_of(f.BalEleje(g), f.BalVege(g), [&](Id a) { return x.count(a) > 0; })) {
        x.insert(g.jobb);
        valt = true;
      }
    }
  }
  return x;
}

inline bool Tartalmaz(const Halmaz& a, const Halmaz& b) {
  return std::includes(a.begin(), a.end(), b.begin(), b.end());
}

inline Halmaz Sema(const Feladat& f) {
  Halmaz U;
  for (const auto& r : f.reszsemak) U.insert(r.nevek.begin(), r.nevek.end());
  return U;
}

// The columns of the tableau: U, and every other name of F.
inline std::vector<Id> Oszlopok(const Feladat& f) {
  Halmaz U = Sema(f);
  std::vector<Id> o(U.begin(), U.end());
  Halmaz tobbi;
  for (const Feladat::Fugg& g : f.F) {
    tobbi.insert(f.BalEleje(g), f.BalVege(g));
    tobbi.insert(g.jobb);
  }
  for (Id x : tobbi)
    if (!U.count(x)) o.push_back(x);
  return o;
}

// The plain chase: every pair of rows, every dependency, until a pass
// changes nothing. Values are numbers, 0 distinguished; equating two values
// renames the larger to the smaller throughout the column.
inline std::vector<std::vector<int>> Chase(const Feladat& f, const std::vector<Id>& o) {
  std::map<Id, size_t> c;
  for (size_t j = 0; j < o.size(); ++j) c[o[j]] = j;
  const size_t k = f.reszsemak.size();
  std::vector<std::vector<int>> t(k, std::vector<int>(o.size()));
  for (size_t i = 0; i < k; ++i) {
    for (size_t j = 0; j < o.size(); ++j) t[i][j] = static_cast<int>(1 + i * o.size() + j);
    for (Id x : f.reszsemak[i].nevek) t[i][c[x]] = 0;
  }
  for (bool valt = true; valt;) {
    valt = false;
    for (const Feladat::Fugg& g : f.F)
      for (size_t i = 0; i < k; ++i)
        for (size_t j = 0; j < k; ++j) {
          const bool egyenlo = std::all_of(f.BalEleje(g), f.BalVege(g),
                                           [&](Id a) { return t[i][c[a]] == t[j][c[a]]; });
          const size_t a = c[g.jobb];
          if (!egyenlo || t[i][a] == t[j][a]) continue;
          const int uj = std::min(t[i][a], t[j][a]), regi = std::max(t[i][a], t[j][a]);
          for (auto& sor : t)
            if (sor[a] == regi) sor[a] = uj;
          valt = true;
        }
  }
  return t;
}

// Whether the relation `t` over columns `o` satisfies every dependency.
inline bool Kielegit(const Feladat& f, const std::vector<Id>& o,
                     const std::vector<std::vector<int>>& t) {
  std::map<Id, size_t> c;
  for (size_t j = 0; j < o.size(); ++j) c[o[j]] = j;
  for (const Feladat::Fugg& g : f.F)
    for (const auto& r : t)
      for (const auto& s : t) {
        const bool egyenlo = std::all_of(f.BalEleje(g), f.BalVege(g),
                                         [&](Id a) { return r[c.at(a)] == s[c.at(a)]; });
        if (egyenlo && r[c.at(g.jobb)] != s[c.at(g.jobb)]) return false;
      }
  return true;
}

// Normal forms of R by the projection of F+: every subset's closure.
struct Nf {
  bool bcnf = true, harmadik = true;
  Halmaz prim;
};

inline bool Serto(const Feladat& f, const Halmaz& R, const Halmaz& X, Id A) {
  const Halmaz c = Lezart(f, X);
  return Tartalmaz(R, X) && R.count(A) && !X.count(A) && c.count(A) && !Tartalmaz(c, R);
}

inline Nf NormalformaDef(const Feladat& f, const Halmaz& R) {
  const std::vector<Id> r(R.begin(), R.end());
  const size_t n = r.size();
  std::vector<Halmaz> reszek(size_t{1} << n);
  std::vector<bool> szk(reszek.size());
  for (size_t m = 0; m < reszek.size(); ++m) {
    for (size_t i = 0; i < n; ++i)
      if (m >> i & 1) reszek[m].insert(r[i]);
    szk[m] = Tartalmaz(Lezart(f, reszek[m]), R);
  }
  Nf nf;
  for (size_t m = 0; m < reszek.size(); ++m) {
    bool minimalis = szk[m];
    for (size_t i = 0; i < n && minimalis; ++i)
      if ((m >> i & 1) && szk[m & ~(size_t{1} << i)]) minimalis = false;
    if (minimalis) nf.prim.insert(reszek[m].begin(), reszek[m].end());
  }
  for (size_t m = 0; m < reszek.size(); ++m)
    for (Id A : r)
      if (Serto(f, R, reszek[m], A)) {
        nf.bcnf = false;
        if (!nf.prim.count(A)) nf.harmadik = false;
      }
  return nf;
}

// The join's steps from the definition: from the row's names, each gains
// names of its sub-schema R within cl(Z ∩ R), and Z ends holding U.
inline bool LepesekJok(const Feladat& f, const Minoseg& m) {
  const auto& sor = f.reszsemak[m.vesztesegmentesSor].nevek;
  Halmaz Z(sor.begin(), sor.end());
  for (const fuggoseg::JoinLepes& l : m.vesztesegLepesek) {
    const Halmaz R(f.reszsemak[l.reszsema].nevek.begin(), f.reszsemak[l.reszsema].nevek.end());
    Halmaz ZR;
    for (Id x : Z)
      if (R.count(x)) ZR.insert(x);
    if (!R.count(l.nev) || !Lezart(f, ZR).count(l.nev)) return false;
    Z.insert(l.nev);
  }
  return Tartalmaz(Z, Sema(f));
}

// Checks every certificate of `m` and every answer against the checkers.
inline void Ellenoriz(const Feladat& f, const Minoseg& m) {
  const Halmaz U = Sema(f);
  const size_t k = f.reszsemak.size();
  // Lossless join.
  const std::vector<Id> o = Oszlopok(f);
  const auto t = Chase(f, o);
  std::vector<size_t> uOszlop;
  for (size_t j = 0; j < o.size(); ++j)
    if (U.count(o[j])) uOszlop.push_back(j);
  auto kitunt = [&](const std::vector<int>& sor) {
    return std::all_of(uOszlop.begin(), uOszlop.end(), [&](size_t j) { return sor[j] == 0; });
  };
  // Without sub-schemas there is no join: no claim either way.
  if (k == 0) {
    EXPECT_FALSE(m.vesztesegmentes);
    EXPECT_FALSE(m.ellenpeldaVan);
    EXPECT_EQ(m.vesztesegOk, fuggoseg::kNincsReszsema);
    return;
  }
  const bool vm = std::any_of(t.begin(), t.end(), kitunt);
  ASSERT_EQ(m.vesztesegmentes, vm);
  if (vm) {
    ASSERT_LT(m.vesztesegmentesSor, k);
    EXPECT_TRUE(kitunt(t[m.vesztesegmentesSor]));
    if (m.lepesekkel) {
      EXPECT_TRUE(LepesekJok(f, m)) << "the join's steps do not verify";
    } else {
      EXPECT_TRUE(m.vesztesegLepesek.empty());
    }
    EXPECT_FALSE(fuggoseg::KulcsJavitas(m).has_value());
  } else {
    ASSERT_TRUE(m.ellenpeldaVan);
    ASSERT_EQ(Halmaz(m.oszlopok.begin(), m.oszlopok.end()), Halmaz(o.begin(), o.end()));
    const size_t C = m.oszlopok.size();
    ASSERT_EQ(m.tablo.size(), k * C);
    std::vector<std::vector<int>> p(k, std::vector<int>(C));
    for (size_t i = 0; i < k; ++i)
      for (size_t j = 0; j < C; ++j) p[i][j] = static_cast<int>(m.tablo[i * C + j]);
    EXPECT_TRUE(Kielegit(f, m.oszlopok, p));
    // The join of the projections holds the distinguished row: row i
    // agrees with it on sub-schema i. No row agrees with it on all of U.
    for (size_t i = 0; i < k; ++i) {
      for (size_t j = 0; j < C; ++j)
        if (std::count(f.reszsemak[i].nevek.begin(), f.reszsemak[i].nevek.end(), m.oszlopok[j])) {
          EXPECT_EQ(p[i][j], 0);
        }
      bool mind = true;
      for (size_t j = 0; j < C; ++j) mind = mind && (!U.count(m.oszlopok[j]) || p[i][j] == 0);
      EXPECT_FALSE(mind);
    }
    // It is the chase's own result: the same up to renaming each column.
    for (size_t j = 0; j < C; ++j) {
      const size_t jt =
          static_cast<size_t>(std::find(o.begin(), o.end(), m.oszlopok[j]) - o.begin());
      std::map<int, int> oda, vissza;
      for (size_t i = 0; i < k; ++i) {
        auto a = oda.emplace(p[i][j], t[i][jt]);
        auto b = vissza.emplace(t[i][jt], p[i][j]);
        EXPECT_EQ(a.first->second, t[i][jt]);
        EXPECT_EQ(b.first->second, p[i][j]);
        EXPECT_EQ(p[i][j] == 0, t[i][jt] == 0);
      }
    }
    EXPECT_EQ(fuggoseg::KulcsJavitas(m), m.kulcs);
  }
  // The key is a key of U; past the key's work limit, a superkey.
  const Halmaz K(m.kulcs.begin(), m.kulcs.end());
  EXPECT_EQ(K.size(), m.kulcs.size());
  EXPECT_TRUE(Tartalmaz(U, K));
  EXPECT_TRUE(Tartalmaz(Lezart(f, K), U));
  for (Id x : K) {
    if (!m.kulcsOk.empty()) break;
    Halmaz kisebb = K;
    kisebb.erase(x);
    EXPECT_FALSE(Tartalmaz(Lezart(f, kisebb), U)) << "droppable " << f.nevek[x];
  }
  // A key of a schema beyond U: every name the tableau has, as a repair
  // that adds the names of F would make it.
  {
    const Halmaz V(o.begin(), o.end());
    const std::vector<Id> kv = fuggoseg::Kulcs(f, o);
    const Halmaz KV(kv.begin(), kv.end());
    EXPECT_EQ(KV.size(), kv.size());
    EXPECT_TRUE(Tartalmaz(V, KV));
    EXPECT_TRUE(Tartalmaz(Lezart(f, KV), V));
    for (Id x : KV) {
      Halmaz kisebb = KV;
      kisebb.erase(x);
      EXPECT_FALSE(Tartalmaz(Lezart(f, kisebb), V)) << "droppable " << f.nevek[x];
    }
  }
  // Superkeys and normal forms, sub-schema by sub-schema.
  ASSERT_EQ(m.normalformak.size(), k);
  for (size_t i = 0; i < k; ++i) {
    const Halmaz R(f.reszsemak[i].nevek.begin(), f.reszsemak[i].nevek.end());
    EXPECT_EQ(fuggoseg::Szuperkulcs(m, i), Tartalmaz(Lezart(f, R), U)) << "sub-schema " << i;
    const Minoseg::Normalforma& nf = m.normalformak[i];
    if (R.size() > fuggoseg::kNormalformaKorlat) {
      // Too many subsets to try them all: a BCNF answer must survive every
      // left side of at most two names and a sample of larger ones. One
      // that is neither BCNF nor 3NF must show a violation X->A and that A
      // is in no key: the names of R that no dependency gives lie in every
      // key, and when they hold R they are the only one.
      EXPECT_EQ(nf.harmadik, nf.bcnf);
      if (nf.bcnf == Ertek::kNem) {
        const Halmaz X(nf.Reszletek().sertesBal.begin(), nf.Reszletek().sertesBal.end());
        EXPECT_TRUE(Serto(f, R, X, nf.sertesJobb)) << "sub-schema " << i;
        Halmaz adott, N;
        for (const auto& d : f.F) adott.insert(d.jobb);
        for (Id x : R)
          if (!adott.count(x)) N.insert(x);
        EXPECT_TRUE(Tartalmaz(Lezart(f, N), R)) << "sub-schema " << i;
        EXPECT_FALSE(N.count(nf.sertesJobb)) << "sub-schema " << i;
      }
      if (nf.bcnf == Ertek::kIgen) {
        const std::vector<Id> r(R.begin(), R.end());
        std::mt19937 g(static_cast<uint32_t>(i));
        auto nemSert = [&](const Halmaz& X) {
          const Halmaz c = Lezart(f, X);
          if (Tartalmaz(c, R)) return true;
          for (Id a : r)
            if (c.count(a) && !X.count(a)) return false;
          return true;
        };
        for (size_t a = 0; a < r.size(); ++a)
          for (size_t b = a; b < r.size(); ++b) EXPECT_TRUE(nemSert({r[a], r[b]})) << i;
        for (int s = 0; s < 50; ++s) {
          Halmaz X;
          for (Id x : r)
            if (g() % 2) X.insert(x);
          EXPECT_TRUE(nemSert(X)) << i;
        }
      }
      continue;
    }
    const Nf def = NormalformaDef(f, R);
    EXPECT_EQ(nf.bcnf, def.bcnf ? Ertek::kIgen : Ertek::kNem) << "sub-schema " << i;
    EXPECT_EQ(nf.harmadik, def.harmadik ? Ertek::kIgen : Ertek::kNem) << "sub-schema " << i;
    if (nf.bcnf == Ertek::kNem) {
      const Halmaz X(nf.Reszletek().sertesBal.begin(), nf.Reszletek().sertesBal.end());
      EXPECT_TRUE(Serto(f, R, X, nf.sertesJobb)) << "sub-schema " << i;
      if (nf.harmadik == Ertek::kNem) {
        EXPECT_FALSE(def.prim.count(nf.sertesJobb));
      }
    }
  }
}

// Units of input, as the limits count them.
inline size_t Egysegek(const Feladat& f) {
  size_t u = f.F.size();
  for (const auto& r : f.reszsemak) u += r.nevek.size();
  for (const auto& g : f.F) u += g.balHossz;
  return u;
}

inline std::string Ezres(uint64_t n) {
  std::string s = std::to_string(n);
  for (size_t i = s.size(); i > 3; i -= 3) s.insert(i - 3, ",");
  return s;
}

// The join by steps on designs whose answer a user sees at a glance, large:
// lossless, shown by steps, with work linear in the input; the key found
// and every sub-schema's normal forms decided.
struct Tervezet {
  const char* nev;
  Lista reszsemak, fuggosegek;
};

inline Tervezet Nagyok(int melyik, int n) {
  auto c = [](const char* p, int i) { return p + std::to_string(i); };
  Lista r, d;
  std::mt19937 g(static_cast<uint32_t>(melyik));
  switch (melyik) {
    case 0:  // a chain and a key sub-schema, shuffled
      for (int i = 0; i < n; ++i) {
        r.push_back(c("C", i) + "," + c("C", i + 1));
        d.push_back(c("C", i) + "->" + c("C", i + 1));
      }
      r.push_back("C0");
      std::shuffle(r.begin(), r.end(), g);
      std::shuffle(d.begin(), d.end(), g);
      return {"lanc-kulccsal", r, d};
    case 1:  // many to one along a chain, listed backwards
      for (int i = n; i-- > 0;) {
        r.push_back(c("C", i) + "," + c("C", i + 1));
        d.push_back(c("C", i + 1) + "->" + c("C", i));
      }
      return {"sok-egyhez", r, d};
    case 2: {  // 3NF synthesis of a tree: a parent with its children
      std::vector<Lista> gyerek(static_cast<size_t>(n));
      for (int i = 1; i < n; ++i)
        gyerek[static_cast<size_t>(std::uniform_int_distribution<int>(0, i - 1)(g))].push_back(
            c("T", i));
      for (int p = 0; p < n; ++p) {
        if (gyerek[static_cast<size_t>(p)].empty()) continue;
        std::string s = c("T", p), jobb;
        for (const std::string& x : gyerek[static_cast<size_t>(p)]) {
          s += "," + x;
          jobb += (jobb.empty() ? "" : ",") + x;
        }
        r.push_back(s);
        d.push_back(c("T", p) + "->" + jobb);
      }
      std::shuffle(r.begin(), r.end(), g);
      return {"fa", r, d};
    }
    case 3:  // the star
      for (int i = 0; i < n; ++i) {
        r.push_back("H," + c("X", i));
        d.push_back("H->" + c("X", i));
        d.push_back(c("X", i) + "->H");
      }
      d.emplace_back("X0,X1->Q");
      return {"csillag", r, d};
    default: {  // [T,Xi,Yi], T,Xi->Yi, and a key sub-schema
      std::string kulcs = "T";
      for (int i = 0; i < n; ++i) {
        r.push_back("T," + c("X", i) + "," + c("Y", i));
        d.push_back("T," + c("X", i) + "->" + c("Y", i));
        kulcs += "," + c("X", i);
      }
      r.push_back(kulcs);
      return {"t-x-y", r, d};
    }
  }
}

// ------------------------------------------------------------ random inputs

using teszt::Veletlen;

inline std::string Lista_(Veletlen& v, int nevDb, int also, int felso) {
  std::string s;
  const int db = v.Egesz(also, felso);
  for (int i = 0; i < db; ++i) {
    if (i) s += ",";
    s += static_cast<char>('A' + v.Egesz(0, nevDb - 1));
  }
  return s;
}

inline Bemenet Veletlen_(Veletlen& v) {
  const int nevDb = v.Egesz(1, 7);
  Lista r, d;
  const int k = v.Egesz(v.Esely(3) ? 0 : 1, 5);
  for (int i = 0; i < k; ++i) r.push_back(Lista_(v, nevDb, 1, 5));
  const int m = v.Egesz(0, 8);
  // One more name than the sub-schemas use, so that some dependencies go
  // through names outside U.
  for (int i = 0; i < m; ++i) {
    std::string jobb = Lista_(v, nevDb + 1, 1, 2);
    // Now and then a line whose left side grows behind the arrow, so that
    // its dependencies share their left sides in groups.
    if (v.Esely(20))
      jobb += "," + Lista_(v, nevDb + 1, 1, 1) + "-" + Lista_(v, nevDb + 1, 1, 2) + "," +
              Lista_(v, nevDb + 1, 1, 1) + "-" + Lista_(v, nevDb + 1, 1, 1);
    d.push_back(Lista_(v, nevDb + 1, v.Esely(8) ? 0 : 1, 3) + "->" + jobb);
  }
  return Bemenet(r, d);
}

// A small input for the key searches: 2 to 9 names, 1 to 3 sub-schemas of
// 1 to 4 names, up to 12 lines, a few with an empty or a growing left side,
// so that many are cyclic; the schema is U with odds `uEsely` percent, else
// each name with odds `nevEsely`, in a random order, so that names outside
// it carry derivations.
struct KulcsEset {
  Bemenet b;
  Lista d;
  std::vector<Id> sema;
};

inline KulcsEset KulcsVeletlen(Veletlen& v, int uEsely, int nevEsely) {
  const int n = v.Egesz(2, 9);
  auto nev = [&] { return std::string(1, static_cast<char>('A' + v.Egesz(0, n - 1))); };
  auto lista = [&](int also, int felso) {
    std::string s;
    for (int j = v.Egesz(also, felso); j > 0; --j) s += (s.empty() ? "" : ",") + nev();
    return s;
  };
  Lista r, d;
  for (int j = v.Egesz(1, 3); j > 0; --j) r.push_back(lista(1, 4));
  for (int j = v.Egesz(1, 12); j > 0; --j) {
    std::string sor = lista(v.Esely(5) ? 0 : 1, 3) + "->" + lista(1, 2);
    if (v.Esely(20)) sor += "," + nev() + "-" + lista(1, 2);
    d.push_back(sor);
  }
  KulcsEset e{Bemenet(r, d), d, {}};
  if (v.Esely(uEsely)) {
    const Halmaz U = Sema(e.b.f);
    e.sema.assign(U.begin(), U.end());
  } else {
    for (Id x = 0; x < e.b.f.nevek.size(); ++x)
      if (v.Esely(nevEsely)) e.sema.push_back(x);
  }
  v.Kever(e.sema);
  return e;
}

// The bench's random shape: n/4 sub-schemas of 2 to 6 names over n names,
// n lines of 1 to 3 left and 1 or 2 right names.
inline Bemenet VeletlenAlak(Veletlen& v, int n) {
  auto nevek = [&](int also, int felso) {
    std::vector<int> t;
    for (int j = v.Egesz(also, felso); static_cast<int>(t.size()) < j;) {
      const int x = v.Egesz(0, n - 1);
      if (std::find(t.begin(), t.end(), x) == t.end()) t.push_back(x);
    }
    std::string s;
    for (int x : t) s += (s.empty() ? "A" : ",A") + std::to_string(x);
    return s;
  };
  Lista r, d;
  for (int i = 0; i < n / 4; ++i) r.push_back(nevek(2, 6));
  // The right side first, in its own statement: the operands of + are
  // evaluated in an unspecified order, and compilers differ.
  for (int i = 0; i < n; ++i) {
    const std::string jobb = nevek(1, 2);
    d.push_back(nevek(1, 3) + "->" + jobb);
  }
  return Bemenet(r, d);
}

}  // namespace minoseg_teszt

#endif  // FUGGOSEG_TESTS_MINOSEG_SEGED_H_
