// Arrays of the product's DIM(n) form: indexed 1 to n, as the reports write them
// ("VR_SALDO[1]" is January).
#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace brnx6 {

template <class T, std::size_t N>
class Dim {
 public:
  static constexpr std::size_t kSize = N;

  T& operator[](std::size_t i) {
    assert(i >= 1 && i <= N);
    return v_[i - 1];
  }
  const T& operator[](std::size_t i) const {
    assert(i >= 1 && i <= N);
    return v_[i - 1];
  }
  void clear() { v_.fill(T{}); }
  bool operator==(const Dim&) const = default;

  // Element-wise access for loops that do not care about the 1-based index.
  auto begin() { return v_.begin(); }
  auto end() { return v_.end(); }
  auto begin() const { return v_.begin(); }
  auto end() const { return v_.end(); }

 private:
  std::array<T, N> v_{};
};

using Dim12 = Dim<double, 12>;

}  // namespace brnx6
