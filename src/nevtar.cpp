#include "nevtar.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <stdexcept>

namespace fuggoseg {

Id Meret32(size_t n) {
  if (n >= kNincs) throw std::length_error("fuggoseg: too many names");
  return static_cast<Id>(n);
}

namespace {

#ifdef __EMSCRIPTEN__
// No pages to map there: its mmap is memalign, and it cannot unmap part of
// a mapping, so every area is a mapping of its own size.
constexpr size_t kNagyLap = static_cast<size_t>(-1);
#else
constexpr size_t kNagyLap = size_t{1} << 21;
#endif

__extension__ typedef unsigned __int128 Szorzat;

// The high and the low half of the full product, folded: every bit of
// either factor reaches every bit of the result.
inline uint64_t Kever(uint64_t a, uint64_t b) {
  const Szorzat p = static_cast<Szorzat>(a) * b;
  return static_cast<uint64_t>(p) ^ static_cast<uint64_t>(p >> 64);
}

struct Titok {
  uint64_t k[4];
};

Titok Huz() {
  Titok t{};
  // getentropy, not getrandom: WebAssembly's libc has only the former, and
  // 32 bytes are well within its 256 a call.
  if (::getentropy(t.k, sizeof t.k) != 0) {
    std::random_device r;
    for (uint64_t& k : t.k) k = (uint64_t{r()} << 32) ^ r();
  }
  // Odd multipliers never let a factor vanish.
  for (uint64_t& k : t.k) k |= 1;
  return t;
}

// Drawn once per process, on first use.
const Titok& ATitok() {
  static const Titok t = Huz();
  return t;
}

// A short name's key: all its bytes and its length in one word.
inline uint64_t RovidHash(uint64_t kulcs, const Titok& t) {
  return Kever(Kever(kulcs ^ t.k[0], t.k[1]) ^ t.k[2], t.k[3]);
}

// The bytes of p[0, n), n <= 8, byte i in bits 8i to 8i+7; by fixed-size
// loads where the machine is little-endian, since a call to memcpy of a
// variable length costs more than the rest of a short name's lookup.
inline uint64_t Szo(const char* p, size_t n) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, p, 4);
    std::memcpy(&b, p + n - 4, 4);  // overlaps a: the same bytes, in the same places
    return a | uint64_t{b} << ((n - 4) * 8);
  }
  if (n == 0) return 0;
  const auto u = [](char c) { return uint64_t{static_cast<unsigned char>(c)}; };
  return u(p[0]) | u(p[n / 2]) << (n / 2 * 8) | u(p[n - 1]) << ((n - 1) * 8);
#else
  uint64_t w = 0;
  for (size_t i = 0; i < n; ++i) w |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  return w;
#endif
}

uint64_t HosszuHash(const char* p, size_t n, const Titok& t) {
  uint64_t h = Kever(n ^ t.k[0], t.k[1]);
  while (n >= 16) {
    uint64_t a, b;
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + 8, 8);
    h = Kever(a ^ t.k[2], b ^ h);
    p += 16;
    n -= 16;
  }
  uint64_t a = 0, b = 0;
  if (n >= 8) {
    std::memcpy(&a, p, 8);
    std::memcpy(&b, p + n - 8, 8);  // overlaps a; the length tells them apart
  } else {
    a = Szo(p, n);
  }
  return Kever(Kever(a ^ t.k[2], b ^ h) ^ t.k[3], t.k[1]);
}

}  // namespace

Terulet::Terulet(size_t bajtok) {
  if (bajtok == 0) return;
  if (bajtok < kNagyLap) {
    p_ = ::mmap(nullptr, bajtok, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p_ == MAP_FAILED) {
      p_ = nullptr;
      throw std::bad_alloc();
    }
    n_ = bajtok;
    return;
  }
  // Huge pages need an aligned range: take one page more and trim.
  bajtok = (bajtok + kNagyLap - 1) / kNagyLap * kNagyLap;
  void* p = ::mmap(nullptr, bajtok + kNagyLap, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                   -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  char* eleje = static_cast<char*>(p);
  const uintptr_t cim = reinterpret_cast<uintptr_t>(eleje);
  const size_t elott = (kNagyLap - cim % kNagyLap) % kNagyLap;
  if (elott != 0) ::munmap(eleje, elott);
  ::munmap(eleje + elott + bajtok, kNagyLap - elott);
  p_ = eleje + elott;
  n_ = bajtok;
  // Only a hint: without huge pages the table works all the same.
  (void)::madvise(p_, n_, MADV_HUGEPAGE);
}

Terulet::~Terulet() {
  if (p_ != nullptr) ::munmap(p_, n_);
}

Terulet& Terulet::operator=(Terulet&& t) noexcept {
  if (this != &t) {
    if (p_ != nullptr) ::munmap(p_, n_);
    p_ = t.p_;
    n_ = t.n_;
    t.p_ = nullptr;
    t.n_ = 0;
  }
  return *this;
}

NevTar::~NevTar() { std::free(arena_); }

uint64_t NevTar::Hash(std::string_view s) {
  const uint64_t k = Kulcs(s);
  return k >> 56 == kHosszu ? HosszuHash(s.data(), s.size(), ATitok()) : RovidHash(k, ATitok());
}

void NevTar::Azonosit(const std::string_view* nevek, size_t db, Hely** hely) {
  if ((db_ + db) * 4 > tablaMeret_ * 3) {
    Foglal(std::max(db_ + db, varhato_));
    varhato_ = 0;
  }
  const Titok& t = ATitok();
  const uint64_t maszk = tablaMeret_ - 1;
  uint64_t k[kKotet], h[kKotet];
  for (size_t i = 0; i < db; ++i) {
    k[i] = Kulcs(nevek[i]);
    h[i] = k[i] >> 56 == kHosszu ? HosszuHash(nevek[i].data(), nevek[i].size(), t)
                                 : RovidHash(k[i], t);
    __builtin_prefetch(&tabla_[h[i] & maszk]);
  }
  for (size_t i = 0; i < db; ++i) {
    if (k[i] >> 56 != kHosszu) continue;
    const uint64_t kk = k[i] | Cimke(h[i]);
    for (uint64_t j = h[i] & maszk; tabla_[j].kulcs != 0; j = (j + 1) & maszk) {
      if ((tabla_[j].kulcs & ~kHelyMaszk) == kk) {
        __builtin_prefetch(arena_ + ArenaHely(tabla_[j].kulcs));
        break;
      }
    }
  }
  for (size_t i = 0; i < db; ++i) hely[i] = &Keres(nevek[i], k[i], h[i]);
}

void NevTar::Foglal(size_t db) {
  size_t meret = std::max<size_t>(tablaMeret_, 64);
  while (db * 4 > meret * 3) meret *= 2;
  if (meret != tablaMeret_) Atrak(meret);
}

void NevTar::JelTorles() {
  for (size_t i = 0; i < tablaMeret_; ++i) tabla_[i].jel = kNincs;
}

void NevTar::Elenged() {
  terulet_ = Terulet();
  tabla_ = nullptr;
  tablaMeret_ = 0;
  std::free(arena_);
  arena_ = nullptr;
  meret_ = kapacitas_ = 0;
}

uint64_t NevTar::Kulcs(std::string_view s) {
  if (s.size() > kRovid) {
    if (s.size() != 8) return kHosszu << 56;
    uint64_t w;
    std::memcpy(&w, s.data(), 8);
    const uint64_t utolso = w >> 56;
    return utolso > kRovid + 1 && utolso != kHosszu ? w : kHosszu << 56;
  }
  return Szo(s.data(), s.size()) | (uint64_t{s.size() + 1} << 56);
}

NevTar::Hely& NevTar::Keres(std::string_view s, uint64_t k, uint64_t h) {
  const uint64_t maszk = tablaMeret_ - 1;
  const bool hosszu = k >> 56 == kHosszu;
  if (hosszu) k |= Cimke(h);
  for (uint64_t i = h & maszk;; i = (i + 1) & maszk) {
    Hely& slot = tabla_[i];
    if (slot.kulcs == 0) return Uj(slot, s, k);
    if (!hosszu) {
      if (slot.kulcs == k) return slot;
      continue;
    }
    if ((slot.kulcs & ~kHelyMaszk) != k) continue;
    const char* r = arena_ + ArenaHely(slot.kulcs);
    uint32_t hossz;
    std::memcpy(&hossz, r, 4);
    if (hossz == s.size() && std::memcmp(r + 4, s.data(), s.size()) == 0) return slot;
  }
}

NevTar::Hely& NevTar::Uj(Hely& slot, std::string_view s, uint64_t k) {
  const Id id = Meret32(db_);
  if (k >> 56 == kHosszu) {
    if (s.size() >= kNincs) throw std::length_error("fuggoseg: name too long");
    const size_t hossz = 4 + (s.size() + 3) / 4 * 4;
    if (meret_ + hossz > kapacitas_) {
      size_t uj = std::max<size_t>(kapacitas_ * 2, 1 << 16);
      while (uj < meret_ + hossz) uj *= 2;
      // realloc lets a large arena grow in place by remapping, without a
      // copy and without holding old and new at once.
      void* p = std::realloc(arena_, uj);
      if (p == nullptr) throw std::bad_alloc();
      arena_ = static_cast<char*>(p);
      kapacitas_ = uj;
    }
    if (uint64_t{meret_ / 4} > kHelyMaszk) throw std::length_error("fuggoseg: names too long");
    const uint32_t h32 = static_cast<uint32_t>(s.size());
    std::memcpy(arena_ + meret_, &h32, 4);
    std::memcpy(arena_ + meret_ + 4, s.data(), s.size());
    k |= meret_ / 4;
    meret_ += hossz;
  }
  slot.id = id;
  slot.jel = kNincs;
  slot.kulcs = k;
  ++db_;
  return slot;
}

uint64_t NevTar::SlotHash(const Hely& slot) const {
  if (slot.kulcs >> 56 != kHosszu) return RovidHash(slot.kulcs, ATitok());
  const char* r = arena_ + ArenaHely(slot.kulcs);
  uint32_t hossz;
  std::memcpy(&hossz, r, 4);
  return HosszuHash(r + 4, hossz, ATitok());
}

void NevTar::Atrak(size_t meret) {
  Terulet terulet(meret * sizeof(Hely));
  Hely* uj = static_cast<Hely*>(terulet.Adat());
  const uint64_t maszk = meret - 1;
  // Moved a batch at a time: a long name's record, then its new place, are
  // fetched for the whole batch before any is used, so that the misses of
  // a batch overlap instead of following each other.
  const Hely* kotet[kKotet];
  uint64_t h[kKotet];
  for (size_t j = 0; j < tablaMeret_;) {
    size_t db = 0;
    for (; j < tablaMeret_ && db < kKotet; ++j) {
      if (tabla_[j].kulcs == 0) continue;
      kotet[db] = &tabla_[j];
      if (tabla_[j].kulcs >> 56 == kHosszu) __builtin_prefetch(arena_ + ArenaHely(tabla_[j].kulcs));
      ++db;
    }
    for (size_t i = 0; i < db; ++i) {
      h[i] = SlotHash(*kotet[i]) & maszk;
      __builtin_prefetch(&uj[h[i]], 1);
    }
    for (size_t i = 0; i < db; ++i) {
      uint64_t k = h[i];
      while (uj[k].kulcs != 0) k = (k + 1) & maszk;
      uj[k] = *kotet[i];
    }
  }
  terulet_ = std::move(terulet);
  tabla_ = uj;
  tablaMeret_ = meret;
  ++atrakasok_;
}

}  // namespace fuggoseg
