// The name table: byte strings interned into dense 32-bit ids.
#ifndef FUGGOSEG_NEVTAR_H_
#define FUGGOSEG_NEVTAR_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

namespace fuggoseg {

using Id = uint32_t;
constexpr Id kNincs = std::numeric_limits<Id>::max();

// Index arrays hold 32-bit positions; an input that outgrows them could not
// be held in this machine's memory at the sizes they imply anyway. Throws
// std::length_error.
Id Meret32(size_t n);

// Interns byte strings into dense ids 0, 1, 2, ... in order of first sight.
//
// Interning is where a large input spends its time, and the time goes to
// cache misses, not to work. So the table is open addressing with linear
// probing, and each slot carries the name's id and a stamp for the caller:
// a name of up to 7 bytes lives in the slot itself and costs one miss; a
// longer one lives in an arena, the slot holding its place and part of its
// hash. Batches of names are resolved with prefetching, so that their
// misses overlap.
class NevTar {
 public:
  struct Hely {
    uint64_t kulcs;  // 0: free; see Kulcs()
    Id id;
    Id jel;  // the caller's; kNincs when new
  };

  NevTar() = default;
  ~NevTar();
  NevTar(const NevTar&) = delete;
  NevTar& operator=(const NevTar&) = delete;

  // Resolves db <= kKotet names, interning the new ones; hely[i] is the
  // slot of nevek[i], valid until the next call.
  void Azonosit(const std::string_view* nevek, size_t db, Hely** hely);

  Id Azonosit(std::string_view nev) {
    Hely* hely;
    Azonosit(&nev, 1, &hely);
    return hely->id;
  }

  // Sets every stamp back to kNincs.
  void JelTorles() {
    for (Hely& h : tabla_) h.jel = kNincs;
  }

  size_t Db() const { return db_; }

  // Frees the table and the names; the ids stay valid as numbers.
  void Elenged();

  static constexpr size_t kKotet = 32;  // the largest batch

 private:
  // The top byte of a key is a short name's length + 1, or kHosszu; below
  // it lie the short name's bytes, or a tag of the long name's hash and
  // the place of its record.
  static constexpr uint64_t kHosszu = 0xFF;
  static constexpr size_t kRovid = 7;
  static constexpr uint64_t kHelyMaszk = (uint64_t{1} << 40) - 1;

  static uint64_t Kulcs(std::string_view s);
  static uint64_t Kever(uint64_t w);
  static uint64_t Cimke(uint64_t h) { return (h >> 48) << 40; }
  static size_t ArenaHely(uint64_t kulcs) { return (kulcs & kHelyMaszk) * 4; }

  Hely& Keres(std::string_view s, uint64_t k, uint64_t h);
  Hely& Uj(Hely& slot, std::string_view s, uint64_t k);
  uint64_t Hash(const Hely& slot) const;
  void Novel();

  char* arena_ = nullptr;
  size_t meret_ = 0, kapacitas_ = 0;
  std::vector<Hely> tabla_;
  size_t db_ = 0;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_NEVTAR_H_
