// The decision engine.
//
// Preservation test. The classic test (Ullman; Beeri and Honeyman) decides
// whether a decomposition R1..Rk preserves F without projecting F: for each
// X->A it grows Z from X, letting every Ri add cl_F(Z & Ri) & Ri, until Z
// stops growing, and asks whether A lies in Z. Done literally, every pass
// rescans every Ri and every closure rescans F, which is cubic and worse on
// inputs of a few hundred attributes; and even with linear closures each
// dependency pays a whole chase of its own, which makes chains and stars
// with transitive lines quadratic. What a caller sees is only the answer,
// Z's final value as a set does not depend on the order of the steps, and
// the answer does not depend on the order in which the dependencies are
// decided. Z(X) is cl_G(X), G the union of the projections of F; so once
// Y->B is shown preserved it lies in G+, and every Z that holds Y holds B.
// Here, with N the size of the input (names in sub-schemas and lines):
//
//  - names are interned once into dense ids; the dependencies of one input
//    line become a chain of rules with nested left sides, decided with one
//    growing Z, so a line costs what its longest left side costs;
//  - closures use the linear-time algorithm of Beeri and Bernstein (a counter
//    of missing left-side names per rule, an index from each name to the
//    rules that wait for it), cl(empty) folded in once;
//  - first, in input order, every dependency is settled that needs no
//    chase: its right side lies in its left side or in cl(empty) & some Ri;
//    some Ri holds it whole (then Ri's own closure yields it); or no Ri holds
//    its right side (then it is lost). The whole-held test looks at a window
//    of dependencies with prefetching while left sides are short and the
//    rarest name has few sub-schemas; past that, per line, it tests the
//    few sub-schemas of a right side directly against the left side while
//    such tests have cost the line no more than the candidates would, and
//    otherwise keeps the sub-schemas that hold the left side so far (the
//    candidates, from the rarest left name) and narrows them as the line's
//    left side grows, for any number of names and candidates. So lines
//    that share a wide left side whose names every sub-schema holds, each
//    with a right side of its own, cost their own sub-schemas, not all of
//    them. On a large input the lines are taken in pieces side by side,
//    and those that need the per-line form are put off to a pass in order
//    after;
//  - a right side is lost, without a chase, when none of its sub-schemas
//    holds another name that a rule derives or the left side names: a step
//    of such a sub-schema never starts from anything but the empty set
//    (looked at for the first lines left open, within a fixed bound);
//  - the rest are chased in the order of the level of their first left side
//    in the graph name -> rule -> right side (Tarjan's components, numbered
//    sinks first), so that a left side that a chase can reach has had its
//    own lines decided already, unless it shares the chase's level;
//  - a chase first fires, on Z itself, the dependencies proven so far (the
//    memo: one flag per dependency). A rule watches the name of its left
//    side that the fewest rules wait for, and looks at its other names only
//    when that one joins Z; within the chase it then waits on the first
//    name Z lacks (the watched literals of SAT solvers, instead of Beeri and
//    Bernstein's counters, which would make a hub pay every rule that waits
//    for it on every chase). Only when this stalls are sub-schemas stepped:
//    Ri goes on the worklist when Z gains one of its names from elsewhere;
//  - a step's closure stops once it has derived every name of Ri & ~Z that
//    it can still derive: names that no rule derives, names on a higher
//    level than the highest of Z & Ri, and names outside cl_F(X), X the
//    line's left side so far, are never waited for. The last is sound
//    since Z lies within cl_F(X) (every step adds part of cl_F(Z & Ri),
//    every proven rule is in F+), so cl_F(Z & Ri) does too. cl_F(X) is
//    one closure per line, grown beside the steps' closures by as much
//    work as they do, so that it never costs more than they do; once it is
//    whole it tells, where the levels cannot (side names seen before a
//    chain lie below it), that a step's closure would run for nothing;
//  - a chase keeps out of Z the names on a lower level than every right
//    side that it seeks: they reach none of them, so no derivation of one
//    needs them or what they derive (Z stays within Z(X), and holds a sought
//    name exactly when Z(X) does);
//  - closures that repeat are shared through the strongly connected groups
//    of dependencies with one left-side name: within a group every name
//    derives every other. Two names of one Ri and one group bring each other
//    into any Z, so the names so joined share their Z (a union-find), which
//    settles long chases, such as those around a ring, at once.
//
// Costs. Building everything above is O(N) time and memory: the memos are
// one byte per dependency (proven), a level per name, a watch and a state
// per rule, the per-chase watch lists (one entry per look at a rule), the
// closure of X (a stamp per name, a stamp and a counter per rule), and the
// candidate list of the current line (at most the sub-schemas of one
// name). Deciding a dependency without a chase costs O(w log N) with w the
// window's bound, or, past it, O(c |X| log N) where c is the number of
// sub-schemas that hold the rarest name of its line's left side X (paid
// once per line, then what the line adds), or less where the right sides'
// own sub-schemas are fewer, since the direct tests stop at what the
// candidates would cost. A chase costs O(N) for the firing on
// Z (each name joins Z once, each rule is looked at once per watch it
// takes) plus its steps: a step costs |Ri| plus a closure of O(N), and Ri is
// stepped at most once more per name of Ri that Z gains from elsewhere;
// the closure of X at most doubles what the steps' closures cost. So
// a dependency costs O(N) when firing decides it, and at worst O(S N) with S
// the total size of the sub-schemas, as the plain worklist does; a run
// costs at most the number of lines times that. Repeated structure is paid
// once: lines with one target along a chain, spokes of a hub, nested lines
// and sub-schemas fed a name at a time each cost O(1) amortized per line.
// What stays superlinear: chases whose Z is large and different each time
// where the levels do not tell (lines to many different targets along an
// acyclic chain, which ask as much as reachability queries in a DAG, for
// which one linear order is a coarse filter), cyclic structure of multi-name
// left sides beyond the one-name groups, and a step's partition, which
// rescans the whole Ri when it is queued again.
#include "motor.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <utility>

#include "beolvaso.h"
#include "szal.h"

namespace fuggoseg {

namespace {

bool TobbProcesszor() { return Processzorok() >= 2; }

}  // namespace

// A dependency line becomes a chain of rules. Rule r holds the left-side
// names that the line added since rule r-1 (and that it did not hold
// already) and the right sides of the dependencies given with exactly that
// left side; a rule that continues its line also waits for rule r-1. So a
// rule fires exactly when the whole left side of its dependencies is there,
// and a line costs its length, however many dependencies it yields.
//
// The padding is that of the ring's counters, each on a cache line of its own.
struct Sema::Adat : Nyelo {  // NOLINT(clang-analyzer-optin.performance.Padding)
  NevTar nevek;
  size_t nevDb = 0;  // the number of names, once they are let go
  Id sorSzam = 0;    // stamps the records of the names that a line listed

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

  ~Adat() override {
    // The pipeline's last thread may start the early index.
    csatorna.reset();
    Megall();
    EloreVar();
  }

  size_t NevDb() const { return soronkent ? csatornaNevek : nevek.Db(); }

  void Atvesz(const Atadott* e, size_t db, size_t nevDb_) override {
    csatornaNevek = nevDb_;
    for (size_t i = 0; i < db; ++i) {
      const Fajta f = static_cast<Fajta>(e[i].fajta);
      if (f >= kUjReszsema)
        Vonal(f);
      else
        Felvesz(f, e[i].id);
    }
  }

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

  void EloreIndit() {
    eloreVolt = true;
    try {
      elore.reset(new Elore{this, Meret32(NevDb()), {}, false});
    } catch (const std::bad_alloc&) {
      return;
    }
    eloreFut = SzalInditas(eloreSzal, &Elore::Fut, elore.get());
    if (!eloreFut) elore.reset();
  }

  void EloreVar() {
    if (!eloreFut) return;
    ::pthread_join(eloreSzal, nullptr);
    eloreFut = false;
  }

  // A sub-schema once the dependencies began: the index is left unbuilt.
  void EloreElvet() {
    EloreVar();
    elore.reset();
  }

  bool Parhuzamosan() {
    if (gyuru || csatorna || b->db != 0) return false;
    try {
      gyuru.reset(new std::unique_ptr<Kotet>[kGyuru]);
      for (size_t i = 0; i < kGyuru; ++i) gyuru[i].reset(new Kotet(kAl));
    } catch (const std::bad_alloc&) {
      gyuru.reset();
      return false;
    }
    if (!SzalInditas(szal, &Adat::Indit, this)) {
      // Memory or a thread may be lacking; one thread does it all then.
      gyuru.reset();
      return false;
    }
    fut = true;
    b = gyuru[0].get();
    return true;
  }

  static void* Indit(void* adat) {
    static_cast<Adat*>(adat)->Szal();
    return nullptr;
  }

  // The second thread takes in what is left, and ends.
  void Megall() {
    if (!fut) return;
    vege = true;
    Ebreszt(alszikSzal);
    ::pthread_join(szal, nullptr);
    fut = false;
  }

  void Ebreszt(std::atomic<bool>& alszik) {
    if (alszik.load()) {
      std::lock_guard<std::mutex> z(mutex);
      ebreszto.notify_all();
    }
  }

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

  void Szal() {
    for (;;) {
      uint64_t f = farok.load(std::memory_order_relaxed);
      Var(alszikSzal, [&] { return fej.load() != f || vege.load(); });
      if (fej.load() == f) return;  // vege, and nothing left
      Kotet& k = *gyuru[f % kGyuru];
      if (!hiba) {
        size_t al = 0;
        try {
          Felold(k, al);
        } catch (...) {
          hiba = std::current_exception();
          hibaJel = k.alJel[al];
        }
      }
      Urit(k);
      farok.store(f + 1);
      Ebreszt(alszikHivo);
    }
  }

  // Waits until the second thread has taken in every batch handed over.
  void Bevar() {
    const uint64_t f = fej.load(std::memory_order_relaxed);
    Var(alszikHivo, [&] { return farok.load() == f; });
  }

  // Hands over the closed batches of the Kotet that fills; the open one,
  // if any, moves on to the next Kotet, which is free once the thread has
  // passed it.
  void Atad() {
    const uint64_t f = fej.load(std::memory_order_relaxed) + 1;
    if (szabad == 0) {
      // Looked at only when the slots known to be free are used up.
      Var(alszikHivo, [&] { return f - farok.load() < kGyuru; });
      szabad = kGyuru - (f - farok.load());
    }
    --szabad;
    Kotet* kov = gyuru[f % kGyuru].get();
    const size_t e0 = b->alKezd, bajt0 = e0 == 0 ? 0 : b->veg[e0 - 1];
    kov->meret = b->meret - bajt0;
    if (kov->meret != 0) std::memcpy(kov->bajtok.get(), b->bajtok.get() + bajt0, kov->meret);
    for (size_t i = e0; i < b->db; ++i) {
      kov->veg[i - e0] = static_cast<uint32_t>(b->veg[i] - bajt0);
      kov->fajta[i - e0] = b->fajta[i];
    }
    kov->db = b->db - e0;
    kov->alNevDb = b->alNevDb;
    b->db = e0;
    b->meret = bajt0;
    fej.store(f);
    Ebreszt(alszikSzal);
    b = kov;
  }

  void Nev(Fajta f, std::string_view nev) {
    if (nev.size() > kMasolasiHatar) {
      // Copying a long name would cost more than batching saves.
      Kiurit();
      NevTar::Hely* hely;
      nevek.Azonosit(&nev, 1, &hely);
      Alkalmaz(f, *hely);
      return;
    }
    if (!nev.empty()) std::memcpy(b->bajtok.get() + b->meret, nev.data(), nev.size());
    b->meret += nev.size();
    ++b->alNevDb;
    Sorba(f);
  }

  void Sorba(Fajta f) {
    b->veg[b->db] = static_cast<uint32_t>(b->meret);
    b->fajta[b->db] = f;
    ++b->db;
    if (b->db - b->alKezd == 2 * NevTar::kKotet || b->alNevDb == NevTar::kKotet) {
      Lezar();
      if (!gyuru)
        Kiurit();
      else if (b->Tele())
        Atad();
    }
  }

  // The open batch closes where a single thread would have interned it.
  void Lezar() {
    b->alVeg[b->alDb] = b->db;
    b->alJel[b->alDb] = jel;
    ++b->alDb;
    b->alKezd = b->db;
    b->alNevDb = 0;
  }

  // Everything handed over is taken in: by the second thread, which then
  // waits, or here. Throws what the second thread failed on.
  void Kiurit() {
    if (b->db != b->alKezd) Lezar();
    if (gyuru) {
      if (b->alDb != 0) Atad();
      Bevar();
      if (hiba) std::rethrow_exception(hiba);
      return;
    }
    size_t al = 0;
    Felold(*b, al);
    Urit(*b);
  }

  // Interns the batches of k in order; `al` is the one at hand.
  void Felold(Kotet& k, size_t& al) {
    std::string_view* nevek_ = feloldNevek;
    NevTar::Hely* hely[NevTar::kKotet];
    for (size_t e0 = 0; al < k.alDb; e0 = k.alVeg[al++]) {
      const size_t e1 = k.alVeg[al];
      size_t db = 0;
      for (size_t i = e0, kezd = e0 == 0 ? 0 : k.veg[e0 - 1]; i < e1; kezd = k.veg[i++])
        if (k.fajta[i] <= kJobb)
          nevek_[db++] = std::string_view(k.bajtok.get() + kezd, k.veg[i] - kezd);
      nevek.Azonosit(nevek_, db, hely);
      for (size_t i = e0, n = 0; i < e1; ++i) {
        if (k.fajta[i] <= kJobb)
          Alkalmaz(k.fajta[i], *hely[n++]);
        else
          Vonal(k.fajta[i]);
      }
    }
  }

  static void Urit(Kotet& k) { k.meret = k.db = k.alDb = k.alKezd = k.alNevDb = 0; }

  // The second thread ends; what follows runs here.
  void Befejez() {
    if (csatorna) {
      csatornaNevek = csatorna->Befejez();
      csatorna.reset();
      return;
    }
    Kiurit();
    if (!gyuru) return;
    Megall();
    gyuru.reset();
    b = &egyedul;
  }

  // Sub-schema k is rNevek[rKezd[k] .. rKezd[k+1]), without duplicates and
  // sorted by id once closed.
  Vektor<Id> rNevek;
  Vektor<Id> rKezd{0};
  bool rNyitott = false;

  // Rule r holds szNevek[szNevVeg[r-1] .. szNevVeg[r]) and
  // jobbok[szJobbVeg[r-1] .. szJobbVeg[r]); szFolytat[r] when it continues
  // rule r-1 of the same line.
  Vektor<Id> szNevek;
  Vektor<Id> szNevVeg;
  Vektor<Id> jobbok;
  Vektor<Id> szJobbVeg;
  Vektor<uint8_t> szFolytat;
  bool sorbanSzabaly = false;

  void Alkalmaz(Fajta f, NevTar::Hely& r) {
    if (f == kJobb) {
      UjJobb(r.id);
    } else if (r.jel != sorSzam) {
      r.jel = sorSzam;
      Felvesz(f, r.id);
    }
  }

  // A name that its line did not name before, or a right side.
  void Felvesz(Fajta f, Id id) {
    if (f == kJobb) {
      UjJobb(id);
      return;
    }
    if (f == kReszsema && eloreVolt) EloreElvet();
    (f == kReszsema ? rNevek : szNevek).push_back(id);
  }

  void UjJobb(Id id) {
    const Id nevVeg = Meret32(szNevek.size());
    if (!sorbanSzabaly || szNevVeg.back() != nevVeg) {
      szNevVeg.push_back(nevVeg);
      szJobbVeg.push_back(Meret32(jobbok.size()));
      szFolytat.push_back(sorbanSzabaly ? 1 : 0);
      sorbanSzabaly = true;
    }
    jobbok.push_back(id);
    szJobbVeg.back() = Meret32(jobbok.size());
  }

  // A new line of the given kind starts.
  void Vonal(Fajta f) {
    if (f == kUjReszsema && eloreVolt) EloreElvet();
    ZarReszsema();
    if (f == kUjSor && !eloreVolt && (fut || soronkent)) EloreIndit();
    // A line that yields no dependency leaves no names behind.
    szNevek.resize(szNevVeg.empty() ? 0 : szNevVeg.back());
    sorbanSzabaly = false;
    if (++sorSzam == kNincs) {
      // Stamps wrap: forget them all rather than confuse two lines.
      nevek.JelTorles();
      sorSzam = 0;
    }
    rNyitott = f == kUjReszsema;
  }

  void ZarReszsema() {
    if (!rNyitott) return;
    std::sort(rNevek.begin() + rKezd.back(), rNevek.end());
    rKezd.push_back(Meret32(rNevek.size()));
    rNyitott = false;
  }

  Id RuleDb() const { return static_cast<Id>(szNevVeg.size()); }
  Id NevKezd(Id r) const { return r == 0 ? 0 : szNevVeg[r - 1]; }
  Id JobbKezd(Id r) const { return r == 0 ? 0 : szJobbVeg[r - 1]; }
};

Sema::Sema() : adat_(new Adat) {}
Sema::~Sema() = default;

// Inputs of the usual shapes hold a new name per 30 to 50 bytes; more
// would cost a table at most the input's size.
// The lists are reserved for a name per 8 bytes: room never touched costs
// no memory, and growing by copies would fault in their pages twice.
void Sema::Varhato(size_t bajtok) {
  adat_->varhatoBajt = bajtok;
  adat_->nevek.Varhato(bajtok / 32);
  const size_t nevek = bajtok / 8;
  adat_->rNevek.reserve(nevek);
  adat_->szNevek.reserve(nevek);
  adat_->jobbok.reserve(nevek);
  adat_->szNevVeg.reserve(nevek / 2);
  adat_->szJobbVeg.reserve(nevek / 2);
  adat_->szFolytat.reserve(nevek / 2);
}
void Sema::UjReszsema() { adat_->Sorba(Adat::kUjReszsema); }
void Sema::ReszsemaNev(std::string_view nev) { adat_->Nev(Adat::kReszsema, nev); }
void Sema::UjSor() { adat_->Sorba(Adat::kUjSor); }
void Sema::BalNev(std::string_view nev) { adat_->Nev(Adat::kBal, nev); }
void Sema::Jobb(std::string_view nev) { adat_->Nev(Adat::kJobb, nev); }

bool Sema::Parhuzamosan() { return TobbProcesszor() && adat_->Parhuzamosan(); }

void Sema::Jelol(uint64_t hely) { adat_->jel = hely; }

bool Sema::Soronkent() {
  Adat& a = *adat_;
  if (a.gyuru || a.csatorna || a.b->db != 0 || a.sorSzam != 0) return false;
  a.csatorna = Csatorna::Indit(a, a.varhatoBajt);
  a.soronkent = a.csatorna != nullptr;
  return a.soronkent;
}

void Sema::ReszsemaSor(std::string_view sor) {
  if (adat_->csatorna) {
    adat_->csatorna->Sor(true, sor, adat_->jel);
    return;
  }
  UjReszsema();
  BontAttribs(sor, [&](std::string_view n) { ReszsemaNev(n); });
}

void Sema::FuggosegSor(std::string_view sor) {
  if (adat_->csatorna) {
    adat_->csatorna->Sor(false, sor, adat_->jel);
    return;
  }
  UjSor();
  BontFs(
      sor, [&](std::string_view n) { BalNev(n); }, [&](std::string_view n) { Jobb(n); });
}

const Sema::Kudarc* Sema::Bevar(uint64_t kell, uint64_t& szabad) {
  szabad = UINT64_MAX;
  if (adat_->csatorna) return adat_->csatorna->Bevar(kell, szabad);
  // The second thread takes in whole batches, so `kell` does not help: it
  // waits for all closed so far, not the open one, which a single thread
  // would take in only once it is full, after what is echoed now.
  if (!adat_->gyuru) return nullptr;
  if (adat_->b->alDb != 0) adat_->Atad();
  adat_->Bevar();
  if (!adat_->hiba) return nullptr;
  adat_->kudarc = {adat_->hibaJel, adat_->hiba};
  return &adat_->kudarc;
}

namespace {

// Runs f(0) .. f(db - 1), which share nothing that any of them writes, each
// in a thread of its own where one can be had. Rethrows what the first of
// them to throw, in their order, threw.
template <typename F>
void Mind(size_t db, F&& f) {
  struct Munka {
    F* f;
    size_t t;
    std::exception_ptr hiba;
    static void* Fut(void* p) {
      Munka& m = *static_cast<Munka*>(p);
      try {
        (*m.f)(m.t);
      } catch (...) {
        m.hiba = std::current_exception();
      }
      return nullptr;
    }
  };
  Vektor<Munka> munkak(db, Munka{&f, 0, nullptr});
  Vektor<pthread_t> szalak(db);
  Vektor<uint8_t> fut(db, 0);
  const bool tobb = TobbProcesszor();
  for (size_t t = 1; t < db; ++t) {
    munkak[t].t = t;
    fut[t] = tobb && SzalInditas(szalak[t], &Munka::Fut, &munkak[t]);
  }
  Munka::Fut(&munkak[0]);
  for (size_t t = 1; t < db; ++t) {
    if (fut[t])
      ::pthread_join(szalak[t], nullptr);
    else
      Munka::Fut(&munkak[t]);
  }
  for (const Munka& m : munkak)
    if (m.hiba) std::rethrow_exception(m.hiba);
}

// The strongly connected components of a graph of `csucsok` nodes, by
// Tarjan's algorithm without recursion: komp[v] is v's component, numbered
// after every component that it reaches; returns their number. The edges
// of v are e in [elso(v), vege(v)), leading to cel(v, e), or nowhere when
// that is kNincs.
template <typename Elso, typename Vege, typename Cel>
Id Komponensek(Id csucsok, Elso elso, Vege vege, Cel cel, Vektor<Id>& komp) {
  Vektor<Id> index(csucsok, 0), low(csucsok, 0), verem;
  Vektor<std::pair<Id, Id>> hivas;  // node, next edge
  komp.assign(csucsok, kNincs);
  // Room for a path through every node: growing by copies would fault in
  // pages twice, and untouched room costs nothing.
  verem.reserve(csucsok);
  hivas.reserve(csucsok);
  Id sorszam = 0, db = 0;
  for (Id s = 0; s < csucsok; ++s) {
    if (index[s] != 0) continue;
    hivas.emplace_back(s, elso(s));
    index[s] = low[s] = ++sorszam;
    verem.push_back(s);
    while (!hivas.empty()) {
      auto& [v, e] = hivas.back();
      if (e < vege(v)) {
        const Id w = cel(v, e++);
        if (w == kNincs) continue;
        if (index[w] == 0) {
          index[w] = low[w] = ++sorszam;
          verem.push_back(w);
          hivas.emplace_back(w, elso(w));
        } else if (komp[w] == kNincs) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      const Id kesz = v;
      hivas.pop_back();
      if (low[kesz] == index[kesz]) {
        Id w;
        do {
          w = verem.back();
          verem.pop_back();
          komp[w] = db;
        } while (w != kesz);
        ++db;
      }
      if (!hivas.empty()) low[hivas.back().first] = std::min(low[hivas.back().first], low[kesz]);
    }
  }
  return db;
}

// One decision over a finished schema. All scratch state is stamped with an
// epoch, so that starting a closure or a new line costs nothing.
class Dontes {
 public:
  // `elore`, when given, is the index from names to sub-schemas, built for
  // the names up to its rows.
  Dontes(const Sema::Adat& a, Sema::Munka& munka, Csr* elore)
      : elore_(elore),
        a_(a),
        n_(static_cast<Id>(a.nevDb)),
        m_(a.RuleDb()),
        k_(static_cast<Id>(a.rKezd.size() - 1)),
        szamlalo_(munka) {}

  bool Megorzi() {
    if (m_ == 0) return true;
    hatarok_ = Darabok();
    if (elore_ != nullptr) {
      // The index is there already, and tells which names a sub-schema holds.
      Elokeszit();
      if (NyilvanVesztett([&](Id x) { return reszsemai_.Hossz(x) > 0; })) return false;
    } else {
      Vektor<uint8_t> tartott(n_, 0);
      for (const Id x : a_.rNevek) tartott[x] = 1;
      if (NyilvanVesztett([&](Id x) { return tartott[x] != 0; })) return false;
      Elokeszit();
    }
    // First, in input order, what needs no chase: a right side that the left
    // side or cl(empty) holds, one that a sub-schema holds together with its
    // left side, and one that no sub-schema holds, which is lost.
    bizonyitott_.assign(a_.jobbok.size(), 0);
    Vektor<Id> nyitott;  // first rules of the lines left to chase
    if (!ElsoKor(nyitott)) return false;
    if (nyitott.empty()) return true;
    derivalhato_.assign(n_, 0);
    for (const Id j : a_.jobbok) derivalhato_[j] = 1;
    if (ElerhetetlenVan(nyitott)) return false;
    // The groups need cl(empty) only where some left side is empty, and then
    // it is known already; so they need nothing of the rest, which is built
    // beside them. None of these reads what another writes.
    const bool c0Ismert = !alapDb_.empty();
    Mind(2, [&](size_t t) {
      if (t == 1) {
        EpitCsoportok(c0Ismert);
        return;
      }
      ElokeszitKovetes();
      Mind(2, [&](size_t u) { u == 0 ? EpitSzintek() : EpitTuzeles(); });
    });
    for (const Id r0 : Rendez(nyitott))
      if (!Sor(r0, SorVege(r0))) return false;
    return true;
  }

 private:
  // The test in order, on pieces of whole lines side by side where the
  // window test's verdicts are all in: lines that would need its general
  // form, or long left sides, are put off to a pass in order afterwards, so
  // that what is looked at, and counted, is what one pass in order does.
  bool ElsoKor(Vektor<Id>& nyitott) {
    EgeszElore();
    Vektor<Id> balJel;
    const bool mind = egeszKezd_ == 0 && egeszKesz_ == a_.jobbok.size();
    const Vektor<std::pair<Id, Id>>& hatarok = hatarok_;
    if (!mind || hatarok.size() < 2) return Sorok(0, m_, balJel, nyitott, nullptr) == kNincs;
    struct Darab {
      Id vesztett = kNincs;
      Vektor<Id> nyitott, halasztott;
    };
    Vektor<Darab> darabok(hatarok.size());
    Darabonkent(hatarok.size(), [&](size_t d) {
      Vektor<Id> nincs;  // long left sides are put off, so never marked
      Darab& e = darabok[d];
      e.vesztett = Sorok(hatarok[d].first, hatarok[d].second, nincs, e.nyitott, &e.halasztott);
    });
    Vektor<Id> sajat;
    for (Darab& e : darabok) {
      sajat.clear();
      for (const Id r0 : e.halasztott)
        if (Sorok(r0, SorVege(r0), balJel, sajat, nullptr) != kNincs) return false;
      if (e.vesztett != kNincs) return false;
      const size_t eddig = nyitott.size();
      nyitott.resize(eddig + e.nyitott.size() + sajat.size());
      std::merge(e.nyitott.begin(), e.nyitott.end(), sajat.begin(), sajat.end(),
                 nyitott.begin() + static_cast<std::ptrdiff_t>(eddig));
    }
    return true;
  }

  // The test in order on the lines of rules [eleje, vege): the first rule of
  // the first line found lost, or kNincs. With `halaszt`, lines that the
  // window test left open or whose left side is long go there untouched.
  Id Sorok(Id eleje, Id vege, Vektor<Id>& balJel, Vektor<Id>& nyitott, Vektor<Id>* halaszt) {
    for (Id r0 = eleje; r0 < vege;) {
      const Id r1 = SorVege(r0);
      // Whether a right side lies in its left side: a short line's left
      // side is scanned, which spares a lookup at a random place per
      // dependency; a long one's names are marked.
      const bool rovid = a_.szNevVeg[r1 - 1] - a_.NevKezd(r0) <= kRovidBal;
      if (halaszt != nullptr &&
          (!rovid ||
           std::find(egesz_.begin() + a_.JobbKezd(r0), egesz_.begin() + a_.szJobbVeg[r1 - 1],
                     kTalan) != egesz_.begin() + a_.szJobbVeg[r1 - 1])) {
        halaszt->push_back(r0);
        r0 = r1;
        continue;
      }
      if (!rovid && balJel.empty()) balJel.assign(n_, kNincs);
      bool marad = false;
      for (Id r = r0; r < r1; ++r) {
        if (!rovid)
          for (Id i = a_.NevKezd(r); i < a_.szNevVeg[r]; ++i) balJel[a_.szNevek[i]] = r0;
        for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) {
          const Id j = a_.jobbok[i];
          const bool balban = rovid ? std::find(a_.szNevek.data() + a_.NevKezd(r0),
                                                a_.szNevek.data() + a_.szNevVeg[r],
                                                j) != a_.szNevek.data() + a_.szNevVeg[r]
                                    : balJel[j] == r0;
          if (balban || (vanAlapZ_ && alapZ_[j]) || Egesz(r0, r, i)) {
            bizonyitott_[i] = 1;
          } else if (reszsemai_.Hossz(j) == 0) {
            return r0;
          } else {
            marad = true;
          }
        }
      }
      if (marad) nyitott.push_back(r0);
      r0 = r1;
    }
    return kNincs;
  }

  // A right side joins Z only by a step of a sub-schema that holds it, once
  // Z holds another name of that sub-schema: a name of the left side, or
  // one that some rule derives, since every other name of Z came from a
  // rule. So a right side none of whose sub-schemas has such a name is
  // lost. Looked at before the chase's indexes are built, which it then
  // spares, for the first lines left open and within a bound, so that a run
  // of many open lines pays nothing for it.
  bool ElerhetetlenVan(const Vektor<Id>& nyitott) const {
    size_t keret = kElerhetetlenKeret;
    for (const Id r0 : nyitott) {
      const Id r1 = SorVege(r0);
      if (a_.szNevVeg[r1 - 1] - a_.NevKezd(r0) > kRovidBal) continue;
      const Id* bal = a_.szNevek.data() + a_.NevKezd(r0);
      for (Id r = r0; r < r1; ++r) {
        const Id* balVeg = a_.szNevek.data() + a_.szNevVeg[r];
        for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) {
          if (bizonyitott_[i]) continue;
          const Id j = a_.jobbok[i];
          bool elerheto = false;
          for (const Id* p = reszsemai_.Eleje(j); p != reszsemai_.Vege(j) && !elerheto; ++p) {
            for (Id k = a_.rKezd[*p]; k < a_.rKezd[*p + 1] && !elerheto; ++k) {
              if (keret-- == 0) return false;
              const Id x = a_.rNevek[k];
              elerheto = x != j && (derivalhato_[x] || std::find(bal, balVeg, x) != balVeg);
            }
          }
          if (!elerheto) return true;
        }
      }
    }
    return false;
  }

  // Pieces of whole lines, about kSorDarab rules each, that cover every rule;
  // none where the processors or the rules are too few to share them.
  Vektor<std::pair<Id, Id>> Darabok() const {
    Vektor<std::pair<Id, Id>> h;
    if (m_ < 2 * kSorDarab || Processzorok() < 2) return h;
    for (Id r0 = 0; r0 < m_;) {
      Id r1 = std::min<Id>(m_, r0 + kSorDarab);
      while (r1 < m_ && a_.szFolytat[r1]) ++r1;
      h.emplace_back(r0, r1);
      r0 = r1;
    }
    return h;
  }

  // f(0) .. f(db - 1) on up to kEgeszSzalak processors, a piece at a time,
  // so that a slow processor holds up no more than one of them.
  template <typename F>
  static void Darabonkent(size_t db, F f) {
    std::atomic<size_t> kov{0};
    Mind(std::min({kEgeszSzalak, db, Processzorok()}), [&](size_t) {
      for (size_t d; (d = kov.fetch_add(1, std::memory_order_relaxed)) < db;) f(d);
    });
  }

  Id SorVege(Id r0) const {
    Id r1 = r0 + 1;
    while (r1 < m_ && a_.szFolytat[r1]) ++r1;
    return r1;
  }

  // A right side that no sub-schema holds (`tartott` tells) and that its
  // line's left side lacks is lost: found, unless the reading built it
  // already, before any index is built, which on such inputs costs more
  // than the whole answer. Long left sides are left to the test in order,
  // which marks them.
  template <typename Tartott>
  bool NyilvanVesztett(Tartott tartott) const {
    auto van = [&](Id eleje, Id vege) {
      for (Id r0 = eleje; r0 < vege;) {
        const Id r1 = SorVege(r0);
        if (a_.szNevVeg[r1 - 1] - a_.NevKezd(r0) <= kRovidBal) {
          const Id* bal = a_.szNevek.data() + a_.NevKezd(r0);
          for (Id r = r0; r < r1; ++r) {
            for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) {
              const Id j = a_.jobbok[i];
              if (!tartott(j) && std::find(bal, a_.szNevek.data() + a_.szNevVeg[r], j) ==
                                     a_.szNevek.data() + a_.szNevVeg[r])
                return true;
            }
          }
        }
        r0 = r1;
      }
      return false;
    };
    const Vektor<std::pair<Id, Id>>& hatarok = hatarok_;
    if (hatarok.empty()) return van(0, m_);
    Vektor<uint8_t> talalt(hatarok.size(), 0);
    Darabonkent(hatarok.size(),
                [&](size_t d) { talalt[d] = van(hatarok[d].first, hatarok[d].second); });
    return std::find(talalt.begin(), talalt.end(), 1) != talalt.end();
  }

  // What the test in order needs. The rules' index and cl(empty) are left
  // to the chases unless some left side is empty, since most inputs need
  // no chase at all.
  void Elokeszit() {
    if (elore_ != nullptr) {
      // Names first seen after the sub-schemas belong to none.
      reszsemai_ = std::move(*elore_);
      reszsemai_.kezd.resize(size_t{n_} + 1, reszsemai_.kezd.back());
    } else {
      reszsemai_.Epit(n_, [&](auto tesz) {
        for (Id k = 0; k < k_; ++k)
          for (Id i = a_.rKezd[k]; i < a_.rKezd[k + 1]; ++i) tesz(a_.rNevek[i], k);
      });
    }
    for (Id r = 0; r < m_; ++r) {
      if (!a_.szFolytat[r] && a_.szNevVeg[r] == a_.NevKezd(r)) {
        ElokeszitSzabalyok();
        break;
      }
    }
  }

  void ElokeszitSzabalyok() {
    if (!alapDb_.empty()) return;
    szabalyai_.Epit(n_, [&](auto tesz) {
      for (Id r = 0; r < m_; ++r)
        for (Id i = a_.NevKezd(r); i < a_.szNevVeg[r]; ++i) tesz(a_.szNevek[i], r);
    });
    alapDb_.resize(m_);
    for (Id r = 0; r < m_; ++r) alapDb_[r] = (a_.szNevVeg[r] - a_.NevKezd(r)) + a_.szFolytat[r];
    SzamolC0();
    // Z from the empty set: cl(empty) is in every closure, so each
    // sub-schema adds its share of it, and nothing more follows.
    alapZ_.assign(n_, 0);
    for (Id x = 0; x < n_; ++x) {
      alapZ_[x] = c0_[x] && reszsemai_.Hossz(x) > 0;
      vanAlapZ_ = vanAlapZ_ || alapZ_[x];
    }
  }

  void ElokeszitKovetes() {
    ElokeszitSzabalyok();
    zJel_.assign(n_, 0);
    sorban_.assign(k_, 0);
  }

  // cl(empty), folded into the counters for good: every later closure
  // starts from it.
  void SzamolC0() {
    c0_.assign(n_, 0);
    Vektor<Id> sor;
    auto tuzel = [&](Id r) {
      for (;;) {
        for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) {
          const Id j = a_.jobbok[i];
          if (!c0_[j]) {
            c0_[j] = 1;
            sor.push_back(j);
          }
        }
        if (r + 1 < m_ && a_.szFolytat[r + 1] && --alapDb_[r + 1] == 0) {
          ++r;
          continue;
        }
        return;
      }
    };
    for (Id r = 0; r < m_; ++r)
      if (alapDb_[r] == 0 && !a_.szFolytat[r]) tuzel(r);
    for (size_t h = 0; h < sor.size(); ++h) {
      const Id x = sor[h];
      for (const Id* p = szabalyai_.Eleje(x); p != szabalyai_.Vege(x); ++p)
        if (--alapDb_[*p] == 0) tuzel(*p);
    }
  }

  // The strongly connected components of the graph name -> rule that waits
  // for it -> the rule that continues it and the rule's right sides, numbered
  // by Tarjan's algorithm, which numbers a component after every component
  // that it reaches. cl(S) beyond cl(empty) lies within what S reaches, so
  // it holds no name of a higher level than S's highest.
  void EpitSzintek() {
    const Id csucsok = n_ + m_;
    auto elso = [&](Id v) { return v < n_ ? szabalyai_.kezd[v] : a_.JobbKezd(v - n_); };
    // A rule's last edge goes to the rule that continues it.
    auto vege = [&](Id v) { return v < n_ ? szabalyai_.kezd[v + 1] : a_.szJobbVeg[v - n_] + 1; };
    auto cel = [&](Id v, Id e) {
      if (v < n_) return n_ + szabalyai_.elemek[e];
      const Id r = v - n_;
      if (e < a_.szJobbVeg[r]) return a_.jobbok[e];
      return r + 1 < m_ && a_.szFolytat[r + 1] ? n_ + r + 1 : kNincs;
    };
    Vektor<Id> komp;
    const Id db = Komponensek(csucsok, elso, vege, cel, komp);
    szint_.assign(komp.begin(), komp.begin() + n_);
    szintDb_ = db;
  }

  // Sets up the firing of proven rules; needs nothing of the levels.
  void EpitTuzeles() {
    // Firing on Z counts only the names that a sub-schema holds and that Z
    // does not hold from the start: the others never take part in a step.
    szamit_.assign(n_, 0);
    for (Id x = 0; x < n_; ++x) szamit_[x] = reszsemai_.Hossz(x) > 0 && !alapZ_[x];
    // Each rule watches the counted name of its own that the fewest rules
    // wait for, and looks at its other names only when that one joins Z:
    // a hub that many rules wait for costs a chase only the rules that it
    // alone can hold back.
    Vektor<Id> figyelt(m_, kNincs);
    Vektor<uint8_t> feltetel(m_, 0);
    elozo_.assign(m_, 0);
    for (Id r = 0; r < m_; ++r) {
      for (Id i = a_.NevKezd(r); i < a_.szNevVeg[r]; ++i) {
        const Id x = a_.szNevek[i];
        if (szamit_[x] &&
            (figyelt[r] == kNincs || szabalyai_.Hossz(x) < szabalyai_.Hossz(figyelt[r])))
          figyelt[r] = x;
      }
      // A rule whose left side every Z holds adds nothing that Z lacks, and
      // does not hold back the rule that continues it.
      elozo_[r] = a_.szFolytat[r] && feltetel[r - 1];
      feltetel[r] = figyelt[r] != kNincs || elozo_[r];
    }
    figyeloi_.Epit(n_, [&](auto tesz) {
      for (Id r = 0; r < m_; ++r)
        if (figyelt[r] != kNincs) tesz(figyelt[r], r);
    });
    rJel_.assign(m_, 0);
    rPoz_.assign(m_, 0);
    rAllapot_.assign(m_, 0);
    dinJel_.assign(n_, 0);
    dinFej_.assign(n_, kNincs);
  }

  // The lines in the order of their first left side's level, input order
  // within one level: a left side that a chase can reach has its own
  // dependencies proven by then, unless it shares the level.
  Vektor<Id> Rendez(const Vektor<Id>& sorok) const {
    Vektor<Id> kulcs(sorok.size()), kezd(szintDb_ + 2, 0), ki(sorok.size());
    for (size_t s = 0; s < sorok.size(); ++s) {
      const Id r0 = sorok[s];
      Id k = 0;
      for (Id i = a_.NevKezd(r0); i < a_.szNevVeg[r0]; ++i)
        k = std::max(k, szint_[a_.szNevek[i]] + 1);
      kulcs[s] = k;
      ++kezd[k + 1];
    }
    for (Id k = 0; k <= szintDb_; ++k) kezd[k + 1] += kezd[k];
    for (size_t s = 0; s < sorok.size(); ++s) ki[kezd[kulcs[s]]++] = sorok[s];
    return ki;
  }

  // Groups of names that derive each other through dependencies with one
  // left-side name beyond cl(empty) (Tarjan's algorithm, without recursion),
  // and from them the groups that share one Z (see Kozos). Without
  // `c0Ismert`, cl(empty) is empty.
  void EpitCsoportok(bool c0Ismert) {
    if (n_ == 0) return;
    auto alap = [&](Id x) { return c0Ismert && c0_[x]; };
    Csr el;
    {
      // The one left-side name of each rule beyond cl(empty), if it has
      // just one; a line's names are distinct, so counting suffices.
      Vektor<Id> egyetlen(m_, kNincs);
      Vektor<uint8_t> db(m_, 0);
      for (Id r = 0; r < m_; ++r) {
        uint8_t d = a_.szFolytat[r] ? db[r - 1] : 0;
        Id nev = a_.szFolytat[r] ? egyetlen[r - 1] : kNincs;
        for (Id i = a_.NevKezd(r); i < a_.szNevVeg[r] && d < 2; ++i) {
          if (alap(a_.szNevek[i])) continue;
          ++d;
          nev = a_.szNevek[i];
        }
        db[r] = d;
        egyetlen[r] = d == 1 ? nev : kNincs;
      }
      el.Epit(n_, [&](auto tesz) {
        for (Id r = 0; r < m_; ++r) {
          if (egyetlen[r] == kNincs) continue;
          for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i)
            if (!alap(a_.jobbok[i])) tesz(egyetlen[r], a_.jobbok[i]);
        }
      });
    }
    Vektor<Id> csoport;
    const Id csoportDb = Komponensek(
        n_, [&](Id v) { return el.kezd[v]; }, [&](Id v) { return el.kezd[v + 1]; },
        [&](Id, Id e) { return el.elemek[e]; }, csoport);
    // Two names of one sub-schema and one group each bring the other into
    // any Z that holds them: the step of that sub-schema derives it. So the
    // names joined by such pairs share their Z, whatever they start from.
    kozos_.resize(n_);
    for (Id x = 0; x < n_; ++x) kozos_[x] = x;
    Vektor<Id> utolso(csoportDb, kNincs), kepviselo(csoportDb);
    for (Id k = 0; k < k_; ++k) {
      for (Id i = a_.rKezd[k]; i < a_.rKezd[k + 1]; ++i) {
        const Id x = a_.rNevek[i], c = csoport[x];
        if (utolso[c] == k) {
          kozos_[Gyoker(x)] = Gyoker(kepviselo[c]);
        } else {
          utolso[c] = k;
          kepviselo[c] = x;
        }
      }
    }
    kozosJel_.assign(n_, 0);
    for (const Id x : zLista_) kozosJel_[Gyoker(x)] = zKor_;
  }

  Id Gyoker(Id x) {
    while (kozos_[x] != x) x = kozos_[x] = kozos_[kozos_[x]];
    return x;
  }

  // Whether x shares its Z with a name that this line's Z holds.
  bool Kozos(Id x) { return !kozos_.empty() && kozosJel_[Gyoker(x)] == zKor_; }

  bool BenneZ(Id x) const { return alapZ_[x] || zJel_[x] == zKor_; }

  // x joins Z; the sub-schemas that hold it are queued only once firing the
  // proven rules is not enough, since most chases end before a step.
  void HozzaZ(Id x) {
    zJel_[x] = zKor_;
    varo_.push_back(x);
    zLista_.push_back(x);
    zSor_.push_back(x);
    if (!kozos_.empty()) kozosJel_[Gyoker(x)] = zKor_;
  }

  void Sorbaallit() {
    for (const Id x : varo_) {
      if (szint_[x] < kuszob_) continue;
      for (const Id* p = reszsemai_.Eleje(x); p != reszsemai_.Vege(x); ++p) {
        if (sorban_[*p] != zKor_) {
          sorban_[*p] = zKor_;
          munkaSor_.push_back(*p);
          ++szamlalo_.sorba;
        }
      }
    }
    varo_.clear();
  }

  // The dependencies of one line, rules [r0, r1). Their left sides nest, so
  // one Z, grown from each left side to the next, serves them all; the
  // worklist carries over, since what it holds is what may still add to Z.
  bool Sor(Id r0, Id r1) {
    if (++zKor_ == 0) Ujrakezd();
    munkaSor_.clear();
    varo_.clear();
    zLista_.clear();
    zSor_.clear();
    zFej_ = 0;
    dinSzab_.clear();
    dinKov_.clear();
    size_t fej = 0;
    ++szamlalo_.kovetes;
    // A name on a lower level than every right side sought reaches none of
    // them, and neither does anything derived with its help: such names
    // need not join Z, nor their sub-schemas be stepped.
    kuszob_ = kNincs;
    for (Id i = a_.JobbKezd(r0); i < a_.szJobbVeg[r1 - 1]; ++i)
      if (!bizonyitott_[i]) kuszob_ = std::min(kuszob_, szint_[a_.jobbok[i]]);
    fSor_.clear();
    fFej_ = 0;
    fPoz_ = fVeg_ = 0;
    fKov_ = r0;
    for (Id r = r0; r < r1; ++r) {
      akt_ = r;
      for (Id i = a_.NevKezd(r); i < a_.szNevVeg[r]; ++i)
        if (!BenneZ(a_.szNevek[i])) HozzaZ(a_.szNevek[i]);
      for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) {
        if (bizonyitott_[i]) continue;
        if (!Keres(a_.jobbok[i], fej)) return false;
        bizonyitott_[i] = 1;
      }
    }
    return true;
  }

  // Grows Z until it holds j: first by the dependencies proven so far, which
  // hold in every Z that holds their left side, then by steps.
  bool Keres(Id j, size_t& fej) {
    for (;;) {
      if (BenneZ(j) || Kozos(j)) return true;
      if (zFej_ < zSor_.size()) {
        Kiterjeszt(zSor_[zFej_++]);
        continue;
      }
      Sorbaallit();
      if (fej == munkaSor_.size()) return false;
      Lepes(munkaSor_[fej++]);
    }
  }

  // x is in Z: the rules that watch it look at their other names, and
  // those whose whole left side Z now holds add their proven right sides.
  void Kiterjeszt(Id x) {
    ++szamlalo_.kiterjesztes;
    if (!szamit_[x] || szint_[x] < kuszob_) return;
    for (const Id* p = figyeloi_.Eleje(x); p != figyeloi_.Vege(x); ++p) Latogat(*p);
    if (dinJel_[x] != zKor_) return;
    for (Id e = dinFej_[x]; e != kNincs; e = dinKov_[e]) Latogat(dinSzab_[e]);
  }

  void Latogat(Id r) {
    for (;;) {
      ++szamlalo_.zSzabaly;
      if (rJel_[r] != zKor_) {
        rJel_[r] = zKor_;
        rPoz_[r] = a_.NevKezd(r);
        rAllapot_[r] = 0;
      }
      if (rAllapot_[r] & kTuzelt) return;
      if (!(rAllapot_[r] & kSajat)) {
        // Z only grows within a chase: the names passed stay in it.
        for (Id& i = rPoz_[r]; i < a_.szNevVeg[r]; ++i) {
          ++szamlalo_.zSzabaly;
          const Id x = a_.szNevek[i];
          if (szamit_[x] && !BenneZ(x)) {
            Figyel(x, r);
            return;
          }
        }
        rAllapot_[r] |= kSajat;
      }
      // The rule before, once it fires, comes back here.
      if (elozo_[r] && !(rJel_[r - 1] == zKor_ && (rAllapot_[r - 1] & kTuzelt))) return;
      rAllapot_[r] |= kTuzelt;
      for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) {
        const Id j = a_.jobbok[i];
        if (bizonyitott_[i] && szamit_[j] && szint_[j] >= kuszob_ && !BenneZ(j)) HozzaZ(j);
      }
      if (r + 1 >= m_ || !elozo_[r + 1]) return;
      ++r;
    }
  }

  // Rule r waits for x within this chase.
  void Figyel(Id x, Id r) {
    if (dinJel_[x] != zKor_) {
      dinJel_[x] = zKor_;
      dinFej_[x] = kNincs;
    }
    dinSzab_.push_back(r);
    dinKov_.push_back(dinFej_[x]);
    dinFej_[x] = Meret32(dinSzab_.size() - 1);
  }

  // Whether one sub-schema holds the dependency i of rule r (line from r0)
  // whole, left side and right side; then that sub-schema's own closure
  // yields its right side, and no chase is needed. Computed a window at a
  // time, just ahead of the dependency asked about: a verdict often comes
  // long before the last one.
  bool Egesz(Id r0, Id r, Id i) {
    while (i >= egeszKesz_) KeresEgeszben();
    const uint8_t e = egesz_[i - egeszKezd_];
    return e == kIgen || (e == kTalan && EgeszAltalanos(r0, r, a_.jobbok[i]));
  }

  // The lookups go to scattered places of large arrays, so they run over
  // short windows of dependencies, each stage prefetching what the next one
  // reads. Left sides of many names and names of many sub-schemas are left
  // to EgeszAltalanos.
  void KeresEgeszben() {
    egeszKezd_ = egeszKesz_;
    egeszKesz_ = std::min<Id>(egeszKezd_ + kEgeszDb, static_cast<Id>(a_.jobbok.size()));
    egesz_.assign(egeszKesz_ - egeszKezd_, kNem);
    EgeszTartomany(egeszKezd_, egeszKesz_, egeszSzabaly_, egeszSorKezd_, egesz_.data());
  }

  // The verdicts of dependencies [i0, i1) into ki[0 ..), which holds kNem;
  // r is the rule of dependency i0 or one before it, sorKezd the first rule
  // of r's line. Reads only what is built, so ranges may run side by side.
  void EgeszTartomany(Id i0, Id i1, Id& r, Id& sorKezd, uint8_t* ki) const {
    struct Eset {
      Id bal[kMaxBal + 1];
      Id db;     // names in bal, the right side last; 0 when too many
      Id ritka;  // the name held by the fewest sub-schemas
    };
    Eset ablak[kAblak];
    const Id eltol = i0;
    for (; i0 < i1; i0 += kAblak) {
      const Id i2 = std::min<Id>(i0 + kAblak, i1);
      for (Id i = i0; i < i2; ++i) {
        while (a_.szJobbVeg[r] <= i) ++r;
        if (!a_.szFolytat[r]) sorKezd = r;
        Eset& e = ablak[i - i0];
        e.db = 0;
        for (Id q = sorKezd; q <= r && e.db <= kMaxBal; ++q)
          for (Id k = a_.NevKezd(q); k < a_.szNevVeg[q] && e.db <= kMaxBal; ++k)
            e.bal[e.db++] = a_.szNevek[k];
        if (e.db > kMaxBal) {
          e.db = 0;
          ki[i - eltol] = kTalan;
          continue;
        }
        e.bal[e.db++] = a_.jobbok[i];
        for (Id k = 0; k < e.db; ++k) __builtin_prefetch(&reszsemai_.kezd[e.bal[k]]);
      }
      for (Id i = i0; i < i2; ++i) {
        Eset& e = ablak[i - i0];
        if (e.db == 0) continue;
        e.ritka = e.bal[e.db - 1];
        for (Id k = 0; k + 1 < e.db; ++k)
          if (reszsemai_.Hossz(e.bal[k]) < reszsemai_.Hossz(e.ritka)) e.ritka = e.bal[k];
        __builtin_prefetch(reszsemai_.Eleje(e.ritka));
      }
      for (Id i = i0; i < i2; ++i) {
        const Eset& e = ablak[i - i0];
        if (e.db == 0) continue;
        const Id* p = reszsemai_.Eleje(e.ritka);
        for (Id k = 0; k < 2 && p + k != reszsemai_.Vege(e.ritka); ++k)
          __builtin_prefetch(&a_.rKezd[p[k]]);
      }
      for (Id i = i0; i < i2; ++i) {
        const Eset& e = ablak[i - i0];
        if (e.db == 0) continue;
        const Id* p = reszsemai_.Eleje(e.ritka);
        for (Id k = 0; k < 2 && p + k != reszsemai_.Vege(e.ritka); ++k)
          __builtin_prefetch(a_.rNevek.data() + a_.rKezd[p[k]]);
      }
      for (Id i = i0; i < i2; ++i) {
        const Eset& e = ablak[i - i0];
        if (e.db != 0) ki[i - eltol] = Egeszben(e);
      }
    }
  }

  // On a large input, every verdict of the window test up front, on up to
  // kEgeszSzalak processors: its lookups are cache misses, and each
  // processor has its own to wait on.
  void EgeszElore() {
    const Id db = static_cast<Id>(a_.jobbok.size());
    const size_t darabok = (db + kEgeszDarab - 1) / kEgeszDarab;
    const size_t szalak = std::min({kEgeszSzalak, darabok, Processzorok()});
    if (szalak < 2) return;
    egesz_.assign(db, kNem);
    // Where each piece starts: its first dependency's rule, and that rule's
    // line. The pieces go out one at a time, so that a slow processor holds
    // up no more than one of them.
    Vektor<std::pair<Id, Id>> kezdet(darabok);
    for (Id d = 0, r = 0, sorKezd = 0; d < darabok; ++d) {
      while (a_.szJobbVeg[r] <= d * kEgeszDarab)
        if (!a_.szFolytat[++r]) sorKezd = r;
      kezdet[d] = {r, sorKezd};
    }
    Darabonkent(darabok, [&](size_t d) {
      const Id i0 = static_cast<Id>(d * kEgeszDarab);
      const Id i1 = std::min<Id>(db, i0 + kEgeszDarab);
      Id r = kezdet[d].first, sorKezd = kezdet[d].second;
      EgeszTartomany(i0, i1, r, sorKezd, egesz_.data() + i0);
    });
    egeszKezd_ = 0;
    egeszKesz_ = db;
  }

  template <typename Eset>
  uint8_t Egeszben(const Eset& e) const {
    Id jeloltek = 0;
    for (const Id* p = reszsemai_.Eleje(e.ritka); p != reszsemai_.Vege(e.ritka); ++p) {
      if (++jeloltek > kMaxJelolt) return kTalan;
      const Id* eleje = a_.rNevek.data() + a_.rKezd[*p];
      const Id* vege = a_.rNevek.data() + a_.rKezd[*p + 1];
      bool mind = true;
      for (Id k = 0; k < e.db && mind; ++k) mind = std::binary_search(eleje, vege, e.bal[k]);
      if (mind) return kIgen;
    }
    return kNem;
  }

  bool Tartalmaz(Id k, Id x) {
    ++szamlalo_.egeszNev;
    return std::binary_search(a_.rNevek.data() + a_.rKezd[k], a_.rNevek.data() + a_.rKezd[k + 1],
                              x);
  }

  // The held-whole test for any left side: the sub-schemas that hold the
  // whole left side of rule r, kept per line and narrowed as the line's left
  // side grows, so that a line costs its candidates once, not once per
  // dependency. Asked in input order.
  bool EgeszAltalanos(Id r0, Id r, Id j) {
    if (jeloltSor_ != r0 || jeloltSzabaly_ > r) {
      bool tart = false;
      if (Kozvetlen(r0, r, j, tart)) return tart;
      Id ritka = kNincs;
      for (Id q = r0; q <= r; ++q)
        for (Id i = a_.NevKezd(q); i < a_.szNevVeg[q]; ++i)
          if (ritka == kNincs || reszsemai_.Hossz(a_.szNevek[i]) < reszsemai_.Hossz(ritka))
            ritka = a_.szNevek[i];
      if (ritka == kNincs) return reszsemai_.Hossz(j) > 0;
      jelolt_.assign(reszsemai_.Eleje(ritka), reszsemai_.Vege(ritka));
      Valtozott();
      for (Id q = r0; q <= r; ++q) Szukit(q);
      jeloltSor_ = r0;
    } else {
      while (jeloltSzabaly_ < r) Szukit(++jeloltSzabaly_);
    }
    jeloltSzabaly_ = r;
    if (jelolt_.empty()) return false;
    if (reszsemai_.Hossz(j) < jelolt_.size()) {
      // Few sub-schemas hold j: look them up among the marked candidates.
      if (jeloltJel_.empty()) jeloltJel_.assign(k_, kNincs);
      if (jeloltKor_ != jeloltValtozat_) {
        szamlalo_.egeszNev += jelolt_.size();
        for (const Id k : jelolt_) jeloltJel_[k] = jeloltValtozat_;
        jeloltKor_ = jeloltValtozat_;
      }
      for (const Id* p = reszsemai_.Eleje(j); p != reszsemai_.Vege(j); ++p) {
        ++szamlalo_.egeszNev;
        if (jeloltJel_[*p] == jeloltValtozat_) return true;
      }
      return false;
    }
    for (const Id k : jelolt_)
      if (Tartalmaz(k, j)) return true;
    return false;
  }

  // Before a line's candidates are built: the few sub-schemas of its right
  // side j are tested directly against the left side so far, while what
  // such tests have cost the line, this one included, stays within what
  // building the candidates now would cost (every sub-schema of the rarest
  // left name, each name looked up). So a line pays at most twice what the
  // candidates alone would, and lines that share a wide left side held by
  // many sub-schemas, each with its own right side, pay only their own.
  // False when the candidates are due.
  bool Kozvetlen(Id r0, Id r, Id j, bool& tart) {
    if (kozvSor_ != r0 || kozvSzabaly_ > r) {
      kozvSor_ = r0;
      kozvSzabaly_ = r0;
      kozvBal_ = 0;
      kozvRitka_ = kNincs;
      kozvKoltes_ = 0;
      KozvetlenBe(r0);
    }
    while (kozvSzabaly_ < r) KozvetlenBe(++kozvSzabaly_);
    if (kozvBal_ == 0) return false;
    const uint64_t ar = uint64_t{reszsemai_.Hossz(j)} * kozvBal_;
    if (kozvKoltes_ + ar > uint64_t{kozvRitka_} * kozvBal_) return false;
    kozvKoltes_ += ar;
    tart = false;
    for (const Id* p = reszsemai_.Eleje(j); p != reszsemai_.Vege(j) && !tart; ++p) {
      tart = true;
      for (Id q = r0; q <= r && tart; ++q)
        for (Id i = a_.NevKezd(q); i < a_.szNevVeg[q] && tart; ++i)
          tart = Tartalmaz(*p, a_.szNevek[i]);
    }
    return true;
  }

  void KozvetlenBe(Id q) {
    for (Id i = a_.NevKezd(q); i < a_.szNevVeg[q]; ++i) {
      ++kozvBal_;
      kozvRitka_ = std::min(kozvRitka_, reszsemai_.Hossz(a_.szNevek[i]));
    }
  }

  // Keeps the candidates that hold the names that rule q adds.
  void Szukit(Id q) {
    if (a_.NevKezd(q) == a_.szNevVeg[q]) return;
    size_t marad = 0;
    for (const Id k : jelolt_) {
      bool mind = true;
      for (Id i = a_.NevKezd(q); i < a_.szNevVeg[q] && mind; ++i)
        mind = Tartalmaz(k, a_.szNevek[i]);
      if (mind) jelolt_[marad++] = k;
    }
    jelolt_.resize(marad);
    Valtozott();
  }

  // The marks of the candidates are stale from here on.
  void Valtozott() {
    if (++jeloltValtozat_ == kNincs) {
      szamlalo_.torles += jeloltJel_.size();
      std::fill(jeloltJel_.begin(), jeloltJel_.end(), kNincs);
      jeloltValtozat_ = 0;
      jeloltKor_ = kNincs;
    }
  }

  // Sub-schema k adds cl(Z & k) & k to Z.
  void Lepes(Id k) {
    ++szamlalo_.lepes;
    szamlalo_.lepesNev += a_.rKezd[k + 1] - a_.rKezd[k];
    S_.clear();
    T_.clear();
    for (Id i = a_.rKezd[k]; i < a_.rKezd[k + 1]; ++i) {
      const Id x = a_.rNevek[i];
      (BenneZ(x) ? S_ : T_).push_back(x);
    }
    uj_.clear();
    if (T_.empty()) {
      sorban_[k] = 0;
      return;
    }
    // Names that share Z with one that Z holds join at once; they come from
    // elsewhere, so k must be looked at again with them.
    size_t marad = 0;
    for (const Id t : T_) {
      if (Kozos(t))
        uj_.push_back(t);
      else
        T_[marad++] = t;
    }
    T_.resize(marad);
    const bool kivulrol = !uj_.empty();
    if (!T_.empty() && !S_.empty() && !kivulrol) {
      // Only names that some rule derives, on no higher level than S's
      // highest, and within cl_F(X) once that is whole, can come out of
      // cl(S): the closure stops when it has them.
      Id felso = 0;
      for (const Id s : S_) felso = std::max(felso, szint_[s]);
      const bool felsoKesz = FelsoLep(0);
      marad = 0;
      for (const Id t : T_)
        if (derivalhato_[t] && szint_[t] <= felso && szint_[t] >= kuszob_ &&
            (!felsoKesz || Felso(t)))
          T_[marad++] = t;
      T_.resize(marad);
      if (!T_.empty()) Lezar(felsoKesz);
    }
    // What k's own closure added must not put it back on the worklist.
    for (const Id x : uj_) HozzaZ(x);
    Sorbaallit();
    sorban_[k] = 0;
    if (kivulrol) {
      sorban_[k] = zKor_;
      munkaSor_.push_back(k);
    }
  }

  // cl(S_) under all rules, stopping once every name of T_ is derived; the
  // names of T_ derived go to uj_. Unless `felsoKesz`, cl_F(X) is grown
  // beside it by as much work as it does, and once that is whole, the names
  // of T_ outside it are no longer waited for.
  void Lezar(bool felsoKesz) {
    if (lJel_.empty()) {
      lJel_.assign(n_, 0);
      cel_.assign(n_, 0);
      szJel_.assign(m_, 0);
      db_.assign(m_, 0);
    }
    if (++lKor_ == 0) {
      szamlalo_.torles += lJel_.size() + cel_.size() + szJel_.size();
      std::fill(lJel_.begin(), lJel_.end(), 0);
      std::fill(cel_.begin(), cel_.end(), 0);
      std::fill(szJel_.begin(), szJel_.end(), 0);
      lKor_ = 1;
    }
    size_t marad = T_.size();
    for (const Id t : T_) cel_[t] = lKor_;
    sor_.clear();
    for (const Id s : S_) {
      if (!c0_[s] && lJel_[s] != lKor_) {
        lJel_[s] = lKor_;
        sor_.push_back(s);
      }
    }
    auto csokkent = [&](Id r) {
      ++szamlalo_.lezarSzabaly;
      if (szJel_[r] != lKor_) {
        szJel_[r] = lKor_;
        db_[r] = alapDb_[r];
      }
      return --db_[r] == 0;
    };
    auto tuzel = [&](Id r) {
      for (;;) {
        for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) {
          const Id j = a_.jobbok[i];
          if (c0_[j] || lJel_[j] == lKor_) continue;
          lJel_[j] = lKor_;
          sor_.push_back(j);
          if (cel_[j] == lKor_) {
            uj_.push_back(j);
            --marad;
          }
        }
        if (r + 1 < m_ && a_.szFolytat[r + 1] && csokkent(r + 1)) {
          ++r;
          continue;
        }
        return;
      }
    };
    for (size_t h = 0; h < sor_.size() && marad > 0; ++h) {
      const uint64_t elotte = szamlalo_.lezarSzabaly;
      const Id x = sor_[h];
      for (const Id* p = szabalyai_.Eleje(x); p != szabalyai_.Vege(x) && marad > 0; ++p)
        if (csokkent(*p)) tuzel(*p);
      if (felsoKesz || marad == 0 || !FelsoLep(szamlalo_.lezarSzabaly - elotte + 1)) continue;
      felsoKesz = true;
      for (const Id t : T_) {
        if (cel_[t] == lKor_ && lJel_[t] != lKor_ && !Felso(t)) {
          cel_[t] = 0;
          --marad;
        }
      }
    }
  }

  // Whether t lies in cl_F(X) as grown so far, X the left side of the line
  // up to the rule sought.
  bool Felso(Id t) const { return c0_[t] || fJel_[t] == zKor_; }

  // Grows cl_F(X), one closure per line that continues as the line's left
  // side grows, by up to `keret` rule counters lowered (a rule that fires
  // may take a few more); true once it is whole. Z lies within it: each
  // step adds part of a closure of Z, each proven rule lies in F+.
  bool FelsoLep(uint64_t keret) {
    if (fJel_.empty()) {
      fJel_.assign(n_, 0);
      fSzJel_.assign(m_, 0);
      fDb_.assign(m_, 0);
    }
    auto be = [&](Id x) {
      if (c0_[x] || fJel_[x] == zKor_) return;
      fJel_[x] = zKor_;
      fSor_.push_back(x);
    };
    for (; fKov_ <= akt_; ++fKov_)
      for (Id i = a_.NevKezd(fKov_); i < a_.szNevVeg[fKov_]; ++i) be(a_.szNevek[i]);
    auto csokkent = [&](Id r) {
      ++szamlalo_.lezarSzabaly;
      if (fSzJel_[r] != zKor_) {
        fSzJel_[r] = zKor_;
        fDb_[r] = alapDb_[r];
      }
      return --fDb_[r] == 0;
    };
    for (;;) {
      if (fPoz_ == fVeg_) {
        if (fFej_ == fSor_.size()) return true;
        const Id x = fSor_[fFej_++];
        fPoz_ = szabalyai_.kezd[x];
        fVeg_ = szabalyai_.kezd[x + 1];
        continue;
      }
      if (keret == 0) return false;
      --keret;
      for (Id r = szabalyai_.elemek[fPoz_++]; csokkent(r); ++r) {
        for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) be(a_.jobbok[i]);
        if (r + 1 >= m_ || !a_.szFolytat[r + 1]) break;
      }
    }
  }

  void Ujrakezd() {
    szamlalo_.torles += zJel_.size() + sorban_.size() + kozosJel_.size() + rJel_.size() +
                        dinJel_.size() + fJel_.size() + fSzJel_.size();
    std::fill(fJel_.begin(), fJel_.end(), 0);
    std::fill(fSzJel_.begin(), fSzJel_.end(), 0);
    std::fill(zJel_.begin(), zJel_.end(), 0);
    std::fill(sorban_.begin(), sorban_.end(), 0);
    std::fill(kozosJel_.begin(), kozosJel_.end(), 0);
    std::fill(rJel_.begin(), rJel_.end(), 0);
    std::fill(dinJel_.begin(), dinJel_.end(), 0);
    zKor_ = 1;
  }

  static constexpr Id kRovidBal = 16;
  static constexpr Id kMaxBal = 8, kMaxJelolt = 16, kAblak = 16, kEgeszDb = 1024;
  static constexpr size_t kEgeszSzalak = 8;
  static constexpr Id kEgeszDarab = 16 * kEgeszDb;
  static constexpr Id kSorDarab = 1 << 16;               // rules per piece of the test in order
  static constexpr size_t kElerhetetlenKeret = 1 << 12;  // names looked at
  static constexpr uint8_t kNem = 0, kIgen = 1, kTalan = 2;

  Csr* elore_;
  Vektor<std::pair<Id, Id>> hatarok_;  // see Darabok
  const Sema::Adat& a_;
  const Id n_, m_, k_;
  Sema::Munka& szamlalo_;
  // Per dependency in [egeszKezd_, egeszKesz_): kIgen when a sub-schema
  // holds it, kTalan when the window could not tell.
  Vektor<uint8_t> egesz_;
  Id egeszKezd_ = 0, egeszKesz_ = 0, egeszSzabaly_ = 0, egeszSorKezd_ = 0;
  // The sub-schemas that hold the left side of rule jeloltSzabaly_ of the
  // line from jeloltSor_; jeloltJel_ marks them by jeloltValtozat_.
  Vektor<Id> jelolt_, jeloltJel_;
  Id jeloltSor_ = kNincs, jeloltSzabaly_ = 0, jeloltValtozat_ = 0, jeloltKor_ = kNincs;
  // The direct tests of the line from kozvSor_, up to rule kozvSzabaly_: its
  // left-side names, the fewest sub-schemas that one of them has, and the
  // lookups spent.
  Id kozvSor_ = kNincs, kozvSzabaly_ = 0, kozvBal_ = 0, kozvRitka_ = kNincs;
  uint64_t kozvKoltes_ = 0;

  Csr szabalyai_;          // name -> rules that wait for it
  Csr reszsemai_;          // name -> sub-schemas that hold it
  Vektor<Id> alapDb_;      // per rule: names missing beyond cl(empty)
  Vektor<uint8_t> c0_;     // per name: in cl(empty)
  Vektor<uint8_t> alapZ_;  // per name: in Z whatever the start
  bool vanAlapZ_ = false;  // some name is
  Vektor<Id> kozos_;       // per name: union-find of the names that share Z
  Vektor<Id> kozosJel_;    // per root: the line whose Z holds one of them

  // Per dependency: shown preserved. Such a dependency holds in every Z
  // that holds its left side, so later chases fire it like a rule on Z.
  Vektor<uint8_t> bizonyitott_;
  Vektor<Id> szint_;  // per name: its component's level
  Id szintDb_ = 0;
  Id kuszob_ = 0;                // the lowest level that can still help this chase
  Vektor<uint8_t> derivalhato_;  // per name: the right side of some rule
  Vektor<uint8_t> szamit_;       // per name: counted when firing on Z
  // Firing on Z: per rule, whether it waits for the rule before it, and
  // within a chase (rJel_) the next own name to look at and its state;
  // per name, the rules that watch it for good and within a chase.
  Csr figyeloi_;
  Vektor<uint8_t> elozo_, rAllapot_;
  Vektor<Id> rJel_, rPoz_, dinJel_, dinFej_, dinSzab_, dinKov_;
  static constexpr uint8_t kSajat = 1, kTuzelt = 2;

  Vektor<Id> zJel_, sorban_, munkaSor_, varo_, zLista_, zSor_;
  size_t zFej_ = 0;
  Id zKor_ = 0;

  Vektor<Id> lJel_, cel_, szJel_, db_, sor_;
  Id lKor_ = 0;

  // cl_F(X) of the line chased, stamped by zKor_: its names (fJel_), in the
  // order found (fSor_, walked up to fFej_, the rules of the name before it
  // up to fPoz_ of fVeg_), the counters of its rules, the next rule whose
  // left side it takes in, and the rule sought.
  Vektor<Id> fJel_, fSzJel_, fDb_, fSor_;
  size_t fFej_ = 0;
  Id fPoz_ = 0, fVeg_ = 0, fKov_ = 0, akt_ = 0;

  Vektor<Id> S_, T_, uj_;
};

}  // namespace

bool Sema::Megorzi() {
  adat_->Befejez();
  adat_->Vonal(Adat::kUjSor);
  // From here on only the ids count; the names themselves can go.
  adat_->nevDb = adat_->NevDb();
  adat_->nevek.Elenged();
  munka_ = Munka{};
  adat_->EloreVar();
  Csr* elore = adat_->elore && adat_->elore->ok ? &adat_->elore->csr : nullptr;
  return Dontes(*adat_, munka_, elore).Megorzi();
}

}  // namespace fuggoseg
