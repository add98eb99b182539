// The input's pipeline: whole lines in, in the input's order, and out of it
// the same lines as interned names, in the same order, with the ids that
// one thread interning them in turn would give.
#ifndef FUGGOSEG_CSATORNA_H_
#define FUGGOSEG_CSATORNA_H_

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

#include "nevtar.h"

namespace fuggoseg {

// A failure of a thread behind the caller: the caller's position that went
// with the part that failed, and the failure, which came first.
struct Kudarc {
  uint64_t hely;
  std::exception_ptr hiba;
};

// What the pipeline hands on: a line starts, or a name of it comes.
enum Esemeny : uint8_t { kReszsemaNev, kBalNev, kJobbNev, kUjReszsema, kUjSor };

struct Atadott {
  Id id;  // kNincs where a line starts
  Esemeny fajta;
};

// Receives the lines as names, in order, on one thread of the pipeline. A
// left-side or sub-schema name that its line named already is left out, as
// it adds nothing; every right side is kept.
class Nyelo {
 public:
  virtual ~Nyelo() = default;
  // `nevek` is the number of names interned so far, these included.
  virtual void Atvesz(const Atadott* e, size_t db, size_t nevek) = 0;
};

// The lines are split into names by a few threads at once, each taking the
// next block of lines; the names are then interned by a few more, each
// holding the names of one range of hashes in a table of its own and
// taking every block in turn; a last thread numbers each name, at its first
// sight in the input, across the tables. So the ids are those of one table
// filled in order, and the stamps that tell a name repeated within a line
// stay with the name.
class Csatorna {
 public:
  // Null where the threads or their memory cannot be had. `bajtok` is about
  // the input's length; `nyelo` must outlive the pipeline.
  static std::unique_ptr<Csatorna> Indit(Nyelo& nyelo, size_t bajtok);
  ~Csatorna();
  Csatorna(const Csatorna&) = delete;
  Csatorna& operator=(const Csatorna&) = delete;

  // A line of the decomposition, or of the dependencies; `jel` is the
  // caller's position after it.
  void Sor(bool reszsema, std::string_view sor, uint64_t jel);

  // Waits until every block of lines handed over whose position lies before
  // `kell` has passed. Returns the failure, if one is known; otherwise
  // null, with `szabad` set to a position before which everything handed
  // over has passed.
  const Kudarc* Bevar(uint64_t kell, uint64_t& szabad);

  // Everything handed over passes; then the threads end. Returns the number
  // of names. Throws what a thread failed on.
  size_t Befejez();

  struct Allapot;  // opaque outside csatorna.cpp

 private:
  explicit Csatorna(std::unique_ptr<Allapot> a);
  std::unique_ptr<Allapot> a_;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_CSATORNA_H_
