// The fonts that pages are drawn with.
//
// Layouts name the product's typefaces; pages are drawn with free fonts of the same metrics,
// loaded from their files, so that a page breaks its lines and aligns its columns the same on
// every machine:
//   "Arial", "Helvetica"      Liberation Sans (the same advance widths)
//   "Tahoma"                  Liberation Sans: its digits are 0.546 em against Liberation Sans'
//                             0.556, where DejaVu Sans' are 0.636, which would widen every amount
//                             column by a sixth
//   "Times New Roman"         Liberation Serif
//   "Courier New"             Liberation Mono
//   "Verdana"                 DejaVu Sans (the same design family and widths)
//   "Sans Serif 17cpi"        Liberation Mono condensed to 88%, so that at 8 points, the size the
//                             layouts give it, 17 characters fill an inch
// Any other name is drawn with that font when the machine has it, else with Liberation Sans.
#pragma once

#include <QFont>
#include <string>
#include <string_view>

#include "runtime/report/layout.h"

class QCoreApplication;

namespace brnx6 {

// Makes sure the process has the Qt application object that drawing text needs, creating one
// (on the offscreen platform when there is no display) for programs that have none, such as the
// command-line tool and batch runs. Throws std::logic_error when the process already has a
// QCoreApplication that cannot draw.
void ensureGuiApplication();

// The texts of Qt's own dialogs (the print dialog, the file dialogs, the standard buttons) in
// Spanish, from Qt's translations when they are installed; once per application.
void useSpanishQtTexts(QCoreApplication& app);

// Loads the font files from the system's font folders, once per process; returns how many font
// files are loaded.
int loadReportFonts();

// The family that pages use for a typeface of the layouts.
std::string pageFamily(std::string_view typeface);

// The Qt font for a layout font: its family mapped, its size, style and condensing applied.
QFont pageFont(const Font& f);

}  // namespace brnx6
