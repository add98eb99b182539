// An input as fuggoseg-explain sees it: the decomposition and the
// dependency list that fuggoseg builds from the same file, every name
// interned once and every line's number kept.
#ifndef FUGGOSEG_FELADAT_H_
#define FUGGOSEG_FELADAT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "beolvaso.h"
#include "nevtar.h"

namespace fuggoseg {

struct Feladat {
  // A sub-schema as parsed: its names in line order, duplicates kept.
  struct Reszsema {
    size_t sor;  // its line in the input, from 1
    std::vector<Id> nevek;
  };
  // A dependency line: the left side as it stands at the end of the line.
  // Left sides only grow within a line, so every dependency of the line
  // has a prefix of it as its own.
  struct Sor {
    size_t sor;  // its line in the input, from 1
    std::vector<Id> bal;
  };
  // One dependency of the list: sorok[sor].bal[0 .. balHossz) -> jobb.
  struct Fugg {
    Id sor;
    Id balHossz;
    Id jobb;
  };

  std::vector<std::string> nevek;  // by id
  std::vector<Reszsema> reszsemak;
  std::vector<Sor> sorok;
  std::vector<Fugg> F;  // in list order

  // Set when the dependency lines are another file's (the teacher's), so
  // that their line numbers are that file's: its path as given.
  std::string fuggosegForras;
  // How this input's own dependency section differs from them; the
  // message of its warning.
  std::string elteres;

  const Id* BalEleje(const Fugg& f) const { return sorok[f.sor].bal.data(); }
  const Id* BalVege(const Fugg& f) const { return sorok[f.sor].bal.data() + f.balHossz; }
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

// Reads `be` by fuggoseg's rules into `feladat` (which must be empty), and
// appends the warnings to `figy`, in line order.
void Olvas(Olvaso& be, Feladat& feladat, std::vector<Figyelmeztetes>& figy);

}  // namespace fuggoseg

#endif  // FUGGOSEG_FELADAT_H_
