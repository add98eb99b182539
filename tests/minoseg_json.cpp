// Writes, one per line, the JSON members of MinosegJson for random small
// inputs whose names are arbitrary bytes, inside an object that also lists
// the input's names; minoseg_json.py parses them.
#include <cstdio>
#include <random>
#include <string>

#include "jelentes_minoseg.h"
#include "json.h"
#include "minoseg.h"

// Draws 2,000 inputs from one fixed seed: the names come first, because sub-schemas and lines
// refer to them by index, and each finished object goes out in one write.
int main() {
  std::mt19937 g(515);
  auto egesz = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
  // NUL needs the count constructor, as a string made from its literal would be empty.
  const std::string bajtok[] = {
      "A",    "\"",       "\\",           std::string(1, '\0'), "\x1f",
      "\xff", "\xc3\xa9", "\xed\xa0\x80", "\xf0\x9f\x98\x80",   "\xe2\x80",
      "/",    "\x7f"};
  for (int eset = 0; eset < 2000; ++eset) {
    fuggoseg::Feladat f;
    const int nevDb = egesz(1, 6);
    for (int i = 0; i < nevDb; ++i) {
      // The leading index keeps names distinct, since no entry of bajtok holds a digit.
      std::string n = std::to_string(i);
      for (int j = egesz(0, 3); j > 0; --j) n += bajtok[egesz(0, 11)];
      f.nevek.push_back(n);
    }
    auto nev = [&] { return static_cast<fuggoseg::Id>(egesz(0, nevDb - 1)); };
    for (int i = egesz(0, 4); i > 0; --i) {
      fuggoseg::Feladat::Reszsema r{f.reszsemak.size() + 1, {}};
      for (int j = egesz(1, 4); j > 0; --j) r.nevek.push_back(nev());
      f.reszsemak.push_back(r);
    }
    for (int i = egesz(0, 6); i > 0; --i) {
      fuggoseg::Feladat::Sor s{0, {}};
      for (int j = egesz(0, 3); j > 0; --j) s.bal.push_back(nev());
      const auto sor = static_cast<fuggoseg::Id>(f.sorok.size());
      f.sorok.push_back(s);
      // One or two dependencies share the line's whole left side; with no names drawn for it,
      // their length is 0 and the left side is empty.
      for (int j = egesz(1, 2); j > 0; --j)
        f.F.push_back({sor, static_cast<fuggoseg::Id>(s.bal.size()), nev()});
    }
    std::string ki = "{\"names\":[";
    for (size_t i = 0; i < f.nevek.size(); ++i) {
      if (i) ki += ",";
      fuggoseg::JsonSzoveg(ki, f.nevek[i]);
    }
    ki += "],\"subschemas\":" + std::to_string(f.reszsemak.size());
    // The members appended here begin with a comma, so none follows the count.
    fuggoseg::MinosegJson(f, fuggoseg::Minosit(f), ki);
    ki += "}\n";
    if (std::fwrite(ki.data(), 1, ki.size(), stdout) != ki.size()) return 1;
  }
  // Buffered output may fail only when flushed.
  return std::fflush(stdout) == 0 ? 0 : 1;
}
