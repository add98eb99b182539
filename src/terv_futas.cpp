// The run of fuggoseg-design: options, the input, the design as an input
// file or a JSON document, the warnings and notes, the status.
#include "terv_futas.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "beolvaso.h"
#include "fedes.h"
#include "feladat.h"
#include "jelentes.h"
#include "jelentes_iras.h"
#include "json.h"
#include "kiiras.h"
#include "parancs.h"
#include "tervezes.h"

#ifndef FUGGOSEG_VERSION
#define FUGGOSEG_VERSION "unknown"
#endif

namespace fuggoseg {
namespace {

using iras::JsonNevek;

constexpr const char* kHasznalat = "usage: fuggoseg-design [--json] 3nf|bcnf [--] INPUT\n";
constexpr const char* kKimenet = "standard output";

constexpr const char* kSugo =
    "usage: fuggoseg-design [--json] 3nf|bcnf [--] INPUT\n"
    "\n"
    "Reads INPUT as fuggoseg reads it and designs its relation schema (the\n"
    "union of the sub-schemas and of the names of the dependencies) anew:\n"
    "  3nf   a synthesis from a minimal cover: it preserves the dependencies,\n"
    "        its join is lossless, every sub-schema is in 3NF;\n"
    "  bcnf  a decomposition whose join is lossless and whose sub-schemas are\n"
    "        in BCNF; the dependencies it does not preserve are noted on\n"
    "        standard error.\n"
    "Writes to standard output a new input file: the sub-schemas, an empty\n"
    "line, and the dependency lines of INPUT as they were. Warnings about\n"
    "slips in the input go to standard error. INPUT - is standard input.\n"
    "\n"
    "  --json     one JSON document instead of the file\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Exit status: 0 when the design was written, 2 on a usage or I/O error.\n";

enum class Forma : uint8_t { kHarmadik, kBcnf };

struct Beallitas {
  bool json = false;
  Forma forma = Forma::kHarmadik;
  const char* bemenet = nullptr;
};

// Returns false when --help or --version answered already.
bool Beallit(int argc, char** argv, Beallitas& b, Kimenet& ki) {
  std::vector<const char*> szavak;
  const auto opcio = [&](std::string_view a, int&) {
    if (a != "--json") return false;
    b.json = true;
    return true;
  };
  if (!Opciok(argc, argv, kSugo, "fuggoseg-design " FUGGOSEG_VERSION "\n", ki, opcio,
              [&](const char* szo) { szavak.push_back(szo); }))
    return false;
  if (szavak.size() != 2) throw Hasznalat{};
  const std::string_view forma = szavak[0];
  if (forma == "3nf")
    b.forma = Forma::kHarmadik;
  else if (forma == "bcnf")
    b.forma = Forma::kBcnf;
  else
    throw Hasznalat{"unknown design: '" + std::string(forma) + "' (3nf or bcnf)"};
  b.bemenet = szavak[1];
  return true;
}

// All of `fd`, which the design's file echoes in part.
std::string MindBeolvas(int fd, const char* ut) {
  std::string s;
  for (;;) {
    const size_t regi = s.size();
    s.resize(regi + (size_t{1} << 16) + regi / 2);
    const ssize_t n = ::read(fd, s.data() + regi, s.size() - regi);
    if (n < 0) {
      s.resize(regi);
      if (errno == EINTR) continue;
      throw IoHiba{"cannot read", ut, errno};
    }
    s.resize(regi + static_cast<size_t>(n));
    if (n == 0) return s;
  }
}

// The input once more as a descriptor, for the reading code that every
// program shares.
int Masolat(const std::string& s, const char* ut) {
  const int fd = ::memfd_create("fuggoseg-design", MFD_CLOEXEC);
  if (fd < 0) throw IoHiba{"cannot read", ut, errno};
  size_t kesz = 0;
  while (kesz < s.size()) {
    const ssize_t n = ::write(fd, s.data() + kesz, s.size() - kesz);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      throw IoHiba{"cannot read", ut, e};
    }
    kesz += static_cast<size_t>(n);
  }
  if (::lseek(fd, 0, SEEK_SET) != 0) {
    const int e = errno;
    ::close(fd);
    throw IoHiba{"cannot read", ut, e};
  }
  return fd;
}

void Felsorol(std::string& ki, const Feladat& f, const Id* eleje, const Id* vege) {
  for (const Id* p = eleje; p != vege; ++p) {
    if (p != eleje) ki += ',';
    ki += Kiir(f.nevek[*p]);
  }
}

// A sub-schema as an input line that reads back as the same names: the
// line of the empty name alone would be an empty line, and a line ending
// in a carriage return would lose it to the Windows rule.
void ReszsemaSor(std::string& ki, const Feladat& f, const std::vector<Id>& r) {
  const size_t eleje = ki.size();
  for (size_t i = 0; i < r.size(); ++i) {
    if (i) ki += ',';
    ki += f.nevek[r[i]];
  }
  if (ki.size() == eleje) ki += ',';
  if (ki.back() == '\r') ki += '\r';
  ki += '\n';
}

void Egy(const Beallitas& b, Kimenet& ki, std::FILE* hiba) {
  const char* ut = b.bemenet;
  const bool stdin_ = std::strcmp(ut, "-") == 0;
  const char* nev = stdin_ ? "<stdin>" : ut;
  std::string bajtok;
  {
    Fajl be(BemenetNyit(ut));
    bajtok = MindBeolvas(be.fd(), ut);
  }
  Feladat feladat;
  std::vector<Figyelmeztetes> figy;
  {
    Fajl masolat(Masolat(bajtok, ut));
    Olvaso olvaso(masolat.fd(), ut);
    Olvas(olvaso, feladat, figy);
  }

  const Fedes fedes = MinimalisFedes(feladat);
  const Terv terv = b.forma == Forma::kHarmadik ? Harmadik(feladat, fedes) : Bcnf(feladat, fedes);
  // The synthesis preserves every dependency by its construction (see
  // tervezes.cpp), which the tests hold against brute force and fuggoseg;
  // only the BCNF design is tested here.
  const std::vector<Id> elveszett =
      b.forma == Forma::kBcnf ? Elveszett(feladat, terv.reszsemak) : std::vector<Id>{};
  const char* tervNeve = b.forma == Forma::kHarmadik ? "3NF" : "BCNF";

  // Standard error is unbuffered: warnings and notes go out in large writes.
  std::string szoveg;
  auto hibara = [&](bool utolso) {
    if (szoveg.size() >= (1u << 16) || (utolso && !szoveg.empty())) {
      (void)std::fwrite(szoveg.data(), 1, szoveg.size(), hiba);
      szoveg.clear();
    }
  };
  for (const Figyelmeztetes& w : figy) {
    szoveg += nev;
    szoveg += ':' + std::to_string(w.sor) + ": warning: " + Uzenet(feladat, w) + '\n';
    hibara(false);
  }
  for (Id i : elveszett) {
    const Feladat::Fugg& d = feladat.F[i];
    szoveg += nev;
    szoveg += ':' + std::to_string(feladat.sorok[d.sor].sor) + ": note: ";
    Felsorol(szoveg, feladat, feladat.BalEleje(d), feladat.BalVege(d));
    szoveg += "->" + Kiir(feladat.nevek[d.jobb]) + " is not preserved by the ";
    szoveg += tervNeve;
    szoveg += " design\n";
    hibara(false);
  }
  hibara(true);
  (void)std::fflush(hiba);

  std::string& s = ki.Puffer();
  if (b.json) {
    s += "{\"format\": 1, \"input\": ";
    JsonSzoveg(s, ut);
    s += b.forma == Forma::kHarmadik ? ", \"design\": \"3nf\"" : ", \"design\": \"bcnf\"";
    s += ",\n \"subschemas\": [";
    for (size_t i = 0; i < terv.reszsemak.size(); ++i) {
      s += i ? ",\n  " : "\n  ";
      const auto& r = terv.reszsemak[i];
      JsonNevek(s, feladat, r.data(), r.data() + r.size());
      ki.Talan();
    }
    s += "],\n \"lost\": [";
    for (size_t k = 0; k < elveszett.size(); ++k) {
      const Feladat::Fugg& d = feladat.F[elveszett[k]];
      s += k ? ",\n  " : "\n  ";
      s += "{\"line\": " + std::to_string(feladat.sorok[d.sor].sor) + ", \"left\": ";
      JsonNevek(s, feladat, feladat.BalEleje(d), feladat.BalVege(d));
      s += ", \"right\": ";
      JsonSzoveg(s, feladat.nevek[d.jobb]);
      s += '}';
      ki.Talan();
    }
    // Both designs are lossless by construction (see tervezes.cpp); whether
    // the BCNF one preserves is what the closure test found.
    s += "],\n \"lossless\": true, \"preserving\": ";
    s += elveszett.empty() ? "true" : "false";
    s += ",\n \"warnings\": [";
    for (size_t k = 0; k < figy.size(); ++k) {
      s += k ? ",\n  " : "\n  ";
      s += "{\"line\": " + std::to_string(figy[k].sor) + ", \"code\": \"";
      s += Kod(figy[k].fajta);
      s += "\", \"message\": ";
      JsonSzoveg(s, Uzenet(feladat, figy[k]));
      s += '}';
      ki.Talan();
    }
    s += "]}\n";
  } else {
    for (const auto& r : terv.reszsemak) {
      ReszsemaSor(s, feladat, r);
      ki.Talan();
    }
    s += '\n';
    if (!feladat.sorok.empty()) {
      // The dependency lines are the lines from the first one's to the
      // last one's, as the file has them (a carriage return before the
      // line feed included).
      const size_t elso = feladat.sorok.front().sor, utolso = feladat.sorok.back().sor;
      size_t p = 0;
      for (size_t sor = 1; sor < elso; ++sor) p = bajtok.find('\n', p) + 1;
      for (size_t sor = elso; sor <= utolso; ++sor) {
        const size_t lf = bajtok.find('\n', p);
        s.append(bajtok, p, lf + 1 - p);
        p = lf + 1;
        ki.Talan();
      }
    }
  }
  ki.Urit();
}

}  // namespace

int Tervez(int argc, char** argv, int kiFd, std::FILE* hiba) {
  Kimenet ki(kiFd, kKimenet);
  return Parancs("fuggoseg-design", kHasznalat, hiba, [&] {
    Beallitas b;
    if (!Beallit(argc, argv, b, ki)) {
      ki.Urit();
      return 0;
    }
    Egy(b, ki, hiba);
    return 0;
  });
}

}  // namespace fuggoseg
