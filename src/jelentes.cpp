#include "jelentes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "javitas.h"
#include "jelentes_iras.h"
#include "jelentes_minoseg.h"
#include "json.h"
#include "kiiras.h"
#include "nyomozo.h"

namespace fuggoseg {

using iras::Fuggoseg;
using iras::Fuz;
using iras::Halmaz;
using iras::JsonNevek;
using iras::kVagasNevek;
using iras::Nev;
using iras::Nevsor;
using iras::Szam;

// Writes the whole buffer, going on after a short write and retrying one that a signal
// interrupted. In one-line mode the newlines are deleted, not replaced, so text put in the buffer
// must not rely on a newline alone to separate two tokens; ",\n " still leaves a comma and a
// space.
void Kimenet::Urit() {
  if (egySor_) puffer_.erase(std::remove(puffer_.begin(), puffer_.end(), '\n'), puffer_.end());
  size_t kesz = 0;
  while (kesz < puffer_.size()) {
    const ssize_t n = ::write(fd_, puffer_.data() + kesz, puffer_.size() - kesz);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Dropped before the throw, so that a later flush of the same object does not write this
      // text again.
      puffer_.clear();
      throw IoHiba{"cannot write", ut_, errno};
    }
    kesz += static_cast<size_t>(n);
  }
  puffer_.clear();
}

namespace {

// The version of the JSON document's form: 2 brought "closure_from" and the
// steps by a kept dependency; 3 "dependencies_from", a warning's "file",
// the counts, the holders of a lost right side, what each repair entry is
// for, the violations' derivations, all keys, the covers and the
// sub-schemas' keys; 4 a left side by reference to the previous entry's,
// and a closed set as an earlier one and the names after it; 5 a repair
// entry as a prefix of an earlier one and the names after it, a held left
// side as the dependency's own, and a cover member's left side by reference
// to the member before it of its line.
constexpr size_t kJsonFormatum = 6;

// A left side as long as this that repeats the previous entry's is written
// by reference even when it adds no name: `A1,...,An->Y1,...,Yn` would
// otherwise write n^2 names. Shorter ones stay whole, shorter so.
constexpr Id kHivatkozottBal = 8;

constexpr size_t kLepesek = 20;       // derivation steps shown
constexpr size_t kTartok = 5;         // sub-schemas shown that hold a lost right side
constexpr size_t kNyomLepesek = 200;  // steps of the trace per dependency

// A repair's sub-schema as an input line. One of the empty name alone
// would be an empty line, which ends the section: "," holds it twice,
// the same set.
void JavitasSor(std::string& ki, const Feladat& f, const Id* b, const Id* e) {
  const size_t kezd = ki.size();
  Nevsor(ki, f, b, e, false, true);
  // Two names or more always leave a comma, so nothing written for a non-empty list means the
  // single empty name. An empty list stays an empty line.
  if (ki.size() == kezd && b != e) ki += ',';
}

// Two runs of names as one JSON array.
void JsonNevekKet(std::string& s, const Feladat& f, const Id* b1, const Id* e1, const Id* b2,
                  const Id* e2) {
  s += '[';
  for (const Id* p = b1; p != e1; ++p) {
    if (p != b1) s += ',';
    JsonSzoveg(s, f.nevek[*p]);
  }
  for (const Id* p = b2; p != e2; ++p) {
    if (p != b2 || b1 != e1) s += ',';
    JsonSzoveg(s, f.nevek[*p]);
  }
  s += ']';
}

void Reszsema(std::string& ki, const Feladat& f, Id r) {
  const auto& R = f.reszsemak[r].nevek;
  Fuz(ki, "sub-schema ", f.reszsemak[r].sor, " (");
  Nevsor(ki, f, R.data(), R.data() + R.size(), true);
  ki += ')';
}

// A sub-schema as the entries name it, kept from the last time: a wide
// sub-schema that holds many dependencies whole, each entry naming it, was
// cut anew for each.
class ReszsemaNev {
 public:
  explicit ReszsemaNev(const Feladat& f) : f_(f) {}
  void Ir(std::string& ki, Id r) {
    if (r != r_) {
      r_ = r;
      s_.clear();
      Reszsema(s_, f_, r);
    }
    ki += s_;
  }

 private:
  const Feladat& f_;
  Id r_ = kNincs;
  std::string s_;
};

// A dependency as its entry names it, X->A. One line's left sides are
// prefixes of one list, and a list cut after a screen line is cut at the
// same name in every longer one and in every shorter one that still has
// two names past it: those are the names written last time, and a count.
// A line L1->Y1,L2-Y2,... wrote its first screen line anew per entry.
class FuggosegNev {
 public:
  explicit FuggosegNev(const Feladat& f) : f_(f) {}
  void Ir(std::string& ki, const Feladat::Fugg& d) {
    if (d.sor != sor_ || vagas_ == 0 || d.balHossz < vagas_ + 2) {
      sor_ = d.sor;
      elo_.clear();
      const size_t db = Nevsor(elo_, f_, f_.BalEleje(d), f_.BalVege(d), true);
      vagas_ = db < d.balHossz ? static_cast<Id>(db) : 0;
      if (vagas_ != 0) elo_.resize(elo_.rfind(", … and "));
    }
    ki += elo_;
    if (vagas_ != 0) Fuz(ki, ", … and ", Szam(d.balHossz - vagas_), " more");
    ki += "->";
    Nev(ki, f_.nevek[d.jobb]);
  }

 private:
  const Feladat& f_;
  Id sor_ = kNincs;
  Id vagas_ = 0;     // the names before the cut of sor_'s left side, 0 if none
  std::string elo_;  // those names as the text writes them
};

// For each name, the sub-schemas that hold it, in input order.
struct NevReszsemak {
  // The holders of name n are elemek[kezd[n] .. kezd[n + 1]). For sub-schemas 0 = {A, B} and 1 =
  // {B, B}, with A = 0 and B = 1, kezd is 0, 1, 3 and elemek is 0, 0, 1. When `kell` is false kezd
  // is a lone 0 and must not be looked up by name.
  std::vector<Id> kezd, elemek;
  NevReszsemak(const Feladat& f, bool kell) : kezd(kell ? f.nevek.size() + 1 : 1, 0) {
    if (!kell) return;
    std::vector<Id> utolso(f.nevek.size(), kNincs);
    // Visits each pair of name and sub-schema once, even when a sub-schema repeats a name. It runs
    // twice, to count and then to fill, and has to reset `utolso` each time: otherwise a name with
    // a single holder would look already visited in the second run and its slot would never be
    // filled.
    auto bejar = [&](auto&& ad) {
      std::fill(utolso.begin(), utolso.end(), kNincs);
      for (size_t r = 0; r < f.reszsemak.size(); ++r)
        for (Id n : f.reszsemak[r].nevek)
          if (utolso[n] != r) {
            utolso[n] = static_cast<Id>(r);
            ad(n, static_cast<Id>(r));
          }
    };
    bejar([&](Id n, Id) { ++kezd[n + 1]; });
    for (size_t i = 0; i + 1 < kezd.size(); ++i) kezd[i + 1] += kezd[i];
    elemek.resize(kezd.back());
    // The next free slot of each name. A copy, because kezd itself has to keep the starts.
    std::vector<Id> hely(kezd.begin(), kezd.end() - 1);
    bejar([&](Id n, Id r) { elemek[hely[n]++] = r; });
  }
};

// The closed sets of the lost dependencies whole, one at a time: one that
// begins with the set read before it is that set's names and its own, so
// that a line whose closed sets grow by a name each reads each name once.
// `Uj()` counts the reads that began anew: a set's names before its own
// stay in place until then.
class LezartOlvaso {
 public:
  explicit LezartOlvaso(const Magyarazat& m) : m_(m) {}
  const std::vector<Id>& Olvas(Id z) {
    if (z == most_) return Z_;
    const Listak& l = m_.lezartak;
    if (most_ == kNincs || m_.lezartAlap[z] != most_) {
      ++uj_;
      Z_.clear();
      lanc_.clear();
      for (Id a = m_.lezartAlap[z]; a != kNincs; a = m_.lezartAlap[a]) lanc_.push_back(a);
      for (auto a = lanc_.rbegin(); a != lanc_.rend(); ++a)
        Z_.insert(Z_.end(), l.Eleje(*a), l.Vege(*a));
      munka += lanc_.size() + Z_.size();
    }
    Z_.insert(Z_.end(), l.Eleje(z), l.Vege(z));
    munka += 1 + l.kezd[z + 1] - l.kezd[z];
    most_ = z;
    return Z_;
  }
  uint64_t Uj() const { return uj_; }
  uint64_t munka = 0;  // sets and names read

 private:
  const Magyarazat& m_;
  std::vector<Id> Z_, lanc_;
  Id most_ = kNincs;
  uint64_t uj_ = 0;
};

// Z ∩ R of a lost dependency's closed set and a sub-schema that holds its
// right side, in R's order, each name once: by scanning R with Z marked
// (once per read of the closed sets, the names a set adds to the one
// before as it is read), or by searching R for each name of Z, whichever
// looks at fewer names. Many lost dependencies share one large Z, and one
// wide sub-schema may hold many of their right sides.
class ZMetszet {
 public:
  ZMetszet(const Tagsag& t, size_t nevek) : t_(t), jel_(nevek, kNincs) {}
  // Z is `olvaso`'s set, read `uj` times anew.
  void Szamol(const std::vector<Id>& Z, uint64_t uj, Id r, std::vector<Id>& ki) {
    hely_.clear();
    const size_t zDb = Z.size(), rDb = t_.Hossz(r);
    size_t log = 1;
    while ((size_t{1} << log) < rDb) ++log;
    if (rDb <= zDb * log) {
      if (jelolt_ != uj) {
        jelolt_ = uj;
        jeloltDb_ = 0;
        ++jelzo_;
      }
      munka += zDb - jeloltDb_;
      for (; jeloltDb_ < zDb; ++jeloltDb_) jel_[Z[jeloltDb_]] = jelzo_;
      for (Id q = t_.kezd[r]; q < t_.kezd[r + 1]; ++q)
        if (jel_[t_.elemek[q].first] == jelzo_)
          hely_.push_back({t_.elemek[q].second, t_.elemek[q].first});
      munka += rDb;
    } else {
      for (Id n : Z) {
        const Id h = t_.Hely(r, n);
        if (h != kNincs) hely_.push_back({h, n});
      }
      munka += zDb * log;
    }
    std::sort(hely_.begin(), hely_.end());
    ki.clear();
    for (const auto& p : hely_) ki.push_back(p.second);
  }
  uint64_t munka = 0;  // names looked at

 private:
  const Tagsag& t_;
  std::vector<Id> jel_;  // name -> the marking that holds it
  uint64_t jelolt_ = ~uint64_t{0};
  size_t jeloltDb_ = 0;
  Id jelzo_ = 0;
  std::vector<std::pair<Id, Id>> hely_;
};

// The dependencies lost, and the lines that hold them: a line of several
// right sides is several dependencies.
struct Szamok {
  size_t fugg = 0, elveszett = 0, sor = 0, elveszettSor = 0;
};

// Counts lines by watching `sor` change, so the dependencies of one line have to stand next to
// each other in F. For A->B,C followed by D->E, with B and C lost, it gives 3 dependencies, 2
// lost, 2 lines and 1 losing line.
Szamok Megszamol(const Feladat& f, const Magyarazat& m) {
  Szamok sz;
  sz.fugg = f.F.size();
  Id szamolt = kNincs;  // the line last counted as losing one
  for (size_t i = 0; i < f.F.size(); ++i) {
    sz.sor += i == 0 || f.F[i].sor != f.F[i - 1].sor;
    if (m.dontesek[i].mod != Magyarazat::Mod::kElveszett) continue;
    ++sz.elveszett;
    if (f.F[i].sor != szamolt) {
      szamolt = f.F[i].sor;
      ++sz.elveszettSor;
    }
  }
  return sz;
}

// The trace of one dependency, written as it is made: each set cut at a
// screen line, and at most kNyomLepesek steps.
void Nyomkovetes(Kimenet& k, Nyomozo& nyomozo, const Feladat& f, size_t fi) {
  const Feladat::Fugg& d = f.F[fi];
  std::string& ki = k.Puffer();
  // One Nyomozo serves all the dependencies, so it has to be started on this one before its Z is
  // read or its steps are run.
  nyomozo.Kezd(fi);
  ki += "  trace: Z = ";
  Halmaz(ki, f, nyomozo.Z(), true);
  ki += '\n';
  const NyomVege vege = nyomozo.Nyom(kNyomLepesek, [&](const NyomLepes& l) {
    Fuz(ki, "  pass ", l.menet, ", sub-schema ", f.reszsemak[l.reszsema].sor, ": Z ∩ R = ");
    Halmaz(ki, f, l.metszet, true);
    ki += ", closure ";
    Halmaz(ki, f, l.lezaras, true);
    ki += ", Z gains ";
    Halmaz(ki, f, l.nyert, true);
    ki += '\n';
    k.Talan();
  });
  // A cut trace ends without a verdict: Z may still have grown, so nothing is said about the right
  // side.
  if (vege == NyomVege::kVagott) {
    Fuz(ki, "  trace: cut after ", Szam(kNyomLepesek), " steps, the bound per dependency; Z = ");
    Halmaz(ki, f, nyomozo.Z(), true);
    ki += " so far\n";
    return;
  }
  ki += "  trace: Z = ";
  Halmaz(ki, f, nyomozo.Z(), true);
  const std::string jobb = Szovegben(f.nevek[d.jobb]);
  if (vege == NyomVege::kJobbZben)
    Fuz(ki, ", which holds ", jobb, ": stop, the right side is in Z\n");
  else
    Fuz(ki, ", which lacks ", jobb, ": stop, no sub-schema adds anything to Z\n");
}

}  // namespace

void SzovegIr(const Jelentes& j, bool nyom, Kimenet& ki) {
  const Feladat& f = j.feladat;
  const Magyarazat& m = j.magyarazat;
  std::string& s = ki.Puffer();
  std::unique_ptr<Nyomozo> nyomozo;
  if (nyom) nyomozo = std::make_unique<Nyomozo>(f);
  bool vesztett = false;
  for (const auto& d : m.dontesek) vesztett = vesztett || d.mod == Magyarazat::Mod::kElveszett;
  const NevReszsemak tartok(f, vesztett);
  ZMetszet metszet(m.tagsag, vesztett ? f.nevek.size() : 0);
  LezartOlvaso lezartak(m);
  std::vector<Id> ad;
  std::string jobb;  // a right side, for the entries that name it again
  ReszsemaNev reszsema(f);
  FuggosegNev fuggoseg(f);
  // The dependencies' lines are those of the file they came from.
  const std::string_view forras =
      f.fuggosegForras.empty() ? std::string_view(j.bemenet) : BemenetNev(f.fuggosegForras);
  if (!f.fuggosegForras.empty())
    Fuz(s, std::string_view(j.bemenet), ": the dependencies are those of ", forras, "\n");
  for (size_t i = 0; i < f.F.size(); ++i) {
    const Feladat::Fugg& d = f.F[i];
    const Magyarazat::Dontes& e = m.dontesek[i];
    Fuz(s, forras, ':', f.sorok[d.sor].sor, ": ");
    fuggoseg.Ir(s, d);
    if (e.mod == Magyarazat::Mod::kTrivialis || e.mod == Magyarazat::Mod::kElveszett) {
      jobb.clear();
      Nev(jobb, f.nevek[d.jobb]);
    }
    switch (e.mod) {
      case Magyarazat::Mod::kTrivialis:
        Fuz(s, ": kept: trivially, ", jobb, " is on the left side\n");
        break;
      case Magyarazat::Mod::kEgeszben:
        s += ": kept: ";
        reszsema.Ir(s, e.hol);
        s += " holds it whole\n";
        break;
      case Magyarazat::Mod::kLanc: {
        Fuz(s, ": kept: derived in ", Szam(e.hol), e.hol == 1 ? " step\n" : " steps\n");
        for (Id k = 0; k < e.hol; ++k) {
          if (k == kLepesek && e.hol > kLepesek + 1) {
            Fuz(s, "  … and ", Szam(e.hol - k), " more steps\n");
            break;
          }
          const auto& l = m.lepesek[e.lepesEleje + k];
          s += "  ";
          if (l.fugg != kNincs) {
            s += "the kept dependency ";
            Fuggoseg(s, f, f.F[l.fugg]);
            Fuz(s, " (line ", f.sorok[f.F[l.fugg].sor].sor, ')');
          } else {
            reszsema.Ir(s, l.reszsema);
          }
          s += " adds ";
          Halmaz(s, f, m.nyert.data() + l.nyertEleje, m.nyert.data() + l.nyertEleje + l.nyertDb,
                 true);
          s += '\n';
        }
        break;
      }
      case Magyarazat::Mod::kElveszett: {
        const std::vector<Id>& Z = lezartak.Olvas(e.hol);
        s += ": lost: the chase stops at Z = ";
        Halmaz(s, f, Z, true);
        Fuz(s, ", which lacks ", jobb, '\n');
        const Id* b = tartok.elemek.data() + tartok.kezd[d.jobb];
        const Id* v = tartok.elemek.data() + tartok.kezd[d.jobb + 1];
        if (b == v) Fuz(s, "  no sub-schema holds ", jobb, '\n');
        for (const Id* p = b; p != v; ++p) {
          if (static_cast<size_t>(p - b) == kTartok && v - p > 1) {
            Fuz(s, "  … and ", Szam(static_cast<size_t>(v - p)), " more sub-schemas hold ", jobb,
                '\n');
            break;
          }
          metszet.Szamol(Z, lezartak.Uj(), *p, ad);
          s += "  ";
          reszsema.Ir(s, *p);
          Fuz(s, " holds ", jobb, "; Z gives it ");
          Halmaz(s, f, ad, true);
          s += '\n';
        }
        break;
      }
    }
    if (nyom) Nyomkovetes(ki, *nyomozo, f, i);
    ki.Talan();
  }
  const Szamok sz = Megszamol(f, m);
  s += Szam(sz.elveszett) + " of " + Szam(sz.fugg) + " dependencies lost (on " +
       Szam(sz.elveszettSor) + " of " + Szam(sz.sor) + (sz.sor == 1 ? " line): " : " lines): ");
  s += m.megorzi ? "dependency-preserving (fuggosegorzo)\n"
                 : "not dependency-preserving (nem fuggosegorzo)\n";
  const Javitas& jv = j.javitas;
  // The key, when the repair has one, is its last sub-schema.
  const size_t kotott = jv.semak.Db() - (jv.kulcsOk != KulcsOk::kNincs ? 1 : 0);
  std::vector<Id> nevek;
  // A list as Nevsor cuts it, reading only the names the cut can show.
  auto vagott = [&](const ReszListak& l, size_t r) {
    const size_t hossz = l.Hossz(r), db = hossz <= kVagasNevek ? hossz : kVagasNevek;
    l.Olvas(r, jv.elotagok, nevek, db);
    Nevsor(s, f, nevek.data(), nevek.data() + nevek.size(), true, false, hossz - db);
  };
  if (kotott != 0) {
    uint64_t sorNevek = 0;
    for (size_t r = 0; r < kotott; ++r) sorNevek += jv.semak.Hossz(r);
    const uint64_t sorKorlat =
        kJavitasSorNevek + kJavitasSorEgysegenkent * uint64_t{SorokbanEgysegek(f)};
    if (sorNevek <= sorKorlat) {
      s += "repair: add these sub-schemas, each holding lost dependencies whole:\n";
      for (size_t r = 0; r < kotott; ++r) {
        s += "  ";
        jv.semak.Olvas(r, jv.elotagok, nevek);
        JavitasSor(s, f, nevek.data(), nevek.data() + nevek.size());
        s += '\n';
        ki.Talan();
      }
    } else {
      Fuz(s, "repair: add the ", Szam(kotott),
          " sub-schemas below, each holding lost dependencies whole; their ", Szam(sorNevek),
          " names pass the ", Szam(sorKorlat),
          " that the text writes as input lines, so each is cut here (--json has them whole)\n");
    }
  }
  if (jv.kulcsOk != KulcsOk::kNincs) {
    s += kotott == 0 ? "repair: add this key of the schema as a sub-schema, since "
                     : "repair: and this key of the repaired schema, since ";
    switch (jv.kulcsOk) {
      case KulcsOk::kVeszteseges:
        s += "the join is lossy";
        break;
      case KulcsOk::kIsmeretlen:
        s += "the join is not known to be lossless";
        break;
      case KulcsOk::kUjNevek:
        s += "the repair brings in names outside the schema";
        break;
      case KulcsOk::kNincs:
        break;
    }
    s += " and no sub-schema is a superkey; a dependency-preserving decomposition with a "
         "superkey sub-schema has a lossless join:\n  ";
    jv.semak.Olvas(kotott, jv.elotagok, nevek);
    JavitasSor(s, f, nevek.data(), nevek.data() + nevek.size());
    s += '\n';
  }
  // What each sub-schema added is for, and its normal forms.
  for (size_t r = 0; r < jv.semak.Db(); ++r) {
    s += "repair: ";
    vagott(jv.semak, r);
    const bool kulcs = r == kotott;
    if (kulcs) s += " is the key";
    for (Id t = jv.tartKezd[r]; t < jv.tartKezd[r + 1]; ++t) {
      if (t - jv.tartKezd[r] == kTartok && jv.tartKezd[r + 1] - t > 1) {
        s += ", … and " + Szam(jv.tartKezd[r + 1] - t) + " more";
        break;
      }
      s += t != jv.tartKezd[r] ? ", " : kulcs ? " and holds " : " holds ";
      const Feladat::Fugg& d = f.F[jv.tartott[t]];
      Fuggoseg(s, f, d);
      Fuz(s, " (line ", f.sorok[d.sor].sor, ')');
      if (jv.balok.Hossz(t) != d.balHossz) {
        s += " as ";
        vagott(jv.balok, t);
        s += "->";
        Nev(s, f.nevek[d.jobb]);
      }
    }
    s += "; ";
    NormalformaSzoveg(f, jv.normalformak[r], s);
    s += '\n';
    ki.Talan();
  }
  if (jv.korlatos)
    s += "repair: the work bound on making the repair smaller was reached; it may add more than "
         "it needs\n";
  ki.Talan();
  MinosegSzoveg(f, j.minoseg, j.bemenet, ki);
  KulcsokFedesekSzoveg(f, j.minoseg, j.bemenet, nyom, ki);
  if (j.metszetMunka != nullptr) *j.metszetMunka += metszet.munka + lezartak.munka;
}

// Ends a document kept on one line. Its text is flushed first, with newlines still being removed;
// the closing newline then needs a flush of its own with that mode off, or it would be removed as
// well.
void Kimenet::SorVege() {
  Urit();
  puffer_ += '\n';
  const bool egy = egySor_;
  egySor_ = false;
  Urit();
  egySor_ = egy;
}

// The result may point into `ut`, so it must not outlive the caller's string.
std::string_view BemenetNev(std::string_view ut) { return ut == "-" ? "<stdin>" : ut; }

void JsonNyit(Kimenet& ki) { ki.Ir("{"); }

// Ends with a comma, so at least one member has to follow; JsonTagok supplies them.
void JsonBemenet(std::string_view ut, Kimenet& ki) {
  std::string& s = ki.Puffer();
  s += "\"input\": ";
  JsonSzoveg(s, ut);
  s += ",\n ";
}

// A complete object by itself, for an input that has no result; it does not go between JsonNyit
// and JsonZar.
void JsonHiba(std::string_view ut, std::string_view hiba, Kimenet& ki) {
  std::string& s = ki.Puffer();
  s += "{\"input\": ";
  JsonSzoveg(s, ut);
  s += ", \"error\": ";
  JsonSzoveg(s, hiba);
  s += "}\n";
  ki.Talan();
}

void JsonTagok(const Jelentes& j, Kimenet& ki) {
  const Feladat& f = j.feladat;
  const Magyarazat& m = j.magyarazat;
  std::string& s = ki.Puffer();
  if (!f.fuggosegForras.empty()) {
    s += "\"dependencies_from\": ";
    JsonSzoveg(s, f.fuggosegForras);
    s += ",\n ";
  }
  s += m.megorzi ? "\"preserving\": true" : "\"preserving\": false";
  s += ",\n \"subschemas\": [";
  for (size_t r = 0; r < f.reszsemak.size(); ++r) {
    const auto& R = f.reszsemak[r];
    s += r == 0 ? "\n  " : ",\n  ";
    Fuz(s, "{\"line\": ", R.sor, ", \"names\": ");
    JsonNevek(s, f, R.nevek.data(), R.nevek.data() + R.nevek.size());
    ReszsemaJson(f, j.minoseg, r, s);
    s += '}';
    ki.Talan();
  }
  s += "],\n \"dependencies\": [";
  // The entry that wrote each closed set out, and each right side's
  // holders, by position from 1.
  std::vector<size_t> lezartIro(m.lezartak.Db(), 0);
  LezartOlvaso lezartak(m);
  bool vesztett = false;
  for (const auto& d : m.dontesek) vesztett = vesztett || d.mod == Magyarazat::Mod::kElveszett;
  const NevReszsemak tartok(f, vesztett);
  std::vector<size_t> tartoIro(vesztett ? f.nevek.size() : 0, 0);
  for (size_t i = 0; i < f.F.size(); ++i) {
    const Feladat::Fugg& d = f.F[i];
    const Magyarazat::Dontes& e = m.dontesek[i];
    s += i == 0 ? "\n  " : ",\n  ";
    Fuz(s, "{\"line\": ", f.sorok[d.sor].sor);
    // One line's left sides are prefixes of its parsed left side: each
    // `-` after the arrow adds a name. Written whole, a line of n such
    // names wrote n^2/2.
    const Feladat::Fugg* elozo = i == 0 ? nullptr : &f.F[i - 1];
    if (elozo != nullptr && elozo->sor == d.sor && elozo->balHossz <= d.balHossz &&
        (elozo->balHossz < d.balHossz || d.balHossz >= kHivatkozottBal)) {
      Fuz(s, ", \"left_from\": ", i, ", \"left_added\": ");
      JsonNevek(s, f, f.BalEleje(d) + elozo->balHossz, f.BalVege(d));
    } else {
      s += ", \"left\": ";
      JsonNevek(s, f, f.BalEleje(d), f.BalVege(d));
    }
    s += ", \"right\": ";
    JsonSzoveg(s, f.nevek[d.jobb]);
    if (e.mod == Magyarazat::Mod::kElveszett) {
      const Id alap = m.lezartAlap[e.hol];
      if (lezartIro[e.hol] != 0) {
        Fuz(s, ", \"kept\": false, \"closure_from\": ", lezartIro[e.hol]);
      } else if (alap != kNincs && lezartIro[alap] != 0) {
        // A closed set that begins with an earlier one of the line.
        lezartIro[e.hol] = i + 1;
        Fuz(s, ", \"kept\": false, \"closure_from\": ", lezartIro[alap], ", \"closure_added\": ");
        JsonNevek(s, f, m.lezartak.Eleje(e.hol), m.lezartak.Vege(e.hol));
      } else {
        lezartIro[e.hol] = i + 1;
        s += ", \"kept\": false, \"closure\": ";
        const std::vector<Id>& Z = lezartak.Olvas(e.hol);
        JsonNevek(s, f, Z.data(), Z.data() + Z.size());
      }
      // The sub-schemas that hold the right side, written once per name:
      // a name in every sub-schema, the right side of many lost ones,
      // would otherwise cost their product.
      if (tartoIro[d.jobb] != 0) {
        Fuz(s, ", \"holders_from\": ", tartoIro[d.jobb]);
      } else {
        tartoIro[d.jobb] = i + 1;
        s += ", \"holders\": [";
        for (Id q = tartok.kezd[d.jobb]; q < tartok.kezd[d.jobb + 1]; ++q) {
          if (q != tartok.kezd[d.jobb]) s += ',';
          Fuz(s, f.reszsemak[tartok.elemek[q]].sor);
        }
        s += ']';
      }
    } else {
      s += ", \"kept\": true, \"steps\": [";
      const Id db = e.mod == Magyarazat::Mod::kLanc ? e.hol : 0;
      if (e.mod == Magyarazat::Mod::kEgeszben) {
        Fuz(s, "{\"subschema\": ", f.reszsemak[e.hol].sor, ", \"gained\": [");
        JsonSzoveg(s, f.nevek[d.jobb]);
        s += "]}";
      }
      for (Id k = 0; k < db; ++k) {
        const auto& l = m.lepesek[e.lepesEleje + k];
        if (k != 0) s += ", ";
        if (l.fugg != kNincs)
          Fuz(s, "{\"dependency\": ", size_t{l.fugg} + 1, ", \"gained\": ");
        else
          Fuz(s, "{\"subschema\": ", f.reszsemak[l.reszsema].sor, ", \"gained\": ");
        JsonNevek(s, f, m.nyert.data() + l.nyertEleje, m.nyert.data() + l.nyertEleje + l.nyertDb);
        s += '}';
        ki.Talan();
      }
      s += ']';
    }
    s += '}';
    ki.Talan();
  }
  const Szamok sz = Megszamol(f, m);
  Fuz(s, "],\n \"counts\": {\"dependencies\": ", sz.fugg, ", \"lost\": ", sz.elveszett,
      ", \"lines\": ", sz.sor, ", \"lost_lines\": ", sz.elveszettSor, '}');
  s += ",\n \"repair\": [";
  const Javitas& jv = j.javitas;
  {
    // An entry that begins with a long prefix of a line's left side names
    // the entry before it with the longest one: a line L1->Y1,L2-Y2,...
    // would otherwise write n^2/2 names.
    std::vector<std::pair<size_t, Id>> leghosszabb(jv.elotagok.Db(), {0, 0});
    for (size_t r = 0; r < jv.semak.Db(); ++r) {
      s += r == 0 ? "\n  " : ",\n  ";
      const Id e = jv.semak.Alap(r);
      const Id k = jv.semak.ElotagDb(r);
      const Id* sajat = jv.semak.sajat.Eleje(r);
      const Id* vege = jv.semak.sajat.Vege(r);
      const Id kozos = e == kNincs ? 0 : std::min(k, leghosszabb[e].second);
      if (kozos >= kHivatkozottBal) {
        Fuz(s, "{\"names_from\": ", leghosszabb[e].first, ", \"names_kept\": ", size_t{kozos},
            ", \"names_added\": ");
        const Id* b = jv.elotagok.Eleje(e);
        JsonNevekKet(s, f, b + kozos, b + k, sajat, vege);
        s += '}';
      } else {
        const Id* b = e == kNincs ? nullptr : jv.elotagok.Eleje(e);
        JsonNevekKet(s, f, b, b + k, sajat, vege);
      }
      if (e != kNincs && k > leghosszabb[e].second) leghosszabb[e] = {r + 1, k};
      ki.Talan();
    }
  }
  s += "],\n \"repair_for\": [";
  const size_t kotott = jv.semak.Db() - (jv.kulcsOk != KulcsOk::kNincs ? 1 : 0);
  std::vector<Id> bal;
  for (size_t r = 0; r < jv.semak.Db(); ++r) {
    s += r == 0 ? "\n  {\"holds\": [" : ",\n  {\"holds\": [";
    for (Id t = jv.tartKezd[r]; t < jv.tartKezd[r + 1]; ++t) {
      if (t != jv.tartKezd[r]) s += ", ";
      const Feladat::Fugg& d = f.F[jv.tartott[t]];
      Fuz(s, "{\"dependency\": ", size_t{jv.tartott[t]} + 1);
      // A left side not reduced is the dependency's own, which
      // `dependencies` gives by reference.
      if (jv.balok.Alap(t) != kNincs && jv.balok.Hossz(t) == d.balHossz &&
          d.balHossz >= kHivatkozottBal) {
        s += ", \"left_whole\": true}";
        continue;
      }
      s += ", \"left\": ";
      jv.balok.Olvas(t, jv.elotagok, bal);
      JsonNevek(s, f, bal.data(), bal.data() + bal.size());
      s += '}';
    }
    s += r == kotott ? "], \"key\": true, " : "], \"key\": false, ";
    NormalformaJson(f, jv.normalformak[r], s);
    s += '}';
    ki.Talan();
  }
  s += jv.korlatos ? "],\n \"repair_minimal\": false" : "],\n \"repair_minimal\": true";
  s += ",\n \"warnings\": [";

  for (size_t w = 0; w < j.figyelmeztetesek.size(); ++w) {
    s += w == 0 ? "\n  " : ",\n  ";
    s += "{\"line\": " + std::to_string(j.figyelmeztetesek[w].sor);
    if (j.figyelmeztetesek[w].forrasban) {
      s += ", \"file\": ";
      JsonSzoveg(s, f.fuggosegForras);
    }
    s += std::string(", \"code\": \"") + Kod(j.figyelmeztetesek[w].fajta) + "\", \"message\": ";
    JsonSzoveg(s, Uzenet(f, j.figyelmeztetesek[w]));
    s += '}';
    ki.Talan();
  }
  s += ']';
  MinosegJson(f, j.minoseg, ki);
  KulcsokFedesJson(f, j.minoseg, ki);
  Fuz(s, ",\"format\":", kJsonFormatum);
  ki.Talan();
}

// In one-line mode this newline is removed with the rest, and SorVege supplies the one that ends
// the line.
void JsonZar(Kimenet& ki) { ki.Ir("}\n"); }

}  // namespace fuggoseg
