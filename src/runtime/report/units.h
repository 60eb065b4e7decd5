// Report positions and sizes are thousandths of an inch ("mils"), as the layouts write them. They
// stay in mils through layouts and finished pages; the renderers turn them into device units in
// one place, `toDevice`, from the resolution of the device they paint on.
#pragma once

#include <compare>

namespace brnx6 {

class Mils {
 public:
  constexpr Mils() = default;
  constexpr Mils(int v) : v_(v) {}  // NOLINT: layouts are tables of plain numbers

  constexpr int value() const { return v_; }

  friend constexpr Mils operator+(Mils a, Mils b) { return Mils(a.v_ + b.v_); }
  friend constexpr Mils operator-(Mils a, Mils b) { return Mils(a.v_ - b.v_); }
  constexpr Mils& operator+=(Mils b) {
    v_ += b.v_;
    return *this;
  }
  friend constexpr bool operator==(Mils, Mils) = default;
  friend constexpr auto operator<=>(Mils, Mils) = default;

 private:
  int v_ = 0;
};

// The one conversion to device units: a length in mils on a device of that many dots per inch.
constexpr double toDevice(Mils m, double dotsPerInch) {
  return m.value() * dotsPerInch / 1000.0;
}

// A control's place: x and y from the origin of its band, width and height; a width or height
// of 0 means "as the content needs".
struct MilsRect {
  Mils x = 0, y = 0, w = 0, h = 0;
  friend constexpr bool operator==(const MilsRect&, const MilsRect&) = default;
};

struct PaperSize {
  Mils width = 0, height = 0;  // portrait
  friend constexpr bool operator==(const PaperSize&, const PaperSize&) = default;
};

inline constexpr PaperSize kLetter{8500, 11000};

}  // namespace brnx6
