// The pages of a report that is still running, as the preview reads them: the report hands each
// page over as it ends (from the thread that makes them), the preview reads the pages made so far
// (from the window's thread) and learns when the last one has come. The user may ask for the rest
// to be left unmade; the report then stops at its next page.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>

#include "runtime/report/page.h"
#include "runtime/report/report.h"

namespace brnx6 {

// Thrown into the report, at the page it hands over, once the user has cancelled the rest.
class ReportCancelled : public std::runtime_error {
 public:
  ReportCancelled() : std::runtime_error("the user cancelled the rest of the report") {}
};

class LivePages final : public PageSink, public PageSource {
 public:
  // The pages are kept in `store` (a spool), which must outlive this object; only this object
  // may use it until complete() is true.
  LivePages(PageSink& store, PageSource& stored) : sink_(store), source_(stored) {}

  // From the report's thread: keeps the page. Throws ReportCancelled once cancel() was called,
  // and what the store throws.
  void take(Page&& page) override;
  // From the report's thread: the last page has been handed over, or the report broke off.
  void markComplete();

  int count() const override;
  bool complete() const override { return complete_.load(); }
  // A copy of the page as the store gives it, valid until the next call.
  const Page& page(int number) override;

  // Asks the report to stop at its next page; the pages made stay.
  void cancel() { cancelled_.store(true); }
  bool cancelled() const { return cancelled_.load(); }

  // Waits until `pages` pages exist or the report is complete; true when they exist.
  bool waitFor(int pages);

  // What every page read goes through before it is handed out: the page, its number, the pages
  // so far and whether they are all (the page counter of the headers is known only then). Set it
  // before the report starts.
  void setFinisher(std::function<void(Page&, int number, int total, bool complete)> finisher) {
    finisher_ = std::move(finisher);
  }

 private:
  PageSink& sink_;
  PageSource& source_;
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  int count_ = 0;
  std::atomic<bool> complete_{false};
  std::atomic<bool> cancelled_{false};
  Page page_;
  std::function<void(Page&, int, int, bool)> finisher_;
};

}  // namespace brnx6
