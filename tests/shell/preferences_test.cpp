/*
 * Checks IniFile, the settings store that reads and rewrites one INI file, and the window geometry
 * kept in it. Each test works on brnx6.INI in a folder of its own, which the fixture makes and
 * removes. The tests compare the whole file after an update, since lines that were not addressed
 * must survive, and check that a refused update leaves the file as it was.
 */
#include "shell/preferences.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "shell_support.h"

namespace brnx6 {
namespace {

namespace fs = std::filesystem;
using testing::readWholeFile;

class IniStore : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("brnx6-ini-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path file() const { return folder_ / "brnx6.INI"; }
  void write(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }

  fs::path folder_;
};

TEST_F(IniStore, UpdateChangesOneValueAndKeepsEverythingElse) {
  write(
      "; escrito por el anfitrión\r\n"
      "[Brnx6:WinClaMCH]\r\n"
      "X=10\r\n"
      "Y=20\r\n"
      "\r\n"
      "[Otro]\r\n"
      "Clave = valor con espacios \r\n");
  // Section and key are matched regardless of case, and the file keeps its own spelling. A new key
  // goes after the last key of its section, before the blank line, and a new section goes at the
  // end. Line ends come out as plain line feeds.
  IniFile ini(file());
  ASSERT_TRUE(ini.update("brnx6:winclamch", "y", "25"));
  ASSERT_TRUE(ini.update("Brnx6:WinClaMCH", "Width", "300"));
  ASSERT_TRUE(ini.update("Nueva", "Año", "2025"));
  EXPECT_EQ(readWholeFile(file()),
            "; escrito por el anfitrión\n"
            "[Brnx6:WinClaMCH]\n"
            "X=10\n"
            "Y=25\n"
            "Width=300\n"
            "\n"
            "[Otro]\n"
            "Clave = valor con espacios \n"
            "\n"
            "[Nueva]\n"
            "Año=2025\n");
  EXPECT_EQ(ini.fetch("BRNX6:WINCLAMCH", "Y"), "25");
  // The blanks around key and value are dropped on reading but stay in the file, as the comparison
  // above shows.
  EXPECT_EQ(ini.fetch("otro", "clave"), "valor con espacios");
  // X exists, but in another section, so it must not be found here.
  EXPECT_EQ(ini.fetch("Otro", "X"), std::nullopt);
  EXPECT_EQ(ini.fetch("Falta", "X"), std::nullopt);
  // Only the file itself is left in the folder: the temporary file was renamed over it.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(IniStore, AMissingFileIsCreatedOnTheFirstUpdate) {
  IniFile ini(file());
  EXPECT_EQ(ini.fetch("Brnx6:WinClaMCH", "X"), std::nullopt);
  ASSERT_TRUE(ini.update("Brnx6:WinClaMCH", "X", "7"));
  EXPECT_EQ(readWholeFile(file()), "[Brnx6:WinClaMCH]\nX=7\n");
}

TEST_F(IniStore, TwoStoresOnOneFileSeeAndKeepEachOthersValues) {
  IniFile a(file());
  IniFile b(file());
  ASSERT_TRUE(a.update("Brnx6:WinClaMCH", "X", "1"));
  ASSERT_TRUE(b.update("Brnx6:FrmClaMCH", "X", "2"));
  // The first store must keep what the second wrote in between, so it cannot write from contents
  // it read earlier.
  ASSERT_TRUE(a.update("Brnx6:WinClaMCH", "Y", "3"));
  EXPECT_EQ(b.fetch("Brnx6:WinClaMCH", "X"), "1");
  EXPECT_EQ(b.fetch("Brnx6:WinClaMCH", "Y"), "3");
  EXPECT_EQ(a.fetch("Brnx6:FrmClaMCH", "X"), "2");
}

TEST_F(IniStore, NamesAndValuesTheFileCannotHoldAreRefused) {
  write("[A]\nX=1\n");
  IniFile ini(file());
  struct Case {
    const char* name;
    std::string section;
    std::string key;
    // Each of these would change the structure of the file if it were written. The last value, for
    // example, would end X's line after "1" and open a section B with a key of its own.
    std::string value;
  } cases[] = {
      {"section_with_bracket", "A]\nX=9\n[B", "X", "1"},
      {"blank_section", "  ", "X", "1"},
      {"key_with_equals", "A", "X=9", "1"},
      {"key_opening_a_section", "A", "[B]", "1"},
      {"key_as_comment", "A", ";X", "1"},
      {"blank_key", "A", "", "1"},
      {"value_with_line_break", "A", "X", "1\n[B]\nY=2"},
  };
  for (const auto& c : cases) {
    const FileStatus s = ini.update(c.section, c.key, c.value);
    EXPECT_FALSE(s) << c.name;
    EXPECT_NE(s.error.find(file().string()), std::string::npos) << c.name << ": " << s.error;
  }
  EXPECT_EQ(readWholeFile(file()), "[A]\nX=1\n");
}

TEST_F(IniStore, AFileThatCannotBeReadIsNeverReplaced) {
  fs::create_directories(file());  // a folder where the file should be
  IniFile ini(file());
  const FileStatus s = ini.update("A", "X", "1");
  EXPECT_FALSE(s);
  EXPECT_NE(s.error.find(file().string()), std::string::npos) << s.error;
  EXPECT_TRUE(fs::is_directory(file()));
}

// A pipe or a device named as the settings is not read: nothing waits on it or fills memory from
// it, and an update does not replace it.
TEST_F(IniStore, OnlyARegularFileIsRead) {
  const fs::path pipe = folder_ / "pipe.INI", zero = folder_ / "zero.INI";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Reading this device never ends. The link also shows that the target's type counts, not the
  // link's.
  fs::create_symlink("/dev/zero", zero);
  for (const fs::path& path : {pipe, zero}) {
    SCOPED_TRACE(path.string());
    IniFile ini(path);
    // The read runs on its own thread, so that a blocked one is reported after ten seconds instead
    // of hanging the whole run.
    auto fetched = std::async(std::launch::async, [&] { return ini.fetch("brnx6", "db"); });
    if (fetched.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // Let the reader go: a writer that closes at once ends the pipe.
      ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
      ADD_FAILURE() << "reading the settings waits on it";
      fetched.wait();
      continue;
    }
    EXPECT_EQ(fetched.get(), std::nullopt);
    const FileStatus s = ini.update("brnx6", "db", "sqlite:x.db");
    EXPECT_FALSE(s);
    EXPECT_NE(s.error.find("no es un archivo regular"), std::string::npos) << s.error;
  }
  // Still a pipe, so the refused update did not rename a new file over it.
  EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
}

TEST_F(IniStore, AByteOrderMarkIsNoPartOfTheFirstSection) {
  // The mark stands before the bracket, so unless it is skipped the first line does not look like
  // a section. The value must also come back without the carriage return.
  write("\xEF\xBB\xBF[brnx6]\r\ndb=sqlite:demo.db\r\n");
  EXPECT_EQ(IniFile(file()).fetch("brnx6", "db"), "sqlite:demo.db");
}

TEST_F(IniStore, WindowGeometryRoundTripsAndRejectsWhatIsNotAPlace) {
  IniFile ini(file());
  EXPECT_EQ(fetchWindowGeometry(ini, "Brnx6:WinClaMCH"), std::nullopt);
  // A negative X is accepted, as on a screen to the left of the main one; only width and height
  // must be above zero.
  ASSERT_TRUE(storeWindowGeometry(ini, "Brnx6:WinClaMCH", {-40, 15, 670, 442}));
  EXPECT_EQ(fetchWindowGeometry(ini, "Brnx6:WinClaMCH"), (WindowGeometry{-40, 15, 670, 442}));

  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"not_a_number", "[P]\nX=a\nY=1\nWidth=10\nHeight=10\n"},
      {"number_with_text", "[P]\nX=1px\nY=1\nWidth=10\nHeight=10\n"},
      {"missing_height", "[P]\nX=1\nY=1\nWidth=10\n"},
      {"zero_width", "[P]\nX=1\nY=1\nWidth=0\nHeight=10\n"},
      {"negative_height", "[P]\nX=1\nY=1\nWidth=10\nHeight=-5\n"},
  };
  for (const auto& c : cases) {
    // The file is rewritten behind the store's back, and the same IniFile must see the new
    // contents at each fetch.
    write(c.text);
    EXPECT_EQ(fetchWindowGeometry(ini, "P"), std::nullopt) << c.name;
  }
}

}  // namespace
}  // namespace brnx6
