#include "kulcs.h"

#include <utility>

namespace fuggoseg {

// The key grows instead of shrinking. M, the names of the schema on no
// right side, are in every superkey; D = cl(M) then grows by one name of
// the schema at a time until it holds the schema, and a name added drops
// again when the names added after it give it.
//
// Let G(T) be the graph of what a closed set T does not hold: from each
// left name of a group not fired to the group, from a group to its right
// sides and to the line's next group. A derivation of a from T and X fires
// only groups that lead to a in G(T), so a is in cl(T u X) exactly when it
// is in cl(T u (X n anc(a))), anc(a) what reaches a in G(T), a with it.
//
// The order: the strongly connected components of G(D) are taken sources
// first; from a component Q with a name of the schema outside D, the first
// such name a in the schema's order is added, and the rest of Q outside the
// new D is split again into its components, taken the same way, before the
// components after Q. Let T be D just before a was added. G(T) is part of
// the graph Q was split from, so what reaches a in it lies in Q or in the
// components before it; every name of the schema in those is in D by
// then, and the names outside the schema there are derived by nothing
// added later. So of the names added after a, only those added within Q
// are in anc(a), and a drops when it is in cl(T u P), P the names kept of
// those added within Q after it. These tests go innermost first, so P is
// final when a is tried:
//  - a kept is in no cl(K - a): the names of K - a in anc(a) are in T (M,
//    and those added before a) or in P;
//  - K is a superkey: after a's test, T with a or without it and P gives
//    all that T, a and the names added within Q gave, by induction inward.
// T is closed and no name of Q reaches an earlier component, so a test
// enters only names of Q and fires only its groups; what T held is read
// from the clock at which each name entered D and each group fired, a
// group's left side counted when the test first meets it.
//
// The growth is linear in all. Each split and each test costs at most its
// component, so the work is the sum of the components' sizes down the
// splits: near-linear when they fall apart quickly, as they do on random
// dependencies, and up to the square of the largest component otherwise.
// The splits and tests share the work limit: past it the names not yet
// tried stay, and the rest of the schema outside D is added as it comes, a
// superkey.
KulcsEredmeny KulcsA(const Fuggosegek& d, size_t N, const std::vector<Id>& sema, uint64_t munka) {
  const size_t G = d.Db(), V = N + G;
  // When each name entered D and each group fired, by a clock that ticks
  // at each name; kNincs while not.
  std::vector<Id> nevIdo(N, kNincs), csopIdo(G, kNincs), hiany(G);
  for (size_t g = 0; g < G; ++g) hiany[g] = d.Hiany(g);
  Id ido = 1;
  std::vector<Id> verem;
  auto be = [&](Id y) {
    if (nevIdo[y] != kNincs) return;
    nevIdo[y] = ido++;
    verem.push_back(y);
  };
  auto tuzel = [&](Id g) {
    for (; g != kNincs; g = d.kovetkezo[g]) {
      csopIdo[g] = ido;
      for (const Id* q = d.JobbEleje(g); q != d.JobbVege(g); ++q) be(*q);
      if (d.kovetkezo[g] == kNincs || --hiany[d.kovetkezo[g]] != 0) break;
    }
  };
  auto terjed = [&] {
    while (!verem.empty()) {
      const Id y = verem.back();
      verem.pop_back();
      for (const Id* p = d.index.Eleje(y); p != d.index.Vege(y); ++p)
        if (--hiany[*p] == 0) tuzel(*p);
    }
  };
  auto bovit = [&](Id x) {
    be(x);
    terjed();
  };
  auto benn = [&](Id v) { return v < N ? nevIdo[v] != kNincs : csopIdo[v - N] != kNincs; };
  for (size_t g = 0; g < G; ++g)
    if (d.UresBal(g)) tuzel(static_cast<Id>(g));
  terjed();
  std::vector<uint8_t> derivalt(N, 0);
  for (Id y : d.jobb) derivalt[y] = 1;
  std::vector<uint8_t> kulcsban(N, 0);
  std::vector<Id> hely(N, kNincs);
  for (size_t t = 0; t < sema.size(); ++t) {
    hely[sema[t]] = static_cast<Id>(t);
    if (!derivalt[sema[t]]) {
      kulcsban[sema[t]] = 1;
      bovit(sema[t]);
    }
  }

  uint64_t m = 0;
  bool elfogyott = false;
  auto munkat = [&](uint64_t n) {
    m += n;
    if (m > munka) elfogyott = true;
    return elfogyott;
  };

  // The piece of G(D) that a node was last split in. The pieces are
  // numbered in the order made, so that those made while Q's are split
  // are numbered after Q and before any other.
  std::vector<Id> resz(V, 0);
  Id reszDb = 1;
  // The strongly connected components of piece p's nodes outside D, by
  // Tarjan's algorithm without recursion, sinks first: the nodes of the
  // c-th in ki[kiKezd[c] ..).
  std::vector<Id> sorszam(V, 0), also(V, 0), tverem;
  std::vector<uint8_t> veremben(V, 0);
  struct Allas {
    Id x, e;
  };
  std::vector<Allas> ut;
  auto komponensek = [&](Id p, const std::vector<Id>& csucsok, std::vector<Id>& ki,
                         std::vector<Id>& kiKezd) {
    ki.clear();
    kiKezd.assign(1, 0);
    uint64_t lepes = 0;
    // The e-th or a later edge of v within the piece, or kNincs.
    auto el = [&](Id v, Id e) -> Id {
      if (v < N) {
        const Id* b = d.index.Eleje(v);
        for (const Id h = d.index.Hossz(v); e < h; ++e)
          if (resz[N + b[e]] == p && csopIdo[b[e]] == kNincs) return e;
        return kNincs;
      }
      const size_t g = v - N;
      const Id db = d.jobbKezd[g + 1] - d.jobbKezd[g];
      for (; e < db; ++e) {
        const Id y = d.JobbEleje(g)[e];
        if (resz[y] == p && nevIdo[y] == kNincs) return e;
      }
      const Id k = d.kovetkezo[g];
      return e == db && k != kNincs && resz[N + k] == p ? e : kNincs;
    };
    auto cel = [&](Id v, Id e) -> Id {
      if (v < N) return static_cast<Id>(N) + d.index.Eleje(v)[e];
      const size_t g = v - N;
      const Id db = d.jobbKezd[g + 1] - d.jobbKezd[g];
      return e < db ? d.JobbEleje(g)[e] : static_cast<Id>(N) + d.kovetkezo[g];
    };
    Id kov = 0;
    auto belep = [&](Id v) {
      const size_t g = v - N;
      lepes += 1 + (v < N ? d.index.Hossz(v)
                          : d.jobbKezd[g + 1] - d.jobbKezd[g] + (d.kovetkezo[g] != kNincs));
      sorszam[v] = also[v] = ++kov;
      tverem.push_back(v);
      veremben[v] = 1;
      ut.push_back({v, 0});
    };
    for (Id s : csucsok) {
      if (sorszam[s] != 0) continue;
      belep(s);
      while (!ut.empty()) {
        const Id v = ut.back().x;
        const Id e = el(v, ut.back().e);
        if (e != kNincs) {
          ut.back().e = e + 1;
          const Id w = cel(v, e);
          if (sorszam[w] == 0)
            belep(w);
          else if (veremben[w] && sorszam[w] < also[v])
            also[v] = sorszam[w];
          continue;
        }
        ut.pop_back();
        if (!ut.empty() && also[v] < also[ut.back().x]) also[ut.back().x] = also[v];
        if (also[v] != sorszam[v]) continue;
        Id w;
        do {
          w = tverem.back();
          tverem.pop_back();
          veremben[w] = 0;
          ki.push_back(w);
        } while (w != v);
        kiKezd.push_back(Meret32(ki.size()));
      }
    }
    for (Id v : ki) sorszam[v] = 0;
    return !munkat(lepes);
  };

  // The names added, in order, and whether each is kept.
  std::vector<Id> hozzaadott;
  std::vector<uint8_t> tart;
  std::vector<uint32_t> nevJel(N, 0), csopJel(G, 0);
  std::vector<Id> szamlalo(G, 0);
  uint32_t kor = 0;
  std::vector<Id> probaVerem;  // apart from D's: a test may stop with names on it
  // Whether the f-th name added, a, is in cl(T u P): T the closure before
  // a, P the names kept of those added after it within piece p, whose
  // nodes are those in the pieces numbered p and on.
  auto levezetheto = [&](size_t f, Id p) {
    const Id a = hozzaadott[f], T = nevIdo[a];
    auto benne = [&](Id v) { return resz[v] >= p; };
    ++kor;
    probaVerem.clear();
    bool elerte = false;
    auto belep = [&](Id y) {
      if (nevJel[y] == kor || nevIdo[y] < T) return;
      nevJel[y] = kor;
      if (y == a) elerte = true;
      probaVerem.push_back(y);
    };
    for (size_t j = f + 1; j < hozzaadott.size() && !elerte; ++j) {
      if (!tart[j]) continue;
      if (munkat(1)) return false;
      belep(hozzaadott[j]);
      while (!probaVerem.empty() && !elerte) {
        const Id y = probaVerem.back();
        probaVerem.pop_back();
        if (munkat(d.index.Hossz(y))) return false;
        for (const Id* q = d.index.Eleje(y); q != d.index.Vege(y) && !elerte; ++q)
          for (Id h = *q; h != kNincs && benne(N + h) && csopIdo[h] > T; h = d.kovetkezo[h]) {
            if (csopJel[h] != kor) {
              // What h lacked in T.
              csopJel[h] = kor;
              Id hi = d.elozo[h] != kNincs && csopIdo[d.elozo[h]] > T ? 1 : 0;
              for (const Id* b = d.BalEleje(h); b != d.BalVege(h); ++b) hi += nevIdo[*b] >= T;
              szamlalo[h] = hi;
              if (munkat(d.balKezd[h + 1] - d.balKezd[h])) return false;
            }
            if (--szamlalo[h] != 0) break;
            if (munkat(d.jobbKezd[h + 1] - d.jobbKezd[h])) return false;
            for (const Id* r = d.JobbEleje(h); r != d.JobbVege(h) && !elerte; ++r)
              if (benne(*r)) belep(*r);
            if (elerte) break;
          }
      }
    }
    return elerte;
  };

  struct Keret {
    Id p;
    size_t fej;  // the place in hozzaadott of the name added first from the piece
    std::vector<Id> ki, kiKezd;
    size_t kov;  // the components not yet taken: those before it
  };
  std::vector<Keret> keretek(1);
  {
    std::vector<Id> csucsok;
    for (Id x : sema)
      if (nevIdo[x] == kNincs) csucsok.push_back(x);
    keretek[0].p = 0;
    keretek[0].fej = kNincs;
    komponensek(0, csucsok, keretek[0].ki, keretek[0].kiKezd);
    keretek[0].kov = keretek[0].kiKezd.size() - 1;
  }
  std::vector<Id> maradek;
  while (!keretek.empty() && !elfogyott) {
    Keret& k = keretek.back();
    if (k.kov == 0) {
      if (k.fej != kNincs && levezetheto(k.fej, k.p)) tart[k.fej] = 0;
      keretek.pop_back();
      continue;
    }
    --k.kov;
    const Id* eleje = k.ki.data() + k.kiKezd[k.kov];
    const Id* vege = k.ki.data() + k.kiKezd[k.kov + 1];
    Id a = kNincs;
    for (const Id* v = eleje; v != vege; ++v)
      if (*v < N && hely[*v] != kNincs && nevIdo[*v] == kNincs &&
          (a == kNincs || hely[*v] < hely[a]))
        a = *v;
    if (a == kNincs) continue;
    Keret uj{reszDb++, hozzaadott.size(), {}, {}, 0};
    for (const Id* v = eleje; v != vege; ++v) resz[*v] = uj.p;
    hozzaadott.push_back(a);
    tart.push_back(1);
    bovit(a);
    // (Without a name of the schema left outside D, nothing to split.)
    maradek.clear();
    bool van = false;
    for (const Id* v = eleje; v != vege; ++v)
      if (!benn(*v)) {
        maradek.push_back(*v);
        van = van || (*v < N && hely[*v] != kNincs);
      }
    if (van && !komponensek(uj.p, maradek, uj.ki, uj.kiKezd)) break;
    uj.kov = van ? uj.kiKezd.size() - 1 : 0;
    keretek.push_back(std::move(uj));
  }
  // Past the limit: the rest as it comes.
  for (Id x : sema)
    if (nevIdo[x] == kNincs) {
      hozzaadott.push_back(x);
      tart.push_back(1);
      bovit(x);
    }
  for (size_t t = 0; t < hozzaadott.size(); ++t)
    if (tart[t]) kulcsban[hozzaadott[t]] = 1;
  KulcsEredmeny e;
  e.teljes = !elfogyott;
  e.munka = m;
  for (Id x : sema)
    if (kulcsban[x]) e.kulcs.push_back(x);
  return e;
}

}  // namespace fuggoseg
