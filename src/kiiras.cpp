/*
 * Turns the raw bytes of names into printable text and groups the digits of counts; Szovegben
 * returns a name unchanged or passes it to Idezve, which quotes what Kiir escapes.
 */
#include "kiiras.h"

namespace fuggoseg {

std::string Kiir(std::string_view nev) {
  static const char kHex[] = "0123456789abcdef";
  std::string s;
  s.reserve(nev.size());
  for (char ch : nev) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\\':
        s += "\\\\";
        continue;
      case '\'':
        s += "\\'";
        continue;
      case '\0':
        s += "\\0";
        continue;
      case '\a':
        s += "\\a";
        continue;
      case '\b':
        s += "\\b";
        continue;
      case '\t':
        s += "\\t";
        continue;
      case '\n':
        s += "\\n";
        continue;
      case '\v':
        s += "\\v";
        continue;
      case '\f':
        s += "\\f";
        continue;
      case '\r':
        s += "\\r";
        continue;
      default:
        break;
    }
    // Control bytes with no short escape take two hex digits: 0x1b becomes \x1b.
    if (c < 0x20 || c == 0x7f) {
      s += "\\x";
      s += kHex[c >> 4];
      s += kHex[c & 15];
    } else {
      s += ch;
    }
  }
  return s;
}

std::string Idezve(std::string_view nev) { return "'" + Kiir(nev) + "'"; }

std::string Szovegben(std::string_view nev) {
  bool idez = nev.empty();
  for (char ch : nev) {
    const auto c = static_cast<unsigned char>(ch);
    // Compared unsigned, or bytes from 0x80 up could be negative and pass as blanks.
    idez = idez || c <= ' ' || c == 0x7f || c == '\'' || c == '\\';
  }
  return idez ? Idezve(nev) : std::string(nev);
}

std::string Ezresekkel(uint64_t n) {
  std::string s = std::to_string(n);
  // Working from the right keeps the places still to come unshifted: 1048576 gets commas at 4,
  // then 1; 123456 stops at i = 3, without a leading comma.
  for (size_t i = s.size(); i > 3; i -= 3) s.insert(i - 3, 1, ',');
  return s;
}

}  // namespace fuggoseg
