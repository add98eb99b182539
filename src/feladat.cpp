// The reading of an input into its compact form, and the warnings about
// the slips that give a confident wrong verdict.
#include "feladat.h"

#include <algorithm>
#include <deque>
#include <string_view>

#include "kiiras.h"

namespace fuggoseg {

Nevsor::Nevsor(std::initializer_list<std::string_view> nevek) {
  kezd_.reserve(nevek.size() + 1);
  for (std::string_view n : nevek) push_back(n);
}

void Nevsor::push_back(std::string_view nev) {
  betuk_.append(nev);
  kezd_.push_back(Meret32(betuk_.size()));
}

void Nevsor::reserve(size_t db, size_t bajt) {
  kezd_.reserve(db + 1);
  betuk_.reserve(bajt);
}

void Nevsor::clear() {
  betuk_.clear();
  kezd_.assign(1, 0);
}

void Nevsor::shrink_to_fit() {
  if (betuk_.capacity() - betuk_.size() > betuk_.size() / 16) betuk_.shrink_to_fit();
  Szukit(kezd_);
}

IdSorok::IdSorok(std::initializer_list<std::vector<Id>> sorok) {
  for (const std::vector<Id>& s : sorok) push_back({s.data(), s.size()});
}

IdSorok::IdSorok(const std::vector<std::vector<Id>>& sorok) {
  for (const std::vector<Id>& s : sorok) push_back({s.data(), s.size()});
}

void IdSorok::push_back(IdSor s) {
  Uj();
  for (Id x : s) Hozzaad(x);
}

namespace {

bool UresKoz(char c) { return c == ' ' || c == '\t'; }

class Epito : public Fogado {
 public:
  Epito(Olvaso& be, Feladat& f, std::vector<Figyelmeztetes>& figy) : be_(be), f_(f), figy_(figy) {}

  void Visszhang(std::string_view) override {}

  void Reszsema(std::string_view sor, size_t sorszam) override {
    f_.reszsemak.Uj(sorszam);
    SorEleje(sor, sorszam, true);
    KocsiVissza(sor, sorszam);
    if (sor.find("->") != std::string_view::npos)
      Figy(sorszam, Figyelmeztetes::Fajta::kNyilReszsemaban);
    Elore(sor, true);
    auto ad = [&](bool, Id id) { f_.reszsemak.Hozzaad(id); };
    BontAttribs(sor, [&](std::string_view n) { Tesz(n, false, sorszam, ad); });
    Felold(sorszam, ad);
  }

  void Fuggosegsor(std::string_view sor, size_t sorszam) override {
    const Id s = Meret32(f_.sorok.size());
    f_.sorok.Uj(sorszam);
    SorEleje(sor, sorszam, false);
    KocsiVissza(sor, sorszam);
    const size_t nyil = sor.find('>');
    if (nyil == std::string_view::npos) {
      if (!ures_) Figy(sorszam, Figyelmeztetes::Fajta::kNincsNyil);
    } else {
      if (nyil == 0 || sor[nyil - 1] != '-') Figy(sorszam, Figyelmeztetes::Fajta::kMagaban);
      // Every '-' separates left-side names, behind the arrow too: the name
      // before it leaves the right side.
      if (sor.find('-', nyil + 1) != std::string_view::npos)
        Figy(sorszam, Figyelmeztetes::Fajta::kKotojelJobbra);
    }
    Elore(sor, false);
    auto ad = [&](bool jobb, Id id) {
      if (jobb)
        f_.F.push_back({s, Meret32(f_.sorok.Hossz(s)), id});
      else
        f_.sorok.Hozzaad(id);
    };
    // A name that a '>' split lives in the parser's own buffer, which the
    // next name reuses: it is kept apart until its batch is resolved.
    auto tart = [&](std::string_view n, bool jobb) {
      if (n.data() < sor.data() || n.data() + n.size() > sor.data() + sor.size())
        n = masolat_.emplace_back(n);
      Tesz(n, jobb, sorszam, ad);
    };
    BontFs(
        sor, [&](std::string_view n) { tart(n, false); },
        [&](std::string_view n) { tart(n, true); });
    Felold(sorszam, ad);
  }

  void SzakaszVege(int szakasz, std::string_view sor, size_t sorszam, bool kimerult) override {
    if (kimerult && !sor.empty() && !vegeJelezve_) {
      Figy(sorszam, szakasz == 1 ? Figyelmeztetes::Fajta::kVegeReszsema
                                 : Figyelmeztetes::Fajta::kVegeFuggoseg);
    }
    if (kimerult) vegeJelezve_ = true;
    if (szakasz == 2 && !kimerult) {
      // The section ended on an empty line: what follows is never read.
      // Empty lines at the end lose nothing; the first other line is named.
      Puffer tovabb;
      for (size_t n = sorszam + 1;; ++n) {
        tovabb.Urit();
        const bool lf = be_.Sor(tovabb);
        if (!tovabb.Ures() && !(lf && tovabb.Nezet() == "\r")) {
          Figy(n, Figyelmeztetes::Fajta::kUtana);
          break;
        }
        if (!lf) break;
      }
    }
  }

  void Zar() {
    NincsReszsemaban(f_, figy_);
    std::stable_sort(
        figy_.begin() + static_cast<std::ptrdiff_t>(kezd_), figy_.end(),
        [](const Figyelmeztetes& a, const Figyelmeztetes& b) { return a.sor < b.sor; });
  }

  size_t Atrakasok() const { return tar_.Atrakasok(); }

  size_t kezd_ = 0;

 private:
  void Figy(size_t sorszam, Figyelmeztetes::Fajta fajta, Id nev = kNincs) {
    figy_.push_back({sorszam, fajta, nev});
  }

  // The carriage return before the line feed is dropped by the reader; any
  // other one is data, and a terminal shows it as a jump to the line's start.
  void KocsiVissza(std::string_view sor, size_t sorszam) {
    if (sor.find('\r') != std::string_view::npos)
      Figy(sorszam, Figyelmeztetes::Fajta::kKocsiVissza);
  }

  void SorEleje(std::string_view sor, size_t sorszam, bool reszsema) {
    ures_ = false;
    urestJelzett_ = false;
    if (std::all_of(sor.begin(), sor.end(), UresKoz)) {
      ures_ = true;
      Figy(sorszam,
           reszsema ? Figyelmeztetes::Fajta::kUresReszsema : Figyelmeztetes::Fajta::kUresFuggoseg);
    }
    // The stamps tell a name's first sight on the line; kNincs is a new
    // name's, which no line may have.
    if (++sorJel_ == kNincs) {
      tar_.JelTorles();
      sorJel_ = 0;
    }
  }

  // A long line can bring most of the input's names: the table makes room
  // for them at once instead of growing, and moving them all, time after
  // time. At most one name per six bytes of the line is counted (five and
  // a separator), so that a line that repeats a short name asks for little
  // more than its own length.
  void Elore(std::string_view sor, bool reszsema) {
    if (sor.size() < (size_t{1} << 12) || sor.size() / 6 <= tar_.Db()) return;
    size_t db = 1 + static_cast<size_t>(std::count(sor.begin(), sor.end(), ','));
    if (!reszsema) db += static_cast<size_t>(std::count(sor.begin(), sor.end(), '-'));
    db = std::min(db, sor.size() / 6);
    if (db <= tar_.Db()) return;
    tar_.Foglal(tar_.Db() + db);
    f_.nevek.reserve(tar_.Db() + db);
  }

  // Names are interned a batch at a time, whose lookups overlap; `ad`
  // receives each id, in line order, with whether it is a right side.
  template <typename Ad>
  void Tesz(std::string_view n, bool jobb, size_t sorszam, Ad& ad) {
    kotet_[db_] = n;
    jobbE_[db_] = jobb;
    if (++db_ == NevTar::kKotet) Felold(sorszam, ad);
  }

  template <typename Ad>
  void Felold(size_t sorszam, Ad& ad) {
    if (db_ == 0) return;
    NevTar::Hely* hely[NevTar::kKotet];
    tar_.Azonosit(kotet_, db_, hely);
    for (size_t k = 0; k < db_; ++k) ad(jobbE_[k], Nev(kotet_[k], *hely[k], sorszam));
    db_ = 0;
    masolat_.clear();
  }

  Id Nev(std::string_view n, NevTar::Hely& hely, size_t sorszam) {
    const Id id = hely.id;
    if (id == f_.nevek.size()) f_.nevek.emplace_back(n);
    if (n.empty()) {
      if (!urestJelzett_) Figy(sorszam, Figyelmeztetes::Fajta::kUresNev);
      urestJelzett_ = true;
    } else if (hely.jel != sorJel_) {
      hely.jel = sorJel_;
      if (!ures_ && (UresKoz(n.front()) || UresKoz(n.back())))
        Figy(sorszam, Figyelmeztetes::Fajta::kSzelenUres, id);
      if (!ures_ && Vezerlo(n)) Figy(sorszam, Figyelmeztetes::Fajta::kVezerlo, id);
    }
    return id;
  }

  // A control byte other than the carriage return (warned about per line)
  // and a tab at either end (a blank at the edge).
  static bool Vezerlo(std::string_view n) {
    for (size_t i = 0; i < n.size(); ++i) {
      const auto c = static_cast<unsigned char>(n[i]);
      if (c == '\r' || (c == '\t' && (i == 0 || i + 1 == n.size()))) continue;
      if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
  }

  Olvaso& be_;
  Feladat& f_;
  std::vector<Figyelmeztetes>& figy_;
  NevTar tar_;
  std::string_view kotet_[NevTar::kKotet];  // the batch to be resolved
  bool jobbE_[NevTar::kKotet];              // whether each is a right side
  size_t db_ = 0;
  std::deque<std::string> masolat_;
  Id sorJel_ = 0;
  bool ures_ = false, urestJelzett_ = false, vegeJelezve_ = false;
};

}  // namespace

void NincsReszsemaban(const Feladat& f, std::vector<Figyelmeztetes>& figy) {
  std::vector<bool> tartja(f.nevek.size(), false);
  for (const auto& R : f.reszsemak)
    for (Id n : R.nevek) tartja[n] = true;
  std::vector<size_t> latott(f.nevek.size(), 0);
  size_t fi = 0;
  for (size_t s = 0; s < f.sorok.size(); ++s) {
    const size_t jel = s + 1;
    auto nez = [&](Id n) {
      if (tartja[n] || latott[n] == jel) return;
      latott[n] = jel;
      figy.push_back({f.sorok[s].sor, Figyelmeztetes::Fajta::kNincsReszsemaban, n});
    };
    for (Id n : f.sorok[s].bal) nez(n);
    for (; fi < f.F.size() && f.F[fi].sor == s; ++fi) nez(f.F[fi].jobb);
  }
}

const char* Kod(Figyelmeztetes::Fajta fajta) {
  using F = Figyelmeztetes::Fajta;
  switch (fajta) {
    case F::kNyilReszsemaban:
      return "arrow-in-subschema";
    case F::kNincsReszsemaban:
      return "name-in-no-subschema";
    case F::kSzelenUres:
      return "blank-at-edge";
    case F::kUresReszsema:
      return "blank-subschema-line";
    case F::kUresFuggoseg:
      return "blank-dependency-line";
    case F::kUresNev:
      return "empty-name";
    case F::kMagaban:
      return "lone-gt";
    case F::kVegeReszsema:
    case F::kVegeFuggoseg:
      return "no-final-line-feed";
    case F::kUtana:
      return "lines-after-end";
    case F::kNincsNyil:
      return "no-arrow";
    case F::kKotojelJobbra:
      return "dash-after-arrow";
    case F::kKocsiVissza:
      return "carriage-return";
    case F::kVezerlo:
      return "control-character";
    case F::kElter:
      return "dependencies-differ";
  }
  return "";
}

namespace {

// How a line without an arrow was read: its one dependency, whose right
// side is the line's last name.
std::string NyilNelkul(const Feladat& f, size_t sorszam) {
  size_t also = 0, felso = f.sorok.size();
  while (also < felso) {
    const size_t k = also + (felso - also) / 2;
    if (f.sorok[k].sor < sorszam)
      also = k + 1;
    else
      felso = k;
  }
  if (also == f.sorok.size() || f.sorok[also].sor != sorszam) return "";
  const Id i = static_cast<Id>(also);
  const Feladat::SorNezet s = f.sorok[i];
  const auto g = std::lower_bound(f.F.begin(), f.F.end(), i,
                                  [](const Feladat::Fugg& a, Id n) { return a.sor < n; });
  if (g == f.F.end() || g->sor != i) return "";
  std::string r;
  for (size_t k = 0; k < s.bal.size(); ++k) {
    if (k) r += ',';
    r += Kiir(f.nevek[s.bal[k]]);
  }
  r += "->" + Kiir(f.nevek[g->jobb]);
  return "'" + r + "'" + (s.bal.empty() ? ", with an empty left side" : "");
}

}  // namespace

std::string Uzenet(const Feladat& f, const Figyelmeztetes& w) {
  using F = Figyelmeztetes::Fajta;
  auto nev = [&] { return Idezve(f.nevek[w.nev]); };
  switch (w.fajta) {
    case F::kNyilReszsemaban:
      return "a sub-schema line holds '->': is the empty line between the sections missing?";
    case F::kNincsReszsemaban:
      return "the name " + nev() + " is in no sub-schema";
    case F::kSzelenUres:
      return "the name " + nev() + " begins or ends with a blank or tab";
    case F::kUresReszsema:
      return "a line of only blanks or tabs: it is read as a sub-schema line, not as an empty "
             "line";
    case F::kUresFuggoseg:
      return "a line of only blanks or tabs: it is read as a dependency line, not as an empty "
             "line";
    case F::kUresNev:
      return "an empty name";
    case F::kMagaban:
      return "a '>' that does not follow '-': it only switches to the right side";
    case F::kVegeReszsema:
      return "the last line has no line feed: it is not read as a sub-schema";
    case F::kVegeFuggoseg:
      return "the last line has no line feed: it is not read, so not tested";
    case F::kUtana:
      return "lines after the empty line that ends the dependencies are not read";
    case F::kNincsNyil:
      return "a dependency line without '->': its last name is read as the right side, as " +
             NyilNelkul(f, w.sor);
    case F::kKotojelJobbra:
      return "a '-' after the arrow: the name before it is read as one more name of the left "
             "side, not as a right side";
    case F::kKocsiVissza:
      return "a carriage return inside the line: it is read as part of a name";
    case F::kVezerlo:
      return "the name " + nev() + " holds a control character";
    case F::kElter:
      return f.elteres;
  }
  return "";
}

void Olvas(Olvaso& be, Feladat& feladat, std::vector<Figyelmeztetes>& figy, OlvasMunka* munka) {
  Epito epito(be, feladat, figy);
  epito.kezd_ = figy.size();
  Beolvas(be, epito);
  epito.Zar();
  if (munka != nullptr) munka->atrakasok = epito.Atrakasok();
  // What the growth left over is worth giving back before the explanation
  // takes its own share.
  feladat.nevek.shrink_to_fit();
  feladat.reszsemak.shrink_to_fit();
  feladat.sorok.shrink_to_fit();
  Szukit(feladat.F);
}

}  // namespace fuggoseg
