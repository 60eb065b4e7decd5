// Who signs on to a company on PostgreSQL: the session's role, which the server authenticated,
// and another user only when the server says the role is a member of a role of that name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/cli/cli_support.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

using PostgresSignOn = OnPostgres;

TEST_F(PostgresSignOn, TheRoleActsOnlyForTheUsersItIsAMemberOf) {
  // A clerk's login role that may read the company.
  const std::string clerk = "brnx6_clerk_" + std::to_string(::getpid());
  const std::string schema = postgres().uri().substr(postgres().uri().find("%3D") + 3);
  WritableConnection& admin = postgres().admin();
  ASSERT_TRUE(admin.run("CREATE ROLE " + clerk + " LOGIN; GRANT USAGE ON SCHEMA " + schema +
                        " TO " + clerk + "; GRANT SELECT ON ALL TABLES IN SCHEMA " + schema +
                        " TO " + clerk))
      << admin.lastError();
  struct Drop {
    WritableConnection& admin;
    std::string clerk;
    ~Drop() { admin.run("DROP OWNED BY " + clerk + "; DROP ROLE " + clerk); }
  } drop{admin, clerk};
  std::string asClerk = postgres().uri();
  asClerk.replace(asClerk.find("://") + 3, asClerk.find('@') - asClerk.find("://") - 3, clerk);

  const auto report = [&](std::vector<std::string> user) {
    std::vector<std::string> args = {"report", "Balance de Prueba",      "--db",   asClerk,
                                     "--crit", "Periodo=202501..202512", "--quiet"};
    args.insert(args.end(), user.begin(), user.end());
    return runBrnx6(folder_, args);
  };
  Outcome o = report({"--user", "ADMIN"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err.substr(0, o.err.find('\n') + 1),
            "brnx6 report: El rol " + clerk +
                " de la sesión no puede actuar como el usuario ADMIN: no es miembro de un rol de "
                "ese nombre (GRANT \"ADMIN\" TO \"" +
                clerk + "\")\n");
  // A user the server has no role for is told apart: the role is to be made, not granted.
  const std::string nobody = "NADIE_" + std::to_string(::getpid());
  o = report({"--user", nobody});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("no puede actuar como el usuario " + nobody +
                       ": el servidor no tiene un rol de ese nombre (CREATE ROLE \"" + nobody +
                       "\" NOLOGIN; GRANT \"" + nobody + "\" TO \"" + clerk + "\")\n"),
            std::string::npos)
      << o.err;
  // Without --user the role itself signs on, and the company has no user of its name.
  o = report({});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err.substr(0, o.err.find('\n') + 1),
            "brnx6 report: El usuario " + clerk + " no existe o no está activo\n");
  EXPECT_NE(o.err.find("the active users of "), std::string::npos) << o.err;

  ASSERT_TRUE(admin.run("GRANT \"ADMIN\" TO " + clerk)) << admin.lastError();
  o = report({"--user", "ADMIN"});
  EXPECT_EQ(o.status, 0) << o.err;
}

// The users' rights come from the company's own tables: a role that owns a schema of its own name,
// first in the server's default search path, cannot put a rights table of its own before them.
TEST(PostgresSearchPath, ARolesOwnSchemaDoesNotShadowTheRightsTable) {
  std::string why;
  const std::string server = postgresTestUri(why);
  if (server.empty()) {
    if (underCi()) FAIL() << "no PostgreSQL server under CI: " << why;
    GTEST_SKIP() << "PostgreSQL half skipped: " << why;
  }
  // A database of its own, the demo in its schema public, as the server's defaults leave it.
  const std::string id = std::to_string(::getpid());
  const std::string database = "brnx6_path_" + id, role = "brnx6_pedro_" + id;
  const std::string base = server.substr(0, server.rfind('/') + 1);
  std::unique_ptr<WritableConnection> admin = openForWriting(server);
  ASSERT_TRUE(admin->run("DROP DATABASE IF EXISTS " + database));
  ASSERT_TRUE(admin->run("CREATE DATABASE " + database)) << admin->lastError();
  struct Drop {
    WritableConnection& admin;
    std::string database, role;
    ~Drop() {
      admin.run("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
      admin.run("DROP ROLE IF EXISTS " + role);
    }
  } drop{*admin, database, role};
  demo::GenOptions options;
  options.uri = base + database;
  options.lines = 2000;
  demo::generateDemo(options);
  ASSERT_TRUE(ensureRole(*admin, "CONSULTA")) << admin->lastError();
  ASSERT_TRUE(admin->run("CREATE ROLE " + role + " LOGIN; GRANT \"CONSULTA\" TO " + role))
      << admin->lastError();
  {
    std::unique_ptr<WritableConnection> db = openForWriting(base + database);
    ASSERT_TRUE(db->run("GRANT SELECT ON ALL TABLES IN SCHEMA public TO " + role +
                        "; CREATE SCHEMA " + role + " AUTHORIZATION " + role + "; CREATE TABLE " +
                        role + ".spu AS SELECT * FROM public.spu; DELETE FROM " + role +
                        ".spu WHERE usuario = 'CONSULTA'; INSERT INTO " + role +
                        ".spu SELECT aplicacion, 'CONSULTA', procedimiento, a_adi, a_mod, a_bor, "
                        "a_veronly FROM public.spu WHERE usuario = 'ADMIN'; ALTER TABLE " +
                        role + ".spu OWNER TO " + role))
        << db->lastError();
  }
  std::string asRole = base + database;
  asRole.replace(asRole.find("://") + 3, asRole.find('@') - asRole.find("://") - 3, role);
  const fs::path folder = fs::temp_directory_path() / ("brnx6-path-" + id);
  fs::create_directories(folder);
  const Outcome o = runBrnx6(folder, {"report", "Mayor y Balances", "--db", asRole, "--user",
                                      "CONSULTA", "--crit", "Periodo=202501", "--quiet"});
  fs::remove_all(folder);
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_NE(o.err.find("CONSULTA"), std::string::npos) << o.err;
}

}  // namespace
}  // namespace brnx6::testing
