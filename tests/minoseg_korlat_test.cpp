// The quality searches' limits, each at its boundary, and the work they
// count: the early stops of the searches pinned, and the natural designs
// answered with work linear in the input.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fedes.h"
#include "javitas.h"
#include "jelentes_minoseg.h"
#include "kulcsok.h"
#include "magyarazat.h"
#include "minoseg.h"
#include "minoseg_seged.h"
#include "normalforma.h"
#include "tablo.h"
#include "vetulet.h"

namespace minoseg_teszt {
namespace {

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
  const std::string k = sor("the key, its splits and tests together");
  EXPECT_NE(k.find("| " + kulcs + " dependency visits"), std::string::npos) << k;
  EXPECT_NE(k.find(kulcsEgyseg), std::string::npos) << k;
  EXPECT_NE(sor("normal forms, exact by enumeration of subsets").find("at most " + nevek + " "),
            std::string::npos);
  const std::string balok = szam(fuggoseg::kBalokMunka) + " names and dependency visits",
                    balokEgyseg = std::to_string(fuggoseg::kBalokEgysegenkent) + " per unit";
  const std::string b = sor("normal forms by the left sides within a sub-schema, all together");
  EXPECT_NE(b.find("| " + balok + ", plus " + balokEgyseg), std::string::npos) << b;
  EXPECT_NE(man.find("within " + balok + " plus " + balokEgyseg + " of input"), std::string::npos);
  EXPECT_NE(sor("the counterexample").find("| " + ellenpelda + " cells"), std::string::npos);
  EXPECT_NE(man.find("limit of " + chase + " tableau cells and row keys, or " + chaseEgyseg),
            std::string::npos);
  EXPECT_NE(man.find("within " + nf + " dependency visits " + nfEgyseg), std::string::npos);
  EXPECT_NE(man.find("of at most " + nevek + " distinct"), std::string::npos);
  EXPECT_NE(man.find("(above " + ellenpelda + " cells,"), std::string::npos);
  // The repair's and the derivations' bounds.
  const std::string jav = sor("the repair made smaller, all its tests together"),
                    lev = sor("the violations' derivations, all together");
  EXPECT_NE(
      jav.find("| " + szam(fuggoseg::kJavitasMunka) + " names and dependencies looked at, plus " +
               std::to_string(fuggoseg::kJavitasEgysegenkent) + " per unit"),
      std::string::npos)
      << jav;
  EXPECT_NE(
      lev.find("| " + szam(fuggoseg::kLevezetesMunka) + " names and dependencies looked at, plus " +
               std::to_string(fuggoseg::kLevezetesEgysegenkent) + " per unit"),
      std::string::npos)
      << lev;
  EXPECT_NE(man.find("look at " + szam(fuggoseg::kJavitasMunka) + " names and dependencies plus " +
                     std::to_string(fuggoseg::kJavitasEgysegenkent) + " per unit of input"),
            std::string::npos);
  EXPECT_NE(man.find("past " + szam(fuggoseg::kLevezetesMunka) +
                     " names and dependencies looked at plus " +
                     std::to_string(fuggoseg::kLevezetesEgysegenkent) + " per unit of input"),
            std::string::npos);
  // The listing of all keys, the projections and the minimal cover: the
  // README's rows, and the methods' page, which states them in its prose.
  const std::string kulcsok = szam(fuggoseg::kKulcsokKorlat),
                    kulcsokMunka = szam(fuggoseg::kKulcsokMunka) + " dependencies and names",
                    kulcsokEgyseg = std::to_string(fuggoseg::kKulcsokEgysegenkent) + " per unit",
                    vetuletNevek = std::to_string(fuggoseg::kVetuletKorlat) + " ",
                    vetuletMunka = szam(fuggoseg::kVetuletMunka) + " dependency visits plus " +
                                   std::to_string(fuggoseg::kVetuletEgysegenkent) + " per unit",
                    fedes = "hold at most " + szam(fuggoseg::kFedesMunka) + " names in all",
                    fedesEgyseg = "plus " + std::to_string(fuggoseg::kFedesEgysegenkent) +
                                  " per unit of input as its lines";
  const std::string ks = sor("all keys");
  EXPECT_NE(ks.find("| " + kulcsok + " keys, or " + kulcsokMunka), std::string::npos) << ks;
  EXPECT_NE(ks.find("plus " + kulcsokEgyseg), std::string::npos) << ks;
  const std::string vs = sor("each sub-schema's cover and keys");
  EXPECT_NE(vs.find("| " + vetuletNevek + "distinct names"), std::string::npos) << vs;
  EXPECT_NE(vs.find(vetuletMunka), std::string::npos) << vs;
  // The floor beside the pool, and the part of F it is spent on.
  const std::string padlo = "floor of its own of 2^r × (s + r) visits",
                    resz = "found within " + szam(fuggoseg::kVetuletResz) + " looks",
                    bcnfKulcsok =
                        "(covered from its keys, at most " + szam(fuggoseg::kKulcsokKorlat) + ")";
  EXPECT_NE(vs.find(padlo), std::string::npos) << vs;
  EXPECT_NE(vs.find(resz), std::string::npos) << vs;
  EXPECT_NE(vs.find(bcnfKulcsok), std::string::npos) << vs;
  const std::string fs = sor("the minimal cover");
  EXPECT_NE(fs.find(fedes), std::string::npos) << fs;
  EXPECT_NE(fs.find(fedesEgyseg), std::string::npos) << fs;
  std::string modszerek = olvas("docs/methods.md");
  std::replace(modszerek.begin(), modszerek.end(), '\n', ' ');
  // Its list items' lines are indented.
  modszerek.erase(std::unique(modszerek.begin(), modszerek.end(),
                              [](char a, char b) { return a == ' ' && b == ' '; }),
                  modszerek.end());
  for (const std::string& d : {modszerek, man}) {
    EXPECT_NE(d.find("stops past " + kulcsok + " keys, or once its closures have looked at " +
                     kulcsokMunka + " plus " + kulcsokEgyseg),
              std::string::npos);
  }
  EXPECT_NE(modszerek.find("Up to " + std::to_string(fuggoseg::kVetuletKorlat) +
                           " names; the closures together may look at " +
                           szam(fuggoseg::kVetuletMunka) + " dependencies plus " +
                           std::to_string(fuggoseg::kVetuletEgysegenkent) + " per unit"),
            std::string::npos);
  EXPECT_NE(man.find("for at most " + std::to_string(fuggoseg::kVetuletKorlat) +
                     " names, and within " + vetuletMunka),
            std::string::npos);
  EXPECT_NE(man.find(resz + ", with a floor of its own of 2^r \\(mu (s + r) visits"),
            std::string::npos);
  EXPECT_NE(man.find("(at most " + szam(fuggoseg::kKulcsokKorlat) + " of them)"),
            std::string::npos);
  EXPECT_NE(modszerek.find("floor of its own of 2^r × (s + r) dependency visits"),
            std::string::npos);
  EXPECT_NE(modszerek.find("looked for with at most " + szam(fuggoseg::kVetuletResz) + " looks"),
            std::string::npos);
  for (const std::string& d : {modszerek, man}) {
    EXPECT_NE(d.find(fedes), std::string::npos);
    EXPECT_NE(d.find(fedesEgyseg), std::string::npos);
  }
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
  EXPECT_EQ(m.normalformak[0].Ok(),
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

// A sub-schema that runs out of its share leaves nothing behind for the
// next: at every limit, each sub-schema decided has its verdict without a
// limit. The first needs the search, each of its closures walking a chain
// of 30, and it can run out on its very last set. A's closure in the
// second, which is cheap, reaches S of the first and B, which breaks both
// forms; P->D puts D below S in the levels, so that the second's closures
// look at S at all.
TEST(Minoseg, NormalformaKimerultUtan) {
  Lista d{"P->Q", "P->D", "A->B", "A->S"};
  for (const char* x : {"P", "Q", "S"}) {
    std::string elozo = x;
    for (int i = 0; i < 30; ++i) {
      d.push_back(elozo + "->" + x + std::to_string(i));
      elozo = x + std::to_string(i);
    }
  }
  Bemenet b({"P,Q,S", "A,B,D"}, d);
  const Minoseg teljes = fuggoseg::Minosit(b.f);
  ASSERT_EQ(teljes.normalformak.size(), 2u);
  EXPECT_EQ(teljes.normalformak[1].bcnf, Ertek::kNem);
  EXPECT_EQ(teljes.normalformak[1].harmadik, Ertek::kNem);
  int elsoKimerult = 0;
  for (uint64_t korlat = 1; korlat <= 2 * teljes.munkak.normalformak + 20; ++korlat) {
    const Minoseg m = fuggoseg::Minosit(b.f, {0, korlat});
    SCOPED_TRACE("limit " + std::to_string(korlat));
    for (size_t i = 0; i < 2; ++i) {
      const Minoseg::Normalforma& nf = m.normalformak[i];
      if (nf.bcnf == Ertek::kIsmeretlen) continue;
      EXPECT_EQ(nf.bcnf, teljes.normalformak[i].bcnf) << i;
      EXPECT_EQ(nf.harmadik, teljes.normalformak[i].harmadik) << i;
    }
    elsoKimerult += m.normalformak[0].bcnf == Ertek::kIsmeretlen &&
                    m.normalformak[1].bcnf != Ertek::kIsmeretlen;
  }
  EXPECT_GT(elsoKimerult, 0);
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

// The key search's counted work, by hand, and its limit at that count: a
// split of a component counts each node it reaches (a name, a group) with
// its edges; a test counts each name handed to it, each entering name's
// groups, a group's own left names when the test first meets it, and a
// fired group's right sides. In the second case a test keeps its name, in
// the third one drops it.
TEST(Minoseg, KulcsMunkaja) {
  struct Eset {
    Lista r, d, kulcs;
    uint64_t munka;
  };
  const Eset esetek[] = {
      // One component of 8 nodes, 2 each; A gives all.
      {{"A,B,C,D"}, {"A->B", "B->C", "C->D", "D->A"}, {"A"}, 16},
      // The component: A 2, B 2, C 3, and 2 for each group (13). A is added
      // and gives nothing: the rest splits (11), B added gives all. A's test
      // hands B over (1), which enters A,B->C (1), which lacks A and B (2).
      // A stays; the listing then puts the shorter key C first.
      {{"A,B,C"}, {"A,B->C", "C->A", "C->B"}, {"C"}, 28},
      // The component: A 2, B 3, C 2, the groups 2 each (13). A is added:
      // the rest splits (11), and B added gives all. A's test hands B over
      // (1), which enters its two groups (2); B->A lacks B (1), fires (1),
      // and A enters: A drops.
      {{"A,B,C"}, {"B->A", "A,C->B", "B->C"}, {"B"}, 29},
      // Nothing to split: the underivable A gives all.
      {{"A,B,C"}, {"A->B", "B->C"}, {"A"}, 0},
  };
  for (const Eset& e : esetek) {
    Bemenet b(e.r, e.d);
    Minoseg m = fuggoseg::Minosit(b.f);
    EXPECT_TRUE(m.kulcsOk.empty()) << e.munka;
    EXPECT_EQ(b.Nevek(m.kulcs), e.kulcs) << e.munka;
    EXPECT_EQ(m.munkak.kulcs, e.munka) << e.r[0];
    if (e.munka < 2) continue;  // a limit of 0 is the default
    m = fuggoseg::Minosit(b.f, {0, 0, e.munka});
    EXPECT_TRUE(m.kulcsOk.empty()) << e.munka;
    m = fuggoseg::Minosit(b.f, {0, 0, e.munka - 1});
    EXPECT_FALSE(m.kulcsOk.empty()) << e.munka;
    Ellenoriz(b.f, m);
  }
}

// The key listing's counted work, by hand, and its limit at that count:
// each candidate superkey counts its names, each name handed to a closure
// that shrinks it counts 1, and the closure counts what it looks at.
TEST(Minoseg, MindenKulcsMunkaja) {
  struct Eset {
    Lista r, d;
    std::vector<Lista> kulcsok;
    uint64_t munka;
  };
  const Eset esetek[] = {
      // From the key A: B->A makes the candidate B (1), a key; from B,
      // A->B makes A (1), seen already. No closure: each is one name.
      {{"A,B"}, {"A->B", "B->A"}, {{"A"}, {"B"}}, 2},
      // From A,B: C->A makes B,C (2); C's test hands B to a closure (1),
      // which looks at B's one dependency (1): C stays. From B,C: A,B->C
      // makes A,B (2); A's test hands B over (1+1). B is on no right side
      // and is never tested.
      {{"A,B,C"}, {"C->A", "A,B->C"}, {{"A", "B"}, {"B", "C"}}, 8},
  };
  for (const Eset& e : esetek) {
    Bemenet b(e.r, e.d);
    Minoseg m = fuggoseg::Minosit(b.f);
    EXPECT_EQ(m.kulcsokOk, "") << e.munka;
    std::vector<Lista> kulcsok;
    for (const auto& K : m.kulcsok) kulcsok.push_back(b.Nevek(K));
    EXPECT_EQ(kulcsok, e.kulcsok) << e.munka;
    EXPECT_EQ(m.munkak.kulcsok, e.munka) << e.r[0];
    fuggoseg::Korlatok k;
    k.kulcsokMunka = e.munka;
    m = fuggoseg::Minosit(b.f, k);
    EXPECT_EQ(m.kulcsokOk, "") << e.munka;
    EXPECT_EQ(m.kulcsok.size(), e.kulcsok.size()) << e.munka;
    k.kulcsokMunka = e.munka - 1;
    m = fuggoseg::Minosit(b.f, k);
    EXPECT_EQ(m.kulcsokOk, "the listing reached its limit of " + std::to_string(e.munka - 1) +
                               " dependency visits and names")
        << e.munka;
  }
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
  // No sub-schema is a superkey, so the join is known lossy unchased:
  // chased here all the same, for its limit.
  fuggoseg::Korlatok teljes, alap;
  teljes.cella = size_t{1} << 30;
  teljes.szuperkulcsNelkul = alap.szuperkulcsNelkul = false;
  const Bemenet b0 = bemenet(0);
  const size_t kell0 = fuggoseg::Minosit(b0.f, teljes).munkak.cellak;
  ASSERT_GT(kell0, fuggoseg::kChaseKorlat);
  // need(p) = kell0 + p cells, 3 (units0 + p) allowed.
  const size_t egyseg0 = Egysegek(b0.f);
  const size_t p = (kell0 - 3 * egyseg0 + 1) / 2;
  const Bemenet hatar = bemenet(static_cast<int>(p)), alatta = bemenet(static_cast<int>(p) - 1);
  ASSERT_EQ(fuggoseg::Minosit(hatar.f, teljes).munkak.cellak, kell0 + p);
  ASSERT_EQ(3 * Egysegek(hatar.f), kell0 + p + (kell0 - 3 * egyseg0) % 2);
  Minoseg m = fuggoseg::Minosit(hatar.f, alap);
  EXPECT_TRUE(m.vesztesegOk.empty());
  EXPECT_FALSE(m.vesztesegmentes);
  m = fuggoseg::Minosit(alatta.f, alap);
  EXPECT_FALSE(m.vesztesegOk.empty());
  // Unchased, the same input is decided at once.
  m = fuggoseg::Minosit(alatta.f);
  EXPECT_TRUE(m.vesztesegOk.empty());
  EXPECT_FALSE(m.vesztesegmentes);
  EXPECT_EQ(m.munkak.cellak, 0u);
}

// A row of the chase is distinguished only on its sub-schema's closure, so a
// lossless join has a superkey sub-schema, and a tableau too large to show
// needs no chase without one.
TEST(Minoseg, ChaseSzuperkulcsNelkul) {
  // Small inputs, chased whole: lossless only with a superkey sub-schema.
  std::mt19937 rng(20261220);
  size_t vesztesegmentes = 0;
  for (int k = 0; k < 3000; ++k) {
    const int n = 3 + static_cast<int>(rng() % 4);
    auto nev = [&] { return std::string(1, static_cast<char>('A' + rng() % n)); };
    Lista r, d;
    for (int i = 0, db = 2 + static_cast<int>(rng() % 3); i < db; ++i)
      r.push_back(nev() + "," + nev());
    for (int i = 0, db = 1 + static_cast<int>(rng() % 5); i < db; ++i)
      d.push_back(nev() + (rng() % 2 ? "," + nev() : "") + "->" + nev());
    const Bemenet b(r, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    if (!m.vesztesegmentes) continue;
    ++vesztesegmentes;
    EXPECT_NE(std::find(m.szuperkulcs.begin(), m.szuperkulcs.end(), true), m.szuperkulcs.end())
        << ::testing::PrintToString(r) << ' ' << ::testing::PrintToString(d);
  }
  EXPECT_GT(vesztesegmentes, 100u);
  // [Xi,Y], Xi->Y: preserving, lossy, every Xi in the key; 1,001 rows by
  // 1,001 columns, past the counterexample's limit of cells.
  for (const bool szuperkulcsNelkul : {true, false}) {
    SCOPED_TRACE(szuperkulcsNelkul);
    Lista r, d;
    for (int i = 0; i < 1000; ++i) {
      r.push_back("X" + std::to_string(i) + ",Y");
      d.push_back("X" + std::to_string(i) + "->Y");
    }
    r.emplace_back("Y");
    const Bemenet b(r, d);
    fuggoseg::Korlatok k;
    k.szuperkulcsNelkul = szuperkulcsNelkul;
    const Minoseg m = fuggoseg::Minosit(b.f, k);
    EXPECT_FALSE(m.vesztesegmentes);
    EXPECT_TRUE(m.vesztesegOk.empty());
    EXPECT_FALSE(m.ellenpeldaHiany.empty());
    if (szuperkulcsNelkul)
      EXPECT_EQ(m.munkak.cellak, 0u);
    else
      EXPECT_GT(m.munkak.cellak, 1000u);
  }
}

TEST(Minoseg, KetSorralVeszteseges) {
  // Any closed W: where the two rows call the join lossy, the chase of the
  // whole tableau (small inputs) must agree.
  std::mt19937 rng(20261221);
  size_t veszteseges = 0;
  for (int k = 0; k < 3000; ++k) {
    const int n = 3 + static_cast<int>(rng() % 4);
    auto nev = [&] { return std::string(1, static_cast<char>('A' + rng() % n)); };
    Lista r, d;
    for (int i = 0, db = 2 + static_cast<int>(rng() % 3); i < db; ++i)
      r.push_back(nev() + "," + nev() + (rng() % 2 ? "," + nev() : ""));
    for (int i = 0, db = 1 + static_cast<int>(rng() % 5); i < db; ++i)
      d.push_back(nev() + (rng() % 2 ? "," + nev() : "") + "->" + nev());
    const Bemenet b(r, d);
    const size_t N = b.f.nevek.size();
    const fuggoseg::Fuggosegek fd = fuggoseg::Fuggosegei(b.f);
    std::vector<uint32_t> jel(N, 0);
    std::vector<std::vector<Id>> R;
    for (const auto& rs : b.f.reszsemak)
      R.push_back(fuggoseg::Kulonbozo(rs.nevek, jel, static_cast<uint32_t>(R.size() + 1)));
    fuggoseg::Lezaro L(fd, N);
    L.Kezd();
    for (size_t x = 0; x < N; ++x)
      if (rng() % 3 == 0) L.Hozzaad(static_cast<Id>(x), [](Id) { return false; });
    std::vector<uint8_t> wBen(N, 0);
    for (size_t x = 0; x < N; ++x) wBen[x] = L.Bent(static_cast<Id>(x));
    uint64_t munka = 0;
    if (!fuggoseg::KetSorralVeszteseges(fuggoseg::IdSorok(R), N, wBen, munka)) continue;
    ++veszteseges;
    fuggoseg::Korlatok kk;
    kk.ketSorral = false;
    const Minoseg m = fuggoseg::Minosit(b.f, kk);
    EXPECT_FALSE(m.vesztesegmentes)
        << ::testing::PrintToString(r) << ' ' << ::testing::PrintToString(d);
    EXPECT_TRUE(m.vesztesegOk.empty());
  }
  EXPECT_GT(veszteseges, 300u);
  // A chain from A, and A->Y1..Yn with each Yi a sub-schema of its own: lossy,
  // with [A,C1] a superkey; 1,420 rows by 1,421 columns, past the
  // counterexample's limit of cells, and past the chase's limit of cells.
  // W = cl(C1), the chain, leaves A and each Yi apart.
  for (const bool ketSorral : {true, false}) {
    SCOPED_TRACE(ketSorral);
    const int n = 710;
    Lista r{"A,C1"}, d{"A->C1"};
    for (int i = 1; i < n; ++i) {
      r.push_back("C" + std::to_string(i) + ",C" + std::to_string(i + 1));
      d.push_back("C" + std::to_string(i) + "->C" + std::to_string(i + 1));
    }
    std::string y = "A->";
    for (int i = 1; i <= n; ++i) {
      r.push_back("Y" + std::to_string(i));
      y += (i > 1 ? ",Y" : "Y") + std::to_string(i);
    }
    d.push_back(y);
    const Bemenet b(r, d);
    fuggoseg::Korlatok k;
    k.ketSorral = ketSorral;
    const Minoseg m = fuggoseg::Minosit(b.f, k);
    EXPECT_FALSE(m.vesztesegmentes);
    EXPECT_TRUE(m.szuperkulcs[0]);
    if (ketSorral) {
      EXPECT_TRUE(m.vesztesegOk.empty()) << m.vesztesegOk;
      EXPECT_FALSE(m.ellenpeldaHiany.empty());
      EXPECT_EQ(m.munkak.cellak, 0u);
      // One closure along the chain, and each sub-schema's names once.
      EXPECT_GT(m.munkak.ketSor, 0u);
      EXPECT_LE(m.munkak.ketSor, 4 * Egysegek(b.f));
    } else {
      EXPECT_FALSE(m.vesztesegOk.empty());
      EXPECT_GT(m.munkak.cellak, 65536u);
      EXPECT_EQ(m.munkak.ketSor, 0u);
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
        for (const auto& nf : m.normalformak) EXPECT_NE(nf.bcnf, Ertek::kIsmeretlen) << nf.Ok();
      }
      if (n < 100) {
        EXPECT_TRUE(LepesekJok(b.f, m));
        Ellenoriz(b.f, m);
      }
      if (testing::Test::HasFailure()) return;
    }
}

// The tableau's watches: a row's changed cell keys the row only on the
// groups that its cells watch, in the order of the plain scan, so the chase
// is the same one, cell for cell and row key for row key (the hub T sits
// in most left sides, and lines T,Qi->Pi, which key nothing, make its scan
// long enough to go by the watches; lines with T in a later group, and a
// right side in a later group's watched column, bring groups in while the
// scan is on). On [T,Xi,Yi] with T,Xi->Yi the plain scan looks at n groups
// per row, the watches at one.
TEST(Minoseg, TabloFigyelesekkel) {
  Veletlen v(1712);
  int lassu = 0;
  for (int i = 0; i < 3000; ++i) {
    auto nev = [&] { return std::string(1, static_cast<char>('A' + v.Egesz(0, 7))); };
    auto lista = [&](int also, int felso) {
      std::string s;
      for (int j = v.Egesz(also, felso); j > 0; --j) s += (s.empty() ? "" : ",") + nev();
      return s;
    };
    Lista r, d;
    for (int j = v.Egesz(2, 9); j > 0; --j) r.push_back((v.Esely(70) ? "T," : "") + lista(1, 3));
    for (int j = v.Egesz(6, 24); j > 0; --j) {
      std::string sor = (v.Esely(80) ? "T," : "") + lista(1, 2) + "->" + lista(1, 2);
      if (v.Esely(25)) sor += "," + nev() + "-" + lista(1, 2);
      d.push_back(sor);
    }
    for (int j = 0; j < 32; ++j)
      d.insert(d.begin() + v.Egesz(0, static_cast<int>(d.size())),
               "T,Q" + std::to_string(j) + "->P" + std::to_string(j));
    Bemenet b(r, d);
    SCOPED_TRACE(i);
    const Minoseg m = fuggoseg::Minosit(b.f);
    fuggoseg::Korlatok sima;
    sima.figyeles = false;
    const Minoseg s = fuggoseg::Minosit(b.f, sima);
    ASSERT_EQ(m.munkak.cellak, s.munkak.cellak);
    ASSERT_EQ(m.vesztesegmentes, s.vesztesegmentes);
    ASSERT_EQ(m.vesztesegmentesSor, s.vesztesegmentesSor);
    ASSERT_EQ(m.tablo, s.tablo);
    lassu += m.munkak.tablo < s.munkak.tablo;
    if (i < 300) Ellenoriz(b.f, m);
  }
  EXPECT_GT(lassu, 300) << "the watches were seldom used";
  // The scan's edges, each where the lines G,Qi->Pi, which key nothing,
  // make the scan of G long: its first group, and a group that comes in
  // on the way.
  struct Eset {
    const char* mit;
    Lista r, d;
  };
  const Eset esetek[] = {
      {"[G]'s first group of G, G->F, keys it",
       {"G", "E"},
       {"G->F", "G,F->D", "G,A->F", "H,G->C", "E->A,G-C"}},
      {"while [T,G] is keyed on the groups of G, G->D,H gives it D and H; the later "
       "group D,G->C watches D and keys it in the same scan",
       {"T,D,H", "H,G", "T,G", "L,D"},
       {"T,H->B,G", "G,H->F", "G->D,H", "T,G,B->C", "T,E,G->J", "D,G->C"}},
  };
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.mit);
    Lista d = e.d;
    for (int i = 0; i < 32; ++i) d.push_back("G,Q" + std::to_string(i) + "->P" + std::to_string(i));
    Bemenet b(e.r, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    fuggoseg::Korlatok sima;
    sima.figyeles = false;
    const Minoseg s = fuggoseg::Minosit(b.f, sima);
    EXPECT_EQ(m.munkak.cellak, s.munkak.cellak);
    EXPECT_EQ(m.tablo, s.tablo);
    Ellenoriz(b.f, m);
  }
  Lista r, d;
  const int n = 3000;
  for (int i = 0; i < n; ++i) {
    const std::string x = "X" + std::to_string(i), y = "Y" + std::to_string(i);
    r.push_back("T," + x + "," + y);
    d.push_back("T," + x + "->" + y);
  }
  Bemenet b(r, d);
  const Minoseg m = fuggoseg::Minosit(b.f);
  EXPECT_FALSE(m.vesztesegmentes);
  EXPECT_TRUE(m.vesztesegOk.empty());
  EXPECT_LE(m.munkak.tablo, 4 * Egysegek(b.f));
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
    // A ring of sub-schemas: every one is a superkey, and its closure stops
    // at the one after it, known already, not a lap later at the key.
    Lista gyuru, gyuruF;
    for (int i = 0; i < n; ++i) {
      gyuru.push_back(c("R", i) + "," + c("R", i + 1));
      gyuruF.push_back(c("R", i) + "->" + c("R", i + 1));
    }
    gyuruF.push_back(c("R", n) + "->" + c("R", 0));
    Bemenet b(gyuru, gyuruF);
    const Minoseg m = fuggoseg::Minosit(b.f);
    EXPECT_LE(m.munkak.szuperkulcs, 4 * Egysegek(b.f));
    EXPECT_EQ(static_cast<size_t>(std::count(m.szuperkulcs.begin(), m.szuperkulcs.end(), true)),
              static_cast<size_t>(n));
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

}  // namespace
}  // namespace minoseg_teszt

namespace minoseg_teszt {
namespace {

// k pairs Ai<->Bi and a name C on no right side: 2^k keys, each C and one
// name of every pair. The listing gives all of them up to its bound, with
// work that grows with the keys, not with the subsets; past the bound, and
// past its work limit, what it lists are still keys, and the first key
// stays decided.
TEST(Minoseg, MindenKulcsKetHatvany) {
  auto csalad = [](int k) {
    Lista r{"C"}, d;
    for (int i = 0; i < k; ++i) {
      const std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
      r.push_back(a + "," + b);
      d.push_back(a + "->" + b);
      d.push_back(b + "->" + a);
    }
    return Bemenet(r, d);
  };
  // Each key: C and one of each pair, none twice.
  auto kulcsai = [](const Bemenet& b, const Minoseg& m, int k) {
    std::set<std::vector<Id>> latott;
    for (const auto& K : m.kulcsok) {
      EXPECT_EQ(K.size(), static_cast<size_t>(k) + 1);
      std::set<std::string> parok;
      for (Id x : K) {
        const std::string n(b.f.nevek[x]);
        if (n == "C") continue;
        EXPECT_TRUE(parok.insert(n.substr(1)).second) << n;
      }
      EXPECT_EQ(parok.size(), static_cast<size_t>(k));
      EXPECT_TRUE(latott.insert(K).second);
    }
    EXPECT_FALSE(m.kulcsok.empty());
    if (!m.kulcsok.empty()) {
      EXPECT_EQ(m.kulcs, m.kulcsok.front());
    }
    EXPECT_TRUE(m.kulcsOk.empty());
  };
  uint64_t elozo = 0;
  for (int k = 8; k <= 12; ++k) {
    SCOPED_TRACE(k);
    const Bemenet b = csalad(k);
    const Minoseg m = fuggoseg::Minosit(b.f);
    EXPECT_EQ(m.kulcsok.size(), size_t{1} << k);
    EXPECT_EQ(m.kulcsokOk, "");
    kulcsai(b, m, k);
    // One more pair doubles the keys and adds to each key's tests: well
    // under the fourfold of the subsets.
    if (elozo != 0) {
      EXPECT_LT(m.munkak.kulcsok, 3 * elozo);
    }
    elozo = m.munkak.kulcsok;
  }
  const Bemenet b = csalad(13);
  Minoseg m = fuggoseg::Minosit(b.f);
  EXPECT_EQ(m.kulcsok.size(), fuggoseg::kKulcsokKorlat);
  EXPECT_EQ(m.kulcsokOk, "the listing stopped at its bound of 4,096 keys");
  kulcsai(b, m, 13);
  fuggoseg::Korlatok korlat;
  korlat.kulcsokMunka = 5000;
  m = fuggoseg::Minosit(b.f, korlat);
  EXPECT_EQ(m.kulcsokOk, "the listing reached its limit of 5,000 dependency visits and names");
  EXPECT_LT(m.kulcsok.size(), fuggoseg::kKulcsokKorlat);
  kulcsai(b, m, 13);
  // The bound of keys at its boundary.
  korlat = {};
  korlat.kulcsok = 100;
  m = fuggoseg::Minosit(csalad(7).f, korlat);
  EXPECT_EQ(m.kulcsok.size(), 100u);
  EXPECT_EQ(m.kulcsokOk, "the listing stopped at its bound of 100 keys");
  korlat.kulcsok = 128;
  m = fuggoseg::Minosit(csalad(7).f, korlat);
  EXPECT_EQ(m.kulcsok.size(), 128u);
  EXPECT_EQ(m.kulcsokOk, "");
}

}  // namespace
}  // namespace minoseg_teszt

namespace minoseg_teszt {
namespace {

// The line L1->Y1,L2-Y2,...: dependency i has the left side L1..Li, so the
// left sides hold n(n+1)/2 names. Its names in their order, each right side
// only its own: the cover takes each left side as it stands, reading n
// names to check them and n to hash them, and is made exactly within a
// limit of 2n. The same line backwards (Ln->Yn,Ln-1 - Yn-1,...) is read
// whole (after two names to see it so): made exactly when the left sides
// are within the limit, and otherwise says so.
TEST(Minoseg, FedesKorlat) {
  const int n = 50;
  const uint64_t balok = n * (n + 1) / 2;
  std::string sema;
  for (int i = 1; i <= n; ++i) sema += "L" + std::to_string(i) + ",Y" + std::to_string(i) + ",";
  sema.pop_back();
  auto sor = [&](bool vissza) {
    std::string s;
    for (int k = 1; k <= n; ++k) {
      const std::string i = std::to_string(vissza ? n + 1 - k : k);
      s += (k == 1 ? "L" + i + "->" : ",L" + i + "-") + "Y" + i;
    }
    return s;
  };
  const struct {
    uint64_t korlat;
    bool vissza, kesz;
  } esetek[] = {
      {0, false, true}, {balok, false, true}, {2 * n, false, true},     {2 * n - 1, false, false},
      {0, true, true},  {balok, true, true},  {balok - 1, true, false},
  };
  for (const auto& e : esetek) {
    SCOPED_TRACE(std::to_string(e.vissza) + " " + std::to_string(e.korlat));
    const Bemenet b({sema}, {sor(e.vissza)});
    EXPECT_EQ(fuggoseg::FedesOlvas(b.f), e.vissza ? balok + 2 : 2 * n);
    fuggoseg::Korlatok korlat;
    korlat.fedes = e.korlat;
    const Minoseg m = fuggoseg::Minosit(b.f, korlat);
    if (e.kesz) {
      EXPECT_EQ(m.fedesOk, "");
      EXPECT_EQ(m.fedes.b.fugg.size(), static_cast<size_t>(n));
    } else {
      EXPECT_EQ(m.fedesOk,
                "the dependencies' left sides hold 1,275 names in all, above the minimal "
                "cover's limit of " +
                    Ezres(e.korlat));
      EXPECT_TRUE(m.fedes.b.fugg.empty());
    }
  }
}

// The input as its lines write it: a line's left side once.
size_t Soronkent(const Feladat& f) {
  size_t u = f.F.size();
  for (const auto& r : f.reszsemak) u += r.nevek.size();
  for (const auto& s : f.sorok) u += s.bal.size();
  return u;
}

// [L1..Ln], [Y1], ..., [Yn] and the line L1->Y1,L2-Y2,...: every Yi lost.
// The minimal cover is the line itself, held as one left side of n names
// and read name by name; the join's steps from [L1..Ln] find each Yi's
// holder by the rarest name of its left side, kept per prefix: each linear
// in the line, where the left sides hold n^2/2 names. (Keys and the normal
// forms are linear here too.)
TEST(Minoseg, NovoBalSorMunkaja) {
  for (const int n : {40, 3000}) {
    SCOPED_TRACE(n);
    const auto [r, d] = NovoBalSor(n);
    const Bemenet b(r, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    const size_t u = Soronkent(b.f);
    ASSERT_EQ(m.fedesOk, "");
    ASSERT_EQ(m.fedes.b.fugg.size(), static_cast<size_t>(n));
    EXPECT_EQ(m.fedes.b.Db(), 1u);
    EXPECT_EQ(m.fedes.b.nevek.size(), static_cast<size_t>(n));
    for (size_t g = 0; g < m.fedes.b.fugg.size(); ++g) EXPECT_EQ(m.fedes.b.fugg[g].hossz, g + 1);
    EXPECT_LE(m.fedes.olvasott, 2 * u);
    EXPECT_LE(fuggoseg::FedesOlvas(b.f), 2 * u);
    EXPECT_FALSE(m.vesztesegmentes);
    EXPECT_GT(m.munkak.lepesek, 0u);
    EXPECT_LE(m.munkak.lepesek, 4 * u);
    EXPECT_LE(m.munkak.kulcs, 8 * u);
    EXPECT_LE(m.munkak.normalformak + m.munkak.nfBalok, 8 * u);
    for (const auto& nf : m.normalformak) EXPECT_EQ(nf.bcnf, Ertek::kIgen);
  }
}

}  // namespace
}  // namespace minoseg_teszt

namespace minoseg_teszt {
namespace {

// The projections where each closure from one name of a sub-schema runs
// through the whole schema: with a closure per subset, the sub-schemas of
// a few thousand names outgrew their shares and were answered unknown.
// Around a ring of one-name dependencies the names of a sub-schema close
// alike, so no closure runs; beside such a ring, [Ai,Bi,Ci] with Ai->Bi,Ci
// and Bi,Ci->Ai, whose closures would go on round the ring of the Dj and
// all the Ai, stop as soon as they hold the sub-schema.
std::string Vesszovel(const Lista& l) {
  std::string s;
  for (const std::string& x : l) s += (s.empty() ? "" : ",") + x;
  return s;
}

TEST(Minoseg, VetuletekMunkajaKorbeFutoLezarasokkal) {
  struct Eset {
    const char* mi;
    Lista r, d;
    // Sub-schema i's keys and cover, as Leiras writes them.
    std::function<std::string(int)> vart;
  };
  constexpr int n = 5000;
  Eset gyuru{"ring", {}, {}, [](int i) {
               const std::string a = "A" + std::to_string(i), b = "A" + std::to_string(i + 1);
               return a + " | " + b + " ; " + a + "->" + b + " | " + b + "->" + a;
             }};
  for (int i = 1; i < n; ++i) {
    gyuru.r.push_back("A" + std::to_string(i) + ",A" + std::to_string(i + 1));
    gyuru.d.push_back("A" + std::to_string(i) + "->A" + std::to_string(i + 1));
  }
  gyuru.d.push_back("A" + std::to_string(n) + "->A1");
  constexpr int k = 300;
  Eset legyezo{"fan beside a ring", {}, {}, [](int i) {
                 const std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i),
                                   c = "C" + std::to_string(i);
                 return a + " | " + b + "," + c + " ; " + a + "->" + b + " | " + a + "->" + c +
                        " | " + b + "," + c + "->" + a;
               }};
  std::string vissza = "D" + std::to_string(n) + "->";
  for (int i = 0; i < k; ++i) {
    const std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i),
                      c = "C" + std::to_string(i);
    legyezo.r.push_back(a + "," + b + "," + c);
    legyezo.d.push_back(a + "->" + b + "," + c + ",D1");
    legyezo.d.push_back(b + "," + c + "->" + a);
    vissza += (i ? "," : "") + a;
  }
  for (int j = 1; j < n; ++j)
    legyezo.d.push_back("D" + std::to_string(j) + "->D" + std::to_string(j + 1));
  legyezo.d.push_back(vissza);
  for (const Eset* e : {&gyuru, &legyezo}) {
    SCOPED_TRACE(e->mi);
    Bemenet b(e->r, e->d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    ASSERT_EQ(m.vetuletek.size(), e->r.size());
    for (size_t i = 0; i < e->r.size(); ++i) {
      const fuggoseg::Vetulet& v = m.vetuletek.Egy(i);
      ASSERT_TRUE(v.van) << i << ": " << v.ok;
      std::string leiras;
      for (const auto& kulcs : v.kulcsok)
        leiras += (leiras.empty() ? "" : " | ") + Vesszovel(b.Nevek(kulcs));
      leiras += " ;";
      for (size_t j = 0; j < v.fedes.size(); ++j)
        leiras += (j ? " | " : " ") + Vesszovel(b.Nevek(v.fedes[j].bal)) + "->" +
                  std::string(b.f.nevek[v.fedes[j].jobb]);
      const int sor = e == &gyuru ? static_cast<int>(i) + 1 : static_cast<int>(i);
      ASSERT_EQ(leiras, e->vart(sor)) << i;
    }
    // Each sub-schema costs what its own few dependencies do, not the ring.
    EXPECT_LE(m.munkak.vetuletek, 32 * e->r.size());
  }
}

}  // namespace
}  // namespace minoseg_teszt

namespace minoseg_teszt {
namespace {

// A key of nine names beside each right side, K1..K9,Bi and K1..K9->Bi:
// each key name has n dependencies, and every sub-schema is in BCNF. The
// lines share their one left side, which is tested once: the work of the
// test by left sides is linear in n, where the closures of the key names
// cost n per sub-schema and run out of every share.
TEST(Minoseg, SzelesKulcsMunkaja) {
  uint64_t elozo = 0;
  for (int n : {400, 800, 1600}) {
    SCOPED_TRACE(n);
    const auto [r, d] = KozosKulcs(n);
    Bemenet b(r, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    for (const auto& nf : m.normalformak) {
      ASSERT_EQ(nf.bcnf, Ertek::kIgen) << nf.Ok();
      ASSERT_EQ(nf.harmadik, Ertek::kIgen);
    }
    EXPECT_LE(m.munkak.nfBalok, 4 * Egysegek(b.f));
    if (elozo != 0) {
      EXPECT_LE(m.munkak.nfBalok, 2 * elozo + elozo / 16);
    }
    elozo = m.munkak.nfBalok;
  }
}

// Where the search runs out, BCNF is shown by the left sides within R:
// only a line's first left side counts, as a closure that gains a name
// fires some line's first group first. R = A,B,C under A,B->C,C-Y is in
// BCNF (A,B is a superkey, and no other subset derives a name of R); the
// line's second group adds C alone, whose closure is C, and must not be
// taken for a left side. A,B->C and C->Y as two lines: {C} is a left side
// within R and no superkey, so not shown; Y,Z->A, whose left side no
// subset of R reaches, keeps the groups into R from showing it: not
// decided.
TEST(Minoseg, BalokkalSorElsoBalja) {
  const struct {
    Lista d;
    Ertek bcnf;
  } esetek[] = {
      {{"A,B->C,C-Y"}, Ertek::kIgen},
      {{"A,B->C", "C->Y", "Y,Z->A"}, Ertek::kIsmeretlen},
  };
  for (const auto& e : esetek) {
    SCOPED_TRACE(e.d.back());
    Bemenet b({"A,B,C"}, e.d);
    ASSERT_TRUE(NormalformaDef(b.f, Sema(b.f)).bcnf);
    const Minoseg m = fuggoseg::Minosit(b.f, {0, 1});
    ASSERT_EQ(m.normalformak.size(), 1u);
    EXPECT_EQ(m.normalformak[0].bcnf, e.bcnf) << m.normalformak[0].Ok();
    EXPECT_EQ(m.normalformak[0].harmadik, e.bcnf);
    EXPECT_GT(m.munkak.nfBalok, 0u);
  }
}

// A sub-schema of 20 names past the projections' pool looks for the part
// of F that reaches back into it once, within 4,096 looks: the group into
// B and its left name each count one, so A1->B and K lines Xi->B cost
// 2 + 2K, and the part is found at K = 2,047, exactly the bound, and not
// at K = 2,048. A1->B keeps R out of BCNF, so that only the subset method
// decides it: keys A1..A19, cover A1->B.
TEST(Minoseg, VetuletReszHataron) {
  std::string R;
  for (int i = 1; i <= 19; ++i) R += "A" + std::to_string(i) + ",";
  R += "B";
  for (const int K : {2046, 2047, 2048}) {
    SCOPED_TRACE(K);
    Lista d{"A1->B"};
    for (int i = 0; i < K; ++i) d.push_back("X" + std::to_string(i) + "->B");
    Bemenet b({R}, d);
    fuggoseg::Korlatok korlat;
    korlat.vetulet = 1;
    const Minoseg m = fuggoseg::Minosit(b.f, korlat);
    ASSERT_EQ(m.vetuletek.size(), 1u);
    const fuggoseg::Vetulet& v = m.vetuletek.Egy(0);
    if (K > 2047) {
      EXPECT_FALSE(v.van);
      EXPECT_NE(v.ok.find("need more than 4,096 looks to find"), std::string::npos) << v.ok;
      continue;
    }
    ASSERT_TRUE(v.van) << v.ok;
    ASSERT_EQ(v.kulcsok.size(), 1u);
    EXPECT_EQ(v.kulcsok[0].size(), 19u);
    ASSERT_EQ(v.fedes.size(), 1u);
    EXPECT_EQ(b.Nevek(v.fedes[0].bal), (Lista{"A1"}));
    EXPECT_EQ(v.fedes[0].jobb, b.Nev("B"));
  }
}

// Only a sub-schema of fewer than 20 names looks again for its part: one
// of 20 would look within the same 4,096 and fail again, and spend the
// pool of the second looks, which the last sub-schema here needs. 7,000
// sub-schemas Ci_1..Ci_19,B (out of BCNF by Ci_1->B) share the hub of
// 2,048 lines Xj->B, past their first look; the last, D1..D18,E under D1->E
// and 2,048 lines Yj->E, has a part of 4,100 looks, found by its second.
TEST(Minoseg, VetuletMasodikCsakKisebbnek) {
  Lista r, d;
  for (int i = 0; i < 7000; ++i) {
    std::string s;
    const std::string c = "C" + std::to_string(i) + "_";
    for (int j = 1; j <= 19; ++j) s += c + std::to_string(j) + ",";
    r.push_back(s + "B");
    d.push_back(c + "1->B");
  }
  std::string t;
  for (int j = 1; j <= 18; ++j) t += "D" + std::to_string(j) + ",";
  r.push_back(t + "E");
  d.push_back("D1->E");
  for (int j = 0; j < 2048; ++j) {
    d.push_back("X" + std::to_string(j) + "->B");
    d.push_back("Y" + std::to_string(j) + "->E");
  }
  Bemenet b(r, d);
  fuggoseg::Korlatok korlat;
  korlat.vetulet = 1;
  korlat.munka = 1;
  korlat.kulcs = 1;
  korlat.cella = 1;
  const Minoseg m = fuggoseg::Minosit(b.f, korlat);
  ASSERT_EQ(m.vetuletek.size(), 7001u);
  EXPECT_FALSE(m.vetuletek.Egy(0).van);
  const fuggoseg::Vetulet& v = m.vetuletek.Egy(m.vetuletek.size() - 1);
  ASSERT_TRUE(v.van) << v.ok;
  ASSERT_EQ(v.fedes.size(), 1u);
  EXPECT_EQ(b.Nevek(v.fedes[0].bal), (Lista{"D1"}));
}

// A key search that runs out leaves a superkey of U, possibly not minimal:
// as one, `m.kulcs` with `extra` put in, in U's order.
void SzuperkulcsLesz(Minoseg& m, Id extra) {
  std::vector<Id> k;
  for (Id x : m.U)
    if (x == extra || std::count(m.kulcs.begin(), m.kulcs.end(), x)) k.push_back(x);
  m.kulcs = k;
  m.kulcsOk = "the search for a key reached its limit";
}

// The repair's key is in BCNF when it is a candidate key of the repaired
// decomposition's names, without a closure; a superkey that the key
// search left unshrunk is searched as any sub-schema. Against the
// definitions on small random inputs, half of them with such a superkey.
TEST(Javitas, KulcsNormalformai) {
  Veletlen v(6161);
  int kulcs = 0, ujNevekkel = 0, szuperNemBcnf = 0;
  for (int eset = 0; eset < 4000; ++eset) {
    Bemenet b = Veletlen_(v);
    Minoseg q = fuggoseg::Minosit(b.f);
    if (v.Esely(50) && q.kulcs.size() < q.U.size()) {
      std::vector<Id> kivul;
      for (Id x : q.U)
        if (!std::count(q.kulcs.begin(), q.kulcs.end(), x)) kivul.push_back(x);
      SzuperkulcsLesz(q,
                      kivul[static_cast<size_t>(v.Egesz(0, static_cast<int>(kivul.size()) - 1))]);
    }
    const fuggoseg::Javitas j = fuggoseg::Javit(b.f, fuggoseg::Magyaraz(b.f), q);
    if (j.kulcsOk == fuggoseg::KulcsOk::kNincs) continue;
    SCOPED_TRACE("case " + std::to_string(eset));
    const size_t r = j.semak.Db() - 1;
    std::vector<Id> nevek;
    j.semak.Olvas(r, j.elotagok, nevek);
    const Halmaz K(nevek.begin(), nevek.end());
    Halmaz V = Sema(b.f);
    for (size_t e = 0; e <= r; ++e) {
      j.semak.Olvas(e, j.elotagok, nevek);
      V.insert(nevek.begin(), nevek.end());
    }
    ASSERT_TRUE(Tartalmaz(Lezart(b.f, K), V));
    bool minimalis = true;
    for (Id x : K) {
      Halmaz kisebb = K;
      kisebb.erase(x);
      minimalis = minimalis && !Tartalmaz(Lezart(b.f, kisebb), V);
    }
    const Nf def = NormalformaDef(b.f, K);
    const Minoseg::Normalforma& nf = j.normalformak[r];
    ASSERT_EQ(nf.bcnf, def.bcnf ? Ertek::kIgen : Ertek::kNem);
    ASSERT_EQ(nf.harmadik, def.harmadik ? Ertek::kIgen : Ertek::kNem);
    if (minimalis) {
      ASSERT_TRUE(def.bcnf);
      ++kulcs;
      ujNevekkel += j.kulcsOk == fuggoseg::KulcsOk::kUjNevek;
    }
    szuperNemBcnf += !def.bcnf;
  }
  EXPECT_GT(kulcs, 300);
  EXPECT_GT(ujNevekkel, 20);
  EXPECT_GT(szuperNemBcnf, 20);
}

// 13 sub-schemas Ai,Ci,Bi with Ai,Ci->Bi: lossy, and the key, the Ai and
// the Ci, has more names than the search takes, and the closures of its
// names do not show it in BCNF (Ai,Ci is no superkey of it). As a key it
// is in BCNF; as a superkey that also holds B1 it is not decided.
TEST(Javitas, SzelesKulcsBcnfben) {
  Lista r, d;
  for (int i = 1; i <= 13; ++i) {
    const std::string a = "A" + std::to_string(i), c = "C" + std::to_string(i),
                      bb = "B" + std::to_string(i);
    r.push_back(a + "," + c + "," + bb);
    d.push_back(a + "," + c + "->" + bb);
  }
  Bemenet b(r, d);
  const fuggoseg::Magyarazat mg = fuggoseg::Magyaraz(b.f);
  Minoseg q = fuggoseg::Minosit(b.f);
  const fuggoseg::Javitas j = fuggoseg::Javit(b.f, mg, q);
  ASSERT_EQ(j.kulcsOk, fuggoseg::KulcsOk::kVeszteseges);
  ASSERT_EQ(j.semak.Db(), 1u);
  EXPECT_EQ(j.semak.Hossz(0), 26u);
  EXPECT_EQ(j.normalformak[0].bcnf, Ertek::kIgen) << j.normalformak[0].Ok();
  EXPECT_EQ(j.normalformak[0].harmadik, Ertek::kIgen);
  SzuperkulcsLesz(q, q.U[2]);
  const fuggoseg::Javitas js = fuggoseg::Javit(b.f, mg, q);
  ASSERT_EQ(js.semak.Db(), 1u);
  ASSERT_EQ(js.semak.Hossz(0), 27u);
  EXPECT_EQ(js.normalformak[0].bcnf, Ertek::kIsmeretlen);
  EXPECT_EQ(js.normalformak[0].Ok(), "27 names, above the limit of 20 for deciding normal forms");
}

// ------------------------------------------- BCNF by the groups into R

struct NfFutas {
  std::vector<Minoseg::Normalforma> nf;
  fuggoseg::NormalformaMunka munka;
};

NfFutas NfFuttat(const Feladat& f, const std::vector<std::vector<Id>>& R, uint64_t korlat) {
  const fuggoseg::Fuggosegek d = fuggoseg::Fuggosegei(f);
  const std::vector<uint32_t> szint = fuggoseg::Szintek(d, f.nevek.size());
  fuggoseg::Lezaro L(d, f.nevek.size());
  L.SzintekKel(&szint);
  NfFutas e;
  e.nf = fuggoseg::Normalformak(d, L, f.nevek.size(), szint, fuggoseg::IdSorok(R), korlat,
                                fuggoseg::kBalokMunka, e.munka);
  return e;
}

// With no share for the search, what is shown in BCNF must be so by the
// definitions, and never a sub-schema that is not; many of the sub-schemas
// of three names or more are shown so by the groups into them.
TEST(Normalforma, JobbokkalADefinicioSzerint) {
  Veletlen v(4242);
  int igen = 0;
  for (int eset = 0; eset < 4000; ++eset) {
    Bemenet b = Veletlen_(v);
    std::vector<std::vector<Id>> R;
    for (const auto& r : b.f.reszsemak) {
      const Halmaz h(r.nevek.begin(), r.nevek.end());
      R.emplace_back(h.begin(), h.end());
    }
    const NfFutas e = NfFuttat(b.f, R, 0);
    for (size_t i = 0; i < R.size(); ++i) {
      if (e.nf[i].bcnf != Ertek::kIgen) continue;
      SCOPED_TRACE("case " + std::to_string(eset) + ", sub-schema " + std::to_string(i));
      const Nf def = NormalformaDef(b.f, Halmaz(R[i].begin(), R[i].end()));
      ASSERT_TRUE(def.bcnf);
      ASSERT_EQ(e.nf[i].harmadik, Ertek::kIgen);
      igen += R[i].size() >= 3;
    }
  }
  EXPECT_GT(igen, 1900);
}

// Sub-schemas of more names than the search takes, L1..Li with Yi under
// the line L1->Y1,L2-Y2,..: only the group into Yi derives a name of
// L1..Li,Yi, and its left side is a key, so each is in BCNF, with work
// linear in the names of all of them. Where a name of R is derived by a
// left side that is no superkey (Y->Z), or comes from cl(∅), or its group's
// left side reaches R only through a name outside it (L1->X), nothing is
// shown.
TEST(Normalforma, JobbokkalMunkaja) {
  for (const int n : {50, 100, 200}) {
    SCOPED_TRACE(n);
    Lista r, d{"L1->Y1"};
    for (int i = 2; i <= n; ++i) d.back() += ",L" + std::to_string(i) + "-Y" + std::to_string(i);
    std::string L;
    for (int i = 1; i <= n; ++i) {
      L += (i > 1 ? ",L" : "L") + std::to_string(i);
      r.push_back(L + ",Y" + std::to_string(i));
    }
    Bemenet b(r, d);
    std::vector<std::vector<Id>> R;
    uint64_t nevek = 0;
    for (const auto& s : b.f.reszsemak) {
      R.emplace_back(s.nevek.begin(), s.nevek.end());
      nevek += s.nevek.size();
    }
    const NfFutas e = NfFuttat(b.f, R, fuggoseg::kNormalformaMunka);
    for (size_t i = 0; i < R.size(); ++i) {
      ASSERT_EQ(e.nf[i].bcnf, Ertek::kIgen) << i << ": " << e.nf[i].Ok();
      ASSERT_EQ(e.nf[i].harmadik, Ertek::kIgen);
    }
    EXPECT_LE(e.munka.jobbok, 4 * nevek);
  }
  std::string L;
  for (int i = 1; i <= 25; ++i) L += (i > 1 ? ",L" : "L") + std::to_string(i);
  const struct {
    std::string R;
    Lista d;
    bool probalt;  // whether the groups into R are looked at at all
  } esetek[] = {
      {L + ",Y,Z", {L + "->Y", "Y->Z"}, true},
      {L + ",Y", {L + "->Y", "->Y"}, false},
      {L + ",Y", {"L1->X", "X," + L.substr(3) + "->Y"}, true},
  };
  for (const auto& c : esetek) {
    SCOPED_TRACE(c.d.back());
    Bemenet b({c.R}, c.d);
    const Halmaz h = Sema(b.f);
    const NfFutas e = NfFuttat(b.f, {std::vector<Id>(h.begin(), h.end())}, 0);
    EXPECT_EQ(e.nf[0].bcnf, Ertek::kIsmeretlen);
    EXPECT_EQ(e.munka.jobbok > 0, c.probalt);
  }
}

}  // namespace
}  // namespace minoseg_teszt

namespace minoseg_teszt {
namespace {

// The sub-schemas' distinct names are one arena, reserved exactly: an
// offset per sub-schema and an id per name, no vector and heap block per
// sub-schema. The join by steps finds a dependency's holder through each
// name's sub-schemas, in order, not through a table of every (name,
// sub-schema) pair, which took four to eight 8-byte words per name.
TEST(Minoseg, TablakHelye) {
  const int n = 3000;
  auto nev = [](const char* elo, int i) { return elo + std::to_string(i); };
  struct Eset {
    const char* nev;
    Lista r, d;
  };
  std::vector<Eset> esetek(5);
  esetek[0].nev = "side tables along a chain";
  esetek[1].nev = "a ring";
  esetek[2].nev = "a star";
  esetek[3].nev = "names given twice in a line";
  esetek[4].nev = "a wide sub-schema and pairs";
  std::string szeles = "A0";
  for (int i = 0; i < n; ++i) {
    const std::string a = nev("A", i), a1 = nev("A", i + 1), b = nev("B", i);
    esetek[0].r.insert(esetek[0].r.end(), {a + "," + a1, a + "," + b});
    esetek[0].d.insert(esetek[0].d.end(), {a + "->" + a1, a + "->" + b});
    esetek[1].r.push_back(a + "," + (i + 1 == n ? "A0" : a1));
    esetek[1].d.push_back(a + "->" + (i + 1 == n ? "A0" : a1));
    esetek[2].r.push_back("H," + b);
    esetek[2].d.insert(esetek[2].d.end(), {"H->" + b, b + "->H"});
    esetek[3].r.push_back(a + "," + b + "," + a + ",C," + b + ",C");
    esetek[3].d.push_back(a + "->" + b);
    if (i > 0) szeles += "," + a;
    esetek[4].r.push_back(a + "," + b);
    esetek[4].d.push_back(b + "->" + a);
  }
  esetek[4].r.push_back(szeles);
  esetek[4].d.push_back("A0->B0");
  for (const Eset& e : esetek) {
    const Bemenet b(e.r, e.d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    const fuggoseg::Fuggosegek d = fuggoseg::Fuggosegei(b.f);
    size_t nevek = 0;
    for (const auto& R : b.f.reszsemak)
      nevek += std::set<Id>(R.nevek.begin(), R.nevek.end()).size();
    const size_t k = b.f.reszsemak.size(), N = b.f.nevek.size();
    EXPECT_EQ(m.munkak.reszsemaBajtok, sizeof(Id) * (k + 1 + nevek)) << e.nev;
    EXPECT_GT(m.munkak.lepesBajtok, 0u) << e.nev;
    EXPECT_LE(m.munkak.lepesBajtok, sizeof(Id) * (N + 1 + nevek + d.jobb.size() + 2 * d.Db()))
        << e.nev;
  }
}

// The chase's row keys are filed in a table of 12-byte entries (the group,
// the key's place in the arena, the row), at most half full: the key's
// hash is not kept, as its length is its group's whole left side. The
// chain of sub-schemas Ai,Ai+1 with An->A1 held by none: the steps run out
// of work, and the chase of the tableau files thousands of keys.
TEST(Minoseg, SorkulcsokHelye) {
  for (const int n : {3000, 9000}) {
    Lista r, d;
    for (int i = 1; i < n; ++i) {
      r.push_back("A" + std::to_string(i) + ",A" + std::to_string(i + 1));
      d.push_back("A" + std::to_string(i) + "->A" + std::to_string(i + 1));
    }
    d.push_back("A" + std::to_string(n) + "->A1");
    const Bemenet b(r, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    EXPECT_TRUE(m.vesztesegmentes) << n;
    EXPECT_FALSE(m.lepesekkel) << n;
    ASSERT_GT(m.munkak.sorkulcsok, size_t{1024}) << n;
    size_t helyek = 1024;
    while (helyek < 2 * m.munkak.sorkulcsok) helyek *= 2;
    EXPECT_EQ(m.munkak.sorkulcsBajtok, 3 * sizeof(Id) * helyek) << n;
  }
}

// The holder of a dependency in a sub-schema of more than a few names is
// found by a search in its names' lists: the join by steps through wide
// sub-schemas against the plain chase of the tableau.
TEST(Minoseg, LepesekSzelesReszsemaban) {
  Veletlen v(20270104);
  int szelesen = 0, veszt = 0;
  for (int eset = 0; eset < 600; ++eset) {
    // [K,W0], the wide [W0..Wm-1] in some order, a few small ones; lines
    // mostly within the wide one, so that its holders carry the steps.
    const int sz = v.Egesz(17, 26);
    auto w = [&] { return "W" + std::to_string(v.Egesz(0, sz - 1)); };
    auto nevek = [&](int also, int felso) {
      std::string s;
      for (int j = v.Egesz(also, felso); j > 0; --j) s += (s.empty() ? "" : ",") + w();
      return s;
    };
    std::vector<std::string> W;
    for (int i = 0; i < sz; ++i) W.push_back("W" + std::to_string(i));
    v.Kever(W);
    std::string szeles = W[0];
    for (int i = 1; i < sz; ++i) szeles += "," + W[i];
    Lista r{"K,W0", szeles}, d;
    for (int j = v.Egesz(0, 2); j > 0; --j) r.push_back(nevek(1, 3) + (v.Esely(30) ? ",E" : ""));
    v.Kever(r);
    // Each of W's names from one or two before it in another order, from
    // W0 on; now and then one of them not at all; then lines at random.
    std::vector<std::string> sorrend(W.begin(), W.end());
    v.Kever(sorrend);
    std::swap(*std::find(sorrend.begin(), sorrend.end(), "W0"), sorrend[0]);
    for (int i = 1; i < sz; ++i) {
      if (v.Esely(3)) continue;
      std::string bal = sorrend[static_cast<size_t>(v.Egesz(0, i - 1))];
      if (v.Esely(30)) bal += "," + sorrend[static_cast<size_t>(v.Egesz(0, i - 1))];
      d.push_back(bal + "->" + sorrend[static_cast<size_t>(i)]);
    }
    for (int j = v.Egesz(0, sz); j > 0; --j)
      d.push_back((v.Esely(10) ? "K" : nevek(1, 2)) + "->" + (v.Esely(5) ? "E" : w()));
    v.Kever(d);
    const Bemenet b(r, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    const Halmaz U = Sema(b.f);
    const std::vector<Id> o = Oszlopok(b.f);
    bool def = false;
    for (const auto& sor : Chase(b.f, o)) {
      bool mind = true;
      for (size_t j = 0; j < o.size(); ++j) mind = mind && (!U.count(o[j]) || sor[j] == 0);
      def = def || mind;
    }
    ASSERT_EQ(m.vesztesegmentes, def) << "case " << eset;
    veszt += !def;
    if (!m.lepesekkel) continue;
    EXPECT_TRUE(LepesekJok(b.f, m)) << "case " << eset;
    for (const fuggoseg::JoinLepes& l : m.vesztesegLepesek) {
      const auto& R = b.f.reszsemak[l.reszsema].nevek;
      if (std::set<Id>(R.begin(), R.end()).size() > 16) {
        ++szelesen;
        break;
      }
    }
  }
  // Enough of them step through a wide sub-schema for the search to be
  // tried, and enough are lossy.
  EXPECT_GE(szelesen, 100);
  EXPECT_GE(veszt, 100);
}

}  // namespace
}  // namespace minoseg_teszt
