// Threads as the engine and the input's pipeline start them, and pieces of
// work run side by side on them.
#ifndef FUGGOSEG_SZAL_H_
#define FUGGOSEG_SZAL_H_

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "memoria.h"

namespace fuggoseg {

// Starts fut(adat) in a thread with a small stack: the threads here only
// walk arrays, and a default stack would be the largest single piece of
// memory of a small run. False when no thread can be had.
bool SzalInditas(pthread_t& szal, void* (*fut)(void*), void* adat);

// The processors this process may run on.
size_t Processzorok();

// Runs f(0) .. f(db - 1), which share nothing that any of them writes, each
// in a thread of its own where one can be had. Rethrows what the first of
// them to throw, in their order, threw.
template <typename F>
void Mind(size_t db, F&& f) {
  struct Munka {
    F* f;
    size_t t;
    std::exception_ptr hiba;
    static void* Fut(void* p) {
      Munka& m = *static_cast<Munka*>(p);
      try {
        (*m.f)(m.t);
      } catch (...) {
        m.hiba = std::current_exception();
      }
      return nullptr;
    }
  };
  Vektor<Munka> munkak(db, Munka{&f, 0, nullptr});
  Vektor<pthread_t> szalak(db);
  Vektor<uint8_t> fut(db, 0);
  const bool tobb = Processzorok() >= 2;
  for (size_t t = 1; t < db; ++t) {
    munkak[t].t = t;
    fut[t] = tobb && SzalInditas(szalak[t], &Munka::Fut, &munkak[t]);
  }
  Munka::Fut(&munkak[0]);
  for (size_t t = 1; t < db; ++t) {
    if (fut[t])
      ::pthread_join(szalak[t], nullptr);
    else
      Munka::Fut(&munkak[t]);
  }
  for (const Munka& m : munkak)
    if (m.hiba) std::rethrow_exception(m.hiba);
}

// The processors that the pieces of one pass of the decision are shared
// among, at most.
constexpr size_t kDarabSzalak = 8;

// f(0) .. f(db - 1) on up to kDarabSzalak processors, a piece at a time,
// so that a slow processor holds up no more than one of them.
template <typename F>
void Darabonkent(size_t db, F f) {
  std::atomic<size_t> kov{0};
  Mind(std::min({kDarabSzalak, db, Processzorok()}), [&](size_t) {
    for (size_t d; (d = kov.fetch_add(1, std::memory_order_relaxed)) < db;) f(d);
  });
}

}  // namespace fuggoseg

#endif  // FUGGOSEG_SZAL_H_
