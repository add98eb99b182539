// The report's quality sections: the text and the JSON of the join, the
// key, the superkeys and the normal forms, on textbook cases, long lists
// that are cut, and random inputs on which the text must say what the
// JSON says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "igazolo.h"
#include "jelentes_minoseg.h"
#include "minoseg.h"
#include "minoseg_seged.h"

namespace minoseg_teszt {
namespace {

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
  // A violation that is a line of the input names only the line.
  EXPECT_NE(s.find("\nx:1: not in 3NF: K0->K1 (line 4), whose left side is not a superkey of "
                   "this sub-schema, and K1 is in none of its keys\n"),
            std::string::npos)
      << s;
  // A long derivation is cut at about a screen line, with a count.
  {
    std::vector<std::string> lanc{"A->C1"};
    for (int i = 1; i < 30; ++i)
      lanc.push_back("C" + std::to_string(i) + "->C" + std::to_string(i + 1));
    lanc.push_back("C30->Z");
    Bemenet h({"A,Z,X"}, lanc);
    s.clear();
    fuggoseg::MinosegSzoveg(h.f, fuggoseg::Minosit(h.f), "x", s);
    EXPECT_NE(s.find("\nx:1: not in 3NF: A->Z (A->C1 on line 3, then C1->C2 on line 4, then "
                     "C2->C3 on line 5, … and 28 more), whose left side"),
              std::string::npos)
        << s;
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
  if (f.reszsemak.empty()) {
    // Nothing is joined: one line says so, and claims nothing else.
    EXPECT_EQ(vm->tipus, teszt::Json::kNull);
    EXPECT_EQ(s,
              "be: lossless join, key and normal forms: nothing to decide: there are no "
              "sub-schemas\n");
    return;
  }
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

}  // namespace
}  // namespace minoseg_teszt
