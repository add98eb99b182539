#include "normalforma.h"

#include <algorithm>

#include "elotaglezaro.h"
#include "fedes.h"
#include "kulonbal.h"
#include "lezaro.h"

namespace fuggoseg {
namespace {

using Ertek = Minoseg::Ertek;

// BCNF and 3NF of one sub-schema R, over the closure c(X) = cl_F(X) ∩ R of
// its subsets, held as bit masks and computed once each.
//
// A violation X->A exists exactly when, for some B in R, a maximal subset M
// of R \ {B} with B outside c(M) holds an A with A in c(M \ {A}): extend
// c(X) of any violation to such an M. So for each B the search walks down
// from R \ {B}: a set that still gives B loses, in turn, each name of one
// minimal subset that gives B (every set without B's closure must miss
// one of them), which reaches every maximal B-avoiding set. Each set found
// that avoids B is checked for violations; it also proves prime every A
// that makes it a superkey, and every name of a key is proved so by some
// maximal one.
class Normalformazo {
 public:
  // `nevDbOssz`: the names of all sub-schemas, those left untested too.
  Normalformazo(const Fuggosegek& d, Lezaro& L, size_t nevDb, const std::vector<uint32_t>& szint,
                const IdSorok& semak, uint64_t balKeret, uint64_t nevDbOssz)
      : d_(d),
        L_(L),
        bit_(nevDb, -1),
        wJel_(nevDb, 0),
        gJel_(d.Db(), 0),
        szint_(szint),
        semak_(semak),
        balKeret_(balKeret),
        jobbKeret_(balKeret + kJobbNevenkent * nevDbOssz) {}

  // The work of the tests by left sides and by right sides, which no
  // sub-schema's share pays.
  uint64_t BalMunka() const { return balMunka_; }
  uint64_t JobbMunka() const { return jobbMunka_; }
  // The part of both that went through the closer, which the shares'
  // accounting subtracts from the closer's count: the right-side test's
  // look-ups into its tables do not pass the closer.
  uint64_t LezaroMunka() const { return balMunka_ + jobbLezaro_; }

  Minoseg::Normalforma Dont(IdSor R, uint64_t keret) {
    Minoseg::Normalforma nf;
    const size_t r = R.size();
    hatar_ = L_.Munka() + keret;
    L_.Hatar(hatar_);
    keret_ = keret;
    also_ = kNincs;
    for (Id x : R) also_ = std::min(also_, szint_[x]);
    if (r >= 3) {
      const Ertek e = KeresesNelkul(R);
      if (e == Ertek::kIgen) return nf;
      if (e == Ertek::kIsmeretlen) return Kimerult(R, nf);
    }
    if (r > kNormalformaKorlat) {
      if (Balokkal(R) || Jobbokkal(R)) return nf;
      if (EgyNevbolSert(R, nf)) return nf;
      nf.Ismeretlen(Minoseg::Normalforma::Hiany::kNevek, r);
      return nf;
    }
    R_ = &R;
    alap_ = 0;
    for (size_t i = 0; i < r; ++i) {
      bit_[R[i]] = static_cast<int>(i);
      if (L_.Alapban(R[i])) alap_ |= 1u << i;
    }
    const uint32_t teljes = r == 0 ? 0 : static_cast<uint32_t>((uint64_t{1} << r) - 1);
    teljes_ = teljes;
    if (r <= 2) {
      // {P} -> Q makes P a superkey of {P, Q}, so only the empty left side
      // can break a normal form: when cl(∅) holds exactly one of the names,
      // the other is the only key and the one held is in none.
      if (r == 2 && (alap_ == 1 || alap_ == 2)) {
        nf.bcnf = nf.harmadik = Ertek::kNem;
        nf.sertesJobb = R[alap_ - 1];
      }
      for (Id x : R) bit_[x] = -1;
      return nf;
    }
    // Stamped tables, so that a sub-schema pays for the sets it visits,
    // not for all 2^r of them.
    if (memo_.size() < size_t{1} << r) {
      memo_.resize(size_t{1} << r);
      memoJel_.resize(size_t{1} << r, 0);
      latottJel_.resize(size_t{1} << r, 0);
    }
    ++memoKor_;
    std::vector<uint32_t> tanu(r, kUres);
    std::vector<bool> prim(r, false);
    std::vector<uint32_t> verem;
    for (size_t b = 0; b < r; ++b) {
      const uint32_t B = 1u << b;
      ++latottKor_;
      verem.assign(1, teljes & ~B);
      while (!verem.empty()) {
        if (L_.Elfogyott()) {
          for (Id x : R) bit_[x] = -1;
          return Kimerult(R, nf);
        }
        const uint32_t X = verem.back();
        verem.pop_back();
        if (latottJel_[X] == latottKor_) continue;
        latottJel_[X] = latottKor_;
        const uint32_t C = Lez(X);
        if (C & B) {
          uint32_t K = X;
          for (size_t a = 0; a < r; ++a)
            if ((K >> a & 1) && (Lez(K & ~(1u << a)) & B)) K &= ~(1u << a);
          for (size_t a = 0; a < r; ++a)
            if (K >> a & 1) verem.push_back(X & ~(1u << a));
          continue;
        }
        for (size_t a = 0; a < r; ++a) {
          const uint32_t A = 1u << a;
          if (tanu[a] == kUres) {
            if ((C & A) && !(X & A))
              tanu[a] = X;
            else if (C == X && (X & A) && (Lez(X & ~A) & A))
              tanu[a] = X & ~A;
          }
          if (!prim[a] && !(X & A) && Lez(X | A) == teljes) prim[a] = true;
        }
      }
    }
    if (L_.Elfogyott()) {
      for (Id x : R) bit_[x] = -1;
      return Kimerult(R, nf);
    }
    size_t sertes = r;
    for (size_t a = 0; a < r && sertes == r; ++a)
      if (tanu[a] != kUres && !prim[a]) sertes = a;
    if (sertes < r) {
      nf.bcnf = nf.harmadik = Ertek::kNem;
    } else {
      for (size_t a = 0; a < r && sertes == r; ++a)
        if (tanu[a] != kUres) sertes = a;
      if (sertes < r) nf.bcnf = Ertek::kNem;
    }
    if (sertes < r) {
      // A smaller left side is a violation too, as its closure is smaller:
      // show one that is minimal, as a person would write it.
      uint32_t X = tanu[sertes];
      for (size_t i = 0; i < r; ++i)
        if ((X >> i & 1) && (Lez(X & ~(1u << i)) >> sertes & 1)) X &= ~(1u << i);
      for (size_t i = 0; i < r; ++i)
        if (X >> i & 1) nf.ReszletekIr().sertesBal.push_back(R[i]);
      nf.sertesJobb = R[sertes];
    }
    for (Id x : R) bit_[x] = -1;
    if (L_.Elfogyott()) {
      nf = Minoseg::Normalforma{};
      return Kimerult(R, nf);
    }
    return nf;
  }

 private:
  static constexpr uint32_t kUres = 0xFFFFFFFF;

  // The share ran out: unknown, unless the left sides within R show it in
  // BCNF (nf is then as a sub-schema in BCNF has it).
  Minoseg::Normalforma& Kimerult(IdSor R, Minoseg::Normalforma& nf) {
    if (Balokkal(R) || Jobbokkal(R)) return nf;
    nf.Ismeretlen(Minoseg::Normalforma::Hiany::kMunka, keret_);
    return nf;
  }

  // BCNF shown by the left sides within R, for R with no name in cl(∅).
  // A closure from X within R that gains a name first fires a group whose
  // left side, less cl(∅), lies within X; so does the first group of that
  // line with a name outside cl(∅), its left side D a part of that one's.
  // So when cl(D) holds R for every such D within R, the closure of an X
  // that is not a superkey is X with cl(∅), which holds no other name of R.
  // Lines that share D share its test: D is filed once, under its rarest
  // name, and whether cl(D) holds every name of every sub-schema is found
  // once. Within its own limit (balKeret_), outside the sub-schemas' shares.
  bool Balokkal(IdSor R) {
    if (balKimerult_) return false;
    for (Id x : R)
      if (L_.Alapban(x)) return false;
    const uint64_t eleje = L_.Munka();
    L_.Hatar(eleje + (balKeret_ - balMunka_));
    if (!balokKesz_) BalokEpit();
    bool bcnf = !L_.Elfogyott();
    for (Id x : R) bit_[x] = 0;
    for (size_t i = 0; i < R.size() && bcnf; ++i)
      for (Id t = balSor_[R[i]]; t < balSor_[R[i] + 1] && bcnf; ++t) {
        const Id D = balLista_[t];
        bool benne = true;
        for (const Id* p = d_.BalEleje(D); p != d_.BalVege(D) && benne; ++p)
          benne = L_.Alapban(*p) || bit_[*p] == 0;
        if (L_.Munkat(static_cast<size_t>(d_.BalVege(D) - d_.BalEleje(D)) + 1)) bcnf = false;
        if (!benne || !bcnf) continue;
        if (balMind_[t] == kNemTudni) balMind_[t] = MindetLezarja(D) ? kMind : kNemMind;
        if (balMind_[t] == kMind) continue;
        L_.Kezd(also_);
        size_t bent = 0;
        auto uj = [&](Id y) { return bit_[y] == 0 && ++bent == R.size(); };
        bool tartja = false;
        for (const Id* p = d_.BalEleje(D); p != d_.BalVege(D) && !tartja; ++p)
          tartja = L_.Hozzaad(*p, uj);
        bcnf = tartja && !L_.Elfogyott();
      }
    for (Id x : R) bit_[x] = -1;
    if (L_.Elfogyott()) balKimerult_ = true;
    balMunka_ += L_.Munka() - eleje;
    return bcnf;
  }

  // BCNF shown by the groups that derive a name of R, for R with no name
  // in cl(∅). A closure from X within R that gains a name A of R outside X
  // gains it by firing a group with A on its right, whose whole left side
  // is then in cl(X). So when the closure of every such group's left side
  // holds R, every X within R whose closure holds more of R than X is a
  // superkey: no violation. It costs a look at each group into R's names,
  // then their closures, each stopped once R is in (none where the group's
  // own names hold R): at most 4 per name of
  // R and per name and right side of those groups, plus 16; all
  // sub-schemas together within jobbKeret_.
  bool Jobbokkal(IdSor R) {
    if (jobbKimerult_) return false;
    for (Id x : R)
      if (L_.Alapban(x)) return false;
    if (!jobbokKesz_) JobbokEpit();
    uint64_t meret = R.size();
    for (Id x : R) {
      const Id db = jobbSor_[x + 1] - jobbSor_[x];
      jobbMunka_ += db + 1;
      if (jobbMunka_ > jobbKeret_) {
        jobbKimerult_ = true;
        return false;
      }
      for (Id t = jobbSor_[x]; t < jobbSor_[x + 1]; ++t) meret += balHossz_[jobbLista_[t]] + 1;
    }
    const uint64_t eleje = L_.Munka();
    L_.Hatar(eleje + std::min(jobbKeret_ - jobbMunka_, 4 * meret + 16));
    bool bcnf = !L_.Elfogyott();
    for (Id x : R) bit_[x] = 0;
    for (size_t i = 0; i < R.size() && bcnf; ++i)
      for (Id t = jobbSor_[R[i]]; t < jobbSor_[R[i] + 1] && bcnf; ++t) {
        if (Tartja(jobbLista_[t], R.size())) continue;
        bcnf = BalbolTartja(jobbLista_[t], R.size()) && !L_.Elfogyott() && !L_.Munkat(1);
      }
    for (Id x : R) bit_[x] = -1;
    jobbMunka_ += L_.Munka() - eleje;
    jobbLezaro_ += L_.Munka() - eleje;
    if (jobbMunka_ >= jobbKeret_) jobbKimerult_ = true;
    return bcnf;
  }

  // Whether group g's left side and right sides hold every name of R (of
  // r names, marked 0 in bit_): its left side's closure then holds R
  // without being computed. Counted as the names looked at.
  bool Tartja(Id g, size_t r) {
    size_t db = 0, latott = 0;
    auto jelol = [&](Id x) {
      ++latott;
      if (bit_[x] == 0) {
        bit_[x] = 1;
        ++db;
      }
      return true;
    };
    d_.Bal(g, jelol);
    for (const Id* q = d_.JobbEleje(g); q != d_.JobbVege(g); ++q) jelol(*q);
    auto vissza = [&](Id x) {
      if (bit_[x] == 1) bit_[x] = 0;
      return true;
    };
    d_.Bal(g, vissza);
    for (const Id* q = d_.JobbEleje(g); q != d_.JobbVege(g); ++q) vissza(*q);
    L_.Munkat(2 * latott);
    return db == r && !L_.Elfogyott();
  }

  // The groups by the names on their right, and each group's whole left
  // side's length, once for all sub-schemas.
  void JobbokEpit() {
    jobbokKesz_ = true;
    const size_t N = bit_.size();
    jobbSor_.assign(N + 1, 0);
    for (Id y : d_.jobb) ++jobbSor_[y + 1];
    for (size_t x = 0; x < N; ++x) jobbSor_[x + 1] += jobbSor_[x];
    jobbLista_.resize(d_.jobb.size());
    std::vector<Id> hely(jobbSor_.begin(), jobbSor_.end() - 1);
    balHossz_.assign(d_.Db(), 0);
    for (size_t g = 0; g < d_.Db(); ++g) {
      for (const Id* q = d_.JobbEleje(g); q != d_.JobbVege(g); ++q)
        jobbLista_[hely[*q]++] = static_cast<Id>(g);
      if (d_.elozo[g] != kNincs) continue;
      uint64_t hossz = 0;
      for (Id h = static_cast<Id>(g); h != kNincs; h = d_.kovetkezo[h]) {
        hossz += static_cast<uint64_t>(d_.BalVege(h) - d_.BalEleje(h));
        balHossz_[h] = hossz;
      }
    }
    jobbMunka_ += N + d_.jobb.size() + d_.Db();
  }

  // Whether cl(D) holds every name of the sub-schemas, D the left side of
  // group g less cl(∅) (its own names, those before it all in cl(∅)).
  bool MindetLezarja(Id g) {
    L_.Kezd(mindAlso_);
    size_t bent = 0;
    auto uj = [&](Id y) { return mindben_[y] && ++bent == mindDb_; };
    bool mind = false;
    for (const Id* p = d_.BalEleje(g); p != d_.BalVege(g) && !mind; ++p) mind = L_.Hozzaad(*p, uj);
    return mind && !L_.Elfogyott();
  }

  // Files each line's first left side D that holds a name outside cl(∅),
  // once however many lines have it, under its name in fewest of them.
  void BalokEpit() {
    balokKesz_ = true;
    const size_t N = bit_.size();
    mindben_.assign(N, 0);
    mindDb_ = 0;
    mindAlso_ = kNincs;
    for (const auto& R : semak_)
      for (Id x : R)
        if (!mindben_[x] && !L_.Alapban(x)) {
          mindben_[x] = 1;
          ++mindDb_;
          mindAlso_ = std::min(mindAlso_, szint_[x]);
        }
    // The groups that hold each D first, D by D.
    KulonBalok balok(d_, L_, N);
    auto sajat = [&](Id g, auto&& nev) {
      for (const Id* p = d_.BalEleje(g); p != d_.BalVege(g); ++p)
        if (!L_.Alapban(*p)) nev(*p);
    };
    for (size_t fej = 0; fej < d_.Db() && !L_.Elfogyott(); ++fej) {
      if (d_.elozo[fej] != kNincs) continue;
      Id g = static_cast<Id>(fej);
      size_t db = 0;
      for (; g != kNincs; g = d_.kovetkezo[g]) {
        L_.Munkat(static_cast<size_t>(d_.BalVege(g) - d_.BalEleje(g)) + 1);
        sajat(g, [&](Id) { ++db; });
        if (db != 0) break;
      }
      if (g != kNincs) balok.Tesz(g, L_);
    }
    // Each D under its name that the fewest of them hold.
    balok.Iktat(balSor_, balLista_);
    L_.Munkat(2 * d_.bal.size());
    const std::vector<Id>& elso = balok.Elso();
    balMind_.assign(elso.size(), kNemTudni);
  }

  // BCNF shown without a search. W is what the closures of R's names reach.
  // When no name of R (none in cl(∅)) has a closure that holds another name
  // of R without holding all of R, and every group such a closure touches
  // without firing has a left name outside W or a left side whose closure
  // holds R, then the closure of any X within R that is not a superkey is
  // the union of its names' closures: within R it is X. kIgen: in BCNF;
  // kNem: not shown so; kIsmeretlen: the share ran out.
  Ertek KeresesNelkul(IdSor R) {
    egyX_ = egyA_ = kNincs;
    for (Id x : R)
      if (L_.Alapban(x)) return Ertek::kNem;
    for (Id x : R) bit_[x] = 0;
    Ertek e = Ertek::kIgen;
    felkesz_.clear();
    ++wKor_;
    // W is made of the closures that do not hold R: an X that holds a name
    // whose closure does is a superkey.
    for (size_t i = 0; i < R.size() && e == Ertek::kIgen; ++i) {
      L_.Kezd(also_);
      L_.Rogzit(true);
      size_t bent = 1;
      auto uj = [&](Id y) { return bit_[y] == 0 && ++bent == R.size(); };
      bit_[R[i]] = 1;
      const bool szuperkulcs = L_.Hozzaad(R[i], uj) && !L_.Elfogyott();
      bit_[R[i]] = 0;
      if (L_.Elfogyott()) {
        e = Ertek::kIsmeretlen;
      } else if (!szuperkulcs) {
        if (bent > 1) {
          e = Ertek::kNem;
          egyX_ = R[i];
          for (Id y : L_.Belepettek())
            if (bit_[y] == 0 && y != R[i]) {
              egyA_ = y;
              break;
            }
        }
        for (Id y : L_.Belepettek()) wJel_[y] = wKor_;
        for (Id g : L_.Erintettek())
          if (L_.Felkesz(g) && gJel_[g] != wKor_) {
            gJel_[g] = wKor_;
            felkesz_.push_back(g);
          }
      }
    }
    L_.Rogzit(false);
    if (e == Ertek::kIgen) {
      for (size_t t = 0; t < felkesz_.size() && e == Ertek::kIgen; ++t) {
        bool kivul = false;
        // (Each name looked at counts as a visit.)
        d_.Bal(felkesz_[t], [&](Id x) {
          kivul = !L_.Alapban(x) && wJel_[x] != wKor_;
          return !kivul && !L_.Munkat(1);
        });
        if (L_.Elfogyott()) {
          e = Ertek::kIsmeretlen;
          break;
        }
        if (kivul) continue;
        const bool szuperkulcs = BalbolTartja(felkesz_[t], R.size());
        if (L_.Elfogyott())
          e = Ertek::kIsmeretlen;
        else if (!szuperkulcs)
          e = Ertek::kNem;
      }
    }
    L_.Rogzit(false);
    for (Id x : R) bit_[x] = -1;
    return e;
  }

  // Neither BCNF nor 3NF, for R too wide to search, when KeresesNelkul
  // found a name x of R whose closure holds another name a of R but not
  // all of R (x->a breaks BCNF), and N, the names of R on no right side,
  // has a closure that holds R: a name on no right side is in cl(X) only
  // when it is in X, so N lies within every key of R, and a superkey, it
  // is the only one. a, derived, is not in N, so in no key: x->a breaks
  // 3NF too. Within the sub-schema's share.
  bool EgyNevbolSert(IdSor R, Minoseg::Normalforma& nf) {
    if (egyX_ == kNincs || egyA_ == kNincs) return false;
    L_.Hatar(hatar_);  // the tests by left sides set limits of their own
    if (jobbon_.empty()) {
      jobbon_.assign(bit_.size(), 0);
      for (Id y : d_.jobb) jobbon_[y] = 1;
      L_.Munkat(d_.jobb.size());
    }
    for (Id x : R) bit_[x] = 0;
    L_.Kezd(also_);
    size_t bent = 0;
    auto uj = [&](Id y) { return bit_[y] == 0 && ++bent == R.size(); };
    bool tartja = false;
    for (size_t i = 0; i < R.size() && !tartja && !L_.Munkat(1); ++i)
      if (!jobbon_[R[i]]) tartja = L_.Hozzaad(R[i], uj);
    for (Id x : R) bit_[x] = -1;
    if (!tartja || L_.Elfogyott()) return false;
    nf.bcnf = nf.harmadik = Ertek::kNem;
    nf.ReszletekIr().sertesBal.assign(1, egyX_);
    nf.sertesJobb = egyA_;
    return true;
  }

  // Whether the closure of group g's left side holds the sub-schema, its
  // `db` names marked 0 in bit_.
  bool BalbolTartja(Id g, size_t db) {
    L_.Kezd(also_);
    size_t bent = 0;
    auto uj = [&](Id y) { return bit_[y] == 0 && ++bent == db; };
    bool tartja = false;
    d_.Bal(g, [&](Id x) {
      tartja = L_.Hozzaad(x, uj);
      return !tartja;
    });
    return tartja;
  }

  uint32_t Lez(uint32_t X) {
    uint32_t& c = memo_[X];
    if (memoJel_[X] == memoKor_) return c;
    memoJel_[X] = memoKor_;
    uint32_t z = X | alap_;
    // Names below every name of R lead to none of them.
    L_.Kezd(also_);
    // Stops once every name of the sub-schema is in.
    auto uj = [&](Id y) {
      if (bit_[y] >= 0) z |= 1u << bit_[y];
      return z == teljes_;
    };
    for (size_t i = 0; i < R_->size(); ++i)
      if (X >> i & 1) L_.Hozzaad((*R_)[i], uj);
    c = z;
    return z;
  }

  const Fuggosegek& d_;
  Lezaro& L_;
  std::vector<int> bit_;
  std::vector<uint32_t> wJel_, gJel_;
  uint32_t wKor_ = 0;
  std::vector<Id> felkesz_;
  const std::vector<uint32_t>& szint_;
  const IdSorok& semak_;
  // The test by left sides: the first left sides D by name (the groups that
  // hold them, balLista_[balSor_[x] ..) for name x), and per D whether
  // cl(D) holds the names of all sub-schemas (mindben_, mindDb_ of them
  // outside cl(∅), none below level mindAlso_).
  static constexpr uint8_t kNemTudni = 0, kMind = 1, kNemMind = 2;
  bool balokKesz_ = false, balKimerult_ = false;
  uint64_t balKeret_, balMunka_ = 0;
  std::vector<Id> balSor_, balLista_;
  std::vector<uint8_t> balMind_, mindben_;
  size_t mindDb_ = 0;
  uint32_t mindAlso_ = 0;
  // The test by right sides: the groups with name x on their right,
  // jobbLista_[jobbSor_[x] ..), and each group's whole left side's length.
  bool jobbokKesz_ = false, jobbKimerult_ = false;
  uint64_t jobbKeret_, jobbMunka_ = 0, jobbLezaro_ = 0;
  std::vector<Id> jobbSor_, jobbLista_;
  std::vector<uint64_t> balHossz_;
  uint32_t also_ = 0;
  // KeresesNelkul's x->a of one name x, when it found one; and per name,
  // whether it is on a right side of F (made when first asked).
  Id egyX_ = kNincs, egyA_ = kNincs;
  uint64_t hatar_ = 0;  // the end of the sub-schema's share
  std::vector<uint8_t> jobbon_;
  uint64_t keret_ = 0;
  const IdSor* R_ = nullptr;
  uint32_t alap_ = 0, teljes_ = 0;
  std::vector<uint32_t> memo_, memoJel_, latottJel_;
  uint32_t memoKor_ = 0, latottKor_ = 0;
};

}  // namespace

std::vector<Minoseg::Normalforma> Normalformak(const Fuggosegek& d, Lezaro& L, size_t nevDb,
                                               const std::vector<uint32_t>& szint, const IdSorok& R,
                                               uint64_t korlat, uint64_t balKorlat,
                                               NormalformaMunka& munka,
                                               const std::vector<uint8_t>& ismert,
                                               const std::vector<size_t>& meret) {
  auto ismerti = [&](size_t i) { return i < ismert.size() && ismert[i] != 0; };
  auto nevei = [&](size_t i) { return ismerti(i) && i < meret.size() ? meret[i] : R[i].size(); };
  uint64_t nevDbOssz = 0;
  for (size_t i = 0; i < R.size(); ++i) nevDbOssz += nevei(i);
  Normalformazo nf(d, L, nevDb, szint, R, balKorlat, nevDbOssz);
  std::vector<Minoseg::Normalforma> ki;
  ki.reserve(R.size());
  // Sub-schema i may use korlat * (names up to i) / (all names), less what
  // those before it used: its share and what they left.
  const uint64_t hanyados = nevDbOssz == 0 ? 0 : korlat / nevDbOssz;
  const uint64_t maradek = nevDbOssz == 0 ? 0 : korlat % nevDbOssz;
  uint64_t eddig = 0, hasznalt = 0;
  const uint64_t eleje = L.Munka();
  for (size_t i = 0; i < R.size(); ++i) {
    const auto& r = R[i];
    eddig += nevei(i);
    // (Sub-schemas without names need no closure: no names, no division.)
    const uint64_t kumulalt =
        nevDbOssz == 0 ? korlat : hanyados * eddig + maradek * eddig / nevDbOssz;
    if (ismerti(i)) {
      ki.emplace_back();
      continue;
    }
    ki.push_back(nf.Dont(r, kumulalt - hasznalt));
    hasznalt = std::min(kumulalt, L.Munka() - eleje - nf.LezaroMunka());
  }
  munka.balok = nf.BalMunka();
  munka.jobbok = nf.JobbMunka();
  munka.kereses = L.Munka() - eleje - nf.LezaroMunka();
  return ki;
}

void Levezetesek(const Feladat& f, std::vector<Minoseg::Normalforma>& nf, uint64_t& munka) {
  bool van = false;
  for (const auto& n : nf) van = van || n.bcnf == Ertek::kNem;
  if (!van) return;
  size_t bemenet = f.F.size();
  for (const auto& R : f.reszsemak) bemenet += R.nevek.size();
  for (const Feladat::Fugg& g : f.F) bemenet += g.balHossz;
  const uint64_t korlat = kLevezetesMunka + kLevezetesEgysegenkent * uint64_t{bemenet};
  const Baloldalak sorok = Sorai(f);
  ElotagLezaro L(sorok, f.nevek.size());
  std::vector<uint32_t> jel(f.F.size(), 0), hely(f.nevek.size(), 0);
  uint32_t kor = 0;
  std::vector<Id> verem;
  const uint64_t eleje = L.Munka();
  for (auto& n : nf) {
    if (n.bcnf != Ertek::kNem) continue;
    if (L.Munka() - eleje > korlat) {
      n.LevezetesKorlat(korlat);
      continue;
    }
    Minoseg::Normalforma::Reszlet& r = n.ReszletekIr();
    L.Lezar(r.sertesBal.data(), r.sertesBal.size(), n.sertesJobb);
    ++kor;
    for (size_t i = 0; i < L.Z().size(); ++i) hely[L.Z()[i]] = static_cast<uint32_t>(i);
    // Back from the right side: what brought each name, once each.
    verem.assign(1, n.sertesJobb);
    r.levezetes.clear();
    while (!verem.empty()) {
      const Id y = verem.back();
      verem.pop_back();
      const size_t d = L.Hozta(y);
      if (d == kNincs || jel[d] == kor) continue;
      jel[d] = kor;
      r.levezetes.push_back(static_cast<Id>(d));
      for (const Id* p = L.BalEleje(d); p != L.BalVege(d); ++p) verem.push_back(*p);
    }
    std::sort(r.levezetes.begin(), r.levezetes.end(),
              [&](Id a, Id b) { return hely[f.F[a].jobb] < hely[f.F[b].jobb]; });
  }
  munka = L.Munka() - eleje;
}

}  // namespace fuggoseg
