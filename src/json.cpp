#include "json.h"

#include <cstddef>
#include <cstdint>

namespace fuggoseg {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// The length of the valid UTF-8 sequence at p (p < vege, *p >= 0x80), or 0.
// Overlong forms, surrogates and code points past U+10FFFF are not valid.
size_t Utf8Hossz(const unsigned char* p, const unsigned char* vege) {
  const unsigned char b = *p;
  size_t n;
  unsigned char also = 0x80, felso = 0xBF;  // the bounds of the second byte
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) also = 0xA0;
    if (b == 0xED) felso = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) also = 0x90;
    if (b == 0xF4) felso = 0x8F;
  } else {
    return 0;
  }
  // Must precede the reads of p[1] and beyond: a name may end in the middle of a sequence.
  if (static_cast<size_t>(vege - p) < n) return 0;
  if (p[1] < also || p[1] > felso) return 0;
  for (size_t i = 2; i < n; ++i)
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  return n;
}

}  // namespace

void JsonSzoveg(std::string& ki, std::string_view bajtok) {
  const auto* p = reinterpret_cast<const unsigned char*>(bajtok.data());
  const auto* vege = p + bajtok.size();
  ki.push_back('"');
  while (p < vege) {
    // Most names are printable ASCII: a run of it in one append.
    const unsigned char* sima = p;
    while (sima < vege && *sima >= 0x20 && *sima < 0x80 && *sima != '"' && *sima != '\\') ++sima;
    if (sima != p) {
      ki.append(reinterpret_cast<const char*>(p), static_cast<size_t>(sima - p));
      p = sima;
      continue;
    }
    const unsigned char b = *p;
    if (b >= 0x80) {
      const size_t n = Utf8Hossz(p, vege);
      if (n != 0) {
        ki.append(reinterpret_cast<const char*>(p), n);
        p += n;
      } else {
        ki += "\\udc";
        ki.push_back(kHex[b >> 4]);
        ki.push_back(kHex[b & 15]);
        ++p;
      }
      continue;
    }
    ++p;
    switch (b) {
      case '"':
        ki += "\\\"";
        break;
      case '\\':
        ki += "\\\\";
        break;
      case '\n':
        ki += "\\n";
        break;
      case '\r':
        ki += "\\r";
        break;
      case '\t':
        ki += "\\t";
        break;
      default:
        if (b < 0x20) {
          ki += "\\u00";
          ki.push_back(kHex[b >> 4]);
          ki.push_back(kHex[b & 15]);
        } else {
          ki.push_back(static_cast<char>(b));
        }
    }
  }
  ki.push_back('"');
}

}  // namespace fuggoseg
