// The demo company's master data: chart of accounts, reference dimensions, third parties,
// products, voucher types and withholding concepts of the two companies "01" and "02".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/demo/prng.h"

namespace brnx6::demo {

// Which dimensions a posting account's lines carry.
enum class Profile : std::uint8_t {
  None,          // cash, taxes, equity: no dimension
  Customer,      // receivables: the customer
  Supplier,      // payables and advances: the supplier
  Withholding,   // withholding taxes: the third party withheld
  Inventory,     // goods: product, group, subgroup, location
  Supply,        // supply materials: location, cost centre, project
  Sales,         // income: product and the selling branch's cost centre, area, department, section
  Cost,          // cost of sales: product and the selling branch's cost centre
  Expense,       // expenses: cost centre, area, department, branch, sometimes a project
  ExpenseParty,  // expenses charged by a third party (fees, rent): as Expense plus the party
  Asset,         // fixed assets and their depreciation: cost centre
};

struct Account {
  std::string code;
  std::string name;
  bool detail = false;  // "Detalle" (posting) rather than "Suma"
  bool debitNature = true;
  std::string pyg;  // class code of income and expense accounts
  Profile profile = Profile::None;
  std::string group;  // product group an income or cost account belongs to
};

struct Level {
  int number;
  int length;
  const char* name;
};
inline constexpr Level kLevels[] = {
    {1, 1, "Clase"}, {2, 2, "Grupo"}, {3, 4, "Cuenta"}, {4, 6, "Subcuenta"}, {5, 8, "Auxiliar"}};

struct Code {
  std::string code;
  std::string name;
};

struct CostCentre {
  std::string code;
  std::string name;
  std::string area;
  std::string dept;
  std::string branch;
  bool sales = false;  // a selling cost centre (income and cost of sales post to it)
};

struct Party {
  std::string id;  // tax number or identity card
  std::string name;
  std::string city;
  bool person = false;
};

struct Product {
  std::string code;
  std::string name;
  std::string group;
  std::string subgroup;
  std::string section;
  std::string location;
  std::int64_t price = 0;  // list price in cents
};

struct VoucherType {
  std::string code;
  std::string description;
  std::string prefix;  // printed before the number when not empty
  int digits = 6;
  bool monthly = false;  // numbered per month
};

struct Concept {
  std::string code;
  std::string name;
  int rateMilli = 0;  // rate in thousandths of a percent (2.5 % is 2500)
  std::int64_t minimumBase = 0;
  std::string account;
};

struct Company {
  std::string code;
  std::string name;
  std::string nit;
  std::string city;
  std::string address;
  std::string phone;
  int share = 0;  // per cent of the movement lines
  std::vector<Code> branches;
  std::vector<CostCentre> centres;
  std::vector<Code> areas;
  std::vector<Code> depts;
  std::vector<Code> projects;
  std::vector<std::string> groupsSold;  // product groups this company sells
  std::vector<int> customers;           // indexes into Catalog::parties
  std::vector<int> suppliers;
  std::vector<int> landlords;
  std::vector<int> advisers;
  std::vector<int> products;     // indexes into Catalog::products
  std::vector<Code> agreements;  // supply agreements
};

struct Catalog {
  std::vector<Account> accounts;  // ordered by code
  std::vector<Code> locations, groups, subgroups, sections;
  std::vector<Product> products;
  std::vector<Party> parties;
  std::vector<VoucherType> voucherTypes;
  std::vector<Concept> concepts;
  std::vector<Company> companies;

  int account(std::string_view code) const;  // index of an account; throws when unknown
  int retentionIndex(std::string_view code) const;
  int voucherType(std::string_view code) const;
};

// The master data for a company of about `lines` movement lines: the number of third parties
// grows with it, the rest is fixed.
Catalog buildCatalog(Prng& random, long lines);

// A text cut to `width` characters (not bytes) of UTF-8.
std::string cut(std::string_view text, std::size_t width);

}  // namespace brnx6::demo
