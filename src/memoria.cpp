#include "memoria.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fuggoseg {
namespace {

// From one huge page up. An array of a name apiece reaches it at half a
// million names, where malloc's own mappings, in small pages, cost a fault
// per 4 KiB: on the machine measured, their first touch took as long as
// the passes that filled them.
#ifdef __EMSCRIPTEN__
// There, mmap is memalign and cannot unmap part of a mapping: all is malloc.
constexpr size_t kNagy = static_cast<size_t>(-1);
#else
constexpr size_t kNagy = size_t{2} << 20;
#endif
constexpr size_t kNagyLap = size_t{2} << 20;

size_t Kerekit(size_t bajtok) { return (bajtok + kNagyLap - 1) / kNagyLap * kNagyLap; }

// Where no mapping can be had, malloc may still find room, as it falls back
// on the heap. Such a piece is told from a mapping by its address, which is
// never on a huge page's boundary; the distance to what malloc returned is
// kept just before it.
void* Tartalek(size_t bajtok) {
  constexpr size_t kElotte = 16;
  if (bajtok > static_cast<size_t>(-1) - 2 * kElotte) throw std::bad_alloc();
  char* q = static_cast<char*>(std::malloc(bajtok + 2 * kElotte));
  if (q == nullptr) throw std::bad_alloc();
  char* p = q + kElotte;
  if (reinterpret_cast<uintptr_t>(p) % kNagyLap == 0) p += kElotte;
  const size_t tav = static_cast<size_t>(p - q);
  std::memcpy(p - sizeof tav, &tav, sizeof tav);
  return p;
}

}  // namespace

void* NagyFoglal(size_t bajtok) {
  if (bajtok < kNagy) {
    void* p = std::malloc(bajtok == 0 ? 1 : bajtok);
    if (p == nullptr) throw std::bad_alloc();
    return p;
  }
  // Huge pages need an aligned range: one page more, trimmed.
  const size_t n = Kerekit(bajtok);
  void* p =
      ::mmap(nullptr, n + kNagyLap, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return Tartalek(bajtok);
  char* eleje = static_cast<char*>(p);
  const size_t elott = (kNagyLap - reinterpret_cast<uintptr_t>(eleje) % kNagyLap) % kNagyLap;
  if (elott != 0) ::munmap(eleje, elott);
  ::munmap(eleje + elott + n, kNagyLap - elott);
  // Only a hint: without huge pages the memory works all the same.
  (void)::madvise(eleje + elott, n, MADV_HUGEPAGE);
  return eleje + elott;
}

void NagyElenged(void* p, size_t bajtok) noexcept {
  if (p == nullptr) return;
  if (bajtok < kNagy) {
    std::free(p);
  } else if (reinterpret_cast<uintptr_t>(p) % kNagyLap == 0) {
    ::munmap(p, Kerekit(bajtok));
  } else {
    size_t tav;
    std::memcpy(&tav, static_cast<char*>(p) - sizeof tav, sizeof tav);
    std::free(static_cast<char*>(p) - tav);
  }
}

}  // namespace fuggoseg
