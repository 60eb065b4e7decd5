// A plain-text accounting journal, read for `brnx6 import`: the common subset of the ledger and
// hledger formats.
//
//   include other.journal                  (a path relative to the including file)
//   2025-01-15 * (F-001) Papelería Andina | resmas ; type:CE, ccosto:0101
//       expenses:office:paper     $120.50  ; proyecto:P1
//       assets:bank:checking      = $879.50
//       assets:bank:checking
//
// Read: dates (2025-01-15, 2025/01/15, 2025.01.15, a secondary date after "=" ignored), the status
// marks, a code in parentheses, the payee (the description before "|", else all of it), postings
// with one amount each, a commodity before or after the number ("$120.50", "120.50 USD", "-$5"),
// thousands separated by "," and decimals by ".", at most one posting without an amount per
// transaction (it takes what balances the rest), prices "@ UNIT" and "@@ TOTAL" converting
// another commodity into the journal's, balance assertions "= AMOUNT" (checked in date order),
// comments (";" and "#" lines, ";" after a posting or a header) and the tags "name:value" in
// them, a transaction's tags reaching its postings. The directives "account", "commodity",
// "payee", "tag", "P", "D", "Y", "year" and "decimal-mark" are passed over with their indented
// lines. Anything else is refused with its file and line.
//
// The journal's commodity is that of its first amount without a price; every other amount must
// carry a price in it. Amounts are kept in cents.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace brnx6::journal {

// A journal that cannot be read as written: the message names the file and the line.
class JournalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Tags = std::map<std::string, std::string>;

struct Posting {
  std::string account;     // "expenses:office:paper"
  std::int64_t cents = 0;  // in the journal's commodity; debits positive
  bool written = true;     // the amount was written, else it takes what balances the others
  std::string comment;     // the posting's comment, without its tags' text
  Tags tags;               // its own and its transaction's
  std::string file;
  int line = 0;
};

struct Transaction {
  int date = 0;  // yyyymmdd
  std::string code;
  std::string payee;
  std::string description;
  Tags tags;
  std::vector<Posting> postings;
  std::string file;
  int line = 0;
};

struct Journal {
  std::string commodity;  // the journal's commodity ("$", "USD"; empty for bare numbers)
  std::vector<Transaction> transactions;  // in date order, the file's order within a day
};

// Reads the journal and the files it includes. Throws JournalError.
Journal readJournal(const std::string& path);

}  // namespace brnx6::journal
