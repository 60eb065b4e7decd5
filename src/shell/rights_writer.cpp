/*
 * Saves rights as SQL text run over a connection of its own. The constructor probes the database
 * and then opens it for writing; the two saving methods build their statements from values
 * formatted by FNSQLFMT and pass them to runTransaction, which applies all or none and leaves the
 * reason for a failure in error_.
 */
#include "shell/rights_writer.h"

#include <sqlite3.h>

#include <algorithm>

#include "runtime/text.h"
#include "shell/sqlutil.h"

namespace brnx6 {
namespace {

bool isRightsTable(const char* table) {
  if (table == nullptr) return false;
  const std::string name = upper(table);
  return name == "SPR" || name == "SCC";
}

// SQLite calls this while it compiles a statement, with the table name in a1 for the three row
// changes. Reads are allowed for the WHERE and NOT EXISTS clauses below, and transactions for
// BEGIN and COMMIT; an action not listed is denied.
int authorize(void*, int action, const char* a1, const char*, const char*, const char*) {
  switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
      return isRightsTable(a1) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    default:
      return SQLITE_DENY;
  }
}

}  // namespace

void RightsWriter::restrictToRightsTables(sqlite3* db) {
  sqlite3_set_authorizer(db, authorize, nullptr);
}

RightsWriter::RightsWriter(std::string_view uri) {
  // Opened read-only first: a database that does not exist is refused there, never created.
  const auto probe = openDatabase(uri);
  // COUNT(*) over no rows still returns one row, so next() succeeds when the table exists,
  // whatever it holds.
  if (!probe->execute("SELECT COUNT(*) FROM SPR WHERE 1 = 0") || !probe->next() ||
      !probe->execute("SELECT COUNT(*) FROM SCC WHERE 1 = 0") || !probe->next()) {
    throw SqlError("la base de datos " + probe->name() +
                   " no tiene las tablas de seguridad SPR y SCC: " + probe->lastError());
  }
  db_ = openForWriting(uri);
  if (sqlite3* handle = db_->sqliteHandle()) restrictToRightsTables(handle);
}

bool RightsWriter::runTransaction(const std::string& statements) {
  error_.clear();
  if (db_->run("BEGIN; " + statements + " COMMIT")) return true;
  // The message is taken before ROLLBACK, which may replace it.
  error_ = db_->lastError();
  db_->run("ROLLBACK");
  return false;
}

bool RightsWriter::setPerControl(std::string_view application, std::string_view procedure,
                                 bool perControl) {
  const std::string app = FNSQLFMT(*db_, rtrim(application));
  const std::string proc = FNSQLFMT(*db_, rtrim(procedure));
  const std::string flag = FNSQLFMT(*db_, perControl ? "1" : "0");
  const std::string key = "APLICACION = " + app + " AND PROCEDIMIENTO = " + proc;
  // The INSERT adds the row only if it is absent and the UPDATE then sets the flag in either case,
  // so no unique key on the table is needed.
  return runTransaction("INSERT INTO SPR (APLICACION, PROCEDIMIENTO, IND_CONTROL) SELECT " + app +
                        ", " + proc + ", " + flag + " WHERE NOT EXISTS (SELECT 1 FROM SPR WHERE " +
                        key + "); " + "UPDATE SPR SET IND_CONTROL = " + flag + " WHERE " + key +
                        ";");
}

bool RightsWriter::replaceControlRights(std::string_view application, std::string_view procedure,
                                        const std::vector<std::string>& controls,
                                        const std::vector<ControlRight>& rights) {
  // A right for an unlisted control is refused up front: the DELETE would not remove its old row,
  // and the INSERT would add another.
  for (const ControlRight& r : rights) {
    if (std::find(controls.begin(), controls.end(), r.control) == controls.end()) {
      error_ = "el control " + r.control + " no pertenece al procedimiento " +
               std::string(rtrim(procedure));
      return false;
    }
  }
  // An empty list has nothing to replace, and it would make "IN ()", which PostgreSQL rejects.
  if (controls.empty()) return true;
  const std::string app = FNSQLFMT(*db_, rtrim(application));
  const std::string proc = FNSQLFMT(*db_, rtrim(procedure));
  std::string listed;
  for (const std::string& c : controls) {
    if (!listed.empty()) listed += ", ";
    listed += FNSQLFMT(*db_, c);
  }
  // With ?Button2 and ?Button3 listed and a right for ?Button2 alone, the old rows of both go and
  // one comes back, which leaves ?Button3 unrestricted.
  std::string statements = "DELETE FROM SCC WHERE APLICACION = " + app +
                           " AND PROCEDIMIENTO = " + proc + " AND CONTROL IN (" + listed + ");";
  for (const ControlRight& r : rights) {
    if (trim(r.noEjec).empty() && trim(r.ver).empty()) continue;
    statements +=
        " INSERT INTO SCC (APLICACION, PROCEDIMIENTO, CONTROL, GRUPO, NOEJEC, VER) "
        "VALUES (" +
        app + ", " + proc + ", " + FNSQLFMT(*db_, r.control) + ", " +
        FNSQLFMT(*db_, trim(r.group)) + ", " + FNSQLFMT(*db_, trim(r.noEjec)) + ", " +
        FNSQLFMT(*db_, trim(r.ver)) + ");";
  }
  return runTransaction(statements);
}

}  // namespace brnx6
