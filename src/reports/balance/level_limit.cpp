/*
 * Turns the "Nivel" criterion into a code length against which the reports test each account.
 * levelLimit finds the criterion in QCL, reads the length from NVL and warns when the level cannot
 * be printed; hides is then asked account by account. The result is not kept here, so each call
 * with an active criterion reads NVL again.
 */
#include "reports/balance/level_limit.h"

#include <algorithm>
#include <string>

#include "reports/balance/report_sql.h"
#include "runtime/text.h"

namespace brnx6 {

bool LevelLimit::hides(std::string_view code) const {
  // With a length of 4, "1105" is shown and "110505" is hidden; a length of 0 hides every code
  // that is not blank.
  return utf8Length(rtrim(code)) > length;
}

std::optional<LevelLimit> levelLimit(LibraryState& state, long long deepest) {
  Queue<QCLRow>& QCL = state.QCL;
  // The search below moves QCL's buffer, so the caller's row is set aside and put back.
  const QCLRow kept = QCL.buffer();
  std::optional<QCLRow> nivel;
  for (std::size_t pos = 1; QCL.get(pos); ++pos) {
    if (sameName(QCL->CAMPO, "NIVEL")) {
      nivel = QCL.buffer();
      break;
    }
  }
  QCL.buffer() = kept;
  if (!nivel || nivel->CNS <= 0) return std::nullopt;

  LevelLimit limit;
  limit.level = toLong(nivel->DESDE);
  const std::string statement =
      "SELECT NVL.LONGITUD FROM NVL WHERE NVL.NIVEL = " + std::to_string(limit.level);
  bool failed = false;
  const auto row = readReportRow(state, statement, &failed);
  // readReportRow has already shown the error; going on would add a second message saying the
  // level does not exist.
  if (failed) return limit;
  const bool found = row.has_value();
  // A negative length becomes 0, since converted to size_t it would be huge and hide nothing.
  if (found) limit.length = static_cast<std::size_t>(std::max(0LL, toLong((*row)[0])));
  const std::string named = std::string(trim(nivel->DESDE.str()));
  if (!found) {
    showReportMessage(state, "Revise",
                      "El Nivel \"" + named +
                          "\" no existe en los niveles de cuentas: no se imprime ninguna cuenta");
  } else if (deepest > 0 && limit.level > deepest) {
    showReportMessage(state, "Revise",
                      "El Nivel \"" + named + "\" es mayor que " + std::to_string(deepest) +
                          ", el último nivel de este informe: no se imprime ninguna cuenta");
  }
  return limit;
}

}  // namespace brnx6
