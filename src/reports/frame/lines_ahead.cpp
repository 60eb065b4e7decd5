#include "reports/frame/lines_ahead.h"

#include <algorithm>
#include <utility>

namespace brnx6 {

namespace {

// Lines a batch holds: enough that handing one over costs little beside making it, few enough
// that the first ones reach the file soon.
constexpr std::size_t kBatchLines = 2048;
// A batch of long lines the report made itself goes out sooner.
constexpr std::size_t kBatchTextBytes = std::size_t{256} << 10;

std::size_t makerThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp<std::size_t>(cores > 2 ? cores - 2 : 1, 1, 3);
}

}  // namespace

LinesAhead::LinesAhead(TextFileWriter& file) : file_(file), open_(std::make_unique<Batch>()) {
  const std::size_t makers = makerThreads();
  makers_.reserve(makers);
  for (std::size_t i = 0; i < makers; ++i) makers_.emplace_back([this] { make(); });
  writer_ = std::thread([this] { write(); });
}

LinesAhead::~LinesAhead() {
  try {
    finish();
  } catch (...) {
    // A line that could not be made was thrown from finish() to whoever asked; a LinesAhead left
    // by an exception only waits for its threads.
  }
}

void LinesAhead::add(std::string_view utf8) {
  open_->entries.push_back({nullptr, 0, utf8.size()});
  open_->texts.append(utf8);
  if (open_->entries.size() >= kBatchLines || open_->texts.size() >= kBatchTextBytes) send();
}

void LinesAhead::add(const LineSource& source, std::size_t row) {
  open_->entries.push_back({&source, row, 0});
  if (open_->entries.size() >= kBatchLines) send();
}

void LinesAhead::send() {
  std::unique_lock lock(mutex_);
  // Twice as many batches as threads that make them: each has the next one to take while the
  // writer catches up.
  changed_.wait(lock, [this] { return queue_.size() < 2 * makers_.size() + 2; });
  queue_.push_back(std::move(open_));
  changed_.notify_all();
  lock.unlock();
  open_ = std::make_unique<Batch>();
}

void LinesAhead::make() {
  for (;;) {
    Batch* batch = nullptr;
    {
      std::unique_lock lock(mutex_);
      const auto untaken = [this] {
        return std::find_if(queue_.begin(), queue_.end(), [](const auto& b) { return !b->taken; });
      };
      changed_.wait(lock, [&] { return ending_ || untaken() != queue_.end(); });
      const auto it = untaken();
      if (it == queue_.end()) return;  // ending, and nothing left to make
      batch = it->get();
      batch->taken = true;
    }
    std::exception_ptr failed;
    try {
      makeBatch(*batch);
    } catch (...) {
      failed = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    if (failed && !failure_) failure_ = failed;
    batch->made = true;
    changed_.notify_all();
  }
}

void LinesAhead::write() {
  for (;;) {
    std::unique_ptr<Batch> batch;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return (!queue_.empty() && queue_.front()->made) ||
                                          (ending_ && queue_.empty()); });
      if (queue_.empty()) return;
      batch = std::move(queue_.front());
      queue_.pop_front();
      changed_.notify_all();
    }
    // A failed write is kept by the file, which then refuses every later line and its close.
    file_.appendBytes(batch->bytes);
  }
}

void LinesAhead::makeBatch(Batch& batch) {
  std::string line;
  std::size_t at = 0;
  for (const Entry& e : batch.entries) {
    if (e.source == nullptr) {
      TextFileWriter::appendRecord(batch.bytes, std::string_view(batch.texts).substr(at, e.length));
      at += e.length;
      continue;
    }
    line.clear();
    e.source->appendLine(e.row, line);
    TextFileWriter::appendRecord(batch.bytes, line);
  }
}

void LinesAhead::finish() {
  if (finished_) return;
  finished_ = true;
  if (!open_->entries.empty()) send();
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    changed_.notify_all();
  }
  for (std::thread& t : makers_) t.join();
  writer_.join();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

}  // namespace brnx6
