// How the report of fuggoseg-explain writes names: lists cut after about a
// screen line, sets, dependencies and keys in the text; arrays of names in
// the JSON. Shared by the report's sections.
#ifndef FUGGOSEG_JELENTES_IRAS_H_
#define FUGGOSEG_JELENTES_IRAS_H_

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "feladat.h"

namespace fuggoseg::iras {

// The rare quoted name, out of line.
void IdezveHozza(std::string& ki, std::string_view nev);

// About one screen line: longer lists are cut in the text.
constexpr size_t kSor = 60;

// Appends without temporaries: the text report is written per dependency.
inline void Tag(std::string& s, std::string_view t) { s.append(t.data(), t.size()); }
inline void Tag(std::string& s, char c) { s.push_back(c); }
inline void Tag(std::string& s, size_t n) {
  char b[24];
  const auto v = std::to_chars(b, b + sizeof b, n);
  s.append(b, v.ptr);
}
template <typename... T>
void Fuz(std::string& s, const T&... t) {
  (Tag(s, t), ...);
}

// A name as Szovegben shows it, appended: most names need no quotes, and
// the report writes one per name of every list.
inline constexpr std::array<bool, 256> kIdezendo = [] {
  std::array<bool, 256> t{};
  for (size_t c = 0; c <= ' '; ++c) t[c] = true;
  t[0x7f] = t['\''] = t['\\'] = true;
  return t;
}();
inline void Nev(std::string& ki, std::string_view nev) {
  bool idez = nev.empty();
  for (const char ch : nev)
    if (kIdezendo[static_cast<unsigned char>(ch)]) {
      idez = true;
      break;
    }
  if (idez)
    IdezveHozza(ki, nev);
  else
    ki.append(nev.data(), nev.size());
}

// A count with thousands separators.
std::string Szam(size_t n);

// Names joined by commas; when `vag`, cut after about a screen line.
// Names as the text shows them, or, `nyers`, byte for byte as an input
// line holds them. Returns how many names it wrote before the cut (all
// when it made none). `utana` more names follow e in the list, unread:
// only a cut list may leave some (kVagasNevek names always reach the cut).
size_t Nevsor(std::string& ki, const Feladat& f, const Id* b, const Id* e, bool vag,
              bool nyers = false, size_t utana = 0);

// A list cut by Nevsor is cut by the time it has looked at this many of
// its names: each after the first adds a comma at least.
constexpr size_t kVagasNevek = kSor + 3;

// {names}, as Nevsor writes them.
void Halmaz(std::string& ki, const Feladat& f, const Id* b, const Id* e, bool vag);
void Halmaz(std::string& ki, const Feladat& f, const std::vector<Id>& v, bool vag);

// X->A, the left side cut as Nevsor cuts it.
void Fuggoseg(std::string& ki, const Feladat& f, const Feladat::Fugg& d);

// Keys, or other sets of names, joined by "; ", cut after about a screen
// line with a count: n of them, the i-th from `kulcs(i)` as a pair of
// pointers (the keys of a projection lie in one shared array).
template <typename Kulcs>
void Kulcsok(std::string& ki, const Feladat& f, size_t n, Kulcs&& kulcs) {
  const size_t kezd = ki.size();
  for (size_t i = 0; i < n; ++i) {
    if (ki.size() - kezd > kSor && n - i > 1) {
      ki += "; … and " + Szam(n - i) + " more";
      return;
    }
    if (i != 0) ki += "; ";
    const auto [b, e] = kulcs(i);
    Nevsor(ki, f, b, e, true);
    if (b == e) ki += "(none)";
  }
}
void Kulcsok(std::string& ki, const Feladat& f, const std::vector<std::vector<Id>>& k);

// JSON: an array of names, and an array of such arrays.
void JsonNevek(std::string& s, const Feladat& f, const Id* b, const Id* e);
template <typename Kulcs>
void JsonKulcsok(std::string& s, const Feladat& f, size_t n, Kulcs&& kulcs) {
  s += '[';
  for (size_t i = 0; i < n; ++i) {
    if (i != 0) s += ',';
    const auto [b, e] = kulcs(i);
    JsonNevek(s, f, b, e);
  }
  s += ']';
}
void JsonKulcsok(std::string& s, const Feladat& f, const std::vector<std::vector<Id>>& k);

}  // namespace fuggoseg::iras

#endif  // FUGGOSEG_JELENTES_IRAS_H_
