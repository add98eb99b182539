// Randomized checks with fixed seeds: the tool against the step-by-step
// reference and against the textbook definition of preservation, on small
// inputs full of what breaks shortcuts: repeated names, empty names, empty
// left sides, cycles, lines with several right sides and "-" behind the
// arrow.
#include "veletlen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "futas.h"
#include "futtato.h"
#include "referencia.h"

namespace {

using Lista = std::vector<std::string>;

using teszt::Veletlen;

Lista Nevek(Veletlen& v) {
  Lista nevek;
  const int db = v.Egesz(1, 7);
  // Names of one length that differ only in their last byte, now and then
  // long ones, or ones around the length that is stored apart.
  const std::string elotag(static_cast<size_t>(v.Esely(60) ? 0 : v.Egesz(5, 20)), 'x');
  for (int i = 0; i < db; ++i) nevek.push_back(elotag + static_cast<char>('A' + i));
  if (v.Esely(20)) nevek.push_back("");
  if (v.Esely(10)) nevek.push_back("a");
  return nevek;
}

Lista Lista_(Veletlen& v, const Lista& nevek, int also, int felso) {
  Lista l;
  const int db = v.Egesz(also, felso);
  for (int i = 0; i < db; ++i) l.push_back(v.Valaszt(nevek));
  return l;
}

struct Feladat {
  std::vector<Lista> felbontas;
  std::vector<fugg> F;
};

Feladat Feladat_(Veletlen& v) {
  const Lista nevek = Nevek(v);
  Feladat f;
  const int r = v.Egesz(0, 4);
  for (int i = 0; i < r; ++i) f.felbontas.push_back(Lista_(v, nevek, 1, 5));
  const int m = v.Egesz(0, 7);
  for (int i = 0; i < m; ++i) {
    fugg g{Lista_(v, nevek, v.Esely(10) ? 0 : 1, 3), v.Valaszt(nevek)};
    f.F.push_back(g);
    // Lines with several right sides give entries with one left side.
    while (v.Esely(25)) f.F.push_back({g.bal, v.Valaszt(nevek)});
  }
  return f;
}

using ref::Kiir;

// The case as text, for the failure message.
std::string Kiir(const Feladat& f) {
  std::string s = "decomposition";
  for (const Lista& R : f.felbontas) s += " " + Kiir(R);
  return s + "; dependencies " + Kiir(f.F);
}

size_t KulonbozoNevek(const Lista& l) {
  Lista k = l;
  std::sort(k.begin(), k.end());
  return static_cast<size_t>(std::unique(k.begin(), k.end()) - k.begin());
}

TEST(Veletlen, FuggosegMintAReferenciaEsADefinicio) {
  Veletlen v(20261220);
  int megorzott = 0;
  for (int eset = 0; eset < 6000; ++eset) {
    const Feladat f = Feladat_(v);
    const bool kapott = Fuggoseg(f.felbontas, f.F);
    ASSERT_EQ(kapott, ref::Fuggoseg(f.felbontas, f.F)) << "case " << eset << ": " << Kiir(f);
    bool kicsi = true;
    for (const Lista& R : f.felbontas) kicsi = kicsi && KulonbozoNevek(R) <= 6;
    if (kicsi) {
      ASSERT_EQ(kapott, ref::Definicio(f.felbontas, f.F)) << "case " << eset << ": " << Kiir(f);
    }
    megorzott += kapott;
  }
  // Both answers must be common, or the comparison proves little.
  EXPECT_GT(megorzott, 1000);
  EXPECT_LT(megorzott, 5000);
}

TEST(Veletlen, LezarasSorrendjeMintAReferencia) {
  Veletlen v(7);
  for (int eset = 0; eset < 6000; ++eset) {
    const Feladat f = Feladat_(v);
    const Lista x = Lista_(v, Nevek(v), 0, 4);
    ASSERT_EQ(Lezaras(f.F, x), ref::Lezaras(f.F, x))
        << "case " << eset << ": " << Kiir(f) << " from " << Kiir(x);
  }
}

// Larger inputs built around chains and cycles of one-name dependencies,
// where the shared closures and the worklist do their work.
TEST(Veletlen, GyuruKEsLancok) {
  Veletlen v(99);
  for (int eset = 0; eset < 400; ++eset) {
    const int n = v.Egesz(3, 14);
    Lista nevek;
    for (int i = 0; i < n; ++i) nevek.push_back("N" + std::to_string(i));
    Feladat f;
    for (int i = 0; i + 1 < n; ++i)
      if (v.Esely(85)) f.felbontas.push_back({nevek[i], nevek[i + 1]});
    if (v.Esely(50)) f.felbontas.push_back(Lista_(v, nevek, 1, 4));
    for (int i = 0; i + 1 < n; ++i) {
      if (v.Esely(80)) f.F.push_back({{nevek[i]}, nevek[i + 1]});
      if (v.Esely(20)) f.F.push_back({{nevek[i + 1]}, nevek[i]});
    }
    if (v.Esely(60)) f.F.push_back({{nevek[n - 1]}, nevek[0]});
    if (v.Esely(50)) f.F.push_back({Lista_(v, nevek, 1, 3), v.Valaszt(nevek)});
    std::shuffle(f.F.begin(), f.F.end(), std::mt19937(static_cast<uint32_t>(eset)));
    ASSERT_EQ(Fuggoseg(f.felbontas, f.F), ref::Fuggoseg(f.felbontas, f.F))
        << "case " << eset << ": " << Kiir(f);
  }
}

std::string Szoveg(Veletlen& v) {
  // Bytes weighted towards the ones that the grammar gives a meaning.
  static const std::vector<std::string> jelek{"A",   "B",  "C",  "A",    "B",  ",",
                                              ",",   "-",  ">",  "->",   "->", "\n",
                                              "\n",  "\n", "\r", "\r\n", " ",  std::string(1, '\0'),
                                              "\x1a"};
  std::string s;
  const int db = v.Egesz(0, 40);
  for (int i = 0; i < db; ++i) s += v.Valaszt(jelek);
  return s;
}

std::string Dokumentalt(Veletlen& v) {
  const Lista nevek = Nevek(v);
  const std::string sorveg = v.Esely(30) ? "\r\n" : "\n";
  std::string s;
  const int r = v.Egesz(0, 4);
  for (int i = 0; i < r; ++i) {
    const Lista l = Lista_(v, nevek, 1, 5);
    for (size_t j = 0; j < l.size(); ++j) s += (j ? "," : "") + l[j];
    s += sorveg;
  }
  s += sorveg;
  const int m = v.Egesz(0, 5);
  for (int i = 0; i < m; ++i) {
    const Lista bal = Lista_(v, nevek, v.Esely(10) ? 0 : 1, 3);
    for (size_t j = 0; j < bal.size(); ++j) s += (j ? "," : "") + bal[j];
    if (!bal.empty() || v.Esely(70)) s += "->";
    const int jobbDb = v.Egesz(1, 3);
    for (int j = 0; j < jobbDb; ++j) {
      // A "-" behind the arrow moves the name before it to the left side.
      if (j) s += v.Esely(20) ? "-" : ",";
      s += v.Valaszt(nevek);
    }
    s += sorveg;
  }
  if (v.Esely(20) && !s.empty()) s.pop_back();
  return s;
}

// Whole runs in this process, checked byte for byte against the reference
// model of a run.
TEST(Veletlen, FutasMintAReferencia) {
  Veletlen v(4242);
  teszt::Mappa m;
  const std::string be = m.Ut("be"), ki = m.Ut("ki");
  std::vector<std::string> szavak{"fuggoseg", be, ki};
  char* argv[] = {szavak[0].data(), szavak[1].data(), szavak[2].data(), nullptr};
  int nem = 0;
  for (int eset = 0; eset < 3000; ++eset) {
    const std::string bemenet = eset % 2 ? Szoveg(v) : Dokumentalt(v);
    teszt::Kiir(be, bemenet);
    ASSERT_EQ(fuggoseg::Futtat(3, argv), 0);
    const std::string kimenet = teszt::Beolvas(ki);
    ASSERT_EQ(kimenet, ref::Kimenet(bemenet)) << "case " << eset;
    nem += kimenet.find("nem fuggosegorzo") != std::string::npos;
  }
  EXPECT_GT(nem, 300);
  EXPECT_LT(nem, 2700);
}

}  // namespace
