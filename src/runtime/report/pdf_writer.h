// The PDF files of report pages, written directly: each page's drawing as it comes (texts from
// their laid out glyphs, one string per run with the font's own advances, moved only where the
// layout places a glyph elsewhere; boxes, lines, images), the fonts embedded at the end as
// subsets of the glyphs the document draws, with the characters each glyph stands for, so that
// its texts can be copied and searched.
//
// Drawing is in device units of a resolution chosen per page, from the paper's top-left corner,
// y downwards, as the painter draws on a printer's device.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brnx6 {

struct ShapedText;

class PdfWriter {
 public:
  // zlib's level for the page streams, the font programs and the images.
  static constexpr int kDefaultCompression = 3;

  explicit PdfWriter(int compression = kDefaultCompression);
  ~PdfWriter();
  PdfWriter(const PdfWriter&) = delete;
  PdfWriter& operator=(const PdfWriter&) = delete;

  void setTitle(std::string_view utf8);

  // Starts a page of that size, in points.
  void beginPage(double widthPoints, double heightPoints, double dotsPerInch);
  void endPage();

  // A laid out text whose line starts at `origin`, its glyphs widened by `stretch` (1 for the
  // font's own width, 0.88 for a font condensed to 88 %), in an RGB colour. `text` is what it
  // reads, so that its glyphs can be copied as those characters. False when one of its fonts
  // cannot be embedded here (it has no TrueType outlines): see unsupported().
  bool text(const ShapedText& shaped, QPointF origin, double stretch, std::uint32_t colour,
            std::string_view text);
  // What is drawn until unclip() is cut at the rectangle.
  void clip(const QRectF& r);
  void unclip();
  // A rectangle's outline with a pen of that width (0: the finest the device draws), filled
  // first when `fill` is set.
  void rect(const QRectF& r, double pen, std::uint32_t colour, std::optional<std::uint32_t> fill);
  void fill(const QRectF& r, std::uint32_t colour);
  void line(QPointF from, QPointF to, double pen, std::uint32_t colour);
  // The image of a file, read once per document: its size in pixels, or nothing when the file
  // is no image.
  std::optional<QSize> imageSize(const std::string& file);
  // Draws it (imageSize said it is one) stretched over the rectangle.
  void image(const std::string& file, const QRectF& target);

  // Why the document cannot be written here; empty while it can.
  const std::string& unsupported() const;

  // The whole file: the pages, the fonts, the cross-reference table. The writer is spent.
  std::string finish();

 private:
  struct State;
  std::unique_ptr<State> d_;
};

}  // namespace brnx6
