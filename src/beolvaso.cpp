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
  Puffer puffer;
  std::string_view sor;
  bool kimerult = false;
  size_t sorszam = 0;
  auto olvas = [&] {
    // Once a read has met the end of the input, reads fail and leave the
    // line as it was; the echo repeats it.
    if (!kimerult) {
      ++sorszam;
      puffer.Urit();
      if (!be.Sor(puffer, sor))
        kimerult = true;
      else if (!sor.empty() && sor.back() == '\r')
        sor.remove_suffix(1);  // a Windows line end
    }
    fogado.Visszhang(sor);
  };
  olvas();
  while (!sor.empty() && !kimerult) {
    fogado.Reszsema(sor, sorszam);
    olvas();
  }
  fogado.SzakaszVege(1, sor, sorszam, kimerult);
  olvas();
  while (!sor.empty() && !kimerult) {
    fogado.Fuggosegsor(sor, sorszam);
    olvas();
  }
  fogado.SzakaszVege(2, sor, sorszam, kimerult);
}

}  // namespace fuggoseg
