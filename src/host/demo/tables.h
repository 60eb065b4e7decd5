// Writing the demo company table by table.
#pragma once

#include <string>
#include <vector>

#include "host/demo/catalog.h"
#include "host/demo/ledger.h"
#include "host/demo/writer.h"

namespace brnx6::demo {

// The chart, dimensions, third parties, voucher types, concepts, periods, layouts, company
// parameters, system variables, users and rights.
void writeMasterData(TableWriter& out, const Catalog& catalog, const Ledger& ledger);

// The user ADMIN with every right of the library's procedures, allowed into the companies given:
// what a company written by another program than the demo (brnx6 import) signs on with.
void writeAdministrator(TableWriter& out, const std::vector<std::string>& companies);

// Vouchers (MCP, CBTN), movement lines (MCH), balances (SAC), budgets (PGMD), lots and invoices
// (MLC, FCT). `progress` is told the movement lines written so far.
struct LedgerCounts {
  long balances = 0;
};
LedgerCounts writeLedger(TableWriter& out, const Catalog& catalog, const Ledger& ledger,
                         void (*progress)(long done, long total, void* context), void* context);

// The date and posting time of a voucher, always within the working hours of its day.
Stamp stampOf(const Voucher& v);

// The application code under which the library's procedures and their rights are kept.
inline constexpr const char* kApplication = "BRNX6";

}  // namespace brnx6::demo
