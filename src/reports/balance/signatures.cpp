/*
 * Reads the company's row of EPR and turns its eight columns into the names and captioned numbers
 * of the signature block.
 */
#include "reports/balance/signatures.h"

#include "reports/balance/report_sql.h"
#include "shell/sqlutil.h"

namespace brnx6 {

std::optional<SignatureTexts> readSignatures(LibraryState& state) {
  SqlConnection& db = *state.accounting;
  const std::string statement =
      "SELECT EPR.REP_LEGAL, EPR.CED_REP_LEGAL, EPR.CONTADOR, EPR.CED_CONTADOR, "
      "EPR.TP_CONTADOR, EPR.REVISOR, EPR.CED_REVISOR, EPR.TP_REVISOR FROM EPR "
      "WHERE EPR.COMPANIA = " +
      FNSQLFMT(db, rtrim(state.GLO.CIAUSR.str()));
  const auto row = readReportRow(state, statement);
  if (!row) return std::nullopt;
  const std::vector<std::string>& c = *row;
  SignatureTexts t;
  // The indexes follow the SELECT list, from c[0] for REP_LEGAL to c[7] for TP_REVISOR, so both
  // must change together. An empty number still leaves its caption.
  t.REP_LEGAL = c[0];
  t.CEDULA = "Cedula : " + c[1];
  t.CONTADOR = c[2];
  t.CEDULA1 = "Cedula : " + c[3];
  t.TARJETA1 = "Tarjeta Profesional : " + c[4];
  t.REVISOR = c[5];
  t.CEDULA2 = "Cedula : " + c[6];
  t.TARJETA2 = "Tarjeta Profesional : " + c[7];
  return t;
}

}  // namespace brnx6
