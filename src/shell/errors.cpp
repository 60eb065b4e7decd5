/*
 * Keeps each error's text and shows it in a box titled with the running procedure; fileError words
 * its message and calls report.
 */
#include "shell/errors.h"

namespace brnx6 {

void ErrorReporter::report(std::string_view text) {
  lastError_.assign(text);
  Message box;
  box.caption = procedure_.empty() ? "brnx6" : procedure_;
  box.text = lastError_;
  box.icon = Icon::Hand;
  ui_.message(box);
}

void ErrorReporter::fileError(std::string_view file, std::string_view message) {
  report("Error en el archivo " + std::string(file) + ": " + std::string(message));
}

}  // namespace brnx6
