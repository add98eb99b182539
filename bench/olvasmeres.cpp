// olvasmeres FILE...: fuggoseg-explain's reading alone. For each file it
// prints the median of 5 reads in seconds, the heap that the read input
// holds once reading is over (glibc's count: what malloc handed out,
// mapped blocks included), and the names.
// olvasmeres --phases FILE...: the whole of fuggoseg-explain's work once
// per file, phase by phase (read, explanation, quality, repair, text
// report, JSON report, both written to /dev/null), in seconds: where the
// time goes.
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "beolvaso.h"
#include "feladat.h"
#include "javitas.h"
#include "jelentes.h"
#include "magyarazat.h"
#include "minoseg.h"

namespace {

using Ora = std::chrono::steady_clock;

double Mp(Ora::time_point a, Ora::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

size_t Kiosztott() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

bool Beolvas(const char* ut, fuggoseg::Feladat& f, std::vector<fuggoseg::Figyelmeztetes>& figy) {
  const int fd = ::open(ut, O_RDONLY);
  if (fd < 0) {
    std::perror(ut);
    return false;
  }
  fuggoseg::Olvaso be(fd, ut);
  fuggoseg::Olvas(be, f, figy);
  ::close(fd);
  return true;
}

int Fazisok(int argc, char** argv) {
  std::printf("%-32s %7s %7s %7s %7s %7s %7s\n", "file", "read", "explain", "quality", "repair",
              "text", "json");
  const int nul = ::open("/dev/null", O_WRONLY);
  for (int a = 2; a < argc; ++a) {
    const auto t0 = Ora::now();
    fuggoseg::Feladat f;
    std::vector<fuggoseg::Figyelmeztetes> figy;
    if (!Beolvas(argv[a], f, figy)) return 1;
    const auto t1 = Ora::now();
    const fuggoseg::Magyarazat m = fuggoseg::Magyaraz(f);
    const auto t2 = Ora::now();
    const fuggoseg::Minoseg q = fuggoseg::Minosit(f);
    const auto t3 = Ora::now();
    const fuggoseg::Javitas jav = fuggoseg::Javit(f, m, q);
    const auto t4 = Ora::now();
    const fuggoseg::Jelentes j{argv[a], f, m, figy, q, jav};
    fuggoseg::Kimenet ki(nul, "/dev/null");
    fuggoseg::SzovegIr(j, false, ki);
    ki.Urit();
    const auto t5 = Ora::now();
    fuggoseg::JsonNyit(ki);
    fuggoseg::JsonTagok(j, ki);
    fuggoseg::JsonZar(ki);
    ki.Urit();
    const auto t6 = Ora::now();
    std::printf("%-32s %7.4f %7.4f %7.4f %7.4f %7.4f %7.4f\n", argv[a], Mp(t0, t1), Mp(t1, t2),
                Mp(t2, t3), Mp(t3, t4), Mp(t4, t5), Mp(t5, t6));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    (void)std::fputs("usage: olvasmeres [--phases] FILE...\n", stderr);
    return 2;
  }
  if (std::strcmp(argv[1], "--phases") == 0) return Fazisok(argc, argv);
  std::printf("%-40s %9s %10s %10s\n", "file", "read s", "kept MiB", "names");
  for (int a = 1; a < argc; ++a) {
    std::vector<double> idok;
    size_t tart = 0, nevek = 0;
    for (int k = 0; k < 5; ++k) {
      const size_t elotte = Kiosztott();
      const auto kezd = Ora::now();
      fuggoseg::Feladat f;
      std::vector<fuggoseg::Figyelmeztetes> figy;
      if (!Beolvas(argv[a], f, figy)) return 1;
      idok.push_back(Mp(kezd, Ora::now()));
      tart = Kiosztott() - elotte;
      nevek = f.nevek.size();
    }
    std::sort(idok.begin(), idok.end());
    std::printf("%-40s %9.4f %10.1f %10zu\n", argv[a], idok[2],
                static_cast<double>(tart) / (1 << 20), nevek);
  }
  return 0;
}
