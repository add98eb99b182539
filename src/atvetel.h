// The input side of the engine: the names handed over, interned in batches
// by the caller's thread, by a second thread or by the pipeline of whole
// lines, and built into the compact form that the decision reads.
#ifndef FUGGOSEG_ATVETEL_H_
#define FUGGOSEG_ATVETEL_H_

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>

#include "csatorna.h"
#include "motor.h"
#include "nevtar.h"

namespace fuggoseg {

// The padding is that of the ring's counters, each on a cache line of its own.
//
// Its functions are inline, as their calls per name are the pipeline's
// busiest work; only this module's source uses them, the engine calls Vegez.
struct Sema::Adat : Nyelo, Tomor {  // NOLINT(clang-analyzer-optin.performance.Padding)
  NevTar nevek;
  Id sorSzam = 0;  // stamps the records of the names that a line listed

  // What the caller hands over waits here in small batches, lines and all,
  // so that the names of several lines are interned together.
  enum Fajta : uint8_t {
    kReszsema = kReszsemaNev,
    kBal = kBalNev,
    kJobb = kJobbNev,
    kUjReszsema = fuggoseg::kUjReszsema,
    kUjSor = fuggoseg::kUjSor
  };
  static constexpr size_t kMasolasiHatar = 4096;
  // A batch as a single thread interns it. With a second thread, a Kotet
  // carries many of them, so that what crosses between the threads is
  // large enough to stream; each keeps the bounds it would have had alone,
  // and the caller's position when it closed.
  struct Kotet {
    explicit Kotet(size_t al)
        : alMax(al),
          kapacitas(al == 1 ? NevTar::kKotet * kMasolasiHatar : size_t{1} << 19),
          bajtok(new char[kapacitas]),
          veg(new uint32_t[al * 2 * NevTar::kKotet]),
          fajta(new Fajta[al * 2 * NevTar::kKotet]),
          alVeg(new size_t[al]),
          alJel(new uint64_t[al]) {}
    size_t alMax, kapacitas;
    std::unique_ptr<char[]> bajtok;
    std::unique_ptr<uint32_t[]> veg;  // where each event's name ends in bajtok
    std::unique_ptr<Fajta[]> fajta;
    std::unique_ptr<size_t[]> alVeg;  // the events of each batch end here
    std::unique_ptr<uint64_t[]> alJel;
    size_t meret = 0, db = 0, alDb = 0;
    size_t alKezd = 0, alNevDb = 0;  // the open batch: its first event, its names
    bool Tele() const {
      return alDb == alMax || kapacitas - meret < NevTar::kKotet * kMasolasiHatar;
    }
  };
  // A member, since zeroing a local array for every batch cost as much as
  // resolving it; only the one thread that interns uses it.
  std::string_view feloldNevek[NevTar::kKotet];
  Kotet egyedul{1};     // when one thread does it all
  Kotet* b = &egyedul;  // the one that fills
  uint64_t jel = 0;     // the caller's position, see Sema::Jelol

  // With a second thread, batches go round a ring: the caller fills one
  // while the second thread interns those before it, in order. Only the
  // second thread touches what lies below this while it runs; the caller
  // does so only when the ring is empty.
  static constexpr size_t kGyuru = 4;
  static constexpr size_t kAl = 64;  // batches per Kotet
  std::unique_ptr<std::unique_ptr<Kotet>[]> gyuru;
  pthread_t szal{};
  bool fut = false;
  // Each on a cache line of its own, as each thread writes one of them and
  // polls the other's.
  alignas(64) std::atomic<uint64_t> fej{0};    // batches handed over
  alignas(64) std::atomic<uint64_t> farok{0};  // batches taken in, or given up on
  alignas(64) std::atomic<bool> alszikSzal{false};
  alignas(64) std::atomic<bool> alszikHivo{false};
  std::atomic<bool> vege{false};
  uint64_t szabad = 0;  // the caller's: batches it may hand over without looking
  std::mutex mutex;
  std::condition_variable ebreszto;
  // What the second thread failed on, and the position that went with it;
  // it takes nothing in after that.
  std::exception_ptr hiba;
  uint64_t hibaJel = 0;
  Sema::Kudarc kudarc;

  // With whole lines handed over, the pipeline that takes them; the names
  // interned there so far.
  std::unique_ptr<Csatorna> csatorna;
  bool soronkent = false;
  size_t csatornaNevek = 0;
  size_t varhatoBajt = 0;

  inline ~Adat() override;

  size_t NevDb() const { return soronkent ? csatornaNevek : nevek.Db(); }

  inline void Atvesz(const Atadott* e, size_t db, size_t nevDb_) override;

  // The index from names to sub-schemas, built by a thread of its own once
  // the sub-schemas are all in, while the dependency lines are still read;
  // the decision takes it over. Only with the second thread running.
  struct Elore {
    const Adat* a;
    Id sorok;
    Csr csr;
    bool ok = false;
    static void* Fut(void* p) {
      Elore& e = *static_cast<Elore*>(p);
      try {
        const Id k = static_cast<Id>(e.a->rKezd.size() - 1);
        e.csr.Epit(e.sorok, [&](auto tesz) {
          for (Id r = 0; r < k; ++r)
            for (Id i = e.a->rKezd[r]; i < e.a->rKezd[r + 1]; ++i) tesz(e.a->rNevek[i], r);
        });
        e.ok = true;
      } catch (const std::bad_alloc&) {
        // Built again where it is needed, as it is without this thread.
      }
      return nullptr;
    }
  };
  std::unique_ptr<Elore> elore;
  pthread_t eloreSzal{};
  bool eloreFut = false, eloreVolt = false;

  inline void EloreIndit();
  inline void EloreVar();

  // A sub-schema once the dependencies began: the index is left unbuilt.
  inline void EloreElvet();
  inline bool Parhuzamosan();
  static inline void* Indit(void* adat);

  // The second thread takes in what is left, and ends.
  inline void Megall();
  inline void Ebreszt(std::atomic<bool>& alszik);

  // Waits until `kesz` holds, spinning a little first: a batch takes
  // microseconds, and falling asleep costs more.
  template <typename Felt>
  void Var(std::atomic<bool>& alszik, Felt kesz) {
    for (int i = 0; i < 4000; ++i)
      if (kesz()) return;
    std::unique_lock<std::mutex> z(mutex);
    alszik.store(true);
    ebreszto.wait(z, kesz);
    alszik.store(false);
  }

  inline void Szal();

  // Waits until the second thread has taken in every batch handed over.
  inline void Bevar();

  // Hands over the closed batches of the Kotet that fills; the open one,
  // if any, moves on to the next Kotet, which is free once the thread has
  // passed it.
  inline void Atad();
  inline void Nev(Fajta f, std::string_view nev);
  inline void Sorba(Fajta f);

  // The open batch closes where a single thread would have interned it.
  inline void Lezar();

  // Everything handed over is taken in: by the second thread, which then
  // waits, or here. Throws what the second thread failed on.
  inline void Kiurit();

  // Interns the batches of k in order; `al` is the one at hand.
  inline void Felold(Kotet& k, size_t& al);

  static void Urit(Kotet& k) { k.meret = k.db = k.alDb = k.alKezd = k.alNevDb = 0; }

  // The second thread ends; what follows runs here.
  inline void Befejez();

  bool rNyitott = false;       // the last sub-schema started is open
  bool sorbanSzabaly = false;  // the line at hand has a rule

  inline void Alkalmaz(Fajta f, NevTar::Hely& r);

  // A name that its line did not name before, or a right side.
  inline void Felvesz(Fajta f, Id id);
  inline void UjJobb(Id id);

  // A new line of the given kind starts.
  inline void Vonal(Fajta f);
  inline void ZarReszsema();

  // The building ends: all that was handed over is taken in, the last line
  // closed and the names let go, only their number kept. Returns the early
  // index from names to sub-schemas where it was built.
  Csr* Vegez();
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_ATVETEL_H_
