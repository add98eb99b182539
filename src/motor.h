// The decision engine: a decomposition and a dependency list in compact
// form (every name interned once, the dependencies of one input line
// sharing their left side), and the preservation test over it.
#ifndef FUGGOSEG_MOTOR_H_
#define FUGGOSEG_MOTOR_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include "csatorna.h"
#include "memoria.h"
#include "nevtar.h"

namespace fuggoseg {

// A compressed adjacency list: the entries of row i are
// elemek[kezd[i] .. kezd[i+1]).
struct Csr {
  Vektor<Id> kezd;
  Vektor<Id> elemek;

  // Built from (row, value) pairs handed out by `par` twice: once to count,
  // once to place. A row keeps its values in the order handed out.
  //
  // Placing each value straight into its row is a write to a random place
  // of the whole array, which misses the cache once the rows are millions,
  // unless the rows come mostly in order. Otherwise they are placed as a
  // radix sort does it: first each value goes to the group of rows it
  // belongs to, where the groups are few enough to be written one stream
  // each, then each group, small enough for the cache, is placed within
  // itself.
  template <typename Parok>
  void Epit(size_t sorok, Parok par) {
    unsigned tol = kCsoportBit;
    while ((sorok >> tol) > kCsoportokMax) ++tol;
    kezd.assign(sorok + 1, 0);
    size_t ugras = 0;  // values in a group other than the value's before
    size_t elozo = 0;
    par([&](Id sor, Id) {
      ++kezd[sor + 1];
      ugras += (sor >> tol) != elozo;
      elozo = sor >> tol;
    });
    for (size_t i = 0; i < sorok; ++i) kezd[i + 1] += kezd[i];
    const size_t db = kezd[sorok];
    elemek.assign(db, 0);
    if (sorok < kCsoportosTol || ugras < db / 4) {
      Vektor<Id> hely(kezd.begin(), kezd.end() - 1);
      par([&](Id sor, Id ertek) { elemek[hely[sor]++] = ertek; });
      return;
    }
    const size_t csoportok = ((sorok - 1) >> tol) + 1;
    Vektor<Id> csHely(csoportok);
    for (size_t c = 0; c < csoportok; ++c) csHely[c] = kezd[c << tol];
    Vektor<Id> sorai(db);  // the row of each value, in the groups' order
    par([&](Id sor, Id ertek) {
      const Id h = csHely[sor >> tol]++;
      elemek[h] = ertek;
      sorai[h] = sor;
    });
    Vektor<Id> ertekek, hely;
    for (size_t c = 0; c < csoportok; ++c) {
      const size_t s0 = c << tol, s1 = std::min(sorok, (c + 1) << tol);
      const Id e0 = kezd[s0], e1 = kezd[s1];
      ertekek.assign(elemek.begin() + e0, elemek.begin() + e1);
      hely.assign(kezd.begin() + static_cast<std::ptrdiff_t>(s0),
                  kezd.begin() + static_cast<std::ptrdiff_t>(s1));
      for (Id e = e0; e < e1; ++e) elemek[hely[sorai[e] - s0]++] = ertekek[e - e0];
    }
  }
  static constexpr size_t kCsoportosTol = size_t{1} << 17;  // rows
  static constexpr unsigned kCsoportBit = 12;               // rows per group, at least
  static constexpr size_t kCsoportokMax = 1024;
  const Id* Eleje(Id i) const { return elemek.data() + kezd[i]; }
  const Id* Vege(Id i) const { return elemek.data() + kezd[i + 1]; }
  Id Hossz(Id i) const { return kezd[i + 1] - kezd[i]; }
};

// A dependency line becomes a chain of rules. Rule r holds the left-side
// names that the line added since rule r-1 (and that it did not hold
// already) and the right sides of the dependencies given with exactly that
// left side; a rule that continues its line also waits for rule r-1. So a
// rule fires exactly when the whole left side of its dependencies is there,
// and a line costs its length, however many dependencies it yields.
struct Tomor {
  size_t nevDb = 0;  // the number of names, once they are let go

  // Sub-schema k is rNevek[rKezd[k] .. rKezd[k+1]), without duplicates and
  // sorted by id once closed.
  Vektor<Id> rNevek;
  Vektor<Id> rKezd{0};

  // Rule r holds szNevek[szNevVeg[r-1] .. szNevVeg[r]) and
  // jobbok[szJobbVeg[r-1] .. szJobbVeg[r]); szFolytat[r] when it continues
  // rule r-1 of the same line.
  Vektor<Id> szNevek;
  Vektor<Id> szNevVeg;
  Vektor<Id> jobbok;
  Vektor<Id> szJobbVeg;
  Vektor<uint8_t> szFolytat;

  Id RuleDb() const { return static_cast<Id>(szNevVeg.size()); }
  Id NevKezd(Id r) const { return r == 0 ? 0 : szNevVeg[r - 1]; }
  Id JobbKezd(Id r) const { return r == 0 ? 0 : szJobbVeg[r - 1]; }
  // The rule after the last of the line that starts at rule r0.
  Id SorVege(Id r0) const {
    const Id m = RuleDb();
    Id r1 = r0 + 1;
    while (r1 < m && szFolytat[r1]) ++r1;
    return r1;
  }
};

class Sema {
 public:
  Sema();
  ~Sema();
  Sema(const Sema&) = delete;
  Sema& operator=(const Sema&) = delete;

  // The input is about `bajtok` long: room for its names is made at the
  // first one, so that the name table need not grow as they come.
  void Varhato(size_t bajtok);

  // Starts a sub-schema; ReszsemaNev adds a name to the one last started.
  void UjReszsema();
  void ReszsemaNev(std::string_view nev);

  // Starts a dependency line. BalNev appends a name to the line's left
  // side, which only grows within the line; Jobb adds a dependency from
  // the left side as it stands to the given name.
  void UjSor();
  void BalNev(std::string_view nev);
  void Jobb(std::string_view nev);

  // From here on the names handed over are interned by a second thread
  // while the caller goes on; false, and nothing changes, where no second
  // thread can be had. Must come before the first name.
  bool Parhuzamosan();

  // The caller's position (say, the bytes it has echoed) that goes with
  // what it hands over from now on.
  void Jelol(uint64_t hely);

  // From here on whole lines are handed over, and split and interned by
  // threads of their own (see Csatorna) while the caller goes on; false,
  // and nothing changes, where they cannot be had. Must come before the
  // first line; names may not be handed over one by one after it.
  bool Soronkent();

  // A line of the decomposition, or of the dependencies: what UjReszsema
  // and ReszsemaNev, or UjSor, BalNev and Jobb, make of it by the grammar
  // of beolvaso.h.
  void ReszsemaSor(std::string_view sor);
  void FuggosegSor(std::string_view sor);

  // Waits until the threads behind the caller have taken in what was handed
  // over with a position before `kell`. When one failed, tells on what: the
  // position that went with it, and the failure, which the caller rethrows,
  // since it came first. Otherwise `szabad` is a position before which all
  // that was handed over has been taken in (at least `kell`).
  using Kudarc = fuggoseg::Kudarc;
  const Kudarc* Bevar(uint64_t kell, uint64_t& szabad);

  // True when the decomposition preserves every dependency added. Ends the
  // building: nothing may be added afterwards.
  bool Megorzi();

  // The units of work of the last Megorzi, each bounded by the engine's
  // stated cost, so that tests can hold the engine to it without a clock.
  struct Munka {
    uint64_t kovetes = 0;       // lines that needed a chase
    uint64_t kiterjesztes = 0;  // names of Z whose waiting rules were walked
    uint64_t zSzabaly = 0;      // rule counters lowered while firing on Z
    uint64_t lepes = 0;         // sub-schema steps
    uint64_t lepesNev = 0;      // names scanned by the steps
    uint64_t lezarSzabaly = 0;  // rule counters lowered inside closures
    uint64_t sorba = 0;         // sub-schemas put on the worklist
    uint64_t egeszNev = 0;      // lookups and marks of the held-whole test past its window
    uint64_t torles = 0;        // stamps cleared when an epoch wraps
    uint64_t Osszes() const {
      return kovetes + kiterjesztes + zSzabaly + lepes + lepesNev + lezarSzabaly + sorba +
             egeszNev + torles;
    }
  };
  const Munka& Munkaja() const { return munka_; }

  struct Adat;  // opaque outside the engine

 private:
  std::unique_ptr<Adat> adat_;
  Munka munka_;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_MOTOR_H_
