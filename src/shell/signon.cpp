/*
 * Turns a user code and a company code into the values of a session. signOn first asks mayActAs,
 * then reads USR, USC joined with EPR, and VCT one after another on the same connection, copying
 * what it needs from each row before the next statement replaces it. The host's values are
 * assigned only after the last check has passed, so a refusal leaves them as they were. A refusal
 * travels as Spanish text for the user, and an empty optional means yes.
 */
#include "shell/signon.h"

#include <pwd.h>
#include <unistd.h>

#include <ctime>

#include "runtime/dates.h"
#include "runtime/text.h"
#include "shell/sqlutil.h"

namespace brnx6 {
namespace {

// Trailing blanks go before quoting, so a padded code and a bare one give the same literal.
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

std::string defaultUser(SqlConnection& db) {
  if (db.engine() == SqlEngine::PostgreSQL) {
    std::string role;
    if (db.execute("SELECT current_user") && db.next()) role = columnText(db, 1);
    db.finish();
    return role;
  }
  // Asks the system's account database for the effective user id, not an environment variable the
  // caller could set. An id without an entry gives null and ends in the empty name.
  const passwd* account = ::getpwuid(::geteuid());
  if (account != nullptr && account->pw_name != nullptr) return account->pw_name;
  return {};
}

std::optional<std::string> mayActAs(SqlConnection& db, std::string_view user) {
  if (db.engine() != SqlEngine::PostgreSQL) return std::nullopt;
  const std::string who(rtrim(user));
  // The server's own answer: the session's role is that user, or a member of a role of that name
  // (as a superuser is of every role). A role of that name that does not exist is told apart, as
  // it is mended by creating the role rather than by granting it.
  if (!db.execute("SELECT current_user, EXISTS (SELECT 1 FROM pg_roles WHERE rolname = " +
                  lit(db, who) + "), EXISTS (SELECT 1 FROM pg_roles WHERE rolname = " +
                  lit(db, who) + " AND pg_has_role(current_user, oid, 'MEMBER'))") ||
      !db.next()) {
    return "No se puede comprobar el rol de la sesión: " + db.lastError();
  }
  const std::string role = columnText(db, 1);
  // PostgreSQL writes a boolean as "t" or "f" in text form.
  const bool exists = db.column(2) == "t";
  const bool member = db.column(3) == "t";
  db.finish();
  if (member) return std::nullopt;
  if (!exists) {
    return "El rol " + role + " de la sesión no puede actuar como el usuario " + who +
           ": el servidor no tiene un rol de ese nombre (CREATE ROLE \"" + who +
           "\" NOLOGIN; GRANT \"" + who + "\" TO \"" + role + "\")";
  }
  return "El rol " + role + " de la sesión no puede actuar como el usuario " + who +
         ": no es miembro de un rol de ese nombre (GRANT \"" + who + "\" TO \"" + role + "\")";
}

std::vector<std::string> activeUsers(SqlConnection& db) {
  std::vector<std::string> users;
  if (!db.execute("SELECT USUARIO FROM USR WHERE ESTADO = " + lit(db, "A") + " ORDER BY USUARIO")) {
    return users;
  }
  while (db.next()) users.push_back(columnText(db, 1));
  return users;
}

std::optional<std::string> signOn(SqlConnection& db, std::string_view user,
                                  std::string_view company, Globals& GLO, Zul& ZUL) {
  const std::string who(rtrim(user));
  const std::string where(rtrim(company));
  if (who.empty()) return "Indique el usuario";
  if (auto refused = mayActAs(db, who)) return refused;

  if (!db.execute("SELECT GRUPO FROM USR WHERE USUARIO = " + lit(db, who) +
                  " AND ESTADO = " + lit(db, "A"))) {
    return "No se pueden leer los usuarios: " + db.lastError();
  }
  // The state is part of the condition above, so an unknown user and an inactive one get the same
  // answer.
  if (!db.next()) return "El usuario " + who + " no existe o no está activo";
  const std::string group = columnText(db, 1);
  db.finish();
  // Asked only now, so that a bad user is reported ahead of a missing company.
  if (where.empty()) return "Indique la compañía";

  // The join needs a row in both tables: a company granted in USC but absent from EPR gives no row
  // and is refused like one never granted.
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
  // VCT is optional: a failed read counts like a missing row and does not stop the sign-on.
  if (db.execute("SELECT ANO, MES, FCIERRE FROM VCT WHERE COMPANIA = " + lit(db, where)) &&
      db.next()) {
    year = columnText(db, 1);
    month = columnText(db, 2);
    closing = parseDbDate(db.column(3));
  }
  db.finish();
  // The year alone decides. When it is blank the month is replaced too, so the two always come
  // from one source. tm_year counts from 1900 and tm_mon from 0, so 124 and 2 become "2024" and
  // "03".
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
  // 0 stands for no closing date.
  GLO.FCIERRE = closing.value_or(0);
  ZUL.USUARIO = who;
  ZUL.GRUPO = group;
  ZUL.COMPANIA = where;
  return std::nullopt;
}

}  // namespace brnx6
