#include "reports/balance/level_limit.h"

#include <algorithm>
#include <string>

#include "reports/balance/report_sql.h"
#include "runtime/text.h"

namespace brnx6 {

bool LevelLimit::hides(std::string_view code) const {
  return utf8Length(rtrim(code)) > length;
}

std::optional<LevelLimit> levelLimit(LibraryState& state) {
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
  if (db.next()) limit.length = static_cast<std::size_t>(std::max(0LL, toLong(db.column(1))));
  db.finish();
  return limit;
}

}  // namespace brnx6
