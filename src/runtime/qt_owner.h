// The window a dialog or window that the library opens belongs to. Header only, for the layers
// that draw windows.
#pragma once

#include <QApplication>
#include <QWidget>

namespace brnx6 {

// The modal window in front, which is the one the user is working in (the window "Saldos y
// Movimientos Contables" while it waits for a report, the preview while it is open), or
// `fallback` when no window is modal. A window opened over another must belong to it: the window
// system gives no input to a window that belongs to one a modal window blocks, and stacks it
// under the modal one.
inline QWidget* ownerWindow(QWidget* fallback) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return fallback;
}

}  // namespace brnx6
