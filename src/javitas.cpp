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
// Why a group may be in BCNF without a test: let S be X, its left side,
// with its right sides. X derives S (each X->A derives A, X reduced or
// not). Let every dependency of F with a right side in S be one of the
// group's, so its left side holds X, and let no name of X be on a right
// side of F. A closure from Z within S that gains A of S outside Z fires
// some P->A with P within cl(Z); A is on a right side, so in S less X, so
// P holds X, and cl(Z) holds cl(X), all of S: Z is a superkey of S. So no
// Z->A within S breaks BCNF (nor 3NF), and the line L1->Y1,L2-Y2,... needs
// no look at the n^2/2 names of its groups. An empty X (no line makes
// one) is left to the full test, which answers a wide S within cl(∅) as it
// always has; with X not empty no name of S is in cl(∅).
#include "javitas.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "elotaglezaro.h"
#include "fedes.h"
#include "lezaro.h"
#include "normalforma.h"

namespace fuggoseg {
namespace {

// The first size of the table of left sides.
constexpr size_t kTabla = 64;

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

void ReszListak::Ad(Id a, Id k, const Id* b, const Id* e) {
  if (a != kNincs || !alap_.empty()) {
    alap_.resize(Db(), kNincs);
    db_.resize(Db(), 0);
    alap_.push_back(a);
    db_.push_back(a == kNincs ? 0 : k);
  }
  sajat.nevek.insert(sajat.nevek.end(), b, e);
  sajat.Zar();
}

void ReszListak::Olvas(size_t i, const Listak& alapok, std::vector<Id>& ki,
                       size_t legfeljebb) const {
  ki.clear();
  if (Alap(i) != kNincs)
    ki.assign(alapok.Eleje(Alap(i)), alapok.Eleje(Alap(i)) + std::min<size_t>(db_[i], legfeljebb));
  const size_t sajatDb = std::min<size_t>(sajat.Vege(i) - sajat.Eleje(i), legfeljebb - ki.size());
  ki.insert(ki.end(), sajat.Eleje(i), sajat.Eleje(i) + sajatDb);
}

size_t SorokbanEgysegek(const Feladat& f) {
  size_t db = f.F.size();
  for (const auto& R : f.reszsemak) db += R.nevek.size();
  for (const auto& s : f.sorok) db += s.bal.size();
  return db;
}

namespace {

// What the normal forms need of the making of the groups, whose tables are
// gone by then: the repair's peak is the larger of the two, not their sum.
struct Atadas {
  size_t bemenet = 0;
  std::vector<Id> kulcs;
  bool minimalis = false;       // whether `kulcs` is a candidate key
  std::vector<uint8_t> ismert;  // per entry but the key: in BCNF by its group
};

void Csoportokkal(const Feladat& f, const Magyarazat& m, const Minoseg& q, uint64_t korlat,
                  Javitas& j, Atadas& a) {
  const size_t N = f.nevek.size();
  std::vector<Id> elveszett;
  for (size_t i = 0; i < f.F.size(); ++i)
    if (m.dontesek[i].mod == Magyarazat::Mod::kElveszett) elveszett.push_back(static_cast<Id>(i));
  size_t& bemenet = a.bemenet;
  bemenet = f.F.size();
  for (const auto& R : f.reszsemak) bemenet += R.nevek.size();
  for (const Feladat::Fugg& g : f.F) bemenet += g.balHossz;
  // The bound counts a line's left side once, as the input writes it: per
  // dependency, a line L1->Y1,L2-Y2,... would be n^2/2 units, and the
  // reductions, a closure of a prefix per name of it, would run to that.
  const uint64_t keret =
      korlat != 0 ? korlat : kJavitasMunka + kJavitasEgysegenkent * uint64_t{SorokbanEgysegek(f)};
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

  // The reduced left sides, one per lost dependency, in input order. One
  // that is not reduced (past the bound, or when no name can go) is the
  // first names of its line's list in `elotagok`, whose set hash and count
  // are kept per prefix: a line's prefixes cost its length, not their sum.
  // Both go once the superkeys are tested, before the key's search takes
  // its own tables.
  std::optional<Baloldalak> sorok(Sorai(f));
  std::optional<ElotagLezaro> lezaro;
  lezaro.emplace(*sorok, N);
  ElotagLezaro& L = *lezaro;
  L.Lezar(nullptr, 0);
  std::vector<uint8_t> uresben(N, 0);  // cl(∅): such a name goes unasked
  for (Id x : L.Z()) uresben[x] = 1;
  const uint64_t lEleje = L.Munka();
  j.sorElotag.assign(f.sorok.size(), kNincs);
  std::vector<Id> dbKezd;       // per list of `elotagok`: where its counts begin
  std::vector<Id> elotagDb;     // per raw prefix length: the names of the list in it
  std::vector<uint64_t> hasEl;  // per list and length: the hash of that prefix
  std::vector<Id> hasKezd;
  auto hasNev = [](Id x) {
    uint64_t h = (uint64_t{x} + 1) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
  };
  ReszListak bal;  // by dependency of `elveszett`
  {
    std::vector<Id> X, Y;
    // A line with one lost dependency shares nothing: its left side is
    // held as it is.
    std::vector<uint8_t> tobbVesztett(f.sorok.size(), 0);
    for (size_t t = 1; t < elveszett.size(); ++t)
      if (f.F[elveszett[t]].sor == f.F[elveszett[t - 1]].sor)
        tobbVesztett[f.F[elveszett[t]].sor] = 1;
    for (Id i : elveszett) {
      const Feladat::Fugg& d = f.F[i];
      Id& e = j.sorElotag[d.sor];
      if (!tobbVesztett[d.sor]) {
        ujJel();
        X.clear();
        for (const Id* p = f.BalEleje(d); p != f.BalVege(d); ++p)
          if (jel[*p] != most && !uresben[*p]) {
            jel[*p] = most;
            X.push_back(*p);
          }
        j.munkak.epites += d.balHossz;
      } else if (e == kNincs) {
        e = Meret32(j.elotagok.Db());
        const IdSor B = f.sorok[d.sor].bal;
        ujJel();
        dbKezd.push_back(Meret32(elotagDb.size()));
        hasKezd.push_back(Meret32(hasEl.size()));
        elotagDb.push_back(0);
        hasEl.push_back(0);
        for (Id x : B) {
          if (jel[x] != most && !uresben[x]) {
            jel[x] = most;
            j.elotagok.nevek.push_back(x);
            hasEl.push_back(hasEl.back() + hasNev(x));
          }
          elotagDb.push_back(Meret32(j.elotagok.nevek.size()) - j.elotagok.kezd.back());
        }
        j.elotagok.Zar();
        j.munkak.epites += B.size();
      }
      const Id k = e == kNincs ? Meret32(X.size()) : elotagDb[dbKezd[e] + d.balHossz];
      if (k == 0) {
        bal.Ad(kNincs, 0, nullptr, nullptr);
        continue;
      }
      j.munkak.csokkentes = L.Munka() - lEleje;
      if (!van()) {
        if (e == kNincs)
          bal.Ad(kNincs, 0, X.data(), X.data() + X.size());
        else
          bal.Ad(e, k, nullptr, nullptr);
        continue;
      }
      if (e != kNincs) X.assign(j.elotagok.Eleje(e), j.elotagok.Eleje(e) + k);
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
      if (X.size() == k && e != kNincs)
        bal.Ad(e, k, nullptr, nullptr);
      else
        bal.Ad(kNincs, 0, X.data(), X.data() + X.size());
    }
    j.munkak.csokkentes = L.Munka() - lEleje;
  }
  auto balHossz = [&](size_t t) { return bal.Hossz(t); };
  auto balHas = [&](size_t t) {
    uint64_t h = bal.Alap(t) == kNincs ? 0 : hasEl[hasKezd[bal.Alap(t)] + bal.ElotagDb(t)];
    for (const Id* p = bal.sajat.Eleje(t); p != bal.sajat.Vege(t); ++p) h += hasNev(*p);
    return h;
  };

  // One group per reduced left side (as a set), in the order of its first
  // lost dependency. The hash of a set is the sum of its names' hashes, so
  // a prefix's is at hand; two of one list and length are one without a
  // look, others of one hash and size are compared.
  const size_t lDb = elveszett.size();
  std::vector<Id> csoport(lDb);
  std::vector<Id> elso;  // per group: its first dependency of `elveszett`
  std::vector<uint64_t> cHas;
  {
    std::vector<Id> tabla(kTabla, kNincs), A, B;
    auto egyenlo = [&](size_t u, size_t v) {
      if (bal.Alap(u) != kNincs && bal.Alap(u) == bal.Alap(v) && bal.ElotagDb(u) == bal.ElotagDb(v))
        return true;
      if (balHossz(u) != balHossz(v)) return false;
      bal.Olvas(u, j.elotagok, A);
      bal.Olvas(v, j.elotagok, B);
      j.munkak.epites += A.size() + B.size();
      ujJel();
      for (Id x : A) jel[x] = most;
      for (Id x : B)
        if (jel[x] != most) return false;
      return true;
    };
    auto hely = [&](const std::vector<Id>& t, uint64_t h, size_t u) {
      size_t p = h & (t.size() - 1);
      for (; t[p] != kNincs; p = (p + 1) & (t.size() - 1))
        if (cHas[t[p]] == h && egyenlo(elso[t[p]], u)) break;
      return p;
    };
    for (size_t t = 0; t < lDb; ++t) {
      const uint64_t h = balHas(t);
      j.munkak.epites += 1 + (bal.sajat.kezd[t + 1] - bal.sajat.kezd[t]);
      const size_t p = hely(tabla, h, t);
      if (tabla[p] != kNincs) {
        csoport[t] = tabla[p];
        continue;
      }
      csoport[t] = tabla[p] = Meret32(elso.size());
      elso.push_back(static_cast<Id>(t));
      cHas.push_back(h);
      if (2 * elso.size() >= tabla.size()) {
        std::vector<Id> nagyobb(tabla.size() * 2, kNincs);
        for (Id r = 0; r < elso.size(); ++r) {
          size_t u = cHas[r] & (nagyobb.size() - 1);
          while (nagyobb[u] != kNincs) u = (u + 1) & (nagyobb.size() - 1);
          nagyobb[u] = r;
        }
        tabla.swap(nagyobb);
      }
    }
  }
  const size_t cDb = elso.size();
  // Each group's names: its left side, then its right sides, every name
  // once. Whether a right side is in the prefix of a line's list that a
  // group begins with is its place there, found for the groups of one
  // list at a time.
  ReszListak csop;
  std::vector<uint8_t> csopBcnf;
  {
    std::vector<std::pair<Id, Id>> par;
    for (size_t t = 0; t < lDb; ++t) par.push_back({csoport[t], f.F[elveszett[t]].jobb});
    const Listak jobbak = Csoportosit(cDb, par);
    std::vector<uint8_t> elotagban(jobbak.nevek.size(), 0);
    if (j.elotagok.Db() != 0) {
      par.clear();
      for (size_t c = 0; c < cDb; ++c)
        if (bal.Alap(elso[c]) != kNincs) par.push_back({bal.Alap(elso[c]), Id(c)});
      const Listak listaban = Csoportosit(j.elotagok.Db(), par);
      std::vector<Id> hely(N);
      for (Id e = 0; e < j.elotagok.Db(); ++e) {
        if (listaban.Eleje(e) == listaban.Vege(e)) continue;
        ujJel();
        for (const Id* p = j.elotagok.Eleje(e); p != j.elotagok.Vege(e); ++p) {
          jel[*p] = most;
          hely[*p] = static_cast<Id>(p - j.elotagok.Eleje(e));
        }
        j.munkak.epites += j.elotagok.Vege(e) - j.elotagok.Eleje(e);
        for (const Id* c = listaban.Eleje(e); c != listaban.Vege(e); ++c)
          for (Id q = jobbak.kezd[*c]; q < jobbak.kezd[*c + 1]; ++q) {
            const Id y = jobbak.nevek[q];
            elotagban[q] = jel[y] == most && hely[y] < bal.ElotagDb(elso[*c]);
          }
      }
    }
    // Whether a group is in BCNF by what it is made of (why, at the top):
    // no name of its left side on a right side of F, and every dependency
    // of F with a right side of it one of its own.
    std::vector<Id> jobbDb(N, 0), csopDb(N, 0);
    for (const Feladat::Fugg& g : f.F) ++jobbDb[g.jobb];
    std::vector<Id> jobbonEl(hasEl.size(), 0);
    for (Id e = 0; e < j.elotagok.Db(); ++e) {
      Id* d = jobbonEl.data() + hasKezd[e];
      for (const Id* p = j.elotagok.Eleje(e); p != j.elotagok.Vege(e); ++p, ++d)
        d[1] = d[0] + (jobbDb[*p] != 0);
    }
    j.munkak.epites += N + f.F.size() + j.elotagok.nevek.size();
    csopBcnf.assign(cDb, 0);
    for (size_t c = 0; c < cDb; ++c) {
      const Id t = elso[c];
      bool jo = bal.Hossz(t) != 0 &&
                (bal.Alap(t) == kNincs || jobbonEl[hasKezd[bal.Alap(t)] + bal.ElotagDb(t)] == 0);
      for (const Id* p = bal.sajat.Eleje(t); p != bal.sajat.Vege(t) && jo; ++p)
        jo = jobbDb[*p] == 0;
      for (Id q = jobbak.kezd[c]; q < jobbak.kezd[c + 1]; ++q) ++csopDb[jobbak.nevek[q]];
      for (Id q = jobbak.kezd[c]; q < jobbak.kezd[c + 1] && jo; ++q) {
        const Id y = jobbak.nevek[q];
        jo = csopDb[y] == jobbDb[y];
      }
      for (Id q = jobbak.kezd[c]; q < jobbak.kezd[c + 1]; ++q) csopDb[jobbak.nevek[q]] = 0;
      csopBcnf[c] = jo;
      j.munkak.epites += 1 + (bal.sajat.kezd[t + 1] - bal.sajat.kezd[t]) +
                         3 * (jobbak.kezd[c + 1] - jobbak.kezd[c]);
    }
    std::vector<Id> tobbi;
    for (size_t c = 0; c < cDb; ++c) {
      const Id t = elso[c];
      ujJel();
      tobbi.assign(bal.sajat.Eleje(t), bal.sajat.Vege(t));
      for (Id x : tobbi) jel[x] = most;
      for (Id q = jobbak.kezd[c]; q < jobbak.kezd[c + 1]; ++q) {
        const Id y = jobbak.nevek[q];
        if (jel[y] == most || elotagban[q]) continue;
        jel[y] = most;
        tobbi.push_back(y);
      }
      j.munkak.epites += 1 + tobbi.size() + (jobbak.kezd[c + 1] - jobbak.kezd[c]);
      csop.Ad(bal.Alap(t), bal.ElotagDb(t), tobbi.data(), tobbi.data() + tobbi.size());
    }
  }
  auto meret = [&](size_t c) { return csop.Hossz(c); };
  std::vector<Id> nevei, nevei2;

  // A group within another goes; `hova` is the group that holds it in the
  // end. Larger groups first (an equal one earlier first), so that the one
  // a group lies in is settled before it. Past the bound none is tried,
  // and the groups by name are not made.
  std::vector<Id> hova(cDb);
  for (size_t c = 0; c < cDb; ++c) hova[c] = static_cast<Id>(c);
  if (cDb != 0 && van()) {
    std::vector<std::pair<Id, Id>> par;
    for (size_t c = 0; c < cDb; ++c) {
      csop.Olvas(c, j.elotagok, nevei);
      for (Id x : nevei) par.push_back({x, Id(c)});
      j.munkak.epites += nevei.size();
    }
    const Listak nevben = Csoportosit(N, par);  // name -> the groups that hold it
    std::vector<Id> sorrend(cDb);
    for (size_t c = 0; c < cDb; ++c) sorrend[c] = static_cast<Id>(c);
    std::stable_sort(sorrend.begin(), sorrend.end(),
                     [&](Id a, Id b) { return meret(a) > meret(b); });
    for (Id s : sorrend) {
      if (!van()) break;
      csop.Olvas(s, j.elotagok, nevei);
      const Id* ritka = nevei.data();
      for (const Id* p = nevei.data(); p != nevei.data() + nevei.size(); ++p)
        if (nevben.Vege(*p) - nevben.Eleje(*p) < nevben.Vege(*ritka) - nevben.Eleje(*ritka))
          ritka = p;
      ujJel();
      for (Id x : nevei) jel[x] = most;
      j.munkak.tartalmazas += meret(s);
      if (nevei.empty()) continue;
      for (const Id* p = nevben.Eleje(*ritka); p != nevben.Vege(*ritka); ++p) {
        const Id t = *p;
        if (t == s || meret(t) < meret(s) || (meret(t) == meret(s) && t > s)) continue;
        csop.Olvas(t, j.elotagok, nevei2);
        size_t db = 0;
        for (Id x : nevei2) db += jel[x] == most;
        j.munkak.tartalmazas += meret(t) + 1;
        if (db == meret(s)) {
          hova[s] = hova[t];
          break;
        }
      }
    }
  }

  // The stamped names in each prefix of each list of `elotagok`, laid out
  // as the prefixes' hashes are.
  std::vector<Id> jelesDb;
  auto jelesSzamol = [&] {
    jelesDb.assign(hasEl.size(), 0);
    for (Id e = 0; e < j.elotagok.Db(); ++e) {
      Id* d = jelesDb.data() + hasKezd[e];
      for (const Id* p = j.elotagok.Eleje(e); p != j.elotagok.Vege(e); ++p, ++d)
        d[1] = d[0] + (jel[*p] == most);
    }
    j.munkak.epites += j.elotagok.nevek.size();
  };
  auto jeles = [&](size_t c) {
    size_t db = csop.Alap(c) == kNincs ? 0 : jelesDb[hasKezd[csop.Alap(c)] + csop.ElotagDb(c)];
    for (const Id* p = csop.sajat.Eleje(c); p != csop.sajat.Vege(c); ++p) db += jel[*p] == most;
    return db;
  };

  // The key, when the join needs one and no sub-schema of the repaired
  // decomposition is a superkey of its names.
  KulcsOk ok = KulcsOk::kNincs;
  std::vector<uint8_t> bent(N, 0);
  for (Id x : q.U) bent[x] = 1;
  std::vector<Id> ujak;  // names of the repair outside U
  {
    // A list's prefix looked at before holds no name not yet seen.
    std::vector<Id> latott(j.elotagok.Db(), 0);
    auto nezi = [&](Id x) {
      if (!bent[x]) {
        bent[x] = 1;
        ujak.push_back(x);
      }
    };
    for (size_t c = 0; c < cDb; ++c) {
      if (hova[c] != c) continue;
      const Id e = csop.Alap(c);
      if (e != kNincs && csop.ElotagDb(c) > latott[e]) {
        for (const Id* p = j.elotagok.Eleje(e) + latott[e];
             p != j.elotagok.Eleje(e) + csop.ElotagDb(c); ++p)
          nezi(*p);
        j.munkak.epites += csop.ElotagDb(c) - latott[e];
        latott[e] = csop.ElotagDb(c);
      }
      for (const Id* p = csop.sajat.Eleje(c); p != csop.sajat.Vege(c); ++p) nezi(*p);
      j.munkak.epites += 1 + (csop.sajat.kezd[c + 1] - csop.sajat.kezd[c]);
    }
  }
  if (!q.vesztesegOk.empty())
    ok = KulcsOk::kIsmeretlen;
  else if (!q.vesztesegmentes)
    ok = KulcsOk::kVeszteseges;
  else if (!ujak.empty())
    ok = KulcsOk::kUjNevek;
  std::vector<Id>& kulcs = a.kulcs;
  // Whether `kulcs` is a candidate key, not only a superkey, of the
  // repaired decomposition's names.
  bool& minimalis = a.minimalis;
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
      csop.Olvas(c, j.elotagok, nevei);
      talalt = szuperkulcs(nevei.data(), nevei.data() + nevei.size());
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
    lezaro.reset();
    sorok.reset();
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
      if (!kulcs.empty()) jelesSzamol();
      for (size_t c = 0; c < cDb && !kulcs.empty(); ++c) {
        if (hova[c] != c) continue;
        j.munkak.tartalmazas += meret(c);
        if (jeles(c) == kulcs.size()) kulcs.clear();
      }
    }
    // An empty key derives every name: each sub-schema is a superkey.
    if (kulcs.empty()) ok = KulcsOk::kNincs;
  }
  j.kulcsOk = ok;
  lezaro.reset();
  sorok.reset();

  // The entries: the groups kept, in order, then the key; a group within
  // the key goes into it.
  std::vector<Id> bejegyzes(cDb, kNincs);
  std::vector<uint8_t>& ismert = a.ismert;
  Id eDb = 0;
  if (!kulcs.empty()) {
    ujJel();
    for (Id x : kulcs) jel[x] = most;
    jelesSzamol();
  }
  for (size_t c = 0; c < cDb; ++c) {
    if (hova[c] != c) continue;
    if (!kulcs.empty()) {
      j.munkak.tartalmazas += meret(c);
      if (jeles(c) == meret(c)) continue;
    }
    bejegyzes[c] = eDb++;
    ismert.push_back(csopBcnf[c]);
    j.semak.Ad(csop.Alap(c), csop.ElotagDb(c), csop.sajat.Eleje(c), csop.sajat.Vege(c));
    j.munkak.epites += 1 + (csop.sajat.kezd[c + 1] - csop.sajat.kezd[c]);
  }
  if (!kulcs.empty()) j.semak.Ad(kNincs, 0, kulcs.data(), kulcs.data() + kulcs.size());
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
      j.balok.Ad(bal.Alap(t), bal.ElotagDb(t), bal.sajat.Eleje(t), bal.sajat.Vege(t));
      j.munkak.epites += 1 + (bal.sajat.kezd[t + 1] - bal.sajat.kezd[t]);
    }
  }
}

void Normalformai(const Feladat& f, Javitas& j, Atadas& a) {
  // The normal forms of what is added, as the decomposition's are found.
  const size_t N = f.nevek.size();
  if (j.semak.Db() != 0) {
    const Fuggosegek d = Fuggosegei(f);
    const std::vector<uint32_t> szint = Szintek(d, N);
    Lezaro nfL(d, N);
    nfL.SzintekKel(&szint);
    a.ismert.resize(j.semak.Db(), 0);
    j.csoportbolBcnf = a.ismert;
    // A candidate key is in BCNF, however many names it has.
    if (!a.kulcs.empty() && a.minimalis) a.ismert.back() = 1;
    // Those known in BCNF are not read out: a line whose left side grows
    // would hand over n^2/2 names.
    std::vector<size_t> meret(j.semak.Db());
    size_t nevDb = 0;
    for (size_t r = 0; r < meret.size(); ++r) {
      meret[r] = j.semak.Hossz(r);
      if (!a.ismert[r]) nevDb += meret[r];
    }
    IdSorok R;
    R.reserve(meret.size(), nevDb);
    std::vector<Id> sema;
    for (size_t r = 0; r < meret.size(); ++r) {
      if (a.ismert[r]) {
        R.Uj();
        continue;
      }
      j.semak.Olvas(r, j.elotagok, sema);
      R.push_back({sema.data(), sema.size()});
      j.munkak.nfNevek += sema.size();
    }
    NormalformaMunka nfMunka;
    j.normalformak = Normalformak(
        d, nfL, N, szint, R, kNormalformaMunka + kNormalformaEgysegenkent * uint64_t{a.bemenet},
        kBalokMunka + kBalokEgysegenkent * uint64_t{a.bemenet}, nfMunka, a.ismert, meret);
    j.munkak.normalformak = nfMunka.kereses;
    j.munkak.nfBalok = nfMunka.balok;
    j.munkak.nfJobbok = nfMunka.jobbok;
  }
  // After the tests' tables are gone: it makes its own.
  Levezetesek(f, j.normalformak, j.munkak.levezetes);
}

}  // namespace

Javitas Javit(const Feladat& f, const Magyarazat& m, const Minoseg& q, uint64_t korlat) {
  Javitas j;
  Atadas a;
  Csoportokkal(f, m, q, korlat, j, a);
  Normalformai(f, j, a);
  return j;
}

}  // namespace fuggoseg
