#include "host/quendral/signon.h"

#include <ctime>

#include "runtime/dates.h"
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

std::string twoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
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
  if (!db.execute("SELECT EPR.COMPANIA, EPR.RAZONSOCIAL FROM USC, EPR WHERE USC.USUARIO = " +
                  lit(db, user) + " AND EPR.COMPANIA = USC.COMPANIA ORDER BY EPR.COMPANIA")) {
    return companies;
  }
  while (db.next()) companies.emplace_back(columnText(db, 1), columnText(db, 2));
  return companies;
}

std::optional<std::string> signOn(SqlConnection& db, std::string_view user,
                                  std::string_view company, Globals& GLO, Zul& ZUL) {
  const std::string who(rtrim(user));
  const std::string where(rtrim(company));
  if (who.empty()) return "Indique el usuario";

  if (!db.execute("SELECT GRUPO FROM USR WHERE USUARIO = " + lit(db, who) +
                  " AND ESTADO = " + lit(db, "A"))) {
    return "No se pueden leer los usuarios: " + db.lastError();
  }
  if (!db.next()) return "El usuario " + who + " no existe o no está activo";
  const std::string group = columnText(db, 1);
  db.finish();
  if (where.empty()) return "Indique la compañía";

  if (!db.execute("SELECT EPR.RAZONSOCIAL FROM USC, EPR WHERE USC.USUARIO = " + lit(db, who) +
                  " AND USC.COMPANIA = " + lit(db, where) + " AND EPR.COMPANIA = USC.COMPANIA")) {
    return "No se pueden leer las compañías: " + db.lastError();
  }
  if (!db.next()) return "El usuario " + who + " no puede ingresar a la compañía " + where;
  const std::string name = columnText(db, 1);
  db.finish();

  // The company's current period and closing date; without them, the current month.
  std::string year, month;
  std::optional<Date> closing;
  if (db.execute("SELECT ANO, MES, FCIERRE FROM VCT WHERE COMPANIA = " + lit(db, where)) &&
      db.next()) {
    year = columnText(db, 1);
    month = columnText(db, 2);
    closing = parseDbDate(db.column(3));
  }
  db.finish();
  if (year.empty()) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    year = std::to_string(local.tm_year + 1900);
    month = twoDigits(local.tm_mon + 1);
  }

  GLO.CIAUSR = where;
  GLO.EMPRESA = name;
  GLO.USUARIO = who;
  GLO.DRIVERPEGAR = db.concatOperator();
  GLO.ANO = year;
  GLO.MES = month;
  GLO.ANOCNT = year;
  GLO.FCIERRE = closing.value_or(0);
  ZUL.USUARIO = who;
  ZUL.GRUPO = group;
  ZUL.COMPANIA = where;
  return std::nullopt;
}

}  // namespace brnx6::quendral
