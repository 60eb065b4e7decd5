#include "runtime/report/shaped_texts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>

#include "runtime/report/fonts.h"

namespace brnx6 {
namespace {

// The texts of a font kept at most; past it they are laid out again as they come.
constexpr std::size_t kTextsKept = 20000;

// The painter's own single-line layout of a text (left to right, one line as long as need be).
ShapedText layOut(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft);
  layout.setTextOption(option);
  layout.setCacheEnabled(true);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  ShapedText shaped;
  if (line.isValid()) {
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
  }
  layout.endLayout();
  if (!line.isValid()) return shaped;
  shaped.width = line.naturalTextWidth();
  shaped.advance = line.horizontalAdvance();
  // The height unrounded, as the painter measures whether a text fits its box.
  shaped.height = line.ascent() + line.descent();
  shaped.runs = layout.glyphRuns();
  return shaped;
}

// A text the painter lays out like any other: no line break, tab or other control character
// (in UTF-8: no byte below a blank, no DEL, no C1 control, no line or paragraph separator).
bool plainLine(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x20 || b == 0x7F) return false;
    const auto next = [&](std::size_t k) {
      return i + k < utf8.size() ? static_cast<unsigned char>(utf8[i + k]) : 0;
    };
    if (b == 0xC2 && next(1) < 0xA0) return false;
    if (b == 0xE2 && next(1) == 0x80 && (next(2) == 0xA8 || next(2) == 0xA9)) return false;
  }
  return true;
}

}  // namespace

std::string_view asSingleLine(std::string_view utf8, std::string& buffer) {
  if (utf8.find_first_of("\n\r\t") == std::string_view::npos) return utf8;
  buffer.assign(utf8);
  for (char& c : buffer) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return buffer;
}

// One font's texts, and what its characters look like alone: the glyph of each Latin-1
// character and its advance, and for each pair of them whether the font lays them out as the two
// glyphs side by side (no kerning, no ligature).
struct ShapedTexts::Face {
  explicit Face(const QFont& deviceFont)
      : font(deviceFont), metrics(deviceFont), digitWidth(metrics.horizontalAdvance(u'0')) {}
  QFont font;  // resolved for the device
  QFontMetricsF metrics;
  double digitWidth;
  bool drawnByPainter = false;
  // The texts laid out whole, by their UTF-8 bytes.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, ShapedText, Hash, std::equal_to<>> texts;

  enum class State : std::uint8_t { Unknown, Alone, Other };
  struct Glyph {
    State state = State::Unknown;
    quint32 index = 0;
    double advance = 0;
    double overhang = 0;  // how far its ink reaches past its advance, when it ends a text
  };
  std::array<Glyph, 256> glyphs{};
  std::vector<State> pairs;  // 256 x 256, once a text is put together
  QRawFont raw;
  QGlyphRun::GlyphRunFlags flags;
  double baseline = 0;
  double height = 0;

  const Glyph& glyph(char16_t c) {
    Glyph& g = glyphs[c];
    if (g.state != State::Unknown) return g;
    g.state = State::Other;
    if (!raw.isValid()) {
      // The font's own glyphs are those of its digits; a character it lacks comes from another.
      const ShapedText zero = layOut(font, QStringLiteral("0"));
      if (zero.runs.size() != 1 || zero.runs.front().positions().size() != 1) return g;
      raw = zero.runs.front().rawFont();
      flags = zero.runs.front().flags();
      baseline = zero.runs.front().positions().front().y();
      height = zero.height;
    }
    const ShapedText alone = layOut(font, QString(QChar(c)));
    if (alone.runs.size() != 1 || alone.runs.front().glyphIndexes().size() != 1) return g;
    const QGlyphRun& run = alone.runs.front();
    if (!(run.rawFont() == raw) || run.flags() != flags || run.positions().front().x() != 0 ||
        run.positions().front().y() != baseline || alone.height != height) {
      return g;
    }
    g.index = run.glyphIndexes().front();
    g.advance = alone.advance;
    g.overhang = alone.width - alone.advance;
    g.state = State::Alone;
    return g;
  }

  // Whether the font lays the two characters out as their glyphs alone, one after the other.
  bool apart(char16_t a, char16_t b) {
    if (pairs.empty()) pairs.assign(256 * 256, State::Unknown);
    State& s = pairs[a * 256 + b];
    if (s == State::Unknown) {
      s = State::Other;
      const Glyph& ga = glyph(a);
      const Glyph& gb = glyph(b);
      const ShapedText both = layOut(font, QString(QChar(a)) + QChar(b));
      if (ga.state == State::Alone && gb.state == State::Alone && both.runs.size() == 1) {
        const QGlyphRun& run = both.runs.front();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        if (indexes.size() == 2 && indexes[0] == ga.index && indexes[1] == gb.index &&
            at[0] == QPointF(0, baseline) && at[1] == QPointF(ga.advance, baseline) &&
            both.advance == ga.advance + gb.advance) {
          s = State::Alone;
        }
      }
    }
    return s == State::Alone;
  }

  // The text from the glyphs of its characters, when all are Latin-1 and each pair of
  // neighbours stands apart.
  bool compose(std::string_view utf8, ShapedText& out) {
    QList<quint32> indexes;
    QList<QPointF> at;
    indexes.reserve(static_cast<qsizetype>(utf8.size()));
    at.reserve(static_cast<qsizetype>(utf8.size()));
    double x = 0;
    double inked = 0;
    char16_t previous = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      const auto b = static_cast<unsigned char>(utf8[i]);
      char16_t c = b;
      if (b >= 0x80) {
        // Latin-1 beyond ASCII is two bytes, led by 0xC2 or 0xC3.
        if ((b != 0xC2 && b != 0xC3) || i + 1 >= utf8.size()) return false;
        c = static_cast<char16_t>(((b & 0x1F) << 6) |
                                  (static_cast<unsigned char>(utf8[++i]) & 0x3F));
      }
      const Glyph& g = glyph(c);
      if (g.state != State::Alone || (!indexes.isEmpty() && !apart(previous, c))) return false;
      indexes.push_back(g.index);
      at.push_back(QPointF(x, baseline));
      x += g.advance;
      if (c != u' ') inked = x + g.overhang;
      previous = c;
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setFlags(flags);
    run.setGlyphIndexes(indexes);
    run.setPositions(at);
    out.runs = {run};
    // As the painter measures a line: its advances, trailing blanks included, or as far as the
    // last glyph's ink reaches when that is further.
    out.width = std::max(x, inked);
    out.advance = x;
    out.height = height;
    return true;
  }
};

ShapedTexts::ShapedTexts(QPainter& painter)
    : device_(painter.device()),
      fromGlyphs_(painter.paintEngine() != nullptr &&
                  painter.paintEngine()->type() == QPaintEngine::Pdf) {}

ShapedTexts::ShapedTexts(const QPaintDevice& device)
    : device_(&device), fromGlyphs_(true), everyText_(true) {}

ShapedTexts::~ShapedTexts() = default;

int ShapedTexts::fontOf(const Font& font) {
  for (const auto& [known, number] : known_) {
    if (known == font) return number;
  }
  auto face = std::make_unique<Face>(QFont(pageFont(font), device_));
  // Underlines are drawn by the painter's text layout, which places them its own way.
  face->drawnByPainter = font.underline;
  const int number = static_cast<int>(faces_.size());
  faces_.push_back(std::move(face));
  known_.emplace_back(font, number);
  return number;
}

const QFont& ShapedTexts::deviceFont(int font) const {
  return faces_.at(static_cast<std::size_t>(font))->font;
}

const QFontMetricsF& ShapedTexts::metrics(int font) const {
  return faces_.at(static_cast<std::size_t>(font))->metrics;
}

double ShapedTexts::digitWidth(int font) const {
  return faces_.at(static_cast<std::size_t>(font))->digitWidth;
}

const ShapedText* ShapedTexts::shape(int font, std::string_view utf8) {
  Face& face = *faces_.at(static_cast<std::size_t>(font));
  if (!fromGlyphs_) return nullptr;
  if (!everyText_ && face.drawnByPainter) return nullptr;
  if (!plainLine(utf8)) {
    if (!everyText_) return nullptr;
    utf8 = asSingleLine(utf8, plain_);
  }
  // Put together afresh each time (it costs less than keeping it), or laid out once and kept.
  if (face.compose(utf8, composed_)) return &composed_;
  if (const auto found = face.texts.find(utf8); found != face.texts.end()) return &found->second;
  if (face.texts.size() >= kTextsKept) face.texts.clear();
  ShapedText shaped =
      layOut(face.font, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  return &face.texts.emplace(std::string(utf8), std::move(shaped)).first->second;
}

}  // namespace brnx6
