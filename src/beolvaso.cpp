#include "beolvaso.h"

std::vector<std::string> Attribs(const std::string& sor) {
  std::vector<std::string> eredmeny;
  fuggoseg::BontAttribs(sor, [&](std::string_view n) { eredmeny.emplace_back(n); });
  return eredmeny;
}

std::vector<fugg> Fs(const std::string& sor) {
  std::vector<fugg> eredmeny;
  fugg w;
  fuggoseg::BontFs(
      sor, [&](std::string_view n) { w.bal.emplace_back(n); },
      [&](std::string_view n) {
        w.jobb = n;
        eredmeny.push_back(w);
      });
  return eredmeny;
}

namespace fuggoseg {

void Beolvas(Olvaso& be, Fogado& fogado) {
  Puffer sor;
  bool kimerult = false;
  size_t sorszam = 0;
  auto olvas = [&] {
    // Once a read has met the end of the input, reads fail and leave the
    // buffer as it was; the echo repeats it.
    if (!kimerult) {
      ++sorszam;
      sor.Urit();
      if (!be.Sor(sor))
        kimerult = true;
      else if (!sor.Ures() && sor.Utolso() == '\r')
        sor.LevagUtolso();  // a Windows line end
    }
    fogado.Visszhang(sor.Nezet());
  };
  olvas();
  while (!sor.Ures() && !kimerult) {
    fogado.Reszsema(sor.Nezet(), sorszam);
    olvas();
  }
  fogado.SzakaszVege(1, sor.Nezet(), sorszam, kimerult);
  olvas();
  while (!sor.Ures() && !kimerult) {
    fogado.Fuggosegsor(sor.Nezet(), sorszam);
    olvas();
  }
  fogado.SzakaszVege(2, sor.Nezet(), sorszam, kimerult);
}

}  // namespace fuggoseg
