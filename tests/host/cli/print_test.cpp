// "Impresora" through the system's print service: brnx6 run as a user runs it, against a
// throw-away cupsd whose default printer is this test, which counts the pages that arrive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/demo/generator.h"
#include "support/cups_server.h"
#include "support/test_databases.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Printing : public ::testing::Test {
 protected:
  // Where printing cannot be set up, the test is skipped on a developer's machine but fails under
  // CI, so that CI cannot pass without having printed. FAIL and GTEST_SKIP both return from here.
  void SetUp() override {
    if (const std::string missing = CupsServer::missingProgram(); !missing.empty()) {
      if (underCi()) FAIL() << "no print service under CI: " << missing << " is not installed";
      GTEST_SKIP() << "printing skipped: " << missing << " is not installed";
    }
    // The process id keeps simultaneous runs apart; the tests of one process reuse the name, hence
    // the removal first.
    folder_ = fs::temp_directory_path() / ("brnx6-print-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "cups");
    demo::GenOptions options;
    options.uri = "sqlite:" + (folder_ / "demo.db").string();
    options.lines = 1000;
    demo::generateDemo(options);
    std::string why;
    if (!cups_.start(folder_ / "cups", why)) {
      if (underCi()) FAIL() << "no print service under CI: " << why;
      GTEST_SKIP() << "printing skipped: " << why;
    }
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The trial balance of 2025 to "Impresora".
  Outcome printTrialBalance() const {
    // CUPS_SERVER points the program at the test's own cupsd instead of the system's. The command
    // runs in the folder that holds demo.db, as no --db is given.
    return runCommand("cd '" + folder_.string() + "' && CUPS_SERVER='" + cups_.socket() +
                      "' '" BRNX6_CLI
                      "' report 'Balance de Prueba' --user ADMIN --crit Periodo=202501..202512"
                      " --dest impresora");
  }

  fs::path folder_;
  CupsServer cups_;
};

TEST_F(Printing, ImpresoraSendsEveryPageToTheDefaultPrinter) {
  // The printer comes first because its port is needed to register it with cupsd.
  SocketPrinter printer;
  ASSERT_GT(printer.port(), 0);
  std::string why;
  ASSERT_TRUE(cups_.addDefaultPrinter("Contabilidad", printer.port(), why)) << why;

  const Outcome printed = printTrialBalance();
  ASSERT_EQ(printed.status, 0) << printed.out;
  const std::size_t at = printed.out.find("pages ");
  ASSERT_NE(at, std::string::npos) << printed.out;
  // Skips the six characters of "pages " and reads the digits there: "pages 12" gives 12. Without
  // digits atoi gives 0, which the next check rejects.
  const int pages = std::atoi(printed.out.c_str() + at + 6);
  // A report of one page could not show that the later pages arrive too.
  ASSERT_GT(pages, 1);

  // CUPS delivers a queued job on its own after the program has exited, hence the time allowed.
  EXPECT_EQ(printer.pages(60s, folder_ / "arrived.pdf"), pages);
}

// GoogleTest builds a new fixture for each test, so this cupsd never had the other test's printer
// added.
TEST_F(Printing, WithoutAPrinterTheMessageSaysNoneIsSetUp) {
  const Outcome failed = printTrialBalance();
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.out.find("No se pudo imprimir el reporte: no hay ninguna impresora instalada"),
            std::string::npos)
      << failed.out;
}

}  // namespace
}  // namespace brnx6::testing
