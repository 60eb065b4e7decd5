// Known faults seeded into a demo company after it is written, so that "Cuadre" (brnx6 check) can
// be shown to find each one where it is, and nothing else that it did not cause. Each fault
// changes a handful of rows of company "01" in one transaction; where the fault is in a line, the
// balance rows are carried along as a system that posts them would, so that only the fault
// itself disagrees:
//
//   unbalanced-voucher   a debit line of March 2025 (on a balance-sheet account) one peso more,
//                        its balance rows following it: the voucher no longer balances
//   balance-cent         a balance row of June 2025 with one cent more of debits than its lines
//   summary-account      a line of April 2025 posted to the summary account above its own, the
//                        balance rows following it
//   missing-third-party  the third party used by the fewest lines of the company removed from
//                        the third parties
//   closing              the closing month 13 of 2025 carries the year's result into another
//                        equity account than the one the parameters name
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sql/connection.h"

namespace brnx6::demo {

enum class Fault { UnbalancedVoucher, BalanceCent, SummaryAccount, MissingThirdParty, Closing };

// The names `brnx6 gen --fault` takes, in the order of the enumeration.
const std::vector<std::string_view>& faultNames();
std::optional<Fault> faultNamed(std::string_view name);

// Where the fault went.
struct FaultSpot {
  std::string company = "01";
  std::string period;   // YYYYMM
  std::string account;  // the account of the line or row changed (the new one, for a moved line)
  std::string voucher;  // MCPCNS of the line changed
  std::string line;     // its NROASIENTO
  std::string code;     // the third party removed
  std::string text;     // one sentence for the user
};

// Seeds the fault into the demo company the connection holds. Throws std::runtime_error with the
// driver's message when it cannot; nothing is changed then.
FaultSpot seedFault(WritableConnection& db, Fault fault);

}  // namespace brnx6::demo
