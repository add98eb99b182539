#include "nevtar.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace fuggoseg {

Id Meret32(size_t n) {
  if (n >= kNincs) throw std::length_error("fuggoseg: too many names");
  return static_cast<Id>(n);
}

namespace {

uint64_t Hasit(const char* p, size_t n) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  while (n >= 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    p += 8;
    n -= 8;
  }
  uint64_t w = 0;
  if (n != 0) std::memcpy(&w, p, n);
  h = (h ^ w) * 0x94D049BB133111EBull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return h;
}

}  // namespace

NevTar::~NevTar() { std::free(arena_); }

void NevTar::Azonosit(const std::string_view* nevek, size_t db, Hely** hely) {
  while ((db_ + db) * 4 > tabla_.size() * 3) Novel();
  const uint64_t maszk = tabla_.size() - 1;
  uint64_t k[kKotet], h[kKotet];
  for (size_t i = 0; i < db; ++i) {
    k[i] = Kulcs(nevek[i]);
    h[i] = k[i] >> 56 == kHosszu ? Hasit(nevek[i].data(), nevek[i].size()) : Kever(k[i]);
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

void NevTar::Elenged() {
  std::vector<Hely>().swap(tabla_);
  std::free(arena_);
  arena_ = nullptr;
  meret_ = kapacitas_ = 0;
}

uint64_t NevTar::Kulcs(std::string_view s) {
  if (s.size() > kRovid) return kHosszu << 56;
  uint64_t w = 0;
  if (!s.empty()) std::memcpy(&w, s.data(), s.size());
  return w | (uint64_t{s.size() + 1} << 56);
}

uint64_t NevTar::Kever(uint64_t w) {
  w ^= w >> 33;
  w *= 0xFF51AFD7ED558CCDull;
  w ^= w >> 33;
  w *= 0xC4CEB9FE1A85EC53ull;
  return w ^ (w >> 33);
}

NevTar::Hely& NevTar::Keres(std::string_view s, uint64_t k, uint64_t h) {
  const uint64_t maszk = tabla_.size() - 1;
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
  slot.id = Meret32(db_);
  slot.jel = kNincs;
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
    if (meret_ / 4 > kHelyMaszk) throw std::length_error("fuggoseg: names too long");
    const uint32_t h32 = static_cast<uint32_t>(s.size());
    std::memcpy(arena_ + meret_, &h32, 4);
    std::memcpy(arena_ + meret_ + 4, s.data(), s.size());
    k |= meret_ / 4;
    meret_ += hossz;
  }
  slot.kulcs = k;
  ++db_;
  return slot;
}

uint64_t NevTar::Hash(const Hely& slot) const {
  if (slot.kulcs >> 56 != kHosszu) return Kever(slot.kulcs);
  const char* r = arena_ + ArenaHely(slot.kulcs);
  uint32_t hossz;
  std::memcpy(&hossz, r, 4);
  return Hasit(r + 4, hossz);
}

void NevTar::Novel() {
  std::vector<Hely> uj(tabla_.empty() ? 64 : tabla_.size() * 2, Hely{0, 0, 0});
  const uint64_t maszk = uj.size() - 1;
  for (const Hely& slot : tabla_) {
    if (slot.kulcs == 0) continue;
    uint64_t i = Hash(slot) & maszk;
    while (uj[i].kulcs != 0) i = (i + 1) & maszk;
    uj[i] = slot;
  }
  tabla_.swap(uj);
}

}  // namespace fuggoseg
