#include "lezaro.h"

#include <algorithm>

namespace fuggoseg {

std::string Ezresekkel(uint64_t n) {
  std::string s = std::to_string(n);
  for (size_t i = s.size(); i > 3; i -= 3) s.insert(i - 3, 1, ',');
  return s;
}

Fuggosegek Fuggosegei(const Feladat& f) {
  Fuggosegek d;
  std::vector<Id> jel(f.nevek.size(), kNincs);
  for (size_t i = 0; i < f.F.size(); ++i) {
    const Feladat::Fugg& g = f.F[i];
    const size_t eleje = d.bal.size();
    bool trivialis = false;
    for (const Id* p = f.BalEleje(g); p != f.BalVege(g); ++p) {
      if (*p == g.jobb) trivialis = true;
      if (jel[*p] != i) {
        jel[*p] = static_cast<Id>(i);
        d.bal.push_back(*p);
      }
    }
    if (trivialis) {
      d.bal.resize(eleje);
      continue;
    }
    d.jobb.push_back(g.jobb);
    d.balKezd.push_back(Meret32(d.bal.size()));
  }
  d.index.Epit(f.nevek.size(), [&](auto&& par) {
    for (size_t j = 0; j < d.Db(); ++j)
      for (const Id* p = d.BalEleje(j); p != d.BalVege(j); ++p) par(*p, static_cast<Id>(j));
  });
  return d;
}

// Tarjan's algorithm without recursion: components come out sinks first,
// so their order of completion is a level.
std::vector<uint32_t> Szintek(const Fuggosegek& d, size_t nevDb) {
  std::vector<uint32_t> szint(nevDb, 0), sorszam(nevDb, 0), also(nevDb, 0);
  std::vector<uint8_t> veremben(nevDb, 0);
  std::vector<Id> verem;
  std::vector<std::pair<Id, Id>> ut;  // name, next entry of its index
  uint32_t kov = 0, komponens = 0;
  for (size_t s = 0; s < nevDb; ++s) {
    if (sorszam[s] != 0) continue;
    auto belep = [&](Id x) {
      sorszam[x] = also[x] = ++kov;
      verem.push_back(x);
      veremben[x] = 1;
      ut.emplace_back(x, d.index.kezd[x]);
    };
    belep(static_cast<Id>(s));
    while (!ut.empty()) {
      auto& [x, e] = ut.back();
      if (e < d.index.kezd[x + 1]) {
        const Id y = d.jobb[d.index.elemek[e++]];
        if (sorszam[y] == 0)
          belep(y);
        else if (veremben[y])
          also[x] = std::min(also[x], sorszam[y]);
        continue;
      }
      const Id v = x;
      ut.pop_back();
      if (!ut.empty()) also[ut.back().first] = std::min(also[ut.back().first], also[v]);
      if (also[v] != sorszam[v]) continue;
      Id w;
      do {
        w = verem.back();
        verem.pop_back();
        veremben[w] = 0;
        szint[w] = komponens;
      } while (w != v);
      ++komponens;
    }
  }
  return szint;
}

std::vector<Id> Kulonbozo(const std::vector<Id>& nevek, std::vector<uint32_t>& jel, uint32_t kor) {
  std::vector<Id> k;
  for (Id x : nevek)
    if (jel[x] != kor) {
      jel[x] = kor;
      k.push_back(x);
    }
  return k;
}

Lezaro::Lezaro(const Fuggosegek& d, size_t nevDb)
    : d_(d),
      alapBent_(nevDb),
      alapDb_(d.Db()),
      nevJel_(nevDb),
      fuggJel_(d.Db()),
      szamlalo_(d.Db()) {
  Alap({});
}

void Lezaro::Alap(const std::vector<Id>& alap) {
  std::fill(alapBent_.begin(), alapBent_.end(), 0);
  std::vector<Id> verem;
  auto be = [&](Id x) {
    if (!alapBent_[x]) {
      alapBent_[x] = 1;
      verem.push_back(x);
    }
  };
  for (size_t j = 0; j < d_.Db(); ++j) {
    alapDb_[j] = d_.balKezd[j + 1] - d_.balKezd[j];
    if (alapDb_[j] == 0) be(d_.jobb[j]);
  }
  for (Id x : alap) be(x);
  while (!verem.empty()) {
    const Id x = verem.back();
    verem.pop_back();
    for (const Id* p = d_.index.Eleje(x); p != d_.index.Vege(x); ++p)
      if (--alapDb_[*p] == 0) be(d_.jobb[*p]);
  }
}

void Lezaro::AlapBovit(Id nev) {
  if (alapBent_[nev]) return;
  std::vector<Id> verem{nev};
  alapBent_[nev] = 1;
  while (!verem.empty()) {
    const Id x = verem.back();
    verem.pop_back();
    munka_ += d_.index.Hossz(x);
    for (const Id* p = d_.index.Eleje(x); p != d_.index.Vege(x); ++p)
      if (--alapDb_[*p] == 0 && !alapBent_[d_.jobb[*p]]) {
        alapBent_[d_.jobb[*p]] = 1;
        verem.push_back(d_.jobb[*p]);
      }
  }
}

}  // namespace fuggoseg
