/*
 * Reads the lists offered at sign-on with one query each on the caller's connection. Codes and
 * names come back without trailing blanks, and a failed query gives an empty list, just as one
 * without rows does.
 */
#include "host/quendral/signon.h"

#include "runtime/text.h"
#include "shell/sqlutil.h"

namespace brnx6::quendral {
namespace {

// Trailing blanks are removed before the value is formatted as a literal for this connection.
std::string lit(const SqlConnection& db, std::string_view value) {
  return FNSQLFMT(db, rtrim(value));
}

std::string columnText(const SqlConnection& db, int n) {
  return std::string(rtrim(db.column(n)));
}

}  // namespace

std::vector<std::string> activeUsers(SqlConnection& db) {
  std::vector<std::string> users;
  if (!db.execute("SELECT USUARIO FROM USR WHERE ESTADO = " + lit(db, "A") + " ORDER BY USUARIO")) {
    return users;
  }
  while (db.next()) users.push_back(columnText(db, 1));
  return users;
}

std::vector<std::pair<std::string, std::string>> companiesOf(SqlConnection& db,
                                                             std::string_view user) {
  std::vector<std::pair<std::string, std::string>> companies;
  // The join leaves out a company that has no row in EPR.
  if (!db.execute("SELECT EPR.COMPANIA, EPR.RAZONSOCIAL FROM USC, EPR WHERE USC.USUARIO = " +
                  lit(db, user) + " AND EPR.COMPANIA = USC.COMPANIA ORDER BY EPR.COMPANIA")) {
    return companies;
  }
  while (db.next()) companies.emplace_back(columnText(db, 1), columnText(db, 2));
  return companies;
}

}  // namespace brnx6::quendral
