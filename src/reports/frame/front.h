// What a running report shows the user: its progress window while it runs and, at its end, the
// preview of its pages, and the printer the pages go to.
//
// The desktop front (reports/frame/desktop_front.h) shows a dialog and the preview window; the
// headless front (command line, tests) shows nothing and answers for the user as the destination
// implies.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/frame/progress.h"
#include "runtime/report/live_pages.h"
#include "runtime/report/page.h"
#include "runtime/report/report.h"
#include "runtime/textfile.h"
#include "runtime/ui.h"

namespace brnx6 {

// Where printed pages go, as the report's start sets the printer up.
struct PrintSetup {
  std::string device;   // printer device; empty: the system's default printer
  bool toFile = false;  // print-to-file: a PDF file named `file` instead of the printer
  std::string file;
  int copies = 1;
  friend bool operator==(const PrintSetup&, const PrintSetup&) = default;
};

// Prints the pages as the setup says. Print-to-file writes the PDF as writePdf does (complete or
// not at all, an earlier file kept on failure), once: copies are for the printer. The failure says
// why: the file that cannot be written, or the printer the system's print service lacks (none set
// up, none set as the default, or not the one named).
FileStatus printReportPages(PageSource& pages, const PrintSetup& setup, const std::string& title);

// The message for pages that did not print on a printer: "No se pudo imprimir el reporte", with
// the reason when it is that the system's print service has no printer for them, or the file of
// print-to-file.
std::string printFailureText(const PrintSetup& setup);

struct PreviewRequest {
  std::string title;        // the window's title
  bool incomplete = false;  // the read failed: the pages hold only part of the data
  std::string destination;  // ZUL:DESTINO
  PrintSetup print;         // where the preview's "print" sends the pages
  // The "Exportacion" menu item: shown when set; it exports and the preview stays open.
  std::function<void()> exportLines;
  // What a line that stands for something opens, and what the status line says it opens
  // (empty: nothing); unset: the lines open nothing.
  std::function<void(const LineMeaning&)> openLine;
  std::function<std::string(const LineMeaning&)> describeLine;
};

// A report whose preview opens at its first page while the rest is still being made.
struct LiveReport {
  LivePages* pages = nullptr;
  // Makes the pages, off the window's thread; `ui` is the seam it must use from there.
  std::function<void(UserInterface& ui)> make;
  // On the window's thread while the first page is awaited: shows the progress so far.
  std::function<void()> tick;
  // On the window's thread as the preview opens over the progress window.
  std::function<void()> opened;
  // On the window's thread once every page is made: the preview's title from then on.
  std::function<std::string()> endTitle;
  // On the window's thread once every page is made: whether the report's read failed, its pages
  // then holding only part of it, never to be printed or exported.
  std::function<bool()> readFailed;
};

class ReportFront {
 public:
  virtual ~ReportFront() = default;

  // Whether the front shows the preview while the pages are still being made (previewLive).
  virtual bool previewsLive() const { return false; }
  // Runs `live.make` and shows the pages as they come, until the user closes the preview and the
  // report has stopped. False when the first page never came (the report was cancelled first).
  // Only called when previewsLive().
  virtual bool previewLive(LiveReport& /*live*/, const PreviewRequest& /*request*/) {
    return false;
  }

  // Opens the progress window of a report.
  virtual std::unique_ptr<ProgressWindow> openProgress() = 0;

  // Shows the preview of the finished pages until the user closes it. True when the user asked
  // there for the pages to be printed and they are still to print; false when they were printed
  // from the preview already or are not to print.
  virtual bool preview(PageSource& pages, const PreviewRequest& request) = 0;

  // Whether the preview will show or print the pages of such a request. When neither it nor the
  // destination needs them, the report only counts its pages, and the preview gets none.
  virtual bool wantsPages(const PreviewRequest& request) const = 0;

  // Whether the preview's "Exportacion" of such a request may be taken: when not, a report need
  // not gather the rows of its export.
  virtual bool mayExport(const PreviewRequest& request) const {
    return static_cast<bool>(request.exportLines);
  }

  // For pages that only this front reads, once each and in order (text written out), the sink
  // it takes them in as each one ends, instead of from preview(): the report then keeps and
  // spools none, and preview() gets none. `stamp` is what a page goes through once the count is
  // known (its page counter). Null: the pages come to preview().
  virtual PageSink* takePagesAsTheyEnd(
      const PreviewRequest& /*request*/,
      std::function<void(Page&, int number, int total)> /*stamp*/) {
    return nullptr;
  }
  // Prints the pages.
  virtual FileStatus print(PageSource& pages, const PrintSetup& setup, const std::string& title) {
    return printReportPages(pages, setup, title);
  }
};

// The front without a display. Its progress window is the seam's. It shows no preview: the pages
// are to print when the destination is the printer or the report prints to a file ("Disco"), and
// not for the screen, the text file, the page images or e-mail. With `chooseExport` set, it takes
// the preview's "Exportacion" when the report offers it, as the command line's "--export" asks.
class HeadlessFront : public ReportFront {
 public:
  explicit HeadlessFront(UserInterface& ui) : ui_(ui) {}

  std::unique_ptr<ProgressWindow> openProgress() override;
  bool preview(PageSource& pages, const PreviewRequest& request) override;
  // Only the pages to print: those of the printer destination and of printing to a file.
  bool wantsPages(const PreviewRequest& request) const override;
  FileStatus print(PageSource& pages, const PrintSetup& setup, const std::string& title) override;
  // Only with chooseExport: there is no preview to choose it in.
  bool mayExport(const PreviewRequest& request) const override {
    return chooseExport && ReportFront::mayExport(request);
  }

  bool chooseExport = false;

  // What the front was asked, for tests.
  struct Previewed {
    int pages = 0;
    std::string title;
    bool exportOffered = false;
  };
  std::vector<Previewed> previews;
  std::vector<PrintSetup> prints;

 private:
  UserInterface& ui_;
};

}  // namespace brnx6
