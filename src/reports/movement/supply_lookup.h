// The invoicing state of a supply lot and its period in an agreement, looked up for the lines of
// "Mov. de Suministros".
//
// The invoice is the first row of FCT of the company whose concept is the lot's code, compared
// exactly (a "%" or "_" in a code is a character like any other), in the order of the invoice
// numbers, so the same number prints on every run; the period is the year, month and cut of the
// lot's row in MLC for the company and agreement, year, month and cut apart ("2025 08 02"). Each
// lot and agreement is looked up once per report, as is the name of each third party. A table that
// cannot be read is reported once, with the driver's message and the statement (which also goes to
// the clipboard), and is not asked again: its lines print "N" and blanks.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/sql/connection.h"
#include "runtime/text.h"
#include "runtime/ui.h"

namespace brnx6 {

struct SupplyState {
  String<2> ESTADO;      // "F" when the lot has an invoice, else "N"
  String<12> N_FACTURA;  // that invoice's number, else blank
  String<12> PERIODO;    // the lot's year, month and cut in its agreement, else blank
};

class SupplyLookup {
 public:
  SupplyLookup(SqlConnection& db, UserInterface& ui, std::string_view company);

  const SupplyState& of(std::string_view lot, std::string_view agreement);
  // The name of a line's third party; blank for a line without one or a party not in PRO.
  const std::string& partyName(std::string_view id);

 private:
  // Runs a statement; false, after the one report of a table, when it cannot be read.
  bool read(const std::string& statement, bool& unreadable);

  SqlConnection& db_;
  UserInterface& ui_;
  std::string company_;
  std::map<std::pair<std::string, std::string>, SupplyState> known_;
  std::map<std::string, std::string> names_;
  bool invoicesUnreadable_ = false;
  bool lotsUnreadable_ = false;
  bool partiesUnreadable_ = false;
};

}  // namespace brnx6
