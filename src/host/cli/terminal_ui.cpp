/*
 * Rewrites one line of progress in place on a stream and keeps messages from mixing with it.
 * Opening, setting a percent or naming a stage stores the state, and draw() renders it; drawn_
 * remembers that a line is on the terminal, so clearBar() wipes only what is there. A stage name,
 * once given, outranks plain percentages until the next progressOpen().
 */
#include "host/cli/terminal_ui.h"

#include <unistd.h>

#include <algorithm>

#include "host/cli/interrupt.h"

namespace brnx6::cli {

namespace {

constexpr int kBarWidth = 30;

}  // namespace

TerminalUi::TerminalUi(std::FILE* err, bool quiet)
    : err_(err), bar_(!quiet && ::isatty(::fileno(err)) == 1) {}

TerminalUi::~TerminalUi() {
  clearBar();
}

// "brnx6: Revise: Debe seleccionar el periodo"; the lines after the first are indented under it.
Answer TerminalUi::message(const Message& m) {
  // Read before clearBar() resets drawn_: the bar comes back under the message only if it was
  // there before.
  const bool barShown = drawn_;
  clearBar();
  std::string text = "brnx6: ";
  if (!m.caption.empty()) text += m.caption + ": ";
  for (char c : m.text) {
    text += c;
    if (c == '\n') text += "    ";
  }
  std::fprintf(err_, "%s\n", text.c_str());
  std::fflush(err_);
  const Answer a = HeadlessUi::message(m);
  if (barShown) draw();
  return a;
}

void TerminalUi::progressOpen(std::string_view caption) {
  HeadlessUi::progressOpen(caption);
  caption_.assign(caption);
  stage_.clear();
  percent_ = 0;
  draw();
}

void TerminalUi::progressSet(int percent) {
  HeadlessUi::progressSet(percent);
  if (!stage_.empty()) return;
  percent_ = std::clamp(percent, 0, 100);
  draw();
}

void TerminalUi::stage(std::string_view name, int percent) {
  const int shown = percent < 0 ? -1 : std::clamp(percent, 0, 100);
  if (name == stage_ && shown == percent_) return;
  stage_.assign(name);
  percent_ = shown;
  draw();
}

void TerminalUi::stopBar() {
  clearBar();
  bar_ = false;
}

void TerminalUi::progressClose() {
  HeadlessUi::progressClose();
  clearBar();
}

bool TerminalUi::openWithAssociatedProgram(const std::string& path) {
  HeadlessUi::openWithAssociatedProgram(path);
  return true;
}

void TerminalUi::draw() {
  if (!bar_ || !progressVisible) return;
  // "Generando Reporte... pages [#########.....................]  30 %"; a stage without a
  // measure shows an empty bar and no share.
  const int filled = std::max(percent_, 0) * kBarWidth / 100;
  // A percent of -1 counts as 0 here; 50 gives 15 marks and 15 dots, and the division rounds down,
  // so 99 shows 29 marks.
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(kBarWidth - filled), '.');
  std::string line = caption_;
  if (!stage_.empty()) line += " " + stage_;
  line += " [" + bar + "]";
  if (percent_ >= 0) {
    char share[16];
    std::snprintf(share, sizeof share, " %3d %%", percent_);
    line += share;
  }
  // The line ends without a newline so that the next \r can overwrite it; \033[K removes what a
  // longer earlier line left behind.
  std::fprintf(err_, "\r%s\033[K", line.c_str());
  std::fflush(err_);
  drawn_ = true;
}

void TerminalUi::clearBar() {
  if (!drawn_) return;
  std::fprintf(err_, "\r\033[K");
  std::fflush(err_);
  drawn_ = false;
}

void TerminalUi::yield() {
  InterruptGuard::check();
  HeadlessUi::yield();
}

}  // namespace brnx6::cli
