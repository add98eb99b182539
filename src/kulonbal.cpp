/*
 * Deduplicates left sides by hashing, then buckets them with a counting sort; the Tesz calls must
 * all come before Iktat, which frees the table they probe.
 */
#include "kulonbal.h"

namespace fuggoseg {

KulonBalok::KulonBalok(const Fuggosegek& d, const Lezaro& alap, size_t nevDb)
    : d_(d), alap_(alap), N_(nevDb), jel_(nevDb, 0) {
  // A power of two, so that a mask wraps the probes, and roomy enough that an empty slot ends
  // them: 9 groups give 32.
  size_t meret = 16;
  while (meret < 2 * d_.Db()) meret *= 2;
  tabla_.assign(meret, kNincs);
}

void KulonBalok::Tesz(Id g, Lezaro& munka) {
  size_t db = 0;
  uint64_t h = 0;
  Sajat(g, [&](Id x) {
    ++db;
    // A sum, so that the order of the names does not change the hash.
    h += Kever(uint64_t{x} + 1);
  });
  h = Kever(h ^ db);
  ++kor_;
  Sajat(g, [&](Id x) { jel_[x] = kor_; });
  const size_t maszk = tabla_.size() - 1;
  size_t i = h & maszk;
  for (; tabla_[i] != kNincs; i = (i + 1) & maszk) {
    const Id t = tabla_[i];
    if (hasit_[t] != h) continue;
    size_t egyezik = 0, masik = 0;
    Sajat(elso_[t], [&](Id x) {
      ++masik;
      egyezik += jel_[x] == kor_;
    });
    munka.Munkat(static_cast<size_t>(d_.BalVege(elso_[t]) - d_.BalEleje(elso_[t])));
    // Both counts matter: a kept {a, b, c} holds both names of {a, b}, but masik is 3 and db 2.
    if (masik == db && egyezik == db) return;
  }
  tabla_[i] = static_cast<Id>(elso_.size());
  elso_.push_back(g);
  hasit_.push_back(h);
}

void KulonBalok::Iktat(std::vector<Id>& sor, std::vector<Id>& lista) {
  std::vector<Id>().swap(tabla_);
  std::vector<uint64_t>().swap(hasit_);
  std::vector<Id> db(N_, 0);
  for (Id g : elso_) Sajat(g, [&](Id x) { ++db[x]; });
  sor.assign(N_ + 1, 0);
  std::vector<Id> hol(elso_.size());
  for (size_t t = 0; t < elso_.size(); ++t) {
    Id ritka = kNincs;
    Sajat(elso_[t], [&](Id x) {
      if (ritka == kNincs || db[x] < db[ritka]) ritka = x;
    });
    // A kept group must have a name outside the base, as ritka is an index from here on.
    hol[t] = ritka;
    ++sor[ritka + 1];
  }
  for (size_t x = 0; x < N_; ++x) sor[x + 1] += sor[x];
  lista.resize(elso_.size());
  std::vector<Id> kov(sor.begin(), sor.end() - 1);
  for (size_t t = 0; t < elso_.size(); ++t) lista[kov[hol[t]]++] = elso_[t];
}

}  // namespace fuggoseg
