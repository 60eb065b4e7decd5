#include "runtime/report/render.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "runtime/report/fonts.h"
#include "runtime/report/pdf_writer.h"
#include "runtime/report/shaped_texts.h"
#include "runtime/textfile.h"

namespace brnx6 {
namespace {

// The colour is packed as 0xRRGGBB: 0x336699 gives red 51, green 102 and blue 153.
QColor colourOf(std::uint32_t rgb) {
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Keeps the two axes apart because a device may have different horizontal and vertical
// resolutions. At 96 dots per inch, 1500 mils become 144 units.
struct Scale {
  double dpiX;
  double dpiY;
  double x(Mils m) const { return toDevice(m, dpiX); }
  double y(Mils m) const { return toDevice(m, dpiY); }
  QRectF rect(const MilsRect& r) const { return QRectF(x(r.x), y(r.y), x(r.w), y(r.h)); }
};

Qt::Alignment alignmentOf(Align a) {
  switch (a) {
    case Align::Right:
      return Qt::AlignRight;
    case Align::Centre:
      return Qt::AlignHCenter;
    default:
      return Qt::AlignLeft;
  }
}

// The rectangle a text is placed in, in device units: the layout's width, or for a control
// without one the width of its picture's digits (`digit` wide each) or of the text itself
// (measured only then). At least a line of the font (`lineHeight`) high.
template <class Measure>
QRectF placeOf(const TextRun& run, double digit, double lineHeight, const Measure& textWidth,
               const Scale& s) {
  double w = s.x(run.at.w);
  if (w <= 0) w = run.widthChars > 0 ? run.widthChars * digit : textWidth();
  const double h = std::max(s.y(run.at.h), lineHeight);
  return QRectF(s.x(run.at.x), s.y(run.at.y), w, h);
}

// Where a laid out text goes in its place: its line's origin, and whether the place cuts it (a
// box of the layout's width cuts a text longer than the box, as the printed form does).
// `deviceScale` is the device's units per painter unit, to which a centred text's ink is
// rounded as the painter rounds it; 0 where the painter is turned or sheared.
struct PlacedText {
  QRectF place;
  QPointF origin;
  bool cut;
};

PlacedText placed(const TextRun& run, const ShapedText& shaped, double digit, double lineHeight,
                  const Scale& s, double deviceScale) {
  const QRectF place = placeOf(
      run, digit, lineHeight, [&shaped] { return shaped.advance; }, s);
  // Where the text's ink starts in its place, and where its line is drawn from.
  double inkAt = 0;
  double lineAt = 0;
  if (run.align == Align::Right) {
    inkAt = place.width() - shaped.width;
    lineAt = place.width() - shaped.advance;
  } else if (run.align == Align::Centre) {
    inkAt = (place.width() - shaped.width) / 2;
    if (deviceScale != 0) inkAt = qRound(inkAt * deviceScale) / deviceScale;
    lineAt = (place.width() - shaped.advance) / 2;
  }
  const bool cut =
      !place.contains(QRectF(place.x() + inkAt, place.y(), shaped.width, shaped.height));
  return {place, QPointF(place.x() + lineAt, place.y()), cut};
}

// A text drawn as the painter draws a single line in a box: aligned in its place, and cut by
// the place where it does not fit.
void paintText(const TextRun& run, const Font& font, int face, ShapedTexts& shapes, QPainter& p,
               const Scale& s) {
  p.setPen(colourOf(font.colour));
  const QFontMetricsF& metrics = shapes.metrics(face);
  const ShapedText* shaped = shapes.shape(face, run.text);
  if (shaped == nullptr) {
    const QString text = QString::fromStdString(run.text);
    const QRectF place = placeOf(
        run, shapes.digitWidth(face), metrics.height(),
        [&] { return metrics.horizontalAdvance(text); }, s);
    p.setFont(shapes.deviceFont(face));
    p.drawText(place, alignmentOf(run.align) | Qt::AlignTop | Qt::TextSingleLine, text);
    return;
  }
  if (run.text.empty()) return;
  const double scale = p.transform().m11();
  const PlacedText at =
      placed(run, *shaped, shapes.digitWidth(face), metrics.height(), s,
             scale != 0 && p.transform().type() <= QTransform::TxScale ? scale : 0);
  if (at.cut) {
    p.save();
    p.setClipRect(at.place, Qt::IntersectClip);
  }
  for (const QGlyphRun& glyphs : shaped->runs) p.drawGlyphRun(at.origin, glyphs);
  if (at.cut) p.restore();
}

QPen penOf(Mils width, std::uint32_t colour, const Scale& s) {
  QPen pen(colourOf(colour));
  // Qt draws a pen of width 0 as a line one device pixel wide at any scale, so a zero width gives
  // a hairline, not an invisible line. Negative widths are raised to 0.
  pen.setWidthF(std::max(s.x(width), 0.0));
  return pen;
}

// The logo keeps its proportions, centred in its box.
QRectF fitted(const QRectF& box, QSizeF size) {
  size.scale(box.size(), Qt::KeepAspectRatio);
  return QRectF(box.x() + (box.width() - size.width()) / 2,
                box.y() + (box.height() - size.height()) / 2, size.width(), size.height());
}

void paintImage(const ImageItem& item, QPainter& p, const Scale& s) {
  const QImage img(QString::fromStdString(item.file));
  if (img.isNull()) return;
  p.drawImage(fitted(s.rect(item.at), img.size()), img);
}

// QPageLayout swaps the sides itself for landscape, so it gets the paper's own size and the
// orientation separately. The zero margins put the origin at the paper's corner, where page
// coordinates start.
QPageLayout pageLayoutOf(const Page& page) {
  const QPageSize size(
      QSizeF(page.paper.width.value() / 1000.0, page.paper.height.value() / 1000.0),
      QPageSize::Inch);
  return QPageLayout(
      size,
      page.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

// The number is padded to three digits and never cut: base "ledger" with page 7 gives
// "ledger007.png", and page 1000 gives "ledger1000.png".
std::string numberedName(const std::string& base, int page, const char* extension) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", page);
  return base + digits + extension;
}

// The surface of a painter's device: mils become device units at the device's resolution.
class PainterSurface : public PageSurface {
 public:
  PainterSurface(const Page& page, QPainter& painter, ShapedTexts& shapes)
      : p_(painter),
        s_{static_cast<double>(painter.device()->logicalDpiX()),
           static_cast<double>(painter.device()->logicalDpiY())},
        shapes_(shapes) {
    faces_.reserve(page.fonts.size());
    for (const Font& f : page.fonts) faces_.push_back(shapes.fontOf(f));
  }

  void text(const TextRun& run, const Font& font) override {
    paintText(run, font, faces_[run.font], shapes_, p_, s_);
  }
  void box(const BoxItem& box) override {
    p_.setPen(penOf(box.pen, box.colour, s_));
    p_.setBrush(box.fill ? QBrush(colourOf(*box.fill)) : QBrush(Qt::NoBrush));
    p_.drawRect(s_.rect(box.at));
  }
  void line(const LineItem& line) override {
    p_.setPen(penOf(line.pen, line.colour, s_));
    p_.drawLine(QPointF(s_.x(line.at.x), s_.y(line.at.y)),
                QPointF(s_.x(line.at.x + line.at.w), s_.y(line.at.y + line.at.h)));
  }
  void image(const ImageItem& image) override { paintImage(image, p_, s_); }

 private:
  QPainter& p_;
  Scale s_;
  ShapedTexts& shapes_;
  std::vector<int> faces_;  // the shapes' number of each of the page's fonts
};

// PDF pages are drawn in units of 1200 dots per inch, as a printer's device of that resolution
// gets them: the texts' glyphs are laid out for it.
constexpr double kPdfDpi = 1200;

// The surface of the PDF writer. Every text is drawn from its glyphs, an underlined one with its
// line under it.
class PdfSurface : public PageSurface {
 public:
  PdfSurface(const Page& page, PdfWriter& pdf, ShapedTexts& shapes)
      : pdf_(pdf), s_{kPdfDpi, kPdfDpi}, shapes_(shapes) {
    faces_.reserve(page.fonts.size());
    for (const Font& f : page.fonts) faces_.push_back(shapes.fontOf(f));
  }

  void text(const TextRun& run, const Font& font) override {
    if (run.text.empty()) return;
    const int face = faces_[run.font];
    const ShapedText* shaped = shapes_.shape(face, run.text);
    if (shaped == nullptr) return;
    const QFontMetricsF& metrics = shapes_.metrics(face);
    const PlacedText at = placed(run, *shaped, shapes_.digitWidth(face), metrics.height(), s_, 1);
    if (at.cut) pdf_.clip(at.place);
    const int stretch = shapes_.deviceFont(face).stretch();
    pdf_.text(*shaped, at.origin, stretch > 0 ? stretch / 100.0 : 1.0, font.colour,
              asSingleLine(run.text, line_));
    if (font.underline) {
      const double thickness = metrics.lineWidth();
      pdf_.fill(QRectF(at.origin.x(),
                       at.origin.y() + metrics.ascent() + metrics.underlinePos() - thickness / 2,
                       shaped->advance, thickness),
                font.colour);
    }
    if (at.cut) pdf_.unclip();
  }
  void box(const BoxItem& box) override {
    pdf_.rect(s_.rect(box.at), std::max(s_.x(box.pen), 0.0), box.colour, box.fill);
  }
  void line(const LineItem& line) override {
    pdf_.line(QPointF(s_.x(line.at.x), s_.y(line.at.y)),
              QPointF(s_.x(line.at.x + line.at.w), s_.y(line.at.y + line.at.h)),
              std::max(s_.x(line.pen), 0.0), line.colour);
  }
  void image(const ImageItem& image) override {
    if (const std::optional<QSize> size = pdf_.imageSize(image.file)) {
      pdf_.image(image.file, fitted(s_.rect(image.at), *size));
    }
  }

 private:
  PdfWriter& pdf_;
  Scale s_;
  ShapedTexts& shapes_;
  std::vector<int> faces_;
  std::string line_;
};

}  // namespace

// Items are handed over in list order, so later ones cover earlier ones.
void paintPage(const Page& page, PageSurface& surface) {
  for (const PageItem& item : page.items) {
    if (const auto* run = std::get_if<TextRun>(&item)) {
      // This check is what lets a surface use the font index without testing it again.
      if (run->font >= page.fonts.size()) continue;
      surface.text(*run, page.fonts[run->font]);
    } else if (const auto* box = std::get_if<BoxItem>(&item)) {
      surface.box(*box);
    } else if (const auto* line = std::get_if<LineItem>(&item)) {
      surface.line(*line);
    } else if (const auto* image = std::get_if<ImageItem>(&item)) {
      surface.image(*image);
    }
  }
}

void paintPage(const Page& page, QPainter& painter) {
  ShapedTexts shapes(painter);
  paintPage(page, painter, shapes);
}

void paintPage(const Page& page, QPainter& painter, ShapedTexts& shapes) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  PainterSurface surface(page, painter, shapes);
  paintPage(page, surface);
  painter.restore();
}

namespace {

// A text as the page paints it, measured as a printer of 1200 dots per inch measures it: its
// place (the layout's box, or its picture's or its own width) and its ink (as wide as the text,
// where the alignment puts it in its place).
struct PaintedText {
  const TextRun* run;
  QRectF place;
  QRectF ink;
  bool boxed;  // the layout gives it a width, which cuts what is longer
};

constexpr double kCheckDpi = 1200;

std::vector<PaintedText> paintedTexts(const Page& page) {
  ensureGuiApplication();
  QImage device(1, 1, QImage::Format_RGB32);
  device.setDotsPerMeterX(static_cast<int>(kCheckDpi / 0.0254 + 0.5));
  device.setDotsPerMeterY(static_cast<int>(kCheckDpi / 0.0254 + 0.5));
  const Scale s{kCheckDpi, kCheckDpi};
  std::vector<std::optional<QFontMetricsF>> metricsOf(page.fonts.size());
  std::vector<PaintedText> out;
  for (const PageItem& item : page.items) {
    const auto* run = std::get_if<TextRun>(&item);
    if (run == nullptr || run->font >= page.fonts.size() || run->text.empty()) continue;
    std::optional<QFontMetricsF>& metrics = metricsOf[run->font];
    if (!metrics) metrics.emplace(pageFont(page.fonts[run->font]), &device);
    const QString text = QString::fromStdString(run->text);
    const QRectF place = placeOf(
        *run, metrics->horizontalAdvance(QLatin1Char('0')), metrics->height(),
        [&] { return metrics->horizontalAdvance(text); }, s);
    const double width = metrics->horizontalAdvance(text);
    double left = place.left();
    if (run->align == Align::Right) left = place.right() - width;
    if (run->align == Align::Centre) left = place.left() + (place.width() - width) / 2;
    out.push_back(
        {run, place, QRectF(left, place.top(), width, metrics->height()), run->at.w.value() > 0});
  }
  return out;
}

std::string named(const TextRun& run) {
  return "\"" + run.text + "\" at " + std::to_string(run.at.x.value()) + "," +
         std::to_string(run.at.y.value());
}

// The box, or the paper, whose edge runs through the ink; none when it stands clear.
const QRectF* crossingEdge(const QRectF& ink, const std::vector<QRectF>& edges) {
  const auto across = [&ink](double x) { return x > ink.left() && x < ink.right(); };
  const auto down = [&ink](double y) { return y > ink.top() && y < ink.bottom(); };
  for (const QRectF& e : edges) {
    const bool rows = e.top() < ink.bottom() && e.bottom() > ink.top();
    const bool columns = e.left() < ink.right() && e.right() > ink.left();
    if ((rows && (across(e.left()) || across(e.right()))) ||
        (columns && (down(e.top()) || down(e.bottom())))) {
      return &e;
    }
  }
  return nullptr;
}

// A rectangle measured at the check's resolution, in mils: "42,31 7916x323".
std::string milsOf(const QRectF& r) {
  const auto m = [](double v) { return std::to_string(std::lround(v * 1000 / kCheckDpi)); };
  return m(r.x()) + "," + m(r.y()) + " " + m(r.width()) + "x" + m(r.height());
}

std::vector<QRectF> edgesOf(const Page& page) {
  const Scale s{kCheckDpi, kCheckDpi};
  std::vector<QRectF> edges;  // the boxes, and the paper
  for (const PageItem& item : page.items) {
    if (const auto* box = std::get_if<BoxItem>(&item)) edges.push_back(s.rect(box->at));
  }
  edges.emplace_back(0, 0, s.x(page.width), s.y(page.height));
  return edges;
}

}  // namespace

std::vector<std::string> crossedTexts(const Page& page) {
  const std::vector<QRectF> edges = edgesOf(page);
  std::vector<std::string> crossed;
  for (const PaintedText& t : paintedTexts(page)) {
    if (crossingEdge(t.ink, edges) != nullptr) {
      crossed.push_back(t.run->text + " at " + std::to_string(t.run->at.x.value()) + "," +
                        std::to_string(t.run->at.y.value()));
    }
  }
  return crossed;
}

std::vector<std::string> layoutFaults(const Page& page) {
  const std::vector<QRectF> edges = edgesOf(page);
  std::vector<PaintedText> texts = paintedTexts(page);
  std::vector<std::string> faults;
  for (const PaintedText& t : texts) {
    if (const QRectF* e = crossingEdge(t.ink, edges)) {
      faults.push_back("crossed by a border: " + named(*t.run) + " (ink " + milsOf(t.ink) +
                       ", box " + milsOf(*e) + ")");
    }
    if (t.boxed && t.ink.width() > t.place.width() + 1) {
      faults.push_back("cut by its box: " + named(*t.run));
    }
  }
  // Two texts of one line of print: their inks keep a gap between them, and neither runs into
  // the box of the other's column. Lines whose inks share less than a fifth of their height are
  // lines of print one below the other.
  const double gap = kCheckDpi * kTextGap.value() / 1000.0;
  std::sort(texts.begin(), texts.end(),
            [](const PaintedText& a, const PaintedText& b) { return a.ink.top() < b.ink.top(); });
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const PaintedText& a = texts[i];
    for (std::size_t j = i + 1; j < texts.size() && texts[j].ink.top() < a.ink.bottom(); ++j) {
      const PaintedText& b = texts[j];
      const double shared = std::min(a.ink.bottom(), b.ink.bottom()) - b.ink.top();
      if (shared < std::min(a.ink.height(), b.ink.height()) / 5) continue;
      const PaintedText& first = a.ink.left() <= b.ink.left() ? a : b;
      const PaintedText& second = &first == &a ? b : a;
      if (second.ink.left() - first.ink.right() < gap) {
        faults.push_back("overlapping or touching: " + named(*first.run) + " and " +
                         named(*second.run));
      } else if ((second.boxed && first.ink.right() > second.place.left() + 1) ||
                 (first.boxed && second.ink.left() < first.place.right() - 1)) {
        faults.push_back("in another column: " + named(*first.run) + " and " + named(*second.run));
      }
    }
  }
  return faults;
}

QImage pageImage(const Page& page, double dotsPerInch) {
  ensureGuiApplication();
  // Sizes are rounded to the nearest pixel and kept at 1 or more, because an image with a zero
  // side is null and cannot be painted on. 8500 mils at 96 dots per inch give 816 pixels.
  const int w = static_cast<int>(toDevice(page.width, dotsPerInch) + 0.5);
  const int h = static_cast<int>(toDevice(page.height, dotsPerInch) + 0.5);
  QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  // The painter reads its scale from this setting, so it must be made before the painter opens;
  // otherwise the items would be scaled for another resolution than the image was sized for.
  const int dotsPerMetre = static_cast<int>(dotsPerInch / 0.0254 + 0.5);
  img.setDotsPerMeterX(dotsPerMetre);
  img.setDotsPerMeterY(dotsPerMetre);
  img.fill(Qt::white);
  QPainter p(&img);
  paintPage(page, p);
  p.end();
  return img;
}

std::string pdfDocument(PageSource& pages, const std::string& title, int compression,
                        const std::function<void(int page)>& written) {
  ensureGuiApplication();
  PdfWriter pdf(compression);
  pdf.setTitle(title);
  // The device the texts are laid out for.
  QImage device(1, 1, QImage::Format_RGB32);
  const int dotsPerMetre = static_cast<int>(kPdfDpi / 0.0254 + 0.5);
  device.setDotsPerMeterX(dotsPerMetre);
  device.setDotsPerMeterY(dotsPerMetre);
  ShapedTexts shapes(device);
  for (int n = 1; n <= pages.count(); ++n) {
    const Page& page = pages.page(n);
    const QRectF paper = pageLayoutOf(page).fullRectPoints();
    pdf.beginPage(paper.width(), paper.height(), kPdfDpi);
    PdfSurface surface(page, pdf, shapes);
    paintPage(page, surface);
    pdf.endPage();
    if (!pdf.unsupported().empty()) return {};
    if (written) written(n);
  }
  return pdf.finish();
}

FileStatus writePdf(PageSource& pages, const std::string& path, const std::string& title,
                    const std::function<void(int page)>& written) {
  const std::string bytes = pdfDocument(pages, title, PdfWriter::kDefaultCompression, written);
  // A font this writer cannot embed: the whole document is drawn by Qt's.
  if (bytes.empty()) return writePdfThroughQt(pages, path, title, written);
  return writeWholeFile(path, bytes);
}

FileStatus writePdfThroughQt(PageSource& pages, const std::string& path, const std::string& title,
                             const std::function<void(int page)>& written) {
  ensureGuiApplication();
  const FileStatus notDrawn{"No se pudo escribir el archivo PDF \"" + path +
                            "\": no se pudieron dibujar sus páginas"};
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(static_cast<int>(kPdfDpi));
    writer.setCreator(QStringLiteral("brnx6"));
    if (!title.empty()) writer.setTitle(QString::fromStdString(title));
    if (pages.count() > 0) writer.setPageLayout(pageLayoutOf(pages.page(1)));
    QPainter p;
    if (!p.begin(&writer)) return notDrawn;
    ShapedTexts shapes(p);
    for (int n = 1; n <= pages.count(); ++n) {
      const Page& page = pages.page(n);
      if (n > 1) {
        writer.setPageLayout(pageLayoutOf(page));
        if (!writer.newPage()) return notDrawn;
      }
      paintPage(page, p, shapes);
      if (written) written(n);
    }
    if (!p.end()) return notDrawn;
  }
  return writeWholeFile(path, std::string_view(bytes.constData(), bytes.size()));
}

FileStatus writePdfThroughQt(const std::vector<Page>& pages, const std::string& path,
                             const std::string& title) {
  PagesInMemory source(pages);
  return writePdfThroughQt(source, path, title, {});
}

FileStatus writePdf(const std::vector<Page>& pages, const std::string& path,
                    const std::string& title, const std::function<void(int page)>& written) {
  PagesInMemory source(pages);
  return writePdf(source, path, title, written);
}

PageImages writePageImages(const std::vector<Page>& pages, const std::string& pathBase,
                           ImageFormat format, double dotsPerInch) {
  PagesInMemory source(pages);
  return writePageImages(source, pathBase, format, dotsPerInch);
}

PageImages writePageImages(PageSource& pages, const std::string& pathBase, ImageFormat format,
                           double dotsPerInch) {
  ensureGuiApplication();
  PageImages out;
  // A status that tests true means no failure so far, and a failed write ends the loop through
  // this condition.
  for (int number = 1; number <= pages.count() && out.status; ++number) {
    const Page& page = pages.page(number);
    const std::string name =
        numberedName(pathBase, number, format == ImageFormat::Png ? ".png" : ".svg");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool drawn = false;
    if (format == ImageFormat::Png) {
      drawn = pageImage(page, dotsPerInch).save(&buffer, "PNG");
    } else {
      // One SVG unit is one mil.
      QSvgGenerator svg;
      svg.setOutputDevice(&buffer);
      // At 1000 dots per inch Scale turns each mil into one unit, matching the size and view box
      // below. dotsPerInch plays no part in SVG output.
      svg.setResolution(1000);
      svg.setSize(QSize(page.width.value(), page.height.value()));
      svg.setViewBox(QRect(0, 0, page.width.value(), page.height.value()));
      QPainter p;
      if (p.begin(&svg)) {
        // An SVG has no background of its own, while pageImage has already filled a PNG with
        // white.
        p.fillRect(QRect(0, 0, page.width.value(), page.height.value()), Qt::white);
        paintPage(page, p);
        drawn = p.end();
      }
    }
    if (!drawn) {
      out.status = {"No se pudo dibujar la página " + std::to_string(number) + " en \"" + name +
                    "\""};
      break;
    }
    out.status = writeWholeFile(name, std::string_view(bytes.constData(), bytes.size()));
    // A name is added only after its file was written, so the list holds finished files only.
    if (out.status) out.names.push_back(name);
  }
  return out;
}

bool printPages(const std::vector<Page>& pages, QPrinter& printer) {
  PagesInMemory source(pages);
  return printPages(source, printer);
}

bool printPages(PageSource& pages, QPrinter& printer) {
  ensureGuiApplication();
  if (pages.count() == 0) return true;
  printer.setFullPage(true);
  int first = 1;
  int last = pages.count();
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = std::max(first, printer.fromPage());
    last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
  }
  if (first > last) return true;
  printer.setPageLayout(pageLayoutOf(pages.page(first)));
  QPainter p;
  if (!p.begin(&printer)) return false;
  ShapedTexts shapes(p);
  for (int n = first; n <= last; ++n) {
    const Page& page = pages.page(n);
    if (n > first) {
      printer.setPageLayout(pageLayoutOf(page));
      if (!printer.newPage()) return false;
    }
    paintPage(page, p, shapes);
  }
  return p.end();
}

}  // namespace brnx6
