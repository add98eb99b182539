// The name table: byte strings interned into dense 32-bit ids.
#ifndef FUGGOSEG_NEVTAR_H_
#define FUGGOSEG_NEVTAR_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace fuggoseg {

using Id = uint32_t;
constexpr Id kNincs = std::numeric_limits<Id>::max();

// Index arrays hold 32-bit positions; an input that outgrows them could not
// be held in this machine's memory at the sizes they imply anyway. Throws
// std::length_error.
Id Meret32(size_t n);

// Zeroed memory straight from the kernel, in huge pages where the kernel
// grants them: lookups land at random places of a large table, and with
// small pages each of them would miss the TLB as well as the cache.
class Terulet {
 public:
  Terulet() = default;
  // Throws std::bad_alloc.
  explicit Terulet(size_t bajtok);
  ~Terulet();
  Terulet(Terulet&& t) noexcept : p_(t.p_), n_(t.n_) { t.p_ = nullptr, t.n_ = 0; }
  Terulet& operator=(Terulet&& t) noexcept;
  Terulet(const Terulet&) = delete;
  Terulet& operator=(const Terulet&) = delete;
  void* Adat() const { return p_; }

 private:
  void* p_ = nullptr;
  size_t n_ = 0;
};

// Interns byte strings into dense ids 0, 1, 2, ... in order of first sight.
//
// Interning is where a large input spends its time, and the time goes to
// cache misses, not to work. So the table is open addressing with linear
// probing, and each slot carries the name's id and a stamp for the caller:
// a name of up to 7 bytes, and most names of 8, live in the slot itself
// and cost one miss; a longer one lives in an arena, the slot holding its
// place and part of its hash. Batches of names are hashed first and resolved with prefetching, so
// that their misses overlap.
//
// The hash is keyed with a secret drawn once per process, so that no input
// can be prepared whose names collide; the ids, and so everything built on
// them, do not depend on it.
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

  // Makes room for `db` names in all, so that the table need not grow
  // while they come.
  void Foglal(size_t db);

  // Foglal(db), but only once the first name comes: an input that fails
  // before it asks for no memory.
  void Varhato(size_t db) { varhato_ = db; }

  // Sets every stamp back to kNincs.
  void JelTorles();

  size_t Db() const { return db_; }

  // How many times the table moved to a larger one.
  size_t Atrakasok() const { return atrakasok_; }

  // Frees the table and the names; the ids stay valid as numbers.
  void Elenged();

  // A name's hash in this process: what places it in the table.
  static uint64_t Hash(std::string_view s);

  static constexpr size_t kKotet = 32;  // the largest batch

 private:
  // The top byte of a key is a short name's length + 1, or kHosszu; below
  // it lie the short name's bytes, or a tag of the long name's hash and
  // the place of its record. A name of 8 bytes whose last byte is none of
  // these, nor 0 (a free slot), is its own key: generated names such as
  // A1000000 fit the slot too.
  static constexpr uint64_t kHosszu = 0xFF;
  static constexpr size_t kRovid = 7;
  static constexpr uint64_t kHelyMaszk = (uint64_t{1} << 40) - 1;

  static uint64_t Kulcs(std::string_view s);
  static uint64_t Cimke(uint64_t h) { return (h >> 48) << 40; }
  static size_t ArenaHely(uint64_t kulcs) { return (kulcs & kHelyMaszk) * 4; }

  Hely& Keres(std::string_view s, uint64_t k, uint64_t h);
  Hely& Uj(Hely& slot, std::string_view s, uint64_t k);
  uint64_t SlotHash(const Hely& slot) const;
  void Atrak(size_t meret);

  char* arena_ = nullptr;
  size_t meret_ = 0, kapacitas_ = 0;
  Terulet terulet_;
  Hely* tabla_ = nullptr;
  size_t tablaMeret_ = 0;  // a power of two, or 0
  size_t db_ = 0;
  size_t varhato_ = 0;
  size_t atrakasok_ = 0;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_NEVTAR_H_
