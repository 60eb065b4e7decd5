// WinClaMCH, the procedure of the window "Saldos y Movimientos Contables" on the desktop: one
// visit of the window, modal, from its opening with the rights check to "Salir".
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/library_state.h"
#include "reports/frame/frame.h"
#include "shell/procedure_shell.h"
#include "windows/dispatch.h"
#include "windows/parameter_window.h"

class QWidget;

namespace brnx6 {

// Runs one visit on `state` (its database and user interface set) and returns when the user
// leaves the window, or at once when the user may not run it. Reports run through `dispatch`;
// "Indicar Clasificacion" edits through `form`, or through the plain criterion editor when none
// is given. The process must have a QApplication.
void WinClaMCH(LibraryState& state, ShellContext shell, DispatchTable dispatch, CriterionForm form,
               QWidget* parent = nullptr);

// The visit as the desktop makes it: the library's reports run in the report frame with the
// destination dialog, the progress window and the preview, e-mail with the mail settings of the
// library's preferences and the export dialog, all modal to `parent`.
void WinClaMCH(LibraryState& state, ShellContext shell, CriterionForm form,
               QWidget* parent = nullptr);

// Runs `report` with the report frame's services as the desktop gives them: the destination
// dialog, the progress window and the preview, e-mail with the mail settings of the library's
// preferences and the export dialog, all modal to `parent`.
void withDesktopFrame(LibraryState& state, ShellContext shell, QWidget* parent,
                      const std::function<void(FrameServices&)>& report);

// Opens the window as a visit would (rights check and caches included), draws it without showing
// it on the screen into the PNG file `png`, and closes the visit. False, with the reason in `why`,
// when the user may not run the window or the file cannot be written.
bool snapshotWinClaMCH(LibraryState& state, ShellContext shell, const std::filesystem::path& png,
                       std::string& why);

}  // namespace brnx6
