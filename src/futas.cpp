// The run of `fuggoseg INPUT OUTPUT`: opens both files, echoes every line
// read to OUTPUT, and writes whether the decomposition preserves the
// dependencies.
#include "futas.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>

#include "beolvaso.h"
#include "motor.h"
#include "szal.h"

namespace fuggoseg {
namespace {

class Fajl {
 public:
  explicit Fajl(int fd) : fd_(fd) {}
  ~Fajl() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fajl(const Fajl&) = delete;
  Fajl& operator=(const Fajl&) = delete;
  int fd() const { return fd_; }
  // Closes now and reports the result.
  int Zar() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd);
  }

 private:
  int fd_;
};

// The output, written in blocks. The caller writes it out before every
// read that may wait (what was echoed must be out by then), before the
// decision and before an error exit; in between it is written only when
// the block is full. So the bytes and the point where a failing write cuts
// them are those of a write per line.
//
// `elotte`, when given, is called before every write: the names of what was
// echoed may still be interned by other threads, and a failure there came
// first. Called with the position the write needs to reach, it returns how
// far the output may go; it may cut the output short with UritEddig and
// throw.
class Iro {
 public:
  Iro(int fd, const char* ut, size_t meret, std::function<uint64_t(uint64_t)> elotte = {})
      : fd_(fd), ut_(ut), kapacitas_(meret), puffer_(new char[meret]), elotte_(std::move(elotte)) {}

  void Sor(std::string_view sor) {
    if (sor.size() < kapacitas_ - meret_) {
      if (!sor.empty()) std::memcpy(puffer_.get() + meret_, sor.data(), sor.size());
      meret_ += sor.size();
      puffer_[meret_++] = '\n';
      return;
    }
    if (sor.size() < kapacitas_ / 2 && elotte_) {
      // Writes the front of the block as far as may be, at least half of it,
      // so that the threads behind need not have caught up with the rest.
      const uint64_t szabad = elotte_(irt_ + meret_ / 2);
      const size_t n = static_cast<size_t>(std::min<uint64_t>(szabad - irt_, meret_));
      iovec v[1] = {{puffer_.get(), n}};
      Ir(v, 1);
      std::memmove(puffer_.get(), puffer_.get() + n, meret_ - n);
      meret_ -= n;
      irt_ += n;
      Sor(sor);
      return;
    }
    if (elotte_) elotte_(Osszes());
    char lf = '\n';
    iovec v[3] = {{puffer_.get(), meret_}, {const_cast<char*>(sor.data()), sor.size()}, {&lf, 1}};
    irt_ += meret_ + sor.size() + 1;
    meret_ = 0;
    Ir(v, 3);
  }

  void Urit() {
    if (elotte_) elotte_(Osszes());
    UritEddig(Osszes());
  }

  // Writes what was echoed up to `hely` bytes from the start, and drops the
  // rest.
  void UritEddig(uint64_t hely) {
    const size_t n = hely > irt_ ? static_cast<size_t>(std::min<uint64_t>(hely - irt_, meret_)) : 0;
    iovec v[1] = {{puffer_.get(), n}};
    irt_ += meret_;
    meret_ = 0;
    Ir(v, 1);
  }

  // The bytes echoed so far.
  uint64_t Osszes() const { return irt_ + meret_; }

 private:
  // Writes all of v, going on after short counts. After a failure nothing
  // more is written: the output ends where the failing write left it.
  void Ir(iovec* p, int db) {
    if (hibas_) return;
    while (db > 0 && p->iov_len == 0) {
      ++p;
      --db;
    }
    while (db > 0) {
      const ssize_t n = ::writev(fd_, p, db);
      if (n < 0) {
        if (errno == EINTR) continue;
        hibas_ = true;
        throw IoHiba{"cannot write", ut_, errno};
      }
      size_t maradt = static_cast<size_t>(n);
      while (db > 0 && maradt >= p->iov_len) {
        maradt -= p->iov_len;
        ++p;
        --db;
      }
      if (db > 0) {
        p->iov_base = static_cast<char*>(p->iov_base) + maradt;
        p->iov_len -= maradt;
      }
    }
  }

  int fd_;
  const char* ut_;
  const size_t kapacitas_;
  std::unique_ptr<char[]> puffer_;
  size_t meret_ = 0;
  uint64_t irt_ = 0;  // bytes before the buffer: written, or dropped
  std::function<uint64_t(uint64_t)> elotte_;
  bool hibas_ = false;
};

// Below this, or with fewer processors, the pipeline's threads would cost
// more than they save; and its blocks, some 25 MiB in all, would weigh on a
// small input's memory.
constexpr uint64_t kSokSzalTol = uint64_t{8} << 20;
constexpr size_t kSokSzalProcesszor = 8;

#ifndef FUGGOSEG_VERSION
#define FUGGOSEG_VERSION "unknown"
#endif

constexpr const char* kSugo =
    "usage: fuggoseg INPUT OUTPUT\n"
    "\n"
    "Reads a decomposition of a relation schema (one sub-schema per line, names\n"
    "separated by commas), an empty line, and functional dependencies (one per\n"
    "line, as A,B->C,D) from INPUT; writes every line read to OUTPUT, then\n"
    "\"fuggosegorzo\" when the decomposition preserves the dependencies and\n"
    "\"nem fuggosegorzo\" when it does not. fuggoseg-explain tells why.\n";

void Uzen(const char* mi, const char* ut, int hiba) {
  // Nothing is left to tell when stderr itself fails.
  (void)std::fprintf(stderr, "fuggoseg: %s '%s': %s\n", mi, ut, std::strerror(hiba));
}

// Echoes every read and builds the engine's schema from the lines.
class Epito : public Fogado {
 public:
  Epito(Iro& ki, Sema& sema) : ki_(ki), sema_(sema) {}
  void Visszhang(std::string_view sor) override {
    ki_.Sor(sor);
    sema_.Jelol(ki_.Osszes());
  }
  void Reszsema(std::string_view sor, size_t) override { sema_.ReszsemaSor(sor); }
  void Fuggosegsor(std::string_view sor, size_t) override { sema_.FuggosegSor(sor); }

 private:
  Iro& ki_;
  Sema& sema_;
};

int Fut(const char* beUt, const char* kiUt) {
  Fajl be(::open(beUt, O_RDONLY | O_CLOEXEC));
  struct stat beAllapot;
  if (be.fd() < 0) throw IoHiba{"cannot open input", beUt, errno};
  if (::fstat(be.fd(), &beAllapot) != 0) throw IoHiba{"cannot open input", beUt, errno};
  if (S_ISDIR(beAllapot.st_mode)) throw IoHiba{"cannot open input", beUt, EISDIR};

  // Opened without truncation, so that an output that turns out to be the
  // input is left as it was.
  Fajl ki(::open(kiUt, O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
  struct stat kiAllapot;
  if (ki.fd() < 0) throw IoHiba{"cannot open output", kiUt, errno};
  if (::fstat(ki.fd(), &kiAllapot) != 0) throw IoHiba{"cannot open output", kiUt, errno};
  if (S_ISREG(beAllapot.st_mode) && S_ISREG(kiAllapot.st_mode) &&
      beAllapot.st_dev == kiAllapot.st_dev && beAllapot.st_ino == kiAllapot.st_ino) {
    (void)std::fprintf(stderr, "fuggoseg: input and output are the same file: '%s'\n", kiUt);
    return 1;
  }
  if (S_ISREG(kiAllapot.st_mode) && ::ftruncate(ki.fd(), 0) != 0)
    throw IoHiba{"cannot open output", kiUt, errno};

  // The names are interned by a second thread while this one reads and
  // echoes. Before the output is written, that thread has taken in all it
  // was handed; if it failed, the output ends where a single thread would
  // have stopped: after the echo that came before the part that failed.
  // A regular file's reads never wait, so its echo needs no write before
  // them, and goes out in larger blocks, which spares most of the waits.
  //
  // A large file, on a machine with processors to spare, is split and
  // interned by several threads at once. The output then lags behind the
  // echo by what they have still to take in.
  const bool fajl = S_ISREG(beAllapot.st_mode);
  Sema sema;
  if (fajl) sema.Varhato(static_cast<size_t>(beAllapot.st_size));
  const bool sok = fajl && static_cast<uint64_t>(beAllapot.st_size) >= kSokSzalTol &&
                   Processzorok() >= kSokSzalProcesszor && sema.Soronkent();
  const bool ketSzal = sok || sema.Parhuzamosan();
  // The output's block: the larger, the further its writes may lag.
  const size_t blokk = size_t{1} << (sok ? 22 : ketSzal && fajl ? 20 : 16);
  Iro iro(ki.fd(), kiUt, blokk, [&](uint64_t kell) {
    uint64_t szabad;
    if (const Sema::Kudarc* k = sema.Bevar(kell, szabad)) {
      iro.UritEddig(k->hely);
      std::rethrow_exception(k->hiba);
    }
    return szabad;
  });
  try {
    Olvaso olvaso(be.fd(), beUt, [&] {
      if (!fajl) iro.Urit();
    });
    Epito epito(iro, sema);
    Beolvas(olvaso, epito);
  } catch (...) {
    // What was echoed before the failure goes out, as it would have line by
    // line; a failing write then takes the failure's place, as it came first.
    iro.Urit();
    throw;
  }
  be.Zar();
  iro.Urit();
  const bool megorzi = sema.Megorzi();
  iro.Sor(megorzi ? "fuggosegorzo" : "nem fuggosegorzo");
  iro.Urit();
  if (ki.Zar() != 0) throw IoHiba{"cannot write", kiUt, errno};
  return 0;
}

}  // namespace

int Futtat(int argc, char** argv) {
  // Only as the sole argument, where two paths are due: any other command
  // line keeps its meaning.
  if (argc == 2 &&
      (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0)) {
    const bool sugo = argv[1][2] == 'h';
    const int n = std::fputs(sugo ? kSugo : "fuggoseg " FUGGOSEG_VERSION "\n", stdout);
    if (n < 0 || std::fflush(stdout) != 0) {
      Uzen("cannot write", "standard output", errno);
      return 1;
    }
    return 0;
  }
  if (argc < 3) {
    (void)std::fputs("usage: fuggoseg INPUT OUTPUT\n", stderr);
    return 2;
  }
  try {
    return Fut(argv[1], argv[2]);
  } catch (const IoHiba& h) {
    Uzen(h.mi, h.ut, h.hiba);
  } catch (const std::bad_alloc&) {
    (void)std::fputs("fuggoseg: out of memory\n", stderr);
  } catch (const std::length_error&) {
    (void)std::fputs("fuggoseg: out of memory\n", stderr);
  }
  return 1;
}

}  // namespace fuggoseg
