// The normal forms of sub-schemas that the caller knows in BCNF: not
// handed over, but counted in the shares as if they were.
#include "normalforma.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "feladat.h"
#include "futtato.h"
#include "lezaro.h"
#include "minoseg.h"
#include "olvasott.h"

namespace {

using fuggoseg::Id;
using Normalforma = fuggoseg::Minoseg::Normalforma;

using teszt::Olvasva;

// An answer as text, its reason for being unknown included.
std::string Szoveg(const fuggoseg::Feladat& f, const Normalforma& nf) {
  auto e = [](fuggoseg::Minoseg::Ertek x) { return std::to_string(static_cast<int>(x)); };
  std::string s = e(nf.bcnf) + e(nf.harmadik);
  if (nf.bcnf == fuggoseg::Minoseg::Ertek::kIsmeretlen) s += " " + nf.Ok();
  if (nf.sertesJobb != fuggoseg::kNincs) s += " ->" + std::string(f.nevek[nf.sertesJobb]);
  return s;
}

// A chain C1->C2->...->C40 and sub-schemas across it, whose closures run
// down the chain, after a wide first one known in BCNF: for every limit,
// the others are answered alike whether it is handed over whole or left
// empty with its size; left empty without its size, the shares of those
// after it grow, which some limit shows.
TEST(Normalformak, IsmertMeretAReszekben) {
  std::string be = "K";
  for (int i = 1; i <= 30; ++i) be += ",W" + std::to_string(i);
  be += "\n";
  for (int k = 1; k <= 12; ++k)
    be += "C" + std::to_string(k) + ",C" + std::to_string(k + 14) + ",C" + std::to_string(k + 27) +
          "\n";
  be += "\n";
  for (int i = 1; i < 40; ++i) be += "C" + std::to_string(i) + "->C" + std::to_string(i + 1) + "\n";
  for (int i = 1; i <= 30; ++i) be += "K->W" + std::to_string(i) + "\n";
  const fuggoseg::Feladat f = Olvasva(be);
  const size_t N = f.nevek.size();
  const fuggoseg::Fuggosegek d = fuggoseg::Fuggosegei(f);
  const std::vector<uint32_t> szint = fuggoseg::Szintek(d, N);
  std::vector<std::vector<Id>> R;
  for (const auto& r : f.reszsemak) R.emplace_back(r.nevek.begin(), r.nevek.end());
  std::vector<std::vector<Id>> uresen = R;
  uresen[0].clear();
  const std::vector<uint8_t> ismert = {1};
  const std::vector<size_t> meret = {R[0].size()};
  auto valaszok = [&](const std::vector<std::vector<Id>>& semak, uint64_t korlat,
                      const std::vector<size_t>& m) {
    fuggoseg::Lezaro L(d, N);
    L.SzintekKel(&szint);
    fuggoseg::NormalformaMunka w;
    const std::vector<Normalforma> nf = fuggoseg::Normalformak(
        d, L, N, szint, fuggoseg::IdSorok(semak), korlat, uint64_t{1} << 20, w, ismert, m);
    std::vector<std::string> ki;
    for (const Normalforma& n : nf) ki.push_back(Szoveg(f, n));
    return ki;
  };
  bool szamit = false;
  for (uint64_t korlat = 1; korlat <= 600; korlat += 7) {
    const std::vector<std::string> egesz = valaszok(R, korlat, {});
    EXPECT_EQ(valaszok(uresen, korlat, meret), egesz) << korlat;
    szamit = szamit || valaszok(uresen, korlat, {}) != egesz;
  }
  EXPECT_TRUE(szamit);
}

// The shares subtract from the closer's count only what the tests by left
// and right sides did through it: the right-side test's look-ups into its
// own tables pass no closer. A wide sub-schema of a line L1->Y1,L2-Y2,...
// goes through both tests, so a count that took the look-ups off the
// closer's would wrap below zero.
TEST(Normalformak, KeresesMunkajaAZarobol) {
  for (int n : {12, 30}) {
    std::string sema, sor = "L1->Y1";
    for (int i = 1; i <= n; ++i) sema += (i > 1 ? ",L" : "L") + std::to_string(i);
    for (int i = 1; i <= n; ++i) sema += ",Y" + std::to_string(i);
    for (int i = 2; i <= n; ++i) sor += ",L" + std::to_string(i) + "-Y" + std::to_string(i);
    const fuggoseg::Feladat f = Olvasva(sema + "\n\n" + sor + "\n");
    const size_t N = f.nevek.size();
    const fuggoseg::Fuggosegek d = fuggoseg::Fuggosegei(f);
    const std::vector<uint32_t> szint = fuggoseg::Szintek(d, N);
    std::vector<std::vector<Id>> R;
    for (const auto& r : f.reszsemak) R.emplace_back(r.nevek.begin(), r.nevek.end());
    fuggoseg::Lezaro L(d, N);
    L.SzintekKel(&szint);
    fuggoseg::NormalformaMunka w;
    const uint64_t elotte = L.Munka();
    const std::vector<Normalforma> nf = fuggoseg::Normalformak(d, L, N, szint, fuggoseg::IdSorok(R),
                                                               1000, uint64_t{1} << 20, w, {}, {});
    ASSERT_EQ(nf.size(), 1U) << n;
    EXPECT_GT(w.jobbok, 0U) << n;
    EXPECT_LE(w.kereses, L.Munka() - elotte) << n;
  }
}

}  // namespace
