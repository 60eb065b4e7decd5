// What a reader of a page needs of its texts, checked on the page's display list: no two texts
// overlap, none is crossed by a box or the paper's edge, and no amount is filled with "#" (too
// wide for its picture). The ink of a text is measured as the renderers place it, on a printer of
// 1200 dots per inch.
#pragma once

#include <QFontMetricsF>
#include <QImage>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

#include "runtime/report/fonts.h"
#include "runtime/report/page.h"
#include "runtime/report/render.h"

namespace brnx6::testing {

struct TextInk {
  std::string text;
  QRectF ink;
};

// Each text of the page where its ink falls: as wide as the text, where its alignment puts it in
// its place (the layout's width, or its picture's digits, or the text itself).
inline std::vector<TextInk> textInks(const Page& page) {
  ensureGuiApplication();
  constexpr double kDpi = 1200;
  QImage device(1, 1, QImage::Format_RGB32);
  device.setDotsPerMeterX(static_cast<int>(kDpi / 0.0254 + 0.5));
  device.setDotsPerMeterY(static_cast<int>(kDpi / 0.0254 + 0.5));
  const auto dots = [](Mils m) { return toDevice(m, kDpi); };
  std::vector<TextInk> out;
  for (const PageItem& item : page.items) {
    const auto* run = std::get_if<TextRun>(&item);
    if (run == nullptr || run->font >= page.fonts.size() || run->text.empty()) continue;
    const QFontMetricsF metrics(pageFont(page.fonts[run->font]), &device);
    const QString text = QString::fromStdString(run->text);
    const double width = metrics.horizontalAdvance(text);
    double placeWidth = dots(run->at.w);
    if (placeWidth <= 0) {
      placeWidth = run->widthChars > 0
                       ? run->widthChars * metrics.horizontalAdvance(QLatin1Char('0'))
                       : width;
    }
    double left = dots(run->at.x);
    if (run->align == Align::Right) left += placeWidth - width;
    if (run->align == Align::Centre) left += (placeWidth - width) / 2;
    QRectF ink(left, dots(run->at.y), width, metrics.height());
    // A place of the layout's width cuts a longer text, as the renderers draw it.
    if (run->at.w.value() > 0) {
      ink = ink.intersected(QRectF(dots(run->at.x), ink.top(), placeWidth, ink.height()));
    }
    out.push_back({run->text, ink});
  }
  return out;
}

// The faults of a page a reader would meet, each as "page n: ..."; empty for a page that reads.
inline std::vector<std::string> pageFaults(const Page& page, int number) {
  std::vector<std::string> faults;
  const std::string where = "page " + std::to_string(number) + ": ";
  for (const std::string& crossed : crossedTexts(page))
    faults.push_back(where + "crossed " + crossed);
  const std::vector<TextInk> inks = textInks(page);
  for (std::size_t i = 0; i < inks.size(); ++i) {
    if (inks[i].text.find('#') != std::string::npos) {
      faults.push_back(where + "amount too wide: " + inks[i].text);
    }
    for (std::size_t j = i + 1; j < inks.size(); ++j) {
      const QRectF both = inks[i].ink.intersected(inks[j].ink);
      // A dot of the printer is no overlap a reader sees.
      if (both.width() > 1 && both.height() > 1) {
        faults.push_back(where + "\"" + inks[i].text + "\" overlaps \"" + inks[j].text + "\"");
      }
    }
  }
  return faults;
}

// The first faults of a report's pages, at most `limit`.
inline std::vector<std::string> pagesFaults(const std::vector<Page>& pages, std::size_t limit = 8) {
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < pages.size() && faults.size() < limit; ++i) {
    for (std::string& f : pageFaults(pages[i], static_cast<int>(i + 1))) {
      if (faults.size() < limit) faults.push_back(std::move(f));
    }
  }
  return faults;
}

}  // namespace brnx6::testing
