// "Cuadre": the proof that a company's books agree before anyone prints them.
//
// Every report trusts that the stored monthly balances (SAC) summarise the movement lines (MCH)
// and that what was posted balances; this check reads both, as the reports read them (the
// read-only connection, the period on the year and month columns), and says where they disagree:
//
//   - every voucher, and every month, has as many debits as credits;
//   - every balance row has the debits and credits of its movement lines (per account, month and
//     combination of the eleven dimensions), no line lacks its balance row, and every row opens
//     with the final balance of the row before it (December, then the closing month 13, then
//     January);
//   - lines and balance rows are on detail accounts of the chart; every account's parent exists
//     and its code has a length of the level table;
//   - at every month's end the assets equal liabilities, equity and the result;
//   - the closing month 13 carries exactly the year's result into the result account the
//     company's parameters name (VCT), and leaves no income or expense account with a balance;
//   - the third parties, voucher types, withholding concepts and dimension codes the lines use
//     exist.
//
// Amounts are compared in whole cents. The check only reads; it builds no working set of the
// reports and touches no library state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/sql/connection.h"

namespace brnx6 {

struct CuadreOptions {
  std::string company;
  // The periods checked, YYYYMM (month 13 is the closing); both empty: every period. The balance
  // rows before the first are read too, so that the first ones checked have a row to open from.
  std::string desde, hasta;
  // Findings listed per check; those beyond are counted only.
  std::size_t listed = 100;
};

// One disagreement: where it is and what the two sides say.
struct CuadreFinding {
  std::string period;      // "2025 03"; empty where it is no month's
  std::string account;     // the account code
  std::string dimensions;  // the dimension codes that are not blank: "Ccosto=0101 Tercero=800"
  std::string
      voucher;       // type and document of the voucher, with its MCPCNS: "CC 0001 (01-000000012)"
  std::string line;  // the line's NROASIENTO
  std::string what;  // what disagrees, in the accountant's words
  std::int64_t stated = 0;    // cents: what the books hold
  std::int64_t expected = 0;  // cents: what they should hold
  std::int64_t difference() const { return stated - expected; }
};

struct CuadreCheck {
  std::string name;                     // "Comprobantes cuadrados"
  std::string statedLabel;              // the column of `stated` ("Débitos", "Saldo guardado")
  std::string expectedLabel;            // the column of `expected` ("Créditos", "Movimientos")
  long examined = 0;                    // how many things were examined
  std::string unit;                     // what they are ("comprobantes")
  std::string note;                     // what was left out of the check, if anything
  long found = 0;                       // every finding, listed or not
  std::vector<CuadreFinding> findings;  // the first ones, up to CuadreOptions::listed

  bool passed() const { return found == 0; }
};

struct CuadreResult {
  std::string company;
  std::string companyName;              // RAZONSOCIAL of EPR
  std::string desde, hasta;             // the periods checked, as given (empty: every period)
  std::string firstPeriod, lastPeriod;  // the first and last period that have data, YYYYMM
  long lines = 0;                       // movement lines read
  long balances = 0;                    // balance rows read
  std::vector<CuadreCheck> checks;
  // A read failed or broke off: the checks are incomplete and prove nothing.
  bool readFailed = false;
  std::string error;

  bool passed() const;
};

// Runs every check on the company. A company that the database does not have is a read that
// found nothing: callers check the company first.
CuadreResult runCuadre(SqlConnection& db, const CuadreOptions& options);

}  // namespace brnx6
