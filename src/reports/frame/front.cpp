/*
 * Takes finished pages to a PDF or a printer, and answers for the user when there is no display.
 * printReportPages branches on the setup: a file goes to writePdf with its own status, a printer
 * goes through QPrinter, and a failure there is explained by printFailureText, which looks at the
 * installed printers only after the attempt. HeadlessFront logs what it was asked in its two
 * public vectors, then decides by destination or passes the printing on to the base class.
 */
#include "reports/frame/front.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "runtime/destination_chooser.h"
#include "runtime/report/fonts.h"
#include "runtime/report/render.h"
#include "runtime/text.h"

namespace brnx6 {

FileStatus printReportPages(PageSource& pages, const PrintSetup& setup, const std::string& title) {
  ensureGuiApplication();
  if (setup.toFile) {
    if (setup.file.empty()) return {"No se pudo imprimir el reporte: falta el nombre del archivo"};
    return writePdf(pages, setup.file, title);
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!title.empty()) printer.setDocName(QString::fromStdString(title));
  if (!setup.device.empty()) printer.setPrinterName(QString::fromStdString(setup.device));
  // A count of 0 or less still prints one copy.
  printer.setCopyCount(std::max(setup.copies, 1));
  if (printPages(pages, printer)) return {};
  return {printFailureText(setup)};
}

std::string printFailureText(const PrintSetup& setup) {
  const std::string failed = "No se pudo imprimir el reporte";
  if (setup.toFile) return failed + " en el archivo \"" + setup.file + "\"";
  ensureGuiApplication();
  const QStringList printers = QPrinterInfo::availablePrinterNames();
  if (printers.isEmpty()) return failed + ": no hay ninguna impresora instalada";
  // The empty list is ruled out first, so from here on some printer exists and the message can be
  // about the default or the named one.
  if (setup.device.empty()) {
    if (QPrinterInfo::defaultPrinterName().isEmpty()) {
      return failed + ": no hay una impresora predeterminada";
    }
  } else if (!printers.contains(QString::fromStdString(setup.device))) {
    return failed + ": no hay una impresora \"" + setup.device + "\"";
  }
  // The wanted printer is known to the system, so the cause lies elsewhere and the message gives
  // no reason.
  return failed;
}

std::unique_ptr<ProgressWindow> HeadlessFront::openProgress() {
  return std::make_unique<SeamProgressWindow>(ui_);
}

bool HeadlessFront::preview(PageSource& pages, const PreviewRequest& request) {
  previews.push_back({pages.count(), request.title, static_cast<bool>(request.exportLines)});
  if (chooseExport && request.exportLines) request.exportLines();
  // Whether they are to print, whatever else a front derived from this one wants them for.
  return HeadlessFront::wantsPages(request);
}

bool HeadlessFront::wantsPages(const PreviewRequest& request) const {
  return request.print.toFile || sameName(request.destination, kDestPrinter);
}

FileStatus HeadlessFront::print(PageSource& pages, const PrintSetup& setup,
                                const std::string& title) {
  prints.push_back(setup);
  return ReportFront::print(pages, setup, title);
}

}  // namespace brnx6
