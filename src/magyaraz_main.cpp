// fuggoseg-explain [--json] [--trace] [--dependencies TEACHER] [--] INPUT...:
// tells for every dependency whether each INPUT's decomposition keeps it,
// and why.
#include "magyaraz_futas.h"

int main(int argc, char** argv) { return fuggoseg::Magyaraz(argc, argv); }
