// The product's SQL utility operations: SQL literals (FNSQLFMT) and system variables (LEERVSV).
#pragma once

#include <string>
#include <string_view>

#include "runtime/sql/connection.h"

namespace brnx6 {

// The text as a complete SQL literal of the database in use, quoted, ready to follow "=", ">=",
// "<=", "<>" or to stand inside "IN(...)": no value can end it early. The text is taken as it is,
// so the single blank that stands for an absent third party stays a blank; callers remove
// trailing blanks where the product does.
std::string FNSQLFMT(const SqlConnection& db, std::string_view text);

// The value of the system variable `id` (e.g. "Brnx6:DebugQSAC") from table VSV, without its
// trailing blanks; `defaultValue` when the variable has no row. The identifier reaches the
// statement only as a literal. The description, the type ("Numerica" or "Alfanumerica") and the
// flag (the library passes 0) describe the variable to whoever keeps VSV; they are not written
// here, since the library never writes the database. A failed read (no table VSV, a lost
// connection) also answers the default, and leaves the driver's text in db.lastError().
std::string LEERVSV(SqlConnection& db, std::string_view id, int flag, std::string_view description,
                    std::string_view type, std::string_view defaultValue);

}  // namespace brnx6
