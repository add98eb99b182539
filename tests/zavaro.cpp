// A preloaded library that makes the system misbehave as it may, for the
// tool's I/O tests; it touches only descriptors the tool opened itself
// (3 and up). Set by the environment:
//   FUGGOSEG_IRAS=n    write and writev take at most n bytes per call;
//   FUGGOSEG_OLVAS=n   read returns at most 1000 bytes per call, and fails
//                      with EIO once n bytes have been read;
//   FUGGOSEG_MMAP=n    mmap of more than n bytes fails with ENOMEM.
#include <dlfcn.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

// -1 when not set.
long long Hatar(const char* nev) {
  const char* s = std::getenv(nev);
  return s != nullptr && *s != '\0' ? std::strtoll(s, nullptr, 10) : -1;
}

template <typename F>
F Valodi(const char* nev) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, nev));
}

long long olvasva = 0;

}  // namespace

extern "C" {

ssize_t write(int fd, const void* p, size_t n) {
  static const auto valodi = Valodi<ssize_t (*)(int, const void*, size_t)>("write");
  static const long long hatar = Hatar("FUGGOSEG_IRAS");
  if (fd >= 3 && hatar > 0) n = std::min<size_t>(n, static_cast<size_t>(hatar));
  return valodi(fd, p, n);
}

ssize_t writev(int fd, const struct iovec* v, int db) {
  static const auto valodi = Valodi<ssize_t (*)(int, const struct iovec*, int)>("writev");
  static const long long hatar = Hatar("FUGGOSEG_IRAS");
  if (fd < 3 || hatar <= 0) return valodi(fd, v, db);
  // The first bytes of v, up to the limit.
  iovec resz[16];
  int k = 0;
  size_t marad = static_cast<size_t>(hatar);
  for (int i = 0; i < db && k < 16 && marad > 0; ++i) {
    if (v[i].iov_len == 0) continue;
    resz[k] = v[i];
    resz[k].iov_len = std::min(resz[k].iov_len, marad);
    marad -= resz[k].iov_len;
    ++k;
  }
  return k == 0 ? valodi(fd, v, db) : valodi(fd, resz, k);
}

ssize_t read(int fd, void* p, size_t n) {
  static const auto valodi = Valodi<ssize_t (*)(int, void*, size_t)>("read");
  static const long long hatar = Hatar("FUGGOSEG_OLVAS");
  if (fd < 3 || hatar < 0) return valodi(fd, p, n);
  if (olvasva >= hatar) {
    errno = EIO;
    return -1;
  }
  n = std::min<size_t>({n, 1000, static_cast<size_t>(hatar - olvasva)});
  const ssize_t r = valodi(fd, p, n);
  if (r > 0) olvasva += r;
  return r;
}

void* mmap(void* cim, size_t n, int vedelem, int jelzok, int fd, off_t hely) {
  static const auto valodi = Valodi<void* (*)(void*, size_t, int, int, int, off_t)>("mmap");
  static const long long hatar = Hatar("FUGGOSEG_MMAP");
  if (hatar >= 0 && n > static_cast<size_t>(hatar)) {
    errno = ENOMEM;
    return MAP_FAILED;
  }
  return valodi(cim, n, vedelem, jelzok, fd, hely);
}
}
