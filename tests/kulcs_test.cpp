// The key search against the definition, by brute force over the subsets
// of small schemas, at its work limit, and its work on random dependencies.
#include "kulcs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "lezaro.h"
#include "minoseg.h"
#include "minoseg_seged.h"

namespace minoseg_teszt {
namespace {

// The candidate keys of `sema` under F, every subset tried.
std::vector<Halmaz> KulcsokKeresve(const Feladat& f, const std::vector<Id>& sema) {
  const Halmaz S(sema.begin(), sema.end());
  std::vector<Halmaz> szuper;
  for (uint32_t r = 0; r < (1u << sema.size()); ++r) {
    Halmaz X;
    for (size_t i = 0; i < sema.size(); ++i)
      if (r >> i & 1) X.insert(sema[i]);
    if (Tartalmaz(Lezart(f, X), S)) szuper.push_back(X);
  }
  std::vector<Halmaz> kulcsok;
  for (const Halmaz& X : szuper)
    if (std::none_of(szuper.begin(), szuper.end(),
                     [&](const Halmaz& Y) { return Y.size() < X.size() && Tartalmaz(X, Y); }))
      kulcsok.push_back(X);
  return kulcsok;
}

// Small inputs, many of them cyclic, so that names added early are given
// again by names added later; the schema is U or a random part of the
// names in a random order, with names outside it that carry derivations.
// Each key found is one the brute force finds, in the schema's order; at a
// limit it is decided exactly when its work is within it, and a superkey
// within the schema when not.
TEST(Kulcs, MintABruteForce) {
  Veletlen v(5150);
  int tobbKulcs = 0, korlatos = 0, munkaval = 0;
  for (int eset = 0; eset < 4000; ++eset) {
    const KulcsEset ke = KulcsVeletlen(v, 50, 70);
    const Bemenet& b = ke.b;
    const Lista& d = ke.d;
    const std::vector<Id>& sema = ke.sema;
    SCOPED_TRACE("case " + std::to_string(eset));
    const fuggoseg::Fuggosegek F = fuggoseg::Fuggosegei(b.f);
    const fuggoseg::KulcsEredmeny e = fuggoseg::KulcsA(F, b.f.nevek.size(), sema, 1u << 30);
    ASSERT_TRUE(e.teljes);
    std::vector<Id> sorrend;
    for (Id x : sema)
      if (std::count(e.kulcs.begin(), e.kulcs.end(), x)) sorrend.push_back(x);
    EXPECT_EQ(e.kulcs, sorrend);
    const std::vector<Halmaz> kulcsok = KulcsokKeresve(b.f, sema);
    const Halmaz K(e.kulcs.begin(), e.kulcs.end());
    EXPECT_NE(std::find(kulcsok.begin(), kulcsok.end(), K), kulcsok.end())
        << testing::PrintToString(b.Nevek(e.kulcs)) << " of "
        << testing::PrintToString(b.Nevek(sema)) << " under " << testing::PrintToString(d);
    if (testing::Test::HasFailure()) return;
    tobbKulcs += kulcsok.size() > 1;
    munkaval += e.munka > 0;
    if (e.munka == 0) continue;
    const fuggoseg::KulcsEredmeny pont = fuggoseg::KulcsA(F, b.f.nevek.size(), sema, e.munka);
    EXPECT_TRUE(pont.teljes);
    EXPECT_EQ(pont.kulcs, e.kulcs);
    const uint64_t hatar = static_cast<uint64_t>(v.Egesz(0, static_cast<int>(e.munka) - 1));
    const fuggoseg::KulcsEredmeny kifogyott = fuggoseg::KulcsA(F, b.f.nevek.size(), sema, hatar);
    // Grown again and again from a shared base, the schema's names on no
    // right side, a growth gives the key and the work of one from nothing,
    // for the schema and for one with every other name too, whether the
    // growth before it ran out or not: it gives back what it entered.
    {
      const size_t N = b.f.nevek.size();
      std::vector<uint8_t> derivalt(N, 0);
      for (Id y : F.jobb) derivalt[y] = 1;
      std::vector<Id> alap, tobb = sema;
      for (Id x : sema)
        if (!derivalt[x]) alap.push_back(x);
      for (Id x = 0; x < N; ++x)
        if (std::find(sema.begin(), sema.end(), x) == sema.end()) tobb.push_back(x);
      const fuggoseg::KulcsEredmeny tobbA = fuggoseg::KulcsA(F, N, tobb, 1u << 30);
      fuggoseg::KulcsNoveszto no(F, N, alap);
      for (int kor = 0; kor < 2; ++kor) {
        const fuggoseg::KulcsEredmeny t = no.Kulcs(tobb, 1u << 30);
        EXPECT_EQ(t.kulcs, tobbA.kulcs);
        EXPECT_EQ(t.munka, tobbA.munka);
        const fuggoseg::KulcsEredmeny k = no.Kulcs(sema, hatar);
        EXPECT_EQ(k.kulcs, kifogyott.kulcs);
        EXPECT_FALSE(k.teljes);
        const fuggoseg::KulcsEredmeny a = no.Kulcs(sema, 1u << 30);
        EXPECT_EQ(a.kulcs, e.kulcs);
        EXPECT_EQ(a.munka, e.munka);
      }
    }
    EXPECT_FALSE(kifogyott.teljes) << hatar << " of " << e.munka;
    const Halmaz S(sema.begin(), sema.end()), KS(kifogyott.kulcs.begin(), kifogyott.kulcs.end());
    EXPECT_TRUE(Tartalmaz(S, KS));
    EXPECT_TRUE(Tartalmaz(Lezart(b.f, KS), S));
    korlatos += KS.size() > K.size();
    if (testing::Test::HasFailure()) return;
  }
  // The comparison proves little unless schemas with more than one key, and
  // names dropped by the tests, are common.
  EXPECT_GT(tobbKulcs, 800);
  EXPECT_GT(munkaval, 400);
  EXPECT_GT(korlatos, 50);
}

// Past the limit, here before the first split, the rest of the schema is
// added in its order, each name only when not yet derived: a superkey, not
// the whole schema.
TEST(Kulcs, KorlatUtanSzuperkulcs) {
  Bemenet b({"A,B,C"}, {"A->B", "B->A", "B->C"});
  const std::vector<Id> sema{b.Nev("A"), b.Nev("B"), b.Nev("C")};
  const fuggoseg::Fuggosegek F = fuggoseg::Fuggosegei(b.f);
  const fuggoseg::KulcsEredmeny e = fuggoseg::KulcsA(F, b.f.nevek.size(), sema, 1);
  EXPECT_FALSE(e.teljes);
  EXPECT_EQ(b.Nevek(e.kulcs), (Lista{"A"}));
}

// The bench's random shape: n/4 sub-schemas of 2 to 6 names over n names,
// n lines of 1 to 3 left and 1 or 2 right names. Its components of what
// is not yet derived fall apart as names are added, so the key costs at
// most 4 visits per unit of input at both sizes (3.5 and 1.1 here); tests
// of each name against every later name of the one large component grew
// with its square, and ran out of the limit from about 10^4 names on.
TEST(Kulcs, VeletlenAlakMunkaja) {
  for (const int n : {4000, 32000}) {
    SCOPED_TRACE(n);
    Veletlen v(static_cast<uint32_t>(n));
    const Bemenet b = VeletlenAlak(v, n);
    const Halmaz U = Sema(b.f);
    const std::vector<Id> sema(U.begin(), U.end());
    const uint64_t egysegek = Egysegek(b.f);
    const fuggoseg::KulcsEredmeny e =
        fuggoseg::KulcsA(fuggoseg::Fuggosegei(b.f), b.f.nevek.size(), sema,
                         fuggoseg::kKulcsMunka + fuggoseg::kKulcsEgysegenkent * egysegek);
    EXPECT_TRUE(e.teljes);
    EXPECT_GT(e.kulcs.size(), sema.size() / 10);
    EXPECT_LE(e.munka, 4 * egysegek) << e.munka << " of " << egysegek;
  }
}

}  // namespace
}  // namespace minoseg_teszt
