// Whole runs at the edges of I/O: writes that the system takes only in
// part, the input opened on descriptor 0, the mode of a new output file,
// and the descriptors that a failing run leaves open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "futas.h"
#include "futtato.h"
#include "referencia.h"

extern char** environ;

namespace {

using teszt::Beolvas;
using teszt::Kiir;
using teszt::Mappa;

// How the tool is started: its arguments, and what differs from a plain
// start.
struct Inditas {
  std::vector<std::string> argumentumok;
  std::string bemenet = "/dev/null";  // stdin
  bool stdinZarva = false;
  bool stdoutZarva = false;
  mode_t umaszk = 022;
  std::string rovid;  // the limits of the short-write shim; empty: no shim
  std::string naplo;  // where the shim tells how many writes it cut short
};

struct Vege {
  int statusz = -1;
  std::string kimenet;  // stdout, through a pipe
  std::string hibak;
};

Vege Indit(const Inditas& i) {
  Mappa m;
  const std::string hibaUt = m.Ut("stderr");
  std::vector<std::string> szavak{FUGGOSEG_BIN};
  szavak.insert(szavak.end(), i.argumentumok.begin(), i.argumentumok.end());
  std::vector<char*> argv;
  for (std::string& s : szavak) argv.push_back(s.data());
  argv.push_back(nullptr);
  std::vector<std::string> kornyezet;
  std::string asan = "ASAN_OPTIONS=verify_asan_link_order=0";
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string s = *e;
    if (s.rfind("ASAN_OPTIONS=", 0) == 0)
      asan = s + ":verify_asan_link_order=0";
    else if (s.rfind("LD_PRELOAD=", 0) != 0 && s.rfind("FUGGOSEG_ROVID", 0) != 0)
      kornyezet.push_back(s);
  }
  kornyezet.push_back(asan);
  if (!i.rovid.empty()) {
    kornyezet.push_back(std::string("LD_PRELOAD=") + FUGGOSEG_ROVIDIRAS);
    kornyezet.push_back("FUGGOSEG_ROVID=" + i.rovid);
    if (!i.naplo.empty()) kornyezet.push_back("FUGGOSEG_ROVID_NAPLO=" + i.naplo);
  }
  std::vector<char*> envp;
  for (std::string& s : kornyezet) envp.push_back(s.data());
  envp.push_back(nullptr);

  int cso[2];
  if (::pipe(cso) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int be = ::open(i.bemenet.c_str(), O_RDONLY);
    const int h = ::open(hibaUt.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (be < 0 || h < 0) ::_exit(125);
    ::dup2(be, 0);
    ::dup2(cso[1], 1);
    ::dup2(h, 2);
    ::close(be);
    ::close(h);
    ::close(cso[0]);
    ::close(cso[1]);
    if (i.stdinZarva) ::close(0);
    if (i.stdoutZarva) ::close(1);
    ::umask(i.umaszk);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(cso[1]);
  Vege v;
  char puffer[65536];
  for (;;) {
    const ssize_t n = ::read(cso[0], puffer, sizeof puffer);
    if (n > 0) {
      v.kimenet.append(puffer, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  ::close(cso[0]);
  int allapot = 0;
  while (::waitpid(pid, &allapot, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(allapot)) v.statusz = WEXITSTATUS(allapot);
  v.hibak = Beolvas(hibaUt);
  return v;
}

// Lines longer than the input buffer and than any single write, of
// lengths around a multiple of the shim's limits, so that a write ends
// inside a line, right at its end, and inside the line feed's own vector
// element.
std::string HosszuBemenet() {
  std::string s;
  s += std::string(70000, 'x') + "\n";
  s += std::string(69999, 'y') + ",A\n";
  s += "A,B\nB,C\n\n";
  s += "A->B\n";
  s += std::string(70001, 'z') + "->A\n";  // lost: z... lies in no sub-schema
  s += "B->C\n";
  return s;
}

TEST(BeKimenet, RovidIrasok) {
  const std::string bemenet = HosszuBemenet();
  const std::string vart = ref::Kimenet(bemenet);
  ASSERT_NE(vart.find("nem fuggosegorzo\n"), std::string::npos);
  Mappa m;
  Kiir(m.Ut("be"), bemenet);
  const char* mintak[] = {"1000", "1", "4096,1,7,65536", "65535,65537,2", "70001,70000,3"};
  for (const char* minta : mintak) {
    for (const bool csore : {false, true}) {
      SCOPED_TRACE(std::string("limits ") + minta + (csore ? ", to a pipe" : ", to a file"));
      Inditas i;
      i.argumentumok = {m.Ut("be"), csore ? "/dev/stdout" : m.Ut("ki")};
      i.rovid = minta;
      i.naplo = m.Ut("naplo");
      ::unlink(i.naplo.c_str());
      const Vege v = Indit(i);
      EXPECT_EQ(v.statusz, 0);
      EXPECT_EQ(v.hibak, "");
      const std::string kapott = csore ? v.kimenet : Beolvas(m.Ut("ki"));
      EXPECT_EQ(kapott.size(), vart.size());
      EXPECT_TRUE(kapott == vart) << "the output bytes differ";
      // Not one write cut short would mean that the test tests nothing.
      EXPECT_GT(std::strtol(Beolvas(i.naplo).c_str(), nullptr, 10), 0)
          << "the shim was not in effect";
    }
  }
}

// With stdin closed, the input is opened on descriptor 0: a descriptor
// like any other.
TEST(BeKimenet, BemenetANullasLeiron) {
  const std::string bemenet = "A,B\nB,C\n\nA->B\nB->C\nA->C\n";
  Mappa m;
  Kiir(m.Ut("be"), bemenet);
  for (const bool stdoutIs : {false, true}) {
    SCOPED_TRACE(stdoutIs ? "stdin and stdout closed" : "stdin closed");
    Inditas i;
    i.argumentumok = {m.Ut("be"), m.Ut("ki")};
    i.stdinZarva = true;
    i.stdoutZarva = stdoutIs;
    const Vege v = Indit(i);
    EXPECT_EQ(v.statusz, 0);
    EXPECT_EQ(v.hibak, "");
    EXPECT_EQ(Beolvas(m.Ut("ki")), ref::Kimenet(bemenet));
  }
}

TEST(BeKimenet, KimenetModja) {
  Mappa m;
  Kiir(m.Ut("be"), "A\n");
  struct Eset {
    mode_t umaszk;
    mode_t vart;
  } esetek[] = {{022, 0644}, {077, 0600}, {0, 0666}, {027, 0640}};
  for (const Eset& e : esetek) {
    SCOPED_TRACE("umask " + std::to_string(e.umaszk));
    const std::string ki = m.Ut("ki" + std::to_string(e.umaszk));
    Inditas i;
    i.argumentumok = {m.Ut("be"), ki};
    i.umaszk = e.umaszk;
    ASSERT_EQ(Indit(i).statusz, 0);
    struct stat s;
    ASSERT_EQ(::stat(ki.c_str(), &s), 0);
    EXPECT_EQ(s.st_mode & 07777, e.vart);
  }
  // An output that exists keeps its mode.
  const std::string regi = m.Ut("regi");
  Kiir(regi, "old\n");
  ASSERT_EQ(::chmod(regi.c_str(), 0604), 0);
  Inditas i;
  i.argumentumok = {m.Ut("be"), regi};
  i.umaszk = 077;
  ASSERT_EQ(Indit(i).statusz, 0);
  struct stat s;
  ASSERT_EQ(::stat(regi.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 07777, 0604u);
  EXPECT_EQ(Beolvas(regi), "A\n\n\nfuggosegorzo\n");
}

size_t NyitottLeirok() {
  size_t db = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++db;
  return db;
}

// Every way a run in this process can end, the failing ones above all,
// leaves the descriptors as it found them.
TEST(BeKimenet, NemMaradNyitottLeiro) {
  Mappa m;
  const std::string be = m.Ut("be");
  Kiir(be, "A,B\n\nA->B\n");
  ::mkdir(m.Ut("mappa").c_str(), 0700);
  struct Eset {
    const char* mi;
    std::string be, ki;
    int statusz;
    std::string uzenet;  // how stderr begins
  } esetek[] = {
      {"verdict", be, m.Ut("ki"), 0, ""},
      {"missing input", m.Ut("nincs"), m.Ut("ki"), 1, "fuggoseg: cannot open input"},
      {"directory input", m.Ut("mappa"), m.Ut("ki"), 1, "fuggoseg: cannot open input"},
      {"output in a missing directory", be, m.Ut("nincs/ki"), 1, "fuggoseg: cannot open output"},
      {"output is a directory", be, m.Ut("mappa"), 1, "fuggoseg: cannot open output"},
      {"same file", be, be, 1, "fuggoseg: input and output are the same file"},
      {"read error", "/proc/self/mem", m.Ut("ki"), 1, "fuggoseg: cannot read"},
      {"write error", be, "/dev/full", 1, "fuggoseg: cannot write"},
  };
  for (Eset& e : esetek) {
    SCOPED_TRACE(e.mi);
    char nev[] = "fuggoseg";
    char* argv[] = {nev, e.be.data(), e.ki.data(), nullptr};
    testing::internal::CaptureStderr();
    const size_t elotte = NyitottLeirok();
    int statusz = -1;
    for (int k = 0; k < 3; ++k) statusz = fuggoseg::Futtat(3, argv);
    const size_t utana = NyitottLeirok();
    const std::string hibak = testing::internal::GetCapturedStderr();
    EXPECT_EQ(statusz, e.statusz);
    EXPECT_EQ(hibak.substr(0, e.uzenet.size()), e.uzenet) << hibak;
    if (e.uzenet.empty()) {
      EXPECT_EQ(hibak, "");
    }
    EXPECT_EQ(utana, elotte) << "descriptors left open";

    // Again with stdin closed, so that the input is opened on descriptor
    // 0, which must be closed like any other.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      const int semmi = ::open("/dev/null", O_WRONLY);
      ::dup2(semmi, 2);
      ::close(semmi);
      ::close(0);
      const int s = fuggoseg::Futtat(3, argv);
      const bool zarva = ::fcntl(0, F_GETFD) == -1 && errno == EBADF;
      ::_exit(!zarva ? 3 : s != e.statusz ? 4 : 0);
    }
    int allapot = 0;
    while (::waitpid(pid, &allapot, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(WIFEXITED(allapot));
    EXPECT_NE(WEXITSTATUS(allapot), 3) << "descriptor 0 left open";
    EXPECT_EQ(WEXITSTATUS(allapot), 0);
  }
}

}  // namespace
