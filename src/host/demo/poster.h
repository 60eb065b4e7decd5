// Posting vouchers for the demo company: the open voucher, its lines and their posting keys, and
// the numbering of each month's vouchers in date order.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/demo/catalog.h"
#include "host/demo/ledger.h"
#include "host/demo/prng.h"

namespace brnx6::demo {

// Mixes the company, the account and each dimension in order, so the same code in two different
// dimensions gives different hashes. The product is taken before the xor. The last shift folds
// high bits into the low ones, which matter most when a table picks its bucket.
struct KeyHash {
  std::size_t operator()(const PostingKey& k) const {
    std::uint64_t h = k.company * 1000003ull + k.account;
    for (std::uint32_t d : k.dim) h = h * 0x100000001B3ull ^ d;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

// Where a line lands besides its account: the things its dimensions are taken from.
struct Context {
  // Null pointers and a negative party mean "not given": keyOf then leaves those dimensions unset.
  // Nothing here is owned, and location is a view, so its text must outlive the call that reads
  // it.
  const CostCentre* centre = nullptr;
  const Product* product = nullptr;
  int party = -1;
  const Code* project = nullptr;
  std::string_view location;
};

// Adding half the divisor before the division rounds halves up for amounts from zero: 1050 cents
// at 19 give 19950 + 50 = 20000, so 200 cents.
inline std::int64_t percentOf(std::int64_t cents, int percent) {
  return (cents * percent + 50) / 100;
}
// The rate is in thousandths of a percent: 2500 is 2.5 %, and 100000 cents then give 2500.
inline std::int64_t rateOf(std::int64_t cents, int rateMilli) {
  return (cents * rateMilli + 50000) / 100000;
}

// month must be 1 to 12, as it indexes the table directly. Century years are leap years only when
// divisible by 400: February has 29 days in 2000 and 28 in 1900.
inline int daysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

// Call setCompany first, then open, add and close for each voucher, and endMonth once the month's
// vouchers are closed. Lines go to the ledger at once; vouchers wait in month_ for their number.
// The catalog, generator and ledger are borrowed and must outlive the poster.
class Poster {
 public:
  Poster(const Catalog& catalog, Prng& random, Ledger& ledger)
      : catalog_(catalog), random_(random), ledger_(ledger) {}

  // An amount of whole pesos between lo and hi, spread evenly over the orders of magnitude.
  std::int64_t pesos(std::int64_t lo, std::int64_t hi) {
    // Counts how often lo can double within hi; lo must be above zero or the loop would not end.
    // From 10 to 100 it passes 20, 40 and 80, so steps is 3.
    std::int64_t from = lo;
    int steps = 0;
    while (from * 2 <= hi) {
      from *= 2;
      ++steps;
    }
    // Each doubling band is equally likely. With 10 to 100, a shift of 3 gives low 80 and high
    // 100, cut from 160 by hi. The result is turned into cents.
    const std::int64_t low = lo << random_.below(static_cast<std::uint64_t>(steps) + 1);
    const std::int64_t high = std::min(hi, low * 2);
    return random_.between(low, high) * 100;
  }

  void open(int company, std::string_view type, int year, int month, int day) {
    Voucher v;
    v.company = static_cast<std::uint8_t>(company);
    v.type = static_cast<std::uint8_t>(catalog_.voucherType(type));
    v.year = static_cast<std::int16_t>(year);
    v.month = static_cast<std::uint8_t>(month);
    v.day = static_cast<std::uint8_t>(day);
    // The voucher owns the ledger lines from here to its close, so vouchers cannot be interleaved.
    v.firstLine = static_cast<std::uint32_t>(ledger_.lines.size());
    current_ = v;
  }

  // Changes made through this must come before close, which stores a copy.
  Voucher& current() { return current_; }

  // Adds a line to the open voucher; returns it for the withholding fields.
  Line& add(std::string_view account, const Context& ctx, std::int64_t cents, bool debit, Note note,
            int subject = -1) {
    const int index = catalog_.account(account);
    Line line;
    line.key = keyOf(index, ctx);
    line.cents = cents;
    line.debit = debit;
    line.note = note;
    line.subject = subject;
    ledger_.lines.push_back(line);
    // The reference points into a vector that may move when it grows, so use it before the next
    // add.
    return ledger_.lines.back();
  }

  // Closes the open voucher: its lines must balance. Empty vouchers are dropped.
  void close() {
    // Debits count as plus and credits as minus, in whole cents, so the comparison is exact: 11900
    // against 10000 and 1900 leaves 0.
    std::int64_t balance = 0;
    for (std::size_t i = current_.firstLine; i < ledger_.lines.size(); ++i) {
      const Line& l = ledger_.lines[i];
      balance += l.debit ? l.cents : -l.cents;
    }
    if (balance != 0) throw std::logic_error("a demo voucher does not balance");
    current_.lineCount = static_cast<std::uint32_t>(ledger_.lines.size() - current_.firstLine);
    if (current_.lineCount > 0) month_.push_back(current_);
  }

  // Numbers the vouchers of the month in date order and hands them to the ledger.
  void endMonth() {
    // A stable sort keeps vouchers of the same day in the order they were closed, so the numbering
    // is repeatable.
    std::stable_sort(month_.begin(), month_.end(),
                     [](const Voucher& a, const Voucher& b) { return a.day < b.day; });
    for (Voucher& v : month_) {
      const bool monthly = catalog_.voucherTypes[v.type].monthly;
      // Company, type and period sit in separate bits of one key. March 2024 gives 202403 for a
      // monthly type, which restarts each month; other types use 0 and run on.
      const std::uint64_t counter =
          (static_cast<std::uint64_t>(v.company) << 40) |
          (static_cast<std::uint64_t>(v.type) << 32) |
          (monthly ? static_cast<std::uint64_t>(v.year * 100 + v.month) : 0);
      // A new counter starts at zero, so the first number is 1. Counters outlive the month: end
      // months in date order to keep running numbers in that order too.
      v.number = ++numbers_[counter];
      ledger_.vouchers.push_back(v);
    }
    month_.clear();
  }

  // Returns the position of the key in ledger_.keys. The account's profile decides which
  // dimensions count, so contexts that differ only in the others share one key.
  std::uint32_t keyOf(int account, const Context& ctx) {
    PostingKey key;
    key.company = static_cast<std::uint8_t>(company_);
    key.account = static_cast<std::uint16_t>(account);
    const Account& a = catalog_.accounts[static_cast<std::size_t>(account)];
    auto set = [&](Dim d, const std::string& code) { key.dim[d] = ledger_.strings.id(code); };
    auto party = [&] {
      if (ctx.party >= 0) set(IDTERCERO, catalog_.parties[static_cast<std::size_t>(ctx.party)].id);
    };
    auto centre = [&](bool full) {
      if (!ctx.centre) return;
      set(CCOSTO, ctx.centre->code);
      if (full) {
        set(AREA, ctx.centre->area);
        set(DPTO, ctx.centre->dept);
      }
      set(SUCURSAL, ctx.centre->branch);
    };
    auto product = [&] {
      if (!ctx.product) return;
      set(PRODUCTO, ctx.product->code);
      set(GRUPO, ctx.product->group);
      set(SUBGRUPO, ctx.product->subgroup);
    };
    switch (a.profile) {
      case Profile::None:
        break;
      case Profile::Customer:
      case Profile::Supplier:
      case Profile::Withholding:
        party();
        break;
      case Profile::Inventory:
        product();
        if (ctx.product) set(UBICACION, ctx.product->location);
        break;
      case Profile::Supply:
        set(UBICACION, std::string(ctx.location));
        centre(false);
        if (ctx.project) set(PROYECTO, ctx.project->code);
        break;
      case Profile::Sales:
        product();
        if (ctx.product) set(SECCION, ctx.product->section);
        centre(true);
        break;
      case Profile::Cost:
        product();
        centre(false);
        break;
      // Takes the party and then everything a plain expense takes.
      case Profile::ExpenseParty:
        party();
        [[fallthrough]];
      case Profile::Expense:
        centre(true);
        if (ctx.project) set(PROYECTO, ctx.project->code);
        break;
      case Profile::Asset:
        if (ctx.centre) set(CCOSTO, ctx.centre->code);
        break;
    }
    // The size before the append is the index the new key will get. index_ and ledger_.keys must
    // therefore grow together.
    auto [it, added] = index_.try_emplace(key, static_cast<std::uint32_t>(ledger_.keys.size()));
    if (added) ledger_.keys.push_back(key);
    return it->second;
  }

  // Posting keys take their company from here, not from open, so call it before adding lines.
  void setCompany(int company) { company_ = company; }

 private:
  const Catalog& catalog_;
  Prng& random_;
  Ledger& ledger_;
  int company_ = 0;
  Voucher current_;
  std::vector<Voucher> month_;
  std::unordered_map<PostingKey, std::uint32_t, KeyHash> index_;
  std::unordered_map<std::uint64_t, int> numbers_;
};

}  // namespace brnx6::demo
