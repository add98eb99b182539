// An input given as text, read as the program reads a file.
#ifndef FUGGOSEG_TESTS_OLVASOTT_H_
#define FUGGOSEG_TESTS_OLVASOTT_H_

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "beolvaso.h"
#include "feladat.h"
#include "futtato.h"

namespace teszt {

// `bemenet` read from a file of its own, its warnings in `figy`.
inline fuggoseg::Feladat Olvasva(const std::string& bemenet,
                                 std::vector<fuggoseg::Figyelmeztetes>* figy = nullptr,
                                 fuggoseg::OlvasMunka* munka = nullptr) {
  Mappa m;
  const std::string be = m.Ut("in.txt");
  Kiir(be, bemenet);
  const int fd = ::open(be.c_str(), O_RDONLY);
  fuggoseg::Feladat f;
  std::vector<fuggoseg::Figyelmeztetes> sajat;
  {
    fuggoseg::Olvaso o(fd, be.c_str());
    fuggoseg::Olvas(o, f, figy != nullptr ? *figy : sajat, munka);
  }
  ::close(fd);
  return f;
}

}  // namespace teszt

#endif  // FUGGOSEG_TESTS_OLVASOTT_H_
