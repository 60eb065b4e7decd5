#include "reports/movement/RptPGMDbp.h"

#include <string>

#include "reports/balance/ledger_lines.h"
#include "reports/movement/budget_report.h"
#include "runtime/money.h"

namespace brnx6 {
namespace {

constexpr std::string_view kAccountBand = "Cuenta";
constexpr std::string_view kTotalBand = "Total General";

// The report's variables, read by the layout's controls whenever a band prints.
struct Locals : BudgetLocals {
  double SALDOCUE = 0;   // the executed balance of the account
  double PORC_EJEC = 0;  // SALDOCUE / budget x 100
  double PPTO_T1 = 0;    // the budgets walked
  double SALDO_T1 = 0;   // their executed balances
};

// The controls are declared in the order the text file's control dump line lists them.
void budgetBalanceLayout(Layout& rpt, ReportFrame& frame, LibraryState& S, Locals& LOC) {
  Band& header = portraitBudgetPage(rpt, frame, S.GLO, "al");
  // The executed figure of this report is the account's balance, not a movement of the months.
  header
      .text(
          "Presupuesto del periodo frente al saldo final de cada cuenta "
          "(saldo inicial + débitos - créditos)",
          {1700, 771, 5000, 0})
      .aligned(Align::Centre);
  header.text("Cuenta", {42, 948});
  headingAt(header, "Presupuesto", 5870, 1297, 948);
  headingAt(header, "Saldo Final", 7297, 1297, 948);
  headingAt(header, "%", 8000, 560, 948);

  Band& reference = rpt.addDetail(std::string(kBudgetReferenceBand), 396);
  budgetReferenceBand(reference, LOC, 26, {42, 31, 7885, 323}, "s125", {73, 52, 7823, 177});
  reference.var(LOC.SALDOINIRPT, "n(15.2)", {5802, 177}).hide();
  reference.var(LOC.DEBITOSRPT, "n15.2", {6656, 177}).hide();

  Band& account = rpt.addDetail(std::string(kAccountBand), 177);
  account.var(LOC.NOMCUENTA_2, "s70", {42, 0, 4458, 167});
  account.var(S.QPGMD->VALOR, "n(21.2)", {4573, 0});
  account.var(LOC.SALDOCUE, "n(21.2)", {6000, 0});
  account.var(LOC.PORC_EJEC, "n(9.2)~%~", {7440, 0, 560, 0});
  account.var(LOC.CUENTA, "s16", {42, 177}).hide();
  account.var(LOC.DESCRIPCION, "s80", {42, 354}).hide();

  Band& total = rpt.addDetail(std::string(kTotalBand), 375);
  total.var(LOC.SALDO_T1, "n(21.2)", {6000, 125});
  total.var(LOC.PPTO_T1, "n(21.2)", {4573, 125});
  total.text(std::string(kGrandTotalText), {1563, 125, 990, 177}).numbered(40);
}

class BudgetBalance : BudgetBody<Locals> {
 public:
  BudgetBalance(LibraryState& state, ReportFrame& frame, const Layout& layout, Locals& LOC)
      : BudgetBody(state, frame, layout, LOC,
                   {.progressBeforeLevel = false, .clearBeforeLevel = false}) {
    // Resets only the two figures of the row; PPTO_T1 and SALDO_T1 have to survive from account to
    // account.
    walk_.clearRow = [this] { this->LOC.SALDOCUE = this->LOC.PORC_EJEC = 0; };
  }

  void body(Report& report) {
    walk_.build();
    walk_.walk(report, [this](Report& r) { return account(r); });
    report.print(layout_.detail(kTotalBand));
    walk_.finish(layout_);
  }

 private:
  ExportFigures account(Report& report) {
    const QPGMDRow& budget = S.QPGMD.buffer();
    addMoney(LOC.PPTO_T1, budget.VALOR);
    const BalanceRow found = takeBalanceRow(S.QSAC, budget);
    // Its ledger ends at the closing balance the line shows, having moved what the balance row
    // moved; a row an earlier budget row took shows no balance here and opens it unchecked.
    LineMeaning line = budgetAccountMeaning(walk_.frame(), budget);
    if (found == BalanceRow::Fresh) {
      const QSACRow& balance = S.QSAC.buffer();
      LOC.SALDOCUE = balanceOf(balance);
      addMoney(LOC.SALDO_T1, LOC.SALDOCUE);
      line = accountMeaning(walk_.frame().title(), budget.CUENTA.str(), {}, balance.SALDOINICIAL,
                            balance.DEBITOS, balance.CREDITOS, LOC.SALDOCUE);
    } else if (found == BalanceRow::Missing) {
      line = accountMeaning(walk_.frame().title(), budget.CUENTA.str(), {}, 0, 0, 0, 0);
    }
    LOC.PORC_EJEC = percentOf(LOC.SALDOCUE, budget.VALOR);
    report.print(layout_.detail(kAccountBand), std::move(line));
    return {budget.VALOR, LOC.SALDOCUE, LOC.PORC_EJEC};
  }
};

std::vector<std::string> budgetBalanceExport(const LibraryState&) {
  return {"Presupuesto", "Saldo Final", "%"};
}

}  // namespace

void RptPGMDbp(LibraryState& state, FrameServices& services, ReportRun* run) {
  runBudgetReport<Locals, BudgetBalance>(state, services, "RptPGMDbp", run, budgetBalanceLayout,
                                         budgetBalanceExport);
}

}  // namespace brnx6
