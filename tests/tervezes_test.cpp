// The designs of fuggoseg-design: the minimal cover, the 3NF synthesis and
// the BCNF decomposition on textbook schemas with known answers, then on
// random small inputs against brute force written here from the
// definitions (closures by repeated passes, the plain chase of a dense
// tableau, the projections of F by enumerating subsets, the normal forms by
// enumerating subsets); then whole runs of the program, its output fed to
// fuggoseg and fuggoseg-explain.
#include "tervezes.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "beolvaso.h"
#include "fedes.h"
#include "feladat.h"
#include "futtato.h"
#include "igazolo.h"

namespace {

using fuggoseg::Fedes;
using fuggoseg::Feladat;
using fuggoseg::Id;
using fuggoseg::Terv;

// Reads `szoveg` with the programs' own reading code.
Feladat Olvasd(const std::string& szoveg) {
  const int fd = memfd_create("teszt", 0);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, szoveg.data(), szoveg.size()), static_cast<ssize_t>(szoveg.size()));
  lseek(fd, 0, SEEK_SET);
  Feladat f;
  std::vector<fuggoseg::Figyelmeztetes> figy;
  fuggoseg::Olvaso be(fd, "teszt");
  fuggoseg::Olvas(be, f, figy);
  close(fd);
  return f;
}

// Brute force over bit masks of at most 16 names.
using Maszk = uint32_t;
struct FD {
  Maszk bal;
  int jobb;
};

Maszk Lezart(const std::vector<FD>& F, Maszk x) {
  for (bool valt = true; valt;) {
    valt = false;
    for (const FD& d : F)
      if ((d.bal & ~x) == 0 && !(x >> d.jobb & 1)) {
        x |= Maszk{1} << d.jobb;
        valt = true;
      }
  }
  return x;
}

std::vector<FD> Lista(const Feladat& f) {
  std::vector<FD> F;
  for (const auto& d : f.F) {
    Maszk m = 0;
    for (const Id* p = f.BalEleje(d); p != f.BalVege(d); ++p) m |= Maszk{1} << *p;
    F.push_back({m, static_cast<int>(d.jobb)});
  }
  return F;
}

std::vector<FD> FedesListaja(const Fedes& c) {
  std::vector<FD> G;
  for (size_t l = 0; l < c.b.Db(); ++l) {
    Maszk m = 0;
    for (Id k = c.b.kezd[l]; k < c.b.kezd[l + 1]; ++k) m |= Maszk{1} << c.b.nevek[k];
    for (Id d = c.b.fuggKezd[l]; d < c.b.fuggKezd[l + 1]; ++d) {
      EXPECT_EQ(c.b.fugg[d].hossz, c.b.kezd[l + 1] - c.b.kezd[l]);
      G.push_back({m, static_cast<int>(c.b.fugg[d].jobb)});
    }
  }
  return G;
}

Maszk Maszkja(const std::vector<Id>& r) {
  Maszk m = 0;
  for (Id x : r) m |= Maszk{1} << x;
  return m;
}

bool Resze(Maszk a, Maszk b) { return (a & ~b) == 0; }

// Lossless by the chase of the tableau: one row per sub-schema, the
// distinguished value 0, row i's own value i + 1 elsewhere.
bool Vesztesegmentes(const std::vector<FD>& F, const std::vector<Maszk>& R, int n) {
  std::vector<std::vector<int>> t(R.size(), std::vector<int>(n));
  for (size_t i = 0; i < R.size(); ++i)
    for (int a = 0; a < n; ++a) t[i][a] = (R[i] >> a & 1) ? 0 : static_cast<int>(i) + 1;
  for (bool valt = true; valt;) {
    valt = false;
    for (const FD& d : F)
      for (size_t i = 0; i < t.size(); ++i)
        for (size_t j = 0; j < t.size(); ++j) {
          bool egyezik = true;
          for (int a = 0; a < n; ++a)
            if ((d.bal >> a & 1) && t[i][a] != t[j][a]) egyezik = false;
          if (!egyezik || t[i][d.jobb] == t[j][d.jobb]) continue;
          const int regi = std::max(t[i][d.jobb], t[j][d.jobb]);
          const int uj = std::min(t[i][d.jobb], t[j][d.jobb]);
          for (auto& sor : t)
            if (sor[d.jobb] == regi) sor[d.jobb] = uj;
          valt = true;
        }
  }
  for (const auto& sor : t)
    if (std::all_of(sor.begin(), sor.end(), [](int v) { return v == 0; })) return true;
  return false;
}

// The dependencies of F that the union of F's projections onto R does not
// derive, by their positions.
std::vector<Id> NemMegorzott(const std::vector<FD>& F, const std::vector<Maszk>& R) {
  std::vector<FD> vetulet;
  for (Maszk r : R)
    for (Maszk x = r;; x = (x - 1) & r) {
      const Maszk c = Lezart(F, x) & r & ~x;
      for (int a = 0; a < 16; ++a)
        if (c >> a & 1) vetulet.push_back({x, a});
      if (x == 0) break;
    }
  std::vector<Id> ki;
  for (size_t i = 0; i < F.size(); ++i)
    if (!(Lezart(vetulet, F[i].bal) >> F[i].jobb & 1)) ki.push_back(static_cast<Id>(i));
  return ki;
}

// Normal forms of sub-schema r under F, by every subset X of r.
bool Bcnf(const std::vector<FD>& F, Maszk r) {
  for (Maszk x = r;; x = (x - 1) & r) {
    const Maszk c = Lezart(F, x);
    if ((c & r & ~x) != 0 && !Resze(r, c)) return false;
    if (x == 0) break;
  }
  return true;
}

bool Harmadik(const std::vector<FD>& F, Maszk r) {
  Maszk prim = 0;
  for (Maszk k = r;; k = (k - 1) & r) {
    bool kulcs = Resze(r, Lezart(F, k));
    for (int a = 0; a < 16 && kulcs; ++a)
      if ((k >> a & 1) && Resze(r, Lezart(F, k & ~(Maszk{1} << a)))) kulcs = false;
    if (kulcs) prim |= k;
    if (k == 0) break;
  }
  for (Maszk x = r;; x = (x - 1) & r) {
    const Maszk c = Lezart(F, x);
    if (!Resze(r, c) && (c & r & ~x & ~prim) != 0) return false;
    if (x == 0) break;
  }
  return true;
}

std::set<std::set<std::string>> Nevei(const Feladat& f, const Terv& t) {
  std::set<std::set<std::string>> ki;
  for (const auto& r : t.reszsemak) {
    std::set<std::string> s;
    for (Id x : r) s.emplace(f.nevek[x]);
    ki.insert(s);
  }
  return ki;
}

using Semak = std::set<std::set<std::string>>;

struct Tankonyvi {
  const char* nev;
  std::string bemenet;
  Semak harmadik, bcnf;
  std::vector<Id> bcnfVesztes;  // positions in F
};

TEST(Tervezes, Tankonyvi) {
  const std::vector<Tankonyvi> esetek = {
      {"street city zip",
       "City,Street,Zip\n\nCity,Street->Zip\nZip->City\n",
       {{"City", "Street", "Zip"}},
       {{"City", "Zip"}, {"Street", "Zip"}},
       {0}},
      {"canonical cover of A->BC, B->C, A->B, AB->C",
       "A,B,C\n\nA->B,C\nB->C\nA->B\nA,B->C\n",
       {{"A", "B"}, {"B", "C"}},
       {{"A", "B"}, {"B", "C"}},
       {}},
      {"customer, banker, branch",
       "customer,employee,branch,type\n\ncustomer,employee->branch,type\nemployee->branch\n"
       "customer,branch->employee\n",
       {{"customer", "employee", "type"}, {"customer", "branch", "employee"}},
       {{"customer", "employee", "type"}, {"branch", "employee"}},
       {3}},
      {"no sub-schema is a superkey: a key is added",
       "A,B,C,D\n\nA->B\nC->D\n",
       {{"A", "B"}, {"C", "D"}, {"A", "C"}},
       {{"A", "B"}, {"C", "D"}, {"A", "C"}},
       {}},
      {"a chain: the transitive dependency goes",
       "A,B,C\n\nA->B\nB->C\n",
       {{"A", "B"}, {"B", "C"}},
       {{"A", "B"}, {"B", "C"}},
       {}},
      {"in BCNF already: one sub-schema",
       "A,B,C\n\nA->B\nA->C\nB,C->A\n",
       {{"A", "B", "C"}},
       {{"A", "B", "C"}},
       {}},
      {"equivalent left sides each get theirs, one lies within the other",
       "A,B,C\n\nA->B\nB->A\nA->C\n",
       {{"A", "B", "C"}},
       {{"A", "B", "C"}},
       {}},
      {"no dependencies: U itself", "A,B\nC\n\n", {{"A", "B", "C"}}, {{"A", "B", "C"}}, {}},
      {"an empty left side: a line without an arrow",
       "A,B\n\nA\n",
       {{"A"}, {"B"}},
       {{"A"}, {"B"}},
       {}},
      {"names of the dependencies outside U join it",
       "A\n\nA->B\nB->C\n",
       {{"A", "B"}, {"B", "C"}},
       {{"A", "B"}, {"B", "C"}},
       {}},
  };
  for (const Tankonyvi& e : esetek) {
    SCOPED_TRACE(e.nev);
    const Feladat f = Olvasd(e.bemenet);
    const Fedes c = fuggoseg::MinimalisFedes(f);
    const Terv h = fuggoseg::Harmadik(f, c);
    EXPECT_EQ(Nevei(f, h), e.harmadik);
    EXPECT_TRUE(fuggoseg::Elveszett(f, h.reszsemak).empty());
    const Terv b = fuggoseg::Bcnf(f, c);
    EXPECT_EQ(Nevei(f, b), e.bcnf);
    EXPECT_EQ(fuggoseg::Elveszett(f, b.reszsemak), e.bcnfVesztes);
  }
}

// The cover's left sides, each as "names->right sides".
std::vector<std::string> Csoportjai(const Feladat& f, const Fedes& c) {
  std::vector<std::string> ki;
  for (size_t l = 0; l < c.b.Db(); ++l) {
    std::string s;
    for (Id k = c.b.kezd[l]; k < c.b.kezd[l + 1]; ++k)
      s += (s.empty() ? "" : ",") + std::string(f.nevek[c.b.nevek[k]]);
    s += "->";
    for (Id d = c.b.fuggKezd[l]; d < c.b.fuggKezd[l + 1]; ++d)
      s += (d == c.b.fuggKezd[l] ? "" : ",") + std::string(f.nevek[c.b.fugg[d].jobb]);
    ki.push_back(s);
  }
  return ki;
}

// The cover's groups in the order of their left sides' first dependency,
// each left side once, however far apart its lines are: the cover lists
// A,B->D with A,B->C, not after C,D->E. The second case has 13 left sides
// of two names before A0,B repeats, past the first growth of their table.
TEST(Tervezes, FedesCsoportjai) {
  std::string sok = "A0,B,C0\n\n";
  for (int i = 0; i <= 12; ++i) sok += "A" + std::to_string(i) + ",B->C" + std::to_string(i) + "\n";
  sok += "A0,B->D\n";
  std::vector<std::string> sokCsoport;
  for (int i = 0; i <= 12; ++i)
    sokCsoport.push_back(i == 0 ? "A0,B->C0,D"
                                : "B,A" + std::to_string(i) + "->C" + std::to_string(i));
  const struct {
    const char* bemenet;
    std::vector<std::string> csoportok;
  } esetek[] = {
      {"A,B,C\nC,D,E\n\nA,B->C\nC,D->E\nA,B->D\nC,D->A\nA,B->E\n", {"A,B->C,D", "C,D->E,A"}},
      {"A,B,C,D\n\nB,A->C\nC->D\nA,B->D\nA,B->C\n", {"A,B->C", "C->D"}},
  };
  for (const auto& e : esetek) {
    SCOPED_TRACE(e.bemenet);
    const Feladat f = Olvasd(e.bemenet);
    EXPECT_EQ(Csoportjai(f, fuggoseg::MinimalisFedes(f)), e.csoportok);
  }
  const Feladat f = Olvasd(sok);
  EXPECT_EQ(Csoportjai(f, fuggoseg::MinimalisFedes(f)), sokCsoport);
}

// The dependencies of one line at one prefix, as they drop names or not:
// each reduced on its own, whatever the one before it dropped. In the
// third case the first drops E and then keeps B, as cl({A}) lacks C, while
// the second keeps E and then drops B, as A,E->B brings it and then D:
// what the first's closure of {A} lacked says nothing of the second's
// {A,E} (A->K makes {A} worth a closure). In the fourth the second keeps E
// on the first's word, drops B on its own, and then goes as K,E->D
// derives it.
TEST(Tervezes, FedesSorTarsai) {
  const struct {
    const char* bemenet;
    std::vector<std::string> csoportok;
  } esetek[] = {
      {"A,B,C,D\n\nA,B->C,D\nA->C\n", {"A->C", "A,B->D"}},
      {"A,B,C,D\n\nA,B->C,D\nA->D\n", {"A,B->C", "A->D"}},
      {"A,B,C,D,E,K\n\nA,B,E->C,D\nA,B->C\nA,E->B\nA->K\n", {"A,B->C", "A,E->D,B", "A->K"}},
      {"A,B,C,D,E,K\n\nA,B,E->C,D\nA->K\nK,E->D\n", {"A,B,E->C", "A->K", "E,K->D"}},
  };
  for (const auto& e : esetek) {
    SCOPED_TRACE(e.bemenet);
    const Feladat f = Olvasd(e.bemenet);
    EXPECT_EQ(Csoportjai(f, fuggoseg::MinimalisFedes(f)), e.csoportok);
  }
}

// A left side's closure under the cover, kept from one test of its
// dependencies to the next: the ones derived another way still go. In the
// first case X->D goes through X->C, C->E, E->D, which only the closure
// grown by C (X->C's own right side) shows; in the second A->D through
// A->B, B->E, E->D, and A->C, derivable from K only, stays.
TEST(Tervezes, FedesBaloldalZarta) {
  const struct {
    const char* bemenet;
    std::vector<std::string> csoportok;
  } esetek[] = {
      {"X,C,D,K,H,E\n\nX->C,D\nK->C\nH->K\nC->E\nE->D\n", {"X->C", "K->C", "H->K", "C->E", "E->D"}},
      {"A,B,C,D,E,K,H\n\nA->B,C,D\nB->E\nE->D\nK->C\nH->K\nK->D\n",
       {"A->B,C", "B->E", "E->D", "K->C,D", "H->K"}},
  };
  for (const auto& e : esetek) {
    SCOPED_TRACE(e.bemenet);
    const Feladat f = Olvasd(e.bemenet);
    EXPECT_EQ(Csoportjai(f, fuggoseg::MinimalisFedes(f)), e.csoportok);
  }
}

// Every pair of 600 names as a left side, each with a right side of its
// own: 179,700 groups, none merged with another, so that two left sides
// whose hashes agree stay apart (among so many, some pairs do).
TEST(Tervezes, FedesCsoportjaiSokPar) {
  constexpr int n = 600;
  std::string be = "A0\n\n";
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      be += "A" + std::to_string(i) + ",A" + std::to_string(j) + "->C" + std::to_string(i) + "_" +
            std::to_string(j) + "\n";
  const Feladat f = Olvasd(be);
  const Fedes c = fuggoseg::MinimalisFedes(f);
  EXPECT_EQ(c.b.Db(), size_t{n * (n - 1) / 2});
  EXPECT_EQ(c.b.fugg.size(), size_t{n * (n - 1) / 2});
  // A lookup and an insertion per left side, and the moves of the table's
  // growth, at most three quarters full, about 8.4 slots each here: a hash that
  // leaves out a name chains the pairs that share the rest, quadratically.
  EXPECT_LE(c.probak, uint64_t{16} * n * (n - 1) / 2) << c.probak;
}

TEST(Tervezes, UresBemenet) {
  const Feladat f = Olvasd("");
  const Fedes c = fuggoseg::MinimalisFedes(f);
  EXPECT_TRUE(fuggoseg::Harmadik(f, c).reszsemak.empty());
  EXPECT_TRUE(fuggoseg::Bcnf(f, c).reszsemak.empty());
}

// A random input of at most `n` names A, B, ...: sub-schemas and
// dependency lines of 0 to 3 left-side names and 1 or 2 right sides.
std::string Veletlen(std::mt19937& g, int n, int maxSorok = 9) {
  auto nev = [&] { return std::string(1, static_cast<char>('A' + g() % n)); };
  std::string s;
  const int reszek = 1 + static_cast<int>(g() % 3);
  for (int i = 0; i < reszek; ++i) {
    const int db = 1 + static_cast<int>(g() % 3);
    for (int k = 0; k < db; ++k) s += (k ? "," : "") + nev();
    s += '\n';
  }
  s += '\n';
  const int sorok = static_cast<int>(g() % maxSorok);
  for (int i = 0; i < sorok; ++i) {
    if (g() % 8 == 0) {
      // No arrow: "D" is the empty left side's, "A,B" is A->B.
      s += nev() + (g() % 2 ? "," + nev() : "") + "\n";
      continue;
    }
    const int bal = static_cast<int>(g() % 4), jobb = 1 + static_cast<int>(g() % 2);
    for (int k = 0; k < bal; ++k) s += (k ? "," : "") + nev();
    s += "->";
    for (int k = 0; k < jobb; ++k) s += (k ? "," : "") + nev();
    s += '\n';
  }
  return s;
}

// Every claim of the cover and of both designs, on thousands of inputs.
TEST(Tervezes, VeletlenBruteForce) {
  std::mt19937 g(19);
  int bcnfVesztett = 0, kulcsotAdott = 0;
  for (int eset = 0; eset < 3300; ++eset) {
    // Past the exact test's size too: up to 14 names.
    const std::string be = eset < 3000 ? Veletlen(g, 2 + eset % 6) : Veletlen(g, 11 + eset % 4, 16);
    SCOPED_TRACE(be);
    const Feladat f = Olvasd(be);
    const int n = static_cast<int>(f.nevek.size());
    const Maszk U = n == 0 ? 0 : (Maszk{1} << n) - 1;
    const std::vector<FD> F = Lista(f);
    const Fedes c = fuggoseg::MinimalisFedes(f);
    const std::vector<FD> G = FedesListaja(c);

    // The cover: equivalent, left-reduced, no redundant dependency.
    for (const FD& d : F) EXPECT_TRUE(Lezart(G, d.bal) >> d.jobb & 1);
    for (size_t i = 0; i < G.size(); ++i) {
      const FD& d = G[i];
      EXPECT_TRUE(Lezart(F, d.bal) >> d.jobb & 1);
      EXPECT_FALSE(d.bal >> d.jobb & 1);
      for (int a = 0; a < n; ++a)
        if (d.bal >> a & 1) {
          EXPECT_FALSE(Lezart(F, d.bal & ~(Maszk{1} << a)) >> d.jobb & 1);
        }
      std::vector<FD> tobbi = G;
      tobbi.erase(tobbi.begin() + static_cast<std::ptrdiff_t>(i));
      EXPECT_FALSE(Lezart(tobbi, d.bal) >> d.jobb & 1) << "redundant: " << i;
    }
    ASSERT_EQ(c.eredet.size(), G.size());
    for (size_t i = 0; i < G.size(); ++i)
      EXPECT_TRUE(Lezart(F, F[c.eredet[i]].bal) >> G[i].jobb & 1);
    // One group per left side: a left side met again joins the group it
    // started.
    std::set<Maszk> balok;
    for (size_t l = 0; l < c.b.Db(); ++l) {
      Maszk m = 0;
      for (Id k = c.b.kezd[l]; k < c.b.kezd[l + 1]; ++k) m |= Maszk{1} << c.b.nevek[k];
      EXPECT_TRUE(balok.insert(m).second) << "left side of group " << l << " twice";
    }

    // The BCNF design twice: as the program runs it, and with no piece
    // decided exactly, Tsou and Fischer's pair test alone.
    for (int forma = 0; forma < 3; ++forma) {
      SCOPED_TRACE(forma == 0 ? "3nf" : forma == 1 ? "bcnf" : "bcnf, pair test alone");
      const Terv t = forma == 0   ? fuggoseg::Harmadik(f, c)
                     : forma == 1 ? fuggoseg::Bcnf(f, c)
                                  : fuggoseg::Bcnf(f, c, 0);
      std::vector<Maszk> R;
      for (const auto& r : t.reszsemak) {
        EXPECT_TRUE(std::is_sorted(r.begin(), r.end()));
        EXPECT_EQ(std::adjacent_find(r.begin(), r.end()), r.end());
        R.push_back(Maszkja(r));
      }
      if (n == 0) {
        EXPECT_TRUE(R.empty());
        continue;
      }
      EXPECT_TRUE(Vesztesegmentes(F, R, n));
      for (size_t i = 0; i < R.size(); ++i)
        for (size_t j = 0; j < R.size(); ++j)
          if (i != j) {
            EXPECT_FALSE(Resze(R[i], R[j])) << i << " within " << j;
          }
      const std::vector<Id> vesztes = NemMegorzott(F, R);
      EXPECT_EQ(fuggoseg::Elveszett(f, t.reszsemak), vesztes);
      for (Maszk r : R) {
        if (forma == 0) {
          EXPECT_TRUE(Harmadik(F, r)) << r;
        } else {
          EXPECT_TRUE(Bcnf(F, r)) << r;
        }
      }
      if (forma == 0) {
        EXPECT_TRUE(vesztes.empty());
        // Each sub-schema is a left side of the cover with its right sides,
        // or a key of U, added only when no such one is a superkey.
        std::vector<Maszk> csoport;
        bool szuper = false;
        for (size_t l = 0; l < c.b.Db(); ++l) {
          Maszk m = 0;
          for (Id k = c.b.kezd[l]; k < c.b.kezd[l + 1]; ++k) m |= Maszk{1} << c.b.nevek[k];
          for (Id d = c.b.fuggKezd[l]; d < c.b.fuggKezd[l + 1]; ++d)
            m |= Maszk{1} << c.b.fugg[d].jobb;
          csoport.push_back(m);
          szuper = szuper || Lezart(G, m) == U;
        }
        for (Maszk cs : csoport)
          EXPECT_TRUE(std::any_of(R.begin(), R.end(), [&](Maszk r) { return Resze(cs, r); }));
        for (Maszk r : R) {
          if (std::find(csoport.begin(), csoport.end(), r) != csoport.end()) continue;
          EXPECT_FALSE(szuper) << "a key added beside a superkey sub-schema";
          EXPECT_EQ(Lezart(F, r), U);
          for (int a = 0; a < n; ++a)
            if (r >> a & 1) {
              EXPECT_NE(Lezart(F, r & ~(Maszk{1} << a)), U) << "not minimal";
            }
          ++kulcsotAdott;
        }
      } else {
        bcnfVesztett += !vesztes.empty();
        if (Bcnf(F, U)) {
          EXPECT_EQ(R, std::vector<Maszk>{U});
        }
      }
    }
  }
  // The cases must reach what they test.
  EXPECT_GT(bcnfVesztett, 50);
  EXPECT_GT(kulcsotAdott, 50);
}

// The cover's closures are what its algorithm comment counts; on these
// shapes the work stays within a small constant times the input, which a
// closure from scratch per test would not (a chain's or a star's
// redundancy tests would each walk the rest).
// The cover's account of what it left out, replayed on bit masks: each
// name that went could go by the closure it cites, each dependency that
// went is trivial, a copy of one kept, or derived by the others still there
// at its test; what is left is the cover itself, which the account does
// not change.
TEST(Tervezes, FedesNyomVisszajatszva) {
  using fuggoseg::FedesLepes;
  std::mt19937 g(23);
  int fajtak[5] = {};
  for (int eset = 0; eset < 3000; ++eset) {
    const std::string be = Veletlen(g, 2 + eset % 6, 12);
    SCOPED_TRACE(be);
    const Feladat f = Olvasd(be);
    const std::vector<FD> F = Lista(f);
    fuggoseg::FedesNyom nyom;
    const Fedes c = fuggoseg::MinimalisFedes(f, &nyom);
    const Fedes c0 = fuggoseg::MinimalisFedes(f);
    const std::vector<FD> G = FedesListaja(c);
    ASSERT_EQ(c.eredet, c0.eredet);
    ASSERT_EQ(c.b.nevek, c0.b.nevek);
    EXPECT_EQ(Maszkja(nyom.ures), Lezart(F, 0));
    std::vector<Maszk> bal;
    for (const FD& d : F) bal.push_back(d.bal);
    std::vector<bool> ment(F.size(), false);
    for (const FedesLepes& l : nyom.lepesek) {
      ASSERT_LT(l.fugg, F.size());
      ASSERT_FALSE(ment[l.fugg]);
      const int A = F[l.fugg].jobb;
      const Maszk X = Maszkja(l.bal), Z = Maszkja(l.Z);
      ++fajtak[l.fajta];
      switch (l.fajta) {
        case FedesLepes::kTrivialis:
          EXPECT_TRUE(F[l.fugg].bal >> A & 1);
          ment[l.fugg] = true;
          break;
        case FedesLepes::kUresbol:
          EXPECT_TRUE(bal[l.fugg] >> l.nev & 1);
          EXPECT_TRUE(Lezart(F, 0) >> l.nev & 1);
          bal[l.fugg] &= ~(Maszk{1} << l.nev);
          break;
        case FedesLepes::kFelesleges:
          EXPECT_TRUE(bal[l.fugg] >> l.nev & 1);
          EXPECT_FALSE(X >> l.nev & 1);
          EXPECT_TRUE(Resze(X, bal[l.fugg]));
          EXPECT_TRUE(Resze(X, Z));
          EXPECT_TRUE(Resze(Z, Lezart(F, X)));
          EXPECT_TRUE(Z >> A & 1);
          bal[l.fugg] &= ~(Maszk{1} << l.nev);
          break;
        case FedesLepes::kUgyanaz:
          ASSERT_LT(l.masik, F.size());
          EXPECT_NE(l.masik, l.fugg);
          EXPECT_FALSE(ment[l.masik]);
          EXPECT_EQ(bal[l.masik], bal[l.fugg]);
          EXPECT_EQ(F[l.masik].jobb, A);
          ment[l.fugg] = true;
          break;
        case FedesLepes::kRedundans: {
          EXPECT_EQ(X, bal[l.fugg]);
          std::vector<FD> tobbi;
          for (size_t j = 0; j < F.size(); ++j)
            if (!ment[j] && j != l.fugg) tobbi.push_back({bal[j], F[j].jobb});
          EXPECT_TRUE(Resze(X, Z));
          EXPECT_TRUE(Resze(Z, Lezart(tobbi, X)));
          EXPECT_TRUE(Z >> A & 1);
          ment[l.fugg] = true;
          break;
        }
      }
    }
    std::vector<size_t> marad;
    for (size_t j = 0; j < F.size(); ++j)
      if (!ment[j]) marad.push_back(j);
    std::vector<size_t> eredet(c.eredet.begin(), c.eredet.end());
    std::sort(eredet.begin(), eredet.end());
    ASSERT_EQ(eredet, marad);
    for (size_t i = 0; i < G.size(); ++i) {
      EXPECT_EQ(G[i].bal, bal[c.eredet[i]]);
      EXPECT_EQ(G[i].jobb, F[c.eredet[i]].jobb);
    }
  }
  for (int db : fajtak) EXPECT_GE(db, 50);
}

TEST(Tervezes, FedesMunkajaLinearis) {
  struct Alak {
    const char* nev;
    std::string (*keszit)(int);
  };
  const Alak alakok[] = {
      {"chain",
       [](int n) {
         std::string s = "A0\n\n";
         for (int i = 0; i < n; ++i)
           s += "A" + std::to_string(i) + "->A" + std::to_string(i + 1) + "\n";
         return s;
       }},
      {"chain with its transitive lines",
       [](int n) {
         std::string s = "C0\n\n";
         for (int i = 0; i < n; ++i)
           s += "C" + std::to_string(i) + "->C" + std::to_string(i + 1) + "\n";
         for (int i = 0; i + 1 < n; ++i)
           s += "C" + std::to_string(i) + "->C" + std::to_string(n) + "\n";
         return s;
       }},
      {"star",
       [](int n) {
         std::string s = "H\n\n";
         for (int j = 0; j < n; ++j) s += "H->B" + std::to_string(j) + "\n";
         for (int j = 0; j < n; ++j) s += "B" + std::to_string(j) + "->H\n";
         for (int j = 0; j < n; ++j) s += "B" + std::to_string(j) + "->Y\n";
         return s;
       }},
  };
  {
    // Left sides of two names, neither alone on one: no closure needed to
    // keep both.
    std::string s = "A0\n\n";
    for (int i = 0; i < 1000; ++i) {
      const std::string k = std::to_string(i);
      s += "A" + k + ",B" + k + "->C" + k + "\n";
    }
    const Feladat f = Olvasd(s);
    EXPECT_EQ(fuggoseg::MinimalisFedes(f).munka, 0u);
  }
  {
    // Two left sides into each Ci, each holding a name nothing derives that
    // the other lacks; and one line of left sides that grow a name at a
    // time. Neither asks for a closure.
    std::string s = "A0\n\n";
    for (int i = 0; i < 1000; ++i) {
      const std::string k = std::to_string(i);
      s += "A" + k + ",B" + k + "->C" + k + "\nD" + k + ",E" + k + "->C" + k + "\n";
    }
    s += "L0->Y0";
    for (int i = 1; i < 300; ++i) s += ",L" + std::to_string(i) + "-Y" + std::to_string(i);
    s += "\n";
    const Feladat f = Olvasd(s);
    const Fedes c = fuggoseg::MinimalisFedes(f);
    EXPECT_EQ(c.b.fugg.size(), f.F.size());
    EXPECT_EQ(c.munka, 0u);
  }
  {
    // Ai,Bi->Ci1..Cir, Ai->Ki, Hi->Bi: each Cij asks cl({Ai}), the same
    // closure for all r, and keeps Bi. The first of the line asks it for up
    // to eight more: the work is one closure per nine right sides.
    auto munka = [](int r) {
      std::string s = "A0\n\n";
      for (int i = 0; i < 500; ++i) {
        const std::string k = std::to_string(i);
        s += "A" + k + ",B" + k + "->";
        for (int j = 0; j < r; ++j) s += (j ? ",C" : "C") + k + "_" + std::to_string(j);
        s += "\nA" + k + "->K" + k + "\nH" + k + "->B" + k + "\n";
      }
      const Feladat f = Olvasd(s);
      const Fedes c = fuggoseg::MinimalisFedes(f);
      EXPECT_EQ(c.b.fugg.size(), f.F.size()) << r;
      return c.munka;
    };
    const uint64_t egy = munka(1);
    EXPECT_GT(egy, 0u);
    for (int r : {2, 9}) EXPECT_EQ(munka(r), egy) << r;
    EXPECT_EQ(munka(20), 3 * egy);
  }
  {
    // A->C1..Cn, K->C1..Cn, H->K: each A->Cj is asked (K->Cj could give
    // Cj), and the closure of {A} without it holds every other Ci. The
    // first test's closure, grown by C1, answers the rest: no Ci has K.
    for (int n : {1000, 4000}) {
      std::string s = "A,K,H\n\nA->";
      for (int j = 0; j < n; ++j) s += (j ? ",C" : "C") + std::to_string(j);
      s += "\nK->";
      for (int j = 0; j < n; ++j) s += (j ? ",C" : "C") + std::to_string(j);
      s += "\nH->K\n";
      const Feladat f = Olvasd(s);
      const Fedes c = fuggoseg::MinimalisFedes(f);
      EXPECT_EQ(c.b.fugg.size(), f.F.size()) << n;
      EXPECT_LE(c.munka, 4u * f.F.size()) << n;
    }
  }
  {
    // A->X1..Xn, Xj->Dj, A->D1..Dn: each A->Dj goes, as Xj->Dj gives Dj from
    // A->Xj in one step; a closure from A would take in every Xj each time.
    const int n = 2000;
    std::string s = "A\n\nA->";
    for (int j = 0; j < n; ++j) s += (j > 0 ? ",X" : "X") + std::to_string(j);
    s += "\n";
    for (int j = 0; j < n; ++j) s += "X" + std::to_string(j) + "->D" + std::to_string(j) + "\n";
    s += "A->";
    for (int j = 0; j < n; ++j) s += (j > 0 ? ",D" : "D") + std::to_string(j);
    s += "\n";
    const Feladat f = Olvasd(s);
    const Fedes c = fuggoseg::MinimalisFedes(f);
    EXPECT_EQ(c.b.fugg.size(), size_t{2} * n);
    // Each Dj is kept from its own line, none from the last.
    for (size_t k = 0; k < c.b.fugg.size(); ++k)
      EXPECT_NE(f.F[c.eredet[k]].sor, f.sorok.size() - 1) << f.nevek[c.b.fugg[k].jobb];
    EXPECT_EQ(c.munka, 0u);
  }
  for (const Alak& a : alakok) {
    SCOPED_TRACE(a.nev);
    for (int n : {1000, 8000}) {
      const Feladat f = Olvasd(a.keszit(n));
      const Fedes c = fuggoseg::MinimalisFedes(f);
      const Terv t = fuggoseg::Harmadik(f, c);
      EXPECT_LE(t.munka, 40u * f.F.size()) << n;
    }
  }
}

// A BCNF design takes polynomial work: on a chain of n names (each
// piece split off by one round) the closures stay within n^3.
TEST(Tervezes, BcnfMunkajaPolinom) {
  for (int n : {10, 40}) {
    std::string s;
    for (int i = 0; i <= n; ++i) s += (i ? "," : "") + ("A" + std::to_string(i));
    s += "\n\n";
    for (int i = 0; i < n; ++i) s += "A" + std::to_string(i) + "->A" + std::to_string(i + 1) + "\n";
    const Feladat f = Olvasd(s);
    const Terv t = fuggoseg::Bcnf(f, fuggoseg::MinimalisFedes(f));
    EXPECT_EQ(t.reszsemak.size(), static_cast<size_t>(n));
    EXPECT_TRUE(fuggoseg::Elveszett(f, t.reszsemak).empty());
    EXPECT_LE(t.munka, uint64_t{20} * n * n * n);
  }
}

// Whole runs.

teszt::Eredmeny Tervez(const std::vector<std::string>& arg, const std::string& be = "/dev/null",
                       const std::string& ki = "") {
  return teszt::FuttatProgram(FUGGOSEG_DESIGN_BIN, arg, be, ki);
}

TEST(TervFutas, KimenetAMasikKettonek) {
  std::mt19937 g(5);
  teszt::Mappa m;
  for (int eset = 0; eset < 50; ++eset) {
    const std::string be = Veletlen(g, 2 + eset % 6);
    SCOPED_TRACE(be);
    teszt::Kiir(m.Ut("be.txt"), be);
    for (const char* forma : {"3nf", "bcnf"}) {
      SCOPED_TRACE(forma);
      const teszt::Eredmeny r = Tervez({forma, m.Ut("be.txt")});
      ASSERT_EQ(r.statusz, 0) << r.hibak;
      EXPECT_EQ(Tervez({forma, m.Ut("be.txt")}).kimenet, r.kimenet) << "not the same bytes";
      teszt::Kiir(m.Ut("uj.txt"), r.kimenet);
      // fuggoseg's verdict, and the explanation, checked on its own.
      const teszt::Eredmeny v =
          teszt::FuttatProgram(FUGGOSEG_BIN, {m.Ut("uj.txt"), m.Ut("ki.txt")});
      ASSERT_EQ(v.statusz, 0) << v.hibak;
      const std::string ki = teszt::Beolvas(m.Ut("ki.txt"));
      const bool megorzo =
          ki.size() >= 14 && ki.compare(ki.size() - 14, 14, "\nfuggosegorzo\n") == 0;
      if (std::string(forma) == "3nf") {
        EXPECT_TRUE(megorzo) << ki;
      }
      const teszt::Eredmeny x =
          teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {"--json", m.Ut("uj.txt")});
      ASSERT_LE(x.statusz, 1) << x.hibak;
      EXPECT_EQ(teszt::Igazol(r.kimenet, x.kimenet), "");
      teszt::Json doku, terv;
      std::string hiba;
      ASSERT_TRUE(teszt::JsonOlvas(x.kimenet, doku, hiba)) << hiba;
      const teszt::Eredmeny j = Tervez({"--json", forma, m.Ut("be.txt")});
      ASSERT_EQ(j.statusz, 0);
      ASSERT_TRUE(teszt::JsonOlvas(j.kimenet, terv, hiba)) << hiba;
      EXPECT_EQ(doku.Tag("preserving")->logikai, megorzo);
      EXPECT_EQ(terv.Tag("preserving")->logikai, megorzo);
      EXPECT_EQ(x.statusz, megorzo ? 0 : 1);
      EXPECT_EQ(terv.Tag("lost")->elemek.empty(), megorzo);
      EXPECT_EQ(terv.Tag("subschemas")->elemek.size(), doku.Tag("subschemas")->elemek.size());
      const teszt::Json* l = doku.Tag("lossless");
      if (l->tipus == teszt::Json::kBool) {
        EXPECT_TRUE(l->logikai);
      }
      for (const teszt::Json& nf : doku.Tag("normal_forms")->elemek) {
        const teszt::Json* v2 = nf.Tag(std::string(forma) == "3nf" ? "third_nf" : "bcnf");
        if (v2->tipus == teszt::Json::kBool) {
          EXPECT_TRUE(v2->logikai);
        }
      }
    }
  }
}

TEST(TervFutas, Fajl) {
  teszt::Mappa m;
  // CRLF lines, a stray carriage return, bytes from 0x80 up, a name in no
  // sub-schema, an empty name alone in a sub-schema.
  const std::string be =
      "City,Street,Zip\r\n\r\nCity,Street->Zip\r\nZip->City\r\n\xc3\xa9->\xff\r\r\n";
  teszt::Kiir(m.Ut("be.txt"), be);
  const teszt::Eredmeny r = Tervez({"bcnf", m.Ut("be.txt")});
  ASSERT_EQ(r.statusz, 0);
  const std::string deps = "City,Street->Zip\r\nZip->City\r\n\xc3\xa9->\xff\r\r\n";
  EXPECT_EQ(r.kimenet, "\xc3\xa9,\xff\r\r\nCity,Zip\nStreet,Zip,\xc3\xa9\n\n" + deps);
  const std::string ut = m.Ut("be.txt");
  EXPECT_EQ(r.hibak,
            ut + ":5: warning: a carriage return inside the line: it is read as part of a name\n" +
                ut + ":5: warning: the name '\xc3\xa9' is in no sub-schema\n" + ut +
                ":5: warning: the name '\xff\\r' is in no sub-schema\n" + ut +
                ":3: note: City,Street->Zip is not preserved by the BCNF design\n");
  const teszt::Eredmeny h = Tervez({"3nf", m.Ut("be.txt")});
  EXPECT_EQ(h.kimenet, "City,Street,Zip\n\xc3\xa9,\xff\r\r\nCity,Street,\xc3\xa9\n\n" + deps);
  // Read back, the design holds the same names.
  teszt::Kiir(m.Ut("uj.txt"), h.kimenet);
  const teszt::Eredmeny h2 = Tervez({"3nf", m.Ut("uj.txt")});
  EXPECT_EQ(h2.kimenet, h.kimenet);

  const teszt::Eredmeny j = Tervez({"--json", "bcnf", m.Ut("be.txt")});
  ASSERT_EQ(j.statusz, 0);
  EXPECT_EQ(j.kimenet,
            "{\"format\": 1, \"input\": \"" + ut +
                "\", \"design\": \"bcnf\",\n \"subschemas\": [\n  [\"\xc3\xa9\",\"\\udcff\\r\"],\n"
                "  [\"City\",\"Zip\"],\n  [\"Street\",\"Zip\",\"\xc3\xa9\"]],\n \"lost\": [\n"
                "  {\"line\": 3, \"left\": [\"City\",\"Street\"], \"right\": \"Zip\"}],\n"
                " \"lossless\": true, \"preserving\": false,\n \"warnings\": [\n"
                "  {\"line\": 5, \"code\": \"carriage-return\", \"message\": \"a carriage return "
                "inside the line: it is read as part of a name\"},\n"
                "  {\"line\": 5, \"code\": \"name-in-no-subschema\", \"message\": \"the name "
                "'\xc3\xa9' is in no sub-schema\"},\n"
                "  {\"line\": 5, \"code\": \"name-in-no-subschema\", \"message\": \"the name "
                "'\\udcff\\\\r' is in no sub-schema\"}]}\n");

  // The empty name alone, an empty input, standard input.
  teszt::Kiir(m.Ut("ures.txt"), ",\n\n");
  EXPECT_EQ(Tervez({"3nf", m.Ut("ures.txt")}).kimenet, ",\n\n");
  EXPECT_EQ(Tervez({"bcnf", "-"}).kimenet, "\n");
  const teszt::Eredmeny s = Tervez({"3nf", "--", "-"}, m.Ut("be.txt"));
  EXPECT_EQ(s.kimenet, h.kimenet);
  EXPECT_NE(s.hibak.find("<stdin>:5: warning:"), std::string::npos);
}

TEST(TervFutas, HibakEsStatuszok) {
  teszt::Mappa m;
  teszt::Kiir(m.Ut("be.txt"), "A,B\n\nA->B\n");
  const std::string hasznalat = "usage: fuggoseg-design [--json] 3nf|bcnf [--] INPUT\n";
  struct Eset {
    std::vector<std::string> arg;
    int statusz;
    std::string hibak;
  };
  const std::vector<Eset> esetek = {
      {{}, 2, hasznalat},
      {{"3nf"}, 2, hasznalat},
      {{"3nf", m.Ut("be.txt"), m.Ut("be.txt")}, 2, hasznalat},
      {{"4nf", m.Ut("be.txt")}, 2, "fuggoseg-design: unknown design: '4nf' (3nf or bcnf)\n"},
      {{"--xml", "3nf", m.Ut("be.txt")}, 2, "fuggoseg-design: unknown option: '--xml'\n"},
      {{"3nf", m.Ut("nincs.txt")},
       2,
       "fuggoseg-design: cannot open: '" + m.Ut("nincs.txt") + "': No such file or directory\n"},
      {{"bcnf", m.Ut("")}, 2, "fuggoseg-design: cannot open: '" + m.Ut("") + "': Is a directory\n"},
      {{"3nf", "--", m.Ut("be.txt")}, 0, ""},
      {{"--json", "--", "bcnf", m.Ut("be.txt")}, 0, ""},
  };
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.arg.empty() ? "" : e.arg[0]);
    const teszt::Eredmeny r = Tervez(e.arg);
    EXPECT_EQ(r.statusz, e.statusz);
    EXPECT_EQ(r.hibak, e.hibak);
    if (e.statusz != 0) {
      EXPECT_EQ(r.kimenet, "");
    }
  }
  const teszt::Eredmeny h = Tervez({"--help"});
  EXPECT_EQ(h.statusz, 0);
  EXPECT_EQ(h.kimenet.rfind(hasznalat, 0), 0u);
  const teszt::Eredmeny v = Tervez({"--version"});
  EXPECT_EQ(v.statusz, 0);
  EXPECT_EQ(v.kimenet.rfind("fuggoseg-design ", 0), 0u);
  for (const auto& arg : std::vector<std::vector<std::string>>{
           {"3nf", m.Ut("be.txt")}, {"--json", "bcnf", m.Ut("be.txt")}, {"--help"}}) {
    const teszt::Eredmeny f = Tervez(arg, "/dev/null", "/dev/full");
    EXPECT_EQ(f.statusz, 2);
    EXPECT_EQ(f.hibak,
              "fuggoseg-design: cannot write: 'standard output': No space left on device\n");
  }
}

}  // namespace
