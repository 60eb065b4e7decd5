// What the sign-on dialog offers: the users who may sign on (USR, those whose state is "A",
// active) and the companies each may enter (USC, companies that have their legal data in EPR).
// The check itself is the one every host applies (shell/signon.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/sql/connection.h"
#include "shell/globals.h"
#include "shell/signon.h"

namespace brnx6::quendral {

// Where a sign-on goes: the database URI, the company code and the user.
struct SignOnValues {
  std::string uri;
  std::string company;
  std::string user;
};

// The active users, by code (shell/signon.h). A failed read gives none and leaves the driver's
// text in db.lastError().
using brnx6::activeUsers;

// The companies the user may sign on to, as code and name, by code.
std::vector<std::pair<std::string, std::string>> companiesOf(SqlConnection& db,
                                                             std::string_view user);

// The sign-on check every host applies.
using brnx6::signOn;

}  // namespace brnx6::quendral
