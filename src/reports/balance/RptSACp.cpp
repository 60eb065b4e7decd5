#include "reports/balance/RptSACp.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "reports/balance/figures.h"
#include "reports/balance/trial_balance_set.h"
#include "runtime/text.h"
#include "shell/sqlutil.h"

namespace brnx6 {
namespace {

constexpr std::string_view kTitle = "Balance de Prueba";
constexpr std::string_view kTotalText = "Total General ... ";

// The report's variables, read by the layout's controls whenever a band prints.
struct Locals {
  CString<181> DSC_RMPTO;
  double SALDOINIRPT = 0;
  double DEBITOSRPT = 0;
  double CREDITOSRPT = 0;
  double SALDORPT = 0;
  CString<81> NOMCUENTA;
  CString<17> CUENTA;
  CString<81> DESCRIPCION;
  double SALDOINICUE = 0;
  double DEBITOSCUE = 0;
  double CREDITOSCUE = 0;
  double SALDOCUE = 0;
  double TOTALSACI = 0;
  double TOTALD = 0;
  double TOTALC = 0;
  double TOTALSACF = 0;
};

constexpr std::string_view kReferenceBand = "Referencia";
constexpr std::string_view kPostingBand = "Cuenta";
constexpr std::string_view kSummaryBand = "Cuenta resumen";
constexpr std::string_view kTotalBand = "Total General";

const Font kAmounts{"Arial", 8};
const Font kTotals{"Arial", 8, true};

// The amounts of a line: opening balance, debits, credits and closing balance, in their columns.
void amounts(Band& band, Mils y, double& opening, double& debits, double& credits, double& closing,
             Mils closingX, const Font& font) {
  band.var(opening, "n(18.2)", {3573, y}).withFont(font);
  band.var(debits, "n18.2", {4635, y}).withFont(font);
  band.var(credits, "n18.2", {5740, y}).withFont(font);
  band.var(closing, "n(18.2)", {closingX, y}).withFont(font);
}

// Built in place: the frame keeps the page header band to give the logo its file.
void trialBalanceLayout(Layout& rpt, ReportFrame& frame, Locals& LOC) {
  rpt.paper = kLetter;
  rpt.area = {219, 1219, 8260, 9156};
  rpt.font = Font{"Tahoma", 8};

  Band& header = rpt.setHeader({219, 125, 8240, 1073});
  frame.commonHeader(header);
  header.text("Cuenta", {42, 896});
  header.text("Saldo Inicial", {3854, 896});
  header.text("Débitos", {5229, 896});
  header.text("Créditos", {6250, 896});
  header.text("Saldo Final", {7167, 896});

  Band& reference = rpt.addDetail(std::string(kReferenceBand), 396);
  // A box 7885 wide would end at 7927, through the last digit and ")" of the closing balance,
  // whose picture ends at 7945.
  reference.box({42, 31, 7916, 323});
  reference.var(LOC.DSC_RMPTO, "s125", {73, 52, 7823});
  amounts(reference, 177, LOC.SALDOINIRPT, LOC.DEBITOSRPT, LOC.CREDITOSRPT, LOC.SALDORPT, 6833,
          kAmounts);

  Band& posting = rpt.addDetail(std::string(kPostingBand), 177);
  posting.var(LOC.NOMCUENTA, "s55", {42, 0, 3479});
  amounts(posting, 0, LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE, 6844,
          kAmounts);
  posting.var(LOC.CUENTA, "s16", {42, 177}).hide();
  posting.var(LOC.DESCRIPCION, "s80", {42, 354, 3854}).hide();

  Band& summary = rpt.addDetail(std::string(kSummaryBand), 188);
  summary.var(LOC.NOMCUENTA, "s55", {42, 31, 3479});
  amounts(summary, 31, LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE, 6833,
          kAmounts);

  Band& total = rpt.addDetail(std::string(kTotalBand), 375);
  total.text(std::string(kTotalText), {2396, 125, 990}).withFont(Font{"Tahoma", 8, true});
  amounts(total, 125, LOC.TOTALSACI, LOC.TOTALD, LOC.TOTALC, LOC.TOTALSACF, 6833, kTotals);
}

// The columns of the preview's export and its options.
std::string rebuildExport(ReportFrame& frame) {
  struct Column {
    const char* name;
    const char* picture;
  };
  static constexpr Column kColumns[] = {
      {"Clasificador", "@s180"}, {"Saldo Inicial", "@n(21.2)"}, {"Debitos", "@n21.2"},
      {"Creditos", "@n21.2"},    {"Saldo Final", "@n(21.2)"},   {"Cuenta", "@S20"},
      {"Descripción", "@S60"},   {"Saldo Inicial", "@n(21.2)"}, {"Debitos", "@n21.2"},
      {"Creditos", "@n21.2"},    {"Saldo Final", "@n(21.2)"},
  };
  frame.QHL.free();
  std::int16_t id = 0;
  for (const Column& c : kColumns) {
    frame.QHL.clear();
    frame.QHL->ID = ++id;
    frame.QHL->NOMBRE = c.name;
    frame.QHL->LONGITUD = 100;
    frame.QHL->PICT = c.picture;
    frame.QHL.add();
  }
  setExportOptions(frame.FIELDPAR, {"1,2,3,4,5,6,7,8,9,10,11,", ";", "Spanish", "", "1", "", "11",
                                    "HTML|EXCEL|WORD|ASCII|XML|", "REPORT"});
  return std::string(kTitle);
}

// The code length of the level a "Nivel" criterion names, when one is active; NVL is read by the
// level number. A level NVL does not hold gives a length of 0, so no account line prints while
// the totals still count every account.
std::optional<std::size_t> levelLimit(LibraryState& state) {
  Queue<QCLRow>& QCL = state.QCL;
  const QCLRow kept = QCL.buffer();
  std::optional<QCLRow> nivel;
  for (std::size_t pos = 1; QCL.get(pos); ++pos) {
    if (sameName(QCL->CAMPO, "NIVEL")) {
      nivel = QCL.buffer();
      break;
    }
  }
  QCL.buffer() = kept;
  if (!nivel || nivel->CNS <= 0) return std::nullopt;

  SqlConnection& db = *state.accounting;
  const long long level = toLong(nivel->DESDE);
  const std::string statement =
      "SELECT NVL.LONGITUD FROM NVL WHERE NVL.NIVEL = " + std::to_string(level);
  std::size_t length = 0;
  if (!db.execute(statement)) {
    state.ui->setClipboard(statement);
    Message m;
    m.text = db.lastError() + " " + statement;
    m.icon = Icon::Hand;
    state.ui->message(m);
    return 0;
  }
  if (db.next()) length = static_cast<std::size_t>(std::max(0LL, toLong(db.column(1))));
  db.finish();
  return length;
}

class TrialBalance {
 public:
  TrialBalance(LibraryState& state, ReportFrame& frame, Layout& layout, Locals& LOC)
      : S(state),
        frame_(frame),
        LOC(LOC),
        reference_(layout.detail(kReferenceBand)),
        posting_(layout.detail(kPostingBand)),
        summary_(layout.detail(kSummaryBand)),
        total_(layout.detail(kTotalBand)) {}

  void body(Report& report) {
    if (frame_.toTextFile()) {
      TextLine heading;
      for (std::string_view h : {"Comprobante", "Docto", "Fecha", "Ref1", "Ref2", "Detalle",
                                 "Saldo Inicial", "Débitos", "Créditos", "Saldo Final"}) {
        heading.text(h);
      }
      frame_.writeLine(heading);
    }
    frame_.freeWorkingSets();
    LOC.TOTALSACI = LOC.TOTALD = LOC.TOTALC = LOC.TOTALSACF = 0;
    frame_.showLoading();
    buildTrialBalanceSet(S);
    limit_ = levelLimit(S);
    walk(report);
    grandTotal(report);
    frame_.freeWorkingSets();
  }

 private:
  void walk(Report& report) {
    Queue<QSACRow>& QSAC = S.QSAC;
    const std::size_t rows = QSAC.records();
    WalkProgress progress = frame_.walk(rows, false);
    for (std::size_t pos = 1; pos <= rows; ++pos) {
      QSAC.get(pos);
      progress.row(QSAC->CUENTA);
      const QSACRow& row = QSAC.buffer();
      if (S.GLO.IMP_CEROS == 0 && wholeUnits(row.SALDOINICIAL) == 0 &&
          wholeUnits(row.DEBITOS) == 0 && wholeUnits(row.CREDITOS) == 0) {
        continue;
      }
      LOC.DSC_RMPTO.clear();
      LOC.SALDOINIRPT = LOC.DEBITOSRPT = LOC.CREDITOSRPT = LOC.SALDORPT = 0;
      referenceHeader(report, row.RMPTO.str());

      LOC.NOMCUENTA = std::string(rtrim(row.CUENTA.str())) + " " + row.NOMCUENTA.str();
      LOC.CUENTA = row.CUENTA.str();
      LOC.DESCRIPCION = row.NOMCUENTA.str();
      LOC.SALDOINICUE = row.SALDOINICIAL;
      LOC.DEBITOSCUE = row.DEBITOS;
      LOC.CREDITOSCUE = row.CREDITOS;
      LOC.SALDOCUE = cents(LOC.SALDOINICUE + LOC.DEBITOSCUE - LOC.CREDITOSCUE);

      const bool posting = row.TIPO_CUE == "D";
      if (posting) {
        LOC.TOTALSACI += LOC.SALDOINICUE;
        LOC.TOTALD += LOC.DEBITOSCUE;
        LOC.TOTALC += LOC.CREDITOSCUE;
        LOC.TOTALSACF += LOC.SALDOCUE;
      }
      if (limit_ && utf8Length(rtrim(row.CUENTA.str())) > *limit_) continue;

      report.print(posting ? posting_ : summary_);
      frame_.writeLine(TextLine()
                           .empty(5)
                           .text(LOC.NOMCUENTA)
                           .number(LOC.SALDOINICUE)
                           .number(LOC.DEBITOSCUE)
                           .number(LOC.CREDITOSCUE)
                           .number(LOC.SALDOCUE));
      accountExportRow();
    }
  }

  // The reference header of a break key, the first time one of its accounts prints.
  void referenceHeader(Report& report, const std::string& key) {
    Queue<QREFRow>& QREF = S.QREF;
    QREF.clear();
    QREF->RMPTO = key;
    if (!QREF.find<&QREFRow::RMPTO>() || trim(key).empty() || QREF->ESTADO == "1") return;
    LOC.DSC_RMPTO = QREF->DSC_RMPTO.str();
    LOC.SALDOINIRPT = QREF->SALDOINICIAL;
    LOC.DEBITOSRPT = QREF->DEBITOS;
    LOC.CREDITOSRPT = QREF->CREDITOS;
    LOC.SALDORPT = LOC.SALDOINIRPT + LOC.DEBITOSRPT - LOC.CREDITOSRPT;
    report.print(reference_);
    frame_.writeLine(TextLine()
                         .empty(5)
                         .text(LOC.DSC_RMPTO)
                         .number(LOC.SALDOINIRPT)
                         .number(LOC.DEBITOSRPT)
                         .number(LOC.CREDITOSRPT)
                         .number(LOC.SALDORPT));
    QREF->ESTADO = "1";
    QREF.put();
  }

  void grandTotal(Report& report) {
    double& D = LOC.TOTALD;
    double& C = LOC.TOTALC;
    if (!settleGrandTotals(LOC.TOTALSACI, D, C, LOC.TOTALSACF)) return;
    report.print(total_);
    frame_.writeLine(TextLine()
                         .empty(5)
                         .text(kTotalText)
                         .number(LOC.TOTALSACI)
                         .number(D)
                         .number(C)
                         .number(LOC.TOTALSACF));
    totalExportRow();
  }

  // The export row of a printed account: the reference columns C1 to C5 (filled on the first
  // account after a reference header, blank or 0 on the others), the account C6 and C7 and its
  // amounts C8 to C11.
  void accountExportRow() {
    Queue<QDATRow>& QDAT = frame_.QDAT;
    QDAT.clear();
    QDAT->C[1] = LOC.DSC_RMPTO.str();
    QDAT->C[2] = plainNumber(LOC.SALDOINIRPT);
    QDAT->C[3] = plainNumber(LOC.DEBITOSRPT);
    QDAT->C[4] = plainNumber(LOC.CREDITOSRPT);
    QDAT->C[5] = plainNumber(LOC.SALDORPT);
    QDAT->C[6] = LOC.CUENTA.str();
    QDAT->C[7] = LOC.DESCRIPCION.str();
    amountColumns(LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE);
    QDAT.add();
  }

  // The export row of the grand total: its text in the description column and the four totals
  // in the account's amount columns.
  void totalExportRow() {
    Queue<QDATRow>& QDAT = frame_.QDAT;
    QDAT.clear();
    QDAT->C[7] = rtrim(kTotalText);
    amountColumns(LOC.TOTALSACI, LOC.TOTALD, LOC.TOTALC, LOC.TOTALSACF);
    QDAT.add();
  }

  void amountColumns(double opening, double debits, double credits, double closing) {
    Queue<QDATRow>& QDAT = frame_.QDAT;
    QDAT->C[8] = plainNumber(opening);
    QDAT->C[9] = plainNumber(debits);
    QDAT->C[10] = plainNumber(credits);
    QDAT->C[11] = plainNumber(closing);
  }

  LibraryState& S;
  ReportFrame& frame_;
  Locals& LOC;
  const Band& reference_;
  const Band& posting_;
  const Band& summary_;
  const Band& total_;
  std::optional<std::size_t> limit_;
};

}  // namespace

void RptSACp(LibraryState& state, FrameServices& services, ReportRun* run) {
  ReportFrame frame(state, services, "RptSACp");
  if (!frame.start()) return frame.tell(run);
  Locals LOC;
  Layout layout;
  trialBalanceLayout(layout, frame, LOC);
  frame.onExport([&frame] { return rebuildExport(frame); });
  TrialBalance report(state, frame, layout, LOC);
  frame.run(
      layout, [&report](Report& r) { report.body(r); }, run);
}

}  // namespace brnx6
