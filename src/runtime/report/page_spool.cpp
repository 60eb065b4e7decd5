/*
 * Keeps finished pages in a temporary file and reads them back one at a time, so that only one
 * decoded page is held here. take() encodes a page into a byte buffer, appends it to the file and
 * notes where it starts; page() uses those offsets to fetch the bytes, decodes them and runs the
 * finisher. Both use the same buffer and the same file position, so each seeks before it touches
 * the file. The bytes carry no field names: encode() and decode() must handle the fields in the
 * same order.
 */
#include "runtime/report/page_spool.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace brnx6 {
namespace {

// Numbers as variable-length integers, texts as their length and bytes.
class Out {
 public:
  // Starts from an empty buffer, so one string can serve page after page.
  explicit Out(std::string& buffer) : b_(buffer) { b_.clear(); }
  void unsignedNumber(std::uint64_t v) {
    // Seven bits go into each byte, lowest first, and the high bit says that more follow: 300
    // becomes 0xAC 0x02, while values below 128 take a single byte.
    while (v >= 0x80) {
      b_ += static_cast<char>(v | 0x80);
      v >>= 7;
    }
    b_ += static_cast<char>(v);
  }
  void number(std::int64_t v) {
    // The sign moves to the lowest bit, so that small negative numbers stay short too: 0, -1, 1,
    // -2 become 0, 1, 2, 3. Without it, -1 would take ten bytes.
    unsignedNumber((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
  }
  void mils(Mils m) { number(m.value()); }
  void rect(const MilsRect& r) {
    mils(r.x);
    mils(r.y);
    mils(r.w);
    mils(r.h);
  }
  void text(std::string_view s) {
    unsignedNumber(s.size());
    b_.append(s);
  }
  void real(double v) { b_.append(reinterpret_cast<const char*>(&v), sizeof v); }

 private:
  std::string& b_;
};

// Reads what Out wrote, consuming the bytes from the front. It does not own them, so the buffer
// must stay unchanged while it reads.
class In {
 public:
  explicit In(std::string_view bytes) : p_(bytes) {}
  std::uint64_t unsignedNumber() {
    std::uint64_t v = 0;
    for (int shift = 0;; shift += 7) {
      const auto b = static_cast<std::uint8_t>(take(1).front());
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
  }
  std::int64_t number() {
    const std::uint64_t u = unsignedNumber();
    // The lowest bit becomes a mask of all zeros or all ones: 3 gives 1 with every bit flipped,
    // which is -2.
    return static_cast<std::int64_t>((u >> 1) ^ (~(u & 1) + 1));
  }
  Mils mils() { return Mils(static_cast<int>(number())); }
  MilsRect rect() {
    MilsRect r;
    r.x = mils();
    r.y = mils();
    r.w = mils();
    r.h = mils();
    return r;
  }
  std::string text() { return std::string(take(static_cast<std::size_t>(unsignedNumber()))); }
  double real() {
    double v;
    // Copied bytewise, since a number can start at any offset in the buffer, aligned or not.
    std::memcpy(&v, take(sizeof v).data(), sizeof v);
    return v;
  }

 private:
  std::string_view take(std::size_t n) {
    // Each read ends up here, so a page that ends too early throws instead of reading past the
    // buffer.
    if (n > p_.size()) throw PageSpoolError("a spooled page is cut short");
    const std::string_view out = p_.substr(0, n);
    p_.remove_prefix(n);
    return out;
  }
  std::string_view p_;
};

// Written ahead of each item to tell decode() which fields follow, so both functions must agree on
// the values.
enum Tag : std::uint8_t { kText, kBox, kLine, kImage };

void encode(const Page& page, std::string& buffer) {
  Out o(buffer);
  o.mils(page.width);
  o.mils(page.height);
  o.mils(page.paper.width);
  o.mils(page.paper.height);
  o.unsignedNumber(page.orientation == Orientation::Landscape ? 1 : 0);
  o.unsignedNumber(page.fonts.size());
  for (const Font& f : page.fonts) {
    o.text(f.typeface);
    o.real(f.size);
    // The three styles share one number: bold and underlined gives 1 + 4 = 5.
    o.unsignedNumber((f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.underline ? 4u : 0u));
    o.unsignedNumber(f.colour);
  }
  o.unsignedNumber(page.items.size());
  for (const PageItem& item : page.items) {
    if (const auto* run = std::get_if<TextRun>(&item)) {
      o.unsignedNumber(kText);
      o.rect(run->at);
      o.text(run->text);
      o.number(run->widthChars);
      o.unsignedNumber(run->font);
      o.unsignedNumber(static_cast<std::uint64_t>(run->align));
    } else if (const auto* box = std::get_if<BoxItem>(&item)) {
      o.unsignedNumber(kBox);
      o.rect(box->at);
      o.mils(box->pen);
      o.unsignedNumber(box->colour);
      // A flag comes first, because a fill of 0x000000 is a colour and cannot stand for no fill.
      o.unsignedNumber(box->fill ? 1 : 0);
      if (box->fill) o.unsignedNumber(*box->fill);
    } else if (const auto* line = std::get_if<LineItem>(&item)) {
      o.unsignedNumber(kLine);
      o.rect(line->at);
      o.mils(line->pen);
      o.unsignedNumber(line->colour);
    } else if (const auto* image = std::get_if<ImageItem>(&item)) {
      o.unsignedNumber(kImage);
      o.rect(image->at);
      o.text(image->file);
    }
  }
  o.unsignedNumber(page.lines.size());
  for (const MeantLine& line : page.lines) {
    const LineMeaning& m = line.meaning;
    o.mils(line.top);
    o.mils(line.height);
    o.unsignedNumber(static_cast<std::uint64_t>(m.kind));
    o.unsignedNumber(m.hasFigures ? 1 : 0);
    // Seven texts and then four figures, in the order in which decode() lists them.
    for (const std::string* t :
         {&m.report, &m.account, &m.party, &m.voucherType, &m.voucherNumber, &m.year, &m.month})
      o.text(*t);
    for (double v : {m.initial, m.debits, m.credits, m.balance}) o.real(v);
  }
}

// Fills a page that may still hold an earlier one: fonts and lines are resized and items are
// cleared before they are filled.
void decode(std::string_view bytes, Page& page) {
  In in(bytes);
  page.width = in.mils();
  page.height = in.mils();
  page.paper.width = in.mils();
  page.paper.height = in.mils();
  page.orientation = in.unsignedNumber() == 1 ? Orientation::Landscape : Orientation::Portrait;
  page.fonts.resize(static_cast<std::size_t>(in.unsignedNumber()));
  for (Font& f : page.fonts) {
    f.typeface = in.text();
    f.size = in.real();
    const std::uint64_t flags = in.unsignedNumber();
    f.bold = (flags & 1) != 0;
    f.italic = (flags & 2) != 0;
    f.underline = (flags & 4) != 0;
    f.colour = static_cast<std::uint32_t>(in.unsignedNumber());
  }
  const auto items = static_cast<std::size_t>(in.unsignedNumber());
  page.items.clear();
  page.items.reserve(items);
  for (std::size_t i = 0; i < items; ++i) {
    const auto tag = static_cast<Tag>(in.unsignedNumber());
    // Read before the switch because encode() puts the rectangle right after the tag for all four
    // kinds of item.
    const MilsRect at = in.rect();
    switch (tag) {
      case kText: {
        TextRun run;
        run.at = at;
        run.text = in.text();
        run.widthChars = static_cast<int>(in.number());
        run.font = static_cast<std::uint16_t>(in.unsignedNumber());
        run.align = static_cast<Align>(in.unsignedNumber());
        page.items.emplace_back(std::move(run));
        break;
      }
      case kBox: {
        BoxItem box;
        box.at = at;
        box.pen = in.mils();
        box.colour = static_cast<std::uint32_t>(in.unsignedNumber());
        if (in.unsignedNumber() == 1) box.fill = static_cast<std::uint32_t>(in.unsignedNumber());
        page.items.emplace_back(box);
        break;
      }
      case kLine: {
        LineItem line;
        line.at = at;
        line.pen = in.mils();
        line.colour = static_cast<std::uint32_t>(in.unsignedNumber());
        page.items.emplace_back(line);
        break;
      }
      case kImage:
        page.items.emplace_back(ImageItem{at, in.text()});
        break;
      default:
        throw PageSpoolError("a spooled page holds an unknown item");
    }
  }
  page.lines.resize(static_cast<std::size_t>(in.unsignedNumber()));
  for (MeantLine& line : page.lines) {
    LineMeaning& m = line.meaning;
    line.top = in.mils();
    line.height = in.mils();
    m.kind = in.unsignedNumber() == 1 ? LineMeaning::Kind::Movement : LineMeaning::Kind::Account;
    m.hasFigures = in.unsignedNumber() == 1;
    for (std::string* t :
         {&m.report, &m.account, &m.party, &m.voucherType, &m.voucherNumber, &m.year, &m.month})
      *t = in.text();
    for (double* v : {&m.initial, &m.debits, &m.credits, &m.balance}) *v = in.real();
  }
}

}  // namespace

// The system removes a tmpfile() file once it is closed, so the destructor has nothing to delete.
PageSpool::PageSpool() : file_(std::tmpfile()) {
  if (file_ == nullptr) {
    throw PageSpoolError(std::string("cannot make a temporary file for the pages: ") +
                         std::strerror(errno));
  }
}

PageSpool::~PageSpool() {
  std::fclose(file_);
}

void PageSpool::take(Page&& page) {
  encode(page, buffer_);
  // The position may be inside an earlier page after page() has read one, so writing goes back to
  // the end first.
  if (fseeko(file_, static_cast<off_t>(end_), SEEK_SET) != 0 ||
      std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
    throw PageSpoolError(std::string("cannot write the report's pages to a temporary file: ") +
                         std::strerror(errno));
  }
  // Reached only once the write has succeeded: after a failure the offsets still describe just the
  // whole pages, and the next page is written from the same place.
  offsets_.push_back(end_);
  end_ += buffer_.size();
  page = Page();
  read_ = 0;  // the count changed, which the finisher may show
}

const Page& PageSpool::page(int number) {
  if (number < 1 || number > count()) throw std::out_of_range("no such spooled page");
  // Asking again for the page read last returns it as it is, without reading the file or running
  // the finisher a second time.
  if (read_ != number) {
    const std::uint64_t from = offsets_[static_cast<std::size_t>(number - 1)];
    // A page ends where the next one starts, and the last one at the end of the data: with starts
    // 0, 120 and 300 and an end of 450, page 2 is bytes 120 to 300 and page 3 is 300 to 450.
    const std::uint64_t to = number < count() ? offsets_[static_cast<std::size_t>(number)] : end_;
    buffer_.resize(static_cast<std::size_t>(to - from));
    // Flushing first hands buffered writes to the system, so a write that fails only now is
    // reported here.
    if (std::fflush(file_) != 0 || fseeko(file_, static_cast<off_t>(from), SEEK_SET) != 0 ||
        std::fread(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      throw PageSpoolError("cannot read the report's pages back from their temporary file");
    }
    decode(buffer_, page_);
    read_ = number;
    if (finisher_) finisher_(page_, number, count());
  }
  return page_;
}

}  // namespace brnx6
