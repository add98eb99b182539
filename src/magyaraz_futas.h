// The whole run of fuggoseg-explain.
#ifndef FUGGOSEG_MAGYARAZ_FUTAS_H_
#define FUGGOSEG_MAGYARAZ_FUTAS_H_

#include <cstdio>

namespace fuggoseg {

// `fuggoseg-explain [--json] [--trace] [--dependencies TEACHER] [--]
// INPUT...`: writes the reports to descriptor `ki` and warnings and errors
// to `hiba`; returns the exit status: 0 preserving, 1 not, 2 usage errors
// and failures.
int Magyaraz(int argc, char** argv, int ki = 1, std::FILE* hiba = stderr);

}  // namespace fuggoseg

#endif  // FUGGOSEG_MAGYARAZ_FUTAS_H_
