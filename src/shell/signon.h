// Signing a user on to a company of the accounting database, the one check of every host: the
// user must be active (USR, state "A") and may enter the company (USC, companies that have their
// legal data in EPR); the host's values then follow: the company and its name, the user and the
// user's group, the company's current period and closing date.
//
// Who the user is. On PostgreSQL the server authenticates the session's role, and that role is the
// user; another user may be named only when the server says the role is a member of a role of
// that name. A SQLite file is read whole by anyone who may read it, so there the user is the
// login name unless named otherwise, and the rights that follow from the user guide, not guard.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sql/connection.h"
#include "shell/globals.h"

namespace brnx6 {

// The user of a session that names none: the session's role on PostgreSQL, the login name of the
// process on SQLite. Empty when it cannot be learnt.
std::string defaultUser(SqlConnection& db);

// Whether the session may act as `user` (always on SQLite); otherwise the text that tells why not.
std::optional<std::string> mayActAs(SqlConnection& db, std::string_view user);

// The codes of the active users (USR, state "A"), in order. A failed read gives none and leaves
// the driver's text in db.lastError().
std::vector<std::string> activeUsers(SqlConnection& db);

// Checks that the session may act as `user`, an active user who may sign on to `company` and,
// when so, fills the host's values: GLO.CIAUSR, EMPRESA, USUARIO, DRIVERPEGAR, ANO, MES, ANOCNT
// and FCIERRE, and ZUL.USUARIO, GRUPO and COMPANIA. Otherwise nothing is changed and the text that
// tells the user why is returned.
std::optional<std::string> signOn(SqlConnection& db, std::string_view user,
                                  std::string_view company, Globals& GLO, Zul& ZUL);

}  // namespace brnx6
