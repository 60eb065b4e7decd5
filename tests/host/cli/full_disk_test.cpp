// Reports written to a filesystem that fills up: a small tmpfs of its own, mounted in a private
// mount namespace of the test's shell (so it goes when the shell ends), on which the program
// really meets "No space left on device". The file of an earlier run stays as it was, nothing
// half-written is left, the reason is said once and the exit status is 1.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/cli/cli_support.h"
#include "host/demo/generator.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FullDisk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("brnx6-full-disk-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "full");
    demo::GenOptions options;
    options.uri = "sqlite:" + (folder_ / "demo.db").string();
    options.lines = 3000;
    demo::generateDemo(options);
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }

  // Runs brnx6 with `full/` a tmpfs of `size`, prepared by `prepare` (shell commands run in the
  // folder) and kept for looking into afterwards by copying it to `seen/`.
  Outcome onFullDisk(const std::string& size, const std::string& prepare,
                     const std::vector<std::string>& args) {
    fs::remove_all(folder_ / "seen");
    fs::remove(folder_ / "mounted");
    const std::string inside = "mount -t tmpfs -o size=" + size + " brnx6-full " +
                               quoted((folder_ / "full").string()) + " && touch " +
                               quoted((folder_ / "mounted").string()) + " && cd " +
                               quoted(folder_.string()) + " && " + prepare + "; (" +
                               brnx6Command(folder_, args) + "); s=$?; cp -a full seen; exit $s";
    const std::string user = ::geteuid() == 0 ? "" : " --user --map-root-user";
    const int raw = std::system(
        ("unshare --mount" + user + " sh -c " + quoted(inside) + " 2>/dev/null").c_str());
    mounted_ = fs::exists(folder_ / "mounted");
    return outcomeIn(folder_, raw);
  }

  static inline fs::path folder_;
  bool mounted_ = false;
};

// The disk is full but for a few kilobytes when the PDF is written, as the copy of --pdf or as
// the "Disco" destination's print to file.
TEST_F(FullDisk, PdfKeepsTheEarlierFileAndSaysWhy) {
  const std::string fill =
      "printf '%%PDF- earlier report' > full/tb.pdf && "
      "(dd if=/dev/zero of=full/filler bs=1k 2>/dev/null; true)";
  const std::vector<std::string> report = {"report", "Balance de Prueba",     "--user", "ADMIN",
                                           "--crit", "Periodo=202501..202512"};
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"copy", {"--pdf", "full/tb.pdf"}},
      {"disco", {"--dest", "disco", "--tmpfile", "full/tb.pdf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = report;
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome o = onFullDisk("1m", fill, args);
    if (!mounted_) GTEST_SKIP() << "no tmpfs can be mounted here (unshare --mount was refused)";
    EXPECT_EQ(o.status, 1) << o.err;
    EXPECT_EQ(count(o.err, "No space left on device"), 1u) << o.err;
    EXPECT_NE(o.err.find("full/tb.pdf"), std::string::npos) << o.err;
    EXPECT_EQ(slurp(folder_ / "seen/tb.pdf").substr(0, 40), "%PDF- earlier report");
    EXPECT_EQ(filesIn(folder_ / "seen"), (std::vector<std::string>{"filler", "tb.pdf"}));
    EXPECT_EQ(o.out.find("printed"), std::string::npos) << o.out;
  }
}

// The page images of "MetaFile" on a disk that holds only some of them, over the set of an earlier
// report: the set is put in place only when complete, so the earlier set and its list stay as
// they were, with one message, and no temporary file is left.
TEST_F(FullDisk, PageImagesReplaceAnEarlierSetOnlyWhenComplete) {
  std::string earlier = "printf '#EARLIER\\r\\n' > full/pag.wsy";
  for (int page = 1; page <= 24; ++page) {
    char name[32];
    std::snprintf(name, sizeof name, "full/pag%03d.png", page);
    earlier += std::string(" && printf earlier > ") + name;
  }
  const Outcome o =
      onFullDisk("2m", earlier,
                 {"report", "Auxiliares", "--user", "ADMIN", "--tipo", "2", "--crit",
                  "Periodo=202501..202512", "--dest", "metafile", "--tmpfile", "full/pag"});
  if (!mounted_) GTEST_SKIP() << "no tmpfs can be mounted here (unshare --mount was refused)";
  EXPECT_EQ(o.status, 1) << o.err;
  EXPECT_EQ(count(o.err, "No space left on device"), 1u) << o.err;
  const std::vector<std::string> files = filesIn(folder_ / "seen");
  ASSERT_EQ(files.size(), 25u);
  EXPECT_EQ(files.front(), "pag.wsy");
  EXPECT_EQ(slurp(folder_ / "seen/pag.wsy"), "#EARLIER\r\n");
  for (std::size_t i = 1; i < files.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "pag%03zu.png", i);
    EXPECT_EQ(files[i], name);
    EXPECT_EQ(slurp(folder_ / "seen" / files[i]), "earlier") << files[i];
  }
}

}  // namespace
}  // namespace brnx6::testing
