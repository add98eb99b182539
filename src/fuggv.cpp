// The dependency algebra: the set operations on attribute lists, the exact
// closure, and the preservation test, which hands the decision to the
// engine.
#include "fuggv.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <unordered_set>

#include "motor.h"
#include "nevtar.h"

namespace {

using Lista = std::vector<std::string>;

// Scanning stays quadratic for small lists, where it beats hashing.
constexpr size_t kHasitasiKuszob = 4096;

class NevHalmaz {
 public:
  explicit NevHalmaz(const Lista& v) : halmaz_(v.begin(), v.end()) {}
  bool Van(const std::string& x) const { return halmaz_.count(x) != 0; }

 private:
  std::unordered_set<std::string_view> halmaz_;
};

}  // namespace

bool Eleme(const std::string& x, const Lista& v) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

bool Resze(const Lista& a, const Lista& b) {
  if (a.size() * b.size() <= kHasitasiKuszob) {
    for (const std::string& x : a) {
      if (!Eleme(x, b)) return false;
    }
    return true;
  }
  NevHalmaz bh(b);
  for (const std::string& x : a) {
    if (!bh.Van(x)) return false;
  }
  return true;
}

Lista Unio(Lista a, const Lista& b) {
  const size_t eredeti = a.size();
  if (eredeti * b.size() <= kHasitasiKuszob) {
    for (const std::string& x : b) {
      if (std::find(a.begin(), a.begin() + eredeti, x) == a.begin() + eredeti) a.push_back(x);
    }
    return a;
  }
  Lista uj;
  {
    NevHalmaz ah(a);
    for (const std::string& x : b) {
      if (!ah.Van(x)) uj.push_back(x);
    }
  }
  a.insert(a.end(), std::make_move_iterator(uj.begin()), std::make_move_iterator(uj.end()));
  return a;
}

Lista Metszet(const Lista& a, const Lista& b) {
  Lista eredmeny;
  if (a.size() * b.size() <= kHasitasiKuszob) {
    for (const std::string& x : b) {
      if (Eleme(x, a)) eredmeny.push_back(x);
    }
    return eredmeny;
  }
  NevHalmaz ah(a);
  for (const std::string& x : b) {
    if (ah.Van(x)) eredmeny.push_back(x);
  }
  return eredmeny;
}

Lista Unioattr(Lista a, const std::string& x) {
  if (!Eleme(x, a)) a.push_back(x);
  return a;
}

std::vector<fugg> Minus(const std::vector<fugg>& F, const fugg& d) {
  std::vector<fugg> eredmeny;
  for (const fugg& g : F) {
    if (!(g.jobb == d.jobb && g.bal == d.bal)) eredmeny.push_back(g);
  }
  return eredmeny;
}

namespace {

using fuggoseg::Csr;
using fuggoseg::Id;
using fuggoseg::kNincs;
using fuggoseg::Meret32;
using fuggoseg::NevTar;

}  // namespace

Lista Lezaras(const std::vector<fugg>& F, const Lista& x) {
  // Pass by pass: an entry fires in the pass after the one that brought the
  // last name that its left side missed (x counts as pass 0), and the
  // entries of one pass fire in list order. Entries equal to one that fired
  // would only fire again without effect, so they need no removal.
  NevTar tar;
  std::vector<uint8_t> van;
  auto azon = [&](const std::string& s) {
    const Id id = tar.Azonosit(s);
    if (id == van.size()) van.push_back(0);
    return id;
  };
  for (const std::string& s : x) van[azon(s)] = 1;
  const Id m = Meret32(F.size());
  std::vector<Id> jobb(m), hiany(m, 0);
  std::vector<Id> bal;  // distinct left-side names of each entry, in a row
  std::vector<Id> balVeg(m);
  {
    std::vector<Id> jel;
    for (Id e = 0; e < m; ++e) {
      for (const std::string& s : F[e].bal) {
        const Id id = azon(s);
        if (id >= jel.size()) jel.resize(id + 1, kNincs);
        if (jel[id] == e) continue;
        jel[id] = e;
        bal.push_back(id);
        if (!van[id]) ++hiany[e];
      }
      balVeg[e] = Meret32(bal.size());
      jobb[e] = azon(F[e].jobb);
    }
  }
  Csr varok;
  varok.Epit(tar.Db(), [&](auto tesz) {
    for (Id e = 0, i = 0; e < m; ++e)
      for (; i < balVeg[e]; ++i)
        if (!van[bal[i]]) tesz(bal[i], e);
  });
  Lista eredmeny = x;
  std::vector<Id> tuzel, kovetkezo, ujNevek;
  for (Id e = 0; e < m; ++e)
    if (hiany[e] == 0) tuzel.push_back(e);
  while (!tuzel.empty()) {
    std::sort(tuzel.begin(), tuzel.end());
    ujNevek.clear();
    for (const Id e : tuzel) {
      if (van[jobb[e]]) continue;
      van[jobb[e]] = 1;
      eredmeny.push_back(F[e].jobb);
      ujNevek.push_back(jobb[e]);
    }
    kovetkezo.clear();
    for (const Id nev : ujNevek)
      for (const Id* p = varok.Eleje(nev); p != varok.Vege(nev); ++p)
        if (--hiany[*p] == 0) kovetkezo.push_back(*p);
    tuzel.swap(kovetkezo);
  }
  return eredmeny;
}

bool Fuggoseg(const std::vector<Lista>& felbontas, const std::vector<fugg>& F) {
  fuggoseg::Sema sema;
  for (const Lista& r : felbontas) {
    sema.UjReszsema();
    for (const std::string& nev : r) sema.ReszsemaNev(nev);
  }
  for (const fugg& f : F) {
    sema.UjSor();
    for (const std::string& nev : f.bal) sema.BalNev(nev);
    sema.Jobb(f.jobb);
  }
  return sema.Megorzi();
}
