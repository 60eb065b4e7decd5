// Pages spooled to their temporary file come back as they went in, stamped on the way out, and a
// file that cannot take them says so instead of losing pages silently.
#include "runtime/report/page_spool.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

namespace brnx6 {
namespace {

// A page with every kind of item, a second font and a landscape paper.
Page everyKindOfItem(int number) {
  // The number goes into the second text, the account and the voucher number, so a page handed
  // back in place of another differs from the expected one: page 150 carries "Año 150", "1105150"
  // and "Año-150".
  Page p;
  p.width = 11000;
  p.height = 8500;
  p.paper = kLetter;
  p.orientation = Orientation::Landscape;
  p.fonts = {Font{}, Font{"Arial", 9.5, true, true, true, 0x336699}};
  p.items.emplace_back(
      TextRun{{100, 200, 0, 0}, std::string(kPageCounterPlaceholder), 0, 0, Align::Left});
  p.items.emplace_back(
      TextRun{{-5, 300, 1500, 177}, "Año " + std::to_string(number), 18, 1, Align::Right});
  p.items.emplace_back(BoxItem{{10, 20, 30, 40}, 7, 0x112233, 0xFFEEDD});
  // An absent fill has to come back absent, not as colour 0; described() prints it as "none".
  p.items.emplace_back(BoxItem{{11, 21, 31, 41}, 3, 0, std::nullopt});
  p.items.emplace_back(LineItem{{0, 500, 8000, 0}, 10, 0x000080});
  p.items.emplace_back(ImageItem{{50, 60, 700, 800}, "/ruta/logo.png"});
  LineMeaning account;
  account.report = "Balance de Prueba";
  account.account = "1105" + std::to_string(number);
  account.party = "800.123.456-7";
  account.initial = 1.5;
  account.debits = 2'479'449'756.39;
  account.credits = -0.01;
  account.balance = 1e300;
  LineMeaning movement;
  movement.kind = LineMeaning::Kind::Movement;
  movement.account = "11050501";
  movement.voucherType = "CE";
  movement.voucherNumber = "Año-" + std::to_string(number);
  movement.year = "2025";
  movement.month = "03";
  movement.hasFigures = false;
  p.lines = {{Mils(1219), Mils(177), account}, {Mils(1396), Mils(177), movement}};
  return p;
}

// Flattens a page to one string, so that a single EXPECT_EQ compares two pages and prints a
// readable difference. The meant lines are not in it; the test compares them on their own. A
// member added to an item goes unchecked until it is written out here.
std::string described(const Page& p) {
  std::string s = std::to_string(p.width.value()) + "x" + std::to_string(p.height.value()) +
                  (p.orientation == Orientation::Landscape ? " L" : " P");
  for (const Font& f : p.fonts)
    s += " font " + f.typeface + " " + std::to_string(f.size) + (f.bold ? "b" : "") +
         (f.italic ? "i" : "") + (f.underline ? "u" : "") + std::to_string(f.colour);
  for (const PageItem& item : p.items) {
    std::visit(
        [&s](const auto& i) {
          s += " [" + std::to_string(i.at.x.value()) + "," + std::to_string(i.at.y.value()) + "," +
               std::to_string(i.at.w.value()) + "," + std::to_string(i.at.h.value()) + "]";
          using T = std::decay_t<decltype(i)>;
          if constexpr (std::is_same_v<T, TextRun>) {
            s += " text " + i.text + " " + std::to_string(i.widthChars) + " " +
                 std::to_string(i.font) + " " + std::to_string(static_cast<int>(i.align));
          } else if constexpr (std::is_same_v<T, BoxItem>) {
            s += " box " + std::to_string(i.pen.value()) + " " + std::to_string(i.colour) + " " +
                 (i.fill ? std::to_string(*i.fill) : "none");
          } else if constexpr (std::is_same_v<T, LineItem>) {
            s += " line " + std::to_string(i.pen.value()) + " " + std::to_string(i.colour);
          } else {
            // Whatever is not a text, a box or a line lands here, so a further kind of item
            // without a file member would not compile.
            s += " image " + i.file;
          }
        },
        item);
  }
  return s;
}

TEST(PageSpool, PagesComeBackAsTheyWentInAndAreStampedOnTheWayOut) {
  PageSpool spool;
  constexpr int kPages = 300;
  for (int n = 1; n <= kPages; ++n) spool.take(everyKindOfItem(n));
  ASSERT_EQ(spool.count(), kPages);
  // Read out of order, as the preview does.
  for (const int n : {kPages, 1, 150, 150, 2}) {
    // No finisher is set yet, so the placeholder must come back unchanged.
    Page expected = everyKindOfItem(n);
    EXPECT_EQ(described(spool.page(n)), described(expected)) << "page " << n;
    EXPECT_EQ(spool.page(n).lines, expected.lines) << "page " << n;
  }
  // Set after all 300 pages were taken, so the stamp has to be applied on reading: page 7 shows a
  // total that was not known when it was spooled.
  spool.setFinisher([](Page& page, int number, int total) {
    for (PageItem& item : page.items)
      if (auto* run = std::get_if<TextRun>(&item); run && run->text == kPageCounterPlaceholder)
        run->text = "Pagina " + std::to_string(number) + " de " + std::to_string(total);
  });
  const auto& first = std::get<TextRun>(spool.page(7).items.front());
  EXPECT_EQ(first.text, "Pagina 7 de 300");
  EXPECT_THROW(spool.page(0), std::out_of_range);
  EXPECT_THROW(spool.page(kPages + 1), std::out_of_range);
}

// A file size limit makes the temporary file refuse what the spool writes, as a full disk does.
TEST(PageSpool, AFileThatCannotTakeThePagesSaysSo) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // A write past the limit raises SIGXFSZ, which by default ends the process; with the signal
  // ignored the write fails with an error instead.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  bool refused = false;
  {
    PageSpool spool;
    rlimit small = before;
    // The hard limit stays as it was, so the soft one can be raised again without privileges.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The refusal may surface while pages are taken or when one is read back, and either counts.
    // 64 KiB over 5000 pages leaves about 13 bytes a page, less than one page's texts alone.
    try {
      for (int n = 1; n <= 5000; ++n) spool.take(everyKindOfItem(n));
      spool.page(5000);
    } catch (const PageSpoolError&) {
      refused = true;
    }
    // The limit holds for the whole process, so it is put back before the spool is destroyed and
    // before other tests write files.
    setrlimit(RLIMIT_FSIZE, &before);
  }
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace brnx6
