// fuggoseg-explain: the report of each kind of entry, the JSON document,
// the warnings, the statuses and messages, and its certificates on
// thousands of random inputs, checked by the independent checker.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "futas.h"
#include "futtato.h"
#include "igazolo.h"
#include "json.h"
#include "magyaraz_futas.h"
#include "referencia.h"

namespace {

using teszt::Mappa;

struct Kimenet {
  int statusz = -1;
  std::string ki, hiba;
};

// Runs fuggoseg-explain in this process on `bemenet`, written to a file
// whose path replaces every "@" argument; in the output that path reads
// "in.txt".
Kimenet Magyaraz(std::vector<std::string> argumentumok, const std::string& bemenet) {
  Mappa m;
  const std::string be = m.Ut("in.txt"), ki = m.Ut("ki");
  teszt::Kiir(be, bemenet);
  std::vector<std::string> szavak{"fuggoseg-explain"};
  for (const std::string& a : argumentumok) szavak.push_back(a == "@" ? be : a);
  std::vector<char*> argv;
  for (std::string& s : szavak) argv.push_back(s.data());
  argv.push_back(nullptr);
  const int fd = ::open(ki.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::FILE* h = std::tmpfile();
  Kimenet e;
  e.statusz = fuggoseg::Magyaraz(static_cast<int>(szavak.size()), argv.data(), fd, h);
  ::close(fd);
  e.ki = teszt::Beolvas(ki);
  std::rewind(h);
  for (int c; (c = std::fgetc(h)) != EOF;) e.hiba.push_back(static_cast<char>(c));
  (void)std::fclose(h);
  for (std::string* s : {&e.ki, &e.hiba})
    for (size_t p; (p = s->find(be)) != std::string::npos;) s->replace(p, be.size(), "in.txt");
  return e;
}

// fuggoseg's verdict on `bemenet`, run in this process.
bool FuggosegSzerint(const std::string& bemenet) {
  Mappa m;
  std::string be = m.Ut("be"), ki = m.Ut("ki"), nev = "fuggoseg";
  teszt::Kiir(be, bemenet);
  char* argv[] = {nev.data(), be.data(), ki.data(), nullptr};
  EXPECT_EQ(fuggoseg::Futtat(3, argv), 0);
  const std::string k = teszt::Beolvas(ki);
  return k.size() >= 14 && k.compare(k.size() - 14, 14, "\nfuggosegorzo\n") == 0;
}

TEST(JsonSzoveg, BajtokVisszanyerhetok) {
  struct Eset {
    std::string bajtok, json;
  } esetek[] = {
      {"AB", "\"AB\""},
      {"", "\"\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {std::string("\0\x01\x1f\t\n\r\x7f", 7), "\"\\u0000\\u0001\\u001f\\t\\n\\r\x7f\""},
      {"\xc3\xa1\xe2\x82\xac\xf0\x9f\x98\x80", "\"\xc3\xa1\xe2\x82\xac\xf0\x9f\x98\x80\""},
      {"\xff", "\"\\udcff\""},
      {"\x80", "\"\\udc80\""},
      {"\xc3", "\"\\udcc3\""},                                   // cut short
      {"\xc0\xaf", "\"\\udcc0\\udcaf\""},                        // overlong
      {"\xe0\x80\xaf", "\"\\udce0\\udc80\\udcaf\""},             // overlong
      {"\xed\xa0\x80", "\"\\udced\\udca0\\udc80\""},             // a surrogate
      {"\xf4\x90\x80\x80", "\"\\udcf4\\udc90\\udc80\\udc80\""},  // past U+10FFFF
      {"\xe2\x82"
       "A",
       "\"\\udce2\\udc82A\""},
  };
  for (const Eset& e : esetek) {
    std::string ki;
    fuggoseg::JsonSzoveg(ki, e.bajtok);
    EXPECT_EQ(ki, e.json);
  }
  // Any bytes come back from the document exactly.
  std::mt19937 gen(7);
  for (int i = 0; i < 3000; ++i) {
    std::string b(static_cast<size_t>(gen() % 12), '\0');
    for (char& c : b) c = static_cast<char>(gen() % 3 == 0 ? 0xC0 + gen() % 64 : gen() % 256);
    std::string ki = "[";
    fuggoseg::JsonSzoveg(ki, b);
    ki += "]";
    teszt::Json j;
    std::string hiba;
    ASSERT_TRUE(teszt::JsonOlvas(ki, j, hiba)) << hiba << ": " << ki;
    ASSERT_EQ(j.elemek.at(0).szoveg, b) << ki;
  }
}

// Every kind of entry, exact text.
TEST(Magyaraz, SzovegesJelentes) {
  struct Eset {
    const char* mi;
    std::string be, vart;
    int statusz;
  } esetek[] = {
      {"kept whole, kept by a chain, trivial", "A,B\nB,C\n\nA->B\nB->C\nA->C\nA,B->A\n",
       "in.txt:4: A->B: kept: sub-schema 1 (A,B) holds it whole\n"
       "in.txt:5: B->C: kept: sub-schema 2 (B,C) holds it whole\n"
       "in.txt:6: A->C: kept: derived in 2 steps\n"
       "  sub-schema 1 (A,B) adds {B}\n"
       "  sub-schema 2 (B,C) adds {C}\n"
       "in.txt:7: A,B->A: kept: trivially, A is on the left side\n"
       "0 of 4 dependencies lost: dependency-preserving (fuggosegorzo)\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 3 "
       "names of the schema\n"
       "in.txt: key: A\n"
       "in.txt: superkeys: line 1\n"
       "in.txt: normal forms: 2 of 2 sub-schemas in BCNF, 2 in 3NF\n",
       0},
      {"lost, with the sub-schemas that hold the right side; one repair per left side",
       "A,B\nA,C\nC,D\nE,F\n\nA->B\nB->C\nB,D->A\nB->E\n",
       "in.txt:6: A->B: kept: sub-schema 1 (A,B) holds it whole\n"
       "in.txt:7: B->C: lost: the chase stops at Z = {B}, which lacks C\n"
       "  sub-schema 2 (A,C) holds C; Z gives it {}\n"
       "  sub-schema 3 (C,D) holds C; Z gives it {}\n"
       "in.txt:8: B,D->A: lost: the chase stops at Z = {B,D}, which lacks A\n"
       "  sub-schema 1 (A,B) holds A; Z gives it {B}\n"
       "  sub-schema 2 (A,C) holds A; Z gives it {}\n"
       "in.txt:9: B->E: lost: the chase stops at Z = {B}, which lacks E\n"
       "  sub-schema 4 (E,F) holds E; Z gives it {}\n"
       "3 of 4 dependencies lost: not dependency-preserving (nem fuggosegorzo)\n"
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  B,C,E\n"
       "  B,D,A\n"
       "repair: and this key of the repaired schema, since the join is lossy; a "
       "dependency-preserving decomposition with a superkey sub-schema has a lossless join:\n"
       "  A,D,F\n"
       "in.txt: lossy join: no row of the chase is distinguished on all 6 names of the schema; "
       "once the dependencies are preserved, a key as one more sub-schema makes it lossless\n"
       "in.txt: counterexample: these rows satisfy every dependency and the join of their "
       "projections holds the row of a's, which is not among them\n"
       "  line  A   B   C   D   E   F\n"
       "  1     a   a   a   b1  b1  b1\n"
       "  2     a   a   a   b2  b1  b2\n"
       "  3     b3  b3  a   a   b3  b3\n"
       "  4     b4  b4  b4  b4  a   a\n"
       "in.txt: key: A,D,F\n"
       "in.txt: superkeys: no sub-schema's closure holds the schema\n"
       "in.txt: normal forms: 4 of 4 sub-schemas in BCNF, 4 in 3NF\n",
       1},
      {"empty decomposition", "\nA->B\nA->A\n",
       "in.txt:2: A->B: lost: the chase stops at Z = {A}, which lacks B\n"
       "  no sub-schema holds B\n"
       "in.txt:3: A->A: kept: trivially, A is on the left side\n"
       "1 of 2 dependencies lost: not dependency-preserving (nem fuggosegorzo)\n"
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  A,B\n"
       "repair: and this key of the repaired schema, since the join is lossy; a "
       "dependency-preserving decomposition with a superkey sub-schema has a lossless join:\n"
       "  A\n"
       "in.txt: lossy join: no row of the chase is distinguished on all 0 names of the schema; "
       "once the dependencies are preserved, a key as one more sub-schema makes it lossless\n"
       "in.txt: counterexample: these rows satisfy every dependency and the join of their "
       "projections holds the row of a's, which is not among them\n"
       "  line  A  B\n"
       "in.txt: key: (none needed)\n"
       "in.txt: superkeys: no sub-schema's closure holds the schema\n"
       "in.txt: normal forms: 0 of 0 sub-schemas in BCNF, 0 in 3NF\n",
       1},
      {"only the steps the right side needs, only the names it needs",
       "A,B,E\nB,C\nE,F\nC,D\n\nA->B,E\nB->C\nE->F\nC->D\nA->D\n",
       "in.txt:6: A->B: kept: sub-schema 1 (A,B,E) holds it whole\n"
       "in.txt:6: A->E: kept: sub-schema 1 (A,B,E) holds it whole\n"
       "in.txt:7: B->C: kept: sub-schema 2 (B,C) holds it whole\n"
       "in.txt:8: E->F: kept: sub-schema 3 (E,F) holds it whole\n"
       "in.txt:9: C->D: kept: sub-schema 4 (C,D) holds it whole\n"
       "in.txt:10: A->D: kept: derived in 3 steps\n"
       "  sub-schema 1 (A,B,E) adds {B}\n"
       "  sub-schema 2 (B,C) adds {C}\n"
       "  sub-schema 4 (C,D) adds {D}\n"
       "0 of 6 dependencies lost: dependency-preserving (fuggosegorzo)\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 6 "
       "names of the schema\n"
       "in.txt: key: A\n"
       "in.txt: superkeys: line 1\n"
       "in.txt: normal forms: 4 of 4 sub-schemas in BCNF, 4 in 3NF\n",
       0},
      {"a ring: through the whole ring", "A,B\nB,C\nC,D\n\nA->B\nB->C\nC->D\nD->A\n",
       "in.txt:5: A->B: kept: sub-schema 1 (A,B) holds it whole\n"
       "in.txt:6: B->C: kept: sub-schema 2 (B,C) holds it whole\n"
       "in.txt:7: C->D: kept: sub-schema 3 (C,D) holds it whole\n"
       "in.txt:8: D->A: kept: derived in 3 steps\n"
       "  sub-schema 3 (C,D) adds {C}\n"
       "  sub-schema 2 (B,C) adds {B}\n"
       "  sub-schema 1 (A,B) adds {A}\n"
       "0 of 4 dependencies lost: dependency-preserving (fuggosegorzo)\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 4 "
       "names of the schema\n"
       "in.txt: key: A\n"
       "in.txt: superkeys: line 1, line 2, line 3\n"
       "in.txt: normal forms: 3 of 3 sub-schemas in BCNF, 3 in 3NF\n",
       0},
      {"no dependencies", "A,B\n\n",
       "0 of 0 dependencies lost: dependency-preserving (fuggosegorzo)\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 2 "
       "names of the schema\n"
       "in.txt: key: A,B\n"
       "in.txt: superkeys: line 1\n"
       "in.txt: normal forms: 1 of 1 sub-schemas in BCNF, 1 in 3NF\n",
       0},
  };
  for (const Eset& e : esetek) {
    const Kimenet k = Magyaraz({"@"}, e.be);
    EXPECT_EQ(k.ki, e.vart) << e.mi;
    EXPECT_EQ(k.statusz, e.statusz) << e.mi;
    EXPECT_EQ(FuggosegSzerint(e.be), e.statusz == 0) << e.mi;
  }
}

TEST(Magyaraz, HosszuListakVagva) {
  // A chain of 40 steps, a closure of 30 names.
  std::string be, fugg;
  for (int i = 1; i <= 40; ++i) {
    be += "N" + std::to_string(i) + ",N" + std::to_string(i + 1) + "\n";
    fugg += "N" + std::to_string(i) + "->N" + std::to_string(i + 1) + "\n";
  }
  be += "Y,B\n\n" + fugg + "N1->N41\nN1->Y\n";
  const Kimenet k = Magyaraz({"@"}, be);
  EXPECT_NE(k.ki.find("in.txt:83: N1->N41: kept: derived in 40 steps\n"), std::string::npos)
      << k.ki;
  EXPECT_NE(k.ki.find("  sub-schema 20 (N20,N21) adds {N21}\n  … and 20 more steps\n"),
            std::string::npos)
      << k.ki;
  EXPECT_NE(k.ki.find("in.txt:84: N1->Y: lost: the chase stops at Z = "
                      "{N1,N2,N3,N4,N5,N6,N7,N8,N9,N10,N11,N12,N13,"
                      "N14,N15,N16,N17,N18, … and 23 more}, which lacks Y\n"),
            std::string::npos)
      << k.ki;
  // JSON is complete.
  const Kimenet j = Magyaraz({"--json", "@"}, be);
  EXPECT_EQ(teszt::Igazol(be, j.ki), "");
  EXPECT_NE(j.ki.find("\"N41\"]}"), std::string::npos);
}

TEST(Magyaraz, Nyomkovetes) {
  const Kimenet k = Magyaraz({"--trace", "@"}, "A,B\nB,C\n\nA->C\n");
  EXPECT_EQ(k.ki,
            "in.txt:4: A->C: lost: the chase stops at Z = {A}, which lacks C\n"
            "  sub-schema 2 (B,C) holds C; Z gives it {}\n"
            "  trace: Z = {A}\n"
            "  pass 1, sub-schema 1: Z ∩ R = {A}, closure {A,C}, Z gains {}\n"
            "  pass 1, sub-schema 2: Z ∩ R = {}, closure {}, Z gains {}\n"
            "  trace: Z = {A}, which lacks C\n"
            "1 of 1 dependencies lost: not dependency-preserving (nem fuggosegorzo)\n"
            "repair: add these sub-schemas, each holding lost dependencies whole:\n"
            "  A,C\n"
            "repair: and this key of the repaired schema, since the join is lossy; a "
            "dependency-preserving decomposition with a superkey sub-schema has a lossless "
            "join:\n"
            "  A,B\n"
            "in.txt: lossy join: no row of the chase is distinguished on all 3 names of the "
            "schema; once the dependencies are preserved, a key as one more sub-schema makes it "
            "lossless\n"
            "in.txt: counterexample: these rows satisfy every dependency and the join of their "
            "projections holds the row of a's, which is not among them\n"
            "  line  A   B  C\n"
            "  1     a   a  b1\n"
            "  2     b2  a  a\n"
            "in.txt: key: A,B\n"
            "in.txt: superkeys: line 1\n"
            "in.txt: normal forms: 2 of 2 sub-schemas in BCNF, 2 in 3NF\n");
  const Kimenet l = Magyaraz({"--trace", "@"}, "A,B\nB,C\n\nA->B\nB->C\nA->C\n");
  EXPECT_NE(l.ki.find("in.txt:6: A->C: kept: derived in 2 steps\n"
                      "  sub-schema 1 (A,B) adds {B}\n"
                      "  sub-schema 2 (B,C) adds {C}\n"
                      "  trace: Z = {A}\n"
                      "  pass 1, sub-schema 1: Z ∩ R = {A}, closure {A,B,C}, Z gains {B}\n"
                      "  pass 1, sub-schema 2: Z ∩ R = {B}, closure {B,C}, Z gains {C}\n"
                      "  pass 2, sub-schema 1: Z ∩ R = {A,B}, closure {A,B,C}, Z gains {}\n"
                      "  pass 2, sub-schema 2: Z ∩ R = {B,C}, closure {B,C}, Z gains {}\n"
                      "  trace: Z = {A,B,C}, which holds C\n"),
            std::string::npos)
      << l.ki;
}

// The sections after the report, exact text from the summary line on; the
// JSON of each verifies. The exit status still says only preservation.
TEST(Magyaraz, MinosegSzakaszok) {
  struct Eset {
    const char* mi;
    std::string be, vart;
    int statusz;
  } esetek[] = {
      {"lossless through the chase, though not preserving",
       "A,D\nA,B\nB,E\nC,D,E\nA,E\n\nA->C\nB->C\nC->D\nD,E->C\nC,E->A\n",
       "3 of 5 dependencies lost: not dependency-preserving (nem fuggosegorzo)\n"
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  A,C\n"
       "  B,C\n"
       "  C,E,A\n"
       "in.txt:3: lossless join: the chase makes this sub-schema's row distinguished on all 5 "
       "names of the schema\n"
       "in.txt: key: B,E\n"
       "in.txt: superkeys: line 3\n"
       "in.txt:4: in 3NF, not in BCNF: C->D, whose left side is not a superkey of this "
       "sub-schema\n"
       "in.txt: normal forms: 4 of 5 sub-schemas in BCNF, 5 in 3NF\n",
       1},
      {"lossy with a superkey sub-schema, since A->C is lost: the repair adds A,C and the key",
       "A,B\nC\n\nA->C\n",
       "1 of 1 dependencies lost: not dependency-preserving (nem fuggosegorzo)\n"
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  A,C\n"
       "repair: and this key of the repaired schema, since the join is lossy; a "
       "dependency-preserving decomposition with a superkey sub-schema has a lossless join:\n"
       "  A,B\n"
       "in.txt: lossy join: no row of the chase is distinguished on all 3 names of the schema; "
       "once the dependencies are preserved, a key as one more sub-schema makes it lossless\n"
       "in.txt: counterexample: these rows satisfy every dependency and the join of their "
       "projections holds the row of a's, which is not among them\n"
       "  line  A   B   C\n"
       "  1     a   a   b1\n"
       "  2     b2  b2  a\n"
       "in.txt: key: A,B\n"
       "in.txt: superkeys: line 1\n"
       "in.txt: normal forms: 2 of 2 sub-schemas in BCNF, 2 in 3NF\n",
       1},
      {"preserving and lossy: the repair is the key alone", "A,B\nC\n\nA->B\n",
       "0 of 1 dependencies lost: dependency-preserving (fuggosegorzo)\n"
       "repair: add this key of the schema as a sub-schema, since the join is lossy; a "
       "dependency-preserving decomposition with a superkey sub-schema has a lossless join:\n"
       "  A,C\n"
       "in.txt: lossy join: no row of the chase is distinguished on all 3 names of the schema; "
       "once the dependencies are preserved, a key as one more sub-schema makes it lossless\n"
       "in.txt: counterexample: these rows satisfy every dependency and the join of their "
       "projections holds the row of a's, which is not among them\n"
       "  line  A   B   C\n"
       "  1     a   a   b1\n"
       "  2     b2  b2  a\n"
       "in.txt: key: A,C\n"
       "in.txt: superkeys: no sub-schema's closure holds the schema\n"
       "in.txt: normal forms: 2 of 2 sub-schemas in BCNF, 2 in 3NF\n",
       0},
      {"lossless, but the repair brings in X: the key of A,B,X", "A,B\n\nA->X\n",
       "1 of 1 dependencies lost: not dependency-preserving (nem fuggosegorzo)\n"
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  A,X\n"
       "repair: and this key of the repaired schema, since the repair brings in names outside "
       "the schema; a dependency-preserving decomposition with a superkey sub-schema has a "
       "lossless join:\n"
       "  A,B\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 2 "
       "names of the schema\n"
       "in.txt: key: A,B\n"
       "in.txt: superkeys: line 1\n"
       "in.txt: normal forms: 1 of 1 sub-schemas in BCNF, 1 in 3NF\n",
       1},
      {"Street, City, Zip: in 3NF, not in BCNF", "Street,City,Zip\n\nCity,Street->Zip\nZip->City\n",
       "0 of 2 dependencies lost: dependency-preserving (fuggosegorzo)\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 3 "
       "names of the schema\n"
       "in.txt: key: Street,City\n"
       "in.txt: superkeys: line 1\n"
       "in.txt:1: in 3NF, not in BCNF: Zip->City, whose left side is not a superkey of this "
       "sub-schema\n"
       "in.txt: normal forms: 0 of 1 sub-schemas in BCNF, 1 in 3NF\n",
       0},
      {"not in 3NF: a transitive dependency", "A,B,C,D\n\nA->B\nB->C\n",
       "0 of 2 dependencies lost: dependency-preserving (fuggosegorzo)\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 4 "
       "names of the schema\n"
       "in.txt: key: A,D\n"
       "in.txt: superkeys: line 1\n"
       "in.txt:1: not in 3NF: A->B, whose left side is not a superkey of this sub-schema, and B "
       "is in none of its keys\n"
       "in.txt: normal forms: 0 of 1 sub-schemas in BCNF, 0 in 3NF\n",
       0},
  };
  for (const Eset& e : esetek) {
    const Kimenet k = Magyaraz({"@"}, e.be);
    const size_t vege = k.ki.find(" dependencies lost: ");
    ASSERT_NE(vege, std::string::npos) << e.mi;
    EXPECT_EQ(k.ki.substr(k.ki.rfind('\n', vege) + 1), e.vart) << e.mi;
    EXPECT_EQ(k.statusz, e.statusz) << e.mi;
    const Kimenet j = Magyaraz({"--json", "@"}, e.be);
    EXPECT_EQ(j.statusz, e.statusz) << e.mi;
    EXPECT_EQ(teszt::Igazol(e.be, j.ki), "") << e.mi << "\n" << j.ki;
  }
  // The counterexample in the JSON, and a 3NF violation.
  const Kimenet l = Magyaraz({"--json", "@"}, "A,B\nC\n\nA->C\n");
  EXPECT_NE(l.ki.find("\"lossless\":false,\"counterexample\":{\"attributes\":[\"A\",\"B\",\"C\"],"
                      "\"rows\":[[\"a\",\"a\",\"b1\"],[\"b2\",\"b2\",\"a\"]],"
                      "\"distinguished\":[\"a\",\"a\",\"a\"]}"),
            std::string::npos)
      << l.ki;
  EXPECT_NE(l.ki.find(" \"repair\": [\n  [\"A\",\"C\"],\n  [\"A\",\"B\"]],"), std::string::npos)
      << l.ki;
  const Kimenet h = Magyaraz({"--json", "@"}, "A,B,C,D\n\nA->B\nB->C\n");
  EXPECT_NE(h.ki.find("{\"subschema\":1,\"bcnf\":false,\"third_nf\":false,"
                      "\"violation\":{\"left\":[\"A\"],\"right\":\"B\"}}"),
            std::string::npos)
      << h.ki;
}

// The checker itself: each forged certificate in a true document is caught.
TEST(Igazolo, HamisBizonyitvanyok) {
  const std::string veszteseges = "A,B\nC\n\nA->C\n",
                    zip = "Street,City,Zip\n\nCity,Street->Zip\nZip->City\n",
                    atmeno = "A,B,C,D\n\nA->B\nB->C\n", megorzo = "A,B\nC\n\nA->B\n",
                    negyes = "A,B\nA,C\nC,D\nE,F\n\nA->B\nB->C\nB,D->A\nB->E\n",
                    ullman = "A,D\nA,B\nB,E\nC,D,E\nA,E\n\nA->C\nB->C\nC->D\nD,E->C\nC,E->A\n";
  struct Eset {
    const std::string& be;
    std::string regi, uj, hiba;
  } esetek[] = {
      {veszteseges, "\"superkey\": true", "\"superkey\": false", "\"superkey\" is not true"},
      {veszteseges, "\"lossless\":false", "\"lossless\":true,\"lossless_row\":1",
       "the chase does not make row 1 distinguished"},
      {veszteseges, "[\"b2\",\"b2\",\"a\"]", "[\"a\",\"b2\",\"a\"]", "rows 1 and 2 violate"},
      {veszteseges, "[\"a\",\"a\",\"b1\"]", "[\"a\",\"a\",\"a\"]", "is the distinguished row"},
      {veszteseges, "[\"b2\",\"b2\",\"a\"]", "[\"b2\",\"b2\",\"b1\"]",
       "row 2 differs from the distinguished row"},
      {veszteseges, "\"attributes\":[\"A\",\"B\",\"C\"]", "\"attributes\":[\"A\",\"B\",\"D\"]",
       "attribute 'C' missing"},
      {veszteseges, "\"key\":[\"A\",\"B\"]", "\"key\":[\"A\",\"B\",\"C\"]", "which can go"},
      {veszteseges, "\"key\":[\"A\",\"B\"]", "\"key\":[\"A\"]", "closure does not hold U"},
      {veszteseges, "\"key\":[\"A\",\"B\"]", "\"key\":null", "without a \"key_reason\""},
      {negyes, ",\n  [\"A\",\"D\",\"F\"]]", "]", "join is lossy"},
      {megorzo, "[\n  [\"A\",\"C\"]]", "[]", "a repair when preserving and lossless, or none"},
      {zip, "\"bcnf\":false", "\"bcnf\":true", "a violation exactly when BCNF fails"},
      {zip,
       "\"bcnf\":false,\"third_nf\":true,\"violation\":{\"left\":[\"Zip\"],\"right\":\"City\"}",
       "\"bcnf\":true,\"third_nf\":true", "\"bcnf\" is wrong"},
      {zip, "{\"left\":[\"Zip\"],\"right\":\"City\"}", "{\"left\":[\"City\"],\"right\":\"Zip\"}",
       "the violation is not"},
      {zip, "\"third_nf\":true,\"violation\"", "\"third_nf\":false,\"violation\"",
       "right side is in a key"},
      {zip,
       "\"bcnf\":false,\"third_nf\":true,\"violation\":{\"left\":[\"Zip\"],\"right\":\"City\"}",
       "\"bcnf\":null,\"third_nf\":null", "null without a reason"},
      {atmeno, "\"third_nf\":false", "\"third_nf\":true", "\"third_nf\" is wrong"},
      {ullman, "\"lossless_row\":3", "\"lossless_row\":1", "does not make row 1 distinguished"},
  };
  for (const Eset& e : esetek) {
    std::string d = Magyaraz({"--json", "@"}, e.be).ki;
    ASSERT_EQ(teszt::Igazol(e.be, d), "") << d;
    const size_t hol = d.find(e.regi);
    ASSERT_NE(hol, std::string::npos) << e.regi << "\n" << d;
    d.replace(hol, e.regi.size(), e.uj);
    EXPECT_NE(teszt::Igazol(e.be, d).find(e.hiba), std::string::npos)
        << e.uj << ": " << teszt::Igazol(e.be, d);
  }
}

TEST(Magyaraz, JsonAlak) {
  const std::string be = "Street,Zip\nCity,Zip\n\nCity,Street->Zip\nZip->City\n";
  const Kimenet k = Magyaraz({"--json", "@"}, be);
  EXPECT_EQ(k.statusz, 1);
  EXPECT_EQ(k.ki,
            "{\"preserving\": false,\n"
            " \"subschemas\": [\n"
            "  {\"line\": 1, \"names\": [\"Street\",\"Zip\"], \"superkey\": true},\n"
            "  {\"line\": 2, \"names\": [\"City\",\"Zip\"], \"superkey\": false}],\n"
            " \"dependencies\": [\n"
            "  {\"line\": 4, \"left\": [\"City\",\"Street\"], \"right\": \"Zip\", \"kept\": false, "
            "\"closure\": [\"City\",\"Street\"]},\n"
            "  {\"line\": 5, \"left\": [\"Zip\"], \"right\": \"City\", \"kept\": true, \"steps\": "
            "[{\"subschema\": 2, \"gained\": [\"City\"]}]}],\n"
            " \"repair\": [\n"
            "  [\"City\",\"Street\",\"Zip\"]],\n"
            " \"warnings\": [],\"lossless\":true,\"lossless_row\":1,"
            "\"lossless_steps\":[{\"subschema\":2,\"gained\":[\"City\"]}],\"key\":[\"Street\","
            "\"Zip\"],\"normal_forms\":[{\"subschema\":1,\"bcnf\":true,\"third_nf\":true},"
            "{\"subschema\":2,\"bcnf\":true,\"third_nf\":true}]}\n");
  EXPECT_EQ(teszt::Igazol(be, k.ki), "");
  // Names that are not UTF-8 as lone surrogates, NUL as \u0000, the
  // warnings in the document too.
  const char nyers[] = "A\xff,\0B\n\nA\xff->\0B\n";
  const std::string rossz(nyers, sizeof nyers - 1);
  const Kimenet r = Magyaraz({"--json", "@"}, rossz);
  EXPECT_NE(r.ki.find("[\"A\\udcff\",\"\\u0000B\"]"), std::string::npos) << r.ki;
  EXPECT_EQ(teszt::Igazol(rossz, r.ki), "");
  const Kimenet w = Magyaraz({"--json", "@"}, "A,B\n\nA->X\n");
  EXPECT_NE(w.ki.find("\"warnings\": [\n  {\"line\": 3, \"message\": \"the name 'X' is in no "
                      "sub-schema\"}],"),
            std::string::npos)
      << w.ki;
}

TEST(Magyaraz, Figyelmeztetesek) {
  struct Eset {
    std::string be, vart;
  } esetek[] = {
      {"A,B\nB,C\n\nA->B\nB->C\n", ""},
      {"A,B\nA->B\n",
       "in.txt:2: warning: a sub-schema line holds '->': is the empty line between "
       "the sections missing?\n"},
      {"A,B\n\nA->Q\n", "in.txt:3: warning: the name 'Q' is in no sub-schema\n"},
      {"A,B\n\nA -> B\n",
       "in.txt:3: warning: the name 'A ' begins or ends with a blank or tab\n"
       "in.txt:3: warning: the name ' B' begins or ends with a blank or tab\n"
       "in.txt:3: warning: the name 'A ' is in no sub-schema\n"
       "in.txt:3: warning: the name ' B' is in no sub-schema\n"},
      {"A,\tB\n\n", "in.txt:1: warning: the name '\tB' begins or ends with a blank or tab\n"},
      {"A,B\n \n\nA->B\n",
       "in.txt:2: warning: a line of only blanks or tabs: it is read as a sub-schema line, not "
       "as an empty line\n"},
      {"A,,B\n\n->B\n",
       "in.txt:1: warning: an empty name\n"
       "in.txt:3: warning: an empty name\n"},
      {"A,B\n\nA>B\n",
       "in.txt:3: warning: a '>' that does not follow '-': it only switches to the right side\n"
       "in.txt:3: warning: the name 'AB' is in no sub-schema\n"},
      {"A,B\n\nA->B",
       "in.txt:3: warning: the last line has no line feed: it is not read, so not "
       "tested\n"},
      {"A,B",
       "in.txt:1: warning: the last line has no line feed: it is not read as a "
       "sub-schema\n"},
      {"A,B\n\nA->B\n\nB->A\n",
       "in.txt:5: warning: lines after the empty line that ends the dependencies are not read\n"},
      {"A,B\n\nA->B\n\n", ""},
      {"A,B\n\nA->B\n\n\r\n\n", ""},
      {"A,B\n\nA->B\n\n\n\nB->A",
       "in.txt:7: warning: lines after the empty line that ends the dependencies are not read\n"},
  };
  for (const Eset& e : esetek) {
    const Kimenet k = Magyaraz({"@"}, e.be);
    EXPECT_EQ(k.hiba, e.vart) << "'" << e.be << "'";
    const Kimenet j = Magyaraz({"--json", "@"}, e.be);
    EXPECT_EQ(j.hiba, e.vart) << "--json '" << e.be << "'";
    EXPECT_EQ(teszt::Igazol(e.be, j.ki), "") << e.be;
    EXPECT_EQ(j.ki.find("\"warnings\": []") != std::string::npos, e.vart.empty()) << j.ki;
  }
}

struct Futas {
  std::vector<std::string> arg;
  std::string bemenet = "/dev/null";
  int statusz;
  std::string ki, hiba;
};

TEST(Magyaraz, StatuszokEsUzenetek) {
  Mappa m;
  const std::string jo = m.Ut("jo.txt"), rossz = m.Ut("rossz.txt"), kotojel = m.Ut("-x");
  teszt::Kiir(jo, "A,B\n\nA->B\n");
  teszt::Kiir(rossz, "A,B\nC\n\nA->C\n");
  teszt::Kiir(kotojel, "A,B\n\nA->B\n");
  const std::string hasznalat = "usage: fuggoseg-explain [--json] [--trace] [--] INPUT\n";
  const std::string van = m.Ut("nincs");
  const Futas esetek[] = {
      {{jo}, "/dev/null", 0, "", ""},
      {{rossz}, "/dev/null", 1, "", ""},
      {{}, "/dev/null", 2, "", hasznalat},
      {{"--json"}, "/dev/null", 2, "", hasznalat},
      {{"--frob", jo}, "/dev/null", 2, "", "fuggoseg-explain: unknown option: '--frob'\n"},
      {{jo, jo}, "/dev/null", 2, "", "fuggoseg-explain: extra operand: '" + jo + "'\n"},
      {{"--json", "--trace", jo},
       "/dev/null",
       2,
       "",
       "fuggoseg-explain: --trace is for the text report, not for --json\n"},
      {{van},
       "/dev/null",
       2,
       "",
       "fuggoseg-explain: cannot open: '" + van + "': No such file or directory\n"},
      {{m.Ut("")},
       "/dev/null",
       2,
       "",
       "fuggoseg-explain: cannot open: '" + m.Ut("") + "': Is a directory\n"},
      {{"-"}, jo, 0, "<stdin>:3: A->B: kept", ""},
      {{"--", "-"}, rossz, 1, "<stdin>:4: A->C: lost", ""},
      {{"--json", "--", kotojel}, "/dev/null", 0, "{\"preserving\": true", ""},
      {{"--help"}, "/dev/null", 0, hasznalat, ""},
      {{"--version"}, "/dev/null", 0, "fuggoseg-explain 1.0.0\n", ""},
  };
  for (const Futas& e : esetek) {
    const teszt::Eredmeny r = teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, e.arg, e.bemenet);
    std::string arg;
    for (const auto& a : e.arg) arg += " " + a;
    EXPECT_EQ(r.statusz, e.statusz) << arg;
    EXPECT_EQ(r.kimenet.compare(0, e.ki.size(), e.ki), 0) << arg << "\n" << r.kimenet;
    EXPECT_EQ(r.hibak, e.hiba) << arg;
  }
  // A write error on stdout is a failure.
  for (const char* mod : {"", "--json"}) {
    std::vector<std::string> arg{jo};
    if (*mod) arg.insert(arg.begin(), mod);
    const teszt::Eredmeny r =
        teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, arg, "/dev/null", "/dev/full");
    EXPECT_EQ(r.statusz, 2) << mod;
    EXPECT_EQ(r.hibak,
              "fuggoseg-explain: cannot write: 'standard output': No space left on device\n");
    const teszt::Eredmeny h =
        teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {"--help"}, "/dev/null", "/dev/full");
    EXPECT_EQ(h.statusz, 2);
  }
}

#if defined(__SANITIZE_ADDRESS__)
#define FUGGOSEG_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUGGOSEG_ASAN 1
#endif
#endif

TEST(Magyaraz, ElfogyMemoria) {
#ifdef FUGGOSEG_ASAN
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#else
  Mappa m;
  std::string sor;
  for (int i = 0; i < 4000000; ++i) sor += "n" + std::to_string(i) + ",";
  teszt::Kiir(m.Ut("be"), sor + "\n\nn1->n2\n");
  const teszt::Eredmeny r =
      teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {m.Ut("be")}, "/dev/null", "", rlim_t{96} << 20);
  EXPECT_EQ(r.jel, 0) << "killed by a signal";
  EXPECT_EQ(r.statusz, 2);
  EXPECT_EQ(r.hibak, "fuggoseg-explain: out of memory\n");
  EXPECT_EQ(r.kimenet, "");
#endif
}

TEST(Fuggoseg, SugoEsVerzioCsakEgyedul) {
  Mappa m;
  const teszt::Eredmeny s = teszt::Futtat({"--help"});
  EXPECT_EQ(s.statusz, 0);
  EXPECT_EQ(s.kimenet.rfind("usage: fuggoseg INPUT OUTPUT\n", 0), 0u) << s.kimenet;
  EXPECT_EQ(s.hibak, "");
  const teszt::Eredmeny v = teszt::Futtat({"--version"});
  EXPECT_EQ(v.statusz, 0);
  EXPECT_EQ(v.kimenet, "fuggoseg 1.0.0\n");
  // Output that cannot be written is a failure, and says so.
  for (const char* arg : {"--help", "--version"}) {
    const teszt::Eredmeny h = teszt::FuttatProgram(FUGGOSEG_BIN, {arg}, "/dev/null", "/dev/full");
    EXPECT_EQ(h.statusz, 1) << arg;
    EXPECT_EQ(h.hibak, "fuggoseg: cannot write 'standard output': No space left on device\n")
        << arg;
  }
  // With two arguments --help is a path like any other.
  const std::string ki = m.Ut("ki");
  const teszt::Eredmeny k = teszt::Futtat({"--help", ki});
  EXPECT_EQ(k.statusz, 1);
  EXPECT_EQ(k.kimenet, "");
  EXPECT_EQ(k.hibak, "fuggoseg: cannot open input '--help': No such file or directory\n");
  EXPECT_FALSE(teszt::Letezik(ki));
  const teszt::Eredmeny t = teszt::Futtat({"--help", "--version", ki});
  EXPECT_EQ(t.statusz, 1);
}

// Random small inputs, raw text full of what the grammar and the shortcuts
// meet: repeated names, empty names, blanks, bytes that are not UTF-8,
// cycles, empty left sides, several right sides and "-" behind the arrow,
// missing separators and unterminated last lines.
std::string VeletlenBemenet(std::mt19937& gen) {
  auto egesz = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
  std::vector<std::string> nevek;
  const int db = egesz(2, 6);
  for (int i = 0; i < db; ++i) nevek.push_back(std::string(1, static_cast<char>('A' + i)));
  if (egesz(0, 4) == 0) nevek.push_back("");
  if (egesz(0, 6) == 0) nevek.push_back(" A");
  if (egesz(0, 6) == 0) nevek.push_back("\xff");
  auto nev = [&] {
    return nevek[static_cast<size_t>(egesz(0, static_cast<int>(nevek.size()) - 1))];
  };
  auto lista = [&](int a, int b, const char* elv) {
    std::string s;
    const int n = egesz(a, b);
    for (int i = 0; i < n; ++i) s += (i ? elv : "") + nev();
    return s;
  };
  std::string be;
  const int r = egesz(0, 5);
  for (int i = 0; i < r; ++i) be += lista(1, 4, ",") + "\n";
  if (egesz(0, 15) != 0) be += "\n";
  const int m = egesz(0, 7);
  for (int i = 0; i < m; ++i) {
    const int alak = egesz(0, 12);
    if (alak == 0)
      be += lista(1, 2, ",") + ">" + nev();
    else if (alak == 1)
      be += nev();
    else if (alak == 2)
      be += lista(1, 2, ",") + "->" + nev() + "-" + lista(1, 2, ",");
    else
      be += lista(egesz(0, 5) == 0 ? 0 : 1, 3, ",") + "->" + lista(1, 3, ",");
    if (egesz(0, 20) == 0) be += "\r";
    be += "\n";
  }
  if (egesz(0, 10) == 0 && !be.empty()) be.pop_back();
  if (egesz(0, 15) == 0) be += "\nA->B\n";
  return be;
}

TEST(Magyaraz, VeletlenBizonyitvanyok) {
  std::mt19937 gen(20261220);
  // What the inputs met, so that no kind of certificate goes unchecked.
  const char* fajtak[] = {
      "\"lossless\":true",  "\"counterexample\":", "\"bcnf\":false,\"third_nf\":true",
      "\"third_nf\":false", "\"superkey\": false", "\"repair\": [\n"};
  std::map<std::string, int> latott;
  for (int i = 0; i < 3000; ++i) {
    const std::string be = VeletlenBemenet(gen);
    const Kimenet k = Magyaraz({"--json", "@"}, be);
    ASSERT_EQ(teszt::Igazol(be, k.ki), "") << "input:\n" << be << "\ndocument:\n" << k.ki;
    for (const char* f : fajtak) latott[f] += k.ki.find(f) != std::string::npos;
    const ref::Beolvasas b = ref::Olvas(be);
    const bool vart = ref::Fuggoseg(b.felbontas, b.F);
    ASSERT_EQ(k.statusz, vart ? 0 : 1) << be;
    ASSERT_EQ(k.ki.rfind(vart ? "{\"preserving\": true" : "{\"preserving\": false", 0), 0u) << be;
    ASSERT_EQ(FuggosegSzerint(be), vart) << be;
    // The text report decides alike.
    ASSERT_EQ(Magyaraz({"@"}, be).statusz, k.statusz) << be;
  }
  for (const char* f : fajtak) EXPECT_GE(latott[f], 20) << f;
}

// The programs themselves, as processes, agree on a few hundred inputs.
TEST(Magyaraz, VeletlenProgramokkal) {
  std::mt19937 gen(8);
  Mappa m;
  const std::string be = m.Ut("be"), ki = m.Ut("ki");
  for (int i = 0; i < 200; ++i) {
    const std::string szoveg = VeletlenBemenet(gen);
    teszt::Kiir(be, szoveg);
    const teszt::Eredmeny e = teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {"--json", be});
    const teszt::Eredmeny f = teszt::Futtat({be, ki});
    ASSERT_EQ(f.statusz, 0);
    const std::string itelet = teszt::Beolvas(ki);
    const bool megorzi =
        itelet.size() >= 14 && itelet.compare(itelet.size() - 14, 14, "\nfuggosegorzo\n") == 0;
    ASSERT_EQ(e.statusz, megorzi ? 0 : 1) << szoveg;
    ASSERT_EQ(teszt::Igazol(szoveg, e.kimenet), "") << szoveg;
  }
}

}  // namespace
