// What the runs of fuggoseg-explain and fuggoseg-design share: the input
// opened as both read it, and one message and status 2 for every failure.
#ifndef FUGGOSEG_PARANCS_H_
#define FUGGOSEG_PARANCS_H_

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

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
