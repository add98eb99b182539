/*
 * Opens inputs and words their failures; an owner holds the descriptor until the checks pass, so
 * that a throw closes it.
 */
#include "parancs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fuggoseg {

Fajl::~Fajl() {
  if (fd_ > 0) ::close(fd_);
}

int BemenetNyit(const char* ut) {
  Fajl be(std::strcmp(ut, "-") == 0 ? 0 : ::open(ut, O_RDONLY | O_CLOEXEC));
  if (be.fd() < 0) throw IoHiba{"cannot open", ut, errno};
  struct stat allapot;
  if (::fstat(be.fd(), &allapot) != 0) throw IoHiba{"cannot open", ut, errno};
  // Opening a directory read-only succeeds, so without this test the failure would come only at
  // the first read.
  if (S_ISDIR(allapot.st_mode)) throw IoHiba{"cannot open", ut, EISDIR};
  return be.Atad();
}

std::string HibaSzoveg(const IoHiba& h) {
  return std::string(h.mi) + ": '" + h.ut + "': " + std::strerror(h.hiba);
}

}  // namespace fuggoseg
