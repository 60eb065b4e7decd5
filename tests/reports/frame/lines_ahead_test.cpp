#include "reports/frame/lines_ahead.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace brnx6 {
namespace {

namespace fs = std::filesystem;

// Row n's line: its number, text beyond Latin-1 and a line break now and then, and every 500th
// line longer than a record.
class NumberedLines final : public LineSource {
 public:
  explicit NumberedLines(std::size_t failAt = 0) : failAt_(failAt) {}
  void appendLine(std::size_t row, std::string& out) const override {
    if (row == failAt_) throw std::runtime_error("no line");
    out += "línea " + std::to_string(row) + "|€|";
    if (row % 7 == 0) out += "partida\nen dos";
    if (row % 500 == 0) out += std::string(TextFileWriter::kRecordChars + 10, 'x');
  }

 private:
  std::size_t failAt_;
};

class LinesAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brnx6-ahead-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string bytesOf(const std::string& name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The report's lines: every third one its own, the rest made from rows, as a walk gives them.
  template <class Add>
  void giveLines(std::size_t count, const Add& add) {
    for (std::size_t row = 1; row <= count; ++row) {
      if (row % 3 == 0) {
        add(nullptr, row);
      } else {
        add(&source_, row);
      }
    }
  }

  fs::path dir_;
  NumberedLines source_;
};

TEST_F(LinesAheadTest, WritesTheFileTheLinesWouldHaveWrittenOneByOne) {
  // Enough lines for many batches in flight at once.
  const std::size_t count = 20000;
  const auto ownLine = [](std::size_t row) { return "cabecera ñ " + std::to_string(row); };

  TextFileWriter oneByOne;
  ASSERT_TRUE(oneByOne.create((dir_ / "uno.syt").string()));
  giveLines(count, [&](const LineSource* source, std::size_t row) {
    std::string line;
    if (source != nullptr) {
      source->appendLine(row, line);
    } else {
      line = ownLine(row);
    }
    oneByOne.appendLine(line);
  });
  ASSERT_TRUE(oneByOne.close());

  TextFileWriter file;
  ASSERT_TRUE(file.create((dir_ / "ahead.syt").string()));
  {
    LinesAhead ahead(file);
    giveLines(count, [&](const LineSource* source, std::size_t row) {
      if (source != nullptr) {
        ahead.add(*source, row);
      } else {
        ahead.add(ownLine(row));
      }
    });
    ahead.finish();
  }
  ASSERT_TRUE(file.close());

  const std::string expected = bytesOf("uno.syt");
  ASSERT_GT(expected.size(), count * 10);
  EXPECT_TRUE(bytesOf("ahead.syt") == expected) << "the files differ";
}

TEST_F(LinesAheadTest, ALineThatCannotBeMadeFailsTheFinishAndTheOthersStillEnd) {
  TextFileWriter file;
  ASSERT_TRUE(file.create((dir_ / "roto.syt").string()));
  const NumberedLines failing(4321);
  LinesAhead ahead(file);
  for (std::size_t row = 1; row <= 10000; ++row) ahead.add(failing, row);
  EXPECT_THROW(ahead.finish(), std::runtime_error);
  // Once finished it stays so: the destructor has nothing left to wait for.
  EXPECT_NO_THROW(ahead.finish());
  file.abandon();
}

}  // namespace
}  // namespace brnx6
