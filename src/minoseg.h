// The rest of a decomposition's quality: whether its join is lossless, a
// key of the relation schema, and the normal forms of the sub-schemas,
// each answer with a certificate a script can check. The searches are
// modules of their own: the closures (lezaro), the join (tablo), the key
// (kulcs), the normal forms (normalforma).
//
// U, the relation schema, is the union of the sub-schemas, its names in
// order of first appearance. Closures are under the whole dependency list F,
// so derivations through names outside U count.
//
// Costs, and where they grow faster than the input:
//  - The join by steps: from superkey sub-schemas only, each a closure under
//    the dependencies that one sub-schema holds whole, the holder found
//    once per dependency through its rarest name; within kLepesMunka. The
//    chase of the tableau, when the steps do not reach U, touches only
//    cells that become distinguished or equal to another, each re-keyed
//    O(log k) times (union by size). A lossy chase pays its whole final
//    tableau, which on a chain of sub-schemas holds k^2/2 distinguished
//    cells: hence the limit on cells, above which the answer is unknown.
//  - The key: grown from the underivable names by one incremental closure
//    (linear), a name at a time from the strongly connected components of
//    what is not yet derived, sources first, each component split again
//    after each name; a name is then tested only against the names added
//    after it from its own component, from the closure before it. Splits
//    and tests cost the sizes of the components down the splits: near-
//    linear on random dependencies, up to the square of the largest
//    component when they do not fall apart, so they share a work limit
//    (kKulcsMunka); past it the superkey stands, possibly not minimal, and
//    the key is reported unknown.
//  - Superkeys: one closure per sub-schema holding every underivable name,
//    stopped once it holds the key, and following only names whose level
//    can still lead to a key name it lacks.
//  - Normal forms: r closures of one name each, which show most sub-schemas
//    in BCNF without a search; else at most 2^r closures for r <= 20 names.
//    Closures follow only names whose level can lead to a name of R. Each
//    sub-schema has its share of the work limit.
#ifndef FUGGOSEG_MINOSEG_H_
#define FUGGOSEG_MINOSEG_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fedes.h"
#include "feladat.h"
#include "vetulet.h"

namespace fuggoseg {

// Above this many cells (rows x columns) the final tableau is not kept as
// a counterexample.
constexpr size_t kEllenpeldaKorlat = 1'000'000;
// The chase stops, with the answer unknown, once its tableau's cells that
// are distinguished or equal to another, together with the row keys it has
// filed, number 3 per unit of input (a name in a sub-schema or a left side,
// or a dependency), or this many if that is more. A cell costs about 30
// bytes, a row key about 30 and 4 per left name: the limit keeps the chase
// within a small multiple of the input, and a lossless chase on the
// usual shapes (3NF synthesis with a key, chains, rings) stays well below.
// It is decided exactly when that count stays within the limit.
constexpr size_t kChaseKorlat = size_t{1} << 16;
constexpr size_t kChaseEgysegenkent = 3;
// The join by steps looks at this many dependencies and names, plus 8 per
// unit of input, before the chase of the tableau takes over. Not a limit of
// an answer: the chase decides what the steps leave.
constexpr uint64_t kLepesMunka = uint64_t{1} << 16;
constexpr uint64_t kLepesEgysegenkent = 8;
// Normal forms are searched for in sub-schemas of at most this many
// distinct names; a larger one that the closures of its names do not show
// in BCNF gets null with a reason.
constexpr size_t kNormalformaKorlat = 20;

// The reason that a decomposition of no sub-schemas has nothing to decide.
constexpr const char* kNincsReszsema = "there are no sub-schemas";

// A step of the chase of the join: sub-schema `reszsema` (0-based) holds a
// dependency whose left side lies in Z, and Z gains its right side `nev`:
// nev is in cl_F(Z ∩ R) ∩ R.
struct JoinLepes {
  Id reszsema;
  Id nev;
};

struct Minoseg {
  // The chase. `vesztesegmentesSor` is the sub-schema (0-based) whose row
  // became distinguished on all of U, when the join is lossless. When the
  // chase outgrew its limit, `vesztesegOk` says so and nothing is known.
  bool vesztesegmentes = false;
  size_t vesztesegmentesSor = 0;
  std::string vesztesegOk;
  // When the steps showed it: from the names of that sub-schema, each step
  // gains a name through a sub-schema that holds a dependency whose left
  // side Z holds; Z ends holding U. Empty when the chase of the tableau
  // decided (or U lay in the sub-schema already).
  std::vector<JoinLepes> vesztesegLepesek;
  bool lepesekkel = false;

  // When lossy: the final tableau, one row per sub-schema over `oszlopok`
  // (the names of U, then the other names F mentions). A cell holds 0 for
  // the distinguished value, otherwise k: the value that row k (1-based)
  // has in that column, named after the first row that has it. Empty with
  // `ellenpeldaHiany` set when too large.
  std::vector<Id> oszlopok;
  std::vector<uint32_t> tablo;  // row-major, rows x oszlopok.size()
  bool ellenpeldaVan = false;
  std::string ellenpeldaHiany;

  std::vector<Id> U;
  // One candidate key of U, in U's order; when `kulcsOk` is set the search
  // ran out of work and this is a superkey of U, possibly not minimal.
  std::vector<Id> kulcs;
  std::string kulcsOk;
  // Every candidate key of U (MindenKulcs), `kulcs` the first of them; when
  // `kulcsokOk` is set, a bound was reached and these are some of them (none
  // when the first key was not decided).
  std::vector<std::vector<Id>> kulcsok;
  std::string kulcsokOk;
  // Per sub-schema: its closure holds U. That alone makes the join lossless
  // only when the decomposition also preserves the dependencies.
  std::vector<bool> szuperkulcs;

  enum class Ertek : uint8_t { kNem, kIgen, kIsmeretlen };
  // One per sub-schema, and most are in BCNF with nothing more to say: a
  // reason is kept as its number, and the violation's names behind a
  // pointer in the same word (an unknown answer has no violation), so that
  // the answer itself takes 16 bytes.
  class Normalforma {
    enum class Ok_ : uint8_t { kNincs, kNevek, kMunka, kLevezetes };
    // First, so that it fills the padding before sertesJobb.
    Ok_ ok_ = Ok_::kNincs;

   public:
    struct Reszlet {
      // When bcnf is kNem: sertesBal -> sertesJobb, a 3NF violation when
      // harmadik is kNem too. sertesBal is in the sub-schema's line order.
      std::vector<Id> sertesBal;
      // How F gives it: dependencies of Feladat::F fired in order from
      // sertesBal, each with its left side within what is derived so far,
      // the last giving sertesJobb. Empty past the bound (LevezetesOk).
      std::vector<Id> levezetes;
      uint64_t levezetesKorlat = 0;  // that bound, when it was reached
    };
    // Why the answer is unknown.
    enum class Hiany : uint8_t {
      kNevek,  // more distinct names than kNormalformaKorlat
      kMunka,  // the sub-schema's share of the work
    };

    Ertek bcnf = Ertek::kIgen;
    Ertek harmadik = Ertek::kIgen;
    Id sertesJobb = kNincs;

    Normalforma() = default;
    Normalforma(const Normalforma& o);
    Normalforma& operator=(const Normalforma& o);
    Normalforma(Normalforma&& o) noexcept;
    Normalforma& operator=(Normalforma&& o) noexcept;
    ~Normalforma();

    // Empty lists when there is no violation.
    const Reszlet& Reszletek() const;
    Reszlet& ReszletekIr();
    // Whether a violation's lists are kept (for the tests that pin the size).
    bool VanReszlet() const { return !Szammal() && szo_.reszlet != nullptr; }

    // Unknown: `szam` names, or a share of `szam` dependency visits.
    void Ismeretlen(Hiany hiany, uint64_t szam);
    // The violation's derivation was not made: the limit of `korlat` was reached.
    void LevezetesKorlat(uint64_t korlat);
    // Why the answer is unknown, when it is; else empty.
    std::string Ok() const;
    // Why the violation has no derivation, when the limit cut it; else empty.
    std::string LevezetesOk() const;

   private:
    bool Szammal() const { return ok_ == Ok_::kNevek || ok_ == Ok_::kMunka; }
    void Elenged();

    union Szo {
      uint64_t szam;     // Szammal()
      Reszlet* reszlet;  // else; owned, or null
    } szo_{};
  };
  std::vector<Normalforma> normalformak;  // per sub-schema

  // Per sub-schema: its keys and a minimal cover of F's projection onto it.
  VetuletTar vetuletek;
  // A minimal cover of F (MinimalisFedes), each member with its line; none
  // when `fedesOk` says which bound it was past.
  Fedes fedes;
  std::string fedesOk;

  // The work each search did, for the tests that pin it.
  struct Munkak {
    uint64_t lepesek = 0;       // the join by steps: dependencies and names
    size_t cellak = 0;          // the chase of the tableau: cells and row keys
    uint64_t tablo = 0;         // and the groups it looked at to key rows
    uint64_t oszlopok = 0;      // its columns: the names of F looked at
    uint64_t ketSor = 0;        // the two rows' test: dependency visits and names
    uint64_t kulcs = 0;         // the key's tests: dependency visits and names
    uint64_t kulcsok = 0;       // the listing of all keys: the same
    uint64_t szuperkulcs = 0;   // the superkeys' closures: dependency visits
    uint64_t normalformak = 0;  // the normal forms: dependency visits
    uint64_t nfBalok = 0;       // and their test by left sides: names and visits
    uint64_t levezetes = 0;     // the violations' derivations: names and dependencies
    uint64_t vetuletek = 0;     // the projections: dependency visits
    // And what three of their tables held: the sub-schemas' distinct
    // names, the join by steps' holders of dependencies, the chase's row
    // keys (and how many it filed).
    size_t reszsemaBajtok = 0;
    size_t lepesBajtok = 0;
    size_t sorkulcsok = 0;
    size_t sorkulcsBajtok = 0;
  } munkak;
};

// The normal forms together may look at this many dependencies in their
// closures, plus 64 per unit of input, each sub-schema within its share
// (Normalformak); one that needs more gets null with a reason. A chain of
// sub-schemas whose closures run through the whole schema would otherwise
// cost 2^r closures each of the schema's size.
constexpr uint64_t kNormalformaMunka = uint64_t{1} << 24;
constexpr uint64_t kNormalformaEgysegenkent = 64;

// The key's splits and tests together may look at this many names,
// dependencies and edges, plus 8 per unit of input; the key is decided
// exactly when they stay within it.
constexpr uint64_t kKulcsMunka = 1u << 20;
constexpr uint64_t kKulcsEgysegenkent = 8;

// The minimal cover is made when the dependencies' left sides together
// hold at most this many names, plus 8 per unit of input as its lines
// write it (a line's left side counted once).
constexpr uint64_t kFedesMunka = uint64_t{1} << 20;
constexpr uint64_t kFedesEgysegenkent = 8;

// Limits other than the defaults (for tests); 0 keeps the default.
struct Korlatok {
  size_t cella = 0;           // the chase's cells
  uint64_t munka = 0;         // the normal forms' dependency visits
  uint64_t kulcs = 0;         // the key tests' dependency visits
  uint64_t vetulet = 0;       // the projections' dependency visits
  size_t kulcsok = 0;         // the keys listed
  uint64_t kulcsokMunka = 0;  // the listing's visits
  uint64_t fedes = 0;         // the names of the left sides for the minimal cover
  // Off: the chase of the tableau looks at every group of a changed cell's
  // name, not only those its row's cells watch (the same chase, slower).
  bool figyeles = true;
  // Off: the tableau too large to be shown is chased even when no
  // sub-schema is a superkey (the same verdict, where the chase decides it).
  bool szuperkulcsNelkul = true;
  // Off: the tableau too large to be shown is chased even when two rows
  // that agree on the closure of a superkey sub-schema's derivable names
  // show the join lossy (the same verdict, where the chase decides it).
  bool ketSorral = true;
};

// Computes everything.
Minoseg Minosit(const Feladat& f, const Korlatok& korlatok = {});

// A key under F of the schema made of `sema`'s names (duplicates ignored),
// in its order, found as Minosit finds the key of U: for a repair that
// brings in names outside U. Past the work limit it is a superkey, still a
// valid repair, but possibly not minimal; `teljes`, when given, tells which.
std::vector<Id> Kulcs(const Feladat& f, const std::vector<Id>& sema, bool* teljes = nullptr);

// Whether the closure of sub-schema `reszsema` (0-based) holds U.
bool Szuperkulcs(const Minoseg& m, size_t reszsema);

// The key of U to add to the repair when the join is lossy or unknown; none
// when lossless. A superkey, possibly not minimal, when kulcsOk is set. With it the join is
// lossless provided that the repaired decomposition preserves the dependencies and its union is
// still U (a repair that brings in new names needs a key of the new union: Kulcs).
std::optional<std::vector<Id>> KulcsJavitas(const Minoseg& m);

}  // namespace fuggoseg

#endif  // FUGGOSEG_MINOSEG_H_
