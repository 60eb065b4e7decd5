#include "runtime/report/render.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/report/fonts.h"
#include "runtime/report/report.h"
#include "sample_report.h"

namespace brnx6 {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests running at the same time out of each other's
    // folders; removing the folder first clears what an interrupted run with the same id may have
    // left.
    dir_ = fs::temp_directory_path() /
           ("brnx6_report_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // The three stamped pages of the sample report.
  static std::vector<Page> samplePages(bool landscape = false) {
    sample::TrialBalance rpt;
    // Has to happen before the Report is built from the layout on the next line.
    if (landscape) rpt.layout.orientation = Orientation::Landscape;
    Report report(rpt.layout);
    std::vector<Page> pages = rpt.run(report, landscape ? 40 : 110);
    // Stamping waits until the run is over, since each counter also shows the total number of
    // pages.
    stampPages(pages, [](int page, int total) {
      return "Pagina " + std::to_string(page) + " de " + std::to_string(total);
    });
    return pages;
  }

  fs::path dir_;
};

// Gives back what the command writes to standard output; its error output is not captured. If the
// command cannot be started the text is empty, so a check that looks for something in it fails.
std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The compressed streams of a PDF (its pages' drawing operations among them), inflated.
std::vector<std::string> pageStreams(const std::string& pdf) {
  std::vector<std::string> out;
  for (std::size_t at = pdf.find(">>\nstream\n"); at != std::string::npos;
       at = pdf.find(">>\nstream\n", at)) {
    at += 10;
    const std::size_t end = pdf.find("\nendstream", at);
    if (end == std::string::npos) break;
    // qUncompress wants the inflated size first, as a hint.
    QByteArray data("\x01\x00\x00\x00", 4);
    data.append(pdf.data() + at, static_cast<qsizetype>(end - at));
    const QByteArray inflated = qUncompress(data);
    if (!inflated.isEmpty()) out.emplace_back(inflated.constData(), inflated.size());
    at = end;
  }
  return out;
}

// Share of pixels that are not near white.
double inkShare(const QImage& img) {
  long ink = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (qGray(img.pixel(x, y)) < 200) ++ink;
    }
  }
  // The result runs from 0 to 1. An image without pixels would give 0/0, which is not a number, so
  // the tests that load image files check isNull first.
  return static_cast<double>(ink) / (static_cast<double>(img.width()) * img.height());
}

TEST(Fonts, LayoutTypefacesDrawWithTheShippedFreeFonts) {
  ensureGuiApplication();
  // Fonts need a QGuiApplication; a plain QCoreApplication would not do.
  ASSERT_NE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);
  EXPECT_GE(loadReportFonts(), 12);
  const struct {
    const char* typeface;
    const char* family;
  } cases[] = {
      {"Tahoma", "Liberation Sans"},           {"Arial", "Liberation Sans"},
      {"arial  ", "Liberation Sans"},          {"Sans Serif 17cpi", "Liberation Mono"},
      {"Times New Roman", "Liberation Serif"}, {"Verdana", "DejaVu Sans"},
      {"No Such Typeface", "Liberation Sans"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pageFamily(c.typeface), c.family) << c.typeface;
    Font f;
    f.typeface = c.typeface;
    // QFontInfo tells which family is really used after matching, while the QFont itself only
    // repeats the one asked for, so a font that failed to load shows up here.
    EXPECT_EQ(QFontInfo(pageFont(f)).family().toStdString(), c.family) << c.typeface;
  }
}

TEST(Fonts, SeventeenCharactersPerInchFillAnInch) {
  ensureGuiApplication();
  QImage img(100, 100, QImage::Format_RGB32);
  // 1000 dots per inch is 39370 dots per metre. The resolution is set before the metrics are made,
  // because they take their scale from the image.
  img.setDotsPerMeterX(static_cast<int>(1000 / 0.0254 + 0.5));  // one dot is one mil
  img.setDotsPerMeterY(static_cast<int>(1000 / 0.0254 + 0.5));
  const QFontMetricsF cpi17(pageFont({"Sans Serif 17cpi", 8}), &img);
  EXPECT_NEAR(cpi17.horizontalAdvance(QString(17, QLatin1Char('0'))), 1000, 10);
  // Tahoma's digits as wide as Arial's, so amount columns keep their room.
  const QFontMetricsF tahoma(pageFont({"Tahoma", 8}), &img);
  // A digit 0.556 of the font size wide, at 8 points and 72 points to the inch, comes to about
  // 61.8 mils.
  EXPECT_NEAR(tahoma.horizontalAdvance(QLatin1Char('0')), 0.556 * 8 / 72 * 1000, 1);
}

// A word as poppler reads it from a PDF: its page, its text and its box in points.
struct Word {
  int page;
  std::string text;
  double xMin, yMin, xMax, yMax;
};

std::vector<Word> wordsOf(const std::string& pdf) {
  std::vector<Word> out;
  std::istringstream in(run("pdftotext -bbox '" + pdf + "' -"));
  int page = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find("<page ") != std::string::npos) ++page;
    Word w{page, {}, 0, 0, 0, 0};
    if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">",
                    &w.xMin, &w.yMin, &w.xMax, &w.yMax) != 4) {
      continue;
    }
    const std::size_t from = line.find('>') + 1;
    w.text = line.substr(from, line.rfind("</word>") - from);
    out.push_back(w);
  }
  return out;
}

// The same words on the same pages, each with its box within `points` of the other's (the order
// in which poppler reads them out may differ where their lines fall on a tie).
void expectSameWords(const std::string& pdf, const std::string& reference, double points) {
  const std::vector<Word> a = wordsOf(pdf);
  std::vector<Word> b = wordsOf(reference);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  std::vector<bool> matched(b.size(), false);
  int unmatched = 0;
  for (const Word& w : a) {
    double best = 1e9;
    std::size_t at = b.size();
    for (std::size_t i = 0; i < b.size(); ++i) {
      if (matched[i] || b[i].page != w.page || b[i].text != w.text) continue;
      const double off = std::max({std::abs(w.xMin - b[i].xMin), std::abs(w.xMax - b[i].xMax),
                                   std::abs(w.yMin - b[i].yMin), std::abs(w.yMax - b[i].yMax)});
      if (off < best) {
        best = off;
        at = i;
      }
    }
    if (at == b.size() || best > points) {
      if (++unmatched <= 5) {
        ADD_FAILURE() << "\"" << w.text << "\" on page " << w.page << " at " << w.xMin << ","
                      << w.yMin << ": nearest alike word " << best << " points away";
      }
      continue;
    }
    matched[at] = true;
  }
  EXPECT_EQ(unmatched, 0);
}

// The pixels of one picture that differ from the other's by more than its antialiasing does:
// a grey level not found, give or take a quarter of the scale, among the nine pixels around the
// same place in the other, both ways. A glyph, box or line missing, another glyph, or one
// displaced by more than a pixel shows; the edge of a glyph rendered a fraction of a pixel over
// does not.
int pixelsBeyondAntialiasing(const QImage& a, const QImage& b) {
  const auto beyond = [](const QImage& x, const QImage& y) {
    int n = 0;
    for (int r = 0; r < x.height(); ++r) {
      for (int c = 0; c < x.width(); ++c) {
        const int v = qGray(x.pixel(c, r));
        int low = 255;
        int high = 0;
        for (int dr = -1; dr <= 1; ++dr) {
          for (int dc = -1; dc <= 1; ++dc) {
            const int rr = std::clamp(r + dr, 0, y.height() - 1);
            const int cc = std::clamp(c + dc, 0, y.width() - 1);
            low = std::min(low, qGray(y.pixel(cc, rr)));
            high = std::max(high, qGray(y.pixel(cc, rr)));
          }
        }
        n += v < low - 64 || v > high + 64;
      }
    }
    return n;
  };
  return beyond(a, b) + beyond(b, a);
}

// Both PDFs' pages from `first` to `last` rendered at that resolution agree to the eye: the same
// size, and no pixel beyond antialiasing.
void expectSamePictures(const std::string& pdf, const std::string& reference, int first, int last,
                        int dpi, const std::string& scratch) {
  for (int n = first; n <= last; ++n) {
    const std::string options = " -gray -singlefile -r " + std::to_string(dpi) + " -f " +
                                std::to_string(n) + " -l " + std::to_string(n) + " '";
    run("pdftoppm" + options + pdf + "' '" + scratch + "-a'");
    run("pdftoppm" + options + reference + "' '" + scratch + "-b'");
    const QImage a(QString::fromStdString(scratch + "-a.pgm"));
    const QImage b(QString::fromStdString(scratch + "-b.pgm"));
    ASSERT_FALSE(a.isNull()) << "page " << n;
    ASSERT_EQ(a.size(), b.size()) << "page " << n;
    EXPECT_EQ(pixelsBeyondAntialiasing(a, b), 0) << "page " << n << " at " << dpi << " dpi";
    EXPECT_GT(inkShare(a), 0.001) << "page " << n;
  }
}

TEST_F(RenderTest, PdfHasOnePagePerReportPageWithTheStampedCountersAndEmbeddedFonts) {
  const std::string pdf = path("balance.pdf");
  ASSERT_TRUE(writePdf(samplePages(), pdf, "Balance de Prueba"));
  // The runs of spaces in the expected text are pdfinfo's own column padding and have to match
  // exactly.
  const std::string info = run("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
  EXPECT_NE(info.find("Balance de Prueba"), std::string::npos) << info;

  // At 40 dots per inch a Letter page is 8.5 x 40 = 340 pixels wide. With fewer than ten pages the
  // files are numbered with one digit, page-1.png to page-3.png.
  run("pdftoppm -r 40 -png '" + pdf + "' '" + path("page") + "'");
  for (int i = 1; i <= 3; ++i) {
    const QImage img(QString::fromStdString(path("page-" + std::to_string(i) + ".png")));
    ASSERT_FALSE(img.isNull()) << "page " << i;
    EXPECT_EQ(img.width(), 340);
    EXPECT_GT(inkShare(img), 0.002) << "page " << i;
    const std::string text = run("pdftotext -layout -f " + std::to_string(i) + " -l " +
                                 std::to_string(i) + " '" + pdf + "' -");
    EXPECT_NE(text.find("Pagina " + std::to_string(i) + " de 3"), std::string::npos) << text;
    EXPECT_NE(text.find("Comercial Andina S.A."), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(path("page-4.png")));
  const std::string page1 = run("pdftotext -layout -f 1 -l 1 '" + pdf + "' -");
  EXPECT_NE(page1.find("1102 Clientes — año anterior"), std::string::npos) << page1;
  EXPECT_NE(page1.find("Débitos"), std::string::npos);
  const std::string fonts = run("pdffonts '" + pdf + "'");
  EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
  // No text of the sample report may fall back to DejaVu, which would mean a typeface was not
  // matched to Liberation.
  EXPECT_EQ(fonts.find("DejaVu"), std::string::npos) << fonts;
}

TEST_F(RenderTest, LandscapePagesPrintTurned) {
  const std::string pdf = path("landscape.pdf");
  // The landscape sample runs with 40 instead of 110, which fits on one page; 11 x 8.5 inches at
  // 72 points each is 792 x 612.
  ASSERT_TRUE(writePdf(samplePages(true), pdf));
  const std::string info = run("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("792 x 612 pts"), std::string::npos) << info;
}

TEST_F(RenderTest, PdfThatCannotBeWrittenIsReportedAsFailed) {
  // The test folder is fresh, so this subfolder cannot exist; the message has to carry the full
  // path and the system's own reason.
  const FileStatus status = writePdf(samplePages(), path("no-such-folder/x.pdf"));
  EXPECT_EQ(status.error, "No se pudo crear el archivo \"" + path("no-such-folder/x.pdf") +
                              "\": No such file or directory");
}

// A report of no pages is a PDF of one blank page, as Qt's writer writes it (of Letter, the
// layouts' paper, where Qt's takes its own default), with its title in any characters.
TEST_F(RenderTest, PdfOfNoPagesIsOneBlankPage) {
  ASSERT_TRUE(writePdf(std::vector<Page>{}, path("none.pdf"), "Año 2026 — €"));
  ASSERT_TRUE(writePdfThroughQt(std::vector<Page>{}, path("qt.pdf"), "Año 2026 — €"));
  for (const char* name : {"none.pdf", "qt.pdf"}) {
    const std::string info = run("pdfinfo '" + path(name) + "'");
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << name << info;
    EXPECT_NE(info.find("Title:           Año 2026 — €"), std::string::npos) << name << info;
  }
  EXPECT_NE(run("pdfinfo '" + path("none.pdf") + "'").find("612 x 792 pts (letter)"),
            std::string::npos);
  EXPECT_NE(run("qpdf --check '" + path("none.pdf") + "' 2>&1")
                .find("No syntax or stream encoding errors"),
            std::string::npos);
}

TEST_F(RenderTest, PngPageImagesOnePerPage) {
  const std::vector<Page> pages = samplePages();
  const PageImages written = writePageImages(pages, path("rpt"));
  ASSERT_TRUE(written.status) << written.status.error;
  const std::vector<std::string>& names = written.names;
  ASSERT_EQ(names,
            (std::vector<std::string>{path("rpt001.png"), path("rpt002.png"), path("rpt003.png")}));
  for (const std::string& n : names) {
    const QImage img(QString::fromStdString(n));
    ASSERT_FALSE(img.isNull()) << n;
    EXPECT_EQ(img.size(), QSize(1275, 1650));  // Letter at 150 dots per inch
    EXPECT_GT(inkShare(img), 0.002) << n;
  }
  // The reference header's box on page 1: its left edge at x = 219 + 42 mils is drawn, the paper
  // a little to its left is not.
  const QImage first(QString::fromStdString(names[0]));
  // 261 mils at 150 dots per inch is 39.15, so the edge is looked for in pixel column 39. The row
  // is 1410 mils down, 211.5 cut to 211, and the blank paper is sampled in column 31.
  const int edge = static_cast<int>(toDevice(219 + 42, 150) + 0.5);
  const int middle = static_cast<int>(toDevice(1219 + 31 + 160, 150));
  EXPECT_LT(qGray(first.pixel(edge, middle)), 160);
  EXPECT_EQ(qGray(first.pixel(edge - 8, middle)), 255);
  // The same picture as the one paint path gives directly.
  EXPECT_EQ(pageImage(pages[0], 150).convertToFormat(QImage::Format_RGB32),
            first.convertToFormat(QImage::Format_RGB32));
}

TEST_F(RenderTest, SvgPageImagesKeepTextAndMilCoordinates) {
  const auto names = writePageImages(samplePages(), path("rpt"), ImageFormat::Svg).names;
  ASSERT_EQ(names.size(), 3u);
  // Index 1 is the second page, hence the counter "Pagina 2 de 3" below. The text can be searched
  // for only because it is kept as text and not turned into outlines.
  const std::string svg = readFile(names[1]);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 8500 11000\""), std::string::npos);
  EXPECT_NE(svg.find("Pagina 2 de 3"), std::string::npos);
  EXPECT_NE(svg.find("Liberation Sans"), std::string::npos);
}

// The PDF draws each text from glyphs laid out once and kept; a reader must see what the
// painter's own text drawing gives: the same glyphs (kerning, ligatures, accents) in the same
// places, aligned and cut alike. Each text is written both ways, and the two PDFs compared as
// poppler reads them: every word's box, and every pixel at 300 dots per inch.
TEST_F(RenderTest, PdfTextsReadAsThePainterDrawsThem) {
  struct Case {
    const char* name;
    const char* text;
    Align align;
    int width;  // mils
    int font;   // in the fonts below
  };
  const std::vector<Font> fonts = {Font{"Arial", 8},
                                   Font{"Tahoma", 10, true},
                                   Font{"Times New Roman", 9},
                                   Font{"Courier New", 8},
                                   Font{"Sans Serif 17cpi", 8},
                                   Font{"Verdana", 7, false, true},
                                   Font{"Arial", 10, true},
                                   Font{"Arial", 9, false, false, true, 0x1F4E9A}};
  const Case cases[] = {
      {"accents", "Débitos del Año: ñandú, Peña & Cía.", Align::Left, 3000, 0},
      {"kerning", "AVATAR Tomé, Yvonne; WAVE \"Ta\" L'Ay", Align::Left, 3000, 0},
      {"ligatures", "fi fl office affluent ffi", Align::Left, 3000, 2},
      {"amount_right", "(1,234,567.89)", Align::Right, 1500, 0},
      {"amount_bold", "-98,765.40", Align::Right, 1500, 1},
      {"centred", "Total General Cuenta 1105", Align::Centre, 3000, 1},
      {"centred_odd", "Pagina 7 de 5691", Align::Centre, 1777, 0},
      {"cut_left", "Comercializadora Andina de Servicios S.A.S.", Align::Left, 900, 0},
      {"cut_right", "Comercializadora Andina de Servicios S.A.S.", Align::Right, 900, 0},
      {"cut_centre", "Comercializadora Andina de Servicios S.A.S.", Align::Centre, 900, 5},
      {"trailing_blank", "Fecha : ", Align::Right, 1200, 0},
      {"leading_blanks", "   12.50", Align::Right, 1200, 3},
      {"monospace", "1105050101 Caja General", Align::Left, 3000, 3},
      {"condensed", "31.12.2026 CE 000123 Pago factura", Align::Left, 3000, 4},
      {"oblique", "Wolfgang Ávila Tovar", Align::Left, 3000, 5},
      {"outside_latin1", "Cuenta № 5 — año €", Align::Left, 3000, 0},
      // A character beyond the Basic Multilingual Plane that no font here has.
      {"outside_the_basic_plane", "Nota 𝄞 fin", Align::Left, 3000, 0},
      // A control without a width is as wide as its text.
      {"own_width", "Saldo Final AV", Align::Left, 0, 0},
      {"own_width_right_blank", "Total : ", Align::Right, 0, 1},
      {"own_width_centred", "Ta (1,00)", Align::Centre, 0, 2},
      // The ink of its last letter reaches past its advance, so it is cut at its box.
      {"own_width_overhang", "Balance de Prueba", Align::Left, 0, 6},
      {"underlined_coloured", "Saldo Final Cuenta", Align::Left, 3000, 7},
      // A single line: a tab or a line break is a blank.
      {"tab_and_line_break", "Cuenta\t1105\r\nCaja", Align::Left, 3000, 0},
  };
  Page page;
  page.width = 8500;
  page.height = 11000;
  page.fonts = fonts;
  int y = 300;
  for (const Case& c : cases) {
    page.items.push_back(
        TextRun{{500, y, c.width, 200}, c.text, 0, static_cast<std::uint16_t>(c.font), c.align});
    y += 250;
  }
  // Each text twice on another page, so that the second is drawn from the kept glyphs.
  Page again = page;
  const std::vector<Page> pages = {page, again};
  ASSERT_TRUE(writePdf(pages, path("kept.pdf")));

  {
    ensureGuiApplication();
    QPdfWriter writer(QString::fromStdString(path("painter.pdf")));
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Inch));
    QPainter p(&writer);
    for (int n = 0; n < 2; ++n) {
      if (n > 0) writer.newPage();
      for (const PageItem& item : page.items) {
        const TextRun& run = std::get<TextRun>(item);
        p.setFont(pageFont(fonts[run.font]));
        const std::uint32_t rgb = fonts[run.font].colour;
        p.setPen(QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        const Qt::Alignment align = run.align == Align::Right    ? Qt::AlignRight
                                    : run.align == Align::Centre ? Qt::AlignHCenter
                                                                 : Qt::AlignLeft;
        const QString text = QString::fromStdString(run.text);
        const double width = run.at.w.value() > 0
                                 ? run.at.w.value() * 1.2
                                 : QFontMetricsF(p.font(), p.device()).horizontalAdvance(text);
        p.drawText(
            QRectF(run.at.x.value() * 1.2, run.at.y.value() * 1.2, width, run.at.h.value() * 1.2),
            align | Qt::AlignTop | Qt::TextSingleLine, text);
      }
    }
  }

  // How often a page's drawing holds one of the operators.
  const auto occurrences = [](const std::string& stream, std::initializer_list<const char*> ops) {
    int n = 0;
    for (const char* op : ops) {
      for (std::size_t at = stream.find(op); at != std::string::npos; at = stream.find(op, at + 1))
        ++n;
    }
    return n;
  };
  // A text cut by its box is cut as the painter cuts it, even where the cut takes no ink.
  const auto clips = [&](const std::string& stream) {
    return occurrences(stream, {"W n", "W* n"});
  };
  const std::vector<std::string> streams = pageStreams(readFile(path("kept.pdf")));
  const std::vector<std::string> painted = pageStreams(readFile(path("painter.pdf")));
  ASSERT_GE(streams.size(), 2u);
  ASSERT_GE(painted.size(), 2u);
  // One string for each run of glyphs, not a command for each glyph.
  const auto strings = [&](const std::string& stream) {
    return occurrences(stream, {" Tj\n", " TJ\n"});
  };
  EXPECT_GE(strings(streams[0]), static_cast<int>(std::size(cases)));
  EXPECT_LE(strings(streams[0]), static_cast<int>(std::size(cases)) + 2);
  EXPECT_GT(clips(painted[0]), 0);
  EXPECT_EQ(clips(streams[0]), clips(painted[0]));
  EXPECT_EQ(clips(streams[1]), clips(painted[1]));
  // Every word with its box, as poppler reads the pages, and every pixel at 300 dots per inch.
  EXPECT_NE(run("pdftotext '" + path("kept.pdf") + "' -").find("ñandú,"), std::string::npos);
  expectSameWords(path("kept.pdf"), path("painter.pdf"), 0.05);
  expectSamePictures(path("kept.pdf"), path("painter.pdf"), 1, 2, 300, path("px"));
}

// The library's PDF writer against Qt's, on the same pages: a report's pages, turned ones, and a
// page of filled and coloured boxes, lines of several pens, a text over a fill, a PNG with
// transparency over a fill and a JPEG. The same pages and sizes, the same text as poppler lays
// it out, the same words in the same places, the same pictures; fonts embedded as subsets.
TEST_F(RenderTest, PdfWriterDrawsThePagesAsQtsWriterDoes) {
  QImage translucent(60, 30, QImage::Format_ARGB32);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      translucent.setPixel(x, y, x < 30 ? qRgba(200, 0, 0, 255) : qRgba(0, 0, 200, 4 * y));
    }
  }
  ASSERT_TRUE(translucent.save(QString::fromStdString(path("translucent.png"))));
  QImage photo(48, 32, QImage::Format_RGB32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 48; ++x) photo.setPixel(x, y, qRgb(x * 5, y * 8, (x + y) % 2 ? 40 : 220));
  }
  ASSERT_TRUE(photo.save(QString::fromStdString(path("photo.jpg")), "JPEG", 90));

  std::vector<Page> pages = samplePages();
  for (Page& turned : samplePages(true)) pages.push_back(std::move(turned));
  Page drawn;
  drawn.width = 8500;
  drawn.height = 11000;
  drawn.fonts = {Font{"Arial", 10, true, false, false, 0xFFFFFF}};
  drawn.items = {
      BoxItem{{500, 500, 3000, 1500}, 20, 0x0000FF, 0xFFE0A0},
      BoxItem{{4000, 500, 3000, 1500}, 0, 0xFF0000, std::nullopt},
      BoxItem{{500, 2200, 3000, 600}, 10, 0x000000, 0x202060},
      TextRun{{600, 2300, 2800, 300}, "Total sobre fondo", 0, 0, Align::Centre},
      LineItem{{500, 3000, 7000, 0}, 40, 0x00A000},
      LineItem{{500, 3200, 7000, 1000}, 5, 0x800080},
      BoxItem{{500, 4500, 3000, 2000}, 0, 0x000000, 0x40C040},
      ImageItem{{500, 4500, 3000, 2000}, path("translucent.png")},
      ImageItem{{4000, 4500, 3000, 2000}, path("photo.jpg")},
  };
  pages.push_back(drawn);
  const int count = static_cast<int>(pages.size());
  ASSERT_TRUE(writePdf(pages, path("ours.pdf"), "Balance de Prueba"));
  ASSERT_TRUE(writePdfThroughQt(pages, path("qt.pdf"), "Balance de Prueba"));

  const auto sizes = [](const std::string& pdf) {
    std::string out = run("pdfinfo -f 1 -l 99 '" + pdf + "'");
    std::string kept;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("Page", 0) == 0 || line.rfind("Title", 0) == 0) kept += line + "\n";
    }
    return kept;
  };
  EXPECT_NE(sizes(path("ours.pdf")).find("Pages:           " + std::to_string(count)),
            std::string::npos);
  EXPECT_EQ(sizes(path("ours.pdf")), sizes(path("qt.pdf")));
  EXPECT_NE(run("pdfinfo '" + path("ours.pdf") + "'").find("Creator:         brnx6"),
            std::string::npos);
  EXPECT_EQ(run("pdftotext -layout '" + path("ours.pdf") + "' -"),
            run("pdftotext -layout '" + path("qt.pdf") + "' -"));
  expectSameWords(path("ours.pdf"), path("qt.pdf"), 0.05);
  expectSamePictures(path("ours.pdf"), path("qt.pdf"), 1, count, 60, path("px60"));
  expectSamePictures(path("ours.pdf"), path("qt.pdf"), count, count, 300, path("px300"));
  expectSamePictures(path("ours.pdf"), path("qt.pdf"), 1, 1, 300, path("px300"));

  // Each font embedded once, as a subset ("ABCDEF+"), with the characters of its glyphs.
  std::istringstream fonts(run("pdffonts '" + path("ours.pdf") + "'"));
  int listed = 0;
  for (std::string line; std::getline(fonts, line);) {
    if (line.find("CID TrueType") == std::string::npos) continue;
    ++listed;
    EXPECT_EQ(line[6], '+') << line;
    EXPECT_NE(line.find("yes yes yes"), std::string::npos) << line;
  }
  EXPECT_EQ(listed, 2);  // Liberation Sans, regular and bold
  EXPECT_NE(run("qpdf --check '" + path("ours.pdf") + "' 2>&1")
                .find("No syntax or stream encoding errors"),
            std::string::npos);
}

// A font without TrueType outlines is not embedded by the library's writer: the document is
// written by Qt's, whole.
TEST_F(RenderTest, PdfWithAFontWithoutTrueTypeOutlinesIsWrittenByQt) {
  ensureGuiApplication();
  ASSERT_EQ(pageFamily("Nimbus Sans"), "Nimbus Sans") << "the URW fonts are not installed";
  Page page;
  page.width = 8500;
  page.height = 11000;
  page.fonts = {Font{"Nimbus Sans", 10}, Font{"Arial", 10}};
  page.items = {TextRun{{500, 500, 4000, 200}, "Saldo en Nimbus", 0, 0, Align::Left},
                TextRun{{500, 900, 4000, 200}, "Saldo en Arial", 0, 1, Align::Left}};
  int heard = 0;
  const std::vector<Page> pages = {page, page};
  ASSERT_TRUE(writePdf(pages, path("cff.pdf"), {}, [&heard](int) { ++heard; }));
  const std::string info = run("pdfinfo '" + path("cff.pdf") + "'");
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  EXPECT_NE(info.find("Producer:        Qt"), std::string::npos) << info;
  const std::string text = run("pdftotext '" + path("cff.pdf") + "' -");
  EXPECT_NE(text.find("Saldo en Nimbus"), std::string::npos) << text;
  EXPECT_NE(text.find("Saldo en Arial"), std::string::npos) << text;
  EXPECT_GE(heard, 2);
}

TEST_F(RenderTest, PrintPathPaintsOntoAPrinter) {
  const std::vector<Page> pages = samplePages();
  ensureGuiApplication();
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(path("printed.pdf")));
  ASSERT_TRUE(printPages(pages, printer));
  std::string info = run("pdfinfo '" + path("printed.pdf") + "'");
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  const std::string text = run("pdftotext -f 3 -l 3 '" + path("printed.pdf") + "' -");
  EXPECT_NE(text.find("Pagina 3 de 3"), std::string::npos) << text;

  // A range chosen in the print dialog.
  QPrinter range(QPrinter::HighResolution);
  range.setOutputFormat(QPrinter::PdfFormat);
  range.setOutputFileName(QString::fromStdString(path("range.pdf")));
  range.setPrintRange(QPrinter::PageRange);
  range.setFromTo(2, 3);
  ASSERT_TRUE(printPages(pages, range));
  info = run("pdfinfo '" + path("range.pdf") + "'");
  EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
  // The range 2 to 3 includes both ends, so the file has two pages and its first one is report
  // page 2, still stamped with the full total of 3.
  const std::string first = run("pdftotext -f 1 -l 1 '" + path("range.pdf") + "' -");
  EXPECT_NE(first.find("Pagina 2 de 3"), std::string::npos) << first;
}

TEST_F(RenderTest, MissingImageFileLeavesItsBoxEmpty) {
  Layout layout;
  layout.area = {0, 0, 8000, 8000};
  Band& b = layout.addDetail("logo", 600);
  b.image(path("missing.png"), {73, 10, 1115, 510});
  Report report(layout);
  report.print(b);
  const std::vector<Page> pages = report.finish();
  // Exactly 0: neither a frame nor a substitute picture may be drawn, and the missing file must
  // not stop the page from being rendered.
  EXPECT_EQ(inkShare(pageImage(pages[0], 50)), 0);

  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::black);
  ASSERT_TRUE(logo.save(QString::fromStdString(path("logo.png"))));
  Layout with;
  with.area = {0, 0, 8000, 8000};
  with.addDetail("logo", 600).image(path("logo.png"), {0, 0, 1000, 1000});
  Report shown(with);
  shown.print(with.details.front());
  // Kept in proportion: 1000 x 500 mils of black in the 1000 x 1000 box.
  const QImage img = pageImage(shown.finish()[0], 100);
  // Share times pixel count gives the ink back in pixels. At 100 dots per inch the picture covers
  // 100 x 50 = 5000; stretched to fill the box it would be 10000, far beyond the margin of 120,
  // which allows for about one extra row along an edge.
  EXPECT_NEAR(inkShare(img) * img.width() * img.height(), 100 * 50, 120);
}

// A box's edge through a text, or the paper's, is found; a text wholly inside or outside a box, or
// one that only touches it, is not.
TEST(CrossedTexts, FindsTheTextsABoxOrThePaperEdgeRunsThrough) {
  struct Case {
    const char* name;
    MilsRect box;
    TextRun text;
    bool crossed;
  };
  // Arial 8: a digit is about 62 mils wide, a line about 125 mils high.
  const Case cases[] = {
      {"inside", {1000, 1000, 3000, 300}, {{1100, 1050}, "(800.00)", 0, 0, Align::Left}, false},
      {"outside", {1000, 1000, 3000, 300}, {{5000, 1050}, "(800.00)", 0, 0, Align::Left}, false},
      {"right_edge_through_its_picture",
       {1000, 1000, 3000, 300},
       {{3200, 1050}, "(800.00)", 18, 0, Align::Right},
       true},
      {"left_edge_through_it", {1000, 1000, 3000, 300}, {{950, 1050}, "Saldo", 0, 0}, true},
      {"top_edge_through_it", {1000, 1000, 3000, 300}, {{1100, 950}, "Saldo", 0, 0}, true},
      {"off_the_paper", {0, 0, 10, 10}, {{8300, 500}, "Saldo Final", 0, 0}, true},
  };
  // In the right edge case the box ends at 1000 + 3000 = 4000, while 18 characters from 3200 reach
  // about 3200 + 18 x 62 = 4316, so the right-aligned text straddles the edge. In the top edge
  // case the line runs from 950 to about 1075, across the edge at 1000. Off the paper, the text
  // starts 200 mils before the edge at 8500 and is longer than that.
  for (const Case& c : cases) {
    Page page;
    page.width = 8500;
    page.height = 11000;
    // The texts above name font 0, which is this entry; another size here would change which of
    // them cross an edge.
    page.fonts = {Font{"Arial", 8}};
    page.items = {BoxItem{c.box, 10}, c.text};
    EXPECT_EQ(crossedTexts(page).size(), c.crossed ? 1u : 0u) << c.name;
  }
}

// What keeps a text from reading whole, each found once and named; texts a line apart, or a
// blank apart on one line, stand clear. Arial 8: "Fecha :" is about 370 mils wide, a digit 62.
TEST(LayoutFaults, FindsTextsThatCannotBeReadWhole) {
  struct Case {
    const char* name;
    std::vector<PageItem> items;
    std::string fault;  // the start of the one fault, or empty
  };
  const auto text = [](int x, int y, const char* t, int w = 0, Align a = Align::Left) {
    return TextRun{{x, y, w, 0}, t, 0, 0, a};
  };
  const Case cases[] = {
      {"label_and_value_a_blank_apart",
       {text(1000, 1000, "Fecha :"), text(1417, 1000, "31.12.2026")},
       ""},
      {"value_touching_its_label",
       {text(1000, 1000, "Fecha :"), text(1372, 1000, "31.12.2026")},
       "overlapping or touching: \"Fecha :\" at 1000,1000 and \"31.12.2026\" at 1372,1000"},
      {"amounts_overlapping",
       {text(1000, 1000, "(127,228,475)", 800, Align::Right),
        text(1300, 1000, "(84,621,455)", 800, Align::Right)},
       "overlapping or touching: \"(127,228,475)\""},
      {"lines_one_below_the_other", {text(1000, 1000, "Caja"), text(1000, 1156, "Bancos")}, ""},
      {"amount_cut_by_its_box",
       {text(1000, 1000, "1,234,567.00", 400, Align::Right)},
       "cut by its box: \"1,234,567.00\""},
      {"name_running_into_the_next_column",
       {text(1000, 1000, "Proveedores nacionales"), text(2000, 1000, "5.00", 1000, Align::Right)},
       "in another column: \"Proveedores nacionales\""},
      {"amount_through_a_box_border",
       {BoxItem{{1000, 950, 1500, 300}, 10}, text(2000, 1000, "608,173,646.49")},
       "crossed by a border: \"608,173,646.49\""},
  };
  for (const Case& c : cases) {
    Page page;
    page.width = 8500;
    page.height = 11000;
    page.fonts = {Font{"Arial", 8}};
    page.items = c.items;
    const std::vector<std::string> faults = layoutFaults(page);
    if (c.fault.empty()) {
      EXPECT_EQ(faults, std::vector<std::string>{}) << c.name;
    } else {
      ASSERT_EQ(faults.size(), 1u) << c.name << ": " << ::testing::PrintToString(faults);
      EXPECT_TRUE(faults[0].starts_with(c.fault)) << c.name << ": " << faults[0];
    }
  }
}

}  // namespace
}  // namespace brnx6
