// What a report run from the command line shows: its progress window is the bar of the terminal,
// naming the stage of the run, and its preview prints the pages as text on standard output when
// that is where the report goes.
#pragma once

#include <memory>
#include <ostream>

#include "host/cli/terminal_ui.h"
#include "reports/frame/front.h"
#include "runtime/report/text_render.h"

namespace brnx6::cli {

class TerminalFront : public HeadlessFront {
 public:
  // `text`: where the pages go as text, or null when they go nowhere as text. `textOnTerminal`:
  // it is the terminal the bar is drawn on, which then makes way for the pages.
  TerminalFront(TerminalUi& ui, std::ostream* text, bool textOnTerminal)
      : HeadlessFront(ui), ui_(ui), text_(text), textOnTerminal_(textOnTerminal) {}

  std::unique_ptr<ProgressWindow> openProgress() override;
  bool preview(PageSource& pages, const PreviewRequest& request) override;
  // The pages to print, and those that go out as text.
  bool wantsPages(const PreviewRequest& request) const override;
  // The pages that go out as text and to no printer, drawn as they end.
  PageSink* takePagesAsTheyEnd(const PreviewRequest& request,
                               std::function<void(Page&, int, int)> stamp) override;

 private:
  TerminalUi& ui_;
  std::ostream* text_;
  bool textOnTerminal_;
  std::unique_ptr<TextPages> taken_;  // the pages taken as they ended, if they were
};

}  // namespace brnx6::cli
