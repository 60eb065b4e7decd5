#include "reports/balance/RptPyG.h"

#include <optional>
#include <string>

#include "engine/dispatcher.h"
#include "reports/balance/income_statement.h"
#include "reports/balance/ledger_lines.h"
#include "reports/frame/book.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

constexpr std::string_view kReferenceBand = "Referencia";
constexpr std::string_view kIndicatorBand = "Indicador";
constexpr std::string_view kAccountBand = "Cuenta";
constexpr std::string_view kTotalBand = "Total General";
constexpr std::string_view kIndicatorTotalBand = "Total Indicador";

// The report's variables, read by the layout's controls whenever a band prints. The reference
// and grand total variables belong to bands this report never prints; they stay 0 or blank.
struct Locals {
  CString<181> DSC_RMPTO;
  double SALDOINIRPT = 0;
  double DEBITOSRPT = 0;
  double CREDITOSRPT = 0;
  double SALDORPT = 0;
  CString<61> NOM_INDICE;
  double VR_ITEM = 0;
  double VR_PGMD = 0;
  double PORC_INI = 0;
  CString<17> CUENTA;
  CString<81> NOMCUENTA;
  double SALDO = 0;
  double TOTALD = 0;
  double TOTALC = 0;
  double TOTALSACI = 0;
  double TOTALSACF = 0;
  String<20> DSC_EJEC;
  String<20> DSC_PPTO;
  String<20> DSC_PORC;
  CString<101> PRESUPUESTO;  // the budget variants: "Presupuesto : " and the budget compared with
};

// The controls of the detail bands are declared in the order the text file's control line lists
// them; the box and the total's text carry the numbers the line gives them.
void incomeLayout(Layout& rpt, ReportFrame& frame, Locals& LOC) {
  rpt.paper = kLetter;
  rpt.area = {219, 1208, 8021, 9167};
  rpt.font = Font{"Sans Serif 17cpi", 8};

  Band& header = rpt.setHeader({219, 125, 7958, 927});
  CommonHeader places;
  places.title = {1833, 271, 4229};
  places.titleAlign = Align::Centre;
  places.reference = {73, 740};
  // "Fecha :" and "Hora :" are 412 and 353 wide in the 17 characters an inch of this report.
  places.dateAfter = 459;
  places.timeAfter = 400;
  frame.commonHeader(header, places);
  // The budget variants name their budget under the period line, their column labels below it.
  header.var(LOC.DSC_EJEC, "s12", {4490, 790});
  header.var(LOC.DSC_PPTO, "s12", {5875, 790});
  header.var(LOC.DSC_PORC, "s10", {7198, 790});
  header.var(LOC.PRESUPUESTO, "s100", {3063, 650, 3400, 0});

  Band& reference = rpt.addDetail(std::string(kReferenceBand), 396);
  reference.keepWithNext = true;
  reference.box({42, 31, 7885, 323}).numbered(23);
  reference.var(LOC.DSC_RMPTO, "s125", {73, 52, 7823});
  reference.var(LOC.SALDOINIRPT, "n(18.2)", {3573, 177});
  reference.var(LOC.DEBITOSRPT, "n18.2", {4635, 177});
  reference.var(LOC.CREDITOSRPT, "n18.2", {5740, 177});
  reference.var(LOC.SALDORPT, "n(18.2)", {6833, 177});

  Band& indicator = rpt.addDetail(std::string(kIndicatorBand), 344);
  indicator.var(LOC.PORC_INI, "n(9.2)~%~b", {6958, 104});
  indicator.var(LOC.NOM_INDICE, "s61", {42, 104, 3938});
  indicator.var(LOC.VR_ITEM, "n(21.2)b", {4083, 104});
  indicator.var(LOC.VR_PGMD, "n(21.2)b", {5552, 104});

  Band& account = rpt.addDetail(std::string(kAccountBand), 146);
  account.var(LOC.CUENTA, "s12", {63, 0});
  account.var(LOC.NOMCUENTA, "s50", {854, 0, 3167});
  account.var(LOC.SALDO, "n(21.2)b", {4083, 0});

  const Font bold{"Sans Serif 17cpi", 8, true};
  Band& total = rpt.addDetail(std::string(kTotalBand), 375);
  total.var(LOC.TOTALD, "n18.2", {4635, 125}).withFont(bold);
  total.var(LOC.TOTALC, "n18.2", {5740, 125}).withFont(bold);
  total.var(LOC.TOTALSACI, "n(18.2)", {3573, 125}).withFont(bold);
  total.text("Total General ... ", {2396, 125, 990}).withFont(bold).numbered(41);
  total.var(LOC.TOTALSACF, "n(18.2)", {6833, 125}).withFont(bold);

  Band& indicatorTotal = rpt.addDetail(std::string(kIndicatorTotalBand), 375);
  indicatorTotal.var(LOC.NOM_INDICE, "s61", {42, 104, 3938}).withFont(bold);
  indicatorTotal.var(LOC.VR_ITEM, "n(21.2)b", {4083, 104}).withFont(bold);
}

// The layout the "Tipo de Informe" criterion names, whether or not it is active; none without
// the criterion.
std::optional<std::string> layoutCode(Queue<QCLRow>& QCL) {
  // Reading the queue by position overwrites its current record, so the record is kept here and
  // put back after the search; the caller finds the buffer as it was.
  const QCLRow kept = QCL.buffer();
  std::optional<std::string> code;
  // Positions start at 1 and the loop ends at the first failed get. The first matching criterion
  // wins, and later ones with the same field name are not looked at.
  for (std::size_t pos = 1; QCL.get(pos); ++pos) {
    if (sameName(QCL->CAMPO, "TP_INFORME")) {
      code = std::string(rtrim(QCL->DESDE.str()));
      break;
    }
  }
  QCL.buffer() = kept;
  return code;
}

class IncomeStatementReport {
 public:
  IncomeStatementReport(LibraryState& state, ReportFrame& frame, Layout& layout, Locals& LOC)
      : S(state),
        frame_(frame),
        layout_(layout),
        LOC(LOC),
        variant_(StatementVariant::named(state.GLO.TP_GENERA)),
        indicator_(layout.detail(kIndicatorBand)),
        account_(layout.detail(kAccountBand)),
        indicatorTotal_(layout.detail(kIndicatorTotalBand)) {
    // The three column headings are set once, for the budget variants; in the others they keep
    // their initial blank and the page header shows no headings there.
    if (variant_.budget) {
      LOC.DSC_EJEC = "Ejecutado";
      LOC.DSC_PPTO = "Presupuesto";
      LOC.DSC_PORC = "%";
    }
  }

  // The budget the figures are compared with, named under the period (about 17 characters an
  // inch in this report's font).
  void nameTheBudget() {
    describeChosenBudget(S);
    LOC.PRESUPUESTO = "Presupuesto : " + wholeWords(S.GLO.DCS_PPTO.str(), 44);
  }

  void body(Report& report) {
    if (variant_.budget) nameTheBudget();
    frame_.freeWorkingSets();
    LOC.TOTALD = LOC.TOTALC = LOC.TOTALSACI = LOC.TOTALSACF = 0;
    if (const std::optional<std::string> code = layoutCode(S.QCL)) statement(report, *code);
    frame_.freeWorkingSets();
    if (frame_.toTextFile()) frame_.writeLine(controlDumpLine(layout_));
  }

 private:
  void statement(Report& report, const std::string& code) {
    const bool summary = S.GLO.TIP_INF == "1";
    IncomeStatement figures(S, variant_,
                            summary ? StatementForm::Summary : StatementForm::Detailed);
    const long rows = figures.countIndicators(code);
    WalkProgress progress = frame_.walk(rows > 0 ? static_cast<std::size_t>(rows) : 0, false);
    for (const IncomeStatement::Definition& d : figures.definitions(code)) {
      progress.row(d.descripcion);
      const StatementIndicator& i = figures.compute(d);
      if (!summary) continue;
      LOC.NOM_INDICE = i.DESCRIPCION.str();
      LOC.VR_ITEM = i.executed;
      LOC.VR_PGMD = i.budget;
      LOC.PORC_INI = LOC.VR_PGMD != 0 ? LOC.VR_ITEM / LOC.VR_PGMD * 100 : 0;
      report.print(indicator_);
    }
    if (summary) return;
    for (const StatementIndicator& i : figures.indicators()) {
      LOC.NOM_INDICE = i.DESCRIPCION.str();
      LOC.VR_ITEM = i.executed;
      report.print(indicatorTotal_);
      for (const StatementAccount& a : figures.accounts()) {
        if (a.INDICE != i.INDICE) continue;
        LOC.CUENTA = a.CUENTA.str();
        LOC.NOMCUENTA = a.NOMCUENTA.str();
        LOC.SALDO = a.value;
        LineMeaning line = accountMeaning(frame_.title(), a.CUENTA.str(), {}, 0, 0, 0, a.value);
        line.hasFigures = false;
        report.print(account_, std::move(line));
      }
    }
  }

  LibraryState& S;
  ReportFrame& frame_;
  const Layout& layout_;
  Locals& LOC;
  const StatementVariant variant_;
  const Band& indicator_;
  const Band& account_;
  const Band& indicatorTotal_;
};

}  // namespace

void RptPyG(LibraryState& state, FrameServices& services, ReportRun* run) {
  runBook<Locals, IncomeStatementReport>(state, services, run, "RptPyG", incomeLayout);
}

}  // namespace brnx6
