// libFuzzer target over the whole run: the fuzz input becomes the input
// file, the tool runs in this process, and what must hold for every input
// is checked: status 0, the output is the echo of the reads followed by
// exactly one verdict line, and the verdict is the reference model's.
// Then fuggoseg-explain --json runs on it in this process: its document
// parses, holds the members of the join, the key and the normal forms, its
// status is fuggoseg's verdict, and its certificates verify (those of the
// join, the key, the superkeys and the normal forms too).
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "futas.h"
#include "futtato.h"
#include "igazolo.h"
#include "magyaraz_futas.h"
#include "referencia.h"

namespace {

std::string* mappa;

void Hiba(const char* mi, const std::string& reszlet) {
  (void)std::fprintf(stderr, "fuzz check failed: %s\n%s\n", mi, reszlet.c_str());
  std::abort();
}

// Whether the step-by-step reference decides this input in a few
// milliseconds; its cost grows with the cube of the dependencies.
bool Megfizetheto(const ref::Beolvasas& b) {
  size_t nevek = 0;
  for (const auto& R : b.felbontas) nevek += R.size();
  for (const fugg& f : b.F) nevek += f.bal.size() + 1;
  const double m = static_cast<double>(b.F.size());
  return m * m * m * static_cast<double>(b.felbontas.size() + 1) * static_cast<double>(nevek + 1) <
         2e7;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string minta = (std::filesystem::temp_directory_path() / "fuggoseg-fuzz-XXXXXX").string();
  if (::mkdtemp(minta.data()) == nullptr) Hiba("mkdtemp", minta);
  mappa = new std::string(minta);
  if (std::atexit([] { std::filesystem::remove_all(*mappa); }) != 0) Hiba("atexit", "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* adat, size_t meret) {
  const std::string bemenet(reinterpret_cast<const char*>(adat), meret);
  std::string be = *mappa + "/be", ki = *mappa + "/ki", nev = "fuggoseg";
  teszt::Kiir(be, bemenet);
  char* argv[] = {nev.data(), be.data(), ki.data(), nullptr};
  if (fuggoseg::Futtat(3, argv) != 0) Hiba("exit status is not 0", bemenet);
  const std::string kimenet = teszt::Beolvas(ki);

  const ref::Beolvasas b = ref::Olvas(bemenet);
  if (kimenet.compare(0, b.visszhang.size(), b.visszhang) != 0)
    Hiba("the echo differs from the lines read", bemenet);
  const std::string itelet = kimenet.substr(b.visszhang.size());
  if (itelet != "fuggosegorzo\n" && itelet != "nem fuggosegorzo\n")
    Hiba("not exactly one verdict line after the echo", bemenet);
  if (Megfizetheto(b)) {
    const bool vart = ref::Fuggoseg(b.felbontas, b.F);
    if ((itelet == "fuggosegorzo\n") != vart)
      Hiba("the verdict differs from the reference", bemenet);
  }

  std::string jki = *mappa + "/json", mnev = "fuggoseg-explain", json = "--json";
  const int fd = ::open(jki.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  std::FILE* semmi = std::fopen("/dev/null", "w");
  if (fd < 0 || semmi == nullptr) Hiba("cannot open the explanation's files", jki);
  char* margv[] = {mnev.data(), json.data(), be.data(), nullptr};
  const int statusz = fuggoseg::Magyaraz(3, margv, fd, semmi);
  ::close(fd);
  (void)std::fclose(semmi);
  if (statusz != (itelet == "fuggosegorzo\n" ? 0 : 1))
    Hiba("fuggoseg-explain's status is not fuggoseg's verdict", bemenet);
  const std::string dokumentum = teszt::Beolvas(jki);
  if (Megfizetheto(b)) {
    const std::string hiba = teszt::Igazol(bemenet, dokumentum);
    if (!hiba.empty()) Hiba(hiba.c_str(), bemenet + "\n" + dokumentum);
  } else {
    teszt::Json j;
    std::string hiba;
    if (!teszt::JsonOlvas(dokumentum, j, hiba)) Hiba(hiba.c_str(), bemenet + "\n" + dokumentum);
    for (const char* tag : {"lossless", "key", "normal_forms"})
      if (j.Tag(tag) == nullptr) Hiba("a member is missing", tag + ("\n" + bemenet));
  }
  return 0;
}
