#include "reports/balance/RptSacPRO.h"

#include <cstring>
#include <string>

#include "engine/dispatcher.h"
#include "reports/balance/balance_bands.h"
#include "reports/balance/ledger_lines.h"
#include "reports/frame/book.h"
#include "reports/frame/print_once.h"
#include "runtime/money.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

constexpr std::string_view kTitle = "Saldos por Tercero";

constexpr std::string_view kReferenceBand = "Referencia";
constexpr std::string_view kAccountBand = "Cuenta";
constexpr std::string_view kThirdPartyBand = "Tercero";
constexpr std::string_view kMovementBand = "Movimiento";
constexpr std::string_view kTotalBand = "Total General";

// The report's variables, read by the layout's controls whenever a band prints.
struct Locals : ReferenceTotals, GrandTotals, AccountFigures, MovementAmounts {
  CString<31> CUENTA;  // the whole code, for the export
  CString<61> DESCRIPCION;
  CString<21> IDTERCERO;
  CString<81> RAZONSOCIAL;
  // The third party's own figures; the account's are the variables ending in CUE.
  double SALDOINICIAL = 0;
  double DEBITOS = 0;
  double CREDITOS = 0;
  double SALDO = 0;
  // The movement as the export takes it.
  CString<21> CBTE;
  CString<21> DOCTO;
  CString<21> REF1;
  CString<21> REF2;
  CString<61> DETALLE;
  // 0 stands for no date, and the export then leaves its column empty.
  Date FECHA = 0;
};

// Built in place: the frame keeps the page header band to give the logo its file.
void thirdPartyLayout(Layout& rpt, ReportFrame& frame, Locals& LOC, QPRO2Row& QPRO2,
                      QMCHRow& QMCH) {
  rpt.paper = kLetter;
  rpt.area = {219, 1208, 8021, 9177};
  rpt.font = Font{"Tahoma", 8};

  Band& header = rpt.setHeader({219, 125, 7958, 1073});
  CommonHeader places;
  places.title = {3396, 271};
  frame.commonHeader(header, places);
  ledgerHeadings(header, 1354);

  Band& reference = rpt.addDetail(std::string(kReferenceBand), 396);
  referenceBand(reference, LOC);

  Band& account = rpt.addDetail(std::string(kAccountBand), 135);
  account.var(LOC.NOMCUENTA, "s55", {42, -21, 3510});
  amountColumns(account, -31, LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE, 6844);
  account.var(LOC.CUENTA, "s30", {42, 135}).hide();
  account.var(LOC.DESCRIPCION, "s60", {42, 135}).hide();

  Band& party = rpt.addDetail(std::string(kThirdPartyBand), 219);
  party.var(QPRO2.IDTERCERO, "s14", {42, 63});
  party.var(QPRO2.RAZONSOCIAL, "s40", {948, 63, 2563});
  amountColumns(party, 63, LOC.SALDOINICIAL, LOC.DEBITOS, LOC.CREDITOS, LOC.SALDO, 6833);
  party.var(LOC.IDTERCERO, "s20", {42, 219}).hide();
  party.var(LOC.RAZONSOCIAL, "s80", {948, 219}).hide();

  Band& movement = rpt.addDetail(std::string(kMovementBand), 135);
  movementControls(movement, QMCH, LOC, 1368);
  movement.var(LOC.CBTE, "s20", {42, 135}).hide();
  movement.var(LOC.DOCTO, "s20", {563, 135}).hide();
  movement.var(LOC.FECHA, "d6.", {1240, 135}).hide();
  movement.var(LOC.REF1, "s20", {1865, 135}).hide();
  movement.var(LOC.REF2, "s20", {2510, 135}).hide();
  movement.var(LOC.DETALLE, "s60", {3156, 135}).hide();

  Band& total = rpt.addDetail(std::string(kTotalBand), 375);
  grandTotalBand(total, LOC);
}

// The columns of the preview's export and its options. The account column holds the whole code.
std::string rebuildExport(ReportFrame& frame) {
  // The order here is the order of C[1] to C[18] in exportRow; a column moved in one place has to
  // move in the other.
  setExportColumns(frame.QHL, {{"Tercero", "@s20"},
                               {"Razon Social", "@s60"},
                               {"Saldo Inicial", "@n(21.2)"},
                               {"Debitos", "@n21.2"},
                               {"Creditos", "@n21.2"},
                               {"Saldo Final", "@n(21.2)"},
                               {"Cuenta", "@s30"},
                               {"Descripción", "@s60"},
                               {"Saldo Inicial", "@n(21.2)"},
                               {"Debitos", "@n21.2"},
                               {"Creditos", "@n21.2"},
                               {"Saldo Final", "@n(21.2)"},
                               {"Comprobante", "@s20"},
                               {"Documento", "@s20"},
                               {"Fecha", "@d6."},
                               {"Referencia1", "@s20"},
                               {"Referencia2", "@s20"},
                               {"Detalle", "@s20"}});
  // The column list and the count of 18 both follow the eighteen headings above, so adding a
  // heading changes them too.
  setExportOptions(frame.FIELDPAR, {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,", ";", "Spanish",
                                    "", "1", "", "18", "HTML|EXCEL|WORD|ASCII|XML|", "REPORT"});
  return std::string(kTitle);
}

// A figure's plain text, kept for as long as the figure stays the same.
class ShownNumber {
 public:
  const std::string& of(double value) {
    // Compared bit for bit: 0 and -0, equal as numbers, may read differently.
    if (!taken_ || std::memcmp(&value, &value_, sizeof value) != 0) {
      text_ = plainNumber(value);
      value_ = value;
      taken_ = true;
    }
    return text_;
  }

 private:
  bool taken_ = false;
  double value_ = 0;
  std::string text_;
};

constexpr std::size_t kExportFigures = 8;

class ThirdPartyBalances {
 public:
  ThirdPartyBalances(LibraryState& state, ReportFrame& frame, Layout& layout, Locals& LOC)
      : S(state),
        frame_(frame),
        LOC(LOC),
        reference_(layout.detail(kReferenceBand)),
        account_(layout.detail(kAccountBand)),
        party_(layout.detail(kThirdPartyBand)),
        movement_(layout.detail(kMovementBand)),
        total_(layout.detail(kTotalBand)) {}

  void body(Report& report) {
    if (frame_.toTextFile()) frame_.writeLine(ledgerHeadingLine(false));
    frame_.freeWorkingSets();
    LOC.clearTotals();
    frame_.showLoading();
    exports_ = frame_.mayExport();
    CrearQSAC(S);
    if (S.GLO.TIP_INF == "1") {
      summaryWalk(report);
    } else {
      detailedWalk(report);
    }
    grandTotal(report);
    frame_.freeWorkingSets();
    S.QPRO2.free();
  }

 private:
  // The header of a break key, once, before its first third party; a blank key has none.
  void referenceHeader(Report& report, const std::string& key) {
    // With ReferenceZeros::Print a key whose four amounts are 0 still prints and is marked. When
    // the answer is false nothing prints, and the reference variables may hold just the cleared
    // values of this row.
    if (!takeReferenceHeader(S.QREF, key, LOC, ReferenceZeros::Print)) return;
    report.print(reference_);
    frame_.writeLine(figuresLine({LOC.DSC_RMPTO}, LOC.SALDOINIRPT, LOC.DEBITOSRPT, LOC.CREDITOSRPT,
                                 LOC.SALDORPT));
  }

  // The third party's header, once per break key, counted in the grand totals when it prints.
  void thirdPartyHeader(Report& report, const std::string& key) {
    // Under the third party of the line before, its header printed then or is not in the set.
    if (partyLookup_.repeats({LOC.IDTERCERO.str(), key})) return;
    Queue<QPRO2Row>& QPRO2 = S.QPRO2;
    QPRO2.clear();
    QPRO2->IDTERCERO = LOC.IDTERCERO.str();
    QPRO2->RMPTO = key;
    printOnce<&QPRO2Row::IDTERCERO, &QPRO2Row::RMPTO>(QPRO2, [&](QPRO2Row& p) {
      LOC.SALDOINICIAL = p.SALDOINICIAL;
      LOC.DEBITOS = p.DEBITOS;
      LOC.CREDITOS = p.CREDITOS;
      LOC.SALDO = moneyValue(LOC.SALDOINICIAL + LOC.DEBITOS - LOC.CREDITOS);
      LOC.RAZONSOCIAL = std::string(rtrim(p.RAZONSOCIAL.str()));
      report.print(party_, accountMeaning(frame_.title(), {}, p.IDTERCERO.str(), LOC.SALDOINICIAL,
                                          LOC.DEBITOS, LOC.CREDITOS, LOC.SALDO));
      frame_.writeLine(figuresLine({codeAndName(p.IDTERCERO, p.RAZONSOCIAL, " - ")},
                                   LOC.SALDOINICIAL, LOC.DEBITOS, LOC.CREDITOS, LOC.SALDO));
      LOC.count(LOC.SALDOINICIAL, LOC.DEBITOS, LOC.CREDITOS, LOC.SALDO);
    });
  }

  // The account line from the current QPRO row.
  void accountLine(Report& report) {
    const QPRORow& row = S.QPRO.buffer();
    LOC.takeAccount(row.CUENTA, row.NOMCUENTA, row.SALDOINICIAL, row.DEBITOS, row.CREDITOS, " - ");
    LOC.CUENTA = std::string(rtrim(row.CUENTA.str()));
    LOC.DESCRIPCION = std::string(rtrim(row.NOMCUENTA.str()));
    report.print(account_,
                 accountMeaning(frame_.title(), row.CUENTA.str(), row.IDTERCERO.str(),
                                LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE, LOC.SALDOCUE));
    frame_.writeLine(figuresLine({LOC.NOMCUENTA}, LOC.SALDOINICUE, LOC.DEBITOSCUE, LOC.CREDITOSCUE,
                                 LOC.SALDOCUE));
  }

  void summaryWalk(Report& report) {
    Queue<QPRORow>& QPRO = S.QPRO;
    // The sort keeps the lines of a key, and of a party within it, next to each other. Without it
    // a header would still print once, but lines of other parties could come between it and its
    // own.
    QPRO.sort<&QPRORow::RMPTO, &QPRORow::IDTERCERO, &QPRORow::CUENTA>();
    const std::size_t rows = QPRO.records();
    WalkProgress progress = frame_.walk(rows, false);
    // Queue positions start at 1. The headers look up QREF and QPRO2, not QPRO, so the row fetched
    // here is still current when accountLine reads it.
    for (std::size_t pos = 1; pos <= rows; ++pos) {
      QPRO.get(pos);
      progress.row(rtrim(QPRO->IDTERCERO.str()));
      LOC.clearReference();
      LOC.IDTERCERO = std::string(rtrim(QPRO->IDTERCERO.str()));
      const std::string key = QPRO->RMPTO.str();
      referenceHeader(report, key);
      thirdPartyHeader(report, key);
      accountLine(report);
      // The summary form sets no movement variables, so columns 13 to 18 of its export stay empty.
      exportRow();
    }
  }

  void detailedWalk(Report& report) {
    Queue<QMCHRow>& QMCH = S.QMCH;
    QMCH.sort<&QMCHRow::RMPTO, &QMCHRow::IDTERCERO, &QMCHRow::CUENTA, &QMCHRow::FECHACTABLE,
              &QMCHRow::COMPROBANTE, &QMCHRow::DOCUMENTO>();
    const std::size_t rows = QMCH.records();
    WalkProgress progress = frame_.walk(rows, false);
    partyLookup_.forget();
    accountLookup_.forget();
    const MovementLines lines(QMCH, false);
    lines_ = &lines;
    ReportFrame::LinesAheadScope ahead(frame_);
    for (std::size_t pos = 1; pos <= rows; ++pos) {
      QMCH.get(pos);
      progress.row(QMCH->IDTERCERO);
      if (trim(QMCH->IDTERCERO.str()).empty()) continue;
      LOC.clearReference();
      LOC.clearMovement();
      LOC.NOMCUENTA.clear();
      LOC.IDTERCERO = QMCH->IDTERCERO.str();
      const std::string key = QMCH->RMPTO.str();
      referenceHeader(report, key);
      thirdPartyHeader(report, key);
      accountHeader(report);
      movementLine(report);
    }
    ahead.end();
    lines_ = nullptr;
  }

  // The account's line with the party's balances in it, before its first movement.
  void accountHeader(Report& report) {
    Queue<QPRORow>& QPRO = S.QPRO;
    const QMCHRow& line = S.QMCH.buffer();
    // Under the account of the line before, its line printed then or is not in the set.
    if (accountLookup_.repeats({line.CUENTA.str(), LOC.IDTERCERO.str(), line.RMPTO.str()})) return;
    QPRO.clear();
    QPRO->CUENTA = line.CUENTA;
    QPRO->IDTERCERO = LOC.IDTERCERO.str();
    QPRO->RMPTO = line.RMPTO;
    printOnce<&QPRORow::CUENTA, &QPRORow::IDTERCERO, &QPRORow::RMPTO>(QPRO, [&](QPRORow& p) {
      LOC.RAZONSOCIAL = std::string(rtrim(p.RAZONSOCIAL.str()));
      accountLine(report);
    });
  }

  void movementLine(Report& report) {
    const QMCHRow& line = S.QMCH.buffer();
    if (isPlaceholder(line)) return;
    LOC.takeMovement(line);
    LOC.CBTE = line.COMPROBANTE.str();
    LOC.DOCTO = line.DOCUMENTO.str();
    LOC.FECHA = line.FECHACTABLE;
    LOC.REF1 = line.REFERENCIA1.str();
    LOC.REF2 = line.REFERENCIA2.str();
    LOC.DETALLE = line.DETALLE.str();
    report.print(movement_);
    frame_.writeLine(*lines_, S.QMCH.pointer());
    exportRow();
  }

  // A row of the export with what the variables hold now: the third party, the account and the
  // movement.
  void exportRow() {
    if (!exports_) return;
    Queue<QDATRow>& QDAT = frame_.QDAT;
    QDAT.clear();
    QDAT->C[1] = LOC.IDTERCERO.str();
    QDAT->C[2] = LOC.RAZONSOCIAL.str();
    QDAT->C[3] = shown_[0].of(LOC.SALDOINICIAL);
    QDAT->C[4] = shown_[1].of(LOC.DEBITOS);
    QDAT->C[5] = shown_[2].of(LOC.CREDITOS);
    QDAT->C[6] = shown_[3].of(LOC.SALDO);
    QDAT->C[7] = LOC.CUENTA.str();
    QDAT->C[8] = LOC.DESCRIPCION.str();
    QDAT->C[9] = shown_[4].of(LOC.SALDOINICUE);
    QDAT->C[10] = shown_[5].of(LOC.DEBITOSCUE);
    QDAT->C[11] = shown_[6].of(LOC.CREDITOSCUE);
    QDAT->C[12] = shown_[7].of(LOC.SALDOCUE);
    QDAT->C[13] = LOC.CBTE.str();
    QDAT->C[14] = LOC.DOCTO.str();
    if (LOC.FECHA != 0) QDAT->C[15] = plainNumber(LOC.FECHA);
    QDAT->C[16] = LOC.REF1.str();
    QDAT->C[17] = LOC.REF2.str();
    QDAT->C[18] = LOC.DETALLE.str();
    QDAT.add();
  }

  // The sum of the printed third party headers, as it stands.
  void grandTotal(Report& report) {
    // The four are tested one by one: opening 0, debits 50, credits 50 and closing 0 still print a
    // total. Parties whose amounts cancel out in all four leave it out.
    if (LOC.TOTALSACI == 0 && LOC.TOTALD == 0 && LOC.TOTALC == 0 && LOC.TOTALSACF == 0) return;
    report.print(total_);
    frame_.writeLine(
        figuresLine({kGrandTotalText}, LOC.TOTALSACI, LOC.TOTALD, LOC.TOTALC, LOC.TOTALSACF));
  }

  LibraryState& S;
  ReportFrame& frame_;
  Locals& LOC;
  const Band& reference_;
  const Band& account_;
  const Band& party_;
  const Band& movement_;
  const Band& total_;
  LastLookup partyLookup_;
  LastLookup accountLookup_;
  const MovementLines* lines_ = nullptr;  // the text lines of the walk's movements
  bool exports_ = true;  // whether the export's rows may be taken (ReportFrame::mayExport)
  // The export's figures as texts, taken again only when a figure changes: the eight stay the
  // same over an account's movements.
  ShownNumber shown_[kExportFigures];
};

}  // namespace

void RptSacPRO(LibraryState& state, FrameServices& services, ReportRun* run) {
  runBook<Locals, ThirdPartyBalances>(
      state, services, run, "RptSacPRO",
      [&](Layout& layout, ReportFrame& frame, Locals& LOC) {
        thirdPartyLayout(layout, frame, LOC, state.QPRO2.buffer(), state.QMCH.buffer());
        // A third party heads its accounts; in the detailed form an account heads its
        // movements, in the summary form it is the line.
        layout.detail(kThirdPartyBand).keepWithNext = true;
        layout.detail(kAccountBand).keepWithNext = state.GLO.TIP_INF != "1";
      },
      [](ReportFrame& frame) { frame.onExport([&frame] { return rebuildExport(frame); }); });
}

}  // namespace brnx6
