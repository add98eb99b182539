#include "tablo.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace fuggoseg {
namespace {

// The tableau, sparse: a cell exists once it is distinguished or has been
// made equal to another; every other cell is a value of its own and cannot
// match anything. The cells of a column are kept in classes by union-find,
// each class with the list of its cells, union by size. When two classes
// merge, only the cells of the smaller one change value, so only their rows
// are keyed again, on the dependencies whose left side holds that column:
// a row's key for X->A is the tuple of its classes on X, and rows with equal
// keys get their A cells merged.
//
// A row can be keyed on a group only when it has a cell in every column of
// the group's left side. Each group watches the name of its left side with
// the fewest groups; a row's changed cell whose name many groups hold (every
// row of [T,Xi,Yi] has T, and n groups T,Xi->Yi) looks, when that is
// cheaper, only at the groups that its row's cells watch, in the same order
// as the scan, taking in those that a cell new to the row brings on the way.
// (The watches and the rows' lists of cells are made once a long scan
// comes.)
// So the same keys are made in the same order, and only the groups that
// could not key the row are not looked at.
//
// A cell costs about 34 bytes: its (row, column) packed in 64 bits, a
// parent and a next link of 32 bits (a root's parent word holds its class's
// size and whether it is distinguished, the member lists are circular), the
// next cell of its row, and 4-byte slots of the (row, column) index, at
// most half full.
class Tablo {
 public:
  // oszlop: a name's column; oszlopNev: a column's name; the first uDb
  // columns are U.
  Tablo(const Fuggosegek& d, const std::vector<Id>& oszlop, const std::vector<Id>& oszlopNev,
        size_t uDb, size_t korlat, bool figyelve)
      : d_(d),
        oszlop_(oszlop),
        oszlopNev_(oszlopNev),
        C_(oszlopNev.size()),
        uDb_(uDb),
        korlat_(korlat),
        figyelve_(figyelve) {}

  // Groups looked at to key rows, and watched groups gathered.
  uint64_t Munka() const { return munka_; }

  // Whether the chase stopped at its limit of cells and row keys.
  bool Tullepte() const { return tullepte_; }

  // Runs the chase; rows whose flag is set in `elobb` are worked on first.
  // Returns the row that became distinguished on U, or kNincs.
  Id Futtat(const IdSorok& sorok, const std::vector<bool>& elobb) {
    const size_t k = sorok.size();
    kitunoDb_.assign(k, 0);
    // Room for the cells up to the limit, so that growing never copies nor
    // leaves a doubled block behind; pages not reached are never touched.
    hol_.reserve(korlat_ + 1);
    szulo_.reserve(korlat_ + 1);
    kov_.reserve(korlat_ + 1);
    std::vector<Id> oszlopGyoker(C_, kNincs);
    for (size_t i = 0; i < k; ++i) {
      for (Id x : sorok[i]) {
        const Id c = oszlop_[x];
        const Id u = UjCella(static_cast<Id>(i), c);
        if (oszlopGyoker[c] == kNincs) {
          oszlopGyoker[c] = u;
          szulo_[u] |= kKitunt;
        } else {
          const Id g = oszlopGyoker[c];
          szulo_[u] = g;
          kov_[u] = kov_[g];
          kov_[g] = u;
          ++szulo_[g];
        }
      }
      kitunoDb_[i] = Meret32(sorok[i].size());
      if (kitunoDb_[i] == uDb_ && kesz_ == kNincs) kesz_ = static_cast<Id>(i);
    }
    if (kesz_ != kNincs) {
      if (Cellak() > korlat_) {
        tullepte_ = true;
        kesz_ = kNincs;
      }
      return kesz_;
    }
    // The worklist is a stack: a row that starts moving is followed while
    // it moves, so a row that becomes distinguished everywhere tends to get
    // there before the others have filled in the tableau. Rows to try first
    // go on top, in input order.
    for (int kor = 0; kor < 2; ++kor)
      for (size_t i = k; i-- > 0;)
        if (elobb[i] == (kor == 1))
          for (Id x : sorok[i]) alacsony_.push_back(Keres(static_cast<Id>(i), oszlop_[x]));
    // X -> A with X empty: every row agrees on X.
    for (size_t g = 0; g < d_.Db() && kesz_ == kNincs; ++g)
      if (d_.UresBal(g))
        for (const Id* q = d_.JobbEleje(g); q != d_.JobbVege(g); ++q)
          for (size_t s = 1; s < k && kesz_ == kNincs; ++s)
            Egyesit(0, static_cast<Id>(s), oszlop_[*q]);
    while (kesz_ == kNincs) {
      if (Cellak() > korlat_) break;
      Id m;
      if (!magas_.empty()) {
        m = magas_.back();
        magas_.pop_back();
      } else if (!alacsony_.empty()) {
        m = alacsony_.back();
        alacsony_.pop_back();
      } else {
        break;
      }
      Feldolgoz(m);
    }
    // Cells and row keys only grow: the chase is decided exactly when
    // their count at the end is within the limit.
    if (Cellak() > korlat_) {
      tullepte_ = true;
      kesz_ = kNincs;
    }
    return kesz_;
  }

  size_t Cellak() const { return szulo_.size() + bejegyDb_; }
  size_t Sorkulcsok() const { return bejegyDb_; }
  size_t SorkulcsBajtok() const { return kulcsok_.capacity() * sizeof(Bejegy); }

  // The final tableau as in Minoseg::tablo; call after a lossy Futtat.
  std::vector<uint32_t> Ertekek(size_t k) {
    std::vector<uint32_t> t(k * C_);
    std::vector<uint32_t> nev(szulo_.size(), 0);
    for (size_t i = 0; i < k; ++i)
      for (size_t c = 0; c < C_; ++c) {
        const Id u = Keres(static_cast<Id>(i), static_cast<Id>(c));
        uint32_t& v = t[i * C_ + c];
        if (u == kNincs) {
          v = static_cast<uint32_t>(i + 1);
          continue;
        }
        const Id g = Gyoker(u);
        if (szulo_[g] & kKitunt) {
          v = 0;
        } else {
          if (nev[g] == 0) nev[g] = static_cast<uint32_t>(i + 1);
          v = nev[g];
        }
      }
    return t;
  }

 private:
  // A root's parent word: kGyoker, kKitunt when its class is distinguished,
  // and the class's size below.
  static constexpr Id kGyoker = 0x80000000u, kKitunt = 0x40000000u, kMeret = 0x3FFFFFFFu;

  static constexpr std::ptrdiff_t kFigyelesTol = 32;

  static uint64_t CellaKulcs(Id sor, Id c) { return uint64_t{sor} << 32 | c; }
  Id Sor(Id u) const { return static_cast<Id>(hol_[u] >> 32); }
  Id Oszlop(Id u) const { return static_cast<Id>(hol_[u]); }

  // Cells by (row, column): open addressing over cell ids, kNincs free.
  Id Keres(Id sor, Id c) const {
    if (cellak_.empty()) return kNincs;
    const uint64_t k = CellaKulcs(sor, c);
    const size_t maszk = cellak_.size() - 1;
    for (size_t h = Kever(k) & maszk;; h = (h + 1) & maszk) {
      const Id u = cellak_[h];
      if (u == kNincs) return kNincs;
      if (hol_[u] == k) return u;
    }
  }

  Id UjCella(Id sor, Id c) {
    if ((hol_.size() + 1) * 2 > cellak_.size()) {
      // The old index goes first: it is rebuilt from hol_.
      const size_t uj = std::max<size_t>(cellak_.size() * 2, 1024);
      std::vector<Id>().swap(cellak_);
      cellak_.assign(uj, kNincs);
      for (size_t u = 0; u < hol_.size(); ++u) Beszur(static_cast<Id>(u));
    }
    const Id u = Meret32(hol_.size());
    hol_.push_back(CellaKulcs(sor, c));
    szulo_.push_back(kGyoker | 1);
    kov_.push_back(u);
    if (lancolt_) {
      sorKov_.push_back(sorFej_[sor]);
      sorFej_[sor] = u;
      sorFigyelo_[sor] += figyelok_.Hossz(c);
    }
    Beszur(u);
    if (sor == aktSor_) Figyeltek(c);
    return u;
  }

  // The watches, and the rows' lists of cells, from the cells so far. A
  // group watches the name of its whole left side with the fewest groups:
  // the better of its own names and what the group before it watches.
  void Lancol() {
    lancolt_ = true;
    std::vector<Id> figyelt(d_.Db(), kNincs);
    for (size_t g = 0; g < d_.Db(); ++g) {
      Id w = d_.elozo[g] != kNincs ? figyelt[d_.elozo[g]] : kNincs;
      for (const Id* p = d_.BalEleje(g); p != d_.BalVege(g); ++p)
        if (w == kNincs || d_.index.Hossz(*p) < d_.index.Hossz(w)) w = *p;
      figyelt[g] = w;
    }
    figyelok_.Epit(C_, [&](auto&& par) {
      for (size_t g = 0; g < d_.Db(); ++g)
        if (figyelt[g] != kNincs) par(oszlop_[figyelt[g]], static_cast<Id>(g));
    });
    sorFej_.assign(kitunoDb_.size(), kNincs);
    sorFigyelo_.assign(kitunoDb_.size(), 0);
    sorKov_.reserve(korlat_ + 1);
    for (Id u = 0; u < hol_.size(); ++u) {
      sorKov_.push_back(sorFej_[Sor(u)]);
      sorFej_[Sor(u)] = u;
      sorFigyelo_[Sor(u)] += figyelok_.Hossz(Oszlop(u));
    }
  }

  // The groups that column c watches and that are still to come in the
  // scan of aktNev_'s groups, onto the heap.
  void Figyeltek(Id c) {
    const Id* eleje = d_.index.Eleje(aktNev_);
    const Id* vege = d_.index.Vege(aktNev_);
    for (const Id* q = figyelok_.Eleje(c); q != figyelok_.Vege(c); ++q) {
      ++munka_;
      if (*q < aktKov_ || !std::binary_search(eleje, vege, *q)) continue;
      kupac_.push_back(*q);
      std::push_heap(kupac_.begin(), kupac_.end(), std::greater<>());
    }
  }

  void Beszur(Id u) {
    const size_t maszk = cellak_.size() - 1;
    size_t h = Kever(hol_[u]) & maszk;
    while (cellak_[h] != kNincs) h = (h + 1) & maszk;
    cellak_[h] = u;
  }

  // Path splitting; a root's word is not a parent, so it is never copied.
  Id Gyoker(Id u) {
    while (!(szulo_[u] & kGyoker)) {
      const Id p = szulo_[u];
      if (!(szulo_[p] & kGyoker)) szulo_[u] = szulo_[p];
      u = p;
    }
    return u;
  }

  void Kituno(Id u) {
    const Id sor = Sor(u);
    if (Oszlop(u) < uDb_ && ++kitunoDb_[sor] == uDb_ && kesz_ == kNincs) kesz_ = sor;
  }

  // Makes the cells of rows r and s in column c equal.
  void Egyesit(Id r, Id s, Id c) {
    Id u = Keres(r, c), v = Keres(s, c);
    Id friss1 = kNincs, friss2 = kNincs;
    if (u == kNincs) u = friss1 = UjCella(r, c);
    if (v == kNincs) v = friss2 = UjCella(s, c);
    Id gu = Gyoker(u), gv = Gyoker(v);
    if (gu == gv) return;
    if ((szulo_[gu] & kMeret) < (szulo_[gv] & kMeret)) std::swap(gu, gv);
    // gv is the smaller class: its cells change value.
    const bool kituntU = (szulo_[gu] & kKitunt) != 0, kituntV = (szulo_[gv] & kKitunt) != 0;
    const bool kitunt = kituntU || kituntV;
    std::vector<Id>& lista = kitunt ? magas_ : alacsony_;
    Id m = gv;
    do {
      lista.push_back(m);
      if (kitunt && !kituntV) Kituno(m);
      m = kov_[m];
    } while (m != gv);
    if (kitunt && !kituntU) {
      m = gu;
      do {
        Kituno(m);
        m = kov_[m];
      } while (m != gu);
    }
    // A new cell had no value that could match before, even in the larger class.
    if (gu == friss1 || gu == friss2) lista.push_back(gu);
    szulo_[gu] = kGyoker | (kitunt ? kKitunt : 0) | ((szulo_[gu] & kMeret) + (szulo_[gv] & kMeret));
    szulo_[gv] = gu;
    std::swap(kov_[gu], kov_[gv]);
  }

  // The value of cell m changed: key its row again on every group whose
  // left side holds m's column: the groups that hold it among their own
  // names, and the line's groups after them, whose keys extend theirs.
  void Feldolgoz(Id m) {
    const Id r = Sor(m);
    const Id oszlopM = Oszlop(m);
    const Id nev = oszlopNev_[oszlopM];
    // Appends the row's classes on names; false when a cell has no class.
    auto hozza = [&](const Id* eleje, const Id* vege) {
      for (const Id* q = eleje; q != vege; ++q) {
        // m is the row's cell in its own column: no lookup for it.
        const Id c = oszlop_[*q];
        const Id u = c == oszlopM ? m : Keres(r, c);
        if (u == kNincs) return false;
        kulcs_.push_back(Gyoker(u));
      }
      return true;
    };
    const Id* q = d_.index.Eleje(nev);
    const Id* vege = d_.index.Vege(nev);
    // Only a long scan is worth the watches and the rows' lists of cells.
    const bool hosszu = figyelve_ && vege - q >= kFigyelesTol;
    if (hosszu && !lancolt_) Lancol();
    const bool kupaccal = hosszu && vege - q > 4 * static_cast<std::ptrdiff_t>(sorFigyelo_[r]);
    if (kupaccal) {
      // A group whose watched name has no cell in the row cannot key it.
      aktSor_ = r;
      aktNev_ = nev;
      aktKov_ = 0;
      kupac_.clear();
      for (Id u = sorFej_[r]; u != kNincs; u = sorKov_[u]) Figyeltek(Oszlop(u));
    }
    while (kesz_ == kNincs) {
      Id p;
      if (!kupaccal) {
        if (q == vege) break;
        p = *q++;
      } else {
        if (kupac_.empty()) break;
        std::pop_heap(kupac_.begin(), kupac_.end(), std::greater<>());
        p = kupac_.back();
        kupac_.pop_back();
        aktKov_ = p + 1;
      }
      ++munka_;
      kulcs_.clear();
      bool van = true;
      for (Id h = d_.elozo[p]; h != kNincs && van; h = d_.elozo[h])
        van = hozza(d_.BalEleje(h), d_.BalVege(h));
      // A right side is never on the group's left side nor on an earlier
      // one's, so merging its column leaves the key's classes as they are.
      for (Id g = p; g != kNincs && van && kesz_ == kNincs; g = d_.kovetkezo[g]) {
        van = hozza(d_.BalEleje(g), d_.BalVege(g));
        if (!van) break;
        const Id s = KulcsSor(g, r);
        if (s == r) continue;
        for (const Id* j = d_.JobbEleje(g); j != d_.JobbVege(g) && kesz_ == kNincs; ++j)
          Egyesit(r, s, oszlop_[*j]);
      }
    }
    aktSor_ = kNincs;
  }

  // The row already filed under (j, kulcs_), or r, which is filed there
  // when none is. An entry whose key holds a class that has since merged
  // can never match again, since class roots are not reused.
  Id KulcsSor(Id j, Id r) {
    const uint32_t h = KulcsHash(j, kulcs_.data(), kulcs_.size());
    if ((bejegyDb_ + 1) * 2 > kulcsok_.size()) Novel();
    const size_t maszk = kulcsok_.size() - 1;
    for (size_t i = h & maszk;; i = (i + 1) & maszk) {
      Bejegy& b = kulcsok_[i];
      if (b.sor == kNincs) {
        b = Bejegy{j, Meret32(arena_.size()), r};
        arena_.insert(arena_.end(), kulcs_.begin(), kulcs_.end());
        ++bejegyDb_;
        return r;
      }
      if (b.fugg == j && std::equal(kulcs_.begin(), kulcs_.end(), arena_.begin() + b.hely))
        return b.sor;
    }
  }

  static uint32_t KulcsHash(Id j, const Id* k, size_t n) {
    uint64_t h64 = Kever(j + 1);
    for (size_t i = 0; i < n; ++i) h64 = Kever(h64 ^ k[i]);
    return static_cast<uint32_t>(h64);
  }

  // An entry keeps no hash: a key's length is its group's whole left side,
  // so a larger table hashes it again from the arena.
  struct Bejegy {
    Id fugg, hely, sor;
  };

  void Novel() {
    if (balHossz_.empty()) {
      // A line's group before is an earlier group.
      balHossz_.resize(d_.Db());
      for (size_t g = 0; g < d_.Db(); ++g)
        balHossz_[g] = Meret32(d_.BalVege(g) - d_.BalEleje(g)) +
                       (d_.elozo[g] != kNincs ? balHossz_[d_.elozo[g]] : 0);
    }
    std::vector<Bejegy> regi(std::max<size_t>(kulcsok_.size() * 2, 1024), Bejegy{0, 0, kNincs});
    regi.swap(kulcsok_);
    const size_t maszk = kulcsok_.size() - 1;
    for (const Bejegy& b : regi) {
      if (b.sor == kNincs) continue;
      size_t i = KulcsHash(b.fugg, arena_.data() + b.hely, balHossz_[b.fugg]) & maszk;
      while (kulcsok_[i].sor != kNincs) i = (i + 1) & maszk;
      kulcsok_[i] = b;
    }
  }

  const Fuggosegek& d_;
  const std::vector<Id>& oszlop_;
  const std::vector<Id>& oszlopNev_;
  size_t C_, uDb_;
  std::vector<Id> cellak_;
  std::vector<uint64_t> hol_;
  std::vector<Id> szulo_, kov_;
  // Once a long scan needs them (`lancolt_`): what each row's cells watch,
  // summed, and each row's cells, newest first.
  std::vector<Id> sorFigyelo_, sorFej_, sorKov_;
  Csr figyelok_;  // column -> the groups that watch its name
  // The scan of aktNev_'s groups for row aktSor_ by the watches: the
  // groups to key, by the heap, from aktKov_ on.
  std::vector<Id> kupac_;
  Id aktSor_ = kNincs, aktNev_ = kNincs, aktKov_ = 0;
  uint64_t munka_ = 0;
  std::vector<Id> kitunoDb_;
  std::vector<Id> magas_, alacsony_;
  std::vector<Bejegy> kulcsok_;
  std::vector<Id> balHossz_;  // per group, its whole left side's names
  size_t bejegyDb_ = 0;
  std::vector<Id> arena_, kulcs_;
  Id kesz_ = kNincs;
  size_t korlat_;
  bool figyelve_;
  bool lancolt_ = false;
  bool tullepte_ = false;
};

// Which sub-schema holds a dependency whole: looked up when the dependency
// first fires, through the sub-schemas of its rarest name, and kept.
class Tarto {
 public:
  Tarto(const Fuggosegek& d, size_t nevDb, const IdSorok& R)
      : d_(d), R_(R), tarto_(d.jobb.size(), kIsmeretlen) {
    hol_.Epit(nevDb, [&](auto&& par) {
      for (size_t s = 0; s < R.size(); ++s)
        for (Id x : R[s]) par(x, static_cast<Id>(s));
    });
  }

  // What its tables hold, for the tests that pin it.
  size_t Bajtok() const {
    return (hol_.kezd.capacity() + hol_.elemek.capacity() + tarto_.capacity() +
            balRitka_.capacity() + lanc_.capacity()) *
           sizeof(Id);
  }

  // The holder of group g's dependency onto d.jobb[q], or kNincs; `munka`
  // grows by what it looked at.
  Id Tartja(Id g, Id q, uint64_t& munka) {
    if (tarto_[q] != kIsmeretlen) return tarto_[q];
    const Id y = d_.jobb[q];
    Id ritka = y;
    const Id b = BalRitka(g, munka);
    if (b != kNincs && hol_.Hossz(b) < hol_.Hossz(ritka)) ritka = b;
    Id t = kNincs;
    for (const Id* s = hol_.Eleje(ritka); s != hol_.Vege(ritka) && t == kNincs; ++s) {
      bool mind = Bent(y, *s);
      d_.Bal(g, [&](Id x) {
        ++munka;
        mind = mind && Bent(x, *s);
        return mind;
      });
      if (mind) t = *s;
    }
    tarto_[q] = t;
    return t;
  }

 private:
  static constexpr Id kIsmeretlen = kNincs - 1;

  // The name of g's whole left side on fewest sub-schemas, the first of
  // them in the order Fuggosegek::Bal walks it (kNincs for none). Kept per
  // group and built on the line's group before, so that a line whose left
  // side grows pays for each of its names once, not once per right side.
  Id BalRitka(Id g, uint64_t& munka) {
    if (balRitka_.empty()) balRitka_.assign(d_.Db(), kIsmeretlen);
    lanc_.clear();
    for (Id h = g; h != kNincs && balRitka_[h] == kIsmeretlen; h = d_.elozo[h]) lanc_.push_back(h);
    for (size_t i = lanc_.size(); i-- > 0;) {
      const Id h = lanc_[i];
      Id r = kNincs;
      for (const Id* p = d_.BalEleje(h); p != d_.BalVege(h); ++p) {
        ++munka;
        if (r == kNincs || hol_.Hossz(*p) < hol_.Hossz(r)) r = *p;
      }
      const Id e = d_.elozo[h] == kNincs ? kNincs : balRitka_[d_.elozo[h]];
      if (e != kNincs && (r == kNincs || hol_.Hossz(e) < hol_.Hossz(r))) r = e;
      balRitka_[h] = r;
    }
    return balRitka_[g];
  }
  // A short sub-schema is read; else the name's sub-schemas, which are in
  // order, are searched: a table of every (name, sub-schema) pair would
  // cost twice the input's names in 8-byte words.
  bool Bent(Id x, Id s) const {
    const IdSor r = R_[s];
    if (r.size() <= kRovid) return std::find(r.begin(), r.end(), x) != r.end();
    return std::binary_search(hol_.Eleje(x), hol_.Vege(x), s);
  }
  static constexpr size_t kRovid = 16;

  const Fuggosegek& d_;
  const IdSorok& R_;
  Csr hol_;  // a name -> the sub-schemas that hold it, in order
  std::vector<Id> tarto_;
  std::vector<Id> balRitka_, lanc_;
};

}  // namespace

LepesEredmeny LepesekkelVesztesegmentes(const Fuggosegek& d, size_t nevDb, const IdSorok& R,
                                        const std::vector<Id>& U,
                                        const std::vector<bool>& szuperkulcs, uint64_t korlat) {
  LepesEredmeny e;
  const size_t k = R.size();
  std::vector<uint8_t> uBen(nevDb, 0);
  for (Id x : U) uBen[x] = 1;
  Tarto tarto(d, nevDb, R);
  std::vector<uint32_t> zJel(nevDb, 0), fJel(d.Db(), 0), bukott(nevDb, 0);
  std::vector<Id> szamlalo(d.Db());
  std::vector<Id> verem, zNevek, uresBal;
  for (size_t g = 0; g < d.Db(); ++g)
    if (d.UresBal(g)) uresBal.push_back(static_cast<Id>(g));
  e.munka += d.Db();
  uint32_t kor = 0;
  for (size_t i = k; i-- > 0 && e.munka <= korlat;) {
    if (!szuperkulcs[i]) continue;
    // A Z that failed and holds this sub-schema holds all it can reach.
    e.munka += R[i].size();
    if (!R[i].empty() && bukott[R[i][0]] != 0 &&
        std::all_of(R[i].begin(), R[i].end(), [&](Id x) { return bukott[x] == bukott[R[i][0]]; }))
      continue;
    ++kor;
    e.lepesek.clear();
    verem.clear();
    zNevek.clear();
    size_t uDb = 0;
    auto be = [&](Id x) {
      zJel[x] = kor;
      zNevek.push_back(x);
      uDb += uBen[x];
      verem.push_back(x);
    };
    for (Id x : R[i])
      if (zJel[x] != kor) be(x);
    // A group whose left side Z holds: each right side through a holder.
    auto tuzel = [&](Id g) {
      e.munka += d.jobbKezd[g + 1] - d.jobbKezd[g];
      for (Id q = d.jobbKezd[g]; q != d.jobbKezd[g + 1]; ++q) {
        const Id y = d.jobb[q];
        if (zJel[y] == kor) continue;
        const Id t = tarto.Tartja(g, q, e.munka);
        if (t == kNincs) continue;
        e.lepesek.push_back({t, y});
        be(y);
      }
    };
    for (Id g : uresBal) tuzel(g);
    while (!verem.empty() && uDb < U.size() && e.munka <= korlat) {
      const Id x = verem.back();
      verem.pop_back();
      e.munka += d.index.Hossz(x);
      for (const Id* p = d.index.Eleje(x); p != d.index.Vege(x); ++p)
        for (Id g = *p; g != kNincs; g = d.kovetkezo[g]) {
          if (fJel[g] != kor) {
            fJel[g] = kor;
            szamlalo[g] = d.Hiany(g);
          }
          if (--szamlalo[g] != 0) break;
          tuzel(g);
        }
    }
    if (uDb == U.size()) {
      e.sor = static_cast<Id>(i);
      e.bajtok = tarto.Bajtok();
      return e;
    }
    if (!verem.empty()) break;  // out of work
    // A sub-schema within this Z reaches no further.
    e.munka += zNevek.size();
    for (Id x : zNevek) bukott[x] = kor;
  }
  e.lepesek.clear();
  e.bajtok = tarto.Bajtok();
  return e;
}

ChaseEredmeny Chase(const Fuggosegek& d, const IdSorok& R, const std::vector<Id>& oszlop,
                    const std::vector<Id>& oszlopNev, size_t uDb, size_t korlat,
                    const std::vector<bool>& elobb, bool tablot, bool figyelve) {
  ChaseEredmeny e;
  Tablo t(d, oszlop, oszlopNev, uDb, korlat, figyelve);
  e.sor = t.Futtat(R, elobb);
  e.tullepte = t.Tullepte();
  e.cellak = t.Cellak();
  e.munka = t.Munka();
  e.sorkulcsok = t.Sorkulcsok();
  e.sorkulcsBajtok = t.SorkulcsBajtok();
  if (e.sor == kNincs && !e.tullepte && tablot) e.tablo = t.Ertekek(R.size());
  return e;
}

bool KetSorralVeszteseges(const IdSorok& R, size_t nevDb, const std::vector<uint8_t>& wBen,
                          uint64_t& munka) {
  // Per name outside W, the first sub-schema that holds it; the others that
  // do join its part.
  std::vector<Id> elso(nevDb, kNincs), szulo(R.size());
  for (size_t i = 0; i < R.size(); ++i) szulo[i] = static_cast<Id>(i);
  auto gyoker = [&](Id i) {
    while (szulo[i] != i) i = szulo[i] = szulo[szulo[i]];
    return i;
  };
  for (size_t i = 0; i < R.size(); ++i)
    for (Id x : R[i]) {
      ++munka;
      if (wBen[x]) continue;
      if (elso[x] == kNincs)
        elso[x] = static_cast<Id>(i);
      else
        szulo[gyoker(static_cast<Id>(i))] = gyoker(elso[x]);
    }
  Id resz = kNincs;
  for (size_t i = 0; i < R.size(); ++i) {
    bool kivul = false;
    for (Id x : R[i]) kivul = kivul || !wBen[x];
    if (!kivul) continue;
    const Id g = gyoker(static_cast<Id>(i));
    if (resz == kNincs)
      resz = g;
    else if (g != resz)
      return true;
  }
  return false;
}

}  // namespace fuggoseg
