// Why the repair wastes nothing, and why it still repairs:
//  - A lost X->A with X' within X and A in cl_F(X') has X'->A lost too (if
//    the decomposition kept X'->A it would keep X->A), and a sub-schema
//    holding X' and A keeps X'->A, which derives X->A. So the left sides
//    are reduced under F before they are grouped, and the repaired
//    decomposition keeps every dependency: those kept before, and the
//    lost ones through the reduced ones.
//  - A sub-schema of the repair never lies within one of the decomposition:
//    that one would hold X'->A whole and so keep X->A. One may lie within
//    another of the repair, or within the key: it is left out, and the one
//    it lies in holds what it held.
//  - A decomposition that keeps the dependencies and has a sub-schema
//    whose closure holds all its names has a lossless join. So the key is
//    added only when none of the repaired decomposition's sub-schemas is
//    such a one already, and only when the join needs it at all (lossy,
//    not decided, or the repair brings in names outside the schema).
// Every test runs within one bound of work; past it the step it would
// have saved is skipped, which only makes the repair larger.
#include "javitas.h"

#include <algorithm>
#include <utility>

#include "elotaglezaro.h"
#include "fedes.h"
#include "lezaro.h"
#include "normalforma.h"

namespace fuggoseg {
namespace {

// The first size of the table of left sides.
constexpr size_t kTabla = 64;

uint64_t Hasit(const Id* b, const Id* e) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(e - b);
  for (const Id* p = b; p != e; ++p) h = (h ^ *p) * 0xBF58476D1CE4E5B9ull, h ^= h >> 29;
  return h;
}

// Lists in a CSR from (list, item) pairs, each list's items in the order
// they came.
Listak Csoportosit(size_t db, const std::vector<std::pair<Id, Id>>& par) {
  Listak ki;
  ki.kezd.assign(db + 1, 0);
  for (const auto& p : par) ++ki.kezd[p.first + 1];
  for (size_t i = 0; i < db; ++i) ki.kezd[i + 1] += ki.kezd[i];
  ki.nevek.resize(par.size());
  std::vector<Id> h(ki.kezd.begin(), ki.kezd.end() - 1);
  for (const auto& p : par) ki.nevek[h[p.first]++] = p.second;
  return ki;
}

}  // namespace

Javitas Javit(const Feladat& f, const Magyarazat& m, const Minoseg& q, uint64_t korlat) {
  Javitas j;
  const size_t N = f.nevek.size();
  std::vector<Id> elveszett;
  for (size_t i = 0; i < f.F.size(); ++i)
    if (m.dontesek[i].mod == Magyarazat::Mod::kElveszett) elveszett.push_back(static_cast<Id>(i));
  size_t bemenet = f.F.size();
  for (const auto& R : f.reszsemak) bemenet += R.nevek.size();
  for (const Feladat::Fugg& g : f.F) bemenet += g.balHossz;
  const uint64_t keret =
      korlat != 0 ? korlat : kJavitasMunka + kJavitasEgysegenkent * uint64_t{bemenet};
  auto van = [&] {
    const uint64_t eddig = j.munkak.csokkentes + j.munkak.tartalmazas + j.munkak.szuperkulcs;
    if (eddig <= keret) return true;
    j.korlatos = true;
    return false;
  };

  // A stamp per name: the names of one set at a time.
  std::vector<uint32_t> jel(N, 0);
  uint32_t most = 0;
  auto ujJel = [&] {
    if (++most == 0) {
      std::fill(jel.begin(), jel.end(), 0);
      j.munkak.torles += jel.size();
      most = 1;
    }
  };

  // The reduced left sides, one per lost dependency, in input order.
  const Baloldalak sorok = Sorai(f);
  ElotagLezaro L(sorok, N);
  L.Lezar(nullptr, 0);
  std::vector<uint8_t> uresben(N, 0);  // cl(∅): such a name goes unasked
  for (Id x : L.Z()) uresben[x] = 1;
  const uint64_t lEleje = L.Munka();
  Listak bal;
  {
    std::vector<Id> X, Y;
    for (Id i : elveszett) {
      const Feladat::Fugg& d = f.F[i];
      ujJel();
      X.clear();
      for (const Id* p = f.BalEleje(d); p != f.BalVege(d); ++p)
        if (jel[*p] != most && !uresben[*p]) {
          jel[*p] = most;
          X.push_back(*p);
        }
      for (size_t t = 0; t < X.size();) {
        j.munkak.csokkentes = L.Munka() - lEleje;
        if (!van()) break;
        Y.assign(X.begin(), X.end());
        Y.erase(Y.begin() + static_cast<std::ptrdiff_t>(t));
        const bool megy = Y.empty() ? uresben[d.jobb] != 0 : L.Lezar(Y.data(), Y.size(), d.jobb);
        if (megy)
          X.swap(Y);
        else
          ++t;
      }
      bal.nevek.insert(bal.nevek.end(), X.begin(), X.end());
      bal.Zar();
    }
    j.munkak.csokkentes = L.Munka() - lEleje;
  }

  // One group per reduced left side (as a set), in the order of its first
  // lost dependency.
  const size_t lDb = elveszett.size();
  std::vector<Id> csoport(lDb);
  size_t cDb = 0;
  {
    Listak kulcsok;
    std::vector<Id> tabla(kTabla, kNincs), kulcs;
    auto hely = [&](const std::vector<Id>& t, const Id* b, const Id* e) {
      size_t h = Hasit(b, e) & (t.size() - 1);
      for (; t[h] != kNincs; h = (h + 1) & (t.size() - 1))
        if (std::equal(b, e, kulcsok.Eleje(t[h]), kulcsok.Vege(t[h]))) break;
      return h;
    };
    for (size_t t = 0; t < lDb; ++t) {
      kulcs.assign(bal.Eleje(t), bal.Vege(t));
      std::sort(kulcs.begin(), kulcs.end());
      const size_t h = hely(tabla, kulcs.data(), kulcs.data() + kulcs.size());
      if (tabla[h] != kNincs) {
        csoport[t] = tabla[h];
        continue;
      }
      csoport[t] = tabla[h] = Meret32(kulcsok.Db());
      kulcsok.nevek.insert(kulcsok.nevek.end(), kulcs.begin(), kulcs.end());
      kulcsok.Zar();
      if (2 * kulcsok.Db() >= tabla.size()) {
        std::vector<Id> nagyobb(tabla.size() * 2, kNincs);
        for (Id r = 0; r < kulcsok.Db(); ++r)
          nagyobb[hely(nagyobb, kulcsok.Eleje(r), kulcsok.Vege(r))] = r;
        tabla.swap(nagyobb);
      }
    }
    cDb = kulcsok.Db();
  }
  // Each group's names: its left side, then its right sides, every name once.
  Listak csop;
  {
    std::vector<std::pair<Id, Id>> par;
    std::vector<uint8_t> balKesz(cDb, 0);
    for (size_t t = 0; t < lDb; ++t) {
      const Id c = csoport[t];
      if (!balKesz[c]) {
        balKesz[c] = 1;
        for (const Id* p = bal.Eleje(t); p != bal.Vege(t); ++p) par.push_back({c, *p});
      }
      par.push_back({c, f.F[elveszett[t]].jobb});
    }
    const Listak nyers = Csoportosit(cDb, par);
    for (size_t c = 0; c < cDb; ++c) {
      ujJel();
      for (const Id* p = nyers.Eleje(c); p != nyers.Vege(c); ++p)
        if (jel[*p] != most) {
          jel[*p] = most;
          csop.nevek.push_back(*p);
        }
      csop.Zar();
    }
  }
  auto meret = [&](size_t c) { return static_cast<size_t>(csop.Vege(c) - csop.Eleje(c)); };

  // A group within another goes; `hova` is the group that holds it in the
  // end. Larger groups first (an equal one earlier first), so that the one
  // a group lies in is settled before it.
  std::vector<Id> hova(cDb);
  for (size_t c = 0; c < cDb; ++c) hova[c] = static_cast<Id>(c);
  {
    std::vector<std::pair<Id, Id>> par;
    for (size_t c = 0; c < cDb; ++c)
      for (const Id* p = csop.Eleje(c); p != csop.Vege(c); ++p) par.push_back({*p, Id(c)});
    const Listak nevben = Csoportosit(N, par);  // name -> the groups that hold it
    std::vector<Id> sorrend(cDb);
    for (size_t c = 0; c < cDb; ++c) sorrend[c] = static_cast<Id>(c);
    std::stable_sort(sorrend.begin(), sorrend.end(),
                     [&](Id a, Id b) { return meret(a) > meret(b); });
    for (Id s : sorrend) {
      if (!van()) break;
      const Id* ritka = csop.Eleje(s);
      for (const Id* p = csop.Eleje(s); p != csop.Vege(s); ++p)
        if (nevben.Vege(*p) - nevben.Eleje(*p) < nevben.Vege(*ritka) - nevben.Eleje(*ritka))
          ritka = p;
      ujJel();
      for (const Id* p = csop.Eleje(s); p != csop.Vege(s); ++p) jel[*p] = most;
      j.munkak.tartalmazas += meret(s);
      for (const Id* p = nevben.Eleje(*ritka); p != nevben.Vege(*ritka); ++p) {
        const Id t = *p;
        if (t == s || meret(t) < meret(s) || (meret(t) == meret(s) && t > s)) continue;
        size_t db = 0;
        for (const Id* n = csop.Eleje(t); n != csop.Vege(t); ++n) db += jel[*n] == most;
        j.munkak.tartalmazas += meret(t) + 1;
        if (db == meret(s)) {
          hova[s] = hova[t];
          break;
        }
      }
    }
  }

  // The key, when the join needs one and no sub-schema of the repaired
  // decomposition is a superkey of its names.
  KulcsOk ok = KulcsOk::kNincs;
  std::vector<uint8_t> bent(N, 0);
  for (Id x : q.U) bent[x] = 1;
  std::vector<Id> ujak;  // names of the repair outside U
  for (size_t c = 0; c < cDb; ++c)
    if (hova[c] == c)
      for (const Id* p = csop.Eleje(c); p != csop.Vege(c); ++p)
        if (!bent[*p]) {
          bent[*p] = 1;
          ujak.push_back(*p);
        }
  if (!q.vesztesegOk.empty())
    ok = KulcsOk::kIsmeretlen;
  else if (!q.vesztesegmentes)
    ok = KulcsOk::kVeszteseges;
  else if (!ujak.empty())
    ok = KulcsOk::kUjNevek;
  std::vector<Id> kulcs;
  // Whether `kulcs` is a candidate key, not only a superkey, of the
  // repaired decomposition's names.
  bool minimalis = false;
  if (ok != KulcsOk::kNincs) {
    bool talalt = false;
    if (ujak.empty())
      for (size_t i = 0; i < f.reszsemak.size() && !talalt; ++i) talalt = q.szuperkulcs[i];
    // A closure per sub-schema to try, the repair's first, then, when new
    // names came in, the decomposition's superkeys of U.
    const size_t uDb = q.U.size() + ujak.size();
    auto szuperkulcs = [&](const Id* b, const Id* e) {
      L.Lezar(b, static_cast<size_t>(e - b));
      size_t db = 0;
      for (Id x : L.Z()) db += bent[x];
      return db == uDb;
    };
    const uint64_t sEleje = L.Munka();
    for (size_t c = 0; c < cDb && !talalt; ++c) {
      if (hova[c] != c) continue;
      if (!van()) break;
      talalt = szuperkulcs(csop.Eleje(c), csop.Vege(c));
      j.munkak.szuperkulcs = L.Munka() - sEleje;
    }
    if (!ujak.empty())
      for (size_t i = 0; i < f.reszsemak.size() && !talalt; ++i) {
        if (!q.szuperkulcs[i]) continue;
        if (!van()) break;
        const auto& R = f.reszsemak[i].nevek;
        talalt = szuperkulcs(R.data(), R.data() + R.size());
        j.munkak.szuperkulcs = L.Munka() - sEleje;
      }
    if (!talalt) {
      if (ujak.empty()) {
        kulcs = KulcsJavitas(q).value_or(q.kulcs);
        minimalis = q.kulcsOk.empty();
      } else {
        // A key of U with the new names holds all the names; a key of that
        // smaller schema is one of theirs too, and costs a closure per name
        // of it instead of one per name of U. (A proper part that derived
        // all the names would derive that schema: minimal there, minimal
        // for them.)
        std::vector<Id> sema = q.kulcs;
        sema.insert(sema.end(), ujak.begin(), ujak.end());
        kulcs = Kulcs(f, sema, &minimalis);
      }
      // A group that holds the key is a superkey (past the bound it may
      // not have been tried).
      ujJel();
      for (Id x : kulcs) jel[x] = most;
      for (size_t c = 0; c < cDb && !kulcs.empty(); ++c) {
        if (hova[c] != c) continue;
        size_t db = 0;
        for (const Id* p = csop.Eleje(c); p != csop.Vege(c); ++p) db += jel[*p] == most;
        j.munkak.tartalmazas += meret(c);
        if (db == kulcs.size()) kulcs.clear();
      }
    }
    // An empty key derives every name: each sub-schema is a superkey.
    if (kulcs.empty()) ok = KulcsOk::kNincs;
  }
  j.kulcsOk = ok;

  // The entries: the groups kept, in order, then the key; a group within
  // the key goes into it.
  std::vector<Id> bejegyzes(cDb, kNincs);
  Id eDb = 0;
  if (!kulcs.empty()) {
    ujJel();
    for (Id x : kulcs) jel[x] = most;
  }
  for (size_t c = 0; c < cDb; ++c) {
    if (hova[c] != c) continue;
    bool kulcsban = !kulcs.empty();
    for (const Id* p = csop.Eleje(c); p != csop.Vege(c) && kulcsban; ++p)
      kulcsban = jel[*p] == most;
    if (!kulcs.empty()) j.munkak.tartalmazas += meret(c);
    if (kulcsban) continue;
    bejegyzes[c] = eDb++;
    j.semak.nevek.insert(j.semak.nevek.end(), csop.Eleje(c), csop.Vege(c));
    j.semak.Zar();
  }
  if (!kulcs.empty()) {
    j.semak.nevek.insert(j.semak.nevek.end(), kulcs.begin(), kulcs.end());
    j.semak.Zar();
  }
  {
    std::vector<std::pair<Id, Id>> par;
    for (size_t t = 0; t < lDb; ++t) {
      const Id e = bejegyzes[hova[csoport[t]]];
      par.push_back({e == kNincs ? eDb : e, static_cast<Id>(t)});
    }
    const Listak tart = Csoportosit(j.semak.Db(), par);
    j.tartKezd = tart.kezd;
    for (Id t : tart.nevek) {
      j.tartott.push_back(elveszett[t]);
      j.balok.nevek.insert(j.balok.nevek.end(), bal.Eleje(t), bal.Vege(t));
      j.balok.Zar();
    }
  }

  // The normal forms of what is added, as the decomposition's are found.
  if (!j.semak.Ures()) {
    const Fuggosegek d = Fuggosegei(f);
    const std::vector<uint32_t> szint = Szintek(d, N);
    Lezaro nfL(d, N);
    nfL.SzintekKel(&szint);
    std::vector<std::vector<Id>> R(j.semak.Db());
    for (size_t r = 0; r < R.size(); ++r) R[r].assign(j.semak.Eleje(r), j.semak.Vege(r));
    // A candidate key is in BCNF, however many names it has.
    std::vector<uint8_t> kulcsE(R.size(), 0);
    if (!kulcs.empty() && minimalis) kulcsE.back() = 1;
    NormalformaMunka nfMunka;
    j.normalformak = Normalformak(
        d, nfL, N, szint, R, kNormalformaMunka + kNormalformaEgysegenkent * uint64_t{bemenet},
        kBalokMunka + kBalokEgysegenkent * uint64_t{bemenet}, nfMunka, kulcsE);
    j.munkak.normalformak = nfMunka.kereses;
    j.munkak.nfBalok = nfMunka.balok;
    Levezetesek(f, j.normalformak, j.munkak.levezetes);
  }
  return j;
}

}  // namespace fuggoseg
