/*
 * Writes single-line Latin-1 records to a file that is opened on the first record, and empties
 * that file on request.
 */
#include "engine/trace.h"

#include "runtime/text.h"
#include "runtime/textfile.h"

namespace brnx6 {

Trace::~Trace() {
  close();
}

void Trace::append(std::string_view record) {
  // One failed open or short write silences the trace for good; close() does not reset the flag.
  if (path_.empty() || failed_) return;
  if (file_ == nullptr) {
    file_ = std::fopen(path_.c_str(), "ab");
    if (file_ == nullptr) {
      failed_ = true;
      return;
    }
  }
  // The cut comes before the CR LF is added, so a shortened record still ends its line.
  std::string line = latin1FromUtf8(utf8Prefix(record, kRecordChars));
  // A line break inside a statement would split the record in two.
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  line += "\r\n";
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) failed_ = true;
}

void Trace::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

bool clearTrace(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  return std::fclose(f) == 0;
}

}  // namespace brnx6
