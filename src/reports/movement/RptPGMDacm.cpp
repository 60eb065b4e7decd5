#include "reports/movement/RptPGMDacm.h"

#include <optional>
#include <string>

#include "reports/balance/report_sql.h"
#include "reports/movement/budget_report.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

constexpr std::string_view kAccountBand = "Cuenta";
constexpr std::string_view kTotalBand = "Total General";

// The six amounts of a line, and their running totals.
struct Amounts {
  double VR_PGMD_T = 0;     // the budget of the whole years read
  double VR_CUMPLIR = 0;    // what is still to execute: VR_PGMD_T - VR_SAC_ACUM
  double VR_PGMD_ACUM = 0;  // the budget of the months inside the period
  double VR_SAC_ACUM = 0;   // executed over the period's months: their debits less credits
  double VR_PGMD_MES = 0;   // the final month's budget
  double VR_SAC_MES = 0;    // the final month's debits less credits

  void add(const Amounts& a) {
    VR_PGMD_T += a.VR_PGMD_T;
    VR_CUMPLIR += a.VR_CUMPLIR;
    VR_PGMD_ACUM += a.VR_PGMD_ACUM;
    VR_SAC_ACUM += a.VR_SAC_ACUM;
    VR_PGMD_MES += a.VR_PGMD_MES;
    VR_SAC_MES += a.VR_SAC_MES;
  }
};

// The report's variables, read by the layout's controls whenever a band prints.
struct Locals : BudgetLocals, Amounts {
  double PORC_INI = 0;   // VR_SAC_ACUM / VR_PGMD_T x 100
  double PORC_ACUM = 0;  // VR_SAC_ACUM / VR_PGMD_ACUM x 100
  double PORC_EJEC = 0;  // VR_SAC_MES / VR_PGMD_MES x 100
  Amounts T;
};

// The controls are declared in the order the text file's control dump line lists them.
void accumulatedLayout(Layout& rpt, ReportFrame& frame, LibraryState& S, Locals& LOC) {
  rpt.paper = kLetter;
  rpt.orientation = Orientation::Landscape;
  rpt.area = {219, 1479, 10271, 6656};
  rpt.font = Font{"Tahoma", 8};

  Band& header = rpt.setHeader({219, 125, 10271, 1313});
  CommonHeader places;
  places.company = {2438, 156, 4948};
  places.pageCounter = {8083, 156, 1402, 208};
  places.system = {73, 792};
  places.date = {8063, 354};
  places.time = {8177, 521};
  places.user = {8208, 677};
  places.logo = {73, 83, 1115, 667};
  places.title = {3781, 354, 2250, 167};
  places.reference = {83, 938};
  places.period = false;
  frame.commonHeader(header, places);
  budgetLine(header, S.GLO, {3958, 542}, {4833, 542, 2594, 167});
  periodLine(header, S.GLO, "Períodos", {3969, 729}, "al", {4542, 4854, 5094, 5281, 5594});
  header.text("--------------------Total-------------------", {2948, 948});
  header.text("-------------------Acumulado-------------------", {5198, 948});
  header.text("---------------------Mensual---------------------", {7875, 948});
  header.text("Cuenta", {42, 1125});
  header.text("Presupuesto", {2865, 1125});
  header.text("%", {3875, 1125});
  header.text("Por Cumplir", {4260, 1125});
  header.text("Presupuesto", {5229, 1125});
  header.text("Real", {6740, 1125});
  header.text("%", {7250, 1125});
  header.text("Presupuesto", {7844, 1125});
  header.text("Ejecutado", {9042, 1125});
  header.text("%", {9875, 1125});

  Band& reference = rpt.addDetail(std::string(kBudgetReferenceBand), 396);
  budgetReferenceBand(reference, LOC, 35, {42, 31, 9229, 323}, "s108", {73, 52, 7896, 177});
  hiddenReferenceValues(reference, LOC);

  Band& account = rpt.addDetail(std::string(kAccountBand), 177);
  account.var(LOC.NOMCUENTA_2, "s40", {42, 0, 2573, 167});
  account.var(LOC.VR_PGMD_T, "n(21.2)", {2573, 0});
  account.var(LOC.VR_CUMPLIR, "n(18.2)", {4083, 0});
  account.var(LOC.VR_PGMD_ACUM, "n(21.2)", {4979, 0});
  account.var(LOC.VR_PGMD_MES, "n(21.2)", {7542, 0});
  account.var(LOC.VR_SAC_MES, "n(21.2)", {8573, 0});
  account.var(LOC.PORC_EJEC, "n(9.2)~%~", {9594, 0});
  account.var(LOC.VR_SAC_ACUM, "n(21.2)", {6010, 0});
  account.var(LOC.PORC_ACUM, "n(9.2)~%~", {7031, 0});
  account.var(LOC.PORC_INI, "n(9.2)~%~", {3594, 0});
  account.var(LOC.CUENTA, "s16", {42, 177}).hide();
  account.var(LOC.DESCRIPCION, "s80", {42, 354}).hide();

  Band& total = rpt.addDetail(std::string(kTotalBand), 375);
  total.var(LOC.T.VR_SAC_MES, "n(21.2)", {8573, 125});
  total.var(LOC.T.VR_PGMD_MES, "n(21.2)", {7542, 125});
  total.var(LOC.T.VR_CUMPLIR, "n(21.2)", {3927, 125});
  total.var(LOC.T.VR_PGMD_ACUM, "n(21.2)", {4979, 125});
  total.var(LOC.T.VR_PGMD_T, "n(21.2)", {2573, 125});
  total.text(std::string(kGrandTotalText), {1417, 125, 990, 177}).numbered(60);
  total.var(LOC.T.VR_SAC_ACUM, "n(21.2)", {6010, 125});
}

// The final month of the "Periodo" criterion, 1 to 12; otherwise none, and the user has been told
// what was given.
std::optional<std::size_t> finalMonth(LibraryState& S) {
  std::optional<QCLRow> period;
  const QCLRow kept = S.QCL.buffer();
  for (std::size_t pos = 1; S.QCL.get(pos); ++pos) {
    if (sameName(S.QCL->CLASIFICA, "Periodo")) {
      period = S.QCL.buffer();
      break;
    }
  }
  S.QCL.buffer() = kept;
  if (!period || period->CNS <= 0) {
    showReportMessage(S, "Revise",
                      "Debe seleccionar el periodo: el acumulado se toma hasta su mes final, "
                      "de 01 a 12");
    return std::nullopt;
  }
  const std::string from(rtrim(period->DESDE)), to(rtrim(period->HASTA));
  const std::string named = to.size() > 4 ? to.substr(4) : to;
  const long month = to.size() == 6 ? toLong(named) : 0;
  if (month >= 1 && month <= 12) return static_cast<std::size_t>(month);
  showReportMessage(S, "Revise",
                    "El periodo " + from + " al " + to + " termina en el mes \"" + named +
                        "\": el acumulado se toma hasta su mes final, que debe ser de 01 a 12");
  return std::nullopt;
}

class Accumulated : BudgetBody<Locals> {
 public:
  Accumulated(LibraryState& state, ReportFrame& frame, const Layout& layout, Locals& LOC,
              std::size_t month)
      : BudgetBody(state, frame, layout, LOC,
                   {.progressBeforeLevel = false, .clearBeforeLevel = true}),
        month_(month) {
    walk_.clearRow = [this] {
      static_cast<Amounts&>(this->LOC) = Amounts{};
      this->LOC.PORC_INI = this->LOC.PORC_ACUM = this->LOC.PORC_EJEC = 0;
    };
  }

  void body(Report& report) {
    LOC.T = Amounts{};
    walk_.build();
    const std::size_t walked = walk_.walk(report, [this](Report& r) { return account(r); });
    if (walked > 0) report.print(layout_.detail(kTotalBand));
    walk_.finish(layout_);
  }

 private:
  ExportFigures account(Report& report) {
    const QPGMDRow& budget = S.QPGMD.buffer();
    LOC.VR_PGMD_T = budget.VALOR;
    for (std::size_t m = 1; m <= 12; ++m) LOC.VR_PGMD_ACUM += budget.VR_RUBRO[m];
    LOC.VR_PGMD_MES = budget.VR_RUBRO[month_];
    if (takeBalanceRow(S.QSAC, budget) == BalanceRow::Fresh) {
      const QSACRow& balance = S.QSAC.buffer();
      // The build left in the arrays only the months inside the period, as in the budget's.
      const Dim12 executed = executedByMonth(balance.VR_DEBITO, balance.VR_CREDITO);
      for (double month : executed) LOC.VR_SAC_ACUM += month;
      LOC.VR_SAC_MES = executed[month_];
    }
    LOC.VR_CUMPLIR = LOC.VR_PGMD_T - LOC.VR_SAC_ACUM;
    LOC.PORC_INI = percentOf(LOC.VR_SAC_ACUM, LOC.VR_PGMD_T);
    LOC.PORC_ACUM = percentOf(LOC.VR_SAC_ACUM, LOC.VR_PGMD_ACUM);
    LOC.PORC_EJEC = percentOf(LOC.VR_SAC_MES, LOC.VR_PGMD_MES);
    LOC.T.add(LOC);
    report.print(layout_.detail(kAccountBand));
    return {LOC.VR_PGMD_T,    LOC.PORC_INI,    LOC.VR_CUMPLIR,
            LOC.VR_PGMD_ACUM, LOC.VR_SAC_ACUM, LOC.PORC_ACUM,
            LOC.VR_PGMD_MES,  LOC.VR_SAC_MES,  LOC.PORC_EJEC};
  }

  std::size_t month_;  // the period's final month, 1 to 12
};

std::vector<std::string> accumulatedExport(const LibraryState&) {
  return {"Presupuesto Total",     "% Total",   "Por Cumplir",
          "Presupuesto Acumulado", "Real Acumulado", "% Acumulado",
          "Presupuesto Mes",       "Ejecutado Mes",  "% Mes"};
}

}  // namespace

void RptPGMDacm(LibraryState& state, FrameServices& services, ReportRun* run) {
  const std::optional<std::size_t> month = finalMonth(state);
  if (!month) {
    if (run != nullptr) run->outcome = FrameOutcome{};
    return;
  }
  runBudgetReport<Locals, Accumulated>(state, services, "RptPGMDacm", run, accumulatedLayout,
                                       accumulatedExport, *month);
}

}  // namespace brnx6
