// Times the repair alone: Javit on an input read, rated and explained
// once, so that its share can be measured apart from the chase's.
//   javitas_bench INPUT [RUNS]
// Prints the fastest of RUNS (3) runs in seconds, the heap the repair's run
// takes at its peak above what was held before it, in MiB, and its
// sub-schemas: all of them, those shown in BCNF by their group, and the
// names handed to the normal forms' tests.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "feladat.h"
#include "javitas.h"
#include "magyarazat.h"
#include "minoseg.h"

namespace {

// Live heap bytes and their high-water mark, by a size word before each
// block.
std::atomic<size_t> elo{0}, csucs{0};

void* Foglal(size_t n) {
  void* p = std::malloc(n + 16);
  if (p == nullptr) throw std::bad_alloc();
  *static_cast<size_t*>(p) = n;
  const size_t most = elo.fetch_add(n) + n;
  size_t c = csucs.load();
  while (most > c && !csucs.compare_exchange_weak(c, most)) {
  }
  return static_cast<char*>(p) + 16;
}

void Felszabadit(void* p) {
  if (p == nullptr) return;
  char* b = static_cast<char*>(p) - 16;
  elo.fetch_sub(*reinterpret_cast<size_t*>(b));
  std::free(b);
}

}  // namespace

void* operator new(size_t n) { return Foglal(n); }
void* operator new[](size_t n) { return Foglal(n); }
void operator delete(void* p) noexcept { Felszabadit(p); }
void operator delete[](void* p) noexcept { Felszabadit(p); }
void operator delete(void* p, size_t) noexcept { Felszabadit(p); }
void operator delete[](void* p, size_t) noexcept { Felszabadit(p); }

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    (void)std::fputs("usage: javitas_bench INPUT [RUNS]\n", stderr);
    return 2;
  }
  const int futasok =
      argc == 3 ? std::max(1, static_cast<int>(std::strtol(argv[2], nullptr, 10))) : 3;
  const int fd = ::open(argv[1], O_RDONLY);
  if (fd < 0) return 2;
  fuggoseg::Feladat f;
  std::vector<fuggoseg::Figyelmeztetes> figy;
  {
    fuggoseg::Olvaso o(fd, argv[1]);
    fuggoseg::Olvas(o, f, figy);
  }
  ::close(fd);
  const fuggoseg::Minoseg q = fuggoseg::Minosit(f);
  const fuggoseg::Magyarazat m = fuggoseg::Magyaraz(f);
  using Ora = std::chrono::steady_clock;
  double legjobb = 1e300;
  size_t tobblet = 0, semak = 0, csoportbol = 0;
  uint64_t nevek = 0;
  for (int k = 0; k < futasok; ++k) {
    const size_t elotte = elo.load();
    csucs.store(elotte);
    const auto t0 = Ora::now();
    const fuggoseg::Javitas j = fuggoseg::Javit(f, m, q);
    const double s = std::chrono::duration<double>(Ora::now() - t0).count();
    legjobb = std::min(legjobb, s);
    tobblet = csucs.load() - elotte;
    semak = j.semak.Db();
    csoportbol = static_cast<size_t>(
        std::count(j.csoportbolBcnf.begin(), j.csoportbolBcnf.end(), uint8_t{1}));
    nevek = j.munkak.nfNevek;
  }
  (void)std::printf("%.4f %.2f %zu %zu %llu\n", legjobb,
                    static_cast<double>(tobblet) / (1024.0 * 1024.0), semak, csoportbol,
                    static_cast<unsigned long long>(nevek));
  return 0;
}
