// The repair's sub-schemas shown in BCNF by their group alone: against the
// definitions on small inputs, on the cases each condition guards, and in
// the work they save on a line whose left side grows.
#include "javitas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "feladat.h"
#include "futtato.h"
#include "lezaro.h"
#include "magyarazat.h"
#include "minoseg.h"
#include "normalforma.h"
#include "olvasott.h"

namespace {

using fuggoseg::Id;
using Ertek = fuggoseg::Minoseg::Ertek;

using teszt::Olvasva;

// BCNF and 3NF of S under F, from the definitions: every subset's closure.
struct Definicio {
  bool bcnf = true, harmadik = true;
};

Definicio Definiciobol(const fuggoseg::Feladat& f, const std::vector<Id>& S) {
  const size_t r = S.size();
  auto lezar = [&](uint32_t X) {
    std::vector<uint8_t> z(f.nevek.size(), 0);
    for (size_t i = 0; i < r; ++i)
      if (X >> i & 1) z[S[i]] = 1;
    for (bool valt = true; valt;) {
      valt = false;
      for (const fuggoseg::Feladat::Fugg& g : f.F) {
        bool bent = true;
        for (const Id* p = f.BalEleje(g); p != f.BalVege(g) && bent; ++p) bent = z[*p] != 0;
        if (bent && !z[g.jobb]) z[g.jobb] = valt = true;
      }
    }
    uint32_t c = 0;
    for (size_t i = 0; i < r; ++i)
      if (z[S[i]]) c |= 1u << i;
    return c;
  };
  const uint32_t teljes = (1u << r) - 1;
  std::vector<uint32_t> c(size_t{1} << r);
  for (uint32_t X = 0; X <= teljes; ++X) c[X] = lezar(X);
  // Prime: in a superkey none of whose proper parts is one.
  uint32_t prim = 0;
  for (uint32_t X = 0; X <= teljes; ++X) {
    if (c[X] != teljes) continue;
    bool minimalis = true;
    for (size_t i = 0; i < r && minimalis; ++i)
      if (X >> i & 1) minimalis = c[X & ~(1u << i)] != teljes;
    if (minimalis) prim |= X;
  }
  Definicio d;
  for (uint32_t X = 0; X <= teljes; ++X) {
    if (c[X] == teljes) continue;
    const uint32_t uj = c[X] & ~X;
    if (uj != 0) d.bcnf = false;
    if ((uj & ~prim) != 0) d.harmadik = false;
  }
  return d;
}

struct Eredmeny {
  fuggoseg::Feladat f;
  fuggoseg::Javitas j;
  std::vector<std::vector<Id>> semak;
};

Eredmeny Javitva(const std::string& be) {
  Eredmeny e{Olvasva(be), {}, {}};
  e.j = fuggoseg::Javit(e.f, fuggoseg::Magyaraz(e.f), fuggoseg::Minosit(e.f));
  e.semak.resize(e.j.semak.Db());
  for (size_t r = 0; r < e.semak.size(); ++r) e.j.semak.Olvas(r, e.j.elotagok, e.semak[r]);
  return e;
}

std::string Nevei(const Eredmeny& e, size_t r) {
  std::string s;
  for (Id x : e.semak[r]) s += (s.empty() ? "" : ",") + std::string(e.f.nevek[x]);
  return s;
}

// Small random inputs, lines whose left side grows and empty names among
// them: every answer the repair gives agrees with the definitions,
// and each sub-schema shown in BCNF by its group is so.
TEST(Javitas, CsoportbolBcnfDefinicioSzerint) {
  std::mt19937 gen(20270104);
  auto egesz = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
  size_t csoportbol = 0, tesztelt = 0;
  for (int eset = 0; eset < 3000; ++eset) {
    const int k = egesz(3, 10);
    auto nev = [&] { return std::string(1, static_cast<char>('A' + egesz(0, k - 1))); };
    std::string be;
    for (int r = egesz(1, 5); r > 0; --r) {
      std::string s = nev();
      for (int t = egesz(0, 3); t > 0; --t) s += "," + nev();
      be += s + "\n";
    }
    be += "\n";
    for (int d = egesz(1, 7); d > 0; --d) {
      const int mi = egesz(1, 20);
      std::string s;
      if (mi <= 6) {
        s = nev() + "->" + nev();
        for (int t = egesz(1, 6); t > 0; --t) s += "," + nev() + "-" + nev();
      } else if (mi == 7) {
        s = "->" + nev();
      } else {
        s = nev();
        for (int t = egesz(0, 2); t > 0; --t) s += "," + nev();
        s += "->" + nev();
        for (int t = egesz(0, 2); t > 0; --t) s += "," + nev();
      }
      be += s + "\n";
    }
    const Eredmeny e = Javitva(be);
    ASSERT_EQ(e.j.normalformak.size(), e.semak.size()) << be;
    ASSERT_EQ(e.j.csoportbolBcnf.size(), e.semak.size()) << be;
    for (size_t r = 0; r < e.semak.size(); ++r) {
      const Definicio d = Definiciobol(e.f, e.semak[r]);
      const fuggoseg::Minoseg::Normalforma& nf = e.j.normalformak[r];
      if (e.j.csoportbolBcnf[r]) {
        ++csoportbol;
        EXPECT_TRUE(d.bcnf) << be << Nevei(e, r);
        EXPECT_EQ(nf.bcnf, Ertek::kIgen) << be << Nevei(e, r);
      } else {
        ++tesztelt;
      }
      if (nf.bcnf != Ertek::kIsmeretlen) {
        EXPECT_EQ(nf.bcnf == Ertek::kIgen, d.bcnf) << be << Nevei(e, r);
      }
      if (nf.harmadik != Ertek::kIsmeretlen) {
        EXPECT_EQ(nf.harmadik == Ertek::kIgen, d.harmadik) << be << Nevei(e, r);
      }
    }
  }
  // Both ways are taken often enough to mean something.
  EXPECT_GT(csoportbol, 500u);
  EXPECT_GT(tesztelt, 500u);
}

// Each condition on its own: a left side's name on a right side (in the
// line's shared prefix, or not), a right side that another dependency
// gives too; and the line that needs none of them.
TEST(Javitas, CsoportbolBcnfFeltetelek) {
  struct Eset {
    const char* mi;
    std::string be;
    std::vector<std::string> semak;   // the repair's sub-schemas
    std::vector<int> csoportbol;      // per sub-schema: shown by its group
    std::vector<std::string> formak;  // per sub-schema: "BCNF", "3NF" or "-"
  } esetek[] = {
      {"a growing line",
       "L1,L2,L3\nY1\nY2\nY3\n\nL1->Y1,L2-Y2,L3-Y3\n",
       {"L1,Y1", "L1,L2,Y2", "L1,L2,L3,Y3"},
       {1, 1, 1},
       {"BCNF", "BCNF", "BCNF"}},
      {"a name of the shared prefix derived within the group",
       "L1,L2,L3\nY1\nY2\nY3\n\nL1->Y1,L2-Y2,L3-Y3\nY3->L3\n",
       {"L1,Y1", "L1,L2,Y2", "L1,L2,L3,Y3"},
       {1, 1, 0},
       {"BCNF", "BCNF", "3NF"}},
      {"a name of its own left side derived", "A,B\nC\n\nA,B->C\nC->A\n", {"A,B,C"}, {0}, {"3NF"}},
      {"a right side another dependency gives", "A\nB\nC\n\nA->B,C\nB->C\n", {"A,B,C"}, {0}, {"-"}},
  };
  for (const Eset& es : esetek) {
    const Eredmeny e = Javitva(es.be);
    std::vector<std::string> semak, formak;
    std::vector<int> csoportbol;
    for (size_t r = 0; r < e.semak.size(); ++r) {
      semak.push_back(Nevei(e, r));
      csoportbol.push_back(e.j.csoportbolBcnf[r]);
      const fuggoseg::Minoseg::Normalforma& nf = e.j.normalformak[r];
      formak.push_back(nf.bcnf == Ertek::kIgen       ? "BCNF"
                       : nf.harmadik == Ertek::kIgen ? "3NF"
                                                     : "-");
    }
    EXPECT_EQ(semak, es.semak) << es.mi;
    EXPECT_EQ(csoportbol, es.csoportbol) << es.mi;
    EXPECT_EQ(formak, es.formak) << es.mi;
  }
}

// Lines whose left side grows past what the search takes (20 names),
// beside dependencies into and out of it: where the full test, handed
// every sub-schema, decides one shown in BCNF by its group, it agrees.
TEST(Javitas, CsoportbolBcnfSzelesekTeljesTesztSzerint) {
  std::mt19937 gen(4012027);
  auto egesz = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
  size_t dontott = 0;
  for (int eset = 0; eset < 200; ++eset) {
    const int n = egesz(20, 40);
    auto L = [&] { return "L" + std::to_string(egesz(1, n)); };
    auto Y = [&] { return "Y" + std::to_string(egesz(1, n)); };
    std::string be = "L1";
    for (int i = 2; i <= n; ++i) be += ",L" + std::to_string(i);
    be += "\n";
    for (int i = 1; i <= n; ++i) be += "Y" + std::to_string(i) + "\n";
    be += "\nL1->Y1";
    for (int i = 2; i <= n; ++i) be += ",L" + std::to_string(i) + "-Y" + std::to_string(i);
    be += "\n";
    for (int k = egesz(0, 3); k > 0; --k) {
      const int mi = egesz(1, 3);
      be += (mi == 1 ? Y() + "->" + L() : mi == 2 ? L() + "->" + Y() : Y() + "->" + Y()) + "\n";
    }
    const Eredmeny e = Javitva(be);
    const fuggoseg::Fuggosegek d = fuggoseg::Fuggosegei(e.f);
    const std::vector<uint32_t> szint = fuggoseg::Szintek(d, e.f.nevek.size());
    fuggoseg::Lezaro L0(d, e.f.nevek.size());
    L0.SzintekKel(&szint);
    fuggoseg::NormalformaMunka w;
    const auto teljes =
        fuggoseg::Normalformak(d, L0, e.f.nevek.size(), szint, fuggoseg::IdSorok(e.semak),
                               uint64_t{1} << 24, uint64_t{1} << 20, w);
    for (size_t r = 0; r < e.semak.size(); ++r) {
      if (!e.j.csoportbolBcnf[r]) continue;
      EXPECT_EQ(e.j.normalformak[r].bcnf, Ertek::kIgen) << be << Nevei(e, r);
      if (teljes[r].bcnf == Ertek::kIsmeretlen) continue;
      ++dontott;
      EXPECT_EQ(teljes[r].bcnf, Ertek::kIgen) << be << Nevei(e, r);
      EXPECT_EQ(teljes[r].harmadik, Ertek::kIgen) << be << Nevei(e, r);
    }
  }
  EXPECT_GT(dontott, 1000u);
}

std::string Fesu(int n) {
  std::string r = "L1", d = "L1->Y1";
  for (int i = 2; i <= n; ++i) r += ",L" + std::to_string(i);
  r += "\n";
  for (int i = 1; i <= n; ++i) r += "Y" + std::to_string(i) + "\n";
  for (int i = 2; i <= n; ++i) d += ",L" + std::to_string(i) + "-Y" + std::to_string(i);
  return r + "\n" + d + "\n";
}

// The line L1->Y1,L2-Y2,... with [L1..Ln] and one-name [Yi]: its n groups,
// n^2/2 names together, are shown in BCNF without being read out or
// tested, so what the normal forms cost doubles with n.
TEST(Javitas, CsoportbolBcnfMunka) {
  uint64_t munka[2], nevek[2];
  for (int k = 0; k < 2; ++k) {
    const int n = 1000 << k;
    const Eredmeny e = Javitva(Fesu(n));
    ASSERT_EQ(e.semak.size(), static_cast<size_t>(n));
    const fuggoseg::Javitas::Munkak& w = e.j.munkak;
    munka[k] = w.normalformak + w.nfBalok + w.nfJobbok;
    nevek[k] = w.nfNevek;
    EXPECT_LE(munka[k], 8u * static_cast<uint64_t>(n)) << n;
    EXPECT_LE(nevek[k], 2u * static_cast<uint64_t>(n)) << n;
    EXPECT_LE(w.epites, 32u * static_cast<uint64_t>(n)) << n;
    for (const auto& nf : e.j.normalformak) ASSERT_EQ(nf.bcnf, Ertek::kIgen);
  }
  EXPECT_LE(munka[1], 2 * munka[0] + 8);
  EXPECT_LE(nevek[1], 2 * nevek[0] + 8);
}

}  // namespace
