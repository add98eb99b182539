// Threads as the engine and the input's pipeline start them.
#ifndef FUGGOSEG_SZAL_H_
#define FUGGOSEG_SZAL_H_

#include <pthread.h>

#include <cstddef>

namespace fuggoseg {

// Starts fut(adat) in a thread with a small stack: the threads here only
// walk arrays, and a default stack would be the largest single piece of
// memory of a small run. False when no thread can be had.
bool SzalInditas(pthread_t& szal, void* (*fut)(void*), void* adat);

// The processors this process may run on.
size_t Processzorok();

}  // namespace fuggoseg

#endif  // FUGGOSEG_SZAL_H_
