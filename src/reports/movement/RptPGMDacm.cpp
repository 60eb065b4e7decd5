#include "reports/movement/RptPGMDacm.h"

#include <array>
#include <optional>
#include <string>

#include "reports/balance/report_sql.h"
#include "reports/movement/budget_report.h"
#include "runtime/money.h"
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
    addMoney(VR_PGMD_T, a.VR_PGMD_T);
    addMoney(VR_CUMPLIR, a.VR_CUMPLIR);
    addMoney(VR_PGMD_ACUM, a.VR_PGMD_ACUM);
    addMoney(VR_SAC_ACUM, a.VR_SAC_ACUM);
    addMoney(VR_PGMD_MES, a.VR_PGMD_MES);
    addMoney(VR_SAC_MES, a.VR_SAC_MES);
  }
};

// The report's variables, read by the layout's controls whenever a band prints.
struct Locals : BudgetLocals, Amounts {
  // The percentages stay outside Amounts so that they are never added up; a sum of percentages
  // would mean nothing in the total line.
  double PORC_INI = 0;   // VR_SAC_ACUM / VR_PGMD_T x 100
  double PORC_ACUM = 0;  // VR_SAC_ACUM / VR_PGMD_ACUM x 100
  double PORC_EJEC = 0;  // VR_SAC_MES / VR_PGMD_MES x 100
  // Kept as a separate member, so clearing the inherited row amounts leaves the totals alone.
  Amounts T;
};

namespace accumulated {

// The right edges of the nine columns: total budget, its share, still to execute; accumulated
// budget, executed, share; the final month's budget, executed, share.
constexpr std::array<Mils, 9> kRights = {3459, 4059, 5026, 5993, 6960, 7560, 8527, 9494, 10094};
constexpr Mils kAmount = 900;  // "(999,999,999,999.99)" in the amount font, and a little
constexpr Mils kShare = 540;   // "(99,999.99)%"
constexpr Mils widthOf(std::size_t column) {
  return column == 1 || column == 5 || column == 8 ? kShare : kAmount;
}

}  // namespace accumulated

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
  // Nine columns after the account, each amount "(999,999,999,999.99)" wide in the amount font;
  // the group headings centred over their three columns.
  using namespace accumulated;
  header
      .text("--------------------Total-------------------",
            {kRights[0] - kAmount, 948, kRights[2] - kRights[0] + kAmount, 0})
      .aligned(Align::Centre);
  header
      .text("-------------------Acumulado-------------------",
            {kRights[3] - kAmount, 948, kRights[5] - kRights[3] + kAmount, 0})
      .aligned(Align::Centre);
  header
      .text("---------------------Mensual---------------------",
            {kRights[6] - kAmount, 948, kRights[8] - kRights[6] + kAmount, 0})
      .aligned(Align::Centre);
  header.text("Cuenta", {42, 1125});
  const char* headings[] = {"Presupuesto", "%",         "Por Cumplir",
                            "Presupuesto", "Real",      "%",
                            "Presupuesto", "Ejecutado", "%"};
  for (std::size_t i = 0; i < 9; ++i) {
    headingAt(header, headings[i], kRights[i], widthOf(i), 1125);
  }

  Band& reference = rpt.addDetail(std::string(kBudgetReferenceBand), 396);
  budgetReferenceBand(reference, LOC, 35, {42, 31, 10080, 323}, "s108", {73, 52, 7896, 177});
  hiddenReferenceValues(reference, LOC);

  Band& account = rpt.addDetail(std::string(kAccountBand), 177);
  account.var(LOC.NOMCUENTA_2, "s40", {42, 0, 2450, 167});
  const auto amount = [&](Band& band, double& v, std::size_t column, Mils y) -> Control& {
    return amountAt(band, v, column == 1 || column == 5 || column == 8 ? "n(9.2)~%~" : "n(21.2)",
                    kRights[column], widthOf(column), y);
  };
  amount(account, LOC.VR_PGMD_T, 0, 0);
  amount(account, LOC.VR_CUMPLIR, 2, 0);
  amount(account, LOC.VR_PGMD_ACUM, 3, 0);
  amount(account, LOC.VR_PGMD_MES, 6, 0);
  amount(account, LOC.VR_SAC_MES, 7, 0);
  amount(account, LOC.PORC_EJEC, 8, 0);
  amount(account, LOC.VR_SAC_ACUM, 4, 0);
  amount(account, LOC.PORC_ACUM, 5, 0);
  amount(account, LOC.PORC_INI, 1, 0);
  account.var(LOC.CUENTA, "s16", {42, 177}).hide();
  account.var(LOC.DESCRIPCION, "s80", {42, 354}).hide();

  Band& total = rpt.addDetail(std::string(kTotalBand), 375);
  amount(total, LOC.T.VR_SAC_MES, 7, 125);
  amount(total, LOC.T.VR_PGMD_MES, 6, 125);
  amount(total, LOC.T.VR_CUMPLIR, 2, 125);
  amount(total, LOC.T.VR_PGMD_ACUM, 3, 125);
  amount(total, LOC.T.VR_PGMD_T, 0, 125);
  total.text(std::string(kGrandTotalText), {1417, 125, 990, 177}).numbered(60);
  amount(total, LOC.T.VR_SAC_ACUM, 4, 125);
}

// The final month of the "Periodo" criterion, 1 to 12; otherwise none, and the user has been told
// what was given.
std::optional<std::size_t> finalMonth(LibraryState& S) {
  std::optional<QCLRow> period;
  // A copy, not a reference: the search moves the criteria buffer, and the row that was current is
  // put back afterwards, whether or not a period was found.
  const QCLRow kept = S.QCL.buffer();
  for (std::size_t pos = 1; S.QCL.get(pos); ++pos) {
    if (sameName(S.QCL->CLASIFICA, "Periodo")) {
      period = S.QCL.buffer();
      break;
    }
  }
  S.QCL.buffer() = kept;
  // A period row whose CNS is 0 or less counts as no period chosen and gets the same message as a
  // missing row.
  if (!period || period->CNS <= 0) {
    showReportMessage(S, "Revise",
                      "Debe seleccionar el periodo: el acumulado se toma hasta su mes final, "
                      "de 01 a 12");
    return std::nullopt;
  }
  const std::string from(rtrim(period->DESDE)), to(rtrim(period->HASTA));
  // The month is what follows the four digits of the year: "202403" gives "03" and month 3, while
  // "202413" gives 13 and is refused below. A text of four characters or fewer is kept whole so
  // the message can quote it, and any length other than six yields month 0, which is refused too.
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
    // The cast limits the reset to the six inherited amounts; assigning a fresh Locals would also
    // wipe the totals and the fields of BudgetLocals. The member is written this->LOC because the
    // plain name is the constructor's parameter, which the lambda does not capture.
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
    for (std::size_t m = 1; m <= 12; ++m) addMoney(LOC.VR_PGMD_ACUM, budget.VR_RUBRO[m]);
    LOC.VR_PGMD_MES = budget.VR_RUBRO[month_];
    const BalanceRow found = takeBalanceRow(S.QSAC, budget);
    if (found == BalanceRow::Fresh) {
      const QSACRow& balance = S.QSAC.buffer();
      // The build left in the arrays only the months inside the period, as in the budget's.
      const Dim12 executed = executedByMonth(balance.VR_DEBITO, balance.VR_CREDITO);
      for (double month : executed) addMoney(LOC.VR_SAC_ACUM, month);
      LOC.VR_SAC_MES = executed[month_];
    }
    LOC.VR_CUMPLIR = moneyValue(LOC.VR_PGMD_T - LOC.VR_SAC_ACUM);
    LOC.PORC_INI = percentOf(LOC.VR_SAC_ACUM, LOC.VR_PGMD_T);
    LOC.PORC_ACUM = percentOf(LOC.VR_SAC_ACUM, LOC.VR_PGMD_ACUM);
    LOC.PORC_EJEC = percentOf(LOC.VR_SAC_MES, LOC.VR_PGMD_MES);
    LOC.T.add(LOC);
    // Its ledger moves over the period what "Real Acumulado" says.
    report.print(
        layout_.detail(kAccountBand),
        executedMeaning(walk_.frame(), budget, found, S.QSAC->VR_DEBITO, S.QSAC->VR_CREDITO));
    return {LOC.VR_PGMD_T, LOC.PORC_INI,    LOC.VR_CUMPLIR, LOC.VR_PGMD_ACUM, LOC.VR_SAC_ACUM,
            LOC.PORC_ACUM, LOC.VR_PGMD_MES, LOC.VR_SAC_MES, LOC.PORC_EJEC};
  }

  std::size_t month_;  // the period's final month, 1 to 12
};

std::vector<std::string> accumulatedExport(const LibraryState&) {
  return {"Presupuesto Total",     "% Total",        "Por Cumplir",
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
