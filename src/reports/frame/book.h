// How a report procedure whose report is one object runs in the frame.
#pragma once

#include "reports/frame/frame.h"

namespace brnx6 {

// The frame of `procedure` starts (or tells the caller why it cannot); `prepare` sets what the
// procedure adds to its frame (an export, the logo left out); the report's variables `Locals`
// and its layout are built by `layoutOf(layout, frame, LOC)`; and the body of the report, a
// `Book` built on (state, frame, layout, LOC), runs in the frame.
template <class Locals, class Book, class LayoutOf, class Prepare>
void runBook(LibraryState& state, FrameServices& services, ReportRun* run, const char* procedure,
             LayoutOf layoutOf, Prepare prepare) {
  ReportFrame frame(state, services, procedure);
  if (!frame.start()) return frame.tell(run);
  prepare(frame);
  Locals LOC;
  Layout layout;
  layoutOf(layout, frame, LOC);
  Book report(state, frame, layout, LOC);
  frame.run(
      layout, [&report](Report& r) { report.body(r); }, run);
}

template <class Locals, class Book, class LayoutOf>
void runBook(LibraryState& state, FrameServices& services, ReportRun* run, const char* procedure,
             LayoutOf layoutOf) {
  runBook<Locals, Book>(state, services, run, procedure, layoutOf, [](ReportFrame&) {});
}

}  // namespace brnx6
