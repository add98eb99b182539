// fuggoseg-explain --dependencies TEACHER: student files tested against the
// teacher's dependency list, their own dependency sections compared with it,
// the warnings and their files, the statuses and the JSON Lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "futtato.h"
#include "igazolo.h"

namespace {

using teszt::Mappa;

std::vector<std::string> Sorok(const std::string& s) {
  std::vector<std::string> r{""};
  for (char c : s)
    if (c == '\n')
      r.emplace_back();
    else
      r.back().push_back(c);
  r.pop_back();
  return r;
}

// The teacher's dependencies: A->B on line 4 and B->C on line 5, after a
// decomposition of its own that shares no name with them, so that a report
// that used it would show.
const std::string kTanar = "R1,R2\nX\n\nA->B\nB->C\n";

struct Diak {
  const char* nev;
  std::string bemenet;
  int statusz;
  // The warnings' codes in order, each after the file its line is in: "S"
  // for the student's, "T" for the teacher's.
  std::vector<std::string> figy;
  std::string uzenet;  // a part of the dependencies-differ message
};

const std::vector<Diak>& Diakok() {
  static const std::vector<Diak> d = {
      {"only.txt", "A,B\nB,C\n", 0, {}, ""},
      {"separator.txt", "A,B\nA,C\n\n", 1, {}, ""},
      {"same.txt", "A,B\nA,C\n\nA->B\nB->C\n", 1, {}, ""},
      // As sets: the order and a repeat do not count.
      {"reordered.txt", "A,B\nA,C\n\nB->C\nA->B\nA->B\n", 1, {}, ""},
      // Its own C->A, lost here, is only compared: the verdict is on the
      // teacher's list, which it keeps.
      {"differs.txt",
       "A,B\nB,C\n\nA->B\nC->A\n",
       0,
       {"S", "dependencies-differ"},
       "1 of them is not here, the first 'B->C' (T:5); 1 here is not among them, the first "
       "'C->A' (line 5)"},
      // The slip in its own section is said only as a difference.
      {"slip.txt",
       "A,B\nB,C\n\nA -> B\nA->C-B\n",
       0,
       {"S", "dependencies-differ"},
       "2 of them are not here, the first 'A->B' (T:4); 2 here are not among them, the first "
       "'A -> B' (line 4)"},
      {"misspelt.txt", "A,B\nCity\n", 1, {"T", "name-in-no-subschema"}, ""},
      {"blank.txt", "A ,B\nB,C\n", 1, {"S", "blank-at-edge", "T", "name-in-no-subschema"}, ""},
  };
  return d;
}

// Every student file in one run, with --json: one line each, in order,
// each naming both files, each verified against the student's sub-schemas
// and the teacher's dependency list; the unreadable one says why.
TEST(Tanar, DiakokJsonSorokban) {
  Mappa m;
  const std::string tanar = m.Ut("teacher.txt"), nincs = m.Ut("missing.txt");
  teszt::Kiir(tanar, kTanar);
  std::vector<std::string> arg{"--json", "--dependencies", tanar};
  int vart = 0;
  for (const Diak& d : Diakok()) {
    teszt::Kiir(m.Ut(d.nev), d.bemenet);
    arg.push_back(m.Ut(d.nev));
    vart = std::max(vart, d.statusz);
    // Alone, each has its own status.
    const teszt::Eredmeny r =
        teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {"--dependencies", tanar, m.Ut(d.nev)});
    EXPECT_EQ(r.statusz, d.statusz) << d.nev << "\n" << r.kimenet;
  }
  EXPECT_EQ(vart, 1);
  arg.push_back(nincs);
  const teszt::Eredmeny r = teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, arg);
  EXPECT_EQ(r.statusz, 2);
  const std::vector<std::string> sorok = Sorok(r.kimenet);
  ASSERT_EQ(sorok.size(), Diakok().size() + 1) << r.kimenet;
  for (size_t i = 0; i < Diakok().size(); ++i) {
    const Diak& d = Diakok()[i];
    teszt::Json doc;
    std::string baj;
    ASSERT_TRUE(teszt::JsonOlvas(sorok[i], doc, baj)) << baj << "\n" << sorok[i];
    EXPECT_EQ(teszt::Igazol(d.bemenet, sorok[i], &kTanar), "") << d.nev << "\n" << sorok[i];
    ASSERT_NE(doc.Tag("input"), nullptr);
    EXPECT_EQ(doc.Tag("input")->szoveg, m.Ut(d.nev));
    ASSERT_NE(doc.Tag("dependencies_from"), nullptr) << sorok[i];
    EXPECT_EQ(doc.Tag("dependencies_from")->szoveg, tanar);
    EXPECT_EQ(doc.Tag("preserving")->logikai, d.statusz == 0) << d.nev;
    std::vector<std::string> figy;
    std::string elter;
    for (const teszt::Json& w : doc.Tag("warnings")->elemek) {
      const teszt::Json* fajl = w.Tag("file");
      if (fajl != nullptr) {
        EXPECT_EQ(fajl->szoveg, tanar) << d.nev;
      }
      figy.push_back(fajl != nullptr ? "T" : "S");
      figy.push_back(w.Tag("code")->szoveg);
      if (figy.back() == "dependencies-differ") elter = w.Tag("message")->szoveg;
    }
    EXPECT_EQ(figy, d.figy) << d.nev << "\n" << sorok[i];
    std::string uzenet = d.uzenet;
    for (size_t p; (p = uzenet.find("T:")) != std::string::npos;) uzenet.replace(p, 1, tanar);
    EXPECT_NE(elter.find(uzenet), std::string::npos) << d.nev << ": " << elter;
  }
  EXPECT_EQ(sorok.back(), "{\"input\": \"" + nincs + "\", \"error\": \"cannot open: '" + nincs +
                              "': No such file or directory\"}");
  // Stderr: each warning once, the teacher's lines saying for which student.
  const std::string hibak = r.hibak;
  EXPECT_NE(hibak.find(tanar + ":5: warning: the name 'C' is in no sub-schema (for " +
                       m.Ut("misspelt.txt") + ")\n"),
            std::string::npos)
      << hibak;
  EXPECT_NE(hibak.find(m.Ut("blank.txt") + ":1: warning: the name 'A ' begins or ends"),
            std::string::npos)
      << hibak;
  EXPECT_EQ(hibak.find("R1"), std::string::npos) << "the teacher's own sub-schemas\n" << hibak;
}

// A student's own section is compared as a set of dependencies, each a set
// of left-side names and a right side: the order of the lines, of the
// names, and repeats do not count; anything else does.
TEST(Tanar, HalmazkentOsszevetve) {
  Mappa m;
  const std::string tanar = m.Ut("t.txt"), diak = m.Ut("s.txt");
  teszt::Kiir(tanar, "\nA,B->C\nC->A\n");
  const struct {
    const char* sajat;
    bool elter;
  } esetek[] = {
      {"A,B->C\nC->A\n", false},
      {"C->A\nB,A->C\n", false},
      {"B,A,B->C\nC->A\nC->A\n", false},
      {"A,B->C\n", true},
      {"A->C\nC->A\n", true},
      {"A,B->C,A\n", true},
      {"A,B->C\nC->A\nC->B\n", true},
      {"A,B,C->C\nC->A\n", true},
  };
  for (const auto& e : esetek) {
    teszt::Kiir(diak, std::string("A,B,C\n\n") + e.sajat);
    const teszt::Eredmeny r =
        teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {"--json", "--dependencies", tanar, diak});
    EXPECT_EQ(r.statusz, 0) << e.sajat;
    EXPECT_EQ(r.kimenet.find("\"dependencies-differ\"") != std::string::npos, e.elter)
        << e.sajat << r.kimenet;
    EXPECT_EQ(r.hibak.find("differs from") != std::string::npos, e.elter) << e.sajat << r.hibak;
  }
}

// The text report: a line that says whose dependencies are tested, each
// entry named by the teacher's file and line, the rest by the student's.
TEST(Tanar, SzovegesJelentes) {
  Mappa m;
  const std::string tanar = m.Ut("t.txt"), diak = m.Ut("s.txt");
  teszt::Kiir(tanar, kTanar);
  teszt::Kiir(diak, "A,B\nA,C\n\nA->B\nC->B\n");
  const teszt::Eredmeny r =
      teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {diak, "--dependencies", tanar});
  EXPECT_EQ(r.statusz, 1);
  EXPECT_EQ(r.kimenet,
            diak + ": the dependencies are those of " + tanar + "\n" + tanar +
                ":4: A->B: kept: sub-schema 1 (A,B) holds it whole\n" + tanar +
                ":5: B->C: lost: the chase stops at Z = {B}, which lacks C\n"
                "  sub-schema 2 (A,C) holds C; Z gives it {}\n"
                "1 of 2 dependencies lost (on 1 of 2 lines): not dependency-preserving "
                "(nem fuggosegorzo)\n"
                "repair: add these sub-schemas, each holding lost dependencies whole:\n"
                "  B,C\n"
                "repair: B,C holds B->C (line 5); in BCNF\n" +
                diak +
                ":2: lossless join: the chase makes this sub-schema's row distinguished on all "
                "3 names of the schema\n" +
                diak + ": key: A\n" + diak + ": superkeys: line 1, line 2\n" + diak +
                ": normal forms: 2 of 2 sub-schemas in BCNF, 2 in 3NF\n" + diak +
                ": keys (1): A\n" + diak + ":1: dependencies: A->B; keys: A\n" + diak +
                ":2: dependencies: A->C; keys: A\n" + diak +
                ": minimal cover (2 of 2 dependencies): A->B (line 4); B->C (line 5)\n");
  EXPECT_EQ(r.hibak, diak + ":4: warning: the dependency section differs from the one of '" +
                         tanar +
                         "', whose dependencies are those tested: 1 of them is not here, the "
                         "first 'B->C' (" +
                         tanar + ":5); 1 here is not among them, the first 'C->B' (line 5)\n");
}

// What stops the run before any student is read, and standard input as the
// teacher's file.
TEST(Tanar, HibakEsStdin) {
  Mappa m;
  const std::string tanar = m.Ut("t.txt"), diak = m.Ut("s.txt"), nincs = m.Ut("nincs.txt"),
                    sorelo = m.Ut("noline.txt");
  teszt::Kiir(tanar, kTanar);
  teszt::Kiir(diak, "A,B\nB,C\n");
  // Dependency lines without the empty line before them read as sub-schemas.
  teszt::Kiir(sorelo, "A->B\n");
  struct Eset {
    std::vector<std::string> arg;
    std::string bemenet;
    int statusz;
    std::string ki, hiba;
  } esetek[] = {
      {{"--dependencies", nincs, diak},
       "/dev/null",
       2,
       "",
       "fuggoseg-explain: cannot open: '" + nincs + "': No such file or directory\n"},
      {{"--json", "--dependencies", m.Ut(""), diak},
       "/dev/null",
       2,
       "",
       "fuggoseg-explain: cannot open: '" + m.Ut("") + "': Is a directory\n"},
      {{"--dependencies", sorelo, diak},
       "/dev/null",
       2,
       "",
       sorelo +
           ":1: warning: a sub-schema line holds '->': is the empty line between the sections "
           "missing?\nfuggoseg-explain: no dependencies in the teacher's file: '" +
           sorelo + "'\n"},
      {{diak, "--dependencies"},
       "/dev/null",
       2,
       "",
       "fuggoseg-explain: --dependencies needs the teacher's file\n"},
      {{"--dependencies", tanar, "--dependencies", tanar, diak},
       "/dev/null",
       2,
       "",
       "fuggoseg-explain: --dependencies is given twice\n"},
      {{"--dependencies", "-", "-"},
       tanar,
       2,
       "",
       "fuggoseg-explain: standard input cannot be both the teacher's file and an INPUT\n"},
      {{"--dependencies", "-", diak},
       tanar,
       0,
       diak + ": the dependencies are those of <stdin>\n<stdin>:4: A->B: kept",
       ""},
      {{"--dependencies", diak, "--", "-"},
       diak,
       2,
       "",
       "fuggoseg-explain: no dependencies in the teacher's file: '" + diak + "'\n"},
  };
  for (const Eset& e : esetek) {
    const teszt::Eredmeny r = teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, e.arg, e.bemenet);
    std::string arg;
    for (const auto& a : e.arg) arg += " " + a;
    EXPECT_EQ(r.statusz, e.statusz) << arg;
    EXPECT_EQ(r.kimenet.compare(0, e.ki.size(), e.ki), 0) << arg << "\n" << r.kimenet;
    if (e.ki.empty()) {
      EXPECT_EQ(r.kimenet, "") << arg;
    }
    EXPECT_EQ(r.hibak, e.hiba) << arg;
  }
}

}  // namespace
