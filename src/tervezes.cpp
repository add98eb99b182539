// The two designs. Closures are under the minimal cover G, which is
// equivalent to F, so they are F's; U is every name of the input, so the
// ids 0 .. n-1 in order.
//
// 3NF synthesis (Bernstein's, in the form of the textbooks, without merging
// equivalent left sides): one sub-schema X ∪ {A : X->A in G} per left side
// X of G; a key of U as one more when no sub-schema is a superkey; then no
// sub-schema within another.
//  - Preserving: every dependency of G lies whole in a sub-schema, and G
//    derives F. Dropping a sub-schema that lies within another keeps that.
//  - 3NF: X is a key of its sub-schema R (X -> R; a Y strictly within X
//    with Y -> R would make X->A's left side reducible, G being left
//    reduced). Let Y -> B hold on R, Y ⊆ R, B ∈ R - Y, Y not a superkey of
//    R. If B ∈ X, B is prime. Otherwise X->B is in G; if G - {X->B}
//    derived X from Y, Y would be a superkey of R; so it does not, X->B
//    never fires in the closure of Y, and B ∈ cl_{G-{X->B}}(Y) ⊆
//    cl_{G-{X->B}}(X) (X derives R - {B} ⊇ Y without X->B): X->B would
//    be redundant. The key sub-schema K: Y ⊆ K, B ∈ K - Y with Y -> B
//    would make K - {B} a superkey, so K has no nontrivial dependency:
//    BCNF.
//  - Lossless: a preserving decomposition with a superkey sub-schema has
//    a lossless join (Biskup, Dayal and Bernstein).
// Costs: the superkey test runs one closure per sub-schema that holds every
// name no dependency of G derives (a superkey must hold them), stopped once
// it holds U and after the first superkey. The key: the underivable names,
// then each name not yet derived, closure grown in place (linear); then each
// name beyond the underivable ones is tested for removal by a closure from
// those of the key's other names that can reach it backwards through G:
// only they can take part in a derivation of it.
//
// BCNF decomposition: Tsou and Fischer's. Its lemma: if a schema Y (under
// the projection of F onto it) is not in BCNF, there are A ≠ B in Y with A
// ∈ cl(Y - {A,B}). Proof: a violation X -> A, X ⊆ Y, A ∈ Y - X, X not a
// superkey of Y, leaves some B ∈ Y outside cl(X), so B ∉ X ∪ {A}, and X ⊆
// Y - {A,B}. So a Y with no such pair is in BCNF (the converse fails: in
// ABC with A -> BC, B ∈ cl(ABC - {B,C})). The algorithm, with Z = U:
//   while Z has a pair: Y := Z, and while Y has a pair (A,B), Y := Y - {B}
//   and remember A; output Y; Z := Z - {A} for the A last remembered.
//   Output Z.
// Each step's claim:
//  - The last A is in Y, and Y - {A} -> A: at the removal of B, A ∈ cl(Y'
//    - {A,B}) for the Y' before it, and Y = Y' - {B}.
//  - Y is in BCNF: it has no pair (the lemma).
//  - Splitting Z into Y and Z - {A} is lossless: they meet in Y - {A},
//    which determines Y - (Z - {A}) = {A} (Heath). A sequence of lossless
//    splits is lossless, and Z ends with no pair: in BCNF.
//  - Polynomial: Z loses a name per round, Y one per inner step, and a pair
//    test is a closure.
// The pair search: for each A of Y, one closure of Y - {A} stopped when A
// enters; without A, no B can serve (closures are monotone). With A, any B
// of Y that the derivation found does not use serves, since the
// derivation does not need it; only when the derivation uses every other
// name is each B tried by a closure of its own. An A without a derivation
// is remembered: A ∉ cl(Y - {A}) holds for every subset of Y as well, so
// one found on Z holds for the rest of the run, one found on an inner Y for
// the rest of its round. Pieces of at most kPontos names are decided
// exactly instead, by their subsets (see Kicsi).
// Before all this: U itself is in BCNF when every left side of G derives U
// (a violation of the projection, F's whole closure here, gives one of G,
// as the first dependency that a closure of the violation's left side
// fires), and then U is the design.
// Last, sub-schemas within another go: their join is the same, and so is
// what they keep.
#include "tervezes.h"

#include <algorithm>

#include "motor.h"

namespace fuggoseg {
namespace {

// Drops every sub-schema that lies within another; of equal ones the first
// stays.
std::vector<std::vector<Id>> Szukit(std::vector<std::vector<Id>> r, size_t n) {
  std::vector<Id> db(n, 0);
  for (const auto& s : r)
    for (Id x : s) ++db[x];
  std::vector<Id> kezd(n + 1, 0);
  for (size_t x = 0; x < n; ++x) kezd[x + 1] = kezd[x] + db[x];
  std::vector<Id> hol(kezd[n]);
  std::vector<Id> hova(kezd.begin(), kezd.end() - 1);
  for (size_t i = 0; i < r.size(); ++i)
    for (Id x : r[i]) hol[hova[x]++] = Meret32(i);
  std::vector<uint8_t> marad(r.size(), 1);
  for (size_t i = 0; i < r.size(); ++i) {
    const auto& s = r[i];
    if (s.empty()) {
      marad[i] = r.size() == 1;
      continue;
    }
    Id ritka = s[0];
    for (Id x : s)
      if (db[x] < db[ritka]) ritka = x;
    for (Id k = kezd[ritka]; k < kezd[ritka + 1] && marad[i]; ++k) {
      const size_t t = hol[k];
      if (t == i || r[t].size() < s.size() || (r[t].size() == s.size() && t > i)) continue;
      // Both are sorted: each name of s is looked up in r[t], which may be
      // as large as U (a key beside many small sub-schemas).
      if (std::all_of(s.begin(), s.end(),
                      [&](Id x) { return std::binary_search(r[t].begin(), r[t].end(), x); }))
        marad[i] = 0;
    }
  }
  std::vector<std::vector<Id>> ki;
  for (size_t i = 0; i < r.size(); ++i)
    if (marad[i]) ki.push_back(std::move(r[i]));
  return ki;
}

// Per name: the dependencies of the cover with it on the right.
struct Jobbrol {
  std::vector<Id> kezd, fugg;
  Jobbrol(const Baloldalak& b, size_t n) : kezd(n + 1, 0), fugg(b.fugg.size()) {
    for (const auto& d : b.fugg) ++kezd[d.jobb + 1];
    for (size_t x = 0; x < n; ++x) kezd[x + 1] += kezd[x];
    std::vector<Id> hova(kezd.begin(), kezd.end() - 1);
    for (size_t d = 0; d < b.fugg.size(); ++d) fugg[hova[b.fugg[d].jobb]++] = Meret32(d);
  }
  bool Nincs(Id x) const { return kezd[x] == kezd[x + 1]; }
};

std::vector<Id> Kulcs(ElotagLezaro& lez, const Baloldalak& b, const Jobbrol& jobbrol, size_t n) {
  std::vector<Id> K;
  for (Id x = 0; x < n; ++x)
    if (jobbrol.Nincs(x)) K.push_back(x);
  const size_t alap = K.size();
  lez.Lezar(K.data(), K.size());
  for (Id x = 0; x < n; ++x)
    if (!lez.Benne(x)) {
      K.push_back(x);
      lez.Hozzaad(x);
    }
  // Which dependency is whose left side: a backward step from a name goes
  // to the left sides of the dependencies that derive it.
  std::vector<Id> balja(b.fugg.size());
  for (size_t l = 0; l < b.Db(); ++l)
    for (Id d = b.fuggKezd[l]; d < b.fuggKezd[l + 1]; ++d) balja[d] = Meret32(l);
  std::vector<uint8_t> bent(n, 0);
  for (Id x : K) bent[x] = 1;
  std::vector<size_t> latott(n, 0);
  size_t jel = 0;
  std::vector<Id> sor, kezdo;
  for (size_t i = alap; i < K.size(); ++i) {
    const Id x = K[i];
    ++jel;
    sor.assign(1, x);
    latott[x] = jel;
    kezdo.clear();
    for (size_t k = 0; k < sor.size(); ++k) {
      const Id y = sor[k];
      if (y != x && bent[y]) kezdo.push_back(y);
      for (Id j = jobbrol.kezd[y]; j < jobbrol.kezd[y + 1]; ++j) {
        const Id l = balja[jobbrol.fugg[j]];
        for (Id p = b.kezd[l]; p < b.kezd[l + 1]; ++p)
          if (latott[b.nevek[p]] != jel) {
            latott[b.nevek[p]] = jel;
            sor.push_back(b.nevek[p]);
          }
      }
    }
    if (lez.Lezar(kezdo.data(), kezdo.size(), x)) bent[x] = 0;
  }
  std::vector<Id> kulcs;
  for (Id x : K)
    if (bent[x]) kulcs.push_back(x);
  std::sort(kulcs.begin(), kulcs.end());
  return kulcs;
}

}  // namespace

std::vector<Id> KulcsU(const Feladat& f, const Fedes& fedes) {
  const size_t n = f.nevek.size();
  ElotagLezaro lez(fedes.b, n);
  return Kulcs(lez, fedes.b, Jobbrol(fedes.b, n), n);
}

Terv Harmadik(const Feladat& f, const Fedes& fedes) {
  const size_t n = f.nevek.size();
  const Baloldalak& b = fedes.b;
  Terv t;
  for (size_t l = 0; l < b.Db(); ++l) {
    std::vector<Id> s(b.nevek.begin() + b.kezd[l], b.nevek.begin() + b.kezd[l + 1]);
    for (Id d = b.fuggKezd[l]; d < b.fuggKezd[l + 1]; ++d) s.push_back(b.fugg[d].jobb);
    std::sort(s.begin(), s.end());
    t.reszsemak.push_back(std::move(s));
  }
  ElotagLezaro lez(b, n);
  const Jobbrol jobbrol(b, n);
  std::vector<Id> alap;  // the names that no dependency derives
  for (Id x = 0; x < n; ++x)
    if (jobbrol.Nincs(x)) alap.push_back(x);
  bool van = false;
  for (const auto& s : t.reszsemak) {
    if (!std::includes(s.begin(), s.end(), alap.begin(), alap.end())) continue;
    lez.Lezar(s.data(), s.size(), kNincs, kNincs, n);
    if (lez.Z().size() == n) {
      van = true;
      break;
    }
  }
  if (!van && n > 0) t.reszsemak.push_back(Kulcs(lez, b, jobbrol, n));
  t.reszsemak = Szukit(std::move(t.reszsemak), n);
  t.munka = fedes.munka + lez.Munka();
  return t;
}

namespace {

// Tsou and Fischer's search, with its memory of failures.
class Bontas {
 public:
  Bontas(const Fedes& fedes, size_t n)
      : lez_(fedes.b, n), n_(n), nincsA_(n, 0), nincsAHelyi_(n, 0), tamasz_(n, 0) {}

  // A pair (A,B) of `y` with A ∈ cl(y - {A,B}); false when there is none.
  // An A without a derivation goes to the memory of the whole run when
  // `egesz`, otherwise to that of the round.
  bool Par(const std::vector<Id>& y, bool egesz, Id& A, Id& B) {
    if (y.size() < 2) return false;
    // The last names first: a name that others determine tends to come
    // after them, and the piece split off is then its determinant's.
    for (size_t i = y.size(); i-- > 0;) {
      A = y[i];
      if (nincsA_[A] || nincsAHelyi_[A] == kor_) continue;
      kezdo_.assign(y.begin(), y.end());
      kezdo_.erase(kezdo_.begin() + static_cast<std::ptrdiff_t>(i));
      if (!lez_.Lezar(kezdo_.data(), kezdo_.size(), A)) {
        if (egesz)
          nincsA_[A] = 1;
        else
          nincsAHelyi_[A] = kor_;
        continue;
      }
      // The starting names that A's derivation uses.
      ++jel_;
      sor_.assign(1, A);
      tamasz_[A] = jel_;
      for (size_t k = 0; k < sor_.size(); ++k) {
        const size_t d = lez_.Hozta(sor_[k]);
        if (d == kNincs) continue;
        for (const Id* p = lez_.BalEleje(d); p != lez_.BalVege(d); ++p)
          if (tamasz_[*p] != jel_) {
            tamasz_[*p] = jel_;
            sor_.push_back(*p);
          }
      }
      for (Id x : y)
        if (tamasz_[x] != jel_) {
          B = x;
          return true;
        }
      for (size_t j = 0; j < y.size(); ++j) {
        B = y[j];
        if (B == A) continue;
        kezdo_.clear();
        for (Id x : y)
          if (x != A && x != B) kezdo_.push_back(x);
        if (lez_.Lezar(kezdo_.data(), kezdo_.size(), A)) return true;
      }
    }
    return false;
  }

  // Whether `y`, of a few names, is in BCNF: every subset X's
  // closure meets y in X or holds all of y.
  bool Pontos(const std::vector<Id>& y) {
    for (uint32_t maszk = 0; maszk < (uint32_t{1} << y.size()); ++maszk) {
      kezdo_.clear();
      for (size_t k = 0; k < y.size(); ++k)
        if (maszk >> k & 1) kezdo_.push_back(y[k]);
      lez_.Lezar(kezdo_.data(), kezdo_.size());
      size_t bent = 0;
      for (Id x : y) bent += lez_.Benne(x);
      if (bent != kezdo_.size() && bent != y.size()) return false;
    }
    return true;
  }

  void UjKor() { ++kor_; }

  // Whether every left side of the cover derives all n names.
  bool BcnfU(const Baloldalak& b) {
    for (size_t l = 0; l < b.Db(); ++l) {
      lez_.Lezar(b.nevek.data() + b.kezd[l], b.kezd[l + 1] - b.kezd[l], kNincs, kNincs, n_);
      if (lez_.Z().size() < n_) return false;
    }
    return true;
  }

  uint64_t Munka() const { return lez_.Munka(); }

 private:
  ElotagLezaro lez_;
  size_t n_;
  std::vector<uint8_t> nincsA_;
  std::vector<size_t> nincsAHelyi_;
  std::vector<size_t> tamasz_;
  std::vector<Id> kezdo_, sor_;
  size_t jel_ = 0, kor_ = 1;
};

// Small pieces are decided exactly, so that one in BCNF that has a pair
// (the lemma's test is only sufficient) is kept whole: fewer pieces, and
// fewer dependencies lost. Y may stop shrinking at any point, since the
// last A is in Y with Y - {A} -> A after every step.
bool Kicsi(Bontas& bontas, const std::vector<Id>& y, size_t pontos) {
  return y.size() <= pontos && bontas.Pontos(y);
}

}  // namespace

Terv Bcnf(const Feladat& f, const Fedes& fedes, size_t pontos) {
  const size_t n = f.nevek.size();
  Terv t;
  if (n == 0) return t;
  Bontas bontas(fedes, n);
  std::vector<Id> Z(n);
  for (Id x = 0; x < n; ++x) Z[x] = x;
  if (!bontas.BcnfU(fedes.b)) {
    Id A = kNincs, B = kNincs;
    // The round's memory starts empty before Z is searched: what the last
    // round's Y taught holds for subsets of that Y, which Z need not be.
    for (bontas.UjKor(); !Kicsi(bontas, Z, pontos) && bontas.Par(Z, true, A, B); bontas.UjKor()) {
      std::vector<Id> Y = Z;
      Id utolso;
      do {
        Y.erase(std::find(Y.begin(), Y.end(), B));
        utolso = A;
      } while (!Kicsi(bontas, Y, pontos) && bontas.Par(Y, false, A, B));
      t.reszsemak.push_back(std::move(Y));
      Z.erase(std::find(Z.begin(), Z.end(), utolso));
    }
  }
  t.reszsemak.push_back(std::move(Z));
  t.reszsemak = Szukit(std::move(t.reszsemak), n);
  t.munka = fedes.munka + bontas.Munka();
  return t;
}

namespace {

// Whether the engine of fuggoseg finds `reszsemak` preserving: linear, with
// the memos that make chains and stars cheap.
bool MotorSzerint(const Feladat& f, const std::vector<std::vector<Id>>& reszsemak) {
  Sema sema;
  for (const auto& r : reszsemak) {
    sema.UjReszsema();
    for (Id x : r) sema.ReszsemaNev(f.nevek[x]);
  }
  size_t fi = 0;
  for (size_t s = 0; s < f.sorok.size(); ++s) {
    sema.UjSor();
    Id hossz = 0;
    for (; fi < f.F.size() && f.F[fi].sor == s; ++fi) {
      for (; hossz < f.F[fi].balHossz; ++hossz) sema.BalNev(f.nevek[f.sorok[s].bal[hossz]]);
      sema.Jobb(f.nevek[f.F[fi].jobb]);
    }
  }
  return sema.Megorzi();
}

}  // namespace

std::vector<Id> Elveszett(const Feladat& f, const std::vector<std::vector<Id>>& reszsemak) {
  if (MotorSzerint(f, reszsemak)) return {};
  // Which ones: each dependency's chase, a worklist that looks at a
  // sub-schema again only when Z gained one of its names.
  const size_t n = f.nevek.size();
  const Baloldalak sorok = Sorai(f);
  ElotagLezaro lez(sorok, n);
  std::vector<std::vector<Id>> tartja(n);  // per name: the sub-schemas that hold it
  for (size_t i = 0; i < reszsemak.size(); ++i)
    for (Id x : reszsemak[i]) tartja[x].push_back(Meret32(i));
  lez.Lezar(nullptr, 0);
  std::vector<Id> uresbol;  // sub-schemas that cl(empty set) gives names to
  {
    std::vector<uint8_t> volt(reszsemak.size(), 0);
    for (Id x : lez.Z())
      for (Id r : tartja[x])
        if (!volt[r]) {
          volt[r] = 1;
          uresbol.push_back(r);
        }
  }
  std::vector<size_t> bent(n, 0), sorban(reszsemak.size(), 0);
  std::vector<Id> sor, metszet;
  std::vector<Id> ki;
  size_t jel = 0;
  for (size_t i = 0; i < f.F.size(); ++i) {
    const Feladat::Fugg& d = f.F[i];
    ++jel;
    sor.clear();
    auto sorba = [&](Id r) {
      if (sorban[r] != jel) {
        sorban[r] = jel;
        sor.push_back(r);
      }
    };
    auto z = [&](Id x) {
      if (bent[x] == jel) return;
      bent[x] = jel;
      for (Id r : tartja[x]) sorba(r);
    };
    for (const Id* p = f.BalEleje(d); p != f.BalVege(d); ++p) z(*p);
    for (Id r : uresbol) sorba(r);
    for (size_t k = 0; k < sor.size() && bent[d.jobb] != jel; ++k) {
      const Id r = sor[k];
      sorban[r] = 0;  // it may be queued again
      metszet.clear();
      for (Id x : reszsemak[r])
        if (bent[x] == jel) metszet.push_back(x);
      lez.Lezar(metszet.data(), metszet.size());
      for (Id x : reszsemak[r])
        if (lez.Benne(x)) z(x);
    }
    if (bent[d.jobb] != jel) ki.push_back(Meret32(i));
  }
  return ki;
}

}  // namespace fuggoseg
