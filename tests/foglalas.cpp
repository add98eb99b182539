// A preloaded library that makes memory run out in one thread only, or a
// thread that cannot be had, for the pipeline's tests: a failure there must
// reach the reader as any other. Set by the environment:
//   FUGGOSEG_SZAL=k      the k-th thread the process starts (from 1), or
//                        every thread when 0, or with a-b the one of the
//                        a-th to b-th that first asks for n bytes or more
//                        (threads that take turns at the same work: which
//                        of them gets a piece that needs new memory is up
//                        to the scheduler) ...
//   FUGGOSEG_FOGLAL=n    ... fails every operator new, malloc and mmap of n
//                        bytes or more;
//   FUGGOSEG_HOSSZ=1     only operator new fails, and throws std::length_error,
//                        as the name table does past its limits;
//   FUGGOSEG_NINCS=k     starting the k-th thread fails with EAGAIN.
#include <dlfcn.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/types.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {

long long Ertek(const char* nev) {
  const char* s = std::getenv(nev);
  return s != nullptr && *s != '\0' ? std::strtoll(s, nullptr, 10) : -1;
}

// FUGGOSEG_SZAL: the first and the last thread that may run out.
struct Szalak {
  long long elso = -1, utolso = -1;
};

Szalak Melyik() {
  static const Szalak sz = [] {
    Szalak s;
    const char* e = std::getenv("FUGGOSEG_SZAL");
    if (e == nullptr || *e == '\0') return s;
    char* vege = nullptr;
    s.elso = s.utolso = std::strtoll(e, &vege, 10);
    if (*vege == '-') s.utolso = std::strtoll(vege + 1, nullptr, 10);
    return s;
  }();
  return sz;
}

std::atomic<long long> inditott{0};
// The threads that may run out, by their order of start from the first;
// each written before its flag. Of them, the one that ran out (-1: none yet).
constexpr int kJeloltek = 16;
pthread_t jeloltek[kJeloltek];
std::atomic<bool> van[kJeloltek];
std::atomic<int> kifogyott{-1};

struct Indulo {
  void* (*fut)(void*);
  void* adat;
  int hely;
};

void* Kijelol(void* p) {
  const Indulo i = *static_cast<Indulo*>(p);
  std::free(p);
  jeloltek[i.hely] = ::pthread_self();
  van[i.hely].store(true);
  return i.fut(i.adat);
}

// Whether this thread is the one that runs out, choosing it if none is yet.
bool Kifogyo() {
  const Szalak sz = Melyik();
  const long long db = std::min<long long>(sz.utolso - sz.elso + 1, kJeloltek);
  for (int h = 0; h < db; ++h) {
    if (!van[h].load() || ::pthread_equal(jeloltek[h], ::pthread_self()) == 0) continue;
    int senki = -1;
    return kifogyott.compare_exchange_strong(senki, h) || senki == h;
  }
  return false;
}

bool Hossz() {
  static const bool hossz = Ertek("FUGGOSEG_HOSSZ") == 1;
  return hossz;
}

// Whether an allocation of n bytes here fails; `uj` for operator new.
bool Elfogy(size_t n, bool uj = false) {
  static const long long hatar = Ertek("FUGGOSEG_FOGLAL");
  return hatar >= 0 && n >= static_cast<size_t>(hatar) && (uj || !Hossz()) &&
         (Melyik().elso == 0 || Kifogyo());
}

void* Foglal(size_t n) {
  if (Elfogy(n, true)) {
    if (Hossz()) throw std::length_error("too long");
    throw std::bad_alloc();
  }
  void* p = std::malloc(n == 0 ? 1 : n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

}  // namespace

void* operator new(size_t n) { return Foglal(n); }
void* operator new[](size_t n) { return Foglal(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

extern "C" void* __libc_malloc(size_t n);  // NOLINT(bugprone-reserved-identifier)

extern "C" void* malloc(size_t n) {
  if (Elfogy(n)) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(n);
}

extern "C" void* mmap(void* cim, size_t n, int vedelem, int jelzok, int fd, off_t hely) {
  using Valodi = void* (*)(void*, size_t, int, int, int, off_t);
  static const auto valodi = reinterpret_cast<Valodi>(::dlsym(RTLD_NEXT, "mmap"));
  if (Elfogy(n)) {
    errno = ENOMEM;
    return MAP_FAILED;
  }
  return valodi(cim, n, vedelem, jelzok, fd, hely);
}

extern "C" int pthread_create(pthread_t* sz, const pthread_attr_t* attr, void* (*fut)(void*),
                              void* adat) {
  using Valodi = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto valodi = reinterpret_cast<Valodi>(::dlsym(RTLD_NEXT, "pthread_create"));
  static const long long nincs = Ertek("FUGGOSEG_NINCS");
  const long long k = inditott.fetch_add(1) + 1;
  if (k == nincs) return EAGAIN;
  const Szalak m = Melyik();
  if (m.elso <= 0 || k < m.elso || k > m.utolso || k - m.elso >= kJeloltek)
    return valodi(sz, attr, fut, adat);
  auto* i = static_cast<Indulo*>(std::malloc(sizeof(Indulo)));
  if (i == nullptr) return valodi(sz, attr, fut, adat);
  *i = {fut, adat, static_cast<int>(k - m.elso)};
  const int r = valodi(sz, attr, &Kijelol, i);
  if (r != 0) std::free(i);
  return r;
}
