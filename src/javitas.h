// The repair of a decomposition that loses dependencies: the sub-schemas
// that hold the lost ones whole.
#ifndef FUGGOSEG_JAVITAS_H_
#define FUGGOSEG_JAVITAS_H_

#include <vector>

#include "feladat.h"
#include "magyarazat.h"

namespace fuggoseg {

// One sub-schema per distinct left side (as a set) of the lost
// dependencies, in the order of the first lost one: that left side's names
// in its order, then the lost right sides, every name once.
Listak Javitas(const Feladat& f, const std::vector<Magyarazat::Dontes>& dontesek);

}  // namespace fuggoseg

#endif  // FUGGOSEG_JAVITAS_H_
