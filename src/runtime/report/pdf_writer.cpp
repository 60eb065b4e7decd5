#include "runtime/report/pdf_writer.h"

#include <zlib.h>

#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <unordered_map>
#include <vector>

#include "runtime/report/shaped_texts.h"
#include "runtime/report/truetype_font.h"

namespace brnx6 {
namespace {

// Objects whose numbers are fixed; the rest are numbered as they are written.
constexpr int kCatalog = 1;
constexpr int kPages = 2;
constexpr int kResources = 3;
constexpr int kInfo = 4;
constexpr int kFirstFree = 5;

// How far, in device units, a glyph may stand from where the layout puts it before the string
// moves it there: a thousandth of a unit of 1200 dots per inch. The widths the font gives are
// whole thousandths of the em, as Qt's writer gives them, and most glyphs are laid out a little
// off them; poppler's text layout (pdftotext -layout) puts a word in another column for a
// hundredth of a unit when its columns fall on a tie, so the pages read as Qt's writer's only
// when the glyphs stand where Qt puts them.
constexpr double kMostOff = 0.001;

// The nearest whole number, halves away from zero (std::lround, without its library call: it
// runs for every glyph).
long nearest(double v) { return static_cast<long>(v < 0 ? v - 0.5 : v + 0.5); }

// Appends a number with at most `decimals` decimals, without trailing zeros ("12.5", "-3", "0").
void appendNumber(std::string& out, double v, int decimals = 2) {
  static constexpr long kScale[] = {1, 10, 100, 1000, 10000};
  const long scale = kScale[decimals];
  long n = nearest(v * static_cast<double>(scale));
  if (n < 0) {
    out.push_back('-');
    n = -n;
  }
  char digits[32];
  int len = 0;
  long whole = n / scale;
  long frac = n % scale;
  do {
    digits[len++] = static_cast<char>('0' + whole % 10);
    whole /= 10;
  } while (whole > 0);
  while (len > 0) out.push_back(digits[--len]);
  if (frac == 0) return;
  int places = decimals;
  while (frac % 10 == 0) {
    frac /= 10;
    --places;
  }
  out.push_back('.');
  char f[8];
  for (int i = places - 1; i >= 0; --i) {
    f[i] = static_cast<char>('0' + frac % 10);
    frac /= 10;
  }
  out.append(f, static_cast<std::size_t>(places));
}

// A place as the painter hands glyphs to a device: the line's origin and each glyph's place in
// it each on a grid of a 64th of a device unit.
double onGrid(double v) {
  return std::floor(v * 64) / 64;
}

// Numbers one after the other, a blank between them.
void appendNumbers(std::string& out, std::initializer_list<double> values, int decimals = 2) {
  bool first = true;
  for (const double v : values) {
    if (!first) out.push_back(' ');
    first = false;
    appendNumber(out, v, decimals);
  }
}

// The number as appendNumber writes it.
double rounded(double v, int decimals = 2) {
  static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
  return static_cast<double>(nearest(v * kScale[decimals])) / kScale[decimals];
}

void appendColour(std::string& out, std::uint32_t rgb, const char* op) {
  appendNumbers(
      out, {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0}, 3);
  out.push_back(' ');
  out.append(op);
  out.push_back('\n');
}

void appendRect(std::string& out, const QRectF& r) {
  appendNumbers(out, {r.x(), r.y(), r.width(), r.height()});
  out.append(" re");
}

// A glyph number as two bytes of a literal string, escaped where a reader would take a byte for
// the string's syntax (a CR would be read as a line end).
void appendGlyph(std::string& out, std::uint32_t glyph) {
  for (const unsigned char b :
       {static_cast<unsigned char>(glyph >> 8), static_cast<unsigned char>(glyph & 0xFF)}) {
    switch (b) {
      case '(':
      case ')':
      case '\\':
        out.push_back('\\');
        out.push_back(static_cast<char>(b));
        break;
      case '\r':
        out.append("\\r");
        break;
      default:
        out.push_back(static_cast<char>(b));
    }
  }
}

void appendHex16(std::string& out, std::uint32_t v) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(v >> shift) & 0xF]);
}

// A text string of the document's information: UTF-16BE with its byte order mark, in hex.
std::string textString(std::string_view utf8) {
  const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  std::string out = "<FEFF";
  for (const QChar c : s) appendHex16(out, c.unicode());
  out.push_back('>');
  return out;
}

struct EmbeddedFont {
  TrueTypeFont program;
  std::string name;  // its PostScript name
  int object = 0;    // the Type0 font; the rest are numbered when the fonts are written
  std::vector<bool> used;
  std::vector<bool> mapped;           // the glyphs whose characters are known
  std::vector<std::u16string> reads;  // the characters each glyph stands for
  // The advances /W gives, in whole thousandths of the em, as Qt's writer gives them: poppler's
  // text layout reads the same columns from the same glyph boxes.
  std::vector<double> widths;
};

struct Image {
  int object = 0;  // 0: the file is no image
  QSize size;
};

}  // namespace

struct PdfWriter::State {
  int compression;
  std::string title;
  std::string out;
  std::vector<std::size_t> offsets{0};  // by object number
  std::vector<int> pages;               // the page objects
  std::string content;                  // the page being drawn
  std::string mediaBox;                 // its size
  std::string packed;                   // a stream compressed
  z_stream zip{};
  std::string unsupported;

  std::vector<EmbeddedFont> fonts;
  std::vector<std::pair<QRawFont, int>> fontOfRaw;  // each font engine met, and its font
  std::map<std::string, int> fontByName;
  std::map<std::string, Image> images;
  std::vector<int> imageObjects;

  // The page's drawing state, as the reader has it.
  bool inText = false;
  bool hasLine = false;  // a line matrix set in this text object
  double lineX = 0, lineY = 0, lineStretch = 1;
  int font = -1;
  double size = 0;
  std::optional<std::uint32_t> fillColour, strokeColour;
  std::optional<double> penWidth;
  struct Saved {
    int font;
    double size;
    std::optional<std::uint32_t> fillColour, strokeColour;
    std::optional<double> penWidth;
  };
  std::vector<Saved> saved;

  int newObject() {
    offsets.push_back(0);
    return static_cast<int>(offsets.size()) - 1;
  }
  void begin(int object) {
    if (static_cast<std::size_t>(object) >= offsets.size()) offsets.resize(object + 1, 0);
    offsets[static_cast<std::size_t>(object)] = out.size();
    out.append(std::to_string(object)).append(" 0 obj\n");
  }
  void end() { out.append("endobj\n"); }

  // A stream object, compressed; `dictionary` holds its other entries.
  void stream(int object, std::string_view data, std::string_view dictionary = {}) {
    packed.resize(deflateBound(&zip, data.size()) + 16);
    deflateReset(&zip);
    zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zip.avail_in = static_cast<uInt>(data.size());
    zip.next_out = reinterpret_cast<Bytef*>(packed.data());
    zip.avail_out = static_cast<uInt>(packed.size());
    deflate(&zip, Z_FINISH);
    const std::size_t length = packed.size() - zip.avail_out;
    begin(object);
    out.append("<< /Length ").append(std::to_string(length)).append(" /Filter /FlateDecode");
    if (!dictionary.empty()) out.append(" ").append(dictionary);
    out.append(" >>\nstream\n").append(packed.data(), length).append("\nendstream\n");
    end();
  }

  void endText() {
    if (!inText) return;
    content.append("ET\n");
    inText = false;
  }
  void setFill(std::uint32_t rgb) {
    if (fillColour == rgb) return;
    appendColour(content, rgb, "rg");
    fillColour = rgb;
  }
  void setStroke(std::uint32_t rgb, double pen) {
    if (strokeColour != rgb) {
      appendColour(content, rgb, "RG");
      strokeColour = rgb;
    }
    if (penWidth != pen) {
      appendNumber(content, pen);
      content.append(" w\n");
      penWidth = pen;
    }
  }

  int fontOf(const QRawFont& raw);
  void learnCharacters(EmbeddedFont& f, int fontNumber, const ShapedText& shaped,
                       std::string_view text);
  void writeFont(const EmbeddedFont& f);
};

int PdfWriter::State::fontOf(const QRawFont& raw) {
  for (const auto& [known, number] : fontOfRaw) {
    if (known == raw) return number;
  }
  // Another size or engine of a font already embedded is the same program.
  const std::string key = raw.familyName().toStdString() + '\n' + raw.styleName().toStdString() +
                          '\n' + std::to_string(raw.weight()) + '\n' +
                          std::to_string(static_cast<int>(raw.style()));
  int number = -1;
  if (const auto found = fontByName.find(key); found != fontByName.end()) {
    number = found->second;
  } else {
    std::optional<TrueTypeFont> program = TrueTypeFont::read([&raw](const char* tag) {
      const QByteArray t = raw.fontTable(tag);
      return std::string(t.constData(), static_cast<std::size_t>(t.size()));
    });
    if (program) {
      EmbeddedFont f;
      f.program = std::move(*program);
      f.name = f.program.postScriptName();
      if (f.name.empty()) {
        for (const QChar c : raw.familyName() + raw.styleName()) {
          if (c.isLetterOrNumber() && c.unicode() < 0x80)
            f.name.push_back(static_cast<char>(c.unicode()));
        }
      }
      f.object = newObject();
      const auto glyphs = static_cast<std::size_t>(f.program.glyphCount());
      f.used.assign(glyphs, false);
      f.mapped.assign(glyphs, false);
      f.reads.resize(glyphs);
      f.widths.resize(glyphs);
      for (std::size_t g = 0; g < glyphs; ++g) {
        f.widths[g] = rounded(f.program.advance(static_cast<std::uint32_t>(g)), 0);
      }
      number = static_cast<int>(fonts.size());
      fonts.push_back(std::move(f));
    } else {
      unsupported = "the font \"" + raw.familyName().toStdString() + " " +
                    raw.styleName().toStdString() + "\" has no TrueType outlines";
    }
    fontByName.emplace(key, number);
  }
  fontOfRaw.emplace_back(raw, number);
  return number;
}

// Which characters of the text each glyph of its layout stands for. A run holds the glyphs of
// one font in the text's order (a character the font lacks is in another font's run). A glyph
// that is the one the font gives a character stands for the first such character not yet passed;
// one that is no character's own (a ligature, "fi") stands for the two to four letters up to the
// next glyph's own. A glyph that fits neither, and the glyph of missing characters, stand for
// nothing: a glyph stands for the same characters wherever the document draws it, so a doubtful
// reading would spoil every text that uses it.
void PdfWriter::State::learnCharacters(EmbeddedFont& f, int fontNumber, const ShapedText& shaped,
                                       std::string_view text) {
  const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // The text's characters, each as its UTF-16 units (two beyond the Basic Multilingual Plane).
  std::vector<QString> chars;
  for (qsizetype k = 0; k < s.size(); ++k) {
    const bool pair = s[k].isHighSurrogate() && k + 1 < s.size() && s[k + 1].isLowSurrogate();
    chars.push_back(s.mid(k, pair ? 2 : 1));
    if (pair) ++k;
  }
  const auto n = static_cast<std::size_t>(chars.size());
  for (const QGlyphRun& run : shaped.runs) {
    const QRawFont raw = run.rawFont();
    if (fontOf(raw) != fontNumber) continue;
    // The glyph the font gives each character alone.
    std::vector<quint32> nominal(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
      const QList<quint32> one = raw.glyphIndexesForString(chars[k]);
      if (!one.isEmpty()) nominal[k] = one.front();
    }
    const auto next = [&](std::size_t from, quint32 glyph) {
      while (from < n && nominal[from] != glyph) ++from;
      return from;
    };
    const QList<quint32> glyphs = run.glyphIndexes();
    std::size_t i = 0;
    for (qsizetype j = 0; j < glyphs.size() && i < n; ++j) {
      const quint32 g = glyphs[j];
      if (g == 0 || g >= f.mapped.size()) continue;
      std::size_t from = next(i, g);
      std::size_t to = from + 1;
      if (from == n) {
        // A ligature: the letters from here to the next glyph's own, each of this font.
        from = i;
        to = j + 1 < glyphs.size() ? next(i, glyphs[j + 1]) : n;
        bool letters = to - from >= 2 && to - from <= 4;
        for (std::size_t k = from; letters && k < to; ++k) {
          letters = chars[k].size() == 1 && chars[k][0].isLetter() && nominal[k] != 0;
        }
        if (!letters) continue;
      }
      i = to;
      if (f.mapped[g]) continue;
      f.mapped[g] = true;
      std::u16string reads;
      for (std::size_t k = from; k < to; ++k) reads += chars[k].toStdU16String();
      f.reads[g] = std::move(reads);
    }
  }
}

void PdfWriter::State::writeFont(const EmbeddedFont& f) {
  // The subset's tag: six capitals from the glyphs it keeps, the same for the same glyphs.
  std::uint32_t hash = 2166136261u;
  for (std::size_t g = 0; g < f.used.size(); ++g) {
    if (f.used[g]) hash = (hash ^ static_cast<std::uint32_t>(g)) * 16777619u;
  }
  hash ^= static_cast<std::uint32_t>(std::hash<std::string>{}(f.name));
  std::string tag;
  for (int i = 0; i < 6; ++i) {
    tag.push_back(static_cast<char>('A' + hash % 26));
    hash /= 26;
  }
  const std::string name = tag + "+" + f.name;

  const int program = newObject();
  const std::string file = f.program.subset(f.used);
  stream(program, file, "/Length1 " + std::to_string(file.size()));

  const int descriptor = newObject();
  begin(descriptor);
  const std::array<double, 4>& box = f.program.boundingBox();
  int flags = 4;  // symbolic: its glyphs are named by number, not by a standard encoding
  if (f.program.fixedPitch()) flags |= 1;
  if (f.program.italicAngle() != 0) flags |= 64;
  out.append("<< /Type /FontDescriptor /FontName /").append(name);
  out.append(" /Flags ").append(std::to_string(flags)).append(" /FontBBox [");
  for (int i = 0; i < 4; ++i) {
    if (i > 0) out.push_back(' ');
    appendNumber(out, box[i], 4);
  }
  out.append("] /ItalicAngle ");
  appendNumber(out, f.program.italicAngle());
  out.append(" /Ascent ");
  appendNumber(out, f.program.ascent(), 4);
  out.append(" /Descent ");
  appendNumber(out, f.program.descent(), 4);
  out.append(" /CapHeight ");
  appendNumber(out, f.program.capHeight(), 4);
  out.append(" /StemV 80 /FontFile2 ").append(std::to_string(program)).append(" 0 R >>\n");
  end();

  // The widths of the glyphs drawn, runs of consecutive numbers together.
  const int cid = newObject();
  begin(cid);
  out.append("<< /Type /Font /Subtype /CIDFontType2 /BaseFont /").append(name);
  out.append(" /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>");
  out.append(" /FontDescriptor ").append(std::to_string(descriptor)).append(" 0 R");
  out.append(" /CIDToGIDMap /Identity /DW 0 /W [");
  for (std::size_t g = 0; g < f.used.size();) {
    if (!f.used[g]) {
      ++g;
      continue;
    }
    out.append(std::to_string(g)).append(" [");
    for (bool first = true; g < f.used.size() && f.used[g]; ++g, first = false) {
      if (!first) out.push_back(' ');
      appendNumber(out, f.widths[g], 0);
    }
    out.append("] ");
  }
  out.append("] >>\n");
  end();

  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::vector<std::size_t> known;
  for (std::size_t g = 0; g < f.reads.size(); ++g) {
    if (f.used[g] && !f.reads[g].empty()) known.push_back(g);
  }
  for (std::size_t at = 0; at < known.size(); at += 100) {
    const std::size_t n = std::min<std::size_t>(100, known.size() - at);
    cmap.append(std::to_string(n)).append(" beginbfchar\n");
    for (std::size_t k = at; k < at + n; ++k) {
      cmap.push_back('<');
      appendHex16(cmap, static_cast<std::uint32_t>(known[k]));
      cmap.append("> <");
      for (const char16_t c : f.reads[known[k]]) appendHex16(cmap, c);
      cmap.append(">\n");
    }
    cmap.append("endbfchar\n");
  }
  cmap.append("endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n");
  const int unicode = newObject();
  stream(unicode, cmap);

  begin(f.object);
  out.append("<< /Type /Font /Subtype /Type0 /BaseFont /").append(name);
  out.append(" /Encoding /Identity-H /DescendantFonts [").append(std::to_string(cid));
  out.append(" 0 R] /ToUnicode ").append(std::to_string(unicode)).append(" 0 R >>\n");
  end();
}

PdfWriter::PdfWriter(int compression) : d_(std::make_unique<State>()) {
  d_->compression = compression;
  deflateInit(&d_->zip, compression);
  d_->offsets.resize(kFirstFree, 0);
  d_->out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

PdfWriter::~PdfWriter() {
  deflateEnd(&d_->zip);
}

void PdfWriter::setTitle(std::string_view utf8) {
  d_->title.assign(utf8);
}

const std::string& PdfWriter::unsupported() const {
  return d_->unsupported;
}

void PdfWriter::beginPage(double widthPoints, double heightPoints, double dotsPerInch) {
  State& d = *d_;
  d.content.clear();
  d.inText = false;
  d.font = -1;
  d.fillColour.reset();
  d.strokeColour.reset();
  d.penWidth.reset();
  d.saved.clear();
  // Device units from the top-left corner, y downwards; square caps and bevelled joins, as the
  // painter's pens draw.
  const double scale = 72.0 / dotsPerInch;
  appendNumber(d.content, scale, 4);
  d.content.append(" 0 0 ");
  appendNumber(d.content, -scale, 4);
  d.content.append(" 0 ");
  appendNumber(d.content, heightPoints);
  d.content.append(" cm\n2 J 2 j\n");
  const int page = d.newObject();
  d.pages.push_back(page);
  // The page object is written when it ends, after its contents.
  d.mediaBox = "[0 0 ";
  appendNumber(d.mediaBox, widthPoints);
  d.mediaBox.push_back(' ');
  appendNumber(d.mediaBox, heightPoints);
  d.mediaBox.push_back(']');
}

void PdfWriter::endPage() {
  State& d = *d_;
  d.endText();
  while (!d.saved.empty()) unclip();
  const int contents = d.newObject();
  d.stream(contents, d.content);
  const int page = d.pages.back();
  d.begin(page);
  d.out.append("<< /Type /Page /Parent 2 0 R /MediaBox ").append(d.mediaBox);
  d.out.append(" /Resources 3 0 R /Contents ").append(std::to_string(contents));
  d.out.append(" 0 R >>\n");
  d.end();
}

bool PdfWriter::text(const ShapedText& shaped, QPointF origin, double stretch, std::uint32_t colour,
                     std::string_view text) {
  State& d = *d_;
  std::string& c = d.content;
  for (const QGlyphRun& run : shaped.runs) {
    const QList<quint32> glyphs = run.glyphIndexes();
    if (glyphs.isEmpty()) continue;
    const QList<QPointF> at = run.positions();
    const QRawFont raw = run.rawFont();
    const int number = d.fontOf(raw);
    if (number < 0) return false;
    EmbeddedFont& f = d.fonts[static_cast<std::size_t>(number)];
    const double size = raw.pixelSize();
    for (const quint32 g : glyphs) {
      if (g >= f.used.size()) {
        d.unsupported = "the font \"" + f.name + "\" has no glyph " + std::to_string(g);
        return false;
      }
      if (!f.mapped[g]) d.learnCharacters(f, number, shaped, text);
      f.used[g] = true;
    }
    if (!d.inText) {
      c.append("BT\n");
      d.inText = true;
      d.hasLine = false;
    }
    if (d.font != number || d.size != size) {
      c.append("/F").append(std::to_string(number + 1)).push_back(' ');
      appendNumber(c, size, 3);
      c.append(" Tf\n");
      d.font = number;
      d.size = size;
    }
    d.setFill(colour);
    // One string of glyphs from each start; a glyph is moved only where the layout puts it more
    // than kMostOff from where the font's advances bring it (kerning, or the advances' rounding
    // adding up).
    qsizetype j = 0;
    while (j < glyphs.size()) {
      const double x0 = onGrid(origin.x()) + onGrid(at[j].x());
      const double y0 = onGrid(origin.y()) + onGrid(at[j].y());
      // The line's start where the reader puts it: the numbers as written, so that rounding
      // does not add up from one line to the next.
      if (d.hasLine && d.lineStretch == stretch) {
        const double dx = rounded((x0 - d.lineX) / stretch, 3);
        const double dy = rounded(d.lineY - y0, 3);
        appendNumbers(c, {dx, dy}, 3);
        c.append(" Td ");
        d.lineX += dx * stretch;
        d.lineY -= dy;
      } else {
        appendNumbers(c, {stretch, 0, 0, -1, x0, y0}, 3);
        c.append(" Tm ");
        d.lineX = rounded(x0, 3);
        d.lineY = rounded(y0, 3);
        d.lineStretch = rounded(stretch, 3);
      }
      d.hasLine = true;
      const std::size_t start = c.size();
      bool moved = false;
      c.append("[(");
      double pen = (d.lineX - x0) / stretch;  // in text space, from x0
      const qsizetype first = j;
      for (; j < glyphs.size(); ++j) {
        if (j > first) {
          if (std::abs(at[j].y() - at[first].y()) > 0.01) break;
          const double target = (onGrid(origin.x()) + onGrid(at[j].x()) - x0) / stretch;
          const double off = target - pen;
          if (std::abs(off * stretch) > kMostOff) {
            const double thousandths = rounded(-off * 1000 / size, 3);
            c.append(") ");
            appendNumber(c, thousandths, 3);
            c.append(" (");
            pen -= thousandths * size / 1000;
            moved = true;
          }
        }
        appendGlyph(c, glyphs[j]);
        pen += f.widths[glyphs[j]] * size / 1000;
      }
      if (moved) {
        c.append(")] TJ\n");
      } else {
        c.erase(start, 1);
        c.append(") Tj\n");
      }
    }
  }
  return true;
}

void PdfWriter::clip(const QRectF& r) {
  State& d = *d_;
  d.endText();
  d.saved.push_back({d.font, d.size, d.fillColour, d.strokeColour, d.penWidth});
  d.content.append("q ");
  appendRect(d.content, r);
  d.content.append(" W n\n");
}

void PdfWriter::unclip() {
  State& d = *d_;
  if (d.saved.empty()) return;
  d.endText();
  d.content.append("Q\n");
  const State::Saved& s = d.saved.back();
  d.font = s.font;
  d.size = s.size;
  d.fillColour = s.fillColour;
  d.strokeColour = s.strokeColour;
  d.penWidth = s.penWidth;
  d.saved.pop_back();
}

void PdfWriter::rect(const QRectF& r, double pen, std::uint32_t colour,
                     std::optional<std::uint32_t> fill) {
  State& d = *d_;
  d.endText();
  d.setStroke(colour, pen);
  if (fill) d.setFill(*fill);
  appendRect(d.content, r);
  d.content.append(fill ? " B\n" : " S\n");
}

void PdfWriter::fill(const QRectF& r, std::uint32_t colour) {
  State& d = *d_;
  d.endText();
  d.setFill(colour);
  appendRect(d.content, r);
  d.content.append(" f\n");
}

void PdfWriter::line(QPointF from, QPointF to, double pen, std::uint32_t colour) {
  State& d = *d_;
  d.endText();
  d.setStroke(colour, pen);
  std::string& c = d.content;
  appendNumbers(c, {from.x(), from.y()});
  c.append(" m ");
  appendNumbers(c, {to.x(), to.y()});
  c.append(" l S\n");
}

namespace {

// A JPEG file's size and colour components, from its frame header; nothing for another file.
struct JpegFrame {
  int width, height, components;
};

std::optional<JpegFrame> jpegFrame(const QByteArray& b) {
  const auto at = [&b](qsizetype i) { return static_cast<unsigned char>(b[i]); };
  if (b.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return std::nullopt;
  qsizetype i = 2;
  while (i + 9 < b.size()) {
    if (at(i) != 0xFF) return std::nullopt;
    const unsigned char marker = at(i + 1);
    if (marker == 0xFF) {
      ++i;
      continue;
    }
    const int length = (at(i + 2) << 8) | at(i + 3);
    // The frame headers of the baseline, extended and progressive processes.
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
      return JpegFrame{(at(i + 7) << 8) | at(i + 8), (at(i + 5) << 8) | at(i + 6), at(i + 9)};
    }
    i += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<QSize> PdfWriter::imageSize(const std::string& file) {
  State& d = *d_;
  auto found = d.images.find(file);
  if (found == d.images.end()) {
    Image image;
    QFile in(QString::fromStdString(file));
    const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    QImage img;
    img.loadFromData(bytes);
    if (!img.isNull()) {
      image.size = img.size();
      image.object = d.newObject();
      const std::optional<JpegFrame> jpeg = jpegFrame(bytes);
      std::string dictionary = "/Type /XObject /Subtype /Image /Width " +
                               std::to_string(img.width()) + " /Height " +
                               std::to_string(img.height()) + " /BitsPerComponent 8";
      if (jpeg && jpeg->width == img.width() && jpeg->height == img.height() &&
          (jpeg->components == 1 || jpeg->components == 3)) {
        // A JPEG goes in as it is, decoded by the reader.
        d.begin(image.object);
        d.out.append("<< ").append(dictionary);
        d.out.append(jpeg->components == 1 ? " /ColorSpace /DeviceGray"
                                           : " /ColorSpace /DeviceRGB");
        d.out.append(" /Filter /DCTDecode /Length ").append(std::to_string(bytes.size()));
        d.out.append(" >>\nstream\n")
            .append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        d.out.append("\nendstream\n");
        d.end();
      } else {
        const bool alpha = img.hasAlphaChannel();
        const QImage rgb = img.convertToFormat(QImage::Format_RGB888);
        std::string pixels;
        pixels.reserve(static_cast<std::size_t>(img.width()) * img.height() * 3);
        for (int y = 0; y < rgb.height(); ++y) {
          pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)),
                        static_cast<std::size_t>(rgb.width()) * 3);
        }
        if (alpha) {
          // Its transparency as a mask of grey levels.
          const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
          std::string mask;
          mask.reserve(static_cast<std::size_t>(img.width()) * img.height());
          for (int y = 0; y < argb.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x)
              mask.push_back(static_cast<char>(qAlpha(line[x])));
          }
          const int maskObject = d.newObject();
          d.stream(maskObject, mask,
                   "/Type /XObject /Subtype /Image /Width " + std::to_string(img.width()) +
                       " /Height " + std::to_string(img.height()) +
                       " /BitsPerComponent 8 /ColorSpace /DeviceGray");
          dictionary += " /SMask " + std::to_string(maskObject) + " 0 R";
        }
        d.stream(image.object, pixels, dictionary + " /ColorSpace /DeviceRGB");
      }
      d.imageObjects.push_back(image.object);
    }
    found = d.images.emplace(file, image).first;
  }
  if (found->second.object == 0) return std::nullopt;
  return found->second.size;
}

void PdfWriter::image(const std::string& file, const QRectF& target) {
  State& d = *d_;
  const auto found = d.images.find(file);
  if (found == d.images.end() || found->second.object == 0) return;
  d.endText();
  std::string& c = d.content;
  // The image's unit square, its first row at the top.
  c.append("q ");
  appendNumbers(c,
                {target.width(), 0, 0, -target.height(), target.x(), target.y() + target.height()});
  c.append(" cm /Im").append(std::to_string(found->second.object)).append(" Do Q\n");
}

std::string PdfWriter::finish() {
  State& d = *d_;
  if (d.pages.empty()) {
    // A document of no pages is one blank page of Letter.
    beginPage(612, 792, 72);
    endPage();
  }
  for (const EmbeddedFont& f : d.fonts) d.writeFont(f);

  d.begin(kResources);
  d.out.append("<< /ProcSet [/PDF /Text /ImageB /ImageC] /Font <<");
  for (std::size_t i = 0; i < d.fonts.size(); ++i) {
    d.out.append(" /F").append(std::to_string(i + 1)).append(" ");
    d.out.append(std::to_string(d.fonts[i].object)).append(" 0 R");
  }
  d.out.append(" >> /XObject <<");
  for (const int image : d.imageObjects) {
    d.out.append(" /Im").append(std::to_string(image)).append(" ");
    d.out.append(std::to_string(image)).append(" 0 R");
  }
  d.out.append(" >> >>\n");
  d.end();

  d.begin(kPages);
  d.out.append("<< /Type /Pages /Kids [");
  for (std::size_t i = 0; i < d.pages.size(); ++i) {
    if (i > 0) d.out.push_back(' ');
    d.out.append(std::to_string(d.pages[i])).append(" 0 R");
  }
  d.out.append("] /Count ").append(std::to_string(d.pages.size())).append(" >>\n");
  d.end();

  d.begin(kCatalog);
  d.out.append("<< /Type /Catalog /Pages 2 0 R >>\n");
  d.end();

  d.begin(kInfo);
  d.out.append("<< /Creator ").append(textString("brnx6"));
  d.out.append(" /Producer ").append(textString("brnx6"));
  if (!d.title.empty()) d.out.append(" /Title ").append(textString(d.title));
  d.out.append(" >>\n");
  d.end();

  const std::size_t xref = d.out.size();
  d.out.append("xref\n0 ").append(std::to_string(d.offsets.size())).append("\n");
  d.out.append("0000000000 65535 f \n");
  char entry[24];
  for (std::size_t i = 1; i < d.offsets.size(); ++i) {
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", d.offsets[i]);
    d.out.append(entry, 20);
  }
  d.out.append("trailer\n<< /Size ").append(std::to_string(d.offsets.size()));
  d.out.append(" /Root 1 0 R /Info 4 0 R >>\nstartxref\n").append(std::to_string(xref));
  d.out.append("\n%%EOF\n");
  return std::move(d.out);
}

}  // namespace brnx6
