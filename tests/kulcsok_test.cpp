// The listing of all keys against a brute force over subsets, with each
// superkey shrunk by tests and by growth; what it lists at its bounds; its
// work on random dependencies.
#include "kulcsok.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "kulcs.h"
#include "lezaro.h"
#include "minoseg.h"
#include "minoseg_seged.h"

namespace minoseg_teszt {
namespace {

using fuggoseg::Szukites;

// The candidate keys of `sema` under F, every subset tried, as the listing
// sorts them: by size, then name by name in the schema's order.
std::vector<std::vector<Id>> KulcsokKeresve(const Feladat& f, const std::vector<Id>& sema) {
  const Halmaz S(sema.begin(), sema.end());
  std::vector<std::vector<Id>> szuper;
  for (uint32_t r = 0; r < (1u << sema.size()); ++r) {
    std::vector<Id> X;
    for (size_t i = 0; i < sema.size(); ++i)
      if (r >> i & 1) X.push_back(sema[i]);
    if (Tartalmaz(Lezart(f, Halmaz(X.begin(), X.end())), S)) szuper.push_back(X);
  }
  std::vector<std::vector<Id>> kulcsok;
  for (const auto& X : szuper) {
    const Halmaz HX(X.begin(), X.end());
    if (std::none_of(szuper.begin(), szuper.end(), [&](const std::vector<Id>& Y) {
          return Y.size() < X.size() && Tartalmaz(HX, Halmaz(Y.begin(), Y.end()));
        }))
      kulcsok.push_back(X);
  }
  std::vector<Id> hely(f.nevek.size());
  for (size_t i = 0; i < sema.size(); ++i) hely[sema[i]] = static_cast<Id>(i);
  std::sort(kulcsok.begin(), kulcsok.end(), [&](const auto& a, const auto& b) {
    if (a.size() != b.size()) return a.size() < b.size();
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](Id x, Id y) { return hely[x] < hely[y]; });
  });
  return kulcsok;
}

// The number of keys of V, U = `sema` with O, under F' and U->O: F' the
// dependencies whose left side lies within cl(U), O the names outside U on
// their left sides.
size_t VKulcsai(const Feladat& f, const fuggoseg::Fuggosegek& F, const std::vector<Id>& sema,
                bool& levagott) {
  const Halmaz U(sema.begin(), sema.end()), cU = Lezart(f, U);
  std::vector<Id> V = sema;
  for (size_t g = 0; g < F.Db(); ++g) {
    std::vector<Id> X;
    F.Bal(g, [&](Id x) {
      X.push_back(x);
      return true;
    });
    if (!std::all_of(X.begin(), X.end(), [&](Id x) { return cU.count(x) > 0; })) {
      levagott = true;
      continue;
    }
    for (Id x : X)
      if (!U.count(x) && std::find(V.begin(), V.end(), x) == V.end()) V.push_back(x);
  }
  auto superkulcs = [&](uint32_t r) {
    Halmaz X;
    for (size_t i = 0; i < V.size(); ++i)
      if (r >> i & 1) X.insert(V[i]);
    return Tartalmaz(Lezart(f, X), U);
  };
  size_t db = 0;
  for (uint32_t r = 0; r < (1u << V.size()); ++r) {
    bool kulcs = superkulcs(r);
    for (size_t i = 0; i < V.size() && kulcs; ++i)
      if (r >> i & 1) kulcs = !superkulcs(r & ~(1u << i));
    db += kulcs;
  }
  return db;
}

// Small inputs, many cyclic, the schema U or a random part of the names in
// a random order, so that names outside it carry derivations and sit in
// the superkeys. Complete, both shrinks list exactly the brute force's
// keys, having found every key of V and nothing else on the way; at a
// random work limit short of that, only keys of the brute force.
TEST(Kulcsok, MintABruteForce) {
  Veletlen v(7331);
  int tobbKulcs = 0, kintiBal = 0, levagva = 0, korlatos = 0;
  for (int eset = 0; eset < 3000; ++eset) {
    const KulcsEset ke = KulcsVeletlen(v, 40, 60);
    const Bemenet& b = ke.b;
    const Lista& d = ke.d;
    const std::vector<Id>& sema = ke.sema;
    SCOPED_TRACE("case " + std::to_string(eset) + ": " + testing::PrintToString(b.Nevek(sema)) +
                 " under " + testing::PrintToString(d));
    const size_t N = b.f.nevek.size();
    const fuggoseg::Fuggosegek F = fuggoseg::Fuggosegei(b.f);
    const std::vector<Id> elso = fuggoseg::KulcsA(F, N, sema, 1u << 30).kulcs;
    const std::vector<std::vector<Id>> kulcsok = KulcsokKeresve(b.f, sema);
    bool levagott = false;
    const size_t vKulcsok = VKulcsai(b.f, F, sema, levagott);
    std::vector<uint8_t> bent(N, 0);
    for (Id x : sema) bent[x] = 1;
    for (Id x : F.bal) kintiBal += !bent[x];
    levagva += levagott;
    for (Szukites sz : {Szukites::kProbankent, Szukites::kNovesztve, Szukites::kMeretSzerint}) {
      const fuggoseg::KulcsLista l =
          fuggoseg::MindenKulcs(F, N, sema, elso, 1u << 20, 1u << 30, sz);
      ASSERT_TRUE(l.teljes) << l.ok;
      ASSERT_EQ(l.kulcsok, kulcsok) << static_cast<int>(sz);
      ASSERT_EQ(l.talalt, vKulcsok) << static_cast<int>(sz);
      // Both bounds at their edges.
      const fuggoseg::KulcsLista pont =
          fuggoseg::MindenKulcs(F, N, sema, elso, kulcsok.size(), l.munka, sz);
      EXPECT_TRUE(pont.teljes) << pont.ok;
      EXPECT_EQ(pont.kulcsok, kulcsok);
      if (kulcsok.size() > 1) {
        const fuggoseg::KulcsLista kevesebb =
            fuggoseg::MindenKulcs(F, N, sema, elso, kulcsok.size() - 1, l.munka, sz);
        EXPECT_EQ(kevesebb.ok,
                  "the listing stopped at its bound of " + Ezres(kulcsok.size() - 1) + " keys");
        EXPECT_EQ(kevesebb.kulcsok.size(), kulcsok.size() - 1);
      }
      if (l.munka < 2) continue;
      EXPECT_FALSE(fuggoseg::MindenKulcs(F, N, sema, elso, 1u << 20, l.munka - 1, sz).teljes);
      const uint64_t hatar = static_cast<uint64_t>(v.Egesz(1, static_cast<int>(l.munka) - 1));
      const fuggoseg::KulcsLista k = fuggoseg::MindenKulcs(F, N, sema, elso, 1u << 20, hatar, sz);
      EXPECT_FALSE(k.teljes) << hatar << " of " << l.munka;
      for (const auto& K : k.kulcsok)
        EXPECT_NE(std::find(kulcsok.begin(), kulcsok.end(), K), kulcsok.end())
            << testing::PrintToString(b.Nevek(K));
      korlatos += k.kulcsok.size() < kulcsok.size();
    }
    if (testing::Test::HasFailure()) return;
    tobbKulcs += kulcsok.size() > 1;
  }
  // Little is proved unless several keys, and left names outside the
  // schema, are common.
  EXPECT_GT(tobbKulcs, 500);
  EXPECT_GT(kintiBal, 1000);
  EXPECT_GT(levagva, 300);
  EXPECT_GT(korlatos, 300);
}

// The bench's random shape. A fifth of U is in the first key, and most of
// the dependencies that give its names have a left name outside cl(U): a
// superkey made from one has a name that no closure of names of U gives,
// and shrinks to a key of V that is none of U. Before they were left out,
// the listing ran out of its limit on those at each size here (at 10^5
// the keys of V were past 18,000 within 2*10^9 visits, the keys of U still
// 2). Left out, it completes (1, 10 and 42 keys), and with the growths'
// tables made once, each superkey shrunk costs at most 8 per unit of input
// (0.5, 7.7 and 1.7 here).
TEST(Kulcsok, VeletlenAlakMunkaja) {
  for (const int n : {4000, 8000, 16000}) {
    SCOPED_TRACE(n);
    Veletlen v(static_cast<uint32_t>(n));
    const Bemenet b = VeletlenAlak(v, n);
    const Halmaz U = Sema(b.f);
    const std::vector<Id> sema(U.begin(), U.end());
    const uint64_t egysegek = Egysegek(b.f);
    const fuggoseg::Fuggosegek F = fuggoseg::Fuggosegei(b.f);
    const size_t N = b.f.nevek.size();
    const std::vector<Id> elso = fuggoseg::KulcsA(F, N, sema, 1u << 30).kulcs;
    ASSERT_GT(elso.size(), sema.size() / 10);
    const fuggoseg::KulcsLista l =
        fuggoseg::MindenKulcs(F, N, sema, elso, fuggoseg::kKulcsokKorlat,
                              fuggoseg::kKulcsokMunka + fuggoseg::kKulcsokEgysegenkent * egysegek);
    EXPECT_TRUE(l.teljes) << l.ok;
    EXPECT_LE(l.munka, 8 * egysegek * (l.szukitve + 1)) << l.munka << " for " << l.szukitve;
  }
}

// The report's listing grows its large superkeys' keys with the grower
// that found the first key, whose base is theirs: the same keys, counted
// without the grower's tables and base closure made a second time. A
// grower of another base is not used: one is made and counted as before.
TEST(Kulcsok, KozosNovesztoMunkaja) {
  for (const int n : {8000, 16000}) {
    SCOPED_TRACE(n);
    Veletlen v(static_cast<uint32_t>(n));
    const Bemenet b = VeletlenAlak(v, n);
    const Halmaz U = Sema(b.f);
    const std::vector<Id> sema(U.begin(), U.end());
    const uint64_t munka = fuggoseg::kKulcsokMunka + fuggoseg::kKulcsokEgysegenkent * Egysegek(b.f);
    const fuggoseg::Fuggosegek F = fuggoseg::Fuggosegei(b.f);
    const size_t N = b.f.nevek.size();
    const uint64_t novesAra = N + F.Db() + F.bal.size() + F.jobb.size();
    const std::vector<Id> elso = fuggoseg::KulcsA(F, N, sema, 1u << 30).kulcs;
    ASSERT_GT(elso.size() * elso.size(), novesAra);
    const fuggoseg::KulcsLista l =
        fuggoseg::MindenKulcs(F, N, sema, elso, fuggoseg::kKulcsokKorlat, munka);
    ASSERT_TRUE(l.teljes) << l.ok;
    ASSERT_GT(l.szukitve, 0u);

    fuggoseg::KulcsNoveszto no(F, N, fuggoseg::Fuggetlenek(F, N, sema));
    EXPECT_EQ(no.Kulcs(sema, 1u << 30).kulcs, elso);
    const fuggoseg::KulcsLista k = fuggoseg::MindenKulcs(F, N, sema, elso, fuggoseg::kKulcsokKorlat,
                                                         munka, Szukites::kMeretSzerint, &no);
    EXPECT_EQ(k.kulcsok, l.kulcsok);
    EXPECT_EQ(k.munka, l.munka - novesAra);
    fuggoseg::KulcsNoveszto masik(F, N, {});
    EXPECT_EQ(fuggoseg::MindenKulcs(F, N, sema, elso, fuggoseg::kKulcsokKorlat, munka,
                                    Szukites::kMeretSzerint, &masik)
                  .munka,
              l.munka);

    const fuggoseg::Minoseg m = fuggoseg::Minosit(b.f);
    ASSERT_TRUE(m.kulcsokOk.empty()) << m.kulcsokOk;
    EXPECT_EQ(m.kulcsok, l.kulcsok);
    EXPECT_EQ(m.munkak.kulcsok, k.munka);
  }
}

}  // namespace
}  // namespace minoseg_teszt
