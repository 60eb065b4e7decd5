// `brnx6 import`: a new company from a plain-text journal, so that its keepers get these books.
//
// The chart comes from the account names: the top names are the classes (assets 1, liabilities
// 2, equity 3, income 4, expenses 5, costs 6, in English or Spanish, or as --class NAME=DIGIT
// says), each deeper segment a level of the code lengths 1, 2, 4, 6 and 8 (one digit for the
// second level, two for the others, numbered in the order of the names). An account that is
// posted to and has accounts under it gets a detail account beneath it, of its own name, which
// takes its postings. Every transaction is a voucher (type "DJ", or the one of its tag "type:"),
// every posting a movement line, the payees third parties, the tags "ccosto:" and "proyecto:"
// cost centres and projects; the monthly balances are derived from the lines, and with `close`
// every year gets its closing month 13, which carries the year's result into the equity account
// "Resultados del ejercicio". The user ADMIN has every right. The map of account names to codes is
// written beside the database.
#pragma once

#include <map>
#include <string>

namespace brnx6::journal {

struct ImportOptions {
  std::string journal;                 // the journal file
  std::string uri;                     // sqlite:FILE or postgresql://...
  std::string company = "01";          // its code
  std::string name;                    // its name; default the journal's file name
  std::string mapFile;                 // default: beside a SQLite file, else in the working folder
  std::map<std::string, int> classes;  // top account name (lower case) to class digit
  bool close = false;
  bool force = false;
};

struct ImportSummary {
  long transactions = 0;
  long lines = 0;
  long accounts = 0;
  long balances = 0;
  std::string mapFile;
};

// Throws JournalError for what the journal says wrong, std::runtime_error for what failed; a
// failed run leaves nothing behind.
ImportSummary importJournal(const ImportOptions& options);

}  // namespace brnx6::journal
