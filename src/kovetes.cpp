#include "kovetes.h"

#include <algorithm>
#include <cstdint>

namespace fuggoseg {

Kovetes::Kovetes(const Tomor& a, const Csr& reszsemai, Alap& alap, const Vektor<Id>& szint,
                 const Vektor<uint8_t>& derivalhato, Vektor<uint8_t>& bizonyitott,
                 Csoportok& csoportok, Tuzeles& tuzeles, Sema::Munka& szamlalo)
    : a_(a),
      n_(static_cast<Id>(a.nevDb)),
      k_(static_cast<Id>(a.rKezd.size() - 1)),
      reszsemai_(reszsemai),
      alap_(alap),
      szint_(szint),
      derivalhato_(derivalhato),
      bizonyitott_(bizonyitott),
      szamlalo_(szamlalo),
      tuzeles_(tuzeles),
      z_(alap.alapZ, csoportok),
      lepes_(a, alap, szamlalo) {}

void Kovetes::Elokeszit() {
  alap_.Epit(a_, reszsemai_);
  z_.zJel.assign(n_, 0);
  sorban_.assign(k_, 0);
  z_.kozosJel.assign(n_, 0);
}

void Kovetes::Sorbaallit() {
  for (const Id x : z_.varo) {
    if (szint_[x] < z_.kuszob) continue;
    for (const Id* p = reszsemai_.Eleje(x); p != reszsemai_.Vege(x); ++p) {
      if (sorban_[*p] != z_.zKor) {
        sorban_[*p] = z_.zKor;
        munkaSor_.push_back(*p);
        ++szamlalo_.sorba;
      }
    }
  }
  z_.varo.clear();
}

// The dependencies of one line, rules [r0, r1). Their left sides nest, so
// one Z, grown from each left side to the next, serves them all; the
// worklist carries over, since what it holds is what may still add to Z.
bool Kovetes::Sor(Id r0, Id r1) {
  if (++z_.zKor == 0) Ujrakezd();
  munkaSor_.clear();
  z_.varo.clear();
  z_.zSor.clear();
  z_.zFej = 0;
  tuzeles_.UjSor();
  size_t fej = 0;
  ++szamlalo_.kovetes;
  // A name on a lower level than every right side sought reaches none of
  // them, and neither does anything derived with its help: such names
  // need not join Z, nor their sub-schemas be stepped.
  z_.kuszob = kNincs;
  for (Id i = a_.JobbKezd(r0); i < a_.szJobbVeg[r1 - 1]; ++i)
    if (!bizonyitott_[i]) z_.kuszob = std::min(z_.kuszob, szint_[a_.jobbok[i]]);
  lepes_.UjSor(r0, z_.zKor);
  for (Id r = r0; r < r1; ++r) {
    akt_ = r;
    for (Id i = a_.NevKezd(r); i < a_.szNevVeg[r]; ++i)
      if (!z_.Benne(a_.szNevek[i])) z_.Hozza(a_.szNevek[i]);
    for (Id i = a_.JobbKezd(r); i < a_.szJobbVeg[r]; ++i) {
      if (bizonyitott_[i]) continue;
      if (!Keres(a_.jobbok[i], fej)) return false;
      bizonyitott_[i] = 1;
    }
  }
  return true;
}

// Grows Z until it holds j: first by the dependencies proven so far, which
// hold in every Z that holds their left side, then by steps.
bool Kovetes::Keres(Id j, size_t& fej) {
  for (;;) {
    if (z_.Benne(j) || z_.Kozos(j)) return true;
    if (z_.zFej < z_.zSor.size()) {
      tuzeles_.Kiterjeszt(z_.zSor[z_.zFej++], z_);
      continue;
    }
    Sorbaallit();
    if (fej == munkaSor_.size()) return false;
    Lepes(munkaSor_[fej++]);
  }
}

// Sub-schema k adds cl(Z & k) & k to Z.
void Kovetes::Lepes(Id k) {
  ++szamlalo_.lepes;
  szamlalo_.lepesNev += a_.rKezd[k + 1] - a_.rKezd[k];
  S_.clear();
  T_.clear();
  for (Id i = a_.rKezd[k]; i < a_.rKezd[k + 1]; ++i) {
    const Id x = a_.rNevek[i];
    (z_.Benne(x) ? S_ : T_).push_back(x);
  }
  uj_.clear();
  if (T_.empty()) {
    sorban_[k] = 0;
    return;
  }
  // Names that share Z with one that Z holds join at once; they come from
  // elsewhere, so k must be looked at again with them.
  size_t marad = 0;
  for (const Id t : T_) {
    if (z_.Kozos(t))
      uj_.push_back(t);
    else
      T_[marad++] = t;
  }
  T_.resize(marad);
  const bool kivulrol = !uj_.empty();
  if (!T_.empty() && !S_.empty() && !kivulrol) {
    // Only names that some rule derives, on no higher level than S's
    // highest, and within cl_F(X) once that is whole, can come out of
    // cl(S): the closure stops when it has them.
    Id felso = 0;
    for (const Id s : S_) felso = std::max(felso, szint_[s]);
    const bool felsoKesz = lepes_.FelsoLep(0, akt_);
    marad = 0;
    for (const Id t : T_)
      if (derivalhato_[t] && szint_[t] <= felso && szint_[t] >= z_.kuszob &&
          (!felsoKesz || lepes_.Felso(t)))
        T_[marad++] = t;
    T_.resize(marad);
    if (!T_.empty()) lepes_.Lezar(S_, T_, uj_, felsoKesz, akt_);
  }
  // What k's own closure added must not put it back on the worklist.
  for (const Id x : uj_) z_.Hozza(x);
  Sorbaallit();
  sorban_[k] = 0;
  if (kivulrol) {
    sorban_[k] = z_.zKor;
    munkaSor_.push_back(k);
  }
}

// The stamps of the lines wrap: all are cleared rather than confuse two lines.
void Kovetes::Ujrakezd() {
  szamlalo_.torles +=
      z_.zJel.size() + sorban_.size() + z_.kozosJel.size() + tuzeles_.Torol() + lepes_.Torol();
  std::fill(z_.zJel.begin(), z_.zJel.end(), 0);
  std::fill(sorban_.begin(), sorban_.end(), 0);
  std::fill(z_.kozosJel.begin(), z_.kozosJel.end(), 0);
  z_.zKor = 1;
}

}  // namespace fuggoseg
