// The whole run of fuggoseg-design.
#ifndef FUGGOSEG_TERV_FUTAS_H_
#define FUGGOSEG_TERV_FUTAS_H_

#include <cstdio>

namespace fuggoseg {

// `fuggoseg-design [--json] 3nf|bcnf [--] INPUT`: writes the design to
// descriptor `ki` (an input file, or with --json one JSON document), and
// warnings, notes of lost dependencies and errors to `hiba`; returns the
// exit status: 0 when the design was written, 2 on a usage or I/O error.
int Tervez(int argc, char** argv, int ki = 1, std::FILE* hiba = stderr);

}  // namespace fuggoseg

#endif  // FUGGOSEG_TERV_FUTAS_H_
