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
//
// With a base, the growth of one schema after another starts from cl(alap)
// instead of from nothing: every name of the base is on no right side, so
// it is in M for each of them, and cl(M) is cl(alap) and the schema's
// other names of M. What a growth enters past the base is noted and set
// back at its end, so the next starts from cl(alap) again. The base's
// names and groups entered D before any of the schema's, at earlier
// clocks, as they would in a growth of its own: the splits and tests read
// only which came first, so the key is the one a growth from nothing
// gives.
KulcsNoveszto::KulcsNoveszto(const Fuggosegek& d, size_t N, const std::vector<Id>& alap)
    : d_(d),
      N_(N),
      G_(d.Db()),
      alap_(alap),
      nevIdo_(N, kNincs),
      csopIdo_(G_, kNincs),
      hiany_(G_),
      derivalt_(N, 0),
      kulcsban_(N, 0),
      hely_(N, kNincs),
      resz_(N + G_, 0),
      sorszam_(N + G_, 0),
      also_(N + G_, 0),
      veremben_(N + G_, 0),
      nevJel_(N, 0),
      csopJel_(G_, 0),
      szamlalo_(G_, 0) {
  for (size_t g = 0; g < G_; ++g) hiany_[g] = d.Hiany(g);
  for (size_t g = 0; g < G_; ++g)
    if (d.UresBal(g)) Tuzel(static_cast<Id>(g));
  Terjed();
  for (Id y : d.jobb) derivalt_[y] = 1;
  for (Id x : alap) {
    Be(x);
    Terjed();
  }
  alapHiany_ = hiany_;
  alapIdo_ = ido_;
  alapKesz_ = true;
}

void KulcsNoveszto::Be(Id y) {
  if (nevIdo_[y] != kNincs) return;
  nevIdo_[y] = ido_++;
  verem_.push_back(y);
  if (alapKesz_) ujNevek_.push_back(y);
}

void KulcsNoveszto::Tuzel(Id g) {
  for (; g != kNincs; g = d_.kovetkezo[g]) {
    csopIdo_[g] = ido_;
    if (alapKesz_) {
      ujCsoportok_.push_back(g);
      lezaras_ += d_.jobbKezd[g + 1] - d_.jobbKezd[g];
    }
    for (const Id* q = d_.JobbEleje(g); q != d_.JobbVege(g); ++q) Be(*q);
    const Id k = d_.kovetkezo[g];
    if (k == kNincs) break;
    if (alapKesz_) ujCsoportok_.push_back(k);
    if (--hiany_[k] != 0) break;
  }
}

void KulcsNoveszto::Terjed() {
  while (!verem_.empty()) {
    const Id y = verem_.back();
    verem_.pop_back();
    if (alapKesz_) lezaras_ += d_.index.Hossz(y);
    for (const Id* p = d_.index.Eleje(y); p != d_.index.Vege(y); ++p) {
      if (alapKesz_) ujCsoportok_.push_back(*p);
      if (--hiany_[*p] == 0) Tuzel(*p);
    }
  }
}

bool KulcsNoveszto::Benn(Id v) const {
  return v < N_ ? nevIdo_[v] != kNincs : csopIdo_[v - N_] != kNincs;
}

bool KulcsNoveszto::Munkat(uint64_t n) {
  m_ += n;
  if (m_ > munka_) elfogyott_ = true;
  return elfogyott_;
}

// No group fired in the base is counted down or fired again past it: its
// left names all entered in the base.
void KulcsNoveszto::Visszaall() {
  for (Id y : ujNevek_) nevIdo_[y] = kNincs;
  for (Id g : ujCsoportok_) {
    csopIdo_[g] = kNincs;
    hiany_[g] = alapHiany_[g];
  }
  lezaras_ += ujNevek_.size() + ujCsoportok_.size();
  ujNevek_.clear();
  ujCsoportok_.clear();
  ido_ = alapIdo_;
  for (Id v : reszben_) resz_[v] = 0;
  reszben_.clear();
  reszDb_ = 1;
}

// The strongly connected components of piece p's nodes outside D, by
// Tarjan's algorithm without recursion, sinks first: the nodes of the c-th
// in ki[kiKezd[c] ..).
bool KulcsNoveszto::Komponensek(Id p, const std::vector<Id>& csucsok, std::vector<Id>& ki,
                                std::vector<Id>& kiKezd) {
  const Fuggosegek& d = d_;
  const size_t N = N_;
  ki.clear();
  kiKezd.assign(1, 0);
  uint64_t lepes = 0;
  // The e-th or a later edge of v within the piece, or kNincs.
  auto el = [&](Id v, Id e) -> Id {
    if (v < N) {
      const Id* b = d.index.Eleje(v);
      for (const Id h = d.index.Hossz(v); e < h; ++e)
        if (resz_[N + b[e]] == p && csopIdo_[b[e]] == kNincs) return e;
      return kNincs;
    }
    const size_t g = v - N;
    const Id db = d.jobbKezd[g + 1] - d.jobbKezd[g];
    for (; e < db; ++e) {
      const Id y = d.JobbEleje(g)[e];
      if (resz_[y] == p && nevIdo_[y] == kNincs) return e;
    }
    const Id k = d.kovetkezo[g];
    return e == db && k != kNincs && resz_[N + k] == p ? e : kNincs;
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
    sorszam_[v] = also_[v] = ++kov;
    tverem_.push_back(v);
    veremben_[v] = 1;
    ut_.push_back({v, 0});
  };
  for (Id s : csucsok) {
    if (sorszam_[s] != 0) continue;
    belep(s);
    while (!ut_.empty()) {
      const Id v = ut_.back().x;
      const Id e = el(v, ut_.back().e);
      if (e != kNincs) {
        ut_.back().e = e + 1;
        const Id w = cel(v, e);
        if (sorszam_[w] == 0)
          belep(w);
        else if (veremben_[w] && sorszam_[w] < also_[v])
          also_[v] = sorszam_[w];
        continue;
      }
      ut_.pop_back();
      if (!ut_.empty() && also_[v] < also_[ut_.back().x]) also_[ut_.back().x] = also_[v];
      if (also_[v] != sorszam_[v]) continue;
      Id w;
      do {
        w = tverem_.back();
        tverem_.pop_back();
        veremben_[w] = 0;
        ki.push_back(w);
      } while (w != v);
      kiKezd.push_back(Meret32(ki.size()));
    }
  }
  for (Id v : ki) sorszam_[v] = 0;
  return !Munkat(lepes);
}

// Whether the f-th name added, a, is in cl(T u P): T the closure before a,
// P the names kept of those added after it within piece p, whose nodes are
// those in the pieces numbered p and on.
bool KulcsNoveszto::Levezetheto(size_t f, Id p) {
  const Fuggosegek& d = d_;
  const size_t N = N_;
  const Id a = hozzaadott_[f], T = nevIdo_[a];
  auto benne = [&](Id v) { return resz_[v] >= p; };
  ++kor_;
  probaVerem_.clear();
  bool elerte = false;
  auto belep = [&](Id y) {
    if (nevJel_[y] == kor_ || nevIdo_[y] < T) return;
    nevJel_[y] = kor_;
    if (y == a) elerte = true;
    probaVerem_.push_back(y);
  };
  for (size_t j = f + 1; j < hozzaadott_.size() && !elerte; ++j) {
    if (!tart_[j]) continue;
    if (Munkat(1)) return false;
    belep(hozzaadott_[j]);
    while (!probaVerem_.empty() && !elerte) {
      const Id y = probaVerem_.back();
      probaVerem_.pop_back();
      if (Munkat(d.index.Hossz(y))) return false;
      for (const Id* q = d.index.Eleje(y); q != d.index.Vege(y) && !elerte; ++q)
        for (Id h = *q; h != kNincs && benne(N + h) && csopIdo_[h] > T; h = d.kovetkezo[h]) {
          if (csopJel_[h] != kor_) {
            // What h lacked in T.
            csopJel_[h] = kor_;
            Id hi = d.elozo[h] != kNincs && csopIdo_[d.elozo[h]] > T ? 1 : 0;
            for (const Id* b = d.BalEleje(h); b != d.BalVege(h); ++b) hi += nevIdo_[*b] >= T;
            szamlalo_[h] = hi;
            if (Munkat(d.balKezd[h + 1] - d.balKezd[h])) return false;
          }
          if (--szamlalo_[h] != 0) break;
          if (Munkat(d.jobbKezd[h + 1] - d.jobbKezd[h])) return false;
          for (const Id* r = d.JobbEleje(h); r != d.JobbVege(h) && !elerte; ++r)
            if (benne(*r)) belep(*r);
          if (elerte) break;
        }
    }
  }
  return elerte;
}

struct KulcsNoveszto::Keret {
  Id p;
  size_t fej;  // the place in hozzaadott of the name added first from the piece
  std::vector<Id> ki, kiKezd;
  size_t kov;  // the components not yet taken: those before it
};

KulcsEredmeny KulcsNoveszto::Kulcs(const std::vector<Id>& sema, uint64_t munka) {
  const size_t N = N_;
  m_ = 0;
  munka_ = munka;
  elfogyott_ = false;
  lezaras_ = 0;
  auto bovit = [&](Id x) {
    Be(x);
    Terjed();
  };
  for (size_t t = 0; t < sema.size(); ++t) {
    hely_[sema[t]] = static_cast<Id>(t);
    if (!derivalt_[sema[t]]) {
      kulcsban_[sema[t]] = 1;
      bovit(sema[t]);
    }
  }

  // The piece of G(D) that a node was last split in. The pieces are
  // numbered in the order made, so that those made while Q's are split
  // are numbered after Q and before any other.
  std::vector<Keret> keretek(1);
  {
    std::vector<Id> csucsok;
    for (Id x : sema)
      if (nevIdo_[x] == kNincs) csucsok.push_back(x);
    keretek[0].p = 0;
    keretek[0].fej = kNincs;
    Komponensek(0, csucsok, keretek[0].ki, keretek[0].kiKezd);
    keretek[0].kov = keretek[0].kiKezd.size() - 1;
  }
  std::vector<Id> maradek;
  while (!keretek.empty() && !elfogyott_) {
    Keret& k = keretek.back();
    if (k.kov == 0) {
      if (k.fej != kNincs && Levezetheto(k.fej, k.p)) tart_[k.fej] = 0;
      keretek.pop_back();
      continue;
    }
    --k.kov;
    const Id* eleje = k.ki.data() + k.kiKezd[k.kov];
    const Id* vege = k.ki.data() + k.kiKezd[k.kov + 1];
    Id a = kNincs;
    for (const Id* v = eleje; v != vege; ++v)
      if (*v < N && hely_[*v] != kNincs && nevIdo_[*v] == kNincs &&
          (a == kNincs || hely_[*v] < hely_[a]))
        a = *v;
    if (a == kNincs) continue;
    Keret uj{reszDb_++, hozzaadott_.size(), {}, {}, 0};
    for (const Id* v = eleje; v != vege; ++v) {
      resz_[*v] = uj.p;
      reszben_.push_back(*v);
    }
    hozzaadott_.push_back(a);
    tart_.push_back(1);
    bovit(a);
    // (Without a name of the schema left outside D, nothing to split.)
    maradek.clear();
    bool van = false;
    for (const Id* v = eleje; v != vege; ++v)
      if (!Benn(*v)) {
        maradek.push_back(*v);
        van = van || (*v < N && hely_[*v] != kNincs);
      }
    if (van && !Komponensek(uj.p, maradek, uj.ki, uj.kiKezd)) break;
    uj.kov = van ? uj.kiKezd.size() - 1 : 0;
    keretek.push_back(std::move(uj));
  }
  // Past the limit: the rest as it comes.
  for (Id x : sema)
    if (nevIdo_[x] == kNincs) {
      hozzaadott_.push_back(x);
      tart_.push_back(1);
      bovit(x);
    }
  for (size_t t = 0; t < hozzaadott_.size(); ++t)
    if (tart_[t]) kulcsban_[hozzaadott_[t]] = 1;
  KulcsEredmeny e;
  e.teljes = !elfogyott_;
  e.munka = m_;
  for (Id x : sema) {
    if (kulcsban_[x]) e.kulcs.push_back(x);
    kulcsban_[x] = 0;
    hely_[x] = kNincs;
  }
  hozzaadott_.clear();
  tart_.clear();
  Visszaall();
  e.lezaras = lezaras_;
  return e;
}

std::vector<Id> Fuggetlenek(const Fuggosegek& d, size_t N, const std::vector<Id>& sema) {
  std::vector<uint8_t> derivalt(N, 0);
  for (Id y : d.jobb) derivalt[y] = 1;
  std::vector<Id> M;
  for (Id x : sema)
    if (!derivalt[x]) M.push_back(x);
  return M;
}

KulcsEredmeny KulcsA(const Fuggosegek& d, size_t N, const std::vector<Id>& sema, uint64_t munka) {
  return KulcsNoveszto(d, N, {}).Kulcs(sema, munka);
}

}  // namespace fuggoseg
