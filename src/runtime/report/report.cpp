#include "runtime/report/report.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "runtime/text.h"

namespace brnx6 {

// Returns the number of texts changed, not of placeholders replaced. counter runs at most once per
// page, and not at all for a page without a placeholder.
int stampPages(std::vector<Page>& pages,
               const std::function<std::string(int page, int total)>& counter) {
  const int total = static_cast<int>(pages.size());
  int changed = 0;
  for (int i = 0; i < total; ++i) {
    std::string stamp;
    bool made = false;
    for (PageItem& item : pages[i].items) {
      auto* run = std::get_if<TextRun>(&item);
      if (run == nullptr) continue;
      std::size_t at = run->text.find(kPageCounterPlaceholder);
      if (at == std::string::npos) continue;
      if (!made) {
        stamp = counter(i + 1, total);
        made = true;
      }
      while (at != std::string::npos) {
        run->text.replace(at, kPageCounterPlaceholder.size(), stamp);
        // The search goes on after the inserted stamp, so a stamp that itself contains the
        // placeholder cannot cause an endless loop.
        at = run->text.find(kPageCounterPlaceholder, at + stamp.size());
      }
      ++changed;
    }
  }
  return changed;
}

std::string BandLog::text() const {
  std::string out;
  // Pages are numbered from 1, so starting at 0 makes the first band write its page line.
  int page = 0;
  for (const LoggedBand& e : entries) {
    if (e.page != page) {
      page = e.page;
      out += "page " + std::to_string(page) + "\n";
    }
    out += e.band;
    for (std::size_t i = 0; i < e.values.size(); ++i) {
      out += i == 0 ? ": " : " | ";
      out += e.values[i];
    }
    out += '\n';
  }
  return out;
}

bool BandLog::write(const std::string& path) const {
  // Binary mode keeps line ends as a single newline on Windows too, so logs compare equal across
  // platforms.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  const std::string t = text();
  f.write(t.data(), static_cast<std::streamsize>(t.size()));
  // Closing flushes the buffered text, so the stream is tested afterwards to catch a write that
  // fails only then.
  f.close();
  return static_cast<bool>(f);
}

Report::Report(const Layout& layout) : layout_(layout) {}

void Report::print(std::string_view detailName) {
  print(layout_.detail(detailName));
}

void Report::print(const Band& band) {
  if (finished_) throw std::logic_error("band printed after the report was finished");
  if (!open_) startPage();
  const Mils top = layout_.area.y;
  const Mils bottom = layout_.area.y + layout_.area.h;
  if (cursor_ + band.at.h > bottom && cursor_ != top) {
    // Headers that began the page, or a run of them taller than a quarter of the page (headers
    // without lines of their own), stay where they are.
    if (holding_ && heldTop_ != top && (cursor_ - heldTop_).value() * 4 <= layout_.area.h.value()) {
      moveHeldBandsToNewPage();
    } else {
      endPage();
      startPage();
    }
  }
  // A header printed again after itself finds the one before without lines (an account without
  // movements), which stays: the headers held begin again with it.
  if (band.keepWithNext && (!holding_ || heldLast_ == &band)) {
    holding_ = true;
    heldTop_ = cursor_;
    heldItems_ = page_.items.size();
    heldLines_ = page_.lines.size();
    heldLog_ = log_.entries.size();
  } else if (!band.keepWithNext) {
    holding_ = false;
  }
  heldLast_ = holding_ ? &band : nullptr;
  ++printed_;
  if (!keepLog_) {
    // Where a band goes depends on the heights of the bands before it alone, so pages that are
    // only counted need no texts drawn on them.
    if (!countOnly_) place(band, layout_.area.x + band.at.x, cursor_ + band.at.y, nullptr);
    cursor_ += band.at.h;
    return;
  }
  LoggedBand entry;
  entry.page = pageCount();
  entry.band = band.name;
  place(band, layout_.area.x + band.at.x, cursor_ + band.at.y, &entry.values);
  cursor_ += band.at.h;
  log_.entries.push_back(std::move(entry));
}

// The headers that end the page leave it for the next one, as they were printed: the values
// they showed stay, whatever the report's variables hold now, and so does what their lines open.
void Report::moveHeldBandsToNewPage() {
  const auto from = page_.items.begin() + static_cast<std::ptrdiff_t>(heldItems_);
  std::vector<PageItem> held(std::make_move_iterator(from),
                             std::make_move_iterator(page_.items.end()));
  page_.items.erase(from, page_.items.end());
  const auto fromLine = page_.lines.begin() + static_cast<std::ptrdiff_t>(heldLines_);
  std::vector<MeantLine> heldLines(std::make_move_iterator(fromLine),
                                   std::make_move_iterator(page_.lines.end()));
  page_.lines.erase(fromLine, page_.lines.end());
  std::vector<UnshownText>& unshown = unshown_.texts;
  const auto fromUnshown =
      std::find_if(unshown.begin(), unshown.end(),
                   [this](const UnshownText& t) { return t.item >= heldItems_; });
  std::vector<UnshownText> heldUnshown(std::make_move_iterator(fromUnshown),
                                       std::make_move_iterator(unshown.end()));
  unshown.erase(fromUnshown, unshown.end());
  // Their texts read in place go along; those of the page stay with it.
  std::string heldRead;
  for (UnshownText& t : heldUnshown) {
    if (!t.read) continue;
    const std::size_t at = heldRead.size();
    heldRead.append(unshown_.read, t.from, t.size);
    t.from = static_cast<std::uint32_t>(at);
  }
  const std::vector<Font> fonts = page_.fonts;
  const Mils height = cursor_ - heldTop_;
  const std::size_t heldFrom = heldItems_;
  endPage();
  startPage();
  const Mils shift = cursor_ - heldTop_;
  heldItems_ = page_.items.size();
  heldLines_ = page_.lines.size();
  for (UnshownText& t : heldUnshown) {
    t.item = static_cast<std::uint32_t>(t.item - heldFrom + heldItems_);
    if (t.read) t.from += static_cast<std::uint32_t>(unshown_.read.size());
    unshown_.texts.push_back(std::move(t));
  }
  unshown_.read += heldRead;
  for (PageItem& item : held) {
    std::visit([shift](auto& i) { i.at.y += shift; }, item);
    if (auto* run = std::get_if<TextRun>(&item)) run->font = fontIndex(fonts.at(run->font));
    page_.items.push_back(std::move(item));
  }
  for (MeantLine& line : heldLines) {
    line.top += shift;
    page_.lines.push_back(std::move(line));
  }
  for (std::size_t i = heldLog_; i < log_.entries.size(); ++i) log_.entries[i].page = pageCount();
  heldTop_ = cursor_;
  cursor_ += height;
}

void Report::print(const Band& band, LineMeaning meaning) {
  print(band);
  if (watcher_) watcher_(meaning);
  if (countOnly_ || (sink_ != nullptr && !sink_->readsMeanings())) return;
  page_.lines.push_back({cursor_ - band.at.h, band.at.h, std::move(meaning)});
}

std::vector<Page> Report::finish() {
  if (!finished_) {
    if (!open_ && pageCount_ == 0) startPage();
    if (open_) endPage();
    finished_ = true;
  }
  return std::move(pages_);
}

void Report::startPage() {
  Page p;
  p.width = layout_.pageWidth();
  p.height = layout_.pageHeight();
  p.paper = layout_.paper;
  p.orientation = layout_.orientation;
  page_ = std::move(p);
  // A page that goes to the sink is not shrunk to fit: room for as many items as the fullest
  // page before it saves growing it text by text.
  if (sink_ != nullptr && !countOnly_) page_.items.reserve(itemsSeen_);
  lastFont_ = nullptr;
  fontsPlaced_.clear();
  ++pageCount_;
  open_ = true;
  cursor_ = layout_.area.y;
  if (layout_.header && !countOnly_) {
    place(*layout_.header, layout_.header->at.x, layout_.header->at.y, nullptr);
  }
}

void Report::endPage() {
  if (layout_.footer && !countOnly_) {
    place(*layout_.footer, layout_.footer->at.x, layout_.footer->at.y, nullptr);
  }
  open_ = false;
  if (countOnly_) return;
  if (sink_ != nullptr) {
    itemsSeen_ = std::max(itemsSeen_, page_.items.size());
    if (leavesTexts()) {
      textsSeen_ = std::max(textsSeen_, unshown_.texts.size());
      bytesSeen_ = std::max(bytesSeen_, unshown_.read.size());
      UnshownTexts texts = std::move(unshown_);
      unshown_ = UnshownTexts();
      sink_->take(std::move(page_), std::move(texts));
      unshown_.texts.reserve(textsSeen_);
      unshown_.read.reserve(bytesSeen_);
    } else {
      sink_->take(std::move(page_));
    }
    return;
  }
  page_.items.shrink_to_fit();
  pages_.push_back(std::move(page_));
}

// A page names each of its fonts once, as a long report holds hundreds of thousands of texts.
std::uint16_t Report::fontIndex(const Font& f) {
  std::vector<Font>& fonts = page_.fonts;
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    if (fonts[i] == f) return static_cast<std::uint16_t>(i);
  }
  fonts.push_back(f);
  return static_cast<std::uint16_t>(fonts.size() - 1);
}

namespace {

// A number loses the blanks its picture pads it with, as it is aligned in its box instead; a text
// keeps its leading blanks (account names indented by level) and loses its trailing ones. False
// when the control shows nothing.
bool show(const Control& c, std::string shown, TextRun& run) {
  const bool number = c.kind == ControlKind::Variable && c.numeric();
  const std::size_t width = number && run.at.w == Mils(0) ? utf8Length(shown) : 0;
  const std::string_view kept = number ? trim(shown) : rtrim(shown);
  // What is left of a padded amount fits in the string itself, and the padded one goes back to
  // the memory of the thread that formatted it.
  static const std::size_t kInPlace = std::string().capacity();
  if (kept.empty()) {
    run.text.clear();
  } else if (kept.size() <= kInPlace && kept.size() < shown.size()) {
    run.text.assign(kept);
  } else {
    const auto first = static_cast<std::size_t>(kept.data() - shown.data());
    shown.erase(first + kept.size()).erase(0, first);
    run.text = std::move(shown);
  }
  if (number && run.at.w == Mils(0)) run.widthChars = static_cast<int>(width);
  return !run.text.empty();
}

}  // namespace

void showTexts(Page& page, UnshownTexts& texts) {
  bool blank = false;
  for (UnshownText& t : texts.texts) {
    auto& run = std::get<TextRun>(page.items[t.item]);
    const Control& c = *t.control;
    std::string shown = t.read ? c.formatted(std::string_view(texts.read).substr(t.from, t.size))
                               : c.formatted(std::move(t.value));
    blank = !show(c, std::move(shown), run) || blank;
  }
  if (!blank) return;
  std::erase_if(page.items, [](const PageItem& item) {
    const auto* run = std::get_if<TextRun>(&item);
    return run != nullptr && run->text.empty();
  });
}

void Report::place(const Band& band, Mils originX, Mils originY,
                   std::vector<std::string>* shownValues) {
  std::vector<PageItem>& items = page_.items;
  const bool leave = shownValues == nullptr && leavesTexts();
  for (const Control& c : band.controls) {
    if (c.hidden) continue;
    MilsRect at{originX + c.at.x, originY + c.at.y, c.at.w, c.at.h};
    switch (c.kind) {
      case ControlKind::Text:
      case ControlKind::Variable: {
        TextRun run;
        run.at = at;
        // The value is read now, and shown by the sink; the text is placed as if it shows.
        if (leave) {
          UnshownText& t = unshown_.texts.emplace_back();
          t.item = static_cast<std::uint32_t>(items.size());
          t.control = &c;
          const DirectRead& direct = c.direct;
          if (c.kind == ControlKind::Text || direct.text != nullptr) {
            const std::string_view text = c.kind == ControlKind::Text
                                              ? std::string_view(c.text)
                                              : direct.text(direct.variable);
            t.read = true;
            t.from = static_cast<std::uint32_t>(unshown_.read.size());
            t.size = static_cast<std::uint32_t>(text.size());
            unshown_.read += text;
          } else if (direct.number != nullptr) {
            t.value = direct.number(direct.variable);
          } else {
            t.value = c.current();
          }
        } else {
          const bool shows = show(c, c.formatted(), run);
          if (shownValues != nullptr && c.kind == ControlKind::Variable) {
            shownValues->push_back(run.text);
          }
          if (!shows) break;
        }
        // Most texts of a band take the font of the one before, and a page's texts take the
        // fonts of a few controls: a font is looked for by where the layout holds it first.
        const Font& font = c.font ? *c.font : band.font ? *band.font : layout_.font;
        if (&font != lastFont_) {
          const auto known =
              std::find_if(fontsPlaced_.begin(), fontsPlaced_.end(),
                           [&font](const auto& placed) { return placed.first == &font; });
          if (known != fontsPlaced_.end()) {
            lastFontIndex_ = known->second;
          } else {
            lastFontIndex_ = fontIndex(font);
            fontsPlaced_.emplace_back(&font, lastFontIndex_);
          }
          lastFont_ = &font;
        }
        run.font = lastFontIndex_;
        const bool number = c.kind == ControlKind::Variable && c.numeric();
        run.align = c.align != Align::Auto ? c.align : number ? Align::Right : Align::Left;
        items.emplace_back(std::move(run));
        break;
      }
      case ControlKind::Box:
        items.emplace_back(BoxItem{at, c.pen, c.colour, c.fill});
        break;
      case ControlKind::Line:
        items.emplace_back(LineItem{at, c.pen, c.colour});
        break;
      case ControlKind::Image:
        if (!c.text.empty()) items.emplace_back(ImageItem{at, c.text});
        break;
    }
  }
}

}  // namespace brnx6
