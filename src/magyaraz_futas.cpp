// The run of fuggoseg-explain: options, the input, the report, the status.
#include "magyaraz_futas.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "beolvaso.h"
#include "feladat.h"
#include "javitas.h"
#include "jelentes.h"
#include "magyarazat.h"
#include "minoseg.h"
#include "parancs.h"
#include "tanar.h"

#ifndef FUGGOSEG_VERSION
#define FUGGOSEG_VERSION "unknown"
#endif

namespace fuggoseg {
namespace {

constexpr const char* kHasznalat =
    "usage: fuggoseg-explain [--json] [--trace] [--dependencies TEACHER] [--] INPUT...\n";
constexpr const char* kKimenet = "standard output";

constexpr const char* kSugo =
    "usage: fuggoseg-explain [--json] [--trace] [--dependencies TEACHER] [--] INPUT...\n"
    "\n"
    "Reads INPUT as fuggoseg reads it (a decomposition, an empty line, the\n"
    "dependencies) and tells for every dependency whether the decomposition\n"
    "keeps it: how (the sub-schemas that derive it), or why not (the closed\n"
    "set that the chase reaches), then the verdict and a repair; then whether\n"
    "the join is lossless, a key, and the normal forms of the sub-schemas.\n"
    "Warnings about slips in the input go to standard error. INPUT - is\n"
    "standard input. Several INPUTs get one report each, in order; with\n"
    "--json, one document per line (JSON Lines).\n"
    "\n"
    "  --json     one JSON document, complete, for scripts\n"
    "  --trace    after each dependency, the chase pass by pass (small inputs)\n"
    "  --dependencies TEACHER\n"
    "             the dependencies of the file TEACHER instead; an INPUT's own\n"
    "             dependency section is only compared with them\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Exit status: 0 preserving, 1 not preserving, 2 usage error or failure\n"
    "(of several INPUTs: 2 when one could not be read, else 1 when one is\n"
    "not preserving).\n";

struct Beallitas {
  bool json = false, nyom = false;
  const char* tanar = nullptr;  // the file of the dependencies
  std::vector<const char*> bemenetek;
};

// Returns false when --help or --version answered already.
bool Beallit(int argc, char** argv, Beallitas& b, Kimenet& ki) {
  const auto opcio = [&](std::string_view a, int& i) {
    if (a == "--json") {
      b.json = true;
    } else if (a == "--trace") {
      b.nyom = true;
    } else if (a == "--dependencies") {
      if (b.tanar != nullptr) throw Hasznalat{"--dependencies is given twice"};
      if (++i == argc) throw Hasznalat{"--dependencies needs the teacher's file"};
      b.tanar = argv[i];
    } else {
      return false;
    }
    return true;
  };
  if (!Opciok(argc, argv, kSugo, "fuggoseg-explain " FUGGOSEG_VERSION "\n", ki, opcio,
              [&](const char* szo) { b.bemenetek.push_back(szo); }))
    return false;
  if (b.bemenetek.empty()) throw Hasznalat{};
  if (b.json && b.nyom) throw Hasznalat{"--trace is for the text report, not for --json"};
  // Standard input is read once.
  if (b.tanar != nullptr && std::strcmp(b.tanar, "-") == 0)
    for (const char* ut : b.bemenetek)
      if (std::strcmp(ut, "-") == 0)
        throw Hasznalat{"standard input cannot be both the teacher's file and an INPUT"};
  return true;
}

// The warnings about `f`, read from the input named `nev`. One on a line of
// the teacher's file says for which input.
void Figyelmeztet(const Feladat& f, const std::vector<Figyelmeztetes>& figy, std::string_view nev,
                  std::FILE* hiba) {
  const std::string_view forras = BemenetNev(f.fuggosegForras);
  // Standard error is unbuffered: the warnings go out in large writes.
  std::string szoveg;
  for (size_t i = 0; i < figy.size(); ++i) {
    szoveg += figy[i].forrasban ? forras : nev;
    szoveg += ':' + std::to_string(figy[i].sor) + ": warning: " + Uzenet(f, figy[i]);
    if (figy[i].forrasban) {
      szoveg += " (for ";
      szoveg += nev;
      szoveg += ')';
    }
    szoveg += '\n';
    if (szoveg.size() >= (1u << 16) || i + 1 == figy.size()) {
      (void)std::fwrite(szoveg.data(), 1, szoveg.size(), hiba);
      szoveg.clear();
    }
  }
  (void)std::fflush(hiba);
}

// Gives back to the system the pages that the searches freed. What they
// keep lies among what they freed, in pieces too small for the report's long
// strings, which are mapped afresh: the freed pages would otherwise still
// count beside them. (Between the searches it gains nothing: each reuses
// what the one before freed.)
void Visszaad() {
#if defined(__GLIBC__)
  (void)malloc_trim(0);
#endif
}

// One input's report; its status, 0 or 1. A file that cannot be read
// throws IoHiba before anything of its report is written.
int Egy(const Beallitas& b, const Tanar* tanar, const char* ut, Kimenet& ki, std::FILE* hiba) {
  const char* nev = BemenetNev(ut).data();
  Fajl be(BemenetNyit(ut));

  Feladat feladat;
  std::vector<Figyelmeztetes> figy;
  {
    Olvaso olvaso(be.fd(), ut);
    Olvas(olvaso, feladat, figy);
  }
  if (tanar != nullptr) Atvesz(*tanar, feladat, figy);
  Figyelmeztet(feladat, figy, nev, hiba);

  // Each phase's scratch goes before the next takes its own, so that the
  // peak is the larger of the two, not their sum. The explanation first:
  // what it keeps is smaller than the quality's results, which would
  // otherwise lie under its tables.
  const Magyarazat m = Magyaraz(feladat);
  const Minoseg q = Minosit(feladat);
  const Javitas jav = Javit(feladat, m, q);
  Visszaad();
  const Jelentes j{nev, feladat, m, figy, q, jav};
  if (b.json) {
    JsonNyit(ki);
    JsonBemenet(ut, ki);
    JsonTagok(j, ki);
    JsonZar(ki);
  } else {
    SzovegIr(j, b.nyom, ki);
  }
  if (b.json && b.bemenetek.size() > 1) ki.SorVege();
  ki.Urit();
  return m.megorzi ? 0 : 1;
}

// Every input in turn. One that cannot be read, or runs out of memory, is
// said so and the run goes on with the next; a failed write ends it.
int Fut(const Beallitas& b, Kimenet& ki, std::FILE* hiba) {
  std::unique_ptr<Tanar> tanar;
  if (b.tanar != nullptr) {
    tanar = std::make_unique<Tanar>(TanarOlvas(b.tanar));
    Figyelmeztet(tanar->feladat, tanar->figyelmeztetesek, BemenetNev(b.tanar), hiba);
    // Against no dependencies every decomposition is preserving: a file of
    // dependencies that lacks the empty first line reads so.
    if (tanar->feladat.F.empty())
      throw Hasznalat{"no dependencies in the teacher's file: '" + std::string(b.tanar) + "'"};
  }
  if (b.bemenetek.size() == 1) return Egy(b, tanar.get(), b.bemenetek[0], ki, hiba);
  if (b.json) ki.EgySorba(true);
  int statusz = 0;
  for (const char* ut : b.bemenetek) {
    std::string baj;
    try {
      statusz = std::max(statusz, Egy(b, tanar.get(), ut, ki, hiba));
      continue;
    } catch (const IoHiba& h) {
      if (h.ut == kKimenet) throw;
      baj = HibaSzoveg(h);
    } catch (const std::bad_alloc&) {
      baj = "out of memory";
    } catch (const std::length_error&) {
      baj = "out of memory";
    }
    statusz = 2;
    (void)std::fprintf(hiba, "fuggoseg-explain: %s\n", baj.c_str());
    if (b.json) {
      JsonHiba(ut, baj, ki);
      ki.SorVege();
    }
  }
  return statusz;
}

}  // namespace

int Magyaraz(int argc, char** argv, int kiFd, std::FILE* hiba) {
  Kimenet ki(kiFd, kKimenet);
  return Parancs("fuggoseg-explain", kHasznalat, hiba, [&] {
    Beallitas b;
    if (!Beallit(argc, argv, b, ki)) {
      ki.Urit();
      return 0;
    }
    return Fut(b, ki, hiba);
  });
}

}  // namespace fuggoseg
