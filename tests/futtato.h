// Runs the built tool as a separate process, as a user or a script does.
#ifndef FUGGOSEG_TESTS_FUTTATO_H_
#define FUGGOSEG_TESTS_FUTTATO_H_

#include <sched.h>
#include <sys/resource.h>

#include <optional>
#include <string>
#include <vector>

// FUGGOSEG_ASAN under the address sanitizer, which reserves more address
// space than a limit leaves and replaces operator new itself.
#if defined(__SANITIZE_ADDRESS__)
#define FUGGOSEG_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUGGOSEG_ASAN 1
#endif
#endif

namespace teszt {

#ifdef FUGGOSEG_ASAN
constexpr bool kAsan = true;
#else
constexpr bool kAsan = false;
#endif

struct Eredmeny {
  int statusz = -1;     // exit status, or -1 when killed by a signal
  int jel = 0;          // the signal that killed it
  std::string kimenet;  // what it wrote to stdout
  std::string hibak;    // what it wrote to stderr
};

// Runs the tool with `argumentumok` (not counting its own name), stdin from
// `bemenet`. A nonzero `cimter` limits its address space to that many bytes.
Eredmeny Futtat(const std::vector<std::string>& argumentumok, rlim_t cimter = 0,
                const std::string& bemenet = "/dev/null");

// The same for `program`, with stdout to `kimenet` when given.
Eredmeny FuttatProgram(const std::string& program, const std::vector<std::string>& argumentumok,
                       const std::string& bemenet = "/dev/null", const std::string& kimenet = "",
                       rlim_t cimter = 0);

// A fresh directory, removed with everything in it at the end of the scope.
class Mappa {
 public:
  Mappa();
  ~Mappa();
  Mappa(const Mappa&) = delete;
  Mappa& operator=(const Mappa&) = delete;
  std::string Ut(const std::string& nev) const { return ut_ + "/" + nev; }

 private:
  std::string ut_;
};

std::string Beolvas(const std::string& ut);
void Kiir(const std::string& ut, const std::string& tartalom);
bool Letezik(const std::string& ut);

// Runs f with this process, and so the programs it starts, on `db`
// processors: one of those it has, or the first `db` of the machine, so
// that a run pinned by taskset to fewer still reaches what needs them (the
// pipeline needs eight). nullopt when the machine does not have them.
template <typename F>
auto Processzorokon(int db, F f) -> std::optional<decltype(f())> {
  cpu_set_t regi, uj;
  if (::sched_getaffinity(0, sizeof regi, &regi) != 0) return std::nullopt;
  CPU_ZERO(&uj);
  for (int c = 0, n = 0; c < CPU_SETSIZE && n < db; ++c) {
    // One processor among those given; many among all there are.
    if (db != 1 || CPU_ISSET(c, &regi)) {
      CPU_SET(c, &uj);
      ++n;
    }
  }
  if (::sched_setaffinity(0, sizeof uj, &uj) != 0) return std::nullopt;
  cpu_set_t lett;
  const bool van = ::sched_getaffinity(0, sizeof lett, &lett) == 0 && CPU_COUNT(&lett) == db;
  std::optional<decltype(f())> r;
  if (van) r = f();
  (void)::sched_setaffinity(0, sizeof regi, &regi);
  return r;
}

}  // namespace teszt

#endif  // FUGGOSEG_TESTS_FUTTATO_H_
