// Latin-1 text files: the text file of the "Archivo" destination and the list of page images.
//
// Texts arrive as UTF-8 and the files are written in Latin-1 (ISO 8859-1), the single-byte
// character set that the accountants' Windows tools read: every Latin-1 character keeps its own
// byte ("ñ" is 0xF1, "É" 0xC9), any other character becomes one "?", and a stray byte that is not
// UTF-8 (a text that already came in Latin-1) is written as it is. Nothing else is changed.
//
// Each line is one record of at most 5000 characters, as the report destination writes them: a
// longer line is cut there. Lines end with CR LF, the Windows line ending those tools expect. A
// CR or LF inside a line would split the record in two, so each is written as a blank.
//
// The writer builds the file under a temporary name in the same folder and puts it in place only
// when it is closed: a report that fails or is abandoned never leaves a half-written file where the
// user expects a complete one, and an earlier file of that name stays as it was until the new one
// is complete. Failures are returned, never thrown, with a message that names the file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace brnx6 {

// The outcome of a file operation: ok, or a message for the user naming the file and the reason.
struct FileStatus {
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

// The Latin-1 bytes of a UTF-8 text, and back.
std::string latin1FromUtf8(std::string_view utf8);
std::string utf8FromLatin1(std::string_view latin1);

class TextFileWriter {
 public:
  static constexpr std::size_t kRecordChars = 5000;

  TextFileWriter() = default;
  TextFileWriter(TextFileWriter&& other) noexcept;
  TextFileWriter& operator=(TextFileWriter&& other) noexcept;
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  ~TextFileWriter();  // a file still open is abandoned

  // Starts a new, empty file that replaces `path` when it is closed. A file this writer still had
  // open is abandoned first.
  FileStatus create(const std::string& path);

  // Appends one line. After a failure every later line fails with the same message, and close()
  // does not put the incomplete file in place.
  FileStatus appendLine(std::string_view utf8);
  // The record appendLine writes for a line, CR LF included, appended to `out`: for lines made
  // elsewhere and written together with appendBytes.
  static void appendRecord(std::string& out, std::string_view utf8);

  // Appends bytes as they are, for a file that is not text (a PDF, a page image); the same
  // failure rules as appendLine.
  FileStatus appendBytes(std::string_view bytes);

  // Completes the file and puts it in place under its name. On failure no file of that name is
  // written: an earlier one stays as it was.
  FileStatus close();

  // Drops the file being written, leaving any earlier file of that name as it was.
  void abandon();

  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string tempPath_;
  std::FILE* file_ = nullptr;
  FileStatus status_;
  std::string record_;  // the line being written, kept for its room
};

// Writes `bytes` as the whole file `path`, as TextFileWriter writes a file: under a temporary name
// beside it, put in place only when complete (see putInPlace for what stands there already).
FileStatus writeWholeFile(const std::string& path, std::string_view bytes);

// A temporary name in the folder of `path`, so that putting the file in place is a rename within
// one folder; unique within the process, and short whatever the length of the file's own name.
std::string temporaryName(const std::string& path);

// Puts the complete file `temp` in place as `path`. A regular file there, or none, is replaced
// by a rename, at once. A pipe, a terminal or a device such as /dev/null gets the bytes written
// into it instead, and is left what it is; a symbolic link, a folder or anything else is not
// replaced, and the reason is returned. `temp` is gone afterwards in every case.
FileStatus putInPlace(const std::string& temp, const std::string& path);

class TextFileReader {
 public:
  TextFileReader() = default;
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;
  ~TextFileReader();

  FileStatus open(const std::string& path);

  // The next line in UTF-8, without its line ending (CR LF or LF; the last line may have none).
  // False at the end of the file, or on a read error, which status() then tells.
  bool readLine(std::string& line);

  const FileStatus& status() const { return status_; }
  void close();

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  FileStatus status_;
};

struct TextFileLines {
  FileStatus status;
  std::vector<std::string> lines;
};

// Every line of a Latin-1 text file, in UTF-8.
TextFileLines readTextFile(const std::string& path);

}  // namespace brnx6
