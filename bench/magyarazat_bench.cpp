// Times the explanation alone: reading, Magyaraz and the report of the
// dependencies (text, or --json), with the quality sections left out, so
// that the explanation's share of fuggoseg-explain can be measured apart
// from the quality module's.
//   magyarazat_bench [--json] INPUT
// Writes the report to standard output and, on standard error, the seconds
// of the explanation and of the report and the peak resident set in MiB.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "feladat.h"
#include "javitas.h"
#include "jelentes.h"
#include "magyarazat.h"
#include "minoseg.h"

int main(int argc, char** argv) {
  const bool json = argc == 3 && std::strcmp(argv[1], "--json") == 0;
  if (argc != 2 && !json) {
    (void)std::fputs("usage: magyarazat_bench [--json] INPUT\n", stderr);
    return 2;
  }
  using Ora = std::chrono::steady_clock;
  const auto t0 = Ora::now();
  const char* ut = argv[argc - 1];
  const int fd = ::open(ut, O_RDONLY);
  if (fd < 0) return 2;
  fuggoseg::Feladat f;
  std::vector<fuggoseg::Figyelmeztetes> figy;
  {
    fuggoseg::Olvaso o(fd, ut);
    fuggoseg::Olvas(o, f, figy);
  }
  ::close(fd);
  const auto t1 = Ora::now();
  const fuggoseg::Magyarazat m = fuggoseg::Magyaraz(f);
  const auto t2 = Ora::now();
  // The quality left undecided: its sections say so, briefly.
  fuggoseg::Minoseg q;
  q.vesztesegOk = "not computed";
  q.kulcsOk = "not computed";
  q.szuperkulcs.assign(f.reszsemak.size(), false);
  q.normalformak.resize(f.reszsemak.size());
  q.kulcsokOk = "not computed";
  for (size_t i = 0; i < f.reszsemak.size(); ++i, q.vetuletek.Lezar())
    q.vetuletek.Hiany("not computed");
  q.fedesOk = "not computed";
  const fuggoseg::Javitas jav = fuggoseg::Javit(f, m, q);
  fuggoseg::Kimenet ki(1, "standard output");
  const fuggoseg::Jelentes j{ut, f, m, figy, q, jav};
  if (json) {
    fuggoseg::JsonNyit(ki);
    fuggoseg::JsonTagok(j, ki);
    fuggoseg::JsonZar(ki);
  } else {
    fuggoseg::SzovegIr(j, false, ki);
  }
  ki.Urit();
  const auto t3 = Ora::now();
  struct rusage ru {};
  getrusage(RUSAGE_SELF, &ru);
  auto mp = [](auto a, auto b) { return std::chrono::duration<double>(b - a).count(); };
  (void)std::fprintf(stderr, "read %.3f explain %.3f report %.3f peak %.1f\n", mp(t0, t1),
                     mp(t1, t2), mp(t2, t3), static_cast<double>(ru.ru_maxrss) / 1024.0);
  return 0;
}
