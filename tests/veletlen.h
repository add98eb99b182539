// The seeded random source of the randomized tests: the same seed gives the
// same cases on every machine.
#ifndef FUGGOSEG_TESTS_VELETLEN_H_
#define FUGGOSEG_TESTS_VELETLEN_H_

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace teszt {

class Veletlen {
 public:
  explicit Veletlen(uint32_t mag) : gen_(mag) {}
  int Egesz(int also, int felso) { return std::uniform_int_distribution<int>(also, felso)(gen_); }
  bool Esely(int szazalek) { return Egesz(1, 100) <= szazalek; }
  template <typename T>
  const T& Valaszt(const std::vector<T>& v) {
    return v[static_cast<size_t>(Egesz(0, static_cast<int>(v.size()) - 1))];
  }
  template <typename T>
  void Kever(std::vector<T>& v) {
    std::shuffle(v.begin(), v.end(), gen_);
  }
  std::mt19937& Gen() { return gen_; }

 private:
  std::mt19937 gen_;
};

}  // namespace teszt

#endif  // FUGGOSEG_TESTS_VELETLEN_H_
