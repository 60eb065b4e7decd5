/*
 * Carries one report from the choice of its destination to its output. ReportFrame::start()
 * settles destination and rights and opens the progress window, run() makes the report once, and
 * close() gives back what the frame holds. Finished pages go to the front, to a temporary spool or
 * stay in memory, and endOfReport() then writes the files before it shows the preview. When the
 * front can preview live, runLive() runs the body on another thread instead, and RelayedProgress
 * carries its progress back to the window's thread. LedgerCheck sums the lines as they print, to
 * compare a ledger with the line it was opened from. What happened is gathered in outcome_.
 */
#include "reports/frame/frame.h"

#include <stdlib.h>

#include <QPrinterInfo>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "reports/frame/pages.h"
#include "runtime/money.h"
#include "runtime/picture.h"
#include "runtime/report/live_pages.h"
#include "runtime/report/page_spool.h"
#include "runtime/report/render.h"
#include "runtime/text.h"
#include "shell/destination.h"

namespace brnx6 {
namespace {

constexpr std::string_view kLoading = "Cargando Datos...";
constexpr int kYieldEvery = 100;
constexpr std::string_view kIncomplete = "INCOMPLETO: falló la lectura de los datos";

// The file "Disco" prints to: the base name as given when it ends in ".pdf" (in any case),
// otherwise with ".pdf" added, so that the file says what it holds ("out/caja" prints to
// "out/caja.pdf", "out/caja.PDF" stays). No name stays no name.
std::string pdfFileName(std::string_view base) {
  if (base.empty()) return {};
  // The length is tested first because size() - 4 would wrap around for a shorter name. "a.b" has
  // three characters and becomes "a.b.pdf".
  const bool hasPdf = base.size() >= 4 && nameKey(base.substr(base.size() - 4)) == ".PDF";
  return hasPdf ? std::string(base) : std::string(base) + ".pdf";
}

// The font chosen in the destination dialog.
Font chosenFont(const Zul& ZUL) {
  // A typeface or size that was not chosen keeps the default of Font.
  Font f;
  if (!ZUL.TYPEFACE.empty()) f.typeface = ZUL.TYPEFACE.str();
  if (ZUL.FONTSIZE > 0) f.size = ZUL.FONTSIZE;
  const std::int32_t weight = ZUL.FONTSTYLE & kFontWeightMask;
  // The weight is cut out of the style bits and counts as bold from 600 up: 700 is bold, 400 is
  // not.
  f.bold = weight >= 600;
  f.italic = (ZUL.FONTSTYLE & kFontItalic) != 0;
  f.underline = (ZUL.FONTSTYLE & kFontUnderline) != 0;
  // Keeps the low 24 bits, so 0xFF112233 becomes 0x112233.
  f.colour = static_cast<std::uint32_t>(ZUL.FONTCOLOR) & 0xFFFFFF;
  return f;
}

// A folder of its own for the page images of one report, removed with the object.
class ImageFolder {
 public:
  ImageFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brnx6-pages-XXXXXX").string();
    // mkdtemp() writes the name it made over the X's of the pattern, so it needs a string it can
    // change. When it fails path_ stays empty, and metafileOutput() takes that as its sign to
    // stop.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ImageFolder() {
    std::error_code ec;
    // The overload with an error code does not throw for a file that cannot be removed, which a
    // destructor must not do.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder a second time, perhaps while the other object still uses
  // it.
  ImageFolder(const ImageFolder&) = delete;
  ImageFolder& operator=(const ImageFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The progress a report makes off the window's thread, kept for the window's thread to show.
class RelayedProgress final : public ProgressWindow {
 public:
  explicit RelayedProgress(LivePages& pages) : pages_(pages) {}

  // The setters only keep the latest value under the lock. Values set between two looks of the
  // window's thread are overwritten and not shown, so a fast walk does not wait for painting at
  // each row.
  void stage(Stage stage, int percent) override {
    const std::lock_guard lock(mutex_);
    stage_ = stage;
    stagePercent_ = percent;
  }
  void setThermometer(int percent) override {
    const std::lock_guard lock(mutex_);
    thermometer_ = percent;
  }
  void setUserString(std::string_view text) override {
    const std::lock_guard lock(mutex_);
    userString_.assign(text);
  }
  void setPctText(std::string_view text) override {
    const std::lock_guard lock(mutex_);
    pctText_.assign(text);
  }
  void refresh() override {}
  // The user's cancel reaches the report's thread through the pages, since the visible window
  // belongs to the other thread.
  bool cancelled() const override { return pages_.cancelled(); }
  void close() override {}
  bool onScreen() const override { return false; }
  void disableControl(std::string_view) override {}
  void hideControl(std::string_view) override {}
  WindowGeometry geometry() const override { return {}; }
  void setGeometry(const WindowGeometry&) override {}

  // On the window's thread: what was set, onto the window the user sees.
  void showOn(ProgressWindow& window) const {
    // The lock is held until the window is refreshed, so the report's thread waits at its next
    // setter meanwhile.
    const std::lock_guard lock(mutex_);
    window.stage(stage_, stagePercent_);
    window.setThermometer(thermometer_);
    window.setUserString(userString_);
    window.setPctText(pctText_);
    window.refresh();
  }

 private:
  LivePages& pages_;
  mutable std::mutex mutex_;
  Stage stage_ = Stage::Build;
  int stagePercent_ = 0;
  int thermometer_ = 0;
  std::string userString_;
  std::string pctText_;
};

// The page counter of a page made while the report still runs: its number, the count to come.
void pageCounterSoFar(Page& page, int number) {
  const std::string stamp = "Pagina " + std::to_string(number);
  for (PageItem& item : page.items) {
    auto* run = std::get_if<TextRun>(&item);
    if (run == nullptr) continue;
    // Page 3 reads "Pagina 3" here. The placeholder is replaced in what is handed over for
    // showing; once the report is complete the other stamp, with the total, is used.
    if (const std::size_t at = run->text.find(kPageCounterPlaceholder); at != std::string::npos) {
      run->text.replace(at, kPageCounterPlaceholder.size(), stamp);
    }
  }
}

}  // namespace

bool LedgerCheck::under(const LineMeaning& line) const {
  // The account is compared as a prefix: a ledger opened from "11" takes the lines of "11" and
  // "1105", but not those of "12".
  if (!line.account.starts_with(from_.account)) return false;
  return from_.party.empty() || line.party == from_.party;
}

void LedgerCheck::take(const LineMeaning& line) {
  if (!under(line)) return;
  if (line.kind == LineMeaning::Kind::Movement) {
    // Movements alone make up the debits and credits; adding the account lines as well would count
    // the same amounts twice.
    addMoney(debits_, line.debits);
    addMoney(credits_, line.credits);
  } else if (line.account == from_.account && line.party == from_.party && !ownLine_) {
    // The opening balance comes from the first line of exactly this account and party. Later ones
    // are passed over, and so are the lines of accounts below it.
    ownLine_ = true;
    ownInitial_ = line.initial;
  }
}

namespace {
long long inCents(double v) {
  // Amounts are compared as whole cents, because sums of doubles carry small errors: 0.1 + 0.2 and
  // 0.3 differ as doubles, but both give 30.
  return std::llround(v * 100);
}
}  // namespace

bool LedgerCheck::addsUp() const {
  // A line that stands for movement alone has no closing balance to compare, so the debits and
  // credits decide.
  return inCents(debits_) == inCents(from_.debits) && inCents(credits_) == inCents(from_.credits) &&
         (from_.movementOnly || inCents(balance()) == inCents(from_.balance));
}

std::string LedgerCheck::titleSuffix() const {
  if (addsUp()) return " - cuadra con " + from_.report;
  const auto difference = [](double ledger, double line) {
    // The difference is ledger minus line: 150 in the ledger against 100 on the line shows 50, and
    // a negative figure means the ledger falls short.
    return std::string(trim(formatPicture("n-18.2", moneyValue(ledger - line))));
  };
  std::string text = " - no cuadra con " + from_.report + ": diferencia en débitos " +
                     difference(debits_, from_.debits) + ", en créditos " +
                     difference(credits_, from_.credits);
  if (!from_.movementOnly) text += ", en saldo final " + difference(balance(), from_.balance);
  return text;
}

WalkProgress::WalkProgress(ProgressWindow& window, UserInterface& ui, std::size_t rows, bool yields)
    : window_(window), ui_(ui), rows_(rows), yields_(yields) {}

void WalkProgress::row(std::string_view account) {
  // With yields on, a walk of 250 rows yields at rows 100 and 200.
  if (yields_ && ++sinceYield_ >= kYieldEvery) {
    ui_.yield();
    sinceYield_ = 0;
  }
  ++processed_;
  window_.setUserString(rtrim(account));
  // The row is counted before the share is taken and the division drops the fraction, so three
  // rows show 33, 66 and 100. No rows gives 0 and avoids dividing by zero.
  const int percent = rows_ == 0 ? 0 : static_cast<int>(processed_ * 100 / rows_);
  window_.setThermometer(percent);
  window_.setPctText(std::to_string(percent) + " %");
  window_.stage(ProgressWindow::Stage::Pages, percent);
  window_.refresh();
}

ReportFrame::ReportFrame(LibraryState& state, FrameServices& services, std::string_view procedure)
    : state_(state),
      services_(services),
      row_([&]() -> const ReportProcedureRow& {
        const ReportProcedureRow* row = reportProcedure(procedure);
        // row_ is a reference and cannot stand for a missing row, so an unknown procedure name
        // ends the construction here.
        if (row == nullptr) {
          throw std::invalid_argument("no report procedure named " + std::string(procedure));
        }
        return *row;
      }()),
      name_("Brnx6:" + std::string(row_.procedure)),
      shell_(services.shell, name_) {}

ReportFrame::~ReportFrame() {
  // Covers a frame that is left early, by a return or an exception; after an ordinary end close()
  // finds its work done.
  close();
}

std::string ReportFrame::title() const {
  // A procedure without a fixed title takes the one its caller left in TP_GENERA.
  return row_.title.empty() ? state_.GLO.TP_GENERA.str() : std::string(row_.title);
}

bool ReportFrame::start() {
  // A frame that was refused is closed and cannot be started again; another attempt needs a new
  // frame.
  if (started_ || closed_) throw std::logic_error("a report frame starts once");
  Zul& ZUL = services_.shell.ZUL;
  SharedFlags& flags = services_.shell.flags;
  shell_.nameToErrors();
  shell_.takeRequest();

  // Set before the destination is asked for, because a blank PROCESO afterwards counts as giving
  // up, just as the request flag does.
  ZUL.PROCESO = name_;
  state_.GLO.FECHA = currentDate();
  state_.GLO.HORA = currentTime();

  std::optional<DestinationSettings> chosen = O_GETDEV(ZUL, flags, services_.destination);
  if (flags.request == kDestinationGivenUp || trim(ZUL.PROCESO).empty()) {
    close();
    return false;
  }
  // Without settings from the dialog, they are read from what ZUL holds now.
  settings_ = chosen ? *chosen : destinationOf(ZUL);

  // "Disco" as the dialog writes it, with its case: a host value "disco" is not this destination.
  if (ZUL.DESTINO.str() == kDestDisk) {
    ZUL.SAVPRINTER = QPrinterInfo::defaultPrinterName().toStdString();
    print_.device = ZUL.GENPRINT.str();
    print_.toFile = true;
    print_.file = pdfFileName(rtrim(ZUL.TMPFILE.str()));
  }
  print_.copies = ZUL.NCOPIAS;

  // The flags are reset after flags.request has been looked at above; the other order would lose
  // the user's giving up.
  shell_.resetFlags();
  // The right is checked before the progress window opens and the text file is created, so a
  // refusal leaves neither behind.
  if (!shell_.checkRight()) {
    close();
    return false;
  }
  shell_.computeRightsSum();

  progress_ = services_.front.openProgress();
  progress_->setKeyHandler([this](ShellKey key) { takeKey(key); });
  progress_->alertKey(ShellKey::AltF12);
  shell_.applyControlRights(*progress_, {std::string(ProgressWindow::kCancel)});
  progress_->alertKey(ShellKey::AltF11);

  if (toTextFile()) {
    const std::string path = std::string(rtrim(ZUL.TMPFILE.str())) + ".syt";
    // A file that cannot be created is reported and the report still runs; writeLine() then drops
    // its lines because no file is open.
    if (FileStatus created = textFile_.create(path); !created) reportError(created.error);
  }
  if (progress_->onScreen()) shell_.restorePosition(*progress_);
  progress_->setUserString({});

  // Set as the last step, so run() refuses a frame that was turned away above.
  started_ = true;
  outcome_.started = true;
  return true;
}

void ReportFrame::commonHeader(Band& header, const CommonHeader& at) {
  Globals& GLO = state_.GLO;
  // Moves a place of the header down by at.down, which shifts the whole header as one.
  auto place = [&at](MilsRect r) {
    r.y = r.y + at.down;
    return r;
  };
  // Gives a place dx further right on the same line. Width and height are set to 0, so the size of
  // the first control is not carried over.
  auto right = [](MilsRect r, Mils dx) {
    r.x = r.x + dx;
    r.w = 0;
    r.h = 0;
    return r;
  };

  header.var(GLO.EMPRESA, "s255", place(at.company)).aligned(Align::Centre);
  header.text(std::string(kPageCounterPlaceholder), place(at.pageCounter));
  // The image is added empty, and openReport() fills it in by band and index. The band therefore
  // has to live until the report runs, and no control may be put in before the logo later on.
  logoBand_ = &header;
  logoControl_ = header.controls.size();
  header.image({}, place(at.logo));

  // A title without fixed text is bound to the variable and so shows its value at printing.
  Control& title = row_.title.empty() ? header.var(GLO.TP_GENERA, "s60", place(at.title))
                                      : header.text(std::string(row_.title), place(at.title));
  if (at.titleFont) title.withFont(*at.titleFont);
  title.aligned(at.titleAlign);

  if (at.systemLine) header.text("Sistema - Quendral", place(at.system));
  header.text("Ref - " + name_, place(at.reference));
  // Marks the first control of the stamp. The loop below hides everything from here to the end of
  // the band, so a control that must stay visible belongs before this line or after the loop, as
  // the period does.
  const std::size_t stamp = header.controls.size();
  header.text("Fecha :", place(at.date));
  header.var(GLO.FECHA, "d6.", right(place(at.date), at.dateAfter));
  header.text("Hora :", place(at.time));
  header.var(GLO.HORA, "t4.", right(place(at.time), at.timeAfter));
  header.var(GLO.USUARIO, "s12", place(at.user));
  if (!at.stampShown) {
    for (std::size_t i = stamp; i < header.controls.size(); ++i) header.controls[i].hide();
  }

  if (at.period) {
    const MilsRect p = place(at.periodAt);
    header.text("Período", p);
    // With the period placed at x = 100, the first year stands at 620 and its month at 933.
    header.var(GLO.ANO_I, "s4", right(p, 520));
    header.var(GLO.MES_I, "s2", right(p, 833));
    header.text("al", right(p, 1072));
    header.var(GLO.ANO_F, "s4", right(p, 1260));
    header.var(GLO.MES_F, "s2", right(p, 1572));
  }
}

void ReportFrame::openReport(Layout& layout) {
  const Zul& ZUL = services_.shell.ZUL;
  if (logoShown_ && logoBand_ != nullptr && logoControl_ < logoBand_->controls.size()) {
    const std::string logo(rtrim(ZUL.LOGO.str()));
    std::error_code ec;
    // A missing or unreadable logo file leaves the image empty, and the error code keeps the test
    // from throwing.
    if (!logo.empty() && std::filesystem::is_regular_file(logo, ec)) {
      logoBand_->controls[logoControl_].text = logo;
    }
  }
  // These choices change the layout itself, so they have to be made before run() builds the Report
  // on it. A LANDSCAPE of 0 leaves the orientation the layout came with.
  if (ZUL.SLCFONT != 0) layout.useFont(chosenFont(ZUL));
  if (ZUL.LANDSCAPE != 0) layout.orientation = Orientation::Landscape;
}

void ReportFrame::run(Layout& layout, const std::function<void(Report&)>& body) {
  if (!started_ || ran_ || closed_) {
    throw std::logic_error("a report runs once, after its frame has started");
  }
  ran_ = true;
  openReport(layout);
  Report report(layout);
  // A line without figures (an income statement's) opens its ledger unchecked.
  if (services_.openedFrom != nullptr && services_.openedFrom->hasFigures) {
    check_.emplace(*services_.openedFrom);
    report.watchMeanings([this](const LineMeaning& line) { check_->take(line); });
  }
  // Pages that something will look at go to a temporary file as they end, and come back one at a
  // time to be stamped and painted; without a temporary folder they stay in memory.
  std::unique_ptr<PageSpool> spool;
  const std::string destination = nameKey(services_.shell.ZUL.DESTINO.str());
  PageSink* front = nullptr;
  // The front may take the pages directly when nobody else needs them: no caller keeping them, no
  // PDF, no page images and no live preview. It may also decline with null, and the spool is then
  // tried.
  if (pagesWanted() && keptPages_ == nullptr && settings_.pdf.empty() &&
      destination != nameKey(kDestMetafile) && destination != nameKey(kDestEmail) &&
      !services_.front.previewsLive()) {
    // Pages that the front alone reads may go to it as they end.
    front = services_.front.takePagesAsTheyEnd(
        previewRequest(),
        [](Page& page, int number, int all) { CONTEOPAGINAS(page, all, number); });
  }
  if (!pagesWanted()) {
    // When nobody wants the pages, the body still runs for its text file, its bands and the number
    // of pages.
    report.countPagesOnly();
  } else if (front != nullptr) {
    report.sendPagesTo(*front);
  } else if (keptPages_ == nullptr) {
    try {
      spool = std::make_unique<PageSpool>();
      report.sendPagesTo(*spool);
    } catch (const PageSpoolError&) {
      spool.reset();
    }
  }
  bool completed = !progress_->cancelled();
  const SqlConnection* db = state_.accounting;
  // The connection keeps a running count of failures, so a higher count after the body means that
  // a read failed during this report. Failures from before are not charged to it.
  const std::uint64_t failuresBefore = db != nullptr ? db->failures() : 0;
  try {
    // The live way needs the spool, so without a temporary folder the report is made here and
    // previewed when finished.
    if (completed && spool && runsLive()) {
      runLive(report, *spool, body);
      close();
      return;
    }
    if (completed) {
      body(report);
      completed = !progress_->cancelled();
    }
    outcome_.readFailed = db != nullptr && db->failures() > failuresBefore;
    outcome_.bands = report.bandsPrinted();
    std::vector<Page> kept = report.finish();
    const int total = report.pageCount();
    PagesInMemory inMemory(kept);
    if (spool) {
      // The total is known only now. The spool stamps each page as it is read back, while pages in
      // memory are stamped at once in the loop below.
      spool->setFinisher([](Page& page, int number, int all) { CONTEOPAGINAS(page, all, number); });
    } else {
      for (std::size_t i = 1; i <= kept.size(); ++i)
        CONTEOPAGINAS(kept[i - 1], total, static_cast<int>(i));
    }
    endOfReport(spool ? static_cast<PageSource&>(*spool) : inMemory, total, completed);
    // Handed over after the output, because inMemory reads from `kept` until then.
    if (keptPages_ != nullptr) *keptPages_ = std::move(kept);
  } catch (const PageSpoolError& e) {
    // The pages are lost: no copy of part of them and no text file may look like the report.
    outcome_.completed = false;
    outcome_.pdf.clear();
    std::error_code ec;
    if (!settings_.pdf.empty()) std::filesystem::remove(settings_.pdf, ec);
    reportError(std::string("No se pudieron guardar las páginas del reporte: ") + e.what());
  }
  close();
}

bool ReportFrame::runsLive() {
  const std::string destination = nameKey(services_.shell.ZUL.DESTINO.str());
  // Kept pages, a PDF and page images are made from the finished report by endOfReport(), which
  // the live way does not call, so each of them rules it out.
  return services_.front.previewsLive() && keptPages_ == nullptr && settings_.pdf.empty() &&
         destination != nameKey(kDestMetafile) && destination != nameKey(kDestEmail);
}

// The body runs on a thread of its own while the preview shows its pages. Meanwhile the window's
// thread touches neither the library state nor the report: the preview is modal, reads only the
// pages, and offers what needs the whole report (its own menu items) once the body is done.
void ReportFrame::runLive(Report& report, PageSpool& spool,
                          const std::function<void(Report&)>& body) {
  LivePages live(spool, spool);
  live.setFinisher([](Page& page, int number, int total, bool complete) {
    // While the report runs the total is not final, so the page gets its number alone.
    if (complete)
      CONTEOPAGINAS(page, total, number);
    else
      pageCounterSoFar(page, number);
  });
  report.sendPagesTo(live);
  RelayedProgress relay(live);
  const SqlConnection* db = state_.accounting;
  const std::uint64_t failuresBefore = db != nullptr ? db->failures() : 0;
  bool stopped = false;
  std::exception_ptr failure;

  LiveReport run;
  run.pages = &live;
  run.make = [&](UserInterface& ui) {
    // The body's messages have to go through the interface that the front hands in, which can be
    // called from this thread. The former one is put back before the report is marked complete.
    UserInterface* const shown = state_.ui;
    state_.ui = &ui;
    // While this is set, showLoading() and walk() write to the relay and leave progress_ alone.
    offThread_ = &relay;
    try {
      body(report);
      report.finish();
    } catch (const ReportCancelled&) {
      stopped = true;
    } catch (...) {
      // An exception that left the thread's function would end the program, so it is kept and
      // thrown again on the calling thread. A cancel is an ordinary end and is only noted.
      failure = std::current_exception();
    }
    offThread_ = nullptr;
    state_.ui = shown;
    // Must come last and after each way out of the body: the window's thread waits for it, and may
    // use the library state as soon as it sees the mark.
    live.markComplete();
  };
  run.tick = [&] {
    // The progress window is gone once the preview has opened, so there is nothing left to show or
    // to ask.
    if (!progress_) return;
    relay.showOn(*progress_);
    if (progress_->cancelled()) live.cancel();
  };
  run.opened = [this] { closeProgress(); };
  run.readFailed = [&] { return db != nullptr && db->failures() > failuresBefore; };
  run.endTitle = [&] {
    // Asked when the pages are complete, since a read can fail and the sums of the ledger check
    // can change up to the last line.
    outcome_.readFailed = run.readFailed();
    return outcome_.readFailed ? title() + " - " + std::string(kIncomplete) : previewTitle();
  };

  outcome_.previewed = services_.front.previewLive(run, previewRequest());
  // Thrown before the results are read. A spool error goes to the handler in run(), any other one
  // to the caller.
  if (failure) std::rethrow_exception(failure);
  outcome_.readFailed = db != nullptr && db->failures() > failuresBefore;
  outcome_.bands = report.bandsPrinted();
  outcome_.pages = live.count();
  outcome_.completed = !stopped && !live.cancelled();
  // A text file of part of the report must not pass for the report.
  if (outcome_.readFailed || !outcome_.completed) {
    textFile_.abandon();
  } else if (textFile_.isOpen()) {
    const std::string path = textFile_.path();
    if (FileStatus closed = textFile_.close(); closed) {
      // The path is recorded only after a close without error, as the last lines may fail to reach
      // the disk at that point.
      outcome_.textFile = path;
    } else {
      reportError(closed.error);
    }
  }
}

void ReportFrame::run(Layout& layout, const std::function<void(Report&)>& body, ReportRun* caller) {
  const bool keepBands = caller != nullptr && caller->keepBands;
  // Set before the run starts, because the way the pages go depends on it: with a caller keeping
  // them they stay in memory and are neither spooled nor shown live.
  if (caller != nullptr && caller->keepPages) keptPages_ = &caller->pages;
  run(layout, [&](Report& report) {
    // The log has to be switched on before the body prints its first band.
    if (keepBands) report.keepLog();
    body(report);
    if (keepBands) caller->bands = report.takeLog();
  });
  tell(caller);
}

void ReportFrame::freeWorkingSets() {
  state_.QMCH.free();
  state_.QSAC.free();
  state_.QREF.free();
  state_.QPRO.free();
  state_.QCUERET.free();
}

void ReportFrame::showLoading() {
  // The relay comes first, so a body on its own thread does not touch the visible window. With
  // neither present the call does nothing.
  ProgressWindow* window = offThread_ != nullptr ? offThread_ : progress_.get();
  if (window == nullptr) return;
  window->setUserString(kLoading);
  window->stage(ProgressWindow::Stage::Build, 0);
  window->setThermometer(10);
  window->refresh();
}

WalkProgress ReportFrame::walk(std::size_t rows, bool yields) {
  // Off the window's thread there are no events of the user interface to handle.
  if (offThread_ != nullptr)
    return WalkProgress(*offThread_, services_.shell.library.ui(), rows, false);
  if (!progress_) throw std::logic_error("a walk runs inside a started report");
  return WalkProgress(*progress_, services_.shell.library.ui(), rows, yields);
}

bool ReportFrame::toTextFile() const {
  return sameName(services_.shell.ZUL.DESTINO.str(), kDestFile);
}

void ReportFrame::writeLine(std::string_view line) {
  // While linesAhead_ exists it takes the lines, because it writes to the same file and a line
  // appended directly could get ahead of those still waiting. With neither it nor an open file,
  // the line is dropped.
  if (linesAhead_) {
    linesAhead_->add(line);
  } else if (textFile_.isOpen()) {
    textFile_.appendLine(line);
  }
}

void ReportFrame::writeLine(const LineSource& source, std::size_t row) {
  if (linesAhead_) {
    linesAhead_->add(source, row);
  } else if (textFile_.isOpen()) {
    std::string line;
    source.appendLine(row, line);
    textFile_.appendLine(line);
  }
}

void ReportFrame::beginLinesAhead() {
  // A second call leaves the running object in place, and without an open text file none is made,
  // so callers need not ask first.
  if (!linesAhead_ && textFile_.isOpen()) linesAhead_ = std::make_unique<LinesAhead>(textFile_);
}

void ReportFrame::endLinesAhead() {
  if (!linesAhead_) return;
  // Taken out of the member first, so that writeLine() no longer finds it even if finish() throws.
  const std::unique_ptr<LinesAhead> ahead = std::move(linesAhead_);
  ahead->finish();
}

void ReportFrame::takeKey(ShellKey key) {
  shell_.takeKey(key);
}

std::string ReportFrame::previewTitle() const {
  return check_ ? title() + check_->titleSuffix() : title();
}

PreviewRequest ReportFrame::previewRequest() {
  PreviewRequest request;
  request.title = previewTitle();
  if (LineOpener* opener = services_.lines) {
    // The functions hold the opener and, for the export, this frame, so a request must not be used
    // after either is gone.
    request.openLine = [opener](const LineMeaning& line) { opener->open(line); };
    request.describeLine = [opener](const LineMeaning& line) { return opener->describe(line); };
  }
  request.destination = services_.shell.ZUL.DESTINO.str();
  request.print = print_;
  if (row_.exports) request.exportLines = [this] { exportLines(); };
  return request;
}

bool ReportFrame::mayExport() {
  return services_.front.mayExport(previewRequest());
}

bool ReportFrame::pagesWanted() {
  const std::string destination = nameKey(services_.shell.ZUL.DESTINO.str());
  // Page images and a PDF need the pages whatever the front says, so the front is asked last.
  return keptPages_ != nullptr || !settings_.pdf.empty() || destination == nameKey(kDestMetafile) ||
         destination == nameKey(kDestEmail) || services_.front.wantsPages(previewRequest());
}

// The pages arrive stamped with their page counter.
void ReportFrame::endOfReport(PageSource& pages, int total, bool completed) {
  outcome_.pages = total;
  outcome_.completed = completed;
  // A failed read makes no PDF, page images, printout or text file; the pages are shown once,
  // marked as incomplete.
  if (outcome_.readFailed) {
    previewIncomplete(pages);
    textFile_.abandon();
    return;
  }

  // The share of the pages written, for a progress display that names the stage.
  const auto pageWritten = [this, total](int page) {
    // The progress window is closed before the preview, so a later call finds none and returns.
    if (!progress_) return;
    // Page 3 of 8 shows 37. A report without pages shows 100 and avoids dividing by zero.
    progress_->stage(ProgressWindow::Stage::Files, total == 0 ? 100 : page * 100 / total);
  };
  pageWritten(0);

  if (!settings_.pdf.empty()) {
    if (FileStatus written = writePdf(pages, settings_.pdf, title(), pageWritten); written) {
      outcome_.pdf = settings_.pdf;
    } else {
      reportError(written.error);
    }
  }
  metafileOutput(pages);

  if (completed) {
    const PreviewRequest request = previewRequest();
    outcome_.previewed = true;
    // The report is made: its progress window goes before the preview shows.
    closeProgress();
    // True means that the front leaves the printing to the frame. DesktopFront prints from its own
    // window and answers false.
    if (services_.front.preview(pages, request)) {
      const FileStatus printed = services_.front.print(pages, print_, title());
      outcome_.printed = printed.ok();
      if (!printed) reportError(printed.error);
    }
  }

  if (textFile_.isOpen()) {
    const std::string path = textFile_.path();
    if (FileStatus closed = textFile_.close(); closed) {
      outcome_.textFile = path;
    } else {
      reportError(closed.error);
    }
  }
}

// The pages of a report whose read failed, shown for what they are and never printed.
void ReportFrame::previewIncomplete(PageSource& pages) {
  // Built by hand rather than by previewRequest(), so it carries no line opener, no export and no
  // print setup. The answer of preview() is ignored for the same reason: nothing of it may be
  // printed.
  PreviewRequest request;
  request.title = title() + " - " + std::string(kIncomplete);
  request.incomplete = true;
  request.destination = services_.shell.ZUL.DESTINO.str();
  outcome_.previewed = true;
  services_.front.preview(pages, request);
}

// The page images of the "MetaFile" and "Email" destinations: each page drawn to an image, the
// images with content copied after the file name and listed, and the list sent for "Email".
void ReportFrame::metafileOutput(PageSource& pages) {
  const Zul& ZUL = services_.shell.ZUL;
  const std::string destination = nameKey(ZUL.DESTINO.str());
  const bool email = destination == nameKey(kDestEmail);
  if ((destination != nameKey(kDestMetafile) && !email) || pages.count() == 0) return;

  // The folder and the images in it go when this method returns, so writeMetafiles() has to make
  // its copies before that.
  ImageFolder folder;
  if (folder.path().empty()) {
    reportError("No se pudo crear una carpeta temporal para las páginas del reporte");
    return;
  }
  const PageImages images =
      writePageImages(pages, (std::filesystem::path(folder.path()) / "pagina").string());
  if (!images.status) {
    reportError(images.status.error);
    return;
  }
  MetafileOutput out = writeMetafiles(images.names, ZUL.TMPFILE.str(), row_.pageDescription);
  for (const std::string& error : out.errors) reportError(error);
  outcome_.pageCopies = std::move(out.copies);
  outcome_.pageList = out.list;
  // Nothing is mailed when no list came out, even if the destination is "Email".
  if (email && !out.list.empty()) {
    outcome_.mail = services_.mailer.O_ENVIARMAIL(0, ZUL.COMPANIA.str(), "", "", "", out.list,
                                                  ZUL.PROCESO.str(), 1, "");
  }
}

void ReportFrame::exportLines() {
  // A report that set rebuildExport_ has it called here, at the moment of the export, and uses the
  // title it returns.
  const std::string exportTitle = rebuildExport_ ? rebuildExport_() : title();
  services_.exporter.WINEXPEXCEL(QHL, QDAT, FIELDPAR, 0, exportTitle, 0, 1, exportFileName(name_));
}

void ReportFrame::reportError(const std::string& text) {
  // Kept in outcome_ for the caller of the report as well as passed to the error log of the
  // library.
  outcome_.fileErrors.push_back(text);
  services_.shell.library.errors().report(text);
}

void ReportFrame::closeProgress() {
  // Called from several ends, the opening of the preview among them, so a window that is already
  // gone is no error.
  if (!progress_) return;
  // The position is read from the window, so it is stored before the window closes.
  if (progress_->onScreen()) shell_.storePosition(*progress_);
  progress_->close();
  progress_.reset();
}

void ReportFrame::close() {
  if (closed_) return;
  // Set first, so that a second call, such as the destructor's after run(), returns at once.
  closed_ = true;
  closeProgress();
  // The object writes to textFile_, so it goes before the file is given up.
  linesAhead_.reset();
  textFile_.abandon();
  shell_.clearErrorsName();
}

}  // namespace brnx6
