// What the lines of a report's preview open on the desktop: an account line of a balance opens
// the detailed "Auxiliares" of that account (and its third party, where the line has one) with
// the same company, period and criteria, in a preview over the first whose title says whether
// it adds up to the line; a movement line opens its voucher in "Movimientos Diarios".
#pragma once

#include <string>

#include "engine/library_state.h"
#include "reports/frame/frame.h"

class QWidget;

namespace brnx6 {

class DesktopLineOpener final : public LineOpener {
 public:
  // `services` are those the first report runs with; they must outlive the opener.
  DesktopLineOpener(LibraryState& state, FrameServices& services, QWidget* parent)
      : state_(state), services_(services), parent_(parent) {}

  std::string describe(const LineMeaning& line) const override;
  // The library state is that of the report whose preview is open, which has finished its body:
  // the ledger runs on it and everything it changes is put back afterwards.
  void open(const LineMeaning& line) override;

 private:
  void openLedger(const LineMeaning& line);
  void openVoucher(const LineMeaning& line);

  LibraryState& state_;
  FrameServices& services_;
  QWidget* parent_;
};

}  // namespace brnx6
