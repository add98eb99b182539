// JSON text for names that are bytes.
#ifndef FUGGOSEG_JSON_H_
#define FUGGOSEG_JSON_H_

#include <string>
#include <string_view>

namespace fuggoseg {

// Appends `bajtok` to `ki` as a JSON string. Valid UTF-8 comes through as
// it is, but for '"', '\' and the control bytes, which are escaped; every
// byte that is not part of valid UTF-8 becomes the lone surrogate \udcXX
// ("surrogateescape"), so a reader recovers the bytes exactly.
void JsonSzoveg(std::string& ki, std::string_view bajtok);

}  // namespace fuggoseg

#endif  // FUGGOSEG_JSON_H_
