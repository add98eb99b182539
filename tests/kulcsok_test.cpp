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

// The number of keys of V, U = `sema` with O, the names outside it on a
// left side, under F and U->O.
size_t VKulcsai(const Feladat& f, const fuggoseg::Fuggosegek& F, const std::vector<Id>& sema) {
  const Halmaz U(sema.begin(), sema.end());
  std::vector<Id> V = sema;
  for (Id x : F.bal)
    if (!U.count(x) && std::find(V.begin(), V.end(), x) == V.end()) V.push_back(x);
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
  int tobbKulcs = 0, kintiBal = 0, korlatos = 0;
  for (int eset = 0; eset < 3000; ++eset) {
    const int n = v.Egesz(2, 9);
    auto nev = [&] { return std::string(1, static_cast<char>('A' + v.Egesz(0, n - 1))); };
    auto lista = [&](int also, int felso) {
      std::string s;
      for (int j = v.Egesz(also, felso); j > 0; --j) s += (s.empty() ? "" : ",") + nev();
      return s;
    };
    Lista r, d;
    for (int j = v.Egesz(1, 3); j > 0; --j) r.push_back(lista(1, 4));
    for (int j = v.Egesz(1, 12); j > 0; --j) {
      std::string sor = lista(v.Esely(5) ? 0 : 1, 3) + "->" + lista(1, 2);
      if (v.Esely(20)) sor += "," + nev() + "-" + lista(1, 2);
      d.push_back(sor);
    }
    Bemenet b(r, d);
    std::vector<Id> sema;
    if (v.Esely(40)) {
      const Halmaz U = Sema(b.f);
      sema.assign(U.begin(), U.end());
    } else {
      for (Id x = 0; x < b.f.nevek.size(); ++x)
        if (v.Esely(60)) sema.push_back(x);
    }
    v.Kever(sema);
    SCOPED_TRACE("case " + std::to_string(eset) + ": " + testing::PrintToString(b.Nevek(sema)) +
                 " under " + testing::PrintToString(d));
    const size_t N = b.f.nevek.size();
    const fuggoseg::Fuggosegek F = fuggoseg::Fuggosegei(b.f);
    const std::vector<Id> elso = fuggoseg::KulcsA(F, N, sema, 1u << 30).kulcs;
    const std::vector<std::vector<Id>> kulcsok = KulcsokKeresve(b.f, sema);
    const size_t vKulcsok = VKulcsai(b.f, F, sema);
    std::vector<uint8_t> bent(N, 0);
    for (Id x : sema) bent[x] = 1;
    for (Id x : F.bal) kintiBal += !bent[x];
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
  EXPECT_GT(korlatos, 300);
}

// The bench's random shape: n/4 sub-schemas of 2 to 6 names over n names,
// n lines of 1 to 3 left and 1 or 2 right names. The first key holds a
// fifth of U; shrunk by a test per name, one superkey of it took the
// listing's whole limit. Grown, a superkey costs the tables of the names
// and F and about what the key search costs, and about one superkey in
// six gives a key seen already: at most 6 per unit of input for each key
// found (5.2 and 2.7 here), so that the keys found within the limit grow
// with it, not with its square root.
TEST(Kulcsok, VeletlenAlakMunkaja) {
  for (const int n : {4000, 16000}) {
    SCOPED_TRACE(n);
    Veletlen v(static_cast<uint32_t>(n));
    auto nevek = [&](int also, int felso) {
      std::vector<int> t;
      for (int j = v.Egesz(also, felso); static_cast<int>(t.size()) < j;) {
        const int x = v.Egesz(0, n - 1);
        if (std::find(t.begin(), t.end(), x) == t.end()) t.push_back(x);
      }
      std::string s;
      for (int x : t) s += (s.empty() ? "A" : ",A") + std::to_string(x);
      return s;
    };
    Lista r, d;
    for (int i = 0; i < n / 4; ++i) r.push_back(nevek(2, 6));
    for (int i = 0; i < n; ++i) d.push_back(nevek(1, 3) + "->" + nevek(1, 2));
    Bemenet b(r, d);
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
    EXPECT_FALSE(l.teljes);
    EXPECT_GT(l.talalt, 10u);
    EXPECT_LE(l.munka, 6 * egysegek * l.talalt) << l.munka << " for " << l.talalt;
  }
}

}  // namespace
}  // namespace minoseg_teszt
