// Texts laid out once for a device and drawn again from their glyphs.
//
// A ledger's pages repeat most of their texts (the headings, the dates, the account and third
// party names, the voucher types) and the rest are made of a few characters (amounts, codes,
// numbers). Laying a text out (choosing its glyphs and their places, with the font's kerning and
// ligatures) is the dearest part of drawing it, so each text is laid out once per font and its
// glyphs drawn wherever it recurs; a new text none of whose neighbouring characters the font
// joins or kerns is put together from the glyphs of its characters. Either way the glyphs and
// their places are those the painter's own text drawing gives, so a page looks the same and its
// PDF reads the same.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/report/layout.h"

class QPaintDevice;
class QPainter;

namespace brnx6 {

// A text laid out on one line, from the line's top-left corner, in device units.
struct ShapedText {
  QList<QGlyphRun> runs;
  // As the painter measures whether it fits its box: its advances, trailing blanks included, or
  // as far as the ink of its last glyph reaches when that is further.
  double width = 0;
  double advance = 0;  // the whole line, trailing blanks included: the text's measured width
  double height = 0;   // the line's height: the font's ascent and descent
};

// The text as the painter draws it on a single line: its line breaks and tabs are blanks. The
// text itself when it has none, else `buffer` holding the changed copy.
std::string_view asSingleLine(std::string_view utf8, std::string& buffer);

// The texts laid out for the device of a painter (its resolution decides the glyphs' places).
// Kept for a whole document; the texts of a font are forgotten when they pass a bound, so a long
// report of ever new amounts keeps a bounded memory.
//
// Only a PDF (a file, or the printer) draws texts from their glyphs: its glyphs stay texts that
// a reader can copy and search. Other devices are drawn by the painter's text drawing: an SVG
// would get outlines instead of texts.
class ShapedTexts {
 public:
  explicit ShapedTexts(QPainter& painter);
  // For a writer of its own that draws every text from its glyphs, on a device of that
  // resolution: shape() lays out every text, underlined ones and those with line breaks or tabs
  // (drawn as blanks, as the painter draws a single line) included.
  explicit ShapedTexts(const QPaintDevice& device);
  ~ShapedTexts();
  ShapedTexts(const ShapedTexts&) = delete;
  ShapedTexts& operator=(const ShapedTexts&) = delete;

  // The number by which shape() knows a layout font.
  int fontOf(const Font& font);
  // The device font of that number, as the painter draws with it.
  const QFont& deviceFont(int font) const;
  // Its metrics on the device, and the width of its digit "0".
  const QFontMetricsF& metrics(int font) const;
  double digitWidth(int font) const;

  // The text laid out in the font. Null for a text the painter lays out in a way of its own
  // (line breaks, tabs, other control characters); such a text is drawn by the painter. Valid
  // until the next call.
  const ShapedText* shape(int font, std::string_view utf8);

 private:
  struct Face;
  const QPaintDevice* device_;
  bool fromGlyphs_;
  bool everyText_ = false;
  std::string plain_;  // a text with its line breaks and tabs made blanks
  std::vector<std::pair<Font, int>> known_;
  std::vector<std::unique_ptr<Face>> faces_;
  ShapedText composed_;  // the last text put together from its characters' glyphs
};

}  // namespace brnx6
