// The pipeline. One thread interning every name in order is bound by the
// table's cache misses, about one per name, and the reading thread by the
// parsing; both are spread here. The reader fills blocks of whole lines;
// any parser takes the next block and splits it into events (a line starts,
// a name), routing each name by the top bits of its hash to one of the
// tables. Each table's thread takes every block in turn and resolves its
// own names, stamping them with their line as the single table does, and
// telling which name it sees first. Ids then come from the numbering
// thread, which walks each block's events in order and gives the next id to
// each name seen first: a name's id is its rank of first sight, as with one
// table; a last thread hands the numbered names on. The blocks go round a
// ring; a block's slot is free again once it is handed on. A line longer
// than a block is split into names by the reader, into blocks of its own.
#include "csatorna.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "beolvaso.h"
#include "szal.h"

namespace fuggoseg {
namespace {

constexpr size_t kTarak = 4;  // one per value of the hash's top two bits
constexpr size_t kElemzok = 3;
constexpr size_t kRekeszek = 8;  // blocks in the ring
constexpr size_t kRekeszBajt = size_t{1} << 18;
constexpr uint64_t kKulon = uint64_t{1} << 63;  // the name lies in the block's `kulon`

inline void Pihen() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

// The padding is that of the counters and of each thread's own fields, each
// on a cache line of its own.
struct Csatorna::Allapot {  // NOLINT(clang-analyzer-optin.performance.Padding)
  struct Rekesz {           // NOLINT(clang-analyzer-optin.performance.Padding)
    // The reader's: the lines, back to back, and where each ends.
    Puffer bajtok;
    std::vector<size_t> sorVeg;
    std::vector<uint8_t> sorReszsema;
    Id sorKezd = 0;    // the stamp of its first line
    uint64_t jel = 0;  // the caller's position after its last line
    // Set when the reader split a line too long for one block itself: then
    // bajtok holds names, and the events below are the reader's.
    bool felosztott = false;
    // The parser's: an event per line start and per name.
    std::string kulon;              // names that a ">" split, gathered
    std::vector<uint64_t> nevKezd;  // in bajtok, or kKulon | in kulon
    std::vector<size_t> nevHossz;
    std::vector<uint32_t> esSor;  // the event's line in the block
    std::vector<uint8_t> fajta, tar;
    std::vector<uint32_t> tarEsemenyei[kTarak];
    std::exception_ptr elemzesHiba;
    // The tables': each name's id in its table, and 1 when first seen
    // there, 2 when its line named it already.
    std::vector<Id> helyiId;
    std::vector<uint8_t> jelzo;
    std::exception_ptr tarHiba[kTarak];
    // The numbering's: what goes on, and the names there are after it.
    std::unique_ptr<Atadott[]> ki;
    size_t kiDb = 0, kiHely = 0;
    size_t nevekUtana = 0;
    std::exception_ptr szamHiba;
    // Its number + 1 once parsed; the tables done with it; its number + 1
    // once numbered.
    alignas(64) std::atomic<uint64_t> elemezve{0};
    alignas(64) std::atomic<uint32_t> tarKesz{0};
    alignas(64) std::atomic<uint64_t> szamozva{0};

    std::string_view Nev(size_t e) const {
      const uint64_t k = nevKezd[e];
      const char* p = (k & kKulon) != 0 ? kulon.data() + (k & ~kKulon) : bajtok.Nezet().data() + k;
      return {p, nevHossz[e]};
    }
  };

  explicit Allapot(Nyelo& n) : nyelo(n) {}

  Nyelo& nyelo;
  Rekesz rekeszek[kRekeszek];
  // Each thread's own fields on cache lines of their own: a line that the
  // reader and a table both write would pass between them at every name.
  struct alignas(64) Tar_ {
    NevTar nevek;
    Id latott = 0;  // the names it has seen
  };
  Tar_ tarak[kTarak];

  // The reader's.
  alignas(64) Rekesz* nyitott = &rekeszek[0];
  uint64_t jelek[kRekeszek] = {};  // each handed-over block's position
  Id sorSzam = 0;
  uint64_t szabadRekesz = kRekeszek - 1;  // blocks it may fill without looking

  // The numbering thread's.
  alignas(64) std::vector<Id> szamok[kTarak];  // a table's id -> the id
  size_t nevek = 0;

  alignas(64) std::atomic<uint64_t> kiadva{0};     // blocks handed over
  alignas(64) std::atomic<uint64_t> elemzoKov{0};  // the next block to parse
  alignas(64) std::atomic<uint64_t> kesz{0};       // blocks handed on, their slots free
  std::atomic<bool> vege{false};
  std::atomic<bool> hibaVan{false};
  Kudarc kudarc;  // written before hibaVan

  // Where the threads of one kind sleep: each is woken only by those whose
  // work it waits for, as waking all at every step cost more than the steps.
  struct Kapu {
    alignas(64) std::atomic<int> alvok{0};
    std::mutex mutex;
    std::condition_variable ebreszto;
  };
  Kapu olvasoKapu, elemzoKapu, tarKapu, szamozoKapu, atadoKapu;

  std::vector<pthread_t> szalak;

  // Waits until `kesz` holds, spinning a while first: a block takes well
  // under a millisecond, and falling asleep costs as much.
  template <typename Felt>
  static void Var(Kapu& k, Felt kesz_) {
    for (int i = 0; i < 2000; ++i) {
      if (kesz_()) return;
      Pihen();
    }
    std::unique_lock<std::mutex> z(k.mutex);
    k.alvok.fetch_add(1);
    k.ebreszto.wait(z, kesz_);
    k.alvok.fetch_sub(1);
  }

  static void Ebreszt(Kapu& k) {
    if (k.alvok.load() != 0) {
      std::lock_guard<std::mutex> z(k.mutex);
      k.ebreszto.notify_all();
    }
  }

  // --- the reader ---

  void Kiad() {
    const uint64_t n = kiadva.load(std::memory_order_relaxed);
    jelek[n % kRekeszek] = nyitott->jel;
    kiadva.store(n + 1);
    Ebreszt(elemzoKapu);
    if (szabadRekesz == 0) {
      Var(olvasoKapu, [&] { return n + 1 - kesz.load() < kRekeszek; });
      szabadRekesz = kRekeszek - (n + 1 - kesz.load());
    }
    --szabadRekesz;
    nyitott = &rekeszek[(n + 1) % kRekeszek];
    nyitott->bajtok.Urit();
    nyitott->sorVeg.clear();
    nyitott->sorReszsema.clear();
    nyitott->felosztott = false;
  }

  bool Ures() const { return nyitott->sorVeg.empty() && !nyitott->felosztott; }

  void Kiurit() {
    if (!Ures()) Kiad();
    const uint64_t n = kiadva.load(std::memory_order_relaxed);
    Var(olvasoKapu, [&] { return kesz.load() == n; });
    szabadRekesz = kRekeszek - 1;
  }

  // A line longer than a block is split here, into blocks of its names, so
  // that what is held of it at a time stays within a few blocks, however
  // long it is; its names keep their line.
  void Feloszt(bool reszsema, std::string_view sor, uint64_t jel) {
    if (!Ures()) Kiad();
    auto kezd = [&] {
      Rekesz& r = *nyitott;
      r.felosztott = true;
      r.sorKezd = sorSzam;
      r.jel = jel;
      r.nevKezd.clear();
      r.nevHossz.clear();
      r.esSor.clear();
      r.fajta.clear();
    };
    auto esemeny = [&](Esemeny f, std::string_view n) {
      Rekesz& r = *nyitott;
      r.fajta.push_back(f);
      r.nevKezd.push_back(r.bajtok.Nezet().size());
      r.nevHossz.push_back(n.size());
      r.esSor.push_back(0);
      r.bajtok.Hozzafuz(n.data(), n.size());
    };
    auto nev = [&](Esemeny f, std::string_view n) {
      if (nyitott->bajtok.Nezet().size() >= kRekeszBajt) {
        Kiad();
        kezd();
      }
      esemeny(f, n);
    };
    kezd();
    esemeny(reszsema ? kUjReszsema : kUjSor, {});
    if (reszsema)
      BontAttribs(sor, [&](std::string_view n) { nev(kReszsemaNev, n); });
    else
      BontFs(
          sor, [&](std::string_view n) { nev(kBalNev, n); },
          [&](std::string_view n) { nev(kJobbNev, n); });
    Kiad();
    ++sorSzam;
  }

  // --- the parsers ---

  void Elemzo() {
    for (;;) {
      const uint64_t n = elemzoKov.fetch_add(1);
      Var(elemzoKapu, [&] { return kiadva.load() > n || vege.load(); });
      if (kiadva.load() <= n) return;
      Rekesz& r = rekeszek[n % kRekeszek];
      Elemez(r);
      r.elemezve.store(n + 1);
      Ebreszt(tarKapu);
    }
  }

  void Elemez(Rekesz& r) {
    for (std::vector<uint32_t>& t : r.tarEsemenyei) t.clear();
    r.elemzesHiba = nullptr;
    for (std::exception_ptr& h : r.tarHiba) h = nullptr;
    if (r.felosztott) {
      try {
        // Split already: only the routing is left.
        r.tar.resize(r.fajta.size());
        for (size_t e = 0; e < r.fajta.size(); ++e) {
          if (r.fajta[e] >= kUjReszsema) continue;
          const size_t t = NevTar::Hash(r.Nev(e)) >> 62;
          r.tar[e] = static_cast<uint8_t>(t);
          r.tarEsemenyei[t].push_back(static_cast<uint32_t>(e));
        }
        r.helyiId.resize(r.fajta.size());
        r.jelzo.resize(r.fajta.size());
      } catch (...) {
        r.elemzesHiba = std::current_exception();
      }
      return;
    }
    r.kulon.clear();
    r.nevKezd.clear();
    r.nevHossz.clear();
    r.esSor.clear();
    r.fajta.clear();
    r.tar.clear();
    try {
      const std::string_view b = r.bajtok.Nezet();
      const uintptr_t eleje = reinterpret_cast<uintptr_t>(b.data());
      uint32_t sor = 0;
      auto esemeny = [&](Esemeny f, uint64_t kezd, size_t hossz, size_t t) {
        const size_t e = r.fajta.size();
        r.fajta.push_back(f);
        r.tar.push_back(static_cast<uint8_t>(t));
        r.nevKezd.push_back(kezd);
        r.nevHossz.push_back(hossz);
        r.esSor.push_back(sor);
        return static_cast<uint32_t>(e);
      };
      auto nev = [&](Esemeny f, std::string_view n) {
        const uintptr_t p = reinterpret_cast<uintptr_t>(n.data());
        uint64_t kezd;
        if (p >= eleje && p - eleje <= b.size() && n.size() <= b.size() - (p - eleje)) {
          kezd = p - eleje;
        } else {
          kezd = kKulon | r.kulon.size();
          r.kulon.append(n);
        }
        const size_t t = NevTar::Hash(n) >> 62;
        const uint32_t e = esemeny(f, kezd, n.size(), t);
        r.tarEsemenyei[t].push_back(e);
      };
      for (size_t kezd = 0; sor < r.sorVeg.size(); kezd = r.sorVeg[sor++]) {
        const std::string_view s = b.substr(kezd, r.sorVeg[sor] - kezd);
        if (r.sorReszsema[sor] != 0) {
          esemeny(kUjReszsema, 0, 0, 0);
          BontAttribs(s, [&](std::string_view n) { nev(kReszsemaNev, n); });
        } else {
          esemeny(kUjSor, 0, 0, 0);
          BontFs(
              s, [&](std::string_view n) { nev(kBalNev, n); },
              [&](std::string_view n) { nev(kJobbNev, n); });
        }
      }
      if (uint64_t{r.fajta.size()} >= (uint64_t{1} << 32))
        throw std::length_error("fuggoseg: line too long");
      r.helyiId.resize(r.fajta.size());
      r.jelzo.resize(r.fajta.size());
    } catch (...) {
      r.elemzesHiba = std::current_exception();
    }
  }

  // --- the tables ---

  void Tar(size_t t) {
    bool ep = true;
    for (uint64_t n = 0;; ++n) {
      Rekesz& r = rekeszek[n % kRekeszek];
      Var(tarKapu, [&] { return r.elemezve.load() == n + 1 || vege.load(); });
      if (r.elemezve.load() != n + 1) return;
      if (ep && !r.elemzesHiba) {
        try {
          Felold(r, t);
        } catch (...) {
          // The table may be left half grown: it takes nothing in after.
          r.tarHiba[t] = std::current_exception();
          ep = false;
        }
      }
      if (r.tarKesz.fetch_add(1) + 1 == kTarak) Ebreszt(szamozoKapu);
    }
  }

  void Felold(Rekesz& r, size_t t) {
    NevTar& tar = tarak[t].nevek;
    const std::vector<uint32_t>& lista = r.tarEsemenyei[t];
    std::string_view nevek_[NevTar::kKotet];
    NevTar::Hely* hely[NevTar::kKotet];
    for (size_t i0 = 0; i0 < lista.size(); i0 += NevTar::kKotet) {
      const size_t db = std::min(NevTar::kKotet, lista.size() - i0);
      for (size_t j = 0; j < db; ++j) nevek_[j] = r.Nev(lista[i0 + j]);
      tar.Azonosit(nevek_, db, hely);
      for (size_t j = 0; j < db; ++j) {
        const uint32_t e = lista[i0 + j];
        NevTar::Hely& h = *hely[j];
        uint8_t jz = 0;
        if (h.id == tarak[t].latott) {
          jz = 1;
          ++tarak[t].latott;
        }
        if (r.fajta[e] != kJobbNev) {
          const Id sor = r.sorKezd + r.esSor[e];
          if (h.jel == sor)
            jz |= 2;
          else
            h.jel = sor;
        }
        r.helyiId[e] = h.id;
        r.jelzo[e] = jz;
      }
    }
  }

  // --- the numbering ---

  void Szamozo() {
    bool ep = true;
    for (uint64_t n = 0;; ++n) {
      Rekesz& r = rekeszek[n % kRekeszek];
      Var(szamozoKapu, [&] { return r.tarKesz.load() == kTarak || vege.load(); });
      if (r.tarKesz.load() != kTarak) return;
      r.tarKesz.store(0);
      r.szamHiba = nullptr;
      if (ep) {
        std::exception_ptr h = r.elemzesHiba;
        for (size_t t = 0; t < kTarak && !h; ++t) h = r.tarHiba[t];
        if (!h) {
          try {
            Szamoz(r);
          } catch (...) {
            h = std::current_exception();
          }
        }
        r.szamHiba = h;
        ep = !h;
      }
      r.szamozva.store(n + 1);
      Ebreszt(atadoKapu);
    }
  }

  // Hands the blocks on, in a thread of its own: what the receiver does
  // with them costs about as much as numbering them.
  void Atado() {
    for (uint64_t n = 0;; ++n) {
      Rekesz& r = rekeszek[n % kRekeszek];
      Var(atadoKapu, [&] { return r.szamozva.load() == n + 1 || vege.load(); });
      if (r.szamozva.load() != n + 1) return;
      if (!hibaVan.load(std::memory_order_relaxed)) {
        std::exception_ptr h = r.szamHiba;
        if (!h) {
          try {
            nyelo.Atvesz(r.ki.get(), r.kiDb, r.nevekUtana);
          } catch (...) {
            h = std::current_exception();
          }
        }
        if (h) {
          // Cut after the block, as the whole block was echoed before any
          // of it was handed over.
          kudarc = {r.jel, h};
          hibaVan.store(true);
        }
      }
      kesz.store(n + 1);
      Ebreszt(olvasoKapu);
    }
  }

  static constexpr size_t kElore = 24;

  void Szamoz(Rekesz& r) {
    const size_t db = r.fajta.size();
    if (r.kiHely < db) {
      r.ki.reset(new Atadott[db]);
      r.kiHely = db;
    }
    Atadott* ki = r.ki.get();
    size_t k = 0;
    for (size_t e = 0; e < db; ++e) {
      // The table's ids of names seen before land anywhere in the map:
      // fetched well ahead, their misses overlap.
      // Only ids the map holds already: a name first seen further on in
      // this block has none yet.
      if (e + kElore < db && r.fajta[e + kElore] < kUjReszsema && r.jelzo[e + kElore] == 0) {
        const std::vector<Id>& sz = szamok[r.tar[e + kElore]];
        const Id l = r.helyiId[e + kElore];
        if (l < sz.size()) __builtin_prefetch(sz.data() + l);
      }
      const Esemeny f = static_cast<Esemeny>(r.fajta[e]);
      if (f >= kUjReszsema) {
        ki[k++] = {kNincs, f};
        continue;
      }
      const uint8_t jz = r.jelzo[e];
      if (jz == 2) continue;  // named already in its line
      std::vector<Id>& sz = szamok[r.tar[e]];
      Id id;
      if (jz == 1) {
        id = Meret32(nevek);
        ++nevek;
        sz.push_back(id);
      } else {
        id = sz[r.helyiId[e]];
      }
      ki[k++] = {id, f};
    }
    r.kiDb = k;
    r.nevekUtana = nevek;
  }

  // --- starting and stopping ---

  struct Indito {
    Allapot* a;
    int szerep;  // < 0: a parser; kTarak: the numbering; past it, the handing on; else a table
  };
  std::vector<Indito> inditok;

  static void* Fut(void* p) {
    const Indito& i = *static_cast<Indito*>(p);
    if (i.szerep < 0)
      i.a->Elemzo();
    else if (static_cast<size_t>(i.szerep) == kTarak)
      i.a->Szamozo();
    else if (static_cast<size_t>(i.szerep) > kTarak)
      i.a->Atado();
    else
      i.a->Tar(static_cast<size_t>(i.szerep));
    return nullptr;
  }

  bool Indit() {
    inditok.reserve(kElemzok + kTarak + 2);
    szalak.reserve(kElemzok + kTarak + 2);
    for (size_t i = 0; i < kElemzok; ++i) inditok.push_back({this, -1});
    for (size_t t = 0; t <= kTarak + 1; ++t) inditok.push_back({this, static_cast<int>(t)});
    for (Indito& i : inditok) {
      pthread_t sz;
      if (!SzalInditas(sz, &Fut, &i)) return false;
      szalak.push_back(sz);
    }
    return true;
  }

  void Megall() {
    vege.store(true);
    for (Kapu* k : {&elemzoKapu, &tarKapu, &szamozoKapu, &atadoKapu}) {
      std::lock_guard<std::mutex> z(k->mutex);
      k->ebreszto.notify_all();
    }
    for (pthread_t sz : szalak) ::pthread_join(sz, nullptr);
    szalak.clear();
  }
};

std::unique_ptr<Csatorna> Csatorna::Indit(Nyelo& nyelo, size_t bajtok) {
  std::unique_ptr<Allapot> a;
  try {
    a.reset(new Allapot(nyelo));
    // Sized for a new name per 64 bytes: the tables grow beside each other
    // where there are more, and a table sized for a name per 32 bytes
    // (what the single table is sized for) doubles in size for every
    // doubling of the input only on average, jumping fourfold at times.
    for (Allapot::Tar_& t : a->tarak) t.nevek.Varhato(bajtok / 64 / kTarak);
    for (std::vector<Id>& sz : a->szamok) sz.reserve(bajtok / 64 / kTarak);
    if (!a->Indit()) {
      a->Megall();
      return nullptr;
    }
    return std::unique_ptr<Csatorna>(new Csatorna(std::move(a)));
  } catch (const std::bad_alloc&) {
    if (a) a->Megall();
    return nullptr;
  }
}

Csatorna::Csatorna(std::unique_ptr<Allapot> a) : a_(std::move(a)) {}

Csatorna::~Csatorna() { a_->Megall(); }

void Csatorna::Sor(bool reszsema, std::string_view sor, uint64_t jel) {
  Allapot& a = *a_;
  if (a.sorSzam == kNincs - 1) {
    // Stamps wrap: forget them all rather than confuse two lines.
    a.Kiurit();
    for (Allapot::Tar_& t : a.tarak) t.nevek.JelTorles();
    a.sorSzam = 0;
  }
  if (sor.size() >= kRekeszBajt) {
    a.Feloszt(reszsema, sor, jel);
    return;
  }
  Allapot::Rekesz& r = *a.nyitott;
  if (r.sorVeg.empty()) r.sorKezd = a.sorSzam;
  r.bajtok.Hozzafuz(sor.data(), sor.size());
  r.sorVeg.push_back(r.bajtok.Nezet().size());
  r.sorReszsema.push_back(reszsema ? 1 : 0);
  r.jel = jel;
  ++a.sorSzam;
  if (r.bajtok.Nezet().size() >= kRekeszBajt) a.Kiad();
}

const Kudarc* Csatorna::Bevar(uint64_t kell, uint64_t& szabad) {
  Allapot& a = *a_;
  const uint64_t kiadva = a.kiadva.load(std::memory_order_relaxed);
  for (;;) {
    const uint64_t k = a.kesz.load();
    if (k == kiadva) {
      szabad = UINT64_MAX;
      break;
    }
    if (a.jelek[k % kRekeszek] >= kell) {
      szabad = a.jelek[k % kRekeszek];
      break;
    }
    a.Var(a.olvasoKapu, [&] { return a.kesz.load() > k; });
  }
  return a.hibaVan.load() ? &a.kudarc : nullptr;
}

size_t Csatorna::Befejez() {
  Allapot& a = *a_;
  a.Kiurit();
  a.Megall();
  if (a.hibaVan.load()) std::rethrow_exception(a.kudarc.hiba);
  return a.nevek;
}

}  // namespace fuggoseg
