/*
 * Prints the withholding movements grouped by third party, in a detailed or a summary form, and
 * collects the export rows of the detailed one. RptRetPRO binds the bands to one Locals object, so
 * a walk decides what prints by assigning fields before it calls report.print. The detailed walk
 * goes through the movement queue and looks up the party and account totals in their own queues,
 * while the summary walk goes through the party queue. In both forms the grand totals grow from
 * the party rows, through takeParty. Figures set by a header stay in Locals for the export rows of
 * the lines below it.
 */
#include "reports/movement/RptRetPRO.h"

#include "reports/movement/withholdings.h"
#include "runtime/picture.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

constexpr std::string_view kTitle = "Retenciones por Tercero";

// The account's totals need fields apart from DEBITOS, CREDITOS and BASE, which hold the party's.
// Both sets go out on the same export row, so an account header that wrote into the party's fields
// would spoil columns 5, 6 and 19 of its lines.
struct Locals : WithholdingLocals {
  double DEBITOSCUE_2 = 0;  // the account header's totals
  double CREDITOSCUE_2 = 0;
  double BASECUE_2 = 0;
  CString<101> RAZONSOCIAL;  // the summary line's party name, "Sin tercero" for the lines without
  // The movement line as it prints.
  CString<21> COMPROBANTE;
  CString<21> DOCUMENTO;
  Date FECHACTABLE = 0;
  CString<21> REFERENCIA1;
  CString<21> REFERENCIA2;
  double VALORBASE = 0;
  double PORCENTAJE = 0;
};

// Runs once, before the walks: the bands refer to the variables themselves and read them at each
// print, so LOC and QPRO must outlive the layout.
void thirdPartyLayout(Layout& rpt, ReportFrame& frame, Locals& LOC, QPRORow& QPRO) {
  withholdingPage(rpt, frame, 9208, 2823, 6740);
  referenceHeaderBand(rpt, LOC);
  Band& account = rpt.addDetail(std::string(kAccountBand), 156);
  account.var(LOC.NOMCUENTA, "s60", {42, 0, 3813, 177});
  account.var(LOC.DEBITOSCUE_2, "n18.2", {3885, 10}).withFont(kMovementAmounts);
  account.var(LOC.CREDITOSCUE_2, "n18.2", {kCreditX, 0}).withFont(kMovementAmounts);
  account.var(LOC.BASECUE_2, std::string(kBasePicture), {kBaseX, 0}).withFont(kMovementAmounts);
  captionBand(rpt, kThirdPartyBand, 198, LOC.TERCERO, "s55", {42, 63, 3500, 167}, LOC.DEBITOS,
              LOC.CREDITOS, LOC.BASE, 63);
  Band& summary = rpt.addDetail(std::string(kSummaryBand), 115);
  // The code is read straight from the party queue's buffer, so QPRO has to be that buffer and not
  // a copy, and the row to print must still be in it when this band prints.
  summary.var(QPRO.IDTERCERO, "s16", {42, -21});
  summary.var(LOC.RAZONSOCIAL, "s40", {1146, -21, 2573, 177});
  summary.var(LOC.DEBITOS, "n18.2", {kDebitX, -21}).withFont(kMovementAmounts);
  summary.var(LOC.CREDITOS, "n18.2", {kCreditX, -21}).withFont(kMovementAmounts);
  summary.var(LOC.BASE, std::string(kBasePicture), {kBaseX, -21}).withFont(kMovementAmounts);
  withholdingLineBand(rpt, LOC,
                      {LOC.COMPROBANTE, LOC.DOCUMENTO, LOC.FECHACTABLE, "d6.", LOC.REFERENCIA1,
                       LOC.REFERENCIA2, 2823, LOC.VALORBASE, LOC.PORCENTAJE});
  withholdingTotalBand(rpt, LOC);
}

// The columns of the preview's export and its options.
std::string rebuildExport(ReportFrame& frame) {
  // The position of a heading is the index that exportRow writes: the nineteenth, "BASE TERCERO",
  // heads C[19], which takes L.BASE. A new column therefore needs a heading here, its number in
  // the list and the count "22" in the options below, and an assignment in exportRow, all at the
  // same position.
  setExportColumns(frame.QHL, {
                                  {"Clasificador", "@S180"},
                                  {"Debitos", "@n21.2"},
                                  {"Creditos", "@n21.2"},
                                  {"Tercero", "@s80"},
                                  {"Debitos", "@n21.2"},
                                  {"Creditos", "@n21.2"},
                                  {"Cuenta", "@s80"},
                                  {"Debitos", "@n21.2"},
                                  {"Creditos", "@n21.2"},
                                  {"COMPROBANTE", "@S20"},
                                  {"DOCUMENTO", "@S20"},
                                  {"FECHA", "@d6."},
                                  {"REFERENCIA1", "@S20"},
                                  {"REFERENCIA2", "@S20"},
                                  {"DEBITOS", "@n21.2"},
                                  {"CREDITOS", "@n21.2"},
                                  {"VALORBASE", "@n21.2"},
                                  {"PORCENTAJE", "@n21.3"},
                                  // After the columns callers know: the bases of the party and
                                  // of the account above the line, and the line's concept.
                                  {"BASE TERCERO", "@n21.2"},
                                  {"BASE CUENTA", "@n21.2"},
                                  {"CONCEPTO", "@s4"},
                                  {"NOMBRE CONCEPTO", "@s60"},
                              });
  setExportOptions(frame.FIELDPAR,
                   {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,", ";", "Spanish", "",
                    "1", "", "22", "HTML|EXCEL|WORD|ASCII|XML|", "REPORT"});
  return std::string(kTitle);
}

class WithholdingsByThirdParty : public WithholdingReport {
 public:
  // The bands are looked up by name once, here, so the layout must already hold all four and must
  // outlive this object.
  WithholdingsByThirdParty(LibraryState& state, ReportFrame& frame, Layout& layout, Locals& LOC)
      : WithholdingReport(state, frame, layout, LOC),
        L(LOC),
        account_(layout.detail(kAccountBand)),
        thirdParty_(layout.detail(kThirdPartyBand)),
        summary_(layout.detail(kSummaryBand)),
        line_(layout.detail(kMovementBand)) {}

 private:
  // Each third party's header once, then each of its accounts' headers, then the account's lines
  // in date order; a placeholder row of the build prints the headers of its key but no line.
  void detailedWalk(Report& report) override {
    Queue<QMCHRow>& QMCH = S.QMCH;
    // Break key, party and account lead the sort because a header prints once per key: if the
    // lines of a party were scattered, the later ones would print under another party's header.
    // The date comes next, then voucher and document, to order the lines inside an account.
    QMCH.sort(
        "QMCH:RMPTO,QMCH:IDTERCERO,QMCH:CUENTA,QMCH:FECHACTABLE,QMCH:COMPROBANTE,QMCH:DOCUMENTO");
    const std::size_t rows = QMCH.records();
    WalkProgress progress = frame_.walk(rows, false);
    for (std::size_t pos = 1; pos <= rows; ++pos) {
      QMCH.get(pos);
      // This is a reference to the queue's buffer, not a copy, so nothing in the loop body may
      // fetch another QMCH row while the line is still in use.
      const QMCHRow& line = QMCH.buffer();
      L.COMPROBANTE = line.COMPROBANTE.str();
      L.DOCUMENTO = line.DOCUMENTO.str();
      L.FECHACTABLE = line.FECHACTABLE;
      L.REFERENCIA1 = line.REFERENCIA1.str();
      L.REFERENCIA2 = line.REFERENCIA2.str();
      L.VALORBASE = line.VALORBASE;
      L.PORCENTAJE = line.PORCENTAJE;
      progress.row(line.CUENTA);
      clearRow();
      // The party caption is set again only when its header prints. Without this clearing, the
      // second and later lines of a party would export the caption too.
      L.TERCERO.clear();
      referenceHeader(report, line.RMPTO.str());
      thirdPartyHeader(report, line);
      accountHeader(report, line);
      // The test stands after the three headers, so the key, party and account of a placeholder
      // still show their totals, while no movement line and no export row follow.
      if (placeholder(line)) continue;
      split(line, false);
      takeConcept(line);
      report.print(line_);
      movementLine({L.COMPROBANTE, L.DOCUMENTO, L.FECHACTABLE, "d6.", L.REFERENCIA1, L.REFERENCIA2,
                    0, L.VALORBASE, L.PORCENTAJE});
      exportRow();
    }
  }

  // Must run before accountHeader, so that the party's header stands above those of its accounts.
  void thirdPartyHeader(Report& report, const QMCHRow& line) {
    Queue<QPRORow>& QPRO = S.QPRO;
    QPRO.clear();
    QPRO->IDTERCERO = line.IDTERCERO.str();
    QPRO->RMPTO = line.RMPTO.str();
    // The break key is part of the lookup, so a party with movements under two keys gets two
    // headers, each with the totals of its own key. The callback fills the fields that the band
    // prints, and takeParty inside it adds to the grand totals once per header and not once per
    // line.
    const bool printed = printOnce<&QPRORow::IDTERCERO, &QPRORow::RMPTO>(
        report, QPRO, thirdParty_, [this](QPRORow& p) {
          L.TERCERO = thirdPartyCaption(frame_, p.IDTERCERO.str(), p.RAZONSOCIAL.str());
          takeParty(p);
        });
    if (printed) partyLine();
  }

  // A party's totals, shown and added to the grand totals.
  void takeParty(const QPRORow& p) { takeOuterTotals(p, L.DEBITOS, L.CREDITOS, L.BASE); }

  // Relies on two things left by the caller: the party's row in the QPRO buffer and its totals
  // already taken into L.
  void partyLine() {
    const QPRORow& p = S.QPRO.buffer();
    figuresLine({.party = p.IDTERCERO.str(),
                 .partyName = thirdPartyName(p.IDTERCERO.str(), p.RAZONSOCIAL.str())},
                L.DEBITOS, L.CREDITOS, L.BASE);
  }

  // Nothing is added to the grand totals here. The account's amounts are part of the party's,
  // which takeParty has already counted, so adding them would count them twice.
  void accountHeader(Report& report, const QMCHRow& line) {
    Queue<QCUERow>& QCUE = S.QCUERET;
    QCUE.clear();
    QCUE->CUENTA = line.CUENTA.str();
    QCUE->IDTERCERO = line.IDTERCERO.str();
    QCUE->RMPTO = line.RMPTO.str();
    // All three fields identify the row: the same account under two parties, or under two break
    // keys, has separate totals and a header for each.
    const bool printed = printOnce<&QCUERow::CUENTA, &QCUERow::IDTERCERO, &QCUERow::RMPTO>(
        report, QCUE, account_, [this](QCUERow& a) {
          L.NOMCUENTA = codeAndName(frame_, a.CUENTA.str(), a.NOMCUENTA.str());
          L.DEBITOSCUE_2 = a.DEBITOS;
          L.CREDITOSCUE_2 = a.CREDITOS;
          L.BASECUE_2 = a.VALORBASE;
        });
    if (printed) {
      figuresLine({.account = QCUE->CUENTA.str(),
                   .accountName = QCUE->NOMCUENTA.str(),
                   .party = QCUE->IDTERCERO.str()},
                  L.DEBITOSCUE_2, L.CREDITOSCUE_2, L.BASECUE_2);
    }
  }

  // One line per third party, the parties of each break key under the key's header.
  void summaryWalk(Report& report) override {
    Queue<QPRORow>& QPRO = S.QPRO;
    // The break key sorts first so that the parties of one key stay together under its header.
    QPRO.sort<&QPRORow::RMPTO, &QPRORow::IDTERCERO>();
    const std::size_t rows = QPRO.records();
    WalkProgress progress = frame_.walk(rows, false);
    for (std::size_t pos = 1; pos <= rows; ++pos) {
      QPRO.get(pos);
      progress.row(QPRO->IDTERCERO.str());
      clearRow();
      L.TERCERO.clear();
      referenceHeader(report, QPRO->RMPTO.str());
      L.TERCERO = thirdPartyCaption(frame_, QPRO->IDTERCERO.str(), QPRO->RAZONSOCIAL.str());
      // The band prints the code in a column of its own, so this field takes the name alone, while
      // TERCERO holds the full caption.
      L.RAZONSOCIAL = std::string(thirdPartyName(QPRO->IDTERCERO.str(), QPRO->RAZONSOCIAL.str()));
      // Must come before the print, because the band shows the totals that this call puts into L.
      // Each party row is visited once, so it enters the grand totals once.
      takeParty(QPRO.buffer());
      report.print(summary_);
      partyLine();
    }
  }

  // The movement line printed, with the reference and third party of the headers above it: the
  // reference and party only on the row whose header printed, the amounts of the last headers.
  void exportRow() {
    // Runs after the line has printed and reads L as the headers and the line left it. Clearing
    // the buffer first keeps values of the previous row out of the new one.
    Queue<QDATRow>& QDAT = frame_.QDAT;
    QDAT.clear();
    QDAT->C[1] = L.DSC_RMPTO.str();
    QDAT->C[2] = plainNumber(L.DEBITOSRPT);
    QDAT->C[3] = plainNumber(L.CREDITOSRPT);
    QDAT->C[4] = L.TERCERO.str();
    QDAT->C[5] = plainNumber(L.DEBITOS);
    QDAT->C[6] = plainNumber(L.CREDITOS);
    QDAT->C[7] = L.NOMCUENTA.str();
    QDAT->C[8] = plainNumber(L.DEBITOSCUE_2);
    QDAT->C[9] = plainNumber(L.CREDITOSCUE_2);
    QDAT->C[10] = L.COMPROBANTE.str();
    QDAT->C[11] = L.DOCUMENTO.str();
    // The date goes out as its stored number; the "@d6." picture of heading 12 gives it its date
    // form.
    QDAT->C[12] = std::to_string(L.FECHACTABLE);
    QDAT->C[13] = L.REFERENCIA1.str();
    QDAT->C[14] = L.REFERENCIA2.str();
    QDAT->C[15] = plainNumber(L.DEBITOSMCH);
    QDAT->C[16] = plainNumber(L.CREDITOSMCH);
    QDAT->C[17] = plainNumber(L.VALORBASE);
    QDAT->C[18] = plainNumber(L.PORCENTAJE);
    QDAT->C[19] = plainNumber(L.BASE);
    QDAT->C[20] = plainNumber(L.BASECUE_2);
    QDAT->C[21] = L.CPTORETEN.str();
    QDAT->C[22] = L.NOMCONCEPTO.str();
    QDAT.add();
  }

  Locals& L;
  const Band& account_;
  const Band& thirdParty_;
  const Band& summary_;
  const Band& line_;
};

}  // namespace

// The order of the steps matters: the bands must exist before the report object looks them up, and
// the report must exist before the run calls its body. When the frame does not start, tell passes
// the outcome to the run and nothing is built.
void RptRetPRO(LibraryState& state, FrameServices& services, ReportRun* run) {
  ReportFrame frame(state, services, "RptRetPRO");
  if (!frame.start()) return frame.tell(run);
  Locals LOC;
  Layout layout;
  thirdPartyLayout(layout, frame, LOC, state.QPRO.buffer());
  frame.onExport([&frame] { return rebuildExport(frame); });
  WithholdingsByThirdParty report(state, frame, layout, LOC);
  frame.run(
      layout, [&report](Report& r) { report.body(r); }, run);
}

}  // namespace brnx6
