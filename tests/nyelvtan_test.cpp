// The decision reached through the tool's own parser: dependency lines that
// continue behind the arrow, that begin with ">", that have no arrow, and
// left sides far wider than the few names most inputs have, next to
// sub-schemas that hold such a left side whole or all but one name of it.
// Also the library called with empty sub-schemas and empty lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "fuggv.h"
#include "futas.h"
#include "futtato.h"
#include "motor.h"
#include "referencia.h"
#include "veletlen.h"

namespace {

using Lista = std::vector<std::string>;

// Runs the tool in this process on `bemenet`; the output file's bytes.
class Futas {
 public:
  Futas() : be_(m_.Ut("be")), ki_(m_.Ut("ki")), szavak_{"fuggoseg", be_, ki_} {}
  std::string operator()(const std::string& bemenet) {
    teszt::Kiir(be_, bemenet);
    char* argv[] = {szavak_[0].data(), szavak_[1].data(), szavak_[2].data(), nullptr};
    EXPECT_EQ(fuggoseg::Futtat(3, argv), 0);
    return teszt::Beolvas(ki_);
  }

 private:
  teszt::Mappa m_;
  std::string be_, ki_;
  std::vector<std::string> szavak_;
};

std::string Nevsor(const char* elotag, int tol, int ig) {
  std::string s;
  for (int i = tol; i <= ig; ++i) s += (i > tol ? "," : "") + (elotag + std::to_string(i));
  return s;
}

// Inputs on which a broken engine once gave the wrong answer while every
// other test passed.
TEST(Nyelvtan, IsmertEsetek) {
  struct Eset {
    const char* mi;
    std::string be;
    bool megorzi;
  } esetek[] = {
      // ">" first: []->B and then, through the "-", [C]->D. B comes from
      // cl(empty) in every sub-schema; D never joins C's Z.
      {"closure of the empty set", "B\nD\n\n>B,C-D\n", false},
      {"closure of the empty set, held", "B\nC,D\n\n>B,C-D\n", true},
      // B joins cl(empty) only through A-B, which continues C->X: A came
      // into cl(empty) before C did.
      {"closure of the empty set, a continued rule", "A\nC\nX\nB\nQ\n\nQ->B\n>A\n>C\nC->X,A-B\n",
       true},
      {"closure of the empty set, a continued rule, lost",
       "A\nC\nX\nB\nQ\n\nQ->B\n>A\n>C\nC->X,A\n", false},
      // A left side of nine names, held but for one by the sub-schema with
      // the right side.
      {"nine names, one outside", Nevsor("A", 1, 8) + ",B\n\n" + Nevsor("A", 1, 9) + "->B\n",
       false},
      {"nine names, right side outside", Nevsor("A", 1, 9) + "\n\n" + Nevsor("A", 1, 9) + "->B\n",
       false},
      {"nine names, held whole", Nevsor("A", 1, 9) + ",B\n\n" + Nevsor("A", 1, 9) + "->B\n", true},
      {"forty names, one outside",
       Nevsor("A", 1, 39) + ",B\n" + Nevsor("A", 1, 39) + "\n\n" + Nevsor("A", 1, 40) + "->B\n",
       false},
      {"forty names, held whole", Nevsor("A", 1, 40) + ",B\n\n" + Nevsor("A", 1, 40) + "->B\n",
       true},
      // The left side of A9-Y spans two rules of its line, eight names and
      // one: the sub-schema holds all but A9.
      {"nine names over two rules",
       Nevsor("A", 1, 8) + ",X,Y\n\n" + Nevsor("A", 1, 8) + "->X,A9-Y\n", false},
      {"nine names over two rules, held",
       Nevsor("A", 1, 9) + ",X,Y\n\n" + Nevsor("A", 1, 8) + "->X,A9-Y\n", true},
      // E->D needs [A,C]->D, the second dependency of the first line, which
      // only "-" behind the arrow makes.
      {"continuation behind the arrow", "C,A,D\nE,A,C\nA,B\n\nA->B,C-D\nE->A,C\nE->D\n", true},
      {"continuation behind the arrow, lost", "C,A,D\nE,A,C\nA,B\n\nA->B,C\nE->A,C\nE->D\n", false},
      // C->A is lost. The rule A of the second line fires in an earlier
      // chase; the chase of C->A must not count that, and fire A,C->A
      // without A.
      {"a continued rule fired in an earlier chase", "D,A\nC\n\nC-A\nA->D,C-D,A\n", false},
      {"a continued rule fired in an earlier chase, held", "D,A\nC,A\n\nC-A\nA->D,C-D,A\n", true},
      // C->A is lost; in the chase of C->A the rule C of the second line has
      // all its own names but waits for the rule A before it, and the rule
      // D after it must wait too.
      {"a continued rule waiting on the rule before", "D,A\nC\n\nC,D-A\nA->D,C-D,D-A\n", false},
      // A step whose closure cannot derive every name it looks for ends
      // when the names to expand run out.
      {"a closure that stops short", "D,E,C,E\nF,A,B\n\n->A\n->C,A-D,A\nE,E->A,E-F,F-D\n->C,C\n",
       false},
      // X reaches J only through the rule that continues X->Y: the levels
      // must count that step, or a chase for J keeps X out as unable to
      // help, and P->J looks lost.
      {"a name that reaches a right side only through a continued rule",
       "P,X\nP,Q\nX,Q,J\nX,Y\n\nP->X\nP->Q\nX->Y,Q-J\nP->J\n", true},
      // No arrow: the last name is the right side.
      {"no arrow", "A,B\nB,C\n\nA,B\nB,C\n", true},
      {"no arrow, lost", "A,B\nB,C\n\nA,B,C\nA,C\n", false},
  };
  Futas futas;
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.mi);
    const ref::Beolvasas b = ref::Olvas(e.be);
    ASSERT_EQ(ref::Fuggoseg(b.felbontas, b.F), e.megorzi) << "the reference model disagrees";
    const std::string vart = b.visszhang + (e.megorzi ? "fuggosegorzo\n" : "nem fuggosegorzo\n");
    EXPECT_EQ(futas(e.be), vart);
  }
}

TEST(Nyelvtan, UresReszsemakEsListak) {
  struct Eset {
    const char* mi;
    std::vector<Lista> felbontas;
    std::vector<fugg> F;
    bool vart;
  };
  std::vector<Eset> esetek = {
      {"empty sub-schema first", {{}, {"A"}}, {{{"A"}, "B"}}, false},
      {"empty sub-schema last", {{"A", "B"}, {}}, {{{"A"}, "B"}}, true},
      {"only empty sub-schemas", {{}, {}}, {{{"A"}, "B"}}, false},
      {"only empty sub-schemas, trivial", {{}, {}}, {{{"A"}, "A"}}, true},
      {"empty sub-schemas between",
       {{}, {"A", "B"}, {}, {"B", "C"}, {}},
       {{{"A"}, "B"}, {{"B"}, "C"}},
       true},
      {"empty left side, empty sub-schema", {{}}, {{{}, "D"}}, false},
      {"empty left side, held", {{}, {"D"}}, {{{}, "D"}}, true},
      {"empty decomposition", {}, {{{"A"}, "B"}}, false},
      {"empty everything", {}, {}, true},
      {"no dependencies", {{}, {"A"}}, {}, true},
      {"empty name", {{}, {"", "A"}}, {{{""}, "A"}}, true},
      {"empty name, lost", {{}, {""}, {"A"}}, {{{""}, "A"}}, false},
  };
  // More empty sub-schemas in a row than the engine takes in at once.
  std::vector<Lista> sokUres(300);
  sokUres.push_back({"A", "B"});
  esetek.push_back({"300 empty sub-schemas, then one", sokUres, {{{"A"}, "B"}}, true});
  sokUres.back() = {"A"};
  sokUres.push_back({"B"});
  esetek.push_back({"300 empty sub-schemas, then two", sokUres, {{{"A"}, "B"}}, false});
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.mi);
    EXPECT_EQ(ref::Fuggoseg(e.felbontas, e.F), e.vart) << "the reference model disagrees";
    EXPECT_EQ(Fuggoseg(e.felbontas, e.F), e.vart);
  }
  EXPECT_EQ(Lezaras({}, {}), Lista{});
  EXPECT_EQ(Lezaras({}, {"A", "A"}), (Lista{"A", "A"}));
  EXPECT_EQ(Lezaras({{{}, "D"}, {{"D"}, "E"}}, {}), (Lista{"D", "E"}));
}

// Names around the length past which the engine stops copying them into
// its batches, a whole batch of them at once.
TEST(Nyelvtan, NevekAMasolasiHataron) {
  for (const size_t hossz : {size_t{4095}, size_t{4096}, size_t{4097}}) {
    SCOPED_TRACE("names of " + std::to_string(hossz) + " bytes");
    Lista nevek;
    for (int i = 0; i < 40; ++i) {
      std::string n = std::to_string(i) + "_";
      n.resize(hossz, 'n');
      nevek.push_back(n);
    }
    const std::vector<Lista> felbontas = {nevek, {nevek[1], "B"}};
    const std::vector<fugg> megorzott = {{{nevek[0], nevek[38]}, nevek[39]}, {{nevek[1]}, "B"}};
    const std::vector<fugg> elveszett = {{{nevek[0]}, "B"}};
    EXPECT_TRUE(Fuggoseg(felbontas, megorzott));
    EXPECT_FALSE(Fuggoseg(felbontas, elveszett));
    EXPECT_EQ(ref::Fuggoseg(felbontas, megorzott), true);
  }
}

// Short names are compared by their bytes packed into one word. A name
// whose first bytes are NUL must not be taken for another name of its
// length; the table is fresh in every call, so many small tables give the
// probe many chances to pass a slot of such a name.
TEST(Nyelvtan, NulBajtosRovidNevek) {
  const std::string nul(5, '\0');
  for (int probe = 0; probe < 64; ++probe) {
    SCOPED_TRACE("table " + std::to_string(probe));
    for (const size_t hossz : {5, 6, 7}) {
      Lista x;
      for (int i = 0; i < 40; ++i) {
        std::string n = "n" + std::to_string(probe * 100 + i);
        n.resize(5, '_');
        x.push_back(n + std::string("XY").substr(0, hossz - 5));
      }
      const std::string y = nul + std::string("XY").substr(0, hossz - 5);
      Lista vart = x;
      vart.push_back(y);
      ASSERT_EQ(Lezaras({{{}, y}}, x), vart);
      ASSERT_FALSE(Fuggoseg({x}, {{{x[0]}, y}}));
    }
  }
}

// The engine's own interface: empty sub-schemas, and a line that names
// left-side names but yields no dependency, which must leave nothing behind
// for the next line.
TEST(Nyelvtan, SemaUresSorok) {
  {
    fuggoseg::Sema s;
    s.UjReszsema();
    s.UjReszsema();
    s.ReszsemaNev("A");
    s.UjSor();
    s.BalNev("A");
    s.Jobb("B");
    EXPECT_FALSE(s.Megorzi());
  }
  {
    fuggoseg::Sema s;
    s.UjReszsema();
    s.ReszsemaNev("Y");
    s.UjSor();
    s.BalNev("X");
    s.UjSor();
    s.Jobb("X");  // []->X, not X->X
    EXPECT_FALSE(s.Megorzi());
  }
  {
    fuggoseg::Sema s;
    s.UjReszsema();
    s.ReszsemaNev("X");
    s.UjReszsema();
    s.UjSor();
    s.BalNev("Y");
    s.UjSor();
    s.Jobb("X");
    EXPECT_TRUE(s.Megorzi());
  }
}

using teszt::Veletlen;

std::string Sor(const Lista& nevek, const char* elvalaszto = ",") {
  std::string s;
  for (size_t i = 0; i < nevek.size(); ++i) s += (i ? elvalaszto : "") + nevek[i];
  return s;
}

// An input as lines: one wide left side W and names around it, sub-schemas
// that hold W whole or all but one of its names, and dependency lines of
// every shape that the grammar reads.
struct Bemenet {
  Lista reszsemak;
  Lista fuggosegek;
  std::string Szoveg() const {
    std::string s;
    for (const std::string& r : reszsemak) s += r + "\n";
    s += "\n";
    for (const std::string& f : fuggosegek) s += f + "\n";
    return s;
  }
};

Bemenet General(Veletlen& v) {
  const int szeles = v.Esely(30) ? v.Egesz(0, 40) : v.Egesz(0, 12);
  Lista nevek;
  const int db = szeles + v.Egesz(2, 5);
  for (int i = 0; i < db; ++i) nevek.push_back("A" + std::to_string(i));
  if (v.Esely(15)) nevek.emplace_back("");
  Lista W(nevek.begin(), nevek.begin() + szeles);
  const Lista tobbi(nevek.begin() + szeles, nevek.end());
  auto nev = [&] { return v.Esely(70) ? v.Valaszt(tobbi) : v.Valaszt(nevek); };
  auto kicsi = [&](int also, int felso) {
    Lista l;
    for (int i = v.Egesz(also, felso); i > 0; --i) l.push_back(nev());
    return l;
  };
  auto resze = [&](int kihagy) {
    Lista l;
    for (int i = 0; i < szeles; ++i)
      if (i != kihagy) l.push_back(W[static_cast<size_t>(i)]);
    return l;
  };

  Bemenet b;
  for (int i = v.Egesz(0, 3); i > 0; --i) b.reszsemak.push_back(Sor(kicsi(1, 4)));
  for (int i = v.Egesz(1, 2); i > 0; --i) {
    // W whole or W less one name, with names of the right sides beside.
    Lista r = resze(v.Esely(50) ? v.Egesz(0, szeles) : -1);
    for (const std::string& x : kicsi(1, 3)) r.push_back(x);
    v.Kever(r);
    if (!r.empty()) b.reszsemak.push_back(Sor(r));
  }
  v.Kever(b.reszsemak);

  for (int i = v.Egesz(1, 3); i > 0; --i) {
    Lista bal =
        v.Esely(60) ? resze(v.Esely(20) && szeles > 0 ? v.Egesz(0, szeles - 1) : -1) : kicsi(0, 3);
    if (v.Esely(30)) v.Kever(bal);
    std::string s;
    switch (v.Egesz(0, 5)) {
      case 0:  // the documented form
        s = Sor(bal) + "->" + Sor(kicsi(1, 3));
        break;
      case 1:  // "-" behind the arrow: the name before it joins the left side
        s = Sor(bal) + "->" + nev() + "," + nev() + "-" + nev() + (v.Esely(50) ? "," + nev() : "");
        break;
      case 2:  // ">" first: an empty left side, then as behind an arrow
        s = ">" + nev() + (v.Esely(70) ? "," + nev() + "-" + nev() : "");
        break;
      case 3:  // no arrow: the last name is the right side
        s = Sor(bal) + (bal.empty() ? "" : ",") + nev();
        break;
      case 4:  // "-" before the arrow separates as a comma does
        s = Sor(bal, "-") + "->" + Sor(kicsi(1, 2));
        break;
      default:  // a chain behind one arrow: each "-" widens the left side
        s = Sor(bal) + "->" + nev() + "-" + nev() + "-" + nev() + "," + nev();
        break;
    }
    b.fuggosegek.push_back(s);
  }
  return b;
}

bool Kicsi(const std::vector<Lista>& felbontas) {
  for (const Lista& R : felbontas)
    if (std::set<std::string>(R.begin(), R.end()).size() > 9) return false;
  return true;
}

// Whole runs in this process byte for byte against the reference model of a
// run, and the parsed lists through the library against the reference and,
// where the sub-schemas are small enough, against the definition.
TEST(Nyelvtan, VeletlenSzelesBalOldalak) {
  Veletlen v(20261221);
  Futas futas;
  int megorzott = 0, definicio = 0, szeles = 0;
  for (int eset = 0; eset < 1500; ++eset) {
    const Bemenet b = General(v);
    const std::string szoveg = b.Szoveg();
    SCOPED_TRACE("case " + std::to_string(eset) + ":\n" + szoveg);

    std::vector<Lista> felbontas;
    std::vector<fugg> F;
    for (const std::string& r : b.reszsemak) felbontas.push_back(Attribs(r));
    for (const std::string& f : b.fuggosegek)
      for (const fugg& g : Fs(f)) {
        F.push_back(g);
        szeles += g.bal.size() > 8;
      }
    const bool vart = ref::Fuggoseg(felbontas, F);
    ASSERT_EQ(Fuggoseg(felbontas, F), vart) << ref::Kiir(F);
    ASSERT_EQ(futas(szoveg), ref::Kimenet(szoveg));
    if (Kicsi(felbontas)) {
      ASSERT_EQ(vart, ref::Definicio(felbontas, F));
      ++definicio;
    }
    // The closure's order from the widest left side, and from it less one.
    if (!F.empty()) {
      Lista x = F.back().bal;
      ASSERT_EQ(Lezaras(F, x), ref::Lezaras(F, x)) << ref::Kiir(F);
      if (!x.empty()) x.erase(x.begin() + v.Egesz(0, static_cast<int>(x.size()) - 1));
      ASSERT_EQ(Lezaras(F, x), ref::Lezaras(F, x)) << ref::Kiir(F) << " from " << ref::Kiir(x);
    }
    megorzott += vart;
  }
  // Both answers common, wide left sides common, and the definition reached.
  EXPECT_GT(megorzott, 300);
  EXPECT_LT(megorzott, 1200);
  EXPECT_GT(szeles, 800);
  EXPECT_GT(definicio, 300);
}

}  // namespace
