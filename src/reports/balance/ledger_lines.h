// What the ledgers of accounts and third parties ("Auxiliares", "Auxiliar Acumulado", "Saldos por
// Tercero") print alike: the column headings of their page header and of their text file, the
// movement line (its side, its band's controls and its text line) and an account's code and name.
#pragma once

#include <string>
#include <string_view>

#include "engine/working_sets.h"
#include "reports/frame/text_line.h"
#include "runtime/report/layout.h"

namespace brnx6 {

// "Cbte", "Docto", "Fecha" (at `fechaX`), "Ref1", "Ref2", "Detalle" and the four balance columns,
// at the foot of the page header.
void ledgerHeadings(Band& header, Mils fechaX);

// The heading line of the text file: "Comprobante", "Docto", "Fecha", "Ref1", "Ref2", "Detalle",
// with `emptyBeforeAmounts` an empty column, then "Saldo Inicial", "Débitos", "Créditos",
// "Saldo Final".
TextLine ledgerHeadingLine(bool emptyBeforeAmounts);

// A placeholder row ("NO" voucher) carries an account, third party or break key without a
// movement: it prints its headers and no movement line.
bool isPlaceholder(const QMCHRow& line);

// The movement's amount on its side, "DB" a debit and anything else a credit; the other side 0.
void takeSide(const QMCHRow& line, double& debit, double& credit);

// The movement band's controls at y -21: voucher "s8", document "s10", date "D6.", references
// "s10", text "s22" of `detailWidth`, debit and credit "n18.2" in `amounts`.
void movementControls(Band& band, QMCHRow& line, double& debit, double& credit, Mils detailWidth,
                      const Font& amounts);

// The movement's text line: voucher, document, date, references, with `emptyBeforeText` an empty
// column, the text, the opening column 0, debit and credit.
TextLine movementTextLine(const QMCHRow& line, double debit, double credit, bool emptyBeforeText);

// "1105 Caja" from a code and a name, each without its trailing blanks, joined by `between`.
std::string codeAndName(std::string_view code, std::string_view name,
                        std::string_view between = " ");

}  // namespace brnx6
