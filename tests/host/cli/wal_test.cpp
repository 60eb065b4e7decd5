// A SQLite file in WAL mode is read as it stands: at rest (no log beside it) without making the
// -wal and -shm files beside it, also in a folder the reader may not write; with a log beside it
// (a writer at work) with what the log holds.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/cli/cli_support.h"
#include "host/demo/generator.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

using WalFile = InFolder;

TEST_F(WalFile, ReadAtRestWithoutFilesBesideItAndWithTheLogOfAWriter) {
  const fs::path folder = folder_ / "books";
  fs::create_directories(folder);
  const std::string uri = "sqlite:" + (folder / "demo.db").string();
  demo::GenOptions options;
  options.uri = uri;
  options.lines = 500;
  demo::generateDemo(options);
  ASSERT_TRUE(openForWriting(uri)->run("PRAGMA journal_mode = WAL"));
  ASSERT_FALSE(fs::exists(folder / "demo.db-wal")) << "the last connection took its log away";

  const std::vector<std::string> args = {
      "report", "Balance de Prueba", "--db",   uri, "--user", "ADMIN",
      "--crit", "Periodo=202501",    "--quiet"};
  // A folder its reader may not write (root may write any: then only the files are checked).
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read |
                              fs::perms::others_exec);
  Outcome o = runBrnx6(folder_, args);
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("Total General"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "demo.db-wal"));
  EXPECT_FALSE(fs::exists(folder / "demo.db-shm"));

  // A writer keeps the file open, its change still in the log only.
  auto writer = openForWriting(uri);
  ASSERT_TRUE(
      writer->run("PRAGMA wal_autocheckpoint = 0; UPDATE EPR SET RAZONSOCIAL = "
                  "'Razon En El Registro' WHERE COMPANIA = '01'"));
  ASSERT_TRUE(fs::exists(folder / "demo.db-wal"));
  o = runBrnx6(folder_, args);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("Razon En El Registro"), std::string::npos) << "the log's data are read";
}

}  // namespace
}  // namespace brnx6::testing
