// What the two withholding reports share ("Retenciones por Cuenta", "Retenciones por Tercero"):
// their variables, the page with its column headings, the reference header, the movement line
// with the withholding base and rate as they were stored (never recomputed from the amount), the
// grand total, and the captions of accounts and third parties.
//
// The build leaves the totals of every account (QCUERET) and third party (QPRO) of the lines; the
// reports print those totals in the headers, so a header always shows the totals of exactly the
// lines below it, and the grand totals are the sums of the outer headers printed. With the
// destination "Archivo" the captions on the pages separate code and name with "|" instead of
// " - ", and both reports write the same text file: a heading line, then one line for every band
// printed, each value under its heading (withholdingHeadingLine).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "reports/frame/print_once.h"
#include "reports/movement/movement_report.h"
#include "runtime/money.h"

namespace brnx6 {

struct WithholdingLocals : MovementLocals {
  CString<81> NOMCUENTA;  // account caption
  double DEBITOSCUE = 0;  // account totals
  double CREDITOSCUE = 0;
  double BASECUE = 0;   // the account's withholding base
  CString<81> TERCERO;  // third party caption
  double DEBITOS = 0;   // third party totals (in the account, by account)
  double CREDITOS = 0;
  double BASE = 0;          // the third party's withholding base
  double TOTALBASE = 0;     // the grand total's base: the bases of the outer headers printed
  CString<5> CPTORETEN;     // the movement line's withholding concept
  CString<61> NOMCONCEPTO;  // and its name
  CString<81> CONCEPTO;     // both, as the line shows them: "RH10 - Retención honorarios 10 %"
};

// The band names the band logs show.
inline constexpr std::string_view kAccountBand = "Cuenta";
inline constexpr std::string_view kThirdPartyBand = "Tercero";
inline constexpr std::string_view kSummaryBand = "Resumen";

// The debit and credit columns of every band.
inline constexpr Mils kDebitX = 3896;
inline constexpr Mils kCreditX = 5031;

// The bases, as the line prints them.
inline constexpr std::string_view kBasePicture = "n18.2";
inline constexpr Mils kBaseX = 6135;

// A withholding rate with the decimals it is stored with, two at least and up to three: "11.00",
// "0.966" (a rate cut to 0.97 would not give back the amount withheld).
std::string_view ratePicture(double rate);

// The movement line's fields, wherever the report keeps them.
struct WithholdingLineFields {
  CString<21>& COMPROBANTE;
  CString<21>& DOCUMENTO;
  Date& FECHACTABLE;
  std::string datePicture;
  CString<21>& REFERENCIA1;
  CString<21>& REFERENCIA2;
  Mils reference2X;
  double& VALORBASE;
  double& PORCENTAJE;
};

// Letter portrait with the frame's common fields, the title at (2781,271) and the headings; the
// second reference and the base are placed as each report has them.
void withholdingPage(Layout& rpt, ReportFrame& frame, Mils areaHeight, Mils reference2X,
                     Mils baseX);

// The reference header, the movement line and the grand total bands.
void referenceHeaderBand(Layout& rpt, WithholdingLocals& LOC);
void withholdingLineBand(Layout& rpt, WithholdingLocals& LOC, const WithholdingLineFields& f);
void withholdingTotalBand(Layout& rpt, WithholdingLocals& LOC);

// A band with a caption and a debit, a credit and a base amount at `y`.
Band& captionBand(Layout& rpt, std::string_view name, Mils height, CString<81>& caption,
                  std::string picture, MilsRect at, double& debits, double& credits, double& base,
                  Mils y);

// A header printed once (reports/frame/print_once.h): `take` copies the totals row into the
// report's variables and the band prints. True when it printed.
template <auto... Keys, class Row, class Take>
bool printOnce(Report& report, Queue<Row>& totals, const Band& band, Take take) {
  return printOnce<Keys...>(totals, [&](Row& row) {
    take(row);
    report.print(band);
  });
}

// The caption of an account or third party: "code - name", or "code|name" for the text file.
// The lines without a third party are under "Sin tercero".
std::string codeAndName(const ReportFrame& frame, std::string_view code, std::string_view name);
std::string thirdPartyCaption(const ReportFrame& frame, std::string_view id, std::string_view name);

// The text file's heading line, the same in both reports: "Clasificador", "Cuenta", "Nombre
// Cuenta", "Tercero", "Nombre Tercero", "Cbte", "Docto", "Fecha", "Ref1", "Ref2", "Débitos",
// "Créditos", "Base", "%", "Concepto", "Nombre Concepto".
TextLine withholdingHeadingLine();

// The name of a third party in the text file: "Sin tercero" for the lines without one.
std::string_view thirdPartyName(std::string_view id, std::string_view name);

// What a header, summary or total line of the text file names; an empty text leaves its column
// empty.
struct WithholdingTexts {
  std::string_view reference;  // the break key's description, or "Total General ..."
  std::string_view account;
  std::string_view accountName;
  std::string_view party;
  std::string_view partyName;
};
// The base is left out (an empty column) for the reference header, which has none.
TextLine withholdingFiguresLine(const WithholdingTexts& texts, double debits, double credits,
                                std::optional<double> base);

// A movement line of the text file: voucher, document, date, references, the amounts, the
// withholding base and rate as stored, the concept and its name.
TextLine withholdingMovementLine(const WithholdingLineFields& f, const WithholdingLocals& LOC);

// The run both reports share: the heading line of the text file, the summary walk when
// GLO:TIP_INF is "1" and the detailed walk otherwise, and the text lines of the reference
// headers and the grand total.
class WithholdingReport : public MovementReport {
 public:
  WithholdingReport(LibraryState& state, ReportFrame& frame, Layout& layout, WithholdingLocals& LOC)
      : MovementReport(state, frame, layout, LOC), W(LOC) {}

  void body(Report& report);

 protected:
  virtual void summaryWalk(Report& report) = 0;
  virtual void detailedWalk(Report& report) = 0;

  // Writes a header's, a summary's or the total's line; nothing unless the destination is
  // "Archivo".
  void figuresLine(const WithholdingTexts& texts, double debits, double credits,
                   std::optional<double> base);
  void movementLine(const WithholdingLineFields& f);
  // An outer header's totals (the account's in one book, the party's in the other) into the
  // variables its band prints, and into the grand totals.
  template <class Row>
  void takeOuterTotals(const Row& totals, double& debits, double& credits, double& base) {
    debits = totals.DEBITOS;
    credits = totals.CREDITOS;
    base = totals.VALORBASE;
    addMoney(W.TOTALD, debits);
    addMoney(W.TOTALC, credits);
    addMoney(W.TOTALBASE, base);
  }
  // The concept of the movement line about to print, with its name.
  void takeConcept(const QMCHRow& line);
  void clearRow() override;

 private:
  void referenceLine() override;
  void totalLine() override;

  WithholdingLocals& W;
};

}  // namespace brnx6
