/*
 * Builds the page, bands and text-file lines of the withholding reports and runs their body. The
 * printed bands are bound to the report's variables, while the text file gets the same figures as
 * TextLine rows, written beside the bands. Those rows have no names of their own, so their cells
 * must keep the order and number of the heading's columns. body() writes the heading, then lets
 * run() call the summary or the detailed walk.
 */
#include "reports/movement/withholdings.h"

#include "reports/balance/balance_bands.h"
#include "runtime/picture.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

constexpr std::string_view kNoThirdParty = "Sin tercero";

}  // namespace

// `reference2X` should equal the one in the WithholdingLineFields given to withholdingLineBand(),
// or the "Ref2" heading will not stand over its column.
void withholdingPage(Layout& rpt, ReportFrame& frame, Mils areaHeight, Mils reference2X,
                     Mils baseX) {
  movementPage(rpt, frame, {219, 1208, 8021, areaHeight}, {219, 125, 7958, 1073}, {2781, 271},
               {{"Cbte", {94, 896}},
                {"Docto", {563, 896}},
                {"Fecha", {1323, 896}},
                {"Ref1", {2010, 896}},
                {"Ref2", {reference2X, 896}},
                {"Débitos", {4469, 896}},
                {"Créditos", {5542, 896}},
                {"Base", {baseX, 896}},
                {"%", {7260, 896}}});
}

void referenceHeaderBand(Layout& rpt, WithholdingLocals& LOC) {
  Band& reference = rpt.addDetail(std::string(kReferenceBand), 396);
  reference.box({42, 31, 7885, 323});
  reference.var(LOC.DSC_RMPTO, "s125", {73, 52, 7823, 177});
  reference.var(LOC.DEBITOSRPT, "n18.2", {kDebitX, 177}).withFont(kMovementAmounts);
  reference.var(LOC.CREDITOSRPT, "n18.2", {kCreditX, 177}).withFont(kMovementAmounts);
}

// The line takes a second row for its withholding concept, code and name, under the document.
void withholdingLineBand(Layout& rpt, WithholdingLocals& LOC, const WithholdingLineFields& f) {
  Band& line = rpt.addDetail(std::string(kMovementBand), 240);
  line.var(f.COMPROBANTE, "s8", {42, -21});
  line.var(f.DOCUMENTO, "s10", {563, -21});
  line.var(f.FECHACTABLE, f.datePicture, {1240, -21});
  line.var(f.REFERENCIA1, "s11", {2010, -21});
  line.var(f.REFERENCIA2, "s10", {f.reference2X, -21});
  line.var(LOC.DEBITOSMCH, "n18.2", {kDebitX, -21}).withFont(kMovementAmounts);
  line.var(LOC.CREDITOSMCH, "n18.2", {kCreditX, -21}).withFont(kMovementAmounts);
  line.var(f.VALORBASE, std::string(kBasePicture), {kBaseX, -21}).withFont(kMovementAmounts);
  // The rate is formatted when the band prints, because its picture depends on the row's value. It
  // is captured by reference, so the variable behind PORCENTAJE must outlive the band. Trimming
  // removes the picture's padding so that the right alignment works on the digits.
  line.var([&rate =
                f.PORCENTAJE] { return std::string(trim(formatPicture(ratePicture(rate), rate))); },
           "s7", {7270, -21, 410})
      .aligned(Align::Right)
      .withFont(kMovementAmounts);
  line.var(LOC.CONCEPTO, "s60", {563, 104, 3300, 167});
}

void withholdingTotalBand(Layout& rpt, WithholdingLocals& LOC) {
  Band& total = rpt.addDetail(std::string(kTotalBand), 375);
  total.text(std::string(kGrandTotalText), {2396, 125, 990, 177}).withFont(Font{"Tahoma", 8, true});
  total.var(LOC.TOTALD, "n18.2", {kDebitX, 125}).withFont(Font{"Arial", 8, true});
  total.var(LOC.TOTALC, "n18.2", {kCreditX, 125}).withFont(Font{"Arial", 8, true});
  total.var(LOC.TOTALBASE, std::string(kBasePicture), {kBaseX, 125})
      .withFont(Font{"Arial", 8, true});
}

// The caption and the three amounts are bound, not read here, so the caller's variables must live
// as long as the layout prints. The amounts use the same x positions as the movement line and so
// fall under its columns.
Band& captionBand(Layout& rpt, std::string_view name, Mils height, CString<81>& caption,
                  std::string picture, MilsRect at, double& debits, double& credits, double& base,
                  Mils y) {
  Band& band = rpt.addDetail(std::string(name), height);
  band.var(caption, std::move(picture), at);
  band.var(debits, "n18.2", {kDebitX, y}).withFont(kMovementAmounts);
  band.var(credits, "n18.2", {kCreditX, y}).withFont(kMovementAmounts);
  band.var(base, std::string(kBasePicture), {kBaseX, y}).withFont(kMovementAmounts);
  return band;
}

// Shows a third decimal only when it is not 0: 0.966 keeps three, while 3.5 formats with a final 0
// and takes two. The test is on the rounded text, so 1.9996 becomes 2.000 and also takes two.
std::string_view ratePicture(double rate) {
  const std::string three = formatPicture("n7.3", rate);
  return !three.empty() && three.back() != '0' ? "n7.3" : "n7.2";
}

// Trailing blanks go from both parts: "2408  " and "IVA" give "2408 - IVA" on paper and "2408|IVA"
// in the text file.
std::string codeAndName(const ReportFrame& frame, std::string_view code, std::string_view name) {
  return std::string(rtrim(code)) + (frame.toTextFile() ? "|" : " - ") + std::string(rtrim(name));
}

std::string thirdPartyCaption(const ReportFrame& frame, std::string_view id,
                              std::string_view name) {
  // A blank id replaces the whole caption, so `name` is ignored and no separator appears.
  if (trim(id).empty()) return std::string(kNoThirdParty);
  return codeAndName(frame, id, name);
}

// The result may be a view of the caller's `name`, which must stay alive while it is used.
std::string_view thirdPartyName(std::string_view id, std::string_view name) {
  return trim(id).empty() ? kNoThirdParty : name;
}

TextLine withholdingHeadingLine() {
  TextLine heading;
  for (std::string_view h : {"Clasificador", "Cuenta", "Nombre Cuenta", "Tercero", "Nombre Tercero",
                             "Cbte", "Docto", "Fecha", "Ref1", "Ref2", "Débitos", "Créditos",
                             "Base", "%", "Concepto", "Nombre Concepto"}) {
    heading.text(h);
  }
  return heading;
}

// Fills all 16 heading columns: 5 texts, 5 empty cells for the document, debits, credits, base,
// and 3 empty cells for the rate and concept.
TextLine withholdingFiguresLine(const WithholdingTexts& t, double debits, double credits,
                                std::optional<double> base) {
  TextLine line;
  line.text(t.reference).text(t.account).text(t.accountName).text(t.party).text(t.partyName);
  line.empty(5).number(debits).number(credits);
  // Without a base the cell is left empty rather than 0, and still written, so that the columns
  // after it do not shift.
  if (base) {
    line.number(*base);
  } else {
    line.empty();
  }
  return line.empty(3);
}

// The first 5 cells, classifier to third-party name, stay empty on a movement; the other 11
// complete the 16 columns.
TextLine withholdingMovementLine(const WithholdingLineFields& f, const WithholdingLocals& LOC) {
  TextLine line;
  line.empty(5).text(f.COMPROBANTE).text(f.DOCUMENTO).date(f.FECHACTABLE);
  line.text(f.REFERENCIA1).text(f.REFERENCIA2).number(LOC.DEBITOSMCH).number(LOC.CREDITOSMCH);
  line.number(f.VALORBASE).number(f.PORCENTAJE, ratePicture(f.PORCENTAJE));
  return line.text(LOC.CPTORETEN).text(LOC.NOMCONCEPTO);
}

}  // namespace brnx6

namespace brnx6 {

void WithholdingReport::body(Report& report) {
  // run() resets only the debit and credit totals, so the base total is reset here, before the
  // walk can add to it.
  W.TOTALBASE = 0;
  if (frame_.toTextFile()) frame_.writeLine(withholdingHeadingLine());
  run(report, [this](Report& r) {
    // Any value other than "1", a blank included, gives the detailed form.
    if (S.GLO.TIP_INF == "1") {
      summaryWalk(r);
    } else {
      detailedWalk(r);
    }
  });
}

// Tests the destination itself, so a walk can call it for every figure line without asking first.
void WithholdingReport::figuresLine(const WithholdingTexts& texts, double debits, double credits,
                                    std::optional<double> base) {
  if (frame_.toTextFile()) frame_.writeLine(withholdingFiguresLine(texts, debits, credits, base));
}

void WithholdingReport::movementLine(const WithholdingLineFields& f) {
  if (frame_.toTextFile()) frame_.writeLine(withholdingMovementLine(f, W));
}

void WithholdingReport::takeConcept(const QMCHRow& line) {
  W.CPTORETEN = line.CPTORETEN.str();
  W.NOMCONCEPTO = line.NOMCONCEPTO.str();
  // A concept without a name prints its code alone, with no dangling " - ". Code and name are also
  // kept apart because the text line gives each its own column.
  W.CONCEPTO =
      W.NOMCONCEPTO.empty() ? W.CPTORETEN.str() : W.CPTORETEN.str() + " - " + W.NOMCONCEPTO.str();
}

// Clears the concept before each row, so a row for which takeConcept() is not called shows none
// from the row before. takeConcept() must therefore run after this.
void WithholdingReport::clearRow() {
  MovementReport::clearRow();
  W.CPTORETEN.clear();
  W.NOMCONCEPTO.clear();
  W.CONCEPTO.clear();
}

void WithholdingReport::referenceLine() {
  // referenceHeader() has already filled these fields. The reference totals carry no base, hence
  // the empty cell.
  figuresLine({.reference = W.DSC_RMPTO.str()}, W.DEBITOSRPT, W.CREDITOSRPT, std::nullopt);
}

void WithholdingReport::totalLine() {
  // run() decides on debits and credits alone, so a base total by itself does not bring out this
  // line.
  figuresLine({.reference = kGrandTotalText}, W.TOTALD, W.TOTALC, W.TOTALBASE);
}

}  // namespace brnx6
