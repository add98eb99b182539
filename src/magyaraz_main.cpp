// fuggoseg-explain [--json] [--trace] [--] INPUT: tells for every
// dependency of INPUT whether the decomposition keeps it, and why.
#include "magyaraz_futas.h"

int main(int argc, char** argv) { return fuggoseg::Magyaraz(argc, argv); }
