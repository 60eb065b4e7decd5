/*
 * Passes pages from the report's thread to the preview's through a store, with one mutex guarding
 * the store and the page count.
 */
#include "runtime/report/live_pages.h"

namespace brnx6 {

void LivePages::take(Page&& page) {
  if (cancelled_.load()) throw ReportCancelled();
  {
    const std::lock_guard lock(mutex_);
    sink_.take(std::move(page));
    ++count_;
  }
  arrived_.notify_all();
}

void LivePages::markComplete() {
  {
    // Set under the lock, so that waitFor() cannot test the flag, miss the notification and sleep
    // on.
    const std::lock_guard lock(mutex_);
    complete_.store(true);
  }
  arrived_.notify_all();
}

int LivePages::count() const {
  const std::lock_guard lock(mutex_);
  return count_;
}

const Page& LivePages::page(int number) {
  bool all = false;
  int total = 0;
  {
    const std::lock_guard lock(mutex_);
    if (number < 1 || number > count_) throw std::out_of_range("no such page yet");
    page_ = source_.page(number);
    all = complete_.load();
    total = count_;
  }
  // Runs after the lock is released, so a slow finisher does not hold up take().
  if (finisher_) finisher_(page_, number, total, all);
  return page_;
}

bool LivePages::waitFor(int pages) {
  std::unique_lock lock(mutex_);
  arrived_.wait(lock, [&] { return count_ >= pages || complete_.load(); });
  return count_ >= pages;
}

}  // namespace brnx6
