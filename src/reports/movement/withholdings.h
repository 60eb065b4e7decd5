// What the two withholding reports share ("Retenciones por Cuenta", "Retenciones por Tercero"):
// their variables, the page with its column headings, the reference header, the movement line
// with the withholding base and rate as they were stored (never recomputed from the amount), the
// grand total, and the captions of accounts and third parties.
//
// The build leaves the totals of every account (QCUERET) and third party (QPRO) of the lines; the
// reports print those totals in the headers, so a header always shows the totals of exactly the
// lines below it, and the grand totals are the sums of the outer headers printed. With the
// destination "Archivo" the reports write no line of their own to the text file: the captions
// then separate code and name with "|" instead of " - ".
#pragma once

#include <string>
#include <string_view>

#include "reports/frame/print_once.h"
#include "reports/movement/movement_report.h"

namespace brnx6 {

struct WithholdingLocals : MovementLocals {
  CString<81> NOMCUENTA;  // account caption
  double DEBITOSCUE = 0;  // account totals
  double CREDITOSCUE = 0;
  CString<81> TERCERO;  // third party caption
  double DEBITOS = 0;   // third party totals (in the account, by account)
  double CREDITOS = 0;
};

// The band names the band logs show.
inline constexpr std::string_view kAccountBand = "Cuenta";
inline constexpr std::string_view kThirdPartyBand = "Tercero";
inline constexpr std::string_view kSummaryBand = "Resumen";

// The debit and credit columns of every band.
inline constexpr Mils kDebitX = 3896;
inline constexpr Mils kCreditX = 5031;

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

// A band with a caption and a debit and a credit amount at `y`.
Band& captionBand(Layout& rpt, std::string_view name, Mils height, CString<81>& caption,
                  std::string picture, MilsRect at, double& debits, double& credits, Mils y);

// A header printed once (reports/frame/print_once.h): `take` copies the totals row into the
// report's variables and the band prints.
template <auto... Keys, class Row, class Take>
void printOnce(Report& report, Queue<Row>& totals, const Band& band, Take take) {
  printOnce<Keys...>(totals, [&](Row& row) {
    take(row);
    report.print(band);
  });
}

// The caption of an account or third party: "code - name", or "code|name" for the text file.
// The lines without a third party are under "Sin tercero".
std::string codeAndName(const ReportFrame& frame, std::string_view code, std::string_view name);
std::string thirdPartyCaption(const ReportFrame& frame, std::string_view id, std::string_view name);

}  // namespace brnx6
