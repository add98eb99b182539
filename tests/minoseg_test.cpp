// Lossless join, keys and normal forms: textbook cases with known answers,
// then random small inputs against checkers written from the definitions:
// the plain chase of a dense tableau, closures by repeated passes over F,
// and normal forms by enumerating every subset of a sub-schema.
#include "minoseg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "futtato.h"
#include "igazolo.h"
#include "veletlen.h"

namespace {

using fuggoseg::Feladat;
using fuggoseg::Id;
using fuggoseg::Minoseg;
using Ertek = Minoseg::Ertek;
using Lista = std::vector<std::string>;

std::vector<std::string> Szetvag(const std::string& s, char jel) {
  std::vector<std::string> r{""};
  for (char c : s)
    if (c == jel)
      r.emplace_back();
    else
      r.back().push_back(c);
  return r;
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
        for (size_t i = 0; i + 1 < nevek.size(); ++i) f.sorok[sor].bal.push_back(Nev(nevek[i]));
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
    for (Id x : v) l.push_back(f.nevek[x]);
    return l;
  }

  Feladat f;

 private:
  std::map<std::string, Id> id_;
};

// ------------------------------------------------ checkers from definitions

using Halmaz = std::set<Id>;

Halmaz Lezart(const Feladat& f, Halmaz x) {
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

bool Tartalmaz(const Halmaz& a, const Halmaz& b) {
  return std::includes(a.begin(), a.end(), b.begin(), b.end());
}

Halmaz Sema(const Feladat& f) {
  Halmaz U;
  for (const auto& r : f.reszsemak) U.insert(r.nevek.begin(), r.nevek.end());
  return U;
}

// The columns of the tableau: U, and every other name of F.
std::vector<Id> Oszlopok(const Feladat& f) {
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
std::vector<std::vector<int>> Chase(const Feladat& f, const std::vector<Id>& o) {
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
bool Kielegit(const Feladat& f, const std::vector<Id>& o, const std::vector<std::vector<int>>& t) {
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

bool Serto(const Feladat& f, const Halmaz& R, const Halmaz& X, Id A) {
  const Halmaz c = Lezart(f, X);
  return Tartalmaz(R, X) && R.count(A) && !X.count(A) && c.count(A) && !Tartalmaz(c, R);
}

Nf NormalformaDef(const Feladat& f, const Halmaz& R) {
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
bool LepesekJok(const Feladat& f, const Minoseg& m) {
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
void Ellenoriz(const Feladat& f, const Minoseg& m) {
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
      // left side of at most two names and a sample of larger ones, and
      // nothing but BCNF is decided without the search.
      EXPECT_NE(nf.bcnf, Ertek::kNem);
      EXPECT_EQ(nf.harmadik, nf.bcnf);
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
      const Halmaz X(nf.sertesBal.begin(), nf.sertesBal.end());
      EXPECT_TRUE(Serto(f, R, X, nf.sertesJobb)) << "sub-schema " << i;
      if (nf.harmadik == Ertek::kNem) {
        EXPECT_FALSE(def.prim.count(nf.sertesJobb));
      }
    }
  }
}

// ------------------------------------------------------------ known answers

struct Eset {
  const char* nev;
  Lista reszsemak, fuggosegek;
  bool vesztesegmentes;
  Lista kulcs;
  std::vector<Ertek> bcnf, harmadik;
  Lista sertesBal{};
  std::string sertesJobb{};  // of the first sub-schema not in BCNF
};

void PrintTo(const Eset& e, std::ostream* os) { *os << e.nev; }

const Ertek I = Ertek::kIgen, N = Ertek::kNem, Q = Ertek::kIsmeretlen;

class Tankonyv : public testing::TestWithParam<Eset> {};

TEST_P(Tankonyv, MintAKonyvben) {
  const Eset& e = GetParam();
  Bemenet b(e.reszsemak, e.fuggosegek);
  const Minoseg m = fuggoseg::Minosit(b.f);
  EXPECT_EQ(m.vesztesegmentes, e.vesztesegmentes);
  EXPECT_EQ(b.Nevek(m.kulcs), e.kulcs);
  ASSERT_EQ(m.normalformak.size(), e.bcnf.size());
  bool elso = true;
  for (size_t i = 0; i < e.bcnf.size(); ++i) {
    EXPECT_EQ(m.normalformak[i].bcnf, e.bcnf[i]) << "sub-schema " << i;
    EXPECT_EQ(m.normalformak[i].harmadik, e.harmadik[i]) << "sub-schema " << i;
    if (elso && e.bcnf[i] == N) {
      elso = false;
      EXPECT_EQ(b.Nevek(m.normalformak[i].sertesBal), e.sertesBal);
      EXPECT_EQ(b.f.nevek[m.normalformak[i].sertesJobb], e.sertesJobb);
    }
    if (e.bcnf[i] == Q) {
      EXPECT_FALSE(m.normalformak[i].ok.empty());
    }
  }
  Ellenoriz(b.f, m);
}

std::string Nagy(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += (i ? ",N" : "N") + std::to_string(i);
  return s;
}

Lista NagyKulcs(size_t n) {
  Lista l;
  for (size_t i = 0; i < n; ++i)
    if (i != 1) l.push_back("N" + std::to_string(i));
  return l;
}

INSTANTIATE_TEST_SUITE_P(
    Esetek, Tankonyv,
    testing::Values(
        // R1 ∩ R2 = A determines R1.
        Eset{"binaris", {"A,B", "A,C"}, {"A->B"}, true, {"A", "C"}, {I, I}, {I, I}},
        // R1 ∩ R2 = B determines neither side.
        Eset{"vesztes", {"A,B", "B,C"}, {"A->B"}, false, {"A", "C"}, {I, I}, {I, I}},
        // Each pair is lossy; the chase needs B->C, then C->D over all rows.
        Eset{"harom",
             {"A,B", "B,C", "C,D"},
             {"B->C", "C->D"},
             true,
             {"A", "B"},
             {I, I, I},
             {I, I, I}},
        // A chase through a value that is never distinguished in the
        // decisive column before the last step.
        Eset{"ullman",
             {"A,D", "A,B", "B,E", "C,D,E", "A,E"},
             {"A->C", "B->C", "C->D", "D,E->C", "C,E->A"},
             true,
             {"B", "E"},
             {I, I, I, N, I},
             {I, I, I, I, I},
             {"C"},
             "D"},
        // Street, City -> Zip and Zip -> City: 3NF, not BCNF.
        Eset{"varos",
             {"Street,City,Zip"},
             {"Street,City->Zip", "Zip->City"},
             true,
             {"Street", "City"},
             {N},
             {I},
             {"Zip"},
             "City"},
        // Its BCNF decomposition: lossless by Zip -> City.
        Eset{"varos-bcnf",
             {"Street,Zip", "Zip,City"},
             {"Street,City->Zip", "Zip->City"},
             true,
             {"Street", "Zip"},
             {I, I},
             {I, I}},
        // A -> B -> C: B -> C breaks 3NF, C being in no key.
        Eset{"tranzitiv", {"A,B,C"}, {"A->B", "B->C"}, true, {"A"}, {N}, {N}, {"B"}, "C"},
        // A derives C only through X, which no sub-schema holds.
        Eset{"kivulrol", {"A,C,D"}, {"A->X", "X->C"}, true, {"A", "D"}, {N}, {N}, {"A"}, "C"},
        // An empty left side puts its right side in every closure.
        // An empty left side puts its right side in every closure: B is
        // derived from nothing, and nothing is a key of B,C.
        Eset{"ures-bal", {"A,B", "B,C"}, {"->B", "B->C"}, true, {"A"}, {N, I}, {N, I}, {}, "B"},
        Eset{"ures-felbontas", {}, {"A->B"}, false, {}, {}, {}},
        // Above the enumeration limit: unknown, with a reason.
        Eset{"nagy", {Nagy(21)}, {"N0->N1"}, true, NagyKulcs(21), {Q}, {Q}}),
    [](const testing::TestParamInfo<Eset>& i) {
      std::string s = i.param.nev;
      std::replace(s.begin(), s.end(), '-', '_');
      return s;
    });

TEST(Minoseg, JsonEsSzoveg) {
  Bemenet b({"Street,Zip", "Zip,City"}, {"Street,City->Zip", "Zip->City"});
  Minoseg m = fuggoseg::Minosit(b.f);
  std::string j;
  fuggoseg::MinosegJson(b.f, m, j);
  EXPECT_EQ(j,
            ",\"lossless\":true,\"lossless_row\":1,\"lossless_steps\":[{\"subschema\":2,"
            "\"gained\":[\"City\"]}],\"key\":[\"Street\",\"Zip\"],"
            "\"normal_forms\":[{\"subschema\":1,\"bcnf\":true,\"third_nf\":true},"
            "{\"subschema\":2,\"bcnf\":true,\"third_nf\":true}]");
  std::string s;
  fuggoseg::MinosegSzoveg(b.f, m, "be.txt", s);
  EXPECT_EQ(s,
            "be.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all "
            "3 names of the schema\n"
            "be.txt: key: Street,Zip\n"
            "be.txt: superkeys: line 1\n"
            "be.txt: normal forms: 2 of 2 sub-schemas in BCNF, 2 in 3NF\n");

  Bemenet v({"A,B", "B,C", "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U"}, {"A->B", "B->C"});
  m = fuggoseg::Minosit(v.f);
  j.clear();
  fuggoseg::MinosegJson(v.f, m, j);
  EXPECT_NE(j.find("{\"subschema\":2,\"bcnf\":true,\"third_nf\":true},{\"subschema\":3,"
                   "\"bcnf\":null,\"third_nf\":null,\"reason\":\"21 names, above the limit of 20 "
                   "for deciding normal forms\"}"),
            std::string::npos)
      << j;
}

TEST(Minoseg, VesztesJsonEsSzoveg) {
  Bemenet b({"A,B", "B,C"}, {"A->B", "C->X"});
  const Minoseg m = fuggoseg::Minosit(b.f);
  std::string j;
  fuggoseg::MinosegJson(b.f, m, j);
  EXPECT_EQ(j,
            ",\"lossless\":false,\"counterexample\":{\"attributes\":[\"A\",\"B\",\"C\",\"X\"],"
            "\"rows\":[[\"a\",\"a\",\"b1\",\"b1\"],[\"b2\",\"a\",\"a\",\"b2\"]],"
            "\"distinguished\":[\"a\",\"a\",\"a\",\"a\"]},\"key\":[\"A\",\"C\"],"
            "\"normal_forms\":[{\"subschema\":1,\"bcnf\":true,\"third_nf\":true},"
            "{\"subschema\":2,\"bcnf\":true,\"third_nf\":true}]");
  std::string s;
  fuggoseg::MinosegSzoveg(b.f, m, "be.txt", s);
  EXPECT_EQ(s,
            "be.txt: lossy join: no row of the chase is distinguished on all 3 names of the "
            "schema; once the dependencies are preserved, a key as one more sub-schema makes it "
            "lossless\n"
            "be.txt: counterexample: these rows satisfy every dependency and the join of their "
            "projections holds the row of a's, which is not among them\n"
            "  line  A   B  C   X\n"
            "  1     a   a  b1  b1\n"
            "  2     b2  a  a   b2\n"
            "be.txt: key: A,C\n"
            "be.txt: superkeys: no sub-schema's closure holds the schema\n"
            "be.txt: normal forms: 2 of 2 sub-schemas in BCNF, 2 in 3NF\n");
}

// Long lists are cut with a count, so the text stays about linear.
TEST(Minoseg, SzovegHosszuListak) {
  Lista r{"K0,K1,K2,K3,K4,K5,K6,K7,K8,K9"}, d;
  for (int i = 0; i < 11; ++i) {
    r.push_back("N" + std::to_string(i) + ",N" + std::to_string(i + 1));
    d.push_back("N" + std::to_string(i) + "->N" + std::to_string(i + 1));
  }
  d.emplace_back("N11->N0");
  d.emplace_back("N0->K0,K1,K2,K3,K4,K5,K6,K7,K8,K9");
  Bemenet b(r, d);
  const Minoseg m = fuggoseg::Minosit(b.f);
  std::string s;
  fuggoseg::MinosegSzoveg(b.f, m, "x", s);
  EXPECT_NE(s.find("\nx: key: N0\n"), std::string::npos) << s;
  EXPECT_NE(s.find("\nx: superkeys: line 2, line 3, line 4, line 5, line 6, line 7, line 8, line "
                   "9 \xe2\x80\xa6 and 3 more\n"),
            std::string::npos)
      << s;
  Bemenet c({"K0,K1,K2,K3,K4,K5,K6,K7,K8,K9", "K0,K1"}, {"K0->K1"});
  s.clear();
  fuggoseg::MinosegSzoveg(c.f, fuggoseg::Minosit(c.f), "x", s);
  EXPECT_NE(s.find("x:1: lossless join"), std::string::npos) << s;
  EXPECT_NE(s.find("\nx: key: K0,K2,K3,K4,K5,K6,K7,K8 \xe2\x80\xa6 and 1 more\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("\nx:1: not in 3NF: K0->K1, whose left side is not a superkey of this "
                   "sub-schema, and K1 is in none of its keys\n"),
            std::string::npos)
      << s;
}

// A chase that outgrows its limit answers nothing rather than guess; below
// the limit the same input is decided.
TEST(Minoseg, ChaseKorlat) {
  Lista r, d;
  for (int i = 0; i < 30; ++i) {
    r.push_back("N" + std::to_string(i) + ",N" + std::to_string(i + 1));
    d.push_back("N" + std::to_string(i) + "->N" + std::to_string(i + 1));
  }
  r.emplace_back("Y,B");
  Bemenet b(r, d);
  Minoseg m = fuggoseg::Minosit(b.f, {200, 0});
  EXPECT_FALSE(m.vesztesegmentes);
  EXPECT_FALSE(m.ellenpeldaVan);
  EXPECT_EQ(m.vesztesegOk,
            "the chase reached its limit of 200 tableau cells and row keys before deciding");
  EXPECT_EQ(fuggoseg::KulcsJavitas(m), m.kulcs);
  std::string j;
  fuggoseg::MinosegJson(b.f, m, j);
  EXPECT_EQ(j.rfind(",\"lossless\":null,\"lossless_reason\":\"the chase reached", 0), 0u) << j;
  // The text says what the JSON says: not decided, never "lossy".
  std::string s;
  fuggoseg::MinosegSzoveg(b.f, m, "be.txt", s);
  EXPECT_EQ(s.rfind("be.txt: lossless join not decided: the chase reached its limit of 200 "
                    "tableau cells and row keys before deciding; once the dependencies are "
                    "preserved, a key as one more sub-schema makes it lossless\n",
                    0),
            0u)
      << s;
  EXPECT_EQ(s.find("lossy"), std::string::npos) << s;
  m = fuggoseg::Minosit(b.f, {1000, 0});
  EXPECT_TRUE(m.vesztesegOk.empty());
  Ellenoriz(b.f, m);
}

// The README and the man page state the limits that the code applies.
TEST(Minoseg, KorlatokADokumentumokban) {
  auto szam = [](uint64_t n) {
    std::string s = std::to_string(n);
    for (size_t i = s.size(); i > 3; i -= 3) s.insert(i - 3, ",");
    return s;
  };
  auto olvas = [](const std::string& ut) {
    std::ifstream be(std::string(FUGGOSEG_FORRAS) + "/" + ut);
    std::string s((std::istreambuf_iterator<char>(be)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(s.empty()) << ut;
    return s;
  };
  const std::string readme = olvas("README.md");
  std::string man = olvas("man/fuggoseg-explain.1");
  // The man page breaks its sentences anywhere.
  std::replace(man.begin(), man.end(), '\n', ' ');
  // The README's table row that begins so.
  auto sor = [&](const std::string& eleje) {
    const size_t p = readme.find("\n| " + eleje + " |");
    EXPECT_NE(p, std::string::npos) << eleje;
    return p == std::string::npos ? std::string() : readme.substr(p, readme.find('\n', p + 1) - p);
  };
  const std::string chase = szam(fuggoseg::kChaseKorlat),
                    chaseEgyseg = std::to_string(fuggoseg::kChaseEgysegenkent) + " per unit",
                    nf = szam(fuggoseg::kNormalformaMunka),
                    nfEgyseg =
                        "plus " + std::to_string(fuggoseg::kNormalformaEgysegenkent) + " per unit",
                    kulcs = szam(fuggoseg::kKulcsMunka),
                    kulcsEgyseg =
                        "plus " + std::to_string(fuggoseg::kKulcsEgysegenkent) + " per unit",
                    nevek = std::to_string(fuggoseg::kNormalformaKorlat),
                    ellenpelda = szam(fuggoseg::kEllenpeldaKorlat);
  const std::string cs = sor("the chase of the tableau");
  EXPECT_NE(cs.find("| " + chase + " tableau cells"), std::string::npos) << cs;
  EXPECT_NE(cs.find(chaseEgyseg), std::string::npos) << cs;
  const std::string n = sor("normal forms, all sub-schemas together");
  EXPECT_NE(n.find("| " + nf + " dependency visits"), std::string::npos) << n;
  EXPECT_NE(n.find(nfEgyseg), std::string::npos) << n;
  const std::string k = sor("the key, all its tests together");
  EXPECT_NE(k.find("| " + kulcs + " dependency visits"), std::string::npos) << k;
  EXPECT_NE(k.find(kulcsEgyseg), std::string::npos) << k;
  EXPECT_NE(sor("normal forms, exact by enumeration of subsets").find("at most " + nevek + " "),
            std::string::npos);
  EXPECT_NE(sor("the counterexample").find("| " + ellenpelda + " cells"), std::string::npos);
  EXPECT_NE(man.find("limit of " + chase + " tableau cells and row keys, or " + chaseEgyseg),
            std::string::npos);
  EXPECT_NE(man.find("within " + nf + " dependency visits " + nfEgyseg), std::string::npos);
  EXPECT_NE(man.find("of at most " + nevek + " distinct"), std::string::npos);
  EXPECT_NE(man.find("(above " + ellenpelda + " cells,"), std::string::npos);
  // The bound of the join's steps, which the README states as one of speed.
  EXPECT_NE(readme.find("The steps of the join look at no more than " +
                        szam(fuggoseg::kLepesMunka) + " dependencies and names,\nplus " +
                        std::to_string(fuggoseg::kLepesEgysegenkent) + " per unit of input"),
            std::string::npos);
}

// The default limit follows the input, with a floor of 2^16: a lossy chain
// of 400 sub-schemas, whose final tableau holds about 80,000 distinguished
// cells, stops there, while a lossless ring of the same size is decided.
TEST(Minoseg, ChaseKorlatAlapbol) {
  auto nev = [](int i) { return "N" + std::to_string(i); };
  Lista r, d;
  for (int i = 0; i < 400; ++i) {
    r.push_back(nev(i) + "," + nev(i + 1));
    d.push_back(nev(i) + "->" + nev(i + 1));
  }
  Lista lanc = r;
  lanc.emplace_back("Y,B");
  Lista lancF = d;
  lancF.push_back(nev(0) + "," + nev(400) + "->Y");
  Bemenet b(lanc, lancF);
  Minoseg m = fuggoseg::Minosit(b.f);
  EXPECT_EQ(m.vesztesegOk,
            "the chase reached its limit of 65,536 tableau cells and row keys before deciding");
  d.push_back(nev(400) + "->" + nev(0));
  Bemenet g(r, d);
  m = fuggoseg::Minosit(g.f);
  EXPECT_TRUE(m.vesztesegmentes);
  EXPECT_TRUE(m.vesztesegOk.empty());
}

// Units of input, as the limits count them.
size_t Egysegek(const Feladat& f) {
  size_t u = f.F.size();
  for (const auto& r : f.reszsemak) u += r.nevek.size();
  for (const auto& g : f.F) u += g.balHossz;
  return u;
}

std::string Ezres(uint64_t n) {
  std::string s = std::to_string(n);
  for (size_t i = s.size(); i > 3; i -= 3) s.insert(i - 3, ",");
  return s;
}

// The normal forms' limit at its boundary: a sub-schema is decided
// exactly when the visits its decision takes are within its share. Its
// closures run around a ring through the whole schema.
Lista Gyuru(int n) {
  Lista d;
  for (int i = 0; i < n; ++i)
    d.push_back("N" + std::to_string(i) + "->N" + std::to_string((i + 1 + i % 3) % n));
  return d;
}

std::string Reszsema6(int i) {
  std::string s;
  for (int j = 0; j < 6; ++j) s += (j ? ",N" : "N") + std::to_string(10 * i + (j * 7) % 11);
  return s;
}

TEST(Minoseg, NormalformaMunkaKorlat) {
  Bemenet b({Reszsema6(0)}, Gyuru(60));
  Minoseg m = fuggoseg::Minosit(b.f);
  const uint64_t kell = m.munkak.normalformak;
  ASSERT_GT(kell, 100u);
  ASSERT_NE(m.normalformak[0].bcnf, Ertek::kIsmeretlen);
  Ellenoriz(b.f, m);
  const Minoseg::Normalforma eredeti = m.normalformak[0];
  m = fuggoseg::Minosit(b.f, {0, kell});
  EXPECT_EQ(m.normalformak[0].bcnf, eredeti.bcnf);
  EXPECT_EQ(m.normalformak[0].harmadik, eredeti.harmadik);
  m = fuggoseg::Minosit(b.f, {0, kell - 1});
  EXPECT_EQ(m.normalformak[0].bcnf, Ertek::kIsmeretlen);
  EXPECT_EQ(m.normalformak[0].harmadik, Ertek::kIsmeretlen);
  EXPECT_EQ(m.normalformak[0].ok,
            "the search for normal forms reached this sub-schema's share of " + Ezres(kell - 1) +
                " dependency visits before deciding");
  // The count of undecided sub-schemas stays in the summary, and the JSON
  // says null with the reason.
  std::string s, j;
  fuggoseg::MinosegSzoveg(b.f, m, "x", s);
  EXPECT_NE(s.find("\nx: normal forms: 0 of 1 sub-schemas in BCNF, 0 in 3NF, 1 not decided\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("x:1: normal forms not decided: the search for normal forms reached"),
            std::string::npos)
      << s;
  fuggoseg::MinosegJson(b.f, m, j);
  EXPECT_NE(j.find("{\"subschema\":1,\"bcnf\":null,\"third_nf\":null,\"reason\":\"the search"),
            std::string::npos)
      << j;
}

// Each sub-schema has its own share: a hard one that runs out leaves the
// ones after it their shares, and what the easy ones before it leave over
// goes to it.
TEST(Minoseg, NormalformaReszesedes) {
  Lista r{Reszsema6(0), Reszsema6(1), Reszsema6(2)};
  for (int i = 0; i < 3; ++i)
    r.push_back("P" + std::to_string(i) + ",Q" + std::to_string(i) + ",S" + std::to_string(i));
  Lista d = Gyuru(60);
  for (int i = 0; i < 3; ++i) d.push_back("P" + std::to_string(i) + "->Q" + std::to_string(i));
  Bemenet b(r, d);
  Minoseg m = fuggoseg::Minosit(b.f);
  for (const auto& nf : m.normalformak) ASSERT_NE(nf.bcnf, Ertek::kIsmeretlen);
  Ellenoriz(b.f, m);
  // 27 names in all: with 27 visits a name, the three hard ones run out,
  // and the easy ones after them are still decided.
  m = fuggoseg::Minosit(b.f, {0, 27 * 6});
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(m.normalformak[i].bcnf, Ertek::kIsmeretlen) << i;
  for (size_t i = 3; i < 6; ++i) {
    EXPECT_EQ(m.normalformak[i].bcnf, Ertek::kNem) << i;
    EXPECT_EQ(m.normalformak[i].harmadik, Ertek::kNem) << i;
  }
  std::string s;
  fuggoseg::MinosegSzoveg(b.f, m, "x", s);
  EXPECT_NE(s.find("\nx: normal forms: 0 of 6 sub-schemas in BCNF, 0 in 3NF, 3 not decided\n"),
            std::string::npos)
      << s;
}

// A key search that runs out of work answers null with a reason and keeps
// the superkey found so far for the repair; with room the same input gets a
// key. Around a ring of 12 names each is derived from its two neighbours
// through a name outside U, so the greedy passes keep many of them and
// every drop takes a closure.
TEST(Minoseg, KulcsMunkaKorlat) {
  Lista r, d;
  const int n = 12;
  auto nev = [&](const char* p, int i) { return p + std::to_string((i + n) % n); };
  for (int i = 0; i < n; ++i) {
    r.push_back(nev("N", i));
    d.push_back(nev("N", i - 1) + "," + nev("N", i + 1) + "->" + nev("X", i));
    d.push_back(nev("X", i) + "->" + nev("N", i));
  }
  Bemenet b(r, d);
  Minoseg m = fuggoseg::Minosit(b.f, {0, 0, 3});
  EXPECT_EQ(m.kulcsOk,
            "the search for a key reached its limit of 3 dependency visits; the superkey found "
            "so far is used for the repair");
  EXPECT_GT(m.kulcs.size(), 1u);
  EXPECT_EQ(fuggoseg::KulcsJavitas(m), m.kulcs);
  std::string j;
  fuggoseg::MinosegJson(b.f, m, j);
  EXPECT_NE(j.find(",\"key\":null,\"key_reason\":\"the search for a key reached its limit of 3 "),
            std::string::npos)
      << j;
  std::string s;
  fuggoseg::MinosegSzoveg(b.f, m, "x", s);
  EXPECT_NE(s.find("\nx: key not decided: the search for a key reached its limit of 3 "),
            std::string::npos)
      << s;
  Ellenoriz(b.f, m);
  const size_t superkulcs = m.kulcs.size();
  m = fuggoseg::Minosit(b.f);
  EXPECT_TRUE(m.kulcsOk.empty());
  EXPECT_LT(m.kulcs.size(), superkulcs);
  Ellenoriz(b.f, m);
  // At its boundary: decided exactly when the tests' work is within it.
  const uint64_t kell = m.munkak.kulcs;
  ASSERT_GT(kell, 3u);
  const std::vector<Id> kulcs = m.kulcs;
  m = fuggoseg::Minosit(b.f, {0, 0, kell});
  EXPECT_TRUE(m.kulcsOk.empty());
  EXPECT_EQ(m.kulcs, kulcs);
  m = fuggoseg::Minosit(b.f, {0, 0, kell - 1});
  EXPECT_EQ(m.kulcsOk, "the search for a key reached its limit of " + Ezres(kell - 1) +
                           " dependency visits; the superkey found so far is used for the repair");
  Ellenoriz(b.f, m);
}

// The chase's cell limit at its boundary, on a lossy chain and on a join
// that only the tableau shows lossless: decided exactly when its cells and
// row keys at the end are within the limit.
TEST(Minoseg, ChaseKorlatHataron) {
  Lista r, d;
  for (int i = 0; i < 12; ++i) {
    r.push_back("N" + std::to_string(i) + ",N" + std::to_string(i + 1));
    d.push_back("N" + std::to_string(i) + "->N" + std::to_string(i + 1));
  }
  r.emplace_back("Y,B");
  const Bemenet esetek[] = {Bemenet(r, d), Bemenet({"A,D", "A,B", "B,E", "C,D,E", "A,E"},
                                                   {"A->C", "B->C", "C->D", "D,E->C", "C,E->A"})};
  for (const Bemenet& b : esetek) {
    Minoseg m = fuggoseg::Minosit(b.f);
    ASSERT_FALSE(m.lepesekkel);
    ASSERT_TRUE(m.vesztesegOk.empty());
    const bool vm = m.vesztesegmentes;
    const size_t kell = m.munkak.cellak;
    ASSERT_GT(kell, 10u);
    m = fuggoseg::Minosit(b.f, {kell, 0});
    EXPECT_TRUE(m.vesztesegOk.empty());
    EXPECT_EQ(m.vesztesegmentes, vm);
    EXPECT_EQ(m.ellenpeldaVan, !vm);
    Ellenoriz(b.f, m);
    m = fuggoseg::Minosit(b.f, {kell - 1, 0});
    EXPECT_FALSE(m.vesztesegmentes);
    EXPECT_FALSE(m.ellenpeldaVan);
    EXPECT_EQ(m.vesztesegOk, "the chase reached its limit of " + Ezres(kell - 1) +
                                 " tableau cells and row keys before deciding");
  }
}

// A join only the tableau shows lossless, with thousands of row keys (its
// tables grow several times): a ring of [Ai,Ai+1] whose links go through
// Yi, outside U, so that no dependency is held whole.
TEST(Minoseg, ChaseSokSorkulccsal) {
  Lista r, d;
  const int n = 50;
  for (int i = 0; i < n; ++i) {
    const std::string a = "A" + std::to_string(i), b = "A" + std::to_string((i + 1) % n),
                      y = "Y" + std::to_string(i);
    r.push_back(a + "," + b);
    d.push_back(a + "->" + y);
    d.push_back(y + "->" + b);
  }
  Bemenet b(r, d);
  Minoseg m = fuggoseg::Minosit(b.f);
  EXPECT_TRUE(m.vesztesegmentes);
  EXPECT_FALSE(m.lepesekkel);
  EXPECT_GT(m.munkak.cellak, 4000u);
  Ellenoriz(b.f, m);
  // With a sub-schema of its own the join is lossy, and the chase runs to
  // its end: its final tableau is the plain chase's.
  r.emplace_back("Q");
  Bemenet c(r, d);
  m = fuggoseg::Minosit(c.f);
  EXPECT_FALSE(m.vesztesegmentes);
  EXPECT_TRUE(m.ellenpeldaVan);
  EXPECT_GT(m.munkak.cellak, 4000u);
  Ellenoriz(c.f, m);
}

// The row keys survive their table's growth: rows A,B and A,C agree on A,
// and between them come enough rows with keys of their own to make the
// table grow; A->B must still give the second row its B.
TEST(Minoseg, SorkulcsokNovekedesUtan) {
  Lista r{"A,B"}, d{"A->B"};
  for (int j = 0; j < 300; ++j) {
    r.push_back("P" + std::to_string(j));
    d.push_back("P" + std::to_string(j) + "->W");
    d.push_back("P" + std::to_string(j) + "->V");
  }
  r.emplace_back("A,C");
  Bemenet b(r, d);
  const Minoseg m = fuggoseg::Minosit(b.f);
  ASSERT_FALSE(m.vesztesegmentes);
  ASSERT_TRUE(m.ellenpeldaVan);
  EXPECT_GT(m.munkak.cellak, 600u);
  const size_t C = m.oszlopok.size(),
               B = static_cast<size_t>(std::find(m.oszlopok.begin(), m.oszlopok.end(), b.Nev("B")) -
                                       m.oszlopok.begin());
  EXPECT_EQ(m.tablo[(r.size() - 1) * C + B], 0u) << "the last row's B is distinguished";
}

// The default limit is 3 per unit of input past 2^16: a lossy chain of 400
// pairs (and Y,B) needs more than 2^16 cells, one-name sub-schemas add a cell and a
// unit each, and the chase is decided from the number of them where 3 per
// unit reaches what it needs.
TEST(Minoseg, ChaseKorlatEgysegenkent) {
  auto nev = [](int i) { return "N" + std::to_string(i); };
  auto bemenet = [&](int p) {
    Lista r, d;
    for (int i = 0; i < 400; ++i) {
      r.push_back(nev(i) + "," + nev(i + 1));
      d.push_back(nev(i) + "->" + nev(i + 1));
    }
    r.emplace_back("Y,B");
    for (int j = 0; j < p; ++j) r.push_back("Z" + std::to_string(j));
    return Bemenet(r, d);
  };
  const Bemenet b0 = bemenet(0);
  const size_t kell0 = fuggoseg::Minosit(b0.f, {size_t{1} << 30, 0}).munkak.cellak;
  ASSERT_GT(kell0, fuggoseg::kChaseKorlat);
  // need(p) = kell0 + p cells, 3 (units0 + p) allowed.
  const size_t egyseg0 = Egysegek(b0.f);
  const size_t p = (kell0 - 3 * egyseg0 + 1) / 2;
  const Bemenet hatar = bemenet(static_cast<int>(p)), alatta = bemenet(static_cast<int>(p) - 1);
  ASSERT_EQ(fuggoseg::Minosit(hatar.f, {size_t{1} << 30, 0}).munkak.cellak, kell0 + p);
  ASSERT_EQ(3 * Egysegek(hatar.f), kell0 + p + (kell0 - 3 * egyseg0) % 2);
  Minoseg m = fuggoseg::Minosit(hatar.f);
  EXPECT_TRUE(m.vesztesegOk.empty());
  EXPECT_FALSE(m.vesztesegmentes);
  m = fuggoseg::Minosit(alatta.f);
  EXPECT_FALSE(m.vesztesegOk.empty());
}

// The join by steps on designs whose answer a user sees at a glance, large:
// lossless, shown by steps, with work linear in the input; the key found
// and every sub-schema's normal forms decided.
struct Tervezet {
  const char* nev;
  Lista reszsemak, fuggosegek;
};

Tervezet Nagyok(int melyik, int n) {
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

TEST(Minoseg, TermeszetesTervezetekLepesekkel) {
  for (int melyik = 0; melyik < 5; ++melyik)
    for (int n : {40, 20000}) {
      const Tervezet t = Nagyok(melyik, n);
      SCOPED_TRACE(std::string(t.nev) + " " + std::to_string(n));
      Bemenet b(t.reszsemak, t.fuggosegek);
      const Minoseg m = fuggoseg::Minosit(b.f);
      EXPECT_TRUE(m.vesztesegmentes);
      EXPECT_TRUE(m.lepesekkel);
      EXPECT_EQ(m.munkak.cellak, 0u);
      EXPECT_GT(m.munkak.lepesek, 0u);
      EXPECT_LE(m.munkak.lepesek, 8 * Egysegek(b.f));
      EXPECT_LE(m.munkak.kulcs, 4 * Egysegek(b.f));
      EXPECT_LE(m.munkak.szuperkulcs, 4 * Egysegek(b.f));
      if (melyik != 4) {
        EXPECT_LE(m.munkak.normalformak, 8 * Egysegek(b.f));
      }
      EXPECT_TRUE(m.kulcsOk.empty());
      // (Every closure from T looks at each dependency that holds T: past a
      // few thousand, the normal forms of [T,Xi,Yi] outgrow their shares.)
      if (melyik != 4 || n < 100) {
        for (const auto& nf : m.normalformak) EXPECT_NE(nf.bcnf, Ertek::kIsmeretlen) << nf.ok;
      }
      if (n < 100) {
        EXPECT_TRUE(LepesekJok(b.f, m));
        Ellenoriz(b.f, m);
      }
      if (testing::Test::HasFailure()) return;
    }
}

// The searches' early stops, by the work they count: the key's tests
// within a component (unrelated tables), superkey closures that stop at the
// key (a star) and follow only names that can still lead to it (every name
// derivable), normal forms shown without a search (a wide sub-schema keyed
// by one name) and closures that stop below the sub-schema's names.
TEST(Minoseg, KoraiMegallasokMunkaja) {
  auto c = [](const char* p, int i) { return p + std::to_string(i); };
  const int n = 3000;
  Lista tablak, tablakF, csillag, csillagF, lanc{"D,E", "D,C0"}, lancF{"D->E", "E->D", "D->C0"};
  std::string szeles = "K";
  for (int i = 0; i < n; ++i) {
    tablak.push_back(c("Id", i) + "," + c("Code", i));
    tablakF.push_back(c("Id", i) + "->" + c("Code", i));
    tablakF.push_back(c("Code", i) + "->" + c("Id", i));
    csillag.push_back("H," + c("X", i));
    csillagF.push_back("H->" + c("X", i));
    csillagF.push_back(c("X", i) + "->H");
    lanc.push_back(c("C", i) + "," + c("C", i + 1));
    lancF.push_back(c("C", i) + "->" + c("C", i + 1));
    if (i < 40) szeles += "," + c("B", i);
  }
  {
    Bemenet b(tablak, tablakF);
    const Minoseg m = fuggoseg::Minosit(b.f);
    EXPECT_TRUE(m.kulcsOk.empty());
    EXPECT_EQ(m.kulcs.size(), static_cast<size_t>(n));
    EXPECT_LE(m.munkak.kulcs, 2 * Egysegek(b.f));
  }
  for (const Bemenet& b : {Bemenet(csillag, csillagF), Bemenet(lanc, lancF)}) {
    const Minoseg m = fuggoseg::Minosit(b.f);
    EXPECT_LE(m.munkak.szuperkulcs, 2 * Egysegek(b.f));
    // Every sub-schema of the star; those that hold D in the chain.
    const size_t vart = b.f.reszsemak.size() == static_cast<size_t>(n) ? n : 2;
    EXPECT_EQ(static_cast<size_t>(std::count(m.szuperkulcs.begin(), m.szuperkulcs.end(), true)),
              vart);
  }
  {
    Lista d{"K->" + szeles.substr(2)};
    Bemenet b({szeles}, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    EXPECT_EQ(m.normalformak[0].bcnf, Ertek::kIgen);
    EXPECT_LE(m.munkak.normalformak, 2 * Egysegek(b.f));
  }
  {
    // The key's test by one step: A,C->Bi drops each Bi once A is kept,
    // without a closure through the other Bj and D's long chain (D,Q->B0
    // puts D in their component; Q, X, Y, Z are outside U).
    Lista d{"X->A", "Y->D", "Z->C", "D,Q->B0", "D->E0"};
    std::string r = "A";
    for (int i = 0; i < n; ++i) {
      r += "," + c("B", i);
      d.push_back("A,C->" + c("B", i));
      d.push_back(c("E", i) + "->" + c("E", i + 1));
    }
    Bemenet b({r + ",D,C"}, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    EXPECT_TRUE(m.kulcsOk.empty());
    EXPECT_EQ(b.Nevek(m.kulcs), (Lista{"A", "D", "C"}));
    EXPECT_LE(m.munkak.kulcs, 2 * Egysegek(b.f));
  }
  {
    // One line A0..An->B0..Bn over one table: its left side is stored once,
    // and a key; shown in BCNF by the closure of that left side alone.
    std::string a, bb, r;
    for (int i = 0; i < n; ++i) {
      a += (i ? "," : "") + c("A", i);
      bb += (i ? "," : "") + c("B", i);
    }
    Bemenet b({a + "," + bb}, {a + "->" + bb});
    const Minoseg m = fuggoseg::Minosit(b.f);
    EXPECT_EQ(m.normalformak[0].bcnf, Ertek::kIgen);
    EXPECT_TRUE(m.kulcsOk.empty());
    EXPECT_EQ(m.kulcs.size(), static_cast<size_t>(n));
    EXPECT_LE(m.munkak.normalformak + m.munkak.kulcs + m.munkak.szuperkulcs, 2 * Egysegek(b.f));
  }
  {
    // A,B,C with A->B->C: B->C breaks 3NF; below C a long chain.
    Lista d{"A->B", "B->C", "C->X0"};
    for (int i = 0; i < n; ++i) d.push_back(c("X", i) + "->" + c("X", i + 1));
    Bemenet b({"A,B,C"}, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    EXPECT_EQ(m.normalformak[0].bcnf, Ertek::kNem);
    EXPECT_EQ(m.normalformak[0].harmadik, Ertek::kNem);
    EXPECT_LE(m.munkak.normalformak, 100u);
  }
}

// The join by steps tries a superkey sub-schema only when no Z that failed
// holds it: around a ring every sub-schema is a superkey, the steps reach
// every name of the ring but not Q and W, which need Y, a name outside U;
// the other sub-schemas of the ring are not tried again. (The join is
// lossy: no row gets values for Q and W but their own.)
TEST(Minoseg, LepesekBukottZ) {
  const int n = 3000;
  Lista r{"A,B0", "Q,W"}, d{"B0->A", "B" + std::to_string(n) + "->Y", "Y->Q", "Y->W"};
  for (int i = 0; i < n; ++i) {
    r.push_back("B" + std::to_string(i) + ",B" + std::to_string(i + 1));
    d.push_back("B" + std::to_string(i) + "->B" + std::to_string(i + 1));
  }
  r.push_back("B" + std::to_string(n) + ",B0");
  d.push_back("B" + std::to_string(n) + "->B0");
  Bemenet b(r, d);
  const Minoseg m = fuggoseg::Minosit(b.f);
  EXPECT_FALSE(m.lepesekkel);
  EXPECT_FALSE(m.vesztesegmentes);
  EXPECT_LE(m.munkak.lepesek, 4 * Egysegek(b.f));
}

// Sub-schemas without names: U is empty, each row holds it, and their
// normal forms need no closure (and no share of the work).
TEST(Minoseg, NevtelenReszsemak) {
  Feladat f;
  f.nevek = {"A", "B"};
  f.reszsemak = {{1, {}}, {2, {}}};
  f.sorok = {{4, {0}}};
  f.F = {{0, 1, 1}};
  const Minoseg m = fuggoseg::Minosit(f);
  EXPECT_TRUE(m.vesztesegmentes);
  EXPECT_TRUE(m.kulcs.empty());
  ASSERT_EQ(m.normalformak.size(), 2u);
  for (const auto& nf : m.normalformak) EXPECT_EQ(nf.bcnf, Ertek::kIgen);
  Ellenoriz(f, m);
}

// The checker follows the join's steps and rejects forged ones.
TEST(Minoseg, HamisLepesek) {
  teszt::Mappa mappa;
  const std::string be = "A,B\nB,C\nC,D\n\nA->B\nB->C\nC->D\n";
  teszt::Kiir(mappa.Ut("be.txt"), be);
  const std::string d =
      teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {"--json", mappa.Ut("be.txt")}).kimenet;
  ASSERT_EQ(teszt::Igazol(be, d), "") << d;
  const std::string lepesek =
      "\"lossless_steps\":[{\"subschema\":2,\"gained\":[\"C\"]},{\"subschema\":3,"
      "\"gained\":[\"D\"]}]";
  ASSERT_NE(d.find(lepesek), std::string::npos) << d;
  const struct {
    std::string uj, hiba;
  } hamisak[] = {
      {"\"lossless_steps\":[{\"subschema\":2,\"gained\":[\"C\"]}]", "do not reach all of U"},
      {"\"lossless_steps\":[{\"subschema\":3,\"gained\":[\"C\"]},{\"subschema\":3,"
       "\"gained\":[\"D\"]}]",
       "through sub-schema 3 gains 'C'"},
      {"\"lossless_steps\":[{\"subschema\":3,\"gained\":[\"D\"]},{\"subschema\":2,"
       "\"gained\":[\"C\"]}]",
       "through sub-schema 3 gains 'D'"},
      {"\"lossless_steps\":[{\"subschema\":2,\"gained\":[\"C\",\"D\"]}]", "gains 'D'"},
      {"\"lossless_steps\":[{\"subschema\":4,\"gained\":[]}]", "names no sub-schema"},
      {"\"lossless_steps\":{}", "is not an array"},
  };
  for (const auto& h : hamisak) {
    std::string hamis = d;
    hamis.replace(hamis.find(lepesek), lepesek.size(), h.uj);
    EXPECT_NE(teszt::Igazol(be, hamis).find(h.hiba), std::string::npos)
        << h.uj << ": " << teszt::Igazol(be, hamis);
  }
}

// ------------------------------------------------------------ random inputs

using teszt::Veletlen;

std::string Lista_(Veletlen& v, int nevDb, int also, int felso) {
  std::string s;
  const int db = v.Egesz(also, felso);
  for (int i = 0; i < db; ++i) {
    if (i) s += ",";
    s += static_cast<char>('A' + v.Egesz(0, nevDb - 1));
  }
  return s;
}

Bemenet Veletlen_(Veletlen& v) {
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

TEST(Minoseg, VeletlenMintADefiniciok) {
  Veletlen v(20261220);
  int vm = 0, lepesekkel = 0, bcnf = 0, harmadikNemBcnf = 0, nem3 = 0;
  for (int eset = 0; eset < 5000; ++eset) {
    Bemenet b = Veletlen_(v);
    const Minoseg m = fuggoseg::Minosit(b.f);
    SCOPED_TRACE("case " + std::to_string(eset));
    Ellenoriz(b.f, m);
    if (testing::Test::HasFailure()) return;
    vm += m.vesztesegmentes;
    lepesekkel += m.lepesekkel;
    for (const auto& nf : m.normalformak) {
      bcnf += nf.bcnf == Ertek::kIgen;
      harmadikNemBcnf += nf.bcnf == Ertek::kNem && nf.harmadik == Ertek::kIgen;
      nem3 += nf.harmadik == Ertek::kNem;
    }
  }
  // Every answer must be common, or the comparison proves little.
  EXPECT_GT(vm, 1000);
  EXPECT_LT(vm, 4000);
  // Both ways of showing the join are common.
  EXPECT_GT(lepesekkel, 500);
  EXPECT_GT(vm - lepesekkel, 20);
  EXPECT_GT(bcnf, 1000);
  EXPECT_GT(harmadikNemBcnf, 60);
  EXPECT_GT(nem3, 1000);
}

// The key's tests start from the saved closure of the names kept so far
// and stop at a work limit: on random inputs, whatever the limit, the answer
// is a superkey, and a key whenever the search says it finished.
TEST(Minoseg, VeletlenKulcsKorlattal) {
  Veletlen v(4242);
  int kulcs = 0, szuperkulcs = 0;
  for (int eset = 0; eset < 3000; ++eset) {
    Bemenet b = Veletlen_(v);
    const Minoseg m = fuggoseg::Minosit(b.f, {0, 0, static_cast<uint64_t>(v.Egesz(1, 6))});
    SCOPED_TRACE("case " + std::to_string(eset));
    Ellenoriz(b.f, m);
    if (testing::Test::HasFailure()) return;
    (m.kulcsOk.empty() ? kulcs : szuperkulcs)++;
  }
  EXPECT_GT(kulcs, 500);
  EXPECT_GT(szuperkulcs, 30);
}

// Chains and rings of one-name dependencies over more rows, where the chase
// moves values along many rows and the superkey search reuses earlier
// answers.
TEST(Minoseg, LancokEsGyuruk) {
  Veletlen v(77);
  for (int eset = 0; eset < 300; ++eset) {
    const int n = v.Egesz(3, 12);
    auto nev = [](int i) { return "N" + std::to_string(i); };
    Lista r, d;
    for (int i = 0; i + 1 < n; ++i)
      if (v.Esely(85)) r.push_back(nev(i) + "," + nev(i + 1));
    if (v.Esely(40)) r.push_back(nev(v.Egesz(0, n - 1)) + "," + nev(v.Egesz(0, n - 1)));
    for (int i = 0; i + 1 < n; ++i) {
      if (v.Esely(80)) d.push_back(nev(i) + "->" + nev(i + 1));
      if (v.Esely(25)) d.push_back(nev(i + 1) + "->" + nev(i));
    }
    if (v.Esely(60)) d.push_back(nev(n - 1) + "->" + nev(0));
    if (v.Esely(50))
      d.push_back(nev(v.Egesz(0, n - 1)) + "," + nev(v.Egesz(0, n - 1)) + "->" +
                  nev(v.Egesz(0, n - 1)));
    std::shuffle(d.begin(), d.end(), std::mt19937(static_cast<uint32_t>(eset)));
    if (v.Esely(50)) std::reverse(r.begin(), r.end());
    Bemenet b(r, d);
    SCOPED_TRACE("case " + std::to_string(eset));
    Ellenoriz(b.f, fuggoseg::Minosit(b.f));
    if (testing::Test::HasFailure()) return;
  }
}

// The text says what the JSON says: the join lossless, lossy or not
// decided; the key or not; per sub-schema BCNF, 3NF only, neither, or not
// decided, and the summary's counts. On random inputs, under random limits,
// and on the large designs.
void SzovegMintJson(const Feladat& f, const Minoseg& m) {
  std::string j = "{\"x\":0", s;
  fuggoseg::MinosegJson(f, m, j);
  j += "}";
  fuggoseg::MinosegSzoveg(f, m, "be", s);
  teszt::Json d;
  std::string hiba;
  ASSERT_TRUE(teszt::JsonOlvas(j, d, hiba)) << hiba;
  const teszt::Json* vm = d.Tag("lossless");
  ASSERT_NE(vm, nullptr);
  auto van = [&](const std::string& r) { return s.find(r) != std::string::npos; };
  if (vm->tipus == teszt::Json::kNull) {
    EXPECT_TRUE(van("be: lossless join not decided: ")) << s;
    EXPECT_FALSE(van("lossy") || van("lossless join: ")) << s;
  } else if (vm->logikai) {
    EXPECT_TRUE(
        van(":" + std::to_string(f.reszsemak[m.vesztesegmentesSor].sor) + ": lossless join: "))
        << s;
    EXPECT_FALSE(van("lossy") || van("not decided: the chase")) << s;
  } else {
    EXPECT_TRUE(van("be: lossy join: ")) << s;
    EXPECT_FALSE(van("lossless join: ") || van("lossless join not decided")) << s;
  }
  const teszt::Json* k = d.Tag("key");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->tipus == teszt::Json::kNull, van("\nbe: key not decided: ")) << s;
  EXPECT_EQ(k->tipus != teszt::Json::kNull, van("\nbe: key: ")) << s;
  const teszt::Json* nf = d.Tag("normal_forms");
  ASSERT_NE(nf, nullptr);
  ASSERT_EQ(nf->elemek.size(), f.reszsemak.size());
  size_t bcnf = 0, harmadik = 0, nemDontott = 0;
  for (size_t i = 0; i < f.reszsemak.size(); ++i) {
    const teszt::Json* b = nf->elemek[i].Tag("bcnf");
    const teszt::Json* h = nf->elemek[i].Tag("third_nf");
    const std::string hol = "be:" + std::to_string(f.reszsemak[i].sor) + ": ";
    const bool bNull = b->tipus == teszt::Json::kNull, hNull = h->tipus == teszt::Json::kNull;
    EXPECT_EQ(bNull, van(hol + "normal forms not decided: ")) << i << s;
    EXPECT_EQ(!bNull && !b->logikai && !hNull && h->logikai, van(hol + "in 3NF, not in BCNF: "))
        << i << s;
    EXPECT_EQ(!hNull && !h->logikai, van(hol + "not in 3NF: ")) << i << s;
    bcnf += !bNull && b->logikai;
    harmadik += !hNull && h->logikai;
    nemDontott += bNull;
  }
  std::string osszeg = "\nbe: normal forms: " + Ezres(bcnf) + " of " + Ezres(f.reszsemak.size()) +
                       " sub-schemas in BCNF, " + Ezres(harmadik) + " in 3NF";
  if (nemDontott) osszeg += ", " + Ezres(nemDontott) + " not decided";
  EXPECT_TRUE(van(osszeg + "\n")) << osszeg << "\n" << s;
}

TEST(Minoseg, SzovegMintJson) {
  Veletlen v(31337);
  for (int eset = 0; eset < 3000; ++eset) {
    Bemenet b = Veletlen_(v);
    // Small limits now and then, so that every answer can be null.
    fuggoseg::Korlatok korlat;
    if (v.Esely(30))
      korlat = {static_cast<size_t>(v.Egesz(1, 40)), static_cast<uint64_t>(v.Egesz(1, 40)),
                static_cast<uint64_t>(v.Egesz(1, 10))};
    SCOPED_TRACE("case " + std::to_string(eset));
    SzovegMintJson(b.f, fuggoseg::Minosit(b.f, korlat));
    if (testing::Test::HasFailure()) return;
  }
  for (int melyik = 0; melyik < 5; ++melyik) {
    const Tervezet t = Nagyok(melyik, 2000);
    Bemenet b(t.reszsemak, t.fuggosegek);
    SCOPED_TRACE(t.nev);
    SzovegMintJson(b.f, fuggoseg::Minosit(b.f));
    SzovegMintJson(b.f, fuggoseg::Minosit(b.f, {50, 50, 50}));
  }
}

// The search for violations on wider sub-schemas: 4 to 9 names, the
// dependencies among 10, against the enumeration of every subset.
TEST(Minoseg, VeletlenSzelesNormalformak) {
  Veletlen v(9090);
  int nemBcnf = 0, harmadikNemBcnf = 0;
  for (int eset = 0; eset < 1500; ++eset) {
    Lista d;
    for (int i = v.Egesz(2, 9); i > 0; --i)
      d.push_back(Lista_(v, 10, 1, 3) + "->" + Lista_(v, 10, 1, 2));
    Bemenet b({Lista_(v, 10, 4, 9)}, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    const Halmaz R(b.f.reszsemak[0].nevek.begin(), b.f.reszsemak[0].nevek.end());
    const Nf def = NormalformaDef(b.f, R);
    SCOPED_TRACE("case " + std::to_string(eset));
    ASSERT_EQ(m.normalformak[0].bcnf, def.bcnf ? Ertek::kIgen : Ertek::kNem);
    ASSERT_EQ(m.normalformak[0].harmadik, def.harmadik ? Ertek::kIgen : Ertek::kNem);
    nemBcnf += !def.bcnf;
    harmadikNemBcnf += !def.bcnf && def.harmadik;
  }
  EXPECT_GT(nemBcnf, 300);
  EXPECT_GT(harmadikNemBcnf, 8);
}

}  // namespace
