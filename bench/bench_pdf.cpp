// Pages a second to PDF, and where the time goes: the pages of "Mov. Contable" of 2026 on the
// demo company of a million movement lines, made once in this process, then written to PDF
// four ways, side by side in one run:
//
//   as the library writes them   writePdf: texts laid out (each once per font), drawn by the
//                                library's own PDF writer, compressed
//   through Qt's writer          the same pages painted onto Qt's PDF writer (writePdfThroughQt,
//                                as the library wrote them before it had a writer of its own)
//   Qt's floor                   a QPdfWriter drawing glyph runs laid out before the clock
//                                started, with the boxes and lines: what Qt's PDF engine costs
//                                for these pages when laying out texts costs nothing
//   of which compression         the page streams of that PDF compressed again as Qt compresses
//                                them (zlib's default level), timed alone
//
// Each figure is the median of the rounds, the ways alternating. Then the library's file at
// each of zlib's levels, once each: its size against its time. The goal is 600 pages a second
// for the library's writing.
//
//   bench_pdf [--pages N] [--rounds N] [--keep FOLDER] [DEMO_FILE]
//
// --keep leaves the library's file and Qt's writer's (library.pdf, qt.pdf) in FOLDER, to compare.
#include <zlib.h>

#include <QBuffer>
#include <QByteArray>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_support.h"
#include "peak_memory.h"
#include "report_session.h"
#include "reports/movement/RptMCH.h"
#include "runtime/report/fonts.h"
#include "runtime/report/render.h"
#include "runtime/sql/connection.h"

namespace brnx6 {
namespace {

namespace fs = std::filesystem;
using Clock = bench::Clock;

// A front that keeps a copy of the finished pages.
class KeepingFront : public HeadlessFront {
 public:
  explicit KeepingFront(UserInterface& ui) : HeadlessFront(ui) {}
  bool preview(PageSource& pages, const PreviewRequest&) override {
    for (int n = 1; n <= pages.count() && static_cast<int>(kept.size()) < limit; ++n)
      kept.push_back(pages.page(n));
    return false;
  }
  bool wantsPages(const PreviewRequest&) const override { return true; }
  std::vector<Page> kept;
  int limit = 0;
};

std::vector<Page> movContable2026(const std::string& uri, int limit, const fs::path& out) {
  const auto db = openDatabase(uri);
  bench::ReportSession session(*db, "Mov. Contable", "2", out);
  session.state.QCL.free();
  session.state.QCL.clear();
  session.state.QCL->CNS = 1;
  session.state.QCL->CLASIFICA = "Periodo";
  session.state.QCL->DESDE = "202601";
  session.state.QCL->HASTA = "202612";
  session.state.QCL->CAMPO = "ANO || MES";
  session.state.QCL.add();
  DestinationSettings settings;
  settings.destination = "Pantalla";
  HeadlessDestinationChooser destination(settings);
  KeepingFront front(session.ui);
  front.limit = limit;
  FrameServices services = session.services(destination, front);
  ReportRun run;
  RptMCH(session.state, services, &run);
  for (const Message& m : session.ui.messages)
    std::fprintf(stderr, "%s: %s\n", m.caption.c_str(), m.text.c_str());
  return std::move(front.kept);
}

// One text of a page drawn from glyphs made before the clock starts.
struct Drawn {
  QPointF at;
  const QList<QGlyphRun>* runs;
  QColor colour;
};

struct Premade {
  std::unordered_map<QString, QList<QGlyphRun>> shapes;  // by font and text; never moved
  std::vector<std::vector<Drawn>> pages;
};

constexpr double kDpi = 1200;

Premade premade(const std::vector<Page>& pages, QPaintDevice& device) {
  Premade out;
  out.pages.resize(pages.size());
  for (std::size_t n = 0; n < pages.size(); ++n) {
    std::vector<QFont> fonts;
    for (const Font& f : pages[n].fonts) fonts.emplace_back(pageFont(f), &device);
    for (const PageItem& item : pages[n].items) {
      const auto* run = std::get_if<TextRun>(&item);
      if (run == nullptr || run->font >= fonts.size() || run->text.empty()) continue;
      const QFont& font = fonts[run->font];
      const QString text = QString::fromStdString(run->text);
      const QString key = font.key() + QChar(0) + text;
      auto found = out.shapes.find(key);
      if (found == out.shapes.end()) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(0x01000000);
        layout.endLayout();
        found = out.shapes.emplace(key, layout.glyphRuns()).first;
      }
      const Font& f = pages[n].fonts[run->font];
      out.pages[n].push_back(
          {QPointF(toDevice(run->at.x, kDpi), toDevice(run->at.y, kDpi)), &found->second,
           QColor((f.colour >> 16) & 0xFF, (f.colour >> 8) & 0xFF, f.colour & 0xFF)});
    }
  }
  return out;
}

QByteArray qtFloor(const std::vector<Page>& pages, const Premade& glyphs) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(static_cast<int>(kDpi));
  writer.setPageSize(QPageSize(QPageSize::Letter));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter p(&writer);
  for (std::size_t n = 0; n < pages.size(); ++n) {
    if (n > 0) writer.newPage();
    for (const Drawn& d : glyphs.pages[n]) {
      p.setPen(d.colour);
      for (const QGlyphRun& run : *d.runs) p.drawGlyphRun(d.at, run);
    }
    for (const PageItem& item : pages[n].items) {
      if (const auto* box = std::get_if<BoxItem>(&item)) {
        QPen pen(Qt::black);
        pen.setWidthF(toDevice(box->pen, kDpi));
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(toDevice(box->at.x, kDpi), toDevice(box->at.y, kDpi),
                          toDevice(box->at.w, kDpi), toDevice(box->at.h, kDpi)));
      } else if (const auto* line = std::get_if<LineItem>(&item)) {
        QPen pen(Qt::black);
        pen.setWidthF(toDevice(line->pen, kDpi));
        p.setPen(pen);
        p.drawLine(QPointF(toDevice(line->at.x, kDpi), toDevice(line->at.y, kDpi)),
                   QPointF(toDevice(line->at.x + line->at.w, kDpi),
                           toDevice(line->at.y + line->at.h, kDpi)));
      }
    }
  }
  p.end();
  return bytes;
}

// The compressed streams of a PDF, each inflated again.
std::vector<std::string> inflatedStreams(const QByteArray& pdf) {
  std::vector<std::string> out;
  for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at)) {
    const bool ends = at >= 3 && pdf.mid(at - 3, 3) == "end";
    at += 7;
    if (ends) continue;
    const qsizetype end = pdf.indexOf("endstream", at);
    if (end < 0) break;
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.constData() + at));
    z.avail_in = static_cast<uInt>(end - at);
    std::string plain;
    char chunk[1 << 16];
    int status = Z_OK;
    while (status == Z_OK) {
      z.next_out = reinterpret_cast<Bytef*>(chunk);
      z.avail_out = sizeof chunk;
      status = inflate(&z, Z_NO_FLUSH);
      plain.append(chunk, sizeof chunk - z.avail_out);
    }
    inflateEnd(&z);
    if (status == Z_STREAM_END) out.push_back(std::move(plain));
    at = end;
  }
  return out;
}

double compressAll(const std::vector<std::string>& streams) {
  const auto start = Clock::now();
  std::vector<Bytef> out;
  for (const std::string& s : streams) {
    uLongf size = compressBound(s.size());
    out.resize(size);
    compress2(out.data(), &size, reinterpret_cast<const Bytef*>(s.data()), s.size(),
              Z_DEFAULT_COMPRESSION);
  }
  return bench::secondsSince(start);
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace
}  // namespace brnx6

int main(int argc, char** argv) {
  using namespace brnx6;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int limit = 1 << 30;
  int rounds = 3;
  std::string keep;
  std::string file = bench::demoFile();
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--pages" && i + 1 < argc) {
      limit = std::atoi(argv[++i]);
    } else if (a == "--rounds" && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--keep" && i + 1 < argc) {
      keep = argv[++i];
    } else if (!a.empty() && a[0] != '-') {
      file = a;
    } else {
      std::fprintf(stderr,
                   "usage: bench_pdf [--pages N] [--rounds N] [--keep FOLDER] [DEMO_FILE]\n");
      return 2;
    }
  }
  if (!bench::ensureDemo(file)) {
    std::fprintf(stderr, "cannot generate the demo company into %s\n", file.c_str());
    return 1;
  }
  const fs::path out = fs::temp_directory_path() / ("brnx6-bench-pdf-" + std::to_string(getpid()));
  fs::create_directories(out);
  // The folder goes however the run ends.
  const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removed(
      &out, [](const fs::path* p) { fs::remove_all(*p); });
  fs::permissions(out, fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", out.c_str(), 0);
  ensureGuiApplication();
  std::printf("demo company %s, \"Mov. Contable\" of company \"01\", 202601 to 202612\n",
              file.c_str());
  std::printf("load average at the start: %s\n", bench::loadAverage().c_str());
  const auto made = Clock::now();
  const std::vector<Page> pages = movContable2026("sqlite:" + file, limit, out);
  const double count = static_cast<double>(pages.size());
  std::printf("%zu pages made in %.2f s\n", pages.size(), bench::secondsSince(made));
  if (pages.empty()) return 1;

  QByteArray floorPdf;
  Premade glyphs;
  {
    QPdfWriter device(QString::fromStdString((out / "device.pdf").string()));
    device.setResolution(static_cast<int>(kDpi));
    glyphs = premade(pages, device);
  }
  std::vector<double> library, throughQt, floor, compression;
  for (int r = 0; r < rounds; ++r) {
    auto start = Clock::now();
    FileStatus written = writePdf(pages, (out / "library.pdf").string());
    library.push_back(bench::secondsSince(start));
    if (!written) {
      std::fprintf(stderr, "%s\n", written.error.c_str());
      return 1;
    }
    start = Clock::now();
    written = writePdfThroughQt(pages, (out / "qt.pdf").string());
    throughQt.push_back(bench::secondsSince(start));
    if (!written) {
      std::fprintf(stderr, "%s\n", written.error.c_str());
      return 1;
    }
    start = Clock::now();
    floorPdf = qtFloor(pages, glyphs);
    floor.push_back(bench::secondsSince(start));
    const std::vector<std::string> streams = inflatedStreams(floorPdf);
    compression.push_back(compressAll(streams));
  }
  const double lib = median(library);
  const double qt = median(throughQt);
  const double flo = median(floor);
  const double com = median(compression);
  std::printf("as the library writes them %8.2f s  %6.0f pages a second%s\n", lib, count / lib,
              count / lib >= 600 ? "" : "  (goal 600 not met)");
  std::printf("through Qt's writer        %8.2f s  %6.0f pages a second\n", qt, count / qt);
  std::printf(
      "Qt's floor (pre-made glyphs) %6.2f s  %6.0f pages a second, %.2f x the library's"
      " speed\n",
      flo, count / flo, lib / flo);
  std::printf(
      "  of which compression     %8.2f s  (%.0f %% of the floor; alone %.0f pages a"
      " second)\n",
      com, 100 * com / flo, count / com);
  PagesInMemory source(pages);
  for (const int level : {1, 3, 6, 9}) {
    const auto start = Clock::now();
    const std::string bytes = pdfDocument(source, {}, level);
    const double seconds = bench::secondsSince(start);
    std::printf(
        "  the library's file at zlib level %d: %6.1f MiB in %5.2f s, %6.0f pages a second\n",
        level, static_cast<double>(bytes.size()) / (1 << 20), seconds, count / seconds);
  }
  if (!keep.empty()) {
    fs::create_directories(keep);
    for (const char* name : {"library.pdf", "qt.pdf"})
      fs::copy_file(out / name, fs::path(keep) / name, fs::copy_options::overwrite_existing);
  }
  std::printf("peak memory %.0f MiB\n", bench::peakResidentKiB() / 1024.0);
  std::printf("load average at the end: %s\n", bench::loadAverage().c_str());
  return 0;
}
