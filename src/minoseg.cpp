#include "minoseg.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "kiiras.h"
#include "kulcs.h"
#include "kulcsok.h"
#include "lezaro.h"
#include "normalforma.h"
#include "tablo.h"

namespace fuggoseg {
namespace {

uint64_t KulcsMunka(size_t bemenet) { return kKulcsMunka + kKulcsEgysegenkent * uint64_t{bemenet}; }

}  // namespace

Minoseg Minosit(const Feladat& f, const Korlatok& korlatok) {
  Minoseg m;
  const size_t N = f.nevek.size(), k = f.reszsemak.size();
  std::vector<uint32_t> jel(N, 0);
  // The sub-schemas' distinct names are counted before the cover and kept
  // only after it, so that they do not lie under its tables.
  uint64_t reszNevek = 0;
  for (size_t i = 0; i < k; ++i)
    for (Id x : f.reszsemak[i].nevek)
      if (jel[x] != i + 1) {
        jel[x] = static_cast<uint32_t>(i + 1);
        ++reszNevek;
      }
  // The cover first, while the other sections' tables are not yet made:
  // its own would otherwise come on top of them at the peak of memory.
  // Its first pass reads a dependency's left side whole unless it takes it
  // as it stands, so a line whose many right sides share one long left
  // side costs the square of it: bounded by the input as its lines write it.
  {
    uint64_t balok = 0, sorok = f.F.size() + reszNevek;
    for (const Feladat::Fugg& g : f.F) balok += g.balHossz;
    for (const auto& s : f.sorok) sorok += s.bal.size();
    const uint64_t fedesKorlat =
        korlatok.fedes != 0 ? korlatok.fedes : kFedesMunka + kFedesEgysegenkent * sorok;
    if (balok <= fedesKorlat || FedesOlvas(f) <= fedesKorlat)
      m.fedes = MinimalisFedes(f, nullptr, true);
    else
      m.fedesOk = "the dependencies' left sides hold " + Ezresekkel(balok) +
                  " names in all, above the minimal cover's limit of " + Ezresekkel(fedesKorlat);
  }
  std::fill(jel.begin(), jel.end(), 0);
  IdSorok R;
  R.reserve(k, reszNevek);
  for (size_t i = 0; i < k; ++i) {
    R.Uj();
    for (Id x : f.reszsemak[i].nevek)
      if (jel[x] != i + 1) {
        jel[x] = static_cast<uint32_t>(i + 1);
        R.Hozzaad(x);
      }
  }
  m.munkak.reszsemaBajtok = R.Bajtok();
  const Fuggosegek d = Fuggosegei(f);
  std::vector<uint8_t> uBen(N, 0);
  for (const auto& Ri : R)
    for (Id x : Ri)
      if (!uBen[x]) {
        uBen[x] = 1;
        m.U.push_back(x);
      }
  const size_t uDb = m.U.size();

  size_t bemenet = f.F.size();
  for (const auto& Ri : R) bemenet += Ri.size();
  for (const Feladat::Fugg& g : f.F) bemenet += g.balHossz;

  {
    const uint64_t munka = korlatok.kulcs != 0 ? korlatok.kulcs : KulcsMunka(bemenet);
    // One grower for the key and for the listing's large superkeys: the
    // names on no right side, its base, are in all of them. Kept only when
    // the key makes superkeys, having a name past the base, and they are
    // large: else its tables would only raise the listing's peak.
    const std::vector<Id> alap = Fuggetlenek(d, N, m.U);
    auto noveszto = std::make_unique<KulcsNoveszto>(d, N, alap);
    KulcsEredmeny e = noveszto->Kulcs(m.U, munka);
    if (e.kulcs.size() == alap.size() || !KulcsotNoveszt(d, N, e.kulcs.size())) noveszto.reset();
    m.kulcs = std::move(e.kulcs);
    m.munkak.kulcs = e.munka;
    if (!e.teljes)
      m.kulcsOk = "the search for a key reached its limit of " + Ezresekkel(munka) +
                  " dependency visits; the superkey found so far is used for the repair";
    if (e.teljes) {
      // From the key found cheaply: it stays found where it was, and the
      // first of the sorted list replaces it.
      const KulcsLista l = MindenKulcs(
          d, N, m.U, m.kulcs, korlatok.kulcsok != 0 ? korlatok.kulcsok : kKulcsokKorlat,
          korlatok.kulcsokMunka != 0 ? korlatok.kulcsokMunka
                                     : kKulcsokMunka + kKulcsokEgysegenkent * uint64_t{bemenet},
          Szukites::kMeretSzerint, noveszto.get());
      m.kulcsok = l.kulcsok;
      m.kulcsokOk = l.ok;
      m.munkak.kulcsok = l.munka;
      m.kulcs = m.kulcsok.front();
    } else {
      m.kulcsokOk = m.kulcsOk;
    }
  }

  const std::vector<uint32_t> szint = Szintek(d, N);
  Lezaro L(d, N);
  L.SzintekKel(&szint);
  // Names that no dependency derives are in every superkey.
  std::vector<uint8_t> derivalt(N, 0), mBen(N, 0);
  for (Id y : d.jobb) derivalt[y] = 1;
  size_t mDb0 = 0;
  for (Id x : m.U)
    if (!derivalt[x]) {
      mBen[x] = 1;
      ++mDb0;
    }

  // Superkeys: a sub-schema is one exactly when its closure holds the key
  // (a superkey of U, when the key search ran out). One closure per
  // sub-schema that holds every underivable name, stopped once it holds
  // the key, and following only names of a level that can still lead to a
  // name of the key it lacks. It also stops once it holds every name of a
  // sub-schema found to be a superkey already: the last sub-schema goes
  // first, so along a chain or a ring of sub-schemas, whose key lies a
  // whole lap away, each closure stops after a step. A name keeps at most
  // kIsmert of those sub-schemas, so that a name that all of them hold (a
  // star's centre) costs no more per closure than any other; a superkey
  // one of whose names has no room is not watched, which costs only speed.
  {
    constexpr uint32_t kIsmert = 2;
    std::vector<Id> K;
    for (Id x : m.kulcs)
      if (!L.Alapban(x)) K.push_back(x);
    std::sort(K.begin(), K.end(), [&](Id a, Id b) { return szint[a] < szint[b]; });
    std::vector<uint32_t> kJel(N, 0);
    std::vector<Id> ismert(size_t{kIsmert} * N);  // per name, the superkeys that hold it
    std::vector<uint8_t> ismertDb(N, 0);
    std::vector<Id> hiany0(k, 0), hiany(k, 0);
    std::vector<uint32_t> hJel(k, 0);
    m.szuperkulcs.assign(k, false);
    uint32_t futas = 0;
    const uint64_t eleje = L.Munka();
    for (size_t i = k; i-- > 0;) {
      size_t mDb = 0;
      for (Id x : R[i]) mDb += mBen[x];
      if (mDb < mDb0) continue;
      ++futas;
      size_t kovK = 0;  // K[kovK] is the missing key name of the lowest level
      auto lep = [&] {
        while (kovK < K.size() && kJel[K[kovK]] == futas) ++kovK;
        L.Also(kovK < K.size() ? szint[K[kovK]] : 0);
        return kovK == K.size();
      };
      for (Id x : R[i]) kJel[x] = futas;
      L.Kezd();
      bool sz = lep();
      auto uj = [&](Id y) {
        for (uint32_t t = 0; t < ismertDb[y]; ++t) {
          const Id j = ismert[size_t{kIsmert} * y + t];
          if (hJel[j] != futas) {
            hJel[j] = futas;
            hiany[j] = hiany0[j];
          }
          if (--hiany[j] == 0) return true;
        }
        if (!uBen[y]) return false;
        kJel[y] = futas;
        return lep();
      };
      for (size_t t = 0; t < R[i].size() && !sz; ++t) sz = L.Hozzaad(R[i][t], uj);
      m.szuperkulcs[i] = sz;
      if (!sz) continue;
      // Watched through its distinct names outside cl(empty), if each has room.
      ++futas;
      bool hely = true;
      Id db = 0;
      for (Id x : R[i])
        if (!L.Alapban(x) && kJel[x] != futas) {
          kJel[x] = futas;
          hely = hely && ismertDb[x] < kIsmert;
          ++db;
        }
      if (!hely || db == 0) continue;
      hiany0[i] = db;
      ++futas;
      for (Id x : R[i])
        if (!L.Alapban(x) && kJel[x] != futas) {
          kJel[x] = futas;
          ismert[size_t{kIsmert} * x + ismertDb[x]++] = static_cast<Id>(i);
        }
    }
    L.Kezd();
    m.munkak.szuperkulcs = L.Munka() - eleje;
  }

  // The join: by steps from a superkey sub-schema, then by the chase of the
  // tableau, over U and then the other names F mentions.
  {
    const LepesEredmeny lep = LepesekkelVesztesegmentes(
        d, N, R, m.U, m.szuperkulcs, kLepesMunka + kLepesEgysegenkent * uint64_t{bemenet});
    m.munkak.lepesek = lep.munka;
    m.munkak.lepesBajtok = lep.bajtok;
    if (k == 0) {
      // No rows: no claim either way, and no key of the empty schema to add.
      m.vesztesegOk = kNincsReszsema;
    } else if (lep.sor != kNincs) {
      m.vesztesegmentes = true;
      m.vesztesegmentesSor = lep.sor;
      m.vesztesegLepesek = lep.lepesek;
      m.lepesekkel = true;
    } else {
      std::vector<Id> oszlop(N, kNincs);
      m.oszlopok = m.U;
      for (size_t c = 0; c < uDb; ++c) oszlop[m.U[c]] = static_cast<Id>(c);
      auto vesz = [&](Id x) {
        if (oszlop[x] == kNincs) {
          oszlop[x] = Meret32(m.oszlopok.size());
          m.oszlopok.push_back(x);
        }
      };
      // A line's left sides are prefixes of one another: each name of the
      // line once, not once per dependency (a line of n nested left sides
      // holds n^2/2 names).
      std::vector<Id> vett(f.sorok.size(), 0);
      for (const Feladat::Fugg& g : f.F) {
        const Id* p = f.BalEleje(g) + std::min(vett[g.sor], g.balHossz);
        m.munkak.oszlopok += static_cast<uint64_t>(f.BalVege(g) - p) + 1;
        for (; p < f.BalVege(g); ++p) vesz(*p);
        vett[g.sor] = std::max(vett[g.sor], g.balHossz);
        vesz(g.jobb);
      }
      const size_t C = m.oszlopok.size();
      const bool kicsi = C == 0 || k <= kEllenpeldaKorlat / C;
      const size_t korlat = korlatok.cella != 0
                                ? korlatok.cella
                                : std::max(kChaseKorlat, kChaseEgysegenkent * bemenet);
      // Row i of the chase is distinguished only on names of cl_F(Ri): map
      // each symbol into the two rows that agree exactly on cl_F(Ri), which
      // satisfy F, so every step of the chase keeps that map. So without a
      // superkey sub-schema no row is distinguished on all of U, and when
      // the tableau is too large to be shown, it need not be chased.
      const bool vanSzuperkulcs =
          std::find(m.szuperkulcs.begin(), m.szuperkulcs.end(), true) != m.szuperkulcs.end();
      // With one, two rows that agree exactly on W = cl_F(the first superkey
      // sub-schema less the names no dependency derives) may show it lossy
      // at the cost of one closure: on a chain from a key name A beside
      // names that only A derives, W is the chain, and A and each such name
      // lie apart.
      bool ketSor = false;
      if (vanSzuperkulcs && !kicsi && korlatok.ketSorral) {
        const size_t s = static_cast<size_t>(
            std::find(m.szuperkulcs.begin(), m.szuperkulcs.end(), true) - m.szuperkulcs.begin());
        const uint64_t eleje = L.Munka();
        L.Kezd();
        for (Id x : R[s])
          if (!mBen[x]) L.Hozzaad(x, [](Id) { return false; });
        std::vector<uint8_t> wBen(N, 0);
        for (Id x : m.U) wBen[x] = L.Bent(x);
        m.munkak.ketSor = L.Munka() - eleje;
        L.Kezd();
        ketSor = KetSorralVeszteseges(R, N, wBen, m.munkak.ketSor);
      }
      ChaseEredmeny t;
      if (!ketSor && (vanSzuperkulcs || kicsi || !korlatok.szuperkulcsNelkul))
        t = Chase(d, R, oszlop, m.oszlopok, uDb, korlat, m.szuperkulcs, kicsi, korlatok.figyeles);
      m.munkak.cellak = t.cellak;
      m.munkak.tablo = t.munka;
      m.munkak.sorkulcsok = t.sorkulcsok;
      m.munkak.sorkulcsBajtok = t.sorkulcsBajtok;
      m.vesztesegmentes = t.sor != kNincs;
      if (m.vesztesegmentes) {
        m.vesztesegmentesSor = t.sor;
        m.oszlopok.clear();
      } else if (t.tullepte) {
        m.vesztesegOk = "the chase reached its limit of " + Ezresekkel(korlat) +
                        " tableau cells and row keys before deciding";
        m.oszlopok.clear();
      } else if (!kicsi) {
        m.ellenpeldaHiany = "the tableau has " + Ezresekkel(k) + " rows and " + Ezresekkel(C) +
                            " columns, above the limit of " + Ezresekkel(kEllenpeldaKorlat) +
                            " cells";
      } else {
        m.tablo = std::move(t.tablo);
        m.ellenpeldaVan = true;
      }
    }
  }

  const uint64_t nfKorlat = korlatok.munka != 0
                                ? korlatok.munka
                                : kNormalformaMunka + kNormalformaEgysegenkent * uint64_t{bemenet};
  NormalformaMunka nfMunka;
  m.normalformak = Normalformak(d, L, N, szint, R, nfKorlat,
                                kBalokMunka + kBalokEgysegenkent * uint64_t{bemenet}, nfMunka);
  m.munkak.normalformak = nfMunka.kereses;
  m.munkak.nfBalok = nfMunka.balok;
  Levezetesek(f, m.normalformak, m.munkak.levezetes);
  std::vector<uint8_t> bcnf(R.size(), 0);
  for (size_t i = 0; i < R.size() && i < m.normalformak.size(); ++i)
    bcnf[i] = m.normalformak[i].bcnf == Minoseg::Ertek::kIgen;
  m.vetuletek =
      Vetuletek(d, L, szint, R, bcnf,
                korlatok.vetulet != 0 ? korlatok.vetulet
                                      : kVetuletMunka + kVetuletEgysegenkent * uint64_t{bemenet},
                m.munkak.vetuletek, m.fedesOk.empty() ? &m.fedes.b : nullptr);
  return m;
}

std::vector<Id> Kulcs(const Feladat& f, const std::vector<Id>& sema, bool* teljes) {
  std::vector<uint32_t> jel(f.nevek.size(), 0);
  const std::vector<Id> s = Kulonbozo({sema.data(), sema.size()}, jel, 1);
  size_t bemenet = f.F.size() + s.size();
  for (const Feladat::Fugg& g : f.F) bemenet += g.balHossz;
  KulcsEredmeny e = KulcsA(Fuggosegei(f), f.nevek.size(), s, KulcsMunka(bemenet));
  if (teljes != nullptr) *teljes = e.teljes;
  return std::move(e.kulcs);
}

Minoseg::Normalforma::Normalforma(const Normalforma& o)
    : ok_(o.ok_), bcnf(o.bcnf), harmadik(o.harmadik), sertesJobb(o.sertesJobb), szo_(o.szo_) {
  if (o.VanReszlet()) szo_.reszlet = new Reszlet(*o.szo_.reszlet);
}

Minoseg::Normalforma& Minoseg::Normalforma::operator=(const Normalforma& o) {
  if (this != &o) *this = Normalforma(o);
  return *this;
}

Minoseg::Normalforma::Normalforma(Normalforma&& o) noexcept
    : ok_(o.ok_), bcnf(o.bcnf), harmadik(o.harmadik), sertesJobb(o.sertesJobb), szo_(o.szo_) {
  if (!Szammal()) o.szo_.reszlet = nullptr;
}

Minoseg::Normalforma& Minoseg::Normalforma::operator=(Normalforma&& o) noexcept {
  if (this != &o) {
    Elenged();
    ok_ = o.ok_;
    bcnf = o.bcnf;
    harmadik = o.harmadik;
    sertesJobb = o.sertesJobb;
    szo_ = o.szo_;
    if (!Szammal()) o.szo_.reszlet = nullptr;
  }
  return *this;
}

Minoseg::Normalforma::~Normalforma() { Elenged(); }

void Minoseg::Normalforma::Elenged() {
  if (!Szammal()) delete szo_.reszlet;
  szo_.reszlet = nullptr;
}

const Minoseg::Normalforma::Reszlet& Minoseg::Normalforma::Reszletek() const {
  static const Reszlet kUres;
  return VanReszlet() ? *szo_.reszlet : kUres;
}

Minoseg::Normalforma::Reszlet& Minoseg::Normalforma::ReszletekIr() {
  if (Szammal()) {
    // A violation is never unknown.
    ok_ = Ok_::kNincs;
    szo_.reszlet = nullptr;
  }
  if (szo_.reszlet == nullptr) szo_.reszlet = new Reszlet();
  return *szo_.reszlet;
}

void Minoseg::Normalforma::Ismeretlen(Hiany hiany, uint64_t szam) {
  bcnf = harmadik = Ertek::kIsmeretlen;
  Elenged();
  ok_ = hiany == Hiany::kNevek ? Ok_::kNevek : Ok_::kMunka;
  szo_.szam = szam;
}

void Minoseg::Normalforma::LevezetesKorlat(uint64_t korlat) {
  ReszletekIr().levezetesKorlat = korlat;
  ok_ = Ok_::kLevezetes;
}

std::string Minoseg::Normalforma::Ok() const {
  if (ok_ == Ok_::kNevek)
    return std::to_string(szo_.szam) + " names, above the limit of " +
           std::to_string(kNormalformaKorlat) + " for deciding normal forms";
  if (ok_ == Ok_::kMunka)
    return "the search for normal forms reached this sub-schema's share of " +
           Ezresekkel(szo_.szam) + " dependency visits before deciding";
  return {};
}

std::string Minoseg::Normalforma::LevezetesOk() const {
  if (ok_ != Ok_::kLevezetes) return {};
  return "the derivations reached their limit of " + Ezresekkel(szo_.reszlet->levezetesKorlat) +
         " names and dependencies looked at";
}

bool Szuperkulcs(const Minoseg& m, size_t reszsema) { return m.szuperkulcs[reszsema]; }

std::optional<std::vector<Id>> KulcsJavitas(const Minoseg& m) {
  if (m.vesztesegmentes) return std::nullopt;
  return m.kulcs;
}

}  // namespace fuggoseg
