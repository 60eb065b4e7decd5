// Dialog units: the coordinates the product's window layouts are given in. One unit across is a
// quarter of the window font's average character width, one unit down an eighth of its height,
// so that a window keeps its proportions with whatever font it is drawn in.
//
// The windows are laid out for Arial 8; they are drawn with the free font of the same metrics that
// the report pages use (runtime/report/fonts.h), so a window looks the same on every machine.
#pragma once

#include <QFont>
#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace brnx6 {

class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  // The font's base units in pixels: average character width and character height.
  int baseWidth() const { return baseWidth_; }
  int baseHeight() const { return baseHeight_; }

  int x(int units) const;  // across
  int y(int units) const;  // down
  QPoint point(int x, int y) const { return {this->x(x), this->y(y)}; }
  QSize size(int width, int height) const { return {x(width), y(height)}; }
  QRect rect(int x, int y, int width, int height) const {
    return {point(x, y), size(width, height)};
  }

 private:
  int baseWidth_;
  int baseHeight_;
};

// The font of the library's windows: Arial 8, drawn with its metric-compatible free font.
QFont windowFont();

// Where a window stands, as its place is stored: the top-left corner of its frame, which is what a
// window is moved to, and the size of its inside, which is what it is resized to. (The inside
// starts lower and to the right of the frame, by the border and title the window manager draws,
// so storing the inside's corner would bring the window back lower each time.)
QRect windowPlace(const QWidget& window);

// Puts a window back at a stored place: moved there and, when `size` is not empty, given that
// size, never below the window's minimum size.
void putWindowAt(QWidget& window, QPoint place, QSize size = {});

// The icons of the windows' buttons, drawn by the desktop theme: "Seleccionar" (select.ico),
// "Salir" (Exits.ico), "Ayuda", "Refrescar Datos" (PAPR.ICO), "Exportar", "Aceptar", "Cancelar".
enum class ButtonIcon { Select, Exit, Help, Refresh, Export, Accept, Cancel };
QIcon buttonIcon(ButtonIcon which);

}  // namespace brnx6
