#include "szintezes.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace fuggoseg {

namespace {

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

}  // namespace

void Szintezes::Epit(const Tomor& a, const Csr& szabalyai) {
  const Id n = static_cast<Id>(a.nevDb), m = a.RuleDb();
  const Id csucsok = n + m;
  auto elso = [&](Id v) { return v < n ? szabalyai.kezd[v] : a.JobbKezd(v - n); };
  // A rule's last edge goes to the rule that continues it.
  auto vege = [&](Id v) { return v < n ? szabalyai.kezd[v + 1] : a.szJobbVeg[v - n] + 1; };
  auto cel = [&](Id v, Id e) {
    if (v < n) return n + szabalyai.elemek[e];
    const Id r = v - n;
    if (e < a.szJobbVeg[r]) return a.jobbok[e];
    return r + 1 < m && a.szFolytat[r + 1] ? n + r + 1 : kNincs;
  };
  Vektor<Id> komp;
  const Id db = Komponensek(csucsok, elso, vege, cel, komp);
  szint.assign(komp.begin(), komp.begin() + n);
  szintDb = db;
}

Vektor<Id> Szintezes::Rendez(const Tomor& a, const Vektor<Id>& sorok) const {
  Vektor<Id> kulcs(sorok.size()), kezd(szintDb + 2, 0), ki(sorok.size());
  for (size_t s = 0; s < sorok.size(); ++s) {
    const Id r0 = sorok[s];
    Id k = 0;
    for (Id i = a.NevKezd(r0); i < a.szNevVeg[r0]; ++i) k = std::max(k, szint[a.szNevek[i]] + 1);
    kulcs[s] = k;
    ++kezd[k + 1];
  }
  for (Id k = 0; k <= szintDb; ++k) kezd[k + 1] += kezd[k];
  for (size_t s = 0; s < sorok.size(); ++s) ki[kezd[kulcs[s]]++] = sorok[s];
  return ki;
}

void Csoportok::Epit(const Tomor& a, const Vektor<uint8_t>* c0) {
  const Id n = static_cast<Id>(a.nevDb), m = a.RuleDb(),
           reszsemak = static_cast<Id>(a.rKezd.size() - 1);
  if (n == 0) return;
  auto alap = [&](Id x) { return c0 != nullptr && (*c0)[x]; };
  Csr el;
  {
    // The one left-side name of each rule beyond cl(empty), if it has
    // just one; a line's names are distinct, so counting suffices.
    Vektor<Id> egyetlen(m, kNincs);
    Vektor<uint8_t> db(m, 0);
    for (Id r = 0; r < m; ++r) {
      uint8_t d = a.szFolytat[r] ? db[r - 1] : 0;
      Id nev = a.szFolytat[r] ? egyetlen[r - 1] : kNincs;
      for (Id i = a.NevKezd(r); i < a.szNevVeg[r] && d < 2; ++i) {
        if (alap(a.szNevek[i])) continue;
        ++d;
        nev = a.szNevek[i];
      }
      db[r] = d;
      egyetlen[r] = d == 1 ? nev : kNincs;
    }
    el.Epit(n, [&](auto tesz) {
      for (Id r = 0; r < m; ++r) {
        if (egyetlen[r] == kNincs) continue;
        for (Id i = a.JobbKezd(r); i < a.szJobbVeg[r]; ++i)
          if (!alap(a.jobbok[i])) tesz(egyetlen[r], a.jobbok[i]);
      }
    });
  }
  Vektor<Id> csoport;
  const Id csoportDb = Komponensek(
      n, [&](Id v) { return el.kezd[v]; }, [&](Id v) { return el.kezd[v + 1]; },
      [&](Id, Id e) { return el.elemek[e]; }, csoport);
  // Two names of one sub-schema and one group each bring the other into
  // any Z that holds them: the step of that sub-schema derives it. So the
  // names joined by such pairs share their Z, whatever they start from.
  kozos_.resize(n);
  for (Id x = 0; x < n; ++x) kozos_[x] = x;
  Vektor<Id> utolso(csoportDb, kNincs), kepviselo(csoportDb);
  for (Id k = 0; k < reszsemak; ++k) {
    for (Id i = a.rKezd[k]; i < a.rKezd[k + 1]; ++i) {
      const Id x = a.rNevek[i], c = csoport[x];
      if (utolso[c] == k) {
        kozos_[Gyoker(x)] = Gyoker(kepviselo[c]);
      } else {
        utolso[c] = k;
        kepviselo[c] = x;
      }
    }
  }
}

}  // namespace fuggoseg
