// Signing a user on to a company of the accounting database: which users may sign on (USR, those
// whose state is "A", active), to which companies (USC, companies that have their legal data in
// EPR), and the values the host then hands the library: the company and its name, the user and
// the user's group, the company's current period and closing date.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/sql/connection.h"
#include "shell/globals.h"

namespace brnx6::quendral {

// Where a sign-on goes: the database URI, the company code and the user.
struct SignOnValues {
  std::string uri;
  std::string company;
  std::string user;
};

// The active users, by code. A failed read gives none and leaves the driver's text in
// db.lastError().
std::vector<std::string> activeUsers(SqlConnection& db);

// The companies the user may sign on to, as code and name, by code.
std::vector<std::pair<std::string, std::string>> companiesOf(SqlConnection& db,
                                                             std::string_view user);

// Checks that `user` is an active user who may sign on to `company` and, when so, fills the
// host's values: GLO.CIAUSR, EMPRESA, USUARIO, DRIVERPEGAR, ANO, MES, ANOCNT and FCIERRE, and
// ZUL.USUARIO, GRUPO and COMPANIA. Otherwise nothing is changed and the text that tells the user
// why is returned.
std::optional<std::string> signOn(SqlConnection& db, std::string_view user,
                                  std::string_view company, Globals& GLO, Zul& ZUL);

}  // namespace brnx6::quendral
