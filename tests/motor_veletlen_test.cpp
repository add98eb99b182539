// Randomized checks of the engine's memos against the step-by-step
// reference and the textbook definition, on inputs built to reach each of
// them: proven dependencies fired on later chases (chains and stars with
// transitive lines), the order of the chases by level, closures that stop
// short of names they cannot derive (dead ends, a chain's backward
// neighbour), watched names of wide left sides around a hub, left sides of
// several names that derive each other, nested lines past 8 left names,
// names held by more than 16 sub-schemas, and sub-schemas fed one name at a
// time. The lines go through the tool's own parser, so that nested lines
// reach the engine as they do in a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "beolvaso.h"
#include "motor.h"
#include "referencia.h"
#include "veletlen.h"

namespace {

using Lista = std::vector<std::string>;

class Veletlen : public teszt::Veletlen {
 public:
  using teszt::Veletlen::Veletlen;
  // In a sound case nothing is left out that a piece needs.
  bool Van(int szazalek) { return ep || Esely(szazalek); }
  bool ep = false;
};

std::string Sor(const Lista& l) {
  std::string s;
  for (size_t i = 0; i < l.size(); ++i) s += (i ? "," : "") + l[i];
  return s;
}

struct Feladat {
  std::vector<std::string> reszsemak;  // as input lines
  std::vector<std::string> sorok;
  void R(const Lista& l) { reszsemak.push_back(Sor(l)); }
  void F(const Lista& bal, const Lista& jobb) { sorok.push_back(Sor(bal) + "->" + Sor(jobb)); }
};

// Pieces, each on its own names or on shared ones, so that they interact.
void Lanc(Veletlen& v, Feladat& f, const Lista& n) {
  for (size_t i = 0; i + 1 < n.size(); ++i) {
    if (v.Van(90)) f.R({n[i], n[i + 1]});
    if (v.Van(85)) f.F({n[i]}, {n[i + 1]});
    if (v.Esely(15)) f.F({n[i + 1]}, {n[i]});
  }
  // Transitive lines, to one target or to several.
  const std::string cel = n.back();
  for (size_t i = 0; i + 2 < n.size(); ++i)
    if (v.Esely(60)) f.F({n[i]}, {v.Esely(70) || v.ep ? cel : v.Valaszt(n)});
}

void Csillag(Veletlen& v, Feladat& f, const Lista& n) {
  // n[0] the hub, n[1] the target, the rest spokes.
  f.R({n[0], n[1]});
  if (v.Van(90)) f.F({n[0]}, {n[1]});
  for (size_t j = 2; j < n.size(); ++j) {
    if (v.Van(90)) f.R({n[0], n[j]});
    if (v.Van(90)) f.F({n[j]}, {n[0]});
  }
  for (size_t j = 2; j < n.size(); ++j)
    if (v.Esely(70)) f.F({n[j]}, {n[1]});
  // Two-name rules that wait for the hub.
  for (size_t j = 2; j + 1 < n.size(); ++j)
    if (v.Esely(30)) f.F({n[0], n[j]}, {n[j + 1]});
}

void Kolcsonos(Veletlen& v, Feladat& f, const Lista& n) {
  // A,B->C,D and C,D->A,B, the sub-schemas splitting them.
  if (n.size() < 4) return;
  f.F({n[0], n[1]}, {n[2], n[3]});
  if (v.Esely(80)) f.F({n[2], n[3]}, {n[0], n[1]});
  f.R({n[0], n[2]});
  f.R({n[1], n[3]});
  if (v.Van(50)) f.R({n[0], n[1], n[2]});
  if (v.Van(50)) f.R({n[0], n[3]});
  if (v.Van(50)) f.F({n[0]}, {n[1]});
  if (v.Van(50)) f.F({n[2]}, {n[3]});
}

void Beagyazott(Veletlen& v, Feladat& f, const Lista& l, const Lista& y) {
  // L1->Y1,L2-Y2,...: the left side grows by one name per right side.
  std::string s = l[0] + "->" + y[0];
  for (size_t i = 1; i < l.size() && i < y.size(); ++i) s += "," + l[i] + "-" + y[i];
  f.sorok.push_back(s);
  Lista egesz = l;
  const size_t hol = static_cast<size_t>(v.Egesz(0, static_cast<int>(y.size())));
  for (size_t i = 0; i < y.size(); ++i)
    if (i != hol || v.Van(50)) egesz.push_back(y[i]);
  if (!v.ep && v.Esely(20) && egesz.size() > 1)
    egesz.erase(egesz.begin() + v.Egesz(0, static_cast<int>(l.size()) - 1));
  f.R(egesz);
  // Lines from a later left name alone: lost, unless the rule that holds
  // it fires only with the whole left side before it.
  if (!v.ep && v.Esely(30)) {
    const std::string& utolso = y[std::min(l.size(), y.size()) - 1];
    const std::string w = l.back() + "w";
    f.R({utolso, w});
    f.F({utolso}, {w});
    f.F({l.back()}, {w});
  }
  // Or held by pieces that a chase must join.
  if (v.Esely(50)) {
    for (size_t i = 0; i < l.size() && i < y.size(); ++i) {
      if (v.Esely(60)) f.R({l[i], y[i]});
      if (v.Esely(40)) f.F({l[i]}, {y[i]});
    }
  }
}

void Nepszeru(Veletlen& v, Feladat& f, const Lista& n) {
  // n[0] held by more than 16 sub-schemas, and lines with it on the left.
  for (size_t j = 1; j < n.size(); ++j) f.R({n[0], n[j], n[(j + 1) % n.size()]});
  for (int k = 0; k < 4; ++k) {
    const size_t j = static_cast<size_t>(v.Egesz(1, static_cast<int>(n.size()) - 1));
    // Held whole by the sub-schema of n[j], or by none.
    f.F({n[0], n[j]}, {v.ep ? n[(j + 1) % n.size()] : v.Valaszt(n)});
  }
}

void Etetett(Veletlen& v, Feladat& f, const Lista& d, const Lista& c) {
  // A chain that feeds a big sub-schema one name at a time.
  f.R(c);
  for (size_t i = 0; i < d.size(); ++i) {
    if (i + 1 < d.size()) {
      f.R({d[i], d[i + 1]});
      if (v.Van(90)) f.F({d[i]}, {d[i + 1]});
    }
    if (i < c.size()) {
      f.R({d[i], c[i]});
      if (v.Van(90)) f.F({d[i]}, {c[i]});
    }
  }
  if (c.size() > 1 && v.Esely(50)) f.F({c[0], c[1]}, {d.back()});
  f.F({d[0]}, {v.ep ? c.back() : v.Valaszt(c)});
}

// A wide left side, flat or nested, and the sub-schemas that hold it: one
// that holds it whole with its right side, one that lacks one left name, or
// one that holds the left side but not the right side; now and then with
// more than 16 other sub-schemas around its first names.
void Szeles(Veletlen& v, Feladat& f, const Lista& a, const std::string& b, const Lista& x) {
  if (v.Esely(50)) {
    f.F(a, {b});
  } else {
    std::string s = a[0] + "->" + x[0];
    for (size_t i = 1; i + 1 < a.size(); ++i) s += "," + a[i] + "-" + x[i % x.size()];
    f.sorok.push_back(s + "," + a.back() + "-" + b);
  }
  Lista r = a;
  r.insert(r.end(), x.begin(), x.end());
  switch (v.Egesz(0, 2)) {
    case 0:
      r.push_back(b);
      break;
    case 1:
      r.erase(r.begin() + v.Egesz(0, static_cast<int>(a.size()) - 1));
      r.push_back(b);
      break;
    default:
      f.R({a[0], b});
  }
  f.R(r);
  if (v.Esely(50))
    for (const std::string& y : x) f.R({a[0], a[1], y});
}

// Side tables along a chain: [Y,W0], [G,W0], [G,Wi], [Ci,Ci+1], [Ci,Wi];
// Ci->Ci+1, G->W0, G->Wi and C1->Y, lost unless the chain reaches G (from
// one chain name, or from two, in a sub-schema with one of them) and W0
// gives Y. Steps of [Ci,Wi] then look for Wi, which cl(C1) holds only when
// it holds G.
void OldalLanc(Veletlen& v, Feladat& f, const Lista& c, const Lista& w, const Lista& yg) {
  const std::string &y = yg[0], &g = yg[1];
  f.R({y, w[0]});
  if (v.Van(90)) f.R({g, w[0]});
  if (v.Van(90)) f.F({g}, {w[0]});
  for (size_t i = 1; i < w.size(); ++i) {
    if (v.Van(90)) f.R({g, w[i]});
    if (v.Van(90)) f.F({g}, {w[i]});
    if (i - 1 < c.size()) f.R({c[i - 1], w[i]});
  }
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    if (v.Van(90)) f.R({c[i], c[i + 1]});
    if (v.Van(90)) f.F({c[i]}, {c[i + 1]});
  }
  if (v.Van(70)) {
    const size_t p = static_cast<size_t>(v.Egesz(0, static_cast<int>(c.size()) - 1));
    const size_t q =
        static_cast<size_t>(v.Egesz(static_cast<int>(p), static_cast<int>(c.size()) - 1));
    f.R({c[p], g});
    f.F(q == p ? Lista{c[p]} : Lista{c[p], c[q]}, {g});
  }
  if (v.Van(70)) f.F({w[0]}, {y});
  f.F({c[0]}, {y});
  if (v.Esely(30)) f.F({c[0]}, {v.Valaszt(w)});
}

// A wide key that every sub-schema holds, each with its own right side,
// lines one per right side or one for them all; now and then a sub-schema
// that lacks a key name, and a right side that only a chase can settle.
void SzelesKulcs(Veletlen& v, Feladat& f, const Lista& k, const Lista& b, const std::string& q) {
  std::vector<Lista> jobbok;
  if (v.Esely(70)) {
    for (const std::string& x : b) jobbok.push_back({x});
  } else {
    jobbok.push_back(b);
  }
  for (const Lista& j : jobbok) {
    Lista bal = k;
    v.Kever(bal);
    f.F(bal, j);
  }
  for (const std::string& x : b) {
    Lista r = k;
    if (!v.ep && v.Esely(10)) r.erase(r.begin() + v.Egesz(0, static_cast<int>(k.size()) - 1));
    r.push_back(x);
    v.Kever(r);
    f.R(r);
  }
  if (v.Esely(40)) {
    f.R({b[0], q});
    if (v.Van(60)) f.F({b[0]}, {q});
    f.F(k, {q});
  }
}

Feladat General(Veletlen& v) {
  Feladat f;
  v.ep = v.Esely(50);
  bool ep = v.ep;
  std::vector<Lista> reszek;
  int sorszam = 0;
  auto uj = [&](int db) {
    Lista l;
    for (int i = 0; i < db; ++i) l.push_back("N" + std::to_string(sorszam++));
    return l;
  };
  Lista osszes;
  if (v.Esely(25)) {
    // The others sound, so that the answer rests on this one.
    v.ep = ep = true;
    const Lista a = uj(v.Egesz(8, 11)), x = uj(17);
    Szeles(v, f, a, uj(1)[0], x);
    osszes = a;
  }
  const int darab = v.Egesz(1, 2);
  for (int d = 0; d < darab; ++d) {
    switch (v.Egesz(0, 7)) {
      case 0:
        reszek.push_back(uj(v.Egesz(3, 9)));
        Lanc(v, f, reszek.back());
        break;
      case 1:
        reszek.push_back(uj(v.Egesz(4, 8)));
        Csillag(v, f, reszek.back());
        break;
      case 2:
        reszek.push_back(uj(4));
        Kolcsonos(v, f, reszek.back());
        break;
      case 3: {
        const Lista l = uj(v.Egesz(2, 11)), y = uj(static_cast<int>(l.size()));
        Beagyazott(v, f, l, y);
        reszek.push_back(l);
        reszek.push_back(y);
        break;
      }
      case 4:
        reszek.push_back(uj(18));
        Nepszeru(v, f, reszek.back());
        break;
      case 5: {
        const Lista c = uj(v.Egesz(2, 8)), w = uj(static_cast<int>(c.size()) + 1), yg = uj(2);
        OldalLanc(v, f, c, w, yg);
        reszek.push_back(c);
        reszek.push_back(w);
        break;
      }
      case 6: {
        const Lista k = uj(v.Egesz(7, 11)), b = uj(v.Egesz(1, 20));
        SzelesKulcs(v, f, k, b, uj(1)[0]);
        reszek.push_back(k);
        reszek.push_back(b);
        break;
      }
      default: {
        const Lista d = uj(v.Egesz(2, 6)), c = uj(static_cast<int>(d.size()));
        Etetett(v, f, d, c);
        reszek.push_back(d);
        reszek.push_back(c);
      }
    }
    osszes.insert(osszes.end(), reszek.back().begin(), reszek.back().end());
  }
  // Names that are never derived, and links between the pieces.
  const Lista holt = uj(v.Egesz(0, 3));
  for (const std::string& h : holt) {
    if (!osszes.empty()) f.R({h, v.Valaszt(osszes)});
    if (!v.ep && v.Esely(40) && !osszes.empty()) f.F({h, v.Valaszt(osszes)}, {v.Valaszt(osszes)});
  }
  for (int k = ep ? 0 : v.Egesz(0, 3); k > 0 && !osszes.empty(); --k) {
    Lista bal;
    for (int i = v.Egesz(0, 3); i > 0; --i) bal.push_back(v.Valaszt(osszes));
    f.F(bal, {v.Valaszt(osszes)});
  }
  for (int k = v.Egesz(0, 2); k > 0 && !osszes.empty(); --k)
    f.R({v.Valaszt(osszes), v.Valaszt(osszes)});
  std::shuffle(f.reszsemak.begin(), f.reszsemak.end(), v.Gen());
  std::shuffle(f.sorok.begin(), f.sorok.end(), v.Gen());
  // Lose a piece now and then, so that both answers are common.
  if (!ep && v.Esely(30) && !f.reszsemak.empty()) f.reszsemak.erase(f.reszsemak.begin());
  return f;
}

bool Eszkoz(const Feladat& f) {
  fuggoseg::Sema sema;
  for (const std::string& r : f.reszsemak) {
    sema.UjReszsema();
    fuggoseg::BontAttribs(r, [&](std::string_view n) { sema.ReszsemaNev(n); });
  }
  for (const std::string& s : f.sorok) {
    sema.UjSor();
    fuggoseg::BontFs(
        s, [&](std::string_view n) { sema.BalNev(n); }, [&](std::string_view n) { sema.Jobb(n); });
  }
  return sema.Megorzi();
}

std::string Kiir(const Feladat& f) {
  std::string s = "decomposition:";
  for (const std::string& r : f.reszsemak) s += " [" + r + "]";
  s += "; lines:";
  for (const std::string& l : f.sorok) s += " '" + l + "'";
  return s;
}

// Split by seed, so that the runs go in parallel.
class MotorVeletlen : public testing::TestWithParam<uint32_t> {};

TEST_P(MotorVeletlen, MintAReferenciaEsADefinicio) {
  Veletlen v(GetParam());
  int megorzott = 0, definicio = 0;
  const int esetek = 400;
  for (int eset = 0; eset < esetek; ++eset) {
    const Feladat f = General(v);
    std::vector<Lista> felbontas;
    for (const std::string& r : f.reszsemak) felbontas.push_back(ref::Attribs(r));
    std::vector<fugg> F;
    for (const std::string& s : f.sorok)
      for (const fugg& g : ref::Fs(s)) F.push_back(g);
    const bool kapott = Eszkoz(f);
    ASSERT_EQ(kapott, ref::Fuggoseg(felbontas, F)) << "case " << eset << ": " << Kiir(f);
    bool kicsi = true;
    for (const Lista& R : felbontas) kicsi = kicsi && R.size() <= 7;
    if (kicsi) {
      ASSERT_EQ(kapott, ref::Definicio(felbontas, F)) << "case " << eset << ": " << Kiir(f);
      ++definicio;
    }
    megorzott += kapott;
  }
  EXPECT_GT(megorzott, esetek / 5);
  EXPECT_LT(megorzott, esetek * 4 / 5);
  EXPECT_GT(definicio, esetek / 4);
}

// The two shapes of side tables along a chain and of a wide shared key,
// kept and lost by construction, in several orders of their sub-schemas
// and lines: the side names first or the chain first, reversed, shuffled.
// The order of first sight sets the levels, and so which shortcut decides.
TEST(MotorSzerkezet, OldalLancEsSzelesKulcsSokSorrendben) {
  struct Alak {
    std::string mi;
    Feladat f;
    bool vart;
  };
  std::vector<Alak> alakok;
  for (const int n : {2, 3, 5, 9}) {
    for (int valtozat = 0; valtozat < 4; ++valtozat) {
      Feladat f;
      auto c = [](int i) { return "C" + std::to_string(i); };
      auto w = [](int i) { return "W" + std::to_string(i); };
      f.R({"Y", "W0"});
      f.R({"G", "W0"});
      for (int i = 1; i <= n; ++i) f.R({"G", w(i)});
      for (int i = 1; i < n; ++i) f.R({c(i), c(i + 1)});
      for (int i = 1; i <= n; ++i) f.R({c(i), w(i)});
      for (int i = 1; i < n; ++i) f.F({c(i)}, {c(i + 1)});
      f.F({"G"}, {"W0"});
      for (int i = 1; i <= n; ++i) f.F({"G"}, {w(i)});
      if (valtozat > 0) {
        // The chain reaches G: from its end, or from a middle name and the
        // end together, held by the middle name's sub-schema with G; or so
        // by the second rule of a nested line, Cp->V,Cn-G.
        const int p = valtozat == 1 ? n : (n + 1) / 2;
        f.R({c(p), "G"});
        if (valtozat == 3) {
          f.R({c(p), "V"});
          f.sorok.push_back(c(p) + "->V," + c(n) + "-G");
        } else {
          f.F(valtozat == 1 ? Lista{c(n)} : Lista{c(p), c(n)}, {"G"});
        }
        f.F({"W0"}, {"Y"});
      }
      f.F({"C1"}, {"Y"});
      alakok.push_back(
          {"side chain n=" + std::to_string(n) + " variant " + std::to_string(valtozat), f,
           valtozat > 0});
    }
  }
  for (const int kulcs : {8, 9, 11}) {
    for (const int n : {1, 3, 17}) {
      for (int valtozat = 0; valtozat < 4; ++valtozat) {
        Feladat f;
        Lista k;
        for (int i = 1; i <= kulcs; ++i) k.push_back("K" + std::to_string(i));
        for (int j = 1; j <= n; ++j) {
          Lista r = k;
          // One sub-schema lacks a key name: its right side is lost.
          if (valtozat == 1 && j == n) r.erase(r.begin() + kulcs / 2);
          r.push_back("B" + std::to_string(j));
          f.R(r);
          f.F(k, {"B" + std::to_string(j)});
        }
        if (valtozat >= 2) {
          // Q beside B1 alone: kept only when B1 derives it.
          f.R({"B1", "Q"});
          if (valtozat == 3) f.F({"B1"}, {"Q"});
          f.F(k, {"Q"});
        }
        alakok.push_back({"wide key of " + std::to_string(kulcs) + ", n=" + std::to_string(n) +
                              " variant " + std::to_string(valtozat),
                          f, valtozat == 0 || valtozat == 3});
      }
    }
  }
  Veletlen v(17);
  for (const Alak& a : alakok) {
    for (int sorrend = 0; sorrend < 6; ++sorrend) {
      Feladat f = a.f;
      switch (sorrend) {
        case 1:  // the sub-schemas reversed: the chain, or the last key row, first
          std::reverse(f.reszsemak.begin(), f.reszsemak.end());
          break;
        case 2:
          std::reverse(f.sorok.begin(), f.sorok.end());
          break;
        case 3:
          std::reverse(f.reszsemak.begin(), f.reszsemak.end());
          std::reverse(f.sorok.begin(), f.sorok.end());
          break;
        case 4:
        case 5:
          v.Kever(f.reszsemak);
          v.Kever(f.sorok);
          break;
        default:
          break;
      }
      SCOPED_TRACE(a.mi + ", order " + std::to_string(sorrend) + ": " + Kiir(f));
      std::vector<Lista> felbontas;
      for (const std::string& r : f.reszsemak) felbontas.push_back(ref::Attribs(r));
      std::vector<fugg> F;
      for (const std::string& s : f.sorok)
        for (const fugg& g : ref::Fs(s)) F.push_back(g);
      ASSERT_EQ(ref::Fuggoseg(felbontas, F), a.vart);
      ASSERT_EQ(Eszkoz(f), a.vart);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, MotorVeletlen, testing::Values(20261221u, 7u, 1999u));

}  // namespace
