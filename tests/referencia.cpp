/*
 * Reads an input's text, echoes it and decides the verdict by plain, slow means. Olvas hands each
 * line to Attribs or Fs, and Kimenet passes the parsed lists to Fuggoseg, which widens a left side
 * through Lezaras, one sub-schema at a time. These work on lists, in which order and repeated
 * names count. Definicio reaches its answer apart from them, on sets and with a closure of its
 * own.
 */
#include "referencia.h"

#include <set>
#include <sstream>

namespace ref {

bool Egyenlo(const fugg& a, const fugg& b) { return a.bal == b.bal && a.jobb == b.jobb; }

std::string Kiir(const Lista& v) {
  std::string s = "[";
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + ("'" + v[i] + "'");
  return s + "]";
}

std::string Kiir(const std::vector<fugg>& F) {
  std::string s = "[";
  for (size_t i = 0; i < F.size(); ++i)
    s += (i ? " " : "") + Kiir(F[i].bal) + "->'" + F[i].jobb + "'";
  return s + "]";
}

bool Eleme(std::string x, Lista v) {
  bool van = false;
  for (const std::string& y : v) {
    if (y == x) van = true;
  }
  return van;
}

bool Resze(Lista a, Lista b) {
  bool resze = true;
  for (const std::string& x : a) {
    resze = Eleme(x, b);
    if (!resze) return false;
  }
  return resze;
}

// Names are looked up in `a`, not in the growing result, so [A] with [B,B] gives [A,B,B].
Lista Unio(Lista a, Lista b) {
  Lista eredmeny = a;
  for (const std::string& x : b) {
    if (!Eleme(x, a)) eredmeny.push_back(x);
  }
  return eredmeny;
}

Lista Metszet(Lista a, Lista b) {
  Lista eredmeny;
  for (const std::string& x : b) {
    if (Eleme(x, a)) eredmeny.push_back(x);
  }
  return eredmeny;
}

Lista Unioattr(Lista a, std::string x) {
  Lista eredmeny = a;
  if (!Eleme(x, a)) eredmeny.push_back(x);
  return eredmeny;
}

std::vector<fugg> Minus(std::vector<fugg> F, fugg d) {
  std::vector<fugg> eredmeny;
  for (const fugg& g : F) {
    if (!Egyenlo(g, d)) eredmeny.push_back(g);
  }
  return eredmeny;
}

// Each pass tests the rules against `snap`, so a name added in one pass fires others only in the
// next. That fixes the order: B->C, A->B, A->D from [A] give [A,B,D,C]. A fired rule leaves `work`
// with its duplicates, and `k` then stands on the next rule.
Lista Lezaras(std::vector<fugg> F, Lista x) {
  std::vector<fugg> work = F;
  Lista cur = x;
  for (;;) {
    const Lista snap = cur;
    size_t k = 0;
    while (k < work.size()) {
      if (Resze(work[k].bal, snap)) {
        cur = Unioattr(cur, work[k].jobb);
        work = ref::Minus(work, work[k]);
      } else {
        ++k;
      }
    }
    if (cur == snap) return cur;
  }
}

bool Fuggoseg(std::vector<Lista> felbontas, std::vector<fugg> F) {
  for (const fugg& f : F) {
    Lista Z = f.bal;
    for (;;) {
      const Lista old = Z;
      // The ref:: prefixes turn off argument-dependent lookup, which through the global type fugg
      // would also consider the global Lezaras that the tests compare with this one.
      for (const Lista& R : felbontas)
        Z = ref::Unio(Z, ref::Metszet(ref::Lezaras(F, ref::Metszet(Z, R)), R));
      if (Z == old) break;
    }
    if (!Eleme(f.jobb, Z)) return false;
  }
  return true;
}

Lista Attribs(std::string sor) {
  Lista eredmeny;
  std::string t;
  for (const char c : sor) {
    if (c == ',') {
      eredmeny.push_back(t);
      t.clear();
    } else {
      t.push_back(c);
    }
  }
  eredmeny.push_back(t);
  return eredmeny;
}

// `w` keeps its left side from one dependency to the next: A->B,C-D gives [A]->B, then C joins it
// for [A,C]->D. A '>' leaves `t` as it is, so A>B gives []->AB.
std::vector<fugg> Fs(std::string sor) {
  std::vector<fugg> eredmeny;
  fugg w;
  std::string t;
  bool jobbOldal = false;
  // The rules in the order that the grammar lists them, alike or not.
  for (const char c : sor) {
    if (c == ',' && !jobbOldal) {  // NOLINT(bugprone-branch-clone)
      w.bal.push_back(t);
      t.clear();
    } else if (c == ',' && jobbOldal) {
      w.jobb = t;
      t.clear();
      eredmeny.push_back(w);
    } else if (c == '-') {
      w.bal.push_back(t);
      t.clear();
    } else if (c == '>') {
      jobbOldal = true;
    } else {
      t.push_back(c);
    }
  }
  w.jobb = t;
  eredmeny.push_back(w);
  return eredmeny;
}

Beolvasas Olvas(const std::string& bemenet) {
  std::istringstream be(bemenet);
  std::ostringstream ki;
  std::string sor;
  auto olvas = [&] {
    std::getline(be, sor);
    // Text mode as Windows has it: the line end CR LF reads as LF.
    if (!be.eof() && !sor.empty() && sor.back() == '\r') sor.pop_back();
    ki << sor << '\n';
  };
  Beolvasas b;
  olvas();
  // A last line without a line feed sets eof, so it is echoed but not parsed; the next read then
  // fails before it clears `sor`, and the same text is echoed again.
  while (!sor.empty() && !be.eof()) {
    b.felbontas.push_back(ref::Attribs(sor));
    olvas();
  }
  olvas();
  while (!sor.empty() && !be.eof()) {
    for (const fugg& f : ref::Fs(sor)) b.F.push_back(f);
    olvas();
  }
  b.visszhang = ki.str();
  return b;
}

std::string Kimenet(const std::string& bemenet) {
  const Beolvasas b = Olvas(bemenet);
  return b.visszhang + (ref::Fuggoseg(b.felbontas, b.F) ? "fuggosegorzo\n" : "nem fuggosegorzo\n");
}

namespace {

using Halmaz = std::set<std::string>;

struct Szabaly {
  Halmaz bal;
  Halmaz jobb;
};

Halmaz Lezar(const std::vector<Szabaly>& G, Halmaz x) {
  for (bool nott = true; nott;) {
    nott = false;
    for (const Szabaly& g : G) {
      bool benne = true;
      for (const std::string& a : g.bal) benne = benne && x.count(a) > 0;
      if (!benne) continue;
      // The insert must stand before `|| nott`, or short-circuiting would skip it once a name was
      // added.
      for (const std::string& b : g.jobb) nott = x.insert(b).second || nott;
    }
  }
  return x;
}

}  // namespace

bool Definicio(const std::vector<Lista>& felbontas, const std::vector<fugg>& F) {
  std::vector<Szabaly> eredeti;
  for (const fugg& f : F) eredeti.push_back({Halmaz(f.bal.begin(), f.bal.end()), Halmaz{f.jobb}});
  std::vector<Szabaly> G;
  for (const Lista& R : felbontas) {
    const Halmaz rHalmaz(R.begin(), R.end());
    const std::vector<std::string> nevek(rHalmaz.begin(), rHalmaz.end());
    // Each mask picks a subset X, giving the rule X -> X+ cut to R: for {A,B}, mask 2 is {B}. The
    // shift needs fewer than 32 distinct names.
    for (unsigned maszk = 0; maszk < (1u << nevek.size()); ++maszk) {
      Halmaz X;
      for (size_t i = 0; i < nevek.size(); ++i)
        if (maszk & (1u << i)) X.insert(nevek[i]);
      Szabaly g{X, {}};
      for (const std::string& a : Lezar(eredeti, X))
        if (rHalmaz.count(a)) g.jobb.insert(a);
      G.push_back(g);
    }
  }
  for (const fugg& f : F) {
    if (Lezar(G, Halmaz(f.bal.begin(), f.bal.end())).count(f.jobb) == 0) return false;
  }
  return true;
}

}  // namespace ref
