// The checks the parameter window makes before it acts, with the messages the user sees: the
// criteria a report needs before it may run, and the single period and voucher that the
// "Documento" criterion needs before it can be edited. The window shows each message in a box
// titled "Revise"; the command line prints them. Names and columns are compared upper-cased
// without trailing blanks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/working_sets.h"

namespace brnx6 {

// Every message that keeps the report from running with these criteria, in the order the user
// sees them; empty when it may run. All the rules of the report are checked, so a report may
// give two or three messages in turn:
//  - the budget comparison of two years wants no period and a year range from an earlier to a
//    later year;
//  - the statements of results (also their budget forms) want a period and a report type;
//  - the monthly, month-comparison and accumulated budgets want a period within one year;
//  - every other report, also an unknown or empty name, wants a period;
//  - and any report named with "Presupuesto" wants a budget.
std::vector<std::string> reportCriteriaFailures(const std::vector<QCLRow>& criteria,
                                                std::string_view reportName);

// What the user is told before a comparison report runs ("Presupuesto Comparativo Mes",
// "Presupuesto Comparativo Anual"): these reports compare the two bounds of every criterion, not
// the range between them, so for each active criterion other than the compared period or years
// whose bounds differ, a text naming it and the two values that will be compared. Empty for every
// other report.
std::vector<std::string> comparedBoundsNotices(const std::vector<QCLRow>& criteria,
                                               std::string_view reportName);

// The message that keeps the criterion form from opening on the highlighted row, or nothing: the
// "Documento" criterion is chosen within one period and one voucher type, which must be set as
// single values first.
std::optional<std::string> editCriterionFailure(const std::vector<QCLRow>& criteria,
                                                const QCLRow& highlighted);

}  // namespace brnx6
