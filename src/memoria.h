// Memory for the engine's large arrays.
#ifndef FUGGOSEG_MEMORIA_H_
#define FUGGOSEG_MEMORIA_H_

#include <cstddef>
#include <new>
#include <vector>

namespace fuggoseg {

// A piece of at least `bajtok` bytes; a large one is mapped on its own and
// asked for in huge pages. Throws std::bad_alloc. Freed with the same size.
void* NagyFoglal(size_t bajtok);
void NagyElenged(void* p, size_t bajtok) noexcept;

// An allocator for arrays of a name or a rule apiece. Their pages are each
// touched once, and with small pages a run of millions of names spends as
// much time in page faults as in some of the passes over them.
template <typename T>
struct NagyFoglalo {
  using value_type = T;
  NagyFoglalo() = default;
  template <typename U>
  NagyFoglalo(const NagyFoglalo<U>&) noexcept {}  // NOLINT(google-explicit-constructor)
  T* allocate(size_t n) {
    if (n > static_cast<size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    return static_cast<T*>(NagyFoglal(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { NagyElenged(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const NagyFoglalo<U>&) const noexcept {
    return true;
  }
  template <typename U>
  bool operator!=(const NagyFoglalo<U>&) const noexcept {
    return false;
  }
};

template <typename T>
using Vektor = std::vector<T, NagyFoglalo<T>>;

}  // namespace fuggoseg

#endif  // FUGGOSEG_MEMORIA_H_
