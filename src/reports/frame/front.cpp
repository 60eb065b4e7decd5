#include "reports/frame/front.h"

#include <QPrinter>
#include <algorithm>

#include "runtime/destination_chooser.h"
#include "runtime/report/fonts.h"
#include "runtime/report/render.h"
#include "runtime/text.h"

namespace brnx6 {

FileStatus printReportPages(const std::vector<Page>& pages, const PrintSetup& setup,
                            const std::string& title) {
  ensureGuiApplication();
  if (setup.toFile) {
    if (setup.file.empty()) return {"No se pudo imprimir el reporte: falta el nombre del archivo"};
    return writePdf(pages, setup.file, title);
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!title.empty()) printer.setDocName(QString::fromStdString(title));
  if (!setup.device.empty()) printer.setPrinterName(QString::fromStdString(setup.device));
  printer.setCopyCount(std::max(setup.copies, 1));
  if (printPages(pages, printer)) return {};
  return {"No se pudo imprimir el reporte en la impresora \"" +
          printer.printerName().toStdString() + "\""};
}

std::unique_ptr<ProgressWindow> HeadlessFront::openProgress() {
  return std::make_unique<SeamProgressWindow>(ui_);
}

bool HeadlessFront::preview(const std::vector<Page>& pages, const PreviewRequest& request) {
  previews.push_back(
      {static_cast<int>(pages.size()), request.title, static_cast<bool>(request.exportLines)});
  if (chooseExport && request.exportLines) request.exportLines();
  return request.print.toFile || sameName(request.destination, kDestPrinter);
}

FileStatus HeadlessFront::print(const std::vector<Page>& pages, const PrintSetup& setup,
                                const std::string& title) {
  prints.push_back(setup);
  return ReportFront::print(pages, setup, title);
}

}  // namespace brnx6
