// The text file's lines made and written off the report's thread.
//
// A ledger of a year writes hundreds of thousands of movement lines to the text file of the
// "Archivo" destination, and making each line (its texts trimmed and quoted, its amounts in their
// picture, the whole in Latin-1) costs more than deciding what the report prints. While a walk
// keeps a LinesAhead, the lines it writes go in order into batches: a line it made itself as its
// text, a movement line as the row it is made from. A few threads make the batches' lines from
// their rows, and one writes the finished batches to the file in the order they were given, so
// the file is byte for byte the one the report would have written line by line.
//
// The rows a source reads must stay as they are until the LinesAhead ends: its destructor (or
// finish()) waits for every line to be written. Only a few batches are ever in the making, so the
// lines held in memory stay a small, fixed amount whatever the length of the report.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "runtime/textfile.h"

namespace brnx6 {

// What makes a line from a row, on any of the threads at once: it must read only what no one
// changes while the lines are made.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // Appends the UTF-8 text of row `row`'s line to `out` (which may hold other lines before it).
  virtual void appendLine(std::size_t row, std::string& out) const = 0;
};

class LinesAhead {
 public:
  // Writes to `file`, which must stay open until finish().
  explicit LinesAhead(TextFileWriter& file);
  ~LinesAhead();
  LinesAhead(const LinesAhead&) = delete;
  LinesAhead& operator=(const LinesAhead&) = delete;

  // A line the report made.
  void add(std::string_view utf8);
  // The line `source` makes for `row`, made later on another thread.
  void add(const LineSource& source, std::size_t row);
  // Every line given written to the file, the threads ended. A line source that threw has its
  // exception thrown here.
  void finish();

 private:
  struct Entry {
    const LineSource* source;  // null: the text [at, at + length) of the batch's texts
    std::size_t row;
    std::size_t length;
  };
  struct Batch {
    std::vector<Entry> entries;
    std::string texts;  // the report's own lines, one after the other
    std::string bytes;  // the finished records
    bool taken = false;
    bool made = false;
  };

  void send();
  void make();
  void write();
  static void makeBatch(Batch& batch);

  TextFileWriter& file_;
  std::unique_ptr<Batch> open_;  // the batch being filled
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::unique_ptr<Batch>> queue_;  // sent, in the order of the file
  bool ending_ = false;
  bool finished_ = false;
  std::exception_ptr failure_;
  std::vector<std::thread> makers_;
  std::thread writer_;
};

}  // namespace brnx6
