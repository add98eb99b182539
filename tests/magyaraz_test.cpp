// fuggoseg-explain: the report of each kind of entry, the JSON document,
// the warnings, the statuses and messages, and its certificates on
// thousands of random inputs, checked by the independent checker.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "feladat.h"
#include "futas.h"
#include "futtato.h"
#include "igazolo.h"
#include "jelentes.h"
#include "json.h"
#include "kiiras.h"
#include "magyaraz_futas.h"
#include "magyarazat.h"
#include "minoseg.h"
#include "olvasott.h"
#include "referencia.h"

namespace {

using teszt::Mappa;

// Result of one in-process run by Magyaraz below. The status starts at -1, so a run that never
// stored one cannot pass for 0, 1 or 2. `ki` is what went to the output descriptor and `hiba` what
// went to the error stream, both with the temporary input path already rewritten. It is separate
// from fuggoseg::Kimenet, the writer that Munkaja constructs further down.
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
  // The first word stands for the program's name, as in a real argv, so the options start at index
  // 1.
  std::vector<std::string> szavak{"fuggoseg-explain"};
  for (const std::string& a : argumentumok) szavak.push_back(a == "@" ? be : a);
  // The pointers refer to the strings inside `szavak`, so that vector has to be complete before
  // this loop runs: a later push_back could move the strings and leave the pointers dangling.
  // data() on a non-const string gives the writable char* that argv needs. The closing null is not
  // counted in the size passed as argc.
  std::vector<char*> argv;
  for (std::string& s : szavak) argv.push_back(s.data());
  argv.push_back(nullptr);
  // Output goes through a plain descriptor and errors through a FILE*, since that is how the
  // function under test takes them. The file is truncated on opening, so what is read back comes
  // from this run alone.
  const int fd = ::open(ki.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::FILE* h = std::tmpfile();
  Kimenet e;
  e.statusz = fuggoseg::Magyaraz(static_cast<int>(szavak.size()), argv.data(), fd, h);
  ::close(fd);
  e.ki = teszt::Beolvas(ki);
  // The same stream was just written to, so it must be repositioned before it can be read. fgetc's
  // result is kept in an int, because a char could not tell a 0xFF byte, which some inputs hold,
  // from EOF.
  std::rewind(h);
  for (int c; (c = std::fgetc(h)) != EOF;) e.hiba.push_back(static_cast<char>(c));
  (void)std::fclose(h);
  // The search restarts from the beginning after each replacement. It ends because "in.txt" is
  // shorter than the full path and so cannot contain it: every round removes one occurrence.
  // Expected texts can then be written without the temporary directory.
  for (std::string* s : {&e.ki, &e.hiba})
    for (size_t p; (p = s->find(be)) != std::string::npos;) s->replace(p, be.size(), "in.txt");
  return e;
}

// fuggoseg's verdict on `bemenet`, run in this process.
bool FuggosegSzerint(const std::string& bemenet) {
  // The three words are non-const strings because argv needs writable pointers, and they live as
  // long as the call does.
  Mappa m;
  std::string be = m.Ut("be"), ki = m.Ut("ki"), nev = "fuggoseg";
  teszt::Kiir(be, bemenet);
  char* argv[] = {nev.data(), be.data(), ki.data(), nullptr};
  // fuggoseg exits with 0 whichever way it decides, so the status only shows that the run worked.
  // The verdict has to be taken from the output file. This differs from fuggoseg-explain, whose
  // status is itself the verdict: 0 for preserving, 1 for a lost dependency.
  EXPECT_EQ(fuggoseg::Futtat(3, argv), 0);
  const std::string k = teszt::Beolvas(ki);
  // The suffix is 14 bytes: a line feed, the 12 letters and a line feed. The leading line feed
  // demands that the word fill the last line by itself, so a line such as "nem fuggosegorzo", with
  // a blank before the word, does not count as a yes. The size is tested first because k.size() -
  // 14 would wrap around on a shorter output.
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
  // JsonSzoveg adds to the string it is given, so `ki` has to start out empty here; the loop below
  // relies on the same thing to put the text between brackets.
  for (const Eset& e : esetek) {
    std::string ki;
    fuggoseg::JsonSzoveg(ki, e.bajtok);
    EXPECT_EQ(ki, e.json);
  }
  // Any bytes come back from the document exactly.
  std::mt19937 gen(7);
  // The generator has a fixed seed, so a failure comes back on the next run. Lengths run from 0 to
  // 11, which includes the empty string.
  for (int i = 0; i < 3000; ++i) {
    std::string b(static_cast<size_t>(gen() % 12), '\0');
    // One byte in three is drawn from 0xC0 to 0xFF and the others from the whole range. Uniform
    // bytes alone would seldom form multi-byte sequences; the extra high bytes make sequences that
    // are cut short, overlong or out of range much more frequent.
    for (char& c : b) c = static_cast<char>(gen() % 3 == 0 ? 0xC0 + gen() % 64 : gen() % 256);
    // The string is wrapped in a one-element array so that a whole document is parsed, and the
    // element is compared with the bytes that went in. The first check is an ASSERT because
    // elemek.at(0) means nothing after a failed parse.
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
       "0 of 4 dependencies lost (on 0 of 4 lines): dependency-preserving (fuggosegorzo)\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 3 "
       "names of the schema\n"
       "in.txt: key: A\n"
       "in.txt: superkeys: line 1\n"
       "in.txt: normal forms: 2 of 2 sub-schemas in BCNF, 2 in 3NF\n"
       "in.txt: keys (1): A\n"
       "in.txt:1: dependencies: A->B; keys: A\n"
       "in.txt:2: dependencies: B->C; keys: B\n"
       "in.txt: minimal cover (2 of 4 dependencies): A->B (line 4); B->C (line 5)\n",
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
       "3 of 4 dependencies lost (on 3 of 4 lines): not dependency-preserving (nem "
       "fuggosegorzo)\n"
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  B,C,E\n"
       "  B,D,A\n"
       "repair: and this key of the repaired schema, since the join is lossy and no sub-schema "
       "is a superkey; a dependency-preserving decomposition with a superkey sub-schema has a "
       "lossless join:\n"
       "  A,D,F\n"
       "repair: B,C,E holds B->C (line 7), B->E (line 9); in BCNF\n"
       "repair: B,D,A holds B,D->A (line 8); in 3NF, not in BCNF: A->B (line 6), whose left "
       "side is not a superkey of this sub-schema\n"
       "repair: A,D,F is the key; in BCNF\n"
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
       "in.txt: normal forms: 4 of 4 sub-schemas in BCNF, 4 in 3NF\n"
       "in.txt: keys (2): A,D,F; B,D,F\n"
       "in.txt:1: dependencies: A->B; keys: A\n"
       "in.txt:2: dependencies: A->C; keys: A\n"
       "in.txt:3: dependencies: none; keys: C,D\n"
       "in.txt:4: dependencies: none; keys: E,F\n"
       "in.txt: minimal cover (4 of 4 dependencies): A->B (line 6); B->C (line 7); B->E (line 9); "
       "B,D->A (line 8)\n",
       1},
      {"names that would mislead unquoted: quoted, but raw in the lines to paste",
       "A ,B\n,C\n\nA ->C\n",
       "in.txt:4: 'A '->C: lost: the chase stops at Z = {'A '}, which lacks C\n"
       "  sub-schema 2 ('',C) holds C; Z gives it {}\n"
       "1 of 1 dependencies lost (on 1 of 1 line): not dependency-preserving (nem "
       "fuggosegorzo)\n"
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  A ,C\n"
       "repair: and this key of the repaired schema, since the join is lossy and no sub-schema "
       "is a superkey; a dependency-preserving decomposition with a superkey sub-schema has a "
       "lossless join:\n"
       "  A ,B,\n"
       "repair: 'A ',C holds 'A '->C (line 4); in BCNF\n"
       "repair: 'A ',B,'' is the key; in BCNF\n"
       "in.txt: lossy join: no row of the chase is distinguished on all 4 names of the schema; "
       "once the dependencies are preserved, a key as one more sub-schema makes it lossless\n"
       "in.txt: counterexample: these rows satisfy every dependency and the join of their "
       "projections holds the row of a's, which is not among them\n"
       "  line  'A '  B   ''  C\n"
       "  1     a     a   b1  b1\n"
       "  2     b2    b2  a   a\n"
       "in.txt: key: 'A ',B,''\n"
       "in.txt: superkeys: no sub-schema's closure holds the schema\n"
       "in.txt: normal forms: 2 of 2 sub-schemas in BCNF, 2 in 3NF\n"
       "in.txt: keys (1): 'A ',B,''\n"
       "in.txt:1: dependencies: none; keys: 'A ',B\n"
       "in.txt:2: dependencies: none; keys: '',C\n"
       "in.txt: minimal cover (1 of 1 dependencies): 'A '->C (line 4)\n",
       1},
      {"empty decomposition", "\nA->B\nA->A\n",
       "in.txt:2: A->B: lost: the chase stops at Z = {A}, which lacks B\n"
       "  no sub-schema holds B\n"
       "in.txt:3: A->A: kept: trivially, A is on the left side\n"
       "1 of 2 dependencies lost (on 1 of 2 lines): not dependency-preserving (nem "
       "fuggosegorzo)\n"
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  A,B\n"
       "repair: A,B holds A->B (line 2); in BCNF\n"
       "in.txt: lossless join, key and normal forms: nothing to decide: there are no "
       "sub-schemas\n"
       "in.txt: minimal cover (1 of 2 dependencies): A->B (line 2)\n",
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
       "0 of 6 dependencies lost (on 0 of 5 lines): dependency-preserving (fuggosegorzo)\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 6 "
       "names of the schema\n"
       "in.txt: key: A\n"
       "in.txt: superkeys: line 1\n"
       "in.txt: normal forms: 4 of 4 sub-schemas in BCNF, 4 in 3NF\n"
       "in.txt: keys (1): A\n"
       "in.txt:1: dependencies: A->B; A->E; keys: A\n"
       "in.txt:2: dependencies: B->C; keys: B\n"
       "in.txt:3: dependencies: E->F; keys: E\n"
       "in.txt:4: dependencies: C->D; keys: C\n"
       "in.txt: minimal cover (5 of 6 dependencies): A->B (line 6); A->E (line 6); B->C (line 7); "
       "E->F (line 8); C->D (line 9)\n",
       0},
      {"a step that gains two names the next step needs: cited once",
       "A,B,C\nB,C,D\nA,E\n\nA->E\nE->B,C\nB,C->D\nA->D\n",
       "in.txt:5: A->E: kept: sub-schema 3 (A,E) holds it whole\n"
       "in.txt:6: E->B: lost: the chase stops at Z = {E}, which lacks B\n"
       "  sub-schema 1 (A,B,C) holds B; Z gives it {}\n"
       "  sub-schema 2 (B,C,D) holds B; Z gives it {}\n"
       "in.txt:6: E->C: lost: the chase stops at Z = {E}, which lacks C\n"
       "  sub-schema 1 (A,B,C) holds C; Z gives it {}\n"
       "  sub-schema 2 (B,C,D) holds C; Z gives it {}\n"
       "in.txt:7: B,C->D: kept: sub-schema 2 (B,C,D) holds it whole\n"
       "in.txt:8: A->D: kept: derived in 2 steps\n"
       "  sub-schema 1 (A,B,C) adds {B,C}\n"
       "  sub-schema 2 (B,C,D) adds {D}\n"
       "2 of 5 dependencies lost (on 1 of 4 lines): not dependency-preserving (nem "
       "fuggosegorzo)\n"
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  E,B,C\n"
       "repair: E,B,C holds E->B (line 6), E->C (line 6); in BCNF\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 5 "
       "names of the schema\n"
       "in.txt: key: A\n"
       "in.txt: superkeys: line 1, line 3\n"
       "in.txt: normal forms: 3 of 3 sub-schemas in BCNF, 3 in 3NF\n"
       "in.txt: keys (1): A\n"
       "in.txt:1: dependencies: A->B; A->C; keys: A\n"
       "in.txt:2: dependencies: B,C->D; keys: B,C\n"
       "in.txt:3: dependencies: A->E; keys: A\n"
       "in.txt: minimal cover (4 of 5 dependencies): A->E (line 5); E->B (line 6); E->C (line 6); "
       "B,C->D (line 7)\n",
       1},
      {"a ring: through the whole ring", "A,B\nB,C\nC,D\n\nA->B\nB->C\nC->D\nD->A\n",
       "in.txt:5: A->B: kept: sub-schema 1 (A,B) holds it whole\n"
       "in.txt:6: B->C: kept: sub-schema 2 (B,C) holds it whole\n"
       "in.txt:7: C->D: kept: sub-schema 3 (C,D) holds it whole\n"
       "in.txt:8: D->A: kept: derived in 3 steps\n"
       "  sub-schema 3 (C,D) adds {C}\n"
       "  sub-schema 2 (B,C) adds {B}\n"
       "  sub-schema 1 (A,B) adds {A}\n"
       "0 of 4 dependencies lost (on 0 of 4 lines): dependency-preserving (fuggosegorzo)\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 4 "
       "names of the schema\n"
       "in.txt: key: A\n"
       "in.txt: superkeys: line 1, line 2, line 3\n"
       "in.txt: normal forms: 3 of 3 sub-schemas in BCNF, 3 in 3NF\n"
       "in.txt: keys (4): A; B; C; D\n"
       "in.txt:1: dependencies: A->B; B->A; keys: A; B\n"
       "in.txt:2: dependencies: B->C; C->B; keys: B; C\n"
       "in.txt:3: dependencies: C->D; D->C; keys: C; D\n"
       "in.txt: minimal cover (4 of 4 dependencies): A->B (line 5); B->C (line 6); C->D (line 7); "
       "D->A (line 8)\n",
       0},
      {"two keys of one size: A,D, whose first name comes first, before B,C, in the "
       "projection's keys and dependencies alike",
       "A,B,C,D\n\nA,D->B,C\nB,C->A,D\n",
       "in.txt:3: A,D->B: kept: sub-schema 1 (A,B,C,D) holds it whole\n"
       "in.txt:3: A,D->C: kept: sub-schema 1 (A,B,C,D) holds it whole\n"
       "in.txt:4: B,C->A: kept: sub-schema 1 (A,B,C,D) holds it whole\n"
       "in.txt:4: B,C->D: kept: sub-schema 1 (A,B,C,D) holds it whole\n"
       "0 of 4 dependencies lost (on 0 of 2 lines): dependency-preserving (fuggosegorzo)\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 4 "
       "names of the schema\n"
       "in.txt: key: A,D\n"
       "in.txt: superkeys: line 1\n"
       "in.txt: normal forms: 1 of 1 sub-schemas in BCNF, 1 in 3NF\n"
       "in.txt: keys (2): A,D; B,C\n"
       "in.txt:1: dependencies: A,D->B; A,D->C; B,C->A; B,C->D; keys: A,D; B,C\n"
       "in.txt: minimal cover (4 of 4 dependencies): A,D->B (line 3); A,D->C (line 3); B,C->A "
       "(line 4); B,C->D (line 4)\n",
       0},
      {"no dependencies", "A,B\n\n",
       "0 of 0 dependencies lost (on 0 of 0 lines): dependency-preserving (fuggosegorzo)\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 2 "
       "names of the schema\n"
       "in.txt: key: A,B\n"
       "in.txt: superkeys: line 1\n"
       "in.txt: normal forms: 1 of 1 sub-schemas in BCNF, 1 in 3NF\n"
       "in.txt: keys (1): A,B\n"
       "in.txt:1: dependencies: none; keys: A,B\n"
       "in.txt: minimal cover (0 of 0 dependencies)\n",
       0},
  };
  // Each case is checked three ways: the whole report byte for byte, the exit status, and the
  // verdict of the other program on the same input. The last one keeps the explanation from
  // contradicting fuggoseg even where its own text and status agree with each other.
  for (const Eset& e : esetek) {
    const Kimenet k = Magyaraz({"@"}, e.be);
    EXPECT_EQ(k.ki, e.vart) << e.mi;
    EXPECT_EQ(k.statusz, e.statusz) << e.mi;
    EXPECT_EQ(FuggosegSzerint(e.be), e.statusz == 0) << e.mi;
  }
}

// Long lists are cut in the text report but complete in the JSON. Both are taken from the same
// input, so a cut that leaked into the document would make the checker reject it.
TEST(Magyaraz, HosszuListakVagva) {
  // A chain of 40 steps, a closure of 30 names.
  std::string be, fugg;
  for (int i = 1; i <= 40; ++i) {
    be += "N" + std::to_string(i) + ",N" + std::to_string(i + 1) + "\n";
    fugg += "N" + std::to_string(i) + "->N" + std::to_string(i + 1) + "\n";
  }
  // Y shares its sub-schema with B alone, and nothing leads to B, so N1->Y is lost although Z
  // holds the entire chain. That gives a Z of 41 names: 18 are shown and 23 counted.
  be += "Y,B\n\n" + fugg + "N1->N41\nN1->Y\n";
  const Kimenet k = Magyaraz({"@"}, be);
  EXPECT_NE(k.ki.find("in.txt:83: N1->N41: kept: derived in 40 steps\n"), std::string::npos)
      << k.ki;
  // Of 40 steps the first 20 are printed and the other 20 become a count. The step before the cut
  // is part of the text looked for, so both the place of the cut and the number are fixed.
  EXPECT_NE(k.ki.find("  sub-schema 20 (N20,N21) adds {N21}\n  … and 20 more steps\n"),
            std::string::npos)
      << k.ki;
  // N41 comes third: the chase fires N1->N41, kept, on Z = {N1,N2}.
  EXPECT_NE(k.ki.find("in.txt:84: N1->Y: lost: the chase stops at Z = "
                      "{N1,N2,N41,N3,N4,N5,N6,N7,N8,N9,N10,N11,N12,"
                      "N13,N14,N15,N16,N17, … and 23 more}, which lacks Y\n"),
            std::string::npos)
      << k.ki;
  // JSON is complete.
  const Kimenet j = Magyaraz({"--json", "@"}, be);
  EXPECT_EQ(teszt::Igazol(be, j.ki), "");
  // The last name of the chain must close a list in the document: the last step's gain is there,
  // although the text report stops at step 20.
  EXPECT_NE(j.ki.find("\"N41\"]}"), std::string::npos);
}

TEST(Magyaraz, Nyomkovetes) {
  // A small case where the closure holds more than Z gains. From Z = {A} the closure is {A,C}, but
  // sub-schema 1 is A,B, so C is not in it and Z gains nothing. Sub-schema 2 has no name in common
  // with Z. After both have been tried without gain the trace stops, and C is lost.
  const Kimenet k = Magyaraz({"--trace", "@"}, "A,B\nB,C\n\nA->C\n");
  EXPECT_EQ(
      k.ki,
      "in.txt:4: A->C: lost: the chase stops at Z = {A}, which lacks C\n"
      "  sub-schema 2 (B,C) holds C; Z gives it {}\n"
      "  trace: Z = {A}\n"
      "  pass 1, sub-schema 1: Z ∩ R = {A}, closure {A,C}, Z gains {}\n"
      "  pass 1, sub-schema 2: Z ∩ R = {}, closure {}, Z gains {}\n"
      "  trace: Z = {A}, which lacks C: stop, no sub-schema adds anything to Z\n"
      "1 of 1 dependencies lost (on 1 of 1 line): not dependency-preserving (nem "
      "fuggosegorzo)\n"
      "repair: add these sub-schemas, each holding lost dependencies whole:\n"
      "  A,C\n"
      "repair: A,C holds A->C (line 4); in BCNF\n"
      "in.txt: lossy join: no row of the chase is distinguished on all 3 names of the schema; "
      "once the dependencies are preserved, a key as one more sub-schema makes it lossless\n"
      "in.txt: counterexample: these rows satisfy every dependency and the join of their "
      "projections holds the row of a's, which is not among them\n"
      "  line  A   B  C\n"
      "  1     a   a  b1\n"
      "  2     b2  a  a\n"
      "in.txt: key: A,B\n"
      "in.txt: superkeys: line 1\n"
      "in.txt: normal forms: 2 of 2 sub-schemas in BCNF, 2 in 3NF\n"
      "in.txt: keys (1): A,B\n"
      "in.txt:1: dependencies: none; keys: A,B\n"
      "in.txt:2: dependencies: none; keys: B,C\n"
      "in.txt: minimal cover (1 of 1 dependencies): A->C (line 4)\n");
  // The trace stops where a student stops: at the step that brings the
  // right side into Z, or once every sub-schema has been met since Z last
  // grew, which need not be at the end of a pass.
  struct Eset {
    const char* be;
    const char* fugg;  // the entry whose trace is checked
    const char* nyom;  // its trace, whole
  } esetek[] = {
      {"A,B\nB,C\n\nA->B\nB->C\nA->C\n",
       "in.txt:6: A->C: kept: derived in 2 steps\n"
       "  sub-schema 1 (A,B) adds {B}\n  sub-schema 2 (B,C) adds {C}\n",
       "  trace: Z = {A}\n"
       "  pass 1, sub-schema 1: Z ∩ R = {A}, closure {A,B,C}, Z gains {B}\n"
       "  pass 1, sub-schema 2: Z ∩ R = {B}, closure {B,C}, Z gains {C}\n"
       "  trace: Z = {A,B,C}, which holds C: stop, the right side is in Z\n"},
      // One sub-schema holds it whole: one step, not two passes.
      {"A,B\nC,D\nE\n\nA->B\n", "in.txt:5: A->B: kept: sub-schema 1 (A,B) holds it whole\n",
       "  trace: Z = {A}\n"
       "  pass 1, sub-schema 1: Z ∩ R = {A}, closure {A,B}, Z gains {B}\n"
       "  trace: Z = {A,B}, which holds B: stop, the right side is in Z\n"},
      // Trivial: no step at all.
      {"A,B\n\nA,B->A\n", "in.txt:3: A,B->A: kept: trivially, A is on the left side\n",
       "  trace: Z = {A,B}\n  trace: Z = {A,B}, which holds A: stop, the right side is in Z\n"},
      // Z last grows at sub-schema 2 of pass 1; sub-schemas 3, 1 and 2
      // then gain nothing, and Z is closed after pass 2's second step.
      {"A,B\nB,C\nD,E\n\nA->B\nB->C\nA->E\n",
       "in.txt:7: A->E: lost: the chase stops at Z = {A,B,C}, which lacks E\n"
       "  sub-schema 3 (D,E) holds E; Z gives it {}\n",
       "  trace: Z = {A}\n"
       "  pass 1, sub-schema 1: Z ∩ R = {A}, closure {A,B,E,C}, Z gains {B}\n"
       "  pass 1, sub-schema 2: Z ∩ R = {B}, closure {B,C}, Z gains {C}\n"
       "  pass 1, sub-schema 3: Z ∩ R = {}, closure {}, Z gains {}\n"
       "  pass 2, sub-schema 1: Z ∩ R = {A,B}, closure {A,B,E,C}, Z gains {}\n"
       "  pass 2, sub-schema 2: Z ∩ R = {B,C}, closure {B,C}, Z gains {}\n"
       "  trace: Z = {A,B,C}, which lacks E: stop, no sub-schema adds anything to Z\n"},
  };
  // The entry and its trace are searched for as one piece, so the trace must follow its entry
  // directly, and a right trace under another dependency does not pass.
  for (const Eset& e : esetek) {
    const Kimenet l = Magyaraz({"--trace", "@"}, e.be);
    EXPECT_NE(l.ki.find(std::string(e.fugg) + e.nyom), std::string::npos) << e.be << l.ki;
  }
  // The minimal cover's trace: each name and dependency it drops, with
  // the closure that shows it, in the order it decides them.
  const struct {
    const char* be;
    const char* nyom;
  } fedesek[] = {
      {"A,B,C\nC,D\n\nA,B->C\nA->B\nA->A\nA->C\nB->D\nA->D\n",
       "in.txt: minimal cover (3 of 6 dependencies): A->C (line 4); A->B (line 5); B->D (line 8)\n"
       "  line 4: A,B->C: B can go: the closure of {A} reaches {A,B,C}, which holds C\n"
       "  line 6: A->A: dropped, trivial: A is on its left side\n"
       "  line 7: A->C: dropped, once reduced the same as line 4's A,B->C\n"
       "  line 9: A->D: dropped, redundant: without it the closure of {A} reaches {A,C,B,D}, "
       "which holds D\n"},
      {"A,B,C\n\nB\nA,B->C\nC->A\nA->C\n",
       "in.txt: minimal cover (3 of 4 dependencies): ->B (line 3); A->C (line 4); C->A (line 5)\n"
       "  line 4: A,B->C: B can go: the closure of {} is {B}\n"
       "  line 6: A->C: dropped, once reduced the same as line 4's A,B->C\n"},
  };
  // The cover is the last section of the report, so it is compared as a suffix. The length is
  // asserted beforehand, since the subtraction in substr would wrap on a report shorter than the
  // expected text.
  for (const auto& e : fedesek) {
    const Kimenet k = Magyaraz({"--trace", "@"}, e.be);
    const std::string& ki = k.ki;
    ASSERT_GE(ki.size(), std::strlen(e.nyom)) << ki;
    EXPECT_EQ(ki.substr(ki.size() - std::strlen(e.nyom)), e.nyom) << ki;
    // Without --trace, the cover's line alone.
    const std::string t = Magyaraz({"@"}, e.be).ki;
    // These two phrases belong to the trace of the cover. Without the option the summary line
    // stands alone, so neither may occur anywhere in the report.
    EXPECT_EQ(t.find(" can go: "), std::string::npos) << t;
    EXPECT_EQ(t.find(": dropped, "), std::string::npos) << t;
  }
}

// The sections after the report, exact text from the summary line on; the
// JSON of each verifies. The exit status still says only preservation.
TEST(Magyaraz, MinosegSzakaszok) {
  // `vart` begins at the summary line, so the entries above it are left to the test of the full
  // report. The cases keep preservation and lossless join apart: each of the four combinations
  // occurs, and the status follows preservation alone. "Preserving and lossy" exits with 0 even
  // though its report proposes a repair.
  struct Eset {
    const char* mi;
    std::string be, vart;
    int statusz;
  } esetek[] = {
      {"lossless through the chase, though not preserving",
       "A,D\nA,B\nB,E\nC,D,E\nA,E\n\nA->C\nB->C\nC->D\nD,E->C\nC,E->A\n",
       "3 of 5 dependencies lost (on 3 of 5 lines): not dependency-preserving (nem "
       "fuggosegorzo)\n"
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  B,C\n"
       "  C,E,A\n"
       "repair: B,C holds B->C (line 8); in BCNF\n"
       "repair: C,E,A holds A->C (line 7), C,E->A (line 11); in 3NF, not in BCNF: A->C (line "
       "7), whose left side is not a superkey of this sub-schema\n"
       "in.txt:3: lossless join: the chase makes this sub-schema's row distinguished on all 5 "
       "names of the schema\n"
       "in.txt: key: B,E\n"
       "in.txt: superkeys: line 3\n"
       "in.txt:4: in 3NF, not in BCNF: C->D (line 9), whose left side is not a superkey of this "
       "sub-schema\n"
       "in.txt: normal forms: 4 of 5 sub-schemas in BCNF, 5 in 3NF\n"
       "in.txt: keys (1): B,E\n"
       "in.txt:1: dependencies: A->D; keys: A\n"
       "in.txt:2: dependencies: none; keys: A,B\n"
       "in.txt:3: dependencies: none; keys: B,E\n"
       "in.txt:4: dependencies: C->D; D,E->C; keys: C,E; D,E\n"
       "in.txt:5: dependencies: none; keys: A,E\n"
       "in.txt: minimal cover (5 of 5 dependencies): A->C (line 7); B->C (line 8); C->D (line 9); "
       "D,E->C (line 10); E,C->A (line 11)\n",
       1},
      {"lossy with a superkey sub-schema, since A->C is lost: the repair adds A,C and the key",
       "A,B\nC\n\nA->C\n",
       "1 of 1 dependencies lost (on 1 of 1 line): not dependency-preserving (nem "
       "fuggosegorzo)\n"
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  A,C\n"
       "repair: A,C holds A->C (line 4); in BCNF\n"
       "in.txt: lossy join: no row of the chase is distinguished on all 3 names of the schema; "
       "once the dependencies are preserved, a key as one more sub-schema makes it lossless\n"
       "in.txt: counterexample: these rows satisfy every dependency and the join of their "
       "projections holds the row of a's, which is not among them\n"
       "  line  A   B   C\n"
       "  1     a   a   b1\n"
       "  2     b2  b2  a\n"
       "in.txt: key: A,B\n"
       "in.txt: superkeys: line 1\n"
       "in.txt: normal forms: 2 of 2 sub-schemas in BCNF, 2 in 3NF\n"
       "in.txt: keys (1): A,B\n"
       "in.txt:1: dependencies: none; keys: A,B\n"
       "in.txt:2: dependencies: none; keys: C\n"
       "in.txt: minimal cover (1 of 1 dependencies): A->C (line 4)\n",
       1},
      {"identical rows of the counterexample shown once, with every line they stand for",
       "A,B\nA,B\nC\n\nA->C\n",
       "1 of 1 dependencies lost (on 1 of 1 line): not dependency-preserving (nem "
       "fuggosegorzo)\n"
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  A,C\n"
       "repair: A,C holds A->C (line 5); in BCNF\n"
       "in.txt: lossy join: no row of the chase is distinguished on all 3 names of the schema; "
       "once the dependencies are preserved, a key as one more sub-schema makes it lossless\n"
       "in.txt: counterexample: these rows satisfy every dependency and the join of their "
       "projections holds the row of a's, which is not among them\n"
       "  line  A   B   C\n"
       "  1,2   a   a   b1\n"
       "  3     b3  b3  a\n"
       "in.txt: key: A,B\n"
       "in.txt: superkeys: line 1, line 2\n"
       "in.txt: normal forms: 3 of 3 sub-schemas in BCNF, 3 in 3NF\n"
       "in.txt: keys (1): A,B\n"
       "in.txt:1: dependencies: none; keys: A,B\n"
       "in.txt:2: dependencies: none; keys: A,B\n"
       "in.txt:3: dependencies: none; keys: C\n"
       "in.txt: minimal cover (1 of 1 dependencies): A->C (line 5)\n",
       1},
      {"counted by line too: a line of two right sides, one lost", "A,B\nC\n\nA->B,C\nB->A\n",
       "1 of 3 dependencies lost (on 1 of 2 lines): not dependency-preserving (nem "
       "fuggosegorzo)\n"
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  A,C\n"
       "repair: A,C holds A->C (line 4); in BCNF\n"
       "in.txt: lossy join: no row of the chase is distinguished on all 3 names of the schema; "
       "once the dependencies are preserved, a key as one more sub-schema makes it lossless\n"
       "in.txt: counterexample: these rows satisfy every dependency and the join of their "
       "projections holds the row of a's, which is not among them\n"
       "  line  A   B   C\n"
       "  1     a   a   b1\n"
       "  2     b2  b2  a\n"
       "in.txt: key: A\n"
       "in.txt: superkeys: line 1\n"
       "in.txt: normal forms: 2 of 2 sub-schemas in BCNF, 2 in 3NF\n"
       "in.txt: keys (2): A; B\n"
       "in.txt:1: dependencies: A->B; B->A; keys: A; B\n"
       "in.txt:2: dependencies: none; keys: C\n"
       "in.txt: minimal cover (3 of 3 dependencies): A->B (line 4); A->C (line 4); B->A (line 5)\n",
       1},
      {"preserving and lossy: the repair is the key alone", "A,B\nC\n\nA->B\n",
       "0 of 1 dependencies lost (on 0 of 1 line): dependency-preserving (fuggosegorzo)\n"
       "repair: add this key of the schema as a sub-schema, since the join is lossy and no "
       "sub-schema is a superkey; a dependency-preserving decomposition with a superkey "
       "sub-schema has a lossless join:\n"
       "  A,C\n"
       "repair: A,C is the key; in BCNF\n"
       "in.txt: lossy join: no row of the chase is distinguished on all 3 names of the schema; "
       "once the dependencies are preserved, a key as one more sub-schema makes it lossless\n"
       "in.txt: counterexample: these rows satisfy every dependency and the join of their "
       "projections holds the row of a's, which is not among them\n"
       "  line  A   B   C\n"
       "  1     a   a   b1\n"
       "  2     b2  b2  a\n"
       "in.txt: key: A,C\n"
       "in.txt: superkeys: no sub-schema's closure holds the schema\n"
       "in.txt: normal forms: 2 of 2 sub-schemas in BCNF, 2 in 3NF\n"
       "in.txt: keys (1): A,C\n"
       "in.txt:1: dependencies: A->B; keys: A\n"
       "in.txt:2: dependencies: none; keys: C\n"
       "in.txt: minimal cover (1 of 1 dependencies): A->B (line 4)\n",
       0},
      {"lossless, but the repair brings in X: the key of A,B,X", "A,B\n\nA->X\n",
       "1 of 1 dependencies lost (on 1 of 1 line): not dependency-preserving (nem "
       "fuggosegorzo)\n"
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  A,X\n"
       "repair: A,X holds A->X (line 3); in BCNF\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 2 "
       "names of the schema\n"
       "in.txt: key: A,B\n"
       "in.txt: superkeys: line 1\n"
       "in.txt: normal forms: 1 of 1 sub-schemas in BCNF, 1 in 3NF\n"
       "in.txt: keys (1): A,B\n"
       "in.txt:1: dependencies: none; keys: A,B\n"
       "in.txt: minimal cover (1 of 1 dependencies): A->X (line 3)\n",
       1},
      {"Street, City, Zip: in 3NF, not in BCNF", "Street,City,Zip\n\nCity,Street->Zip\nZip->City\n",
       "0 of 2 dependencies lost (on 0 of 2 lines): dependency-preserving (fuggosegorzo)\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 3 "
       "names of the schema\n"
       "in.txt: key: Street,City\n"
       "in.txt: superkeys: line 1\n"
       "in.txt:1: in 3NF, not in BCNF: Zip->City (line 4), whose left side is not a superkey of "
       "this sub-schema\n"
       "in.txt: normal forms: 0 of 1 sub-schemas in BCNF, 1 in 3NF\n"
       "in.txt: keys (2): Street,City; Street,Zip\n"
       "in.txt:1: dependencies: Zip->City; Street,City->Zip; keys: Street,City; Street,Zip\n"
       "in.txt: minimal cover (2 of 2 dependencies): Street,City->Zip (line 3); Zip->City (line "
       "4)\n",
       0},
      {"not in 3NF: a transitive dependency", "A,B,C,D\n\nA->B\nB->C\n",
       "0 of 2 dependencies lost (on 0 of 2 lines): dependency-preserving (fuggosegorzo)\n"
       "in.txt:1: lossless join: the chase makes this sub-schema's row distinguished on all 4 "
       "names of the schema\n"
       "in.txt: key: A,D\n"
       "in.txt: superkeys: line 1\n"
       "in.txt:1: not in 3NF: A->B (line 3), whose left side is not a superkey of this "
       "sub-schema, and B is in none of its keys\n"
       "in.txt: normal forms: 0 of 1 sub-schemas in BCNF, 0 in 3NF\n"
       "in.txt: keys (1): A,D\n"
       "in.txt:1: dependencies: A->B; B->C; keys: A,D\n"
       "in.txt: minimal cover (2 of 2 dependencies): A->B (line 3); B->C (line 4)\n",
       0},
  };
  for (const Eset& e : esetek) {
    const Kimenet k = Magyaraz({"@"}, e.be);
    // The summary line is found by a phrase from its middle, and the text is cut after the line
    // feed before it. Were the summary the first line, rfind would give npos and adding 1 would
    // wrap to 0, the start of the report, which is again the right place.
    const size_t vege = k.ki.find(" dependencies lost (on ");
    ASSERT_NE(vege, std::string::npos) << e.mi;
    EXPECT_EQ(k.ki.substr(k.ki.rfind('\n', vege) + 1), e.vart) << e.mi;
    EXPECT_EQ(k.statusz, e.statusz) << e.mi;
    // The same input is also run as JSON: the status must not depend on the format, and the
    // checker must accept every certificate for the join, the keys, the normal forms and the
    // repair.
    const Kimenet j = Magyaraz({"--json", "@"}, e.be);
    EXPECT_EQ(j.statusz, e.statusz) << e.mi;
    EXPECT_EQ(teszt::Igazol(e.be, j.ki), "") << e.mi << "\n" << j.ki;
  }
  // The counterexample in the JSON, and a 3NF violation.
  const Kimenet l = Magyaraz({"--json", "@"}, "A,B\nC\n\nA->C\n");
  // The row for A,B is a,a,b1 and the row for C is b2,b2,a. They differ on A, so A->C holds
  // between them. Joining the projection (a,a) with the projection (a) gives a,a,a, which is not
  // one of the two rows: the join creates a row that was not there.
  EXPECT_NE(l.ki.find("\"lossless\":false,\"counterexample\":{\"attributes\":[\"A\",\"B\",\"C\"],"
                      "\"rows\":[[\"a\",\"a\",\"b1\"],[\"b2\",\"b2\",\"a\"]],"
                      "\"distinguished\":[\"a\",\"a\",\"a\"]}"),
            std::string::npos)
      << l.ki;
  // A,B is a superkey, and the repaired decomposition keeps A->C: no key.
  EXPECT_NE(l.ki.find(" \"repair\": [\n  [\"A\",\"C\"]],"), std::string::npos) << l.ki;
  const Kimenet h = Magyaraz({"--json", "@"}, "A,B,C,D\n\nA->B\nB->C\n");
  // The only key is A,D, so in A->B the left side is no superkey and B is in no key. Both normal
  // forms fail on the same dependency. The derivation [1] names the dependencies to fire from the
  // left side, counted from 1, with the right side given by the last of them.
  EXPECT_NE(h.ki.find("{\"subschema\":1,\"bcnf\":false,\"third_nf\":false,"
                      "\"violation\":{\"left\":[\"A\"],\"right\":\"B\",\"derivation\":[1]}}"),
            std::string::npos)
      << h.ki;
}

// The checker itself: each forged certificate in a true document is caught.
TEST(Igazolo, HamisBizonyitvanyok) {
  const std::string veszteseges = "A,B\nC\n\nA->C\n",
                    zip = "Street,City,Zip\n\nCity,Street->Zip\nZip->City\n",
                    atmeno = "A,B,C,D\n\nA->B\nB->C\n", megorzo = "A,B\nC\n\nA->B\n",
                    negyes = "A,B\nA,C\nC,D\nE,F\n\nA->B\nB->C\nB,D->A\nB->E\n",
                    ullman = "A,D\nA,B\nB,E\nC,D,E\nA,E\n\nA->C\nB->C\nC->D\nD,E->C\nC,E->A\n",
                    // A->D cites A->C, kept; A->F refers to A->E's closed set.
      hivatkozo = "A,B\nB,C\nC,D\nE,F\n\nA->B\nB->C\nC->D\nA->C\nA->D\nA->E,F\n",
                    felesleg = "A,B\nB,C\nA,D\n\nA->B\nB->C\nA->D\nA->C\n",
                    // Closed, past 20 names: its cover by reference.
      beagyazott =
          "L1,L2,L3,Y1,Y2,Y3,N1,N2,N3,N4,N5,N6,N7,N8,N9,N10,N11,N12,N13,N14,N15\n\n"
          "L1->Y1,L2-Y2,L3-Y3\n";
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
       "\"bcnf\":false,\"third_nf\":true,\"violation\":{\"left\":[\"Zip\"],\"right\":\"City\","
       "\"derivation\":[2]}",
       "\"bcnf\":true,\"third_nf\":true", "\"bcnf\" is wrong"},
      {zip, "{\"left\":[\"Zip\"],\"right\":\"City\",", "{\"left\":[\"City\"],\"right\":\"Zip\",",
       "the violation is not"},
      {zip, "\"third_nf\":true,\"violation\"", "\"third_nf\":false,\"violation\"",
       "right side is in a key"},
      {zip,
       "\"bcnf\":false,\"third_nf\":true,\"violation\":{\"left\":[\"Zip\"],\"right\":\"City\","
       "\"derivation\":[2]}",
       "\"bcnf\":null,\"third_nf\":null", "null without a reason"},
      {atmeno, "\"third_nf\":false", "\"third_nf\":true", "\"third_nf\" is wrong"},
      {ullman, "\"lossless_row\":3", "\"lossless_row\":1", "does not make row 1 distinguished"},
      {hivatkozo, "{\"dependency\": 4, \"gained\": [\"C\"]}",
       "{\"dependency\": 5, \"gained\": [\"D\"]}", "a cycle of cited dependencies"},
      {hivatkozo, "{\"dependency\": 4, \"gained\": [\"C\"]}",
       "{\"dependency\": 3, \"gained\": [\"D\"]}", "whose left side Z lacks"},
      {hivatkozo, "{\"dependency\": 4, \"gained\": [\"C\"]}",
       "{\"dependency\": 4, \"gained\": [\"B\"]}", "gains other than its right side"},
      {hivatkozo, "{\"dependency\": 4, \"gained\": [\"C\"]}",
       "{\"dependency\": 6, \"gained\": [\"E\"]}", "cites a dependency that is not kept"},
      {hivatkozo, "{\"dependency\": 4, \"gained\": [\"C\"]}",
       "{\"dependency\": 8, \"gained\": [\"C\"]}", "cites no dependency"},
      {hivatkozo, "{\"dependency\": 4,", "{\"dependency\": 4, \"subschema\": 2,",
       "a step of two kinds"},
      {hivatkozo, "\"closure_from\": 6", "\"closure_from\": 7", "names no earlier entry"},
      {hivatkozo, "\"closure_from\": 6", "\"closure_from\": 5", "names an entry without one"},
      {hivatkozo, "\"closure_from\": 6", "\"closure_from\": 6, \"closure\": [\"A\"]",
       "both \"closure\" and \"closure_from\""},
      {hivatkozo, "\"closure\": [\"A\",\"B\",\"C\",\"D\"]",
       "\"closure\": [\"A\",\"B\",\"C\",\"D\",\"F\"]", "closure holds the right side"},
      {hivatkozo, ",\"format\":6", "", "no \"format\": 6"},
      // The holders of a lost right side, the counts, the derivations.
      {veszteseges, "\"holders\": [2]", "\"holders\": [1]", "are not the sub-schemas that hold"},
      {veszteseges, "\"holders\": [2]", "\"holders\": [2,1]", "are not the sub-schemas that hold"},
      {ullman, "\"holders_from\": 1", "\"holders_from\": 2", "names no earlier entry of its right"},
      {ullman, "\"holders_from\": 1", "\"holders_from\": 1, \"holders\": [4]",
       "both \"holders\" and \"holders_from\""},
      {veszteseges, "\"lost_lines\": 1", "\"lost_lines\": 0", "\"counts\" are wrong"},
      {negyes, "\"lines\": 4", "\"lines\": 3", "\"counts\" are wrong"},
      {atmeno, "\"derivation\":[1]", "\"derivation\":[2]", "fires before its left side"},
      {atmeno, "\"derivation\":[1]", "\"derivation\":[1,2]", "last step does not give"},
      {atmeno, "\"derivation\":[1]", "\"derivation\":[]", "an empty \"derivation\""},
      {atmeno, ",\"derivation\":[1]", "", "a violation without a \"derivation\""},
      // What each repair entry is for, and that none is wasted.
      {negyes, "{\"dependency\": 4, \"left\": [\"B\"]}", "{\"dependency\": 1, \"left\": [\"A\"]}",
       "holds a dependency that is not lost"},
      {negyes, ", {\"dependency\": 4, \"left\": [\"B\"]}", "", "held by 0 repair entries, not one"},
      {negyes, "{\"dependency\": 3, \"left\": [\"B\",\"D\"]}",
       "{\"dependency\": 3, \"left\": [\"D\"]}", "does not derive the right side"},
      {negyes, "{\"dependency\": 3, \"left\": [\"B\",\"D\"]}",
       "{\"dependency\": 3, \"left\": [\"B\",\"D\",\"F\"]}", "outside the dependency's"},
      {negyes, "\"holds\": [], \"key\": true", "\"holds\": [], \"key\": false",
       "neither a key nor holding"},
      {negyes, "\"key\": false, \"bcnf\":false", "\"key\": false, \"bcnf\":true",
       "repair entry 2: a violation exactly when BCNF fails"},
      {negyes, "\"repair_minimal\": true", "\"repair_minimal\": 1",
       "no boolean \"repair_minimal\""},
      {ullman,
       "\"repair\": [\n  [\"B\",\"C\"],\n  [\"C\",\"E\",\"A\"]],\n \"repair_for\": [\n  "
       "{\"holds\": "
       "[{\"dependency\": 2, \"left\": [\"B\"]}], \"key\": false, "
       "\"bcnf\":true,\"third_nf\":true},\n"
       "  {\"holds\": [{\"dependency\": 1, \"left\": [\"A\"]}, ",
       "\"repair\": [\n  [\"B\",\"C\"],\n  [\"A\",\"C\"],\n  [\"C\",\"E\",\"A\"]],\n "
       "\"repair_for\": "
       "[\n  {\"holds\": [{\"dependency\": 2, \"left\": [\"B\"]}], \"key\": false, \"bcnf\":true,"
       "\"third_nf\":true},\n  {\"holds\": [{\"dependency\": 1, \"left\": [\"A\"]}], \"key\": "
       "false, "
       "\"bcnf\":true,\"third_nf\":true},\n  {\"holds\": [",
       "repair entry 2 lies within another sub-schema"},
      {veszteseges,
       "[\n  [\"A\",\"C\"]],\n \"repair_for\": [\n  {\"holds\": [{\"dependency\": 1, "
       "\"left\": [\"A\"]}], \"key\": false, \"bcnf\":true,\"third_nf\":true}]",
       "[\n  [\"A\",\"C\"],\n  [\"A\",\"B\",\"C\"]],\n \"repair_for\": [\n  {\"holds\": "
       "[{\"dependency\": 1, \"left\": [\"A\"]}], \"key\": false, \"bcnf\":true,\"third_nf\":true},"
       " {\"holds\": [], \"key\": true, \"bcnf\":false,\"third_nf\":false,\"violation\":"
       "{\"left\":[\"A\"],\"right\":\"C\",\"derivation\":[1]}}]",
       "sub-schema 1 of the repaired decomposition is a superkey already"},
      {zip, "\"keys\":[[\"Street\",\"City\"],[\"Street\",\"Zip\"]]",
       "\"keys\":[[\"Street\",\"City\"]]", "\"keys\": not every key"},
      {zip, "\"keys\":[[\"Street\",\"City\"],[\"Street\",\"Zip\"]]",
       "\"keys\":[[\"Street\",\"Zip\"],[\"Street\",\"City\"]]", "keys out of order"},
      {zip, "\"keys\":[[\"Street\",\"City\"],", "\"keys\":[[\"City\",\"Street\"],",
       "a key not in the schema's order"},
      {zip, "[\"Street\",\"Zip\"]],\"keys_complete\"",
       "[\"Street\",\"Zip\",\"City\"]],\"keys_complete\"", "which can go"},
      {zip, "\"keys_complete\":true", "\"keys_complete\":false", "without a \"keys_reason\""},
      {zip, "\"key\":[\"Street\",\"City\"]", "\"key\":[\"Street\",\"Zip\"]",
       "\"key\" is not the first of \"keys\""},
      {zip, "\"keys\": [[\"Street\",\"City\"],[\"Street\",\"Zip\"]]",
       "\"keys\": [[\"Street\",\"Zip\"]]", "sub-schema 1: \"keys\": not every key"},
      {zip, "\"cover\": [{\"left\": [\"Zip\"], \"right\": \"City\"}, ", "\"cover\": [",
       "misses what F implies within the sub-schema"},
      {zip, "{\"left\": [\"Zip\"], \"right\": \"City\"}, ",
       "{\"left\": [\"Zip\",\"Street\"], \"right\": \"City\"}, ", "'Street' can go"},
      {zip, "\"keys\": [[\"Street\",\"City\"],[\"Street\",\"Zip\"]], \"cover\": [{",
       "\"keys\": null, \"cover\": null, \"x\": [{", "a \"projection_reason\" exactly when null"},
      {felesleg, "  {\"left\": [\"A\"], \"right\": \"D\", \"line\": 7},\n",
       "  {\"left\": [\"A\"], \"right\": \"D\", \"line\": 7},\n  {\"left\": [\"A\"], \"right\": "
       "\"C\", \"line\": 8},\n",
       "the others imply it"},
      {felesleg, "  {\"left\": [\"A\"], \"right\": \"D\", \"line\": 7},\n", "",
       "\"minimal_cover\" does not imply"},
      {felesleg, "{\"left\": [\"A\"], \"right\": \"D\", \"line\": 7}",
       "{\"left\": [\"A\"], \"right\": \"D\", \"line\": 5}", "no dependency of line 5 gives it"},
      {felesleg, "{\"left\": [\"A\"], \"right\": \"D\", \"line\": 7}",
       "{\"left\": [\"B\"], \"right\": \"D\", \"line\": 7}", "does not follow from F"},
      {felesleg, "{\"left\": [\"A\"], \"right\": \"D\", \"line\": 7}",
       "{\"left\": [\"A\",\"D\"], \"right\": \"D\", \"line\": 7}", "trivial"},
      {beagyazott, "{\"left_from\": 1, \"left_added\": [\"L2\"], \"right\": \"Y2\"}",
       "{\"left_from\": 2, \"left_added\": [\"L2\"], \"right\": \"Y2\"}",
       "\"cover\" member 2: \"left_from\" names no earlier member"},
      {beagyazott, "\"left_from\": 1, \"left_added\": [\"L2\"]",
       "\"left_from\": 1, \"left_added\": [\"N1\"]",
       "\"cover\" member [['L1','N1']->'Y2']: does not follow from F"},
      {beagyazott, "\"left_from\": 2, \"left_added\": [\"L3\"]",
       "\"left_from\": 1, \"left_added\": [\"L3\"]", "does not follow from F"},
      {beagyazott, "\"left_from\": 1, \"left_added\": [\"L2\"]", "\"left_from\": 1",
       "\"left_from\" without \"left_added\""},
      {beagyazott, "\"left_from\": 1, \"left_added\": [\"L2\"]",
       "\"left\": [\"L1\"], \"left_added\": [\"L2\"]", "\"left_added\" without \"left_from\""},
      {beagyazott, "\"left_from\": 1, \"left_added\": [\"L2\"]",
       "\"left_from\": 1, \"left\": [\"L1\"], \"left_added\": [\"L2\"]",
       "both \"left\" and \"left_from\""},
      {felesleg, "\"steps\": [{\"subschema\": 1, \"gained\": [\"B\"]}, {\"subschema\": 2",
       "\"steps\": [{\"subschema\": 3, \"gained\": [\"D\"]}, {\"subschema\": 1, \"gained\": "
       "[\"B\"]}, {\"subschema\": 2",
       "step 1 is not needed"},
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
            "{\"input\": \"in.txt\",\n"
            " \"preserving\": false,\n"
            " \"subschemas\": [\n"
            "  {\"line\": 1, \"names\": [\"Street\",\"Zip\"], \"superkey\": true, \"keys\": "
            "[[\"Street\",\"Zip\"]], \"cover\": []},\n"
            "  {\"line\": 2, \"names\": [\"City\",\"Zip\"], \"superkey\": false, \"keys\": "
            "[[\"Zip\"]], \"cover\": [{\"left\": [\"Zip\"], \"right\": \"City\"}]}],\n"
            " \"dependencies\": [\n"
            "  {\"line\": 4, \"left\": [\"City\",\"Street\"], \"right\": \"Zip\", \"kept\": false, "
            "\"closure\": [\"City\",\"Street\"], \"holders\": [1,2]},\n"
            "  {\"line\": 5, \"left\": [\"Zip\"], \"right\": \"City\", \"kept\": true, \"steps\": "
            "[{\"subschema\": 2, \"gained\": [\"City\"]}]}],\n"
            " \"counts\": {\"dependencies\": 2, \"lost\": 1, \"lines\": 2, \"lost_lines\": 1},\n"
            " \"repair\": [\n"
            "  [\"City\",\"Street\",\"Zip\"]],\n"
            " \"repair_for\": [\n"
            "  {\"holds\": [{\"dependency\": 1, \"left\": [\"City\",\"Street\"]}], \"key\": false, "
            "\"bcnf\":false,\"third_nf\":true,\"violation\":{\"left\":[\"Zip\"],\"right\":\"City\","
            "\"derivation\":[2]}}],\n"
            " \"repair_minimal\": true,\n"
            " \"warnings\": "
            "[],\"lossless\":true,\"lossless_row\":1,\"lossless_steps\":[{\"subschema\":2,"
            "\"gained\":[\"City\"]}],\"key\":[\"Street\",\"Zip\"],\"normal_forms\":[{\"subschema\":"
            "1,\"bcnf\":true,\"third_nf\":true},{\"subschema\":2,\"bcnf\":true,\"third_nf\":true}],"
            "\"keys\":[[\"Street\",\"Zip\"],[\"Street\",\"City\"]],\"keys_complete\":true,\n"
            " \"minimal_cover\": [\n"
            "  {\"left\": [\"Street\",\"City\"], \"right\": \"Zip\", \"line\": 4},\n"
            "  {\"left\": [\"Zip\"], \"right\": \"City\", \"line\": 5}],\"format\":6}\n");
  EXPECT_EQ(teszt::Igazol(be, k.ki), "");
  // Names that are not UTF-8 as lone surrogates, NUL as \u0000, the
  // warnings in the document too.
  const char nyers[] = "A\xff,\0B\n\nA\xff->\0B\n";
  const std::string rossz(nyers, sizeof nyers - 1);
  const Kimenet r = Magyaraz({"--json", "@"}, rossz);
  EXPECT_NE(r.ki.find("[\"A\\udcff\",\"\\u0000B\"]"), std::string::npos) << r.ki;
  EXPECT_EQ(teszt::Igazol(rossz, r.ki), "");
  const Kimenet w = Magyaraz({"--json", "@"}, "A,B\n\nA->X\n");
  EXPECT_NE(w.ki.find("\"warnings\": [\n  {\"line\": 3, \"code\": \"name-in-no-subschema\", "
                      "\"message\": \"the name 'X' is in no sub-schema\"}],"),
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
      {"A,\tB\n\n", "in.txt:1: warning: the name '\\tB' begins or ends with a blank or tab\n"},
      // Once per line a name is said, however often it stands there, and
      // beyond the first batch of names that are looked up together.
      {"A ,B,A \nA ,A \n\n",
       "in.txt:1: warning: the name 'A ' begins or ends with a blank or tab\n"
       "in.txt:2: warning: the name 'A ' begins or ends with a blank or tab\n"},
      {[] {
         std::string s = "A ";
         for (int i = 1; i <= 40; ++i) s += ",X" + std::to_string(i);
         return s + ",A \n\n";
       }(),
       "in.txt:1: warning: the name 'A ' begins or ends with a blank or tab\n"},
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
      // The slips that the grammar reads by its fixed rules, said as read.
      {"A,B,C\n\nA,B\nA-B,C\n",
       "in.txt:3: warning: a dependency line without '->': its last name is read as the right "
       "side, as 'A->B'\n"
       "in.txt:4: warning: a dependency line without '->': its last name is read as the right "
       "side, as 'A,B->C'\n"},
      {"A,D\n\nD\n",
       "in.txt:3: warning: a dependency line without '->': its last name is read as the right "
       "side, as '->D', with an empty left side\n"},
      {"A,B,C\n\nA->B-C\nA->B,C\nA->B->C\n",
       "in.txt:3: warning: a '-' after the arrow: the name before it is read as one more name of "
       "the left side, not as a right side\n"
       "in.txt:5: warning: a '-' after the arrow: the name before it is read as one more name of "
       "the left side, not as a right side\n"},
      {"A,B,C\r\r\n\nA->C\r\n",
       "in.txt:1: warning: a carriage return inside the line: it is read as part of a name\n"
       "in.txt:3: warning: the name 'C' is in no sub-schema\n"},
      {"A,B\nB,C\r\n\nA->B\r\n", ""},
      {std::string("A,B\x01,\\,'\n\nA->\x7f\0\n", 16),
       "in.txt:1: warning: the name 'B\\x01' holds a control character\n"
       "in.txt:3: warning: the name '\\x7f\\0' holds a control character\n"
       "in.txt:3: warning: the name '\\x7f\\0' is in no sub-schema\n"},
      {"A,B\n\nA->\x01 \n",
       "in.txt:3: warning: the name '\\x01 ' begins or ends with a blank or tab\n"
       "in.txt:3: warning: the name '\\x01 ' holds a control character\n"
       "in.txt:3: warning: the name '\\x01 ' is in no sub-schema\n"},
      {"A,B\n\n \t \n",
       "in.txt:3: warning: a line of only blanks or tabs: it is read as a dependency line, not as "
       "an empty line\n"
       "in.txt:3: warning: the name ' \\t ' is in no sub-schema\n"},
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

// Each kind of warning carries its own code in the JSON, the same whatever
// the message says.
TEST(Magyaraz, FigyelmeztetesKodok) {
  // Several of these inputs raise a second warning too: A>B also yields a name that is in no
  // sub-schema. A row therefore asks only that its code be among those listed.
  const std::pair<std::string, std::string> esetek[] = {
      {"A,B\nA->B\n", "arrow-in-subschema"},
      {"A,B\n\nA->Q\n", "name-in-no-subschema"},
      {"A ,B\n\n", "blank-at-edge"},
      {"A,B\n \n", "blank-subschema-line"},
      {"A,B\n\n \n", "blank-dependency-line"},
      {"A,,B\n\n", "empty-name"},
      {"A,B\n\nA>B\n", "lone-gt"},
      {"A,B", "no-final-line-feed"},
      {"A,B\n\nA->B", "no-final-line-feed"},
      {"A,B\n\nA->B\n\nB->A\n", "lines-after-end"},
      {"A,B\n\nA,B\n", "no-arrow"},
      {"A,B,C\n\nA->B-C\n", "dash-after-arrow"},
      {"A,B\rC\n\n", "carriage-return"},
      {"A,B\x02\n\n", "control-character"},
  };
  for (const auto& [be, kod] : esetek) {
    const Kimenet j = Magyaraz({"--json", "@"}, be);
    // The pattern includes the start of a first element, so it is not found when the list is
    // empty. The search for the code then begins at that position, after the dependencies and the
    // repair.
    const size_t p = j.ki.find("\"warnings\": [\n  {\"line\": ");
    ASSERT_NE(p, std::string::npos) << j.ki;
    EXPECT_NE(j.ki.find(", \"code\": \"" + kod + "\", \"message\": ", p), std::string::npos)
        << be << "\n"
        << j.ki;
    EXPECT_EQ(teszt::Igazol(be, j.ki), "") << be;
  }
}

// Degenerate files: no sub-schemas, no dependencies, nothing but empty
// names. The repair never holds an empty sub-schema, which would read as
// the line that ends the section.
TEST(Magyaraz, ElfajuloBemenetek) {
  // This sentence takes the place of the sections on the join, the key and the normal forms when
  // there is no sub-schema to speak about.
  const std::string semmi =
      "in.txt: lossless join, key and normal forms: nothing to decide: there "
      "are no sub-schemas\n";
  // `reszsemaNelkul` says whether the input is read as having no sub-schema, which is not the same
  // as having no text: A,B without a line feed is not read at all, while A,B with one is.
  // `javitas` is the number of sub-schemas proposed. In "->B" the left side is the empty name, so
  // with A,B it takes two: one that holds the lost dependency and a key.
  struct Eset {
    std::string be;
    bool reszsemaNelkul;
    size_t javitas;  // repair entries
  } esetek[] = {
      {"", true, 0},
      {"\n", true, 0},
      {"\n\n", true, 0},
      {"\nA->A\n", true, 0},
      {"\nA->B\n", true, 1},  // A,B alone: a superkey of its names, no key
      {"A,B", true, 0},
      {"A,B\n", false, 0},
      {"A,B\n\n", false, 0},
      {"A,B\n\n->B\n", false, 2},
      {"A\nB\n\n->A\n->B\n", false, 1},  // '',A,B: a superkey, no key
      {",\n\n->\n", false, 0},
  };
  for (const Eset& e : esetek) {
    SCOPED_TRACE("'" + e.be + "'");
    const Kimenet j = Magyaraz({"--json", "@"}, e.be);
    EXPECT_EQ(teszt::Igazol(e.be, j.ki), "");
    teszt::Json d;
    std::string baj;
    ASSERT_TRUE(teszt::JsonOlvas(j.ki, d, baj)) << baj;
    ASSERT_NE(d.Tag("repair"), nullptr);
    // The count comes from the parsed document, and no entry may be an empty list. The text is
    // held to the same rule below: a repair stands on a line of its own after two blanks, so an
    // empty one would show as a line of just two blanks.
    EXPECT_EQ(d.Tag("repair")->elemek.size(), e.javitas) << j.ki;
    for (const teszt::Json& r : d.Tag("repair")->elemek) EXPECT_FALSE(r.elemek.empty()) << j.ki;
    const Kimenet t = Magyaraz({"@"}, e.be);
    EXPECT_EQ(t.statusz, j.statusz);
    EXPECT_EQ(t.ki.find("\n  \n"), std::string::npos) << t.ki;
    if (e.reszsemaNelkul) {
      // Without sub-schemas the join is neither lossless nor lossy: the document has null there,
      // and the text must not speak of a lossy join.
      EXPECT_EQ(d.Tag("lossless")->tipus, teszt::Json::kNull) << j.ki;
      EXPECT_EQ(t.ki.find("lossy"), std::string::npos) << t.ki;
      // Only the minimal cover, which needs no sub-schema, follows.
      const size_t hol = t.ki.find(semmi);
      ASSERT_NE(hol, std::string::npos) << t.ki;
      // After the sentence there is either nothing or a single line on the minimal cover. The 23
      // bytes compared are the length of "in.txt: minimal cover (", and counting the line feeds
      // makes sure that no other section follows.
      const std::string utana = t.ki.substr(hol + semmi.size());
      EXPECT_EQ(utana.substr(0, std::min(utana.size(), size_t{23})),
                utana.empty() ? "" : "in.txt: minimal cover (")
          << t.ki;
      EXPECT_EQ(std::count(utana.begin(), utana.end(), '\n'), utana.empty() ? 0 : 1) << t.ki;
    }
  }
}

// What the text shows of a name is what was read.
TEST(Feladat, NevKiirva) {
  // Idezve quotes whatever it is given, even a plain A. Control bytes with a short escape use it
  // and the others are written as \x with two digits; the backslash and the quote are escaped so
  // that the quoted form stays unambiguous. Bytes from 0x80 up pass unchanged, whether they form
  // UTF-8 or not. The explicit length 8 is needed because that name begins with a NUL.
  const std::pair<std::string, std::string> esetek[] = {
      {"", "''"},
      {"A", "'A'"},
      {"A ", "'A '"},
      {"C\r", "'C\\r'"},
      {std::string("\0\a\b\t\v\f\x1f\x7f", 8), "'\\0\\a\\b\\t\\v\\f\\x1f\\x7f'"},
      {"a\\b'c", "'a\\\\b\\'c'"},
      {"\xc3\xa1\xff", "'\xc3\xa1\xff'"},
  };
  for (const auto& [nev, vart] : esetek) EXPECT_EQ(fuggoseg::Idezve(nev), vart) << nev;
  // The report quotes a name only where it would mislead as it is: a DEL
  // is a control byte, while UTF-8 (a continuation byte 0x80 too) and other
  // bytes from 0x80 up stand as they are.
  const std::pair<std::string, std::string> reportben[] = {
      {"A", "A"},
      {"", "''"},
      {"A B", "'A B'"},
      {"\tA", "'\\tA'"},
      {"A\x7f", "'A\\x7f'"},
      {"\x01", "'\\x01'"},
      {"a'b", "'a\\'b'"},
      {"a\\b", "'a\\\\b'"},
      {"\xc3\x80\xc2\xb5", "\xc3\x80\xc2\xb5"},
      {"\x80\xff", "\x80\xff"},
  };
  // Szovegben leaves a plain name as it is and quotes an empty one or one with a blank, a control
  // byte, a quote or a backslash. 0x80 must not be taken for a control byte, as a comparison on
  // signed chars would do, since it would then be negative.
  for (const auto& [nev, vart] : reportben) EXPECT_EQ(fuggoseg::Szovegben(nev), vart) << nev;
}

// One run of the built program. `ki` is only the beginning of the expected output, while `hiba` is
// the entire error text. The status has no default, so each row has to give it, and the input
// before it as well, because aggregate initialisation goes in order.
struct Futas {
  std::vector<std::string> arg;
  std::string bemenet = "/dev/null";
  int statusz;
  std::string ki, hiba;
};

TEST(Magyaraz, StatuszokEsUzenetek) {
  Mappa m;
  // The third file has a name that starts with a dash and is there for the row with "--", after
  // which such a word is a path and not an option.
  const std::string jo = m.Ut("jo.txt"), rossz = m.Ut("rossz.txt"), kotojel = m.Ut("-x");
  teszt::Kiir(jo, "A,B\n\nA->B\n");
  teszt::Kiir(rossz, "A,B\nC\n\nA->C\n");
  teszt::Kiir(kotojel, "A,B\n\nA->B\n");
  const std::string hasznalat =
      "usage: fuggoseg-explain [--json] [--trace] [--dependencies TEACHER] [--] INPUT...\n";
  // Nothing is written at this path, so opening it must fail.
  const std::string van = m.Ut("nincs");
  // The status of a run with several inputs is the worst of them: 1 as soon as one has a lost
  // dependency, 2 as soon as one cannot be read, even when the others are reported. A failed input
  // does not stop the run. Usage mistakes also give 2, and they leave nothing for the report to
  // decide.
  const Futas esetek[] = {
      {{jo}, "/dev/null", 0, "", ""},
      {{rossz}, "/dev/null", 1, "", ""},
      {{}, "/dev/null", 2, "", hasznalat},
      {{"--json"}, "/dev/null", 2, "", hasznalat},
      {{"--frob", jo}, "/dev/null", 2, "", "fuggoseg-explain: unknown option: '--frob'\n"},
      {{jo, jo}, "/dev/null", 0, jo + ":3: A->B: kept", ""},
      {{jo, rossz, jo}, "/dev/null", 1, jo + ":3: A->B: kept", ""},
      {{rossz, van, jo},
       "/dev/null",
       2,
       rossz + ":4: A->C: lost",
       "fuggoseg-explain: cannot open: '" + van + "': No such file or directory\n"},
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
      {{"--json", "--", kotojel},
       "/dev/null",
       0,
       "{\"input\": \"" + kotojel + "\",\n \"preserving\": true",
       ""},
      {{"--help"}, "/dev/null", 0, hasznalat, ""},
      {{"--version"}, "/dev/null", 0, "fuggoseg-explain 1.0.0\n", ""},
  };
  for (const Futas& e : esetek) {
    const teszt::Eredmeny r = teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, e.arg, e.bemenet);
    std::string arg;
    for (const auto& a : e.arg) arg += " " + a;
    EXPECT_EQ(r.statusz, e.statusz) << arg;
    // Only as many bytes are compared as the row gives, so a row with an empty `ki` says nothing
    // about the output. The error text is compared whole, which also proves that the successful
    // runs are silent there.
    EXPECT_EQ(r.kimenet.compare(0, e.ki.size(), e.ki), 0) << arg << "\n" << r.kimenet;
    EXPECT_EQ(r.hibak, e.hiba) << arg;
  }
  // A write error on stdout is a failure.
  for (const char* mod : {"", "--json"}) {
    // Writing to /dev/full fails with "No space left on device", so a report that cannot be
    // delivered must end with status 2 although the decision itself would be 0. An empty `mod`
    // stands for no option and is not inserted, since an empty argument would be a path.
    std::vector<std::string> arg{jo};
    if (*mod) arg.insert(arg.begin(), mod);
    const teszt::Eredmeny r =
        teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, arg, "/dev/null", "/dev/full");
    EXPECT_EQ(r.statusz, 2) << mod;
    EXPECT_EQ(r.hibak,
              "fuggoseg-explain: cannot write: 'standard output': No space left on device\n");
    // The help text is output like any other: if it cannot be written, the run must not end with
    // 0.
    const teszt::Eredmeny h =
        teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {"--help"}, "/dev/null", "/dev/full");
    EXPECT_EQ(h.statusz, 2);
  }
}

// Several inputs in one run: with --json one document a line, in the order
// given, each naming its input; one that cannot be read gets a line that
// says why, and the others are reported all the same.
TEST(Magyaraz, TobbBemenet) {
  Mappa m;
  const std::string bemenetek[] = {"A,B\n\nA->B\n", "A,B\nA,C\n\nA->B\nB->C\n", "A,B\n\nA->Q\n"};
  const std::string jo = m.Ut("jo.txt"), rossz = m.Ut("rossz.txt"), figy = m.Ut("figy.txt"),
                    nincs = m.Ut("nincs.txt"), mappa = m.Ut("");
  teszt::Kiir(jo, bemenetek[0]);
  teszt::Kiir(rossz, bemenetek[1]);
  teszt::Kiir(figy, bemenetek[2]);
  struct Eset {
    std::vector<std::string> utak;
    int statusz;
  } esetek[] = {
      {{jo, jo}, 0},
      {{jo, rossz, figy}, 1},
      {{nincs, jo, mappa, rossz}, 2},
      {{jo, nincs}, 2},
  };
  for (const Eset& e : esetek) {
    std::vector<std::string> arg{"--json"};
    arg.insert(arg.end(), e.utak.begin(), e.utak.end());
    const teszt::Eredmeny r = teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, arg, "/dev/null");
    EXPECT_EQ(r.statusz, e.statusz) << r.hibak;
    std::vector<std::string> sorok{""};
    for (char c : r.kimenet)
      if (c == '\n')
        sorok.emplace_back();
      else
        sorok.back().push_back(c);
    ASSERT_EQ(sorok.back(), "") << "the last line ends with a line feed";
    sorok.pop_back();
    ASSERT_EQ(sorok.size(), e.utak.size()) << r.kimenet;
    std::string hibak;
    for (size_t i = 0; i < e.utak.size(); ++i) {
      const std::string& ut = e.utak[i];
      teszt::Json d;
      std::string baj;
      ASSERT_TRUE(teszt::JsonOlvas(sorok[i], d, baj)) << baj << "\n" << sorok[i];
      ASSERT_NE(d.Tag("input"), nullptr) << sorok[i];
      EXPECT_EQ(d.Tag("input")->szoveg, ut);
      const size_t k = ut == jo ? 0 : ut == rossz ? 1 : ut == figy ? 2 : 3;
      if (k == 3) {
        const std::string ok = ut == nincs ? "No such file or directory" : "Is a directory";
        ASSERT_NE(d.Tag("error"), nullptr) << sorok[i];
        EXPECT_EQ(d.Tag("error")->szoveg, "cannot open: '" + ut + "': " + ok);
        hibak += "fuggoseg-explain: cannot open: '" + ut + "': " + ok + "\n";
        continue;
      }
      EXPECT_EQ(d.Tag("error"), nullptr);
      EXPECT_EQ(teszt::Igazol(bemenetek[k], sorok[i]), "") << sorok[i];
      // The same document as a run on that file alone, but on one line.
      const teszt::Eredmeny egy =
          teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {"--json", ut}, "/dev/null");
      std::string egySor = egy.kimenet;
      egySor.erase(std::remove(egySor.begin(), egySor.end(), '\n'), egySor.end());
      EXPECT_EQ(sorok[i], egySor);
      if (k == 2) hibak += figy + ":3: warning: the name 'Q' is in no sub-schema\n";
    }
    EXPECT_EQ(r.hibak, hibak);
  }
}

TEST(Magyaraz, ElfogyMemoria) {
#ifdef FUGGOSEG_ASAN
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#else
  Mappa m;
  std::string sor;
  // Four million names on a single sub-schema line make about 35 MB of text. Holding them in
  // parsed form cannot fit in the 96 MiB limit set below, so the allocation fails while the input
  // is being taken in.
  for (int i = 0; i < 4000000; ++i) sor += "n" + std::to_string(i) + ",";
  teszt::Kiir(m.Ut("be"), sor + "\n\nn1->n2\n");
  const teszt::Eredmeny r =
      teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {m.Ut("be")}, "/dev/null", "", rlim_t{96} << 20);
  // Running out of memory must end as an ordinary failure: no signal, status 2, one message, and
  // no partial report on the output that a caller could take for a result.
  EXPECT_EQ(r.jel, 0) << "killed by a signal";
  EXPECT_EQ(r.statusz, 2);
  EXPECT_EQ(r.hibak, "fuggoseg-explain: out of memory\n");
  EXPECT_EQ(r.kimenet, "");
#endif
}

TEST(Fuggoseg, SugoEsVerzioCsakEgyedul) {
  Mappa m;
  // --help counts as an option only when it is the single argument. The output is compared by its
  // first line, so the rest of the help may change freely.
  const teszt::Eredmeny s = teszt::Futtat({"--help"});
  EXPECT_EQ(s.statusz, 0);
  EXPECT_EQ(s.kimenet.rfind("usage: fuggoseg INPUT OUTPUT\n", 0), 0u) << s.kimenet;
  EXPECT_EQ(s.hibak, "");
  const teszt::Eredmeny v = teszt::Futtat({"--version"});
  EXPECT_EQ(v.statusz, 0);
  EXPECT_EQ(v.kimenet, "fuggoseg 1.0.0\n");
  // Output that cannot be written is a failure, and says so.
  for (const char* arg : {"--help", "--version"}) {
    // fuggoseg reports a failure with 1, where fuggoseg-explain uses 2: there 1 already means that
    // a dependency is lost.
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
  // The output file must not come into being when the input cannot be opened, or a leftover empty
  // file could be mistaken for a result.
  EXPECT_FALSE(teszt::Letezik(ki));
  const teszt::Eredmeny t = teszt::Futtat({"--help", "--version", ki});
  EXPECT_EQ(t.statusz, 1);
}

// Random small inputs, raw text full of what the grammar and the shortcuts
// meet: repeated names, empty names, blanks, bytes that are not UTF-8,
// cycles, empty left sides, several right sides and "-" behind the arrow,
// missing separators and unterminated last lines.
std::string VeletlenBemenet(std::mt19937& gen) {
  // Both bounds are included. Every draw goes through this one generator, so adding, removing or
  // moving a draw changes all inputs that follow, and with them the counts that some tests
  // require. The standard fixes the numbers of mt19937 but not how the distribution uses them, so
  // the inputs may differ between libraries.
  auto egesz = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
  std::vector<std::string> nevek;
  // Two to six letters from A to F, few enough that names repeat and dependencies meet and form
  // cycles. The empty name joins in one case out of five, a name with a leading blank and a byte
  // that is not UTF-8 in one out of seven each.
  const int db = egesz(2, 6);
  for (int i = 0; i < db; ++i) nevek.push_back(std::string(1, static_cast<char>('A' + i)));
  if (egesz(0, 4) == 0) nevek.push_back("");
  if (egesz(0, 6) == 0) nevek.push_back(" A");
  if (egesz(0, 6) == 0) nevek.push_back("\xff");
  auto nev = [&] {
    return nevek[static_cast<size_t>(egesz(0, static_cast<int>(nevek.size()) - 1))];
  };
  // A list of `a` to `b` names, drawn with repetition, with `elv` between them. A count of 0 gives
  // an empty string, which is how the empty left sides below arise.
  auto lista = [&](int a, int b, const char* elv) {
    std::string s;
    const int n = egesz(a, b);
    for (int i = 0; i < n; ++i) s += (i ? elv : "") + nev();
    return s;
  };
  std::string be;
  const int r = egesz(0, 5);
  for (int i = 0; i < r; ++i) be += lista(1, 4, ",") + "\n";
  // One time in sixteen the blank line is left out, and the dependency lines that follow are then
  // read as sub-schema lines.
  if (egesz(0, 15) != 0) be += "\n";
  const int m = egesz(0, 7);
  for (int i = 0; i < m; ++i) {
    // Thirteen equally likely values: one each for a '>' without '-', a line with one name and no
    // arrow, and a '-' behind the arrow. The other ten give the regular form, whose left side is
    // empty one time in six.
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
  // Whatever has been written so far ends with a line feed, so removing the last byte leaves an
  // unterminated last line. An empty input has no byte to remove and is passed over.
  if (egesz(0, 10) == 0 && !be.empty()) be.pop_back();
  // When the text before it is complete, the added line feed is an empty line that ends the
  // dependencies and A->B stands after the end, where it is not to be read. When the last line had
  // lost its line feed, this one closes it again and A->B is one more line.
  if (egesz(0, 15) == 0) be += "\nA->B\n";
  return be;
}

// Past the minimal cover's bound, both reports say it is not decided; the
// checker takes null only with a reason.
TEST(Magyaraz, FedesKorlaton) {
  // The line's left names come in the reverse of the names' order, so the
  // cover reads each left side whole.
  const int n = 2000;
  std::string be, sor = "L" + std::to_string(n) + "->Y" + std::to_string(n);
  for (int i = 1; i <= n; ++i) be += "L" + std::to_string(i) + ",Y" + std::to_string(i) + ",";
  be.back() = '\n';
  for (int i = n - 1; i >= 1; --i) sor += ",L" + std::to_string(i) + "-Y" + std::to_string(i);
  be += "\n" + sor + "\n";
  const std::string ok =
      "the dependencies' left sides hold 2,001,000 names in all, above the minimal cover's limit "
      "of 1,112,576";
  const Kimenet t = Magyaraz({"@"}, be);
  EXPECT_NE(t.ki.find("\nin.txt: minimal cover not decided: " + ok + "\n"), std::string::npos)
      << t.ki.substr(t.ki.size() - std::min(t.ki.size(), size_t{400}));
  const Kimenet j = Magyaraz({"--json", "@"}, be);
  EXPECT_NE(j.ki.find("\"minimal_cover\": null, \"minimal_cover_reason\": \"" + ok + "\""),
            std::string::npos);
  // The checker's brute force is for small inputs: the null on one.
  const std::string kicsi = "A,B\n\nA->B\n";
  const std::string d = Magyaraz({"--json", "@"}, kicsi).ki;
  const std::string tag =
      "\"minimal_cover\": [\n  {\"left\": [\"A\"], \"right\": \"B\", \"line\": 3}]";
  const size_t hol = d.find(tag);
  ASSERT_NE(hol, std::string::npos) << d;
  std::string nullal = d;
  nullal.replace(hol, tag.size(), "\"minimal_cover\": null, \"minimal_cover_reason\": \"r\"");
  EXPECT_EQ(teszt::Igazol(kicsi, nullal), "");
  std::string okNelkul = d;
  okNelkul.replace(hol, tag.size(), "\"minimal_cover\": null");
  EXPECT_NE(teszt::Igazol(kicsi, okNelkul).find("without a \"minimal_cover_reason\""),
            std::string::npos);
  std::string okkal = d;
  okkal.replace(hol, tag.size(), tag + ", \"minimal_cover_reason\": \"r\"");
  EXPECT_NE(teszt::Igazol(kicsi, okkal).find("beside a minimal cover"), std::string::npos);
}

TEST(Magyaraz, KetSorralVeszteseges) {
  // A chain from A, and A->Y1..Yn with each Yi a sub-schema of its own:
  // lossy, with [A,C1] a superkey sub-schema, and the tableau of 1,420 rows
  // too large to show or to chase within its limit. Both reports say lossy
  // (the checker's own chase of so large a tableau would take minutes).
  const int n = 710;
  std::string be = "A,C1\n", fugg = "A->C1\n", y = "A->";
  for (int i = 1; i < n; ++i) {
    be += "C" + std::to_string(i) + ",C" + std::to_string(i + 1) + "\n";
    fugg += "C" + std::to_string(i) + "->C" + std::to_string(i + 1) + "\n";
  }
  for (int i = 1; i <= n; ++i) {
    be += "Y" + std::to_string(i) + "\n";
    y += (i > 1 ? ",Y" : "Y") + std::to_string(i);
  }
  be += "\n" + fugg + y + "\n";
  const Kimenet t = Magyaraz({"@"}, be);
  EXPECT_NE(t.ki.find("\nin.txt: lossy join: no row of the chase is distinguished on all 1,421 "
                      "names of the schema"),
            std::string::npos);
  const Kimenet j = Magyaraz({"--json", "@"}, be);
  EXPECT_NE(j.ki.find("\"lossless\":false"), std::string::npos);
  EXPECT_NE(j.ki.find("\"counterexample_omitted\""), std::string::npos);
  EXPECT_EQ(j.ki.find("\"lossless_reason\""), std::string::npos);
}

TEST(Magyaraz, VeletlenBizonyitvanyok) {
  std::mt19937 gen(20261220);
  // What the inputs met, so that no kind of certificate goes unchecked.
  const char* fajtak[] = {
      "\"lossless\":true",  "\"counterexample\":", "\"bcnf\":false,\"third_nf\":true",
      "\"third_nf\":false", "\"superkey\": false", "\"repair\": [\n",
      "{\"dependency\": ",  "\"closure_from\": "};
  // Counts the documents in which each kind of text occurred, not the occurrences: the comparison
  // adds 0 or 1.
  std::map<std::string, int> latott;
  // Four judgements have to agree on each input: the status and the document of fuggoseg-explain,
  // the reference decision in ref, the verdict of fuggoseg, and the status of the text report. The
  // checker is asked first, so a wrong certificate is shown with its input and document before any
  // mere disagreement.
  for (int i = 0; i < 3000; ++i) {
    const std::string be = VeletlenBemenet(gen);
    const Kimenet k = Magyaraz({"--json", "@"}, be);
    ASSERT_EQ(teszt::Igazol(be, k.ki), "") << "input:\n" << be << "\ndocument:\n" << k.ki;
    for (const char* f : fajtak) latott[f] += k.ki.find(f) != std::string::npos;
    const ref::Beolvasas b = ref::Olvas(be);
    const bool vart = ref::Fuggoseg(b.felbontas, b.F);
    ASSERT_EQ(k.statusz, vart ? 0 : 1) << be;
    ASSERT_NE(k.ki.find(vart ? "\n \"preserving\": true," : "\n \"preserving\": false,"),
              std::string::npos)
        << be;
    ASSERT_EQ(FuggosegSzerint(be), vart) << be;
    // The text report decides alike.
    ASSERT_EQ(Magyaraz({"@"}, be).statusz, k.statusz) << be;
  }
  // At least 20 of the 3000 documents must contain each kind. If a change to the generator made
  // one rare, the test would otherwise keep passing without exercising it.
  for (const char* f : fajtak) EXPECT_GE(latott[f], 20) << f;
}

// The programs themselves, as processes, agree on a few hundred inputs.
TEST(Magyaraz, VeletlenProgramokkal) {
  std::mt19937 gen(8);
  Mappa m;
  const std::string be = m.Ut("be"), ki = m.Ut("ki");
  // Far fewer rounds than the in-process test, as each starts two processes. The files are reused,
  // and fuggoseg must replace the earlier verdict in `ki`, or the suffix read from it would belong
  // to the previous input.
  for (int i = 0; i < 200; ++i) {
    const std::string szoveg = VeletlenBemenet(gen);
    teszt::Kiir(be, szoveg);
    const teszt::Eredmeny e = teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {"--json", be});
    const teszt::Eredmeny f = teszt::Futtat({be, ki});
    ASSERT_EQ(f.statusz, 0);
    const std::string itelet = teszt::Beolvas(ki);
    // The same 14-byte suffix as in FuggosegSzerint: the verdict word alone on the last line.
    const bool megorzi =
        itelet.size() >= 14 && itelet.compare(itelet.size() - 14, 14, "\nfuggosegorzo\n") == 0;
    ASSERT_EQ(e.statusz, megorzi ? 0 : 1) << szoveg;
    ASSERT_EQ(teszt::Igazol(szoveg, e.kimenet), "") << szoveg;
  }
}

// A file that is its own teacher: its dependency list, taken again from
// itself, gives the same report after the line that says whose it is, and
// a document that verifies against it; a file without dependencies cannot
// be a teacher.
TEST(Magyaraz, SajatTanara) {
  std::mt19937 gen(2112);
  int volt = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string be = VeletlenBemenet(gen);
    const Kimenet egyedul = Magyaraz({"@"}, be);
    // Both "@" words become the same path, so the file serves as the source of the dependencies
    // and as the input.
    const Kimenet tanarral = Magyaraz({"--dependencies", "@", "@"}, be);
    // With no dependency to take over the run must fail with 2 and print nothing, even where the
    // file alone would be reported normally. The reference reader decides which inputs these are,
    // so the expectation does not rest on the code under test.
    if (ref::Olvas(be).F.empty()) {
      EXPECT_EQ(tanarral.statusz, 2) << be;
      EXPECT_EQ(tanarral.ki, "") << be;
      continue;
    }
    ++volt;
    ASSERT_EQ(tanarral.statusz, egyedul.statusz) << be;
    ASSERT_EQ(tanarral.ki, "in.txt: the dependencies are those of in.txt\n" + egyedul.ki) << be;
    const Kimenet json = Magyaraz({"--json", "--dependencies", "@", "@"}, be);
    // The third argument gives the checker the text from which the dependencies come; here it is
    // the input itself. Since both lists are one and the same, no warning about a difference
    // between them may appear.
    ASSERT_EQ(teszt::Igazol(be, json.ki, &be), "") << be << "\n" << json.ki;
    EXPECT_EQ(json.ki.find("dependencies-differ"), std::string::npos) << be << json.ki;
  }
  // Inputs without dependencies leave the loop early, so this makes sure that at least 300 of the
  // 400 really went through the comparison.
  EXPECT_GE(volt, 300);
}

}  // namespace

namespace {

// The explanation of `bemenet` as the program builds it, with its counts
// of work; and the text report's, written to /dev/null.
struct Munkak {
  fuggoseg::MagyarazatMunka magyarazat;
  fuggoseg::Javitas::Munkak javitas;
  uint64_t metszet = 0;
  size_t egysegek = 0;      // names in sub-schemas and left sides, and dependencies
  size_t lezartNevek = 0;   // names kept of the lost dependencies' closed sets
  size_t javitasNevek = 0;  // names the repair holds, its lists and by reference
  size_t json = 0, szoveg = 0;
};

using teszt::Olvasva;

// The input as read, in names: every sub-schema, and every dependency's
// left side and right side, each line's number in front.
std::vector<std::string> Nevekben(const fuggoseg::Feladat& f) {
  std::vector<std::string> ki;
  for (const auto& R : f.reszsemak) {
    std::string s = std::to_string(R.sor) + ":";
    for (fuggoseg::Id n : R.nevek) s += "[" + std::string(f.nevek[n]) + "]";
    ki.push_back(s);
  }
  for (const fuggoseg::Feladat::Fugg& d : f.F) {
    std::string s = std::to_string(f.sorok[d.sor].sor) + ":";
    for (const fuggoseg::Id* p = f.BalEleje(d); p != f.BalVege(d); ++p)
      s += "[" + std::string(f.nevek[*p]) + "]";
    ki.push_back(s + "->[" + std::string(f.nevek[d.jobb]) + "]");
  }
  return ki;
}

// Lines longer than a batch of names and than the bound below which a
// line makes no room ahead, names split by '>', repeated, empty or new:
// read as the grammar reads them, line by line, the ids in order of first
// sight.
TEST(Feladat, HosszuSorokMintANyelvtan) {
  std::mt19937 gen(20270104);
  auto egesz = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
  const std::vector<std::string> nevek = {"A", "B", "C", "", "ABCDEFGHIJKLMNOPQ", " D", "E\rF"};
  const std::vector<std::string> elvalasztok = {",", ",", "-", ">", "->", ",>"};
  auto nev = [&] {
    return egesz(1, 10) <= 6 ? "N" + std::to_string(egesz(0, 3000))
                             : nevek[static_cast<size_t>(egesz(0, 6))];
  };
  auto hossz = [&] { return egesz(1, 10) <= 3 ? egesz(800, 1500) : egesz(1, 40); };
  for (int eset = 0; eset < 60; ++eset) {
    std::string be;
    std::vector<std::string> vart;
    std::map<std::string, size_t> elso;
    size_t sor = 0;
    auto sajat = [&](const std::string& n) {
      elso.emplace(n, elso.size());
      return "[" + n + "]";
    };
    for (int r = egesz(1, 4); r > 0; --r) {
      std::string s = "R";
      for (int k = hossz(); k > 0; --k) s += "," + nev();
      be += s + "\n";
      std::string v = std::to_string(++sor) + ":";
      for (const std::string& n : ref::Attribs(s)) v += sajat(n);
      vart.push_back(v);
    }
    be += "\n";
    ++sor;
    for (int d = egesz(1, 4); d > 0; --d) {
      std::string s = nev();
      for (int k = hossz(); k > 0; --k) s += elvalasztok[static_cast<size_t>(egesz(0, 5))] + nev();
      be += s + "\n";
      ++sor;
      for (const fugg& g : ref::Fs(s)) {
        std::string v = std::to_string(sor) + ":";
        for (const std::string& n : g.bal) v += sajat(n);
        vart.push_back(v + "->" + sajat(g.jobb));
      }
    }
    const fuggoseg::Feladat f = Olvasva(be);
    ASSERT_EQ(Nevekben(f), vart) << be;
    ASSERT_EQ(f.nevek.size(), elso.size());
    for (size_t i = 0; i < f.nevek.size(); ++i)
      ASSERT_EQ(elso[std::string(f.nevek[i])], i) << f.nevek[i];
  }
}

// What malloc handed out and not yet back.
size_t Kiosztott() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// What reading keeps is what its arrays hold: a line number and a place of
// 32 bits and the ids per line, a name's bytes and its offset, the dependency list; not a block of
// the heap per line. A long line's names are made room for at once, so
// that the table of names does not move to a larger one time after time.
TEST(Feladat, OlvasasTakarekos) {
  if (teszt::kAsan) GTEST_SKIP() << "the sanitizer's heap keeps its own books";
  auto sorok = [](int n, const std::string& elo, const std::string& kozte, const std::string& uto,
                  bool ujSor) {
    std::string s;
    for (int i = 1; i <= n; ++i)
      s += (ujSor || i == 1 ? elo : "") + std::to_string(i) + kozte + uto + std::to_string(i) +
           (ujSor ? "\n" : "");
    return s;
  };
  const int n = 20000, hosszu = 20000;
  std::string fesu = "L1->Y1";
  for (int i = 2; i <= hosszu; ++i) fesu += ",L" + std::to_string(i) + "-Y" + std::to_string(i);
  std::string nevsor = "X1", LY = "L1";
  for (int i = 2; i <= hosszu; ++i) nevsor += ",X" + std::to_string(i);
  for (int i = 2; i <= hosszu; ++i) LY += ",L" + std::to_string(i);
  for (int i = 1; i <= hosszu; ++i) LY += ",Y" + std::to_string(i);
  struct Eset {
    const char* nev;
    std::string bemenet;
    size_t atrakasok;  // at most; SIZE_MAX: as many as the names need
  };
  const Eset esetek[] = {
      {"many short sub-schemas and lines",
       sorok(n, "G,W", "", "", true) + sorok(n, "C", ",W", "", true) + "\n" +
           sorok(n, "C", "->W", "", true),
       SIZE_MAX},
      {"one long sub-schema line", nevsor + "\n\nX1->X2\n", 1},
      {"one long dependency line", "\nA->" + nevsor + "\n", 1},
      {"a long line, then one over its names", LY + "\n\n" + fesu + "\n", 1},
  };
  for (const Eset& e : esetek) {
    fuggoseg::OlvasMunka munka;
    const size_t elotte = Kiosztott();
    const fuggoseg::Feladat f = Olvasva(e.bemenet, nullptr, &munka);
    const size_t tart = Kiosztott() - elotte;
    size_t vart = 8 * (f.reszsemak.size() + f.sorok.size()) + sizeof(f.F[0]) * f.F.size();
    for (const auto& R : f.reszsemak) vart += 4 * R.nevek.size();
    for (const auto& s : f.sorok) vart += 4 * s.bal.size();
    for (std::string_view s : f.nevek) vart += s.size() + 4;
    EXPECT_LE(tart, vart + (64 << 10)) << e.nev;
    EXPECT_LE(munka.atrakasok, e.atrakasok) << e.nev;
  }
}

// The names read back as they went in, whatever their length: empty, one
// byte, up to and past the 15 that a std::string holds in itself, bytes
// that are not ASCII and a NUL. Their offsets are kept exactly: a name is
// its bytes and 4 more.
TEST(Feladat, NevsorVisszaolvasva) {
  const std::string nul("A\0B", 3);
  const std::vector<std::string> nevek = {"",
                                          "A",
                                          "ABCDEFG",
                                          "ABCDEFGH",
                                          std::string(15, 'x'),
                                          std::string(16, 'y'),
                                          "\xc3\xa1rv\xc3\xadz",
                                          nul,
                                          std::string(300, 'z'),
                                          "A"};
  fuggoseg::Nevsor s;
  EXPECT_TRUE(s.empty());
  size_t bajt = 0;
  for (const std::string& n : nevek) {
    s.push_back(n);
    bajt += n.size();
    ASSERT_EQ(s.back(), n);
  }
  s.shrink_to_fit();
  ASSERT_EQ(s.size(), nevek.size());
  EXPECT_FALSE(s.empty());
  for (size_t i = 0; i < nevek.size(); ++i) EXPECT_EQ(s[i], nevek[i]) << i;
  EXPECT_TRUE(std::equal(s.begin(), s.end(), nevek.begin(), nevek.end()));
  EXPECT_EQ(s.end() - s.begin(), static_cast<std::ptrdiff_t>(nevek.size()));
  EXPECT_LE(s.Bajtok(), bajt + bajt / 16 + 4 * (nevek.size() + 1) + 16);

  const fuggoseg::Nevsor lista = {"B", "", "CD"};
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[0], "B");
  EXPECT_EQ(lista[1], "");
  EXPECT_EQ(lista[2], "CD");

  s.clear();
  EXPECT_TRUE(s.empty());
  s.push_back("Q");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0], "Q");
}

// Reading keeps the names in their bytes and an offset each, reserved for
// the names the table holds: 60,000 short names take some 10 bytes apiece,
// where a std::string each took 32.
TEST(Feladat, NevekHelye) {
  std::string be;
  for (int i = 1; i <= 20000; ++i)
    be += "G,W" + std::to_string(i) + "\nC" + std::to_string(i) + ",W" + std::to_string(i) + "\n";
  be += "\n";
  for (int i = 1; i <= 20000; ++i) be += "C" + std::to_string(i) + "->V" + std::to_string(i) + "\n";
  const fuggoseg::Feladat f = Olvasva(be, nullptr, nullptr);
  ASSERT_EQ(f.nevek.size(), 60001u);
  size_t bajt = 0;
  for (std::string_view n : f.nevek) bajt += n.size();
  EXPECT_LE(f.nevek.Bajtok(), bajt + bajt / 16 + 4 * (f.nevek.size() + 1) + (1 << 10));
  EXPECT_GE(f.nevek.Bajtok(), bajt + 4 * (f.nevek.size() + 1));
}

Munkak Munkaja(const std::string& bemenet) {
  std::vector<fuggoseg::Figyelmeztetes> figy;
  const fuggoseg::Feladat f = Olvasva(bemenet, &figy);
  Munkak w;
  const fuggoseg::Minoseg q = fuggoseg::Minosit(f);
  const fuggoseg::Magyarazat mg = fuggoseg::Magyaraz(f);
  w.magyarazat = mg.munka;
  w.lezartNevek = mg.lezartak.nevek.size();
  for (const auto& r : f.reszsemak) w.egysegek += r.nevek.size();
  for (const auto& s : f.sorok) w.egysegek += s.bal.size();
  w.egysegek += f.F.size();
  const int nul = ::open("/dev/null", O_WRONLY);
  fuggoseg::Kimenet ki(nul, "/dev/null");
  const fuggoseg::Javitas jv = fuggoseg::Javit(f, mg, q);
  w.javitas = jv.munkak;
  w.javitasNevek =
      jv.elotagok.nevek.size() + jv.semak.sajat.nevek.size() + jv.balok.sajat.nevek.size();
  fuggoseg::Jelentes j{"in.txt", f, mg, figy, q, jv, &w.metszet};
  fuggoseg::SzovegIr(j, false, ki);
  ki.Urit();
  ::close(nul);
  w.szoveg = Magyaraz({"@"}, bemenet).ki.size();
  w.json = Magyaraz({"--json", "@"}, bemenet).ki.size();
  return w;
}

// Puts an input together: sub-schema lines, the blank line, dependency lines. The blank line is
// there even when one of the lists is empty.
std::string Sorok(const std::vector<std::string>& r, const std::vector<std::string>& d) {
  std::string s;
  for (const auto& x : r) s += x + "\n";
  s += "\n";
  for (const auto& x : d) s += x + "\n";
  return s;
}

// Both ends are included: Lista("B", 1, 3) gives B1,B2,B3. If `tol` is greater than `ig` the
// result is empty.
std::string Lista(const char* elotag, int tol, int ig) {
  std::string s;
  for (int i = tol; i <= ig; ++i)
    s += (i == tol ? "" : ",") + std::string(elotag) + std::to_string(i);
  return s;
}

// Shapes that made the explanation quadratic, each at n.
std::string Alak(const std::string& mi, int n) {
  std::vector<std::string> r, d;
  auto sz = [](const char* a, int i) { return std::string(a) + std::to_string(i); };
  if (mi == "one table K,Bi, lines K->Bi") {
    r.push_back("K," + Lista("B", 1, n));
    for (int i = 1; i <= n; ++i) d.push_back("K->" + sz("B", i));
  } else if (mi == "star") {
    for (int i = 0; i < n; ++i) r.push_back("H," + sz("X", i));
    for (int i = 0; i < n; ++i) d.push_back("H->" + sz("X", i));
    for (int i = 0; i < n; ++i) d.push_back(sz("X", i) + "->H");
    d.push_back("X0,X1->Q");
  } else if (mi == "[A,Xj], [Xj,Dj], A->X1..Xn, Xj->Dj, A->D1..Dn") {
    for (int j = 1; j <= n; ++j) r.push_back("A," + sz("X", j));
    for (int j = 1; j <= n; ++j) r.push_back(sz("X", j) + "," + sz("D", j));
    d.push_back("A->" + Lista("X", 1, n));
    for (int j = 1; j <= n; ++j) d.push_back(sz("X", j) + "->" + sz("D", j));
    d.push_back("A->" + Lista("D", 1, n));
  } else if (mi == "[A,Xj], [Xj,Dj], A->B, B->X1..Xn, Xj->Dj, A->D1..Dn, B nowhere") {
    for (int j = 1; j <= n; ++j) r.push_back("A," + sz("X", j));
    for (int j = 1; j <= n; ++j) r.push_back(sz("X", j) + "," + sz("D", j));
    d.push_back("A->B");
    d.push_back("B->" + Lista("X", 1, n));
    for (int j = 1; j <= n; ++j) d.push_back(sz("X", j) + "->" + sz("D", j));
    d.push_back("A->" + Lista("D", 1, n));
  } else if (mi == "the same from Q, through [Q,A] and Q->A") {
    r.push_back("Q,A");
    for (int j = 1; j <= n; ++j) r.push_back("A," + sz("X", j));
    for (int j = 1; j <= n; ++j) r.push_back(sz("X", j) + "," + sz("D", j));
    d.push_back("Q->A");
    d.push_back("A->B");
    d.push_back("B->" + Lista("X", 1, n));
    for (int j = 1; j <= n; ++j) d.push_back(sz("X", j) + "->" + sz("D", j));
    d.push_back("Q->" + Lista("D", 1, n));
  } else if (mi == "a chain with the lines Ci->Ci+2") {
    for (int i = 1; i < n; ++i) r.push_back(sz("C", i) + "," + sz("C", i + 1));
    for (int i = 1; i < n; ++i) d.push_back(sz("C", i) + "->" + sz("C", i + 1));
    for (int i = 1; i + 2 <= n; ++i) d.push_back(sz("C", i) + "->" + sz("C", i + 2));
  } else if (mi == "a wide sub-schema, one-name sub-schemas, lost Bj->Aj") {
    r.push_back(Lista("A", 1, n));
    for (int j = 1; j <= n; ++j) r.push_back(sz("B", j));
    for (int j = 1; j <= n; ++j) d.push_back(sz("B", j) + "->" + sz("A", j));
  } else if (mi == "a chain with its transitive lines") {
    for (int i = 1; i < n; ++i) r.push_back(sz("C", i) + "," + sz("C", i + 1));
    for (int i = 1; i < n; ++i) d.push_back(sz("C", i) + "->" + sz("C", i + 1));
    for (int i = 1; i + 1 < n; ++i) d.push_back(sz("C", i) + "->" + sz("C", n));
  } else if (mi == "the same, listed backwards") {
    for (int i = n - 1; i >= 1; --i) r.push_back(sz("C", i) + "," + sz("C", i + 1));
    for (int i = n - 1; i >= 1; --i) d.push_back(sz("C", i) + "->" + sz("C", i + 1));
    for (int i = n - 2; i >= 1; --i) d.push_back(sz("C", i) + "->" + sz("C", n));
  } else if (mi == "a chain from A, A->Y1..Yn, every Yi lost") {
    r.push_back("A,C1");
    for (int i = 1; i < n; ++i) r.push_back(sz("C", i) + "," + sz("C", i + 1));
    for (int i = 1; i <= n; ++i) r.push_back(sz("Y", i));
    d.push_back("A->C1");
    for (int i = 1; i < n; ++i) d.push_back(sz("C", i) + "->" + sz("C", i + 1));
    d.push_back("A->" + Lista("Y", 1, n));
  } else if (mi == "a chain from A, one line A->C1..Cn, every Ci derived") {
    r.push_back("A,C1");
    for (int i = 1; i < n; ++i) r.push_back(sz("C", i) + "," + sz("C", i + 1));
    for (int i = 1; i < n; ++i) d.push_back(sz("C", i) + "->" + sz("C", i + 1));
    d.push_back("A->C1");
    d.push_back("A->" + Lista("C", 2, n));
  } else if (mi == "side tables along a chain, seen first, C1->Y lost") {
    // Every [Ci,Wi] is stepped from Ci, whose closure runs down the chain
    // and never reaches Wi.
    r.push_back("Y,W0");
    r.push_back("G,W0");
    for (int i = 1; i <= n; ++i) r.push_back("G," + sz("W", i));
    for (int i = 1; i < n; ++i) r.push_back(sz("C", i) + "," + sz("C", i + 1));
    for (int i = 1; i <= n; ++i) r.push_back(sz("C", i) + "," + sz("W", i));
    for (int i = 1; i < n; ++i) d.push_back(sz("C", i) + "->" + sz("C", i + 1));
    d.push_back("G->W0");
    for (int i = 1; i <= n; ++i) d.push_back("G->" + sz("W", i));
    d.push_back("C1->Y");
  } else if (mi == "a hub H in every [H,Bj], Bj->H, H->Y, Bj->Y") {
    // Each Bj->Y gains H by a step, then Y by the kept H->Y: H's n
    // sub-schemas must not be queued for it.
    for (int j = 1; j <= n; ++j) r.push_back("H," + sz("B", j));
    r.push_back("H,Y");
    for (int j = 1; j <= n; ++j) d.push_back(sz("B", j) + "->H");
    d.push_back("H->Y");
    for (int j = 1; j <= n; ++j) d.push_back(sz("B", j) + "->Y");
  } else if (mi == "one line L1->Y1,L2-Y2,..., one table") {
    // Each prefix of the line's left side is one more group: re-marking it
    // whole, or testing its holders name by name, is n^2/2.
    r.push_back(Lista("L", 1, n) + "," + Lista("Y", 1, n));
    std::string l = "L1->Y1";
    for (int i = 2; i <= n; ++i) l += "," + sz("L", i) + "-" + sz("Y", i);
    d.push_back(l);
  } else if (mi == "the same beside one-name sub-schemas [Li]") {
    // Each Yi has fewer sub-schemas than any Li, so it is tested through
    // its own, which tests the whole prefix again.
    r.push_back(Lista("L", 1, n) + "," + Lista("Y", 1, n));
    for (int i = 1; i <= n; ++i) r.push_back(sz("L", i));
    std::string l = "L1->Y1";
    for (int i = 2; i <= n; ++i) l += "," + sz("L", i) + "-" + sz("Y", i);
    d.push_back(l);
  } else if (mi == "many short lines Ai,Ai+1->Bi+2, [Ai,Bi]") {
    for (int i = 1; i <= n; ++i) r.push_back(sz("A", i) + "," + sz("B", i));
    for (int i = 1; i <= n; ++i)
      d.push_back(sz("A", i) + "," + sz("A", i + 1) + "->" + sz("B", i + 2));
  } else if (mi.rfind("a hub H in every [H,Ai]", 0) == 0 || mi.rfind("the same with", 0) == 0) {
    const bool hatul = mi.find("Ai,H") != std::string::npos;
    for (int i = 1; i <= n; ++i) r.push_back("H," + sz("A", i));
    if (mi.find("no sub-schema") == std::string::npos)
      for (int i = 1; i <= n; ++i) r.push_back(sz("B", i));
    for (int i = 1; i <= n; ++i)
      d.push_back((hatul ? sz("A", i) + ",H" : "H," + sz("A", i)) + "->" + sz("B", i));
  } else if (mi == "the same line, [L1..Ln] and one-name [Yi], every Yi lost") {
    // Each closed set is the one before with a name more: kept whole, they
    // were n^2/2 names, and Z ∩ [Yi] marked each whole again.
    r.push_back(Lista("L", 1, n));
    for (int i = 1; i <= n; ++i) r.push_back(sz("Y", i));
    std::string l = "L1->Y1";
    for (int i = 2; i <= n; ++i) l += "," + sz("L", i) + "-" + sz("Y", i);
    d.push_back(l);
  }
  return Sorok(r, d);
}

}  // namespace

// The work of the explanation and the report, and the size of both
// reports, on the shapes that once made them quadratic: held to a small
// constant times the input, and their certificates still verify.
TEST(Magyaraz, MunkaLinearis) {
  const char* alakok[] = {
      "one table K,Bi, lines K->Bi",
      "star",
      "[A,Xj], [Xj,Dj], A->X1..Xn, Xj->Dj, A->D1..Dn",
      "[A,Xj], [Xj,Dj], A->B, B->X1..Xn, Xj->Dj, A->D1..Dn, B nowhere",
      "the same from Q, through [Q,A] and Q->A",
      "a chain with the lines Ci->Ci+2",
      "a wide sub-schema, one-name sub-schemas, lost Bj->Aj",
      "a chain with its transitive lines",
      "the same, listed backwards",
      "a chain from A, A->Y1..Yn, every Yi lost",
      "a chain from A, one line A->C1..Cn, every Ci derived",
      "side tables along a chain, seen first, C1->Y lost",
      "a hub H in every [H,Bj], Bj->H, H->Y, Bj->Y",
      "one line L1->Y1,L2-Y2,..., one table",
      "the same beside one-name sub-schemas [Li]",
  };
  for (const char* mi : alakok) {
    const std::string kicsi = Alak(mi, 12);
    EXPECT_EQ(teszt::Igazol(kicsi, Magyaraz({"--json", "@"}, kicsi).ki), "") << mi;
    const int n = 3000;
    const std::string be = Alak(mi, n);
    const Munkak w = Munkaja(be);
    const fuggoseg::MagyarazatMunka& m = w.magyarazat;
    const size_t e = w.egysegek;
    EXPECT_LE(m.egesz, 4 * e) << mi;
    EXPECT_LE(m.lepes, 4 * e) << mi;
    EXPECT_LE(m.lezar, 8 * e) << mi;
    EXPECT_LE(m.tuzel, 8 * e) << mi;
    EXPECT_LE(m.igazol, 8 * e) << mi;
    EXPECT_LE(m.sorrend, 8 * e) << mi;
    EXPECT_LE(m.torles, 4 * e) << mi;
    EXPECT_LE(m.sorba, 8 * e) << mi;
    EXPECT_LE(w.metszet, 4 * e) << mi;
    EXPECT_LE(w.javitas.csokkentes, 8 * e) << mi;
    EXPECT_LE(w.javitas.tartalmazas, 8 * e) << mi;
    EXPECT_LE(w.javitas.szuperkulcs, 8 * e) << mi;
    EXPECT_LE(w.javitas.torles, 4 * e) << mi;
    EXPECT_LE(w.javitas.epites, 8 * e) << mi;
    EXPECT_LE(w.javitasNevek, 4 * e) << mi;
    EXPECT_LE(w.szoveg, 40 * be.size()) << mi;
    EXPECT_LE(w.json, 40 * be.size()) << mi;
  }
  // A line whose left side grows and loses every right side: the closed
  // sets kept, Z ∩ R for their holders, the JSON's entries and its repair,
  // the names the repair holds and the work of making it double with n,
  // and its bounded tests stay within their bound.
  // Its chases too, each prefix's going on from the one before, where
  // stepping [L1..Ln] anew for each, or taking each prefix's order key
  // whole, is n^2/2.
  // (The repair's entries are in BCNF by their groups, so none is read out
  // for its normal forms; the text's repair, n sub-schemas of growing size
  // as input lines to paste, is n^2/2 names by its content, and is cut
  // past the bound on such lines.)
  {
    const char* mi = "the same line, [L1..Ln] and one-name [Yi], every Yi lost";
    const std::string kicsi = Alak(mi, 12);
    EXPECT_EQ(teszt::Igazol(kicsi, Magyaraz({"--json", "@"}, kicsi).ki), "");
    size_t lezart[2], bejegyzesek[2], javitas[2], javitasNevek[2];
    uint64_t metszet[2], epites[2], hajsza[2];
    for (int k = 0; k < 2; ++k) {
      const std::string be = Alak(mi, 1000 << k);
      const Munkak w = Munkaja(be);
      const std::string d = Magyaraz({"--json", "@"}, be).ki;
      lezart[k] = w.lezartNevek;
      metszet[k] = w.metszet;
      bejegyzesek[k] = d.find("\"counts\": ") - d.find("\"dependencies\": [");
      javitas[k] = d.find("\"repair_minimal\": ") - d.find("\"repair\": [");
      javitasNevek[k] = w.javitasNevek;
      epites[k] = w.javitas.epites;
      const fuggoseg::MagyarazatMunka& m = w.magyarazat;
      hajsza[k] = m.lepes + m.lezar + m.tuzel + m.sorba + m.sorrend;
      EXPECT_LE(m.lepes, 2 * w.egysegek) << k;
      EXPECT_LE(m.lezar, 2 * w.egysegek) << k;
      EXPECT_LE(m.tuzel + m.sorba, 2 * w.egysegek) << k;
      EXPECT_LE(m.sorrend, 4 * w.egysegek) << k;
      EXPECT_LE(lezart[k], w.egysegek) << k;
      EXPECT_LE(metszet[k], 4 * w.egysegek) << k;
      EXPECT_LE(bejegyzesek[k], 40 * be.size()) << k;
      EXPECT_LE(javitas[k], 40 * be.size()) << k;
      EXPECT_LE(javitasNevek[k], 2 * w.egysegek) << k;
      EXPECT_LE(epites[k], 8 * w.egysegek) << k;
      // The reductions stop at the bound, which counts the line's left
      // side once: per dependency it would be n^2/2 units.
      EXPECT_LE(w.javitas.csokkentes + w.javitas.tartalmazas + w.javitas.szuperkulcs,
                fuggoseg::kJavitasMunka + 16 * w.egysegek)
          << k;
    }
    EXPECT_LE(lezart[1], 2 * lezart[0]);
    EXPECT_LE(metszet[1], 2 * metszet[0] + 8);
    EXPECT_LE(static_cast<double>(bejegyzesek[1]), 2.2 * static_cast<double>(bejegyzesek[0]));
    EXPECT_LE(static_cast<double>(javitas[1]), 2.2 * static_cast<double>(javitas[0]));
    EXPECT_LE(javitasNevek[1], 2 * javitasNevek[0] + 8);
    EXPECT_LE(epites[1], 2 * epites[0] + 8);
    EXPECT_LE(hajsza[1], 2 * hajsza[0] + 8);
  }
  // The order of the chases costs its graph, nodes and edges, and each
  // line once: a position that searched the lines for its own would cost
  // log n more.
  {
    const Munkak w = Munkaja(Alak("many short lines Ai,Ai+1->Bi+2, [Ai,Bi]", 3000));
    EXPECT_LE(w.magyarazat.sorrend, 4 * w.egysegek);
  }
  // No dependency is known kept, so no chase walks H's n positions to fire
  // one; and no chase queues, or steps, the n sub-schemas that give {H}
  // nothing, once they are known to (n^2 steps). H first or last on the
  // left side, each Bi in no sub-schema or in one of its own.
  for (const char* mi :
       {"a hub H in every [H,Ai] and every lost line H,Ai->Bi", "the same with Ai,H->Bi",
        "the same with Bi in no sub-schema", "the same with Ai,H->Bi and Bi in no sub-schema"}) {
    const std::string kicsi = Alak(mi, 12);
    EXPECT_EQ(teszt::Igazol(kicsi, Magyaraz({"--json", "@"}, kicsi).ki), "") << mi;
    const Munkak w = Munkaja(Alak(mi, 2000));
    EXPECT_LE(w.magyarazat.tuzel, 4 * w.egysegek) << mi;
    EXPECT_LE(w.magyarazat.sorba, 8 * w.egysegek) << mi;
    EXPECT_LE(w.magyarazat.lepes, 8 * w.egysegek) << mi;
  }
  // A chase whose worklist outgrows 4096 sub-schemas gives back the part it
  // used, and goes on from where it was: a chain of 6000 and a lost line.
  std::string r, d;
  for (int i = 1; i < 6000; ++i) {
    r += "C" + std::to_string(i) + ",C" + std::to_string(i + 1) + "\n";
    d += "C" + std::to_string(i) + "->C" + std::to_string(i + 1) + "\n";
  }
  const Kimenet k = Magyaraz({"@"}, r + "Y\n\n" + d + "C1->Y\n");
  EXPECT_EQ(k.statusz, 1);
  EXPECT_NE(k.ki.find("in.txt:12001: C1->Y: lost: the chase stops at Z = {C1,"), std::string::npos);
  // The same where each step needs its closure (Ci->Di->Ci+1, Di in no
  // sub-schema): the chase must go on past the part it gave back.
  std::string d2;
  for (int i = 1; i < 6000; ++i)
    d2 += "C" + std::to_string(i) + "->D" + std::to_string(i) + "\nD" + std::to_string(i) + "->C" +
          std::to_string(i + 1) + "\n";
  const Kimenet l = Magyaraz({"@"}, r + "\n" + d2 + "C1->C6000\n");
  EXPECT_NE(l.ki.find("in.txt:17999: C1->C6000: kept: derived in 5,999 steps\n"),
            std::string::npos);
}

// The closed set that the chase from X reaches, by the definition: each
// sub-schema R adds cl_F(Z ∩ R) ∩ R until Z stops growing.
ref::Lista ChaseZ(const std::vector<ref::Lista>& felbontas, const std::vector<fugg>& F,
                  ref::Lista Z) {
  for (bool nott = true; nott;) {
    nott = false;
    for (const ref::Lista& r : felbontas)
      for (const std::string& y : ref::Metszet(ref::Lezaras(F, ref::Metszet(Z, r)), r))
        if (!ref::Eleme(y, Z)) {
          Z.push_back(y);
          nott = true;
        }
  }
  std::sort(Z.begin(), Z.end());
  Z.erase(std::unique(Z.begin(), Z.end()), Z.end());
  return Z;
}

// Lines whose left side grows, the prefixes' chases run one after another:
// each verdict and each lost one's closed set as the chase by the
// definition has them, and the certificates verify. The cases make a
// prefix's chase gain nothing, or gain through the widest sub-schema of a
// new name, through another one, or through a rule whose left side lies
// partly outside the wide sub-schema; and a line closed again once its left
// side takes the gained name.
// A hub H of the left side, dead in [H,A,C], [H,E], [H,F] since H->Q was
// chased: [H,A,C] is not queued for H, but when A joins Z it must be
// stepped where H queued it, if the head is not past it yet (before [A,D],
// which A queues: C before D), and at the end if it is (after [Y,G], which
// Y queued: G before C). Z lists what it gained in the order gained.
TEST(Magyaraz, HubSorrendje) {
  const std::string lancok = "H->Q\nX->P\nP->A\nA->S\nS->D\nH,A->T\nT->C\nY->U\nU->G\n";
  const struct {
    const char *reszek, *sor, *varZ;
  } esetek[] = {
      {"X,A\nA,D\nH,A,C\nH,E\nH,F\nY,G\n", "X,H->Q2", "Z = {X,H,A,C,D}, which lacks Q2"},
      {"X,A\nH,A,C\nA,D\nH,E\nH,F\nY,G\n", "H,X,Y->Q2", "Z = {H,X,Y,A,G,C,D}, which lacks Q2"},
  };
  for (const auto& e : esetek) {
    const std::string be = std::string(e.reszek) + "\n" + lancok + e.sor + "\n";
    const Kimenet k = Magyaraz({"@"}, be);
    EXPECT_NE(k.ki.find(std::string(e.sor) + ": lost: the chase stops at " + e.varZ),
              std::string::npos)
        << e.sor << "\n"
        << k.ki;
    EXPECT_EQ(teszt::Igazol(be, Magyaraz({"--json", "@"}, be).ki), "") << e.sor;
  }
}

TEST(Magyaraz, ElotagokLancolva) {
  struct Eset {
    const char* mi;
    std::vector<std::string> r, d;
  } esetek[] = {
      {"every prefix lost",
       {"L1,L2,L3,L4,L5,L6", "Y1", "Y2", "Y3", "Y4", "Y5", "Y6"},
       {"L1->Y1,L2-Y2,L3-Y3,L4-Y4,L5-Y5,L6-Y6"}},
      {"the wide sub-schema gains M at the second prefix",
       {"L1,L2,M,L3,L4", "M,Y2", "M,Y3", "Y1", "Y4"},
       {"L1,L2->M", "M->Y3", "L1->Y1,L2-Y2,L3-Y3,L4-Y4"}},
      {"a narrower sub-schema of the new name gains",
       {"L1,L2,L3,L4", "L3,N", "N,Y4", "Y1", "Y2", "Y3"},
       {"L3->N", "N->Y4", "L1->Y1,L2-Y2,L3-Y3,L4-Y4"}},
      {"a rule of a longer line completes in the wide sub-schema",
       {"L1,L2,L3,M", "Y1", "Y2", "M,Y3", "E"},
       {"L2->E,L3-M", "M->Y3", "L1->Y1,L2-Y2,L3-Y3"}},
      {"the gained name joins the left side",
       {"L1,L2,M,L3,L4", "Y1", "Y2", "Y3", "Y4", "Y5"},
       {"L1,L2->M", "L1->Y1,L2-Y2,M-Y3,L3-Y4,L4-Y5"}},
      {"a name again on the left side",
       {"L1,L2,L3", "L2,Y3", "Y1", "Y2"},
       {"L1->Y1,L1-Y2,L2-Y3,L3-Y2"}},
      {"two lines side by side",
       {"A1,A2,A3,B1,B2,B3", "Y1", "Y2", "Y3", "A2,B2,X"},
       {"A1->Y1,A2-Y2,A3-Y3", "B1->Y1,B2-Y2,B3-Y3", "A2,B2->X"}},
      {"a later prefix reaches a kept chain",
       {"L1,L2,L3,L4", "L3,C", "C,D", "Y1", "Y2"},
       {"L3->C", "C->D", "L1->Y1,L2-Y2,L3-D,L4-Y2"}},
  };
  for (const Eset& e : esetek) {
    const std::string be = Sorok(e.r, e.d);
    const ref::Beolvasas b = ref::Olvas(be);
    const std::string szoveg = Magyaraz({"@"}, be).ki;
    size_t hol = 0, i = 0;
    for (; i < b.F.size(); ++i) {
      const size_t tart = szoveg.find(": kept: ", hol), veszt = szoveg.find(": lost: ", hol);
      ASSERT_NE(std::min(tart, veszt), std::string::npos) << e.mi << " " << i;
      const ref::Lista Z = ChaseZ(b.felbontas, b.F, b.F[i].bal);
      const bool megvan = ref::Eleme(b.F[i].jobb, Z);
      EXPECT_EQ(tart < veszt, megvan) << e.mi << ": " << ref::Kiir({b.F[i]});
      hol = std::min(tart, veszt) + 8;
      if (veszt < tart) {
        const size_t k = szoveg.find("Z = {", hol) + 5;
        ref::Lista kapott = ref::Attribs(szoveg.substr(k, szoveg.find('}', k) - k));
        std::sort(kapott.begin(), kapott.end());
        EXPECT_EQ(kapott, Z) << e.mi << ": " << ref::Kiir({b.F[i]});
      }
    }
    EXPECT_EQ(szoveg.find(": kept: ", hol), std::string::npos) << e.mi;
    EXPECT_EQ(szoveg.find(": lost: ", hol), std::string::npos) << e.mi;
    EXPECT_EQ(teszt::Igazol(be, Magyaraz({"--json", "@"}, be).ki), "") << e.mi;
  }
}

// What Z gives a wide sub-schema, found by searching it for each name of a
// small Z; and a step by a kept dependency, as text.
TEST(Magyaraz, SzovegAprosagok) {
  // With C behind it the line has 41 names, of which the text shows 18 and counts 23. B->C makes Z
  // = {B,C}, and of these two C alone is in the wide sub-schema. It stands in the part cut from
  // the list, so the gift {C} has to come from the full sub-schema and not from what is displayed.
  std::string szeles;
  for (int i = 1; i <= 40; ++i) szeles += "A" + std::to_string(i) + ",";
  const Kimenet k = Magyaraz({"@"}, szeles + "C\nB,C\n\nB->C\nB->A1\n");
  EXPECT_NE(k.ki.find("in.txt:5: B->A1: lost: the chase stops at Z = {B,C}, which lacks A1\n"
                      "  sub-schema 1 (A1,A2,A3,A4,A5,A6,A7,A8,A9,A10,A11,A12,A13,A14,A15,A16,A17,"
                      "A18, … and 23 more) holds A1; Z gives it {C}\n"),
            std::string::npos)
      << k.ki;
  const Kimenet h = Magyaraz({"@"}, "A,B\nB,C\nC,D\nE,F\n\nA->B\nB->C\nC->D\nA->C\nA->D\n");
  EXPECT_NE(h.ki.find("in.txt:10: A->D: kept: derived in 2 steps\n"
                      "  the kept dependency A->C (line 9) adds {C}\n"
                      "  sub-schema 3 (C,D) adds {D}\n"),
            std::string::npos)
      << h.ki;
}

// The text's cuts at their edges: a list of exactly the bound is shown
// whole, one more is cut with a count.
TEST(Magyaraz, VagasokHatara) {
  auto nev = [](const char* a, int i) {
    return std::string(a) + (i < 10 ? "0" : "") + std::to_string(i);
  };
  auto nevek = [&](int db) {
    std::string s;
    for (int i = 1; i <= db; ++i) s += (i > 1 ? "," : "") + nev("N", i);
    return s;
  };
  // Names: 17 of three bytes fill past a screen line with one left, which is
  // shown; of 18, two are left and cut.
  {
    const Kimenet k = Magyaraz({"@"}, "Y\n\n" + nevek(17) + "->Y\n" + nevek(18) + "->Y\n");
    EXPECT_NE(k.ki.find("in.txt:3: " + nevek(17) + "->Y: lost: the chase stops at Z = {" +
                        nevek(17) + "}, which lacks Y\n"),
              std::string::npos)
        << k.ki;
    EXPECT_NE(k.ki.find("in.txt:4: " + nevek(16) + ", … and 2 more->Y: lost: the chase stops at " +
                        "Z = {" + nevek(16) + ", … and 2 more}, which lacks Y\n"),
              std::string::npos)
        << k.ki;
  }
  // Steps: 21 are shown whole, of 22 the first 20 and a count.
  for (int db : {21, 22}) {
    std::string r, d;
    for (int i = 1; i <= db; ++i) {
      r += nev("N", i) + "," + nev("N", i + 1) + "\n";
      d += nev("N", i) + "->" + nev("N", i + 1) + "\n";
    }
    const std::string be = r + "\n" + d + "N01->" + nev("N", db + 1) + "\n";
    const Kimenet k = Magyaraz({"@"}, be);
    const size_t hol = k.ki.find("kept: derived in " + std::to_string(db) + " steps\n");
    ASSERT_NE(hol, std::string::npos) << k.ki;
    const std::string utolso = "  sub-schema " + std::to_string(db) + " (" + nev("N", db) + "," +
                               nev("N", db + 1) + ") adds {" + nev("N", db + 1) + "}\n";
    const std::string huszadik = "  sub-schema 20 (N20,N21) adds {N21}\n";
    EXPECT_EQ(k.ki.find(utolso, hol) != std::string::npos, db == 21) << k.ki;
    EXPECT_EQ(k.ki.find(huszadik + "  … and 2 more steps\n", hol) != std::string::npos, db == 22)
        << k.ki;
    EXPECT_EQ(k.ki.find("more steps"), k.ki.rfind("more steps")) << k.ki;
  }
  // Holders: 6 are shown whole, of 7 the first 5 and a count.
  for (int db : {6, 7}) {
    std::string r;
    for (int i = 1; i <= db; ++i) r += "Y," + nev("B", i) + "\n";
    const Kimenet k = Magyaraz({"@"}, r + "A\n\nA->Y\n");
    EXPECT_EQ(k.ki.find("  sub-schema 6 (Y,B06) holds Y; Z gives it {}\n") != std::string::npos,
              db == 6)
        << k.ki;
    EXPECT_EQ(k.ki.find("  sub-schema 5 (Y,B05) holds Y; Z gives it {}\n"
                        "  … and 2 more sub-schemas hold Y\n") != std::string::npos,
              db == 7)
        << k.ki;
  }
  // What a repair sub-schema holds: 6 are shown whole, of 7 the first 5 and
  // a count; C,Z after it holds one of its own.
  for (int db : {6, 7}) {
    std::string r = "A\nC\nZ\n", d;
    for (int i = 1; i <= db; ++i) {
      r += nev("Y", i) + "\n";
      d += "A->" + nev("Y", i) + "\n";
    }
    const Kimenet k = Magyaraz({"@"}, r + "\n" + d + "C->Z\n");
    std::string vart = "repair: A";
    for (int i = 1; i <= db; ++i) vart += "," + nev("Y", i);
    for (int i = 1; i <= std::min(db, 5); ++i)
      vart += (i == 1 ? " holds " : ", ") + ("A->" + nev("Y", i)) + " (line " +
              std::to_string(db + 4 + i) + ")";
    vart += db == 6 ? ", A->Y06 (line 16); in BCNF\n" : ", … and 2 more; in BCNF\n";
    EXPECT_NE(k.ki.find(vart + "repair: C,Z holds C->Z (line " + std::to_string(2 * db + 5) + ")"),
              std::string::npos)
        << k.ki;
  }
  // Covers, cut past a screen line: the sub-schema's shows 9 whole, of 10
  // the first 8 and a count; the minimal cover, with its lines, 5 and 4.
  for (int db : {5, 6, 9, 10}) {
    std::string r = "A", d;
    for (int i = 1; i <= db; ++i) {
      r += "," + nev("B", i);
      d += "A->" + nev("B", i) + "\n";
    }
    const Kimenet k = Magyaraz({"@"}, r + "\n\n" + d);
    auto lista = [&](int egesz, bool sorral) {
      const int mutat = db <= egesz ? db : egesz - 1;
      std::string s;
      for (int i = 1; i <= mutat; ++i)
        s += (i > 1 ? "; A->" : "A->") + nev("B", i) +
             (sorral ? " (line " + std::to_string(i + 2) + ")" : "");
      if (mutat < db) s += "; … and " + std::to_string(db - mutat) + " more";
      return s;
    };
    EXPECT_NE(k.ki.find("in.txt:1: dependencies: " + lista(9, false) + "; keys: A\n"),
              std::string::npos)
        << k.ki;
    EXPECT_NE(k.ki.find("in.txt: minimal cover (" + std::to_string(db) + " of " +
                        std::to_string(db) + " dependencies): " + lista(5, true) + "\n"),
              std::string::npos)
        << k.ki;
  }
}

// A line's left side is kept as a list to refer to only when more than
// one of its dependencies is lost: a line of one shares nothing, and a
// list per line would cost a repair of many such lines a list each.
TEST(Javitas, ElotagCsakMegosztva) {
  struct Eset {
    std::string be;
    size_t listak;     // lists of left sides kept
    size_t hivatkozo;  // held left sides that refer to one
  } esetek[] = {
      {"A1,A2,A3\nB1\nB2\nB3\n\nB1->A1\nB2->A2\nB3->A3\n", 0, 0},
      {"A,B\nX\nY\n\nA->X,B-Y\n", 1, 2},
      {"A,B\nX\nY\nZ\n\nA->X,B-Y\nB->Z\n", 1, 2},
  };
  for (const Eset& e : esetek) {
    const fuggoseg::Feladat f = Olvasva(e.be);
    const fuggoseg::Javitas j = fuggoseg::Javit(f, fuggoseg::Magyaraz(f), fuggoseg::Minosit(f));
    EXPECT_EQ(j.elotagok.Db(), e.listak) << e.be;
    size_t hivatkozo = 0;
    for (size_t t = 0; t < j.balok.Db(); ++t) hivatkozo += j.balok.Alap(t) != fuggoseg::kNincs;
    EXPECT_EQ(hivatkozo, e.hivatkozo) << e.be;
  }
}

// The repair's table of left sides grows past its first size (64 slots,
// so from 32 left sides on) and still finds each left side again: 100
// left sides, each lost twice on lines of their own, the second time
// written the other way round.
TEST(Magyaraz, JavitasSokBaloldal) {
  // The line for each repair is written in the order of the left side that comes first in the
  // file, followed by both right sides: A1,Q,Y,Z. It comes out this way only if Q,A1 is recognised
  // as the same set as A1,Q. Otherwise there would be 200 entries in place of 100.
  std::string r, d, vart;
  for (int i = 1; i <= 100; ++i) {
    const std::string a = "A" + std::to_string(i);
    r += a + ",P\n";
    d += a + ",Q->Y\n";
    vart += "  " + a + ",Q,Y,Z\n";
  }
  for (int i = 1; i <= 100; ++i) d += "Q,A" + std::to_string(i) + "->Z\n";
  const std::string be = r + "\n" + d;
  // The expected list is searched for together with the heading before it and the start of the
  // key's sentence after it, so no further sub-schema can hide at either end.
  const Kimenet k = Magyaraz({"@"}, be);
  EXPECT_NE(k.ki.find("repair: add these sub-schemas, each holding lost dependencies whole:\n" +
                      vart + "repair: and"),
            std::string::npos)
      << k.ki;
  EXPECT_EQ(teszt::Igazol(be, Magyaraz({"--json", "@"}, be).ki), "");
}

// --trace stops at 200 steps per dependency and says so: a chase that
// reaches its right side at the 200th step is shown whole, one that would
// go on is cut there.
TEST(Magyaraz, NyomKorlat) {
  // 21 sub-schemas: ten one-name ones, a chain listed backwards, so that
  // pass p gains C(p+1) at the chain's p-th sub-schema from the end, and
  // one more: C11 enters at step 9 * 21 + 11 = 200.
  std::string r, d;
  // C10,C11 is sub-schema 11, C1,C2 is 20 and G is 21. Because the links stand in reverse, a pass
  // can take just one of them: pass 1 gains C2 at sub-schema 20, pass 2 gains C3 at 19, and pass
  // 10 gains C11 at sub-schema 11.
  for (int i = 1; i <= 10; ++i) r += "F" + std::to_string(i) + "\n";
  for (int i = 10; i >= 1; --i) r += "C" + std::to_string(i) + ",C" + std::to_string(i + 1) + "\n";
  r += "G\n";
  for (int i = 1; i <= 10; ++i) d += "C" + std::to_string(i) + "->C" + std::to_string(i + 1) + "\n";
  const Kimenet k = Magyaraz({"--trace", "@"}, r + "\n" + d + "C1->C11\nC1->G\n");
  const size_t kept = k.ki.find("C1->C11: kept"), lost = k.ki.find("C1->G: lost");
  ASSERT_NE(kept, std::string::npos) << k.ki;
  ASSERT_NE(lost, std::string::npos) << k.ki;
  // The report is divided at the two entries, because both traces contain the same steps up to the
  // 200th. Without this the search for one could be satisfied by the other.
  const std::string egesz = k.ki.substr(kept, lost - kept), vagott = k.ki.substr(lost);
  EXPECT_NE(egesz.find("  pass 10, sub-schema 11: Z ∩ R = {C10}, closure {C10,C11}, Z gains "
                       "{C11}\n  trace: Z = {C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11}, which holds "
                       "C11: stop, the right side is in Z\n"),
            std::string::npos)
      << egesz;
  // Z is not closed at step 200 (C11 has just entered): cut.
  EXPECT_EQ(vagott.find("pass 11"), std::string::npos) << vagott;
  // C1->G has done the same 200 steps, but G is still missing, and C11 has just entered, so
  // whether Z can grow further is not settled. The trace must say that it was cut and must not
  // claim that no sub-schema adds anything.
  EXPECT_NE(vagott.find("  pass 10, sub-schema 11: Z ∩ R = {C10}, closure {C10,C11}, Z gains "
                        "{C11}\n  trace: cut after 200 steps, the bound per dependency; Z = "
                        "{C1,C2,C3,C4,C5,C6,C7,C8,C9,C10,C11} so far\n"),
            std::string::npos)
      << vagott;
  // Long sets are cut in the trace too.
  const std::string w = "K," + Lista("B", 1, 40) + "\n";
  // The closure has 41 names, K and B1 to B40: 19 are printed and 22 counted. The gains follow on
  // the same line as a list of their own.
  const Kimenet hosszu = Magyaraz({"--trace", "@"}, w + "\nK->" + Lista("B", 1, 40) + "\n");
  EXPECT_NE(
      hosszu.ki.find("  pass 1, sub-schema 1: Z ∩ R = {K}, closure {K,B1,B2,B3,B4,B5,B6,B7,B8,"
                     "B9,B10,B11,B12,B13,B14,B15,B16,B17,B18, … and 22 more}, Z gains {B1,"),
      std::string::npos)
      << hosszu.ki;
}

// The repair wastes nothing: left sides reduced before grouping, no
// sub-schema within another, no key where a sub-schema of the repaired
// decomposition is a superkey already; each says what it holds and its
// normal forms. The repair's section of the text, exact; the JSON verifies.
TEST(Javitas, PazarlasNelkul) {
  // Take A,B->C with B->A: {B} alone reaches {B,A,C}, so A can go and the dependency is grouped
  // with B->A into the single sub-schema B,C,A. The report then adds "as B->C" to show the form in
  // which it is held. Where the left side is unchanged, nothing is added.
  struct Eset {
    const char* mi;
    std::string be, vart;
  } esetek[] = {
      {"A,B is a superkey: A,C alone repairs it, no key", "A,B\nC\n\nA->C\n",
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  A,C\n"
       "repair: A,C holds A->C (line 4); in BCNF\n"},
      {"A,B->C reduced to B->C, since B->A: one sub-schema B,C,A, not A,B,C and B,A; line 2 "
       "is a superkey",
       "A,D\nB,D\nC,D\n\nA,B->C\nB->A\n",
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  B,C,A\n"
       "repair: B,C,A holds A,B->C (line 5) as B->C, B->A (line 6); in BCNF\n"},
      {"A,C within C,E,A: left out, C,E,A holds A->C",
       "A,D\nA,B\nB,E\nC,D,E\nA,E\n\nA->C\nB->C\n"
       "C->D\nD,E->C\nC,E->A\n",
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  B,C\n"
       "  C,E,A\n"
       "repair: B,C holds B->C (line 8); in BCNF\n"
       "repair: C,E,A holds A->C (line 7), C,E->A (line 11); in 3NF, not in BCNF: A->C (line 7), "
       "whose left side is not a superkey of this sub-schema\n"},
      {"left sides reduced through C->A; C,A is a superkey: no key",
       "B,D\nC,A\nD,E\n\nA->B\nC,D->E\nE,C->B\nB->D\nC->A\n",
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  A,B\n"
       "  C,E,B\n"
       "repair: A,B holds A->B (line 5); in BCNF\n"
       "repair: C,E,B holds C,D->E (line 6) as C->E, E,C->B (line 7) as C->B; in BCNF\n"},
      {"the repair's own A,B,C,D is a superkey: no key beside it", "A,C\nB,D\n\nA,B->C,D\n",
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  A,B,C,D\n"
       "repair: A,B,C,D holds A,B->C (line 4), A,B->D (line 4); in BCNF\n"},
      {"new names, but line 1 is a superkey of them too: no key", "A,B\n\nA->X\n",
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  A,X\n"
       "repair: A,X holds A->X (line 3); in BCNF\n"},
      {"A is in cl(∅) (line 3 reads as ->A): A->B reduces to ->B, and B alone repairs it",
       "A,C\n\nA\nA->B\n",
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  B\n"
       "repair: B holds A->B (line 4) as ->B; in BCNF\n"},
      {"the whole schema, in no better form than before, and said so",
       "Street,Zip\nCity,Zip\n\nCity,Street->Zip\nZip->City\n",
       "repair: add these sub-schemas, each holding lost dependencies whole:\n"
       "  City,Street,Zip\n"
       "repair: City,Street,Zip holds City,Street->Zip (line 4); in 3NF, not in BCNF: Zip->City "
       "(line 5), whose left side is not a superkey of this sub-schema\n"},
  };
  for (const Eset& e : esetek) {
    const Kimenet k = Magyaraz({"@"}, e.be);
    // The section runs from the first line that starts with "repair: " to the next that starts
    // with "in.txt". The search includes the line feed before each, and the length vege - eleje
    // takes in the one that ends the last repair line, so the expected texts end with a line feed.
    const size_t eleje = k.ki.find("\nrepair: ");
    ASSERT_NE(eleje, std::string::npos) << e.mi << "\n" << k.ki;
    const size_t vege = k.ki.find("\nin.txt", eleje);
    EXPECT_EQ(k.ki.substr(eleje + 1, vege - eleje), e.vart) << e.mi;
    EXPECT_EQ(teszt::Igazol(e.be, Magyaraz({"--json", "@"}, e.be).ki), "") << e.mi;
  }
}

// Past the bound of work the repair is not made smaller, and says so;
// it still repairs. Within it, a reduction costs closures: none for a left
// side of one name (only cl(∅) is asked).
TEST(Javitas, MunkaKorlat) {
  // X,Y->W first: its failed test spends the bound of 1.
  const std::string be = "A,D\nB,D\nC,D\nX,W\nY\n\nX,Y->W\nA,B->C\nB->A\n";
  fuggoseg::Feladat f = Olvasva(be);
  const fuggoseg::Minoseg q = fuggoseg::Minosit(f);
  const fuggoseg::Magyarazat m = fuggoseg::Magyaraz(f);
  auto bal = [](const fuggoseg::Javitas& j, fuggoseg::Id fi) {
    for (size_t t = 0; t < j.tartott.size(); ++t)
      if (j.tartott[t] == fi) return j.balok.Hossz(t);
    return size_t{99};
  };
  const fuggoseg::Javitas teljes = fuggoseg::Javit(f, m, q);
  EXPECT_FALSE(teljes.korlatos);
  EXPECT_EQ(bal(teljes, 1), 1u);  // A,B->C as B->C
  const fuggoseg::Javitas szuk = fuggoseg::Javit(f, m, q, 1);
  EXPECT_TRUE(szuk.korlatos);
  EXPECT_EQ(bal(szuk, 1), 2u);
  EXPECT_GT(szuk.semak.Db(), teljes.semak.Db());
  // One-name left sides: no closure at all.
  const std::string egy = "A\nB\nC\n\nA->B\nB->C\nC->A\n";
  fuggoseg::Feladat g = Olvasva(egy);
  const fuggoseg::Javitas j = fuggoseg::Javit(g, fuggoseg::Magyaraz(g), fuggoseg::Minosit(g));
  EXPECT_EQ(j.munkak.csokkentes, 0u);
  EXPECT_EQ(j.semak.Db(), 3u);
  // The test of one group lying in another counts the names it marks and
  // those it compares: A,B,D (from A->B, A->D) marks 3 and has no other
  // group of A to compare; B,D marks 2 and compares A,B,D (3, and 1 for
  // the group), which holds it. 9 in all; a bound of 3 lets B,D's test
  // start, one of 2 stops before it.
  const std::string tart = "A\nB\nD\n\nA->B\nA->D\nB->D\n";
  fuggoseg::Feladat h = Olvasva(tart);
  const fuggoseg::Magyarazat hm = fuggoseg::Magyaraz(h);
  const fuggoseg::Minoseg hq = fuggoseg::Minosit(h);
  const fuggoseg::Javitas egesz = fuggoseg::Javit(h, hm, hq);
  EXPECT_EQ(egesz.munkak.tartalmazas, 9u);
  EXPECT_EQ(egesz.munkak.csokkentes + egesz.munkak.szuperkulcs, 0u);
  EXPECT_EQ(egesz.semak.Db(), 1u);
  const fuggoseg::Javitas hataron = fuggoseg::Javit(h, hm, hq, 3);
  EXPECT_FALSE(hataron.korlatos);
  EXPECT_EQ(hataron.semak.Db(), 1u);
  const fuggoseg::Javitas alatta = fuggoseg::Javit(h, hm, hq, 2);
  EXPECT_TRUE(alatta.korlatos);
  EXPECT_EQ(alatta.semak.Db(), 2u);
}

// A sub-schema of 24 names in BCNF, covered from its keys, in the document:
// the checker checks its cover member by member against F, as the
// subsets are too many for the definitions.
// Random sub-schemas of 21 to 26 names closed under F (the closure of
// random names, padded with names on no dependency), not in BCNF: each
// projected, and the checker holds each to F, references resolved.
TEST(Igazolo, VetuletZartSzeles) {
  std::mt19937 g(20270104);
  auto egesz = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
  int dontott = 0;
  for (int eset = 0; eset < 200; ++eset) {
    const int nevDb = egesz(4, 10);
    std::vector<std::string> sorok;
    std::string f;
    for (int i = egesz(1, 8); i > 0; --i) {
      std::string s = "N" + std::to_string(egesz(0, nevDb));
      for (int k = egesz(0, 2); k > 0; --k) s += ",N" + std::to_string(egesz(0, nevDb));
      s += "->N" + std::to_string(egesz(0, nevDb));
      if (egesz(0, 3) == 0)
        s += ",N" + std::to_string(egesz(0, nevDb)) + "-N" + std::to_string(egesz(0, nevDb));
      f += s + "\n";
    }
    // The sub-schema: all names N0..Nn and pads P1..; each a closure of
    // itself, so closed; a second, small one beside it.
    std::string r;
    for (int i = 0; i <= nevDb; ++i) r += (i ? ",N" : "N") + std::to_string(i);
    const int vege = egesz(21, 26);
    for (int i = nevDb + 1; i <= vege; ++i) r += ",P" + std::to_string(i);
    const std::string be = r + "\nN0,N1\n\n" + f;
    SCOPED_TRACE(be);
    const Kimenet j = Magyaraz({"--json", "@"}, be);
    ASSERT_LE(j.statusz, 1) << j.hiba;
    dontott += j.ki.find("\"projection_reason\"") == std::string::npos;
    ASSERT_EQ(teszt::Igazol(be, j.ki), "");
  }
  EXPECT_GT(dontott, 150);
}

TEST(Igazolo, VetuletBcnfbenSzeles) {
  std::string E;
  for (int i = 1; i <= 20; ++i) E += ",E" + std::to_string(i);
  const std::string be = "A,B,C,D" + E + "\nO,Q\n\nA,B->C,D" + E + "\nA,C->B\nC,D->O\nO->A\n";
  const Kimenet j = Magyaraz({"--json", "@"}, be);
  // C,D->O is lost: no sub-schema holds C, D and O.
  ASSERT_EQ(j.statusz, 1) << j.hiba;
  EXPECT_EQ(j.ki.find("projection_reason"), std::string::npos);
  EXPECT_EQ(teszt::Igazol(be, j.ki), "");
  const Kimenet t = Magyaraz({"@"}, be);
  EXPECT_NE(t.ki.find("in.txt:1: dependencies: A,B->C; A,B->D; A,B->E1;"), std::string::npos)
      << t.ki;
  EXPECT_NE(t.ki.find("; keys: A,B; A,C; C,D\n"), std::string::npos) << t.ki;
}
