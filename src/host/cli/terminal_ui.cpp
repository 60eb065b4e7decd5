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
  percent_ = 0;
  draw();
}

void TerminalUi::progressSet(int percent) {
  HeadlessUi::progressSet(percent);
  percent_ = std::clamp(percent, 0, 100);
  draw();
}

void TerminalUi::progressClose() {
  HeadlessUi::progressClose();
  clearBar();
}

// There is no desktop to open a file with: the user is told where it is.
bool TerminalUi::openWithAssociatedProgram(const std::string& path) {
  HeadlessUi::openWithAssociatedProgram(path);
  clearBar();
  std::fprintf(err_, "brnx6: trace written to %s\n", path.c_str());
  return true;
}

void TerminalUi::draw() {
  if (!bar_ || !progressVisible) return;
  const int filled = percent_ * kBarWidth / 100;
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(kBarWidth - filled), '.');
  std::fprintf(err_, "\r%s [%s] %3d %%", caption_.c_str(), bar.c_str(), percent_);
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
