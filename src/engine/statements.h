// The SQL statements of the report data engine: their fixed heads, their composition from the
// company, the fixed conditions, the criteria clause and the ordering suffix.
//
// Every value that comes from the user (the criteria bounds) and the company reach a statement
// only as literals of the database in use (FNSQLFMT). Column names and table prefixes come from
// the criteria catalogue, never from what the user types, and are written as they are.
//
// The column of the "Periodo" criterion, written by the criteria catalogue, is an expression over
// the year and month columns ("ANO || MES") and takes no table prefix.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brnx6 {

class Build;

// The statement heads; each ends just before the literal that follows it.
namespace heads {
inline constexpr std::string_view kBalances =
    " SELECT  SAC.CUENTA,SAC.ANO,SAC.MES, SAC.SALDOINICIAL,SAC.DEBITOS, SAC.CREDITOS, "
    "SAC.UBICACION,SAC.CCOSTO, SAC.IDTERCERO,SAC.AREA,SAC.DPTO, SAC.GRUPO,SAC.SUBGRUPO,"
    "SAC.PRODUCTO, SAC.SECCION,SAC.SUCURSAL,SAC.PROYECTO, CUE.NOMCUENTA,CUE.TIPO FROM SAC,CUE "
    "WHERE SAC.COMPANIA = CUE.COMPANIA AND SAC.CUENTA = CUE.CUENTA AND SAC.COMPANIA = ";
inline constexpr std::string_view kBalancesWithThirdParty =
    " SELECT  SAC.CUENTA,SAC.ANO,SAC.MES, SAC.SALDOINICIAL,SAC.DEBITOS, SAC.CREDITOS, "
    "SAC.UBICACION,SAC.CCOSTO, SAC.IDTERCERO,SAC.AREA,SAC.DPTO, SAC.GRUPO,SAC.SUBGRUPO,"
    "SAC.PRODUCTO, SAC.SECCION,SAC.SUCURSAL,SAC.PROYECTO, CUE.NOMCUENTA,CUE.TIPO,"
    "PRO.RAZONSOCIAL FROM SAC,CUE,PRO WHERE SAC.IDTERCERO = PRO.IDTERCERO AND SAC.COMPANIA = "
    "CUE.COMPANIA AND SAC.CUENTA = CUE.CUENTA AND SAC.COMPANIA = ";
inline constexpr std::string_view kMovements =
    " SELECT  MCH.CUENTA,MCH.ANO,MCH.MES, MCH.COMPROBANTE,MCH.DOCUMENTO,MCH.FECHACTABLE, "
    "MCH.REFERENCIA1,MCH.REFERENCIA2, MCH.VALOR,MCH.TIPO,MCH.PORCENTAJE, MCH.VALORBASE,"
    "MCH.CPTORETEN, MCH.UBICACION,MCH.CCOSTO, MCH.IDTERCERO,MCH.AREA,MCH.DPTO, MCH.GRUPO,"
    "MCH.SUBGRUPO,MCH.PRODUCTO, MCH.SECCION,MCH.SUCURSAL,MCH.PROYECTO, MCH.DETALLE,"
    "CBT.DESCRIPCION FROM MCH,CUE,CBT WHERE MCH.COMPANIA = CUE.COMPANIA AND MCH.CUENTA = "
    "CUE.CUENTA AND MCH.COMPANIA = CBT.COMPANIA AND MCH.COMPROBANTE = CBT.COMPROBANTE AND "
    "MCH.COMPANIA = ";
inline constexpr std::string_view kSupplyMovements =
    " SELECT  MCH.CUENTA,MCH.ANO,MCH.MES, MCH.COMPROBANTE,MCH.DOCUMENTO,MCH.FECHACTABLE, "
    "MCH.REFERENCIA1,MCH.REFERENCIA2, MCH.VALOR,MCH.TIPO,MCH.PORCENTAJE, MCH.VALORBASE,"
    "MCH.CPTORETEN, MCH.UBICACION,MCH.CCOSTO, MCH.IDTERCERO,MCH.AREA,MCH.DPTO, MCH.GRUPO,"
    "MCH.SUBGRUPO,MCH.PRODUCTO, MCH.SECCION,MCH.SUCURSAL,MCH.PROYECTO, MCH.DETALLE,"
    "MCH.LOTE_SUMINISTRO,MCH.CONVENIO,CBT.DESCRIPCION FROM MCH,CUE,CBT WHERE MCH.COMPANIA = "
    "CUE.COMPANIA AND MCH.CUENTA = CUE.CUENTA AND MCH.COMPANIA = CBT.COMPANIA AND "
    "MCH.COMPROBANTE = CBT.COMPROBANTE AND MCH.MNJ_CONVENIO = ";
// Lines without a third party (payroll withholdings) are read too: a withholding certificate
// leaves out no amount.
inline constexpr std::string_view kWithholdings =
    " SELECT  MCH.CUENTA,MCH.ANO,MCH.MES, MCH.COMPROBANTE,MCH.DOCUMENTO,MCH.FECHACTABLE, "
    "MCH.REFERENCIA1,MCH.REFERENCIA2, MCH.VALOR,MCH.TIPO,MCH.PORCENTAJE, MCH.VALORBASE,"
    "MCH.CPTORETEN, MCH.UBICACION,MCH.CCOSTO, MCH.IDTERCERO,MCH.AREA,MCH.DPTO, MCH.GRUPO,"
    "MCH.SUBGRUPO,MCH.PRODUCTO, MCH.SECCION,MCH.SUCURSAL,MCH.PROYECTO, MCH.DETALLE,"
    "PRO.RAZONSOCIAL,RET.NOMCONCEPTO, CUE.NOMCUENTA FROM MCH LEFT JOIN PRO ON MCH.IDTERCERO = "
    "PRO.IDTERCERO,CUE,RET WHERE MCH.COMPANIA = CUE.COMPANIA AND MCH.CUENTA = CUE.CUENTA AND "
    "MCH.CPTORETEN = RET.CPTORETEN AND MCH.COMPANIA = ";
inline constexpr std::string_view kBudget =
    " SELECT  PGMD.CUENTA,PGMD.ANO,PGMD.MES, PGMD.VALOR, PGMD.UBICACION,PGMD.CCOSTO, "
    "PGMD.IDTERCERO,PGMD.AREA,PGMD.DPTO, PGMD.GRUPO,PGMD.SUBGRUPO,PGMD.PRODUCTO, PGMD.SECCION,"
    "PGMD.SUCURSAL,PGMD.PROYECTO, CUE.NOMCUENTA,CUE.TIPO FROM PGMD,CUE WHERE PGMD.COMPANIA = "
    "CUE.COMPANIA AND  PGMD.CUENTA = CUE.CUENTA AND  PGMD.COMPANIA = ";
inline constexpr std::string_view kRollUpMap =
    " SELECT CUZ.COMPANIA,CUZ.CUENTA,CUZ.CUENTAAFECTA,CUE.TIPO  FROM CUZ,CUE WHERE  "
    "CUZ.COMPANIA = CUE.COMPANIA AND  CUZ.CUENTAAFECTA = CUE.CUENTA AND  CUZ.COMPANIA = ";
// The movements with a third party that CrearQSAC_NEW reads after the balances with one.
inline constexpr std::string_view kMovementsWithThirdParty =
    " SELECT  MCH.CUENTA,MCH.ANO,MCH.MES, MCH.COMPROBANTE,MCH.DOCUMENTO,MCH.FECHACTABLE, "
    "MCH.REFERENCIA1,MCH.REFERENCIA2, MCH.VALOR,MCH.TIPO,MCH.PORCENTAJE, MCH.VALORBASE,"
    "MCH.CPTORETEN, MCH.UBICACION,MCH.CCOSTO, MCH.IDTERCERO,MCH.AREA,MCH.DPTO, MCH.GRUPO,"
    "MCH.SUBGRUPO,MCH.PRODUCTO, MCH.SECCION,MCH.SUCURSAL,MCH.PROYECTO, MCH.DETALLE,"
    "CBT.DESCRIPCION FROM MCH,CUE,CBT,PRO WHERE MCH.IDTERCERO = PRO.IDTERCERO AND "
    "MCH.COMPANIA = CUE.COMPANIA AND MCH.CUENTA = CUE.CUENTA AND MCH.COMPANIA = CBT.COMPANIA "
    "AND MCH.COMPROBANTE = CBT.COMPROBANTE AND MCH.COMPANIA = ";
// The roll-up map as the variants read it.
inline constexpr std::string_view kRollUpMapOfVariants = "SELECT * FROM CUZ WHERE CUZ.COMPANIA = ";
}  // namespace heads

// The longest statement a build sends; a longer one is cut there.
inline constexpr std::size_t kStatementChars = 10039;

// The forms of the criteria clause: the main dispatcher's; the variants' reduced one (ranges only,
// no budget conversions, the period bounds settled after the period condition); and the income
// statement's, the reduced one that leaves movement columns out of budget statements too, the
// budget code out of balance statements, and writes "CENTROCOSTO" of a budget statement as
// "CCOSTO". In every form a period runs from its first year and month to its last, the closing
// month 13 of a year after its month 12, and a year criterion holds every month of its years.
enum class CriteriaClause : std::uint8_t { Full, Reduced, IncomeStatement };

// Appends the criteria clause of the active QCL rows to build.statement, with build.prefix as the
// table prefix. Sorts QCL by CNS, may set the period bounds GLO:ANO_I ... GLO:MES_F, and leaves the
// queue's rows unchanged (its buffer holds the last row as the clause saw it). The main build
// uses the full form, the variants their reduced one.
void appendCriteria(Build& build);
void appendCriteria(Build& build, CriteriaClause clause);

// The statements, composed into build.statement (which also gets the table prefix). The movement
// compositions settle the report's movement order between the criteria and the ordering suffix.
void composeBalances(Build& build, bool withThirdParty);

// One cell of the month arrays of a balance row summed by the database: the balance rows of the
// months (and year) its condition holds for, added into one element of the arrays.
struct MonthCell {
  long slot = 0;            // element of the arrays: the month, or compared period 1 or 2
  bool secondYear = false;  // into the second year's arrays of the annual comparison
  std::string condition;    // the test on SAC's year and month
};

// Which balance rows a statement reads: those without a third party, those with one (joined with
// the third party's name), or both, those without first.
enum class BalanceClass : std::uint8_t { WithoutThirdParty, WithThirdParty, Both };

// The balance statements of composeBalances, with the same rows read, summed by the database: one
// row per combination of account and the eleven dimensions, in the columns of the row statement
// with a third party, where the year, month and opening balance (C2 to C4) are those of the
// combination's first month in the period and the debits and credits (C5, C6) its sums. The rows
// come in the order of each combination's first row in the row statements, one class after the
// other for both. C21 counts the combination's balance rows whose amounts are not stored as
// numbers (SQLite keeps any text in a numeric column, and sums such a text as 0 or as the digits
// it starts with); such combinations come first, so that unless C21 of the first row is 0, the
// rows cannot be summed faithfully. With `monthArrays`, each row ends with the opening balance,
// debits and credits of every returned cell, three columns a cell from C22 on.
std::vector<MonthCell> composeSummedBalances(Build& build, BalanceClass which, bool monthArrays);
inline constexpr int kAmountsNotNumbersColumn = 21;

// The balance rows the summed statement groups, one by one, for the program to sum per
// combination (SQLite, where sorting the rows into their combinations costs the database more
// than reading them): C1 to C17 as the row statements have them, C18 the row's consecutive, C19
// 1 when an amount of the row is not stored as a number. Ordered by account and year, read by the
// balance key's index (a database without it refuses the statement); or, with `wholeTable`, in no
// order from a scan of the whole table, which SQLite reads faster than through an index when the
// period holds much of the table.
void composeCombinationRows(Build& build, BalanceClass which, bool wholeTable);

// Where the report narrows the balance rows by its period alone (SQLite): the number of balance
// rows of the company in the period's years (C1) and a bound of the table's rows (C2), its
// largest row number, to choose the scan of composeCombinationRows and composeMonthBalances.
// Empty under any criterion that narrows the balance rows otherwise.
std::string composeShareOfThePeriod(Build& build);
inline constexpr int kRowConsecutiveColumn = 18;
inline constexpr int kRowNotNumbersColumn = 19;
inline constexpr int kFirstMonthCellColumn = 22;

// The balance rows of the budget reports that set only each month's debits and credits against
// the budget, summed by the database per account and month in whole cents: the rows the summed
// statement reads (detail accounts, a third party only when it exists), in its columns with the
// opening balance (C4) 0 and the dimensions (C7 to C17) empty, C21 as there. For a report without
// a break key, whose sets are then one row per account. With `wholeTable` (SQLite, see
// composeShareOfThePeriod) the rows are read from a scan of the whole table.
void composeMonthBalances(Build& build, bool wholeTable);

// The opening balance of one account for the report's period, in whole cents: each combination
// of dimensions brings the opening of its first month in the period, as the summed statement
// takes it. One row, the opening in C1.
void composeOpeningOfAccount(Build& build, std::string_view account);
void composeMovements(Build& build);
void composeWithholdings(Build& build);
void composeBudget(Build& build);
void composeRollUpMap(Build& build);
// The movement statements of CrearQSAC_NEW, of the third party class of the balances before them.
void composeMovementsOfClass(Build& build, bool withThirdParty);

// For the lean movement statement just composed: the statement that counts the company's lines
// the criteria select, and the statement itself turned into a scan of the whole table instead of
// a walk of the period index (SQLite's NOT INDEXED).
std::string composeLineCount(Build& build);
void scanWholeTable(Build& build);

// The statement text without its trailing blanks, then the ordering suffix.
void appendOrdering(Build& build, std::string_view columns);

}  // namespace brnx6
