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
    if (landscape) rpt.layout.orientation = Orientation::Landscape;
    Report report(rpt.layout);
    std::vector<Page> pages = rpt.run(report, landscape ? 40 : 110);
    stampPages(pages, [](int page, int total) {
      return "Pagina " + std::to_string(page) + " de " + std::to_string(total);
    });
    return pages;
  }

  fs::path dir_;
};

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
  return static_cast<double>(ink) / (static_cast<double>(img.width()) * img.height());
}

TEST(Fonts, LayoutTypefacesDrawWithTheShippedFreeFonts) {
  ensureGuiApplication();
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
    EXPECT_EQ(QFontInfo(pageFont(f)).family().toStdString(), c.family) << c.typeface;
  }
}

TEST(Fonts, SeventeenCharactersPerInchFillAnInch) {
  ensureGuiApplication();
  QImage img(100, 100, QImage::Format_RGB32);
  img.setDotsPerMeterX(static_cast<int>(1000 / 0.0254 + 0.5));  // one dot is one mil
  img.setDotsPerMeterY(static_cast<int>(1000 / 0.0254 + 0.5));
  const QFontMetricsF cpi17(pageFont({"Sans Serif 17cpi", 8}), &img);
  EXPECT_NEAR(cpi17.horizontalAdvance(QString(17, QLatin1Char('0'))), 1000, 10);
  // Tahoma's digits as wide as Arial's, so amount columns keep their room.
  const QFontMetricsF tahoma(pageFont({"Tahoma", 8}), &img);
  EXPECT_NEAR(tahoma.horizontalAdvance(QLatin1Char('0')), 0.556 * 8 / 72 * 1000, 1);
}

TEST_F(RenderTest, PdfHasOnePagePerReportPageWithTheStampedCountersAndEmbeddedFonts) {
  const std::string pdf = path("balance.pdf");
  ASSERT_TRUE(writePdf(samplePages(), pdf, "Balance de Prueba"));
  const std::string info = run("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  EXPECT_NE(info.find("612 x 792 pts (letter)"), std::string::npos) << info;
  EXPECT_NE(info.find("Balance de Prueba"), std::string::npos) << info;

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
  EXPECT_EQ(fonts.find("DejaVu"), std::string::npos) << fonts;
}

TEST_F(RenderTest, LandscapePagesPrintTurned) {
  const std::string pdf = path("landscape.pdf");
  ASSERT_TRUE(writePdf(samplePages(true), pdf));
  const std::string info = run("pdfinfo '" + pdf + "'");
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  EXPECT_NE(info.find("792 x 612 pts"), std::string::npos) << info;
}

TEST_F(RenderTest, PdfThatCannotBeWrittenIsReportedAsFailed) {
  const FileStatus status = writePdf(samplePages(), path("no-such-folder/x.pdf"));
  EXPECT_EQ(status.error, "No se pudo crear el archivo \"" + path("no-such-folder/x.pdf") +
                              "\": No such file or directory");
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
  const std::vector<Font> fonts = {
      Font{"Arial", 8},       Font{"Tahoma", 10, true},    Font{"Times New Roman", 9},
      Font{"Courier New", 8}, Font{"Sans Serif 17cpi", 8}, Font{"Verdana", 7, false, true},
      Font{"Arial", 10, true}};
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
      // A control without a width is as wide as its text.
      {"own_width", "Saldo Final AV", Align::Left, 0, 0},
      {"own_width_right_blank", "Total : ", Align::Right, 0, 1},
      {"own_width_centred", "Ta (1,00)", Align::Centre, 0, 2},
      // The ink of its last letter reaches past its advance, so it is cut at its box.
      {"own_width_overhang", "Balance de Prueba", Align::Left, 0, 6},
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
        p.setPen(Qt::black);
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

  // The pages' drawing operations too, where a text cut by its box shows even when the cut
  // takes no ink.
  const std::vector<std::string> streams = pageStreams(readFile(path("kept.pdf")));
  ASSERT_GE(streams.size(), 2u);
  EXPECT_NE(streams[0].find(" Tj"), std::string::npos);
  EXPECT_EQ(streams, pageStreams(readFile(path("painter.pdf"))));
  for (const char* name : {"kept", "painter"}) {
    run("pdftoppm -r 300 -gray '" + path(std::string(name) + ".pdf") + "' '" + path(name) + "'");
  }
  // Every word with its box, as poppler reads the pages (the documents' headers aside).
  const auto words = [this](const char* name) {
    const std::string all = run("pdftotext -bbox '" + path(std::string(name) + ".pdf") + "' -");
    return all.substr(std::min(all.size(), all.find("<doc>")));
  };
  const std::string kept = words("kept");
  EXPECT_NE(kept.find(">ñandú,</word>"), std::string::npos) << kept;
  EXPECT_EQ(kept, words("painter"));
  for (int n = 1; n <= 2; ++n) {
    const QImage fromGlyphs(QString::fromStdString(path("kept-" + std::to_string(n) + ".pgm")));
    const QImage painter(QString::fromStdString(path("painter-" + std::to_string(n) + ".pgm")));
    ASSERT_FALSE(fromGlyphs.isNull());
    ASSERT_EQ(fromGlyphs.size(), painter.size());
    int differing = 0;
    for (int y = 0; y < fromGlyphs.height(); ++y) {
      for (int x = 0; x < fromGlyphs.width(); ++x) {
        differing += fromGlyphs.pixel(x, y) != painter.pixel(x, y);
      }
    }
    EXPECT_EQ(differing, 0) << "page " << n;
    EXPECT_GT(inkShare(fromGlyphs), 0.002) << "page " << n;
  }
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
  for (const Case& c : cases) {
    Page page;
    page.width = 8500;
    page.height = 11000;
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
