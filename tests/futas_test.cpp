// The line parsers, and whole runs of the tool: the output file byte for
// byte, the exit status, the console, and what the files hold afterwards.
#include "futas.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "futtato.h"
#include "referencia.h"

namespace {

using Lista = std::vector<std::string>;
using teszt::Beolvas;
using teszt::Futtat;
using teszt::Kiir;
using teszt::Letezik;
using teszt::Mappa;

// A string literal whole, NUL bytes included.
template <size_t N>
std::string Nul(const char (&s)[N]) {
  // N counts the literal's closing NUL, so N - 1 bytes drop that one alone: "A\0B" has N = 4 and
  // gives three bytes. Built from the pointer alone, the string would stop at the first NUL and
  // the NUL rows below would test nothing.
  return std::string(s, N - 1);
}

// Every row goes through both the tool's parser and the reference model. Only commas split, so k
// commas give k + 1 names, empty ones included, and spaces, tabs, carriage returns and arrows stay
// in the names.
TEST(Attribs, Nevek) {
  struct Eset {
    std::string sor;
    Lista vart;
  } esetek[] = {
      {"A,B", {"A", "B"}},
      {"A, B", {"A", " B"}},
      {"A,,B", {"A", "", "B"}},
      {"A,", {"A", ""}},
      {",A", {"", "A"}},
      {",", {"", ""}},
      {" ", {" "}},
      {"A->B", {"A->B"}},
      {"\tA ,B\r", {"\tA ", "B\r"}},
      {Nul("A\0,\0B"), {Nul("A\0"), Nul("\0B")}},
      {"\xc3\xa1,\xff", {"\xc3\xa1", "\xff"}},
  };
  for (const Eset& e : esetek) {
    EXPECT_EQ(Attribs(e.sor), e.vart) << "'" << e.sor << "'";
    EXPECT_EQ(ref::Attribs(e.sor), e.vart) << "reference, '" << e.sor << "'";
  }
}

// The rows follow one reading: '-' puts the name before it on the left side; a comma does so too
// until a '>' has been seen, and afterwards gives a dependency; the end of the line gives the last
// one. '>' itself is dropped. So "A->B,C-D,E" gives A->B at the comma, then C joins the left side,
// and D and E each depend on A and C.
TEST(Fs, DokumentaltEsRendhagyoSorok) {
  struct Eset {
    std::string sor;
    std::vector<fugg> vart;
  } esetek[] = {
      {"A,B->C", {{{"A", "B"}, "C"}}},
      {"A,B->C,D", {{{"A", "B"}, "C"}, {{"A", "B"}, "D"}}},
      {"A->B-C", {{{"A", "B"}, "C"}}},
      {"A->B,C-D,E", {{{"A"}, "B"}, {{"A", "C"}, "D"}, {{"A", "C"}, "E"}}},
      {"A-B->C", {{{"A", "B"}, "C"}}},
      {"A,B", {{{"A"}, "B"}}},
      {"A", {{{}, "A"}}},
      {"A>B", {{{}, "AB"}}},
      {"->B", {{{""}, "B"}}},
      {"A->", {{{"A"}, ""}}},
      {"A->B,", {{{"A"}, "B"}, {{"A"}, ""}}},
      {"A->,B", {{{"A"}, ""}, {{"A"}, "B"}}},
      {"A->>B", {{{"A"}, "B"}}},
      {"A>->B", {{{"A"}, "B"}}},
      {"A-->B", {{{"A", ""}, "B"}}},
      {"A->B->C", {{{"A", "B"}, "C"}}},
      {"A>B,C", {{{}, "AB"}, {{}, "C"}}},
      {"X>Y-Z", {{{"XY"}, "Z"}}},
      {"A, B -> C", {{{"A", " B "}, " C"}}},
      {"", {{{}, ""}}},
      {Nul("A\0->\0"), {{{Nul("A\0")}, Nul("\0")}}},
  };
  for (const Eset& e : esetek) {
    for (const auto& [ki, kapott] :
         {std::make_pair("tool", Fs(e.sor)), std::make_pair("reference", ref::Fs(e.sor))}) {
      // Fatal, because the loop below indexes both lists by the parsed size.
      ASSERT_EQ(kapott.size(), e.vart.size()) << ki << ", '" << e.sor << "'";
      for (size_t i = 0; i < kapott.size(); ++i) {
        EXPECT_EQ(kapott[i].bal, e.vart[i].bal) << ki << ", '" << e.sor << "' #" << i;
        EXPECT_EQ(kapott[i].jobb, e.vart[i].jobb) << ki << ", '" << e.sor << "' #" << i;
      }
    }
  }
}

// Input bytes and the output bytes that a run must write for them.
struct Kimenet {
  // The label that SCOPED_TRACE puts beside a failure, since the bytes alone would not tell which
  // row it was.
  const char* mi;
  std::string be;
  std::string ki;
};

// Joins A0 to A99999 with commas, with none before the first, so that no empty name slips in.
std::string Nagy() {
  std::string sor;
  for (int i = 0; i < 100000; ++i) sor += (i ? "," : "") + ("A" + std::to_string(i));
  return sor;
}

// Output is the echo of the lines read, each ended by a bare line feed, then one verdict line. In
// "cycle", C->A survives although no sub-schema holds both names: C gives B within B,C, then B
// gives A within A,B. In "lost", B->C fails because C is only in A,C, and B never brings in A.
TEST(Futas, KimenetBajtrolBajtra) {
  const std::string nagy = Nagy();
  const Kimenet esetek[] = {
      {"typical", "A,B\nB,C\n\nA->B\nB->C\n", "A,B\nB,C\n\nA->B\nB->C\n\nfuggosegorzo\n"},
      {"no final line feed", "A,B\nB,C\n\nA->B\nB->C", "A,B\nB,C\n\nA->B\nB->C\nfuggosegorzo\n"},
      // 'A->C' ends the input, so it is echoed but never tested.
      {"last line unparsed", "A,B\nB,C\n\nA->B\nA->C", "A,B\nB,C\n\nA->B\nA->C\nfuggosegorzo\n"},
      {"empty file", "", "\n\nfuggosegorzo\n"},
      {"one line, no line feed", "A,B", "A,B\nA,B\nfuggosegorzo\n"},
      {"one line", "A,B\n", "A,B\n\n\nfuggosegorzo\n"},
      {"empty decomposition", "\nA->B\n", "\nA->B\n\nnem fuggosegorzo\n"},
      {"empty decomposition, trivial", "\nA->A\n", "\nA->A\n\nfuggosegorzo\n"},
      {"second section empty", "A,B\n\n\nA->B\n", "A,B\n\n\nfuggosegorzo\n"},
      {"after the second section", "A,B\n\nA->B\n\nA->C\nrest\n", "A,B\n\nA->B\n\nfuggosegorzo\n"},
      {"blank line is a sub-schema", "A,B\n \nA->B\n", "A,B\n \nA->B\n\n\nfuggosegorzo\n"},
      {"lost", "A,B\nA,C\n\nA->B\nB->C\n", "A,B\nA,C\n\nA->B\nB->C\n\nnem fuggosegorzo\n"},
      {"several right sides", "A,B,C\n\nA->B,C\n", "A,B,C\n\nA->B,C\n\nfuggosegorzo\n"},
      {"cycle", "A,B\nB,C\n\nA->B\nB->C\nC->A\n", "A,B\nB,C\n\nA->B\nB->C\nC->A\n\nfuggosegorzo\n"},
      {"empty left side", "A,D\n\nD\n", "A,D\n\nD\n\nfuggosegorzo\n"},
      {"CRLF", "A,B\r\nB,C\r\n\r\nA->B\r\nB->C\r\n", "A,B\nB,C\n\nA->B\nB->C\n\nfuggosegorzo\n"},
      {"CRLF decides as LF", "A,B\r\nA,C\r\n\r\nB->C\r\n",
       "A,B\nA,C\n\nB->C\n\nnem fuggosegorzo\n"},
      // Only the one CR before the LF goes.
      {"two CRs", "A,B\r\r\n\r\nA->B\r\n", "A,B\r\n\nA->B\n\nnem fuggosegorzo\n"},
      {"CR at the very end", "A,B\r", "A,B\r\nA,B\r\nfuggosegorzo\n"},
      {"CR inside a line", "A\rB\n\n", "A\rB\n\n\nfuggosegorzo\n"},
      {"lone CR line is empty", "A,B\n\r\nA->B\r\n", "A,B\n\nA->B\n\nfuggosegorzo\n"},
      {"NUL bytes", Nul("A\0B,C\n\nA\0B->C\n"), Nul("A\0B,C\n\nA\0B->C\n\nfuggosegorzo\n")},
      {"NUL names differ", Nul("A\0B,C\n\nA->C\n"), Nul("A\0B,C\n\nA->C\n\nnem fuggosegorzo\n")},
      // Were 0x1A an end of file, the lost A->B would go unread.
      {"0x1A is data", "A,\x1a\n\nA->\x1a\n\x1a\nA->B\n",
       "A,\x1a\n\nA->\x1a\n\x1a\nA->B\n\nnem fuggosegorzo\n"},
      {"high bytes", "\xc3\xa1,\xff\n\n\xc3\xa1->\xff\n",
       "\xc3\xa1,\xff\n\n\xc3\xa1->\xff\n\nfuggosegorzo\n"},
      {"100,000 names", nagy + "\n\nA0->A99999\nA99999,A5->A17\n",
       nagy + "\n\nA0->A99999\nA99999,A5->A17\n\nfuggosegorzo\n"},
      {"100,000 names, lost", nagy + "\n\nA0->X\n", nagy + "\n\nA0->X\n\nnem fuggosegorzo\n"},
  };
  for (const Kimenet& e : esetek) {
    SCOPED_TRACE(e.mi);
    // The expected bytes are held against the reference first, and a mismatch ends the test before
    // the tool runs on a disputed row.
    ASSERT_EQ(ref::Kimenet(e.be), e.ki) << "the reference model disagrees";
    // A new directory for each row, so the output of an earlier row cannot be taken for this
    // one's.
    Mappa m;
    Kiir(m.Ut("be"), e.be);
    const teszt::Eredmeny r = Futtat({m.Ut("be"), m.Ut("ki")});
    EXPECT_EQ(r.statusz, 0);
    EXPECT_EQ(r.kimenet, "");
    EXPECT_EQ(r.hibak, "");
    EXPECT_EQ(Beolvas(m.Ut("ki")), e.ki);
  }
}

// The fourth name must not be created either, which shows that the surplus arguments are not taken
// for files.
TEST(Futas, TovabbiArgumentumokatNemNez) {
  Mappa m;
  Kiir(m.Ut("be"), "A,B\n\nA->B\n");
  const teszt::Eredmeny r = Futtat({m.Ut("be"), m.Ut("ki"), "extra", m.Ut("harmadik")});
  EXPECT_EQ(r.statusz, 0);
  EXPECT_EQ(r.hibak, "");
  EXPECT_EQ(Beolvas(m.Ut("ki")), "A,B\n\nA->B\n\nfuggosegorzo\n");
  EXPECT_FALSE(Letezik(m.Ut("harmadik")));
}

TEST(Futas, MeglevoKimenetetCsonkolja) {
  Mappa m;
  Kiir(m.Ut("be"), "A\n");
  // Far longer than the new output, so a file that was overwritten but not cut would show a tail
  // of x.
  Kiir(m.Ut("ki"), std::string(10000, 'x'));
  ASSERT_EQ(Futtat({m.Ut("be"), m.Ut("ki")}).statusz, 0);
  EXPECT_EQ(Beolvas(m.Ut("ki")), "A\n\n\nfuggosegorzo\n");
}

// With one argument, the name given must not come into being. Status 2 sets wrong usage apart from
// the status 1 of the failures below.
TEST(Futas, KevesArgumentum) {
  Mappa m;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{m.Ut("nincs")}}) {
    const teszt::Eredmeny r = Futtat(args);
    EXPECT_EQ(r.statusz, 2);
    EXPECT_EQ(r.hibak, "usage: fuggoseg INPUT OUTPUT\n");
    EXPECT_EQ(r.kimenet, "");
    EXPECT_FALSE(Letezik(m.Ut("nincs")));
  }
}

TEST(Futas, BemenetNemNyithato) {
  Mappa m;
  ::mkdir(m.Ut("mappa").c_str(), 0700);
  Kiir(m.Ut("regi"), "keep me\n");
  struct Eset {
    std::string be;
    std::string ok;
  } esetek[] = {
      {m.Ut("nincs"), "No such file or directory"},
      {m.Ut("mappa"), "Is a directory"},
      {m.Ut("nincs/alatta"), "No such file or directory"},
  };
  for (const Eset& e : esetek) {
    // Each unreadable input is tried with a new and with an existing output name. The first must
    // not appear and the second must keep its bytes, so the input has to be opened before the
    // output is created or truncated.
    for (const std::string& ki : {m.Ut("uj"), m.Ut("regi")}) {
      const teszt::Eredmeny r = Futtat({e.be, ki});
      EXPECT_EQ(r.statusz, 1);
      EXPECT_EQ(r.hibak, "fuggoseg: cannot open input '" + e.be + "': " + e.ok + "\n");
      EXPECT_EQ(r.kimenet, "");
    }
    EXPECT_FALSE(Letezik(m.Ut("uj")));
    EXPECT_EQ(Beolvas(m.Ut("regi")), "keep me\n");
  }
}

// Four names of one file: the same path, a detour through a directory, a hard link and a symbolic
// link. Comparing path strings would catch only the first. The content check matters most, as
// truncating the output would have emptied the input.
TEST(Futas, UgyanazAFajl) {
  Mappa m;
  const std::string tartalom = "A,B\n\nA->B\n";
  Kiir(m.Ut("f"), tartalom);
  ASSERT_EQ(::link(m.Ut("f").c_str(), m.Ut("kemeny").c_str()), 0);
  ASSERT_EQ(::symlink(m.Ut("f").c_str(), m.Ut("szimb").c_str()), 0);
  ::mkdir(m.Ut("d").c_str(), 0700);
  const std::string utak[] = {m.Ut("f"), m.Ut("d/../f"), m.Ut("kemeny"), m.Ut("szimb")};
  for (const std::string& ki : utak) {
    const teszt::Eredmeny r = Futtat({m.Ut("f"), ki});
    EXPECT_EQ(r.statusz, 1) << ki;
    EXPECT_EQ(r.hibak, "fuggoseg: input and output are the same file: '" + ki + "'\n");
    EXPECT_EQ(Beolvas(m.Ut("f")), tartalom) << ki;
  }
  // The other way round: the link as input, the file itself as output.
  const teszt::Eredmeny r = Futtat({m.Ut("szimb"), m.Ut("f")});
  EXPECT_EQ(r.statusz, 1);
  EXPECT_EQ(Beolvas(m.Ut("f")), tartalom);
}

// Standard input is redirected from the file and standard output is captured, so the result is
// read from r.kimenet instead of from a file.
TEST(Futas, CsovekEsTerminalokNemOsszehasonlithatok) {
  Mappa m;
  Kiir(m.Ut("be"), "A,B\n\nA->B\n");
  const teszt::Eredmeny r = Futtat({"/dev/stdin", "/dev/stdout"}, 0, m.Ut("be"));
  EXPECT_EQ(r.statusz, 0);
  EXPECT_EQ(r.hibak, "");
  EXPECT_EQ(r.kimenet, "A,B\n\nA->B\n\nfuggosegorzo\n");
}

// The last row uses a regular file as a directory, which gives a different error text from a
// missing directory; the input must come through it unchanged.
TEST(Futas, KimenetNemNyithato) {
  Mappa m;
  Kiir(m.Ut("be"), "A\n");
  ::mkdir(m.Ut("mappa").c_str(), 0700);
  struct Eset {
    std::string ki;
    std::string ok;
  } esetek[] = {
      {m.Ut("nincs/ki"), "No such file or directory"},
      {m.Ut("mappa"), "Is a directory"},
      {m.Ut("be/ki"), "Not a directory"},
  };
  for (const Eset& e : esetek) {
    const teszt::Eredmeny r = Futtat({m.Ut("be"), e.ki});
    EXPECT_EQ(r.statusz, 1);
    EXPECT_EQ(r.hibak, "fuggoseg: cannot open output '" + e.ki + "': " + e.ok + "\n");
  }
  EXPECT_EQ(Beolvas(m.Ut("be")), "A\n");
}

// /dev/full opens normally and refuses every write for lack of space, so the failure only shows
// when the bytes are written out, after a successful open.
TEST(Futas, IrasiHiba) {
  Mappa m;
  Kiir(m.Ut("be"), "A,B\n\nA->B\n");
  const teszt::Eredmeny r = Futtat({m.Ut("be"), "/dev/full"});
  EXPECT_EQ(r.statusz, 1);
  EXPECT_EQ(r.hibak, "fuggoseg: cannot write '/dev/full': No space left on device\n");
}

// /proc/self/mem fails with an I/O error at offset 0, at the first read.
TEST(Futas, OlvasasiHiba) {
  Mappa m;
  const teszt::Eredmeny r = Futtat({"/proc/self/mem", m.Ut("ki")});
  EXPECT_EQ(r.statusz, 1);
  EXPECT_EQ(r.hibak, "fuggoseg: cannot read '/proc/self/mem': Input/output error\n");
  EXPECT_EQ(Beolvas(m.Ut("ki")), "") << "no verdict after a failed read";
}

TEST(Futas, ElfogyMemoria) {
#ifdef FUGGOSEG_ASAN
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit";
#else
  Mappa m;
  std::string sor;
  // About 35 million bytes of distinct names in a single line, ending in a comma and hence in one
  // more, empty name.
  for (int i = 0; i < 4000000; ++i) sor += "n" + std::to_string(i) + ",";
  Kiir(m.Ut("be"), sor + "\n\nn1->n2\n");
  // 96 << 20 is 100,663,296 bytes of address space: the text fits into it, but not together with
  // all that is built from it.
  const teszt::Eredmeny r = Futtat({m.Ut("be"), m.Ut("ki")}, rlim_t{96} << 20);
  EXPECT_EQ(r.jel, 0) << "killed by a signal";
  EXPECT_EQ(r.statusz, 1);
  EXPECT_EQ(r.hibak, "fuggoseg: out of memory\n");
  const std::string ki = Beolvas(m.Ut("ki"));
  // Both verdicts contain this word, so one search rules out either of them.
  EXPECT_EQ(ki.find("fuggosegorzo"), std::string::npos) << "no verdict after running out";
  // Without the limit the same input goes through.
  const teszt::Eredmeny jo = Futtat({m.Ut("be"), m.Ut("ki")});
  EXPECT_EQ(jo.statusz, 0);
  EXPECT_EQ(Beolvas(m.Ut("ki")), sor + "\n\nn1->n2\n\nfuggosegorzo\n");
#endif
}

}  // namespace
