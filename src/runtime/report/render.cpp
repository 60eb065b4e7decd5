#include "runtime/report/render.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
#include <algorithm>
#include <cstdio>

#include "runtime/report/fonts.h"
#include "runtime/textfile.h"

namespace brnx6 {
namespace {

QColor colourOf(std::uint32_t rgb) {
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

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

void paintText(const TextRun& run, const Font& font, const QFont& qfont, QPainter& p,
               const Scale& s) {
  p.setFont(qfont);
  p.setPen(colourOf(font.colour));
  const QFontMetricsF metrics(p.font(), p.device());
  const QString text = QString::fromStdString(run.text);
  double w = s.x(run.at.w);
  if (w <= 0) {
    w = run.widthChars > 0 ? run.widthChars * metrics.horizontalAdvance(QLatin1Char('0'))
                           : metrics.horizontalAdvance(text);
  }
  const double h = std::max(s.y(run.at.h), metrics.height());
  // A box of the layout's width cuts a text longer than the box, as the printed form does.
  p.drawText(QRectF(s.x(run.at.x), s.y(run.at.y), w, h),
             alignmentOf(run.align) | Qt::AlignTop | Qt::TextSingleLine, text);
}

QPen penOf(Mils width, std::uint32_t colour, const Scale& s) {
  QPen pen(colourOf(colour));
  pen.setWidthF(std::max(s.x(width), 0.0));
  return pen;
}

void paintImage(const ImageItem& item, QPainter& p, const Scale& s) {
  const QImage img(QString::fromStdString(item.file));
  if (img.isNull()) return;
  const QRectF box = s.rect(item.at);
  // The logo keeps its proportions, centred in its box.
  QSizeF size = img.size();
  size.scale(box.size(), Qt::KeepAspectRatio);
  const QRectF target(box.x() + (box.width() - size.width()) / 2,
                      box.y() + (box.height() - size.height()) / 2, size.width(), size.height());
  p.drawImage(target, img);
}

QPageLayout pageLayoutOf(const Page& page) {
  const QPageSize size(
      QSizeF(page.paper.width.value() / 1000.0, page.paper.height.value() / 1000.0),
      QPageSize::Inch);
  return QPageLayout(
      size,
      page.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

std::string numberedName(const std::string& base, int page, const char* extension) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", page);
  return base + digits + extension;
}

// The surface of a painter's device: mils become device units at the device's resolution.
class PainterSurface : public PageSurface {
 public:
  PainterSurface(const Page& page, QPainter& painter)
      : p_(painter),
        s_{static_cast<double>(painter.device()->logicalDpiX()),
           static_cast<double>(painter.device()->logicalDpiY())} {
    fonts_.reserve(page.fonts.size());
    for (const Font& f : page.fonts) fonts_.push_back(pageFont(f));
  }

  void text(const TextRun& run, const Font& font) override {
    paintText(run, font, fonts_[run.font], p_, s_);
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
  std::vector<QFont> fonts_;
};

}  // namespace

void paintPage(const Page& page, PageSurface& surface) {
  for (const PageItem& item : page.items) {
    if (const auto* run = std::get_if<TextRun>(&item)) {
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
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  PainterSurface surface(page, painter);
  paintPage(page, surface);
  painter.restore();
}

QImage pageImage(const Page& page, double dotsPerInch) {
  ensureGuiApplication();
  const int w = static_cast<int>(toDevice(page.width, dotsPerInch) + 0.5);
  const int h = static_cast<int>(toDevice(page.height, dotsPerInch) + 0.5);
  QImage img(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  const int dotsPerMetre = static_cast<int>(dotsPerInch / 0.0254 + 0.5);
  img.setDotsPerMeterX(dotsPerMetre);
  img.setDotsPerMeterY(dotsPerMetre);
  img.fill(Qt::white);
  QPainter p(&img);
  paintPage(page, p);
  p.end();
  return img;
}

FileStatus writePdf(const std::vector<Page>& pages, const std::string& path,
                    const std::string& title, const std::function<void(int page)>& written) {
  ensureGuiApplication();
  const FileStatus notDrawn{"No se pudo escribir el archivo PDF \"" + path +
                            "\": no se pudieron dibujar sus páginas"};
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("brnx6"));
    if (!title.empty()) writer.setTitle(QString::fromStdString(title));
    if (!pages.empty()) writer.setPageLayout(pageLayoutOf(pages.front()));
    QPainter p;
    if (!p.begin(&writer)) return notDrawn;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      if (i > 0) {
        writer.setPageLayout(pageLayoutOf(pages[i]));
        if (!writer.newPage()) return notDrawn;
      }
      paintPage(pages[i], p);
      if (written) written(static_cast<int>(i) + 1);
    }
    if (!p.end()) return notDrawn;
  }
  return writeWholeFile(path, std::string_view(bytes.constData(), bytes.size()));
}

PageImages writePageImages(const std::vector<Page>& pages, const std::string& pathBase,
                           ImageFormat format, double dotsPerInch) {
  ensureGuiApplication();
  PageImages out;
  for (std::size_t i = 0; i < pages.size() && out.status; ++i) {
    const Page& page = pages[i];
    const int number = static_cast<int>(i) + 1;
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
      svg.setResolution(1000);
      svg.setSize(QSize(page.width.value(), page.height.value()));
      svg.setViewBox(QRect(0, 0, page.width.value(), page.height.value()));
      QPainter p;
      if (p.begin(&svg)) {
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
    if (out.status) out.names.push_back(name);
  }
  return out;
}

bool printPages(const std::vector<Page>& pages, QPrinter& printer) {
  ensureGuiApplication();
  if (pages.empty()) return true;
  printer.setFullPage(true);
  int first = 1;
  int last = static_cast<int>(pages.size());
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = std::max(first, printer.fromPage());
    last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
  }
  if (first > last) return true;
  printer.setPageLayout(pageLayoutOf(pages[first - 1]));
  QPainter p;
  if (!p.begin(&printer)) return false;
  for (int n = first; n <= last; ++n) {
    if (n > first) {
      printer.setPageLayout(pageLayoutOf(pages[n - 1]));
      if (!printer.newPage()) return false;
    }
    paintPage(pages[n - 1], p);
  }
  return p.end();
}

}  // namespace brnx6
