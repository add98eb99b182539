// The reading of an input into its compact form, and the warnings about
// the slips that give a confident wrong verdict.
#include "feladat.h"

#include <algorithm>
#include <deque>
#include <string_view>

namespace fuggoseg {
namespace {

bool UresKoz(char c) { return c == ' ' || c == '\t'; }

class Epito : public Fogado {
 public:
  Epito(Olvaso& be, Feladat& f, std::vector<Figyelmeztetes>& figy) : be_(be), f_(f), figy_(figy) {}

  void Visszhang(std::string_view) override {}

  void Reszsema(std::string_view sor, size_t sorszam) override {
    f_.reszsemak.push_back({sorszam, {}});
    auto& nevek = f_.reszsemak.back().nevek;
    SorEleje(sor, sorszam, true);
    if (sor.find("->") != std::string_view::npos)
      Figy(sorszam, Figyelmeztetes::Fajta::kNyilReszsemaban);
    nezet_.clear();
    BontAttribs(sor, [&](std::string_view n) { nezet_.push_back(n); });
    Felold(sorszam, [&](size_t, Id id) { nevek.push_back(id); });
  }

  void Fuggosegsor(std::string_view sor, size_t sorszam) override {
    const Id s = Meret32(f_.sorok.size());
    f_.sorok.push_back({sorszam, {}});
    auto& bal = f_.sorok.back().bal;
    SorEleje(sor, sorszam, false);
    for (size_t i = 0; i < sor.size(); ++i) {
      if (sor[i] == '>' && (i == 0 || sor[i - 1] != '-')) {
        Figy(sorszam, Figyelmeztetes::Fajta::kMagaban);
        break;
      }
    }
    // A name that a '>' split lives in the parser's own buffer, which the
    // next name reuses: it is kept apart until resolved.
    nezet_.clear();
    jobbE_.clear();
    masolat_.clear();
    auto tart = [&](std::string_view n, bool jobb) {
      if (n.data() < sor.data() || n.data() + n.size() > sor.data() + sor.size())
        n = masolat_.emplace_back(n);
      nezet_.push_back(n);
      jobbE_.push_back(jobb);
    };
    BontFs(
        sor, [&](std::string_view n) { tart(n, false); },
        [&](std::string_view n) { tart(n, true); });
    Felold(sorszam, [&](size_t k, Id id) {
      if (jobbE_[k])
        f_.F.push_back({s, Meret32(bal.size()), id});
      else
        bal.push_back(id);
    });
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
    // Names that no sub-schema holds, once per dependency line.
    std::vector<bool> tartja(f_.nevek.size(), false);
    for (const auto& R : f_.reszsemak)
      for (Id n : R.nevek) tartja[n] = true;
    std::vector<size_t> latott(f_.nevek.size(), 0);
    size_t fi = 0;
    for (size_t s = 0; s < f_.sorok.size(); ++s) {
      const size_t jel = s + 1;
      auto nez = [&](Id n) {
        if (tartja[n] || latott[n] == jel) return;
        latott[n] = jel;
        Figy(f_.sorok[s].sor, Figyelmeztetes::Fajta::kNincsReszsemaban, n);
      };
      for (Id n : f_.sorok[s].bal) nez(n);
      for (; fi < f_.F.size() && f_.F[fi].sor == s; ++fi) nez(f_.F[fi].jobb);
    }
    std::stable_sort(
        figy_.begin() + static_cast<std::ptrdiff_t>(kezd_), figy_.end(),
        [](const Figyelmeztetes& a, const Figyelmeztetes& b) { return a.sor < b.sor; });
  }

  size_t kezd_ = 0;

 private:
  void Figy(size_t sorszam, Figyelmeztetes::Fajta fajta, Id nev = kNincs) {
    figy_.push_back({sorszam, fajta, nev});
  }

  void SorEleje(std::string_view sor, size_t sorszam, bool reszsema) {
    ures_ = false;
    urestJelzett_ = false;
    if (std::all_of(sor.begin(), sor.end(), UresKoz)) {
      ures_ = true;
      Figy(sorszam,
           reszsema ? Figyelmeztetes::Fajta::kUresReszsema : Figyelmeztetes::Fajta::kUresFuggoseg);
    }
    ++sorJel_;
  }

  // Interns the names of nezet_ in batches, whose lookups overlap, and
  // hands each id to `ad` in order.
  template <typename Ad>
  void Felold(size_t sorszam, Ad&& ad) {
    NevTar::Hely* hely[NevTar::kKotet];
    for (size_t i = 0; i < nezet_.size(); i += NevTar::kKotet) {
      const size_t db = std::min(NevTar::kKotet, nezet_.size() - i);
      tar_.Azonosit(nezet_.data() + i, db, hely);
      for (size_t k = 0; k < db; ++k) ad(i + k, Nev(nezet_[i + k], hely[k]->id, sorszam));
    }
  }

  Id Nev(std::string_view n, Id id, size_t sorszam) {
    if (id == f_.nevek.size()) {
      f_.nevek.emplace_back(n);
      nevJel_.push_back(0);
    }
    if (n.empty()) {
      if (!urestJelzett_) Figy(sorszam, Figyelmeztetes::Fajta::kUresNev);
      urestJelzett_ = true;
    } else if (!ures_ && (UresKoz(n.front()) || UresKoz(n.back())) && nevJel_[id] != sorJel_) {
      nevJel_[id] = sorJel_;
      Figy(sorszam, Figyelmeztetes::Fajta::kSzelenUres, id);
    }
    return id;
  }

  Olvaso& be_;
  Feladat& f_;
  std::vector<Figyelmeztetes>& figy_;
  NevTar tar_;
  std::vector<std::string_view> nezet_;  // the line's names, to be resolved
  std::vector<bool> jobbE_;              // whether each is a right side
  std::deque<std::string> masolat_;
  std::vector<size_t> nevJel_;  // the line that last warned about the name
  size_t sorJel_ = 0;
  bool ures_ = false, urestJelzett_ = false, vegeJelezve_ = false;
};

}  // namespace

std::string Uzenet(const Feladat& f, const Figyelmeztetes& w) {
  using F = Figyelmeztetes::Fajta;
  auto nev = [&] { return "'" + f.nevek[w.nev] + "'"; };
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
  }
  return "";
}

void Olvas(Olvaso& be, Feladat& feladat, std::vector<Figyelmeztetes>& figy) {
  Epito epito(be, feladat, figy);
  epito.kezd_ = figy.size();
  Beolvas(be, epito);
  epito.Zar();
  // What the growth left over is worth giving back before the explanation
  // takes its own share.
  feladat.nevek.shrink_to_fit();
  feladat.reszsemak.shrink_to_fit();
  feladat.sorok.shrink_to_fit();
  feladat.F.shrink_to_fit();
}

}  // namespace fuggoseg
