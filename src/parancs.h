// What the runs of fuggoseg-explain and fuggoseg-design share: the options'
// loop, the input opened as both read it, and one message and status 2 for
// every failure.
#ifndef FUGGOSEG_PARANCS_H_
#define FUGGOSEG_PARANCS_H_

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "beolvaso.h"

namespace fuggoseg {

// A descriptor closed with its owner; standard input (0) stays open.
class Fajl {
 public:
  explicit Fajl(int fd) : fd_(fd) {}
  ~Fajl();
  Fajl(const Fajl&) = delete;
  Fajl& operator=(const Fajl&) = delete;
  int fd() const { return fd_; }
  // Gives the descriptor up to the caller, who closes it.
  int Atad() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// A usage error: the message, or the usage line when it is empty.
struct Hasznalat {
  std::string uzenet;
};

// The input `ut`, "-" for standard input, opened for reading. Throws
// IoHiba{"cannot open", ...} when it cannot be, or is a directory.
int BemenetNyit(const char* ut);

// "WHAT: 'PATH': REASON".
std::string HibaSzoveg(const IoHiba& h);

// Reads the command line's options in order: "--" ends them, and "-"
// alone is a word. --help writes `sugo` and --version `verzio` on `ki`,
// and false is returned. `opcio(a, i)` takes each other option a, argv[i],
// and may step i over an argument of its own; one for which it returns
// false is unknown, a usage error. `szo` takes every word that is not an
// option.
template <typename Ki, typename Opcio, typename Szo>
bool Opciok(int argc, char** argv, const char* sugo, const char* verzio, Ki& ki, Opcio&& opcio,
            Szo&& szo) {
  bool opciok = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (opciok && a.size() > 1 && a[0] == '-') {
      if (a == "--") {
        opciok = false;
      } else if (a == "--help") {
        ki.Ir(sugo);
        return false;
      } else if (a == "--version") {
        ki.Ir(verzio);
        return false;
      } else if (!opcio(a, i)) {
        throw Hasznalat{"unknown option: '" + std::string(a) + "'"};
      }
      continue;
    }
    szo(argv[i]);
  }
  return true;
}

// Runs `fut`, whose result is the status; a failure that passes out of it
// is said on `hiba` as "PROGRAM: ..." (a usage error without a message as
// `hasznalat`), and the status is 2.
template <typename Fut>
int Parancs(const char* program, const char* hasznalat, std::FILE* hiba, Fut&& fut) {
  try {
    return fut();
  } catch (const Hasznalat& h) {
    if (h.uzenet.empty())
      (void)std::fputs(hasznalat, hiba);
    else
      (void)std::fprintf(hiba, "%s: %s\n", program, h.uzenet.c_str());
  } catch (const IoHiba& h) {
    (void)std::fprintf(hiba, "%s: %s\n", program, HibaSzoveg(h).c_str());
  } catch (const std::bad_alloc&) {
    (void)std::fprintf(hiba, "%s: out of memory\n", program);
  } catch (const std::length_error&) {
    (void)std::fprintf(hiba, "%s: out of memory\n", program);
  }
  return 2;
}

}  // namespace fuggoseg

#endif  // FUGGOSEG_PARANCS_H_
