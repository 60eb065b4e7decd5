// Renderers. Every output is a thin caller of paintPage, so the preview, the PDF, the page images
// and the printer cannot show different pages.
//
// Page images are PNG by default: the frame copies them as the files of the metafile and e-mail
// destinations, and a PNG shows the same glyphs wherever it is opened, while an SVG leaves its
// texts to the fonts of the viewer's machine, where amounts of other widths overrun their columns.
// SVG is offered for vector copies.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "runtime/report/page.h"

class QPainter;
class QPrinter;

namespace brnx6 {

// Paints one page. The painter's device is the page: its origin is the paper's top-left corner
// and its resolution (logical dots per inch) turns mils into device units.
void paintPage(const Page& page, QPainter& painter);

// The page as an image of that resolution, on white.
QImage pageImage(const Page& page, double dotsPerInch);

// Writes the pages as one PDF file; false when the file cannot be written.
bool writePdf(PageSource& pages, const std::string& path, const std::string& title = {});
bool writePdf(const std::vector<Page>& pages, const std::string& path,
              const std::string& title = {});

enum class ImageFormat { Png, Svg };

// Writes one image per page, named `pathBase` followed by the page number in three digits (more
// when needed) and ".png" or ".svg", and returns the names in page order. A page that cannot be
// written keeps its name in the list but has no file, as the metafile output leaves out pages it
// cannot read.
std::vector<std::string> writePageImages(PageSource& pages, const std::string& pathBase,
                                         ImageFormat format = ImageFormat::Png,
                                         double dotsPerInch = 150);
std::vector<std::string> writePageImages(const std::vector<Page>& pages,
                                         const std::string& pathBase,
                                         ImageFormat format = ImageFormat::Png,
                                         double dotsPerInch = 150);

// Prints the pages on a printer set up by the caller (device, copies, output file; a page range
// chosen in a print dialog is honoured). False when the printer cannot be opened. Qt wants the
// application object before any QPrinter: call ensureGuiApplication first.
bool printPages(PageSource& pages, QPrinter& printer);
bool printPages(const std::vector<Page>& pages, QPrinter& printer);

}  // namespace brnx6
