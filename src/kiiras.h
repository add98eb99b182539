// How a name is shown to a person: the bytes that a terminal would not show
// as they are, escaped.
#ifndef FUGGOSEG_KIIRAS_H_
#define FUGGOSEG_KIIRAS_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace fuggoseg {

// A name as the text shows it: C-style escapes for the control bytes, the
// backslash and the quote, so that what is shown is what was read; bytes
// from 0x80 up stay as they are.
std::string Kiir(std::string_view nev);
// The same in single quotes.
std::string Idezve(std::string_view nev);
// A name as the text report shows it: as it is, or Idezve where it would
// mislead as it is (empty, blanks or tabs, control bytes, a quote or a
// backslash).
std::string Szovegben(std::string_view nev);

// A count as the reports write it: 1,048,576.
std::string Ezresekkel(uint64_t n);

}  // namespace fuggoseg

#endif  // FUGGOSEG_KIIRAS_H_
