/*
 * Reads a TrueType font from its separate tables and writes a smaller font program holding only
 * the outlines wanted. Reading checks the glyph offsets once and scales the measures to
 * thousandths of the em; cutting down then relies on those checked offsets without testing them
 * again. The cut works on a copy of the tables, so one font can be cut down repeatedly for
 * different glyph sets. The small helpers at the top read and write the format's big-endian
 * numbers on plain strings.
 */
#include "runtime/report/truetype_font.h"

#include <algorithm>
#include <cmath>

namespace brnx6 {
namespace {

// A read past the end gives 0 instead of failing, so a truncated table shows up as zero values
// that the callers test or tolerate.
std::uint32_t u16(const std::string& t, std::size_t at) {
  if (at + 2 > t.size()) return 0;
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(t[at])) << 8) |
         static_cast<unsigned char>(t[at + 1]);
}

// The cast through 16 bits restores the sign: 0xFF38 becomes -200.
int s16(const std::string& t, std::size_t at) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(u16(t, at)));
}

std::uint32_t u32(const std::string& t, std::size_t at) {
  return (u16(t, at) << 16) | u16(t, at + 2);
}

void put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
  out.push_back(static_cast<char>(v & 0xFF));
}

void put32(std::string& out, std::uint32_t v) {
  put16(out, v >> 16);
  put16(out, v & 0xFFFF);
}

// Overwrites four bytes in place; the string must already reach at + 4.
void set32(std::string& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}

// The sum of the table's big-endian 32-bit words, the last one padded with zeros.
std::uint32_t checksum(const std::string& t) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < t.size(); i += 4) {
    std::uint32_t word = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      word = (word << 8) | (i + k < t.size() ? static_cast<unsigned char>(t[i + k]) : 0);
    }
    // The sum wraps at 32 bits, as the format's checksums do.
    sum += word;
  }
  return sum;
}

// The font's PostScript name (name 6), from its Windows (UTF-16) or Macintosh (Roman) record;
// only the characters a PDF name may hold without escapes.
std::string postScriptNameOf(const std::string& name) {
  const std::uint32_t count = u16(name, 2);
  const std::uint32_t strings = u16(name, 4);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t r = 6 + 12 * static_cast<std::size_t>(i);
    const std::uint32_t platform = u16(name, r);
    if (u16(name, r + 6) != 6 || (platform != 1 && platform != 3)) continue;
    const std::size_t at = strings + u16(name, r + 10);
    const std::size_t length = u16(name, r + 8);
    // A record whose text runs past the table is passed over, and a later one may still give the
    // name.
    if (at + length > name.size()) continue;
    std::string out;
    const std::size_t step = platform == 3 ? 2 : 1;
    for (std::size_t k = 0; k + step <= length; k += step) {
      const std::uint32_t c =
          step == 2 ? u16(name, at + k) : static_cast<unsigned char>(name[at + k]);
      if (c > 0x20 && c < 0x7F && c != '(' && c != ')' && c != '<' && c != '>' && c != '[' &&
          c != ']' && c != '{' && c != '}' && c != '/' && c != '%' && c != '#') {
        out.push_back(static_cast<char>(c));
      }
    }
    if (!out.empty()) return out;
  }
  return {};
}

// Tags are four bytes, hence the blank in "cvt ", because subset() copies them into the directory
// as they are. glyf and loca are missing here as they are handled apart: loca is rebuilt for each
// subset.
constexpr const char* kKeptTables[] = {"head", "hhea", "maxp", "hmtx",
                                       "cvt ", "fpgm", "prep", "OS/2"};

}  // namespace

std::optional<TrueTypeFont> TrueTypeFont::read(
    const std::function<std::string(const char* tag)>& table) {
  TrueTypeFont f;
  for (const char* tag : kKeptTables) {
    std::string t = table(tag);
    if (!t.empty()) f.tables_.emplace(tag, std::move(t));
  }
  const std::string glyf = table("glyf");
  const std::string loca = table("loca");
  const auto has = [&f](const char* tag) { return f.tables_.count(tag) > 0; };
  if (glyf.empty() || loca.empty() || !has("head") || !has("hhea") || !has("maxp") ||
      !has("hmtx")) {
    return std::nullopt;
  }
  // These references survive the insertion of glyf below, since a std::map does not move its
  // elements.
  const std::string& head = f.tables_["head"];
  const std::string& hhea = f.tables_["hhea"];
  if (head.size() < 54 || hhea.size() < 36) return std::nullopt;
  f.unitsPerEm_ = static_cast<int>(u16(head, 18));
  if (f.unitsPerEm_ <= 0) return std::nullopt;
  f.glyphs_ = static_cast<int>(u16(f.tables_["maxp"], 4));
  const bool longOffsets = s16(head, 50) == 1;
  f.loca_.resize(static_cast<std::size_t>(f.glyphs_) + 1);
  for (std::size_t g = 0; g <= static_cast<std::size_t>(f.glyphs_); ++g) {
    // Short offsets are stored halved: an entry of 50 means byte 100.
    f.loca_[g] = longOffsets ? u32(loca, 4 * g) : 2 * u16(loca, 2 * g);
    // Offsets that never decrease and stay inside glyf let subset() subtract neighbours and copy
    // ranges unchecked. A loca cut short reads as 0 after larger offsets and is refused here too.
    if (f.loca_[g] > glyf.size() || (g > 0 && f.loca_[g] < f.loca_[g - 1])) return std::nullopt;
  }
  f.tables_["glyf"] = glyf;
  const std::string& hmtx = f.tables_["hmtx"];
  const std::uint32_t metrics = u16(hhea, 34);
  for (std::uint32_t g = 0; g < metrics && 4 * g + 2 <= hmtx.size(); ++g) {
    f.advances_.push_back(static_cast<std::uint16_t>(u16(hmtx, 4 * g)));
  }
  if (f.advances_.empty()) return std::nullopt;
  // With 2048 units to the em, a measure of 1024 units becomes 500.
  const double em = 1000.0 / f.unitsPerEm_;
  f.box_ = {s16(head, 36) * em, s16(head, 38) * em, s16(head, 40) * em, s16(head, 42) * em};
  f.ascent_ = s16(hhea, 4) * em;
  f.descent_ = s16(hhea, 6) * em;
  // The ascent stands in for the height of capitals, which OS/2 holds only from its version 2 on.
  f.capHeight_ = f.ascent_;
  if (const auto os2 = f.tables_.find("OS/2"); os2 != f.tables_.end()) {
    if (u16(os2->second, 0) >= 2 && os2->second.size() >= 90) {
      f.capHeight_ = s16(os2->second, 88) * em;
    }
  }
  if (const std::string post = table("post"); post.size() >= 16) {
    // The angle is a signed 16.16 fixed-point number: 0xFFF40000 gives -12 degrees.
    f.italicAngle_ = static_cast<std::int32_t>(u32(post, 4)) / 65536.0;
    f.fixedPitch_ = u32(post, 12) != 0;
  }
  f.postScriptName_ = postScriptNameOf(table("name"));
  return f;
}

double TrueTypeFont::advance(std::uint32_t glyph) const {
  // Glyphs beyond the last metric share its advance; read() refuses a font without metrics, so
  // back() is valid.
  const std::uint16_t units = glyph < advances_.size() ? advances_[glyph] : advances_.back();
  return units * 1000.0 / unitsPerEm_;
}

std::string TrueTypeFont::subset(const std::vector<bool>& used) const {
  const std::string& glyf = tables_.at("glyf");
  const auto count = static_cast<std::size_t>(glyphs_);
  std::vector<bool> kept(count, false);
  std::vector<std::uint32_t> pending;
  // Each glyph enters the list at most once, so composites that refer to each other cannot loop,
  // and numbers outside the font are ignored.
  const auto keep = [&](std::uint32_t g) {
    if (g < count && !kept[g]) {
      kept[g] = true;
      pending.push_back(g);
    }
  };
  keep(0);
  for (std::size_t g = 0; g < used.size() && g < count; ++g) {
    if (used[g]) keep(static_cast<std::uint32_t>(g));
  }
  // A composite glyph is drawn from other glyphs: they are kept with it.
  while (!pending.empty()) {
    const std::uint32_t g = pending.back();
    pending.pop_back();
    const std::size_t start = loca_[g];
    const std::size_t end = loca_[g + 1];
    // A negative contour count marks a composite; its component records follow the 10-byte glyph
    // header.
    if (end - start < 10 || s16(glyf, start) >= 0) continue;
    std::size_t at = start + 10;
    for (;;) {
      if (at + 4 > end) break;
      const std::uint32_t flags = u16(glyf, at);
      keep(u16(glyf, at + 2));
      // A component is its flags and glyph number, then two arguments of a word or a byte each,
      // then an optional scale of 2, 4 or 8 bytes. Flags 0x0021 mean word arguments, no scale and
      // another component: the next record is 8 bytes on.
      at += 4 + ((flags & 0x0001) ? 4 : 2);
      if (flags & 0x0008) {
        at += 2;
      } else if (flags & 0x0040) {
        at += 4;
      } else if (flags & 0x0080) {
        at += 8;
      }
      if (!(flags & 0x0020)) break;
    }
  }

  std::string newGlyf;
  std::vector<std::uint32_t> offsets;
  for (std::size_t g = 0; g < count; ++g) {
    // A glyph left out gets the same offset as its successor, which makes it empty while the
    // numbers of the others stay unchanged.
    offsets.push_back(static_cast<std::uint32_t>(newGlyf.size()));
    if (!kept[g]) continue;
    newGlyf.append(glyf, loca_[g], loca_[g + 1] - loca_[g]);
    newGlyf.resize((newGlyf.size() + 3) & ~std::size_t{3}, '\0');
  }
  offsets.push_back(static_cast<std::uint32_t>(newGlyf.size()));
  // Offsets in halves where the glyphs are few enough (the glyphs start on even bytes).
  const bool shortOffsets = newGlyf.size() < 0x20000;
  std::string newLoca;
  for (const std::uint32_t at : offsets) {
    if (shortOffsets) {
      put16(newLoca, at / 2);
    } else {
      put32(newLoca, at);
    }
  }

  std::map<std::string, std::string> tables = tables_;
  tables["glyf"] = std::move(newGlyf);
  tables["loca"] = std::move(newLoca);
  // The metrics of the glyphs left out are zeros, which take next to nothing compressed.
  std::string& hmtx = tables["hmtx"];
  const std::size_t metrics = advances_.size();
  for (std::size_t g = 0; g < count; ++g) {
    if (kept[g]) continue;
    const std::size_t at = g < metrics ? 4 * g : 4 * metrics + 2 * (g - metrics);
    const std::size_t length = g < metrics ? 4 : 2;
    if (at + length <= hmtx.size()) hmtx.replace(at, length, length, '\0');
  }
  std::string& head = tables["head"];
  head[50] = 0;  // the offsets' size in loca
  head[51] = shortOffsets ? 0 : 1;
  // The file-wide checksum field must be zero while the sums are taken, both head's own and the
  // whole file's.
  set32(head, 8, 0);

  // The table directory (tags in order, as std::map keeps them), then the tables on 4 bytes.
  const auto n = static_cast<std::uint32_t>(tables.size());
  // The directory's search fields come from the largest power of two not above n: ten tables give
  // 8 and 3, so 128, 3 and 32 are written.
  std::uint32_t power = 1;
  std::uint32_t log2 = 0;
  while (power * 2 <= n) {
    power *= 2;
    ++log2;
  }
  std::string out;
  put32(out, 0x00010000);
  put16(out, n);
  put16(out, power * 16);
  put16(out, log2);
  put16(out, n * 16 - power * 16);
  std::size_t offset = 12 + 16 * static_cast<std::size_t>(n);
  std::size_t headAt = 0;
  for (const auto& [tag, data] : tables) {
    out.append(tag);
    put32(out, checksum(data));
    if (tag == "head") headAt = offset;
    put32(out, static_cast<std::uint32_t>(offset));
    put32(out, static_cast<std::uint32_t>(data.size()));
    // Must round as the writing loop below does, 13 bytes taking 16, or the directory would point
    // to the wrong places.
    offset += (data.size() + 3) & ~std::size_t{3};
  }
  for (const auto& [tag, data] : tables) {
    out.append(data);
    out.resize((out.size() + 3) & ~std::size_t{3}, '\0');
  }
  // Comes last, once all bytes are in place: the field makes the whole file sum to 0xB1B0AFBA.
  set32(out, headAt + 8, 0xB1B0AFBAu - checksum(out));
  return out;
}

}  // namespace brnx6
