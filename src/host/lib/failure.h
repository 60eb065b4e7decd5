// Inside libbrnx6: how an entry point shows a failure that no procedure caught.
#pragma once

namespace brnx6 {

// A message box "Error en ENTRY: WHAT" through the library's user interface.
void showFailure(const char* entry, const char* what);

}  // namespace brnx6
