// Who signs on to a company on PostgreSQL: the session's role, which the server authenticated,
// and another user only when the server says the role is a member of a role of that name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/cli/cli_support.h"
#include "host/demo/generator.h"
#include "support/test_databases.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

TEST(PostgresSignOn, TheRoleActsOnlyForTheUsersItIsAMemberOf) {
  std::string why;
  auto database = TestDatabase::create(SqlEngine::PostgreSQL, why);
  if (database == nullptr) {
    if (underCi()) FAIL() << "no PostgreSQL server under CI: " << why;
    GTEST_SKIP() << "PostgreSQL half skipped: " << why;
  }
  const fs::path folder =
      fs::temp_directory_path() / ("brnx6-pg-sign-on-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  demo::GenOptions options;
  options.uri = database->uri();
  options.lines = 300;
  demo::generateDemo(options);

  // A clerk's login role that may read the company, and the role ADMIN of the demo's user.
  const std::string clerk = "brnx6_clerk_" + std::to_string(::getpid());
  const std::string schema = database->uri().substr(database->uri().find("%3D") + 3);
  WritableConnection& admin = database->admin();
  ASSERT_TRUE(admin.run("CREATE ROLE " + clerk + " LOGIN; GRANT USAGE ON SCHEMA " + schema +
                        " TO " + clerk + "; GRANT SELECT ON ALL TABLES IN SCHEMA " + schema +
                        " TO " + clerk))
      << admin.lastError();
  ASSERT_TRUE(ensureRole(admin, "ADMIN")) << admin.lastError();
  struct Drop {
    WritableConnection& admin;
    std::string clerk;
    fs::path folder;
    ~Drop() {
      admin.run("DROP OWNED BY " + clerk + "; DROP ROLE " + clerk);
      fs::remove_all(folder);
    }
  } drop{admin, clerk, folder};
  std::string asClerk = database->uri();
  asClerk.replace(asClerk.find("://") + 3, asClerk.find('@') - asClerk.find("://") - 3, clerk);

  const auto report = [&](std::vector<std::string> user) {
    std::vector<std::string> args = {"report", "Balance de Prueba",      "--db",   asClerk,
                                     "--crit", "Periodo=202501..202512", "--quiet"};
    args.insert(args.end(), user.begin(), user.end());
    return runBrnx6(folder, args);
  };
  Outcome o = report({"--user", "ADMIN"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "brnx6 report: El rol " + clerk +
                       " de la sesión no puede actuar como el usuario ADMIN: no es miembro de un "
                       "rol de ese nombre\n");
  // Without --user the role itself signs on, and the company has no user of its name.
  o = report({});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "brnx6 report: El usuario " + clerk + " no existe o no está activo\n");

  ASSERT_TRUE(admin.run("GRANT \"ADMIN\" TO " + clerk)) << admin.lastError();
  o = report({"--user", "ADMIN"});
  EXPECT_EQ(o.status, 0) << o.err;
}

}  // namespace
}  // namespace brnx6::testing
