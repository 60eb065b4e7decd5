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
  if (!runReportStatement(state, statement)) return std::nullopt;
  if (!db.next()) {
    readEndedCleanly(state, statement);
    return std::nullopt;
  }
  auto column = [&db](int n) { return std::string(rtrim(db.column(n))); };
  SignatureTexts t;
  t.REP_LEGAL = column(1);
  t.CEDULA = "Cedula : " + column(2);
  t.CONTADOR = column(3);
  t.CEDULA1 = "Cedula : " + column(4);
  t.TARJETA1 = "Tarjeta Profesional : " + column(5);
  t.REVISOR = column(6);
  t.CEDULA2 = "Cedula : " + column(7);
  t.TARJETA2 = "Tarjeta Profesional : " + column(8);
  db.finish();
  return t;
}

}  // namespace brnx6
