#include "memoria.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace fuggoseg {
namespace {

// Below this, malloc's own pieces do as well.
constexpr size_t kNagy = size_t{4} << 20;
constexpr size_t kNagyLap = size_t{2} << 20;

size_t Kerekit(size_t bajtok) { return (bajtok + kNagyLap - 1) / kNagyLap * kNagyLap; }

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
  if (p == MAP_FAILED) throw std::bad_alloc();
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
  if (bajtok < kNagy)
    std::free(p);
  else
    ::munmap(p, Kerekit(bajtok));
}

}  // namespace fuggoseg
