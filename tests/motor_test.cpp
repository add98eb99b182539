// The engine's work, counted: on large inputs of the shapes that once made
// it quadratic, and on the common ones, the units of work stay within a
// small constant times the size of the input. A shortcut or memo switched
// off shows here as a count that grows with the square of the input,
// deterministically and without a clock.
#include "motor.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "beolvaso.h"

namespace {

using Sorok = std::vector<std::string>;

struct Bemenet {
  Sorok reszsemak;
  Sorok sorok;
};

std::string N(const char* elotag, int i) { return elotag + std::to_string(i); }

std::string Sor(const Sorok& nevek) {
  std::string s;
  for (size_t i = 0; i < nevek.size(); ++i) s += (i ? "," : "") + nevek[i];
  return s;
}

// [Ai,Ai+1], Ai->Ai+1 and An->A1: preserved only through the whole ring.
Bemenet Gyuru(int n) {
  Bemenet b;
  for (int i = 1; i < n; ++i) b.reszsemak.push_back(N("A", i) + "," + N("A", i + 1));
  for (int i = 1; i < n; ++i) b.sorok.push_back(N("A", i) + "->" + N("A", i + 1));
  b.sorok.push_back(N("A", n) + "->A1");
  return b;
}

// The ring, and lines that skip back two names: none is held whole, and
// each is settled by the Z that the whole ring shares.
Bemenet GyuruVissza(int n) {
  Bemenet b = Gyuru(n);
  for (int i = 3; i <= n; ++i) b.sorok.push_back(N("A", i) + "->" + N("A", i - 2));
  return b;
}

// What 3NF synthesis gives: one sub-schema per dependency.
Bemenet Szintezis(int n) {
  std::mt19937 gen(5);
  auto nev = [&] { return N("A", static_cast<int>(gen() % static_cast<unsigned>(n))); };
  Bemenet b;
  for (int i = 0; i < n; ++i) {
    Sorok bal;
    for (unsigned k = 0; k < 1 + gen() % 3; ++k) bal.push_back(nev());
    const std::string jobb = nev();
    b.sorok.push_back(Sor(bal) + "->" + jobb);
    bal.push_back(jobb);
    b.reszsemak.push_back(Sor(bal));
  }
  return b;
}

// A chain, then A1,An->Y: lost, found only after the whole chase.
Bemenet ElveszettLanc(int n) {
  Bemenet b;
  for (int i = 1; i < n; ++i) b.reszsemak.push_back(N("A", i) + "," + N("A", i + 1));
  b.reszsemak.push_back("Y,B");
  for (int i = 1; i < n; ++i) b.sorok.push_back(N("A", i) + "->" + N("A", i + 1));
  b.sorok.push_back("A1," + N("A", n) + "->Y");
  return b;
}

// [Ci,Ci+1], Ci->Ci+1, then Ci->Cn for every i.
Bemenet LancAtmeno(int n) {
  Bemenet b;
  for (int i = 1; i < n; ++i) b.reszsemak.push_back(N("C", i) + "," + N("C", i + 1));
  for (int i = 1; i < n; ++i) b.sorok.push_back(N("C", i) + "->" + N("C", i + 1));
  for (int i = 1; i + 1 < n; ++i) b.sorok.push_back(N("C", i) + "->" + N("C", n));
  return b;
}

// The same lines, the transitive ones first and in reverse: the order of
// the chases must not depend on the order of the input.
Bemenet LancAtmenoForditva(int n) {
  Bemenet b = LancAtmeno(n);
  Sorok sorok;
  for (int i = n - 2; i >= 1; --i) sorok.push_back(N("C", i) + "->" + N("C", n));
  for (int i = 1; i < n; ++i) sorok.push_back(N("C", i) + "->" + N("C", i + 1));
  b.sorok = sorok;
  return b;
}

// [H,Bj] and [H,Y]; Bj->H, H->Y, then Bj->Y for every j.
Bemenet Csillag(int n) {
  Bemenet b;
  for (int j = 1; j <= n; ++j) b.reszsemak.push_back("H," + N("B", j));
  b.reszsemak.push_back("H,Y");
  for (int j = 1; j <= n; ++j) b.sorok.push_back(N("B", j) + "->H");
  b.sorok.push_back("H->Y");
  for (int j = 1; j <= n; ++j) b.sorok.push_back(N("B", j) + "->Y");
  return b;
}

// A hub that many two-name rules wait for: [Vj,Bj], [H,Bj,Wj]; H,Bj->Wj,
// Vj->Bj, Bj->H, then Vj->Wj, which only the two-name rule settles.
Bemenet CsillagLegyezo(int n) {
  Bemenet b;
  for (int j = 1; j <= n; ++j) b.reszsemak.push_back(N("V", j) + "," + N("B", j));
  for (int j = 1; j <= n; ++j) b.reszsemak.push_back("H," + N("B", j) + "," + N("W", j));
  // The two-name rules first: a spoke meets its rule before the hub.
  for (int j = 1; j <= n; ++j) b.sorok.push_back("H," + N("B", j) + "->" + N("W", j));
  for (int j = 1; j <= n; ++j) b.sorok.push_back(N("V", j) + "->" + N("B", j));
  for (int j = 1; j <= n; ++j) b.sorok.push_back(N("B", j) + "->H");
  for (int j = 1; j <= n; ++j) b.sorok.push_back(N("V", j) + "->" + N("W", j));
  return b;
}

// A star whose hub derives a long chain, and one lost line from the hub:
// every sub-schema [H,Bj] is stepped once, and the closure of H must not
// run down the chain for a spoke Bj, which lies above the hub.
Bemenet CsillagVesztes(int n) {
  Bemenet b;
  for (int j = 1; j <= n; ++j) b.reszsemak.push_back("H," + N("B", j));
  for (int j = 1; j <= n; ++j) b.reszsemak.push_back(N("V", j) + "," + N("B", j));
  b.reszsemak.push_back("H,U1");
  for (int i = 1; i < n; ++i) b.reszsemak.push_back(N("U", i) + "," + N("U", i + 1));
  b.reszsemak.push_back("Y,X");
  for (int j = 1; j <= n; ++j) b.sorok.push_back(N("B", j) + "->H");
  for (int j = 1; j <= n; ++j) b.sorok.push_back(N("V", j) + "->" + N("B", j));
  b.sorok.push_back("H->U1");
  for (int i = 1; i < n; ++i) b.sorok.push_back(N("U", i) + "->" + N("U", i + 1));
  b.sorok.push_back("H,Q->Y");
  return b;
}

// A chain walked down, Ai+1->Ai, and at each Ai a pair [Ai,Bi], [Bi,Ci]
// with Ci->Bi, Bi->Ci: only steps settle Ai->Ci, and Z(Ai) holds the whole
// chain below, which cannot help.
Bemenet LancKitero(int n) {
  Bemenet b;
  for (int i = 1; i < n; ++i) b.reszsemak.push_back(N("A", i) + "," + N("A", i + 1));
  for (int i = 1; i < n; ++i) b.sorok.push_back(N("A", i + 1) + "->" + N("A", i));
  for (int i = 1; i <= n; ++i) {
    b.reszsemak.push_back(N("A", i) + "," + N("B", i));
    b.reszsemak.push_back(N("B", i) + "," + N("C", i));
    b.sorok.push_back(N("C", i) + "->" + N("B", i));
    b.sorok.push_back(N("B", i) + "->" + N("C", i));
    b.sorok.push_back(N("A", i) + "->" + N("C", i));
  }
  return b;
}

// One sub-schema L1..Ln,Y1..Yn and the one line L1->Y1,L2-Y2,...,Ln-Yn.
Bemenet Beagyazott(int n) {
  Bemenet b;
  Sorok r;
  for (int i = 1; i <= n; ++i) r.push_back(N("L", i));
  for (int i = 1; i <= n; ++i) r.push_back(N("Y", i));
  b.reszsemak.push_back(Sor(r));
  std::string s = "L1->Y1";
  for (int i = 2; i <= n; ++i) s += "," + N("L", i) + "-" + N("Y", i);
  b.sorok.push_back(s);
  return b;
}

// The nested line again, its sub-schema split in two halves of the right
// sides, and then once more as a chase: [L1..Ln] and [Li,Yi], Li->Yi.
Bemenet BeagyazottKetfele(int n) {
  Bemenet b = Beagyazott(n);
  Sorok l, y1, y2;
  for (int i = 1; i <= n; ++i) l.push_back(N("L", i));
  for (int i = 1; i <= n; ++i) (i <= n / 2 ? y1 : y2).push_back(N("Y", i));
  Sorok a = l, c = l;
  a.insert(a.end(), y1.begin(), y1.end());
  c.insert(c.end(), y2.begin(), y2.end());
  b.reszsemak = {Sor(a), Sor(c)};
  return b;
}

Bemenet BeagyazottLepesekkel(int n) {
  Bemenet b = Beagyazott(n);
  Sorok l;
  for (int i = 1; i <= n; ++i) l.push_back(N("L", i));
  b.reszsemak = {Sor(l)};
  for (int i = 1; i <= n; ++i) b.reszsemak.push_back(N("L", i) + "," + N("Y", i));
  Sorok sorok;
  for (int i = 1; i <= n; ++i) sorok.push_back(N("L", i) + "->" + N("Y", i));
  sorok.push_back(b.sorok[0]);
  b.sorok = sorok;
  return b;
}

// [P,D1], [Di,Di+1], [Di,Ci], [C1..Cn]; P->D1, Di->Di+1, Di->Ci, P->Cn.
Bemenet NagyEtetett(int n) {
  Bemenet b;
  b.reszsemak.push_back("P,D1");
  for (int i = 1; i < n; ++i) b.reszsemak.push_back(N("D", i) + "," + N("D", i + 1));
  for (int i = 1; i <= n; ++i) b.reszsemak.push_back(N("D", i) + "," + N("C", i));
  Sorok c;
  for (int i = 1; i <= n; ++i) c.push_back(N("C", i));
  b.reszsemak.push_back(Sor(c));
  b.sorok.push_back("P->D1");
  for (int i = 1; i < n; ++i) b.sorok.push_back(N("D", i) + "->" + N("D", i + 1));
  for (int i = 1; i <= n; ++i) b.sorok.push_back(N("D", i) + "->" + N("C", i));
  b.sorok.push_back("P->" + N("C", n));
  return b;
}

// [A,Bj] for every j, and one line that names A n times on its left: a
// name repeated within a line is one name, however often it comes.
Bemenet BalIsmetlodo(int n) {
  Bemenet b;
  for (int j = 1; j <= n; ++j) b.reszsemak.push_back("A," + N("B", j));
  std::string s;
  for (int i = 0; i < n; ++i) s += "A-";
  b.sorok.push_back(s + ">B1");
  return b;
}

// [P,Cj] for every j and one wide [C1..Cn,Y]; P->Y first, then P->Cj. The
// chase of P->Y brings every Cj into Z at once: the wide sub-schema goes on
// the worklist once, not once per name.
Bemenet SzelesCsatlakozas(int n) {
  Bemenet b;
  Sorok c;
  for (int j = 1; j <= n; ++j) {
    b.reszsemak.push_back("P," + N("C", j));
    c.push_back(N("C", j));
  }
  c.push_back("Y");
  b.reszsemak.push_back(Sor(c));
  b.sorok.push_back("P->Y");
  for (int j = 1; j <= n; ++j) b.sorok.push_back("P->" + N("C", j));
  return b;
}

// [A1..A9,Bk] for every k, and A1-..-A9->B1,..,Bn: a left side past the
// window, whose candidates are marked once for all the line's right sides.
Bemenet SzelesSor(int n) {
  Bemenet b;
  std::string bal = "A1";
  for (int i = 2; i <= 9; ++i) bal += "-" + N("A", i);
  std::string r = "A1";
  for (int i = 2; i <= 9; ++i) r += "," + N("A", i);
  std::string s = bal + "->B1";
  for (int k = 1; k <= n; ++k) b.reszsemak.push_back(r + "," + N("B", k));
  for (int k = 2; k <= n; ++k) s += "," + N("B", k);
  b.sorok.push_back(s);
  return b;
}

// Side tables along a chain: [Y,W0], [G,W0], [G,Wi] first, then [Ci,Ci+1]
// and [Ci,Wi]; Ci->Ci+1, G->W0, G->Wi, and C1->Y, lost. The names Wi come
// first, so their levels lie below the chain's and tell nothing: only that
// cl(C1) lacks every Wi keeps each step of [Ci,Wi] from closing Ci down
// the whole chain.
Bemenet OldalLanc(int n) {
  Bemenet b;
  b.reszsemak = {"Y,W0", "G,W0"};
  for (int i = 1; i <= n; ++i) b.reszsemak.push_back("G," + N("W", i));
  for (int i = 1; i < n; ++i) b.reszsemak.push_back(N("C", i) + "," + N("C", i + 1));
  for (int i = 1; i <= n; ++i) b.reszsemak.push_back(N("C", i) + "," + N("W", i));
  for (int i = 1; i < n; ++i) b.sorok.push_back(N("C", i) + "->" + N("C", i + 1));
  b.sorok.push_back("G->W0");
  for (int i = 1; i <= n; ++i) b.sorok.push_back("G->" + N("W", i));
  b.sorok.push_back("C1->Y");
  return b;
}

// The same, the chain listed first.
Bemenet OldalLancElol(int n) {
  Bemenet b = OldalLanc(n);
  std::rotate(b.reszsemak.begin(), b.reszsemak.begin() + n + 2, b.reszsemak.end());
  return b;
}

// Kept: the chain's end derives G, and W0 derives Y, each in a sub-schema
// of its own; G's side names then come into Z, and Y with them.
Bemenet OldalLancMegorzo(int n) {
  Bemenet b = OldalLanc(n);
  b.reszsemak.push_back(N("C", n) + ",G");
  b.sorok.insert(b.sorok.end() - 1, {N("C", n) + "->G", "W0->Y"});
  return b;
}

// A wide key shared by every sub-schema: [K1..K9,Bk] and K1,..,K9->Bk for
// every k. Each left side is past the window test, and each key name has
// all the sub-schemas, while each right side has one: that one is tested.
Bemenet SzelesKulcs(int n) {
  Bemenet b;
  std::string k = "K1";
  for (int i = 2; i <= 9; ++i) k += "," + N("K", i);
  for (int j = 1; j <= n; ++j) {
    b.reszsemak.push_back(k + "," + N("B", j));
    b.sorok.push_back(k + "->" + N("B", j));
  }
  return b;
}

// The same, each key line after a line Dk->Ek of its own, held by [Dk,Ek]:
// the names that a key line's test looks up are its own, not those of the
// line after it.
Bemenet SzelesKulcsKozben(int n) {
  Bemenet b = SzelesKulcs(n);
  Sorok sorok;
  for (int j = 1; j <= n; ++j) {
    b.reszsemak.push_back(N("D", j) + "," + N("E", j));
    sorok.push_back(N("D", j) + "->" + N("E", j));
    sorok.push_back(b.sorok[static_cast<size_t>(j - 1)]);
  }
  b.sorok = sorok;
  return b;
}

// The same and K1,..,K9->Q with [Q,B1]: lost, after one chase over all.
Bemenet SzelesKulcsVesztes(int n) {
  Bemenet b = SzelesKulcs(n);
  b.reszsemak.push_back("Q,B1");
  b.sorok.insert(b.sorok.begin() + n / 2, b.sorok[0].substr(0, b.sorok[0].find('-')) + "->Q");
  return b;
}

// A line whose second rule continues the first, K->A,X-B, held by one wide
// sub-schema [K,X,A,B,P1..Pn], then for every j [B,Cj,Tj], B,Cj->Tj and
// X,K,Cj->Tj. Each chase has X in Z before K: the rule K,X->B waits for
// K->A, and fires only if K->A, once fired, goes on to it; else each chase
// steps the wide sub-schema to get B.
Bemenet Folytatott(int n) {
  Bemenet b;
  Sorok r{"K", "X", "A", "B"};
  for (int i = 1; i <= n; ++i) r.push_back(N("P", i));
  b.reszsemak.push_back(Sor(r));
  b.sorok.push_back("K->A,X-B");
  for (int j = 1; j <= n; ++j) {
    b.reszsemak.push_back("B," + N("C", j) + "," + N("T", j));
    b.sorok.push_back("B," + N("C", j) + "->" + N("T", j));
    b.sorok.push_back("X,K," + N("C", j) + "->" + N("T", j));
  }
  return b;
}

struct Eset {
  const char* nev;
  Bemenet (*general)(int);
  bool vart;
  int n = 20000;  // smaller where a lost shortcut would take long
};

void PrintTo(const Eset& e, std::ostream* os) { *os << e.nev; }

struct Eredmeny {
  bool megorzi;
  size_t nevek;  // names read, duplicates included
  fuggoseg::Sema::Munka munka;
};

// Whole lines handed over to the pipeline of threads, as fuggoseg does it
// with a large file.
Eredmeny DontSoronkent(const Bemenet& b) {
  fuggoseg::Sema sema;
  EXPECT_TRUE(sema.Soronkent());
  size_t nevek = 0;
  for (const std::string& r : b.reszsemak) {
    sema.ReszsemaSor(r);
    fuggoseg::BontAttribs(r, [&](std::string_view) { ++nevek; });
  }
  for (const std::string& s : b.sorok) {
    sema.FuggosegSor(s);
    fuggoseg::BontFs(
        s, [&](std::string_view) { ++nevek; }, [&](std::string_view) { ++nevek; });
  }
  const bool megorzi = sema.Megorzi();
  return {megorzi, nevek, sema.Munkaja()};
}

// With ketSzal, the names are interned by a second thread where one can be
// had, as fuggoseg does it.
Eredmeny Dont(const Bemenet& b, bool ketSzal = false) {
  fuggoseg::Sema sema;
  if (ketSzal) (void)sema.Parhuzamosan();
  size_t nevek = 0;
  for (const std::string& r : b.reszsemak) {
    sema.UjReszsema();
    fuggoseg::BontAttribs(r, [&](std::string_view n) {
      sema.ReszsemaNev(n);
      ++nevek;
    });
  }
  for (const std::string& s : b.sorok) {
    sema.UjSor();
    fuggoseg::BontFs(
        s,
        [&](std::string_view n) {
          sema.BalNev(n);
          ++nevek;
        },
        [&](std::string_view n) {
          sema.Jobb(n);
          ++nevek;
        });
  }
  const bool megorzi = sema.Megorzi();
  return {megorzi, nevek, sema.Munkaja()};
}

// Dependencies that the first pass settles, each by a test that spares a
// chase: the chase would find the same, so only the count of chases shows
// the test lost.
TEST(Dontes, KovetesNelkul) {
  std::string hosszuBal;  // behind the arrow, "-" joins names to the left side
  for (int i = 1; i <= 20; ++i) hosszuBal += "L" + std::to_string(i) + "-";
  const struct {
    const char* mi;
    Bemenet b;
  } esetek[] = {
      {"right side in cl(empty) and in a sub-schema", {{"A,C", "B,D"}, {">A", "B->A"}}},
      {"right side in an earlier part of the line's left side", {{"B,D", "C,E"}, {"B->D,C-B"}}},
      {"right side in a left side too long to scan",
       {{"B,D", "C,E"}, {"B->D,C-" + hosszuBal + "C"}}},
  };
  for (const auto& e : esetek) {
    SCOPED_TRACE(e.mi);
    const Eredmeny r = Dont(e.b);
    EXPECT_TRUE(r.megorzi);
    EXPECT_EQ(r.munka.kovetes, 0u);
  }
}

// The index from rows to values, against one list per row: small and large,
// rows in order and scattered (which the large build places by groups of
// rows), and rows left empty.
TEST(Csr, SoraiABeadottSorrendben) {
  struct {
    const char* mi;
    size_t sorok, parok;
    bool sorban;
  } esetek[] = {
      {"few rows, scattered", 1000, 5000, false},
      {"many rows, in order", 300000, 900000, true},
      {"many rows, scattered", 300000, 900000, false},
      {"many rows, most of them empty", 3000000, 20000, false},
  };
  for (const auto& e : esetek) {
    SCOPED_TRACE(e.mi);
    std::mt19937 gen(7);
    std::vector<std::pair<fuggoseg::Id, fuggoseg::Id>> parok(e.parok);
    for (size_t i = 0; i < e.parok; ++i) {
      const size_t sor = e.sorban ? i * e.sorok / e.parok : gen() % e.sorok;
      parok[i] = {static_cast<fuggoseg::Id>(sor), static_cast<fuggoseg::Id>(gen())};
    }
    fuggoseg::Csr csr;
    csr.Epit(e.sorok, [&](auto tesz) {
      for (const auto& [sor, ertek] : parok) tesz(sor, ertek);
    });
    std::vector<std::vector<fuggoseg::Id>> vart(e.sorok);
    for (const auto& [sor, ertek] : parok) vart[sor].push_back(ertek);
    ASSERT_EQ(csr.kezd.size(), e.sorok + 1);
    size_t rossz = 0;
    for (fuggoseg::Id s = 0; s < e.sorok; ++s)
      rossz += std::vector<fuggoseg::Id>(csr.Eleje(s), csr.Vege(s)) != vart[s];
    EXPECT_EQ(rossz, 0u);
  }
}

// A right side whose sub-schemas hold no other name that a chase can bring
// into Z (one of the left side, or one some rule derives) is lost without
// a chase; where one of them does, only a chase tells.
TEST(Dontes, ElerhetetlenJobb) {
  struct {
    const char* mi;
    Bemenet b;
    bool vart;
    uint64_t kovetes;
  } esetek[] = {
      {"the other name of Y's sub-schema derived by no rule",
       {{"A,B", "B,C", "Y,D"}, {"A->B", "B->C", "A,C->Y"}},
       false,
       0},
      {"the other name derived, but not Y from it",
       {{"A,B", "B,C", "Y,D"}, {"A->B", "B->C", "A,C->Y", "A->D"}},
       false,
       1},
      {"the other name outside the left side", {{"A,B", "Y,A"}, {"A->B", "B->Y"}}, false, 0},
      {"the other name in the left side", {{"A,B", "Y,A"}, {"A->B", "A,B->Y"}}, true, 1},
      {"one of two sub-schemas of Y with a derived name",
       {{"A,E", "Y,D", "Y,E"}, {"A->E", "E->Y", "A->Y"}},
       true,
       1},
  };
  for (const auto& e : esetek) {
    SCOPED_TRACE(e.mi);
    const Eredmeny r = Dont(e.b);
    EXPECT_EQ(r.megorzi, e.vart);
    EXPECT_EQ(r.munka.kovetes, e.kovetes);
  }
}

class MunkaKorlat : public testing::TestWithParam<Eset> {};

// Each unit of work is charged to a name of the input a bounded number of
// times; an input of tens of thousands of lines shows a quadratic count as
// thousands of times the bound.
TEST_P(MunkaKorlat, AMeretKisTobbszorose) {
  const Eset& e = GetParam();
  const Eredmeny r = Dont(e.general(e.n));
  EXPECT_EQ(r.megorzi, e.vart);
  const fuggoseg::Sema::Munka& m = r.munka;
  EXPECT_LE(m.Osszes(), 4 * r.nevek)
      << "names " << r.nevek << ": chases " << m.kovetes << ", expanded " << m.kiterjesztes
      << ", rule visits " << m.zSzabaly << ", steps " << m.lepes << ", names stepped " << m.lepesNev
      << ", closure rules " << m.lezarSzabaly << ", queued " << m.sorba << ", held-whole lookups "
      << m.egeszNev << ", stamps cleared " << m.torles;
  // A step scans its sub-schema, which holds the name that queued it.
  EXPECT_GE(m.lepesNev, m.lepes);
}

// The second thread interns in the input's order, so the ids, the answer
// and every count of work are those of one thread.
TEST_P(MunkaKorlat, KetSzalonUgyanaz) {
  const Bemenet b = GetParam().general(GetParam().n);
  const Eredmeny egy = Dont(b), ket = Dont(b, true);
  EXPECT_EQ(ket.megorzi, egy.megorzi);
  const fuggoseg::Sema::Munka &m1 = egy.munka, &m2 = ket.munka;
  EXPECT_EQ(std::vector<uint64_t>({m2.kovetes, m2.kiterjesztes, m2.zSzabaly, m2.lepes, m2.lepesNev,
                                   m2.lezarSzabaly, m2.sorba, m2.egeszNev, m2.torles}),
            std::vector<uint64_t>({m1.kovetes, m1.kiterjesztes, m1.zSzabaly, m1.lepes, m1.lepesNev,
                                   m1.lezarSzabaly, m1.sorba, m1.egeszNev, m1.torles}));
}

// Every count of work, so that two runs can be compared at once.
std::vector<uint64_t> Szamok(const fuggoseg::Sema::Munka& m) {
  return {m.kovetes,      m.kiterjesztes, m.zSzabaly, m.lepes, m.lepesNev,
          m.lezarSzabaly, m.sorba,        m.egeszNev, m.torles};
}

// So does the pipeline: its tables number each name at its first sight in
// the whole input, and stamp it with its line, as the one table does.
TEST_P(MunkaKorlat, SoronkentUgyanaz) {
  const Bemenet b = GetParam().general(GetParam().n);
  const Eredmeny egy = Dont(b), sok = DontSoronkent(b);
  EXPECT_EQ(sok.megorzi, egy.megorzi);
  EXPECT_EQ(Szamok(sok.munka), Szamok(egy.munka));
}

// Runs f with this thread, and every thread it starts, on one processor,
// where the engine does everything in one pass.
template <typename F>
auto EgyProcesszoron(F f) {
  cpu_set_t regi, egy;
  EXPECT_EQ(::sched_getaffinity(0, sizeof regi, &regi), 0);
  CPU_ZERO(&egy);
  for (int c = 0; c < CPU_SETSIZE; ++c) {
    if (CPU_ISSET(c, &regi)) {
      CPU_SET(c, &egy);
      break;
    }
  }
  EXPECT_EQ(::sched_setaffinity(0, sizeof egy, &egy), 0);
  auto r = f();
  EXPECT_EQ(::sched_setaffinity(0, sizeof regi, &regi), 0);
  return r;
}

// Large enough for the test in order to go in pieces on several processors:
// a chain of sub-schemas, lines held whole, lines with more left-side names
// than the window test takes, left sides long enough to be marked, lines
// that need a chase, and lines that continue their left side with "-".
Bemenet Vegyes(int n) {
  Bemenet b;
  for (int i = 1; i < n; ++i) b.reszsemak.push_back(N("A", i) + "," + N("A", i + 1));
  auto bal = [](int i, int db) {
    Sorok s;
    for (int k = 0; k < db; ++k) s.push_back(N("A", i + k));
    return Sor(s);
  };
  for (int i = 1; i + 30 < n; ++i) {
    if (i % 7 == 0)
      b.sorok.push_back(N("A", i) + "->" + N("A", i + 1) + "," + N("A", i + 1) + "-" +
                        N("A", i + 2));
    else
      b.sorok.push_back(N("A", i) + "->" + N("A", i + 1));
    if (i % 1009 == 0) b.sorok.push_back(bal(i, 9) + "->" + N("A", i + 9));
    if (i % 997 == 0) b.sorok.push_back(bal(i, 20) + "->" + N("A", i + 5) + "," + N("A", i + 20));
    if (i % 1013 == 0) b.sorok.push_back(N("A", i) + "->" + N("A", i + 2));
  }
  return b;
}

// On several processors the test in order runs in pieces of lines, and puts
// off what only a pass in order may do; the answer and the counts of work
// are those of one pass. Each case puts its twist late, past the first
// pieces.
TEST(Dontes, DarabonkentMintSorban) {
  const int n = 160000;
  const std::string hosszu = [&] {
    Sorok s;
    for (int k = 0; k < 20; ++k) s.push_back(N("A", 3 * n / 4 + k));
    return Sor(s);
  }();
  struct {
    const char* mi;
    std::string sor;  // added after the rest
    bool vart;
  } esetek[] = {
      {"preserved", "", true},
      {"lost: a long left side to a name no sub-schema holds", hosszu + "->Y", false},
      {"lost: only a chase tells", N("A", 1) + "," + N("A", n - 40) + "->Y", false},
      {"lost: held back by the window test's left sides", N("A", 5) + "," + hosszu + "->Z", false},
  };
  for (const auto& e : esetek) {
    SCOPED_TRACE(e.mi);
    Bemenet b = Vegyes(n);
    if (!e.sor.empty()) {
      b.reszsemak.push_back("Y,B");
      b.reszsemak.push_back("Z," + N("A", 2));
      b.sorok.insert(b.sorok.begin() + static_cast<std::ptrdiff_t>(b.sorok.size() * 3 / 4), e.sor);
    }
    const Eredmeny sok = Dont(b), egy = EgyProcesszoron([&] { return Dont(b); });
    EXPECT_EQ(egy.megorzi, e.vart);
    EXPECT_EQ(sok.megorzi, egy.megorzi);
    EXPECT_EQ(Szamok(sok.munka), Szamok(egy.munka));
    EXPECT_GT(egy.munka.egeszNev, 0u);
  }
}

// Lines of every form the grammar knows, and random ones made of its
// separators: split by the pipeline's threads, they give what splitting
// them name by name gives, to the answer and the counts of work.
TEST(Dontes, SoronkentMintNevenkent) {
  std::vector<Bemenet> esetek = {
      {{"A,B", "B,C"}, {"A->B", "B->C", "A->C"}},
      {{"A>B,C", "C,D"}, {"A>B->C", "C->D>E,A"}},      // ">" within names
      {{"A,B,A,B", "C"}, {"A-B-A->C", "A->B-C,D-A"}},  // repeated names, "-" behind the arrow
      {{",", "A,"}, {"->A", ",->,", "A,,->"}},         // empty names and left sides
      {{"A"}, {">", "->", "-", ">>A", "A>>B"}},
  };
  {
    // Lines longer than a block of the pipeline, which splits them itself:
    // a name repeated across its pieces is still one name of the line.
    std::string hosszu = "A0", bal = "A0", jobb;
    for (int i = 1; i < 60000; ++i) hosszu += "," + N("A", i);
    for (int i = 1; i < 40000; ++i) bal += (i % 7 ? "-" : "-X>") + N("A", i);
    for (int i = 0; i < 40000; i += 3) jobb += "," + N("A", i * 5 % 60000);
    esetek.push_back({{hosszu + ",A5,A59999,A5", "B,A7"}, {bal + "->B" + jobb, "A7->B"}});
    esetek.push_back({{hosszu}, {bal + "->Q" + jobb}});
  }
  std::mt19937 g(20261220);
  const char abc[] = "AB,->C";
  for (int i = 0; i < 1500; ++i) {
    Bemenet b;
    auto sor = [&] {
      std::string s(1 + g() % 10, ' ');
      for (char& c : s) c = abc[g() % 6];
      return s;
    };
    for (int k = static_cast<int>(g() % 6); k >= 0; --k) b.reszsemak.push_back(sor());
    for (int k = static_cast<int>(g() % 3); k >= 0; --k) b.sorok.push_back(sor());
    esetek.push_back(b);
  }
  int megorzott = 0;
  for (size_t i = 0; i < esetek.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Eredmeny egy = Dont(esetek[i]), sok = DontSoronkent(esetek[i]);
    ASSERT_EQ(sok.megorzi, egy.megorzi);
    ASSERT_EQ(Szamok(sok.munka), Szamok(egy.munka));
    megorzott += egy.megorzi;
  }
  // Both answers must be common, or the cases test little.
  EXPECT_GT(megorzott, 150);
  EXPECT_LT(megorzott, 1350);
}

// The index from names to sub-schemas is built early, once the dependency
// lines begin; a sub-schema that comes after them must still count.
TEST(Dontes, ReszsemaAFuggosegekUtan) {
  for (const bool ketSzal : {false, true}) {
    SCOPED_TRACE(ketSzal ? "two threads" : "one thread");
    fuggoseg::Sema sema;
    if (ketSzal) (void)sema.Parhuzamosan();
    sema.UjReszsema();
    sema.ReszsemaNev("A");
    sema.ReszsemaNev("B");
    sema.UjSor();
    sema.BalNev("A");
    sema.Jobb("C");
    sema.UjReszsema();
    sema.ReszsemaNev("A");
    sema.ReszsemaNev("C");
    EXPECT_TRUE(sema.Megorzi());
  }
}

INSTANTIATE_TEST_SUITE_P(
    , MunkaKorlat,
    testing::Values(
        Eset{"ring", Gyuru, true}, Eset{"ring_back", GyuruVissza, true},
        Eset{"synthesis", Szintezis, true}, Eset{"lost_chain", ElveszettLanc, false},
        Eset{"chain_trans", LancAtmeno, true},
        Eset{"chain_trans_reversed", LancAtmenoForditva, true}, Eset{"star_trans", Csillag, true},
        Eset{"star_fan", CsillagLegyezo, true}, Eset{"star_lost", CsillagVesztes, false},
        Eset{"chain_detours", LancKitero, true, 5000}, Eset{"nested", Beagyazott, true},
        Eset{"nested_halves", BeagyazottKetfele, true},
        Eset{"nested_steps", BeagyazottLepesekkel, true}, Eset{"big_fed", NagyEtetett, true},
        Eset{"repeated_left", BalIsmetlodo, true, 5000},
        Eset{"wide_join", SzelesCsatlakozas, false, 5000}, Eset{"wide_line", SzelesSor, true, 5000},
        Eset{"side_chain", OldalLanc, false}, Eset{"side_chain_chain_first", OldalLancElol, false},
        Eset{"side_chain_kept", OldalLancMegorzo, true}, Eset{"wide_key", SzelesKulcs, true, 5000},
        Eset{"wide_key_between", SzelesKulcsKozben, true, 5000},
        Eset{"wide_key_lost", SzelesKulcsVesztes, false, 5000},
        Eset{"continued", Folytatott, true, 5000}),
    [](const testing::TestParamInfo<Eset>& i) { return std::string(i.param.nev); });

}  // namespace
