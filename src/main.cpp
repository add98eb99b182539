// fuggoseg INPUT OUTPUT: reads a decomposition and a dependency list,
// echoes every line read to OUTPUT, then writes whether the decomposition
// preserves the dependencies.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "futas.h"
#include "sema.h"

namespace {

// The grammar of a decomposition line; `nev` receives each name.
template <typename Nev>
void BontAttribs(std::string_view sor, Nev&& nev) {
  size_t kezd = 0;
  for (;;) {
    const size_t vesszo = sor.find(',', kezd);
    if (vesszo == std::string_view::npos) {
      nev(sor.substr(kezd));
      return;
    }
    nev(sor.substr(kezd, vesszo - kezd));
    kezd = vesszo + 1;
  }
}

// The grammar of a dependency line. `bal` receives each name that joins the
// left side; `jobb` each right side, which ends one dependency with the
// left side as it stands. "-" always separates left-side names, even behind
// the arrow; ">" only switches to the right side and vanishes from the name
// around it.
template <typename Bal, typename Jobb>
void BontFs(std::string_view sor, Bal&& bal, Jobb&& jobb) {
  bool jobbOldal = false;
  size_t kezd = 0;  // the name so far is sor[kezd, i) ...
  bool kulonben = false;
  std::string kulon;  // ... or this, once a ">" split it
  auto nev = [&](size_t i) {
    return kulonben ? std::string_view(kulon) : sor.substr(kezd, i - kezd);
  };
  for (size_t i = 0; i < sor.size(); ++i) {
    const char c = sor[i];
    if (c == ',' || c == '-') {
      if (c == ',' && jobbOldal)
        jobb(nev(i));
      else
        bal(nev(i));
      kulonben = false;
      kulon.clear();
      kezd = i + 1;
    } else if (c == '>') {
      jobbOldal = true;
      if (!kulonben) {
        kulon.assign(sor.substr(kezd, i - kezd));
        kulonben = true;
      }
    } else if (kulonben) {
      kulon.push_back(c);
    }
  }
  jobb(nev(sor.size()));
}

// An I/O failure: what failed, on which path, and errno.
struct IoHiba {
  const char* mi;
  const char* ut;
  int hiba;
};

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

// The line buffer. It grows with realloc, which moves a large buffer by
// remapping it: a line of hundreds of megabytes never needs its old and its
// new copy at once.
class Puffer {
 public:
  Puffer() = default;
  ~Puffer() { std::free(adat_); }
  Puffer(const Puffer&) = delete;
  Puffer& operator=(const Puffer&) = delete;

  void Hozzafuz(const char* p, size_t n) {
    if (n == 0) return;
    if (n > kapacitas_ - meret_) {
      size_t uj = std::max<size_t>(kapacitas_ + kapacitas_ / 2, 256);
      if (uj < meret_ + n) uj = meret_ + n;
      void* q = std::realloc(adat_, uj);
      if (q == nullptr) throw std::bad_alloc();
      adat_ = static_cast<char*>(q);
      kapacitas_ = uj;
    }
    std::memcpy(adat_ + meret_, p, n);
    meret_ += n;
  }
  void Urit() { meret_ = 0; }
  void LevagUtolso() { --meret_; }
  bool Ures() const { return meret_ == 0; }
  char Utolso() const { return adat_[meret_ - 1]; }
  std::string_view Nezet() const { return {adat_, meret_}; }

 private:
  char* adat_ = nullptr;
  size_t meret_ = 0, kapacitas_ = 0;
};

// Line reads as the standard line read does them, on a raw descriptor so
// that a failing read is told apart from the end of the input.
class Olvaso {
 public:
  Olvaso(int fd, const char* ut) : fd_(fd), ut_(ut), puffer_(kMeret) {}

  // Appends to `sor` the bytes up to the next line feed, which it consumes;
  // false when the end of the input came first.
  bool Sor(Puffer& sor) {
    for (;;) {
      if (eleje_ == vege_ && !Tolt()) return false;
      const char* p = puffer_.data() + eleje_;
      const void* lf = std::memchr(p, '\n', vege_ - eleje_);
      if (lf != nullptr) {
        const size_t n = static_cast<const char*>(lf) - p;
        sor.Hozzafuz(p, n);
        eleje_ += n + 1;
        return true;
      }
      sor.Hozzafuz(p, vege_ - eleje_);
      eleje_ = vege_;
    }
  }

 private:
  static constexpr size_t kMeret = size_t{1} << 16;

  bool Tolt() {
    for (;;) {
      const ssize_t n = ::read(fd_, puffer_.data(), puffer_.size());
      if (n > 0) {
        eleje_ = 0;
        vege_ = static_cast<size_t>(n);
        return true;
      }
      if (n == 0) return false;
      if (errno != EINTR) throw IoHiba{"cannot read", ut_, errno};
    }
  }

  int fd_;
  const char* ut_;
  std::vector<char> puffer_;
  size_t eleje_ = 0, vege_ = 0;
};

// Writes straight to the descriptor: every echoed line is flushed as it is
// written, and a failure is seen at once.
class Iro {
 public:
  Iro(int fd, const char* ut) : fd_(fd), ut_(ut) {}

  void Sor(std::string_view sor) {
    char lf = '\n';
    iovec v[2] = {{const_cast<char*>(sor.data()), sor.size()}, {&lf, 1}};
    iovec* p = v;
    int db = 2;
    while (db > 0) {
      const ssize_t n = ::writev(fd_, p, db);
      if (n < 0) {
        if (errno == EINTR) continue;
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

 private:
  int fd_;
  const char* ut_;
};

void Uzen(const char* mi, const char* ut, int hiba) {
  // Nothing is left to tell when stderr itself fails.
  (void)std::fprintf(stderr, "fuggoseg: %s '%s': %s\n", mi, ut, std::strerror(hiba));
}

// Reads both sections, echoing every read, into `sema`.
void Beolvas(Olvaso& be, Iro& ki, fuggoseg::Sema& sema) {
  Puffer sor;
  bool kimerult = false;
  auto olvas = [&] {
    // Once a read has met the end of the input, reads fail and leave the
    // buffer as it was; the echo repeats it.
    if (!kimerult) {
      sor.Urit();
      if (!be.Sor(sor))
        kimerult = true;
      else if (!sor.Ures() && sor.Utolso() == '\r')
        sor.LevagUtolso();  // a Windows line end
    }
    ki.Sor(sor.Nezet());
  };
  olvas();
  while (!sor.Ures() && !kimerult) {
    sema.UjReszsema();
    BontAttribs(sor.Nezet(), [&](std::string_view n) { sema.ReszsemaNev(n); });
    olvas();
  }
  olvas();
  while (!sor.Ures() && !kimerult) {
    sema.UjSor();
    BontFs(
        sor.Nezet(), [&](std::string_view n) { sema.BalNev(n); },
        [&](std::string_view n) { sema.Jobb(n); });
    olvas();
  }
}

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

  Iro iro(ki.fd(), kiUt);
  fuggoseg::Sema sema;
  {
    Olvaso olvaso(be.fd(), beUt);
    Beolvas(olvaso, iro, sema);
  }
  be.Zar();
  iro.Sor(sema.Megorzi() ? "fuggosegorzo" : "nem fuggosegorzo");
  if (ki.Zar() != 0) throw IoHiba{"cannot write", kiUt, errno};
  return 0;
}

}  // namespace

std::vector<std::string> Attribs(const std::string& sor) {
  std::vector<std::string> eredmeny;
  BontAttribs(sor, [&](std::string_view n) { eredmeny.emplace_back(n); });
  return eredmeny;
}

std::vector<fugg> Fs(const std::string& sor) {
  std::vector<fugg> eredmeny;
  fugg w;
  BontFs(
      sor, [&](std::string_view n) { w.bal.emplace_back(n); },
      [&](std::string_view n) {
        w.jobb = n;
        eredmeny.push_back(w);
      });
  return eredmeny;
}

namespace fuggoseg {

int Futtat(int argc, char** argv) {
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

#ifndef FUGGOSEG_NO_MAIN
int main(int argc, char** argv) { return fuggoseg::Futtat(argc, argv); }
#endif
