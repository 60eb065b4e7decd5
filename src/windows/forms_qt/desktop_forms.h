// The criterion form, the lookups, the selectors and the daily movements browser on the desktop:
// the Qt views of their logic, the export of the browser through the desktop's chooser, and the
// host's snapshot of each window. The process must have a QApplication.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/qtexport/export_dialog.h"
#include "windows/criterion_form.h"
#include "windows/form_context.h"

class QWidget;

namespace brnx6 {

// The views as Qt dialogs, modal to the window that is active when they open (or to `parent`).
class QtFormViews : public FormViews {
 public:
  explicit QtFormViews(QWidget* parent = nullptr) : parent_(parent) {}

  // The next window is drawn into the PNG file `png` instead of being shown, and closes at once.
  void snapshotNext(std::string png) { snapshot_ = std::move(png); }
  bool snapshotWritten() const { return written_; }

  std::unique_ptr<ModalWindow> criterionForm(CriterionFormWindow& logic) override;
  std::unique_ptr<ModalWindow> lookup(SelectionWindow& logic) override;
  std::unique_ptr<ModalWindow> yearSelector(YearSelector& logic) override;
  std::unique_ptr<ModalWindow> definitionSelector(DefinitionSelector& logic) override;
  std::unique_ptr<ModalWindow> consecutiveSelector(ConsecutiveSelector& logic) override;
  std::unique_ptr<ModalWindow> movementsBrowser(MovementsBrowser& logic) override;
  std::unique_ptr<ModalWindow> frame(FrameWindow& logic) override;

 private:
  template <class View, class Logic>
  std::unique_ptr<ModalWindow> make(Logic& logic);
  QWidget* parent() const;

  QWidget* parent_;
  std::string snapshot_;
  bool written_ = false;
};

// What the desktop runs the forms with on a library state: the views, the export and the form
// context with its table records.
class DesktopForms {
 public:
  DesktopForms(LibraryState& state, ShellContext shell, QWidget* parent = nullptr);
  DesktopForms(const DesktopForms&) = delete;
  DesktopForms& operator=(const DesktopForms&) = delete;

  FormContext& context() { return context_; }
  QtFormViews& views() { return views_; }

 private:
  QtExportChooser chooser_;
  Exporter exporter_;
  QtFormViews views_;
  FormContext context_;
};

// The criterion form as the parameter window's "Indicar Clasificacion" calls it on the desktop
// (ParameterWindow::setCriterionForm): FrmClaMCH with the Qt views, keeping its table records
// for as long as the hook lives.
CriterionForm desktopCriterionForm(LibraryState& state, ShellContext shell,
                                   QWidget* parent = nullptr);

// The procedures whose windows a snapshot draws: "FrmClaMCH", "SlcMCP", "SlcCPCano", "SlcIDF",
// "SlcCBTN" and "FrameMCH".
bool isFormWindow(std::string_view procedure);

// Opens the procedure's window as the procedure does (the rights check included) on the
// signed-on company, draws it without showing it into the PNG file `png` and closes it. Where the
// window needs a caller's values, the company's own data gives them: the form edits the
// criterion "Cuenta" from its first to its last posting account, and the browser and the
// consecutives show the voucher type and period with the most vouchers. The state is left as it
// was. False, with the reason in `why`, when the user may not open the window or the file
// cannot be written.
bool snapshotFormWindow(LibraryState& state, ShellContext shell, std::string_view procedure,
                        const std::filesystem::path& png, std::string& why);

}  // namespace brnx6
