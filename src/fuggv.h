// The dependency algebra: attribute lists used as sets, the closure of an
// attribute list under a dependency list, and the dependency-preservation
// test of a decomposition.
//
// Names are byte strings compared byte for byte. Lists keep their order and
// their duplicates; every result below is given exactly, order included.
// Arguments are taken by value or by const reference, never changed.
#ifndef FUGGOSEG_FUGGV_H_
#define FUGGOSEG_FUGGV_H_

#include <string>
#include <vector>

// One functional dependency with a single right-side name: bal -> jobb.
struct fugg {
  std::vector<std::string> bal;
  std::string jobb;
};

// True when some element of v equals x.
bool Eleme(const std::string& x, const std::vector<std::string>& v);

// True when every element of a occurs in b.
bool Resze(const std::vector<std::string>& a, const std::vector<std::string>& b);

// a, then each element of b that does not occur in a, in b's order. The test
// is against a alone: an element twice in b and absent from a comes twice.
std::vector<std::string> Unio(std::vector<std::string> a, const std::vector<std::string>& b);

// The elements of b that occur in a, in b's order, as often as b holds them.
std::vector<std::string> Metszet(const std::vector<std::string>& a,
                                 const std::vector<std::string>& b);

// a, with x appended when it does not occur in a.
std::vector<std::string> Unioattr(std::vector<std::string> a, const std::string& x);

// F without the entries equal to d (same bal list, same jobb).
std::vector<fugg> Minus(const std::vector<fugg>& F, const fugg& d);

// x unchanged, then every name that F derives from x and x lacks, once each,
// in the order of derivation: pass by pass, where a pass fires, in list
// order, the entries whose left side lay within the list as the pass began.
std::vector<std::string> Lezaras(const std::vector<fugg>& F, const std::vector<std::string>& x);

// True when the decomposition preserves every dependency of F.
bool Fuggoseg(const std::vector<std::vector<std::string>>& felbontas, const std::vector<fugg>& F);

#endif  // FUGGOSEG_FUGGV_H_
