// An independent check of fuggoseg-explain --json: a small JSON reader
// (it accepts the lone surrogates \udc80..\udcff that stand for bytes that
// are not UTF-8, and rejects anything else that is not JSON), and a checker
// of the document against the input, written from the definitions: it
// shares no code with the tool.
#ifndef FUGGOSEG_TESTS_IGAZOLO_H_
#define FUGGOSEG_TESTS_IGAZOLO_H_

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace teszt {

struct Json {
  enum Tipus { kNull, kBool, kSzam, kSzoveg, kTomb, kObjektum } tipus = kNull;
  bool logikai = false;
  double szam = 0;
  std::string szoveg;  // the bytes, with \udcXX turned back into byte XX
  std::vector<Json> elemek;
  std::vector<std::pair<std::string, Json>> tagok;  // in document order

  // The member `nev`, or nullptr.
  const Json* Tag(const std::string& nev) const;
};

// Parses one JSON document that fills `szoveg` (blanks around it allowed).
// Returns false and says why in `hiba` when it is not JSON.
bool JsonOlvas(const std::string& szoveg, Json& ki, std::string& hiba);

// Checks `dokumentum` (the --json output for `bemenet`, the input file's
// bytes): the sub-schemas and the dependency list are those the input
// holds (a left side written whole, or as "left_from", the previous left
// side of the same line it extends, and "left_added"); every derivation
// derives its right side, with no needless step (each gains the right
// side or a name that a later step uses), and cites only kept
// dependencies, without a cycle; every closure (written there or
// in the earlier entry that "closure_from" names) holds the
// left side, lacks the right side and is closed; the verdict is the
// conjunction of the entries. Then the quality: "lossless" agrees with a
// plain chase of the checker's own (its row distinguished on U), a
// counterexample is a relation that satisfies F, holds the distinguished
// row in the join of its projections and not among its rows; null and an
// omitted counterexample carry a reason; the key's closure holds U and no
// name of it can go (or it is null with a reason); every "superkey" flag
// is right; every violation is one, and every normal-form answer that is
// not null is right on sub-schemas of at most 12 names (brute force over
// their subsets), and each violation's derivation fires lines of the list
// from its left side, each within what is derived so far, the last giving
// its right side. A lost entry's holders are every sub-schema that holds
// its right side; the counts by dependency and by line are right. Last, the
// repair (an entry written whole, or as the first "names_kept" names of an
// earlier entry, "names_from", and "names_added") makes the decomposition
// both preserving and lossless, and is empty exactly when it is both
// already; each entry holds the lost dependencies it says (each lost one
// by one entry, by a left side within its own that derives its right side,
// written whole or as "left_whole", the dependency's own), a key entry is
// a superkey, and,
// unless "repair_minimal" is false, no key is added beside a superkey
// sub-schema and no entry lies within another sub-schema; each entry's
// normal forms are checked as the decomposition's are. Returns "" or the
// first fault found. With `fuggosegek`, the bytes of the file whose
// dependencies the document took (--dependencies), the dependency list and
// its lines are that file's, and "dependencies_from" must be there.
std::string Igazol(const std::string& bemenet, const std::string& dokumentum,
                   const std::string* fuggosegek = nullptr);

}  // namespace teszt

#endif  // FUGGOSEG_TESTS_IGAZOLO_H_
