// The line parsers and the whole run of the command-line tool.
#ifndef FUGGOSEG_FUTAS_H_
#define FUGGOSEG_FUTAS_H_

#include <string>
#include <vector>

#include "fuggv.h"

// One decomposition line: the names between commas, every other byte kept.
std::vector<std::string> Attribs(const std::string& sor);

// One dependency line: left-side names, "->", right-side names, one fugg
// per right-side name. Lines that break this form are read by the same
// rules, so every line yields at least one fugg.
std::vector<fugg> Fs(const std::string& sor);

namespace fuggoseg {

// `fuggoseg INPUT OUTPUT`: returns the exit status; reports errors on
// stderr and writes nothing else to the console.
int Futtat(int argc, char** argv);

}  // namespace fuggoseg

#endif  // FUGGOSEG_FUTAS_H_
