// The report's quality sections: the text and the JSON of the join, the
// key, the superkeys and the normal forms, on textbook cases, long lists
// that are cut, and random inputs on which the text must say what the
// JSON says. Then the dependencies' left sides written by reference.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "futtato.h"
#include "igazolo.h"
#include "jelentes_iras.h"
#include "jelentes_minoseg.h"
#include "kiiras.h"
#include "magyaraz_futas.h"
#include "minoseg.h"
#include "minoseg_seged.h"
#include "referencia.h"
#include "veletlen.h"

namespace minoseg_teszt {
namespace {

// The text's names appended in place are those Szovegben shows: each byte
// alone, at either end and within a name, and the empty name; the list of
// them as Nevsor joins it.
TEST(SzovegNev, MintSzovegben) {
  std::vector<std::string> nevek{"", "A", "A12345", "\xc3\xa1rv\xc3\xadz"};
  for (int b = 0; b < 256; ++b) {
    const std::string c(1, static_cast<char>(b));
    for (const std::string& n : {c, "A" + c, c + "A", "AB" + c + "CD"}) nevek.push_back(n);
  }
  for (const std::string& n : nevek) {
    std::string ki = "x";
    fuggoseg::iras::Nev(ki, n);
    EXPECT_EQ(ki, "x" + fuggoseg::Szovegben(n)) << testing::PrintToString(n);
    Feladat f;
    f.nevek = {n, "B"};
    const Id ket[] = {0, 1};
    std::string sor;
    fuggoseg::iras::Nevsor(sor, f, ket, ket + 2, true);
    EXPECT_EQ(sor, fuggoseg::Szovegben(n) + ",B") << testing::PrintToString(n);
  }
}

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

  Bemenet v({"A,B", "B,C", "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U"}, {"A->B", "B->C", "B->A"});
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

// fuggoseg-explain --json on `bemenet`, in this process; with `tanar`, on
// the dependencies of that file (--dependencies); the text report when not
// `json`.
std::string JsonDok(const std::string& bemenet, const std::string* tanar = nullptr,
                    bool json = true) {
  teszt::Mappa m;
  std::string be = m.Ut("in.txt"), t = m.Ut("teacher.txt"), ki = m.Ut("ki");
  teszt::Kiir(be, bemenet);
  std::vector<std::string> szavak{"fuggoseg-explain"};
  if (json) szavak.emplace_back("--json");
  if (tanar != nullptr) {
    teszt::Kiir(t, *tanar);
    szavak.insert(szavak.end(), {"--dependencies", t});
  }
  szavak.push_back(be);
  std::vector<char*> argv;
  for (std::string& sz : szavak) argv.push_back(sz.data());
  argv.push_back(nullptr);
  const int fd = ::open(ki.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::FILE* h = std::tmpfile();
  EXPECT_NE(fuggoseg::Magyaraz(static_cast<int>(szavak.size()), argv.data(), fd, h), 2);
  ::close(fd);
  (void)std::fclose(h);
  return teszt::Beolvas(ki);
}

// A line L1->Y1,L2-Y2,...,Ln-Yn: its i-th left side is L1..Li.
std::string Beagyazott(int n, const std::string& reszsemak) {
  std::string sor = "L1->Y1";
  for (int i = 2; i <= n; ++i) sor += ",L" + std::to_string(i) + "-Y" + std::to_string(i);
  return reszsemak + "\n\n" + sor + "\n";
}

// An entry refers to the previous one's left side when it adds names to
// it, or repeats one of 8 names or more, on the same line only; the
// checker reads each back, lost entries and a teacher's lines included.
TEST(JsonBal, Hivatkozasok) {
  const std::string nyolc = "A1,A2,A3,A4,A5,A6,A7,A8", het = "A1,A2,A3,A4,A5,A6,A7";
  struct Eset {
    std::string be;
    std::vector<std::string> bejegyzesek;
  } esetek[] = {
      {"A,B,C,X,Y,Z\n\nA->X,B-Y,C-Z\n",
       {"{\"line\": 3, \"left\": [\"A\"], \"right\": \"X\"",
        "{\"line\": 3, \"left_from\": 1, \"left_added\": [\"B\"], \"right\": \"Y\"",
        "{\"line\": 3, \"left_from\": 2, \"left_added\": [\"C\"], \"right\": \"Z\""}},
      // Lost, each closed set the one before and the name added to the
      // left side: by reference, as the left side.
      {"A,B,C\nX\nY\n\nA->X,B-Y\n",
       {"\"right\": \"X\", \"kept\": false, \"closure\": [\"A\"]",
        "{\"line\": 5, \"left_from\": 1, \"left_added\": [\"B\"], \"right\": \"Y\", "
        "\"kept\": false, \"closure_from\": 1, \"closure_added\": [\"B\"]"}},
      // A closed set that holds a derived name does not begin the next one
      // (B comes before C there), but one that holds the added name is it.
      {"A,C\nX\nY\n\nA->C\nA->X,B-Y\nA->X,C-Y\n",
       {"\"right\": \"Y\", \"kept\": false, \"closure\": [\"A\",\"B\",\"C\"]",
        "{\"line\": 7, \"left_from\": 4, \"left_added\": [\"C\"], \"right\": \"Y\", "
        "\"kept\": false, \"closure_from\": 4, \"holders_from\": 3}"}},
      // A name again is one more name.
      {"A,X,Y\n\nA->X,A-Y\n",
       {"{\"line\": 3, \"left_from\": 1, \"left_added\": [\"A\"], \"right\": \"Y\""}},
      {nyolc + ",X,Y\n\n" + nyolc + "->X,Y\n",
       {"{\"line\": 3, \"left_from\": 1, \"left_added\": [], \"right\": \"Y\""}},
      {het + ",X,Y\n\n" + het + "->X,Y\n",
       {"{\"line\": 3, \"left\": [\"A1\",\"A2\",\"A3\",\"A4\",\"A5\",\"A6\",\"A7\"], "
        "\"right\": \"Y\""}},
      // Another line's left side, a prefix of this one, is not referred to.
      {"A,B,X,Y\n\nA->X\nA,B->Y\n", {"{\"line\": 4, \"left\": [\"A\",\"B\"], \"right\": \"Y\""}},
  };
  for (const Eset& e : esetek) {
    const std::string d = JsonDok(e.be);
    EXPECT_EQ(teszt::Igazol(e.be, d), "") << d;
    for (const std::string& b : e.bejegyzesek)
      EXPECT_NE(d.find(b), std::string::npos) << b << "\n" << d;
  }
  const std::string tanar = "\nB->C,D-E,F-A\n", be = "A,B,C\nB,D,E\nF\n\nB->C\n";
  const std::string d = JsonDok(be, &tanar);
  EXPECT_EQ(teszt::Igazol(be, d, &tanar), "") << d;
  EXPECT_NE(d.find("{\"line\": 2, \"left_from\": 2, \"left_added\": [\"F\"], \"right\": \"A\""),
            std::string::npos)
      << d;
}

// Each forged reference in a true document is caught by the checker.
TEST(JsonBal, HamisHivatkozasok) {
  const std::string harom = "A,B,C,X,Y,Z\n\nA->X,B-Y,C-Z\n", ket = "A,B,X,Y\n\nA->X\nA,B->Y\n";
  const std::string vesztett = "A,B,C\nK,Q\nX\nY\nZ\n\nK->Q\nA->X,B-Y,C-Z\n",
                    zart = "A,B,C\nB,W\nX\nY\n\nB->W\nA->X,B-Y\n";
  struct Eset {
    const std::string& be;
    std::string regi, uj, hiba;
  } esetek[] = {
      {harom, "\"left_from\": 2", "\"left_from\": 3", "names no earlier entry"},
      {harom, "\"left_from\": 1", "\"left_from\": 0", "names no earlier entry"},
      {harom, "\"left_added\": [\"C\"]", "\"left_added\": [\"D\"]", "give another left side"},
      {harom, "\"left_added\": [\"C\"]", "\"left_added\": [\"B\",\"C\"]", "give another left side"},
      {harom, "\"left_from\": 2, \"left_added\": [\"C\"]",
       "\"left_from\": 1, \"left_added\": [\"C\"]", "give another left side"},
      {harom, "\"left_added\": [\"B\"]", "\"left_added\": []", "give another left side"},
      {harom, "\"left_from\": 1, \"left_added\": [\"B\"]",
       "\"left\": [\"A\",\"B\"], \"left_from\": 1, \"left_added\": [\"B\"]",
       "both \"left\" and \"left_from\""},
      {harom, "\"left_from\": 1, \"left_added\": [\"B\"]", "\"left_from\": 1",
       "without \"left_added\""},
      {harom, "3, \"left\": [\"A\"]", "3, \"left\": [\"A\"], \"left_added\": []",
       "\"left_added\" without \"left_from\""},
      {ket, "4, \"left\": [\"A\",\"B\"]", "4, \"left_from\": 1, \"left_added\": [\"B\"]",
       "an entry of another line"},
      // A closed set as an earlier one and the names after it.
      {vesztett, "\"closure_from\": 3, \"closure_added\": [\"C\"]",
       "\"closure_from\": 2, \"closure_added\": [\"C\"]", "closure lacks a left-side name"},
      {vesztett, "\"closure_from\": 3", "\"closure_from\": 4", "names no earlier entry"},
      {vesztett, "\"closure_from\": 2", "\"closure_from\": 1", "names an entry without one"},
      {vesztett, "\"closure_added\": [\"C\"]", "\"closure_added\": [\"C\",\"Z\"]",
       "closure holds the right side"},
      {vesztett, "\"closure_added\": [\"B\"]", "\"closure_added\": [\"B\"], \"closure\": []",
       "both \"closure\" and \"closure_from\""},
      {vesztett, "\"closure\": [\"A\"]", "\"closure\": [\"A\"], \"closure_added\": []",
       "\"closure_added\" without \"closure_from\""},
      {vesztett, "\"closure_added\": [\"B\"]", "\"closure_added\": \"B\"", "is not names"},
      {zart, "\"closure_added\": [\"B\",\"W\"]", "\"closure_added\": [\"B\"]",
       "is not closed: sub-schema 2 adds 'W'"},
  };
  for (const Eset& e : esetek) {
    std::string d = JsonDok(e.be);
    ASSERT_EQ(teszt::Igazol(e.be, d), "") << d;
    const size_t hol = d.find(e.regi);
    ASSERT_NE(hol, std::string::npos) << e.regi << "\n" << d;
    d.replace(hol, e.regi.size(), e.uj);
    EXPECT_NE(teszt::Igazol(e.be, d).find(e.hiba), std::string::npos)
        << e.uj << ": " << teszt::Igazol(e.be, d);
  }
}

// The repair of a line whose left side grows: each entry from the ninth
// on is the one before less its last name, and two names; each held left
// side of 8 names or more, the dependency's own. Each forgery of a
// reference is caught.
TEST(JsonJavitas, HamisHivatkozasok) {
  std::string r;
  for (int i = 1; i <= 10; ++i) r += (i == 1 ? "L" : ",L") + std::to_string(i);
  for (int i = 1; i <= 10; ++i) r += "\nY" + std::to_string(i);
  const std::string be = Beagyazott(10, r);
  struct Eset {
    std::string regi, uj, hiba;
  } esetek[] = {
      {"\"names_from\": 9,", "\"names_from\": 10,", "names no earlier entry"},
      {"\"names_from\": 8,", "\"names_from\": 0,", "names no earlier entry"},
      {"\"names_kept\": 9,", "\"names_kept\": 11,", "keeps more names than the entry it names has"},
      {"\"names_kept\": 9,", "\"names_kept\": 10,", "repair entry 10: "},
      {"\"names_kept\": 9,", "\"names_kept\": 8,", "still loses [['L1','L2','L3','L4','L5',"},
      {"\"names_added\": [\"L10\",\"Y10\"]", "\"names_added\": [\"L10\"]", "'L10']->'Y10']"},
      {"\"names_added\": [\"L10\",\"Y10\"]", "\"names_added\": \"L10\"",
       "not \"names_from\", \"names_kept\" and \"names_added\""},
      {"{\"names_from\": 9,", "{\"names\": [], \"names_from\": 9,",
       "not \"names_from\", \"names_kept\" and \"names_added\""},
      {"{\"dependency\": 10, \"left_whole\": true}", "{\"dependency\": 10, \"left_whole\": false}",
       "\"left_whole\" that is not true alone"},
      {"{\"dependency\": 10, \"left_whole\": true}",
       "{\"dependency\": 10, \"left_whole\": true, \"left\": [\"L1\"]}",
       "\"left_whole\" that is not true alone"},
      {"{\"dependency\": 10, \"left_whole\": true}", "{\"dependency\": 9, \"left_whole\": true}",
       "repair entry 10: does not hold the reduced dependency whole"},
  };
  const std::string d = JsonDok(be);
  ASSERT_EQ(teszt::Igazol(be, d), "") << d;
  for (const Eset& e : esetek) {
    std::string h = d;
    const size_t hol = h.find(e.regi);
    ASSERT_NE(hol, std::string::npos) << e.regi << "\n" << d;
    h.replace(hol, e.regi.size(), e.uj);
    EXPECT_NE(teszt::Igazol(be, h).find(e.hiba), std::string::npos)
        << e.uj << ": " << teszt::Igazol(be, h);
  }
}

// The repair as the document gives it, its entries and held left sides by
// reference resolved, against the repair from its definition on random
// inputs with lines whose left sides grow: each lost dependency's left
// side, its names once each less those of cl(∅), loses in order each name
// the rest derives the right side without; one entry per such left side
// as a set, in the order of its first dependency, its names the left side
// then the right sides; none that lies within another, or within the key
// that the document adds last.
TEST(JsonJavitas, HivatkozasDefiniciobol) {
  using Lista = std::vector<std::string>;
  teszt::Veletlen v(20270104);
  auto halmaz = [](const Lista& x) { return std::set<std::string>(x.begin(), x.end()); };
  auto resze = [](const std::set<std::string>& a, const std::set<std::string>& b) {
    return std::includes(b.begin(), b.end(), a.begin(), a.end());
  };
  int hivatkozott = 0;
  for (int eset = 0; eset < 150; ++eset) {
    // Names L0.. on the growing lines, in one wide sub-schema or not;
    // right sides Y0.., each alone in a sub-schema or in none; and a few
    // other dependencies among them, which may reduce a left side.
    const int V = v.Egesz(10, 16);
    auto nev = [&](int i) { return "L" + std::to_string(i); };
    auto jobb = [&](int i) { return "Y" + std::to_string(i); };
    std::string be;
    if (v.Egesz(0, 3) != 0)
      for (int i = 0; i < V; ++i) be += (i == 0 ? "" : ",") + nev(i);
    else
      be += nev(0) + "," + nev(1);
    be += "\n";
    int y = 0;
    std::string sorok;
    for (int k = v.Egesz(1, 2); k > 0; --k) {
      // Mostly the names in order, some again or out of turn.
      const int h = v.Egesz(8, V);
      sorok += nev(0) + "->" + jobb(y++);
      for (int i = 1; i < h; ++i) {
        sorok += "," + nev(v.Egesz(0, 3) != 0 ? i : v.Egesz(0, V - 1)) + "-";
        if (v.Egesz(0, 4) != 0) sorok += jobb(y++);
      }
      sorok += "\n";
    }
    for (int i = 0; i < y; ++i)
      if (v.Egesz(0, 4) != 0) be += jobb(i) + "\n";
    for (int k = v.Egesz(0, 2); k > 0; --k)
      sorok += nev(v.Egesz(0, V - 1)) + "->" +
               (v.Egesz(0, 1) != 0 ? nev(v.Egesz(0, V - 1)) : jobb(v.Egesz(0, y - 1))) + "\n";
    be += "\n" + sorok;
    SCOPED_TRACE(be);
    const std::string d = JsonDok(be);
    ASSERT_EQ(teszt::Igazol(be, d), "") << d;
    teszt::Json j;
    std::string hiba;
    ASSERT_TRUE(teszt::JsonOlvas(d, j, hiba)) << hiba;
    if (!j.Tag("repair_minimal")->logikai) continue;
    const ref::Beolvasas b = ref::Olvas(be);
    auto nevek = [](const teszt::Json* t) {
      Lista l;
      for (const teszt::Json& x : t->elemek) l.push_back(x.szoveg);
      return l;
    };
    // The document's.
    std::vector<Lista> jav;
    for (const teszt::Json& e : j.Tag("repair")->elemek) {
      if (e.tipus == teszt::Json::kTomb) {
        jav.push_back(nevek(&e));
        continue;
      }
      ++hivatkozott;
      Lista l = jav[static_cast<size_t>(e.Tag("names_from")->szam) - 1];
      l.resize(static_cast<size_t>(e.Tag("names_kept")->szam));
      const Lista t = nevek(e.Tag("names_added"));
      l.insert(l.end(), t.begin(), t.end());
      jav.push_back(l);
    }
    std::map<size_t, Lista> tartott;  // dependency -> its left side held
    const auto& cel = j.Tag("repair_for")->elemek;
    bool kulcs = false;
    for (const teszt::Json& c : cel) {
      kulcs = c.Tag("key")->logikai;
      for (const teszt::Json& t : c.Tag("holds")->elemek) {
        const size_t p = static_cast<size_t>(t.Tag("dependency")->szam);
        tartott[p] = t.Tag("left_whole") != nullptr ? b.F[p - 1].bal : nevek(t.Tag("left"));
      }
    }
    // The definition's.
    const std::set<std::string> ures = halmaz(ref::Lezaras(b.F, {}));
    std::vector<Lista> csop;
    std::vector<std::set<std::string>> csopH;
    std::map<size_t, Lista> bal;
    const auto& fr = j.Tag("dependencies")->elemek;
    for (size_t i = 0; i < b.F.size(); ++i) {
      if (fr[i].Tag("kept")->logikai) continue;
      const fugg& g = b.F[i];
      Lista X;
      for (const std::string& x : g.bal)
        if (!ures.count(x) && std::find(X.begin(), X.end(), x) == X.end()) X.push_back(x);
      for (size_t t = 0; t < X.size();) {
        Lista Y = X;
        Y.erase(Y.begin() + static_cast<long>(t));
        if (ref::Eleme(g.jobb, ref::Lezaras(b.F, Y)))
          X = Y;
        else
          ++t;
      }
      bal[i + 1] = X;
      const auto hol = std::find(csopH.begin(), csopH.end(), halmaz(X));
      if (hol == csopH.end()) {
        csop.push_back(X);
        csopH.push_back(halmaz(X));
      }
      Lista& c = csop[static_cast<size_t>(std::find(csopH.begin(), csopH.end(), halmaz(X)) -
                                          csopH.begin())];
      if (std::find(c.begin(), c.end(), g.jobb) == c.end()) c.push_back(g.jobb);
    }
    std::vector<Lista> vart;
    for (size_t c = 0; c < csop.size(); ++c) {
      const std::set<std::string> C = halmaz(csop[c]);
      bool benne = kulcs && resze(C, halmaz(jav.back()));
      for (size_t t = 0; t < csop.size() && !benne; ++t)
        benne = t != c && C != halmaz(csop[t]) && resze(C, halmaz(csop[t]));
      if (!benne) vart.push_back(csop[c]);
    }
    if (kulcs) vart.push_back(jav.back());
    EXPECT_EQ(jav, vart) << d;
    EXPECT_EQ(tartott, bal) << d;
  }
  EXPECT_GT(hivatkozott, 100);
}

// The document of one line whose left side grows with each right side
// doubles with the input, where it wrote n^2/2 names; lost, so do its
// entries, whose closed sets grow by a name each, and its repair, n
// sub-schemas of growing size, each the one before less a name and two
// more.
TEST(JsonBal, MeretLinearis) {
  auto reszsemak = [](int n, bool vesztett) {
    std::string r;
    for (int i = 1; i <= n; ++i) r += (i == 1 ? "L" : ",L") + std::to_string(i);
    for (int i = 1; i <= n; ++i) r += (vesztett ? "\nY" : ",Y") + std::to_string(i);
    return r;
  };
  auto bejegyzesek = [](const std::string& d) {
    const size_t a = d.find("\"dependencies\": ["), b = d.find("\"repair_minimal\": ");
    return a == std::string::npos || b == std::string::npos ? std::string::npos : b - a;
  };
  for (bool vesztett : {false, true}) {
    const std::string kicsi = Beagyazott(40, reszsemak(40, vesztett));
    EXPECT_EQ(teszt::Igazol(kicsi, JsonDok(kicsi)), "") << vesztett;
    const int n = vesztett ? 1000 : 2000;
    const std::string be = Beagyazott(n, reszsemak(n, vesztett)),
                      ketszer = Beagyazott(2 * n, reszsemak(2 * n, vesztett));
    const std::string da = JsonDok(be), db = JsonDok(ketszer);
    const size_t a = vesztett ? bejegyzesek(da) : da.size(),
                 b = vesztett ? bejegyzesek(db) : db.size();
    EXPECT_LE(a, 40 * be.size()) << vesztett;
    EXPECT_LE(b, 40 * ketszer.size()) << vesztett;
    EXPECT_LE(static_cast<double>(b), 2.2 * static_cast<double>(a)) << vesztett;
  }
}

// Lost with a left side that grows, each closed set is read as the one
// before and its own names: the text shows each whole, and what it gives
// each holder.
TEST(SzovegBal, VesztettNovekvoZ) {
  const std::string t = JsonDok("A,B,C\nB,Y\nC,Z\nX\n\nA->X,B-Y,C-Z\nA->Z\n", nullptr, false);
  const std::string be = t.substr(0, t.find(":6: "));
  EXPECT_EQ(t.substr(0, t.find("4 of 4")),
            be +
                ":6: A->X: lost: the chase stops at Z = {A}, which lacks X\n"
                "  sub-schema 4 (X) holds X; Z gives it {}\n" +
                be +
                ":6: A,B->Y: lost: the chase stops at Z = {A,B}, which lacks Y\n"
                "  sub-schema 2 (B,Y) holds Y; Z gives it {B}\n" +
                be +
                ":6: A,B,C->Z: lost: the chase stops at Z = {A,B,C}, which lacks Z\n"
                "  sub-schema 3 (C,Z) holds Z; Z gives it {C}\n" +
                be +
                ":7: A->Z: lost: the chase stops at Z = {A}, which lacks Z\n"
                "  sub-schema 3 (C,Z) holds Z; Z gives it {}\n");
}

// The text names each entry's left side cut after a screen line, at the
// same name however long the line's left side grows, and anew on the next
// line: N01..N16 are 63 bytes, past the 60 of a screen line, so a left side
// of 18 names or more is cut there, one of 17 written whole.
TEST(SzovegBal, VagasNovekvoSorban) {
  auto nev = [](char c, int i) { return c + std::string(i < 10 ? "0" : "") + std::to_string(i); };
  auto bal = [&](char c, int hossz) {
    std::string s;
    for (int i = 1; i <= hossz; ++i) {
      if (s.size() > 60 && hossz - i + 1 > 1)
        return s + ", … and " + std::to_string(hossz - i + 1) + " more";
      s += (i == 1 ? "" : ",") + nev(c, i);
    }
    return s;
  };
  auto lista = [&](char c, int hossz) {
    std::string s;
    for (int i = 1; i <= hossz; ++i) s += (i == 1 ? "" : ",") + nev(c, i);
    return s;
  };
  std::string sor = "N01->Y01";
  for (int i = 2; i <= 30; ++i) sor += "," + nev('N', i) + "-" + nev('Y', i);
  const std::string be = lista('N', 30) + "," + lista('Y', 30) + ",Z\n\n" + sor + "\n" +
                         lista('N', 17) + "->Z\n" + lista('N', 18) + "->Z,Y01\n" + lista('Y', 20) +
                         "->Z\nN01->Z\n";
  const std::string t = JsonDok(be, nullptr, false);
  std::vector<std::string> fejek;
  for (size_t p = 0; (p = t.find(":3: ", p)) != std::string::npos; p += 4)
    fejek.push_back(t.substr(p + 4, t.find(": kept", p) - p - 4));
  ASSERT_EQ(fejek.size(), 30U) << t;
  for (int i = 1; i <= 30; ++i) EXPECT_EQ(fejek[i - 1], bal('N', i) + "->" + nev('Y', i)) << t;
  for (const std::string& e : {":4: " + bal('N', 17) + "->Z: ", ":5: " + bal('N', 18) + "->Z: ",
                               ":5: " + bal('N', 18) + "->Y01: ", ":6: " + bal('Y', 20) + "->Z: ",
                               std::string(":7: N01->Z: ")})
    EXPECT_NE(t.find(e), std::string::npos) << e << "\n" << t;
}

// A list cut after a screen line reads the same from its first kVagasNevek
// names and the count of the rest as from the whole list: empty names and
// names of one byte included, where the cut comes latest.
TEST(SzovegJavitas, VagasElotagbol) {
  fuggoseg::Feladat f;
  for (const char* n : {"", "a", "bb", "ccc", "dddd", "\x01x"}) f.nevek.emplace_back(n);
  teszt::Veletlen v(11);
  for (int eset = 0; eset < 2000; ++eset) {
    std::vector<fuggoseg::Id> l(static_cast<size_t>(v.Egesz(0, 200)));
    const int legnagyobb = v.Esely(50) ? 1 : 5;
    for (auto& x : l) x = static_cast<fuggoseg::Id>(v.Egesz(0, legnagyobb));
    std::string egesz, elotag;
    const size_t a = fuggoseg::iras::Nevsor(egesz, f, l.data(), l.data() + l.size(), true);
    const size_t db = std::min(l.size(), fuggoseg::iras::kVagasNevek);
    const size_t b =
        fuggoseg::iras::Nevsor(elotag, f, l.data(), l.data() + db, true, false, l.size() - db);
    ASSERT_EQ(elotag, egesz) << l.size();
    ASSERT_EQ(b, a);
  }
}

// The sub-schemas to add are written as whole input lines while they hold
// at most 2^20 names plus 8 per unit of input; past it, as on a line whose
// n left sides grow (n^2/2 names), only their cut lists, so that the text
// stays linear. L1..Ln, Y1..Yn and the line: 3n + n units, n(n + 3)/2 names.
TEST(SzovegJavitas, SorokKorlatja) {
  for (const int n : {1400, 1500}) {
    std::string R, Y;
    for (int i = 1; i <= n; ++i) {
      R += (i == 1 ? "L" : ",L") + std::to_string(i);
      Y += "\nY" + std::to_string(i);
    }
    const std::string t = JsonDok(Beagyazott(n, R + Y), nullptr, false);
    const uint64_t nevek = uint64_t{static_cast<uint64_t>(n)} * (n + 3) / 2;
    const uint64_t korlat = (uint64_t{1} << 20) + 8 * uint64_t{4} * static_cast<uint64_t>(n);
    ASSERT_EQ(nevek <= korlat, n == 1400);
    const std::string utolso = "\n  " + R + ",Y" + std::to_string(n) + "\n";
    if (n == 1400) {
      EXPECT_NE(t.find("repair: add these sub-schemas, each holding lost dependencies whole:\n"),
                std::string::npos);
      EXPECT_NE(t.find(utolso), std::string::npos);
    } else {
      const std::string fej =
          "repair: add the 1,500 sub-schemas below, each holding lost "
          "dependencies whole; their 1,127,250 names pass the 1,096,576 "
          "that the text writes as input lines, so each is cut here "
          "(--json has them whole)\n";
      EXPECT_NE(t.find(fej), std::string::npos);
      EXPECT_EQ(t.find("\n  L1,"), std::string::npos);
      EXPECT_LT(t.size(), size_t{2} << 20);
    }
    // Each entry's own line is cut the same either way.
    const std::string sor =
        "\nrepair: L1,L2,L3,L4,L5,L6,L7,L8,L9,L10,L11,L12,L13,L14,L15,L16,L17,"
        "L18, … and " +
        fuggoseg::iras::Szam(static_cast<size_t>(n - 17)) + " more holds ";
    EXPECT_NE(t.find(sor), std::string::npos) << n;
  }
}

}  // namespace
}  // namespace minoseg_teszt
