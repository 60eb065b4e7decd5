// The desktop front of a report: the progress dialog "Generando Reporte..." and the preview
// window. The process must have a QApplication (ensureGuiApplication makes one).
//
// The dialog's widgets carry the control names of the report's progress window as object names
// ("?Progress:Thermometer", "?Progress:UserString", "?Progress:PctText", "?Progress:Cancel"), so
// that the per-control rights and tests find them.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "reports/frame/front.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace brnx6 {

class ReportPreview;

// The progress window as a dialog. Escape and the window's close button act as "Cancelar", unless
// the per-control rights have taken the button away.
class ProgressDialog : public ProgressWindow {
 public:
  explicit ProgressDialog(QWidget* parent = nullptr);
  ~ProgressDialog() override;

  void setThermometer(int percent) override;
  void setUserString(std::string_view text) override;
  void setPctText(std::string_view text) override;
  void refresh() override;
  bool cancelled() const override { return cancelled_; }
  void close() override;
  bool onScreen() const override { return true; }

  void disableControl(std::string_view control) override;
  void hideControl(std::string_view control) override;
  WindowGeometry geometry() const override;
  void setGeometry(const WindowGeometry& g) override;

  QDialog& dialog();

 private:
  class Dialog;
  QWidget* control(std::string_view name) const;

  std::unique_ptr<Dialog> dialog_;
  QProgressBar* thermometer_;
  QLabel* userString_;
  QLabel* pctText_;
  QPushButton* cancel_;
  bool cancelled_ = false;
};

class DesktopFront : public ReportFront {
 public:
  // `parent` is the window the dialogs belong to when no modal window is in front (see
  // ownerWindow); null for none.
  explicit DesktopFront(QWidget* parent = nullptr) : parent_(parent) {}

  std::unique_ptr<ProgressWindow> openProgress() override;

  // The preview window until the user closes it. Its "print" sends the pages where the setup
  // says: to the file of "Disco" at once, to a printer through the print dialog otherwise; so
  // nothing is left to print afterwards.
  bool preview(PageSource& pages, const PreviewRequest& request) override;
  // The preview window shows every report's pages.
  bool wantsPages(const PreviewRequest&) const override { return true; }

  // The preview opens at the first page; the report goes on on a thread of its own, whose
  // message boxes and clipboard the window's thread serves (`ui` is the seam they go to).
  bool previewsLive() const override { return ui_ != nullptr; }
  bool previewLive(LiveReport& live, const PreviewRequest& request) override;
  void setUserInterface(UserInterface* ui) { ui_ = ui; }

 private:
  void printFromPreview(PageSource& pages, const PrintSetup& setup, const std::string& title,
                        QWidget* over);

  // `readFailed` says, once every page is made, whether the pages are only part of the report:
  // printing and "Exportacion" then refuse with a message.
  void preparePreview(ReportPreview& window, const PreviewRequest& request,
                      std::function<bool()> readFailed);

  QWidget* parent_;
  UserInterface* ui_ = nullptr;
};

}  // namespace brnx6
