// A newcomer follows the README's first lines on a fresh folder, as written: the demo company as
// "make demo" makes it and then the first report command, on SQLite; and on PostgreSQL the demo
// written by "brnx6 gen" and a report as its user, by a role that may create roles and by one
// that may not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/cli/cli_support.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

// The README's command lines, each joined with its continuation lines ("\" at the end), without
// the indentation and the prompt "$ ".
std::vector<std::string> readmeCommands() {
  std::istringstream in(slurp(fs::path(BRNX6_SOURCE_DIR) / "README.md"));
  std::vector<std::string> commands;
  std::string line, pending;
  while (std::getline(in, line)) {
    if (!line.starts_with("    ")) {
      pending.clear();
      continue;
    }
    std::string text = line.substr(4);
    if (pending.empty() && text.starts_with("$ ")) text = text.substr(2);
    if (pending.empty() && !text.starts_with("build/src/host/brnx6 ")) continue;
    if (!pending.empty()) text = text.substr(text.find_first_not_of(' '));
    if (text.ends_with("\\")) {
      pending += text.substr(0, text.size() - 1);
      continue;
    }
    commands.push_back(pending + text);
    pending.clear();
  }
  return commands;
}

std::string replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

// Runs a command line in `folder` as a newcomer's shell runs it: none of brnx6's variables set,
// the README's program "build/src/host/brnx6" the one of this build.
Outcome asWritten(const fs::path& folder, std::string command) {
  constexpr std::string_view kProgram = "build/src/host/brnx6 ";
  if (command.starts_with(kProgram)) {
    command = quoted(BRNX6_CLI) + " " + command.substr(kProgram.size());
  }
  const std::string line = "cd " + quoted(folder.string()) +
                           " && env -u BRNX6_DB -u BRNX6_COMPANY -u BRNX6_USER sh -c " +
                           testing::quoted(command) + " >stdout 2>stderr";
  return outcomeIn(folder, std::system(line.c_str()));
}

using FirstSteps = InFolder;

TEST_F(FirstSteps, TheReadmesFirstReportRunsAfterMakeDemo) {
  const std::vector<std::string> commands = readmeCommands();
  std::string first;
  for (const std::string& c : commands) {
    if (c.starts_with("build/src/host/brnx6 report ")) {
      first = c;
      break;
    }
  }
  ASSERT_NE(first, "") << "the README shows no report command";
  EXPECT_EQ(first.find("--db"), std::string::npos) << "the first example names no database";
  EXPECT_EQ(first.find("--user"), std::string::npos) << "the first example names no user";

  // What "make demo" runs after the build.
  const Outcome demo =
      asWritten(folder_, quoted(std::string(BRNX6_SOURCE_DIR) + "/scripts/demo.sh") + " " +
                             quoted(BRNX6_CLI));
  ASSERT_EQ(demo.status, 0) << demo.err;
  EXPECT_TRUE(fs::is_regular_file(folder_ / "out/balance-de-prueba.pdf"));
  EXPECT_EQ(slurp(folder_ / "brnx6.INI"), "[brnx6]\ndb=sqlite:demo.db\ncompany=01\nuser=ADMIN\n");

  const Outcome report = asWritten(folder_, first);
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_NE(report.out.find("Comercializadora Andina S.A.S."), std::string::npos);
  EXPECT_NE(report.out.find("Total General"), std::string::npos) << report.out;

  // A second "make demo" keeps the settings the user has made since.
  { std::ofstream(folder_ / "brnx6.INI") << "[brnx6]\ndb=sqlite:demo.db\ncompany=02\n"; }
  ASSERT_EQ(asWritten(folder_, quoted(std::string(BRNX6_SOURCE_DIR) + "/scripts/demo.sh") + " " +
                                   quoted(BRNX6_CLI))
                .status,
            0);
  EXPECT_EQ(slurp(folder_ / "brnx6.INI"), "[brnx6]\ndb=sqlite:demo.db\ncompany=02\n");
}

// The README's PostgreSQL lines, on a schema of the test server, by a login role of its own.
class FirstStepsOnPostgres : public OnPostgresSchema {
 protected:
  void TearDown() override {
    for (const std::string& role : roles_) {
      postgres().admin().run("DROP OWNED BY " + role + "; DROP ROLE " + role);
    }
    OnPostgresSchema::TearDown();
  }

  // A login role that owns the test's schema, and the test's URI as that role.
  std::string loginRole(const std::string& name, const std::string& attributes) {
    const std::string role = name + "_" + std::to_string(::getpid());
    const std::string uri = postgres().uri();
    const std::string schema = uri.substr(uri.find("%3D") + 3);
    EXPECT_TRUE(postgres().admin().run("CREATE ROLE " + role + " LOGIN " + attributes +
                                       "; ALTER SCHEMA " + schema + " OWNER TO " + role))
        << postgres().admin().lastError();
    roles_.push_back(role);
    std::string asRole = uri;
    asRole.replace(asRole.find("://") + 3, asRole.find('@') - asRole.find("://") - 3, role);
    return asRole;
  }

  // The README's lines that name its PostgreSQL database, on `uri`.
  std::vector<Outcome> followReadme(const std::string& uri) {
    std::vector<Outcome> outcomes;
    for (const std::string& c : readmeCommands()) {
      if (c.find(kReadmeUri) == std::string::npos) continue;
      outcomes.push_back(asWritten(folder_, replaced(c, kReadmeUri, uri)));
    }
    return outcomes;
  }

  static constexpr const char* kReadmeUri = "postgresql://maria@localhost:5432/demo";
  std::vector<std::string> roles_;
};

TEST_F(FirstStepsOnPostgres, GenMakesTheDemosUsersRolesOfTheSession) {
  const std::vector<Outcome> steps = followReadme(loginRole("brnx6_maria", "CREATEROLE"));
  ASSERT_EQ(steps.size(), 2u) << "the README writes the demo and runs a report on it";
  EXPECT_EQ(steps[0].status, 0) << steps[0].err;
  EXPECT_EQ(steps[1].status, 0) << steps[1].err;
  EXPECT_NE(steps[1].out.find("Total General"), std::string::npos) << steps[1].out;
}

// A role that may not create roles is told the statements, and once a role that may has run
// them the report runs.
TEST_F(FirstStepsOnPostgres, ARoleThatMayNotIsToldTheStatements) {
  // The server's roles are shared with the tests beside this one: the demo's are made first, so
  // that what the role is told is to grant them.
  for (const char* user : {"ADMIN", "CONSULTA"}) {
    ASSERT_TRUE(ensureRole(postgres().admin(), user)) << postgres().admin().lastError();
  }
  const std::string uri = loginRole("brnx6_pedro", "");
  std::vector<Outcome> steps = followReadme(uri);
  ASSERT_EQ(steps.size(), 2u);
  ASSERT_EQ(steps[0].status, 0) << steps[0].err;
  const std::string& said = steps[0].err;
  const std::size_t runs = said.find("a role that may runs: ");
  ASSERT_NE(runs, std::string::npos) << said;
  const std::string statements = said.substr(runs + 22, said.find('\n', runs) - runs - 22);
  EXPECT_EQ(statements, "GRANT \"ADMIN\" TO \"" +
                            uri.substr(uri.find("://") + 3, uri.find('@') - uri.find("://") - 3) +
                            "\"; GRANT \"CONSULTA\" TO \"" +
                            uri.substr(uri.find("://") + 3, uri.find('@') - uri.find("://") - 3) +
                            "\"");
  EXPECT_EQ(steps[1].status, 1);
  EXPECT_NE(steps[1].err.find("no puede actuar como el usuario ADMIN"), std::string::npos)
      << steps[1].err;

  ASSERT_TRUE(postgres().admin().run(statements)) << postgres().admin().lastError();
  steps = followReadme(uri);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[1].status, 0) << steps[1].err;
}

}  // namespace
}  // namespace brnx6::testing
