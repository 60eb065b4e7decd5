// The demo company of 4,000 movement lines (seed 7), written once for a test suite into a folder
// of its own, for the report tests that check the reports of a whole company against their own
// SQL.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/demo/generator.h"
#include "reports/frame/frame_support.h"

namespace brnx6::testing {

class DemoLedger : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempFolder();
    demo::GenOptions options;
    options.uri = "sqlite:" + (*folder_ / "demo.db");
    options.lines = 4000;
    options.seed = 7;
    demo::generateDemo(options);
    uri_ = options.uri;
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  static inline TempFolder* folder_ = nullptr;
  static inline std::string uri_;
};

}  // namespace brnx6::testing
