#include "runtime/qtui/dialog_units.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include "runtime/report/fonts.h"

namespace brnx6 {
namespace {

// The average width is taken over the 52 letters and rounded as the window system does, so that
// a unit comes out the same as where the layouts were drawn.
int averageCharWidth(const QFontMetrics& metrics) {
  const int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return (letters / 26 + 1) / 2;
}

int scaled(int units, int base, int divisor) {
  // Rounded to the nearest pixel, halves away from zero.
  const long long product = static_cast<long long>(units) * base;
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

}  // namespace

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  baseWidth_ = averageCharWidth(metrics);
  baseHeight_ = metrics.height();
}

int DialogUnits::x(int units) const {
  return scaled(units, baseWidth_, 4);
}

int DialogUnits::y(int units) const {
  return scaled(units, baseHeight_, 8);
}

QFont windowFont() {
  loadReportFonts();
  Font arial;
  arial.typeface = "Arial";
  arial.size = 8;
  QFont font = pageFont(arial);
  // On the screen a font is drawn at a whole number of pixels, as the window system sizes the
  // fonts of the windows the layouts were drawn for: 8 points are 11 pixels at 96 dots per inch.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal dpi = screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
  font.setPixelSize(qRound(arial.size * dpi / 72.0));
  font.setHintingPreference(QFont::PreferDefaultHinting);
  return font;
}

QRect windowPlace(const QWidget& window) {
  return {window.pos(), window.size()};
}

void putWindowAt(QWidget& window, QPoint place, QSize size) {
  window.move(place);
  if (!size.isEmpty()) window.resize(size.expandedTo(window.minimumSize()));
}

QIcon buttonIcon(ButtonIcon which) {
  // In the order of ButtonIcon.
  static constexpr QStyle::StandardPixmap kPixmaps[] = {
      QStyle::SP_DialogApplyButton, QStyle::SP_DialogCloseButton, QStyle::SP_DialogHelpButton,
      QStyle::SP_BrowserReload,     QStyle::SP_DialogSaveButton,  QStyle::SP_DialogOkButton,
      QStyle::SP_DialogCancelButton};
  return QApplication::style()->standardIcon(kPixmaps[static_cast<std::size_t>(which)]);
}

}  // namespace brnx6
