/*
 * Simulates the business of each company and records it as vouchers and lines in a Ledger.
 * buildLedger gives each company a CompanyBooks, posts the openings, goes through the months with
 * the companies taking turns, closes each year in month 13 and derives the budgets last.
 * CompanyBooks posts through one shared Poster, as open, add, then close, and keeps open invoices,
 * stock values, VAT and rent for later methods to settle. All draws come from one Prng, so
 * changing their order or number changes what is generated after them. Amounts are in cents.
 */
#include "host/demo/ledger.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "host/demo/poster.h"

namespace brnx6::demo {

// Gives equal texts the same number. The size of texts_ before the insert is the candidate id, and
// the text is appended only when it was new, so ids and positions stay in step. An empty text is 0
// and is not stored.
std::uint32_t Strings::id(const std::string& text) {
  if (text.empty()) return 0;
  auto [it, added] = ids_.try_emplace(text, static_cast<std::uint32_t>(texts_.size()));
  if (added) texts_.push_back(text);
  return it->second;
}

// The number is padded with zeros to the type's width but not cut when it is longer: with six
// digits, 42 gives 000042 and 1234567 stays whole.
std::string Ledger::document(const Catalog& catalog, const Voucher& voucher) const {
  const VoucherType& type = catalog.voucherTypes[voucher.type];
  std::string digits = std::to_string(voucher.number);
  if (static_cast<int>(digits.size()) < type.digits) {
    digits.insert(0, static_cast<std::size_t>(type.digits) - digits.size(), '0');
  }
  return type.prefix + digits;
}

namespace {

// Seasonal weight of each month: busier towards the end of the year.
constexpr int kSeason[12] = {80, 85, 95, 95, 100, 100, 100, 105, 100, 105, 115, 140};

// An open item: cents is what is still owed, and it shrinks with part payments and returns. party
// is an index into Catalog::parties.
struct Invoice {
  int party;
  int number;
  std::int64_t cents;
};

// One company's two years of business.
class CompanyBooks {
 public:
  // scale_ is a percentage that follows the size of the run: lines / 200, kept between 25 and
  // 50000, and 30 per cent of that for a company with a share below 50. For 20000 lines a large
  // company gets 100, so scaled() leaves amounts as they are, and a small one gets 30.
  CompanyBooks(const Catalog& catalog, Prng& random, Ledger& ledger, Poster& poster, int company,
               long lines)
      : c_(catalog),
        r_(random),
        ledger_(ledger),
        p_(poster),
        index_(company),
        co_(catalog.companies[static_cast<std::size_t>(company)]),
        scale_((co_.share >= 50 ? 100 : 30) * std::max(25L, std::min(50000L, lines / 200)) / 100) {
    // The lists hold pointers into the catalogue, which must outlive the books unchanged. Both
    // kinds of centre are needed, because later methods take offices_.front() and index both lists
    // without testing for empty ones.
    for (const CostCentre& centre : co_.centres) {
      (centre.sales ? selling_ : offices_).push_back(&centre);
    }
    // Indexed by the product's position in the catalogue, not in the company's own list. It holds
    // the value in cents, not units.
    stock_.assign(c_.products.size(), 0);
  }

  // Posts the opening balances as one voucher. The two lambdas sum each side as they post, so that
  // equity can take up the difference.
  void opening() {
    p_.open(index_, "SI", kFirstYear, 1, 1);
    Context none;
    std::int64_t debits = 0;
    auto debit = [&](std::string_view account, const Context& ctx, std::int64_t cents) {
      p_.add(account, ctx, cents, true, Note::Opening);
      debits += cents;
    };
    // scaled() works in pesos; the factor 100 turns the result into cents.
    debit("11100501", none, scaled(850000000) * 100);
    debit("11050501", none, scaled(5000000) * 100);
    for (int product : co_.products) {
      Context ctx;
      ctx.product = &c_.products[static_cast<std::size_t>(product)];
      const std::int64_t value = ctx.product->price * r_.between(8, 20);
      stock_[static_cast<std::size_t>(product)] = value;
      debit("14350501", ctx, value);
    }
    Context office;
    office.centre = offices_.front();
    debit("15240501", office, scaled(120000000) * 100);
    debit("15280501", office, scaled(180000000) * 100);
    std::int64_t credits = 0;
    auto credit = [&](std::string_view account, const Context& ctx, std::int64_t cents) {
      p_.add(account, ctx, cents, false, Note::Opening);
      credits += cents;
    };
    credit("21051001", none, scaled(300000000) * 100);
    // Up to five suppliers start with an open payable. Each is also put in payables_, so payment()
    // can settle it from the first month on.
    for (std::size_t i = 0; i < co_.suppliers.size() && i < 5; ++i) {
      Context ctx;
      ctx.party = co_.suppliers[i];
      const std::int64_t cents = p_.pesos(scaled(2000000), scaled(20000000));
      payables_.push_back({ctx.party, 0, cents});
      credit("22050501", ctx, cents);
    }
    credit("15921501", office, scaled(24000000) * 100);
    credit("15922001", office, scaled(60000000) * 100);
    credit("33050501", none, scaled(50000000) * 100);
    // Must come last: it balances the voucher whatever was drawn for stock and suppliers. Leaving
    // those two out, at scale 100 the debits are 1155 million pesos and the credits 434 million,
    // so 721 million goes here.
    credit("31050501", none, debits - credits);
    // The lines name several suppliers, so the voucher itself ends with -1, which is no index into
    // the parties.
    p_.current().party = -1;
    p_.close();
    p_.endMonth();
  }

  // Posts one month of ordinary business of about `target` lines.
  void month(int year, int month, long target) {
    // The fixed vouchers of the month count towards the target too, so the loop below only fills
    // what they leave.
    const std::size_t start = ledger_.lines.size();
    payroll(year, month);
    depreciation(year, month);
    rent(year, month);
    utilities(year, month);
    bankCharges(year, month);
    // Needs closing() of the previous year to have run, as that is what sets profit_.
    if (year > kFirstYear && month == 1) profitTransfer(year);
    // at least a few ordinary vouchers, however small the company
    for (int n = 0; n < 4 || static_cast<long>(ledger_.lines.size() - start) < target; ++n) {
      // Out of 100 draws about 27 are sales, 31 receipts, 13 purchases, 14 payments, 8 services, 4
      // fees and 3 supplies. Some turn into another kind when there is nothing to work on: a
      // receipt without open invoices becomes a sale, and a payment without open payables a
      // purchase.
      const int choice = static_cast<int>(r_.below(100));
      if (choice < 27)
        sale(year, month);
      else if (choice < 58)
        receipt(year, month);
      else if (choice < 71)
        purchase(year, month);
      else if (choice < 85)
        payment(year, month);
      else if (choice < 93)
        service(year, month);
      else if (choice < 97)
        fees(year, month);
      else
        supply(year, month);
    }
    // Runs after the ordinary business of the month, so the VAT totals include all of its sales
    // and purchases.
    if (month % 2 == 0) vatReturn(year, month);
    p_.endMonth();
    if (month == 12) {
      // Comes after everything else in December because it reads the year's result back from the
      // posted vouchers.
      incomeTax(year);
      p_.endMonth();
    }
  }

  // The year-end closing in month 13: every income and expense balance of the year is cancelled
  // against the result of the year.
  void closing(int year, const std::vector<Movements>& byKey) {
    p_.open(index_, "CC", year, 13, 31);
    // Each year takes 13 slots in Movements: twelve months, then the closing. The first year
    // starts at slot 0 and the second at 13.
    const int slot0 = (year - kFirstYear) * 13;
    std::int64_t result = 0;  // debits minus credits of the closing lines so far
    for (std::uint32_t k = 0; k < ledger_.keys.size(); ++k) {
      const PostingKey& key = ledger_.keys[k];
      // This test must stay ahead of the access to byKey: result lines posted for another company
      // may have added keys after byKey was built, and those lie beyond its end.
      if (key.company != index_) continue;
      const Account& a = c_.accounts[key.account];
      // Accounts of classes 1 to 3 carry their balances into the next year and are not closed.
      if (a.code[0] < '4') continue;
      std::int64_t balance = 0;
      for (std::size_t s = static_cast<std::size_t>(slot0);
           s < static_cast<std::size_t>(slot0) + 12; ++s) {
        balance += byKey[k].debits[s] - byKey[k].credits[s];
      }
      if (balance == 0) continue;
      Line line;
      line.key = k;
      // The closing line takes the side opposite to the balance. Income of 1000 has balance -1000
      // and is debited 1000; an expense of 300 is credited 300. result ends at 700, and the profit
      // line credits those 700, so both sides come to 1000.
      line.cents = balance > 0 ? balance : -balance;
      line.debit = balance < 0;
      line.note = Note::Closing;
      // Pushed directly with the existing key, so the line cancels exactly the same combination of
      // account and dimensions, and keys does not grow while the loop runs over it.
      ledger_.lines.push_back(line);
      result -= balance;
    }
    Context none;
    // A profit is credited to one account and a loss debited to another; a result of exactly zero
    // needs neither line.
    if (result > 0) p_.add("36050501", none, result, false, Note::ClosingResult);
    if (result < 0) p_.add("36100501", none, -result, true, Note::ClosingResult);
    p_.close();
    p_.endMonth();
    profit_[year - kFirstYear] = result;
  }

 private:
  // Fixed costs and opening balances grow with the size of the company.
  std::int64_t scaled(std::int64_t pesos) const { return pesos * scale_ / 100; }
  int day(int year, int month) { return static_cast<int>(r_.between(1, daysIn(year, month))); }
  const CostCentre* anySelling() { return selling_[r_.below(selling_.size())]; }
  const CostCentre* anyOffice() { return offices_[r_.below(offices_.size())]; }
  int anyOf(const std::vector<int>& list) { return list[r_.skewed(list.size())]; }
  // Returns a pointer into the catalogue, or null for no project. The empty test comes first, so a
  // company without projects uses up no draw here.
  const Code* maybeProject(int perMille) {
    if (co_.projects.empty() || !r_.chance(perMille)) return nullptr;
    return &co_.projects[r_.below(co_.projects.size())];
  }

  // A sale of one to four products to one customer, with VAT, the customer's withholdings when
  // it is a withholding agent, and the cost of what was sold.
  void sale(int year, int month) {
    p_.open(index_, "FV", year, month, day(year, month));
    Context ctx;
    ctx.centre = anySelling();
    ctx.party = anyOf(co_.customers);
    p_.current().party = ctx.party;
    const int items = static_cast<int>(r_.between(1, 4));
    std::int64_t base = 0;
    for (int i = 0; i < items; ++i) {
      const int product = anyOf(co_.products);
      // A copy, so that the product stays on the income, cost and stock lines and does not reach
      // the VAT and customer lines posted from ctx.
      Context item = ctx;
      item.product = &c_.products[static_cast<std::size_t>(product)];
      // Products below 100,000 pesos sell up to 12 at a time, dearer ones up to 4.
      const int quantity = static_cast<int>(r_.between(1, item.product->price < 10000000 ? 12 : 4));
      // The last factor is a discount of up to ten per cent. Three units at 5,000,000 cents and 95
      // per cent give 14,250,000.
      const std::int64_t amount = item.product->price * quantity * r_.between(90, 100) / 100;
      base += amount;
      p_.add(incomeAccount(*item.product), item, amount, false, Note::SaleIncome, product)
          .quantity = quantity;
      // Cost is 60 to 78 per cent of the amount sold. It is debited as cost and credited to stock
      // in equal amounts, so this pair balances by itself, and stock_ follows the inventory
      // account.
      const std::int64_t cost = amount * r_.between(60, 78) / 100;
      p_.add(costAccount(*item.product), item, cost, true, Note::SaleCost, product).quantity =
          quantity;
      p_.add("14350501", item, cost, false, Note::SaleStock, product).quantity = quantity;
      stock_[static_cast<std::size_t>(product)] -= cost;
    }
    const std::int64_t vat = percentOf(base, 19);
    p_.add("24080501", ctx, vat, false, Note::SaleVat);
    vatGenerated_ += vat;
    std::int64_t receivable = base + vat;
    // Derived from the party's index rather than drawn, so a given customer either withholds on
    // all its invoices or on none.
    const bool agent = ctx.party % 3 == 0;
    if (agent) {
      const Concept& rv = c_.concepts[static_cast<std::size_t>(c_.retentionIndex("RV25"))];
      if (base >= rv.minimumBase / 10) {
        const std::int64_t held = rateOf(base, rv.rateMilli);
        // What the customer withholds is debited here and taken off the receivable, which keeps
        // the voucher balanced. The returned Line is completed before the next add, as everywhere
        // in this class.
        Line& l = p_.add(rv.account, ctx, held, true, Note::SaleWithholding, ctx.party);
        l.retention = static_cast<std::int16_t>(c_.retentionIndex("RV25"));
        l.base = base;
        receivable -= held;
      }
      const Concept& iv = c_.concepts[static_cast<std::size_t>(c_.retentionIndex("RV15"))];
      const std::int64_t heldVat = rateOf(vat, iv.rateMilli);
      Line& l = p_.add(iv.account, ctx, heldVat, true, Note::SaleWithholding, ctx.party);
      l.retention = static_cast<std::int16_t>(c_.retentionIndex("RV15"));
      // This withholding is calculated on the VAT, not on the sale, and has no minimum base.
      l.base = vat;
      receivable -= heldVat;
    }
    p_.add("13050501", ctx, receivable, true, Note::SaleCustomer, ctx.party);
    p_.close();
    // Appended at the back, so the front of the list holds the oldest invoices, which is what
    // receipt() relies on.
    receivables_.push_back({ctx.party, -1, receivable});
    invoices_.push_back(static_cast<int>(ledger_.vouchers.size()));
  }

  // Goods sent back by a customer: the sale and its VAT are reversed against what it owes.
  void salesReturn(int year, int month) {
    if (receivables_.empty()) return sale(year, month);
    Invoice& inv = receivables_[r_.below(receivables_.size())];
    p_.open(index_, "NC", year, month, day(year, month));
    Context ctx;
    ctx.centre = anySelling();
    ctx.party = inv.party;
    const int product = anyOf(co_.products);
    ctx.product = &c_.products[static_cast<std::size_t>(product)];
    // Dividing by 119 strips the 19 per cent VAT, and the factor 10 instead of 100 keeps a tenth.
    // An open balance of 11,900,000 allows a base of at most 1,000,000, or 1,190,000 with VAT, so
    // a return takes no more than about a tenth of the invoice.
    const std::int64_t base = std::min(inv.cents * 10 / 119, ctx.product->price);
    const std::int64_t vat = percentOf(base, 19);
    p_.current().party = inv.party;
    p_.add("41750501", ctx, base, true, Note::SaleReturn, product).quantity = 1;
    p_.add("24080501", ctx, vat, true, Note::SaleVat);
    p_.add("13050501", ctx, base + vat, false, Note::ReceiptCustomer, inv.party);
    p_.close();
    // Lowers the VAT that the next vatReturn() declares, matching the debit above.
    vatGenerated_ -= vat;
    inv.cents -= base + vat;
  }

  // A customer pays one of its oldest invoices, in full or in part.
  void receipt(int year, int month) {
    if (receivables_.empty()) return sale(year, month);
    // About 6 per cent of the receipts become returns instead. The decision falls before a voucher
    // is opened, since salesReturn opens its own.
    if (r_.chance(60)) return salesReturn(year, month);
    // Picks among the first 20 entries only; with erase keeping the order, these are the oldest.
    const std::size_t i = r_.below(std::min<std::size_t>(receivables_.size(), 20));
    Invoice& inv = receivables_[i];
    // 85 per cent pay in full, the others half. The half is rounded down, so 1001 cents leave 501
    // open for a later receipt.
    const std::int64_t paid = r_.chance(850) ? inv.cents : inv.cents / 2;
    p_.open(index_, "CI", year, month, day(year, month));
    Context ctx;
    ctx.party = inv.party;
    p_.current().party = inv.party;
    p_.add(r_.chance(900) ? "11100501" : "11100502", ctx, paid, true, Note::Receipt, inv.party);
    p_.add("13050501", ctx, paid, false, Note::ReceiptCustomer, inv.party);
    p_.close();
    inv.cents -= paid;
    // inv refers into the vector, so nothing may use it after this erase.
    if (inv.cents == 0) receivables_.erase(receivables_.begin() + static_cast<long>(i));
  }

  // Goods bought for stock, the product with least stock first, with VAT and withholdings.
  void purchase(int year, int month) {
    p_.open(index_, "FC", year, month, day(year, month));
    Context ctx;
    ctx.party = anyOf(co_.suppliers);
    p_.current().party = ctx.party;
    std::int64_t base = 0;
    const int items = static_cast<int>(r_.between(1, 3));
    for (int i = 0; i < items; ++i) {
      int product = anyOf(co_.products);
      // Takes the lowest stock value of three draws, not of all the products. This steers
      // purchases towards what has sold without making the choice predictable.
      for (int k = 0; k < 2; ++k) {
        const int other = anyOf(co_.products);
        if (stock_[static_cast<std::size_t>(other)] < stock_[static_cast<std::size_t>(product)]) {
          product = other;
        }
      }
      Context item = ctx;
      item.product = &c_.products[static_cast<std::size_t>(product)];
      const int quantity = static_cast<int>(r_.between(2, 12));
      // Bought at 55 to 70 per cent of the list price. The full amount enters stock_, without VAT,
      // as it does the inventory account.
      const std::int64_t amount = item.product->price * quantity * r_.between(55, 70) / 100;
      base += amount;
      stock_[static_cast<std::size_t>(product)] += amount;
      p_.add("14350501", item, amount, true, Note::Purchase, product).quantity = quantity;
    }
    const std::int64_t vat = percentOf(base, 19);
    p_.add("24081001", ctx, vat, true, Note::PurchaseVat);
    vatDeductible_ += vat;
    std::int64_t payable = base + vat;
    // withhold() posts its own credit line and returns the amount, or returns 0 and posts nothing,
    // so the payable is always what remains to balance the debits.
    payable -= withhold("RC25", ctx, base);
    payable -= withhold("RI97", ctx, base);
    p_.add("22050501", ctx, payable, false, Note::PurchaseSupplier, ctx.party);
    p_.close();
    payables_.push_back({ctx.party, 0, payable});
  }

  // A supplier is paid by bank transfer or cheque.
  void payment(int year, int month) {
    if (payables_.empty()) return purchase(year, month);
    const std::size_t i = r_.below(std::min<std::size_t>(payables_.size(), 12));
    // A copy, not a reference, because the entry is erased before its values are used. Payables
    // are settled in full, so nothing has to stay in the list.
    const Invoice inv = payables_[i];
    payables_.erase(payables_.begin() + static_cast<long>(i));
    p_.open(index_, "CE", year, month, day(year, month));
    Context ctx;
    ctx.party = inv.party;
    p_.current().party = inv.party;
    p_.add("22050501", ctx, inv.cents, true, Note::PaymentSupplier, inv.party);
    p_.add("11100501", ctx, inv.cents, false, Note::Payment, inv.party);
    p_.close();
  }

  // A service (freight, stationery, publicity) bought and paid at once, with VAT and the
  // service withholding.
  void service(int year, int month) {
    static constexpr const char* kAccounts[] = {"51355001", "51953001", "52355001", "52356001",
                                                "51353501"};
    const char* account = kAccounts[r_.below(5)];
    p_.open(index_, "CE", year, month, day(year, month));
    Context ctx;
    // The second character of the account tells selling expenses (52) from administrative ones
    // (51), and the cost centre has to match.
    ctx.centre = account[1] == '2' ? anySelling() : anyOffice();
    ctx.party = anyOf(co_.suppliers);
    ctx.project = maybeProject(250);
    p_.current().party = ctx.party;
    const std::int64_t base = p_.pesos(scaled(150000), scaled(6000000));
    p_.add(account, ctx, base, true, Note::Expense, c_.account(account));
    const std::int64_t vat = percentOf(base, 19);
    p_.add("24081001", ctx, vat, true, Note::ExpenseVat);
    vatDeductible_ += vat;
    // The call posts the withholding line as well as returning its amount. Base plus VAT is
    // debited; the withholding and this net amount are the two credits.
    std::int64_t net = base + vat - withhold("RS04", ctx, base);
    p_.add("11100501", ctx, net, false, Note::Payment, ctx.party);
    p_.close();
  }

  // Legal or financial advice billed by an adviser, withheld at 10 or 11 per cent.
  void fees(int year, int month) {
    p_.open(index_, "CE", year, month, day(year, month));
    Context ctx;
    ctx.centre = offices_.front();
    ctx.party = anyOf(co_.advisers);
    p_.current().party = ctx.party;
    const char* account = r_.chance(500) ? "51102501" : "51103001";
    const std::int64_t base = p_.pesos(scaled(800000), scaled(9000000));
    p_.add(account, ctx, base, true, Note::Expense, c_.account(account));
    // No VAT is posted here. The concept depends on whether the adviser is a person or a firm.
    std::int64_t net =
        base - withhold(c_.parties[static_cast<std::size_t>(ctx.party)].person ? "RH10" : "RH11",
                        ctx, base);
    p_.add("11100501", ctx, net, false, Note::Payment, ctx.party);
    p_.close();
  }

  // Materials received under a supply agreement: one lot per line, owed to the supplier.
  void supply(int year, int month) {
    // Decided before open(), so that service() can start its own voucher.
    if (co_.agreements.empty()) return service(year, month);
    p_.open(index_, "SU", year, month, day(year, month));
    Context ctx;
    ctx.party = anyOf(co_.suppliers);
    p_.current().party = ctx.party;
    const int agreement = static_cast<int>(r_.below(co_.agreements.size()));
    std::int64_t total = 0;
    const int count = static_cast<int>(r_.between(1, 3));
    for (int i = 0; i < count; ++i) {
      Lot lot;
      lot.company = static_cast<std::uint8_t>(index_);
      lot.agreement = static_cast<std::uint8_t>(agreement);
      lot.year = year;
      lot.month = month;
      lot.cut = p_.current().day <= 15 ? 1 : 2;
      lot.supplier = ctx.party;
      // Adding 100001 and dropping the first character pads the number to five digits: with 41
      // lots stored, 100042 becomes 00042. The count runs on across companies and years.
      lot.code = "L" + co_.code + "-" + std::to_string(year) + "-" +
                 std::to_string(100001 + ledger_.lots.size()).substr(1);
      lot.cents = p_.pesos(scaled(300000), scaled(8000000));
      lot.invoiced = r_.chance(700);
      lot.hasPeriod = r_.chance(900);
      // A date as year, month and day in one number. The day is held at 28 so that it exists in
      // every month: a voucher of the 10th gives the 15th, one of the 26th gives the 28th.
      lot.invoiceDay = year * 10000 + month * 100 + std::min<int>(28, p_.current().day + 5);
      Context item;
      item.location = c_.locations[r_.below(c_.locations.size())].code;
      item.centre = anyOffice();
      item.project = maybeProject(300);
      Line& l = p_.add("14550501", item, lot.cents, true, Note::Supply);
      // The size is the index the lot is about to get, so this must run before the push_back
      // below.
      l.lot = static_cast<std::int32_t>(ledger_.lots.size());
      total += lot.cents;
      ledger_.lots.push_back(std::move(lot));
    }
    p_.add("22050501", ctx, total, false, Note::SupplySupplier, ctx.party);
    p_.close();
    payables_.push_back({ctx.party, 0, total});
  }

  // The month's payroll: salaries per cost centre, transport allowance, severance provision and
  // social security, the payroll withholding and the net owed to the staff.
  void payroll(int year, int month) {
    // Salary, transport and commission less tax form the net pay. Severance and contributions are
    // costs on top, each with an equal liability, so debits and credits match without a balancing
    // line.
    p_.open(index_, "NM", year, month, daysIn(year, month));
    std::int64_t net = 0, withheld = 0, social = 0;
    for (const CostCentre& centre : co_.centres) {
      Context ctx;
      ctx.centre = &centre;
      const bool sales = centre.sales || centre.area == "COM";
      // The centre's position in the list sets its pay, and the second factor both converts to
      // cents and raises it by 9 per cent a year. At scale 100 the third centre in the second year
      // gets 2,900,000 * 109 = 316,100,000 cents, plus a random part of up to 200,000 pesos.
      const std::int64_t salary =
          scaled(2400000 + static_cast<std::int64_t>(&centre - co_.centres.data()) * 250000) *
              (100 + (year - kFirstYear) * 9) +
          r_.between(0, scaled(200000)) * 100;
      p_.add(sales ? "52050601" : "51050601", ctx, salary, true, Note::Payroll,
             c_.account(sales ? "52050601" : "51050601"));
      const std::int64_t transport = scaled(160000) * 100;
      p_.add("51052701", ctx, transport, true, Note::Payroll, c_.account("51052701"));
      const std::int64_t severance = percentOf(salary, 8);
      p_.add("51053001", ctx, severance, true, Note::Payroll, c_.account("51053001"));
      const std::int64_t contributions = percentOf(salary, 21);
      p_.add("51056801", ctx, contributions, true, Note::Payroll, c_.account("51056801"));
      // Commissions are paid in the last month of each quarter, and only in the sales centres.
      if (sales && month % 3 == 0) {
        const std::int64_t commission = percentOf(salary, 12);
        p_.add("52051801", ctx, commission, true, Note::Payroll, c_.account("52051801"));
        net += commission;
      }
      const std::int64_t tax = percentOf(salary, 2);
      withheld += tax;
      net += salary + transport - tax;
      social += contributions;
      Context none;
      p_.add("25100501", none, severance, false, Note::PayrollSocial);
    }
    Context none;
    Line& held = p_.add("23650501", none, withheld, false, Note::PayrollWithholding);
    held.retention = static_cast<std::int16_t>(c_.retentionIndex("RL02"));
    // The tax is 2 per cent of the salary, so 50 times the tax gives back the base. Change both
    // together.
    held.base = withheld * 50;
    p_.add("23700501", none, social, false, Note::PayrollSocial);
    p_.add("25050501", none, net, false, Note::PayrollNet);
    p_.close();

    // paid on the same day: the staff, social security and the payroll withholding
    p_.open(index_, "CE", year, month, daysIn(year, month));
    p_.add("25050501", none, net, true, Note::PayrollNet);
    p_.add("23700501", none, social, true, Note::PayrollSocial);
    p_.add("23650501", none, withheld, true, Note::PayrollWithholding);
    p_.add("11100501", none, net + social + withheld, false, Note::Payment);
    p_.close();
  }

  // Every two months the VAT of the period is declared and paid: generated less deductible.
  void vatReturn(int year, int month) {
    // When there is nothing to pay, both totals are kept and count in the return two months later.
    // Otherwise 500 generated and 300 deductible clear both accounts, pay 200 from the bank and
    // start again at zero.
    if (vatGenerated_ <= vatDeductible_) return;
    p_.open(index_, "CE", year, month, daysIn(year, month));
    Context none;
    p_.add("24080501", none, vatGenerated_, true, Note::SaleVat);
    p_.add("24081001", none, vatDeductible_, false, Note::PurchaseVat);
    p_.add("11100501", none, vatGenerated_ - vatDeductible_, false, Note::Payment);
    p_.close();
    vatGenerated_ = vatDeductible_ = 0;
  }

  // Fixed amounts without any draw, charged to the first office centre. The office equipment
  // opened at 120 million pesos, which over 120 months is 1 million a month at scale 100. The
  // credits add to the accumulated depreciation that opening() started.
  void depreciation(int year, int month) {
    p_.open(index_, "NC", year, month, daysIn(year, month));
    Context ctx;
    ctx.centre = offices_.front();
    const std::int64_t office = scaled(1000000) * 100, computers = scaled(2500000) * 100;
    // straight line over ten and five years of the opening cost
    p_.add("51601501", ctx, office, true, Note::Depreciation);
    p_.add("15921501", ctx, office, false, Note::Depreciation);
    p_.add("51602001", ctx, computers, true, Note::Depreciation);
    p_.add("15922001", ctx, computers, false, Note::Depreciation);
    p_.close();
  }

  // Each branch's rent is owed to its landlord, withheld at 3.5 per cent.
  void rent(int year, int month) {
    // Branch and landlord are paired by position, and the loop stops at the shorter list.
    for (std::size_t b = 0; b < co_.branches.size() && b < co_.landlords.size(); ++b) {
      p_.open(index_, "NC", year, month, 1);
      Context ctx;
      // The first cost centre found in the branch bears the whole rent.
      for (const CostCentre& centre : co_.centres) {
        if (centre.branch == co_.branches[b].code) {
          ctx.centre = &centre;
          break;
        }
      }
      ctx.party = co_.landlords[b];
      p_.current().party = ctx.party;
      // Each further branch is 800,000 pesos cheaper: 3.5, 2.7 and 1.9 million at scale 100. The
      // amount stays positive for up to five branches.
      const std::int64_t base = scaled(3500000 - static_cast<std::int64_t>(b) * 800000) * 100;
      p_.add("51201001", ctx, base, true, Note::Expense, c_.account("51201001"));
      const std::int64_t owed = base - withhold("RA35", ctx, base);
      p_.add("23352501", ctx, owed, false, Note::ExpensePayable, ctx.party);
      p_.close();
      // Kept until utilities() pays it.
      payablesRent_ += owed;
    }
  }

  // Water, power and telephone of each branch, paid from the bank.
  void utilities(int year, int month) {
    p_.open(index_, "CE", year, month, static_cast<int>(r_.between(10, 20)));
    std::int64_t total = 0;
    for (const Code& branch : co_.branches) {
      Context ctx;
      for (const CostCentre& centre : co_.centres) {
        if (centre.branch == branch.code) {
          ctx.centre = &centre;
          break;
        }
      }
      for (const char* account : {"51352501", "51353001"}) {
        const std::int64_t cents = p_.pesos(scaled(150000), scaled(900000));
        p_.add(account, ctx, cents, true, Note::Expense, c_.account(account));
        total += cents;
      }
    }
    // the rent owed since last month is paid with the utilities
    if (payablesRent_ > 0) {
      Context ctx;
      ctx.party = co_.landlords.front();
      p_.add("23352501", ctx, payablesRent_, true, Note::PaymentSupplier, ctx.party);
      total += payablesRent_;
      payablesRent_ = 0;
    }
    Context none;
    p_.add("11100501", none, total, false, Note::Payment);
    p_.close();
  }

  // Two balanced pairs in one voucher: fees and loan interest leave the main bank account, while
  // interest earned goes into the second one.
  void bankCharges(int year, int month) {
    p_.open(index_, "NC", year, month, daysIn(year, month));
    Context none;
    const std::int64_t fees = p_.pesos(scaled(80000), scaled(600000));
    const std::int64_t interest = scaled(2400000) * 100;
    const std::int64_t earned = p_.pesos(scaled(100000), scaled(1500000));
    p_.add("53050501", none, fees, true, Note::BankFees);
    p_.add("53052001", none, interest, true, Note::Interest);
    p_.add("11100502", none, earned, true, Note::Interest);
    p_.add("42100501", none, earned, false, Note::Interest);
    p_.add("11100501", none, fees + interest, false, Note::BankFees);
    p_.close();
  }

  // The income tax of the year, provisioned in December on the year's result so far.
  void incomeTax(int year) {
    // Adds up credits less debits of the income and expense accounts, so a profit is positive. A
    // voucher's lines lie next to each other, which is why a start and a count are enough to find
    // them.
    std::int64_t result = 0;
    for (const Voucher& v : ledger_.vouchers) {
      if (v.company != index_ || v.year != year) continue;
      for (std::uint32_t i = v.firstLine; i < v.firstLine + v.lineCount; ++i) {
        const Line& l = ledger_.lines[i];
        if (c_.accounts[ledger_.keys[l.key].account].code[0] >= '4') {
          result += l.debit ? -l.cents : l.cents;
        }
      }
    }
    // A loss or a zero result is not taxed, and no voucher is opened.
    if (result <= 0) return;
    p_.open(index_, "NC", year, 12, 31);
    Context none;
    const std::int64_t tax = percentOf(result, 35);
    // This account is of class 5, so closing() picks the tax up as an expense: a result of 1000 is
    // taxed 350 and closes at 650.
    p_.add("54050501", none, tax, true, Note::IncomeTax);
    p_.add("24040501", none, tax, false, Note::IncomeTax);
    p_.close();
  }

  // The result of last year moves to the accumulated results in January.
  void profitTransfer(int year) {
    // Not valid for the first year, which has no earlier entry; month() sees to that.
    const std::int64_t result = profit_[year - 1 - kFirstYear];
    if (result == 0) return;
    p_.open(index_, "NC", year, 1, 2);
    Context none;
    if (result > 0) {
      // Each branch empties the account that closing() filled, 36050501 after a profit or 36100501
      // after a loss, so that they start the new year at zero.
      p_.add("36050501", none, result, true, Note::ProfitTransfer);
      p_.add("37050501", none, result, false, Note::ProfitTransfer);
    } else {
      p_.add("37050501", none, -result, true, Note::ProfitTransfer);
      p_.add("36100501", none, -result, false, Note::ProfitTransfer);
    }
    p_.close();
  }

  // Posts a credit for tax withheld from a supplier and returns the amount, which the caller must
  // take off what it owes or pays. Below a tenth of the concept's minimum base it posts nothing
  // and returns 0. At a rate of 2500, that is 2.5 per cent, a base of 1,000,000 withholds 25,000.
  std::int64_t withhold(std::string_view code, const Context& ctx, std::int64_t base) {
    const int index = c_.retentionIndex(code);
    const Concept& retention = c_.concepts[static_cast<std::size_t>(index)];
    if (base < retention.minimumBase / 10) return 0;
    const std::int64_t held = rateOf(base, retention.rateMilli);
    if (held == 0) return 0;
    Line& l = p_.add(retention.account, ctx, held, false, Note::PurchaseWithholding, ctx.party);
    l.retention = static_cast<std::int16_t>(index);
    l.base = base;
    return held;
  }

  // Takes the first account in code order whose profile and group fit. The pointer leads into the
  // catalogue's string and lasts as long as the catalogue. Every product group that is sold needs
  // such an account, and one for its cost, or the run ends with an exception.
  const char* incomeAccount(const Product& product) const {
    for (const Account& a : c_.accounts) {
      if (a.profile == Profile::Sales && a.group == product.group) return a.code.c_str();
    }
    throw std::logic_error("no income account for " + product.group);
  }
  const char* costAccount(const Product& product) const {
    for (const Account& a : c_.accounts) {
      if (a.profile == Profile::Cost && a.group == product.group) return a.code.c_str();
    }
    throw std::logic_error("no cost account for " + product.group);
  }

  const Catalog& c_;
  Prng& r_;
  Ledger& ledger_;
  Poster& p_;
  int index_;
  // Must stay declared before scale_, since members are initialised in this order and scale_ reads
  // the share from co_.
  const Company& co_;
  int scale_;
  std::vector<const CostCentre*> selling_, offices_;
  std::vector<std::int64_t> stock_;
  std::vector<Invoice> receivables_, payables_;
  std::vector<int> invoices_;
  std::int64_t payablesRent_ = 0;
  std::int64_t vatGenerated_ = 0, vatDeductible_ = 0;
  std::int64_t profit_[kYears] = {};
};

// "PPTOGR", the budget of the first year by account group (the summary accounts of two digits)
// and project: what each group did per project and month plus 5 %, in whole thousands, and a
// line of the closing month 13 for the year-end adjustments, a twelfth of the year. It draws no
// random numbers, so the rest of the company is the same with or without it.
void groupBudget(const Catalog& catalog, Ledger& ledger, const std::vector<Movements>& byKey) {
  // Maps each two-digit code to its index in the catalogue, since budget lines refer to accounts
  // by index.
  std::map<std::string, std::uint16_t> groups;
  for (std::size_t a = 0; a < catalog.accounts.size(); ++a) {
    if (catalog.accounts[a].code.size() == 2) {
      groups[catalog.accounts[a].code] = static_cast<std::uint16_t>(a);
    }
  }
  std::map<std::tuple<std::uint8_t, std::uint16_t, std::uint32_t>, std::array<std::int64_t, 12>>
      cells;
  for (std::uint32_t k = 0; k < ledger.keys.size(); ++k) {
    const PostingKey& key = ledger.keys[k];
    const std::string& code = catalog.accounts[key.account].code;
    if (code[0] < '4') continue;
    const auto group = groups.find(code.substr(0, 2));
    if (group == groups.end()) continue;
    // Accounts, cost centres and parties of the same group and project fall into one cell. The
    // ordered map also fixes the order in which the budget lines come out.
    auto& months = cells[{key.company, group->second, key.dim[PROYECTO]}];
    // The first twelve slots are the months of the first year.
    for (std::size_t m = 0; m < 12; ++m) months[m] += byKey[k].debits[m] - byKey[k].credits[m];
  }
  for (const auto& [cell, months] : cells) {
    const auto& [company, account, project] = cell;
    std::int64_t year = 0;
    for (std::size_t m = 0; m < 12; ++m) {
      // Adds 5 per cent, then drops everything below 100,000 cents: 1,234,567 becomes 1,296,295
      // and then 1,200,000. Income is negative here and is also rounded towards zero.
      const std::int64_t value = months[m] * 105 / 100 / 100000 * 100000;
      if (value == 0) continue;
      year += value;
      ledger.budgets.push_back(
          {company, 2, account, 0, project, kFirstYear, static_cast<std::uint8_t>(m + 1), value});
    }
    // Based on the rounded months, not on the actual amounts: twelve months of 1,200,000 give a
    // closing line of 1,200,000.
    const std::int64_t closing = year / 12 / 100000 * 100000;
    if (closing != 0) {
      ledger.budgets.push_back({company, 2, account, 0, project, kFirstYear, 13, closing});
    }
  }
}

// Budgets of both years from what each income and expense account did per cost centre and
// month, a little off as budgets are: "PPTO" for both years, "PPTOREV" a revision of 2026.
void budget(const Catalog& catalog, Prng& random, Ledger& ledger,
            const std::vector<Movements>& byKey) {
  struct Cell {
    std::uint8_t company;
    std::uint16_t account;
    std::uint32_t centre;
    std::array<std::int64_t, kSlots> balance{};
    // Leaves the balance out, so a cell with empty amounts can be used to search for the filled
    // one.
    bool operator<(const Cell& o) const {
      return std::tie(company, account, centre) < std::tie(o.company, o.account, o.centre);
    }
  };
  std::vector<Cell> cells;
  for (std::uint32_t k = 0; k < ledger.keys.size(); ++k) {
    const PostingKey& key = ledger.keys[k];
    if (catalog.accounts[key.account].code[0] < '4') continue;
    Cell cell{key.company, key.account, key.dim[CCOSTO], {}};
    // Keeps cells sorted by inserting at the position found. Keys that differ only in other
    // dimensions, such as the party or product, add up in the same cell.
    auto it = std::lower_bound(cells.begin(), cells.end(), cell);
    if (it == cells.end() || it->company != cell.company || it->account != cell.account ||
        it->centre != cell.centre) {
      it = cells.insert(it, cell);
    }
    for (int s = 0; s < kSlots; ++s) {
      if (s % 13 == 12) continue;  // the closing month has no budget
      it->balance[static_cast<std::size_t>(s)] += byKey[k].debits[static_cast<std::size_t>(s)] -
                                                  byKey[k].credits[static_cast<std::size_t>(s)];
    }
  }
  for (int budget = 0; budget < 2; ++budget) {
    for (const Cell& cell : cells) {
      // Starting at the budget's own number gives budget 0 both years and budget 1, the revision,
      // only the second.
      for (int y = budget; y < kYears; ++y) {
        for (int m = 1; m <= 12; ++m) {
          const std::int64_t actual = cell.balance[static_cast<std::size_t>(y * 13 + m - 1)];
          if (actual == 0) continue;
          // From 88 to 112 per cent, or 93 to 117 for the revision. At 93 per cent, 5,000,000
          // gives 4,650,000 and is cut to 4,600,000. Months without movement are skipped above,
          // before the draw.
          const std::int64_t factor = random.between(88, 112) + budget * 5;
          std::int64_t value = actual * factor / 100;
          value = value / 100000 * 100000;  // whole thousands of pesos
          if (value == 0) continue;
          ledger.budgets.push_back({cell.company, static_cast<std::uint8_t>(budget), cell.account,
                                    cell.centre, 0, static_cast<std::int16_t>(kFirstYear + y),
                                    static_cast<std::uint8_t>(m), value});
        }
      }
    }
  }
  groupBudget(catalog, ledger, byKey);
}

}  // namespace

// Totals debits and credits per posting key and slot. The result is a snapshot: keys and lines
// added later are not in it, so it has to be built again after further posting.
std::vector<Movements> movementsByKey(const Ledger& ledger) {
  std::vector<Movements> byKey(ledger.keys.size());
  for (const Voucher& v : ledger.vouchers) {
    // January of the first year is slot 0, its closing month 13 is slot 12, and January of the
    // next year is slot 13.
    const std::size_t slot = static_cast<std::size_t>((v.year - kFirstYear) * 13 + v.month - 1);
    for (std::uint32_t i = v.firstLine; i < v.firstLine + v.lineCount; ++i) {
      const Line& l = ledger.lines[i];
      (l.debit ? byKey[l.key].debits : byKey[l.key].credits)[slot] += l.cents;
    }
  }
  return byKey;
}

Ledger buildLedger(const Catalog& catalog, Prng& random, long lines,
                   void (*progress)(long done, long total, void* context), void* context) {
  Ledger ledger;
  // Room for an eighth more than asked, as closings and openings come on top. lines must not be
  // negative because of the cast; generateDemo checks that.
  ledger.lines.reserve(static_cast<std::size_t>(lines) + static_cast<std::size_t>(lines) / 8);
  Poster poster(catalog, random, ledger);
  std::vector<CompanyBooks> books;
  for (std::size_t c = 0; c < catalog.companies.size(); ++c) {
    poster.setCompany(static_cast<int>(c));
    // The books may move when the vector grows. That does no harm, as their pointers lead into the
    // catalogue and not into themselves.
    books.emplace_back(catalog, random, ledger, poster, static_cast<int>(c), lines);
    books.back().opening();
  }
  long closingLines = 0;
  int weights = 0;
  for (int y = 0; y < kYears; ++y) {
    // The sum of all monthly weights, with the second year 8 per cent busier, so that the monthly
    // targets below add up to about the lines requested.
    for (int m = 0; m < 12; ++m) weights += kSeason[m] * (100 + 8 * y);
  }
  for (int y = 0; y < kYears; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (std::size_t c = 0; c < books.size(); ++c) {
        poster.setCompany(static_cast<int>(c));
        // Over two years the weights sum to 1220 * 208 = 253,760. With 20000 lines, a company with
        // a share of 60 gets 12000 * 80 * 100 / 253,760, or 378 lines, in its first January.
        const long target =
            static_cast<long>(static_cast<double>(lines) * catalog.companies[c].share / 100.0 *
                              kSeason[m - 1] * (100 + 8 * y) / weights);
        books[c].month(kFirstYear + y, m, target);
      }
      if (progress) progress(static_cast<long>(ledger.lines.size()), lines, context);
    }
    // Taken once all companies have finished December, including the income tax, and before any
    // closing line exists.
    const std::vector<Movements> byKey = movementsByKey(ledger);
    const std::size_t before = ledger.lines.size();
    for (std::size_t c = 0; c < books.size(); ++c) {
      poster.setCompany(static_cast<int>(c));
      books[c].closing(kFirstYear + y, byKey);
    }
    closingLines += static_cast<long>(ledger.lines.size() - before);
  }
  // Closing lines are left out of this count, which covers the openings and the ordinary months.
  ledger.regularLines = static_cast<long>(ledger.lines.size()) - closingLines;
  // A few vouchers were saved with a credit total that does not match their lines.
  for (std::size_t c = 0; c < catalog.companies.size(); ++c) {
    for (int y = 0; y < kYears; ++y) {
      int seen = 0;
      for (Voucher& v : ledger.vouchers) {
        if (v.company != c || v.year != kFirstYear + y || v.month == 13) continue;
        if (catalog.voucherTypes[v.type].code != "CE") continue;
        // Hits the 7th, 407th, 807th and so on of the CE vouchers, counted anew for each company
        // and year. The 7th is short by 10,000,000 cents and the 407th by 15,000,000. Only this
        // header field is set; the lines stay as posted.
        if (++seen % 400 == 7) v.headerShortfall = (seen % 3 + 1) * 5000000;
      }
    }
  }
  // Runs last so that its draws cannot affect the vouchers, and with fresh totals, because the
  // earlier ones stop before the last closing.
  budget(catalog, random, ledger, movementsByKey(ledger));
  return ledger;
}

}  // namespace brnx6::demo
