/*
 * Appends names, lists, sets and keys to a string the caller owns, for the text and the JSON
 * report. The text forms end up in Nevsor, which quotes names and cuts long lists; the JSON forms
 * never cut. The overloads that take vectors only hand pointer pairs to the templates in the
 * header, so the keys must outlive the call.
 */
#include "jelentes_iras.h"

#include <utility>

#include "json.h"
#include "kiiras.h"

namespace fuggoseg::iras {

void IdezveHozza(std::string& ki, std::string_view nev) { ki += Idezve(nev); }

// Commas go in from the right, so the positions still to come do not shift: 1234567 becomes
// 1234,567 and then 1,234,567.
std::string Szam(size_t n) {
  std::string s = std::to_string(n);
  for (size_t i = s.size(); i > 3; i -= 3) s.insert(i - 3, ",");
  return s;
}

size_t Nevsor(std::string& ki, const Feladat& f, const Id* b, const Id* e, bool vag, bool nyers,
              size_t utana) {
  const size_t kezd = ki.size();
  for (const Id* p = b; p != e; ++p) {
    const size_t tobb = static_cast<size_t>(e - p) + utana;
    // The width counts only what this list added. The last name is written even past the limit, so
    // a cut stands for two names or more.
    if (vag && ki.size() - kezd > kSor && tobb > 1) {
      Fuz(ki, ", … and ", Szam(tobb), " more");
      return static_cast<size_t>(p - b);
    }
    if (p != b) ki += ',';
    if (nyers)
      ki += f.nevek[*p];
    else
      Nev(ki, f.nevek[*p]);
  }
  return static_cast<size_t>(e - b);
}

void Halmaz(std::string& ki, const Feladat& f, const Id* b, const Id* e, bool vag) {
  ki += '{';
  Nevsor(ki, f, b, e, vag);
  ki += '}';
}

void Halmaz(std::string& ki, const Feladat& f, const std::vector<Id>& v, bool vag) {
  Halmaz(ki, f, v.data(), v.data() + v.size(), vag);
}

void Fuggoseg(std::string& ki, const Feladat& f, const Feladat::Fugg& d) {
  Nevsor(ki, f, f.BalEleje(d), f.BalVege(d), true);
  ki += "->";
  Nev(ki, f.nevek[d.jobb]);
}

void Kulcsok(std::string& ki, const Feladat& f, const std::vector<std::vector<Id>>& k) {
  Kulcsok(ki, f, k.size(), [&](size_t i) {
    return std::pair<const Id*, const Id*>(k[i].data(), k[i].data() + k[i].size());
  });
}

void JsonNevek(std::string& s, const Feladat& f, const Id* b, const Id* e) {
  s += '[';
  for (const Id* p = b; p != e; ++p) {
    if (p != b) s += ',';
    JsonSzoveg(s, f.nevek[*p]);
  }
  s += ']';
}

void JsonKulcsok(std::string& s, const Feladat& f, const std::vector<std::vector<Id>>& k) {
  JsonKulcsok(s, f, k.size(), [&](size_t i) {
    return std::pair<const Id*, const Id*>(k[i].data(), k[i].data() + k[i].size());
  });
}

}  // namespace fuggoseg::iras
