/*
 * Quotes text through the connection's own literal() and reads single system variables from VSV,
 * with the caller's default as fallback.
 */
#include "shell/sqlutil.h"

#include "runtime/text.h"

namespace brnx6 {

std::string FNSQLFMT(const SqlConnection& db, std::string_view text) {
  return db.literal(text);
}

std::string LEERVSV(SqlConnection& db, std::string_view id, int /*flag*/,
                    std::string_view /*description*/, std::string_view /*type*/,
                    std::string_view defaultValue) {
  const std::string statement =
      "SELECT VALOR FROM VSV WHERE IDVARIABLE = " + FNSQLFMT(db, rtrim(id));
  // A row whose VALOR is blank answers the empty string, not the default.
  if (!db.execute(statement) || !db.next()) return std::string(defaultValue);
  std::string value(rtrim(db.column(1)));
  db.finish();
  return value;
}

}  // namespace brnx6
