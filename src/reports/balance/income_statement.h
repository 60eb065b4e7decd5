// The figures of an income statement computed from the company's own statement layout rather than
// from the chart of accounts.
//
// A layout (IFC, chosen by the "Tipo de Informe" criterion) lists its indicators (IDF): sales,
// cost of sales, gross profit, tax... Each indicator is the running value of its formula terms
// (IDFH), taken in their order (CNS):
//   - an "A" term sums the balances (SAC) of the accounts of an account grouping (CUGH) over the
//     criteria: debits minus credits for a debit-nature term (nature "1"), credits minus debits
//     for any other; in the budget variants it also sums the grouping's budget lines (PGMD),
//     which are signed as balances are, negated for a credit-nature term;
//   - an "I" term takes the value of an indicator already computed; one computed later (or not
//     at all) gives 0;
//   - any other kind ("F", a factor) has no value of its own.
// The operator "+" adds the term's value to the running value, "-" subtracts it, and "*" turns
// the running value into its percentage (the term's PORCENTAJE) when it is above 0 and into 0
// otherwise, so a tax at 35 % on a loss is 0. Each column, executed and budget, takes "*" on its
// own running value. An indicator of at most one term then takes its sign: "+" its absolute
// value, "-" the negative of it, whatever the nature of its sums.
//
// Indicators are computed in the order of their codes, so an "I" term always sees the same
// indicators before it, whatever order the database keeps them in.
//
// In the accumulated variants an account's figure is its balance at the end of the period: the
// opening balance of the period's first month and the period's movements. Openings are stored
// debit-positive, so a credit-nature term subtracts the opening as it subtracts the debits.
//
// In the detailed form an "A" term is read account by account: every account of the grouping
// with balances becomes an account line of its indicator, and there is no budget column.
//
// A statement the database refuses is shown in a message box with the driver's text and put on
// the clipboard; its term counts 0 and the statement goes on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/library_state.h"
#include "runtime/text.h"

namespace brnx6 {

class Build;

// The variant of the report, by its name (GLO:TP_GENERA, compared in upper case).
struct StatementVariant {
  bool budget = false;       // the name holds "PRESUPUESTO": the budget column beside
  bool accumulated = false;  // the name holds "ACUMULADO": openings added
  static StatementVariant named(std::string_view reportName);
};

enum class StatementForm { Summary, Detailed };

struct StatementIndicator {
  CString<21> COMPANIA;
  CString<7> INDICE;
  CString<46> DESCRIPCION;
  CString<21> REFERENCIA;
  double executed = 0;
  double budget = 0;
};

// An account line of the detailed form.
struct StatementAccount {
  CString<7> INDICE;
  CString<31> CUENTA;
  CString<61> NOMCUENTA;
  double value = 0;
};

class IncomeStatement {
 public:
  // An indicator as its layout defines it.
  struct Definition {
    std::string compania, indice, descripcion, referencia, signo;
  };

  // On the state's accounting database, its company GLO:CIAUSR and its criteria QCL; the
  // criteria clause is composed here once and sets the period bounds GLO:ANO_I ... GLO:MES_F.
  IncomeStatement(LibraryState& state, StatementVariant variant, StatementForm form);

  // The number of indicators of the layout `report` for the company (0 when it cannot be read).
  long countIndicators(std::string_view report);
  // The indicators of the layout for the company, in order of code.
  std::vector<Definition> definitions(std::string_view report);
  // Computes an indicator from its terms and adds it to indicators(); in the detailed form its
  // accounts are added to accounts().
  const StatementIndicator& compute(const Definition& indicator);

  const std::vector<StatementIndicator>& indicators() const { return indicators_; }
  const std::vector<StatementAccount>& accounts() const { return accounts_; }

 private:
  struct Term {
    std::string compania, kind, code, op, nature;
    double percent = 0;
  };

  std::vector<Term> terms(const Definition& indicator);
  // The statements of an "A" term: its sum, its sums by account, its budget.
  std::string executedStatement(std::string_view grouping, bool debitNature) const;
  std::string accountStatement(std::string_view grouping, bool debitNature) const;
  std::string budgetStatement(std::string_view grouping, bool debitNature) const;
  // The first column of the statement's single row; 0 when it fails or returns none.
  double sum(const std::string& statement);
  double accountLines(const Definition& indicator, const Term& term);
  std::string lit(std::string_view value) const;
  std::string groupingAccounts(std::string_view accountColumn, std::string_view grouping) const;
  std::string movementSums(bool debitNature, std::string_view select) const;
  bool failed(const std::string& statement);

  LibraryState& S;
  SqlConnection& db_;
  const StatementVariant variant_;
  const StatementForm form_;
  std::string sacCriteria_;
  std::string pgmdCriteria_;
  void budgetOfTheFinalYear(Build& b);

  std::string firstYear_;   // GLO:ANO_I, empty without a period
  std::string firstMonth_;  // GLO:MES_I, empty without a period
  std::vector<StatementIndicator> indicators_;
  std::vector<StatementAccount> accounts_;
};

}  // namespace brnx6
