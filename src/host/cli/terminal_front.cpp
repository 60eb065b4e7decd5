#include "host/cli/terminal_front.h"

#include "runtime/report/text_render.h"

namespace brnx6::cli {

namespace {

// The progress window over the seam that also tells the terminal the stage of the run.
class StagedProgress : public SeamProgressWindow {
 public:
  explicit StagedProgress(TerminalUi& ui) : SeamProgressWindow(ui), ui_(ui) {}

  void stage(Stage stage, int percent) override {
    switch (stage) {
      case Stage::Build:
        ui_.stage("build", -1);
        break;
      case Stage::Pages:
        ui_.stage("pages", percent);
        break;
      case Stage::Files:
        ui_.stage("files", percent);
        break;
    }
  }

 private:
  TerminalUi& ui_;
};

}  // namespace

std::unique_ptr<ProgressWindow> TerminalFront::openProgress() {
  return std::make_unique<StagedProgress>(ui_);
}

bool TerminalFront::wantsPages(const PreviewRequest& request) const {
  return text_ != nullptr || HeadlessFront::wantsPages(request);
}

bool TerminalFront::preview(PageSource& pages, const PreviewRequest& request) {
  // Part of a report never goes out as if it were one.
  if (text_ != nullptr && !request.incomplete) {
    if (textOnTerminal_) ui_.stopBar();
    const int total = pages.count();
    writeText(pages, *text_, [&](int page) { ui_.stage("files", page * 100 / total); });
    text_->flush();
  }
  return HeadlessFront::preview(pages, request);
}

}  // namespace brnx6::cli
