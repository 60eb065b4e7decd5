#include "runtime/report/truetype_font.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainterPath>
#include <QRawFont>
#include <string>

#include "runtime/report/fonts.h"

namespace brnx6 {
namespace {

std::string tableOf(const QRawFont& raw, const char* tag) {
  const QByteArray t = raw.fontTable(tag);
  return std::string(t.constData(), static_cast<std::size_t>(t.size()));
}

QRawFont fontFile(const char* const* candidates, qreal pixels) {
  for (const char* const* p = candidates; *p != nullptr; ++p) {
    if (QFile::exists(QString::fromUtf8(*p))) return QRawFont(QString::fromUtf8(*p), pixels);
  }
  return QRawFont();
}

constexpr const char* kLiberationSans[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", nullptr};

// Whether the font draws the glyph from other glyphs (a negative count of contours in glyf).
bool composite(const QRawFont& raw, quint32 glyph) {
  const std::string head = tableOf(raw, "head");
  const std::string loca = tableOf(raw, "loca");
  const std::string glyf = tableOf(raw, "glyf");
  const auto byte = [](const std::string& s, std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(s[i]));
  };
  std::size_t at = 0;
  if (byte(head, 51) == 1) {
    at = (byte(loca, 4 * glyph) << 24) | (byte(loca, 4 * glyph + 1) << 16) |
         (byte(loca, 4 * glyph + 2) << 8) | byte(loca, 4 * glyph + 3);
  } else {
    at = 2 * ((byte(loca, 2 * glyph) << 8) | byte(loca, 2 * glyph + 1));
  }
  return (byte(glyf, at) & 0x80) != 0;
}

// The subset a PDF embeds draws the glyphs drawn, whole, at their numbers, and nothing else; a
// reader checks its sum.
TEST(TrueTypeFont, SubsetDrawsTheGlyphsUsedWithThePartsOfComposites) {
  ensureGuiApplication();
  const QRawFont raw = fontFile(kLiberationSans, 100);
  ASSERT_TRUE(raw.isValid());
  const std::optional<TrueTypeFont> font =
      TrueTypeFont::read([&raw](const char* tag) { return tableOf(raw, tag); });
  ASSERT_TRUE(font);
  EXPECT_EQ(font->postScriptName(), "LiberationSans");
  const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("ÁAB0"));
  const quint32 accented = glyphs[0], a = glyphs[1], b = glyphs[2], zero = glyphs[3];
  ASSERT_TRUE(composite(raw, accented)) << "the test wants a letter drawn from parts";
  EXPECT_NEAR(font->advance(zero), 556.15, 0.01);  // 1139 of 2048 units

  std::vector<bool> used(static_cast<std::size_t>(font->glyphCount()), false);
  used[accented] = true;
  used[zero] = true;
  const std::string file = font->subset(used);
  const QRawFont subset(QByteArray(file.data(), static_cast<qsizetype>(file.size())), 100);
  ASSERT_TRUE(subset.isValid());
  for (const quint32 g : {accented, zero, a}) {
    EXPECT_EQ(subset.pathForGlyph(g), raw.pathForGlyph(g)) << "glyph " << g;
  }
  EXPECT_TRUE(subset.pathForGlyph(b).isEmpty());
  EXPECT_FALSE(raw.pathForGlyph(b).isEmpty());
  EXPECT_EQ(subset.advancesForGlyphIndexes({accented, a, zero}),
            raw.advancesForGlyphIndexes({accented, a, zero}));
  EXPECT_LT(file.size(), tableOf(raw, "glyf").size() / 4);

  // The whole file's 32-bit words add up to the font format's constant.
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 4 <= file.size(); i += 4) {
    sum += (static_cast<std::uint32_t>(static_cast<unsigned char>(file[i])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(file[i + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(file[i + 2])) << 8) |
           static_cast<unsigned char>(file[i + 3]);
  }
  EXPECT_EQ(file.size() % 4, 0u);
  EXPECT_EQ(sum, 0xB1B0AFBAu);
}

TEST(TrueTypeFont, FontsWithoutTrueTypeOutlinesOrTablesAreNotRead) {
  ensureGuiApplication();
  constexpr const char* kCff[] = {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf",
                                  nullptr};
  const QRawFont cff = fontFile(kCff, 100);
  ASSERT_TRUE(cff.isValid()) << "the URW fonts are not installed";
  EXPECT_FALSE(TrueTypeFont::read([&cff](const char* tag) { return tableOf(cff, tag); }));
  // A font program cut short: its glyph offsets run past its glyphs.
  const QRawFont raw = fontFile(kLiberationSans, 100);
  ASSERT_TRUE(raw.isValid());
  EXPECT_FALSE(TrueTypeFont::read([&raw](const char* tag) {
    std::string t = tableOf(raw, tag);
    if (std::string(tag) == "glyf") t.resize(t.size() / 2);
    return t;
  }));
}

}  // namespace
}  // namespace brnx6
