/*
 * Reads the companies a user may enter as code and name pairs, with trailing blanks removed from
 * both the user sought and the columns returned.
 */
#include "host/quendral/signon.h"

#include "runtime/text.h"
#include "shell/sqlutil.h"

namespace brnx6::quendral {
namespace {

std::string lit(const SqlConnection& db, std::string_view value) {
  return FNSQLFMT(db, rtrim(value));
}

std::string columnText(const SqlConnection& db, int n) {
  return std::string(rtrim(db.column(n)));
}

}  // namespace

std::vector<std::pair<std::string, std::string>> companiesOf(SqlConnection& db,
                                                             std::string_view user) {
  std::vector<std::pair<std::string, std::string>> companies;
  // A failed query gives the same empty list as a user without companies, so the result alone
  // cannot tell them apart.
  if (!db.execute("SELECT EPR.COMPANIA, EPR.RAZONSOCIAL FROM USC, EPR WHERE USC.USUARIO = " +
                  lit(db, user) + " AND EPR.COMPANIA = USC.COMPANIA ORDER BY EPR.COMPANIA")) {
    return companies;
  }
  while (db.next()) companies.emplace_back(columnText(db, 1), columnText(db, 2));
  return companies;
}

}  // namespace brnx6::quendral
