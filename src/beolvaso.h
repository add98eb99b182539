// Reading an input file as both programs read it: the two sections, line
// by line, and the grammars of a decomposition line and a dependency line.
#ifndef FUGGOSEG_BEOLVASO_H_
#define FUGGOSEG_BEOLVASO_H_

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuggv.h"

// One decomposition line: the names between commas, every other byte kept.
std::vector<std::string> Attribs(const std::string& sor);

// One dependency line: left-side names, "->", right-side names, one fugg
// per right-side name. Lines that break this form are read by the same
// rules, so every line yields at least one fugg.
std::vector<fugg> Fs(const std::string& sor);

namespace fuggoseg {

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
      if (!kulonben && i == kezd) {
        // Nothing before it, as after every "-": the name is what follows.
        kezd = i + 1;
      } else if (!kulonben) {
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
  bool Ures() const { return meret_ == 0; }
  std::string_view Nezet() const { return {adat_, meret_}; }

 private:
  char* adat_ = nullptr;
  size_t meret_ = 0, kapacitas_ = 0;
};

// Line reads as the standard line read does them, on a raw descriptor so
// that a failing read is told apart from the end of the input.
class Olvaso {
 public:
  // `elotte`, when given, is called before every read(2): a read may wait
  // for a pipe or a terminal, and a caller that echoes in blocks must have
  // written out what it echoed by then.
  Olvaso(int fd, const char* ut, std::function<void()> elotte = {})
      : fd_(fd), ut_(ut), puffer_(kMeret), elotte_(std::move(elotte)) {}

  // The next line, as Sor(sor) reads it, in `nezet`: a view into the read
  // block, valid until the next read, when the line lies in it whole, and
  // otherwise gathered in `sor`, which must be empty. Most lines are never
  // copied so.
  bool Sor(Puffer& sor, std::string_view& nezet) {
    if (eleje_ != vege_) {
      const char* p = puffer_.data() + eleje_;
      const void* lf = std::memchr(p, '\n', vege_ - eleje_);
      if (lf != nullptr) {
        const size_t n = static_cast<const char*>(lf) - p;
        nezet = std::string_view(p, n);
        eleje_ += n + 1;
        return true;
      }
    }
    const bool lf = Sor(sor);
    nezet = sor.Nezet();
    return lf;
  }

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
    if (elotte_) elotte_();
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
  std::function<void()> elotte_;
};

// What the reading of an input hands over, in the order it is read. Line
// numbers count from 1; a line handed over is valid during the call only.
class Fogado {
 public:
  virtual ~Fogado() = default;
  // After every read, successful or not: the line as it left it.
  virtual void Visszhang(std::string_view sor) = 0;
  // A line of the decomposition section, to be parsed.
  virtual void Reszsema(std::string_view sor, size_t sorszam) = 0;
  // A line of the dependency section, to be parsed.
  virtual void Fuggosegsor(std::string_view sor, size_t sorszam) = 0;
  // The read that ended a section (1 or 2), which is never parsed: the
  // buffer as it left it, its line number, and whether the input ended.
  virtual void SzakaszVege(int /*szakasz*/, std::string_view /*sor*/, size_t /*sorszam*/,
                           bool /*kimerult*/) {}
};

// Reads both sections from `be`. Throws IoHiba when a read fails.
void Beolvas(Olvaso& be, Fogado& fogado);

}  // namespace fuggoseg

#endif  // FUGGOSEG_BEOLVASO_H_
