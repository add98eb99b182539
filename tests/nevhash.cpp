// nevhash NAME...: prints each name's hash in this process, one a line; the
// tests run it twice to see that the key is drawn anew.
#include <cinttypes>
#include <cstdio>

#include "nevtar.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::printf("%016" PRIx64 "\n", fuggoseg::NevTar::Hash(argv[i])) < 0) return 1;
  return 0;
}
