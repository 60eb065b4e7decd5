// The trace file RRU: with the system variable "Brnx6:DebugQSAC" set, a build appends every
// statement it sends and every update of the balance and reference totals to it, one record per
// line, so that a maintainer can follow how a report's figures came about.
//
// Records hold at most 1500 characters (a longer one is cut), are written in Latin-1 and end with
// CR LF, as the accountants' Windows tools read text files. The file grows across builds until the
// parameter window empties it before the next report.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace brnx6 {

class SqlConnection;

class Trace {
 public:
  static constexpr std::size_t kRecordChars = 1500;

  // Records go to the file at `path`; an empty path traces nothing.
  explicit Trace(std::string path) : path_(std::move(path)) {}
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;
  ~Trace();

  // Appends one record. The file is opened on the first record and kept open until the trace
  // ends, so that a build with the switch set does not reopen it for every row. A file that
  // cannot be opened loses its records; the build goes on.
  void append(std::string_view record);

  // Flushes and closes the file; a later record opens it again.
  void close();

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool failed_ = false;
};

// Whether the builds of the database trace: its system variable "Brnx6:DebugQSAC" is a number
// other than 0. Off when the variable or its table is missing.
bool tracingSwitchedOn(SqlConnection& db);

// Empties the trace file (as before a report is run), making it when it is not there. Only a
// regular file is emptied, never one reached through a symbolic link nor a pipe or a device: false
// for those, and when it cannot be written, with errno telling why.
bool clearTrace(const std::string& path);

}  // namespace brnx6
