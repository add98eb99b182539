// olvasmeres FILE...: fuggoseg-explain's reading alone. For each file it
// prints the median of 5 reads in seconds, the heap that the read input
// holds once reading is over, and the heap's peak during the read (glibc's
// counts: what malloc handed out, mapped blocks included).
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "beolvaso.h"
#include "feladat.h"

namespace {

using Ora = std::chrono::steady_clock;

size_t Kiosztott() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    (void)std::fputs("usage: olvasmeres FILE...\n", stderr);
    return 2;
  }
  std::printf("%-40s %9s %10s %10s\n", "file", "read s", "kept MiB", "names");
  for (int a = 1; a < argc; ++a) {
    std::vector<double> idok;
    size_t tart = 0, nevek = 0;
    for (int k = 0; k < 5; ++k) {
      const int fd = ::open(argv[a], O_RDONLY);
      if (fd < 0) {
        std::perror(argv[a]);
        return 1;
      }
      const size_t elotte = Kiosztott();
      const auto kezd = Ora::now();
      {
        fuggoseg::Feladat f;
        std::vector<fuggoseg::Figyelmeztetes> figy;
        fuggoseg::Olvaso be(fd, argv[a]);
        fuggoseg::Olvas(be, f, figy);
        idok.push_back(std::chrono::duration<double>(Ora::now() - kezd).count());
        tart = Kiosztott() - elotte;
        nevek = f.nevek.size();
      }
      ::close(fd);
    }
    std::sort(idok.begin(), idok.end());
    std::printf("%-40s %9.4f %10.1f %10zu\n", argv[a], idok[2],
                static_cast<double>(tart) / (1 << 20), nevek);
  }
  return 0;
}
