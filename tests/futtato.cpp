/*
 * Runs a program in a child process and gathers its exit status or signal and its output. Both
 * public runners go through Indit, which sends stdout and stderr to files, waits for the child,
 * and reads them back before its temporary directory is removed on return. With files instead of
 * pipes, a child that writes much cannot block while the parent waits.
 */
#include "futtato.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace teszt {

Mappa::Mappa() {
  const char* tmp = std::getenv("TMPDIR");
  std::string minta = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuggoseg-XXXXXX";
  // mkdtemp replaces the X's in place, so the path is final only after this call.
  if (::mkdtemp(minta.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  ut_ = minta;
}

Mappa::~Mappa() {
  // With the error_code overload a failed removal does not throw out of the destructor.
  std::error_code hiba;
  std::filesystem::remove_all(ut_, hiba);
}

std::string Beolvas(const std::string& ut) {
  std::ifstream f(ut, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void Kiir(const std::string& ut, const std::string& tartalom) {
  std::ofstream f(ut, std::ios::binary | std::ios::trunc);
  f.write(tartalom.data(), static_cast<std::streamsize>(tartalom.size()));
  if (!f) throw std::runtime_error("cannot write " + ut);
}

bool Letezik(const std::string& ut) {
  struct stat s;
  // lstat does not follow links, so a dangling symlink counts as existing.
  return ::lstat(ut.c_str(), &s) == 0;
}

namespace {

Eredmeny Indit(const std::string& program, const std::vector<std::string>& argumentumok,
               rlim_t cimter, const std::string& bemenet, const std::string& kimenet) {
  Mappa mappa;
  const std::string ki = kimenet.empty() ? mappa.Ut("stdout") : kimenet, hiba = mappa.Ut("stderr");
  std::vector<std::string> szavak{program};
  szavak.insert(szavak.end(), argumentumok.begin(), argumentumok.end());
  std::vector<char*> argv;
  // These pointers lead into szavak, which must stay unchanged until execv.
  for (std::string& s : szavak) argv.push_back(s.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int be = ::open(bemenet.c_str(), O_RDONLY);
    const int k = ::open(ki.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int h = ::open(hiba.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit skips the exit handlers and stream buffers inherited from the parent.
    if (be < 0 || k < 0 || h < 0) ::_exit(125);
    ::dup2(be, 0);
    ::dup2(k, 1);
    ::dup2(h, 2);
    if (cimter != 0) {
      // Set after the fork, so the limit binds only the child.
      const rlimit r{cimter, cimter};
      if (::setrlimit(RLIMIT_AS, &r) != 0) ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int allapot = 0;
  // A signal may interrupt the wait; only then is it repeated.
  while (::waitpid(pid, &allapot, 0) < 0 && errno == EINTR) {
  }
  Eredmeny e;
  if (WIFEXITED(allapot)) e.statusz = WEXITSTATUS(allapot);
  if (WIFSIGNALED(allapot)) e.jel = WTERMSIG(allapot);
  if (kimenet.empty()) e.kimenet = Beolvas(ki);
  e.hibak = Beolvas(hiba);
  return e;
}

}  // namespace

Eredmeny Futtat(const std::vector<std::string>& argumentumok, rlim_t cimter,
                const std::string& bemenet) {
  return Indit(FUGGOSEG_BIN, argumentumok, cimter, bemenet, "");
}

Eredmeny FuttatProgram(const std::string& program, const std::vector<std::string>& argumentumok,
                       const std::string& bemenet, const std::string& kimenet, rlim_t cimter) {
  return Indit(program, argumentumok, cimter, bemenet, kimenet);
}

}  // namespace teszt
