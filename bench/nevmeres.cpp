// nevmeres [N...]: interning speed of the name table on random names of 7
// and of 16 bytes, N of each (10^5 and 10^6 by default). Each table is
// filled from empty in batches, as the tool does it, then asked for every
// name again; it prints the median of 5 fills in nanoseconds per name for
// both, the first sight and the second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "nevtar.h"

namespace {

using Ora = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Every byte but the line feed and the separators can be part of a name.
std::vector<std::string> Nevek(size_t db, size_t hossz, std::mt19937_64& g) {
  std::vector<std::string> nevek(db, std::string(hossz, ' '));
  for (std::string& s : nevek)
    for (char& c : s) {
      do {
        c = static_cast<char>(g());
      } while (c == '\n' || c == ',' || c == '-' || c == '>');
    }
  return nevek;
}

double Kitolt(fuggoseg::NevTar& tar, const std::vector<std::string_view>& nevek) {
  fuggoseg::NevTar::Hely* hely[fuggoseg::NevTar::kKotet];
  const auto kezd = Ora::now();
  for (size_t i = 0; i < nevek.size(); i += fuggoseg::NevTar::kKotet) {
    const size_t db = std::min(fuggoseg::NevTar::kKotet, nevek.size() - i);
    tar.Azonosit(nevek.data() + i, db, hely);
  }
  return std::chrono::duration<double, std::nano>(Ora::now() - kezd).count() /
         static_cast<double>(nevek.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<size_t> meretek;
  for (int i = 1; i < argc; ++i) meretek.push_back(std::strtoull(argv[i], nullptr, 10));
  if (meretek.empty()) meretek = {100000, 1000000};
  std::mt19937_64 g(1);
  std::printf("%8s %6s %12s %12s\n", "names", "bytes", "new ns/name", "again ns");
  for (const size_t n : meretek) {
    for (const size_t hossz : {size_t{7}, size_t{16}}) {
      const std::vector<std::string> nevek = Nevek(n, hossz, g);
      const std::vector<std::string_view> nezet(nevek.begin(), nevek.end());
      std::vector<double> uj, ujra;
      for (int k = 0; k < 5; ++k) {
        fuggoseg::NevTar tar;
        uj.push_back(Kitolt(tar, nezet));
        ujra.push_back(Kitolt(tar, nezet));
        if (tar.Db() != n) {
          (void)std::fputs("nevmeres: names lost\n", stderr);
          return 1;
        }
      }
      if (std::printf("%8zu %6zu %12.1f %12.1f\n", n, hossz, Median(uj), Median(ujra)) < 0)
        return 1;
    }
  }
  return 0;
}
