// The report of fuggoseg-explain: text for people, JSON for scripts, both
// written through one buffered writer that notices a failed write.
#ifndef FUGGOSEG_JELENTES_H_
#define FUGGOSEG_JELENTES_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "feladat.h"
#include "javitas.h"
#include "magyarazat.h"
#include "minoseg.h"

namespace fuggoseg {

// Buffered writes to a descriptor. Throws IoHiba{"cannot write", ut, errno}
// when a write fails.
class Kimenet {
 public:
  Kimenet(int fd, const char* ut) : fd_(fd), ut_(ut) {}
  // The text to append to; written out once it grows large.
  std::string& Puffer() { return puffer_; }
  void Ir(std::string_view s) {
    puffer_ += s;
    Talan();
  }
  void Talan() {
    if (puffer_.size() >= kMeret) Urit();
  }
  void Urit();
  // From now on every line feed written is dropped, but for those of
  // SorVege: JSON Lines, whose documents hold line feeds only between
  // tokens.
  void EgySorba(bool be) { egySor_ = be; }
  void SorVege();

 private:
  static constexpr size_t kMeret = size_t{1} << 16;
  int fd_;
  const char* ut_;
  std::string puffer_;
  bool egySor_ = false;
};

// What the report is about: the input's name as the report shows it, what
// was read, what was found, and the warnings.
struct Jelentes {
  const char* bemenet;
  const Feladat& feladat;
  const Magyarazat& magyarazat;
  const std::vector<Figyelmeztetes>& figyelmeztetesek;
  const Minoseg& minoseg;
  const Javitas& javitas;
  // When not null, the text report adds the names it looked at to find
  // what a lost dependency's Z gives each sub-schema.
  uint64_t* metszetMunka = nullptr;
};

// An input's name as the reports show it: "<stdin>" for "-".
std::string_view BemenetNev(std::string_view ut);

// Text: one entry per dependency, `INPUT:LINE: ...` (the file and line the
// dependency came from, after a line that names that file when it is not
// the input), the trace after each when `nyom`, then the summary, the
// repair, and the sections on the join, the keys and the normal forms.
// Long lists are cut with a count.
void SzovegIr(const Jelentes& j, bool nyom, Kimenet& ki);

// One JSON document, complete. Its top-level members are written by
// JsonTagok, the quality members last; a caller may append more between it
// and JsonZar.
void JsonNyit(Kimenet& ki);
void JsonTagok(const Jelentes& j, Kimenet& ki);
void JsonZar(Kimenet& ki);

// `"input": "UT", ` after JsonNyit: the path as given.
void JsonBemenet(std::string_view ut, Kimenet& ki);
// The document of an input that could not be read: {"input": ..., "error": ...}.
void JsonHiba(std::string_view ut, std::string_view hiba, Kimenet& ki);

}  // namespace fuggoseg

#endif  // FUGGOSEG_JELENTES_H_
