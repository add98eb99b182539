#include "elsokor.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "szal.h"

namespace fuggoseg {

ElsoKor::ElsoKor(const Tomor& a, Csr& reszsemai, Alap& alap, Vektor<uint8_t>& bizonyitott,
                 Sema::Munka& szamlalo)
    : a_(a),
      n_(static_cast<Id>(a.nevDb)),
      m_(a.RuleDb()),
      k_(static_cast<Id>(a.rKezd.size() - 1)),
      reszsemai_(reszsemai),
      alap_(alap),
      bizonyitott_(bizonyitott),
      egesz_(a, reszsemai, szamlalo),
      hatarok_(Darabok()) {}

// The test in order, on pieces of whole lines side by side where the
// window test's verdicts are all in: lines that would need its general
// form, or long left sides, are put off to a pass in order afterwards, so
// that what is looked at, and counted, is what one pass in order does.
bool ElsoKor::Fut(Vektor<Id>& nyitott) {
  egesz_.Elore();
  Vektor<Id> balJel;
  const bool mind = egesz_.MindKesz();
  const Vektor<std::pair<Id, Id>>& hatarok = hatarok_;
  if (!mind || hatarok.size() < 2) return Sorok(0, m_, balJel, nyitott, nullptr) == kNincs;
  struct Darab {
    Id vesztett = kNincs;
    Vektor<Id> nyitott, halasztott;
  };
  Vektor<Darab> darabok(hatarok.size());
  Darabonkent(hatarok.size(), [&](size_t d) {
    Vektor<Id> nincs;  // long left sides are put off, so never marked
    Darab& e = darabok[d];
    e.vesztett = Sorok(hatarok[d].first, hatarok[d].second, nincs, e.nyitott, &e.halasztott);
  });
  Vektor<Id> sajat;
  for (Darab& e : darabok) {
    sajat.clear();
    for (const Id r0 : e.halasztott)
      if (Sorok(r0, a_.SorVege(r0), balJel, sajat, nullptr) != kNincs) return false;
    if (e.vesztett != kNincs) return false;
    const size_t eddig = nyitott.size();
    nyitott.resize(eddig + e.nyitott.size() + sajat.size());
    std::merge(e.nyitott.begin(), e.nyitott.end(), sajat.begin(), sajat.end(),
               nyitott.begin() + static_cast<std::ptrdiff_t>(eddig));
  }
  return true;
}

// The test in order on the lines of rules [eleje, vege): the first rule of
// the first line found lost, or kNincs. With `halaszt`, lines that the
// window test left open or whose left side is long go there untouched.
Id ElsoKor::Sorok(Id eleje, Id vege, Vektor<Id>& balJel, Vektor<Id>& nyitott, Vektor<Id>* halaszt) {
  for (Id r0 = eleje; r0 < vege;) {
    const Id r1 = a_.SorVege(r0);
    // Whether a right side lies in its left side: a short line's left
    // side is scanned, which spares a lookup at a random place per
    // dependency; a long one's names are marked.
    const bool rovid = a_.szNevVeg[r1 - 1] - a_.NevKezd(r0) <= kRovidBal;
    if (halaszt != nullptr && (!rovid || egesz_.Talan(a_.JobbKezd(r0), a_.szJobbVeg[r1 - 1]))) {
      halaszt->push_back(r0);
      r0 = r1;
      continue;
    }
    if (!rovid && balJel.empty()) balJel.assign(n_, kNincs);
    bool marad = false;
    for (Id r = r0; r < r1; ++r) {
      if (!rovid)
        for (Id i = a_.NevKezd(r); i < a_.szNevVeg[r]; ++i) balJel[a_.szNevek[i]] = r0;
      for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) {
        const Id j = a_.jobbok[i];
        const bool balban = rovid ? std::find(a_.szNevek.data() + a_.NevKezd(r0),
                                              a_.szNevek.data() + a_.szNevVeg[r],
                                              j) != a_.szNevek.data() + a_.szNevVeg[r]
                                  : balJel[j] == r0;
        if (balban || (alap_.vanAlapZ && alap_.alapZ[j]) || egesz_.Tartja(r0, r, i)) {
          bizonyitott_[i] = 1;
        } else if (reszsemai_.Hossz(j) == 0) {
          return r0;
        } else {
          marad = true;
        }
      }
    }
    if (marad) nyitott.push_back(r0);
    r0 = r1;
  }
  return kNincs;
}

// A right side joins Z only by a step of a sub-schema that holds it, once
// Z holds another name of that sub-schema: a name of the left side, or
// one that some rule derives, since every other name of Z came from a
// rule. So a right side none of whose sub-schemas has such a name is
// lost. Looked at before the chase's indexes are built, which it then
// spares, for the first lines left open and within a bound, so that a run
// of many open lines pays nothing for it.
bool ElsoKor::ElerhetetlenVan(const Vektor<Id>& nyitott, const Vektor<uint8_t>& derivalhato) const {
  size_t keret = kElerhetetlenKeret;
  for (const Id r0 : nyitott) {
    const Id r1 = a_.SorVege(r0);
    if (a_.szNevVeg[r1 - 1] - a_.NevKezd(r0) > kRovidBal) continue;
    const Id* bal = a_.szNevek.data() + a_.NevKezd(r0);
    for (Id r = r0; r < r1; ++r) {
      const Id* balVeg = a_.szNevek.data() + a_.szNevVeg[r];
      for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) {
        if (bizonyitott_[i]) continue;
        const Id j = a_.jobbok[i];
        bool elerheto = false;
        for (const Id* p = reszsemai_.Eleje(j); p != reszsemai_.Vege(j) && !elerheto; ++p) {
          for (Id k = a_.rKezd[*p]; k < a_.rKezd[*p + 1] && !elerheto; ++k) {
            if (keret-- == 0) return false;
            const Id x = a_.rNevek[k];
            elerheto = x != j && (derivalhato[x] || std::find(bal, balVeg, x) != balVeg);
          }
        }
        if (!elerheto) return true;
      }
    }
  }
  return false;
}

// Pieces of whole lines, about kSorDarab rules each, that cover every rule;
// none where the processors or the rules are too few to share them.
Vektor<std::pair<Id, Id>> ElsoKor::Darabok() const {
  Vektor<std::pair<Id, Id>> h;
  if (m_ < 2 * kSorDarab || Processzorok() < 2) return h;
  for (Id r0 = 0; r0 < m_;) {
    Id r1 = std::min<Id>(m_, r0 + kSorDarab);
    while (r1 < m_ && a_.szFolytat[r1]) ++r1;
    h.emplace_back(r0, r1);
    r0 = r1;
  }
  return h;
}

template <typename Tartott>
bool ElsoKor::Van(Tartott tartott) const {
  auto van = [&](Id eleje, Id vege) {
    for (Id r0 = eleje; r0 < vege;) {
      const Id r1 = a_.SorVege(r0);
      if (a_.szNevVeg[r1 - 1] - a_.NevKezd(r0) <= kRovidBal) {
        const Id* bal = a_.szNevek.data() + a_.NevKezd(r0);
        for (Id r = r0; r < r1; ++r) {
          for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) {
            const Id j = a_.jobbok[i];
            if (!tartott(j) && std::find(bal, a_.szNevek.data() + a_.szNevVeg[r], j) ==
                                   a_.szNevek.data() + a_.szNevVeg[r])
              return true;
          }
        }
      }
      r0 = r1;
    }
    return false;
  };
  const Vektor<std::pair<Id, Id>>& hatarok = hatarok_;
  if (hatarok.empty()) return van(0, m_);
  Vektor<uint8_t> talalt(hatarok.size(), 0);
  Darabonkent(hatarok.size(),
              [&](size_t d) { talalt[d] = van(hatarok[d].first, hatarok[d].second); });
  return std::find(talalt.begin(), talalt.end(), 1) != talalt.end();
}

void ElsoKor::Elokeszit(Csr* elore) {
  if (elore != nullptr) {
    // Names first seen after the sub-schemas belong to none.
    reszsemai_ = std::move(*elore);
    reszsemai_.kezd.resize(size_t{n_} + 1, reszsemai_.kezd.back());
  } else {
    reszsemai_.Epit(n_, [&](auto tesz) {
      for (Id k = 0; k < k_; ++k)
        for (Id i = a_.rKezd[k]; i < a_.rKezd[k + 1]; ++i) tesz(a_.rNevek[i], k);
    });
  }
  for (Id r = 0; r < m_; ++r) {
    if (!a_.szFolytat[r] && a_.szNevVeg[r] == a_.NevKezd(r)) {
      alap_.Epit(a_, reszsemai_);
      break;
    }
  }
}

bool ElsoKor::NyilvanVesztett(const Vektor<uint8_t>& tartott) const {
  return Van([&](Id x) { return tartott[x] != 0; });
}

bool ElsoKor::NyilvanVesztett() const {
  return Van([&](Id x) { return reszsemai_.Hossz(x) > 0; });
}

}  // namespace fuggoseg
