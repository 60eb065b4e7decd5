// A TrueType font program as a PDF embeds it: its measures, and its program cut down to the
// glyphs a document draws.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brnx6 {

class TrueTypeFont {
 public:
  // The font read from its tables, each as `table(tag)` gives it ("glyf", "head", ...; empty
  // when the font has none). Nothing when it has no TrueType outlines (a CFF font) or its
  // tables cannot be read.
  static std::optional<TrueTypeFont> read(const std::function<std::string(const char* tag)>& table);

  int glyphCount() const { return glyphs_; }
  int unitsPerEm() const { return unitsPerEm_; }
  // The advance of a glyph, in thousandths of the em.
  double advance(std::uint32_t glyph) const;
  // The box of all glyphs, ascent, descent and height of capitals, in thousandths of the em.
  const std::array<double, 4>& boundingBox() const { return box_; }
  double ascent() const { return ascent_; }
  double descent() const { return descent_; }
  double capHeight() const { return capHeight_; }
  double italicAngle() const { return italicAngle_; }
  bool fixedPitch() const { return fixedPitch_; }
  // The PostScript name from the name table; empty when it has none.
  const std::string& postScriptName() const { return postScriptName_; }

  // The font program with every glyph kept at its number, those not in `used` empty (the parts
  // of a used composite glyph are kept, and glyph 0, which draws missing characters).
  std::string subset(const std::vector<bool>& used) const;

 private:
  std::map<std::string, std::string> tables_;  // those the program keeps, by tag
  std::vector<std::uint32_t> loca_;            // glyphs_ + 1 offsets into glyf
  std::vector<std::uint16_t> advances_;        // in font units, one per horizontal metric
  int glyphs_ = 0;
  int unitsPerEm_ = 1000;
  std::array<double, 4> box_{};
  double ascent_ = 0;
  double descent_ = 0;
  double capHeight_ = 0;
  double italicAngle_ = 0;
  bool fixedPitch_ = false;
  std::string postScriptName_;
};

}  // namespace brnx6
