// The teacher's dependencies: `fuggoseg-explain --dependencies TEACHER`
// tests each student's decomposition against the dependency list of one
// file, and compares a student's own dependency section with it.
#ifndef FUGGOSEG_TANAR_H_
#define FUGGOSEG_TANAR_H_

#include <string>
#include <vector>

#include "feladat.h"

namespace fuggoseg {

// The teacher's file as read. Its decomposition section, if it has one, is
// not used: the file of an exercise may serve as it is.
struct Tanar {
  std::string ut;  // the path as given
  Feladat feladat;
  // The warnings about the file itself, to be said once; a name that is in
  // none of its own sub-schemas is no slip here.
  std::vector<Figyelmeztetes> figyelmeztetesek;
};

// Reads the teacher's file `ut` ("-" for standard input). Throws IoHiba
// when it cannot be read.
Tanar TanarOlvas(const char* ut);

// Gives the student's input `diak`, as read with its warnings `figy`, the
// teacher's dependency list in place of its own. The warnings about its own
// dependency section go; when that section is not empty and is not the
// teacher's list, one warning says how it differs; and the names of the
// teacher's dependencies that none of its sub-schemas holds are warned
// about on the teacher's lines.
void Atvesz(const Tanar& tanar, Feladat& diak, std::vector<Figyelmeztetes>& figy);

}  // namespace fuggoseg

#endif  // FUGGOSEG_TANAR_H_
