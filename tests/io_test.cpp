// The tool's I/O as a pipe, a full disk, a failing read, short writes and
// a lack of memory show it, and the name table under its keyed hash.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "futtato.h"
#include "nevtar.h"
#include "referencia.h"

namespace {

using teszt::Beolvas;
using teszt::Kiir;
using teszt::Mappa;

// One run of the tool with the misbehaving library preloaded and set by
// `kornyezet` ("NAME=value" each), its stdin and stdout on /dev/null and
// at most `fajlmeret` bytes to a file when that is not 0.
struct Futas {
  int statusz = -1;
  std::string hibak;
};

Futas Indit(const std::vector<std::string>& args, const std::vector<std::string>& kornyezet,
            rlim_t fajlmeret = 0) {
  std::vector<std::string> szavak{FUGGOSEG_BIN};
  szavak.insert(szavak.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : szavak) argv.push_back(s.data());
  argv.push_back(nullptr);
  // stderr through a pipe: the file size limit would cut a file.
  int hiba[2];
  if (::pipe(hiba) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int be = ::open("/dev/null", O_RDWR);
    if (be < 0) ::_exit(125);
    ::dup2(be, 0);
    ::dup2(be, 1);
    ::dup2(hiba[1], 2);
    ::close(be);
    ::close(hiba[0]);
    ::close(hiba[1]);
    ::setenv("LD_PRELOAD", ZAVARO_LIB, 1);
    for (const std::string& k : kornyezet) ::putenv(const_cast<char*>(k.c_str()));
    if (fajlmeret != 0) {
      // A write past the limit then fails with EFBIG instead of killing.
      (void)std::signal(SIGXFSZ, SIG_IGN);
      const rlimit r{fajlmeret, fajlmeret};
      if (::setrlimit(RLIMIT_FSIZE, &r) != 0) ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(hiba[1]);
  Futas f;
  char puffer[4096];
  for (ssize_t n; (n = ::read(hiba[0], puffer, sizeof puffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    f.hibak.append(puffer, static_cast<size_t>(n));
  }
  ::close(hiba[0]);
  int allapot = 0;
  while (::waitpid(pid, &allapot, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(allapot)) f.statusz = WEXITSTATUS(allapot);
  return f;
}

std::string Sorok(size_t db, const std::string& elotag) {
  std::string s;
  for (size_t i = 0; i < db; ++i)
    s += elotag + std::to_string(i) + "," + elotag + std::to_string(i + 1) + "\n";
  return s;
}

// The run on m's file "be", holding `be`, whose reads fail after `n`
// bytes: the output holds the echo of every line read before, whole, and
// nothing after.
void OlvasasUtanHibaval(const Mappa& m, const std::string& be, size_t n) {
  SCOPED_TRACE("failing after " + std::to_string(n) + " bytes");
  const Futas f = Indit({m.Ut("be"), m.Ut("ki")}, {"FUGGOSEG_OLVAS=" + std::to_string(n)});
  EXPECT_EQ(f.statusz, 1);
  EXPECT_EQ(f.hibak, "fuggoseg: cannot read '" + m.Ut("be") + "': Input/output error\n");
  const size_t lf = n == 0 ? std::string::npos : be.rfind('\n', n - 1);
  const std::string vart = lf == std::string::npos ? "" : be.substr(0, lf + 1);
  const std::string ki = Beolvas(m.Ut("ki"));
  EXPECT_EQ(ki.size(), vart.size());
  EXPECT_TRUE(ki == vart);
}

// Lines are echoed as they come: through a pipe, each line's echo arrives
// before the next line is sent. A tool that held its echo back until more
// input came would wait for a line that never comes, and the wait here
// would end without the echo.
TEST(Io, CsovonSoronkentVisszhangoz) {
  int be[2], ki[2];
  ASSERT_EQ(::pipe(be), 0);
  ASSERT_EQ(::pipe(ki), 0);
  std::string bin = FUGGOSEG_BIN, bemenet = "/dev/stdin", kimenet = "/dev/stdout";
  char* argv[] = {bin.data(), bemenet.data(), kimenet.data(), nullptr};
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(be[0], 0);
    ::dup2(ki[1], 1);
    for (const int fd : {be[0], be[1], ki[0], ki[1]}) ::close(fd);
    ::execv(argv[0], argv);
    ::_exit(127);
  }
  ::close(be[0]);
  ::close(ki[1]);
  // Waits, a bounded time, for exactly `vart` on the output.
  auto var = [&](const std::string& vart) {
    std::string kapott;
    while (kapott.size() < vart.size()) {
      pollfd p{ki[0], POLLIN, 0};
      if (::poll(&p, 1, 30000) <= 0) break;
      char puffer[256];
      const ssize_t n = ::read(ki[0], puffer, sizeof puffer);
      if (n <= 0) break;
      kapott.append(puffer, static_cast<size_t>(n));
    }
    return kapott;
  };
  struct Lepes {
    std::string sor, visszhang;
  } lepesek[] = {{"A,B\n", "A,B\n"},
                 {"B,C\r\n", "B,C\n"},
                 {"\n", "\n"},
                 {"A->B\n", "A->B\n"},
                 {std::string(70000, 'x') + "\n", std::string(70000, 'x') + "\n"},
                 {"B->C\n", "B->C\n"}};
  bool jo = true;
  for (const Lepes& l : lepesek) {
    ASSERT_EQ(::write(be[1], l.sor.data(), l.sor.size()), static_cast<ssize_t>(l.sor.size()));
    const std::string kapott = var(l.visszhang);
    EXPECT_EQ(kapott.size(), l.visszhang.size())
        << "the echo of a line did not come before the next";
    EXPECT_TRUE(kapott == l.visszhang) << "wrong echo after sending " << l.sor.substr(0, 20);
    if (kapott != l.visszhang) {
      jo = false;
      break;
    }
  }
  ::close(be[1]);
  if (jo) {
    EXPECT_EQ(var("\nnem fuggosegorzo\n"), "\nnem fuggosegorzo\n");
  }
  ::close(ki[0]);
  int allapot = 0;
  ASSERT_EQ(::waitpid(pid, &allapot, 0), pid);
  if (jo) {
    EXPECT_TRUE(WIFEXITED(allapot) && WEXITSTATUS(allapot) == 0);
  }
}

// Inputs whose lines straddle the reads and the output's blocks, read and
// written by pieces of every size: the output bytes stay the echo of the
// lines read and the verdict.
TEST(Io, BlokkokonAtnyuloSorok) {
  const std::string hosszu(200000, 'h');
  std::string sok;
  for (int i = 0; i < 3000; ++i) sok += "A" + std::to_string(i) + ",B\n";
  struct Bemenet {
    const char* mi;
    std::string be;
    const char* itelet;
  } bemenetek[] = {
      {"lines at the read's edges",
       std::string(65535, 'a') + "\n" + std::string(65536, 'b') + "\n" + std::string(65537, 'c') +
           "\nA,B\n\nA->B\n",
       "fuggosegorzo"},
      // The echo fills the output's block to the byte, and the lines that
      // the same read brought follow it into a new block.
      {"a line that fills a block", std::string(65536, 'e') + "\n" + sok + "\nA1->B\n",
       "fuggosegorzo"},
      {"a line of 200,000 bytes", "A,B\n" + hosszu + "\n\n" + hosszu + "->A\nA->B\n",
       "nem fuggosegorzo"},
      {"CRLF around an edge", std::string(65534, 'd') + "\r\nA,B\r\n\r\nA->B\r\n", "fuggosegorzo"},
      {"many short lines", sok + "\nA1->B\nA2999->B\n", "fuggosegorzo"},
      {"no final line feed", sok + "\nA1->B\n" + hosszu, "fuggosegorzo"},
  };
  struct Mod {
    const char* mi;
    std::vector<std::string> kornyezet;
  } modok[] = {
      {"plain", {}},
      {"writes of 1 byte", {"FUGGOSEG_IRAS=1"}},
      {"writes of 7 bytes", {"FUGGOSEG_IRAS=7"}},
      {"writes of 65,537 bytes", {"FUGGOSEG_IRAS=65537"}},
      {"reads of 1,000 bytes", {"FUGGOSEG_OLVAS=1000000000"}},
  };
  for (const Bemenet& b : bemenetek) {
    const std::string vart = ref::Olvas(b.be).visszhang + b.itelet + "\n";
    for (const Mod& mod : modok) {
      SCOPED_TRACE(std::string(b.mi) + ", " + mod.mi);
      Mappa m;
      Kiir(m.Ut("be"), b.be);
      const Futas f = Indit({m.Ut("be"), m.Ut("ki")}, mod.kornyezet);
      EXPECT_EQ(f.statusz, 0);
      EXPECT_EQ(f.hibak, "");
      const std::string ki = Beolvas(m.Ut("ki"));
      EXPECT_EQ(ki.size(), vart.size());
      EXPECT_TRUE(ki == vart);
    }
  }
}

// A read that fails midway: the output holds the echo of every line read
// before it, whole, and nothing after.
TEST(Io, OlvasasiHibaMenetKozben) {
  const std::string be = Sorok(20000, "N") + "\nN1->N2\n";
  for (const size_t n : {size_t{0}, size_t{1}, size_t{1000}, size_t{65536}, size_t{65543},
                         size_t{200000}, be.size() - 1}) {
    Mappa m;
    Kiir(m.Ut("be"), be);
    OlvasasUtanHibaval(m, be, n);
  }
}

// A write that fails midway (here at the file size limit): the output is
// cut where the failing write left it, as writing line by line cuts it.
TEST(Io, IrasiHibaMenetKozben) {
  const std::string be = Sorok(20000, "N") + "\nN1->N2\n";
  const std::string teljes = ref::Olvas(be).visszhang + "fuggosegorzo\n";
  for (const rlim_t n : {rlim_t{1}, rlim_t{4095}, rlim_t{65536}, rlim_t{65537}, rlim_t{200001},
                         rlim_t{teljes.size() - 13}, rlim_t{teljes.size() - 1}}) {
    for (const char* iras : {"FUGGOSEG_IRAS=0", "FUGGOSEG_IRAS=5000"}) {
      SCOPED_TRACE("limit " + std::to_string(n) + ", " + iras);
      Mappa m;
      Kiir(m.Ut("be"), be);
      const Futas f = Indit({m.Ut("be"), m.Ut("ki")}, {iras}, n);
      EXPECT_EQ(f.statusz, 1);
      EXPECT_EQ(f.hibak, "fuggoseg: cannot write '" + m.Ut("ki") + "': File too large\n");
      const std::string ki = Beolvas(m.Ut("ki"));
      EXPECT_EQ(ki.size(), n);
      EXPECT_TRUE(ki == teljes.substr(0, n));
    }
  }
}

// A file large enough for the pipeline of threads (8 MiB), whose output lags behind
// the echo by what the threads have still to take in, and beyond the
// output's block of 4 MiB: the output is the same as with a write per line,
// whole or cut by a failing read or write. When memory runs out in one of
// the threads (a table that grows past 4 MiB), the output is the
// echo of the lines before some line, and nothing else.
TEST(Io, NagyFajlSokSzalon) {
  const std::string be = Sorok(600000, "N") + "\nN1->N2\nN7->N9\n";
  const std::string teljes = ref::Olvas(be).visszhang + "nem fuggosegorzo\n";
  ASSERT_GT(be.size(), size_t{8} << 20);
  Mappa m;
  Kiir(m.Ut("be"), be);
  // On eight processors, where the pipeline runs, even when the tests are
  // pinned to fewer.
  const auto kesz = teszt::Processzorokon(8, [&] {
    {
      const Futas f = Indit({m.Ut("be"), m.Ut("ki")}, {});
      EXPECT_EQ(f.statusz, 0);
      EXPECT_EQ(f.hibak, "");
      EXPECT_TRUE(Beolvas(m.Ut("ki")) == teljes);
    }
    for (const size_t n :
         {size_t{0}, size_t{70000}, size_t{4} << 20, (size_t{5} << 20) + 3, be.size() - 1}) {
      OlvasasUtanHibaval(m, be, n);
    }
    for (const rlim_t n : {rlim_t{1}, rlim_t{3} << 20, (rlim_t{4} << 20) + 1, (rlim_t{6} << 20) + 7,
                           rlim_t{teljes.size() - 1}}) {
      SCOPED_TRACE("limit " + std::to_string(n));
      const Futas f = Indit({m.Ut("be"), m.Ut("ki")}, {"FUGGOSEG_IRAS=0"}, n);
      EXPECT_EQ(f.statusz, 1);
      EXPECT_EQ(f.hibak, "fuggoseg: cannot write '" + m.Ut("ki") + "': File too large\n");
      const std::string ki = Beolvas(m.Ut("ki"));
      EXPECT_EQ(ki.size(), n);
      EXPECT_TRUE(ki == teljes.substr(0, n));
    }
    {
      const Futas f = Indit({m.Ut("be"), m.Ut("ki")}, {"FUGGOSEG_MMAP=5000000"});
      EXPECT_EQ(f.statusz, 1);
      EXPECT_EQ(f.hibak, "fuggoseg: out of memory\n");
      const std::string ki = Beolvas(m.Ut("ki"));
      EXPECT_GT(ki.size(), 0u);
      EXPECT_LT(ki.size(), teljes.size() - 100);
      EXPECT_EQ(ki.back(), '\n');
      EXPECT_TRUE(ki == teljes.substr(0, ki.size()));
      // Line i brings name N(i+1). Past 4 x 98,272 names one of the four
      // tables must have grown, and the cut comes within a block of 256 KiB
      // (under 19,000 lines) after that; long before, none need have.
      const auto sorok = static_cast<size_t>(std::count(ki.begin(), ki.end(), '\n'));
      EXPECT_GT(sorok, 300000u);
      EXPECT_LT(sorok, 4u * 98272 + 19000);
    }
    return true;
  });
  if (!kesz) GTEST_SKIP() << "fewer than 8 processors";
}

// Memory that runs out while lines are being taken in: the echo of every
// line up to the one being taken in is in the output, as it was with a
// write per line, though no read came since. The table may not grow past
// the limit (1 MiB holds 49,152 names, 512 KiB 24,576): the first line fills
// it nearly, the lines after it add no names, and the last one adds too
// many. A table of 2 MiB and more is mapped in huge pages, a smaller one not.
TEST(Io, ElfogyMemoriaSorKozben) {
  struct Eset {
    int nevek;
    const char* mmap;
  } esetek[] = {{49000, "FUGGOSEG_MMAP=1048576"}, {24000, "FUGGOSEG_MMAP=524288"}};
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.mmap);
    std::string elso;
    for (int i = 0; i < e.nevek; ++i) elso += (i ? ",n" : "n") + std::to_string(i);
    std::string kozep;
    for (int i = 0; i < 300; ++i)
      kozep += "n" + std::to_string(i) + ",n" + std::to_string(i + 7) + "\n";
    std::string utolso;
    for (int i = 0; i < 1000; ++i) utolso += (i ? ",x" : "x") + std::to_string(i);
    const std::string vart = elso + "\n" + kozep + utolso + "\n";
    Mappa m;
    Kiir(m.Ut("be"), vart + "n1,n2\n\nn1->n2\n");
    const Futas f = Indit({m.Ut("be"), m.Ut("ki")}, {e.mmap});
    EXPECT_EQ(f.statusz, 1);
    EXPECT_EQ(f.hibak, "fuggoseg: out of memory\n");
    const std::string ki = Beolvas(m.Ut("ki"));
    EXPECT_EQ(ki.size(), vart.size());
    EXPECT_TRUE(ki == vart);
    // With room for the table the same input goes through.
    const Futas jo = Indit({m.Ut("be"), m.Ut("ki")}, {"FUGGOSEG_MMAP=4194304"});
    EXPECT_EQ(jo.statusz, 0);
    EXPECT_EQ(Beolvas(m.Ut("ki")), vart + "n1,n2\n\nn1->n2\n\nfuggosegorzo\n");
  }
}

std::vector<std::string> Sorai(const std::string& s) {
  std::vector<std::string> sorok;
  for (size_t i = 0, j; (j = s.find('\n', i)) != std::string::npos; i = j + 1)
    sorok.push_back(s.substr(i, j - i));
  return sorok;
}

// The hash key is drawn per process, and the output does not depend on it.
TEST(Io, KulcsFolyamatonkent) {
  const std::vector<std::string> nevek = {"A", "abcdefg", "abcdefgh", std::string(40, 'q')};
  auto hashek = [&] {
    Mappa m;
    std::string parancs = NEVHASH_BIN;
    for (const std::string& n : nevek) parancs += " " + n + " " + n;
    EXPECT_EQ(std::system((parancs + " > " + m.Ut("ki")).c_str()), 0);
    return Sorai(Beolvas(m.Ut("ki")));
  };
  const std::vector<std::string> egyik = hashek(), masik = hashek();
  ASSERT_EQ(egyik.size(), 2 * nevek.size());
  ASSERT_EQ(masik.size(), 2 * nevek.size());
  for (size_t i = 0; i < nevek.size(); ++i) {
    EXPECT_EQ(egyik[2 * i], egyik[2 * i + 1]) << "one process, one hash: " << nevek[i];
    EXPECT_NE(egyik[2 * i], masik[2 * i]) << "the same hash in two processes: " << nevek[i];
  }

  std::mt19937 g(7);
  std::string be;
  for (int i = 0; i < 30000; ++i) {
    std::string nev(i % 2 ? 7 : 16, 'a');
    for (char& c : nev) c = static_cast<char>('a' + g() % 26);
    be += nev + ",K" + std::to_string(i % 100) + "\n";
  }
  be += "\nK1->K2\n";
  const std::string vart = ref::Olvas(be).visszhang + "nem fuggosegorzo\n";
  for (int k = 0; k < 2; ++k) {
    Mappa m;
    Kiir(m.Ut("be"), be);
    const teszt::Eredmeny r = teszt::Futtat({m.Ut("be"), m.Ut("ki")});
    EXPECT_EQ(r.statusz, 0);
    EXPECT_TRUE(Beolvas(m.Ut("ki")) == vart) << "run " << k;
  }
}

// The table against a plain map: ids in order of first sight, the same id
// for the same bytes, through every resize, for names that differ only
// where a careless key or hash would not look.
TEST(NevTar, AzonositMintATerkep) {
  std::vector<std::string> nevek = {"",
                                    std::string(1, '\0'),
                                    std::string(2, '\0'),
                                    std::string(7, '\0'),
                                    std::string(8, '\0'),
                                    std::string(9, '\0'),
                                    std::string("a\0", 2),
                                    std::string("\0a", 2),
                                    "abcdefg",
                                    std::string("abcdefg\0", 8),
                                    "abcdefgh",
                                    "abcdefgh\xff",
                                    std::string(16, '\xff'),
                                    std::string(15, '\xff')};
  // Names of 8 bytes that end like a short key's length or a long key's
  // mark, beside ones that do not.
  for (const char c : {'\x01', '\x08', '\x09', '\xfe', '\xff'})
    nevek.push_back(std::string("abcdefg") + c);
  nevek.push_back(std::string("\0\0\0\0\0\0\0\x01", 8));
  // Each a prefix of the next.
  for (size_t n = 1; n <= 40; ++n) nevek.push_back(std::string(n, 'p'));
  // Long names that differ in one byte only, at every place.
  for (size_t i = 0; i < 24; ++i) {
    std::string s(24, 'k');
    s[i] = 'K';
    nevek.push_back(s);
  }
  std::mt19937_64 g(3);
  for (const size_t hossz : {size_t{7}, size_t{16}}) {
    for (int i = 0; i < 30000; ++i) {
      std::string s(hossz, ' ');
      for (char& c : s) c = static_cast<char>(g());
      nevek.push_back(s);
      if (i % 5 == 0) nevek.push_back(s.substr(0, hossz - 1));  // shares a prefix
    }
  }

  // Grown from empty, and sized up front for fewer names than come.
  for (const size_t varhato : {size_t{0}, size_t{5000}}) {
    SCOPED_TRACE("room made for " + std::to_string(varhato));
    fuggoseg::NevTar tar;
    tar.Varhato(varhato);
    std::unordered_map<std::string, fuggoseg::Id> terkep;
    // A stamp set on the first name must survive every resize.
    bool jeles = false;
    for (int kor = 0; kor < 2; ++kor) {
      for (size_t i = 0; i < nevek.size();) {
        const size_t db = std::min<size_t>(1 + (i % fuggoseg::NevTar::kKotet), nevek.size() - i);
        std::vector<std::string_view> nezet(nevek.begin() + i, nevek.begin() + i + db);
        fuggoseg::NevTar::Hely* hely[fuggoseg::NevTar::kKotet];
        tar.Azonosit(nezet.data(), db, hely);
        for (size_t k = 0; k < db; ++k) {
          const auto [it, uj] =
              terkep.emplace(nevek[i + k], static_cast<fuggoseg::Id>(terkep.size()));
          ASSERT_EQ(hely[k]->id, it->second) << "name #" << i + k << (uj ? ", new" : ", known");
          if (i + k == 0 && !jeles) {
            EXPECT_EQ(hely[k]->jel, fuggoseg::kNincs);
            hely[k]->jel = 12345;
            jeles = true;
          } else if (i + k == 0) {
            EXPECT_EQ(hely[k]->jel, 12345u);
          }
        }
        i += db;
      }
      EXPECT_EQ(tar.Db(), terkep.size());
    }
    tar.JelTorles();
    fuggoseg::NevTar::Hely* hely;
    const std::string_view elso = nevek[0];
    tar.Azonosit(&elso, 1, &hely);
    EXPECT_EQ(hely->jel, fuggoseg::kNincs);
    EXPECT_EQ(tar.Azonosit(std::string("fresh name")), terkep.size());
  }
}

// Every byte of a name reaches its hash: a hash blind to some of them puts
// names that differ only there into one probe chain, and interning them
// turns quadratic, though every answer stays right.
TEST(NevTar, HashMindenBajtot) {
  std::mt19937 g(11);
  for (size_t hossz = 1; hossz <= 48; ++hossz) {
    std::string alap(hossz, ' ');
    for (char& c : alap) c = static_cast<char>('a' + g() % 26);
    const uint64_t h = fuggoseg::NevTar::Hash(alap);
    for (size_t i = 0; i < hossz; ++i) {
      std::string s = alap;
      s[i] = static_cast<char>(s[i] ^ 0x20);
      EXPECT_NE(fuggoseg::NevTar::Hash(s), h) << "length " << hossz << ", byte " << i;
    }
  }
}

// Long names of one length whose slots share the tag of their hash: only
// their bytes tell them apart. Enough of them that some share both a probe
// chain and the 16 bits of the tag.
TEST(NevTar, HosszuNevekEgyHosszal) {
  std::mt19937_64 g(5);
  fuggoseg::NevTar tar;
  std::unordered_map<std::string, fuggoseg::Id> terkep;
  for (int i = 0; i < 400000; ++i) {
    std::string s(12, ' ');
    for (char& c : s) c = static_cast<char>('a' + g() % 26);
    const auto [it, uj] = terkep.emplace(s, static_cast<fuggoseg::Id>(terkep.size()));
    ASSERT_EQ(tar.Azonosit(s), it->second) << "name #" << i << (uj ? ", new" : ", known");
  }
}

}  // namespace
