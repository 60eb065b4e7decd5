// Vouchers, movement lines, balances, budgets, supply lots and invoices of the demo company.
#include <algorithm>
#include <numeric>
#include <string>

#include "host/demo/tables.h"

namespace brnx6::demo {

namespace {

// Writes the ledger held in memory out through a TableWriter, finishing one table with begin, row
// and end before the next begins. writeLedger goes over the same vouchers several times, for
// headers, consecutive numbers, lines and sales invoices; these passes agree because ids,
// documents, dates and times are worked out anew from the voucher and its position, not stored.
// Voucher totals are summed from the lines, and the monthly balances come from movementsByKey, so
// a changed line carries through to both. The ledger and the catalog are only read, and the order
// of ledger.vouchers decides the voucher ids.
constexpr const char* kMonthNames[] = {"enero",     "febrero",   "marzo",  "abril",      "mayo",
                                       "junio",     "julio",     "agosto", "septiembre", "octubre",
                                       "noviembre", "diciembre", "cierre"};

// Pads with one zero, so 3 gives "03" and 13 stays "13"; month texts then sort in calendar order,
// with the closing month last.
std::string two(int n) {
  return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// The closing month 13 has no calendar date, so it is dated in December: year 2025, month 13, day
// 31 gives 20251231. The MES columns still say 13.
int dateOf(const Voucher& v) {
  return v.year * 10000 + std::min<int>(v.month, 12) * 100 + v.day;
}

// Keeps references, not copies, so the catalog and the ledger must outlive the object.
class Texts {
 public:
  Texts(const Catalog& c, const Ledger& l) : c_(c), l_(l) {}

  // The note decides what line.subject indexes: a product, a third party or, for Expense and
  // Payroll, an account. A line whose note and subject do not belong together gets the wrong name
  // or reads outside the vector.
  std::string detail(const Voucher& v, const Line& line, const std::string& document) const {
    // Built before the switch for whatever note the line has, so the month must be from 1 to 13
    // even where the text does not use it; 13 gives "cierre".
    const std::string month = std::string(kMonthNames[v.month - 1]) + " " + std::to_string(v.year);
    std::string text;
    switch (line.note) {
      case Note::Opening:
        text = "Saldos iniciales " + std::to_string(v.year);
        break;
      case Note::SaleIncome:
        text = "Venta " + product(line);
        break;
      case Note::SaleReturn:
        text = "Devolución " + product(line);
        break;
      case Note::SaleVat:
        text = "IVA generado factura " + document;
        break;
      case Note::SaleWithholding:
        text = "Retención practicada por " + party(line.subject);
        break;
      case Note::SaleCustomer:
        text = "Factura " + document + " " + party(line.subject);
        break;
      case Note::SaleCost:
        text = "Costo de venta " + product(line);
        break;
      case Note::SaleStock:
        text = "Salida de inventario " + product(line);
        break;
      case Note::Receipt:
        text = "Recaudo de " + party(line.subject);
        break;
      case Note::ReceiptCustomer:
        text = "Abono a cartera " + party(line.subject);
        break;
      case Note::Purchase:
        text = "Compra " + product(line);
        break;
      case Note::PurchaseVat:
        text = "IVA descontable compra " + document;
        break;
      case Note::PurchaseWithholding:
        // The text is the name of the withholding concept, so this note needs line.retention set;
        // its default of -1 would become a huge index.
        text = c_.concepts[static_cast<std::size_t>(line.retention)].name;
        break;
      case Note::PurchaseSupplier:
        text = "Cuenta por pagar " + party(line.subject);
        break;
      case Note::Payment:
        // A negative subject is a valid case here: the payment has no single payee and the text
        // names the month instead.
        text = line.subject >= 0 ? "Pago a " + party(line.subject) : "Pago de servicios " + month;
        break;
      case Note::PaymentSupplier:
        text = "Pago a proveedor " + party(line.subject);
        break;
      case Note::Expense:
        // The subject is an index into the accounts here, not into products or parties.
        text = c_.accounts[static_cast<std::size_t>(line.subject)].name + " " + month;
        break;
      case Note::ExpenseVat:
        text = "IVA descontable servicios " + document;
        break;
      case Note::ExpenseWithholding:
        text = "Retención servicios " + document;
        break;
      case Note::ExpensePayable:
        text = "Arrendamiento por pagar " + party(line.subject);
        break;
      case Note::Payroll:
        text = c_.accounts[static_cast<std::size_t>(line.subject)].name + " " + month;
        break;
      case Note::PayrollNet:
        text = "Nómina por pagar " + month;
        break;
      case Note::PayrollWithholding:
        text = "Retención en la fuente nómina " + month;
        break;
      case Note::PayrollSocial:
        text = "Prestaciones y aportes " + month;
        break;
      case Note::Depreciation:
        text = "Depreciación " + month;
        break;
      case Note::BankFees:
        text = "Gastos bancarios " + month;
        break;
      case Note::Interest:
        text = "Intereses " + month;
        break;
      case Note::Supply:
        text = "Suministro lote " + l_.lots[static_cast<std::size_t>(line.lot)].code;
        break;
      case Note::SupplySupplier:
        text = "Suministros por pagar " + party(line.subject);
        break;
      case Note::IncomeTax:
        text = "Provisión impuesto de renta " + std::to_string(v.year);
        break;
      case Note::Closing:
        text = "Cierre del ejercicio " + std::to_string(v.year);
        break;
      case Note::ClosingResult:
        text = "Resultado del ejercicio " + std::to_string(v.year);
        break;
      case Note::ProfitTransfer:
        // The transfer is posted in the year after the result was made: a voucher of 2026 speaks
        // of the result of 2025.
        text = "Traslado del resultado de " + std::to_string(v.year - 1);
        break;
    }
    // Names from the catalog can be of any length, so the limit is applied once here, to the
    // finished text; the voucher's own DETALLE uses the same 60.
    return cut(text, 60);
  }

  // Accepts the -1 that stands for no third party and gives an empty name, so callers need not
  // test the index first.
  std::string party(int index) const {
    return index < 0 ? std::string() : c_.parties[static_cast<std::size_t>(index)].name;
  }

 private:
  // Unlike party, this has no case for -1: the notes that call it must carry a product index.
  std::string product(const Line& line) const {
    return c_.products[static_cast<std::size_t>(line.subject)].name;
  }
  const Catalog& c_;
  const Ledger& l_;
};

// Pads the serial to nine digits: company "01" and serial 42 give "01-000000042". The min keeps
// the unsigned subtraction from wrapping when the serial has more than nine digits; it is then
// written whole, without zeros.
std::string voucherId(const Catalog& c, const Voucher& v, long serial) {
  std::string digits = std::to_string(serial);
  digits.insert(0, 9 - std::min<std::size_t>(9, digits.size()), '0');
  return c.companies[v.company].code + "-" + digits;
}

}  // namespace

// The posting time of a voucher: a working hour of its day, from its number. Worked out in 64 bits:
// the voucher numbers of a company of millions of lines would wrap an int and give times before
// midnight or minutes below zero.
Stamp stampOf(const Voucher& v) {
  // The remainder lies between 0 and 35999 seconds, so times run from 08:00:00 to 17:59:59. Number
  // 5 of type 2 gives 39595 + 1226 = 40821, remainder 4821, which is 09:20:21. The same voucher
  // gets the same time in MCP and in MCH.
  const std::int64_t spread =
      (std::int64_t{v.number} * 7919 + std::int64_t{v.type} * 613) % (10 * 3600);
  return {dateOf(v), 8 * 3600 + static_cast<int>(spread)};
}

// Of the counts returned, only balances is filled in here. The progress callback may be null; it
// is called only while the movement lines are written, with the context passed through untouched.
LedgerCounts writeLedger(TableWriter& out, const Catalog& c, const Ledger& ledger,
                         void (*progress)(long done, long total, void* context), void* context) {
  LedgerCounts counts;
  const Texts texts(c, ledger);
  // Includes the lines of the year-end closing, unlike ledger.regularLines, so that progress is
  // measured against what is really written.
  const long totalLines = static_cast<long>(ledger.lines.size());

  out.begin("MCP", {"COMPANIA", "MCPCNS", "ANO", "MES", "COMPROBANTE", "DOCUMENTO", "FECHACTABLE",
                    "REFERENCIA1", "REFERENCIA2", "DETALLE", "LOTE", "TOTALDEBITO", "TOTALCREDITO",
                    "NROASIENTOS", "USUARIO", "FECHA_MDF", "ESTADO"});
  // Numbers the vouchers in one sequence across the companies; it does not restart when the
  // company changes.
  long serial = 0;
  for (const Voucher& v : ledger.vouchers) {
    std::int64_t debit = 0, credit = 0;
    for (std::uint32_t i = v.firstLine; i < v.firstLine + v.lineCount; ++i) {
      (ledger.lines[i].debit ? debit : credit) += ledger.lines[i].cents;
    }
    const VoucherType& type = c.voucherTypes[v.type];
    const std::string document = ledger.document(c, v);
    const std::string detail = cut(
        type.description + " " + document + (v.party >= 0 ? " " + texts.party(v.party) : ""), 60);
    // The shortfall is taken from the stored credit total only: credit lines of 500000 cents with
    // a shortfall of 100 are saved as 499900, while the lines in MCH keep the full amount. Values
    // match the columns of begin by position.
    out.row({c.companies[v.company].code, voucherId(c, v, ++serial), std::to_string(v.year),
             two(v.month), type.code, document, Ymd{dateOf(v)}, type.code + "-" + document,
             v.party >= 0 ? c.parties[static_cast<std::size_t>(v.party)].id : "", detail,
             "LT" + std::to_string(v.year) + two(v.month), Cents{debit},
             Cents{credit - v.headerShortfall}, static_cast<int>(v.lineCount), "ADMIN", stampOf(v),
             "C"});
  }
  out.end();

  out.begin("CBTN", {"COMPANIA", "COMPROBANTE", "ANO", "CONSECUTIVO", "DOCUMENTO", "USUARIO",
                     "FECHA", "ESTADO"});
  for (const Voucher& v : ledger.vouchers) {
    const VoucherType& type = c.voucherTypes[v.type];
    // ANO holds the period in which the numbering runs: "202503" for a voucher type numbered by
    // month, "2025" for one numbered by year.
    out.row({c.companies[v.company].code, type.code,
             std::to_string(v.year) + (type.monthly ? two(v.month) : ""), v.number,
             ledger.document(c, v), "ADMIN", Ymd{dateOf(v)}, "U"});
  }
  out.end();

  out.begin("MCH", {"COMPANIA",
                    "ANO",
                    "MES",
                    "UBICACION",
                    "MCPCNS",
                    "COMPROBANTE",
                    "DOCUMENTO",
                    "NROASIENTO",
                    "FECHACTABLE",
                    "CUENTA",
                    "IDTERCERO",
                    "DETALLE",
                    "VALOR",
                    "CANTIDAD",
                    "TIPO",
                    "MONEDA",
                    "TASA",
                    "VALORBASE",
                    "PORCENTAJE",
                    "CPTORETEN",
                    "REFERENCIA2",
                    "REFERENCIA1",
                    "CCOSTO",
                    "AREA",
                    "DPTO",
                    "GRUPO",
                    "SUBGRUPO",
                    "PRODUCTO",
                    "SECCION",
                    "SUCURSAL",
                    "N_CHEQUE",
                    "USUARIO",
                    "FECHA_MDF",
                    "PROGRAMA",
                    "PROYECTO",
                    "DIA",
                    "IDMANUAL",
                    "MNJ_CONVENIO",
                    "CONVENIO",
                    "CPTCONVENIO",
                    "LOTE_SUMINISTRO",
                    "INDCPTORET",
                    "ANO_CAUS",
                    "MES_CAUS"});
  // Must start again from zero: this pass visits the vouchers in the same order as the MCP pass,
  // and that alone gives each line the MCPCNS of its header. Skipping or reordering vouchers in
  // one of the two loops would attach lines to the wrong voucher.
  serial = 0;
  long written = 0;
  // Reused for every line, so a writer has to take the text before row returns. Sixteen characters
  // hold the ten digits a 32-bit number can reach.
  char number[16];
  for (const Voucher& v : ledger.vouchers) {
    const std::string company = c.companies[v.company].code;
    const std::string id = voucherId(c, v, ++serial);
    const std::string year = std::to_string(v.year), month = two(v.month);
    const VoucherType& type = c.voucherTypes[v.type];
    const std::string document = ledger.document(c, v);
    const std::string reference = type.code + "-" + document;
    // Taken from the same date as FECHACTABLE, so the two columns cannot differ.
    const std::string day = two(dateOf(v) % 100);
    // Voucher number 12 of type "CE" gives "CH40012"; other types have no cheque. The lines below
    // decide which of them shows it.
    const std::string cheque = type.code == "CE" ? "CH" + std::to_string(40000 + v.number) : "";
    const Stamp stamp = stampOf(v);
    for (std::uint32_t i = 0; i < v.lineCount; ++i) {
      const Line& line = ledger.lines[v.firstLine + i];
      const PostingKey& key = ledger.keys[line.key];
      const Account& account = c.accounts[key.account];
      // Follows the line's posting key to the text of a dimension. Strings keeps the empty text as
      // id 0, so a dimension left unset is written blank.
      const auto dim = [&](Dim d) -> const std::string& { return ledger.strings.text(key.dim[d]); };
      std::snprintf(number, sizeof number, "%04u", i + 1);
      const bool supply = line.lot >= 0;
      // Null when the line has no lot; the row below reads it only where supply is true. The
      // retention pointer follows the same rule with held.
      const Lot* lot = supply ? &ledger.lots[static_cast<std::size_t>(line.lot)] : nullptr;
      const bool held = line.retention >= 0;
      const Concept* retention =
          held ? &c.concepts[static_cast<std::size_t>(line.retention)] : nullptr;
      // rfind with position 0 is a prefix test: only accounts whose code begins with 1110 match.
      // Together with the credit side this puts the cheque number on the line where money leaves
      // the bank, not on its counterpart.
      const bool bank = account.code.rfind("1110", 0) == 0 && !line.debit;
      // The order must follow the column list above exactly. REFERENCIA2, which repeats the third
      // party, comes before REFERENCIA1 here, the reverse of MCP. The rate is kept in thousandths,
      // so a rateMilli of 2500 is written as 2.5.
      out.row({company,
               year,
               month,
               dim(UBICACION),
               id,
               type.code,
               document,
               number,
               Ymd{dateOf(v)},
               account.code,
               dim(IDTERCERO),
               texts.detail(v, line, document),
               Cents{line.cents},
               line.quantity,
               line.debit ? "DB" : "CR",
               "COP",
               1.0,
               Cents{line.base},
               held ? retention->rateMilli / 1000.0 : 0.0,
               held ? retention->code : "",
               dim(IDTERCERO),
               reference,
               dim(CCOSTO),
               dim(AREA),
               dim(DPTO),
               dim(GRUPO),
               dim(SUBGRUPO),
               dim(PRODUCTO),
               dim(SECCION),
               dim(SUCURSAL),
               bank ? cheque : "",
               "ADMIN",
               stamp,
               "CONTABILIDAD",
               dim(PROYECTO),
               day,
               v.month == 13 ? "A" : "M",
               supply ? "F" : "",
               supply ? c.companies[lot->company].agreements[lot->agreement].code : "",
               supply ? cut(c.companies[lot->company].agreements[lot->agreement].name, 30) : "",
               supply ? lot->code : "",
               held ? "S" : "",
               year,
               month});
      // The increment comes first in the condition, so lines are counted even without a callback.
      // Calls come at 50000, 100000 and so on; a shorter ledger makes none.
      if (++written % 50000 == 0 && progress) progress(written, totalLines, context);
    }
  }
  out.end();

  // Balances: every combination from its first movement to the closing of the last year, each
  // month opening with the closing balance of the month before.
  const std::vector<Movements> byKey = movementsByKey(ledger);
  // Positions are sorted instead of the keys themselves, because lines and byKey refer to a key by
  // its position in ledger.keys.
  std::vector<std::uint32_t> order(ledger.keys.size());
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const PostingKey& x = ledger.keys[a];
    const PostingKey& y = ledger.keys[b];
    if (x.company != y.company) return x.company < y.company;
    if (x.account != y.account) return x.account < y.account;
    for (int d = 0; d < kDims; ++d) {
      // Dimensions are compared by their text, so the order of the rows does not depend on how the
      // ids were handed out.
      const std::string& p = ledger.strings.text(x.dim[static_cast<std::size_t>(d)]);
      const std::string& q = ledger.strings.text(y.dim[static_cast<std::size_t>(d)]);
      if (p != q) return p < q;
    }
    // Equal keys must compare as not less, or std::sort would have no valid ordering to work with.
    return false;
  });
  out.begin("SAC", {"COMPANIA", "SACCNS", "ANO", "MES", "UBICACION", "CUENTA", "IDTERCERO",
                    "CCOSTO", "AREA", "DPTO", "GRUPO", "SUBGRUPO", "PRODUCTO", "SECCION",
                    "SUCURSAL", "PROYECTO", "SALDOINICIAL", "DEBITOS", "CREDITOS"});
  for (std::uint32_t k : order) {
    const PostingKey& key = ledger.keys[k];
    const Movements& m = byKey[k];
    // A key without any amount ends with first equal to kSlots and gets no row at all.
    std::size_t first = 0;
    while (first < kSlots && m.debits[first] == 0 && m.credits[first] == 0) ++first;
    const auto dim = [&](Dim d) -> const std::string& { return ledger.strings.text(key.dim[d]); };
    const std::string& company = c.companies[key.company].code;
    const std::string& account = c.accounts[key.account].code;
    std::int64_t balance = 0;
    // Slots count thirteen months to a year: slot 12 is month 13 of 2025 and slot 13 is month 01
    // of 2026. A key first used in March 2025 starts at slot 2 and gets 24 rows, months without
    // movement included.
    for (std::size_t s = first; s < kSlots; ++s) {
      const std::string year = std::to_string(kFirstYear + static_cast<int>(s / 13));
      const std::string month = two(static_cast<int>(s % 13) + 1);
      // SACCNS is the running count of balance rows over all companies, so its last value is also
      // the count returned.
      out.row({company, std::to_string(++counts.balances), year, month, dim(UBICACION), account,
               dim(IDTERCERO), dim(CCOSTO), dim(AREA), dim(DPTO), dim(GRUPO), dim(SUBGRUPO),
               dim(PRODUCTO), dim(SECCION), dim(SUCURSAL), dim(PROYECTO), Cents{balance},
               Cents{m.debits[s]}, Cents{m.credits[s]}});
      // Added only after the row is written, since SALDOINICIAL is the balance before the month.
      // Debits of 1000 and credits of 300 make the next month open with 700; accounts with more
      // credits than debits carry a negative balance.
      balance += m.debits[s] - m.credits[s];
    }
  }
  out.end();

  // BudgetLine::budget indexes this table, so the order must stay that of its codes 0, 1 and 2.
  constexpr const char* kBudgets[][2] = {{"PPTO", "Presupuesto general 2025-2026"},
                                         {"PPTOREV", "Presupuesto revisado 2026"},
                                         {"PPTOGR", "Presupuesto por grupos y proyectos 2025"}};
  out.begin("PGGR", {"COMPANIA", "PRESUPUESTO", "NOMBRE", "ESTADO"});
  for (const Company& co : c.companies) {
    // Each company gets all the budget headers, whether or not it has lines in them.
    for (const auto& b : kBudgets) out.row({co.code, b[0], b[1], "A"});
  }
  out.end();
  out.begin("PGMD", {"COMPANIA", "PRESUPUESTO", "CNSPGMR", "ANO", "MES", "CNSPGMD", "VALOR",
                     "CCOSTO", "PROYECTO", "USUARIO", "PYG", "CUENTA"});
  serial = 0;
  for (const BudgetLine& b : ledger.budgets) {
    const Account& account = c.accounts[b.account];
    const std::string& company = c.companies[b.company].code;
    // CNSPGMR is the same for all months, centres and projects of an account in a budget; the
    // serial in CNSPGMD is what tells the rows apart.
    out.row({company, kBudgets[b.budget][0],
             std::string(kBudgets[b.budget][0]) + "-" + company + "-" + account.code,
             std::to_string(b.year), two(b.month), std::to_string(++serial), Cents{b.cents},
             ledger.strings.text(b.centre), ledger.strings.text(b.project), "ADMIN", account.pyg,
             account.code});
  }
  out.end();

  out.begin("MLC", {"COMPANIA", "CONVENIO", "LOTE_SUMINISTRO", "ANO", "MES", "CORTE", "DESCRIPCION",
                    "FECHA"});
  for (const Lot& lot : ledger.lots) {
    // A lot without a period is left out of this table only; if it is invoiced, it still appears
    // in FCT below.
    if (!lot.hasPeriod) continue;
    const Company& co = c.companies[lot.company];
    out.row({co.code, co.agreements[lot.agreement].code, lot.code, std::to_string(lot.year),
             two(lot.month), two(lot.cut), "Lote " + lot.code, Ymd{lot.invoiceDay}});
  }
  out.end();

  // Invoices: the supply lots invoiced (the retention names the lot) and the sales invoices,
  // whose retention is blank.
  out.begin("FCT", {"COMPANIA", "N_FACTURA", "FECHA", "IDTERCERO", "CONCEPTO", "VALOR", "ESTADO"});
  // Shared by the two loops over the lots, so the numbers go on without a gap: with 12 lots
  // invoiced, FS10001 to FS10012 are theirs and the extra invoice is FS10013.
  long invoice = 0;
  for (const Lot& lot : ledger.lots) {
    if (!lot.invoiced) continue;
    out.row({c.companies[lot.company].code, "FS" + std::to_string(10000 + ++invoice),
             Ymd{lot.invoiceDay}, c.parties[static_cast<std::size_t>(lot.supplier)].id, lot.code,
             Cents{lot.cents}, "A"});
  }
  // The first lot invoiced is invoiced a second time (a delivery billed apart), so that the supply
  // report meets a lot with two invoices; it shows the first by number. No draw of the company's
  // random numbers goes into it, so the rest of the company stays as it was.
  for (const Lot& lot : ledger.lots) {
    if (!lot.invoiced) continue;
    // A tenth of the lot in whole cents, the remainder dropped: 12345 cents give 1234.
    out.row({c.companies[lot.company].code, "FS" + std::to_string(10000 + ++invoice),
             Ymd{lot.invoiceDay}, c.parties[static_cast<std::size_t>(lot.supplier)].id, lot.code,
             Cents{lot.cents / 10}, "A"});
    break;
  }
  for (const Voucher& v : ledger.vouchers) {
    if (c.voucherTypes[v.type].code != "FV") continue;
    std::int64_t total = 0;
    for (std::uint32_t i = v.firstLine; i < v.firstLine + v.lineCount; ++i) {
      // Only the customer's lines make up the invoice total; the voucher's other lines, such as
      // income, VAT or cost, are the other side of it or not billed at all.
      if (ledger.lines[i].note == Note::SaleCustomer) total += ledger.lines[i].cents;
    }
    // The invoice number is the voucher's document, the same text as in MCP and MCH. A sales
    // voucher must have a third party, as the index is used without a test for -1.
    out.row({c.companies[v.company].code, ledger.document(c, v), Ymd{dateOf(v)},
             c.parties[static_cast<std::size_t>(v.party)].id, "", Cents{total}, "A"});
  }
  out.end();
  return counts;
}

}  // namespace brnx6::demo
