// The whole run of the command-line tool.
#ifndef FUGGOSEG_FUTAS_H_
#define FUGGOSEG_FUTAS_H_

#include "beolvaso.h"

namespace fuggoseg {

// `fuggoseg INPUT OUTPUT`: returns the exit status; reports errors on
// stderr and writes nothing else to the console.
int Futtat(int argc, char** argv);

}  // namespace fuggoseg

#endif  // FUGGOSEG_FUTAS_H_
