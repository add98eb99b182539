// Each sub-schema's keys and cover of the projection: the floor over the
// part of F that reaches back into it, the sub-schemas in BCNF covered from
// their keys at any size, and the supersets of a superkey that cost no
// closure.
#include "vetulet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "fedes.h"
#include "minoseg.h"
#include "minoseg_seged.h"

namespace minoseg_teszt {
namespace {

Halmaz Metszet(const Halmaz& a, const Halmaz& R) {
  Halmaz m;
  std::set_intersection(a.begin(), a.end(), R.begin(), R.end(), std::inserter(m, m.end()));
  return m;
}

// cl under the cover's members alone.
Halmaz FedesLezart(const std::vector<fuggoseg::Vetulet::Fugg>& C, Halmaz x) {
  for (bool valt = true; valt;) {
    valt = false;
    for (const auto& g : C)
      if (!x.count(g.jobb) &&
          std::all_of(g.bal.begin(), g.bal.end(), [&](Id a) { return x.count(a) > 0; })) {
        x.insert(g.jobb);
        valt = true;
      }
  }
  return x;
}

// Each member within R, following from F, with no left name that can go,
// and not implied by the others: checked one by one against F, whatever
// the size of R.
void TagonkentJo(const Feladat& f, const std::vector<Id>& R, const fuggoseg::Vetulet& v) {
  const Halmaz Rh(R.begin(), R.end());
  for (size_t i = 0; i < v.fedes.size(); ++i) {
    const auto& g = v.fedes[i];
    const Halmaz X(g.bal.begin(), g.bal.end());
    SCOPED_TRACE("member " + std::to_string(i));
    ASSERT_TRUE(Tartalmaz(Rh, X) && Rh.count(g.jobb) && !X.count(g.jobb));
    EXPECT_TRUE(Lezart(f, X).count(g.jobb));
    for (Id b : X) {
      Halmaz kisebb = X;
      kisebb.erase(b);
      EXPECT_FALSE(Lezart(f, kisebb).count(g.jobb)) << f.nevek[b] << " can go";
    }
    std::vector<fuggoseg::Vetulet::Fugg> tobbi = v.fedes;
    tobbi.erase(tobbi.begin() + static_cast<std::ptrdiff_t>(i));
    EXPECT_FALSE(FedesLezart(tobbi, X).count(g.jobb)) << "implied by the others";
  }
}

// The keys and the cover of every sub-schema against the definitions, by
// the closures of all its subsets.
void MintADefinicio(const Feladat& f, const std::vector<Id>& R, const fuggoseg::Vetulet& v) {
  ASSERT_TRUE(v.van) << v.ok;
  TagonkentJo(f, R, v);
  const Halmaz Rh(R.begin(), R.end());
  const size_t r = R.size();
  std::vector<Halmaz> c(size_t{1} << r);
  std::vector<Halmaz> kulcsok;
  for (size_t m = 0; m < c.size(); ++m) {
    Halmaz X;
    for (size_t i = 0; i < r; ++i)
      if (m >> i & 1) X.insert(R[i]);
    c[m] = Metszet(Lezart(f, X), Rh);
    ASSERT_EQ(Metszet(FedesLezart(v.fedes, X), Rh), c[m]) << "the cover misses a dependency";
    bool kulcs = c[m] == Rh;
    for (size_t i = 0; i < r && kulcs; ++i)
      if (m >> i & 1) kulcs = c[m & ~(size_t{1} << i)] != Rh;
    if (kulcs) kulcsok.push_back(X);
  }
  std::vector<Halmaz> kapott;
  for (const auto& k : v.kulcsok) kapott.emplace_back(k.begin(), k.end());
  std::sort(kulcsok.begin(), kulcsok.end());
  std::sort(kapott.begin(), kapott.end());
  EXPECT_EQ(kapott, kulcsok);
}

std::vector<std::vector<Id>> Reszsemak(const Feladat& f) {
  std::vector<std::vector<Id>> R;
  for (const auto& rs : f.reszsemak) {
    std::vector<Id> v;
    for (Id x : rs.nevek)
      if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
    R.push_back(v);
  }
  return R;
}

// Names outside U, chains whose levels cut the part short, cycles, lines
// whose left side grows behind the arrow.
Bemenet VeletlenTerv(Veletlen& v) {
  const int nevDb = v.Egesz(4, 12);
  auto nev = [&](int felso) { return "N" + std::to_string(v.Egesz(0, felso)); };
  auto lista = [&](int also, int felso, int nevek) {
    std::vector<std::string> l;
    const int db = v.Egesz(also, felso);
    for (int i = 0; i < db; ++i) {
      const std::string n = nev(nevek);
      if (std::find(l.begin(), l.end(), n) == l.end()) l.push_back(n);
    }
    std::string s;
    for (const auto& n : l) s += (s.empty() ? "" : ",") + n;
    return s;
  };
  Lista r, d;
  const int k = v.Egesz(1, 4);
  for (int i = 0; i < k; ++i) r.push_back(lista(2, 8, nevDb - 1));
  const int m = v.Egesz(0, 16);
  for (int i = 0; i < m; ++i) {
    std::string jobb = lista(1, 2, nevDb + 2);
    if (v.Esely(15)) jobb += "," + nev(nevDb + 2) + "-" + nev(nevDb + 2);
    d.push_back(lista(v.Esely(5) ? 0 : 1, 3, nevDb + 2) + "->" + jobb);
  }
  return Bemenet(r, d);
}

// With the shared pool at one visit, every sub-schema whose closures cost
// anything is decided within its floor, over the part of F that reaches
// back into it: the same keys and cover as with the pool, and both as the
// definitions give them.
TEST(Vetulet, PadlonMintAKozosKeretbol) {
  Veletlen v(20261221);
  int padlon = 0, fuggesekkel = 0;
  for (int eset = 0; eset < 1500; ++eset) {
    Bemenet b = VeletlenTerv(v);
    SCOPED_TRACE("case " + std::to_string(eset));
    const Minoseg teljes = fuggoseg::Minosit(b.f);
    fuggoseg::Korlatok szuk;
    szuk.vetulet = 1;
    const Minoseg m = fuggoseg::Minosit(b.f, szuk);
    const auto R = Reszsemak(b.f);
    ASSERT_EQ(m.vetuletek.size(), R.size());
    for (size_t i = 0; i < R.size(); ++i) {
      const fuggoseg::Vetulet &a = teljes.vetuletek.Egy(i), &p = m.vetuletek.Egy(i);
      ASSERT_TRUE(a.van && p.van) << a.ok << p.ok;
      EXPECT_EQ(p.kulcsok, a.kulcsok);
      ASSERT_EQ(p.fedes.size(), a.fedes.size());
      for (size_t j = 0; j < p.fedes.size(); ++j) {
        EXPECT_EQ(p.fedes[j].bal, a.fedes[j].bal);
        EXPECT_EQ(p.fedes[j].jobb, a.fedes[j].jobb);
      }
      MintADefinicio(b.f, R[i], p);
      fuggesekkel += !p.fedes.empty();
    }
    padlon += m.munkak.vetuletek > 1;
    if (testing::Test::HasFailure()) return;
  }
  // Most cases need closures, so most went through the floor.
  EXPECT_GT(padlon, 1000);
  EXPECT_GT(fuggesekkel, 1000);
}

// Sub-schemas of more than 20 names, in BCNF without a search: their keys
// listed, and their cover from the keys, each member checked against F
// (the subsets are too many for the definitions), and what F implies
// within the sub-schema checked on random subsets.
TEST(Vetulet, BcnfbenSzelesReszsema) {
  struct Eset {
    const char* mi;
    Lista r, d;
    std::string kulcsok, fedes;  // as Leiras writes them
  };
  std::string E, AbE, KB, KtoB;
  for (int i = 1; i <= 20; ++i) {
    E += ",E" + std::to_string(i);
    AbE += " | A,B->E" + std::to_string(i);
  }
  for (int i = 1; i <= 30; ++i) {
    KB += ",B" + std::to_string(i);
    KtoB += std::string(i == 1 ? "" : " | ") + "K->B" + std::to_string(i);
  }
  const std::vector<Eset> esetek{
      // Three keys; C,D->B drops, as C,D->A and then A,C->B give it.
      {"three keys",
       {"A,B,C,D" + E},
       {"A,B->C,D" + E, "A,C->B", "C,D->A"},
       "A,B | A,C | C,D",
       "A,B->C | A,B->D" + AbE + " | A,C->B | C,D->A"},
      // The same through a name outside the sub-schema.
      {"through a name outside",
       {"A,B,C,D" + E, "O,Q"},
       {"A,B->C,D" + E, "A,C->B", "C,D->O", "O->A"},
       "A,B | A,C | C,D",
       "A,B->C | A,B->D" + AbE + " | A,C->B | C,D->A"},
      // One name gives the rest: the only key, no listing.
      {"one key", {"K" + KB}, {"K->" + KB.substr(1)}, "K", KtoB},
      // Nothing within it: the whole sub-schema is its key.
      {"no dependencies within", {"A,B,C,D" + E, "A,Y"}, {"A->Y"}, "A,B,C,D" + E, ""},
  };
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.mi);
    Bemenet b(e.r, e.d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    ASSERT_EQ(m.normalformak[0].bcnf, Ertek::kIgen);
    const auto R = Reszsemak(b.f);
    ASSERT_GT(R[0].size(), fuggoseg::kVetuletKorlat);
    const fuggoseg::Vetulet& v = m.vetuletek.Egy(0);
    ASSERT_TRUE(v.van) << v.ok;
    std::string kulcsok, fedes;
    for (const auto& k : v.kulcsok)
      for (size_t i = 0; i < k.size(); ++i)
        kulcsok += (i == 0 ? (kulcsok.empty() ? "" : " | ") : ",") + std::string(b.f.nevek[k[i]]);
    for (const auto& g : v.fedes) {
      fedes += fedes.empty() ? "" : " | ";
      for (size_t i = 0; i < g.bal.size(); ++i)
        fedes += (i ? "," : "") + std::string(b.f.nevek[g.bal[i]]);
      fedes += "->" + std::string(b.f.nevek[g.jobb]);
    }
    EXPECT_EQ(kulcsok, e.kulcsok);
    EXPECT_EQ(fedes, e.fedes);
    TagonkentJo(b.f, R[0], v);
    const Halmaz Rh(R[0].begin(), R[0].end());
    std::mt19937 gen(7);
    for (int t = 0; t < 2000; ++t) {
      Halmaz X;
      for (Id x : R[0])
        if (gen() % 3 == 0) X.insert(x);
      ASSERT_EQ(Metszet(FedesLezart(v.fedes, X), Rh), Metszet(Lezart(b.f, X), Rh));
    }
  }
  // Not in BCNF, past the names' bound and not closed (E2->Z leaves it):
  // not decided, and why.
  Bemenet b({"A,B,C,D" + E}, {"A,B->C,D" + E, "E1->E2", "E2->Z"});
  const Minoseg m = fuggoseg::Minosit(b.f);
  ASSERT_NE(m.normalformak[0].bcnf, Ertek::kIgen);
  EXPECT_FALSE(m.vetuletek.Egy(0).van);
  EXPECT_EQ(m.vetuletek.Egy(0).ok, "24 names, above the limit of 20 for projecting");
}

// A set that holds a superkey and one more name costs no closure. With K
// last, the subsets of K and some Bi are all such but {K}: one closure of
// K, not 2^10, besides those of the subsets of the Bi (a visit per name, as
// each Bi is on one left side, of a line that never fires).
TEST(Vetulet, KulcsFelettiHalmazokZarasNelkul) {
  std::string B;
  for (int i = 1; i <= 10; ++i) B += "B" + std::to_string(i) + ",";
  B.pop_back();
  Bemenet b({B + ",K"}, {"K->" + B, B + "->Z"});
  const Minoseg m = fuggoseg::Minosit(b.f);
  const auto R = Reszsemak(b.f);
  MintADefinicio(b.f, R[0], m.vetuletek.Egy(0));
  EXPECT_EQ(m.vetuletek.Egy(0).fedes.size(), 10u);
  // 10 × 2^9 for the subsets of the Bi, one closure of K, and the
  // redundancy tests, 10 × 10 × 2; before them the test by left sides,
  // which fails as B1..B10 does not give K: the filing of the two left
  // sides and one closure of B1..B10, under 64; and the test of what
  // closures can gain (each Bi, from K): a closure of R and K's line per
  // Bi, under 64.
  EXPECT_LE(m.munkak.vetuletek, 5120u + 20u + 200u + 64u + 64u);
}

// Sub-schemas whose names lead only away from them: no closure from their
// names gains a name of them, which one closure of each and the groups
// onto its names show, so none of their 2^6 subsets needs a closure, where
// each cost a visit a name and step (some 370 visits a sub-schema).
TEST(Vetulet, NyerhetoNelkulZarasNelkul) {
  Lista r, d;
  constexpr int n = 300;
  for (int i = 0; i < n; ++i) {
    std::string R;
    for (int j = 0; j < 6; ++j) {
      const std::string x = std::to_string(i) + "_" + std::to_string(j);
      R += (j == 0 ? "A" : ",A") + x;
      d.push_back("A" + x + "->B" + x);
      d.push_back("B" + x + "->C" + x);
    }
    r.push_back(R);
  }
  Bemenet b(r, d);
  const Minoseg m = fuggoseg::Minosit(b.f);
  const auto R = Reszsemak(b.f);
  for (int i = 0; i < n; i += 97) MintADefinicio(b.f, R[i], m.vetuletek.Egy(i));
  // The closure of the six names, two steps each, and a look per name.
  EXPECT_LE(m.munkak.vetuletek, uint64_t{24} * n);
}

// Where the pool runs out, each sub-schema's floor pays for its own part of
// F only: a hub's many lines (sidechain's G->Wi, widekey's key names, a
// line with n right sides), or a chain whose part the levels cut short.
TEST(Vetulet, PadloAVisszaeroReszen) {
  constexpr int n = 3000;
  struct Eset {
    const char* mi;
    Lista r, d;
    uint64_t pool;  // 0: the default
  };
  std::vector<Eset> esetek(4);
  esetek[0].mi = "a hub of n lines";
  esetek[1].mi = "a wide key";
  esetek[2].mi = "a line with n right sides";
  esetek[3].mi = "a chain, the pool at one visit";
  esetek[3].pool = 1;
  std::string kulcs = "K1", minden = "A->";
  for (int i = 2; i <= 9; ++i) kulcs += ",K" + std::to_string(i);
  for (int i = 1; i <= n; ++i) {
    const std::string s = std::to_string(i);
    esetek[0].r.push_back("G,W" + s);
    esetek[0].d.push_back("G->W" + s);
    esetek[1].r.push_back(kulcs + ",B" + s);
    esetek[1].d.push_back(kulcs + "->B" + s);
    esetek[2].r.push_back("A,X" + s);
    minden += (i == 1 ? "X" : ",X") + s;
    esetek[3].r.push_back("C" + s + ",C" + std::to_string(i + 1));
    esetek[3].d.push_back("C" + s + "->C" + std::to_string(i + 1));
  }
  esetek[2].d.push_back(minden);
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.mi);
    Bemenet b(e.r, e.d);
    fuggoseg::Korlatok k;
    k.vetulet = e.pool;
    const Minoseg m = fuggoseg::Minosit(b.f, k);
    for (size_t i = 0; i < m.vetuletek.size(); ++i)
      ASSERT_TRUE(m.vetuletek.Van(i)) << m.vetuletek.Ok(i);
    const uint64_t pool =
        e.pool != 0 ? e.pool
                    : fuggoseg::kVetuletMunka + fuggoseg::kVetuletEgysegenkent * Egysegek(b.f);
    EXPECT_LE(m.munkak.vetuletek, pool + 64 * Egysegek(b.f));
  }
}

// A closure is saved where the closures of X's subsets of one name fewer
// already hold R, and cut short where they hold what it still lacks: on a
// chain of n lines from A to C, c({A}) is the only closure that walks it.
// The subsets {A,B}: the union of c({A}) and c({B}) is R (B on a left side
// that never fires, so that {A,B} is no cheaper than any set), or, in the
// second case, A,B->D comes first and the chain's C is known beforehand.
TEST(Vetulet, ZarasAzAlattiakUniojabol) {
  struct Eset {
    const char* mi;
    std::string R;
    Lista elotte;  // lines before the chain
  };
  const std::vector<Eset> esetek{
      {"the union is R", "A,B,C", {"B,Q->Z"}},
      {"the union all but D, which comes first", "B,A,C,D", {"A,B->D"}},
  };
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.mi);
    uint64_t munka[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
      const int n = 2000 << k;
      Lista d = e.elotte;
      d.push_back("A->X1");
      for (int i = 1; i < n; ++i)
        d.push_back("X" + std::to_string(i) + "->X" + std::to_string(i + 1));
      d.push_back("X" + std::to_string(n) + "->C");
      Bemenet b({e.R}, d);
      const Minoseg m = fuggoseg::Minosit(b.f);
      MintADefinicio(b.f, Reszsemak(b.f)[0], m.vetuletek.Egy(0));
      munka[k] = m.munkak.vetuletek;
      // One walk of the chain: each line a name and a right side; and the
      // test of what closures can gain, which gives up after 16 visits a
      // subset.
      EXPECT_LE(munka[k], 2 * uint64_t(n) + 64 + (uint64_t{16} << Reszsemak(b.f)[0].size()));
    }
    EXPECT_LE(munka[1] - munka[0], 2 * 2000u + 64);
  }
}

// Where the shared pool ran out and the part of F that reaches back into a
// sub-schema needs more than kVetuletResz looks, one of r names looks
// again within kVetuletResz × 2^(20 - r): its keys and cover as the
// definitions give them (with the pool at one visit; and one at the
// default bounds, checked by hand). Past that bound, not decided, and it
// says which.
TEST(Vetulet, NagyVisszaeroReszKisReszsemaban) {
  constexpr int n = 5000;  // lines into the sub-schema, two looks each
  struct Eset {
    const char* mi;
    Lista r, d;
  };
  std::vector<Eset> esetek{
      {"into a name of it", {"A,B,C"}, {"A->B"}},
      {"into a cycle", {"A,B,C,D"}, {"A->B", "B->A", "A,C->D"}},
  };
  for (int i = 1; i <= n; ++i) {
    const std::string w = "W" + std::to_string(i);
    esetek[0].d.push_back(w + "->A");
    esetek[1].d.push_back(w + "->B");
  }
  fuggoseg::Korlatok szuk;
  szuk.vetulet = 1;
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.mi);
    Bemenet b(e.r, e.d);
    const Minoseg m = fuggoseg::Minosit(b.f, szuk);
    ASSERT_NE(m.normalformak[0].bcnf, Ertek::kIgen);
    MintADefinicio(b.f, Reszsemak(b.f)[0], m.vetuletek.Egy(0));
  }
  // At the default bounds: A1's closures each take in H's 100,000 right
  // sides (which reach S), so the pool runs out; the part found again is
  // small, the n lines into A2 aside.
  {
    std::string R, X, A;
    for (int i = 1; i <= 11; ++i) R += "A" + std::to_string(i) + ",";
    for (int i = 1; i <= 100000; ++i) X += (i == 1 ? "X" : ",X") + std::to_string(i);
    for (int i = 4; i <= 11; ++i) A += (i == 4 ? "A" : ",A") + std::to_string(i);
    Lista d{"A1->H", "H->" + X, "X1,X2->S", "A2->A3", A + "->Z"};
    for (int i = 1; i <= n; ++i) d.push_back("W" + std::to_string(i) + "->A2");
    Bemenet b({R + "S"}, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    const fuggoseg::Vetulet& v = m.vetuletek.Egy(0);
    ASSERT_TRUE(v.van) << v.ok;
    ASSERT_GT(m.munkak.vetuletek, fuggoseg::kVetuletMunka);
    ASSERT_EQ(v.kulcsok.size(), 1u);
    std::string kulcs;
    for (Id x : v.kulcsok[0]) kulcs += (kulcs.empty() ? "" : ",") + std::string(b.f.nevek[x]);
    EXPECT_EQ(kulcs, "A1,A2," + A);
    ASSERT_EQ(v.fedes.size(), 2u);
    EXPECT_EQ(
        std::string(b.f.nevek[v.fedes[0].bal[0]]) + "->" + std::string(b.f.nevek[v.fedes[0].jobb]),
        "A1->S");
    EXPECT_EQ(
        std::string(b.f.nevek[v.fedes[1].bal[0]]) + "->" + std::string(b.f.nevek[v.fedes[1].jobb]),
        "A2->A3");
    TagonkentJo(b.f, Reszsemak(b.f)[0], v);
  }
  // 20 names look no further; 19 within 8,192, which the n lines pass.
  for (int r : {20, 19}) {
    std::string R = "E1";
    for (int i = 2; i <= r; ++i) R += ",E" + std::to_string(i);
    Lista d{"E1->E2"};
    for (int i = 1; i <= n; ++i) d.push_back("W" + std::to_string(i) + "->E1");
    Bemenet b({R}, d);
    const Minoseg m = fuggoseg::Minosit(b.f, szuk);
    EXPECT_FALSE(m.vetuletek.Egy(0).van);
    EXPECT_EQ(m.vetuletek.Egy(0).ok,
              "the projections' closures reached their limit of 1 dependency visits, and the "
              "dependencies that reach back into it need more than " +
                  std::string(r == 20 ? "4,096" : "8,192") + " looks to find");
  }
}

// Many small sub-schemas around one hub of n lines: each second look costs
// the hub, so they share a pool of the default size; once it is spent, the
// rest are not decided, and say so. Without it, their number times n.
TEST(Vetulet, MasodikNezesekKozosKeretbol) {
  constexpr int n = 20000, k = 3000;
  Lista r, d;
  for (int i = 1; i <= n; ++i) d.push_back("W" + std::to_string(i) + "->A");
  for (int i = 1; i <= k; ++i) {
    const std::string s = std::to_string(i);
    r.push_back("A,B" + s + ",C" + s);
    d.push_back("A->B" + s);
  }
  Bemenet b(r, d);
  fuggoseg::Korlatok szuk;
  szuk.vetulet = 1;
  const Minoseg m = fuggoseg::Minosit(b.f, szuk);
  const auto R = Reszsemak(b.f);
  // Names, left names and right sides of F: the second pool's units.
  const uint64_t egysegek = 2 * uint64_t{n} + 2 * k + (n + 1 + 2 * k);
  const uint64_t masodik = fuggoseg::kVetuletMunka + fuggoseg::kVetuletEgysegenkent * egysegek;
  const std::string ok =
      "the projections' closures reached their limit of 1 dependency visits, and the second "
      "looks for the dependencies that reach back into sub-schemas reached their limit of " +
      [&] {
        std::string t = std::to_string(masodik);
        for (int i = static_cast<int>(t.size()) - 3; i > 0; i -= 3) t.insert(i, ",");
        return t;
      }() +
      " looks and visits";
  size_t eldontott = 0;
  for (size_t i = 0; i < R.size(); ++i) {
    const fuggoseg::Vetulet& v = m.vetuletek.Egy(i);
    if (v.van) {
      // Decided ones come first, while the pool lasts.
      ASSERT_EQ(eldontott, i);
      ++eldontott;
    } else {
      ASSERT_EQ(v.ok, ok) << "sub-schema " << i;
    }
  }
  ASSERT_GT(eldontott, 0u);
  ASSERT_LT(eldontott, R.size());
  MintADefinicio(b.f, R[0], m.vetuletek.Egy(0));
  MintADefinicio(b.f, R[eldontott - 1], m.vetuletek.Egy(eldontott - 1));
  // Each first look stops past kVetuletResz looks, and the pool of one
  // visit past a closure from A (its k lines); the second looks within
  // their pool, where each would cost n.
  EXPECT_LE(m.munkak.vetuletek, k * (fuggoseg::kVetuletResz + 3 * uint64_t{k}) + masodik);
}

// Sub-schemas in BCNF of 8 to 13 names, from a few keys: lines from each
// key to the rest (some through a name outside), lines with a name outside
// on the left, and lines from a name of R out of it, which leave a key
// that is no left side. Keys and cover as the definitions give them,
// whether from the left sides within R or, where those fail, by subsets.
TEST(Vetulet, BcnfbenBaloldalakbol) {
  Veletlen v(20270104);
  int bcnfben = 0;
  for (int eset = 0; eset < 400; ++eset) {
    Lista r, d;
    auto nev = [](int s, int j) { return "S" + std::to_string(s) + "N" + std::to_string(j); };
    auto vesszovel = [](const std::vector<std::string>& l) {
      std::string s;
      for (const auto& x : l) s += (s.empty() ? "" : ",") + x;
      return s;
    };
    const int k = v.Egesz(1, 3);
    for (int s = 0; s < k; ++s) {
      const int rDb = v.Egesz(8, 13), sema = v.Esely(50) ? 0 : s;
      std::vector<std::string> R;
      for (int j = 0; j < rDb; ++j) R.push_back(nev(sema, j));
      r.push_back(vesszovel(R));
      const int kulcsDb = v.Egesz(0, 4);
      for (int t = 0; t < kulcsDb; ++t) {
        std::vector<std::string> K, tobbi;
        const int kDb = v.Egesz(1, 3);
        for (const auto& x : R)
          if (static_cast<int>(K.size()) < kDb && v.Esely(30))
            K.push_back(x);
          else
            tobbi.push_back(x);
        if (K.empty()) K.push_back(tobbi.back()), tobbi.pop_back();
        if (v.Esely(30)) {
          const std::string o = "O" + std::to_string(v.Egesz(0, 5));
          d.push_back(vesszovel(K) + "->" + o);
          d.push_back(o + "->" + vesszovel(tobbi));
        } else {
          const size_t vag = static_cast<size_t>(v.Egesz(1, static_cast<int>(tobbi.size())));
          d.push_back(vesszovel(K) + "->" +
                      vesszovel(std::vector<std::string>(tobbi.begin(), tobbi.begin() + vag)));
          if (vag < tobbi.size())
            d.push_back(vesszovel(K) + "->" +
                        vesszovel(std::vector<std::string>(tobbi.begin() + vag, tobbi.end())));
        }
      }
      const int zajDb = v.Egesz(0, 3);
      for (int t = 0; t < zajDb; ++t)
        d.push_back(R[static_cast<size_t>(v.Egesz(0, rDb - 1))] + ",O" +
                    std::to_string(v.Egesz(0, 5)) + "->" +
                    R[static_cast<size_t>(v.Egesz(0, rDb - 1))]);
      if (v.Esely(20))
        d.push_back(R[static_cast<size_t>(v.Egesz(0, rDb - 1))] + "->O" +
                    std::to_string(v.Egesz(0, 5)));
    }
    SCOPED_TRACE("case " + std::to_string(eset));
    Bemenet b(r, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    const auto R = Reszsemak(b.f);
    for (size_t i = 0; i < R.size(); ++i) {
      MintADefinicio(b.f, R[i], m.vetuletek.Egy(i));
      bcnfben += m.normalformak[i].bcnf == Ertek::kIgen;
    }
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_GT(bcnfben, 400);
  // A,B is a key and no left side: A within R does not give R, so the
  // subsets decide; C and A,B the keys, not A. Then B, on a left side
  // within R and on 1,000 lines besides, too many for a short closure:
  // cl(B) is found for all sub-schemas, and misses C, so A is the only key.
  Lista viszi{"A->B,C,D1,D2,D3,D4,D5,D6", "B->X"};
  for (int i = 1; i <= 1000; ++i)
    viszi.push_back("B,W" + std::to_string(i) + "->Z" + std::to_string(i));
  const struct {
    Lista d;
    size_t kulcsDb;
  } fix[] = {{{"A->X", "X,B->C", "C->A,B,D1,D2,D3,D4,D5,D6"}, 2}, {viszi, 1}};
  for (const auto& e : fix) {
    Bemenet b({"A,B,C,D1,D2,D3,D4,D5,D6"}, e.d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    ASSERT_EQ(m.normalformak[0].bcnf, Ertek::kIgen);
    MintADefinicio(b.f, Reszsemak(b.f)[0], m.vetuletek.Egy(0));
    EXPECT_EQ(m.vetuletek.Egy(0).kulcsok.size(), e.kulcsDb);
  }
}

// widekey: every sub-schema K1..K9,Bi in BCNF, its one left side K1..K9
// shared by all of them. The left sides are filed once, cl(K1..K9) is
// found once for all, and each sub-schema then costs a few visits a name:
// linear in n, where 2^10 subsets a sub-schema cost some 2^10 × 25.
TEST(Vetulet, BcnfbenKozosBaloldalMunkaja) {
  uint64_t munka[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const int n = 2000 << k;
    const auto [r, d] = KozosKulcs(n);
    Bemenet b(r, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    const auto R = Reszsemak(b.f);
    MintADefinicio(b.f, R[0], m.vetuletek.Egy(0));
    for (size_t i = 0; i < m.vetuletek.size(); ++i) {
      ASSERT_TRUE(m.vetuletek.Van(i)) << m.vetuletek.Ok(i);
      ASSERT_EQ(m.vetuletek.KulcsDb(i), 1u);
      ASSERT_EQ(m.vetuletek.FedesDb(i), 1u);
    }
    munka[k] = m.munkak.vetuletek;
    EXPECT_LE(munka[k], 64 * uint64_t(n)) << n;
  }
  EXPECT_LE(munka[1], 2 * munka[0] + 64);
}

// nestlost: the wide sub-schema L1..Ln holds no right side, the line
// L1->Y1,L2-Y2,... nests its left sides. Its names are on no right side,
// so each is in its key with no closure of the others: linear in n, where
// a closure per name cost n^2. Its one key is all of it; its cover, none.
TEST(Vetulet, BcnfbenJobbOldalNelkul) {
  uint64_t munka[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const int n = 2000 << k;
    const auto [r, d] = NovoBalSor(n);
    Bemenet b(r, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    ASSERT_EQ(m.normalformak[0].bcnf, Ertek::kIgen);
    const fuggoseg::Vetulet& v = m.vetuletek.Egy(0);
    ASSERT_TRUE(v.van) << v.ok;
    ASSERT_EQ(v.kulcsok.size(), 1u);
    EXPECT_EQ(v.kulcsok[0], Reszsemak(b.f)[0]);
    EXPECT_TRUE(v.fedes.empty());
    munka[k] = m.munkak.vetuletek;
    EXPECT_LE(munka[k], 16 * uint64_t(n)) << n;
  }
  EXPECT_LE(munka[1], 2 * munka[0] + 64);
}

struct Futas {
  fuggoseg::VetuletTar v;
  uint64_t munka = 0;
};

// The projections with no sub-schema known in BCNF, those of more than
// `nevKorlat` names past the subset method.
Futas Vetit(const Feladat& f, const std::vector<std::vector<Id>>& R, size_t nevKorlat) {
  const fuggoseg::Fuggosegek d = fuggoseg::Fuggosegei(f);
  const std::vector<uint32_t> szint = fuggoseg::Szintek(d, f.nevek.size());
  fuggoseg::Lezaro L(d, f.nevek.size());
  L.SzintekKel(&szint);
  const fuggoseg::Fedes G = fuggoseg::MinimalisFedes(f, nullptr, true);
  Futas e;
  e.v = fuggoseg::Vetuletek(d, L, szint, fuggoseg::IdSorok(R), {}, fuggoseg::kVetuletMunka, e.munka,
                            &G.b, nevKorlat);
  return e;
}

// Past the subset method, a sub-schema closed under F is projected from
// F's minimal cover: keys and cover as the definitions give them, on
// closures of random sets (closed) and random sets (mostly not, and then
// not decided, for the names' bound). A member marked as extending the
// one before holds that one's left side first.
TEST(Vetulet, ZartReszsemaMintADefinicio) {
  Veletlen v(20270104);
  int zartak = 0, nyitottak = 0, hivatkozok = 0;
  for (int eset = 0; eset < 1500; ++eset) {
    Bemenet b = VeletlenTerv(v);
    SCOPED_TRACE("case " + std::to_string(eset));
    std::vector<std::vector<Id>> R;
    std::vector<uint8_t> zart;
    const int db = v.Egesz(1, 4);
    for (int k = 0; k < db; ++k) {
      Halmaz X;
      for (Id x = 0; x < b.f.nevek.size(); ++x)
        if (v.Esely(30)) X.insert(x);
      if (v.Esely(70)) X = Lezart(b.f, X);
      if (X.empty() || X.size() > 12) continue;
      std::vector<Id> Ri(X.begin(), X.end());
      v.Kever(Ri);
      zart.push_back(Lezart(b.f, X) == X);
      R.push_back(Ri);
    }
    const Futas e = Vetit(b.f, R, 0);
    ASSERT_EQ(e.v.size(), R.size());
    for (size_t i = 0; i < R.size(); ++i) {
      SCOPED_TRACE("sub-schema " + std::to_string(i));
      if (!zart[i]) {
        ++nyitottak;
        ASSERT_FALSE(e.v.Van(i));
        EXPECT_EQ(e.v.Ok(i),
                  std::to_string(R[i].size()) + " names, above the limit of 0 for " + "projecting");
        continue;
      }
      ++zartak;
      const fuggoseg::Vetulet p = e.v.Egy(i);
      MintADefinicio(b.f, R[i], p);
      for (size_t t = 0; t < p.fedes.size(); ++t) {
        if (!e.v.Elozobol(i, t)) continue;
        ++hivatkozok;
        ASSERT_GT(t, 0u);
        const std::vector<Id>&elozo = p.fedes[t - 1].bal, &ez = p.fedes[t].bal;
        ASSERT_LE(elozo.size(), ez.size());
        EXPECT_TRUE(std::equal(elozo.begin(), elozo.end(), ez.begin()));
      }
    }
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_GT(zartak, 1000);
  EXPECT_GT(nyitottak, 500);
  EXPECT_GT(hivatkozok, 100);
}

// nested: one sub-schema L1..Ln,Y1..Yn, the line L1->Y1,L2-Y2,... It is U,
// closed: its keys are U's and its cover F's minimal cover, each member
// but the first the one before it and one more name, held in n names, not
// n^2/2, at a cost linear in n.
TEST(Vetulet, ZartBeagyazottSor) {
  uint64_t munka[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    const int n = 2000 << k;
    std::string r, d;
    for (int i = 1; i <= n; ++i) r += "L" + std::to_string(i) + ",";
    for (int i = 1; i <= n; ++i) {
      r += "Y" + std::to_string(i) + (i < n ? "," : "");
      d += (i == 1 ? "L1->Y1" : ",L" + std::to_string(i) + "-Y" + std::to_string(i));
    }
    Bemenet b({r}, {d});
    const Minoseg m = fuggoseg::Minosit(b.f);
    const fuggoseg::VetuletTar& v = m.vetuletek;
    ASSERT_TRUE(v.Van(0)) << v.Ok(0);
    ASSERT_EQ(v.KulcsDb(0), m.kulcsok.size());
    for (size_t j = 0; j < m.kulcsok.size(); ++j)
      EXPECT_EQ(std::vector<Id>(v.Eleje(v.Kulcs(0, j)), v.Vege(v.Kulcs(0, j))), m.kulcsok[j]);
    ASSERT_EQ(v.FedesDb(0), size_t(n));
    for (size_t t = 0; t < v.FedesDb(0); ++t) {
      const auto& g = v.Fedes(0, t);
      ASSERT_EQ(g.bal.db, t + 1);
      ASSERT_EQ(b.f.nevek[g.jobb], "Y" + std::to_string(t + 1));
      ASSERT_EQ(b.f.nevek[*(v.Vege(g.bal) - 1)], "L" + std::to_string(t + 1));
      ASSERT_EQ(v.Elozobol(0, t), t != 0);
    }
    EXPECT_LE(v.NevDb(), 2 * uint64_t(n));
    munka[k] = m.munkak.vetuletek;
    EXPECT_LE(munka[k], 64 * uint64_t(n)) << n;
  }
  EXPECT_LE(munka[1], 2 * munka[0] + 64);
  // 13 pairs that give each other, closed: 2^13 keys, past the listing's
  // bound, so not decided, and why.
  {
    std::string R;
    Lista d;
    for (int i = 0; i < 13; ++i) {
      const std::string a = "A" + std::to_string(i), c = "B" + std::to_string(i);
      R += (i ? "," : "") + a + "," + c;
      d.push_back(a + "->" + c);
      d.push_back(c + "->" + a);
    }
    Bemenet b({R}, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    ASSERT_FALSE(m.vetuletek.Van(0));
    EXPECT_EQ(m.vetuletek.Ok(0).rfind(
                  "closed under the dependencies, but the listing of its keys stopped: ", 0),
              0u)
        << m.vetuletek.Ok(0);
  }
  // At n = 3 checked against the definitions.
  Bemenet b({"L1,L2,L3,Y1,Y2,Y3"}, {"L1->Y1,L2-Y2,L3-Y3"});
  MintADefinicio(b.f, Reszsemak(b.f)[0], Vetit(b.f, Reszsemak(b.f), 0).v.Egy(0));
}

// The projections lie in shared arrays: a member whose left side is a key
// of its sub-schema, or the left side of the member before it, holds no
// names of its own, and sub-schemas not decided for one reason keep its
// text once.
TEST(Vetulet, TarHelye) {
  struct Eset {
    const char* mi;
    Lista r, d;                    // one sub-schema; `i` in a name stands for its number
    size_t nevek, kulcsok, tagok;  // per sub-schema
  };
  std::string B;
  for (int j = 1; j <= 25; ++j) B += ",Bi_" + std::to_string(j);
  const std::vector<Eset> esetek{
      {"one key, one member", {"Ki,Bi"}, {"Ki->Bi"}, 1, 1, 1},
      {"one key, two members", {"Ki,Bi,Ci"}, {"Ki->Bi,Ci"}, 1, 1, 2},
      {"two keys", {"Ai,Bi"}, {"Ai->Bi", "Bi->Ai"}, 2, 2, 2},
      {"a chain", {"Ki,Bi,Ci"}, {"Ki->Bi", "Bi->Ci"}, 2, 1, 2},
      {"wide, in BCNF, from its key", {"Ki" + B}, {"Ki->" + B.substr(1)}, 1, 1, 25},
  };
  auto csere = [](std::string s, int i) {
    for (size_t p; (p = s.find('i')) != std::string::npos;) s.replace(p, 1, std::to_string(i));
    return s;
  };
  constexpr int n = 200;
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.mi);
    Lista r, d;
    for (int i = 0; i < n; ++i) {
      for (const auto& x : e.r) r.push_back(csere(x, i));
      for (const auto& x : e.d) d.push_back(csere(x, i));
    }
    Bemenet b(r, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    const fuggoseg::VetuletTar& v = m.vetuletek;
    ASSERT_EQ(v.size(), size_t{n});
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(v.Van(i)) << v.Ok(i);
      ASSERT_EQ(v.KulcsDb(i), e.kulcsok);
      ASSERT_EQ(v.FedesDb(i), e.tagok);
    }
    const auto R = Reszsemak(b.f);
    if (R[0].size() <= 8)
      MintADefinicio(b.f, R[0], v.Egy(0));
    else
      TagonkentJo(b.f, R[0], v.Egy(0));
    EXPECT_EQ(v.NevDb(), n * e.nevek);
    // A name 4 bytes, a key 8, a member 12, a sub-schema 8; twice that at
    // most, as the arrays grow.
    EXPECT_LE(v.Bajt(), 2 * n * (4 * e.nevek + 8 * e.kulcsok + 12 * e.tagok + 8));
  }
  // Not in BCNF, past the names' bound and not closed (C->D leaves it),
  // each for the same reason.
  std::string N;
  for (int j = 1; j <= 19; ++j) N += ",N" + std::to_string(j);
  Lista r(n, "A,B,C" + N);
  Bemenet b(r, {"A->B", "B->C", "C->D"});
  const Minoseg m = fuggoseg::Minosit(b.f);
  for (int i = 0; i < n; ++i) {
    ASSERT_FALSE(m.vetuletek.Van(i));
    ASSERT_EQ(m.vetuletek.Ok(i), "22 names, above the limit of 20 for projecting");
  }
  EXPECT_EQ(m.vetuletek.NevDb(), 0u);
  EXPECT_LE(m.vetuletek.Bajt(), size_t{40} * n);
}

}  // namespace
}  // namespace minoseg_teszt
