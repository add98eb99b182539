// The explanation: every dependency decided, with a certificate. The
// held-whole tests come first (magyaraz_egesz.h), so that every chase may
// fire what they found kept; then the chases (magyaraz_hajsza.h), one per
// line and left side, since the dependencies of one line with one left
// side share one Z, each chase's reached dependencies given their
// derivations (magyaraz_igazolas.h).
//
// The chases run in an order in which what a chase can reach has mostly
// been decided (a depth-first order of the graph of names and rules: a
// name after all it reaches, unless they derive each other), so that a
// chase fires, as kept, much of what it would otherwise step for.
#include "magyarazat.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "magyaraz_igazolas.h"
#include "magyaraz_lezaras.h"

namespace fuggoseg {
namespace {

class Magyarazo : public Igazolo {
 public:
  explicit Magyarazo(const Feladat& f) : Igazolo(f) {}
  Magyarazat Fut();

 private:
  std::vector<Id> Sorrend(const std::vector<Csoport>& cs);
  Csoport CsoportA(Id k) const;
};

// The order of the groups' chases (each of `cs` has one): by the latest
// place, in a depth-first order of the graph of names and rules that
// closes each node after all it reaches, of a name of the left side. A
// chase reaches only what its left side reaches, so the groups it could
// cite come first, unless their names derive each other. A rule's left
// side is a path of its line's positions, so that a line of many prefixes
// costs an edge per position; the graph is walked where it lies, in the
// lines' own arrays.
std::vector<Id> Magyarazo::Sorrend(const std::vector<Csoport>& cs) {
  std::vector<Id> rend(cs.size());
  for (Id g = 0; g < cs.size(); ++g) rend[g] = g;
  if (rend.size() < 2) return rend;
  const Id N = Meret32(N_);
  const Id V = Meret32(N_ + nevPos_.size());
  // A node on the stack: a name, with the next of its positions; or a
  // position of line s, with the next position first (e = kNincs), then
  // the line's rules of that many left names.
  struct Keret {
    Id v, e, s;
  };
  std::vector<Id> zar(V, kNincs);
  std::vector<Keret> verem;
  // A position's line comes with the edge that reaches it (a name's
  // positions carry theirs, a position's next is of its own line), so
  // that no node searches the lines for it.
  auto nyit = [&](Id v, Id s) {
    zar[v] = kNincs - 1;  // open
    ++munka_.sorrend;
    verem.push_back(v < N ? Keret{v, nevPosKezd_[v], 0} : Keret{v, kNincs, s});
  };
  Id wSor = 0;  // the line of the position that kovetkezo returned
  auto kovetkezo = [&](Keret& k) -> Id {
    ++munka_.sorrend;
    if (k.v < N) {
      if (k.e == nevPosKezd_[k.v + 1]) return kNincs;
      wSor = nevPos_[k.e].second;
      return N + nevPos_[k.e++].first;
    }
    const Id gp = k.v - N;
    const SorAdat& d = sorAdat_[k.s];
    const SorAdat& kov = sorAdat_[k.s + 1];
    const Id hossz = gp - d.posKezd + 1;  // the left names up to this position
    if (k.e == kNincs) {
      Id lo = d.fKezd, hi = kov.fKezd;  // the first rule with that many
      while (lo < hi) {
        const Id m = lo + (hi - lo) / 2;
        if (f_.F[m].balHossz < hossz)
          lo = m + 1;
        else
          hi = m;
      }
      k.e = lo;
      if (gp + 1 < kov.posKezd) {
        wSor = k.s;
        return k.v + 1;
      }
    }
    if (k.e < kov.fKezd && f_.F[k.e].balHossz == hossz) return f_.F[k.e++].jobb;
    return kNincs;
  };
  Id ido = 0;
  Id sor = 0;  // the line of position s - N, in the positions' order
  for (Id s = 0; s < V; ++s) {
    if (s >= N)
      for (; sorAdat_[sor + 1].posKezd <= s - N; ++sor) ++munka_.sorrend;
    if (zar[s] != kNincs) continue;
    nyit(s, sor);
    while (!verem.empty()) {
      const Id w = kovetkezo(verem.back());
      if (w == kNincs) {
        zar[verem.back().v] = ido++;
        verem.pop_back();
      } else if (zar[w] == kNincs) {
        nyit(w, wSor);
      }
    }
  }
  // A line's groups come by growing prefix: each key goes on from the one
  // before, so that a line costs its left side once, not once per prefix.
  std::vector<Id> kulcs(cs.size(), 0);
  for (Id g = 0; g < cs.size(); ++g) {
    const Id* bal = f_.sorok[cs[g].sor].bal.data();
    Id i = 0;
    if (g > 0 && cs[g - 1].sor == cs[g].sor && cs[g - 1].p <= cs[g].p) {
      i = cs[g - 1].p;
      kulcs[g] = kulcs[g - 1];
    }
    munka_.sorrend += cs[g].p - i;
    for (; i < cs[g].p; ++i) kulcs[g] = std::max(kulcs[g], zar[bal[i]]);
  }
  std::stable_sort(rend.begin(), rend.end(), [&](Id a, Id b) { return kulcs[a] < kulcs[b]; });
  return rend;
}

// The group of dependencies that begins at F[k].
Magyarazo::Csoport Magyarazo::CsoportA(Id k) const {
  Csoport g{f_.F[k].sor, f_.F[k].balHossz, k, k};
  while (g.fVege < f_.F.size() && f_.F[g.fVege].sor == g.sor && f_.F[g.fVege].balHossz == g.p)
    ++g.fVege;
  return g;
}

Magyarazat Magyarazo::Fut() {
  Magyarazat m;
  m.dontesek.resize(f_.F.size());
  // Every held-whole test first, so that every chase may fire what they
  // found kept. The groups that need a chase, with their dependencies.
  std::vector<Csoport> cs;
  std::vector<Id> hajszolt, hKezd{0}, egy;
  EgeszekElott();
  for (Id k = 0; k < f_.F.size();) {
    const Csoport g = CsoportA(k);
    k = g.fVege;
    Egeszek(g, m, egy);
    if (egy.empty()) continue;
    cs.push_back(g);
    hajszolt.insert(hajszolt.end(), egy.begin(), egy.end());
    hKezd.push_back(Meret32(hajszolt.size()));
  }
  m.lepesek.reserve(f_.F.size() / 4);
  std::vector<Id> celok;
  std::vector<std::pair<Id, Id>> kapott;  // (the step that gained it, dependency)
  // Each line's last closed set, its prefix and size, and whether it is
  // only the left side. A line's groups are chased in their order (a
  // longer prefix reaches all that a shorter one does), and Z begins with
  // the left side's names, so a closed set of only the left side begins
  // the next one of its line; a whole one is compared. A closed set of
  // the same names is shared. Kept only for the lines whose left side
  // grows past a group: a line of one group has no next.
  struct SorLezart {
    Id z = kNincs, p = 0, db = 0;
    bool csakBal = false;
  };
  std::unordered_map<Id, SorLezart> sorLezart;
  auto lezarT = [&](const Csoport& g) {
    auto it = sorLezart.find(g.sor);
    if (it == sorLezart.end()) {
      if (g.p == f_.sorok[g.sor].bal.size()) {
        m.lezartak.nevek.insert(m.lezartak.nevek.end(), Z_.begin(), Z_.end());
        m.lezartak.Zar();
        m.lezartAlap.push_back(kNincs);
        return Meret32(m.lezartAlap.size()) - 1;
      }
      it = sorLezart.emplace(g.sor, SorLezart{}).first;
    }
    SorLezart& e = it->second;
    const Id db = Meret32(Z_.size());
    Id alap = kNincs;
    if (e.z != kNincs && e.p < g.p && e.db <= db &&
        (e.csakBal || (m.lezartAlap[e.z] == kNincs &&
                       std::equal(Z_.begin(), Z_.begin() + e.db, m.lezartak.Eleje(e.z)))))
      alap = e.z;
    const bool csakBal = Z_.empty() || nyertLepes_[Z_.back()] == kNincs;
    if (alap == kNincs || e.db < db) {
      m.lezartak.nevek.insert(m.lezartak.nevek.end(), Z_.begin() + (alap == kNincs ? 0 : e.db),
                              Z_.end());
      m.lezartak.Zar();
      m.lezartAlap.push_back(alap);
      e.z = Meret32(m.lezartAlap.size()) - 1;
    }
    e.p = g.p;
    e.db = db;
    e.csakBal = csakBal;
    return e.z;
  };
  for (Id gi : Sorrend(cs)) {
    const Csoport& g = cs[gi];
    celok.clear();
    for (Id k = hKezd[gi]; k < hKezd[gi + 1]; ++k) celok.push_back(f_.F[hajszolt[k]].jobb);
    if (!Folytat(f_.sorok[g.sor].bal.data(), g.p, celok))
      Hajsza(f_.sorok[g.sor].bal.data(), g.p, celok);
    kapott.clear();
    Id lezart = kNincs;
    for (Id k = hKezd[gi]; k < hKezd[gi + 1]; ++k) {
      const Id i = hajszolt[k];
      const Id j = f_.F[i].jobb;
      Magyarazat::Dontes& d = m.dontesek[i];
      if (z_.Van(j)) {
        kapott.push_back({nyertLepes_[j], i});
        continue;
      }
      d.mod = Magyarazat::Mod::kElveszett;
      m.megorzi = false;
      if (lezart == kNincs) lezart = lezarT(g);
      d.hol = lezart;
    }
    // In the order the chase reached them, so that each may cite those
    // before it.
    std::sort(kapott.begin(), kapott.end());
    kesz_.Uj();
    for (const auto& [t, i] : kapott) {
      Magyarazat::Dontes& d = m.dontesek[i];
      d.mod = Magyarazat::Mod::kLanc;
      d.lepesEleje = Meret32(m.lepesek.size());
      Igazol(f_.F[i].jobb, m);
      d.hol = Meret32(m.lepesek.size()) - d.lepesEleje;
      Ismert(i);
      kesz_.Tesz(f_.F[i].jobb);
      keszF_[f_.F[i].jobb] = i;
    }
  }
  m.tagsag = std::move(tagsag_);
  for (const Jelek* j :
       {&cl_, &pos_, &cel_, &z_, &rJ_, &bal_, &zPos_, &kesz_, &xCl_, &xPos_, &fCl_, &fPos_})
    munka_.torles += j->Torles();
  m.munka = munka_;
  return m;
}

}  // namespace

Magyarazat Magyaraz(const Feladat& feladat) { return Magyarazo(feladat).Fut(); }

struct TeljesLezaro::Adat {
  explicit Adat(const Feladat& f) : lezaro(f) {}
  Szamlalas lezaro;
};

TeljesLezaro::TeljesLezaro(const Feladat& feladat) : adat_(std::make_unique<Adat>(feladat)) {}
TeljesLezaro::~TeljesLezaro() = default;
void TeljesLezaro::Lezar(const std::vector<Id>& mag, std::vector<Id>& ki) {
  adat_->lezaro.TeljesLezaras(mag, ki);
}

}  // namespace fuggoseg
