// The report frame: the one run that every report procedure of the library goes through, each
// with its own row of the table of procedures (reports/frame/procedures.h).
//
//   void RptSACp(LibraryState& state, FrameServices& services) {
//     ReportFrame frame(state, services, "RptSACp");
//     if (!frame.start()) return;              // no destination chosen, or no right: silently
//     Layout layout = ...;                     // the report's own layout
//     frame.commonHeader(*layout.header);      // company, page counter, logo, title, date ...
//     frame.onExport([&] { ...QHL, FIELDPAR...; return std::string("Balance de Prueba"); });
//     frame.run(layout, [&](Report& report) {
//       frame.showLoading();
//       CrearQSAC(state);
//       const std::size_t total = state.QSAC.records();
//       WalkProgress walk = frame.walk(total, false);
//       for (std::size_t i = 1; i <= total; ++i) {
//         state.QSAC.get(i);
//         walk.row(state.QSAC->CUENTA);
//         ... report.print(band); frame.writeLine(TextLine()...);
//       }
//     });
//   }
//
// start() sets the run's date and time, asks the destination dialog, sets the printer up (print
// to a PDF file for "Disco", the copies), checks the user's right through the procedure shell,
// opens the progress window with the per-control rights of its Cancel button, and creates the
// text file <file name>.syt of the "Archivo" destination. run() applies the logo, the chosen font
// and the orientation to the layout, runs the body once, and ends the report: page counters on
// every page, the PDF copy when one was asked for, the page images and their list for "MetaFile"
// and "Email" and the e-mail for "Email", then the preview (with "Exportacion" for the reports
// that have it) or the printer, and the text file completed. A report the user cancelled from the
// progress window still gets its page counters, page images and e-mail, but no preview and no
// printing.
//
// A read that fails or breaks off never passes for a report: the frame notes it in the outcome,
// titles the preview as incomplete and writes none of the report's files.
//
// The frame shows no message of its own about the run: giving up in the destination dialog or
// lacking the right ends it silently. Output files it cannot write (the text file, the page
// copies and their list, the PDF copy, the printer) are reported through the error-reporting
// object, so that the user never takes a missing file for a written one.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/library_state.h"
#include "reports/frame/front.h"
#include "reports/frame/lines_ahead.h"
#include "reports/frame/procedures.h"
#include "reports/frame/progress.h"
#include "reports/frame/text_line.h"
#include "runtime/destination_chooser.h"
#include "runtime/money.h"
#include "runtime/report/layout.h"
#include "runtime/report/report.h"
#include "runtime/textfile.h"
#include "shell/export.h"
#include "shell/export_lists.h"
#include "shell/mail.h"
#include "shell/procedure_shell.h"

namespace brnx6 {

class PageSpool;

// What a line of the preview opens: the ledger behind a balance's account line, the voucher of a
// movement line. The desktop host gives one; without it no line opens anything.
class LineOpener {
 public:
  virtual ~LineOpener() = default;
  // What the status line says a double-click on the line opens; empty when it opens nothing.
  virtual std::string describe(const LineMeaning& line) const = 0;
  // Opens it, over the preview, until the user closes it.
  virtual void open(const LineMeaning& line) = 0;
};

// What the frame works with besides the library state; the host owns them.
struct FrameServices {
  ShellContext shell;               // rights, help, preferences, the error-reporting object
  DestinationChooser& destination;  // asked by O_GETDEV
  ReportFront& front;               // progress window, preview, printer
  Mailer& mailer;                   // O_ENVIARMAIL of the "Email" destination
  Exporter& exporter;               // WINEXPEXCEL of the preview's "Exportacion"
  LineOpener* lines = nullptr;      // what the preview's lines open; null: nothing
  // The account line this report was opened from: its preview's title says whether the report
  // adds up to it, when the line has figures. Null for a report the user started.
  const LineMeaning* openedFrom = nullptr;
};

// How the account lines of a ledger add up against the balance line it was opened from: the
// movements under the account (and its third party, when the line has one) against the line's
// debits and credits, and the ledger's final balance against the line's, unless the line shows
// a movement alone (a budget's executed).
class LedgerCheck {
 public:
  explicit LedgerCheck(const LineMeaning& from) : from_(from) {}
  // Every line the ledger prints.
  void take(const LineMeaning& line);
  bool addsUp() const;
  // " - cuadra con Balance de Prueba", or the differences when it does not.
  std::string titleSuffix() const;

  double debits() const { return debits_; }
  double credits() const { return credits_; }
  double balance() const { return moneyValue(initial() + debits_ - credits_); }

 private:
  double initial() const { return ownLine_ ? ownInitial_ : from_.initial; }
  bool under(const LineMeaning& line) const;

  LineMeaning from_;
  double debits_ = 0;
  double credits_ = 0;
  bool ownLine_ = false;  // the ledger printed the account (or third party) line itself
  double ownInitial_ = 0;
};

// Where the page header's common fields go, from the header band's origin. The defaults are the
// places of the portrait reports; a report whose layout places a field elsewhere moves it, and
// `down` moves them all ("Mayor y Balances" has them 146 lower).
struct CommonHeader {
  Mils down = 0;
  MilsRect company{1479, 21, 4948};           // GLO:EMPRESA "s255", centred
  MilsRect pageCounter{6510, 21, 1402, 208};  // "Pagina xxxxx de xxxxx"
  MilsRect logo{73, 10, 1115, 510};           // ZUL:LOGO when the file exists
  MilsRect title{3302, 271};                  // the report's title, or GLO:TP_GENERA
  std::optional<Font> titleFont = Font{"Tahoma", 10, true};
  Align titleAlign = Align::Auto;
  bool systemLine = true;
  MilsRect system{73, 563};     // "Sistema - Quendral"
  MilsRect reference{73, 719};  // "Ref - " and the procedure name
  MilsRect date{6490, 219};     // "Fecha :" and GLO:FECHA "d6."
  MilsRect time{6604, 385};     // "Hora :" and GLO:HORA "t4."
  MilsRect user{6635, 542};     // GLO:USUARIO "s12"
  // How far the date and the time stand after their labels: wider type than the default Tahoma
  // needs more, so that the value never touches its label.
  Mils dateAfter = 417;
  Mils timeAfter = 354;
  bool stampShown = true;  // date, time and user; hidden in the legal books
  // "Período" GLO:ANO_I GLO:MES_I "al" GLO:ANO_F GLO:MES_F; off for the reports that print
  // their own period line.
  bool period = true;
  MilsRect periodAt{3063, 521};
};

// The progress display of a walk over a working set: for every row the account shown, the
// thermometer at rows processed × 100 / rows, its percentage as text ("45 %"); with `yields`,
// every 100 rows the user interface handles its pending events.
class WalkProgress {
 public:
  WalkProgress(ProgressWindow& window, UserInterface& ui, std::size_t rows, bool yields);

  void row(std::string_view account);
  std::size_t processed() const { return processed_; }

 private:
  ProgressWindow& window_;
  UserInterface& ui_;
  std::size_t rows_;
  bool yields_;
  std::size_t processed_ = 0;
  int sinceYield_ = 0;
};

// What a run did, for the caller (the command line tells where the files went) and for tests.
struct FrameOutcome {
  bool started = false;    // a destination was chosen and the user may run the report
  bool completed = false;  // the body ran and the user did not cancel
  // A statement of the report's read failed or broke off (a lost server, a missing table, a
  // damaged file): the pages hold only part of the data. The driver's message was shown as the
  // read went on; the pages are previewed as incomplete, and no file, page image, e-mail or
  // printout of them is made.
  bool readFailed = false;
  int pages = 0;
  std::size_t bands = 0;                // the bands its body printed, headers and footers aside
  std::string textFile;                 // the "Archivo" text file written
  std::string pdf;                      // the PDF copy written
  std::vector<std::string> pageCopies;  // the page images of "MetaFile" and "Email"
  std::string pageList;                 // their list
  std::optional<MailOutcome> mail;      // the e-mail of the list
  bool previewed = false;
  bool printed = false;
  // The output files, page images, printouts that could not be made, with the reason, as the
  // error-reporting object was told.
  std::vector<std::string> fileErrors;
};

// What one run of a report left for its caller besides its files: the frame's outcome (where the
// files went, how many pages) and, when `keepBands` asks for it, the log of every band printed;
// when `keepPages` asks for it, the finished pages.
struct ReportRun {
  FrameOutcome outcome;
  bool keepBands = false;
  BandLog bands;
  bool keepPages = false;
  std::vector<Page> pages;
};

class ReportFrame {
 public:
  // `procedure` names a row of the table of procedures ("RptSACp"); std::invalid_argument
  // otherwise.
  ReportFrame(LibraryState& state, FrameServices& services, std::string_view procedure);
  ~ReportFrame();
  ReportFrame(const ReportFrame&) = delete;
  ReportFrame& operator=(const ReportFrame&) = delete;

  const ReportProcedureRow& row() const { return row_; }
  // "Brnx6:" and the procedure: the name given to the rights, help, preferences and "Ref - ".
  const std::string& name() const { return name_; }
  // The fixed title, or the report name chosen for the reports without one.
  std::string title() const;

  // The start. False when the report is not to run: nothing is opened, shown or written.
  bool start();

  // Adds the common fields to a page header band. The logo control gets its file when the report
  // opens, if the file exists.
  void commonHeader(Band& header, const CommonHeader& places = {});
  // The report prints without the logo, whatever ZUL:LOGO names.
  void withoutLogo() { logoShown_ = false; }

  // The preview's "Exportacion" (for the reports of the table that have it) rebuilds the column
  // and option lists with `rebuild`, which answers the export's title, and exports QDAT.
  void onExport(std::function<std::string()> rebuild) { rebuildExport_ = std::move(rebuild); }
  // Whether this run's "Exportacion" may be taken, so that the rows of QDAT are worth gathering.
  bool mayExport();

  // Opens the report on the layout, runs the body once and ends the report. Once per frame,
  // after a start that answered true (std::logic_error otherwise).
  void run(Layout& layout, const std::function<void(Report&)>& body);
  // The same for a report procedure's caller, when it gives `caller`: the outcome at the end and,
  // with keepBands, the log of the bands printed.
  void run(Layout& layout, const std::function<void(Report&)>& body, ReportRun* caller);
  // The outcome so far to the caller, when it gives one (a start that answered false).
  void tell(ReportRun* caller) const {
    if (caller != nullptr) caller->outcome = outcome_;
  }

  // The working sets a report walks (QMCH, QSAC, QREF, QPRO, QCUERET), freed before and after its
  // body so that no data outlives a report.
  void freeWorkingSets();

  // In the body: "Cargando Datos..." with the thermometer at 10, before the build.
  void showLoading();
  // The progress of a walk over `rows` rows.
  WalkProgress walk(std::size_t rows, bool yields);

  // Whether the report's lines also go to the text file ("Archivo", either case).
  bool toTextFile() const;
  // Appends a line to the text file; nothing for other destinations.
  void writeLine(const TextLine& line) { writeLine(line.str()); }
  void writeLine(std::string_view line);
  // Appends the line `source` makes for `row`: made at once, or later on another thread while
  // the lines go ahead (below). Nothing is made for other destinations.
  void writeLine(const LineSource& source, std::size_t row);
  // While a walk keeps one, the text file's lines are made and written off its thread
  // (lines_ahead.h), in the order given; end() (or its end) waits until all are written. The
  // rows the line sources read must not change meanwhile.
  class LinesAheadScope {
   public:
    explicit LinesAheadScope(ReportFrame& frame) : frame_(frame) { frame_.beginLinesAhead(); }
    ~LinesAheadScope() {
      try {
        end();
      } catch (...) {
        // Left by an exception: the lines made are written, the report's own error goes on.
      }
    }
    LinesAheadScope(const LinesAheadScope&) = delete;
    LinesAheadScope& operator=(const LinesAheadScope&) = delete;
    void end() { frame_.endLinesAhead(); }

   private:
    ReportFrame& frame_;
  };

  // The progress window while the report runs; null before the start and after the end.
  ProgressWindow* progress() { return progress_.get(); }

  // An alerted key pressed on the progress window: Alt+F11 shows the help text of the procedure,
  // Alt+F12 asks for the rights definition.
  void takeKey(ShellKey key);

  const FrameOutcome& outcome() const { return outcome_; }
  // The settings chosen in the destination dialog.
  const DestinationSettings& destination() const { return settings_; }
  const PrintSetup& printSetup() const { return print_; }

  // The preview export's lists, kept for the whole call.
  Queue<QHLRow> QHL;
  Queue<QDATRow> QDAT;
  Queue<QFIELDPARRow> FIELDPAR;

 private:
  void openReport(Layout& layout);
  // Whether the preview opens at the first page while the rest is made off the window's thread:
  // on a front that can, when nothing but the preview needs the finished pages.
  bool runsLive();
  void runLive(Report& report, PageSpool& spool, const std::function<void(Report&)>& body);
  void endOfReport(PageSource& pages, int total, bool completed);
  PreviewRequest previewRequest();
  // The report's title, and for a report opened from a balance line whether it adds up to it.
  std::string previewTitle() const;
  // Whether a destination, the PDF option or the front will look at the finished pages.
  bool pagesWanted();
  void previewIncomplete(PageSource& pages);
  void metafileOutput(PageSource& pages);
  void exportLines();
  void reportError(const std::string& text);
  void closeProgress();  // its position stored, the progress window goes
  void close();
  void beginLinesAhead();
  void endLinesAhead();

  LibraryState& state_;
  FrameServices& services_;
  const ReportProcedureRow& row_;
  std::string name_;
  ProcedureShell shell_;
  DestinationSettings settings_;
  PrintSetup print_;
  std::unique_ptr<ProgressWindow> progress_;
  // The progress the report's thread reports to while the preview runs live; null otherwise.
  ProgressWindow* offThread_ = nullptr;
  std::vector<Page>* keptPages_ = nullptr;  // where the caller keeps the finished pages
  TextFileWriter textFile_;
  // Its lines, while they go ahead; it ends before the file does.
  std::unique_ptr<LinesAhead> linesAhead_;
  std::function<std::string()> rebuildExport_;
  Band* logoBand_ = nullptr;
  std::size_t logoControl_ = 0;
  bool logoShown_ = true;
  bool started_ = false;
  bool ran_ = false;
  bool closed_ = false;
  FrameOutcome outcome_;
  std::optional<LedgerCheck> check_;
};

}  // namespace brnx6
