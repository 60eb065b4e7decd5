// What the ledgers of accounts and third parties ("Auxiliares", "Auxiliar Acumulado", "Saldos por
// Tercero") print alike: the column headings of their page header and of their text file, the
// account line with its print marker, the line under it (a third party, an index code), and the
// movement line with its side, its band's controls and its text line.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/working_sets.h"
#include "reports/frame/lines_ahead.h"
#include "reports/frame/text_line.h"
#include "runtime/money.h"
#include "runtime/queue.h"
#include "runtime/report/layout.h"
#include "runtime/report/page.h"
#include "runtime/text.h"

namespace brnx6 {

// "Cbte", "Docto", "Fecha" (at `fechaX`), "Ref1", "Ref2", "Detalle" and the four balance columns,
// at the foot of the page header.
void ledgerHeadings(Band& header, Mils fechaX);

// The heading line of the text file: "Comprobante", "Docto", "Fecha", "Ref1", "Ref2", "Detalle",
// with `emptyBeforeAmounts` an empty column, then "Saldo Inicial", "Débitos", "Créditos",
// "Saldo Final".
TextLine ledgerHeadingLine(bool emptyBeforeAmounts);

// A line of figures in the text file: five empty columns, the texts (an empty one leaves an empty
// column), the opening balance, debits, credits and closing balance.
TextLine figuresLine(std::initializer_list<std::string_view> texts, double opening, double debits,
                     double credits, double closing);

// "1105 Caja" from a code and a name, each without its trailing blanks, joined by `between`.
std::string codeAndName(std::string_view code, std::string_view name,
                        std::string_view between = " ");

// An account line: the account's code and name and its four figures.
struct AccountFigures {
  CString<81> NOMCUENTA;
  double SALDOINICUE = 0;
  double DEBITOSCUE = 0;
  double CREDITOSCUE = 0;
  double SALDOCUE = 0;  // opening + debits - credits, exact to the cent and not rounded further

  void takeAccount(std::string_view code, std::string_view name, double opening, double debits,
                   double credits, std::string_view between = " ") {
    NOMCUENTA = codeAndName(code, name, between);
    SALDOINICUE = opening;
    DEBITOSCUE = debits;
    CREDITOSCUE = credits;
    SALDOCUE = moneyValue(opening + debits - credits);
  }
};

// A line under an account's (a third party of it, a code of its index): its text and figures.
struct SubAccountFigures {
  CString<81> TERCERO;
  double SALDOINICIAL = 0;
  double DEBITOS = 0;
  double CREDITOS = 0;
  double SALDO = 0;  // opening + debits - credits

  void takeLine(std::string text, double opening, double debits, double credits) {
    TERCERO = std::move(text);
    SALDOINICIAL = opening;
    DEBITOS = debits;
    CREDITOS = credits;
    SALDO = moneyValue(opening + debits - credits);
  }
};

// The account's row of the break key in QSAC, into its buffer, when the account's line has not
// printed yet; `markPrinted` then marks it (SACCNS "1") and writes it back, so that the line
// prints once per report.
bool findUnprintedAccount(Queue<QSACRow>& QSAC, std::string_view cuenta, std::string_view rmpto);
void markPrinted(Queue<QSACRow>& QSAC);

// The key a walk looked its header up by last. A ledger's lines come grouped by their headers'
// keys, and a header is looked up for every line: a line under the same key as the line before
// finds its header printed already, or still not to be printed, and is spared the lookup.
class LastLookup {
 public:
  // Whether `key` holds the values of the last lookup's key; when not, they become them.
  bool repeats(std::initializer_list<std::string_view> key);
  void forget() { parts_.clear(); }

 private:
  std::vector<std::string> parts_;
};

// The amounts of a movement line: on its side ("DB" a debit, anything else a credit), 0 on the
// other.
struct MovementAmounts {
  double DEBITOSMCH = 0;
  double CREDITOSMCH = 0;

  void clearMovement() { DEBITOSMCH = CREDITOSMCH = 0; }
  void takeMovement(const QMCHRow& line) {
    if (rtrim(line.TIPO.str()) == "DB") {
      DEBITOSMCH = line.VALOR;
    } else {
      CREDITOSMCH = line.VALOR;
    }
  }
};

// What an account line of a report stands for, with the figures it shows: it opens the ledger of
// the account (and of its third party, when given).
LineMeaning accountMeaning(std::string_view report, std::string_view account,
                           std::string_view party, double initial, double debits, double credits,
                           double balance);
// What a movement line stands for: its voucher, and its amount on its side.
LineMeaning movementMeaning(std::string_view report, const QMCHRow& line);

// A placeholder row ("NO" voucher) carries an account, third party or break key without a
// movement: it prints its headers and no movement line.
bool isPlaceholder(const QMCHRow& line);

// The movement band's controls at y -21: voucher "s8", document "s10", date "D6.", references
// "s10", text "s22" of `detailWidth`, debit and credit "n18.2".
void movementControls(Band& band, QMCHRow& line, MovementAmounts& LOC, Mils detailWidth);
// The same controls in the order of the control dump line of the books that write one.
void movementControlsInLineOrder(Band& band, QMCHRow& line, double& debits, double& credits);

// The movement's text line: voucher, document, date, references, with `emptyBeforeText` an empty
// column, the text, the opening column 0, debit and credit, and the closing balance's column left
// empty, so that the line has the columns of the heading line.
TextLine movementTextLine(const QMCHRow& line, const MovementAmounts& LOC, bool emptyBeforeText);

// The movement text lines of the rows of a movement set, each made from its row alone on its
// side: the text file's lines of a walk that writes them ahead (ReportFrame::LinesAheadScope).
class MovementLines final : public LineSource {
 public:
  MovementLines(const Queue<QMCHRow>& rows, bool emptyBeforeText)
      : rows_(rows), emptyBeforeText_(emptyBeforeText) {}
  void appendLine(std::size_t row, std::string& out) const override;

 private:
  const Queue<QMCHRow>& rows_;
  bool emptyBeforeText_;
};

}  // namespace brnx6
