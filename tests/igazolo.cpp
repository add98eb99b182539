/*
 * Checks a JSON explanation of a decomposition against the input it was made from, recomputing
 * what it claims by plain, slow methods. Igazol parses the document with the reader below, gets
 * the sub-schemas and dependencies from the reference model, and goes through the sections in
 * turn: names, derivations and closed sets, counts, join, keys and normal forms, minimal cover,
 * repair. Each checker returns an empty string when its part holds, or else the first thing wrong,
 * which ends the run. The order counts, because later checkers index arrays whose presence and
 * length earlier ones have established. Searches over all subsets run only for at most
 * kKisReszsema names.
 */
#include "igazolo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "referencia.h"

namespace teszt {

// Searches in document order, so of two members with the same name the first counts. The pointer
// leads into this object and lasts only as long as tagok is unchanged; nullptr means absent, and
// Nevek, Egesz and Szoveges accept that as a plain no.
const Json* Json::Tag(const std::string& nev) const {
  for (const auto& t : tagok)
    if (t.first == nev) return &t.second;
  return nullptr;
}

namespace {

// Whether the bytes are valid UTF-8: no overlong forms, no surrogates,
// nothing past U+10FFFF.
bool Utf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    size_t n;
    uint32_t k;
    if (b < 0x80) {
      ++i;
      continue;
    }
    // The lead byte gives the length and the first payload bits. For C3 A1, n is 2 and k starts as
    // 3; the second byte then adds six bits, (3 << 6) | 0x21 = 0xE1.
    if ((b & 0xE0) == 0xC0) {
      n = 2;
      k = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      n = 3;
      k = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      n = 4;
      k = b & 0x07;
    } else {
      // A continuation byte in lead position, or a lead byte of F8 and above.
      return false;
    }
    // Must come before the loop, which reads up to s[i + n - 1].
    if (i + n > s.size()) return false;
    for (size_t j = 1; j < n; ++j) {
      const auto c = static_cast<unsigned char>(s[i + j]);
      if ((c & 0xC0) != 0x80) return false;
      k = (k << 6) | (c & 0x3F);
    }
    // The smallest code point that needs n bytes, indexed by n; anything below it is an overlong
    // form. C0 80 decodes to 0, under the 0x80 of two bytes, and is refused.
    const uint32_t also[] = {0, 0, 0x80, 0x800, 0x10000};
    if (k < also[n] || k > 0x10FFFF || (k >= 0xD800 && k <= 0xDFFF)) return false;
    i += n;
  }
  return true;
}

// Appends k in the shortest form: 0x1F600 becomes F0 9F 98 80. It does not test k itself; Szoveg
// filters surrogates out beforehand, and the largest pair gives exactly 0x10FFFF.
void Utf8Ir(std::string& ki, uint32_t k) {
  if (k < 0x80) {
    ki.push_back(static_cast<char>(k));
  } else if (k < 0x800) {
    ki.push_back(static_cast<char>(0xC0 | (k >> 6)));
    ki.push_back(static_cast<char>(0x80 | (k & 0x3F)));
  } else if (k < 0x10000) {
    ki.push_back(static_cast<char>(0xE0 | (k >> 12)));
    ki.push_back(static_cast<char>(0x80 | ((k >> 6) & 0x3F)));
    ki.push_back(static_cast<char>(0x80 | (k & 0x3F)));
  } else {
    ki.push_back(static_cast<char>(0xF0 | (k >> 18)));
    ki.push_back(static_cast<char>(0x80 | ((k >> 12) & 0x3F)));
    ki.push_back(static_cast<char>(0x80 | ((k >> 6) & 0x3F)));
    ki.push_back(static_cast<char>(0x80 | (k & 0x3F)));
  }
}

// A recursive-descent reader with i_ at the next unread byte. Its reading methods return false
// once Hiba has noted the trouble, and callers pass that up at once. It keeps a reference to the
// text, which must outlive it, and i_ is never reset, so one object reads one document.
class Olvaso {
 public:
  explicit Olvaso(const std::string& s) : s_(s) {}

  // The whole text is tested as UTF-8 first, which lets Szoveg copy high bytes without decoding
  // them. Ertek expects to stand on the first byte of a value, hence the skip before it; after it,
  // only white space may remain.
  bool Dokumentum(Json& ki) {
    if (!Utf8(s_)) return Hiba("not valid UTF-8");
    Ures();
    if (!Ertek(ki, 0)) return false;
    Ures();
    return i_ == s_.size() || Hiba("text after the document");
  }
  std::string hiba;

 private:
  // Keeps the first message only, the one nearest the cause, and returns false so that a caller
  // can report and leave in one statement.
  bool Hiba(const std::string& mi) {
    if (hiba.empty()) hiba = mi + " at byte " + std::to_string(i_);
    return false;
  }
  void Ures() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\t' || s_[i_] == '\r'))
      ++i_;
  }
  // Near the end of the text compare sees a shorter piece and reports a difference, so a cut-off
  // "tru" is refused without reading past the end.
  bool Szo(const char* szo) {
    const std::string w(szo);
    if (s_.compare(i_, w.size(), w) != 0) return Hiba("bad literal");
    i_ += w.size();
    return true;
  }
  // Takes four hex digits of either case, four bits at a time: "00e1" gives 0xE1.
  bool Hex4(uint32_t& k) {
    if (i_ + 4 > s_.size()) return Hiba("short \\u escape");
    k = 0;
    for (int j = 0; j < 4; ++j) {
      const char c = s_[i_++];
      k <<= 4;
      if (c >= '0' && c <= '9')
        k |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        k |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        k |= static_cast<uint32_t>(c - 'A' + 10);
      else
        return Hiba("bad \\u escape");
    }
    return true;
  }
  // On entry i_ is at the opening quote, and on success just past the closing one. Characters are
  // appended to ki, so the caller passes an empty string.
  bool Szoveg(std::string& ki) {
    ++i_;  // the opening quote
    for (;;) {
      if (i_ >= s_.size()) return Hiba("unterminated string");
      const auto c = static_cast<unsigned char>(s_[i_++]);
      if (c == '"') return true;
      if (c < 0x20) return Hiba("raw control byte in a string");
      if (c != '\\') {
        ki.push_back(static_cast<char>(c));
        continue;
      }
      if (i_ >= s_.size()) return Hiba("unterminated escape");
      const char e = s_[i_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          ki.push_back(e);
          break;
        case 'b':
          ki.push_back('\b');
          break;
        case 'f':
          ki.push_back('\f');
          break;
        case 'n':
          ki.push_back('\n');
          break;
        case 'r':
          ki.push_back('\r');
          break;
        case 't':
          ki.push_back('\t');
          break;
        case 'u': {
          uint32_t k = 0;
          if (!Hex4(k)) return false;
          if (k >= 0xD800 && k <= 0xDBFF) {
            uint32_t m = 0;
            // A high surrogate means something only with a low one right after it, so the next two
            // bytes must begin another escape.
            if (s_.compare(i_, 2, "\\u") != 0) return Hiba("lone high surrogate");
            i_ += 2;
            if (!Hex4(m)) return false;
            if (m < 0xDC00 || m > 0xDFFF) return Hiba("bad surrogate pair");
            Utf8Ir(ki, 0x10000 + ((k - 0xD800) << 10) + (m - 0xDC00));
          } else if (k >= 0xDC80 && k <= 0xDCFF) {
            ki.push_back(static_cast<char>(k - 0xDC00));  // surrogateescape
          } else if (k >= 0xDC00 && k <= 0xDFFF) {
            return Hiba("lone low surrogate outside \\udc80..\\udcff");
          } else {
            Utf8Ir(ki, k);
          }
          break;
        }
        default:
          return Hiba("bad escape");
      }
    }
  }
  // Walks the JSON number grammar before converting, so strtod never sees forms that it would
  // accept and JSON does not, such as hexadecimal or "inf". A leading zero stands alone: of "01"
  // only the 0 is taken, and the caller then trips over the 1.
  bool Szam(double& ki) {
    const size_t kezd = i_;
    if (i_ < s_.size() && s_[i_] == '-') ++i_;
    // Consumes a run of digits and tells whether there was at least one, which is what refuses
    // "-", "1." and "1e".
    auto jegyek = [&] {
      const size_t k = i_;
      while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
      return i_ > k;
    };
    if (i_ < s_.size() && s_[i_] == '0')
      ++i_;
    else if (!jegyek())
      return Hiba("bad number");
    if (i_ < s_.size() && s_[i_] == '.') {
      ++i_;
      if (!jegyek()) return Hiba("bad fraction");
    }
    if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
      if (!jegyek()) return Hiba("bad exponent");
    }
    ki = std::strtod(s_.substr(kezd, i_ - kezd).c_str(), nullptr);
    return true;
  }
  // Chooses by the first byte and leaves i_ just past the value. The depth starts at 0 and grows
  // with each array or object, so the bound keeps a deeply nested document from using up the call
  // stack.
  bool Ertek(Json& ki, int melyseg) {
    if (melyseg > 64) return Hiba("too deep");
    if (i_ >= s_.size()) return Hiba("value expected");
    const char c = s_[i_];
    if (c == '{') {
      ki.tipus = Json::kObjektum;
      ++i_;
      Ures();
      // The empty object is settled here, because the loop demands a member each time round. That
      // is also what refuses a comma before the closing brace. Arrays below work the same way.
      if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
      for (;;) {
        Ures();
        if (i_ >= s_.size() || s_[i_] != '"') return Hiba("member name expected");
        std::string nev;
        if (!Szoveg(nev)) return false;
        Ures();
        if (i_ >= s_.size() || s_[i_] != ':') return Hiba("':' expected");
        ++i_;
        Ures();
        Json v;
        if (!Ertek(v, melyseg + 1)) return false;
        // Members are kept in order and repeated names are not refused; Tag then finds the first.
        ki.tagok.emplace_back(nev, std::move(v));
        Ures();
        if (i_ < s_.size() && s_[i_] == ',') {
          ++i_;
          continue;
        }
        if (i_ < s_.size() && s_[i_] == '}') return ++i_, true;
        return Hiba("',' or '}' expected");
      }
    }
    if (c == '[') {
      ki.tipus = Json::kTomb;
      ++i_;
      Ures();
      if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
      for (;;) {
        Ures();
        Json v;
        if (!Ertek(v, melyseg + 1)) return false;
        ki.elemek.push_back(std::move(v));
        Ures();
        if (i_ < s_.size() && s_[i_] == ',') {
          ++i_;
          continue;
        }
        if (i_ < s_.size() && s_[i_] == ']') return ++i_, true;
        return Hiba("',' or ']' expected");
      }
    }
    if (c == '"') {
      ki.tipus = Json::kSzoveg;
      return Szoveg(ki.szoveg);
    }
    // The comma operators set the type before the word is checked. If Szo fails, the half-filled
    // value is of no use, and the false it returns stops the reading.
    if (c == 't') return ki.tipus = Json::kBool, ki.logikai = true, Szo("true");
    if (c == 'f') return ki.tipus = Json::kBool, Szo("false");
    if (c == 'n') return Szo("null");
    // Whatever is left must be a number, so a stray byte in the place of a value is reported as a
    // bad number.
    ki.tipus = Json::kSzam;
    return Szam(ki.szam);
  }

  const std::string& s_;
  size_t i_ = 0;
};

using Lista = std::vector<std::string>;
using Halmaz = std::set<std::string>;

// The closure of X under F: passes over the list add right sides whose left side is already in,
// until a pass adds nothing. From A with B->C and A->B, the first pass adds B and the second C. A
// dependency with an empty left side fires at once. It ends because each repeated pass has added a
// new name.
Halmaz Lezaras(const std::vector<fugg>& F, Halmaz X) {
  for (bool valt = true; valt;) {
    valt = false;
    for (const fugg& f : F) {
      bool bent = true;
      for (const std::string& b : f.bal) bent = bent && X.count(b) != 0;
      if (bent && X.insert(f.jobb).second) valt = true;
    }
  }
  return X;
}

// R may name something twice; the set holds it once.
Halmaz Metszet(const Halmaz& Z, const Lista& R) {
  Halmaz m;
  for (const std::string& n : R)
    if (Z.count(n) != 0) m.insert(n);
  return m;
}

// What the chase reaches from X: the fixed point of Z := Z ∪ (cl(Z∩R) ∩ R).
Halmaz Hajsza(const std::vector<Lista>& D, const std::vector<fugg>& F, const Lista& X) {
  Halmaz Z(X.begin(), X.end());
  for (bool valt = true; valt;) {
    valt = false;
    // Z grows during the pass, so later names already profit from earlier ones. This changes the
    // number of passes, not the result, since a larger Z never yields less. With sub-schemas A,B
    // and B,C and the cycle A->B, B->C, C->A, starting from C adds B through the second and then A
    // through the first.
    for (const Lista& R : D)
      for (const std::string& n : R)
        if (Lezaras(F, Metszet(Z, R)).count(n) != 0 && Z.insert(n).second) valt = true;
  }
  return Z;
}

// Appends the strings to ki, so callers hand in an empty list. An absent member, a value of
// another type and an element that is not a string all give false; an empty array is a valid list
// of no names.
bool Nevek(const Json* j, Lista& ki) {
  if (j == nullptr || j->tipus != Json::kTomb) return false;
  for (const Json& e : j->elemek) {
    if (e.tipus != Json::kSzoveg) return false;
    ki.push_back(e.szoveg);
  }
  return true;
}

// False for an absent member, another type, a negative number or a fraction, so one call covers
// all of these for positions and line numbers. ki is set only on success, and the lower and upper
// bounds are left to the caller.
bool Egesz(const Json* j, size_t& ki) {
  if (j == nullptr || j->tipus != Json::kSzam || j->szam < 0 || j->szam != std::floor(j->szam))
    return false;
  ki = static_cast<size_t>(j->szam);
  return true;
}

// The chase of the tableau, plainly: a dense tableau over `oszlopok`, one
// row per sub-schema, 0 for the distinguished value, every pair of rows
// compared under every dependency until nothing changes.
using Tablo = std::vector<std::vector<size_t>>;

Tablo Sulyok(const std::vector<Lista>& D, const std::vector<fugg>& F, const Lista& oszlopok) {
  const size_t C = oszlopok.size();
  Tablo t(D.size(), std::vector<size_t>(C));
  // A cell outside its sub-schema gets a number of its own, never 0. With A,B and B,C over the
  // columns A, B, C, the rows start as 0 0 3 and 4 0 0. Under B->C they agree on B, so the 3
  // becomes 0 and the first row is distinguished everywhere.
  for (size_t i = 0; i < D.size(); ++i)
    for (size_t c = 0; c < C; ++c)
      t[i][c] = Metszet({oszlopok[c]}, D[i]).empty() ? 1 + i * C + c : 0;
  // Returns C for an unknown name, which is no valid column. The columns must therefore contain
  // every name of F, as those from Oszlopok do.
  auto oszlop = [&](const std::string& n) {
    for (size_t c = 0; c < C; ++c)
      if (oszlopok[c] == n) return c;
    return C;
  };
  for (bool valt = true; valt;) {
    valt = false;
    for (const fugg& f : F) {
      const size_t j = oszlop(f.jobb);
      for (size_t a = 0; a < t.size(); ++a)
        for (size_t b = a + 1; b < t.size(); ++b) {
          bool egyezik = true;
          for (const std::string& n : f.bal)
            egyezik = egyezik && t[a][oszlop(n)] == t[b][oszlop(n)];
          if (!egyezik || t[a][j] == t[b][j]) continue;
          // The smaller value stays, so the distinguished 0 wins over any other and is never
          // replaced.
          const size_t regi = std::max(t[a][j], t[b][j]), uj = std::min(t[a][j], t[b][j]);
          // Other rows may already share the value that goes, and must follow, or earlier
          // equalities would be lost. One column is enough, because a nonzero value occurs in one
          // column only. Each such step leaves fewer distinct values in it, so the chase ends.
          for (auto& sor : t)
            if (sor[j] == regi) sor[j] = uj;
          valt = true;
        }
    }
  }
  return t;
}

// U (the names of the sub-schemas, in order), then every other name F mentions.
Lista Oszlopok(const std::vector<Lista>& D, const std::vector<fugg>& F) {
  Lista o;
  Halmaz volt;
  // Keeps the first occurrence. Names found only in F need columns too, as A->X and X->B can join
  // two rows by way of an X that no sub-schema has.
  auto vesz = [&](const std::string& n) {
    if (volt.insert(n).second) o.push_back(n);
  };
  for (const Lista& R : D)
    for (const std::string& n : R) vesz(n);
  for (const fugg& f : F) {
    for (const std::string& n : f.bal) vesz(n);
    vesz(f.jobb);
  }
  return o;
}

// The rows distinguished on all of U, in the plain chase.
std::vector<size_t> MegkulonboztetettSorok(const std::vector<Lista>& D,
                                           const std::vector<fugg>& F) {
  Halmaz U;
  for (const Lista& R : D) U.insert(R.begin(), R.end());
  const Lista o = Oszlopok(D, F);
  const Tablo t = Sulyok(D, F, o);
  std::vector<size_t> ki;
  for (size_t i = 0; i < t.size(); ++i) {
    bool mind = true;
    // Columns outside U are passed over: they take part in the chase, but the join has no such
    // attribute. The positions returned count from 0, while the document's row numbers count from
    // 1.
    for (size_t c = 0; c < o.size(); ++c) mind = mind && (U.count(o[c]) == 0 || t[i][c] == 0);
    if (mind) ki.push_back(i);
  }
  return ki;
}

// Whether b lies within a, in that order of arguments; an empty b lies in everything. Calls of the
// form Tartalmaz(Lezaras(F, X), R) ask whether X is a superkey of R.
bool Tartalmaz(const Halmaz& a, const Halmaz& b) {
  for (const std::string& n : b)
    if (a.count(n) == 0) return false;
  return true;
}

// For the reasons that must go with a null or an omission: an empty one does not count.
bool Szoveges(const Json* j) {
  return j != nullptr && j->tipus == Json::kSzoveg && !j->szoveg.empty();
}

// The counterexample as a relation instance: F holds in it, row i equals
// the distinguished row on sub-schema i, and no row equals it on all of U.
std::string Ellenpelda(const Json& e, const std::vector<Lista>& D, const std::vector<fugg>& F) {
  Lista attr, kulonb;
  if (!Nevek(e.Tag("attributes"), attr)) return "counterexample: no \"attributes\"";
  if (!Nevek(e.Tag("distinguished"), kulonb) || kulonb.size() != attr.size())
    return "counterexample: no \"distinguished\" row over the attributes";
  const Json* sorok = e.Tag("rows");
  if (sorok == nullptr || sorok->tipus != Json::kTomb || sorok->elemek.size() != D.size())
    return "counterexample: not one row per sub-schema";
  std::vector<Lista> t;
  for (const Json& s : sorok->elemek) {
    Lista sor;
    if (!Nevek(&s, sor) || sor.size() != attr.size())
      return "counterexample: a row is not a value per attribute";
    t.push_back(sor);
  }
  // Once the names are known to be distinct and every name of D and F is found here, the lookups
  // with hol[...] below cannot insert a new entry, which would quietly point at column 0.
  std::map<std::string, size_t> hol;
  for (size_t c = 0; c < attr.size(); ++c)
    if (!hol.emplace(attr[c], c).second) return "counterexample: an attribute twice";
  for (const std::string& n : Oszlopok(D, F))
    if (hol.count(n) == 0) return "counterexample: attribute '" + n + "' missing";
  for (const fugg& f : F)
    for (size_t a = 0; a < t.size(); ++a)
      for (size_t b = a + 1; b < t.size(); ++b) {
        bool egyezik = true;
        for (const std::string& n : f.bal) egyezik = egyezik && t[a][hol[n]] == t[b][hol[n]];
        if (egyezik && t[a][hol[f.jobb]] != t[b][hol[f.jobb]])
          return "counterexample: rows " + std::to_string(a + 1) + " and " + std::to_string(b + 1) +
                 " violate " + ref::Kiir({f});
      }
  Halmaz U;
  for (size_t i = 0; i < D.size(); ++i) {
    for (const std::string& n : D[i]) {
      U.insert(n);
      if (t[i][hol[n]] != kulonb[hol[n]])
        return "counterexample: row " + std::to_string(i + 1) +
               " differs from the distinguished row on its sub-schema";
    }
  }
  // The join always contains the distinguished row, since row i supplies its part on sub-schema i.
  // If no row of the instance equals it on U, the join has a tuple that the instance lacks, and
  // that proves the loss. Attributes outside U may differ freely.
  for (size_t i = 0; i < t.size(); ++i) {
    bool mind = true;
    for (const std::string& n : U) mind = mind && t[i][hol[n]] == kulonb[hol[n]];
    if (mind) return "counterexample: row " + std::to_string(i + 1) + " is the distinguished row";
  }
  return "";
}

// Normal forms of R by brute force over its subsets: a violation X->A with
// X ⊆ R, A ∈ R∖X, A ∈ cl(X), cl(X) ⊉ R, for 3NF with A also in no key of R.
constexpr size_t kKisReszsema = 12;

struct Normal {
  bool bcnf = true, harmadik = true;
};

// Bit i of m stands for the i-th distinct name, so all 2^n subsets are visited and their closures
// kept; callers hold n to kKisReszsema, at most 4096 subsets. With AB->C and C->B, the keys are AB
// and AC. C alone gives B without being a superkey, so BCNF fails, yet B is in a key, so 3NF
// holds.
Normal NormalformaKeresve(const std::vector<fugg>& F, const Lista& R) {
  const Halmaz Rh(R.begin(), R.end());
  const Lista r(Rh.begin(), Rh.end());
  const size_t n = r.size(), db = size_t{1} << n;
  std::vector<Halmaz> cl(db);
  std::vector<bool> szk(db);
  for (size_t m = 0; m < db; ++m) {
    Halmaz X;
    for (size_t i = 0; i < n; ++i)
      if (m >> i & 1) X.insert(r[i]);
    cl[m] = Lezaras(F, X);
    szk[m] = Tartalmaz(cl[m], Rh);
  }
  // Marks the names that occur in some key. A superkey is a key when no single name can be taken
  // out; trying single names is enough, because a subset of a set that is not a superkey is not
  // one either.
  std::vector<bool> elso(n, false);
  for (size_t m = 0; m < db; ++m) {
    bool kulcs = szk[m];
    for (size_t i = 0; i < n && kulcs; ++i)
      if (m >> i & 1) kulcs = !szk[m & ~(size_t{1} << i)];
    for (size_t i = 0; i < n && kulcs; ++i)
      if (m >> i & 1) elso[i] = true;
  }
  Normal ki;
  for (size_t m = 0; m < db; ++m) {
    if (szk[m]) continue;
    for (size_t i = 0; i < n; ++i)
      if (!(m >> i & 1) && cl[m].count(r[i]) != 0) {
        ki.bcnf = false;
        if (!elso[i]) ki.harmadik = false;
      }
  }
  return ki;
}

// A key of R under F: the minimal subsets of R whose closure holds R.
bool KulcsbanVan(const std::vector<fugg>& F, const Lista& R, const std::string& a) {
  const Halmaz Rh(R.begin(), R.end());
  const Lista r(Rh.begin(), Rh.end());
  const size_t n = r.size();
  // The closure is computed on demand and not kept, so the search can stop at the first key that
  // holds a.
  auto szk = [&](size_t m) {
    Halmaz X;
    for (size_t i = 0; i < n; ++i)
      if (m >> i & 1) X.insert(r[i]);
    return Tartalmaz(Lezaras(F, X), Rh);
  };
  for (size_t m = 0; m < (size_t{1} << n); ++m) {
    bool benne = false;
    for (size_t i = 0; i < n; ++i)
      if ((m >> i & 1) && r[i] == a) benne = true;
    if (!benne || !szk(m)) continue;
    bool minimalis = true;
    for (size_t i = 0; i < n && minimalis; ++i)
      if (m >> i & 1) minimalis = !szk(m & ~(size_t{1} << i));
    if (minimalis) return true;
  }
  return false;
}

// A violation's "derivation": dependencies of the list (positions from 1)
// fired in order from X, each with its left side within what X has derived
// so far, the last giving A. Absent only with a "derivation_reason".
std::string LevezetesJo(const Json& v, const std::vector<fugg>& F, const Halmaz& X,
                        const std::string& a) {
  const Json* l = v.Tag("derivation");
  if (l == nullptr) return "a violation without a \"derivation\"";
  // A derivation may be left out, but only with its reason beside it; the violation itself has
  // been checked by closures before this is called.
  if (l->tipus == Json::kNull)
    return Szoveges(v.Tag("derivation_reason")) ? "" : "a null derivation without a reason";
  if (l->tipus != Json::kTomb || l->elemek.empty()) return "an empty \"derivation\"";
  // Order matters: from A with the list A->B, B->C, the steps 1, 2 derive C, while 2, 1 fail at
  // once because B is not there yet. Positions are tested before they index F.
  Halmaz Z = X;
  std::string utolso;
  for (const Json& p : l->elemek) {
    size_t i;
    if (!Egesz(&p, i) || i < 1 || i > F.size()) return "a derivation step names no dependency";
    for (const std::string& n : F[i - 1].bal)
      if (Z.count(n) == 0)
        return "derivation step " + std::to_string(i) + " fires before its left side is derived";
    Z.insert(F[i - 1].jobb);
    utolso = F[i - 1].jobb;
  }
  if (utolso != a) return "the derivation's last step does not give the right side";
  return "";
}

// One sub-schema's "bcnf", "third_nf", "violation" and "reason" (as in
// "normal_forms"): "" or what is wrong. Every violation is checked, and the
// answers themselves on sub-schemas of at most kKisReszsema names.
std::string NormalformaJo(const Json& e, const Lista& R, const std::vector<fugg>& F) {
  const Json* b = e.Tag("bcnf");
  const Json* h = e.Tag("third_nf");
  auto logikai = [](const Json* j) {
    return j != nullptr && (j->tipus == Json::kBool || j->tipus == Json::kNull);
  };
  // Null means left undecided. It is accepted with a reason and is not compared with the
  // brute-force answer below.
  if (!logikai(b) || !logikai(h)) return "\"bcnf\" and \"third_nf\" not true, false or null";
  const bool bIsm = b->tipus == Json::kNull, hIsm = h->tipus == Json::kNull;
  if (bIsm && !Szoveges(e.Tag("reason"))) return "null without a reason";
  // From here on a failed BCNF has a decided 3NF beside it. BCNF implies 3NF, so the next test
  // refuses the opposite pair.
  if (!bIsm && !b->logikai && hIsm) return "BCNF decided false but 3NF left open";
  if (!bIsm && b->logikai && !hIsm && !h->logikai) return "in BCNF but not in 3NF";
  const Json* v = e.Tag("violation");
  const bool bNem = !bIsm && !b->logikai;
  if ((v != nullptr) != bNem) return "a violation exactly when BCNF fails";
  const Halmaz Ri(R.begin(), R.end());
  if (v != nullptr) {
    Lista bal;
    const Json* jobb = v->Tag("right");
    if (!Nevek(v->Tag("left"), bal) || jobb == nullptr || jobb->tipus != Json::kSzoveg)
      return "a violation without \"left\" and \"right\"";
    const Halmaz X(bal.begin(), bal.end());
    const Halmaz C = Lezaras(F, X);
    // In order: X within the sub-schema, the right side within it but not in X, derived from X,
    // and X no superkey. For A,B,C with only B->C, left B and right C pass, since the closure of B
    // lacks A.
    if (!Tartalmaz(Ri, X) || Ri.count(jobb->szoveg) == 0 || X.count(jobb->szoveg) != 0 ||
        C.count(jobb->szoveg) == 0 || Tartalmaz(C, Ri))
      return "the violation is not X->A with X, A in it, A in cl(X) ∖ X, cl(X) ⊉ it";
    // When 3NF fails as well, this same violation has to show it, so its right side may not be in
    // any key. That needs a search over subsets and is made only for small sub-schemas.
    if (!hIsm && !h->logikai && Ri.size() <= kKisReszsema && KulcsbanVan(F, R, jobb->szoveg))
      return "the 3NF violation's right side is in a key";
    const std::string l = LevezetesJo(*v, F, X, jobb->szoveg);
    if (!l.empty()) return l;
  }
  if (Ri.size() <= kKisReszsema) {
    const Normal n = NormalformaKeresve(F, R);
    if (!bIsm && b->logikai != n.bcnf) return "\"bcnf\" is wrong";
    if (!hIsm && h->logikai != n.harmadik) return "\"third_nf\" is wrong";
  }
  return "";
}

// Whether K (distinct names of R) is a candidate key of R under F: its
// closure holds R and no name of it can go.
std::string KulcsHiba(const std::vector<fugg>& F, const Halmaz& R, const Lista& K) {
  const Halmaz Kh(K.begin(), K.end());
  if (Kh.size() != K.size()) return "a name twice in a key";
  if (!Tartalmaz(R, Kh)) return "a key has a name outside its schema";
  if (!Tartalmaz(Lezaras(F, Kh), R)) return "a key's closure does not hold its schema";
  for (const std::string& n : Kh) {
    Halmaz kisebb = Kh;
    kisebb.erase(n);
    if (Tartalmaz(Lezaras(F, kisebb), R)) return "a key holds '" + n + "', which can go";
  }
  return "";
}

// Every key of R by brute force over its subsets (R small), each in
// `rend`'s order.
std::vector<Lista> MindenKulcsKeresve(const std::vector<fugg>& F, const Lista& rend) {
  const size_t n = rend.size();
  const Halmaz R(rend.begin(), rend.end());
  std::vector<bool> szk(size_t{1} << n);
  for (size_t m = 0; m < szk.size(); ++m) {
    Halmaz X;
    for (size_t i = 0; i < n; ++i)
      if (m >> i & 1) X.insert(rend[i]);
    szk[m] = Tartalmaz(Lezaras(F, X), R);
  }
  std::vector<Lista> ki;
  for (size_t m = 0; m < szk.size(); ++m) {
    bool kulcs = szk[m];
    for (size_t i = 0; i < n && kulcs; ++i)
      if (m >> i & 1) kulcs = !szk[m & ~(size_t{1} << i)];
    if (!kulcs) continue;
    Lista K;
    for (size_t i = 0; i < n; ++i)
      if (m >> i & 1) K.push_back(rend[i]);
    ki.push_back(K);
  }
  return ki;
}

// A list of keys of R, each in `rend`'s order, the list by size and then
// by that order name by name, none twice; all of them (by brute force) on
// small schemas when `teljes`.
std::string KulcsLista(const Json* k, const std::vector<fugg>& F, const Lista& rend, bool teljes,
                       const std::string& mi) {
  if (k == nullptr || k->tipus != Json::kTomb) return mi + " is not a list";
  // Turns names into positions for the order tests. hely.at cannot miss, because KulcsHiba has
  // refused names outside R before it is used.
  std::map<std::string, size_t> hely;
  for (size_t i = 0; i < rend.size(); ++i) hely.emplace(rend[i], i);
  const Halmaz R(rend.begin(), rend.end());
  std::vector<std::vector<size_t>> helyek;
  std::vector<Lista> kulcsok;
  for (const Json& e : k->elemek) {
    Lista K;
    if (!Nevek(&e, K)) return mi + ": a key is not a list of names";
    const std::string h = KulcsHiba(F, R, K);
    if (!h.empty()) return mi + ": " + h;
    std::vector<size_t> p;
    for (const std::string& n : K) p.push_back(hely.at(n));
    if (!std::is_sorted(p.begin(), p.end())) return mi + ": a key not in the schema's order";
    if (!helyek.empty()) {
      // The order must be strict, so a repeated key fails too. Positions 2, then 0 3, then 1 2 is
      // right: fewer names first, then the smaller first position.
      const auto& q = helyek.back();
      if (q.size() > p.size() || (q.size() == p.size() && !(q < p)))
        return mi + ": keys out of order, or one twice";
    }
    helyek.push_back(p);
    kulcsok.push_back(K);
  }
  if (teljes && rend.size() <= kKisReszsema) {
    // Sorted by the same rule as the document's list, after which the two must be equal. Each
    // listed key has been proved one, so only a missing key can make the difference.
    std::vector<Lista> b = MindenKulcsKeresve(F, rend);
    std::sort(b.begin(), b.end(), [&](const Lista& x, const Lista& y) {
      if (x.size() != y.size()) return x.size() < y.size();
      std::vector<size_t> px, py;
      for (const std::string& n : x) px.push_back(hely.at(n));
      for (const std::string& n : y) py.push_back(hely.at(n));
      return px < py;
    });
    if (b != kulcsok) return mi + ": not every key, or not in order";
  }
  return "";
}

// A minimal cover C of what F implies within R (all names when R is
// null): every member X->A has one right side outside X, follows from F,
// has no left name that can go and is not implied by the others; and C
// implies F (every dependency of F within R, or, for a projection, the
// closure within R of every subset of a small R). `sor`, when given, is
// checked against the members' "line": a line whose dependency onto A has
// X within its left side.
std::string FedesHiba(const Json* c, const std::vector<fugg>& F, const Lista* R,
                      const std::vector<size_t>* sorok, const std::string& mi) {
  if (c == nullptr || c->tipus != Json::kTomb) return mi + " is not a list";
  std::vector<fugg> C;
  for (const Json& e : c->elemek) {
    fugg g;
    const Json* jobb = e.Tag("right");
    if (e.Tag("left_from") != nullptr) {
      // An earlier member's left side (of the same line, in F's cover),
      // then the names of "left_added": resolved, the member is checked as
      // one written whole.
      const std::string hol = mi + " member " + std::to_string(C.size() + 1) + ": ";
      size_t honnan, sor, sorja;
      Lista tobb;
      if (e.Tag("left") != nullptr) return hol + "both \"left\" and \"left_from\"";
      if (!Egesz(e.Tag("left_from"), honnan) || honnan < 1 || honnan > C.size())
        return hol + "\"left_from\" names no earlier member";
      if (!Nevek(e.Tag("left_added"), tobb)) return hol + "\"left_from\" without \"left_added\"";
      if (sorok != nullptr && (!Egesz(e.Tag("line"), sor) ||
                               !Egesz(c->elemek[honnan - 1].Tag("line"), sorja) || sor != sorja))
        return hol + "\"left_from\" names a member of another line";
      // The earlier member is already resolved in C, so a chain of references needs no recursion.
      // If member 1 has A, B and member 2 refers to it and adds C, the left side of member 2 is A,
      // B, C.
      g.bal = C[honnan - 1].bal;
      g.bal.insert(g.bal.end(), tobb.begin(), tobb.end());
    } else if (e.Tag("left_added") != nullptr) {
      return mi + ": \"left_added\" without \"left_from\"";
    } else if (!Nevek(e.Tag("left"), g.bal)) {
      return mi + ": a member without \"left\" and \"right\"";
    }
    if (jobb == nullptr || jobb->tipus != Json::kSzoveg)
      return mi + ": a member without \"left\" and \"right\"";
    g.jobb = jobb->szoveg;
    const std::string hol = mi + " member " + ref::Kiir({g}) + ": ";
    const Halmaz X(g.bal.begin(), g.bal.end());
    if (X.size() != g.bal.size()) return hol + "a name twice";
    if (X.count(g.jobb) != 0) return hol + "trivial";
    if (R != nullptr) {
      const Halmaz Rh(R->begin(), R->end());
      if (!Tartalmaz(Rh, X) || Rh.count(g.jobb) == 0) return hol + "not within the sub-schema";
    }
    if (Lezaras(F, X).count(g.jobb) == 0) return hol + "does not follow from F";
    // Every left name must be needed: without it the closure under F may not reach the right side.
    for (const std::string& n : X) {
      Halmaz kisebb = X;
      kisebb.erase(n);
      if (Lezaras(F, kisebb).count(g.jobb) != 0) return hol + "'" + n + "' can go";
    }
    if (sorok != nullptr) {
      size_t sor;
      if (!Egesz(e.Tag("line"), sor)) return hol + "no \"line\"";
      bool van = false;
      // `sorok` runs parallel to F. The member must come from some dependency of its line with the
      // same right side, whose left side may have been reduced but not extended.
      for (size_t i = 0; i < F.size() && !van; ++i)
        van = (*sorok)[i] == sor && F[i].jobb == g.jobb &&
              Tartalmaz(Halmaz(F[i].bal.begin(), F[i].bal.end()), X);
      if (!van) return hol + "no dependency of line " + std::to_string(sor) + " gives it";
    }
    C.push_back(g);
  }
  // Each member in turn is taken out, and its right side must then be out of reach from its left
  // side under the rest. Two equal members would fail here, as each implies the other.
  for (size_t i = 0; i < C.size(); ++i) {
    std::vector<fugg> tobbi = C;
    tobbi.erase(tobbi.begin() + static_cast<std::ptrdiff_t>(i));
    if (Lezaras(tobbi, Halmaz(C[i].bal.begin(), C[i].bal.end())).count(C[i].jobb) != 0)
      return mi + " member " + ref::Kiir({C[i]}) + ": the others imply it";
  }
  // That F implies every member was shown above; this is the other direction, and together they
  // make C and F equivalent.
  if (R == nullptr) {
    for (const fugg& g : F)
      if (Lezaras(C, Halmaz(g.bal.begin(), g.bal.end())).count(g.jobb) == 0)
        return mi + " does not imply " + ref::Kiir({g});
  } else if (R->size() > kKisReszsema) {
    // Too many subsets: at least every dependency of F within R, each of
    // the projection, follows (all that a closed R's needs).
    const Halmaz Rh(R->begin(), R->end());
    for (const fugg& g : F)
      if (Tartalmaz(Rh, Halmaz(g.bal.begin(), g.bal.end())) && Rh.count(g.jobb) != 0 &&
          Lezaras(C, Halmaz(g.bal.begin(), g.bal.end())).count(g.jobb) == 0)
        return mi + " does not imply " + ref::Kiir({g});
  } else {
    // Looking at the dependencies of F alone would not do: with A->X and X->B, the sub-schema A,B
    // has A->B, which F never states. Comparing the closures of every subset, cut to R, finds such
    // cases.
    const size_t n = R->size();
    for (size_t m = 0; m < (size_t{1} << n); ++m) {
      Halmaz X;
      for (size_t i = 0; i < n; ++i)
        if (m >> i & 1) X.insert((*R)[i]);
      if (Metszet(Lezaras(C, X), *R) != Metszet(Lezaras(F, X), *R))
        return mi + " misses what F implies within the sub-schema";
    }
  }
  return "";
}

// "keys": candidate keys of U, all of them unless "keys_complete" is false
// with a reason; "key" the first.
std::string Kulcsok(const Json& d, const std::vector<Lista>& D, const std::vector<fugg>& F) {
  // The names of U in order of first appearance, which is the order that both the keys and their
  // list follow.
  Lista rend;
  Halmaz latott;
  for (const Lista& R : D)
    for (const std::string& n : R)
      if (latott.insert(n).second) rend.push_back(n);
  const Json* t = d.Tag("keys_complete");
  if (t == nullptr || t->tipus != Json::kBool) return "no \"keys_complete\"";
  if (!t->logikai && !Szoveges(d.Tag("keys_reason")))
    return "\"keys_complete\": false without a \"keys_reason\"";
  if (t->logikai && d.Tag("keys_reason") != nullptr) return "a \"keys_reason\" for all keys";
  const Json* k = d.Tag("keys");
  const std::string h = KulcsLista(k, F, rend, t->logikai, "\"keys\"");
  if (!h.empty()) return h;
  const Json* egy = d.Tag("key");
  // A key that is given must open the list. A null one allows neither listed keys nor a claim that
  // the list is complete, since every U has at least one key.
  if (egy->tipus != Json::kNull) {
    Lista elso, kulcs;
    Nevek(egy, kulcs);
    if (k->elemek.empty() || !Nevek(&k->elemek[0], elso) || elso != kulcs)
      return "\"key\" is not the first of \"keys\"";
  } else if (!k->elemek.empty() || t->logikai) {
    return "\"key\": null, yet keys are listed";
  }
  return "";
}

// Judges the join, the keys and the normal forms. Igazol must already have found one "subschemas"
// entry per sub-schema, because they are indexed here without a test. `vesztesegmentes` becomes
// true only when the document says so; an undecided join leaves it false, and Igazol then expects
// a repair.
std::string Minoseg(const Json& d, const std::vector<Lista>& D, const std::vector<fugg>& F,
                    bool& vesztesegmentes) {
  Halmaz U;
  for (const Lista& R : D) U.insert(R.begin(), R.end());
  // The plain chase only when no steps show the answer: it is quadratic.
  std::vector<size_t> jo;
  bool joKesz = false;
  // Runs the chase at the first call and hands out the kept result later, so a document with steps
  // never pays for it.
  auto Jo = [&]() -> const std::vector<size_t>& {
    if (!joKesz) jo = MegkulonboztetettSorok(D, F);
    joKesz = true;
    return jo;
  };

  const Json* vm = d.Tag("lossless");
  if (vm == nullptr || (vm->tipus != Json::kBool && vm->tipus != Json::kNull))
    return "no \"lossless\" true, false or null";
  vesztesegmentes = vm->tipus == Json::kBool && vm->logikai;
  if (vm->tipus == Json::kNull) {
    if (!Szoveges(d.Tag("lossless_reason"))) return "\"lossless\": null without a reason";
  } else if (vm->logikai) {
    size_t sor;
    if (!Egesz(d.Tag("lossless_row"), sor) || sor < 1 || sor > D.size())
      return "lossless without a \"lossless_row\" that names a sub-schema";
    const Json* lepesek = d.Tag("lossless_steps");
    if (lepesek != nullptr) {
      // Row i is distinguished on Z: a step through R_j equates it with
      // row j on cl(Z ∩ R_j), where row j is distinguished on R_j.
      if (lepesek->tipus != Json::kTomb) return "\"lossless_steps\" is not an array";
      // With A,B and B,C under B->C, row 1 starts with Z = A, B. A step through sub-schema 2 sees
      // B there, whose closure adds C, so it may gain C, and Z then holds all of U.
      Halmaz Z(D[sor - 1].begin(), D[sor - 1].end());
      for (const Json& l : lepesek->elemek) {
        size_t r;
        Lista nyert;
        if (!Egesz(l.Tag("subschema"), r) || r < 1 || r > D.size())
          return "a lossless step names no sub-schema";
        if (!Nevek(l.Tag("gained"), nyert)) return "a lossless step has no \"gained\"";
        const Halmaz C = Lezaras(F, Metszet(Z, D[r - 1]));
        for (const std::string& n : nyert)
          if (C.count(n) == 0 || Metszet({n}, D[r - 1]).empty())
            return "lossless step through sub-schema " + std::to_string(r) + " gains '" + n +
                   "', which cl(Z ∩ R) ∩ R lacks";
        Z.insert(nyert.begin(), nyert.end());
      }
      if (!Tartalmaz(Z, U)) return "the lossless steps do not reach all of U";
    } else if (std::find(Jo().begin(), Jo().end(), sor - 1) == Jo().end()) {
      return "the chase does not make row " + std::to_string(sor) + " distinguished on U";
    }
  } else {
    if (D.empty()) return "a lossy claim without sub-schemas";
    // A claim of loss is always tested with the full chase, whether or not a counterexample comes
    // with it, because that may be left out with a reason.
    if (!Jo().empty())
      return "lossy, but the chase makes row " + std::to_string(Jo()[0] + 1) + " distinguished";
    const Json* e = d.Tag("counterexample");
    if (e != nullptr) {
      if (e->tipus != Json::kObjektum) return "\"counterexample\" is not an object";
      const std::string h = Ellenpelda(*e, D, F);
      if (!h.empty()) return h;
    } else if (!Szoveges(d.Tag("counterexample_omitted"))) {
      return "lossy without a counterexample or a reason for its omission";
    }
  }

  const Json* k = d.Tag("key");
  if (k == nullptr) return "no \"key\"";
  if (k->tipus == Json::kNull) {
    if (!Szoveges(d.Tag("key_reason"))) return "\"key\": null without a \"key_reason\"";
  } else {
    Lista kulcs;
    if (!Nevek(k, kulcs)) return "\"key\" is not a list of names";
    const Halmaz K(kulcs.begin(), kulcs.end());
    if (K.size() != kulcs.size()) return "a name twice in the key";
    if (!Tartalmaz(U, K)) return "the key has a name outside U";
    if (!Tartalmaz(Lezaras(F, K), U)) return "the key's closure does not hold U";
    for (const std::string& n : K) {
      Halmaz kisebb = K;
      kisebb.erase(n);
      if (Tartalmaz(Lezaras(F, kisebb), U)) return "the key holds '" + n + "', which can go";
    }
  }

  // Comes after the shape of "key" has been established, which Kulcsok depends on.
  const std::string kulcsok = Kulcsok(d, D, F);
  if (!kulcsok.empty()) return kulcsok;

  const Json* sr = d.Tag("subschemas");
  for (size_t i = 0; i < D.size(); ++i) {
    const Json* sz = sr->elemek[i].Tag("superkey");
    const bool vart = Tartalmaz(Lezaras(F, Halmaz(D[i].begin(), D[i].end())), U);
    if (sz == nullptr || sz->tipus != Json::kBool || sz->logikai != vart)
      return "sub-schema " + std::to_string(i + 1) + ": \"superkey\" is not " +
             (vart ? "true" : "false");
    // Its own keys and the cover of the projection, or null with a reason.
    const std::string hol = "sub-schema " + std::to_string(i + 1) + ": ";
    const Json& e = sr->elemek[i];
    const Json* ks = e.Tag("keys");
    const Json* cs = e.Tag("cover");
    if (ks == nullptr || cs == nullptr) return hol + "no \"keys\" or \"cover\"";
    // Keys and cover stand or fall together, with a single reason for both.
    if ((ks->tipus == Json::kNull) != (cs->tipus == Json::kNull))
      return hol + "only one of \"keys\" and \"cover\" is null";
    if ((ks->tipus == Json::kNull) != Szoveges(e.Tag("projection_reason")))
      return hol + "a \"projection_reason\" exactly when null";
    if (ks->tipus == Json::kNull) continue;
    // A sub-schema may repeat a name in the input. The subset searches need each name once, in the
    // order in which it first appears.
    Lista rend;
    for (const std::string& n : D[i])
      if (std::find(rend.begin(), rend.end(), n) == rend.end()) rend.push_back(n);
    std::string h = KulcsLista(ks, F, rend, true, hol + "\"keys\"");
    if (h.empty()) h = FedesHiba(cs, F, &rend, nullptr, hol + "\"cover\"");
    if (!h.empty()) return h;
  }

  const Json* nf = d.Tag("normal_forms");
  if (nf == nullptr || nf->tipus != Json::kTomb || nf->elemek.size() != D.size())
    return "no \"normal_forms\" entry per sub-schema";
  for (size_t i = 0; i < D.size(); ++i) {
    const Json& e = nf->elemek[i];
    const std::string hol = "normal forms of sub-schema " + std::to_string(i + 1) + ": ";
    size_t r;
    // Entries must follow the order of the sub-schemas, so entry i can be judged against D[i].
    if (!Egesz(e.Tag("subschema"), r) || r != i + 1) return hol + "wrong \"subschema\"";
    const std::string h = NormalformaJo(e, D[i], F);
    if (!h.empty()) return hol + h;
  }
  return "";
}

// What each repair entry is for ("repair_for", one per entry of "repair"):
// the lost dependencies it holds, each lost one by exactly one entry, with
// a left side within the dependency's that derives its right side, and
// all within the entry; a key entry, only the last, a superkey of the
// repaired decomposition's names. Nothing is wasted unless
// "repair_minimal" is false: no entry lies within another sub-schema of
// the repaired decomposition, and no key is added when one of its
// sub-schemas is a superkey already. Each entry's normal forms are right.
std::string JavitasCelja(const Json& d, const ref::Beolvasas& b,
                         const std::vector<bool>& megtartott, const std::vector<Lista>& D) {
  // "repair" is dereferenced untested, because Igazol has checked it and built D from it: the k
  // sub-schemas of the input first, then the repair entries, so that entry r is D[k + r].
  const Json* jav = d.Tag("repair");
  const Json* cel = d.Tag("repair_for");
  const Json* min = d.Tag("repair_minimal");
  if (cel == nullptr || cel->tipus != Json::kTomb || cel->elemek.size() != jav->elemek.size())
    return "no \"repair_for\" entry per repair entry";
  if (min == nullptr || min->tipus != Json::kBool) return "no boolean \"repair_minimal\"";
  const size_t k = b.felbontas.size(), n = jav->elemek.size();
  Halmaz U;
  for (const Lista& R : D) U.insert(R.begin(), R.end());
  // How many entries hold each dependency. In the end every lost one must stand at exactly 1.
  std::vector<int> tartja(b.F.size(), 0);
  bool kulcsVan = false;
  for (size_t r = 0; r < n; ++r) {
    const std::string hol = "repair entry " + std::to_string(r + 1) + ": ";
    const Json& e = cel->elemek[r];
    const Halmaz S(D[k + r].begin(), D[k + r].end());
    const Json* kulcs = e.Tag("key");
    const Json* tart = e.Tag("holds");
    if (kulcs == nullptr || kulcs->tipus != Json::kBool || tart == nullptr ||
        tart->tipus != Json::kTomb)
      return hol + "no \"key\" and \"holds\"";
    if (kulcs->logikai) {
      // The key is tested against the names of the whole repaired decomposition, and its entry
      // must be the last; the search for a needless key further down leaves out the last entry for
      // that reason.
      if (r + 1 != n) return hol + "a key entry that is not the last";
      if (!Tartalmaz(Lezaras(b.F, S), U)) return hol + "the key is not a superkey";
      kulcsVan = true;
    } else if (tart->elemek.empty()) {
      return hol + "neither a key nor holding a lost dependency";
    }
    for (const Json& t : tart->elemek) {
      size_t p;
      Lista bal;
      if (!Egesz(t.Tag("dependency"), p) || p < 1 || p > b.F.size())
        return hol + "a held entry without \"dependency\"";
      const fugg& f = b.F[p - 1];
      // "left_whole": the dependency's own left side, as the input has it.
      const Json* egesz = t.Tag("left_whole");
      if (egesz != nullptr) {
        if (egesz->tipus != Json::kBool || !egesz->logikai || t.Tag("left") != nullptr)
          return hol + "\"left_whole\" that is not true alone";
        bal = f.bal;
      } else if (!Nevek(t.Tag("left"), bal)) {
        return hol + "a held entry without \"left\" or \"left_whole\"";
      }
      if (megtartott[p - 1]) return hol + "holds a dependency that is not lost";
      ++tartja[p - 1];
      // The reduced side may only leave names out, must still derive the right side under all of
      // F, and must lie in the entry with it. Only then does the entry preserve the dependency.
      const Halmaz X(bal.begin(), bal.end());
      if (!Tartalmaz(Halmaz(f.bal.begin(), f.bal.end()), X))
        return hol + "a reduced left side outside the dependency's";
      if (Lezaras(b.F, X).count(f.jobb) == 0)
        return hol + "a reduced left side that does not derive the right side";
      if (!Tartalmaz(S, X) || S.count(f.jobb) == 0)
        return hol + "does not hold the reduced dependency whole";
    }
    const std::string h = NormalformaJo(e, D[k + r], b.F);
    if (!h.empty()) return hol + h;
  }
  for (size_t i = 0; i < b.F.size(); ++i)
    if (!megtartott[i] && tartja[i] != 1)
      return "lost dependency " + std::to_string(i + 1) + " is held by " +
             std::to_string(tartja[i]) + " repair entries, not one";
  // An entry list that does not claim to be minimal is spared the tests for waste below; all the
  // tests above still apply to it.
  if (!min->logikai) return "";
  if (kulcsVan)
    for (size_t t = 0; t + 1 < D.size(); ++t)
      if (Tartalmaz(Lezaras(b.F, Halmaz(D[t].begin(), D[t].end())), U))
        return "a key is added, but sub-schema " + std::to_string(t + 1) +
               " of the repaired decomposition is a superkey already";
  // Equal sets lie within each other, so two entries with the same names are caught as well.
  for (size_t r = 0; r < n; ++r) {
    const Halmaz S(D[k + r].begin(), D[k + r].end());
    for (size_t t = 0; t < D.size(); ++t)
      if (t != k + r && Tartalmaz(Halmaz(D[t].begin(), D[t].end()), S))
        return "repair entry " + std::to_string(r + 1) + " lies within another sub-schema";
  }
  return "";
}

// The line of every dependency of the list, by the reading rules: lines
// split at line feeds, a carriage return before one dropped, the second
// section from after the first empty line, a section ending at an empty
// line or at a line that the input ends.
std::vector<size_t> Sorszamok(const std::string& be) {
  std::vector<std::pair<std::string, bool>> sorok;  // text, ended by a line feed
  size_t k = 0;
  while (k < be.size()) {
    const size_t lf = be.find('\n', k);
    if (lf == std::string::npos) {
      sorok.push_back({be.substr(k), false});
      break;
    }
    std::string s = be.substr(k, lf - k);
    if (!s.empty() && s.back() == '\r') s.pop_back();
    sorok.push_back({s, true});
    k = lf + 1;
  }
  size_t i = 0;
  while (i < sorok.size() && sorok[i].second && !sorok[i].first.empty()) ++i;
  std::vector<size_t> ki;
  // Without a terminated empty line there is no second section, hence no dependencies.
  if (i >= sorok.size() || !sorok[i].second) return ki;
  for (++i; i < sorok.size() && sorok[i].second && !sorok[i].first.empty(); ++i)
    for (size_t n = ref::Fs(sorok[i].first).size(); n > 0; --n) ki.push_back(i + 1);
  return ki;
}

}  // namespace

// On success hiba is empty. After a failure ki may hold the part read so far and should not be
// used.
bool JsonOlvas(const std::string& szoveg, Json& ki, std::string& hiba) {
  Olvaso o(szoveg);
  const bool jo = o.Dokumentum(ki);
  hiba = o.hiba;
  return jo;
}

// Returns "" when all that is tested holds, otherwise the first problem. With `fuggosegek`, the
// dependencies come from the second section of that text, while the sub-schemas still come from
// `bemenet`.
std::string Igazol(const std::string& bemenet, const std::string& dokumentum,
                   const std::string* fuggosegek) {
  Json d;
  std::string hiba;
  if (!JsonOlvas(dokumentum, d, hiba)) return "not JSON: " + hiba;
  if (d.tipus != Json::kObjektum) return "not an object";
  ref::Beolvasas b = ref::Olvas(bemenet);
  // Line numbers of dependencies refer to the text they were read from, so they are counted in
  // that one.
  const std::string& fuggosegForras = fuggosegek != nullptr ? *fuggosegek : bemenet;
  if (fuggosegek != nullptr) b.F = ref::Olvas(*fuggosegek).F;
  const Json* forras = d.Tag("dependencies_from");
  if ((forras != nullptr) != (fuggosegek != nullptr) ||
      (forras != nullptr && forras->tipus != Json::kSzoveg))
    return fuggosegek != nullptr ? "no string \"dependencies_from\""
                                 : "\"dependencies_from\" without a file of dependencies";

  const Json* megorzi = d.Tag("preserving");
  if (megorzi == nullptr || megorzi->tipus != Json::kBool) return "no boolean \"preserving\"";

  const Json* sr = d.Tag("subschemas");
  if (sr == nullptr || sr->tipus != Json::kTomb) return "no array \"subschemas\"";
  if (sr->elemek.size() != b.felbontas.size()) return "not one entry per sub-schema";
  for (size_t i = 0; i < sr->elemek.size(); ++i) {
    Lista nevek;
    size_t sor;
    // The first section begins at the top of the input and each of its lines is one sub-schema, so
    // the line number is the position from 1.
    if (!Egesz(sr->elemek[i].Tag("line"), sor) || sor != i + 1)
      return "sub-schema " + std::to_string(i + 1) + ": wrong \"line\"";
    if (!Nevek(sr->elemek[i].Tag("names"), nevek) || nevek != b.felbontas[i])
      return "sub-schema " + std::to_string(i + 1) + ": names differ from the input";
  }

  const Json* fr = d.Tag("dependencies");
  if (fr == nullptr || fr->tipus != Json::kTomb) return "no array \"dependencies\"";
  if (fr->elemek.size() != b.F.size()) return "not one entry per dependency";
  const std::vector<size_t> sorok = Sorszamok(fuggosegForras);
  // Two separate readings must agree on the number, since `sorok` is indexed by dependency from
  // here on.
  if (sorok.size() != b.F.size()) return "the checker's own line count disagrees";
  bool mind = true;
  std::vector<bool> megtartott(b.F.size());
  for (size_t i = 0; i < b.F.size(); ++i) {
    const Json& e = fr->elemek[i];
    const fugg& f = b.F[i];
    const std::string hol = "dependency " + std::to_string(i + 1) + " " + ref::Kiir({f}) + ": ";
    size_t sor;
    if (!Egesz(e.Tag("line"), sor) || sor != sorok[i]) return hol + "wrong \"line\"";
    // A left side may be the left side of an earlier entry of the same
    // line and the names "left_added" after it ("left_from": that entry's
    // position from 1); the one it names is checked already, so it is the
    // prefix of this one that the input has.
    if (e.Tag("left_from") != nullptr) {
      size_t honnan;
      Lista tobb;
      if (e.Tag("left") != nullptr) return hol + "both \"left\" and \"left_from\"";
      if (!Egesz(e.Tag("left_from"), honnan) || honnan < 1 || honnan > i)
        return hol + "\"left_from\" names no earlier entry";
      if (sorok[honnan - 1] != sor) return hol + "\"left_from\" names an entry of another line";
      if (!Nevek(e.Tag("left_added"), tobb)) return hol + "\"left_from\" without \"left_added\"";
      const Lista& elozo = b.F[honnan - 1].bal;
      // The sizes are compared first: once they add up, both std::equal calls stay within f.bal.
      if (elozo.size() + tobb.size() != f.bal.size() ||
          !std::equal(elozo.begin(), elozo.end(), f.bal.begin()) ||
          !std::equal(tobb.begin(), tobb.end(), f.bal.begin() + static_cast<long>(elozo.size())))
        return hol + "\"left_from\" and \"left_added\" give another left side";
    } else {
      Lista bal;
      if (e.Tag("left_added") != nullptr) return hol + "\"left_added\" without \"left_from\"";
      if (!Nevek(e.Tag("left"), bal) || bal != f.bal) return hol + "\"left\" differs";
    }
    const Json* jobb = e.Tag("right");
    if (jobb == nullptr || jobb->tipus != Json::kSzoveg || jobb->szoveg != f.jobb)
      return hol + "\"right\" differs";
    const Json* kept = e.Tag("kept");
    if (kept == nullptr || kept->tipus != Json::kBool) return hol + "no boolean \"kept\"";
    // Only noted as a claim for now. The loops below prove each one, kept or lost, before
    // "preserving" is compared with their conjunction.
    megtartott[i] = kept->logikai;
    mind = mind && kept->logikai;
  }
  // A derivation may cite another kept dependency ("dependency": its
  // position from 1), whose own derivation is then checked first; a cycle
  // of citations proves nothing and is rejected.
  std::vector<int> allapot(b.F.size(), 0);       // 0 unchecked, 1 being checked, 2 derived
  std::vector<std::pair<size_t, size_t>> verem;  // (dependency, next step)
  std::vector<Halmaz> Zk(b.F.size());
  // Per step of the derivation being checked: what it gains, and what it
  // uses (Z ∩ R, or the cited left side), for the test that each is needed.
  std::vector<std::vector<std::pair<Lista, Halmaz>>> hasznal(b.F.size());
  // Proves a kept dependency by replaying its steps from its left side. Cited dependencies go on
  // an explicit stack, so a long chain of citations cannot exhaust the call stack. The top of the
  // stack is worked on; when it is done, the one below resumes at the step it had saved.
  auto levezet = [&](size_t kezd) -> std::string {
    verem.assign(1, {kezd, 0});
    allapot[kezd] = 1;
    Zk[kezd] = Halmaz(b.F[kezd].bal.begin(), b.F[kezd].bal.end());
    while (!verem.empty()) {
      const size_t i = verem.back().first;
      const fugg& f = b.F[i];
      const std::string hol = "dependency " + std::to_string(i + 1) + " " + ref::Kiir({f}) + ": ";
      const Json* lepesek = fr->elemek[i].Tag("steps");
      if (lepesek == nullptr || lepesek->tipus != Json::kTomb) return hol + "no \"steps\"";
      // Kept per dependency, so what has been derived so far survives while a cited one is being
      // checked.
      Halmaz& Z = Zk[i];
      if (verem.back().second == 0 && Z.count(f.jobb) != 0 && !lepesek->elemek.empty())
        return hol + "steps for a right side on the left side";
      bool var = false;
      while (verem.back().second < lepesek->elemek.size()) {
        const Json& l = lepesek->elemek[verem.back().second];
        Lista nyert;
        if (!Nevek(l.Tag("gained"), nyert)) return hol + "a step has no \"gained\"";
        size_t r;
        if (l.Tag("dependency") != nullptr) {
          if (l.Tag("subschema") != nullptr) return hol + "a step of two kinds";
          if (!Egesz(l.Tag("dependency"), r) || r < 1 || r > b.F.size())
            return hol + "a step cites no dependency";
          const fugg& c = b.F[r - 1];
          if (!megtartott[r - 1]) return hol + "a step cites a dependency that is not kept";
          for (const std::string& n : c.bal)
            if (Z.count(n) == 0)
              return hol + "a step cites dependency " + std::to_string(r) +
                     ", whose left side Z lacks";
          if (nyert != Lista{c.jobb})
            return hol + "a step by dependency " + std::to_string(r) +
                   " gains other than its right side";
          // A citing step is visited twice when the cited dependency has to be checked first. On
          // the second visit its record is already there and the sizes differ, so it is not
          // entered again.
          if (verem.back().second == hasznal[i].size())
            hasznal[i].push_back({nyert, Halmaz(c.bal.begin(), c.bal.end())});
          // State 1 means the cited dependency is still on the stack, so its proof would lean on
          // itself.
          if (allapot[r - 1] == 1) return hol + "a cycle of cited dependencies";
          if (allapot[r - 1] == 0) {
            // Check the cited one first, then come back to this step.
            allapot[r - 1] = 1;
            Zk[r - 1] = Halmaz(c.bal.begin(), c.bal.end());
            verem.push_back({r - 1, 0});
            var = true;
            break;
          }
        } else {
          if (!Egesz(l.Tag("subschema"), r) || r < 1 || r > b.felbontas.size())
            return hol + "a step names no sub-schema";
          const Lista& R = b.felbontas[r - 1];
          const Halmaz C = Lezaras(b.F, Metszet(Z, R));
          hasznal[i].push_back({nyert, Metszet(Z, R)});
          for (const std::string& n : nyert) {
            if (C.count(n) == 0 || Metszet({n}, R).empty())
              return hol + "step through sub-schema " + std::to_string(r) + " gains '" + n +
                     "', which cl(Z ∩ R) ∩ R lacks";
          }
        }
        Z.insert(nyert.begin(), nyert.end());
        ++verem.back().second;
      }
      // Leaves this step unfinished and turns to the cited dependency, now on top of the stack.
      if (var) continue;
      if (Z.count(f.jobb) == 0) return hol + "the steps do not derive the right side";
      // No step is needless: each gains the right side or a name that a
      // later step uses.
      Halmaz kell{f.jobb};
      // Goes backwards from the right side. If the steps gain B, then X, then C out of B, with C
      // wanted, the last step puts B among the needed names, and the second, which gains only X,
      // is reported.
      for (size_t k = hasznal[i].size(); k-- > 0;) {
        bool kellett = false;
        for (const std::string& n : hasznal[i][k].first) kellett = kellett || kell.count(n) != 0;
        if (!kellett) return hol + "step " + std::to_string(k + 1) + " is not needed";
        kell.insert(hasznal[i][k].second.begin(), hasznal[i][k].second.end());
      }
      hasznal[i].clear();
      allapot[i] = 2;
      Zk[i].clear();
      verem.pop_back();
    }
    return "";
  };
  // Each lost entry's closed set once resolved, and whether the entry
  // writes one (itself, or as an earlier one with names after it).
  std::vector<Lista> zartak(b.F.size());
  std::vector<bool> vanZart(b.F.size());
  for (size_t i = 0; i < b.F.size(); ++i) {
    const Json& e = fr->elemek[i];
    const fugg& f = b.F[i];
    const std::string hol = "dependency " + std::to_string(i + 1) + " " + ref::Kiir({f}) + ": ";
    if (megtartott[i]) {
      // A citation may already have had this one proved; state 2 then saves doing it again.
      if (allapot[i] == 0) {
        const std::string h = levezet(i);
        if (!h.empty()) return h;
      }
      continue;
    }
    // A closed set written once may be referred to by the later entries
    // that share it ("closure_from": the position of the entry that holds
    // it), or begin one with the names "closure_added" after it; it must
    // then suit this entry too.
    size_t honnan;
    Lista& lezart = zartak[i];
    if (e.Tag("closure_from") != nullptr) {
      if (e.Tag("closure") != nullptr) return hol + "both \"closure\" and \"closure_from\"";
      if (!Egesz(e.Tag("closure_from"), honnan) || honnan < 1 || honnan > i)
        return hol + "\"closure_from\" names no earlier entry";
      // An entry that merely refers to another does not count as writing a closed set, so
      // references lead to the entry that has it and not through a chain.
      if (!vanZart[honnan - 1]) return hol + "\"closure_from\" names an entry without one";
      lezart = zartak[honnan - 1];
      Lista tobb;
      if (e.Tag("closure_added") != nullptr) {
        if (!Nevek(e.Tag("closure_added"), tobb)) return hol + "\"closure_added\" is not names";
        lezart.insert(lezart.end(), tobb.begin(), tobb.end());
        vanZart[i] = true;
      }
    } else {
      if (e.Tag("closure_added") != nullptr)
        return hol + "\"closure_added\" without \"closure_from\"";
      if (!Nevek(e.Tag("closure"), lezart)) return hol + "no \"closure\"";
      vanZart[i] = true;
    }
    // Why such a set proves the loss: it contains the left side, no sub-schema can add a name to
    // it, and the right side is not in it. All that can be derived from the left side through the
    // sub-schemas therefore stays inside, and the right side is never reached.
    const Halmaz Z(lezart.begin(), lezart.end());
    for (const std::string& n : f.bal)
      if (Z.count(n) == 0) return hol + "the closure lacks a left-side name";
    if (Z.count(f.jobb) != 0) return hol + "the closure holds the right side";
    for (size_t r = 0; r < b.felbontas.size(); ++r)
      for (const std::string& n : Lezaras(b.F, Metszet(Z, b.felbontas[r])))
        if (!Metszet({n}, b.felbontas[r]).empty() && Z.count(n) == 0)
          return hol + "the closure is not closed: sub-schema " + std::to_string(r + 1) +
                 " adds '" + n + "'";
    // The sub-schemas that hold the right side, every one, in order; or
    // "holders_from" an earlier lost entry of the same right side.
    const Json* t = &e;
    if (e.Tag("holders_from") != nullptr) {
      if (e.Tag("holders") != nullptr) return hol + "both \"holders\" and \"holders_from\"";
      if (!Egesz(e.Tag("holders_from"), honnan) || honnan < 1 || honnan > i ||
          b.F[honnan - 1].jobb != f.jobb || fr->elemek[honnan - 1].Tag("holders") == nullptr)
        return hol + "\"holders_from\" names no earlier entry of its right side with holders";
      t = &fr->elemek[honnan - 1];
    }
    const Json* tartok = t->Tag("holders");
    if (tartok == nullptr || tartok->tipus != Json::kTomb) return hol + "no \"holders\"";
    std::vector<size_t> vart, kapott;
    for (size_t r = 0; r < b.felbontas.size(); ++r)
      if (!Metszet({f.jobb}, b.felbontas[r]).empty()) vart.push_back(r + 1);
    for (const Json& x : tartok->elemek) {
      size_t r;
      if (!Egesz(&x, r)) return hol + "a holder is not a sub-schema's line";
      kapott.push_back(r);
    }
    // Equality of the lists also demands rising order and no repetition.
    if (kapott != vart) return hol + "\"holders\" are not the sub-schemas that hold the right side";
  }
  // The counts, by dependency and by line.
  {
    size_t vesztett = 0, sorDb = 0, vesztettSor = 0;
    for (size_t i = 0; i < b.F.size(); ++i) {
      // Dependencies of one line are neighbours in the list, so a change of line number marks a
      // new line.
      const bool uj = i == 0 || sorok[i] != sorok[i - 1];
      sorDb += uj;
      if (megtartott[i]) continue;
      ++vesztett;
      bool elobb = false;
      for (size_t k = i; k-- > 0 && sorok[k] == sorok[i];) elobb = elobb || !megtartott[k];
      vesztettSor += !elobb;
    }
    const Json* c = d.Tag("counts");
    size_t x[4];
    if (c == nullptr || !Egesz(c->Tag("dependencies"), x[0]) || !Egesz(c->Tag("lost"), x[1]) ||
        !Egesz(c->Tag("lines"), x[2]) || !Egesz(c->Tag("lost_lines"), x[3]))
      return "no \"counts\"";
    if (x[0] != b.F.size() || x[1] != vesztett || x[2] != sorDb || x[3] != vesztettSor)
      return "\"counts\" are wrong";
  }
  const Json* formatum = d.Tag("format");
  size_t fsz;
  if (!Egesz(formatum, fsz) || fsz != 6) return "no \"format\": 6";
  // Every "kept" has been proved or refuted by now, so this settles the overall verdict too.
  if (megorzi->logikai != mind) return "\"preserving\" is not the conjunction of \"kept\"";

  bool vesztesegmentes = false;
  const std::string minoseg = Minoseg(d, b.felbontas, b.F, vesztesegmentes);
  if (!minoseg.empty()) return minoseg;
  // The minimal cover, or null with a reason past its bound.
  const Json* mc = d.Tag("minimal_cover");
  // An absent member goes to the other branch, where FedesHiba reports that it is not a list.
  if (mc != nullptr && mc->tipus == Json::kNull) {
    if (!Szoveges(d.Tag("minimal_cover_reason")))
      return "\"minimal_cover\": null without a \"minimal_cover_reason\"";
  } else {
    if (d.Tag("minimal_cover_reason") != nullptr)
      return "a \"minimal_cover_reason\" beside a minimal cover";
    const std::string fedes = FedesHiba(mc, b.F, nullptr, &sorok, "\"minimal_cover\"");
    if (!fedes.empty()) return fedes;
  }

  const Json* jav = d.Tag("repair");
  if (jav == nullptr || jav->tipus != Json::kTomb) return "no array \"repair\"";
  // Without sub-schemas nothing is joined; the repair is then only what
  // the lost dependencies need.
  if (!b.felbontas.empty() && (mind && vesztesegmentes) != jav->elemek.empty())
    return "a repair when preserving and lossless, or none when not";
  if (b.felbontas.empty() && mind && !jav->elemek.empty())
    return "a repair of a decomposition that has nothing to repair";
  // The repaired decomposition: the input's sub-schemas followed by the repair entries as they are
  // resolved, so an entry can build on those before it.
  std::vector<Lista> D = b.felbontas;
  // An entry may be the first "names_kept" names of an earlier entry
  // ("names_from": its position from 1) and the names "names_added" after
  // them; the one it names is resolved already.
  for (const Json& R : jav->elemek) {
    Lista nevek;
    if (R.tipus == Json::kObjektum) {
      const std::string hol = "repair entry " + std::to_string(D.size() - b.felbontas.size() + 1);
      size_t honnan, db;
      Lista tobb;
      if (R.tagok.size() != 3 || !Egesz(R.Tag("names_from"), honnan) ||
          !Egesz(R.Tag("names_kept"), db) || !Nevek(R.Tag("names_added"), tobb))
        return hol + ": not \"names_from\", \"names_kept\" and \"names_added\"";
      if (honnan < 1 || honnan > D.size() - b.felbontas.size())
        return hol + ": \"names_from\" names no earlier entry";
      const Lista& alap = D[b.felbontas.size() + honnan - 1];
      if (db > alap.size()) return hol + ": keeps more names than the entry it names has";
      // Copied out before D grows, since push_back may move what `alap` refers to. If entry 1 is
      // A, B, C, then keeping 2 names and adding D gives A, B, D.
      nevek.assign(alap.begin(), alap.begin() + static_cast<long>(db));
      nevek.insert(nevek.end(), tobb.begin(), tobb.end());
    } else if (!Nevek(&R, nevek)) {
      return "a repair entry is not a list of names";
    }
    if (nevek.empty()) return "an empty repair entry, which reads as the end of a section";
    D.push_back(nevek);
  }
  // All dependencies are tested again over the enlarged decomposition, including those that were
  // kept without the repair.
  for (const fugg& f : b.F)
    if (Hajsza(D, b.F, f.bal).count(f.jobb) == 0)
      return "the repaired decomposition still loses " + ref::Kiir({f});
  // One distinguished row is enough to show that the join of the repaired decomposition loses
  // nothing.
  if (!D.empty() && MegkulonboztetettSorok(D, b.F).empty())
    return "the repaired decomposition's join is lossy";
  const std::string c = JavitasCelja(d, b, megtartott, D);
  if (!c.empty()) return c;

  const Json* fi = d.Tag("warnings");
  if (fi == nullptr || fi->tipus != Json::kTomb) return "no array \"warnings\"";
  // Only the form of the warnings is tested; their texts and line numbers are not compared with
  // the input.
  for (const Json& w : fi->elemek) {
    size_t sor;
    const Json* u = w.Tag("message");
    if (!Egesz(w.Tag("line"), sor) || u == nullptr || u->tipus != Json::kSzoveg)
      return "a warning without \"line\" and \"message\"";
  }
  return "";
}

}  // namespace teszt
