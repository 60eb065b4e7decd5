/*
 * Runs the parameter window as one modal visit, and also draws it to a picture without showing it.
 * The logic is built before the view that refers to it, so the view is destroyed first. For the
 * desktop, the visit runs inside a callback of withDesktopFrame, because the report services are
 * locals there and end when the callback returns.
 */
#include "windows/qt/WinClaMCH.h"

#include <QCoreApplication>
#include <QPixmap>

#include "reports/frame/desktop_front.h"
#include "reports/frame/frame.h"
#include "runtime/qtexport/export_dialog.h"
#include "runtime/qtui/destination_dialog.h"
#include "shell/export.h"
#include "shell/mail.h"
#include "windows/qt/line_opener.h"
#include "windows/qt/parameter_window_view.h"
#include "windows/qt/plain_criterion_editor.h"

namespace brnx6 {

void WinClaMCH(LibraryState& state, ShellContext shell, DispatchTable dispatch, CriterionForm form,
               QWidget* parent) {
  ParameterWindow logic(state, shell, std::move(dispatch));
  ParameterWindowView view(logic, state, parent);
  // Set after the view exists, since the plain editor used as a fallback takes the view as its
  // argument.
  logic.setCriterionForm(form ? std::move(form) : plainCriterionEditor(&view));
  if (!view.start()) return;
  view.exec();
}

void withDesktopFrame(LibraryState& state, ShellContext shell, QWidget* parent,
                      const std::function<void(FrameServices&)>& report) {
  QtDestinationChooser destination(parent);
  DesktopFront front(parent);
  front.setUserInterface(state.ui);
  QtExportChooser exportChooser(parent);
  Exporter exporter(*state.ui, exportChooser);
  Mailer mailer(*state.ui, mailSettingsFrom(shell.library.preferences()));
  FrameServices services{shell, destination, front, mailer, exporter};
  DesktopLineOpener lines(state, services, parent);
  // The opener is built from the services and then put into them, so this link can only be made in
  // a second step.
  services.lines = &lines;
  report(services);
}

void WinClaMCH(LibraryState& state, ShellContext shell, CriterionForm form, QWidget* parent) {
  withDesktopFrame(state, shell, parent, [&](FrameServices& services) {
    WinClaMCH(state, shell, standardDispatch(services), std::move(form), parent);
  });
}

bool snapshotWinClaMCH(LibraryState& state, ShellContext shell, const std::filesystem::path& png,
                       std::string& why) {
  ParameterWindow logic(state, shell);
  ParameterWindowView view(logic, state);
  if (!view.start()) {
    why = "the user may not open Brnx6:WinClaMCH";
    return false;
  }
  // Must be set before show(), or the window would appear on the screen.
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.show();
  QCoreApplication::processEvents();
  const QPixmap picture = view.grab();
  // Leaving before the save closes the visit even when the file cannot be written.
  view.leave();
  if (!picture.save(QString::fromStdString(png.string()), "PNG")) {
    why = "cannot write " + png.string();
    return false;
  }
  return true;
}

}  // namespace brnx6
