// An input as fuggoseg-explain sees it: the decomposition and the
// dependency list that fuggoseg builds from the same file, every name
// interned once and every line's number kept.
#ifndef FUGGOSEG_FELADAT_H_
#define FUGGOSEG_FELADAT_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "beolvaso.h"
#include "nevtar.h"

namespace fuggoseg {

// A run of ids in one of Feladat's arenas, valid while the Feladat is and
// is not changed.
class IdSor {
 public:
  IdSor() = default;
  IdSor(const Id* p, size_t n) : p_(p), n_(n) {}
  // So that code written for a vector reads a run as well.
  // NOLINTNEXTLINE(google-explicit-constructor)
  IdSor(const std::vector<Id>& v) : p_(v.data()), n_(v.size()) {}
  const Id* data() const { return p_; }
  const Id* begin() const { return p_; }
  const Id* end() const { return p_ + n_; }
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  Id operator[](size_t i) const { return p_[i]; }
  Id front() const { return p_[0]; }
  Id back() const { return p_[n_ - 1]; }

 private:
  const Id* p_ = nullptr;
  size_t n_ = 0;
};

// The range-for over a container of views read back by index (C's
// operator[] gives a V).
template <typename C, typename V>
class SorBejaro {
 public:
  SorBejaro(const C* s, size_t i) : s_(s), i_(i) {}
  V operator*() const { return (*s_)[i_]; }
  SorBejaro& operator++() {
    ++i_;
    return *this;
  }
  bool operator==(const SorBejaro& b) const { return i_ == b.i_; }
  bool operator!=(const SorBejaro& b) const { return i_ != b.i_; }

 private:
  const C* s_;
  size_t i_;
};

// Runs of ids one after another in one arena, each a view like IdSor: a
// vector per run would cost its record and a heap block beside the two or
// three ids most runs hold.
class IdSorok {
 public:
  using Bejaro = SorBejaro<IdSorok, IdSor>;

  IdSorok() = default;
  // For the tests, which write the runs out.
  IdSorok(std::initializer_list<std::vector<Id>> sorok);
  explicit IdSorok(const std::vector<std::vector<Id>>& sorok);

  size_t size() const { return kezd_.size() - 1; }
  bool empty() const { return size() == 0; }
  IdSor operator[](size_t i) const { return {idk_.data() + kezd_[i], kezd_[i + 1] - kezd_[i]}; }
  IdSor front() const { return (*this)[0]; }
  IdSor back() const { return (*this)[size() - 1]; }
  Bejaro begin() const { return {this, 0}; }
  Bejaro end() const { return {this, size()}; }
  // The ids of all runs together.
  size_t Osszesen() const { return idk_.size(); }

  // A new last run, empty; Hozzaad appends to it.
  void Uj() { kezd_.push_back(kezd_.back()); }
  void Hozzaad(Id x) {
    idk_.push_back(x);
    kezd_.back() = Meret32(idk_.size());
  }
  void push_back(IdSor s);
  void reserve(size_t sorok, size_t idk) {
    kezd_.reserve(sorok + 1);
    idk_.reserve(idk);
  }
  // The bytes its arrays hold, reserved included.
  size_t Bajtok() const { return (kezd_.capacity() + idk_.capacity()) * sizeof(Id); }

 private:
  std::vector<Id> kezd_{0};  // run i: idk_[kezd_[i] .. kezd_[i + 1])
  std::vector<Id> idk_;
};

// Gives back what a vector's growth left over, unless it is too little to
// be worth the copy.
template <typename T>
void Szukit(std::vector<T>& v) {
  if (v.capacity() - v.size() > v.size() / 16) v.shrink_to_fit();
}

// Lines of ids, each with its line number, all the ids in one arena: a
// vector per line would cost more than the few ids most lines hold. Sajat
// is the line as one builds it by hand, Nezet the line as it is read back,
// Tag the member of both that holds the ids.
template <typename Sajat, typename Nezet, std::vector<Id> Sajat::*Tag>
class Sorok {
 public:
  using Bejaro = SorBejaro<Sorok, Nezet>;

  Sorok() = default;
  Sorok(std::initializer_list<Sajat> sorok) {
    for (const Sajat& s : sorok) push_back(s);
  }

  size_t size() const { return sorszam_.size(); }
  bool empty() const { return sorszam_.empty(); }
  Nezet operator[](size_t i) const { return {sorszam_[i], IdSor(Adat(i), Hossz(i))}; }
  Nezet front() const { return (*this)[0]; }
  Nezet back() const { return (*this)[size() - 1]; }
  Bejaro begin() const { return {this, 0}; }
  Bejaro end() const { return {this, size()}; }

  const Id* Adat(size_t i) const { return idk_.data() + kezd_[i]; }
  size_t Hossz(size_t i) const { return kezd_[i + 1] - kezd_[i]; }

  void push_back(const Sajat& s) {
    Uj(s.sor);
    for (Id x : s.*Tag) Hozzaad(x);
  }
  // A new last line, empty; Hozzaad appends to it.
  void Uj(size_t sor) {
    sorszam_.push_back(Meret32(sor));
    kezd_.push_back(kezd_.back());
  }
  void Hozzaad(Id x) {
    idk_.push_back(x);
    kezd_.back() = Meret32(idk_.size());
  }
  void reserve(size_t sorok) {
    sorszam_.reserve(sorok);
    kezd_.reserve(sorok + 1);
  }
  void shrink_to_fit() {
    Szukit(sorszam_);
    Szukit(kezd_);
    Szukit(idk_);
  }

 private:
  std::vector<Id> sorszam_;  // from 1
  std::vector<Id> kezd_{0};  // line i: idk_[kezd_[i] .. kezd_[i + 1])
  std::vector<Id> idk_;
};

// The input's names by id, their bytes one after another with an offset
// each: a std::string apiece cost 32 bytes beside names of six or so.
class Nevsor {
 public:
  class Bejaro {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;
    Bejaro() = default;
    Bejaro(const Nevsor* s, size_t i) : s_(s), i_(i) {}
    std::string_view operator*() const { return (*s_)[i_]; }
    std::string_view operator[](difference_type k) const {
      return (*s_)[i_ + static_cast<size_t>(k)];
    }
    Bejaro& operator++() { return ++i_, *this; }
    Bejaro operator++(int) { return {s_, i_++}; }
    Bejaro& operator--() { return --i_, *this; }
    Bejaro operator--(int) { return {s_, i_--}; }
    Bejaro& operator+=(difference_type k) { return i_ += static_cast<size_t>(k), *this; }
    Bejaro& operator-=(difference_type k) { return i_ -= static_cast<size_t>(k), *this; }
    Bejaro operator+(difference_type k) const { return {s_, i_ + static_cast<size_t>(k)}; }
    Bejaro operator-(difference_type k) const { return {s_, i_ - static_cast<size_t>(k)}; }
    difference_type operator-(const Bejaro& o) const {
      return static_cast<difference_type>(i_) - static_cast<difference_type>(o.i_);
    }
    bool operator==(const Bejaro& o) const { return i_ == o.i_; }
    bool operator!=(const Bejaro& o) const { return i_ != o.i_; }
    bool operator<(const Bejaro& o) const { return i_ < o.i_; }

   private:
    const Nevsor* s_ = nullptr;
    size_t i_ = 0;
  };

  Nevsor() = default;
  Nevsor(std::initializer_list<std::string_view> nevek);

  size_t size() const { return kezd_.size() - 1; }
  bool empty() const { return kezd_.size() == 1; }
  std::string_view operator[](size_t i) const {
    return {betuk_.data() + kezd_[i], size_t{kezd_[i + 1] - kezd_[i]}};
  }
  std::string_view back() const { return (*this)[size() - 1]; }
  Bejaro begin() const { return {this, 0}; }
  Bejaro end() const { return {this, size()}; }

  // Throws std::length_error past 4 GiB of names.
  void push_back(std::string_view nev);
  void emplace_back(std::string_view nev) { push_back(nev); }
  // Room for `db` names in all, of `bajt` bytes in all.
  void reserve(size_t db, size_t bajt = 0);
  void clear();
  void shrink_to_fit();
  // The bytes held, capacity and all (for the tests that pin the size).
  size_t Bajtok() const { return betuk_.capacity() + kezd_.capacity() * sizeof(uint32_t); }

 private:
  std::string betuk_;
  std::vector<uint32_t> kezd_{0};  // name i: betuk_[kezd_[i] .. kezd_[i + 1])
};

struct Feladat {
  // A sub-schema: its names in line order, duplicates kept.
  struct Reszsema {
    size_t sor;  // its line in the input, from 1
    std::vector<Id> nevek;
  };
  struct ReszsemaNezet {
    size_t sor;
    IdSor nevek;
  };
  // A dependency line: the left side as it stands at the end of the line.
  // Left sides only grow within a line, so every dependency of the line
  // has a prefix of it as its own.
  struct Sor {
    size_t sor;  // its line in the input, from 1
    std::vector<Id> bal;
  };
  struct SorNezet {
    size_t sor;
    IdSor bal;
  };
  // One dependency of the list: sorok[sor].bal[0 .. balHossz) -> jobb.
  struct Fugg {
    Id sor;
    Id balHossz;
    Id jobb;
  };

  Nevsor nevek;  // by id
  Sorok<Reszsema, ReszsemaNezet, &Reszsema::nevek> reszsemak;
  Sorok<Sor, SorNezet, &Sor::bal> sorok;
  std::vector<Fugg> F;  // in list order

  // Set when the dependency lines are another file's (the teacher's), so
  // that their line numbers are that file's: its path as given.
  std::string fuggosegForras;
  // How this input's own dependency section differs from them; the
  // message of its warning.
  std::string elteres;

  const Id* BalEleje(const Fugg& f) const { return sorok.Adat(f.sor); }
  const Id* BalVege(const Fugg& f) const { return sorok.Adat(f.sor) + f.balHossz; }
};

// A slip in the input that the verdict does not see: its line, what, and
// the name it is about. Kept small: an input can have one per name.
struct Figyelmeztetes {
  enum class Fajta : uint8_t {
    kNyilReszsemaban,   // a sub-schema line holds "->"
    kNincsReszsemaban,  // `nev`, in a dependency, is in no sub-schema
    kSzelenUres,        // `nev` begins or ends with a blank or tab
    kUresReszsema,      // a sub-schema line of only blanks or tabs
    kUresFuggoseg,      // a dependency line of only blanks or tabs
    kUresNev,           // an empty name
    kMagaban,           // a ">" that does not follow "-"
    kVegeReszsema,      // the last line, a sub-schema, has no line feed
    kVegeFuggoseg,      // the last line, a dependency, has no line feed
    kUtana,             // lines after the end of the dependencies
    kNincsNyil,         // a dependency line without '>'
    kKotojelJobbra,     // a '-' after the arrow
    kKocsiVissza,       // a carriage return inside a line
    kVezerlo,           // `nev` holds a control character
    kElter,             // the dependency section is not the teacher's
  };
  size_t sor;
  Fajta fajta;
  Id nev = kNincs;
  // The line is in the file of the dependencies (Feladat::fuggosegForras).
  bool forrasban = false;
};

// Appends a warning for each name of a dependency line that no sub-schema
// holds, once per line, in line order.
void NincsReszsemaban(const Feladat& f, std::vector<Figyelmeztetes>& figy);

// The warning's message, in English.
std::string Uzenet(const Feladat& f, const Figyelmeztetes& w);

// The warning's code: a short stable word for scripts, which the message
// is not.
const char* Kod(Figyelmeztetes::Fajta fajta);

// What a read cost, for the tests that hold it down.
struct OlvasMunka {
  size_t atrakasok = 0;  // the name table's moves to a larger one
};

// Reads `be` by fuggoseg's rules into `feladat` (which must be empty), and
// appends the warnings to `figy`, in line order.
void Olvas(Olvaso& be, Feladat& feladat, std::vector<Figyelmeztetes>& figy,
           OlvasMunka* munka = nullptr);

}  // namespace fuggoseg

#endif  // FUGGOSEG_FELADAT_H_
