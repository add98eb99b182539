// Lossless join, keys and normal forms: textbook cases with known answers,
// forged certificates, then random small inputs against the checkers of
// minoseg_seged.h.
#include "minoseg.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "fedes.h"
#include "futtato.h"
#include "igazolo.h"
#include "jelentes.h"
#include "jelentes_minoseg.h"
#include "minoseg_seged.h"
#include "normalforma.h"

namespace minoseg_teszt {
namespace {

// ------------------------------------------------------------ known answers

struct Eset {
  const char* nev;
  Lista reszsemak, fuggosegek;
  bool vesztesegmentes;
  Lista kulcs;
  std::vector<Ertek> bcnf, harmadik;
  Lista sertesBal{};
  std::string sertesJobb{};  // of the first sub-schema not in BCNF
};

void PrintTo(const Eset& e, std::ostream* os) { *os << e.nev; }

const Ertek I = Ertek::kIgen, N = Ertek::kNem, Q = Ertek::kIsmeretlen;

class Tankonyv : public testing::TestWithParam<Eset> {};

TEST_P(Tankonyv, MintAKonyvben) {
  const Eset& e = GetParam();
  Bemenet b(e.reszsemak, e.fuggosegek);
  const Minoseg m = fuggoseg::Minosit(b.f);
  EXPECT_EQ(m.vesztesegmentes, e.vesztesegmentes);
  EXPECT_EQ(b.Nevek(m.kulcs), e.kulcs);
  ASSERT_EQ(m.normalformak.size(), e.bcnf.size());
  bool elso = true;
  for (size_t i = 0; i < e.bcnf.size(); ++i) {
    EXPECT_EQ(m.normalformak[i].bcnf, e.bcnf[i]) << "sub-schema " << i;
    EXPECT_EQ(m.normalformak[i].harmadik, e.harmadik[i]) << "sub-schema " << i;
    if (elso && e.bcnf[i] == N) {
      elso = false;
      EXPECT_EQ(b.Nevek(m.normalformak[i].Reszletek().sertesBal), e.sertesBal);
      EXPECT_EQ(b.f.nevek[m.normalformak[i].sertesJobb], e.sertesJobb);
    }
    if (e.bcnf[i] == Q) {
      EXPECT_FALSE(m.normalformak[i].Ok().empty());
    }
  }
  Ellenoriz(b.f, m);
}

std::string Nagy(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += (i ? ",N" : "N") + std::to_string(i);
  return s;
}

Lista NagyKulcs(size_t n) {
  Lista l;
  for (size_t i = 0; i < n; ++i)
    if (i != 1) l.push_back("N" + std::to_string(i));
  return l;
}

INSTANTIATE_TEST_SUITE_P(
    Esetek, Tankonyv,
    testing::Values(
        // R1 ∩ R2 = A determines R1.
        Eset{"binaris", {"A,B", "A,C"}, {"A->B"}, true, {"A", "C"}, {I, I}, {I, I}},
        // R1 ∩ R2 = B determines neither side.
        Eset{"vesztes", {"A,B", "B,C"}, {"A->B"}, false, {"A", "C"}, {I, I}, {I, I}},
        // Each pair is lossy; the chase needs B->C, then C->D over all rows.
        Eset{"harom",
             {"A,B", "B,C", "C,D"},
             {"B->C", "C->D"},
             true,
             {"A", "B"},
             {I, I, I},
             {I, I, I}},
        // A chase through a value that is never distinguished in the
        // decisive column before the last step.
        Eset{"ullman",
             {"A,D", "A,B", "B,E", "C,D,E", "A,E"},
             {"A->C", "B->C", "C->D", "D,E->C", "C,E->A"},
             true,
             {"B", "E"},
             {I, I, I, N, I},
             {I, I, I, I, I},
             {"C"},
             "D"},
        // Street, City -> Zip and Zip -> City: 3NF, not BCNF.
        Eset{"varos",
             {"Street,City,Zip"},
             {"Street,City->Zip", "Zip->City"},
             true,
             {"Street", "City"},
             {N},
             {I},
             {"Zip"},
             "City"},
        // Its BCNF decomposition: lossless by Zip -> City.
        Eset{"varos-bcnf",
             {"Street,Zip", "Zip,City"},
             {"Street,City->Zip", "Zip->City"},
             true,
             {"Street", "Zip"},
             {I, I},
             {I, I}},
        // A -> B -> C: B -> C breaks 3NF, C being in no key.
        Eset{"tranzitiv", {"A,B,C"}, {"A->B", "B->C"}, true, {"A"}, {N}, {N}, {"B"}, "C"},
        // A derives C only through X, which no sub-schema holds.
        Eset{"kivulrol", {"A,C,D"}, {"A->X", "X->C"}, true, {"A", "D"}, {N}, {N}, {"A"}, "C"},
        // In BCNF, but A,B->X leaves the test without a search undecided
        // (C, first, is lowest in the levels, so X counts): the search runs
        // to its end with no violation found.
        Eset{"bcnf-keresve", {"C,A,B"}, {"A,B->X"}, true, {"C", "A", "B"}, {I}, {I}},
        // An empty left side puts its right side in every closure.
        // An empty left side puts its right side in every closure: B is
        // derived from nothing, and nothing is a key of B,C.
        Eset{"ures-bal", {"A,B", "B,C"}, {"->B", "B->C"}, true, {"A"}, {N, I}, {N, I}, {}, "B"},
        Eset{"ures-felbontas", {}, {"A->B"}, false, {}, {}, {}},
        // Above the enumeration limit: unknown, with a reason.
        Eset{"nagy", {Nagy(21)}, {"N0->N1"}, true, NagyKulcs(21), {N}, {N}, {"N0"}, "N1"}),
    [](const testing::TestParamInfo<Eset>& i) {
      std::string s = i.param.nev;
      std::replace(s.begin(), s.end(), '-', '_');
      return s;
    });

// Every name is in some key here (AC and BC), so A->B breaks BCNF but not
// 3NF: the search must reach the maximal sets that avoid a name by every
// name of a minimal set that gives it, the first one too. The violation is
// shown with a minimal left side.
TEST(Minoseg, MindenNevKulcsban) {
  for (const Lista& d : {Lista{"A->B", "B,C->A"}, Lista{"B,C->A", "A->B"}}) {
    Bemenet b({"A,B,C"}, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    ASSERT_EQ(m.normalformak.size(), size_t{1});
    const Minoseg::Normalforma& nf = m.normalformak[0];
    EXPECT_EQ(nf.bcnf, Ertek::kNem);
    EXPECT_EQ(nf.harmadik, Ertek::kIgen);
    ASSERT_EQ(nf.Reszletek().sertesBal.size(), size_t{1});
    EXPECT_EQ(b.f.nevek[nf.Reszletek().sertesBal[0]], "A");
    EXPECT_EQ(b.f.nevek[nf.sertesJobb], "B");
    Ellenoriz(b.f, m);
  }
}

// Most sub-schemas are in BCNF, and an input has one answer per
// sub-schema: each takes 16 bytes, and only a violation keeps its names on
// the heap; an unknown answer keeps its reason as a number in the same
// word. Copies and moves keep each answer as it was.
TEST(Minoseg, NormalformakHelye) {
  EXPECT_LE(sizeof(Minoseg::Normalforma), size_t{16});
  Bemenet b({"A,B", "B,C", "A,B,C,D", Nagy(21), "C,D,E"},
            {"A->B", "B->C", "C->D", "D->E", "N0->N1", "N1->N0"});
  for (const uint64_t munka : {uint64_t{0}, uint64_t{1}}) {
    SCOPED_TRACE("work limit " + std::to_string(munka));
    const Minoseg m = fuggoseg::Minosit(b.f, {0, munka});
    ASSERT_EQ(m.normalformak.size(), size_t{5});
    size_t db[3] = {0, 0, 0};
    for (size_t i = 0; i < m.normalformak.size(); ++i) {
      const Minoseg::Normalforma& nf = m.normalformak[i];
      ++db[static_cast<size_t>(nf.bcnf)];
      EXPECT_EQ(nf.VanReszlet(), nf.bcnf == Ertek::kNem) << i;
      EXPECT_EQ(nf.Ok().empty(), nf.bcnf != Ertek::kIsmeretlen) << i;
      Minoseg::Normalforma masolat(nf), athelyezett;
      athelyezett = Minoseg::Normalforma(nf);
      for (const Minoseg::Normalforma* c : {&masolat, &athelyezett}) {
        EXPECT_EQ(c->bcnf, nf.bcnf) << i;
        EXPECT_EQ(c->Ok(), nf.Ok()) << i;
        EXPECT_EQ(c->Reszletek().sertesBal, nf.Reszletek().sertesBal) << i;
        EXPECT_EQ(c->VanReszlet(), nf.VanReszlet()) << i;
      }
      if (nf.VanReszlet()) {
        EXPECT_NE(&masolat.Reszletek(), &nf.Reszletek()) << i;
      }
    }
    EXPECT_EQ(db[static_cast<size_t>(Ertek::kIgen)], size_t{2});
    EXPECT_GT(db[static_cast<size_t>(Ertek::kIsmeretlen)], size_t{0});
    if (munka == 0) {
      EXPECT_EQ(db[static_cast<size_t>(Ertek::kNem)], size_t{2});
      EXPECT_EQ(m.normalformak[3].Ok(),
                "21 names, above the limit of 20 for deciding normal forms");
      Ellenoriz(b.f, m);
    }
  }
}

// The counterexample is written up to its limit of cells and omitted, with
// the reason, one row past it; the document parses either way.
TEST(Minoseg, EllenpeldaKorlatja) {
  for (const int n : {1000, 1001}) {
    Lista r;
    for (int i = 0; i < n; ++i) r.push_back("N" + std::to_string(i));
    Bemenet b(r, {});
    const Minoseg m = fuggoseg::Minosit(b.f);
    std::string j = "{\"x\":0";
    fuggoseg::MinosegJson(b.f, m, j);
    j += "}";
    teszt::Json d;
    std::string hiba;
    ASSERT_TRUE(teszt::JsonOlvas(j, d, hiba)) << hiba;
    ASSERT_NE(d.Tag("lossless"), nullptr);
    EXPECT_EQ(d.Tag("lossless")->tipus, teszt::Json::kBool);
    EXPECT_FALSE(d.Tag("lossless")->logikai);
    if (n == 1000) {
      ASSERT_NE(d.Tag("counterexample"), nullptr) << n;
      EXPECT_EQ(d.Tag("counterexample")->Tag("rows")->elemek.size(), size_t{1000});
      EXPECT_EQ(d.Tag("counterexample_omitted"), nullptr);
    } else {
      EXPECT_EQ(d.Tag("counterexample"), nullptr);
      ASSERT_NE(d.Tag("counterexample_omitted"), nullptr) << n;
      EXPECT_EQ(d.Tag("counterexample_omitted")->szoveg,
                "the tableau has 1,001 rows and 1,001 columns, above the limit of 1,000,000 cells");
    }
  }
}

// The tableau's columns: U, then the other names of F in order of their
// first mention, a left side before its right side. A line's nested left
// sides are read once each, not once per dependency: on nestlost's line
// L1->Y1,L2-Y2,... that is n names, not n^2/2.
TEST(Minoseg, EllenpeldaOszlopai) {
  {
    Bemenet b({"A,B", "C,D"}, {"A,P->Q,R-S", "S,T->A", "P->U"});
    const Minoseg m = fuggoseg::Minosit(b.f);
    ASSERT_FALSE(m.vesztesegmentes);
    ASSERT_TRUE(m.ellenpeldaVan) << m.ellenpeldaHiany;
    EXPECT_EQ(b.Nevek(m.oszlopok), (Lista{"A", "B", "C", "D", "P", "Q", "R", "S", "T", "U"}));
  }
  for (const int n : {1000, 2000}) {
    const auto [r, d] = NovoBalSor(n);
    Bemenet b(r, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    ASSERT_FALSE(m.lepesekkel);
    ASSERT_GT(m.munkak.oszlopok, 0u);
    // The input as its line writes it: n left names and n right sides.
    EXPECT_LE(m.munkak.oszlopok, 2 * uint64_t(n)) << n;
  }
}

// The sections of one entry per sub-schema go to the writer as they grow:
// the same bytes as built whole, and no more than the writer's own buffer
// and an entry held at any time (checked at the end, where a section built
// whole would still be held).
TEST(Minoseg, SzakaszokDarabonkent) {
  Lista r, d;
  for (int i = 0; i < 3000; ++i) {
    const std::string n = std::to_string(i);
    r.push_back("A" + n + ",B" + n + ",C" + n);
    d.push_back("A" + n + "->B" + n);
    d.push_back("B" + n + "->C" + n);
  }
  Bemenet b(r, d);
  const Minoseg m = fuggoseg::Minosit(b.f);
  ASSERT_EQ(m.normalformak[0].bcnf, Ertek::kNem);
  struct Eset {
    const char* mi;
    void (*egeszben)(const Feladat&, const Minoseg&, std::string&);
    void (*darabonkent)(const Feladat&, const Minoseg&, fuggoseg::Kimenet&);
  };
  const Eset esetek[] = {
      {"json", [](const Feladat& f, const Minoseg& m, std::string& s) { MinosegJson(f, m, s); },
       [](const Feladat& f, const Minoseg& m, fuggoseg::Kimenet& k) { MinosegJson(f, m, k); }},
      {"text",
       [](const Feladat& f, const Minoseg& m, std::string& s) { MinosegSzoveg(f, m, "be", s); },
       [](const Feladat& f, const Minoseg& m, fuggoseg::Kimenet& k) {
         MinosegSzoveg(f, m, "be", k);
       }},
  };
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.mi);
    std::string egesz;
    e.egeszben(b.f, m, egesz);
    ASSERT_GT(egesz.size(), size_t{200'000});
    teszt::Mappa mappa;
    const std::string ut = mappa.Ut("ki");
    const int fd = ::open(ut.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    fuggoseg::Kimenet ki(fd, ut.c_str());
    e.darabonkent(b.f, m, ki);
    EXPECT_LT(ki.Puffer().size(), size_t{1} << 17);
    ki.Urit();
    ::close(fd);
    EXPECT_EQ(teszt::Beolvas(ut), egesz);
  }
}

// Sub-schemas without names: U is empty, each row holds it, and their
// normal forms need no closure (and no share of the work).
TEST(Minoseg, NevtelenReszsemak) {
  Feladat f;
  f.nevek = {"A", "B"};
  f.reszsemak = {{1, {}}, {2, {}}};
  f.sorok = {{4, {0}}};
  f.F = {{0, 1, 1}};
  const Minoseg m = fuggoseg::Minosit(f);
  EXPECT_TRUE(m.vesztesegmentes);
  EXPECT_TRUE(m.kulcs.empty());
  ASSERT_EQ(m.normalformak.size(), 2u);
  for (const auto& nf : m.normalformak) EXPECT_EQ(nf.bcnf, Ertek::kIgen);
  Ellenoriz(f, m);
}

// The checker follows the join's steps and rejects forged ones.
TEST(Minoseg, HamisLepesek) {
  teszt::Mappa mappa;
  const std::string be = "A,B\nB,C\nC,D\n\nA->B\nB->C\nC->D\n";
  teszt::Kiir(mappa.Ut("be.txt"), be);
  const std::string d =
      teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {"--json", mappa.Ut("be.txt")}).kimenet;
  ASSERT_EQ(teszt::Igazol(be, d), "") << d;
  const std::string lepesek =
      "\"lossless_steps\":[{\"subschema\":2,\"gained\":[\"C\"]},{\"subschema\":3,"
      "\"gained\":[\"D\"]}]";
  ASSERT_NE(d.find(lepesek), std::string::npos) << d;
  const struct {
    std::string uj, hiba;
  } hamisak[] = {
      {"\"lossless_steps\":[{\"subschema\":2,\"gained\":[\"C\"]}]", "do not reach all of U"},
      {"\"lossless_steps\":[{\"subschema\":3,\"gained\":[\"C\"]},{\"subschema\":3,"
       "\"gained\":[\"D\"]}]",
       "through sub-schema 3 gains 'C'"},
      {"\"lossless_steps\":[{\"subschema\":3,\"gained\":[\"D\"]},{\"subschema\":2,"
       "\"gained\":[\"C\"]}]",
       "through sub-schema 3 gains 'D'"},
      {"\"lossless_steps\":[{\"subschema\":2,\"gained\":[\"C\",\"D\"]}]", "gains 'D'"},
      {"\"lossless_steps\":[{\"subschema\":4,\"gained\":[]}]", "names no sub-schema"},
      {"\"lossless_steps\":{}", "is not an array"},
  };
  for (const auto& h : hamisak) {
    std::string hamis = d;
    hamis.replace(hamis.find(lepesek), lepesek.size(), h.uj);
    EXPECT_NE(teszt::Igazol(be, hamis).find(h.hiba), std::string::npos)
        << h.uj << ": " << teszt::Igazol(be, hamis);
  }
}

// The minimal cover of a line whose left side grows refers to the member
// before by the names it adds; the checker resolves each member and checks
// it as one written whole, and rejects forged references.
TEST(Minoseg, FedesHivatkozasok) {
  teszt::Mappa mappa;
  const std::string be = "L1,L2,L3,Q\nY1\nY2\nY3\n\nL1->Y1,L2-Y2,L3-Y3\nQ->L4\n";
  teszt::Kiir(mappa.Ut("be.txt"), be);
  const std::string d =
      teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {"--json", mappa.Ut("be.txt")}).kimenet;
  ASSERT_EQ(teszt::Igazol(be, d), "") << d;
  const std::string fedes =
      " \"minimal_cover\": [\n"
      "  {\"left\": [\"L1\"], \"right\": \"Y1\", \"line\": 6},\n"
      "  {\"left_from\": 1, \"left_added\": [\"L2\"], \"right\": \"Y2\", \"line\": 6},\n"
      "  {\"left_from\": 2, \"left_added\": [\"L3\"], \"right\": \"Y3\", \"line\": 6},\n"
      "  {\"left\": [\"Q\"], \"right\": \"L4\", \"line\": 7}]";
  ASSERT_NE(d.find(fedes), std::string::npos) << d;
  const struct {
    std::string regi, uj, hiba;
  } hamisak[] = {
      {"\"left_from\": 2,", "\"left_from\": 3,", "member 3: \"left_from\" names no earlier member"},
      {"\"left_from\": 1,", "\"left_from\": 0,", "member 2: \"left_from\" names no earlier member"},
      {"\"left_from\": 2, \"left_added\": [\"L3\"]", "\"left_from\": 1, \"left_added\": [\"L3\"]",
       "[['L1','L3']->'Y3']: does not follow from F"},
      {"\"left_added\": [\"L2\"]", "\"left_added\": [\"L2\",\"L3\"]", "'L3' can go"},
      {"\"left_added\": [\"L2\"]", "\"left_added\": [\"L2\",\"L1\"]", "a name twice"},
      {"{\"left_from\": 1, ", "{\"left\": [\"L1\"], \"left_from\": 1, ",
       "both \"left\" and \"left_from\""},
      {"{\"left_from\": 1, ", "{", "\"left_added\" without \"left_from\""},
      {"\"left_added\": [\"L3\"]", "\"left_added\": \"L3\"",
       "\"left_from\" without \"left_added\""},
      {"{\"left\": [\"Q\"], ", "{\"left_from\": 3, \"left_added\": [], ",
       "member 4: \"left_from\" names a member of another line"},
  };
  // A left side of 8 names that a member repeats is referred to within its
  // line, and written whole by a member of another line.
  std::string nyolc = "A1", sor = "A1->X1";
  for (int i = 2; i <= 8; ++i) {
    nyolc += ",A" + std::to_string(i);
    sor += ",A" + std::to_string(i) + "-X" + std::to_string(i);
  }
  const std::string be8 = nyolc + "\n\n" + sor + ",W\n" + nyolc + "->Z\n";
  teszt::Kiir(mappa.Ut("be8.txt"), be8);
  const std::string d8 =
      teszt::FuttatProgram(FUGGOSEG_EXPLAIN_BIN, {"--json", mappa.Ut("be8.txt")}).kimenet;
  EXPECT_EQ(teszt::Igazol(be8, d8), "") << d8;
  EXPECT_NE(d8.find("{\"left_from\": 8, \"left_added\": [], \"right\": \"W\", \"line\": 3},\n  "
                    "{\"left\": [\"A1\",\"A2\",\"A3\",\"A4\",\"A5\",\"A6\",\"A7\",\"A8\"], "
                    "\"right\": \"Z\", \"line\": 4}]"),
            std::string::npos)
      << d8;
  for (const auto& h : hamisak) {
    std::string hamis = d;
    const size_t hol = hamis.find(h.regi, hamis.find(fedes));
    ASSERT_NE(hol, std::string::npos) << h.regi;
    hamis.replace(hol, h.regi.size(), h.uj);
    EXPECT_NE(teszt::Igazol(be, hamis).find(h.hiba), std::string::npos)
        << h.uj << ": " << teszt::Igazol(be, hamis);
  }
}

TEST(Minoseg, VeletlenMintADefiniciok) {
  Veletlen v(20261220);
  int vm = 0, lepesekkel = 0, bcnf = 0, harmadikNemBcnf = 0, nem3 = 0;
  for (int eset = 0; eset < 5000; ++eset) {
    Bemenet b = Veletlen_(v);
    const Minoseg m = fuggoseg::Minosit(b.f);
    SCOPED_TRACE("case " + std::to_string(eset));
    Ellenoriz(b.f, m);
    if (testing::Test::HasFailure()) return;
    vm += m.vesztesegmentes;
    lepesekkel += m.lepesekkel;
    for (const auto& nf : m.normalformak) {
      bcnf += nf.bcnf == Ertek::kIgen;
      harmadikNemBcnf += nf.bcnf == Ertek::kNem && nf.harmadik == Ertek::kIgen;
      nem3 += nf.harmadik == Ertek::kNem;
    }
  }
  // Every answer must be common, or the comparison proves little.
  EXPECT_GT(vm, 1000);
  EXPECT_LT(vm, 4000);
  // Both ways of showing the join are common.
  EXPECT_GT(lepesekkel, 500);
  EXPECT_GT(vm - lepesekkel, 20);
  EXPECT_GT(bcnf, 1000);
  EXPECT_GT(harmadikNemBcnf, 60);
  EXPECT_GT(nem3, 1000);
}

// The key's tests start from the saved closure of the names kept so far
// and stop at a work limit: on random inputs, whatever the limit, the answer
// is a superkey, and a key whenever the search says it finished.
TEST(Minoseg, VeletlenKulcsKorlattal) {
  Veletlen v(4242);
  int kulcs = 0, szuperkulcs = 0;
  for (int eset = 0; eset < 3000; ++eset) {
    Bemenet b = Veletlen_(v);
    const Minoseg m = fuggoseg::Minosit(b.f, {0, 0, static_cast<uint64_t>(v.Egesz(1, 6))});
    SCOPED_TRACE("case " + std::to_string(eset));
    Ellenoriz(b.f, m);
    if (testing::Test::HasFailure()) return;
    (m.kulcsOk.empty() ? kulcs : szuperkulcs)++;
  }
  EXPECT_GT(kulcs, 500);
  EXPECT_GT(szuperkulcs, 30);
}

// Chains and rings of one-name dependencies over more rows, where the chase
// moves values along many rows and the superkey search reuses earlier
// answers.
TEST(Minoseg, LancokEsGyuruk) {
  Veletlen v(77);
  for (int eset = 0; eset < 300; ++eset) {
    const int n = v.Egesz(3, 12);
    auto nev = [](int i) { return "N" + std::to_string(i); };
    Lista r, d;
    for (int i = 0; i + 1 < n; ++i)
      if (v.Esely(85)) r.push_back(nev(i) + "," + nev(i + 1));
    if (v.Esely(40)) r.push_back(nev(v.Egesz(0, n - 1)) + "," + nev(v.Egesz(0, n - 1)));
    for (int i = 0; i + 1 < n; ++i) {
      if (v.Esely(80)) d.push_back(nev(i) + "->" + nev(i + 1));
      if (v.Esely(25)) d.push_back(nev(i + 1) + "->" + nev(i));
    }
    if (v.Esely(60)) d.push_back(nev(n - 1) + "->" + nev(0));
    if (v.Esely(50))
      d.push_back(nev(v.Egesz(0, n - 1)) + "," + nev(v.Egesz(0, n - 1)) + "->" +
                  nev(v.Egesz(0, n - 1)));
    std::shuffle(d.begin(), d.end(), std::mt19937(static_cast<uint32_t>(eset)));
    if (v.Esely(50)) std::reverse(r.begin(), r.end());
    Bemenet b(r, d);
    SCOPED_TRACE("case " + std::to_string(eset));
    Ellenoriz(b.f, fuggoseg::Minosit(b.f));
    if (testing::Test::HasFailure()) return;
  }
}

// The search for violations on wider sub-schemas: 4 to 9 names, the
// dependencies among 10, against the enumeration of every subset.
// A sub-schema too wide to search is still neither BCNF nor 3NF when one
// name's closure holds another name of it but not all of it, and the names
// that nothing derives hold it (the only key, so the name derived is in
// none); else it stays unknown, past the search's limit of names.
TEST(Minoseg, SzelesSertesEgyNevbol) {
  auto nevek = [](const std::string& p, int n, int tol = 1) {
    std::string s;
    for (int i = tol; i < tol + n; ++i) s += (s.empty() ? "" : ",") + p + std::to_string(i);
    return s;
  };
  std::string beagyazott = "L1->Y1";
  for (int i = 2; i <= 25; ++i) beagyazott += ",L" + std::to_string(i) + "-Y" + std::to_string(i);
  struct Eset {
    const char* mi;
    Lista R, d;
    Ertek ertek;
    const char *bal, *jobb;
  };
  const Eset esetek[] = {
      {"a line whose left sides grow",
       {nevek("L", 25) + "," + nevek("Y", 25)},
       {beagyazott},
       Ertek::kNem,
       "L1",
       "Y1"},
      {"a key and a dependency among what it gives",
       {"K," + nevek("A", 22)},
       {"K->" + nevek("A", 22), "A1->A2"},
       Ertek::kNem,
       "A1",
       "A2"},
      {"two keys: what nothing derives is no superkey",
       {nevek("A", 22)},
       {"A1->A2", "A3->A4", "A4->A3"},
       Ertek::kIsmeretlen,
       "",
       ""},
      {"in BCNF", {"K," + nevek("A", 22)}, {"K->" + nevek("A", 22)}, Ertek::kIgen, "", ""},
  };
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.mi);
    Bemenet b(e.R, e.d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    ASSERT_EQ(m.normalformak.size(), size_t{1});
    const Minoseg::Normalforma& nf = m.normalformak[0];
    EXPECT_EQ(nf.bcnf, e.ertek);
    EXPECT_EQ(nf.harmadik, e.ertek);
    if (e.ertek == Ertek::kNem) {
      ASSERT_EQ(nf.Reszletek().sertesBal.size(), size_t{1});
      EXPECT_EQ(b.f.nevek[nf.Reszletek().sertesBal[0]], e.bal);
      EXPECT_EQ(b.f.nevek[nf.sertesJobb], e.jobb);
      EXPECT_FALSE(nf.Reszletek().levezetes.empty());
    }
    if (e.ertek == Ertek::kIsmeretlen) {
      EXPECT_NE(nf.Ok().find("22 names"), std::string::npos);
    }
    Ellenoriz(b.f, m);
  }
}

TEST(Minoseg, VeletlenSzelesNormalformak) {
  Veletlen v(9090);
  int nemBcnf = 0, harmadikNemBcnf = 0;
  for (int eset = 0; eset < 1500; ++eset) {
    Lista d;
    for (int i = v.Egesz(2, 9); i > 0; --i)
      d.push_back(Lista_(v, 10, 1, 3) + "->" + Lista_(v, 10, 1, 2));
    Bemenet b({Lista_(v, 10, 4, 9)}, d);
    const Minoseg m = fuggoseg::Minosit(b.f);
    const Halmaz R(b.f.reszsemak[0].nevek.begin(), b.f.reszsemak[0].nevek.end());
    const Nf def = NormalformaDef(b.f, R);
    SCOPED_TRACE("case " + std::to_string(eset));
    ASSERT_EQ(m.normalformak[0].bcnf, def.bcnf ? Ertek::kIgen : Ertek::kNem);
    ASSERT_EQ(m.normalformak[0].harmadik, def.harmadik ? Ertek::kIgen : Ertek::kNem);
    nemBcnf += !def.bcnf;
    harmadikNemBcnf += !def.bcnf && def.harmadik;
  }
  EXPECT_GT(nemBcnf, 300);
  EXPECT_GT(harmadikNemBcnf, 8);
}

// With no share for the search (a limit of one visit), a sub-schema of
// three names or more is decided only by the left sides within it. On
// designs of keys and what they give, as a synthesis makes them, with
// stray dependencies (through names outside, on lines whose left side
// grows, from cl(∅)), every answer given is the definitions' and the full
// search's, and most sub-schemas in BCNF get one.
TEST(Minoseg, VeletlenBalokSzerint) {
  Veletlen v(5151);
  int dontott = 0, bcnfben = 0, nemBcnf = 0;
  for (int eset = 0; eset < 3000; ++eset) {
    Lista r, d;
    for (int k = v.Egesz(1, 3); k > 0; --k) {
      const std::string K = Lista_(v, 10, 1, 3);
      for (int j = v.Egesz(1, 3); j > 0; --j) {
        const std::string jobb = Lista_(v, 10, 1, 2);
        d.push_back(K + "->" + jobb);
        r.push_back(K + "," + jobb + (v.Esely(20) ? "," + Lista_(v, 10, 1, 1) : ""));
      }
    }
    for (int i = v.Egesz(0, 2); i > 0; --i) {
      std::string jobb = Lista_(v, 12, 1, 2);
      if (v.Esely(25)) jobb += "," + Lista_(v, 12, 1, 1) + "-" + Lista_(v, 12, 1, 1);
      d.push_back(Lista_(v, 12, v.Esely(10) ? 0 : 1, 2) + "->" + jobb);
    }
    std::shuffle(d.begin(), d.end(), std::mt19937(static_cast<uint32_t>(eset)));
    Bemenet b(r, d);
    const Minoseg m = fuggoseg::Minosit(b.f, {0, 1});
    const Minoseg teljes = fuggoseg::Minosit(b.f);
    SCOPED_TRACE("case " + std::to_string(eset));
    for (size_t i = 0; i < b.f.reszsemak.size(); ++i) {
      const Halmaz R(b.f.reszsemak[i].nevek.begin(), b.f.reszsemak[i].nevek.end());
      const Nf def = NormalformaDef(b.f, R);
      const Minoseg::Normalforma& nf = m.normalformak[i];
      ASSERT_EQ(teljes.normalformak[i].bcnf, def.bcnf ? Ertek::kIgen : Ertek::kNem) << i;
      if (R.size() >= 3) bcnfben += def.bcnf;
      nemBcnf += !def.bcnf;
      if (nf.bcnf == Ertek::kIsmeretlen) {
        EXPECT_EQ(nf.harmadik, Ertek::kIsmeretlen) << i;
        continue;
      }
      ASSERT_EQ(nf.bcnf, def.bcnf ? Ertek::kIgen : Ertek::kNem) << i;
      ASSERT_EQ(nf.harmadik, def.harmadik ? Ertek::kIgen : Ertek::kNem) << i;
      EXPECT_EQ(nf.Reszletek().sertesBal, teljes.normalformak[i].Reszletek().sertesBal) << i;
      if (R.size() >= 3 && nf.bcnf == Ertek::kIgen && m.munkak.nfBalok > 0) ++dontott;
    }
  }
  EXPECT_GT(nemBcnf, 1000);
  EXPECT_GT(dontott, bcnfben / 2);
}

}  // namespace
}  // namespace minoseg_teszt

namespace minoseg_teszt {
namespace {

// Past the derivations' limit a violation keeps its left side and says why
// it has no derivation; its copies too. A chain C1->...->Cm and k
// sub-schemas C1,Cm,Xi: each violates BCNF by C1->Cm, derived through the
// whole chain.
TEST(Minoseg, LevezetesKorlatja) {
  const int m = 3000, k = 3000;
  Lista r, d;
  for (int i = 1; i < m; ++i) d.push_back("C" + std::to_string(i) + "->C" + std::to_string(i + 1));
  for (int i = 0; i < k; ++i) r.push_back("C1,C" + std::to_string(m) + ",X" + std::to_string(i));
  const Bemenet b(r, d);
  // The normal forms' closures run through the chain too: room for them.
  const Minoseg q = fuggoseg::Minosit(b.f, {0, uint64_t{1} << 30});
  const uint64_t korlat = fuggoseg::kLevezetesMunka +
                          fuggoseg::kLevezetesEgysegenkent * (2 * (m - 1) + 3 * uint64_t{k});
  const std::string ok = "the derivations reached their limit of " + Ezres(korlat) +
                         " names and dependencies looked at";
  size_t levezetve = 0, nelkul = 0;
  for (const Minoseg::Normalforma& nf : q.normalformak) {
    ASSERT_EQ(nf.bcnf, Ertek::kNem);
    ASSERT_TRUE(nf.VanReszlet());
    ASSERT_EQ(nf.Reszletek().sertesBal.size(), size_t{1});
    EXPECT_EQ(b.f.nevek[nf.Reszletek().sertesBal[0]], "C1");
    const Minoseg::Normalforma masolat(nf);
    EXPECT_EQ(masolat.LevezetesOk(), nf.LevezetesOk());
    if (nf.LevezetesOk().empty()) {
      EXPECT_EQ(nf.Reszletek().levezetes.size(), size_t{m - 1});
      ++levezetve;
    } else {
      EXPECT_EQ(nf.LevezetesOk(), ok);
      EXPECT_TRUE(nf.Reszletek().levezetes.empty());
      EXPECT_TRUE(nf.Ok().empty());
      ++nelkul;
    }
  }
  EXPECT_GT(levezetve, size_t{0});
  EXPECT_GT(nelkul, size_t{0});
}

}  // namespace
}  // namespace minoseg_teszt

namespace minoseg_teszt {
namespace {

// The dependency groups are built in arrays given room once, for the most
// the lines can give, so that no array doubles and leaves its old copies
// behind: a right side per dependency, on a line whose longest left side
// has h names at most h of them and h + 1 groups. Where that bound is met
// (3,001 right sides, a left side grown to 2,999 names, 2,999 lines of one
// group), a doubled array would hold 4,096; where trivial dependencies
// leave groups out, the room stays within the bound all the same.
TEST(Fuggosegek, HelyEgyszerre) {
  const int n = 3000;
  std::string legyezo = "A->B0", novo = "L1->Y1", lanc;
  for (int i = 1; i <= n; ++i) legyezo += ",B" + std::to_string(i);
  for (int i = 2; i < n; ++i) novo += ",L" + std::to_string(i) + "-Y" + std::to_string(i);
  Lista lancSorok, trivialis;
  for (int i = 1; i < n; ++i)
    lancSorok.push_back("A" + std::to_string(i) + "->A" + std::to_string(i + 1));
  for (int i = 1; i < n; ++i) trivialis.push_back("T,U" + std::to_string(i) + "->T,V");
  struct Eset {
    const char* nev;
    Lista fuggosegek;
    size_t bal, jobb, csoportok;  // the room each array may take
  };
  const Eset esetek[] = {
      {"one left side, many right sides", {legyezo}, 1, n + 1, 2},
      {"a left side that grows along its line", {novo}, n - 1, n - 1, n - 1},
      {"a chain of one-name lines", lancSorok, n - 1, n - 1, n - 1},
      {"trivial right sides beside a kept one", trivialis, 2 * (n - 1), 2 * (n - 1), 2 * (n - 1)},
  };
  for (const Eset& e : esetek) {
    const Bemenet b({}, e.fuggosegek);
    const fuggoseg::Fuggosegek d = fuggoseg::Fuggosegei(b.f);
    EXPECT_LE(d.bal.capacity(), e.bal) << e.nev;
    EXPECT_LE(d.jobb.capacity(), e.jobb) << e.nev;
    EXPECT_LE(d.balKezd.capacity(), e.csoportok + 1) << e.nev;
    EXPECT_LE(d.jobbKezd.capacity(), e.csoportok + 1) << e.nev;
    EXPECT_LE(d.elozo.capacity(), e.csoportok) << e.nev;
    EXPECT_LE(d.kovetkezo.capacity(), e.csoportok) << e.nev;
    // What the groups hold is what the lines give.
    size_t jobbDb = 0;
    for (const auto& g : b.f.F) {
      const Id* eleje = b.f.BalEleje(g);
      jobbDb += std::find(eleje, b.f.BalVege(g), g.jobb) == b.f.BalVege(g);
    }
    EXPECT_EQ(d.jobb.size(), jobbDb) << e.nev;
  }
}

}  // namespace
}  // namespace minoseg_teszt

namespace minoseg_teszt {
namespace {

// The minimal cover lives through the whole run: its arrays are given room
// for exactly what it keeps, which the redundant dependencies, the
// extraneous names and the prefixes of a line's left side make less than
// what the search went through (where they grow by doubling, 3,000 kept
// dependencies take room for 4,096).
TEST(Fedes, HelyPontosan) {
  const int n = 3000;
  Lista lanc, bovebb, felesleges;
  for (int i = 1; i <= n; ++i) {
    lanc.push_back("A" + std::to_string(i) + "->A" + std::to_string(i + 1));
    lanc.push_back("A" + std::to_string(i) + "->A" + std::to_string(i + 2));  // redundant
    bovebb.push_back("B" + std::to_string(i) + ",C->D" + std::to_string(i));
    felesleges.push_back("E" + std::to_string(i) + ",F" + std::to_string(i) + "->G" +
                         std::to_string(i));
  }
  bovebb.push_back("->C");
  for (int i = 1; i <= n; ++i)
    felesleges.push_back("E" + std::to_string(i) + "->F" + std::to_string(i));
  std::string sor = "L1->Y1";
  for (int i = 2; i <= n; ++i) sor += ",L" + std::to_string(i) + "-Y" + std::to_string(i);
  const struct {
    const char* nev;
    Lista fuggosegek;
  } esetek[] = {
      {"a chain with a shortcut beside each step", lanc},
      {"a name of cl(empty) on every left side", bovebb},
      {"an extraneous name on every left side", felesleges},
      {"a left side that grows along its line", {sor}},
  };
  for (const auto& e : esetek) {
    const Bemenet b({}, e.fuggosegek);
    const fuggoseg::Fedes c = fuggoseg::MinimalisFedes(b.f, nullptr, true);
    ASSERT_GE(c.b.fugg.size(), size_t{n}) << e.nev;
    EXPECT_EQ(c.b.fugg.capacity(), c.b.fugg.size()) << e.nev;
    EXPECT_EQ(c.b.nevek.capacity(), c.b.nevek.size()) << e.nev;
    EXPECT_EQ(c.b.kezd.capacity(), c.b.kezd.size()) << e.nev;
    EXPECT_EQ(c.b.fuggKezd.capacity(), c.b.fuggKezd.size()) << e.nev;
    EXPECT_EQ(c.eredet.capacity(), c.eredet.size()) << e.nev;
  }
}

}  // namespace
}  // namespace minoseg_teszt
