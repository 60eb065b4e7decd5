#include "reports/frame/progress.h"

#include <algorithm>

namespace brnx6 {

SeamProgressWindow::SeamProgressWindow(UserInterface& ui) : ui_(ui) {
  ui_.progressOpen(kCaption);
}

SeamProgressWindow::~SeamProgressWindow() {
  close();
}

void SeamProgressWindow::setThermometer(int percent) {
  thermometer_ = std::clamp(percent, 0, 100);
}

// The seam hears of the thermometer only when it moves, as a terminal would otherwise redraw its
// bar for every row of a long report.
void SeamProgressWindow::refresh() {
  ++refreshes_;
  if (open_ && thermometer_ != shown_) {
    shown_ = thermometer_;
    ui_.progressSet(thermometer_);
  }
}

void SeamProgressWindow::close() {
  if (!open_) return;
  open_ = false;
  ui_.progressClose();
}

void SeamProgressWindow::cancel() {
  const std::string button(kCancel);
  if (disabled_.contains(button) || hidden_.contains(button)) return;
  cancelled_ = true;
}

}  // namespace brnx6
