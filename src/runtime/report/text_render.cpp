#include "runtime/report/text_render.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <map>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#include "runtime/report/fonts.h"
#include "runtime/report/page_spool.h"
#include "runtime/report/render.h"
#include "runtime/text.h"

namespace brnx6 {
namespace {

constexpr double kColumnsPerInch = 17;
constexpr double kLinesPerInch = 6;
constexpr double kLine = 1000 / kLinesPerInch;  // mils

// The nearest column, a half rounded away from zero, in whole numbers.
int column(Mils m) {
  constexpr int kColumns = static_cast<int>(kColumnsPerInch);
  const long long v = static_cast<long long>(m.value()) * kColumns;
  return static_cast<int>(v >= 0 ? (v + 500) / 1000 : -((-v + 500) / 1000));
}

// Appends to `starts` where each of a text's characters begins among its UTF-8 bytes. A
// character runs to the start of the next, the last to the end of the text.
void characters(std::string_view text, std::vector<std::uint32_t>& starts) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80 || i == 0) starts.push_back(static_cast<std::uint32_t>(i));
  }
}

// What goes on a line of the grid: a text from its first column, or a rule over columns. A text
// is seen where it stands (in the page being drawn, or a narrowed amount kept by the grid), which
// a NUL follows; its characters' starts are a stretch of the grid's list of them.
struct Mark {
  Mils y;
  int from = 0;
  std::string_view text;         // what is shown of the text
  std::uint32_t first = 0;       // its first character among the grid's starts, if not ASCII
  std::uint32_t count = 0;       // how many characters it shows; none for a rule
  int to = 0;                    // a rule's last column, exclusive
  bool left = false;             // a left-aligned text
  int room = 0;                  // a left-aligned text longer than this: its box's columns
  const TextRun* run = nullptr;  // the text of the page it shows, none for a rule
  const Font* font = nullptr;
  bool counter = false;  // the text holds the page counter, which may be stamped later
  bool ascii = false;    // all single bytes, each a character: no starts of its own
  bool rule() const { return count == 0; }
};

// How many of a text's first characters the page shows in a box of that width: those that fit
// in it in the text's font, measured at a thousand dots an inch, where a dot is a mil.
class BoxFit {
 public:
  BoxFit() : device_(1, 1, QImage::Format_RGB32) {
    const int dotsPerMetre = static_cast<int>(1000 / 0.0254 + 0.5);
    device_.setDotsPerMeterX(dotsPerMetre);
    device_.setDotsPerMeterY(dotsPerMetre);
  }

  // `character(n)` is the text's n-th character, of `count`.
  template <class Character>
  std::size_t shown(std::size_t count, const Character& character, const Font& font, Mils width) {
    const std::string key = font.typeface + (font.bold ? "+b" : "") + (font.italic ? "+i" : "") +
                            " " + std::to_string(font.size);
    auto it = metrics_.find(key);
    if (it == metrics_.end()) {
      it = metrics_.emplace(key, QFontMetricsF(pageFont(font), &device_)).first;
    }
    QString prefix;
    std::size_t n = 0;
    for (; n < count; ++n) {
      const std::string_view c = character(n);
      prefix += QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size()));
      if (it->second.horizontalAdvance(prefix) > width.value()) break;
    }
    return n;
  }

 private:
  QImage device_;
  std::map<std::string, QFontMetricsF> metrics_;
};

// An amount as the pictures write it: digits with its sign or parentheses, currency sign,
// separators, point and a following "%".
bool isAmount(std::string_view text) {
  bool digit = false;
  for (const char c : text) {
    if (std::string_view("0123456789$,.()-% ").find(c) == std::string_view::npos) return false;
    digit = digit || (c >= '0' && c <= '9');
  }
  return digit;
}

// An amount wider than its box's columns, which the page shows whole in its own type: it gives
// up what carries no figure, first its currency sign, then its thousands separators, and never a
// digit; still too wide, it stays whole and reaches left of its box. An amount is all single
// bytes, so each byte is a character.
std::string narrowAmount(std::string_view amount, int width) {
  std::string text(amount);
  for (const char dropped : {'$', ','}) {
    if (static_cast<int>(text.size()) <= width) break;
    std::erase(text, dropped);
  }
  return text;
}

// Sorts what arrives nearly in order, as a page's texts do band by band and a line's from left
// to right, keeping the order of equals: each goes back past the few before it that it belongs
// before, unless that grows beyond a few steps an item.
template <class T, class Less = std::less<T>>
void sortNearlySorted(std::vector<T>& v, Less less = {}) {
  std::size_t steps = 0;
  for (std::size_t k = 1; k < v.size(); ++k) {
    const T item = v[k];
    std::size_t j = k;
    for (; j > 0 && less(item, v[j - 1]); --j) v[j] = v[j - 1];
    v[j] = item;
    steps += k - j;
    if (steps > 8 * v.size()) {
      std::stable_sort(v.begin(), v.end(), less);
      return;
    }
  }
}

class TextGrid : public PageSurface {
 public:
  // `fit` measures in the fonts of the pages, kept from page to page.
  explicit TextGrid(BoxFit& fit) : fit_(fit) {}

  // Ready for the next page: the marks of the last one seen no more.
  void clear() {
    marks_.clear();
    starts_.clear();
    narrowed_.clear();
  }

  // The page painted on the grid must stay as it is until its lines are drawn.
  void text(const TextRun& run, const Font& font) override {
    Mark m{run.at.y};
    show(m, run.text);
    const int n = static_cast<int>(m.count);
    int width = n;
    if (run.at.w.value() > 0) {
      width = std::max(1, column(run.at.x + run.at.w) - column(run.at.x));
    } else if (run.widthChars > 0) {
      width = run.widthChars;
    }
    const bool left = run.align == Align::Left;
    if (n > width && run.at.w.value() > 0 && !left && isAmount(m.text)) {
      if (!m.ascii) starts_.resize(m.first);
      show(m, narrowed_.emplace_back(narrowAmount(m.text, width)));
    } else if (n > width && run.at.w.value() > 0) {
      // A left-aligned text keeps what the page shows of it, as its letters are narrower there
      // than the grid's columns; drawing its line cuts it again where the next text begins.
      const std::size_t kept =
          left ? fit_.shown(
                     m.count, [&](std::size_t c) { return character(m, c); }, font, run.at.w)
               : width;
      cut(m, std::max<std::size_t>(kept, 1));
    }
    const int shown = static_cast<int>(m.count);
    int from = column(run.at.x);
    if (run.align == Align::Right) from += width - shown;
    if (run.align == Align::Centre) from += (width - shown) / 2;
    m.from = std::max(from, 0);
    m.left = left;
    m.room = run.at.w.value() > 0 ? width : shown;
    m.run = &run;
    m.font = &font;
    m.counter = run.text.find(kPageCounterPlaceholder) != std::string::npos;
    marks_.push_back(std::move(m));
  }
  void line(const LineItem& line) override {
    if (line.at.h.value() != 0 || line.at.w.value() <= 0) return;
    const int from = column(line.at.x), to = column(line.at.x + line.at.w);
    if (to > from) marks_.push_back(Mark{line.at.y, from, {}, 0, 0, to});
  }
  void box(const BoxItem&) override {}
  void image(const ImageItem&) override {}

  // Hands each line of the page to `f`, in order, as a view valid until the next line.
  template <class F>
  void eachLine(F&& f) {
    eachLine(f, nullptr);
  }
  // As eachLine(f), but a line that holds the page counter goes to `hold` as its marks, top to
  // bottom, instead of being drawn.
  template <class F, class H>
  void eachLine(F&& f, H&& hold) {
    // Top to bottom, and on the same height as painted: the marks are sorted by their height and
    // place among the page's marks rather than moved themselves.
    order_.resize(marks_.size());
    for (std::size_t k = 0; k < marks_.size(); ++k) {
      order_[k] = {marks_[k].y.value(), static_cast<std::uint32_t>(k)};
    }
    sortNearlySorted(order_);
    std::size_t i = 0;
    int previous = 0;
    while (i < order_.size()) {
      // The marks of one line of the paper: within half a text line of the line's first one.
      const int top = order_[i].first;
      group_.clear();
      std::size_t end = i;
      for (; end < order_.size() && order_[end].first - top < kLine / 2; ++end) {
        group_.push_back(&marks_[order_[end].second]);
      }
      if (i > 0) {
        const long gap = std::lround((top - previous) / kLine);
        for (long k = 1; k < gap; ++k) f(std::string_view());
      }
      bool held = false;
      if constexpr (!std::is_null_pointer_v<std::remove_cvref_t<H>>) {
        if (std::any_of(group_.begin(), group_.end(), [](const Mark* m) { return m->counter; })) {
          hold(std::as_const(group_));
          held = true;
        }
      }
      if (!held) f(draw(group_));
      previous = top;
      i = end;
    }
  }

 private:
  // One line of the grid: its texts from left to right; its rules only when it has no text, so
  // that a rule never runs through figures. Where a text would fall on cells that a text before
  // it holds (two texts of the paper overlap, or the columns round them together), it starts a
  // blank after them instead: the line widens, and no character of either is lost. A text drawn
  // twice in the same place shows once. Two texts never touch, so that two amounts never read
  // as one.
  std::string_view draw(const std::vector<const Mark*>& marks) {
    const bool texts =
        std::any_of(marks.begin(), marks.end(), [](const Mark* m) { return !m->rule(); });
    // A text longer than its box stops a blank before the next text of the line, and never
    // short of its box.
    const auto length = [&](const Mark& m) {
      std::size_t n = m.count;
      if (!m.left || n <= static_cast<std::size_t>(m.room)) return n;
      for (const Mark* mark : marks) {
        const Mark& other = *mark;
        if (other.rule() || other.from <= m.from) continue;
        const int before = std::max(other.from - m.from - 1, m.room);
        n = std::min(n, static_cast<std::size_t>(before));
      }
      return n;
    };
    std::string& line = line_;
    line.clear();
    if (!texts) {
      for (const Mark* mark : marks) {
        const Mark& m = *mark;
        const auto first = static_cast<std::size_t>(std::max(m.from, 0));
        const auto last = static_cast<std::size_t>(std::max(m.to, 0));
        if (last <= first) continue;
        if (line.size() < last) line.resize(last, ' ');
        line.replace(first, last - first, last - first, '-');
      }
      return line;
    }
    std::vector<const Mark*>& inOrder = inOrder_;
    inOrder.clear();
    for (const Mark* m : marks) {
      if (!m->rule()) inOrder.push_back(m);
    }
    sortNearlySorted(inOrder, [](const Mark* a, const Mark* b) { return a->from < b->from; });
    // The texts go in from left to right, each after the blanks that lead to its first column,
    // so a text never falls on the cells of one before it. That also keeps a blank between a
    // label and the value placed just after it ("Fecha :" and the date), as the narrower letters
    // of the paper leave one.
    int end = 0;  // the column after the last character placed so far
    for (std::size_t k = 0; k < inOrder.size(); ++k) {
      const Mark* m = inOrder[k];
      const auto again = [m](const Mark* other) {
        return other->from == m->from && other->y == m->y && other->text == m->text;
      };
      if (std::any_of(inOrder.begin(), inOrder.begin() + static_cast<std::ptrdiff_t>(k), again)) {
        continue;
      }
      int at = m->from;
      const std::size_t n = length(*m);
      if (end > 0 && at <= end) at = end + 1;
      line.append(static_cast<std::size_t>(at - end), ' ');
      line.append(m->text.substr(0, bytesOf(*m, n)));
      end = at + static_cast<int>(n);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
  }

  // The mark shows `text`, whose characters it finds.
  void show(Mark& m, std::string_view text) {
    m.text = text;
    unsigned char bits = 0;
    for (const char c : text) bits |= static_cast<unsigned char>(c);
    m.ascii = bits < 0x80;
    if (m.ascii) {
      m.count = static_cast<std::uint32_t>(text.size());
      return;
    }
    m.first = static_cast<std::uint32_t>(starts_.size());
    characters(text, starts_);
    m.count = static_cast<std::uint32_t>(starts_.size() - m.first);
  }
  // A mark's n-th character.
  std::string_view character(const Mark& m, std::size_t n) const {
    if (m.ascii) return m.text.substr(n, 1);
    const std::size_t from = starts_[m.first + n];
    const std::size_t end = n + 1 < m.count ? starts_[m.first + n + 1] : m.text.size();
    return m.text.substr(from, end - from);
  }
  // The bytes of a mark's first n characters.
  std::size_t bytesOf(const Mark& m, std::size_t n) const {
    if (n >= m.count) return m.text.size();
    return m.ascii ? n : starts_[m.first + n];
  }
  // Keeps the first n characters of the mark.
  void cut(Mark& m, std::size_t n) const {
    if (n >= m.count) return;
    m.text = m.text.substr(0, bytesOf(m, n));
    m.count = static_cast<std::uint32_t>(n);
  }

  std::vector<Mark> marks_;
  std::vector<std::uint32_t> starts_;  // where the marks' characters begin, each in its text
  std::deque<std::string> narrowed_;   // the amounts narrowed to their box, where they stay put
  BoxFit& fit_;
  // Kept from line to line: the texts of the line being drawn from left to right, and the line.
  std::vector<const Mark*> inOrder_;
  std::vector<std::pair<int, std::uint32_t>> order_;  // the marks' heights and places, sorted
  std::vector<const Mark*> group_;                    // the marks of the line being drawn
  std::string line_;
};

}  // namespace

std::vector<std::string> pageText(const Page& page) {
  ensureGuiApplication();
  BoxFit fit;
  TextGrid grid(fit);
  paintPage(page, grid);
  std::vector<std::string> lines;
  grid.eachLine([&lines](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

namespace {

// Appends the page's lines to `text`, each made visible and ended by a line feed, a form feed
// before them on every page but the first. The page's own form feed stays; one inside a text of
// the database does not reach the terminal, nor does any other control character.
template <class H>
void appendPage(TextGrid& grid, const Page& page, int number, std::string& text, H&& hold) {
  if (number > 1) text += '\f';
  grid.clear();
  paintPage(page, grid);
  grid.eachLine(
      [&text](std::string_view line) {
        appendVisibleText(text, line);
        text += '\n';
      },
      hold);
}

}  // namespace

void writeText(PageSource& pages, std::ostream& out, const std::function<void(int page)>& written) {
  ensureGuiApplication();
  // The fonts' metrics are measured once for all the pages, and each page is written at once.
  BoxFit fit;
  TextGrid grid(fit);
  std::string text;
  for (int n = 1; n <= pages.count(); ++n) {
    text.clear();
    appendPage(grid, pages.page(n), n, text, nullptr);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (written) written(n);
  }
}

class TextPages::Drawing {
 public:
  BoxFit fit;
  TextGrid grid{fit};
};

TextPages::TextPages(std::function<void(Page&, int number, int total)> stamp)
    : stamp_(std::move(stamp)), file_(std::tmpfile()) {
  if (file_ == nullptr) {
    throw PageSpoolError(std::string("cannot make a temporary file for the pages' text: ") +
                         std::strerror(errno));
  }
  // The application and its fonts are made here, on the thread that runs the report; the
  // drawing thread only measures in them.
  ensureGuiApplication();
  loadReportFonts();
  try {
    drawer_ = std::thread([this] { drawPages(); });
  } catch (const std::system_error& e) {
    std::fclose(file_);
    throw PageSpoolError(std::string("cannot start drawing the pages' text: ") + e.what());
  }
}

TextPages::~TextPages() {
  {
    const std::lock_guard lock(mutex_);
    ended_ = true;
    abandoned_ = true;
  }
  pagesCame_.notify_one();
  if (drawer_.joinable()) drawer_.join();
  if (file_ != nullptr) std::fclose(file_);
}

namespace {

// Text goes to the temporary file and to the output a megabyte at a time rather than a page.
constexpr std::size_t kBlock = std::size_t{1} << 20;
// The drawing thread is woken for this many pages, and the report waits when four times as many
// are not drawn yet: a few megabytes of pages.
constexpr std::size_t kBatch = 32;
constexpr std::size_t kWaiting = 4 * kBatch;

}  // namespace

void TextPages::take(Page&& page) {
  take(std::move(page), {});
}

void TextPages::take(Page&& page, UnshownTexts&& texts) {
  bool wake = false;
  {
    std::unique_lock lock(mutex_);
    if (waiting_.size() >= kWaiting && !failed_) {
      takerAsleep_ = true;
      pagesDrawn_.wait(lock, [this] { return waiting_.size() < kWaiting || failed_; });
      takerAsleep_ = false;
    }
    if (failed_) std::rethrow_exception(failed_);
    waiting_.push_back({std::move(page), std::move(texts)});
    wake = drawerAsleep_ && waiting_.size() >= kBatch;
  }
  if (wake) pagesCame_.notify_one();
  ++taken_;
  page = Page();
  texts = UnshownTexts();
}

void TextPages::drawPages() {
  // The fonts' metrics belong to the thread that measures with them, and go with it.
  Drawing drawing;
  std::vector<Taken> pages;
  for (;;) {
    bool wake = false;
    {
      pages.clear();
      std::unique_lock lock(mutex_);
      drawerAsleep_ = true;
      pagesCame_.wait(lock, [this] { return waiting_.size() >= kBatch || ended_; });
      drawerAsleep_ = false;
      if (abandoned_ || waiting_.empty()) return;
      pages.swap(waiting_);
      wake = takerAsleep_;
    }
    if (wake) pagesDrawn_.notify_one();
    try {
      for (Taken& page : pages) draw(drawing, page);
    } catch (...) {
      {
        const std::lock_guard lock(mutex_);
        failed_ = std::current_exception();
        waiting_.clear();
        wake = takerAsleep_;
      }
      if (wake) pagesDrawn_.notify_one();
      return;
    }
  }
}

void TextPages::draw(Drawing& drawing, Taken& taken) {
  showTexts(taken.page, taken.texts);
  const Page& page = taken.page;
  const int number = static_cast<int>(starts_.size()) + 1;
  const std::size_t first = text_.size();
  // The line of the page counter keeps its own copy of its texts until it is stamped; its place
  // in the text is where it would have been drawn.
  const auto hold = [&](const std::vector<const Mark*>& marks) {
    HeldLine line{end_ + (text_.size() - first), number, {}};
    for (const Mark* m : marks) {
      if (m->rule()) continue;
      TextRun run = *m->run;
      run.font = static_cast<std::uint16_t>(line.items.fonts.size());
      line.items.fonts.push_back(*m->font);
      line.items.items.emplace_back(std::move(run));
    }
    held_.push_back(std::move(line));
  };
  appendPage(drawing.grid, page, number, text_, hold);
  starts_.push_back(end_);
  end_ += text_.size() - first;
  if (text_.size() >= kBlock) keepText();
}

void TextPages::keepText() {
  if (std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size()) {
    throw PageSpoolError(std::string("cannot write the report's pages to a temporary file: ") +
                         std::strerror(errno));
  }
  text_.clear();
}

void TextPages::endDrawing() {
  {
    const std::lock_guard lock(mutex_);
    ended_ = true;
  }
  pagesCame_.notify_one();
  if (drawer_.joinable()) drawer_.join();
  if (failed_) std::rethrow_exception(failed_);
}

void TextPages::writeOut(std::ostream& out, const std::function<void(int page)>& written) {
  endDrawing();
  const int total = count();
  keepText();
  if (std::fflush(file_) != 0 || fseeko(file_, 0, SEEK_SET) != 0) {
    throw PageSpoolError("cannot read the report's pages back from their temporary file");
  }
  std::string block;  // read from the file, from blockAt on
  std::uint64_t blockAt = 0;
  std::string pending;  // for the output
  const auto send = [&](bool all) {
    if (pending.size() < kBlock && !all) return;
    out.write(pending.data(), static_cast<std::streamsize>(pending.size()));
    pending.clear();
  };
  std::uint64_t at = 0;
  // Copies the text from where it stands up to `to`.
  const auto copyTo = [&](std::uint64_t to) {
    while (at < to) {
      if (at == blockAt + block.size()) {
        blockAt = at;
        block.resize(static_cast<std::size_t>(std::min<std::uint64_t>(end_ - at, kBlock)));
        if (std::fread(block.data(), 1, block.size(), file_) != block.size()) {
          throw PageSpoolError("cannot read the report's pages back from their temporary file");
        }
      }
      const std::uint64_t upTo = std::min<std::uint64_t>(to, blockAt + block.size());
      pending.append(block, static_cast<std::size_t>(at - blockAt),
                     static_cast<std::size_t>(upTo - at));
      at = upTo;
      send(false);
    }
  };
  // The stamped lines are drawn here, in fonts measured on this thread.
  std::unique_ptr<Drawing> drawing;
  std::size_t next = 0;  // the next held line
  for (int n = 1; n <= total; ++n) {
    const std::uint64_t end = n < total ? starts_[static_cast<std::size_t>(n)] : end_;
    for (; next < held_.size() && held_[next].page == n; ++next) {
      HeldLine& held = held_[next];
      copyTo(held.at);
      stamp_(held.items, n, total);
      if (!drawing) drawing = std::make_unique<Drawing>();
      appendPage(drawing->grid, held.items, 1, pending, nullptr);
    }
    copyTo(end);
    if (written) written(n);
  }
  send(true);
}

void writeText(const std::vector<Page>& pages, std::ostream& out,
               const std::function<void(int page)>& written) {
  PagesInMemory source(pages);
  writeText(source, out, written);
}

}  // namespace brnx6
