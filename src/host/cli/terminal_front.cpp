#include "host/cli/terminal_front.h"

#include "runtime/report/page_spool.h"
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
    const int total = taken_ ? taken_->count() : pages.count();
    const auto written = [&](int page) { ui_.stage("files", page * 100 / total); };
    if (taken_) {
      taken_->writeOut(*text_, written);
    } else {
      writeText(pages, *text_, written);
    }
    text_->flush();
  }
  return HeadlessFront::preview(pages, request);
}

PageSink* TerminalFront::takePagesAsTheyEnd(const PreviewRequest& request,
                                            std::function<void(Page&, int, int)> stamp) {
  if (text_ == nullptr || HeadlessFront::wantsPages(request)) return nullptr;
  try {
    taken_ = std::make_unique<TextPages>(std::move(stamp));
  } catch (const PageSpoolError&) {
    return nullptr;  // without a temporary folder they come to the preview
  }
  return taken_.get();
}

}  // namespace brnx6::cli
