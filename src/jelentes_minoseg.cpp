/*
 * Formats what was found about a schema's quality as text and as JSON: the join, keys, normal
 * forms, projections and minimal cover. Most results carry a reason string, and the writers test
 * it to choose between a value and "not decided". Only the trace of the minimal cover computes
 * anything again. Two templates hold the shared bodies of the overloads: given a string they just
 * append, given a Kimenet they let it write between entries. The JSON sections start with a comma,
 * since they continue an object the caller has opened.
 */
#include "jelentes_minoseg.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "fedes.h"
#include "jelentes.h"
#include "jelentes_iras.h"
#include "json.h"
#include "kiiras.h"
#include "lezaro.h"

namespace fuggoseg {

using iras::Fuggoseg;
using iras::Fuz;
using iras::Halmaz;
using iras::JsonKulcsok;
using iras::JsonNevek;
using iras::kSor;
using iras::Kulcsok;
using iras::Nevsor;
using iras::Szam;

namespace {

void JsonNevek(const Feladat& f, const std::vector<Id>& nevek, std::string& ki) {
  iras::JsonNevek(ki, f, nevek.data(), nevek.data() + nevek.size());
}

// Zero is the distinguished symbol "a"; any other value keeps its number, so 3 becomes "b3".
// SzovegTablo spells the values the same way, without the quotes.
void JsonErtek(uint32_t v, std::string& ki) {
  if (v == 0) {
    ki += "\"a\"";
  } else {
    ki += "\"b";
    ki += std::to_string(v);
    ki.push_back('"');
  }
}

// An undecided value becomes null, so that a script can tell it from a decided false.
const char* JsonLogikai(Minoseg::Ertek e) {
  switch (e) {
    case Minoseg::Ertek::kNem:
      return "false";
    case Minoseg::Ertek::kIgen:
      return "true";
    case Minoseg::Ertek::kIsmeretlen:
      break;
  }
  return "null";
}

// Names joined by commas, each as the text shows it; a long list is cut.
constexpr size_t kSzovegLista = 8;
// A cover member that repeats the left side before it refers to it from
// this many names on (a shorter one costs no more written whole).
constexpr Id kHivatkozottBal = 8;

// Cuts by the number of names, not by width as Nevsor does: ten names give the first eight and
// "and 2 more". An empty list adds nothing, so callers that want a word for it write their own.
void SzovegNevek(const Feladat& f, const std::vector<Id>& nevek, std::string& ki) {
  const size_t n = std::min(nevek.size(), kSzovegLista);
  for (size_t i = 0; i < n; ++i) {
    if (i) ki.push_back(',');
    iras::Nev(ki, f.nevek[nevek[i]]);
  }
  if (nevek.size() > n) ki += " \xe2\x80\xa6 and " + Ezresekkel(nevek.size() - n) + " more";
}

// The prefix of a line about one sub-schema, with the input line that sub-schema stands on.
// `reszsema` is a 0-based index and must be in range.
std::string Hely(std::string_view utvonal, const Feladat& f, size_t reszsema) {
  std::string s(utvonal);
  s.push_back(':');
  s += std::to_string(f.reszsemak[reszsema].sor);
  s += ": ";
  return s;
}

// A counterexample is printed when it fits on a screen.
constexpr size_t kSzovegSorok = 10, kSzovegOszlopok = 10;

// Builds every cell as a string first, because the column widths must be known before the first
// line goes out. The tableau is one flat array, row after row: the value of sub-schema i in column
// c is at i * C + c. The caller keeps the table small.
void SzovegTablo(const Feladat& f, const Minoseg& m, std::string& ki) {
  const size_t C = m.oszlopok.size(), k = f.reszsemak.size();
  std::vector<std::string> fejlec{"line"};
  for (Id x : m.oszlopok) fejlec.push_back(Szovegben(f.nevek[x]));
  // Identical rows once, with every line they stand for (at most ten rows
  // are written, so comparing each with those before costs nothing).
  std::vector<std::vector<std::string>> sorok;
  std::vector<size_t> elso;  // per row written: the tableau row it shows
  for (size_t i = 0; i < k; ++i) {
    size_t t = 0;
    // Looks for an earlier written row with the same C values; t ends at elso.size() when there is
    // none. `elso` and `sorok` grow together, so t serves as the index into both.
    while (t < elso.size() &&
           !std::equal(m.tablo.begin() + static_cast<std::ptrdiff_t>(i * C),
                       m.tablo.begin() + static_cast<std::ptrdiff_t>((i + 1) * C),
                       m.tablo.begin() + static_cast<std::ptrdiff_t>(elso[t] * C)))
      ++t;
    if (t < elso.size()) {
      sorok[t][0] += "," + std::to_string(f.reszsemak[i].sor);
      continue;
    }
    elso.push_back(i);
    std::vector<std::string> s{std::to_string(f.reszsemak[i].sor)};
    for (size_t c = 0; c < C; ++c) {
      const uint32_t v = m.tablo[i * C + c];
      s.push_back(v == 0 ? "a" : "b" + std::to_string(v));
    }
    sorok.push_back(std::move(s));
  }
  // One column more than the tableau has, for the line numbers in front.
  std::vector<size_t> szel(C + 1, 0);
  auto meri = [&](const std::vector<std::string>& s) {
    for (size_t c = 0; c <= C; ++c) szel[c] = std::max(szel[c], s[c].size());
  };
  meri(fejlec);
  for (const auto& s : sorok) meri(s);
  auto ir = [&](const std::vector<std::string>& s) {
    ki += "  ";
    for (size_t c = 0; c <= C; ++c) {
      ki += s[c];
      // Pads to the column's width plus two spaces. The last column gets no padding, so lines do
      // not end in blanks.
      if (c < C) ki.append(szel[c] - s[c].size() + 2, ' ');
    }
    ki.push_back('\n');
  };
  ir(fejlec);
  for (const auto& s : sorok) ir(s);
}

// Why the minimal cover left out each name and dependency it did, in the
// order it decided them: the closure that shows it.
void FedesNyomkovetes(Kimenet& k, const Feladat& f) {
  FedesNyom nyom;
  // Runs the cover again just to fill `nyom`; its result is dropped, since the list of members is
  // printed from the stored cover.
  MinimalisFedes(f, &nyom, true);
  std::string& ki = k.Puffer();
  for (const FedesLepes& l : nyom.lepesek) {
    const Feladat::Fugg& d = f.F[l.fugg];
    // Two lookups lead to the line: the step names a dependency of F, and that holds an index into
    // `sorok`, not the line number itself.
    Fuz(ki, "  line ", f.sorok[d.sor].sor, ": ");
    Fuggoseg(ki, f, d);
    const std::string A = Szovegben(f.nevek[d.jobb]);
    switch (l.fajta) {
      case FedesLepes::kTrivialis:
        Fuz(ki, ": dropped, trivial: ", A, " is on its left side");
        break;
      case FedesLepes::kUresbol:
        Fuz(ki, ": ", Szovegben(f.nevek[l.nev]), " can go: the closure of {} is ");
        // The closure of the empty set is the same for all such steps, so it is kept once in
        // `nyom` and not in the step.
        Halmaz(ki, f, nyom.ures, true);
        break;
      case FedesLepes::kFelesleges:
        Fuz(ki, ": ", Szovegben(f.nevek[l.nev]), " can go: the closure of ");
        Halmaz(ki, f, l.bal, true);
        ki += " reaches ";
        Halmaz(ki, f, l.Z, true);
        Fuz(ki, ", which holds ", A);
        break;
      case FedesLepes::kUgyanaz:
        Fuz(ki, ": dropped, once reduced the same as line ", f.sorok[f.F[l.masik].sor].sor, "'s ");
        Fuggoseg(ki, f, f.F[l.masik]);
        break;
      case FedesLepes::kRedundans:
        ki += ": dropped, redundant: without it the closure of ";
        Halmaz(ki, f, l.bal, true);
        ki += " reaches ";
        Halmaz(ki, f, l.Z, true);
        Fuz(ki, ", which holds ", A);
        break;
    }
    ki += '\n';
    // Comes after a whole entry, so the trace need not be held in memory at once. `ki` refers to
    // the writer's own buffer and stays usable after a write.
    k.Talan();
  }
}

}  // namespace

// Appends members without the braces or a leading comma; the caller supplies both. A violation is
// written only when BCNF is decided as false, and a reason only when it is undecided. Within the
// violation, a non-empty LevezetesOk means there is no derivation to list, so null and that reason
// take its place.
void NormalformaJson(const Feladat& f, const Minoseg::Normalforma& nf, std::string& ki) {
  const Minoseg::Normalforma::Reszlet& r = nf.Reszletek();
  ki += "\"bcnf\":";
  ki += JsonLogikai(nf.bcnf);
  ki += ",\"third_nf\":";
  ki += JsonLogikai(nf.harmadik);
  if (nf.bcnf == Minoseg::Ertek::kNem) {
    ki += ",\"violation\":{\"left\":";
    JsonNevek(f, r.sertesBal, ki);
    ki += ",\"right\":";
    JsonSzoveg(ki, f.nevek[nf.sertesJobb]);
    if (!nf.LevezetesOk().empty()) {
      ki += ",\"derivation\":null,\"derivation_reason\":";
      JsonSzoveg(ki, nf.LevezetesOk());
    } else {
      ki += ",\"derivation\":[";
      for (size_t i = 0; i < r.levezetes.size(); ++i) {
        if (i) ki.push_back(',');
        // Steps are 0-based indices into F, printed from 1: index 0 becomes 1. The value is
        // widened before the addition, which therefore cannot wrap in the narrower type.
        ki += std::to_string(size_t{r.levezetes[i]} + 1);
      }
      ki.push_back(']');
    }
    ki.push_back('}');
  }
  if (nf.bcnf == Minoseg::Ertek::kIsmeretlen) {
    ki += ",\"reason\":";
    JsonSzoveg(ki, nf.Ok());
  }
}

// Appends a phrase without prefix or line feed, which the caller adds. Once the first two returns
// are passed, BCNF is known to fail, so there is a violation to show, and only 3NF is left to tell
// apart.
void NormalformaSzoveg(const Feladat& f, const Minoseg::Normalforma& nf, std::string& ki) {
  const Minoseg::Normalforma::Reszlet& r = nf.Reszletek();
  if (nf.bcnf == Minoseg::Ertek::kIgen) {
    ki += "in BCNF";
    return;
  }
  if (nf.bcnf == Minoseg::Ertek::kIsmeretlen) {
    ki += "normal forms not decided: " + nf.Ok();
    return;
  }
  const bool harmadikNem = nf.harmadik == Minoseg::Ertek::kNem;
  ki += harmadikNem ? "not in 3NF: " : "in 3NF, not in BCNF: ";
  SzovegNevek(f, r.sertesBal, ki);
  const std::string jobb = Szovegben(f.nevek[nf.sertesJobb]);
  ki += "->" + jobb;
  // Where F gives it: the lines fired, cut past about a screen line; or
  // only the line, when it is the violation itself.
  bool sajat = false;
  if (r.levezetes.size() == 1) {
    const Feladat::Fugg& d = f.F[r.levezetes[0]];
    // Compares the two left sides as sets, on copies, because their order may differ and an input
    // line may repeat a name: B,A,A and A,B count as the same. When they match, naming the line is
    // enough, as the dependency would only repeat the violation.
    std::vector<Id> a(f.BalEleje(d), f.BalVege(d)), b = r.sertesBal;
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    std::sort(b.begin(), b.end());
    sajat = a == b;
  }
  if (sajat) {
    ki += " (line " + std::to_string(f.sorok[f.F[r.levezetes[0]].sor].sor) + ")";
  } else if (!r.levezetes.empty()) {
    ki += " (";
    const size_t kezd = ki.size();
    for (size_t i = 0; i < r.levezetes.size(); ++i) {
      // The first step is written whatever its length, and the last one is not replaced by "and 1
      // more". Each step cuts its own left side in SzovegNevek.
      if (i != 0 && ki.size() - kezd > kSor && r.levezetes.size() - i > 1) {
        ki += ", \xe2\x80\xa6 and " + Ezresekkel(r.levezetes.size() - i) + " more";
        break;
      }
      if (i != 0) ki += ", then ";
      const Feladat::Fugg& d = f.F[r.levezetes[i]];
      std::vector<Id> bal(f.BalEleje(d), f.BalVege(d));
      SzovegNevek(f, bal, ki);
      ki += "->";
      iras::Nev(ki, f.nevek[d.jobb]);
      Fuz(ki, " on line ", f.sorok[d.sor].sor);
    }
    ki.push_back(')');
  } else if (!nf.LevezetesOk().empty()) {
    ki += " (derivation not shown: " + nf.LevezetesOk() + ")";
  }
  ki += ", whose left side is not a superkey of this sub-schema";
  if (harmadikNem) ki += ", and " + jobb + " is in none of its keys";
}

namespace {

// `talan` after each sub-schema: the writer may pass the text on, so that a
// section of one entry per sub-schema is never held whole.
template <typename Talan>
void MinosegJsonIr(const Feladat& f, const Minoseg& m, std::string& ki, Talan&& talan) {
  // Three outcomes, tested in this order: lossless, undecided when there is a reason, and
  // otherwise lossy. Testing for a reason before the last branch keeps an undecided join from
  // being reported as false.
  if (m.vesztesegmentes) {
    ki += ",\"lossless\":true,\"lossless_row\":";
    ki += std::to_string(m.vesztesegmentesSor + 1);
    if (m.lepesekkel) {
      // Steps through the same sub-schema one after another are one step:
      // what the first gains lies in the closure the second starts from.
      ki += ",\"lossless_steps\":[";
      const auto& l = m.vesztesegLepesek;
      // The header has no increment: the loop at the end of the body moves i past the whole group.
      // Steps (2,A), (2,B), (0,C) give sub-schema 3 gaining A and B, then sub-schema 1 gaining C.
      // A sub-schema that comes back later starts a new entry.
      for (size_t i = 0; i < l.size();) {
        if (i) ki.push_back(',');
        ki += "{\"subschema\":" + std::to_string(l[i].reszsema + 1) + ",\"gained\":[";
        for (size_t j = i; j < l.size() && l[j].reszsema == l[i].reszsema; ++j) {
          if (j > i) ki.push_back(',');
          JsonSzoveg(ki, f.nevek[l[j].nev]);
        }
        ki += "]}";
        const Id r = l[i].reszsema;
        while (i < l.size() && l[i].reszsema == r) ++i;
      }
      ki.push_back(']');
    }
  } else if (!m.vesztesegOk.empty()) {
    ki += ",\"lossless\":null,\"lossless_reason\":";
    JsonSzoveg(ki, m.vesztesegOk);
  } else {
    ki += ",\"lossless\":false";
    if (m.ellenpeldaVan) {
      const size_t C = m.oszlopok.size();
      ki += ",\"counterexample\":{\"attributes\":";
      JsonNevek(f, m.oszlopok, ki);
      ki += ",\"rows\":[";
      // One row for each sub-schema, in their order, with equal rows repeated; the text table
      // merges those. A script can therefore match row i to sub-schema i.
      for (size_t i = 0; i < f.reszsemak.size(); ++i) {
        ki += i ? ",[" : "[";
        for (size_t c = 0; c < C; ++c) {
          if (c) ki.push_back(',');
          JsonErtek(m.tablo[i * C + c], ki);
        }
        ki.push_back(']');
      }
      ki += "],\"distinguished\":[";
      // The row that the join holds and the tableau lacks: "a" in each of the C columns.
      for (size_t c = 0; c < C; ++c) ki += c ? ",\"a\"" : "\"a\"";
      ki += "]}";
    } else {
      ki += ",\"counterexample_omitted\":";
      JsonSzoveg(ki, m.ellenpeldaHiany);
    }
  }
  if (m.kulcsOk.empty()) {
    ki += ",\"key\":";
    JsonNevek(f, m.kulcs, ki);
  } else {
    ki += ",\"key\":null,\"key_reason\":";
    JsonSzoveg(ki, m.kulcsOk);
  }
  ki += ",\"normal_forms\":[";
  for (size_t i = 0; i < m.normalformak.size(); ++i) {
    const Minoseg::Normalforma& nf = m.normalformak[i];
    if (i) ki.push_back(',');
    ki += "{\"subschema\":" + std::to_string(i + 1) + ',';
    NormalformaJson(f, nf, ki);
    ki.push_back('}');
    // Must come between entries and not inside a list that measures its width from an offset,
    // since a write may shorten the buffer.
    talan();
  }
  ki.push_back(']');
}

}  // namespace

// Keeps the whole section in the caller's string; the empty callback means nothing is written out
// on the way.
void MinosegJson(const Feladat& f, const Minoseg& m, std::string& ki) {
  MinosegJsonIr(f, m, ki, [] {});
}

void MinosegJson(const Feladat& f, const Minoseg& m, Kimenet& ki) {
  MinosegJsonIr(f, m, ki.Puffer(), [&] { ki.Talan(); });
}

namespace {

template <typename Talan>
void MinosegSzovegIr(const Feladat& f, const Minoseg& m, std::string_view utvonal, std::string& ki,
                     Talan&& talan) {
  // Prefix for statements about the whole schema; those about one sub-schema use Hely, which adds
  // its line.
  const std::string be = std::string(utvonal) + ": ";
  const size_t k = f.reszsemak.size();
  // Without sub-schemas there are no rows, superkeys or normal forms to report, so a single line
  // stands for the whole section.
  if (k == 0) {
    ki += be + "lossless join, key and normal forms: nothing to decide: " + kNincsReszsema + "\n";
    return;
  }
  // Lossless join.
  if (m.vesztesegmentes) {
    ki += Hely(utvonal, f, m.vesztesegmentesSor);
    ki += "lossless join: the chase makes this sub-schema's row distinguished on all " +
          Ezresekkel(m.U.size()) + " names of the schema\n";
  } else if (!m.vesztesegOk.empty()) {
    // Past the chase's limit nothing is known of the join: say so, as the
    // JSON's null does, never "lossy".
    ki += be + "lossless join not decided: " + m.vesztesegOk +
          "; once the dependencies are preserved, a key as one more sub-schema makes it "
          "lossless\n";
  } else {
    ki += be + "lossy join: no row of the chase is distinguished on all " + Ezresekkel(m.U.size()) +
          " names of the schema; once the dependencies are preserved, a key as one more sub-schema "
          "makes it lossless\n";
    // A larger counterexample is left out of the text without a word, while the JSON writes it
    // whenever there is one.
    if (m.ellenpeldaVan && k <= kSzovegSorok && m.oszlopok.size() <= kSzovegOszlopok) {
      ki += be +
            "counterexample: these rows satisfy every dependency and the join of their "
            "projections holds the row of a's, which is not among them\n";
      SzovegTablo(f, m, ki);
    }
  }
  // Keys.
  if (m.kulcsOk.empty()) {
    ki += be + "key: ";
    SzovegNevek(f, m.kulcs, ki);
    // An empty key is a decided result, so it gets words of its own and not a blank after the
    // colon.
    ki += m.kulcs.empty() ? "(none needed)\n" : "\n";
  } else {
    ki += be + "key not decided: " + m.kulcsOk + ": ";
    // The names in m.kulcs are shown here too, after the reason, whereas the JSON gives only null
    // and the reason.
    SzovegNevek(f, m.kulcs, ki);
    ki.push_back('\n');
  }
  // Collected before printing, because the count of those left out must be known: with ten
  // superkeys, eight lines are named and "and 2 more" follows.
  std::vector<size_t> sz;
  for (size_t i = 0; i < k; ++i)
    if (m.szuperkulcs[i]) sz.push_back(i);
  ki += be + "superkeys: ";
  if (sz.empty()) ki += "no sub-schema's closure holds the schema";
  for (size_t t = 0; t < sz.size() && t < kSzovegLista; ++t) {
    if (t) ki += ", ";
    ki += "line " + std::to_string(f.reszsemak[sz[t]].sor);
  }
  if (sz.size() > kSzovegLista)
    ki += " \xe2\x80\xa6 and " + Ezresekkel(sz.size() - kSzovegLista) + " more";
  ki.push_back('\n');
  // Normal forms.
  size_t bcnf = 0, harmadik = 0, nemDontott = 0;
  // A sub-schema in BCNF is also in 3NF, so it raises both counts, and it gets no line of its own.
  // An undecided one raises neither. With three in BCNF, one only in 3NF and one undecided, the
  // summary says 3 of 5 in BCNF, 4 in 3NF, 1 not decided.
  for (size_t i = 0; i < k; ++i) {
    const Minoseg::Normalforma& nf = m.normalformak[i];
    if (nf.bcnf == Minoseg::Ertek::kIgen) {
      ++bcnf;
      ++harmadik;
      continue;
    }
    ki += Hely(utvonal, f, i);
    if (nf.bcnf == Minoseg::Ertek::kIsmeretlen)
      ++nemDontott;
    else
      harmadik += nf.harmadik != Minoseg::Ertek::kNem;
    NormalformaSzoveg(f, nf, ki);
    ki.push_back('\n');
    talan();
  }
  ki += be + "normal forms: " + Ezresekkel(bcnf) + " of " + Ezresekkel(k) +
        " sub-schemas in BCNF, " + Ezresekkel(harmadik) + " in 3NF";
  if (nemDontott) ki += ", " + Ezresekkel(nemDontott) + " not decided";
  ki.push_back('\n');
}

}  // namespace

void MinosegSzoveg(const Feladat& f, const Minoseg& m, std::string_view utvonal, std::string& ki) {
  MinosegSzovegIr(f, m, utvonal, ki, [] {});
}

void MinosegSzoveg(const Feladat& f, const Minoseg& m, std::string_view utvonal, Kimenet& ki) {
  MinosegSzovegIr(f, m, utvonal, ki.Puffer(), [&] { ki.Talan(); });
}

// Writes the schema's keys, then one line for each sub-schema with its projected dependencies and
// keys, then the minimal cover, with its trace when `nyom`. The keys line is left out when there
// are no sub-schemas; the cover is written all the same.
void KulcsokFedesekSzoveg(const Feladat& f, const Minoseg& m, std::string_view utvonal, bool nyom,
                          Kimenet& ki) {
  std::string& s = ki.Puffer();
  if (!f.reszsemak.empty()) {
    if (m.kulcsok.empty()) {
      Fuz(s, utvonal, ": keys not decided: ", m.kulcsokOk, "\n");
    } else {
      Fuz(s, utvonal, ": keys (");
      // Keys together with a reason mean the search stopped early, so the count is only a lower
      // bound and the reason is given before the list.
      if (!m.kulcsokOk.empty()) s += "at least ";
      Fuz(s, Szam(m.kulcsok.size()), ")");
      if (!m.kulcsokOk.empty()) Fuz(s, ", not all listed: ", m.kulcsokOk);
      if (!m.kulcsok.empty()) s += ": ";
      Kulcsok(s, f, m.kulcsok);
      s += '\n';
    }
  }
  const VetuletTar& v = m.vetuletek;
  for (size_t r = 0; r < f.reszsemak.size(); ++r) {
    Fuz(s, utvonal, ":", f.reszsemak[r].sor, ": ");
    // Without a projection only its reason is read; the cover and keys of r are not touched.
    if (!v.Van(r)) {
      Fuz(s, "dependencies and keys not decided: ", v.Ok(r), "\n");
      continue;
    }
    s += "dependencies: ";
    // `kezd` is an offset into the writer's buffer, so nothing may be written out until the list
    // is done; Talan waits for the end of the line.
    const size_t kezd = s.size(), db = v.FedesDb(r);
    for (size_t t = 0; t < db; ++t) {
      if (s.size() - kezd > kSor && db - t > 1) {
        s += "; … and " + Szam(db - t) + " more";
        break;
      }
      if (t != 0) s += "; ";
      const VetuletTar::Tag& g = v.Fedes(r, t);
      Nevsor(s, f, v.Eleje(g.bal), v.Vege(g.bal), true);
      Fuz(s, "->", Szovegben(f.nevek[g.jobb]));
    }
    if (db == 0) s += "none";
    s += "; keys: ";
    Kulcsok(s, f, v.KulcsDb(r), [&](size_t k) {
      return std::pair<const Id*, const Id*>(v.Eleje(v.Kulcs(r, k)), v.Vege(v.Kulcs(r, k)));
    });
    s += '\n';
    ki.Talan();
  }
  if (!m.fedesOk.empty()) {
    Fuz(s, utvonal, ": minimal cover not decided: ", m.fedesOk, "\n");
  } else {
    const Baloldalak& b = m.fedes.b;
    Fuz(s, utvonal, ": minimal cover (", Szam(b.fugg.size()), " of ", Szam(f.F.size()),
        " dependencies)");
    const size_t kezd = s.size();
    // Each l is a stored left side shared by the members fuggKezd[l] up to fuggKezd[l + 1]. A
    // member uses only its first `hossz` names: with A,B,C stored, a length of 2 means A,B. g runs
    // on across the left sides, so it numbers the members of the whole cover.
    for (size_t l = 0; l < b.Db(); ++l)
      for (Id g = b.fuggKezd[l]; g < b.fuggKezd[l + 1]; ++g) {
        if (s.size() - kezd > kSor && b.fugg.size() - g > 1) {
          s += "; … and " + Szam(b.fugg.size() - g) + " more";
          // The break leaves only the inner loop; setting l to the last left side makes the outer
          // one end as well.
          l = b.Db() - 1;
          break;
        }
        s += g == 0 ? ": " : "; ";
        Nevsor(s, f, b.nevek.data() + b.kezd[l], b.nevek.data() + b.kezd[l] + b.fugg[g].hossz,
               true);
        // `eredet` leads from the cover's member back to the dependency of F it came from, and so
        // to its input line.
        Fuz(s, "->", Szovegben(f.nevek[b.fugg[g].jobb]), " (line ",
            f.sorok[f.F[m.fedes.eredet[g]].sor].sor, ")");
      }
    s += '\n';
    if (nyom) FedesNyomkovetes(ki, f);
  }
  ki.Talan();
}

// Continues an object the caller has opened and will close. When the projection is undecided, keys
// and cover are both null and share one reason.
void ReszsemaJson(const Feladat& f, const Minoseg& m, size_t reszsema, std::string& s) {
  s += Szuperkulcs(m, reszsema) ? ", \"superkey\": true" : ", \"superkey\": false";
  const VetuletTar& v = m.vetuletek;
  if (v.Van(reszsema)) {
    s += ", \"keys\": ";
    JsonKulcsok(s, f, v.KulcsDb(reszsema), [&](size_t k) {
      const VetuletTar::Tartomany& t = v.Kulcs(reszsema, k);
      return std::pair<const Id*, const Id*>(v.Eleje(t), v.Vege(t));
    });
    s += ", \"cover\": [";
    for (size_t t = 0; t < v.FedesDb(reszsema); ++t) {
      const VetuletTar::Tag& g = v.Fedes(reszsema, t);
      s += t == 0 ? "{" : ", {";
      // A member taken from F's cover refers to the one before it, as
      // `minimal_cover` does: `nested`'s would be n^2/2 names.
      const VetuletTar::Tartomany* elozo =
          t != 0 && v.Elozobol(reszsema, t) ? &v.Fedes(reszsema, t - 1).bal : nullptr;
      // `left_from` is the 1-based number of the member before, which equals t. After A,B a left
      // side A,B,C is written as a reference that adds only C. One of equal length is written
      // whole below eight names, and from eight on as a reference with an empty list.
      if (elozo != nullptr && (g.bal.db > elozo->db || g.bal.db >= kHivatkozottBal)) {
        Fuz(s, "\"left_from\": ", t, ", \"left_added\": ");
        JsonNevek(s, f, v.Vege(*elozo), v.Vege(g.bal));
      } else {
        s += "\"left\": ";
        JsonNevek(s, f, v.Eleje(g.bal), v.Vege(g.bal));
      }
      s += ", \"right\": ";
      JsonSzoveg(s, f.nevek[g.jobb]);
      s += '}';
    }
    s += ']';
  } else {
    s += ", \"keys\": null, \"cover\": null, \"projection_reason\": ";
    JsonSzoveg(s, v.Ok(reszsema));
  }
}

void KulcsokFedesJson(const Feladat& f, const Minoseg& m, Kimenet& ki) {
  std::string& s = ki.Puffer();
  s += ",\"keys\":";
  JsonKulcsok(s, f, m.kulcsok);
  // An incomplete list is still written, possibly empty, with false and the reason beside it, so a
  // script must check this member before relying on the keys.
  s += m.kulcsokOk.empty() ? ",\"keys_complete\":true" : ",\"keys_complete\":false";
  if (!m.kulcsokOk.empty()) {
    s += ",\"keys_reason\":";
    JsonSzoveg(s, m.kulcsokOk);
  }
  const Baloldalak& b = m.fedes.b;
  if (!m.fedesOk.empty()) {
    s += ",\n \"minimal_cover\": null, \"minimal_cover_reason\": ";
    JsonSzoveg(s, m.fedesOk);
  } else {
    s += ",\n \"minimal_cover\": [";
    for (size_t l = 0; l < b.Db(); ++l)
      for (Id g = b.fuggKezd[l]; g < b.fuggKezd[l + 1]; ++g) {
        s += g == 0 ? "\n  {" : ",\n  {";
        const Id* eleje = b.nevek.data() + b.kezd[l];
        const Id hossz = b.fugg[g].hossz;
        // A member on the left side of the one before, of its line, as long
        // or longer, refers to it by the names it adds, as `dependencies`
        // does.
        const Id sor = f.F[m.fedes.eredet[g]].sor;
        // The first test also guards g - 1: the first member of a left side has none before it to
        // share names with. kNincs then marks that no reference is possible, and must be tested
        // before `elozo` is used as a length.
        const Id elozo = g == b.fuggKezd[l] || f.F[m.fedes.eredet[g - 1]].sor != sor
                             ? kNincs
                             : b.fugg[g - 1].hossz;
        if (elozo != kNincs && (hossz > elozo || hossz >= kHivatkozottBal)) {
          // g is the 1-based number of the member before. If that one uses 2 names of the shared
          // left side and this one 3, only the third is listed.
          Fuz(s, "\"left_from\": ", size_t{g}, ", \"left_added\": ");
          JsonNevek(s, f, eleje + elozo, eleje + hossz);
        } else {
          s += "\"left\": ";
          JsonNevek(s, f, eleje, eleje + hossz);
        }
        s += ", \"right\": ";
        JsonSzoveg(s, f.nevek[b.fugg[g].jobb]);
        Fuz(s, ", \"line\": ", f.sorok[sor].sor, "}");
        // Allowed inside the loop because no offset into the buffer is kept from one member to the
        // next.
        ki.Talan();
      }
    s += ']';
  }
}

}  // namespace fuggoseg
