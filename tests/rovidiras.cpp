// Preloaded into the tool by the I/O tests: write and writev take at most
// a few bytes per call, so that every write is partial, deterministically.
//
// FUGGOSEG_ROVID is a comma-separated list of byte limits, used in turn,
// call after call (e.g. "1000", or "1,7,65536"). Standard error (fd 2) is
// left alone. When FUGGOSEG_ROVID_NAPLO names a file, the number of calls
// that were cut short is written there at exit, so that a test can tell
// that the shim was in effect.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kMaxHatar = 64;
size_t hatarok[kMaxHatar];
size_t hatarDb = 0;
size_t hivas = 0;
size_t rovidDb = 0;

using Write = ssize_t (*)(int, const void*, size_t);
using Writev = ssize_t (*)(int, const iovec*, int);

Write EredetiWrite() {
  static const Write f = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
  return f;
}

Writev EredetiWritev() {
  static const Writev f = reinterpret_cast<Writev>(dlsym(RTLD_NEXT, "writev"));
  return f;
}

__attribute__((constructor)) void Beallit() {
  const char* s = std::getenv("FUGGOSEG_ROVID");
  while (s != nullptr && *s != '\0' && hatarDb < kMaxHatar) {
    char* vege = nullptr;
    const unsigned long n = std::strtoul(s, &vege, 10);
    if (vege == s) break;
    if (n > 0) hatarok[hatarDb++] = n;
    s = *vege == ',' ? vege + 1 : vege;
  }
}

__attribute__((destructor)) void Naplo() {
  const char* ut = std::getenv("FUGGOSEG_ROVID_NAPLO");
  if (ut == nullptr) return;
  char szoveg[32];
  size_t n = 0;
  size_t x = rovidDb;
  char forditva[32];
  do {
    forditva[n++] = static_cast<char>('0' + x % 10);
    x /= 10;
  } while (x != 0);
  for (size_t i = 0; i < n; ++i) szoveg[i] = forditva[n - 1 - i];
  const int fd = ::open(ut, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  (void)EredetiWrite()(fd, szoveg, n);
  (void)::close(fd);
}

// The limit for this call, or 0 for none.
size_t Hatar(int fd) {
  if (fd == 2 || hatarDb == 0) return 0;
  return hatarok[hivas++ % hatarDb];
}

}  // namespace

extern "C" ssize_t write(int fd, const void* p, size_t n) {
  const size_t h = Hatar(fd);
  if (h != 0 && n > h) {
    ++rovidDb;
    n = h;
  }
  return EredetiWrite()(fd, p, n);
}

extern "C" ssize_t writev(int fd, const iovec* v, int db) {
  const size_t h = Hatar(fd);
  size_t osszes = 0;
  for (int i = 0; i < db; ++i) osszes += v[i].iov_len;
  if (h == 0 || osszes <= h) return EredetiWritev()(fd, v, db);
  ++rovidDb;
  // The first h bytes of the vector, cut inside an element if need be.
  iovec vago[kMaxHatar];
  int k = 0;
  for (size_t marad = h; k < db && k < static_cast<int>(kMaxHatar) && marad > 0; ++k) {
    vago[k] = v[k];
    if (vago[k].iov_len > marad) vago[k].iov_len = marad;
    marad -= vago[k].iov_len;
  }
  return EredetiWritev()(fd, vago, k);
}
