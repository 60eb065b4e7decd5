// The data engine's exported entry points: each acts on the process's library state, on the
// criteria and report values the caller left there.
#include <exception>

#include "engine/break_key.h"
#include "engine/dispatcher.h"
#include "engine/variants.h"
#include "host/lib/brnx6.h"
#include "host/lib/failure.h"
#include "host/lib/process.h"

namespace brnx6 {
namespace {

void runBuildStep(const char* entry, void (*step)(LibraryState&)) {
  try {
    step(process().state);
  } catch (const std::exception& e) {
    showFailure(entry, e.what());
  }
}

}  // namespace
}  // namespace brnx6

extern "C" {

void CrearQSAC(void) {
  brnx6::runBuildStep("CrearQSAC", brnx6::CrearQSAC);
}

void CrearQSAC_NEW(void) {
  brnx6::runBuildStep("CrearQSAC_NEW", brnx6::CrearQSAC_NEW);
}

void CrearQSAC_COPY(void) {
  brnx6::runBuildStep("CrearQSAC_COPY", brnx6::CrearQSAC_COPY);
}

void VerRefSAC(void) {
  brnx6::runBuildStep("VerRefSAC", brnx6::VerRefSAC);
}

}  // extern "C"
