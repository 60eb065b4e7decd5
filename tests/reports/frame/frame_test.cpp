/*
 * Runs reports through ReportFrame with test services and judges the result from outside: PDFs are
 * read back with the pdf command-line tools, files are looked up in a temporary folder, and
 * previews, prints, messages, rights calls and mail are read from what the test services recorded.
 * The usual path is to set the state and the destination, build the frame, have start() succeed,
 * let SyntheticReport feed the pages and then read frame.outcome(). Settings made after start()
 * would come too late, since it is start() that asks for the destination and checks the rights.
 * The page copies, their file names and the page counter are also tested directly, without a
 * frame.
 */
#include "reports/frame/frame.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QImage>
#include <csignal>
#include <optional>
#include <regex>

#include "frame_support.h"
#include "reports/frame/pages.h"
#include "runtime/picture.h"
#include "support/smtp_server.h"

namespace brnx6::testing {
namespace {

// Giving the page as both first and last limits the text to that page, so a match cannot come from
// a neighbour. The path is merely put in single quotes for the shell, so it must not contain one
// itself.
std::string pdfPageText(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  return commandOutput("pdftotext -layout -f " + n + " -l " + n + " '" + pdf + "' -");
}

// Gives 0 when pdfinfo prints no "Pages:" line, as for a missing or unreadable file, so comparing
// with 3 checks at once that the file exists, can be read and is complete. The 6 skips the length
// of "Pages:"; stoi then passes over the blanks and stops after the digits.
int pdfPages(const std::string& pdf) {
  const std::string info = commandOutput("pdfinfo '" + pdf + "' 2>/dev/null");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

std::vector<std::string> listLines(const std::string& path) {
  return readTextFile(path).lines;
}

// The server is on the loopback address, so a test's mail goes to whatever listens on the given
// port of this machine, and the port alone decides whether it can be delivered.
MailSettings mailTo(int port) {
  MailSettings mail;
  mail.server = "127.0.0.1";
  mail.port = port;
  mail.sender = "informes@empresa.com";
  mail.recipients = {"contador@empresa.com"};
  mail.timeoutSeconds = 10;
  return mail;
}

// Searches anywhere in the text, so a pattern need not cover a whole line. The pattern is a
// regular expression: literal dots have to be escaped, as in "S\\.A\\.".
bool matches(const std::string& text, const std::string& pattern) {
  return std::regex_search(text, std::regex(pattern));
}

class Frame : public ::testing::Test {
 protected:
  // Declared before rpt because members are built in this order and destroyed in reverse: the
  // instance is given the folder, which must exist first and outlive it.
  TempFolder dir;
  FrameInstance rpt{dir};
};

TEST_F(Frame, NumbersEveryPageAndPrintsTheCommonHeader) {
  const std::string pdf = dir / "copia.pdf";
  rpt.choose(kDestScreen, "", pdf);
  ReportFrame frame(rpt.state, rpt.services, "RptSACp");
  ASSERT_TRUE(frame.start());
  SyntheticReport report(frame);
  report.run();

  EXPECT_TRUE(frame.outcome().completed);
  EXPECT_EQ(frame.outcome().pages, 3);
  ASSERT_EQ(frame.outcome().pdf, pdf);
  ASSERT_EQ(pdfPages(pdf), 3);
  // The date comes from the state that start() filled in, not from the clock, so a run that
  // crosses midnight still looks for the date the report was given.
  const std::string today = formatPicture("d6.", rpt.state.GLO.FECHA);
  for (int page = 1; page <= 3; ++page) {
    const std::string text = pdfPageText(pdf, page);
    // Page 1 can say "de 3" only if it is completed after page 3 has been laid out, so this also
    // checks that the numbering waits for the end of the report.
    EXPECT_NE(text.find("Pagina " + std::to_string(page) + " de 3"), std::string::npos) << text;
    EXPECT_EQ(text.find("xxxxx"), std::string::npos) << text;
    // The items are wrapped in std::string because one of them is a concatenation, and a braced
    // list in a for loop needs a single element type.
    for (const std::string& field :
         {std::string("Comercial Andina S\\.A\\."), std::string("Balance de Prueba"),
          std::string("Sistema - Quendral"), std::string("Ref - Brnx6:RptSACp"),
          "Fecha :\\s+" + today, std::string("Hora :\\s+\\d\\d\\.\\d\\d\\.\\d\\d"),
          std::string("ADMIN"), std::string("Período\\s+2025\\s+01\\s+al\\s+2025\\s+12")}) {
      EXPECT_TRUE(matches(text, field)) << field << " on page " << page << "\n" << text;
    }
  }
  // Looking for this row on page 3 checks that the detail runs on across the page breaks, and that
  // an accented letter can be read back from the PDF.
  EXPECT_NE(pdfPageText(pdf, 3).find("1210 Cuenta número 110"), std::string::npos);

  // The screen headless: nothing shown, nothing printed, no message, the progress closed.
  ASSERT_EQ(rpt.front.previews.size(), 1u);
  EXPECT_EQ(rpt.front.previews[0].pages, 3);
  EXPECT_TRUE(rpt.front.previews[0].exportOffered);
  EXPECT_TRUE(rpt.front.prints.empty());
  EXPECT_TRUE(rpt.ui.messages.empty());
  EXPECT_EQ(rpt.ui.progressCaptions, std::vector<std::string>{"Generando Reporte..."});
  EXPECT_FALSE(rpt.ui.progressVisible);
  EXPECT_EQ(rpt.library.errors().procedureName(), "");
}

TEST_F(Frame, PdfOfTheReportTurnsIntoPngPages) {
  const std::string pdf = dir / "balance.pdf";
  rpt.choose(kDestScreen, "", pdf);
  ReportFrame frame(rpt.state, rpt.services, "RptSACp");
  ASSERT_TRUE(frame.start());
  SyntheticReport(frame).run();
  // pdftoppm writes its images to files and prints nothing on success, so the echo after && turns
  // its exit status into text that can be compared.
  ASSERT_EQ(
      commandOutput("pdftoppm -r 30 -png '" + pdf + "' '" + (dir / "pagina") + "' && echo ok"),
      "ok\n");
  // pdftoppm pads page numbers to the width of the last one, so three pages give pagina-1 to
  // pagina-3 without leading zeros. A report of ten pages or more would need other names here.
  for (int page = 1; page <= 3; ++page) {
    const QImage img(QString::fromStdString(dir / ("pagina-" + std::to_string(page) + ".png")));
    ASSERT_FALSE(img.isNull()) << page;
    EXPECT_EQ(img.width(), 255);  // 8.5 inches at 30 dots per inch
    // 11 inches × 30 = 330, so together with the width this is a portrait letter page.
    EXPECT_EQ(img.height(), 330);
  }
  EXPECT_FALSE(fs::exists(dir / "pagina-4.png"));
}

// How each way of writing a destination is handled: "Disco" only as the dialog writes it, the
// others in any case.
TEST_F(Frame, DestinationsAreRecognisedAsTheirCaseRulesSay) {
  const struct {
    const char* destination;
    bool printsToFile;
    bool textFile;
    bool pageImages;
    bool mail;
  } cases[] = {
      {"Disco", true, false, false, false},     {"disco", false, false, false, false},
      {"DISCO", false, false, false, false},    {"Archivo", false, true, false, false},
      {"archivo", false, true, false, false},   {"ARCHIVO", false, true, false, false},
      {"MetaFile", false, false, true, false},  {"metafile", false, false, true, false},
      {"METAFILE", false, false, true, false},  {"Email", false, false, true, true},
      {"email", false, false, true, true},      {"EMAIL", false, false, true, true},
      {"Pantalla", false, false, false, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination);
    // Created just for the cases that mail, and declared before the instance that is given its
    // port, so the server is still there while the report runs and is destroyed after it.
    std::optional<SmtpTestServer> server;
    if (c.mail) server.emplace();
    // Cases that should not mail get a port where nobody listens, so a message sent by mistake
    // could not be delivered.
    FrameInstance one(dir, mailTo(server ? server->port() : SmtpTestServer::closedPort()));
    // The cases share one folder, so a running number keeps their files apart: otherwise the .syt
    // of "Archivo" would still be there when "MetaFile" checks that none was written.
    const std::string base = dir / ("salida" + std::to_string(++n));
    one.choose(c.destination, base);
    ReportFrame frame(one.state, one.services, "RptSACp");
    ASSERT_TRUE(frame.start());
    EXPECT_EQ(frame.printSetup().toFile, c.printsToFile);
    SyntheticReport(frame).run();

    // No separate PDF was asked for, so a PDF under the base name can come only from printing to a
    // file. Where none is expected, pdfPages gives 0 and both sides of the comparison are false.
    EXPECT_EQ(pdfPages(base + ".pdf") == 3, c.printsToFile);
    EXPECT_EQ(one.front.prints.size(), c.printsToFile ? 1u : 0u);
    EXPECT_EQ(fs::exists(base + ".syt"), c.textFile);
    EXPECT_EQ(fs::exists(base + ".wsy"), c.pageImages);
    EXPECT_EQ(frame.outcome().pageCopies.size(), c.pageImages ? 3u : 0u);
    EXPECT_EQ(frame.outcome().mail.has_value(), c.mail);
    // "disco" and "DISCO" have the same expectations as "Pantalla": a spelling that is not
    // recognised writes no file and raises no message.
    EXPECT_TRUE(one.ui.messages.empty());
    if (!server) continue;
    // The server has to finish before its data is read, or the checks below could look at a
    // message that is still arriving.
    server->finish();
    EXPECT_EQ(frame.outcome().mail->result, MailOutcome::Result::Sent);
    // The copies are sought by file name without the folder. "Email" is the tenth case, so its
    // base is salida10 and its first copy is salida10001.png.
    for (const char* copy : {"001.png", "002.png", "003.png"}) {
      EXPECT_NE(server->data.find("salida" + std::to_string(n) + copy), std::string::npos) << copy;
    }
    EXPECT_NE(server->data.find("Reporte Brnx6:RptSACp - 01"), std::string::npos);
  }
}

TEST_F(Frame, MetafileCopiesAndTheirListFollowThePages) {
  const std::string base = dir / "paginas";
  rpt.choose(kDestMetafile, base);
  ReportFrame frame(rpt.state, rpt.services, "RptSACp");
  ASSERT_TRUE(frame.start());
  SyntheticReport(frame).run();

  const std::vector<std::string> expected = {base + "001.png", base + "002.png", base + "003.png"};
  EXPECT_EQ(frame.outcome().pageCopies, expected);
  for (const std::string& copy : expected) {
    const QImage img(QString::fromStdString(copy));
    ASSERT_FALSE(img.isNull()) << copy;
    EXPECT_EQ(img.width(), 1275);  // 8.5 inches at 150 dots per inch
  }
  // The list opens with the report's layout line and then gives the full paths of the copies in
  // page order, so a reader can find the images without knowing how they are numbered.
  EXPECT_EQ(listLines(base + ".wsy"),
            (std::vector<std::string>{
                "#REPORT,AT(219,1219,8260,9156),PAPER(PAPER:LETTER)#DETAIL,AT(,,,375)", expected[0],
                expected[1], expected[2]}));
  // The preview follows the page images.
  EXPECT_EQ(rpt.front.previews.size(), 1u);
}

// A statement that fails while the report reads its data: the pages are previewed as incomplete,
// and neither the text file, nor the PDF copy, nor page images are written.
TEST_F(Frame, ReadThatFailsLeavesAnIncompletePreviewAndNoFiles) {
  // The database lies in the same folder the report writes to, which is why cia.db is the one name
  // expected in the listing below.
  const auto db = openForWriting("sqlite:" + (dir / "cia.db"));
  // The state just borrows the connection; db owns it and must stay open through the three runs of
  // this test.
  rpt.state.accounting = db.get();
  const std::string base = dir / "balance";
  for (const std::string_view destination : {kDestFile, kDestMetafile}) {
    SCOPED_TRACE(destination);
    // Both passes use the same instance, so without this the second would find two previews and
    // fail the count.
    rpt.front.previews.clear();
    rpt.choose(destination, base, dir / "copia.pdf");
    ReportFrame frame(rpt.state, rpt.services, "RptSACp");
    ASSERT_TRUE(frame.start());
    // The new database has no table MCH, so the statement fails. The callback reports nothing to
    // the frame, which has to learn of the failure from the connection itself.
    SyntheticReport(frame).run(60, [&] { EXPECT_FALSE(db->execute("SELECT * FROM MCH")); });

    EXPECT_TRUE(frame.outcome().readFailed);
    ASSERT_EQ(rpt.front.previews.size(), 1u);
    EXPECT_EQ(rpt.front.previews[0].title,
              "Balance de Prueba - INCOMPLETO: falló la lectura de los datos");
    EXPECT_FALSE(rpt.front.previews[0].exportOffered);
    EXPECT_EQ(rpt.front.previews[0].pages, 3);
    std::vector<std::string> written;
    // Listing the folder, instead of testing for expected names, also catches page images, a list
    // or leftovers under names this test does not know.
    for (const auto& e : fs::directory_iterator(dir.path())) {
      written.push_back(e.path().filename().string());
    }
    EXPECT_EQ(written, std::vector<std::string>{"cia.db"});
  }
  // A read that succeeds after an earlier failure of the connection is complete.
  rpt.choose(kDestFile, base);
  ReportFrame frame(rpt.state, rpt.services, "RptSACp");
  ASSERT_TRUE(frame.start());
  SyntheticReport(frame).run();
  // The connection has already failed twice in the loop above, so readFailed must reflect this run
  // and not the connection's past.
  EXPECT_FALSE(frame.outcome().readFailed);
  EXPECT_TRUE(fs::exists(base + ".syt"));
}

TEST(MetafileOutput, LeavesOutEmptyAndUnreadablePagesWithoutGaps) {
  TempFolder dir;
  const std::string page1 = dir / "p1.png", page2 = dir / "p2.png", page3 = dir / "p3.png";
  // The stream is a temporary, closed at the end of the statement, so the bytes are on disk before
  // writeMetafiles reads them. The contents are not real images: pages are copied byte for byte
  // without being decoded.
  std::ofstream(page1, std::ios::binary) << "primera";
  std::ofstream(page2, std::ios::binary) << "";
  std::ofstream(page3, std::ios::binary) << "tercera";
  const std::string base = dir / "RPT";
  // Of four pages the second is empty and the third does not exist, so p3 becomes copy 002:
  // numbers are given to the copies written, not to the positions in the input. The blanks after
  // the base name are dropped before the numbers and extensions are added.
  const MetafileOutput out =
      writeMetafiles({page1, page2, dir / "no-existe.png", page3}, base + "   ", "#REPORT");
  // A page that cannot be read is skipped without being reported as an error.
  EXPECT_TRUE(out.errors.empty());
  EXPECT_EQ(out.copies, (std::vector<std::string>{base + "001.png", base + "002.png"}));
  EXPECT_EQ(readBytes(base + "001.png"), "primera");
  EXPECT_EQ(readBytes(base + "002.png"), "tercera");
  EXPECT_FALSE(fs::exists(base + "003.png"));
  EXPECT_EQ(out.list, base + ".wsy");
  // Lines end in CR LF, the last one included.
  EXPECT_EQ(readBytes(base + ".wsy"), "#REPORT\r\n" + base + "001.png\r\n" + base + "002.png\r\n");
}

TEST(MetafileOutput, WritesNoListWhenNoPageHasContent) {
  TempFolder dir;
  std::ofstream(dir / "vacia.png", std::ios::binary) << "";
  const MetafileOutput out = writeMetafiles({dir / "vacia.png"}, dir / "RPT", "#REPORT");
  EXPECT_TRUE(out.copies.empty());
  // An empty list name tells the caller that no list was written; a file holding just the heading
  // line would point to no pages.
  EXPECT_TRUE(out.list.empty());
  EXPECT_FALSE(fs::exists(dir / "RPT.wsy"));
}

TEST(MetafileOutput, CopyNumbersGrowPastNineHundredNinetyNineInsteadOfColliding) {
  // Numbers are padded to at least three digits and not cut: 42 becomes 042, while 1000 keeps its
  // four digits and so cannot overwrite the copy of page 1 or 100.
  EXPECT_EQ(metafileName("/tmp/R", 1), "/tmp/R001.png");
  EXPECT_EQ(metafileName("/tmp/R", 42), "/tmp/R042.png");
  EXPECT_EQ(metafileName("/tmp/R", 999), "/tmp/R999.png");
  EXPECT_EQ(metafileName("/tmp/R", 1000), "/tmp/R1000.png");
  EXPECT_EQ(metafileName("/tmp/R", 12345), "/tmp/R12345.png");
}

TEST(PageCounter, ReplacesThePlaceholderOfOnePage) {
  Page page;
  page.items.emplace_back(TextRun{{}, std::string(kPageCounterPlaceholder)});
  page.items.emplace_back(TextRun{{}, "Balance de Prueba"});
  page.items.emplace_back(BoxItem{{}, 7});
  // The total comes before the page number, the reverse of the printed order: 12 and 7 give
  // "Pagina 7 de 12". The page also holds an item without text, which the search for the
  // placeholder has to pass over.
  CONTEOPAGINAS(page, 12, 7);
  EXPECT_EQ(std::get<TextRun>(page.items[0]).text, "Pagina 7 de 12");
  EXPECT_EQ(std::get<TextRun>(page.items[1]).text, "Balance de Prueba");
}

TEST_F(Frame, CancelledReportStillNumbersAndSendsItsPagesButShowsNothing) {
  SmtpTestServer server;
  FrameInstance one(dir, mailTo(server.port()));
  const std::string base = dir / "cancelado";
  one.choose(kDestEmail, base, dir / "cancelado.pdf");
  ReportFrame frame(one.state, one.services, "RptSACp");
  ASSERT_TRUE(frame.start());
  SyntheticReport report(frame);
  // The cast is unchecked and relies on the test services supplying a SeamProgressWindow.
  // Cancelling from the callback happens while the report is running, when the window exists.
  report.run(60, [&] { static_cast<SeamProgressWindow*>(frame.progress())->cancel(); });
  server.finish();

  // Cancelling marks the report as not completed but does not discard its pages: they are still
  // counted, numbered in the PDF, copied and mailed. The preview and the printing are what is left
  // out.
  EXPECT_FALSE(frame.outcome().completed);
  EXPECT_EQ(frame.outcome().pages, 3);
  EXPECT_NE(pdfPageText(dir / "cancelado.pdf", 2).find("Pagina 2 de 3"), std::string::npos);
  EXPECT_EQ(frame.outcome().pageCopies.size(), 3u);
  ASSERT_TRUE(frame.outcome().mail.has_value());
  EXPECT_EQ(frame.outcome().mail->result, MailOutcome::Result::Sent);
  EXPECT_NE(server.data.find("cancelado003.png"), std::string::npos);
  EXPECT_TRUE(one.front.previews.empty());
  EXPECT_TRUE(one.front.prints.empty());
  EXPECT_FALSE(one.ui.progressVisible);
}

// Nothing looks at the pages of a report to its text file alone: they are counted, not kept,
// and the headless preview gets none; asked for a PDF as well, the same run keeps them.
TEST_F(Frame, PagesOfATextFileAloneAreCountedNotKept) {
  for (const bool pdf : {false, true}) {
    SCOPED_TRACE(pdf ? "with a PDF" : "text file alone");
    FrameInstance one(dir);
    const std::string base = dir / (pdf ? "con-pdf" : "solo");
    one.choose(kDestFile, base, pdf ? base + ".pdf" : "");
    ReportFrame frame(one.state, one.services, "RptSACp");
    ASSERT_TRUE(frame.start());
    SyntheticReport(frame).run();
    EXPECT_EQ(frame.outcome().pages, 3);
    EXPECT_EQ(frame.outcome().textFile, base + ".syt");
    EXPECT_EQ(listLines(base + ".syt").size(), static_cast<std::size_t>(SyntheticReport::kLines));
    ASSERT_EQ(one.front.previews.size(), 1u);
    // The outcome counts the pages laid out, the preview those handed to it, so a text file alone
    // gives 3 there and 0 here. The preview is opened in both cases.
    EXPECT_EQ(one.front.previews[0].pages, pdf ? 3 : 0);
    if (pdf) EXPECT_EQ(pdfPages(base + ".pdf"), 3);
  }
}

// A disk that refuses the pages ends the report with a message, and no PDF and no text file look
// like the report. A file size limit refuses the writes as a full disk does.
TEST_F(Frame, PagesTheDiskRefusesEndTheReportWithAMessageAndNoFiles) {
  const std::string base = dir / "lleno";
  rpt.choose(kDestFile, base, base + ".pdf");
  ReportFrame frame(rpt.state, rpt.services, "RptSACp");
  ASSERT_TRUE(frame.start());
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // Going over the file size limit raises SIGXFSZ, whose default action ends the process. Ignored,
  // it lets the write fail with an error, which is what the frame has to handle.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit full = before;
  // Lowering just the soft limit allows it to be raised again afterwards without privileges. It
  // applies to the whole process, so it is set after start() and lifted before the checks, when
  // other files may need to grow past 1024 bytes.
  full.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
  SyntheticReport(frame).run();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(frame.outcome().completed);
  EXPECT_EQ(frame.outcome().pdf, "");
  EXPECT_EQ(frame.outcome().textFile, "");
  EXPECT_FALSE(fs::exists(base + ".pdf"));
  EXPECT_FALSE(fs::exists(base + ".syt"));
  EXPECT_NE(rpt.library.errors().lastError().find("No se pudieron guardar las páginas del reporte"),
            std::string::npos)
      << rpt.library.errors().lastError();
}

TEST_F(Frame, GivingUpTheDestinationEndsSilentlyBeforeTheRightsCheck) {
  // An empty answer stands for a user who leaves the destination dialog without choosing.
  rpt.destination.answer.reset();
  rpt.state.ZUL.TMPFILE = dir / "nada";
  rpt.state.ZUL.DESTINO = "Archivo";
  ReportFrame frame(rpt.state, rpt.services, "RptSACp");
  EXPECT_FALSE(frame.start());
  // The request flag is how the caller can tell this ending: 2 here, against 0 after a start that
  // succeeds.
  EXPECT_EQ(rpt.state.flags.request, 2);
  EXPECT_TRUE(rpt.rights.calls.empty());
  EXPECT_TRUE(rpt.ui.progressCaptions.empty());
  EXPECT_TRUE(rpt.ui.messages.empty());
  // There is no progress window until start() succeeds, so progress() must not be dereferenced
  // before that.
  EXPECT_EQ(frame.progress(), nullptr);
  EXPECT_FALSE(fs::exists(dir / "nada.syt"));
  EXPECT_EQ(rpt.library.errors().procedureName(), "");
  // The dialog was offered the settings as they were.
  ASSERT_EQ(rpt.destination.offered.size(), 1u);
  EXPECT_EQ(rpt.destination.offered[0].destination, "Archivo");
}

TEST_F(Frame, UserWithoutTheRightGetsNothingAndNoMessageOfTheFrame) {
  rpt.rights.allowed.erase("Brnx6:RptSACp");
  rpt.choose(kDestFile, dir / "negado");
  ReportFrame frame(rpt.state, rpt.services, "RptSACp");
  EXPECT_FALSE(frame.start());
  EXPECT_EQ(rpt.rights.calls, std::vector<std::string>{"O_VERIFI ADMIN CONTAB Brnx6:RptSACp"});
  EXPECT_TRUE(rpt.ui.progressCaptions.empty());
  EXPECT_TRUE(rpt.ui.messages.empty());
  EXPECT_FALSE(fs::exists(dir / "negado.syt"));
  Layout layout;
  // run() requires a start() that returned true; calling it after a refusal is a programming error
  // and throws instead of producing a report the user has no right to.
  EXPECT_THROW(frame.run(layout, [](Report&) {}), std::logic_error);
}

TEST_F(Frame, StartSetsTheRunDateAndTheDiscoPrinter) {
  rpt.state.ZUL.GENPRINT = "Generica";
  rpt.state.ZUL.NCOPIAS = 1;
  // The trailing blanks must go before the extension is added, or the file would be named "impreso
  // .pdf".
  rpt.choose(kDestDisk, dir / "impreso   ");
  // The 3 chosen in the dialog must win over the 1 held in NCOPIAS.
  rpt.destination.answer->copies = 3;
  // Taken before the start so that the run date can be checked as a range, which holds even if
  // midnight passes in between.
  const Date before = currentDate();
  ReportFrame frame(rpt.state, rpt.services, "RptSACp");
  ASSERT_TRUE(frame.start());
  EXPECT_GE(rpt.state.GLO.FECHA, before);
  EXPECT_LE(rpt.state.GLO.FECHA, currentDate());
  EXPECT_GT(rpt.state.GLO.HORA, 0);
  EXPECT_EQ(rpt.state.ZUL.PROCESO, "Brnx6:RptSACp");
  EXPECT_EQ(rpt.state.flags.request, 0);
  // The file says what it holds: the base name gets ".pdf".
  EXPECT_EQ(frame.printSetup(), (PrintSetup{"Generica", true, dir / "impreso.pdf", 3}));
}

TEST_F(Frame, CancelButtonTakesThePerControlRights) {
  // The answer counts only when per-control rights are "1" and it begins with "1": then D in
  // either case disables the button and X hides it. "2D" changes nothing, and with rights "0" or
  // blank the question is not even asked.
  const struct {
    const char* perControl;
    const char* answer;
    bool disabled;
    bool hidden;
  } cases[] = {
      {"1", "1D", true, false},  {"1", "1d", true, false},  {"1", "1X", false, true},
      {"1", "2D", false, false}, {"0", "1D", false, false}, {"", "1X", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.perControl) + "/" + c.answer);
    FrameInstance one(dir);
    one.rights.perControl = c.perControl;
    one.rights.controlAnswer = c.answer;
    one.choose(kDestScreen);
    ReportFrame frame(one.state, one.services, "RptAux");
    ASSERT_TRUE(frame.start());
    auto* window = static_cast<SeamProgressWindow*>(frame.progress());
    EXPECT_EQ(window->disabled("?Progress:Cancel"), c.disabled);
    EXPECT_EQ(window->hidden("?Progress:Cancel"), c.hidden);
    const bool asked = std::string(c.perControl) == "1";
    EXPECT_EQ(callsOf(one.rights.calls, "LEERSCC").size(), asked ? 1u : 0u);
    if (asked) {
      EXPECT_EQ(callsOf(one.rights.calls, "LEERSCC")[0],
                "LEERSCC Brnx6:RptAux ?Progress:Cancel ADM");
    }
  }
}

TEST_F(Frame, HelpKeyOfTheProgressWindowNamesTheProcedure) {
  rpt.choose(kDestScreen);
  ReportFrame frame(rpt.state, rpt.services, "RptPGMDacm");
  ASSERT_TRUE(frame.start());
  frame.progress()->press(ShellKey::AltF11);
  // The call carries the procedure in two spellings, with an underscore in the first argument and
  // with the colon in the last.
  EXPECT_EQ(callsOf(rpt.rights.calls, "O_TRAERTF"),
            std::vector<std::string>{"O_TRAERTF Brnx6_RptPGMDacm CONTAB brnx6 Brnx6:RptPGMDacm"});
}

TEST_F(Frame, WalkShowsEveryRowAndYieldsEveryHundred) {
  rpt.choose(kDestScreen);
  ReportFrame frame(rpt.state, rpt.services, "RptSACp");
  ASSERT_TRUE(frame.start());
  auto* window = static_cast<SeamProgressWindow*>(frame.progress());
  Layout layout;
  frame.run(layout, [&](Report&) {
    frame.showLoading();
    EXPECT_EQ(window->userString(), "Cargando Datos...");
    EXPECT_EQ(window->thermometer(), 10);
    WalkProgress yielding = frame.walk(250, true);
    for (int i = 1; i <= 250; ++i) {
      yielding.row("1105   ");
      if (i == 1) {
        EXPECT_EQ(window->thermometer(), 0);  // 1 × 100 / 250, the fraction dropped
        EXPECT_EQ(window->pctText(), "0 %");
      }
      // 3 × 100 / 250 = 1.2, shown as 1.
      if (i == 3) EXPECT_EQ(window->pctText(), "1 %");
    }
    // Row 100 and row 200 yield; the walk ends at 250, before a third time. The blanks after
    // "1105" are not shown in the window.
    EXPECT_EQ(rpt.ui.yields, 2);
    EXPECT_EQ(window->userString(), "1105");
    EXPECT_EQ(window->pctText(), "100 %");
    EXPECT_EQ(rpt.ui.lastPercent, 100);
    WalkProgress quiet = frame.walk(300, false);
    for (int i = 1; i <= 300; ++i) quiet.row("2");
    // 300 rows would have added three yields, so an unchanged count shows that the second argument
    // of walk() turns them off.
    EXPECT_EQ(rpt.ui.yields, 2);
  });
}

TEST_F(Frame, LogoIsDrawnWhenItsFileExistsAndLeftEmptyOtherwise) {
  const std::string logo = dir / "logo.png";
  QImage image(40, 20, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  ASSERT_TRUE(image.save(QString::fromStdString(logo)));
  for (const std::string& file : {logo, dir / "no-existe.png", std::string()}) {
    SCOPED_TRACE(file);
    FrameInstance one(dir);
    one.state.ZUL.LOGO = file;
    const std::string pdf = dir / "logo.pdf";
    one.choose(kDestScreen, "", pdf);
    ReportFrame frame(one.state, one.services, "RptSACp");
    ASSERT_TRUE(frame.start());
    SyntheticReport(frame).run();
    // pdfimages prints two heading lines before one line per image, so counting from the third
    // line gives the number of images: 3 when the logo is on the three pages, 0 without it.
    const std::string images = commandOutput("pdfimages -list '" + pdf + "' | tail -n +3 | wc -l");
    EXPECT_EQ(std::stoi(images), file == logo ? 3 : 0);
    EXPECT_TRUE(one.ui.messages.empty());
  }
}

TEST_F(Frame, ChosenFontAndLandscapeApplyToTheWholeReport) {
  rpt.state.ZUL.LOGO.clear();
  const std::string pdf = dir / "fuente.pdf";
  rpt.choose(kDestScreen, "", pdf);
  rpt.destination.answer->chosenFont = true;
  rpt.destination.answer->typeface = "Courier New";
  rpt.destination.answer->fontSize = 7;
  rpt.destination.answer->landscape = true;
  ReportFrame frame(rpt.state, rpt.services, "RptSACp");
  ASSERT_TRUE(frame.start());
  SyntheticReport(frame).run();
  // 11 × 8.5 inches at 72 points each: the page itself is turned, not merely its contents.
  EXPECT_NE(commandOutput("pdfinfo '" + pdf + "'").find("792 x 612 pts"), std::string::npos);
  const std::string fonts = commandOutput("pdffonts '" + pdf + "'");
  // "Courier New" is expected to resolve to Liberation Mono, so this depends on the fonts
  // installed. Finding no Liberation Sans shows that no text kept another typeface than the chosen
  // one.
  EXPECT_NE(fonts.find("LiberationMono"), std::string::npos) << fonts;
  EXPECT_EQ(fonts.find("LiberationSans"), std::string::npos) << fonts;
}

TEST_F(Frame, RefusesAProcedureOutsideTheTable) {
  EXPECT_THROW(ReportFrame(rpt.state, rpt.services, "RptNada"), std::invalid_argument);
  // Adding a procedure to the table means changing this number. The lookups below show that a name
  // is found with or without its "Brnx6:" prefix.
  EXPECT_EQ(reportProcedures().size(), 18u);
  ASSERT_NE(reportProcedure("Brnx6:RptPyG"), nullptr);
  // The table leaves this title empty because the income statement takes it from GLO.TP_GENERA
  // when it runs, as the next test shows.
  EXPECT_TRUE(reportProcedure("RptPyG")->title.empty());
}

TEST_F(Frame, IncomeStatementPrintsTheReportNameAsItsTitle) {
  rpt.state.GLO.TP_GENERA = "Estado de Resultados Mensual";
  const std::string pdf = dir / "pyg.pdf";
  rpt.choose(kDestScreen, "", pdf);
  ReportFrame frame(rpt.state, rpt.services, "RptPyG");
  ASSERT_TRUE(frame.start());
  SyntheticReport(frame).run();
  EXPECT_NE(pdfPageText(pdf, 1).find("Estado de Resultados Mensual"), std::string::npos);
  EXPECT_FALSE(rpt.front.previews.at(0).exportOffered);
}

}  // namespace
}  // namespace brnx6::testing
