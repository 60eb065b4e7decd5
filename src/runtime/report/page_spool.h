// Finished pages in a temporary file instead of memory. A year's ledger has thousands of pages of
// hundreds of texts each: each page is written compactly as it ends and read back, one at a
// time, when it is stamped and painted, so that the memory a report needs does not grow with its
// pages. The file is anonymous and goes with the spool, even when the process dies.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/report/page.h"
#include "runtime/report/report.h"

namespace brnx6 {

// The spool's file could not be made, written or read back; what() says which and why.
class PageSpoolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PageSpool final : public PageSink, public PageSource {
 public:
  // Throws PageSpoolError when no temporary file can be made.
  PageSpool();
  ~PageSpool() override;
  PageSpool(const PageSpool&) = delete;
  PageSpool& operator=(const PageSpool&) = delete;

  // Appends a finished page. Throws PageSpoolError when the file cannot take it (a full disk):
  // a report must not go on as if its pages were kept.
  void take(Page&& page) override;

  int count() const override { return static_cast<int>(offsets_.size()); }
  // Reads the page back, then lets the finisher, when one is set, change it (the page counter).
  // Throws PageSpoolError when the file cannot be read back.
  const Page& page(int number) override;

  // What every page read back goes through before it is handed out: page, its number, the count.
  void setFinisher(std::function<void(Page&, int number, int total)> finisher) {
    finisher_ = std::move(finisher);
    read_ = 0;
  }

 private:
  std::FILE* file_ = nullptr;
  std::vector<std::uint64_t> offsets_;  // of each page in the file, and where the next goes
  std::uint64_t end_ = 0;
  std::string buffer_;
  Page page_;
  int read_ = 0;  // the page in page_, 0 for none
  std::function<void(Page&, int, int)> finisher_;
};

}  // namespace brnx6
