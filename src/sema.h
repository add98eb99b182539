// A decomposition and a dependency list in compact form, for callers that
// build them from large inputs: every name is stored once and the
// dependencies that one input line yields share their left side.
//
// Implemented in fuggv.cpp, beside the operations that it serves, so that
// the algebra links as one file.
#ifndef FUGGOSEG_SEMA_H_
#define FUGGOSEG_SEMA_H_

#include <memory>
#include <string_view>

namespace fuggoseg {

class Sema {
 public:
  Sema();
  ~Sema();
  Sema(const Sema&) = delete;
  Sema& operator=(const Sema&) = delete;

  // Starts a sub-schema; ReszsemaNev adds a name to the one last started.
  void UjReszsema();
  void ReszsemaNev(std::string_view nev);

  // Starts a dependency line. BalNev appends a name to the line's left
  // side, which only grows within the line; Jobb adds a dependency from
  // the left side as it stands to the given name.
  void UjSor();
  void BalNev(std::string_view nev);
  void Jobb(std::string_view nev);

  // True when the decomposition preserves every dependency added. Ends the
  // building: nothing may be added afterwards.
  bool Megorzi();

  struct Adat;  // opaque outside fuggv.cpp

 private:
  std::unique_ptr<Adat> adat_;
};

}  // namespace fuggoseg

#endif  // FUGGOSEG_SEMA_H_
