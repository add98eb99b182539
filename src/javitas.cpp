// The repair's left sides are found again by hash: the names of each,
// sorted, are its key, in an open-addressing table of their indices that
// is doubled before it is half full.
#include "javitas.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace fuggoseg {
namespace {

// The first size of the table of left sides.
constexpr size_t kTabla = 64;

uint64_t Hasit(const Id* b, const Id* e) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(e - b);
  for (const Id* p = b; p != e; ++p) h = (h ^ *p) * 0xBF58476D1CE4E5B9ull, h ^= h >> 29;
  return h;
}

}  // namespace

Listak Javitas(const Feladat& f, const std::vector<Magyarazat::Dontes>& dontesek) {
  std::vector<Id> kulcs, bal;
  Listak kulcsok;
  std::vector<Id> tabla(kTabla, kNincs);
  // A stamp per name: the names of one left side, or of one repair.
  std::vector<uint32_t> jel(f.nevek.size(), 0);
  uint32_t most = 0;
  auto uj = [&] {
    if (++most == 0) {
      std::fill(jel.begin(), jel.end(), 0);
      most = 1;
    }
  };
  // The slot of the key b..e: where it is, or the empty one where it goes.
  auto hely = [&](const std::vector<Id>& t, const Id* b, const Id* e) {
    size_t h = Hasit(b, e) & (t.size() - 1);
    for (; t[h] != kNincs; h = (h + 1) & (t.size() - 1))
      if (std::equal(b, e, kulcsok.Eleje(t[h]), kulcsok.Vege(t[h]))) break;
    return h;
  };
  std::vector<std::pair<Id, Id>> par;  // (repair, name)
  // The dependencies of one line with one left side, a group at a time.
  for (Id k = 0; k < f.F.size();) {
    const Id sor = f.F[k].sor, p = f.F[k].balHossz;
    Id hol = kNincs;
    for (; k < f.F.size() && f.F[k].sor == sor && f.F[k].balHossz == p; ++k) {
      if (dontesek[k].mod != Magyarazat::Mod::kElveszett) continue;
      if (hol == kNincs) {
        uj();
        bal.clear();
        for (Id i = 0; i < p; ++i)
          if (jel[f.sorok[sor].bal[i]] != most) {
            jel[f.sorok[sor].bal[i]] = most;
            bal.push_back(f.sorok[sor].bal[i]);
          }
        kulcs = bal;
        std::sort(kulcs.begin(), kulcs.end());
        const size_t h = hely(tabla, kulcs.data(), kulcs.data() + kulcs.size());
        if (tabla[h] != kNincs) {
          hol = tabla[h];
        } else {
          hol = Meret32(kulcsok.Db());
          kulcsok.nevek.insert(kulcsok.nevek.end(), kulcs.begin(), kulcs.end());
          kulcsok.Zar();
          tabla[h] = hol;
          for (Id b : bal) par.push_back({hol, b});
          if (2 * kulcsok.Db() >= tabla.size()) {
            std::vector<Id> nagyobb(tabla.size() * 2, kNincs);
            for (Id r = 0; r < kulcsok.Db(); ++r)
              nagyobb[hely(nagyobb, kulcsok.Eleje(r), kulcsok.Vege(r))] = r;
            tabla.swap(nagyobb);
          }
        }
      }
      par.push_back({hol, f.F[k].jobb});
    }
  }
  // Each repair's names together, in the order they came, every name once.
  const size_t db = kulcsok.Db();
  std::vector<Id> kezd(db + 1, 0);
  for (const auto& q : par) ++kezd[q.first + 1];
  for (size_t i = 0; i < db; ++i) kezd[i + 1] += kezd[i];
  std::vector<Id> rendezett(par.size());
  {
    std::vector<Id> h(kezd.begin(), kezd.end() - 1);
    for (const auto& q : par) rendezett[h[q.first]++] = q.second;
  }
  Listak ki;
  for (size_t r = 0; r < db; ++r) {
    uj();
    for (Id i = kezd[r]; i < kezd[r + 1]; ++i)
      if (jel[rendezett[i]] != most) {
        jel[rendezett[i]] = most;
        ki.nevek.push_back(rendezett[i]);
      }
    ki.Zar();
  }
  return ki;
}

}  // namespace fuggoseg
