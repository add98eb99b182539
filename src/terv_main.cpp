// fuggoseg-design [--json] 3nf|bcnf [--] INPUT: a new design of INPUT's
// relation schema, as an input file of the other two programs.
#include "terv_futas.h"

int main(int argc, char** argv) { return fuggoseg::Tervez(argc, argv); }
