// Renderers. Every output is a thin caller of paintPage, so the preview, the PDF, the page images
// and the printer cannot show different pages.
//
// Page images are PNG by default: the frame copies them as the files of the metafile and e-mail
// destinations, and a PNG shows the same glyphs wherever it is opened, while an SVG leaves its
// texts to the fonts of the viewer's machine, where amounts of other widths overrun their columns.
// SVG is offered for vector copies.
#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <vector>

#include "runtime/report/page.h"
#include "runtime/textfile.h"

class QPainter;
class QPrinter;

namespace brnx6 {

class ShapedTexts;

// What a page is painted onto. The one walk over a page's display list, paintPage, hands every
// item to a surface in drawing order, with the font of each text: a painter's device (the PDF,
// page images, the printer, the preview) or the character grid of the text rendering.
class PageSurface {
 public:
  virtual ~PageSurface() = default;
  virtual void text(const TextRun& run, const Font& font) = 0;
  virtual void box(const BoxItem& box) = 0;
  virtual void line(const LineItem& line) = 0;
  virtual void image(const ImageItem& image) = 0;
};

// Paints one page onto a surface. A text whose font the page does not name is left out.
void paintPage(const Page& page, PageSurface& surface);

// Paints one page. The painter's device is the page: its origin is the paper's top-left corner
// and its resolution (logical dots per inch) turns mils into device units.
void paintPage(const Page& page, QPainter& painter);
// The same, with the texts laid out for the painter's device kept across the pages of a
// document, so that a text that recurs is laid out once (shaped_texts.h).
void paintPage(const Page& page, QPainter& painter, ShapedTexts& shapes);

// The page as an image of that resolution, on white.
QImage pageImage(const Page& page, double dotsPerInch);

// The texts of the page, as painted, that the edge of a box or of the paper runs through: each one
// as its text and where it starts ("(800.00) at 6833,31"). A text wholly inside or outside a box
// is not crossed. Empty for a page whose texts all stand clear.
std::vector<std::string> crossedTexts(const Page& page);

// The least blank between two texts of one line of print, so that a value never reads as part of
// its label ("Fecha : 31.12.2026", not "Fecha :31.12.2026").
inline constexpr Mils kTextGap = 12;

// Everything on the page, as painted, that keeps a reader from reading a text whole, one line
// each, naming the texts and where they start: a text that a box's or the paper's edge runs
// through, one cut by the width of its box, two texts of one line of print that overlap or touch
// (less than kTextGap apart), and a text running into the box of another text's column. Empty for
// a page every text of which reads whole.
std::vector<std::string> layoutFaults(const Page& page);

// Writes the pages as one PDF file, as the text files are written: under a temporary name beside
// it, put in place only when complete, so that a failure (a full disk) leaves an earlier file of
// that name as it was. The failure says why. `written`, when set, hears the number of each page
// once it is painted (from the first page again, should the document turn out to need Qt's
// writer below).
FileStatus writePdf(PageSource& pages, const std::string& path, const std::string& title = {},
                    const std::function<void(int page)>& written = {});
FileStatus writePdf(const std::vector<Page>& pages, const std::string& path,
                    const std::string& title = {},
                    const std::function<void(int page)>& written = {});

// The bytes of the PDF file writePdf writes, its streams compressed at zlib's level
// `compression` (1 to 9); empty when a font of the pages cannot be embedded by this writer.
std::string pdfDocument(PageSource& pages, const std::string& title, int compression,
                        const std::function<void(int page)>& written = {});

// The same file drawn by Qt's own PDF writer through a painter, as the printer draws: the
// measure the writer above is compared with. writePdf uses it for a document with a font it
// cannot embed itself (one without TrueType outlines).
FileStatus writePdfThroughQt(PageSource& pages, const std::string& path,
                             const std::string& title = {},
                             const std::function<void(int page)>& written = {});
FileStatus writePdfThroughQt(const std::vector<Page>& pages, const std::string& path,
                             const std::string& title = {});

enum class ImageFormat { Png, Svg };

struct PageImages {
  std::vector<std::string> names;  // the images written, in page order
  FileStatus status;               // why the page after the last one could not be written
};

// Writes one image per page, named `pathBase` followed by the page number in three digits (more
// when needed) and ".png" or ".svg", each put in place only when complete. Stops at the first
// page that cannot be written, so the names are those of pages 1 to n without a gap.
PageImages writePageImages(PageSource& pages, const std::string& pathBase,
                           ImageFormat format = ImageFormat::Png, double dotsPerInch = 150);
PageImages writePageImages(const std::vector<Page>& pages, const std::string& pathBase,
                           ImageFormat format = ImageFormat::Png, double dotsPerInch = 150);

// Prints the pages on a printer set up by the caller (device, copies, output file; a page range
// chosen in a print dialog is honoured). False when the printer cannot be opened. Qt wants the
// application object before any QPrinter: call ensureGuiApplication first.
bool printPages(PageSource& pages, QPrinter& printer);
bool printPages(const std::vector<Page>& pages, QPrinter& printer);

}  // namespace brnx6
