#include "runtime/textfile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace brnx6 {
namespace {

namespace fs = std::filesystem;

class TextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "brnx6-textfile-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself, so dir_ can be set from pattern only
    // after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string file(const char* name) const { return (dir_ / name).string(); }

  std::string bytesOf(const std::string& path) const {
    // Binary mode keeps line endings and Latin-1 bytes exactly as they are on disk.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  void write(const std::string& path, const std::string& bytes) const {
    // The unnamed stream is closed at the end of the statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // Names in the folder, so a test sees any temporary file left behind.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_))
      names.push_back(e.path().filename().string());
    // A directory iterator promises no order, so the names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST(Latin1, ConvertsUtf8) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string latin1;
  } cases[] = {
      {"ascii", "Cuenta 1105|", "Cuenta 1105|"},
      {"spanish_letters", "Año Débitos ñÑ ¿¡ Ü ç º ª",
       "A\xF1o D\xE9"
       "bitos \xF1\xD1 \xBF\xA1 \xDC \xE7 \xBA \xAA"},
      {"latin1_edges", "\u00A0\u00FF", "\xA0\xFF"},
      {"c1_control_kept", "\u0085", "\x85"},
      {"euro_beyond_latin1", "Total €", "Total ?"},
      {"curly_quotes_and_dash", "“Pago” – saldo", "?Pago? ? saldo"},
      {"four_byte_character", "a😀b", "a?b"},
      {"cyrillic", "Жж", "??"},
      {"stray_latin1_byte_kept", "A\xF1o", "A\xF1o"},
      {"cut_sequence_kept", "fin\xC3", "fin\xC3"},
  };
  // A character up to U+00FF becomes the one byte of that value. A character beyond it becomes a
  // single "?" however many bytes it had, and bytes that form no valid sequence pass through
  // unchanged.
  for (const auto& c : cases) EXPECT_EQ(latin1FromUtf8(c.utf8), c.latin1) << c.name;
}

TEST(Latin1, EveryByteComesBack) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = utf8FromLatin1(byte);
    // From 0x80 on, a Latin-1 byte needs two bytes in UTF-8: 0xF1 becomes 0xC3 0xB1.
    EXPECT_EQ(utf8.size(), b < 0x80 ? 1u : 2u) << b;
    EXPECT_EQ(latin1FromUtf8(utf8), byte) << b;
  }
  EXPECT_EQ(utf8FromLatin1("A\xF1o \xC9xito"), "Año Éxito");
}

TEST_F(TextFile, RoundTripOfAccentedAndForeignText) {
  const std::string path = file("Brnx6_RptAux.syt");
  // A line holds at most 5000 characters: 4998 plus "ñé" fills it, and "€z" is dropped. Counted in
  // UTF-8 bytes, the same text would already be 5002 long.
  const std::string longLine = std::string(4998, 'x') + "ñé€z";  // cut after "é"
  TextFileWriter out;
  const FileStatus created = out.create(path);
  ASSERT_TRUE(created) << created.error;
  for (const std::string& line : {std::string("Comprobante|Docto|Fecha|Débitos|Créditos|"),
                                  std::string(), std::string("NÓMINA AÑO|Total € “neto”|"),
                                  std::string("línea uno\r\nlínea dos"), longLine}) {
    ASSERT_TRUE(out.appendLine(line));
  }
  ASSERT_TRUE(out.close());

  // The literals are split after some escapes because a following "b" or "d" would be read as
  // another hex digit. The line break inside the fourth line became two blanks, so it stays one
  // line in the file.
  EXPECT_EQ(bytesOf(path),
            "Comprobante|Docto|Fecha|D\xE9"
            "bitos|Cr\xE9"
            "ditos|\r\n"
            "\r\n"
            "N\xD3MINA A\xD1O|Total ? ?neto?|\r\n"
            "l\xEDnea uno  l\xEDnea dos\r\n" +
                std::string(4998, 'x') + "\xF1\xE9\r\n");

  const TextFileLines back = readTextFile(path);
  ASSERT_TRUE(back.status) << back.status.error;
  // What comes back is what was stored: the euro sign and the curly quotes stay "?", and the long
  // line stays cut.
  const std::vector<std::string> expected = {"Comprobante|Docto|Fecha|Débitos|Créditos|", "",
                                             "NÓMINA AÑO|Total ? ?neto?|", "línea uno  línea dos",
                                             std::string(4998, 'x') + "ñé"};
  EXPECT_EQ(back.lines, expected);
}

// Every character of Latin-1 and every stray byte reaches the file as its Latin-1 byte, the
// controls (C0, DEL and C1) as blanks, whether it came as UTF-8 or as a byte out of place.
TEST_F(TextFile, ControlsAndStrayBytesOfALineBecomeBlanks) {
  std::string utf8, stray, expected;
  for (int b = 1; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    const char shown = b < 0x20 || (b >= 0x7F && b < 0xA0) ? ' ' : byte;
    utf8 += utf8FromLatin1(std::string(1, byte));
    if (b >= 0x80) stray += std::string(1, byte) + "a";  // a byte that starts no sequence here
    expected += shown;
  }
  std::string strayExpected;
  for (int b = 0x80; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    strayExpected += std::string(1, b < 0xA0 ? ' ' : byte) + "a";
  }
  const std::string path = file("Brnx6_RptSacPRO.syt");
  TextFileWriter out;
  ASSERT_TRUE(out.create(path));
  ASSERT_TRUE(out.appendLine(utf8));
  ASSERT_TRUE(out.appendLine(stray));
  ASSERT_TRUE(out.close());
  EXPECT_EQ(bytesOf(path), expected + "\r\n" + strayExpected + "\r\n");
}

TEST_F(TextFile, FileAppearsOnlyWhenComplete) {
  const std::string path = file("Brnx6_RptSACp.syt");
  write(path, "informe anterior\r\n");

  TextFileWriter out;
  ASSERT_TRUE(out.create(path));
  ASSERT_TRUE(out.appendLine("nuevo"));
  EXPECT_EQ(bytesOf(path), "informe anterior\r\n");  // the earlier file, whole, until close
  ASSERT_TRUE(out.close());
  EXPECT_EQ(bytesOf(path), "nuevo\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"Brnx6_RptSACp.syt"});
  // After close the writer refuses further lines, so the file now in place cannot change.
  EXPECT_FALSE(out.appendLine("tarde"));

  {
    // Leaving the scope destroys this writer without a close, which must drop both its text and
    // its temporary file.
    TextFileWriter abandoned;
    ASSERT_TRUE(abandoned.create(path));
    ASSERT_TRUE(abandoned.appendLine("a medias"));
  }  // a report that stops without closing its file
  EXPECT_EQ(bytesOf(path), "nuevo\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"Brnx6_RptSACp.syt"});

  TextFileWriter empty;
  ASSERT_TRUE(empty.create(file("vacio.wsy")));
  // Closing without having written a line still puts an empty file in place.
  ASSERT_TRUE(empty.close());
  EXPECT_EQ(bytesOf(file("vacio.wsy")), "");
}

TEST_F(TextFile, FailuresNameTheFile) {
  const std::string missingFolder = file("no-existe/Brnx6_RptAux.syt");
  TextFileWriter out;
  const FileStatus created = out.create(missingFolder);
  EXPECT_FALSE(created);
  EXPECT_NE(created.error.find(missingFolder), std::string::npos) << created.error;
  // A failed create leaves the writer closed but usable: the same object creates again below.
  EXPECT_FALSE(out.isOpen());
  EXPECT_FALSE(out.appendLine("x"));
  EXPECT_FALSE(out.create(""));
  EXPECT_TRUE(entries().empty());

  // A folder where the file should go: every line is written, putting the file in place fails.
  const std::string folder = file("carpeta");
  fs::create_directory(folder);
  // create succeeds because the target path is not touched until close. A caller must therefore
  // check the result of close even when every line was accepted.
  ASSERT_TRUE(out.create(folder));
  ASSERT_TRUE(out.appendLine("x"));
  const FileStatus closed = out.close();
  EXPECT_FALSE(closed);
  EXPECT_NE(closed.error.find(folder), std::string::npos) << closed.error;
  EXPECT_EQ(entries(), std::vector<std::string>{"carpeta"});

  const TextFileLines missing = readTextFile(file("no-esta.syt"));
  EXPECT_FALSE(missing.status);
  EXPECT_NE(missing.status.error.find("no-esta.syt"), std::string::npos);
  const TextFileLines notAFile = readTextFile(folder);
  EXPECT_FALSE(notAFile.status);
  EXPECT_NE(notAFile.status.error.find(folder), std::string::npos);
}

// A full disk, made with a file size limit: the write failure reaches the caller, no file is put
// in place and no temporary file is left behind.
TEST_F(TextFile, FullDiskLeavesNoFile) {
  const std::string path = file("grande.syt");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default this signal ends the process when a file passes the limit; ignored, it lets the
  // write fail with an error instead.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, so it can be raised again afterwards. Ten lines of 4000
  // characters with their endings make 40020 bytes, well past 20000.
  small.rlim_cur = 20000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

  TextFileWriter out;
  ASSERT_TRUE(out.create(path));
  FileStatus last;
  // Output may be buffered, so the failure can show in any append or as late as close.
  for (int i = 0; i < 10 && last.ok(); ++i) last = out.appendLine(std::string(4000, 'a'));
  const FileStatus closed = out.close();

  ::setrlimit(RLIMIT_FSIZE, &saved);
  // The limit and the signal handling belong to the whole process, so both are put back before the
  // checks and for later tests.
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(closed);
  EXPECT_NE(closed.error.find(path), std::string::npos) << closed.error;
  if (!last.ok()) {
    // An error met while appending is reported again by close, so a caller that looks only there
    // still learns the cause.
    EXPECT_EQ(closed.error, last.error);
  }
  EXPECT_TRUE(entries().empty());
}

TEST_F(TextFile, ReadsLinesEndedEitherWay) {
  const std::string path = file("otro.txt");
  write(path, "uno\r\ndos\n\ntres sin fin");
  TextFileReader in;
  ASSERT_TRUE(in.open(path));
  std::vector<std::string> lines;
  for (std::string line; in.readLine(line);) lines.push_back(line);
  // readLine also returns false at the normal end of the file, which must not count as an error.
  EXPECT_TRUE(in.status());
  EXPECT_EQ(lines, (std::vector<std::string>{"uno", "dos", "", "tres sin fin"}));

  write(path, "");
  // An empty file has no lines, rather than one empty line.
  EXPECT_TRUE(readTextFile(path).lines.empty());
}

}  // namespace
}  // namespace brnx6
