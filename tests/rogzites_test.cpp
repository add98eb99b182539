// Whole runs at the edges that a single-point fault of the code slips
// through unseen elsewhere: the pipeline of a large input at the boundaries
// of its blocks, on one processor and on many; memory that runs out in one
// of its threads; the bounds of the JSON writer's UTF-8; and the reading
// of both programs: names that a '>' split, the lines after the end of the
// dependencies, and the end of the options.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "futtato.h"
#include "igazolo.h"
#include "json.h"

namespace {

using teszt::Beolvas;
using teszt::kAsan;
using teszt::Kiir;
using teszt::Mappa;

struct Vege {
  int statusz = -1;  // -1 when a signal ended it
  int jel = 0;
  std::string hibak;
};

// fuggoseg BE KI, with `kornyezet` ("NAME=value" each) added.
Vege Fuggoseg(const std::string& be, const std::string& ki,
              const std::vector<std::string>& kornyezet = {}) {
  Mappa m;
  const std::string hibaUt = m.Ut("stderr");
  std::string program = FUGGOSEG_BIN, a = be, b = ki;
  char* argv[] = {program.data(), a.data(), b.data(), nullptr};
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int h = ::open(hibaUt.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (h < 0) ::_exit(125);
    ::dup2(h, 2);
    for (const std::string& k : kornyezet) ::putenv(const_cast<char*>(k.c_str()));
    // A run that hangs ends with SIGALRM, and fails, instead of holding up
    // the suite.
    (void)::alarm(60);
    ::execv(argv[0], argv);
    ::_exit(127);
  }
  int allapot = 0;
  while (::waitpid(pid, &allapot, 0) < 0 && errno == EINTR) {
  }
  Vege v;
  if (WIFEXITED(allapot)) v.statusz = WEXITSTATUS(allapot);
  if (WIFSIGNALED(allapot)) v.jel = WTERMSIG(allapot);
  v.hibak = Beolvas(hibaUt);
  return v;
}

// A name of 8 bytes: the pipeline splits a long line into blocks of
// 262,144 bytes of names, so that its blocks end after every 32,768th.
std::string N8(char betu, size_t i) {
  char s[16];
  (void)std::snprintf(s, sizeof s, "%c%07zu", betu, i);
  return s;
}

std::string Lista(char betu, size_t eleje, size_t vege, size_t kihagy = SIZE_MAX) {
  std::string s;
  for (size_t i = eleje; i < vege; ++i) {
    if (i == kihagy) continue;
    if (!s.empty()) s += ',';
    s += N8(betu, i);
  }
  return s;
}

constexpr size_t kBlokk = 32768;  // names of 8 bytes in a block

// A long line is split into blocks of its names by the reader; a verdict
// that hangs on the names on both sides of each boundary tells a name lost,
// a line cut in two, or a name given to the wrong line. Each input is over
// 8 MiB, so that on eight processors it goes through the pipeline, and on
// one it does not: both must give the whole echo and the same verdict.
TEST(Csatorna, HosszuSorBlokkhatarai) {
  struct Eset {
    const char* mi;
    std::string be;
    bool megorzi;
  };
  std::vector<Eset> esetek;
  {
    // Each name of the long sub-schema depends on the one before it, so
    // the pair across any boundary must stay in one sub-schema. Lines of
    // names that a '>' split, short enough to be parsed in blocks of
    // lines, come between them, some at the ends of those blocks.
    const size_t n = 400000;
    std::string be = "P0,Q0\n" + Lista('X', 0, n) + "\n";
    for (int i = 1; i <= 8; ++i) be += "P" + std::to_string(i) + ",Q" + std::to_string(i) + "\n";
    for (int i = 0; i < 3000; ++i) be += "C" + std::to_string(i) + ",D" + std::to_string(i) + "E\n";
    be += "\n";
    for (size_t j = 0; j + 1 < n; ++j) {
      be += N8('X', j) + "->" + N8('X', j + 1) + "\n";
      if (j % 128 == 0 && j / 128 < 3000) {
        const std::string i = std::to_string(j / 128);
        be += "C" + i + "->D" + i + ">E\n";
      }
    }
    for (int i = 0; i <= 8; ++i) be += "P" + std::to_string(i) + "->Q" + std::to_string(i) + "\n";
    esetek.push_back({"a long sub-schema chained across its boundaries", be, true});
  }
  {
    // The shape of 10^6 names that a bound off by one once turned lost.
    std::string be = Lista('X', 0, 1000000) + "\n";
    for (int i = 1; i <= 8; ++i) be += "P" + std::to_string(i) + ",Q" + std::to_string(i) + "\n";
    be += "\n";
    for (int i = 1; i <= 8; ++i) be += "P" + std::to_string(i) + "->Q" + std::to_string(i) + "\n";
    esetek.push_back({"short lines after a sub-schema of 10^6 names", be, true});
  }
  {
    // Long lines whose last block holds a single name: the first of them
    // the first line, so that its blocks are the first use of their slots.
    std::string be = Lista('X', 0, kBlokk + 1) + "\n" + Lista('Y', 0, 2 * kBlokk + 1) + "\n";
    for (int i = 0; i < 600000; ++i)
      be += "G" + std::to_string(i) + ",H" + std::to_string(i) + "\n";
    be += "\n" + N8('X', kBlokk - 1) + "->" + N8('X', kBlokk) + "\n" + N8('Y', 2 * kBlokk) + "->" +
          N8('Y', 0) + "\nG1->H1\n";
    esetek.push_back({"long lines whose last block holds one name", be, true});
  }
  {
    // A long left side, and sub-schemas that hold all of it but one name
    // near a boundary (or the first or the last), and the right side: a
    // left-side name lost there makes one of them hold it whole, a false
    // "preserved". Names of their own fill the sub-schemas' own boundaries,
    // so that a fault at every boundary takes no name of the left side out
    // of them too.
    const size_t n = 70000;
    std::vector<size_t> kihagyott = {0, n - 1};
    for (size_t b = kBlokk; b < n; b += kBlokk)
      for (size_t j = b - 3; j <= b + 3; ++j) kihagyott.push_back(j);
    std::string be;
    for (const size_t j : kihagyott) {
      std::string sor;
      size_t db = 0, toltelek = 0;
      auto nev = [&](const std::string& x) {
        for (; (db + 3) % kBlokk < 7 && db > 3; ++db) sor += N8('F', toltelek++) + ",";
        sor += x;
        sor += ',';
        ++db;
      };
      for (size_t i = 0; i < n; ++i)
        if (i != j) nev(N8('L', i));
      nev("R");
      sor.back() = '\n';
      be += sor;
    }
    be += "\n" + Lista('L', 0, n) + "->R\n";
    esetek.push_back({"a long left side that every sub-schema lacks a name of", be, false});
  }
  Mappa m;
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.mi);
    ASSERT_GE(e.be.size(), size_t{8} << 20);
    Kiir(m.Ut("be"), e.be);
    // Every line echoed, then the read that met the end, then the verdict.
    const std::string vart = e.be + "\n" + (e.megorzi ? "fuggosegorzo\n" : "nem fuggosegorzo\n");
    for (const int db : {1, 8}) {
      SCOPED_TRACE(std::to_string(db) + " processors");
      const auto v = teszt::Processzorokon(db, [&] { return Fuggoseg(m.Ut("be"), m.Ut("ki")); });
      if (!v) GTEST_SKIP() << "fewer than " << db << " processors";
      EXPECT_EQ(v->statusz, 0);
      EXPECT_EQ(v->hibak, "");
      const std::string ki = Beolvas(m.Ut("ki"));
      EXPECT_EQ(ki.size(), vart.size());
      EXPECT_TRUE(ki == vart) << "verdict: " << ki.substr(ki.rfind('\n', ki.size() - 2) + 1);
    }
  }
}

// An allocation that fails in one thread of the pipeline, a parser's (the
// first three threads it starts: the one that first needs new memory, as
// which of them parses a block into new memory is the scheduler's choice),
// the numbering's (the eighth) or the handing on's (the ninth), ends the
// run as memory that runs out anywhere does: the message, status 1, and
// the echo of whole lines before some line, with no verdict. A thread of
// it that cannot be started leaves the input to fewer threads, with the
// same output.
TEST(Csatorna, EgySzalKudarca) {
  if (kAsan) GTEST_SKIP() << "the sanitizer's own operator new cannot be replaced by preloading";
  std::string rovidek;
  for (int i = 0; i < 600000; ++i)
    rovidek += "N" + std::to_string(i) + ",N" + std::to_string(i + 1) + "\n";
  rovidek += "\nN1->N2\nN7->N9\n";
  // Lines of 100,000 names, a few blocks each, and shorter than the
  // output's buffer, so that where the output ends is the failing block's
  // doing.
  std::string hosszuak;
  for (char c = 'A'; c <= 'J'; ++c) hosszuak += Lista(c, 0, 100000) + "\n";
  hosszuak += "A\n\nA->A\n";
  Lista('X', 0, 500000) + "\n" + Lista('Y', 0, 500000) + "\nA\n\nA->A\n";
  // More names than the engine's lists were reserved for (a name per 8
  // bytes): they grow as the handing-on thread fills them.
  std::string suru;
  for (int i = 0; i < 170000; ++i) suru += "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t,u,v,w,x,y,z\n";
  suru += "\na->b\n";
  struct Eset {
    const char* mi;
    const std::string& be;
    const char* verdikt;
    std::vector<const char*> szalak;  // the threads to fail, by their order of start
  } esetek[] = {
      {"lines in blocks", rovidek, "nem fuggosegorzo\n", {"1-3", "8"}},
      {"lines split into blocks of their names", hosszuak, "fuggosegorzo\n", {"1-3", "8"}},
      {"more names than reserved for", suru, "fuggosegorzo\n", {"9"}}};
  Mappa m;
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.mi);
    ASSERT_GE(e.be.size(), size_t{8} << 20);
    Kiir(m.Ut("be"), e.be);
    const std::string teljes = e.be + "\n" + e.verdikt;
    for (const char* szal : e.szalak) {
      SCOPED_TRACE(std::string("thread ") + szal);
      const auto v = teszt::Processzorokon(8, [&] {
        return Fuggoseg(m.Ut("be"), m.Ut("ki"),
                        {std::string("LD_PRELOAD=") + FOGLALAS_LIB,
                         std::string("FUGGOSEG_SZAL=") + szal, "FUGGOSEG_FOGLAL=4096"});
      });
      if (!v) GTEST_SKIP() << "fewer than 8 processors";
      EXPECT_EQ(v->jel, 0);
      EXPECT_EQ(v->statusz, 1);
      EXPECT_EQ(v->hibak, "fuggoseg: out of memory\n");
      const std::string ki = Beolvas(m.Ut("ki"));
      EXPECT_LT(ki.size(), e.be.size());
      EXPECT_TRUE(ki.empty() || ki.back() == '\n');
      EXPECT_TRUE(ki == teljes.substr(0, ki.size()));
      // Every line of the failing block was echoed before the block was
      // handed over, and the output ends after them: never empty here.
      EXPECT_FALSE(ki.empty());
    }
    for (int szal = 1; szal <= 9; ++szal) {
      SCOPED_TRACE("thread " + std::to_string(szal) + " not started");
      const auto v = teszt::Processzorokon(8, [&] {
        return Fuggoseg(
            m.Ut("be"), m.Ut("ki"),
            {std::string("LD_PRELOAD=") + FOGLALAS_LIB, "FUGGOSEG_NINCS=" + std::to_string(szal)});
      });
      ASSERT_TRUE(v);
      ASSERT_EQ(v->jel, 0);
      EXPECT_EQ(v->statusz, 0);
      EXPECT_EQ(v->hibak, "");
      EXPECT_TRUE(Beolvas(m.Ut("ki")) == teljes);
    }
  }
}

// The bounds of each lead byte and of the bytes after it: valid UTF-8
// comes through as it is, the rest byte by byte as \udcXX.
TEST(JsonSzoveg, Utf8Hatarai) {
  struct Eset {
    std::string bajtok, json;
  } esetek[] = {
      {"\xc2\xb5", "\"\xc2\xb5\""},  // U+00B5, the first lead byte of two
      {"\xc2\x80", "\"\xc2\x80\""},
      {"\xdf\xbf", "\"\xdf\xbf\""},  // U+07FF, the last lead byte of two
      {"\xc1\xbf", "\"\\udcc1\\udcbf\""},
      {"\xc0\x80", "\"\\udcc0\\udc80\""},
      {"\xc2\x7f", "\"\\udcc2\x7f\""},  // the second byte's bounds
      {"\xc2\xc0", "\"\\udcc2\\udcc0\""},
      {"\xdf\xc0\x80", "\"\\udcdf\\udcc0\\udc80\""},
      {"\xe0\xa0\x80", "\"\xe0\xa0\x80\""},  // U+0800
      {"\xe0\x9f\xbf", "\"\\udce0\\udc9f\\udcbf\""},
      {"\xe1\x80\x80", "\"\xe1\x80\x80\""},
      {"\xed\x9f\xbf", "\"\xed\x9f\xbf\""},  // U+D7FF, below the surrogates
      {"\xed\xbf\xbf", "\"\\udced\\udcbf\\udcbf\""},
      {"\xee\x80\x80", "\"\xee\x80\x80\""},  // U+E000, above them
      {"\xef\xbb\xbf", "\"\xef\xbb\xbf\""},  // a byte-order mark is a character
      {"\xef\xbf\xbf", "\"\xef\xbf\xbf\""},
      {"\xe2\x82\xc0", "\"\\udce2\\udc82\\udcc0\""},  // the third byte's bounds
      {"\xe2\x82\x7f", "\"\\udce2\\udc82\x7f\""},
      {"\xf0\x90\x80\x80", "\"\xf0\x90\x80\x80\""},  // U+10000
      {"\xf0\x8f\xbf\xbf", "\"\\udcf0\\udc8f\\udcbf\\udcbf\""},
      {"\xf4\x8f\xbf\xbf", "\"\xf4\x8f\xbf\xbf\""},  // U+10FFFF
      {"\xf5\x80\x80\x80", "\"\\udcf5\\udc80\\udc80\\udc80\""},
      {"\xf3\xbf\xbf\xc0", "\"\\udcf3\\udcbf\\udcbf\\udcc0\""},  // the fourth byte's
      {"\xf0\x90\x80", "\"\\udcf0\\udc90\\udc80\""},             // cut short
      {"\xc2", "\"\\udcc2\""},
      {"\xbf\xfe", "\"\\udcbf\\udcfe\""},
      {std::string("\x1f \x7f\b", 4), "\"\\u001f \x7f\\u0008\""},
  };
  for (const Eset& e : esetek) {
    std::string ki;
    fuggoseg::JsonSzoveg(ki, e.bajtok);
    EXPECT_EQ(ki, e.json);
  }
}

struct Futas {
  int statusz = -1;
  std::string ki, hiba;
};

Futas Magyaraz(const std::vector<std::string>& argumentumok, const std::string& bemenet = "") {
  const teszt::Eredmeny e = teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, argumentumok,
                                                 bemenet.empty() ? "/dev/null" : bemenet);
  return {e.statusz, e.kimenet, e.hibak};
}

// The dependency list of a --json document: each left side and right side.
std::vector<std::pair<std::vector<std::string>, std::string>> Fuggosegek(const std::string& doku) {
  teszt::Json j;
  std::string hiba;
  EXPECT_TRUE(teszt::JsonOlvas(doku, j, hiba)) << hiba;
  std::vector<std::pair<std::vector<std::string>, std::string>> ki;
  const teszt::Json* d = j.Tag("dependencies");
  if (d == nullptr) return ki;
  for (const teszt::Json& f : d->elemek) {
    std::vector<std::string> bal;
    if (const teszt::Json* b = f.Tag("left"))
      for (const teszt::Json& n : b->elemek) bal.push_back(n.szoveg);
    const teszt::Json* r = f.Tag("right");
    ki.emplace_back(bal, r != nullptr ? r->szoveg : "?");
  }
  return ki;
}

// Memory that runs out (std::bad_alloc) and a name table past its limits
// (std::length_error, which takes over 4 GiB of names to reach, so it is
// put in by the preloaded library) end both programs alike: the message and
// the status of a failure, no verdict, no report.
TEST(Elfogy, MindketProgram) {
  if (kAsan) GTEST_SKIP() << "the sanitizer's own operator new cannot be replaced by preloading";
  Mappa m;
  std::string be;
  for (int i = 0; i < 300000; ++i) be += (i ? ",n" : "n") + std::to_string(i);
  be += "\n\nn1->n2\n";
  Kiir(m.Ut("be"), be);
  Kiir(m.Ut("kicsi"), "A,B\nB,C\n\nA->B\nB->C\n");
  for (const char* hossz : {"0", "1"}) {
    SCOPED_TRACE(std::string("length_error: ") + hossz);
    const std::vector<std::string> kornyezet = {
        std::string("LD_PRELOAD=") + FOGLALAS_LIB, "FUGGOSEG_SZAL=0",
        std::string("FUGGOSEG_FOGLAL=") + (hossz[0] == '1' ? "65536" : "1048576"),
        std::string("FUGGOSEG_HOSSZ=") + hossz};
    const Vege f = Fuggoseg(m.Ut("be"), m.Ut("ki"), kornyezet);
    EXPECT_EQ(f.jel, 0);
    EXPECT_EQ(f.statusz, 1);
    EXPECT_EQ(f.hibak, "fuggoseg: out of memory\n");
    const std::string ki = Beolvas(m.Ut("ki"));
    EXPECT_TRUE(ki == be.substr(0, ki.size()));
    // fuggoseg-explain, with the same environment.
    for (const std::string& k : kornyezet) ::putenv(const_cast<char*>(k.c_str()));
    const Futas e = Magyaraz({m.Ut("be")});
    // Of several files, the one that runs out of memory gets its error
    // line and the run goes on to the next.
    const Futas t = Magyaraz({"--json", m.Ut("be"), m.Ut("kicsi")});
    for (const char* k : {"LD_PRELOAD", "FUGGOSEG_SZAL", "FUGGOSEG_FOGLAL", "FUGGOSEG_HOSSZ"})
      ::unsetenv(k);
    EXPECT_EQ(e.statusz, 2);
    EXPECT_EQ(e.hiba, "fuggoseg-explain: out of memory\n");
    EXPECT_EQ(e.ki, "");
    EXPECT_EQ(t.statusz, 2);
    const size_t sor = t.ki.find('\n');
    ASSERT_NE(sor, std::string::npos) << t.ki;
    teszt::Json elso, masodik;
    std::string hiba;
    ASSERT_TRUE(teszt::JsonOlvas(t.ki.substr(0, sor), elso, hiba)) << hiba;
    ASSERT_NE(elso.Tag("error"), nullptr);
    EXPECT_EQ(elso.Tag("error")->szoveg, "out of memory");
    ASSERT_NE(elso.Tag("input"), nullptr);
    EXPECT_EQ(elso.Tag("input")->szoveg, m.Ut("be"));
    ASSERT_TRUE(teszt::JsonOlvas(t.ki.substr(sor + 1), masodik, hiba)) << hiba;
    ASSERT_NE(masodik.Tag("input"), nullptr);
    EXPECT_EQ(masodik.Tag("input")->szoveg, m.Ut("kicsi"));
  }
}

// A name that a '>' split is gathered apart from the line, in a buffer
// that the next such name reuses: each must keep its own bytes, on the
// left side and on the right, in both programs.
TEST(Beolvasas, KettevagottNevek) {
  using Lista_ = std::vector<std::string>;
  struct Eset {
    std::string be;
    std::vector<std::pair<Lista_, std::string>> F;
    bool megorzi;
  } esetek[] = {
      {"AB,C\n\nA>B,C\n", {{{}, "AB"}, {{}, "C"}}, true},
      {"AB,CD,E\n\nA>B,C>D,E\n", {{{}, "AB"}, {{}, "CD"}, {{}, "E"}}, true},
      {"AB,CD,E\n\nA>B-C>D,E\n", {{{"AB"}, "CD"}, {{"AB"}, "E"}}, true},
      {"A,BC\nBC,DE\n\nA->B>C\nBC->D>E\n", {{{"A"}, "BC"}, {{"BC"}, "DE"}}, true},
      {"AB,C\nD,E\n\nA>B,D>E\n", {{{}, "AB"}, {{}, "DE"}}, false},
  };
  Mappa m;
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.be);
    Kiir(m.Ut("be"), e.be);
    const Futas f = Magyaraz({"--json", m.Ut("be")});
    EXPECT_EQ(f.statusz, e.megorzi ? 0 : 1);
    EXPECT_EQ(Fuggosegek(f.ki), e.F);
    const Vege v = Fuggoseg(m.Ut("be"), m.Ut("ki"));
    EXPECT_EQ(v.statusz, 0);
    EXPECT_EQ(Beolvas(m.Ut("ki")),
              e.be + "\n" + (e.megorzi ? "fuggosegorzo\n" : "nem fuggosegorzo\n"));
  }
}

// A byte-order mark that an editor put first is part of the first name,
// written as it is in the JSON and in the text.
TEST(Beolvasas, BajtsorrendJel) {
  Mappa m;
  Kiir(m.Ut("be"),
       "\xef\xbb\xbf"
       "A,B\n\nA->B\n");
  const Futas j = Magyaraz({"--json", m.Ut("be")});
  EXPECT_EQ(j.statusz, 1);
  EXPECT_NE(j.ki.find("\"names\": [\"\xef\xbb\xbf"
                      "A\",\"B\"]"),
            std::string::npos)
      << j.ki;
  EXPECT_EQ(j.hiba, m.Ut("be") + ":3: warning: the name 'A' is in no sub-schema\n");
  const Futas t = Magyaraz({m.Ut("be")});
  EXPECT_NE(t.ki.find("(\xef\xbb\xbf"
                      "A,B)"),
            std::string::npos)
      << t.ki;
}

// The lines after the empty line that ends the dependencies are not read:
// one warning names the first of them that is not empty (a lone carriage
// return is an empty line from Windows), however many follow.
TEST(Beolvasas, SorokAzUresSorUtan) {
  struct Eset {
    std::string utana;  // after "A,B\n\nA->B\n\n"
    std::string hiba;   // "@" for the input's path
  } esetek[] = {
      {"B->A\nC->D\n\nE\nF\n",
       "@:5: warning: lines after the empty line that ends the "
       "dependencies are not read\n"},
      {"\n\r\n\nX\nY\nZ\n",
       "@:8: warning: lines after the empty line that ends the "
       "dependencies are not read\n"},
      {"X", "@:5: warning: lines after the empty line that ends the dependencies are not read\n"},
      {"\n\n\r\n", ""},
      {"", ""},
  };
  Mappa m;
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.utana);
    const std::string be = "A,B\n\nA->B\n\n" + e.utana;
    Kiir(m.Ut("be"), be);
    std::string vart = e.hiba;
    if (const size_t p = vart.find('@'); p != std::string::npos) vart.replace(p, 1, m.Ut("be"));
    const Futas f = Magyaraz({m.Ut("be")});
    EXPECT_EQ(f.statusz, 0);
    EXPECT_EQ(f.hiba, vart);
    // fuggoseg reads no further either.
    const Vege v = Fuggoseg(m.Ut("be"), m.Ut("ki"));
    EXPECT_EQ(v.statusz, 0);
    EXPECT_EQ(Beolvas(m.Ut("ki")), "A,B\n\nA->B\n\nfuggosegorzo\n");
  }
}

// The warnings of reading and those found once all is read (names in no
// sub-schema) are given in line order, and within a line in that order;
// an empty name once per line. Past 64 KiB they go out in chunks, each
// written once.
TEST(Beolvasas, FigyelmeztetesekSorrendje) {
  Mappa m;
  const std::string be = m.Ut("be");
  Kiir(be, "A,B\nC,,D\n\n A->Z\nA,,->X\n");
  Futas f = Magyaraz({be});
  EXPECT_EQ(f.statusz, 1);
  EXPECT_EQ(f.hiba, be + ":2: warning: an empty name\n" + be +
                        ":4: warning: the name ' A' begins or ends with a blank or tab\n" + be +
                        ":4: warning: the name ' A' is in no sub-schema\n" + be +
                        ":4: warning: the name 'Z' is in no sub-schema\n" + be +
                        ":5: warning: an empty name\n" + be +
                        ":5: warning: the name 'X' is in no sub-schema\n");

  std::string sok = "A0,B0\n\n", vart;
  for (int i = 1; i <= 3000; ++i) {
    const std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
    sok += a + "->" + b + "\n";
    for (const std::string& n : {a, b})
      vart += be + ":" + std::to_string(i + 2) + ": warning: the name '" + n +
              "' is in no sub-schema\n";
  }
  Kiir(be, sok);
  f = Magyaraz({be});
  EXPECT_EQ(f.statusz, 1);
  ASSERT_GT(vart.size(), size_t{4} << 16);
  EXPECT_EQ(f.hiba.size(), vart.size());
  EXPECT_TRUE(f.hiba == vart);
}

// "--" ends the options: what follows is the input's path, even "-x" or
// "--json"; before it, such an argument is an option.
TEST(Beolvasas, OpciokVege) {
  Mappa m;
  const std::string tartalom = "A,B\n\nA->B\n";
  for (const char* nev : {"-in.txt", "--json", "--", "x"}) Kiir(m.Ut(nev), tartalom);
  const std::string szoveg = ": A->B: kept: sub-schema 1 (A,B) holds it whole\n";
  struct Eset {
    std::vector<std::string> args;
    int statusz;
    std::string ki;    // its beginning
    std::string hiba;  // exactly
  } esetek[] = {
      {{"--", "-in.txt"}, 0, "-in.txt:3" + szoveg, ""},
      {{"--", "--json"}, 0, "--json:3" + szoveg, ""},
      {{"--", "--"}, 0, "--:3" + szoveg, ""},
      {{"--json", "--", "-in.txt"}, 0, "{\"input\": \"-in.txt\",\n \"preserving\": true,", ""},
      {{"--", "x", "--json"}, 0, "x:3" + szoveg, ""},
      {{"-in.txt"}, 2, "", "fuggoseg-explain: unknown option: '-in.txt'\n"},
      {{"x", "--json"}, 0, "{\"input\": \"x\",\n \"preserving\": true,", ""},
      {{"-"}, 0, "<stdin>:3" + szoveg, ""},
      {{"--", "-"}, 0, "<stdin>:3" + szoveg, ""},
  };
  char* regi = ::getcwd(nullptr, 0);
  ASSERT_NE(regi, nullptr);
  ASSERT_EQ(::chdir(m.Ut("").c_str()), 0);
  for (const Eset& e : esetek) {
    std::string leiras;
    for (const std::string& a : e.args) leiras += " " + a;
    SCOPED_TRACE(leiras);
    const Futas f = Magyaraz(e.args, m.Ut("x"));
    EXPECT_EQ(f.statusz, e.statusz);
    EXPECT_EQ(f.ki.substr(0, e.ki.size()), e.ki);
    if (e.ki.empty()) {
      EXPECT_EQ(f.ki, "");
    }
    EXPECT_EQ(f.hiba, e.hiba);
  }
  EXPECT_EQ(::chdir(regi), 0);
  std::free(regi);
}

}  // namespace
