#include "szal.h"

#include <sched.h>

namespace fuggoseg {

bool SzalInditas(pthread_t& szal, void* (*fut)(void*), void* adat) {
  pthread_attr_t attr;
  if (::pthread_attr_init(&attr) != 0) return false;
  const bool ok = ::pthread_attr_setstacksize(&attr, size_t{1} << 18) == 0 &&
                  ::pthread_create(&szal, &attr, fut, adat) == 0;
  (void)::pthread_attr_destroy(&attr);
  return ok;
}

size_t Processzorok() {
#ifdef __EMSCRIPTEN__
  // Built without threads: a page opened as a file cannot have the shared
  // memory they need.
  return 1;
#else
  cpu_set_t cpuk;
  if (::sched_getaffinity(0, sizeof cpuk, &cpuk) != 0) return 2;
  return static_cast<size_t>(CPU_COUNT(&cpuk));
#endif
}

}  // namespace fuggoseg
