/*
 * Turns the meaning of a report line into a short description and into the action it names: an
 * account line runs the ledger, any other opens its voucher in the movements browser. open()
 * relies on describe(), whose empty text means that the line leads nowhere. Both paths work on the
 * same library state as the report behind them.
 */
#include "windows/qt/line_opener.h"

#include <vector>

#include "reports/balance/RptAux.h"
#include "runtime/destination_chooser.h"
#include "shell/destination.h"
#include "windows/criteria_catalogue.h"
#include "windows/forms_qt/desktop_forms.h"
#include "windows/movements_browser.h"

namespace brnx6 {
std::string DesktopLineOpener::describe(const LineMeaning& line) const {
  if (line.kind == LineMeaning::Kind::Account) {
    // The ledger's own account lines: it is already open.
    if (line.report == "Auxiliares") return {};
    if (line.account.empty() && line.party.empty()) return {};
    if (line.account.empty()) return "abre Auxiliares del tercero " + line.party;
    // Account 1105 with party 900 gives "abre Auxiliares de la cuenta 1105 y el tercero 900".
    std::string text = "abre Auxiliares de la cuenta " + line.account;
    if (!line.party.empty()) text += " y el tercero " + line.party;
    return text;
  }
  if (line.voucherType.empty() || line.voucherNumber.empty()) return {};
  return "abre el comprobante " + line.voucherType + " " + line.voucherNumber +
         " en Movimientos Diarios";
}

void DesktopLineOpener::open(const LineMeaning& line) {
  if (describe(line).empty()) return;
  if (line.kind == LineMeaning::Kind::Account) {
    openLedger(line);
  } else {
    openVoucher(line);
  }
}

void DesktopLineOpener::openLedger(const LineMeaning& line) {
  // What the ledger's run changes of the state, put back for the report behind it.
  struct PutBack {
    LibraryState& state;
    // These copies are taken before the assignments below and written back on leaving, even by an
    // exception; other parts of the state are not restored.
    const Globals GLO = state.GLO;
    const Zul ZUL = state.ZUL;
    const SharedFlags flags = state.flags;
    const std::vector<QCLRow> criteria = criteriaRows(state.QCL);
    ~PutBack() {
      restoreCriteria(state.QCL, criteria);
      state.GLO = GLO;
      state.ZUL = ZUL;
      state.flags = flags;
    }
  } putBack{state_};

  state_.GLO.TP_GENERA = "Auxiliares";
  state_.GLO.TIP_INF = "2";
  narrowToLine(state_.QCL, line);
  // The ledger goes to the screen, as the report it is opened from.
  DestinationSettings screen = destinationOf(services_.shell.ZUL);
  screen.destination = std::string(kDestScreen);
  screen.pdf.clear();
  HeadlessDestinationChooser destination(screen);
  // The ledger gets the same opener, so its voucher lines still open, while describe() refuses its
  // account lines.
  FrameServices ledger{
      services_.shell, destination, services_.front, services_.mailer, services_.exporter,
      services_.lines, &line};
  RptAux(state_, ledger, nullptr);
}

void DesktopLineOpener::openVoucher(const LineMeaning& line) {
  DesktopForms forms(state_, services_.shell, parent_);
  DTOGroup DTO;
  DTO.COMPROBANTE = line.voucherType;
  // Year 2024 and month 03 give "202403".
  DTO.PERIODO = line.year + line.month;
  MovementsBrowser browser(forms.context(), DTO);
  // Must precede runWindow, as the voucher is highlighted while the browser opens.
  browser.startAt(line.voucherNumber);
  runWindow(browser, forms.context().views.movementsBrowser(browser));
}

}  // namespace brnx6
