// The demo company's accounting: vouchers and their movement lines, the monthly balances derived
// from them, budgets, supply lots and invoices. Everything is kept in memory in compact form and
// written table by table afterwards (a PostgreSQL COPY fills one table at a time).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/demo/catalog.h"
#include "host/demo/prng.h"

namespace brnx6::demo {

// The eleven dimension columns of balances and movement lines, in the order of SAC.
enum Dim {
  UBICACION,
  CCOSTO,
  IDTERCERO,
  AREA,
  DPTO,
  GRUPO,
  SUBGRUPO,
  PRODUCTO,
  SECCION,
  SUCURSAL,
  PROYECTO,
  kDims
};
inline constexpr const char* kDimColumns[kDims] = {"UBICACION", "CCOSTO",   "IDTERCERO", "AREA",
                                                   "DPTO",      "GRUPO",    "SUBGRUPO",  "PRODUCTO",
                                                   "SECCION",   "SUCURSAL", "PROYECTO"};

inline constexpr int kFirstYear = 2025;
inline constexpr int kYears = 2;
inline constexpr int kSlots = kYears * 13;  // months 1 to 13 of each year

// Texts kept once: dimension codes of the posting keys.
class Strings {
 public:
  Strings() { texts_.emplace_back(); }
  std::uint32_t id(const std::string& text);
  const std::string& text(std::uint32_t id) const { return texts_[id]; }

 private:
  std::vector<std::string> texts_;
  std::unordered_map<std::string, std::uint32_t> ids_;
};

// A company, an account and the codes of its eleven dimensions: one balance row per month.
struct PostingKey {
  std::uint8_t company = 0;
  std::uint16_t account = 0;
  std::array<std::uint32_t, kDims> dim{};
  friend bool operator==(const PostingKey&, const PostingKey&) = default;
};

// What a line says, for its text (DETALLE).
enum class Note : std::uint8_t {
  Opening,
  SaleIncome,
  SaleReturn,
  SaleVat,
  SaleWithholding,
  SaleCustomer,
  SaleCost,
  SaleStock,
  Receipt,
  ReceiptCustomer,
  Purchase,
  PurchaseVat,
  PurchaseWithholding,
  PurchaseSupplier,
  Payment,
  PaymentSupplier,
  Expense,
  ExpenseVat,
  ExpenseWithholding,
  ExpensePayable,
  Payroll,
  PayrollNet,
  PayrollWithholding,
  PayrollSocial,
  Depreciation,
  BankFees,
  Interest,
  Supply,
  SupplySupplier,
  IncomeTax,
  Closing,
  ClosingResult,
  ProfitTransfer
};

struct Line {
  std::uint32_t key = 0;
  std::int64_t cents = 0;
  std::int64_t base = 0;      // withholding base
  std::int32_t lot = -1;      // supply lot
  std::int32_t subject = -1;  // product, or third party, the text speaks of
  std::int32_t quantity = 0;
  std::int16_t retention = -1;  // withholding retention
  bool debit = false;
  Note note = Note::Opening;
};

struct Voucher {
  std::uint8_t company = 0;
  std::uint8_t type = 0;
  std::int16_t year = 0;
  std::uint8_t month = 0;  // 13 for the year-end closing
  std::uint8_t day = 0;
  std::int32_t number = 0;
  std::uint32_t firstLine = 0;
  std::uint32_t lineCount = 0;
  std::int32_t party = -1;           // the voucher's third party, for texts
  std::int32_t reference = -1;       // number of the invoice a payment settles
  std::int64_t headerShortfall = 0;  // cents missing from the saved credit total
};

struct Lot {
  std::uint8_t company = 0;
  std::uint8_t agreement = 0;
  std::string code;
  int year = 0, month = 0, cut = 1;
  int supplier = -1;
  std::int64_t cents = 0;
  bool invoiced = false;
  bool hasPeriod = true;
  int invoiceDay = 0;  // yyyymmdd
};

struct BudgetLine {
  std::uint8_t company = 0;
  std::uint8_t budget = 0;  // 0 "PPTO", 1 "PPTOREV", 2 "PPTOGR"
  std::uint16_t account = 0;
  std::uint32_t centre = 0;   // cost centre code (Strings id)
  std::uint32_t project = 0;  // project code (Strings id)
  std::int16_t year = 0;
  std::uint8_t month = 0;
  std::int64_t cents = 0;
};

struct Ledger {
  Strings strings;
  std::vector<PostingKey> keys;
  std::vector<Line> lines;
  std::vector<Voucher> vouchers;  // in posting order
  std::vector<Lot> lots;
  std::vector<BudgetLine> budgets;
  long regularLines = 0;  // lines of the ordinary vouchers, without the year-end closing

  std::string document(const Catalog& catalog, const Voucher& voucher) const;
};

// Posts the vouchers of both companies for about `lines` movement lines and derives the rest.
// `progress` is called now and then with the lines posted so far.
Ledger buildLedger(const Catalog& catalog, Prng& random, long lines,
                   void (*progress)(long done, long total, void* context), void* context);

// The balances of one posting key per month slot (year * 13 + month - 1), in cents.
struct Movements {
  std::array<std::int64_t, kSlots> debits{};
  std::array<std::int64_t, kSlots> credits{};
};
std::vector<Movements> movementsByKey(const Ledger& ledger);

}  // namespace brnx6::demo
