// fuggoseg INPUT OUTPUT: reads a decomposition and a dependency list,
// echoes every line read to OUTPUT, then writes whether the decomposition
// preserves the dependencies.
#include "futas.h"

int main(int argc, char** argv) { return fuggoseg::Futtat(argc, argv); }
