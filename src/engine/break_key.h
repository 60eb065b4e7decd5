// Break keys: the codes of the reference dimensions on which the user placed a criterion, joined
// by "," in the criteria's priority order ("01,ADM" for cost centre 01 and area ADM), and their
// readable description ("Ccosto: 01 Administracion central, Area: ADM Administracion"). Every
// report groups its lines by the key.
//
// Input and output are the work record REF: the ten dimension codes of the current row, cut to
// the REF widths, and the key RMPTO (up to 120 characters) and its description DSC_RMPTO (up to
// 160). A part is added for every active criterion (CNS above 0) marked PROMPT "1" whose
// dimension code on the row is not empty; the description of a code comes from QGDTX (codes kept
// per company, the criterion's IND_CIA 1) or QGDTS (shared codes).
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/working_sets.h"
#include "runtime/text.h"

namespace brnx6 {

struct LibraryState;

// Builds REF:RMPTO and REF:DSC_RMPTO from the dimension codes in REF and the criteria in QCL, in
// the queue's current order. Reads QCL rows into its buffer; changes no row and no order.
void VerRefSAC(LibraryState& state);

// The same key for every row of one statement, without walking the criteria each time. A build
// prepares it once the statement is composed (the criteria are then in their final order and the
// description caches do not change until the statement has been read); build() then gives the
// result VerRefSAC would give, and remembers the keys of the dimension codes it has seen.
class BreakKeyBuilder {
 public:
  void prepare(LibraryState& state);
  // Sets state.REF.RMPTO and state.REF.DSC_RMPTO from the codes in state.REF.
  void build(LibraryState& state);
  // The table columns ("CCOSTO", "DPTO" ...) of the dimensions the prepared key is built from,
  // in the key's order: rows that agree on these columns have the same key.
  std::vector<std::string_view> columns() const;
  // No criterion makes a break key: every row's key is empty.
  bool empty() const { return parts_.empty(); }

 private:
  struct Part {
    int dimension = 0;   // position in the dimension table
    std::string indice;  // QCL:CLASIFICA, the INDICE of the description caches
    bool perCompany = false;
  };

  std::vector<Part> parts_;
  std::unordered_map<std::string, std::pair<std::string, std::string>> memo_;
  std::string scratch_;
};

}  // namespace brnx6
