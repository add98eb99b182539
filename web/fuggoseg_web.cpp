// The engine's entry points for the page: both programs' runs, on files of
// the in-memory file system that fuggoseg.js fills and reads.
#include <emscripten/emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "futas.h"
#include "magyaraz_futas.h"

namespace {

// The input's path: the text report names it in every entry.
char kBemenet[] = "input";
char kKimenet[] = "output";
constexpr const char* kJelentes = "report";
constexpr const char* kHibak = "stderr";

}  // namespace

extern "C" {

// fuggoseg-explain, into `report` and `stderr`: 0 the text report, 1 --json,
// 2 --trace. Returns its exit status.
EMSCRIPTEN_KEEPALIVE int fuggoseg_explain(int mod) {
  char program[] = "fuggoseg-explain";
  char json[] = "--json";
  char nyom[] = "--trace";
  char* argv[] = {program, kBemenet, nullptr, nullptr};
  if (mod == 1) argv[1] = json;
  if (mod == 2) argv[1] = nyom;
  if (mod != 0) argv[2] = kBemenet;
  const int argc = mod == 0 ? 2 : 3;
  const int ki = ::open(kJelentes, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  std::FILE* hiba = std::fopen(kHibak, "w");
  if (ki < 0 || hiba == nullptr) {
    if (ki >= 0) ::close(ki);
    if (hiba != nullptr) (void)std::fclose(hiba);
    return 2;
  }
  const int allapot = fuggoseg::Magyaraz(argc, argv, ki, hiba);
  ::close(ki);
  (void)std::fclose(hiba);
  return allapot;
}

// fuggoseg input output, its messages into `stderr`. Returns its exit status.
EMSCRIPTEN_KEEPALIVE int fuggoseg_verdict() {
  char program[] = "fuggoseg";
  char* argv[] = {program, kBemenet, kKimenet, nullptr};
  std::FILE* hiba = std::freopen(kHibak, "w", stderr);
  const int allapot = fuggoseg::Futtat(3, argv);
  if (hiba != nullptr) (void)std::fflush(hiba);
  return allapot;
}
}
