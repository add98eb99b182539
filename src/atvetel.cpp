/*
 * Takes in names and line marks in order and turns them into the flat lists of sub-schemas and
 * rules. Entries gather in a batch cut into sub-batches; Felold looks up the names of a sub-batch
 * together, then replays its entries. This runs on the caller's thread, or on a second one fed
 * through a ring of batches, while a Csatorna takes whole lines instead. In the ring, fej counts
 * batches handed over and farok batches done, each written by one side. Vegez must come last, as
 * it closes the open line and releases the name table.
 */
#include "atvetel.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <exception>
#include <mutex>
#include <new>
#include <utility>

#include "beolvaso.h"
#include "szal.h"

namespace fuggoseg {

inline Sema::Adat::~Adat() {
  // The pipeline's last thread may start the early index.
  csatorna.reset();
  // The ring's thread can start the index too, through Vonal, so it also has to end before the
  // wait.
  Megall();
  EloreVar();
}

// The names come with their ids, so neither the table nor the repeat check of Alkalmaz is used
// here.
inline void Sema::Adat::Atvesz(const Atadott* e, size_t db, size_t nevDb_) {
  csatornaNevek = nevDb_;
  for (size_t i = 0; i < db; ++i) {
    const Fajta f = static_cast<Fajta>(e[i].fajta);
    if (f >= kUjReszsema)
      Vonal(f);
    else
      Felvesz(f, e[i].id);
  }
}

inline void Sema::Adat::EloreIndit() {
  // Set before the attempt, so a failed start is not tried again at every line; Vegez then returns
  // null.
  eloreVolt = true;
  try {
    elore.reset(new Elore{this, Meret32(NevDb()), {}, false});
  } catch (const std::bad_alloc&) {
    return;
  }
  eloreFut = SzalInditas(eloreSzal, &Elore::Fut, elore.get());
  if (!eloreFut) elore.reset();
}

inline void Sema::Adat::EloreVar() {
  if (!eloreFut) return;
  ::pthread_join(eloreSzal, nullptr);
  eloreFut = false;
}

inline void Sema::Adat::EloreElvet() {
  EloreVar();
  elore.reset();
}

inline bool Sema::Adat::Parhuzamosan() {
  // Entries already in b would be left behind when b moves to the first slot, hence the refusal.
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

inline void* Sema::Adat::Indit(void* adat) {
  static_cast<Adat*>(adat)->Szal();
  return nullptr;
}

inline void Sema::Adat::Megall() {
  if (!fut) return;
  // The thread still works off what was handed over: it leaves only once the ring is empty.
  vege = true;
  Ebreszt(alszikSzal);
  ::pthread_join(szal, nullptr);
  fut = false;
}

inline void Sema::Adat::Ebreszt(std::atomic<bool>& alszik) {
  if (alszik.load()) {
    std::lock_guard<std::mutex> z(mutex);
    ebreszto.notify_all();
  }
}

inline void Sema::Adat::Szal() {
  for (;;) {
    uint64_t f = farok.load(std::memory_order_relaxed);
    Var(alszikSzal, [&] { return fej.load() != f || vege.load(); });
    if (fej.load() == f) return;  // vege, and nothing left
    Kotet& k = *gyuru[f % kGyuru];
    // After a failure the remaining batches are emptied unread, but farok keeps moving, or the
    // caller would wait forever in Atad or Bevar.
    if (!hiba) {
      size_t al = 0;
      try {
        Felold(k, al);
      } catch (...) {
        hiba = std::current_exception();
        // Felold advances al by reference, so it still names the sub-batch that threw.
        hibaJel = k.alJel[al];
      }
    }
    Urit(k);
    farok.store(f + 1);
    Ebreszt(alszikHivo);
  }
}

// Once farok has caught up, the second thread's writes are visible, so hiba and the lists can be
// read without a lock.
inline void Sema::Adat::Bevar() {
  const uint64_t f = fej.load(std::memory_order_relaxed);
  Var(alszikHivo, [&] { return farok.load() == f; });
}

inline void Sema::Adat::Atad() {
  const uint64_t f = fej.load(std::memory_order_relaxed) + 1;
  // Slot f % kGyuru must be done with. If kGyuru were 4 and f 4, farok must reach 1 to free slot
  // 0; with farok at 3, szabad becomes 3 and the next two calls need no look.
  if (szabad == 0) {
    // Looked at only when the slots known to be free are used up.
    Var(alszikHivo, [&] { return f - farok.load() < kGyuru; });
    szabad = kGyuru - (f - farok.load());
  }
  --szabad;
  Kotet* kov = gyuru[f % kGyuru].get();
  // The open tail moves to the next slot with its ends rebased: for ends 3, 5, 9 and alKezd 2,
  // bajt0 is 5 and the moved entry ends at 4.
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
  // From this store on the batch belongs to the second thread, so it is cut to its closed part
  // before.
  fej.store(f);
  Ebreszt(alszikSzal);
  b = kov;
}

inline void Sema::Adat::Nev(Fajta f, std::string_view nev) {
  // Kiurit keeps the order of entries and, with a ring, waits until the second thread has left the
  // table and the lists alone.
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

inline void Sema::Adat::Sorba(Fajta f) {
  b->veg[b->db] = static_cast<uint32_t>(b->meret);
  b->fajta[b->db] = f;
  ++b->db;
  // The name limit matches the room in Felold's arrays; the entry limit also closes runs made
  // mostly of line marks.
  if (b->db - b->alKezd == 2 * NevTar::kKotet || b->alNevDb == NevTar::kKotet) {
    Lezar();
    if (!gyuru)
      Kiurit();
    else if (b->Tele())
      Atad();
  }
}

inline void Sema::Adat::Lezar() {
  b->alVeg[b->alDb] = b->db;
  // One mark serves the whole sub-batch, the latest at closing, so a failure is located no finer
  // than that.
  b->alJel[b->alDb] = jel;
  ++b->alDb;
  b->alKezd = b->db;
  b->alNevDb = 0;
}

inline void Sema::Adat::Kiurit() {
  if (b->db != b->alKezd) Lezar();
  if (gyuru) {
    if (b->alDb != 0) Atad();
    Bevar();
    // Brings the second thread's failure to the caller's thread.
    if (hiba) std::rethrow_exception(hiba);
    return;
  }
  size_t al = 0;
  Felold(*b, al);
  Urit(*b);
}

inline void Sema::Adat::Felold(Kotet& k, size_t& al) {
  std::string_view* nevek_ = feloldNevek;
  NevTar::Hely* hely[NevTar::kKotet];
  for (size_t e0 = 0; al < k.alDb; e0 = k.alVeg[al++]) {
    const size_t e1 = k.alVeg[al];
    size_t db = 0;
    // An entry starts where the one before it ends, across sub-batches too; line marks add no
    // bytes.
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

inline void Sema::Adat::Befejez() {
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

inline void Sema::Adat::Alkalmaz(Fajta f, NevTar::Hely& r) {
  if (f == kJobb) {
    // Right sides are not checked for repeats; other names are stamped with the line's number, so
    // A,B,A adds just A and B.
    UjJobb(r.id);
  } else if (r.jel != sorSzam) {
    r.jel = sorSzam;
    Felvesz(f, r.id);
  }
}

inline void Sema::Adat::Felvesz(Fajta f, Id id) {
  if (f == kJobb) {
    UjJobb(id);
    return;
  }
  // A late sub-schema makes the early index stale; it is joined and dropped before the list
  // changes.
  if (f == kReszsema && eloreVolt) EloreElvet();
  (f == kReszsema ? rNevek : szNevek).push_back(id);
}

inline void Sema::Adat::UjJobb(Id id) {
  const Id nevVeg = Meret32(szNevek.size());
  // A rule opens when left names were added since the last one. Left A, right B, C, left D, right
  // E gives name ends 1, 2, right ends 2, 3 and continuation flags 0, 1.
  if (!sorbanSzabaly || szNevVeg.back() != nevVeg) {
    szNevVeg.push_back(nevVeg);
    szJobbVeg.push_back(Meret32(jobbok.size()));
    szFolytat.push_back(sorbanSzabaly ? 1 : 0);
    sorbanSzabaly = true;
  }
  jobbok.push_back(id);
  szJobbVeg.back() = Meret32(jobbok.size());
}

inline void Sema::Adat::Vonal(Fajta f) {
  if (f == kUjReszsema && eloreVolt) EloreElvet();
  ZarReszsema();
  // The first dependency line suggests that the sub-schemas are complete; ZarReszsema has just
  // closed the last one.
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

inline void Sema::Adat::ZarReszsema() {
  if (!rNyitott) return;
  // Sorts the last sub-schema alone; one without names becomes an empty range.
  std::sort(rNevek.begin() + rKezd.back(), rNevek.end());
  rKezd.push_back(Meret32(rNevek.size()));
  rNyitott = false;
}

Csr* Sema::Adat::Vegez() {
  Befejez();
  // Closes a sub-schema still open and drops left names that got no right side. It may also start
  // the index, so EloreVar follows.
  Vonal(kUjSor);
  nevDb = NevDb();
  nevek.Elenged();
  EloreVar();
  // The index stays owned by elore; null means it was not started, was dropped or failed.
  return elore && elore->ok ? &elore->csr : nullptr;
}

Sema::Sema() : adat_(new Adat) {}
Sema::~Sema() = default;

// Inputs of the usual shapes hold a new name per 30 to 50 bytes; more
// would cost a table at most the input's size.
// The lists are reserved for a name per 8 bytes: room never touched costs
// no memory, and growing by copies would fault in their pages twice.
void Sema::Varhato(size_t bajtok) {
  // Soronkent passes this on, so the estimate has to be given before it.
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

bool Sema::Parhuzamosan() { return Processzorok() >= 2 && adat_->Parhuzamosan(); }

void Sema::Jelol(uint64_t hely) { adat_->jel = hely; }

bool Sema::Soronkent() {
  Adat& a = *adat_;
  // Possible only before the first entry, since earlier ones would bypass the pipeline.
  if (a.gyuru || a.csatorna || a.b->db != 0 || a.sorSzam != 0) return false;
  a.csatorna = Csatorna::Indit(a, a.varhatoBajt);
  a.soronkent = a.csatorna != nullptr;
  return a.soronkent;
}

void Sema::ReszsemaSor(std::string_view sor) {
  if (adat_->csatorna) {
    // The mark travels with the line, so Jelol must be called first.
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
  // Kept in adat_ so that the returned pointer outlives the call; nothing is thrown here.
  adat_->kudarc = {adat_->hibaJel, adat_->hiba};
  return &adat_->kudarc;
}

}  // namespace fuggoseg
