#include "lezaro.h"

#include <algorithm>

namespace fuggoseg {

Fuggosegek Fuggosegei(const Feladat& f) {
  Fuggosegek d;
  const size_t N = f.nevek.size();
  // The dependencies of each line, by the length of their left sides, in
  // one array: line s has soronkent[sorKezd[s] .. sorKezd[s + 1]). (A vector
  // a line cost some 60 bytes a line, at the peak of the repair.)
  const size_t S = f.sorok.size();
  std::vector<Id> sorKezd(S + 1, 0), soronkent(f.F.size());
  for (const Feladat::Fugg& g : f.F) ++sorKezd[g.sor + 1];
  for (size_t s = 0; s < S; ++s) sorKezd[s + 1] += sorKezd[s];
  {
    std::vector<Id> hely(sorKezd.begin(), sorKezd.end() - 1);
    for (size_t i = 0; i < f.F.size(); ++i) soronkent[hely[f.F[i].sor]++] = static_cast<Id>(i);
  }
  // Room for the most the lines can give, so that growing leaves no freed
  // copies behind, in pages that the phases after this one would not
  // reuse: a right side per dependency, and on a line whose longest left
  // side has h names, at most h of them and h + 1 groups (one per distinct
  // prefix), nor more groups than dependencies.
  {
    size_t balDb = 0, csoportDb = 0;
    for (size_t s = 0; s < S; ++s) {
      Id h = 0;
      for (Id t = sorKezd[s]; t < sorKezd[s + 1]; ++t) h = std::max(h, f.F[soronkent[t]].balHossz);
      if (sorKezd[s + 1] == sorKezd[s]) continue;
      balDb += h;
      csoportDb += std::min<size_t>(sorKezd[s + 1] - sorKezd[s], size_t{h} + 1);
    }
    d.bal.reserve(balDb);
    d.jobb.reserve(f.F.size());
    d.balKezd.reserve(csoportDb + 1);
    d.jobbKezd.reserve(csoportDb + 1);
    d.elozo.reserve(csoportDb);
    d.kovetkezo.reserve(csoportDb);
  }
  std::vector<Id> elso(N, kNincs);  // a name's first place on the current line
  std::vector<Id> kulonbozo;        // distinct names among the first h: kulonbozo[h]
  for (size_t s = 0; s < S; ++s) {
    Id* const fs = soronkent.data() + sorKezd[s];
    const size_t fDb = sorKezd[s + 1] - sorKezd[s];
    if (fDb == 0) continue;
    std::stable_sort(fs, fs + fDb, [&](Id a, Id b) { return f.F[a].balHossz < f.F[b].balHossz; });
    const IdSor bal = f.sorok[s].bal;
    const size_t hossz = f.F[fs[fDb - 1]].balHossz;
    kulonbozo.assign(1, 0);
    std::vector<Id> nevek;  // the line's distinct left names, in order
    for (size_t h = 0; h < hossz; ++h) {
      if (elso[bal[h]] == kNincs) {
        elso[bal[h]] = static_cast<Id>(h);
        nevek.push_back(bal[h]);
      }
      kulonbozo.push_back(Meret32(nevek.size()));
    }
    Id elozo = kNincs;
    Id eddig = 0;  // the distinct names the groups so far hold
    for (size_t t = 0; t < fDb;) {
      const Id c = kulonbozo[f.F[fs[t]].balHossz];
      const size_t jobbEleje = d.jobb.size();
      for (; t < fDb && kulonbozo[f.F[fs[t]].balHossz] == c; ++t) {
        const Feladat::Fugg& g = f.F[fs[t]];
        if (elso[g.jobb] == kNincs || elso[g.jobb] >= g.balHossz) d.jobb.push_back(g.jobb);
      }
      if (d.jobb.size() == jobbEleje) continue;  // trivial, all of them
      const Id g = Meret32(d.Db());
      d.bal.insert(d.bal.end(), nevek.begin() + eddig, nevek.begin() + c);
      d.balKezd.push_back(Meret32(d.bal.size()));
      d.jobbKezd.push_back(Meret32(d.jobb.size()));
      d.elozo.push_back(eddig == 0 ? kNincs : elozo);
      d.kovetkezo.push_back(kNincs);
      if (eddig != 0) d.kovetkezo[elozo] = g;
      elozo = g;
      eddig = c;
    }
    for (Id x : nevek) elso[x] = kNincs;
  }
  d.index.Epit(N, [&](auto&& par) {
    for (size_t g = 0; g < d.Db(); ++g)
      for (const Id* p = d.BalEleje(g); p != d.BalVege(g); ++p) par(*p, static_cast<Id>(g));
  });
  return d;
}

// Tarjan's algorithm without recursion, over the names and then a node per
// group: components come out sinks first, so their order of completion is
// a level.
std::vector<uint32_t> Szintek(const Fuggosegek& d, size_t nevDb) {
  const size_t V = nevDb + d.Db();
  std::vector<uint32_t> szint(V, 0), sorszam(V, 0), also(V, 0);
  std::vector<uint8_t> veremben(V, 0);
  std::vector<Id> verem;
  struct Allas {
    Id x, e;  // the node, and the next of its edges
  };
  std::vector<Allas> ut;
  // The e-th edge of x, or kNincs past the last.
  auto el = [&](Id x, Id e) -> Id {
    if (x < nevDb) {
      const Id h = d.index.Hossz(x);
      return e < h ? static_cast<Id>(nevDb) + d.index.Eleje(x)[e] : kNincs;
    }
    const size_t g = x - nevDb;
    const Id db = d.jobbKezd[g + 1] - d.jobbKezd[g];
    if (e < db) return d.JobbEleje(g)[e];
    if (e == db && d.kovetkezo[g] != kNincs) return static_cast<Id>(nevDb) + d.kovetkezo[g];
    return kNincs;
  };
  uint32_t kov = 0, komponens = 0;
  for (size_t s = 0; s < V; ++s) {
    if (sorszam[s] != 0) continue;
    auto belep = [&](Id x) {
      sorszam[x] = also[x] = ++kov;
      verem.push_back(x);
      veremben[x] = 1;
      ut.push_back({x, 0});
    };
    belep(static_cast<Id>(s));
    while (!ut.empty()) {
      const Id x = ut.back().x;
      const Id y = el(x, ut.back().e);
      if (y != kNincs) {
        // Moved on before belep, which puts another node on top of ut.
        ++ut.back().e;
        if (sorszam[y] == 0)
          belep(y);
        else if (veremben[y])
          also[x] = std::min(also[x], sorszam[y]);
        continue;
      }
      ut.pop_back();
      // Stands in for the return from a recursive call: the parent takes over the lowest number
      // its child reached.
      if (!ut.empty()) also[ut.back().x] = std::min(also[ut.back().x], also[x]);
      if (also[x] != sorszam[x]) continue;
      Id w;
      do {
        w = verem.back();
        verem.pop_back();
        veremben[w] = 0;
        // Group nodes take numbers too, so the names' levels can have gaps: with A -> B alone, B
        // gets 0, the group 1 and A 2.
        szint[w] = komponens;
      } while (w != x);
      ++komponens;
    }
  }
  szint.resize(nevDb);
  return szint;
}

std::vector<Id> Kulonbozo(IdSor nevek, std::vector<uint32_t>& jel, uint32_t kor) {
  std::vector<Id> k;
  for (Id x : nevek)
    if (jel[x] != kor) {
      jel[x] = kor;
      k.push_back(x);
    }
  return k;
}

Lezaro::Lezaro(const Fuggosegek& d, size_t nevDb)
    : d_(d),
      alapBent_(nevDb),
      alapDb_(d.Db()),
      nevJel_(nevDb),
      fuggJel_(d.Db()),
      szamlalo_(d.Db()) {
  Alap({});
}

// Keeps the pointer, so the levels must live as long as closures use them; null puts all names on
// level 0.
void Lezaro::SzintekKel(const std::vector<uint32_t>* szint) {
  szint_ = szint;
  if (szint == nullptr) return;
  csoportSzint_.assign(d_.Db(), 0);
  // The line's later groups come later.
  for (size_t g = d_.Db(); g-- > 0;) {
    uint32_t sz = d_.kovetkezo[g] == kNincs ? 0 : csoportSzint_[d_.kovetkezo[g]];
    for (const Id* q = d_.JobbEleje(g); q != d_.JobbVege(g); ++q) sz = std::max(sz, (*szint)[*q]);
    csoportSzint_[g] = sz;
  }
}

void Lezaro::Alap(const std::vector<Id>& alap) {
  std::fill(alapBent_.begin(), alapBent_.end(), 0);
  std::vector<Id> verem;
  auto be = [&](Id x) {
    if (!alapBent_[x]) {
      // Marked when pushed: a name walked twice would lower its groups' counters twice and fire
      // them early.
      alapBent_[x] = 1;
      verem.push_back(x);
    }
  };
  // A group that fires: its right sides enter, the line's next group sees it.
  auto tuzel = [&](Id g) {
    for (; g != kNincs; g = d_.kovetkezo[g]) {
      for (const Id* q = d_.JobbEleje(g); q != d_.JobbVege(g); ++q) be(*q);
      // The group before counts as one missing name: after {A, B}, a group with own name C starts
      // at 2 and fires on whichever comes last.
      if (d_.kovetkezo[g] == kNincs || --alapDb_[d_.kovetkezo[g]] != 0) break;
    }
  };
  // The counters are all set before a group fires, since firing lowers that of the line's next
  // group.
  for (size_t g = 0; g < d_.Db(); ++g) alapDb_[g] = d_.Hiany(g);
  for (size_t g = 0; g < d_.Db(); ++g)
    if (d_.UresBal(g)) tuzel(static_cast<Id>(g));
  for (Id x : alap) be(x);
  while (!verem.empty()) {
    const Id x = verem.back();
    verem.pop_back();
    for (const Id* p = d_.index.Eleje(x); p != d_.index.Vege(x); ++p)
      if (--alapDb_[*p] == 0) tuzel(*p);
  }
}

void Lezaro::AlapBovit(Id nev) {
  // The base is closed, so what follows from a name in it is there already.
  if (alapBent_[nev]) return;
  std::vector<Id> verem{nev};
  alapBent_[nev] = 1;
  auto be = [&](Id y) {
    if (!alapBent_[y]) {
      alapBent_[y] = 1;
      verem.push_back(y);
    }
  };
  while (!verem.empty()) {
    const Id x = verem.back();
    verem.pop_back();
    // Added without testing the limit, as a base left half grown would not be closed; the next
    // Munkat or Hatar notices the excess.
    munka_ += d_.index.Hossz(x);
    for (const Id* p = d_.index.Eleje(x); p != d_.index.Vege(x); ++p) {
      if (--alapDb_[*p] != 0) continue;
      for (Id g = *p; g != kNincs;) {
        munka_ += d_.jobbKezd[g + 1] - d_.jobbKezd[g];
        for (const Id* q = d_.JobbEleje(g); q != d_.JobbVege(g); ++q) be(*q);
        g = d_.kovetkezo[g];
        if (g == kNincs || --alapDb_[g] != 0) break;
      }
    }
  }
}

}  // namespace fuggoseg
