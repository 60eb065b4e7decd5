// What stands where an output file goes is respected: a regular file is replaced when the report is
// complete, a device or a pipe gets the bytes written into it and stays what it is, and a symbolic
// link is not replaced. No temporary file is left beside any of them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "host/cli/cli_support.h"
#include "host/demo/generator.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

class OutputTargets : public InFolder {
 protected:
  void SetUp() override {
    InFolder::SetUp();
    demo::GenOptions options;
    options.uri = "sqlite:" + (folder_ / "demo.db").string();
    options.lines = 500;
    demo::generateDemo(options);
  }
  Outcome report(const std::vector<std::string>& output) {
    std::vector<std::string> args = {"report", "Balance de Prueba", "--user", "ADMIN",
                                     "--crit", "Periodo=202501",    "--quiet"};
    args.insert(args.end(), output.begin(), output.end());
    return runBrnx6(folder_, args);
  }
  void expectNoTemporaryFile() {
    for (const auto& e : fs::directory_iterator(folder_)) {
      EXPECT_NE(e.path().extension(), ".tmp") << "left behind: " << e.path();
    }
  }
};

TEST_F(OutputTargets, ADeviceIsWrittenIntoAndStaysADevice) {
  const Outcome o = report({"--pdf", "/dev/null"});
  EXPECT_EQ(o.status, 0) << o.err;
  struct stat st {};
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/null was replaced";
  expectNoTemporaryFile();
}

TEST_F(OutputTargets, APipeIsWrittenIntoWhenSomeoneReadsIt) {
  const fs::path pipe = folder_ / "report.pdf";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Nobody reads: the run says so and ends, it does not wait.
  Outcome o = report({"--pdf", "report.pdf"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("nadie lee de esa tubería"), std::string::npos) << o.err;

  std::string got;
  std::thread reader([&] { got = slurp(pipe); });
  // The reader opens the pipe before the report ends; the report then writes into it.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  o = report({"--pdf", "report.pdf"});
  reader.join();
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(got.substr(0, 5), "%PDF-");
  EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
  expectNoTemporaryFile();
}

TEST_F(OutputTargets, ALinkIsNotReplacedNorFollowed) {
  std::ofstream(folder_ / "kept.txt") << "kept\n";
  const struct {
    const char* name;
    std::vector<std::string> output;
  } cases[] = {
      {"link.pdf", {"--pdf", "link.pdf"}},
      {"link.syt", {"--dest", "archivo", "--tmpfile", "link"}},
      {"link.csv", {"--export", "link.csv"}},
  };
  for (const auto& c : cases) {
    const std::string name = c.name;
    SCOPED_TRACE(name);
    fs::create_symlink(folder_ / "kept.txt", folder_ / name);
    const Outcome o = report(c.output);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("No se reemplaza \"" + name + "\": no es un archivo regular"),
              std::string::npos)
        << o.err;
    EXPECT_TRUE(fs::is_symlink(folder_ / name));
  }
  EXPECT_EQ(slurp(folder_ / "kept.txt"), "kept\n");
  expectNoTemporaryFile();

  // A regular file is replaced as before.
  std::ofstream(folder_ / "old.pdf") << "old";
  const Outcome o = report({"--pdf", "old.pdf"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(slurp(folder_ / "old.pdf").substr(0, 5), "%PDF-");
}

// Control characters in the database's texts (a terminal's commands, a form feed inside a name)
// reach neither the terminal nor the text file; the form feed between pages stays.
TEST_F(OutputTargets, TheDatabasesControlCharactersAreShownAsBlanks) {
  ASSERT_TRUE(openForWriting("sqlite:" + (folder_ / "demo.db").string())
                  ->run("UPDATE CUE SET NOMCUENTA = 'CAJA' || char(27) || '[2J' || char(27) || "
                        "']0;titulo' || char(7) || char(12) || 'X' || char(155) || 'Y' "
                        "WHERE CUENTA = '1105'"));
  const std::vector<std::string> run = {"report", "Balance de Prueba",     "--user", "ADMIN",
                                        "--crit", "Periodo=202501..202512"};
  std::vector<std::string> toFile = run;
  toFile.insert(toFile.end(), {"--dest", "archivo", "--tmpfile", "tb"});
  ASSERT_EQ(runBrnx6(folder_, toFile).status, 0);
  const std::string file = slurp(folder_ / "tb.syt");
  const Outcome o = runBrnx6(folder_, run);
  ASSERT_EQ(o.status, 0) << o.err;
  for (const std::string& text : {o.out, file}) {
    for (const char c : {'\x1b', '\x07', '\x9b'}) EXPECT_EQ(text.find(c), std::string::npos);
  }
  EXPECT_NE(o.out.find("CAJA [2J ]0;titulo  X Y"), std::string::npos) << o.out;
  EXPECT_EQ(file.find('\f'), std::string::npos);
  // One form feed between every two pages, and none besides.
  const auto pages = o.err.substr(o.err.find("pages") + 5);
  EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\f'), std::stoi(pages) - 1) << o.err;
}

// The pages on standard output read the same whether they are drawn as text as each one ends
// (nothing else wants them) or kept for a PDF as well and drawn afterwards: every page, its
// counter "Pagina N de M" and the form feeds between them.
TEST_F(OutputTargets, PagesOnStandardOutputReadTheSameDrawnAsTheyEndOrKept) {
  const std::vector<std::string> run = {
      "report", "Mov. Contable",         "--user", "ADMIN", "--tipo", "2",
      "--crit", "Periodo=202501..202512"};
  std::vector<std::string> withPdf = run;
  withPdf.insert(withPdf.end(), {"--pdf", "pages.pdf", "--format", "text"});
  const Outcome alone = runBrnx6(folder_, run);
  const Outcome kept = runBrnx6(folder_, withPdf);
  ASSERT_EQ(alone.status, 0) << alone.err;
  ASSERT_EQ(kept.status, 0) << kept.err;
  // The time of printing in each page's header is the run's own.
  const auto timeless = [](const std::string& text) {
    return std::regex_replace(text, std::regex("Hora : [0-9.]+"), "Hora :");
  };
  EXPECT_EQ(timeless(alone.out), timeless(kept.out));
  const int pages = std::stoi(alone.err.substr(alone.err.find("pages") + 5));
  ASSERT_GT(pages, 2) << alone.err;
  EXPECT_EQ(std::count(alone.out.begin(), alone.out.end(), '\f'), pages - 1);
  const std::string last = "Pagina " + std::to_string(pages) + " de " + std::to_string(pages);
  EXPECT_NE(alone.out.find(last), std::string::npos);
  EXPECT_EQ(alone.out.find("xxxxx"), std::string::npos);
}

}  // namespace
}  // namespace brnx6::testing
