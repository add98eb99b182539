// The operations of the algebra on the cases that their definitions single
// out. Every table runs against the tool and against the step-by-step
// reference, so that a slip in either shows.
#include "fuggv.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "motor.h"
#include "referencia.h"

namespace {

using Lista = std::vector<std::string>;
using Fuggesek = std::vector<fugg>;

using ref::Kiir;

// Strict equality, position by position: the same dependencies in another order differ, and so do
// left sides with permuted or repeated names. The size check comes first because the loop indexes
// b by a's length.
bool Egyenlo(const Fuggesek& a, const Fuggesek& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].bal != b[i].bal || a[i].jobb != b[i].jobb) return false;
  return true;
}

// One implementation of the algebra as a set of callables, so that each TEST_P body below runs
// unchanged against either. The two instances are filled by position, and unio and metszet share a
// signature: swapping those two in an initializer would still compile.
struct Muveletek {
  const char* nev;
  std::function<bool(const std::string&, const Lista&)> eleme;
  std::function<bool(const Lista&, const Lista&)> resze;
  std::function<Lista(const Lista&, const Lista&)> unio;
  std::function<Lista(const Lista&, const Lista&)> metszet;
  std::function<Lista(const Lista&, const std::string&)> unioattr;
  std::function<Fuggesek(const Fuggesek&, const fugg&)> minus;
  std::function<Lista(const Fuggesek&, const Lista&)> lezaras;
  std::function<bool(const std::vector<Lista>&, const Fuggesek&)> fuggoseg;
};

// googletest finds this by argument-dependent lookup and prints the short name for a parameter,
// where it would otherwise dump the raw bytes of the struct.
void PrintTo(const Muveletek& m, std::ostream* os) { *os << m.nev; }

const Muveletek kEszkoz{"tool", Eleme, Resze, Unio, Metszet, Unioattr, Minus, Lezaras, Fuggoseg};
const Muveletek kReferencia{"reference",   ref::Eleme, ref::Resze,   ref::Unio,    ref::Metszet,
                            ref::Unioattr, ref::Minus, ref::Lezaras, ref::Fuggoseg};

class Algebra : public testing::TestWithParam<Muveletek> {};

// Names match only byte for byte: no case folding, no trimming, and the empty string is a name
// like any other. The cases with a NUL build the string from an explicit length of 3; a comparison
// through C strings would stop after the A and take it for "A".
TEST_P(Algebra, Eleme) {
  struct Eset {
    std::string x;
    Lista v;
    bool vart;
  } esetek[] = {
      {"A", {}, false},
      {"", {"A", ""}, true},
      {"ab", {"AB"}, false},
      {"A ", {"A"}, false},
      {"A", {"B", "A", "A"}, true},
      {std::string("A\0B", 3), {"A"}, false},
      {std::string("A\0B", 3), {std::string("A\0B", 3)}, true},
  };
  for (const Eset& e : esetek)
    EXPECT_EQ(GetParam().eleme(e.x, e.v), e.vart) << "'" << e.x << "' in " << Kiir(e.v);
}

// Lists act as sets here: order and repetition do not count, so {A,A} lies within {A}, and the
// empty list lies within everything, itself included.
TEST_P(Algebra, Resze) {
  struct Eset {
    Lista a, b;
    bool vart;
  } esetek[] = {
      {{}, {}, true},
      {{}, {"A"}, true},
      {{"A", "A"}, {"A"}, true},
      {{"A"}, {}, false},
      {{"B", "A"}, {"A", "B", "C"}, true},
      {{"A", "D"}, {"A", "B"}, false},
      {{"a"}, {"A"}, false},
  };
  for (const Eset& e : esetek)
    EXPECT_EQ(GetParam().resze(e.a, e.b), e.vart) << Kiir(e.a) << " in " << Kiir(e.b);
}

// The result is a unchanged, followed by the names of b that a lacks. Membership is judged against
// a and not against the growing result, so {A} + {B,B} keeps both copies of B, while {A,B} + {B,A}
// adds nothing.
TEST_P(Algebra, Unio) {
  struct Eset {
    Lista a, b, vart;
  } esetek[] = {
      {{"A"}, {"B", "B"}, {"A", "B", "B"}},
      {{"A", "B"}, {"B", "A"}, {"A", "B"}},
      {{"B", "A"}, {"C", "A", "D"}, {"B", "A", "C", "D"}},
      {{"A", "A"}, {}, {"A", "A"}},
      {{}, {"A", ""}, {"A", ""}},
  };
  for (const Eset& e : esetek)
    EXPECT_EQ(GetParam().unio(e.a, e.b), e.vart) << Kiir(e.a) << " + " << Kiir(e.b);
}

// Order and duplicates come from the second list, the first serving only as a filter. So {C,A} &
// {A,B,C} gives A,C, and {A} & {A,A} gives A twice, but {A,A} & {A} gives it once.
TEST_P(Algebra, Metszet) {
  struct Eset {
    Lista a, b, vart;
  } esetek[] = {
      {{"C", "A"}, {"A", "B", "C"}, {"A", "C"}},
      {{"A", "B", "C"}, {"C", "A"}, {"C", "A"}},
      {{"A"}, {"A", "A"}, {"A", "A"}},
      {{"A", "A"}, {"A"}, {"A"}},
      {{"A", "B"}, {}, {}},
      {{}, {"A", "B"}, {}},
  };
  for (const Eset& e : esetek)
    EXPECT_EQ(GetParam().metszet(e.a, e.b), e.vart) << Kiir(e.a) << " & " << Kiir(e.b);
}

// The name is appended at the end only when absent. Duplicates already in the list stay, and an
// empty name is added like any other.
TEST_P(Algebra, Unioattr) {
  struct Eset {
    Lista a;
    std::string x;
    Lista vart;
  } esetek[] = {
      {{"A", "B"}, "B", {"A", "B"}},
      {{"A", "A"}, "A", {"A", "A"}},
      {{}, "A", {"A"}},
      {{"A"}, "", {"A", ""}},
  };
  for (const Eset& e : esetek)
    EXPECT_EQ(GetParam().unioattr(e.a, e.x), e.vart) << Kiir(e.a) << " + '" << e.x << "'";
}

// Every copy of the dependency goes, not just the first: in the first case entries 0 and 3 are
// both dropped and the rest keep their order. Left sides are compared as lists, so {B,A}->C does
// not remove {A,B}->C, nor A->B remove {A,A}->B.
TEST_P(Algebra, Minus) {
  struct Eset {
    Fuggesek F;
    fugg d;
    Fuggesek vart;
  } esetek[] = {
      {{{{"A"}, "B"}, {{"A"}, "C"}, {{"B"}, "B"}, {{"A"}, "B"}},
       {{"A"}, "B"},
       {{{"A"}, "C"}, {{"B"}, "B"}}},
      {{{{"A", "B"}, "C"}}, {{"B", "A"}, "C"}, {{{"A", "B"}, "C"}}},
      {{}, {{"A"}, "B"}, {}},
      {{{{}, ""}, {{"A"}, ""}}, {{}, ""}, {{{"A"}, ""}}},
      {{{{"A", "A"}, "B"}}, {{"A"}, "B"}, {{{"A", "A"}, "B"}}},
  };
  for (const Eset& e : esetek) {
    const Fuggesek kapott = GetParam().minus(e.F, e.d);
    EXPECT_TRUE(Egyenlo(kapott, e.vart)) << Kiir(e.F) << " gave " << Kiir(kapott);
  }
}

// Order and duplicates of the closure are part of its result.
TEST_P(Algebra, LezarasSorrendje) {
  // The starting names lead, duplicates kept, and gained names follow in the order of gaining.
  // With B->C before A->B and a start of A, the first pass skips B->C because B is not there yet
  // and gains B; the second gains C, which makes A,B,C.
  struct Eset {
    Fuggesek F;
    Lista x, vart;
  } esetek[] = {
      {{{{"A"}, "B"}, {{"A"}, "C"}}, {"A"}, {"A", "B", "C"}},
      {{{{"B"}, "C"}, {{"A"}, "B"}}, {"A"}, {"A", "B", "C"}},
      {{{{"A"}, "B"}, {{"B"}, "C"}, {{"C"}, "A"}}, {"C"}, {"C", "A", "B"}},
      {{{{"A"}, "B"}, {{"A"}, "B"}, {{"B"}, "C"}}, {"A"}, {"A", "B", "C"}},
      {{{{"C"}, "B"}, {{"A"}, "B"}, {{"D"}, "E"}}, {"A", "B", "D"}, {"A", "B", "D", "E"}},
      {{{{"A"}, "B"}}, {"A", "A"}, {"A", "A", "B"}},
      {{{{}, "D"}}, {"A"}, {"A", "D"}},
      {{}, {"B", "A", "B"}, {"B", "A", "B"}},
      // Names gained in one pass count only from the next: E (from D) comes
      // after C although E's entry stands first.
      {{{{"D"}, "E"}, {{"A"}, "D"}, {{"A"}, "C"}}, {"A"}, {"A", "D", "C", "E"}},
      {{{{"B", "C"}, "D"}, {{"A"}, "C"}, {{"A"}, "B"}}, {"A"}, {"A", "C", "B", "D"}},
      {{{{"A", "B"}, "C"}}, {"A"}, {"A"}},
      {{{{""}, "A"}}, {""}, {"", "A"}},
  };
  for (const Eset& e : esetek)
    EXPECT_EQ(GetParam().lezaras(e.F, e.x), e.vart) << Kiir(e.F) << " from " << Kiir(e.x);
}

// True when each dependency can be reached by stepping through the sub-schemas alone. In
// "transitive lost", A->C over [A,B] and [B,C] fails: within [A,B] the closure of A adds nothing,
// and [B,C] has no name to start from. In "cycle", C->A has no sub-schema of its own, yet C yields
// B in [B,C], and B yields A in [A,B]. A right side already on the left needs no sub-schema at
// all.
TEST_P(Algebra, Fuggoseg) {
  struct Eset {
    const char* mi;
    std::vector<Lista> felbontas;
    Fuggesek F;
    bool vart;
  } esetek[] = {
      {"chain", {{"A", "B"}, {"B", "C"}}, {{{"A"}, "B"}, {{"B"}, "C"}}, true},
      {"chain, reversed", {{"B", "C"}, {"A", "B"}}, {{{"A"}, "B"}, {{"B"}, "C"}}, true},
      {"lost", {{"A", "B"}, {"A", "C"}}, {{{"A"}, "B"}, {{"B"}, "C"}}, false},
      {"transitive lost", {{"A", "B"}, {"B", "C"}}, {{{"A"}, "C"}}, false},
      {"cycle", {{"A", "B"}, {"B", "C"}}, {{{"A"}, "B"}, {{"B"}, "C"}, {{"C"}, "A"}}, true},
      {"two-name left side", {{"A", "C"}, {"B", "C"}}, {{{"A", "B"}, "C"}, {{"C"}, "B"}}, false},
      {"one sub-schema", {{"A", "B", "C"}}, {{{"A"}, "B"}, {{"A"}, "C"}}, true},
      {"reordered", {{"C", "B", "A"}}, {{{"A"}, "B"}, {{"B"}, "C"}}, true},
      {"repeated name", {{"A", "C", "C"}}, {{{"A"}, "C"}}, true},
      {"empty left, held", {{"A", "D"}}, {{{}, "D"}}, true},
      {"empty left, not held", {{"A", "B"}}, {{{}, "D"}}, false},
      {"empty left, no sub-schema", {}, {{{}, "D"}}, false},
      {"no dependency", {{"A"}}, {}, true},
      {"nothing at all", {}, {}, true},
      {"trivial, no sub-schema", {}, {{{"A"}, "A"}}, true},
      {"no sub-schema", {}, {{{"A"}, "B"}}, false},
      {"right side nowhere", {{"A", "B"}}, {{{"A"}, "B"}, {{"A"}, "X"}}, false},
      {"case matters", {{"A", "B"}}, {{{"A"}, "b"}}, false},
      {"blank matters", {{"A", "B"}}, {{{"A"}, "B "}}, false},
      {"empty names", {{"", "B"}}, {{{""}, "B"}}, true},
      // In [C,B], C alone yields B: []->A brings the A that AC->B needs.
      {"empty left helps", {{"A"}, {"C", "B"}}, {{{}, "A"}, {{"A", "C"}, "B"}}, true},
      {"empty left, B lost", {{"A"}, {"C", "B"}}, {{{"A", "C"}, "B"}}, false},
      // A->D goes through B and C, gained from two sub-schemas.
      {"through a third sub-schema",
       {{"A", "B"}, {"A", "C"}, {"B", "C", "D"}},
       {{{"A"}, "B"}, {{"A"}, "C"}, {{"B", "C"}, "D"}, {{"A"}, "D"}},
       true},
      // B,D->C: [A,C,B] is stepped with B alone, and again once [D,A]
      // brings A, which yields C.
      {"a sub-schema stepped twice",
       {{"D", "A"}, {"A", "C", "B"}},
       {{{"B", "D"}, "C"}, {{"D"}, "B"}, {{"B", "D"}, "A"}, {{"A"}, "D"}},
       true},
      {"first fails, later fine", {{"A", "B"}}, {{{"A"}, "C"}, {{"A"}, "B"}}, false},
  };
  for (const Eset& e : esetek) EXPECT_EQ(GetParam().fuggoseg(e.felbontas, e.F), e.vart) << e.mi;
}

INSTANTIATE_TEST_SUITE_P(, Algebra, testing::Values(kEszkoz, kReferencia),
                         [](const testing::TestParamInfo<Muveletek>& i) {
                           return std::string(i.param.nev);
                         });

// Large lists take the hashed paths of the set operations; they must give
// the same lists, order and duplicates included, as the scanning ones.
TEST(AlgebraNagy, HasitottUtakUgyanazt) {
  // a holds n0 to n199 with the first hundred names twice. Since 7 and 400 have no common factor,
  // b holds 300 different names out of n0 to n399, in scattered order. So the lists overlap in
  // part, and only a has duplicates.
  Lista a, b;
  for (int i = 0; i < 300; ++i) a.push_back("n" + std::to_string(i % 200));
  for (int i = 0; i < 300; ++i) b.push_back("n" + std::to_string((i * 7) % 400));
  EXPECT_EQ(Unio(a, b), ref::Unio(a, b));
  EXPECT_EQ(Metszet(a, b), ref::Metszet(a, b));
  EXPECT_EQ(Metszet(b, a), ref::Metszet(b, a));
  EXPECT_EQ(Resze(a, b), ref::Resze(a, b));
  // Metszet(b, a) takes its entries from a, so it must lie within a whatever the overlap.
  EXPECT_EQ(Resze(Metszet(b, a), a), true);
  // b has names past n199, such as n203 at i = 29.
  EXPECT_EQ(Resze(b, a), false);
}

// The arguments are the caller's: no operation may change them.
TEST(AlgebraErtek, ArgumentumokNemValtoznak) {
  const Lista a{"A", "B"}, x{"A"};
  const std::vector<Lista> felbontas{{"A", "B"}, {"B", "C"}};
  const Fuggesek F{{{"A"}, "B"}, {{"B"}, "C"}};
  // The copies are deliberately not const: an operation that took a non-const reference would
  // still compile here, and its change would show against the originals.
  Lista ac = a, xc = x;
  std::vector<Lista> fc = felbontas;
  Fuggesek Fc = F;
  Unio(ac, xc);
  Unioattr(ac, "C");
  Lezaras(Fc, xc);
  Fuggoseg(fc, Fc);
  // The dependency to remove is itself an element of the list passed, so the two arguments alias
  // each other.
  Minus(Fc, Fc[0]);
  EXPECT_EQ(ac, a);
  EXPECT_EQ(xc, x);
  EXPECT_EQ(fc, felbontas);
  EXPECT_TRUE(Egyenlo(Fc, F));
}

}  // namespace

// Many dependencies, all held whole by a sub-schema but one, which is lost.
// Whatever its place among thousands (the whole-held ones are looked up in
// windows), the answer must be false, and true without it.
TEST(AlgebraNagy, EgyElveszettSokMegorzottKozott) {
  // The number of held dependencies that come before the lost one: the very first place, both
  // sides of 16, 1024 and 2048, and the last place before the end.
  for (const int hely : {0, 15, 16, 1023, 1024, 1025, 2047, 2048, 2999}) {
    fuggoseg::Sema sema, nelkule;
    for (fuggoseg::Sema* s : {&sema, &nelkule}) {
      for (int i = 0; i < 1000; ++i) {
        s->UjReszsema();
        for (const char* n : {"X", "Y", "Z", "W"}) s->ReszsemaNev(n + std::to_string(i));
      }
      // The name stands in a sub-schema, but alone there, so X0->lost fails because nothing leads
      // to it and not because the name is unknown.
      s->UjReszsema();
      s->ReszsemaNev("lost");
    }
    // Line i yields X->Y,Z and X,Z->W (a "-" behind the arrow): three
    // dependencies, all held by sub-schema i.
    int db = 0;
    // Each line adds three dependencies, so the loop stops after exactly 1000 lines and each
    // sub-schema is used once.
    for (int i = 0; db < 3000; ++i) {
      for (fuggoseg::Sema* s : {&sema, &nelkule}) {
        s->UjSor();
        s->BalNev("X" + std::to_string(i % 1000));
      }
      for (const char* j : {"Y", "Z", "W"}) {
        if (db == hely) {
          // The lost dependency needs a line of its own, which breaks off the current one in sema.
          // That line is then reopened with its X name, so that the remaining right sides get the
          // same left side as in nelkule.
          sema.UjSor();
          sema.BalNev("X0");
          sema.Jobb("lost");
          sema.UjSor();
          sema.BalNev("X" + std::to_string(i % 1000));
        }
        for (fuggoseg::Sema* s : {&sema, &nelkule}) {
          // Z joins the left side only after any interruption above, so reopening with X alone is
          // enough even when the lost dependency falls just before W.
          if (std::string(j) == "W") s->BalNev("Z" + std::to_string(i % 1000));
          s->Jobb(j + std::to_string(i % 1000));
        }
        ++db;
      }
    }
    // From X0 the first sub-schema gives Y0, Z0 and W0 but never the name lost, so this one
    // dependency decides the answer.
    EXPECT_FALSE(sema.Megorzi()) << "lost dependency at " << hely;
    EXPECT_TRUE(nelkule.Megorzi()) << "lost dependency at " << hely;
  }
}
