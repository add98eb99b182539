// The teacher's dependency list put in place of a student's.
#include "tanar.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "beolvaso.h"
#include "kiiras.h"
#include "parancs.h"

namespace fuggoseg {

Tanar TanarOlvas(const char* ut) {
  Tanar t;
  t.ut = ut;
  Fajl be(BemenetNyit(ut));
  {
    Olvaso olvaso(be.fd(), ut);
    Olvas(olvaso, t.feladat, t.figyelmeztetesek);
  }
  auto& w = t.figyelmeztetesek;
  w.erase(std::remove_if(w.begin(), w.end(),
                         [](const Figyelmeztetes& x) {
                           return x.fajta == Figyelmeztetes::Fajta::kNincsReszsemaban;
                         }),
          w.end());
  return t;
}

namespace {

// A dependency as a set: its left side's names sorted without repeats, and
// its right side, as ids of one numbering that both files share.
using FuggKulcs = std::pair<std::vector<Id>, Id>;

class Szamozo {
 public:
  Id operator()(std::string_view nev) {
    return szam_.try_emplace(nev, static_cast<Id>(szam_.size())).first->second;
  }

 private:
  std::unordered_map<std::string_view, Id> szam_;
};

// Each distinct dependency of `f` with the position of its first one.
std::map<FuggKulcs, size_t> Halmaz(const Feladat& f, Szamozo& szam) {
  std::map<FuggKulcs, size_t> ki;
  for (size_t i = 0; i < f.F.size(); ++i) {
    const Feladat::Fugg& d = f.F[i];
    FuggKulcs k;
    for (const Id* p = f.BalEleje(d); p != f.BalVege(d); ++p) k.first.push_back(szam(f.nevek[*p]));
    std::sort(k.first.begin(), k.first.end());
    k.first.erase(std::unique(k.first.begin(), k.first.end()), k.first.end());
    k.second = szam(f.nevek[d.jobb]);
    ki.emplace(std::move(k), i);
  }
  return ki;
}

// The dependencies of `a` that `b` lacks: how many, and the first in the
// list of `a`.
std::pair<size_t, size_t> Hiany(const std::map<FuggKulcs, size_t>& a,
                                const std::map<FuggKulcs, size_t>& b) {
  size_t db = 0, elso = SIZE_MAX;
  for (const auto& [k, i] : a)
    if (b.count(k) == 0) {
      ++db;
      elso = std::min(elso, i);
    }
  return {db, elso};
}

// Dependency i of `f` and where it is: "'X->A' (HOL LINE)".
std::string Leiras(const Feladat& f, size_t i, const std::string& hol) {
  const Feladat::Fugg& d = f.F[i];
  std::string r = "'";
  for (const Id* p = f.BalEleje(d); p != f.BalVege(d); ++p) {
    if (p != f.BalEleje(d)) r += ',';
    r += Kiir(f.nevek[*p]);
  }
  return r + "->" + Kiir(f.nevek[d.jobb]) + "' (" + hol + std::to_string(f.sorok[d.sor].sor) + ")";
}

// How the student's dependencies differ from the teacher's, as sets; ""
// when they do not.
std::string Elteres(const Tanar& tanar, const Feladat& diak) {
  Szamozo szam;
  const auto t = Halmaz(tanar.feladat, szam), d = Halmaz(diak, szam);
  const auto [hianyzik, elsoHiany] = Hiany(t, d);
  const auto [tobb, elsoTobb] = Hiany(d, t);
  if (hianyzik == 0 && tobb == 0) return "";
  const std::string nev = Kiir(tanar.ut == "-" ? "<stdin>" : tanar.ut);
  std::string r = "the dependency section differs from the one of '" + nev +
                  "', whose dependencies are those tested:";
  if (hianyzik != 0)
    r += " " + std::to_string(hianyzik) + " of them " + (hianyzik == 1 ? "is" : "are") +
         " not here, the first " + Leiras(tanar.feladat, elsoHiany, nev + ":");
  if (hianyzik != 0 && tobb != 0) r += ";";
  if (tobb != 0)
    r += " " + std::to_string(tobb) + " here " + (tobb == 1 ? "is" : "are") +
         " not among them, the first " + Leiras(diak, elsoTobb, "line ");
  return r;
}

}  // namespace

void Atvesz(const Tanar& tanar, Feladat& diak, std::vector<Figyelmeztetes>& figy) {
  const Feladat& t = tanar.feladat;
  Feladat uj;
  // The ids by first sight, as if the student's file held the teacher's
  // dependency lines. Its sub-schemas came first in it, so their names keep
  // their ids, and so do the warnings about them.
  size_t k = 0;
  for (const auto& R : diak.reszsemak)
    for (Id n : R.nevek) k = std::max<size_t>(k, size_t{n} + 1);
  for (size_t i = 0; i < k; ++i) uj.nevek.push_back(diak.nevek[i]);
  uj.reszsemak = diak.reszsemak;
  // Keyed by views of the files' own names, which stay where they are.
  std::unordered_map<std::string_view, Id> szam;
  for (size_t i = 0; i < k; ++i) szam.emplace(diak.nevek[i], static_cast<Id>(i));
  auto nev = [&](std::string_view n) {
    const auto [hol, ujNev] = szam.try_emplace(n, static_cast<Id>(uj.nevek.size()));
    if (ujNev) uj.nevek.push_back(n);
    return hol->second;
  };
  std::vector<Id> tanarbol(t.nevek.size(), kNincs);
  auto tanare = [&](Id n) {
    if (tanarbol[n] == kNincs) tanarbol[n] = nev(t.nevek[n]);
    return tanarbol[n];
  };
  uj.sorok.reserve(t.sorok.size());
  uj.F.reserve(t.F.size());
  size_t fi = 0;
  for (size_t s = 0; s < t.sorok.size(); ++s) {
    uj.sorok.Uj(t.sorok[s].sor);
    for (Id n : t.sorok[s].bal) uj.sorok.Hozzaad(tanare(n));
    for (; fi < t.F.size() && t.F[fi].sor == s; ++fi)
      uj.F.push_back({t.F[fi].sor, t.F[fi].balHossz, tanare(t.F[fi].jobb)});
  }
  uj.fuggosegForras = tanar.ut;

  // The student's own dependency section is only compared: what was said
  // about its lines goes, and what it held unread stays said.
  const bool sajat = !diak.sorok.empty();
  const size_t kezdet = sajat ? diak.sorok.front().sor : SIZE_MAX;
  std::vector<Figyelmeztetes> marad;
  for (const Figyelmeztetes& w : figy)
    if (w.fajta != Figyelmeztetes::Fajta::kNincsReszsemaban && w.sor < kezdet) marad.push_back(w);
  if (sajat) {
    uj.elteres = Elteres(tanar, diak);
    if (!uj.elteres.empty()) marad.push_back({kezdet, Figyelmeztetes::Fajta::kElter});
  }
  const size_t tanarEleje = marad.size();
  NincsReszsemaban(uj, marad);
  for (size_t i = tanarEleje; i < marad.size(); ++i) marad[i].forrasban = true;
  figy = std::move(marad);
  diak = std::move(uj);
}

}  // namespace fuggoseg
