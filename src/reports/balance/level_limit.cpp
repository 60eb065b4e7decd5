#include "reports/balance/level_limit.h"

#include <algorithm>
#include <string>

#include "reports/balance/report_sql.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

void tellLevel(LibraryState& state, std::string text) {
  Message m;
  m.caption = "Revise";
  m.text = std::move(text);
  m.icon = Icon::Exclamation;
  m.buttons = Buttons::Ok;
  state.ui->message(m);
}

}  // namespace

bool LevelLimit::hides(std::string_view code) const {
  return utf8Length(rtrim(code)) > length;
}

std::optional<LevelLimit> levelLimit(LibraryState& state, long long deepest) {
  Queue<QCLRow>& QCL = state.QCL;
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
  if (!runReportStatement(state, statement)) return limit;
  SqlConnection& db = *state.accounting;
  const bool found = db.next();
  const bool read = found || readEndedCleanly(state, statement);
  if (found) limit.length = static_cast<std::size_t>(std::max(0LL, toLong(db.column(1))));
  db.finish();
  const std::string named = std::string(trim(nivel->DESDE.str()));
  if (!found && read) {
    tellLevel(state, "El Nivel \"" + named +
                         "\" no existe en los niveles de cuentas: no se imprime ninguna cuenta");
  } else if (found && deepest > 0 && limit.level > deepest) {
    tellLevel(state, "El Nivel \"" + named + "\" es mayor que " + std::to_string(deepest) +
                         ", el último nivel de este informe: no se imprime ninguna cuenta");
  }
  return limit;
}

}  // namespace brnx6
