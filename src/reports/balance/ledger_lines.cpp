/*
 * Builds the lines that account ledgers share, once as controls placed on a page band and once as
 * columns of a text file. A walk asks whether an account's line is still to print, marks its row
 * once it has, and then lays out the movements below it. The page and text forms of a movement
 * both take their amounts from MovementAmounts, while the two meaning functions record what a
 * printed line stands for. The heading, figures and movement text lines depend on one another by
 * column count alone, so a column added to one must be added to the others.
 */
#include "reports/balance/ledger_lines.h"

#include <algorithm>

#include "reports/balance/balance_bands.h"

namespace brnx6 {
namespace {

// A first reference of eleven characters ("FV-FE000056") is 692 wide in the lines' type: the
// second reference and the detail start far enough to its right to leave a blank between them.
constexpr int kReference2X = 2580;
constexpr int kDetailX = 3226;

}  // namespace

void ledgerHeadings(Band& header, Mils fechaX) {
  header.text("Cbte", {94, 896});
  header.text("Docto", {563, 896});
  header.text("Fecha", {fechaX, 896});
  header.text("Ref1", {1865, 896});
  header.text("Ref2", {kReference2X, 896});
  header.text("Detalle", {kDetailX, 896});
  header.text("Saldo Inicial", {3854, 896});
  header.text("Débitos", {5229, 896});
  header.text("Créditos", {6250, 896});
  header.text("Saldo Final", {7167, 896});
}

TextLine ledgerHeadingLine(bool emptyBeforeAmounts) {
  TextLine heading;
  for (std::string_view h : {"Comprobante", "Docto", "Fecha", "Ref1", "Ref2", "Detalle"}) {
    heading.text(h);
  }
  if (emptyBeforeAmounts) heading.empty();
  for (std::string_view h : {"Saldo Inicial", "Débitos", "Créditos", "Saldo Final"}) {
    heading.text(h);
  }
  return heading;
}

TextLine figuresLine(std::initializer_list<std::string_view> texts, double opening, double debits,
                     double credits, double closing) {
  TextLine line;
  // The blanks stand under the voucher, document, date and two reference headings. One text then
  // falls under "Detalle" with the opening balance seventh; two texts push it to eighth, matching
  // a heading made with emptyBeforeAmounts.
  line.empty(5);
  for (std::string_view text : texts) line.text(text);
  line.number(opening).number(debits).number(credits).number(closing);
  return line;
}

std::string codeAndName(std::string_view code, std::string_view name, std::string_view between) {
  // An empty name still leaves the separator: "1105" with the default gives "1105 ".
  return std::string(rtrim(code)).append(between).append(rtrim(name));
}

// False means either that no row has this key or that its line has printed. On true the row stays
// in the queue's buffer, where markPrinted expects it.
bool findUnprintedAccount(Queue<QSACRow>& QSAC, std::string_view cuenta, std::string_view rmpto) {
  QSAC.clear();
  QSAC->CUENTA = cuenta;
  QSAC->RMPTO = rmpto;
  return QSAC.find<&QSACRow::CUENTA, &QSACRow::RMPTO>() && QSAC->SACCNS != "1";
}

// Marks whichever row the buffer holds, so nothing may move the queue between the find and this
// call.
void markPrinted(Queue<QSACRow>& QSAC) {
  QSAC->SACCNS = "1";
  QSAC.put();
}

bool LastLookup::repeats(std::initializer_list<std::string_view> key) {
  // The sizes are compared first because std::equal reads as many parts as the key has.
  if (parts_.size() == key.size() && std::equal(key.begin(), key.end(), parts_.begin()))
    return true;
  // The parts are copied into strings, since the views may point into a record that the next line
  // overwrites.
  parts_.assign(key.begin(), key.end());
  return false;
}

bool isPlaceholder(const QMCHRow& line) {
  return rtrim(line.COMPROBANTE.str()) == "NO";
}

void movementControls(Band& band, QMCHRow& line, MovementAmounts& LOC, Mils detailWidth) {
  band.var(line.COMPROBANTE, "s8", {42, -21});
  band.var(line.DOCUMENTO, "s10", {563, -21});
  band.var(line.FECHACTABLE, "D6.", {1240, -21});
  band.var(line.REFERENCIA1, "s11", {1865, -21});
  band.var(line.REFERENCIA2, "s10", {kReference2X, -21});
  band.var(line.DETALLE, "s22", {kDetailX, -21, detailWidth});
  band.var(LOC.DEBITOSMCH, "n18.2", {4635, -21}).withFont(kBalanceAmounts);
  band.var(LOC.CREDITOSMCH, "n18.2", {5740, -21}).withFont(kBalanceAmounts);
}

void movementControlsInLineOrder(Band& band, QMCHRow& line, double& debits, double& credits) {
  band.var(line.COMPROBANTE, "s8", {42, -21});
  band.var(line.FECHACTABLE, "D6.", {1240, -21});
  band.var(line.DOCUMENTO, "s10", {563, -21});
  band.var(line.REFERENCIA1, "s11", {1865, -21});
  // The detail ends at 3226 + 1357 = 4583, short of the debit column at 4635.
  band.var(line.DETALLE, "s22", {kDetailX, -21, 1357});
  band.var(line.REFERENCIA2, "s10", {kReference2X, -21});
  band.var(debits, "n18.2", {4635, -21}).withFont(kBalanceAmounts);
  band.var(credits, "n18.2", {5740, -21}).withFont(kBalanceAmounts);
}

TextLine movementTextLine(const QMCHRow& line, const MovementAmounts& LOC, bool emptyBeforeText) {
  TextLine text;
  text.text(line.COMPROBANTE)
      .text(line.DOCUMENTO)
      .date(line.FECHACTABLE)
      .text(line.REFERENCIA1)
      .text(line.REFERENCIA2);
  // This blank makes seven columns before the opening one, as emptyBeforeAmounts does in the
  // heading; the two flags must agree for the amounts to line up.
  if (emptyBeforeText) text.empty();
  text.text(line.DETALLE).number(0).number(LOC.DEBITOSMCH).number(LOC.CREDITOSMCH).empty();
  return text;
}

void MovementLines::appendLine(std::size_t row, std::string& out) const {
  // Each thread reads the rows into a record of its own.
  thread_local QMCHRow line;
  // A row that cannot be read adds nothing to the text.
  if (!rows_.read(row, line)) return;
  // Fresh for each row: takeMovement sets one side only, so a reused record would keep the
  // previous row's amount on the other.
  MovementAmounts amounts;
  amounts.takeMovement(line);
  out += movementTextLine(line, amounts, emptyBeforeText_).str();
}

LineMeaning accountMeaning(std::string_view report, std::string_view account,
                           std::string_view party, double initial, double debits, double credits,
                           double balance) {
  LineMeaning m;
  m.kind = LineMeaning::Kind::Account;
  m.report = std::string(rtrim(report));
  m.account = std::string(rtrim(account));
  m.party = std::string(rtrim(party));
  m.initial = initial;
  m.debits = debits;
  m.credits = credits;
  m.balance = balance;
  return m;
}

LineMeaning movementMeaning(std::string_view report, const QMCHRow& line) {
  LineMeaning m;
  m.kind = LineMeaning::Kind::Movement;
  m.report = std::string(rtrim(report));
  m.account = std::string(rtrim(line.CUENTA.str()));
  m.party = std::string(rtrim(line.IDTERCERO.str()));
  m.voucherType = std::string(rtrim(line.COMPROBANTE.str()));
  m.voucherNumber = std::string(rtrim(line.DOCUMENTO.str()));
  m.year = std::string(rtrim(line.ANO.str()));
  m.month = std::string(rtrim(line.MES.str()));
  // The same side test as MovementAmounts::takeMovement; changing one alone would make the line's
  // meaning disagree with its printed amounts.
  if (rtrim(line.TIPO.str()) == "DB")
    m.debits = line.VALOR;
  else
    m.credits = line.VALOR;
  return m;
}

}  // namespace brnx6
