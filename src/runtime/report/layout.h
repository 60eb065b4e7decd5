// Report layouts as data: paper and orientation, the report area, a page header and footer, and
// the detail bands that a report prints, each band a height and its controls.
//
// A variable control reads the report variable it was built on at the moment its band prints, so
// a report procedure sets its locals and prints the band, as the product's reports do:
//
//   Layout rpt;
//   rpt.area = {219, 1219, 8260, 9156};
//   Band& line = rpt.addDetail("Cuenta", 177);
//   line.var(LOC.NOMCUENTA, "s55", {42, 0, 3479});
//   line.var(LOC.SALDOINICUE, "n(18.2)", {3573, 0});
//   line.var(LOC.CUENTA, "s16", {42, 177}).hide();
//   ...
//   LOC.SALDOINICUE = 1500;
//   report.print(line);
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "runtime/picture.h"
#include "runtime/report/units.h"
#include "runtime/text.h"

namespace brnx6 {

// A font as the layouts name it ("Tahoma", "Arial", "Sans Serif 17cpi"); the renderers map the
// name to a font shipped with the system (runtime/report/fonts.h).
struct Font {
  std::string typeface = "Tahoma";
  double size = 8;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::uint32_t colour = 0x000000;  // 0xRRGGBB
  friend bool operator==(const Font&, const Font&) = default;
};

// Auto: numbers right-aligned, everything else left-aligned.
enum class Align { Auto, Left, Centre, Right };

enum class Orientation { Portrait, Landscape };

// The current value of a variable control: a number (dates and times are their serial numbers)
// or a text.
using Cell = std::variant<double, std::string>;
using Source = std::function<Cell()>;

enum class ControlKind { Text, Variable, Box, Line, Image };

// A report variable read where it stands, without a copy: its text or its number.
struct DirectRead {
  const void* variable = nullptr;
  std::string_view (*text)(const void*) = nullptr;
  double (*number)(const void*) = nullptr;
};

struct Control {
  ControlKind kind = ControlKind::Text;
  MilsRect at;               // from the band's origin; a line runs from (x, y) to (x + w, y + h)
  std::string text;          // Text: what it shows; Image: the image file (empty: no image)
  std::string picture;       // Variable: the picture its value is formatted in
  Source value;              // Variable
  DirectRead direct;         // Variable: the same value read in place, when it is a variable
  std::optional<Font> font;  // its own font; otherwise its band's, otherwise the report's
  Align align = Align::Auto;
  bool hidden = false;                // not drawn and not logged; its variable keeps its value
  int number = 0;                     // the layout's number of the control (0: none)
  bool dumpedPlain = false;           // a number in the control dump line as plain decimal text
  Mils pen = 7;                       // Box and Line: stroke width
  std::uint32_t colour = 0x000000;    // Box and Line: stroke colour, 0xRRGGBB
  std::optional<std::uint32_t> fill;  // Box: fill colour, none when empty

  Control& hide() {
    hidden = true;
    return *this;
  }
  Control& withFont(Font f) {
    font = std::move(f);
    return *this;
  }
  Control& aligned(Align a) {
    align = a;
    return *this;
  }
  Control& numbered(int n) {
    number = n;
    return *this;
  }
  Control& plainInDump() {
    dumpedPlain = true;
    return *this;
  }
  Control& filled(std::uint32_t rgb) {
    fill = rgb;
    return *this;
  }

  // The variable's value now (an empty text for other kinds of control).
  Cell current() const;
  // The value in its picture, with the blanks the picture pads it with.
  std::string formatted() const;
  // A value read before (current()), or a text control's text, as formatted() shows it.
  std::string formatted(Cell value) const;
  std::string formatted(std::string_view value) const;
  // Whether the picture is a number picture ("n...", "N...", "e..."), which right-aligns.
  bool numeric() const;

 private:
  // The picture as read, kept from band to band; read again when the picture is changed.
  mutable PictureFormat format_;
};

// Reads a report variable by reference: numbers (amounts, counters, date and time serials), texts
// with widths and plain strings; or anything callable that returns a number or a text.
template <class T>
Source bindValue(T&& v) {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_invocable_v<U&>) {
    return [f = std::forward<T>(v)]() mutable -> Cell {
      using R = std::remove_cvref_t<std::invoke_result_t<U&>>;
      if constexpr (std::is_arithmetic_v<R>)
        return static_cast<double>(f());
      else
        return std::string(std::string_view(f()));
    };
  } else {
    static_assert(std::is_lvalue_reference_v<T>,
                  "a variable control reads a variable: pass the variable, not a temporary");
    const U* p = &v;
    if constexpr (std::is_arithmetic_v<U>) {
      return [p]() -> Cell { return static_cast<double>(*p); };
    } else {
      return [p]() -> Cell { return std::string(std::string_view(*p)); };
    }
  }
}

// The variable read in place, when a variable is bound rather than something callable.
template <class T>
DirectRead directRead(const std::remove_reference_t<T>& v) {
  using U = std::remove_cvref_t<T>;
  DirectRead r;
  if constexpr (!std::is_invocable_v<U&> && std::is_lvalue_reference_v<T>) {
    r.variable = &v;
    if constexpr (std::is_arithmetic_v<U>) {
      r.number = [](const void* p) { return static_cast<double>(*static_cast<const U*>(p)); };
    } else {
      r.text = [](const void* p) { return std::string_view(*static_cast<const U*>(p)); };
    }
  }
  return r;
}

class Band {
 public:
  std::string name;
  // Page header and footer: their place on the page. Detail band: its height (h); x and y shift
  // its controls within the report area.
  MilsRect at;
  std::optional<Font> font;       // the band's font; otherwise the report's
  std::vector<Control> controls;  // in declaration order
  // A header of the lines after it (an account's, a third party's, a reference's): it never ends
  // a page alone, but moves to the next page with the first band printed after it.
  bool keepWithNext = false;

  // Each adds a control and returns it, so that a modifier can follow: .hide(), .withFont(...).
  // The reference holds until the next control is added.
  Control& text(std::string shown, MilsRect at);
  template <class T>
  Control& var(T&& variable, std::string picture, MilsRect at) {
    Control c;
    c.kind = ControlKind::Variable;
    c.at = at;
    c.picture = std::move(picture);
    c.direct = directRead<T>(variable);
    c.value = bindValue(std::forward<T>(variable));
    return add(std::move(c));
  }
  Control& box(MilsRect at);
  Control& line(MilsRect at);
  Control& image(std::string file, MilsRect at);
  Control& add(Control c);
};

struct Layout {
  PaperSize paper = kLetter;
  Orientation orientation = Orientation::Portrait;
  MilsRect area;  // the report area on the page, where detail bands go one below the other
  Font font;      // the report's font
  std::optional<Band> header;
  std::optional<Band> footer;
  std::deque<Band> details;  // in declaration order; a deque keeps references to its bands valid

  Band& addDetail(std::string name, Mils height);
  // The detail band of that name; std::out_of_range when the layout declares none.
  Band& detail(std::string_view name);
  const Band& detail(std::string_view name) const;
  Band& setHeader(MilsRect at);
  Band& setFooter(MilsRect at);

  // The font chosen in the destination settings, for every control of the report, bands and
  // page header and footer included: it replaces the fonts the layout gives them.
  void useFont(const Font& f);

  // Width and height of the page as it prints (landscape turns the paper).
  Mils pageWidth() const;
  Mils pageHeight() const;
};

}  // namespace brnx6
