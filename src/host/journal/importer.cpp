/*
 * Turns a text journal of named accounts into a company's database with numbered accounts. The
 * names are first gathered into a tree, which is then coded; after that each posting becomes a
 * line, closing lines are added if asked for, and vouchers, movements and monthly balances are
 * written from that one list. Codes exist only once the tree is complete, so the order of these
 * steps is fixed. The file that maps names to codes gets its final name last, when the database is
 * finished.
 */
#include "host/journal/importer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "host/demo/generator.h"
#include "host/demo/tables.h"
#include "host/demo/writer.h"
#include "host/journal/journal.h"
#include "runtime/text.h"

namespace brnx6::journal {

namespace {

namespace fs = std::filesystem;
using demo::Cents;
using demo::Value;
using demo::Ymd;

// Total length of a code at each level, built up by numberChildren() to match. The size of this
// list is also the greatest depth of an account name, and kLevelNames runs parallel to it.
constexpr std::array<int, 5> kLengths = {1, 2, 4, 6, 8};
constexpr const char* kLevelNames[] = {"Clase", "Grupo", "Cuenta", "Subcuenta", "Auxiliar"};
constexpr const char* kResultName = "Resultados del ejercicio";

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string two(int n) {
  return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

std::string cut(std::string_view s, std::size_t chars) {
  return std::string(utf8Prefix(s, chars));
}

// Keys are in lower case because account() looks up the lowered first segment of a name. Classes
// given in the options replace or extend these.
std::map<std::string, int> defaultClasses() {
  return {{"assets", 1},    {"asset", 1},   {"activo", 1},  {"activos", 1},  {"liabilities", 2},
          {"liability", 2}, {"pasivo", 2},  {"pasivos", 2}, {"equity", 3},   {"patrimonio", 3},
          {"capital", 3},   {"income", 4},  {"revenue", 4}, {"revenues", 4}, {"ingresos", 4},
          {"expenses", 5},  {"expense", 5}, {"gastos", 5},  {"costs", 6},    {"cost", 6},
          {"costos", 6}};
}

// An account of the chart being built from the names.
struct Node {
  std::string name;  // its segment
  std::string code;
  int level = 0;  // 1 to 5
  bool posted = false;
  // Held by pointer, so a Node keeps its address while others are added; the importer stores raw
  // pointers from its first pass.
  std::map<std::string, std::unique_ptr<Node>> children;  // by segment, in order
  Node* detail = nullptr;  // the account its postings go to: itself, or the one beneath it
};

// Builds the tree of accounts and gives it codes. The order of use is account() for each name,
// number(), then each(); a name added after number() has no code.
class Chart {
 public:
  explicit Chart(std::map<std::string, int> classes) : classes_(std::move(classes)) {}

  // The account of a posting's name, made with the accounts above it.
  Node& account(const std::string& name, const std::string& file, int line) {
    // Splits at the colons: "Assets:Bank:Main" gives three segments. Two colons together, or one
    // at either end, make an empty segment and are refused.
    std::vector<std::string> segments;
    std::size_t from = 0;
    while (true) {
      const std::size_t colon = name.find(':', from);
      std::string segment = name.substr(from, colon == std::string::npos ? colon : colon - from);
      if (segment.empty())
        throw JournalError(file + ":" + std::to_string(line) + ": the account \"" + name +
                           "\" has an empty name");
      segments.push_back(std::move(segment));
      if (colon == std::string::npos) break;
      from = colon + 1;
    }
    if (segments.size() > kLengths.size()) {
      throw JournalError(file + ":" + std::to_string(line) + ": the account \"" + name +
                         "\" is deeper than the five levels of the chart");
    }
    const auto digit = classes_.find(lower(segments[0]));
    if (digit == classes_.end()) {
      throw JournalError(file + ":" + std::to_string(line) + ": the top account \"" + segments[0] +
                         "\" has no class: give --class " + segments[0] + "=DIGIT (1 to 9)");
    }
    // One class holds one top account, since the digit is its whole code. Names are compared
    // exactly here, although the class was found in lower case, so "Assets" and "assets" in one
    // journal clash. For a new digit, operator[] leaves a null that is filled through the
    // reference.
    Node*& top = classes_by_digit_[digit->second];
    if (top == nullptr) {
      auto node = std::make_unique<Node>();
      node->name = segments[0];
      node->code = std::to_string(digit->second);
      node->level = 1;
      top = node.get();
      tops_.push_back(std::move(node));
    } else if (top->name != segments[0]) {
      throw JournalError(file + ":" + std::to_string(line) + ": the top accounts \"" + top->name +
                         "\" and \"" + segments[0] + "\" are both class " + top->code);
    }
    Node* at = top;
    for (std::size_t i = 1; i < segments.size(); ++i) {
      auto& child = at->children[segments[i]];
      if (child == nullptr) {
        child = std::make_unique<Node>();
        child->name = segments[i];
        child->level = at->level + 1;
      }
      at = child.get();
    }
    return *at;
  }

  // Codes in the order of the names; a posted account with accounts under it gets its detail
  // account first beneath it.
  void number() {
    for (auto& top : tops_) numberChildren(*top);
  }

  template <class F>
  void each(F&& visit) const {
    std::vector<const Node*> all;
    for (const auto& top : tops_) collect(*top, all);
    // Text order puts a parent before its children, as "11" sorts before "1101" and that before
    // "12".
    std::sort(all.begin(), all.end(),
              [](const Node* a, const Node* b) { return a->code < b->code; });
    for (const Node* n : all) visit(*n);
  }

 private:
  // Codes the children of n, whose own code must already be set. Say Sales is the first child of
  // class 4, with postings and a child Web: Sales is 41, its added detail account 4101 and Web
  // 4102. Postings to Sales then go to 4101, which keeps them off accounts that sum others.
  void numberChildren(Node& n) {
    if (n.posted && !n.children.empty()) {
      if (n.level == static_cast<int>(kLengths.size())) {
        throw JournalError("the account " + n.name + " of the fifth level has accounts under it");
      }
      auto own = std::make_unique<Node>();
      own->name = n.name;
      own->level = n.level + 1;
      own->posted = true;
      // The prefix also makes the key differ from a real child of the same name, which would
      // otherwise stop emplace from adding this one.
      n.children.emplace(std::string("\x01") + n.name, std::move(own));  // sorts first
    }
    n.detail = &n;
    int next = 0;
    // Level 2 adds one digit to the code and deeper levels two, which caps the children at 9 or
    // 99. The added detail account uses up one of these places.
    const int limit = n.level == 1 ? 9 : 99;
    for (auto& [segment, child] : n.children) {
      if (++next > limit) {
        throw JournalError("the account " + n.name + " has more than " + std::to_string(limit) +
                           " accounts under it, more than its level's code can number");
      }
      child->code = n.code + (n.level == 1 ? std::to_string(next) : two(next));
      numberChildren(*child);
    }
    if (n.posted && !n.children.empty()) n.detail = n.children.begin()->second.get();
  }

  static void collect(const Node& n, std::vector<const Node*>& all) {
    all.push_back(&n);
    for (const auto& [segment, child] : n.children) collect(*child, all);
  }

  std::map<std::string, int> classes_;
  std::map<int, Node*> classes_by_digit_;
  std::vector<std::unique_ptr<Node>> tops_;
};

// Income and expense classes, as the income statements know them.
std::string pygOf(char digit) {
  // The empty result also tells the closing that an account is not part of the year's result and
  // keeps its balance.
  switch (digit) {
    case '4':
      return "IN";
    case '5':
      return "GA";
    case '6':
    case '7':
      return "CM";
    default:
      return "";
  }
}

// A balance key: the account and the dimensions a line carries.
struct Key {
  // A dimension that a line lacks is the empty text, so postings with and without a cost centre
  // keep separate balances.
  std::string account, party, centre, project;
  friend bool operator<(const Key& a, const Key& b) {
    return std::tie(a.account, a.party, a.centre, a.project) <
           std::tie(b.account, b.party, b.centre, b.project);
  }
};

// cents is signed, positive for a debit and negative for a credit. The closing fills this struct
// by position, so the order of the fields matters.
struct Line {
  int date = 0;
  int month = 0;  // 13 for the closing
  std::string type, document, voucher;
  Key key;
  std::int64_t cents = 0;
  std::string detail;
};

}  // namespace

ImportSummary importJournal(const ImportOptions& o) {
  const Journal journal = readJournal(o.journal);
  if (journal.transactions.empty())
    throw JournalError(o.journal + ": the journal has no transactions");

  std::map<std::string, int> classes = defaultClasses();
  for (const auto& [name, digit] : o.classes) classes[lower(name)] = digit;
  Chart chart(classes);
  // Runs parallel to the postings: accounts[t][i] is the account of posting i of transaction t.
  // Pointers are kept because codes and detail accounts are known only after number().
  std::vector<std::vector<Node*>> accounts(journal.transactions.size());
  for (std::size_t t = 0; t < journal.transactions.size(); ++t) {
    for (const Posting& p : journal.transactions[t].postings) {
      Node& n = chart.account(p.account, p.file, p.line);
      n.posted = true;
      accounts[t].push_back(&n);
    }
  }
  // The equity account the closing carries the result into.
  std::string equity = "patrimonio";
  // Takes the journal's own spelling of its equity account. Adding "patrimonio" next to an
  // existing "Equity" would be refused as two top accounts of class 3.
  for (const auto& [name, digit] : classes) {
    if (digit == 3) {
      for (const Transaction& t : journal.transactions) {
        for (const Posting& p : t.postings) {
          if (lower(p.account.substr(0, p.account.find(':'))) == name) {
            equity = p.account.substr(0, p.account.find(':'));
          }
        }
      }
    }
  }
  // Added whether or not a closing is asked for, as VCT names it too, and before number(), which
  // gives it its code.
  Node& result = chart.account(equity + ":" + kResultName, o.journal, 0);
  result.posted = true;
  chart.number();

  // Third parties, cost centres, projects and voucher types the journal uses.
  std::map<std::string, std::string> parties;  // payee to its code
  std::set<std::string> centres, projects, types = {"DJ"};
  // Takes the first tag whose key matches in any case; name itself must be given in lower case. No
  // match gives the empty text.
  const auto tag = [](const Tags& tags, const char* name) {
    for (const auto& [k, v] : tags) {
      if (lower(k) == name) return cut(v, 20);
    }
    return std::string();
  };
  std::vector<Line> lines;
  std::map<std::string, long> documents;
  long vouchers = 0;
  for (std::size_t t = 0; t < journal.transactions.size(); ++t) {
    const Transaction& tr = journal.transactions[t];
    std::string party;
    if (!tr.payee.empty()) {
      auto [at, added] = parties.emplace(tr.payee, "");
      // The size already counts the new payee, so the first one is T100001. A payee met again
      // keeps its code.
      if (added) at->second = "T" + std::to_string(100000 + parties.size());
      party = at->second;
    }
    std::string type = tag(tr.tags, "type");
    if (type.empty()) type = "DJ";
    types.insert(type);
    // Voucher numbers run through the whole import from J1000001, while documents count from 1
    // within each type and do not restart with the year.
    const std::string voucher = "J" + std::to_string(1000000 + ++vouchers);
    const std::string document = std::to_string(++documents[type]);
    for (std::size_t i = 0; i < tr.postings.size(); ++i) {
      const Posting& p = tr.postings[i];
      Line l;
      l.date = tr.date;
      l.month = tr.date / 100 % 100;
      l.type = type;
      l.document = document;
      l.voucher = voucher;
      // The code comes from detail because the posting may name an account that has others beneath
      // it.
      l.key = {accounts[t][i]->detail->code, party, tag(p.tags, "ccosto"), tag(p.tags, "proyecto")};
      l.cents = p.cents;
      l.detail = cut(p.comment.empty() ? tr.description : p.comment, 60);
      if (!l.key.centre.empty()) centres.insert(l.key.centre);
      if (!l.key.project.empty()) projects.insert(l.key.project);
      lines.push_back(std::move(l));
    }
  }
  // Taking the first and last transactions as bounds relies on date order; slotOf() would
  // otherwise give positions outside the table.
  const int firstYear = journal.transactions.front().date / 10000;
  const int lastYear = journal.transactions.back().date / 10000;
  // Every balance combination gets a row for each month from its first to the last, so the
  // years are bounded.
  if (lastYear - firstYear >= 100) {
    throw JournalError(o.journal + ": the journal spans the years " + std::to_string(firstYear) +
                       " to " + std::to_string(lastYear) + "; at most 100 years are imported");
  }
  const int months = o.close ? 13 : 12;
  // Numbers the periods without gaps. With a first year of 2023 and 13 months, March 2024 is 1 *
  // 13 + 2 = 15. The loop that writes the balances reverses this.
  const auto slotOf = [&](int year, int month) { return (year - firstYear) * months + month - 1; };
  const int slots = (lastYear - firstYear + 1) * months;

  // The closing month 13: each income and expense balance of the year cancelled, the result to
  // the equity account.
  if (o.close) {
    types.insert("CC");
    for (int year = firstYear; year <= lastYear; ++year) {
      // Sums the year by key, so each combination of account and dimensions is cancelled on its
      // own. Sales of -1000 and expenses of 600 give closing lines of 1000 and -600, and carried
      // is -400, a credit to equity. The three add up to zero, so the voucher balances.
      std::map<Key, std::int64_t> balance;
      for (const Line& l : lines) {
        if (l.date / 10000 == year && l.month <= 12 && !pygOf(l.key.account[0]).empty()) {
          balance[l.key] += l.cents;
        }
      }
      const std::string voucher = "J" + std::to_string(1000000 + ++vouchers);
      const std::string document = std::to_string(++documents["CC"]);
      std::int64_t carried = 0;
      for (const auto& [key, cents] : balance) {
        if (cents == 0) continue;
        lines.push_back({year * 10000 + 1231, 13, "CC", document, voucher, key, -cents,
                         "Cierre del ejercicio " + std::to_string(year)});
        carried += cents;
      }
      if (carried != 0) {
        lines.push_back({year * 10000 + 1231,
                         13,
                         "CC",
                         document,
                         voucher,
                         {result.code, "", "", ""},
                         carried,
                         "Resultado del ejercicio " + std::to_string(year)});
      }
    }
  }

  demo::WriterOptions writerOptions;
  writerOptions.force = o.force;
  // Opened after the journal has been read, coded and bounded, so that an error in it cannot cost
  // the user an existing destination when force is set.
  std::unique_ptr<demo::TableWriter> out = demo::openWriter(o.uri, writerOptions);
  const std::string_view ddl =
      demo::schemaDdl(o.uri.rfind("sqlite:", 0) == 0 ? "sqlite" : "postgresql");
  out->createTables(demo::schemaTables(ddl));
  const std::string& co = o.company;

  out->begin("NVL", {"NIVEL", "LONGITUD", "DESCRIPCION"});
  for (std::size_t i = 0; i < kLengths.size(); ++i) {
    out->row({static_cast<int>(i + 1), kLengths[i], kLevelNames[i]});
  }
  out->end();
  ImportSummary summary;
  out->begin("CUE", {"COMPANIA", "CUENTA", "NOMCUENTA", "TIPO", "NATURALEZA", "PYG", "TIP_CTA"});
  // After number() an account with children takes no postings itself, so having none marks a
  // detail account. Nature follows the first digit: 1, 5, 6 and 7 are debit, the rest credit.
  chart.each([&](const Node& n) {
    const bool detail = n.children.empty();
    const char digit = n.code[0];
    const bool debitNature = digit == '1' || digit == '5' || digit == '6' || digit == '7';
    out->row({co, n.code, cut(n.name, 60), detail ? "Detalle" : "Suma", debitNature ? "DB" : "CR",
              pygOf(digit), detail ? "D" : "S"});
    ++summary.accounts;
  });
  out->end();
  out->begin("CUZ", {"COMPANIA", "CUENTA", "CUENTAAFECTA"});
  chart.each([&](const Node& n) {
    for (int length : kLengths) {
      if (static_cast<std::size_t>(length) > n.code.size()) break;
      out->row({co, n.code, n.code.substr(0, static_cast<std::size_t>(length))});
    }
  });
  out->end();

  const std::string name = o.name.empty() ? fs::path(o.journal).stem().string() : o.name;
  out->begin("EPR", {"COMPANIA", "RAZONSOCIAL"});
  out->row({co, cut(name, 100)});
  out->end();
  const int lastMonth = journal.transactions.back().date / 100 % 100;
  out->begin("VCT", {"COMPANIA", "CUENTA_RESDB", "CUENTA_RESCR", "ANO", "MES", "FCIERRE"});
  out->row({co, result.code, result.code, std::to_string(lastYear), two(lastMonth),
            Ymd{lastYear * 10000 + 1231}});
  out->end();
  out->begin("CPC",
             {"COMPANIA", "ANO", "MES", "FECHAINICIAL", "FECHAFINAL", "ESTADO", "DESCRIPCION"});
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int y = firstYear; y <= lastYear; ++y) {
    // Period 13 is written even when no closing was asked for. Mapping it to month 12 also keeps
    // the index inside kDays, which has 12 entries.
    for (int m = 1; m <= 13; ++m) {
      const int month = m == 13 ? 12 : m;
      const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
      const int last = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
      out->row({co, std::to_string(y), two(m), Ymd{y * 10000 + month * 100 + (m == 13 ? 31 : 1)},
                Ymd{y * 10000 + month * 100 + last}, "A",
                (m == 13 ? "Cierre " : "Periodo " + two(m) + " ") + std::to_string(y)});
    }
  }
  out->end();
  out->begin("CBT", {"COMPANIA", "COMPROBANTE", "DESCRIPCION", "CONTABILIZA"});
  for (const std::string& type : types) {
    out->row({co, type, type == "DJ" ? "Diario" : type == "CC" ? "Cierre del ejercicio" : type, 1});
  }
  out->end();
  out->begin("PRO", {"IDTERCERO", "RAZONSOCIAL"});
  for (const auto& [payee, code] : parties) out->row({code, cut(payee, 100)});
  out->end();
  out->begin("DTR", {"INDICE", "DESCRIPCION", "IND_CIA", "DFPROMPT"});
  out->row({"Ccosto", "Centro de costo", 1, "Ccosto"});
  out->row({"Proyecto", "Proyecto", 1, "Proyecto"});
  out->end();
  out->begin("DTX", {"COMPANIA", "INDICE", "CODIGO", "DESCRIPCION", "ESTADO"});
  for (const std::string& c : centres) out->row({co, "Ccosto", c, c, "A"});
  for (const std::string& p : projects) out->row({co, "Proyecto", p, p, "A"});
  out->end();
  demo::writeAdministrator(*out, {co});

  // Vouchers and their lines, in the order they were posted.
  out->begin("MCP", {"COMPANIA", "MCPCNS", "ANO", "MES", "COMPROBANTE", "DOCUMENTO", "FECHACTABLE",
                     "DETALLE", "TOTALDEBITO", "TOTALCREDITO", "NROASIENTOS", "USUARIO", "ESTADO"});
  // Gathers runs of neighbouring lines with the same voucher, which works because a voucher's
  // lines were added together. The header row takes its detail from the first of them.
  for (std::size_t i = 0; i < lines.size();) {
    std::size_t j = i;
    std::int64_t debits = 0, credits = 0;
    for (; j < lines.size() && lines[j].voucher == lines[i].voucher; ++j) {
      (lines[j].cents >= 0 ? debits : credits) += std::abs(lines[j].cents);
    }
    const Line& l = lines[i];
    out->row({co, l.voucher, std::to_string(l.date / 10000), two(l.month), l.type, l.document,
              Ymd{l.date}, l.detail, Cents{debits}, Cents{credits}, static_cast<int>(j - i),
              "ADMIN", "A"});
    i = j;
  }
  out->end();
  out->begin("MCH", {"COMPANIA", "ANO", "MES", "MCPCNS", "COMPROBANTE", "DOCUMENTO", "NROASIENTO",
                     "FECHACTABLE", "CUENTA", "IDTERCERO", "DETALLE", "VALOR", "TIPO", "CCOSTO",
                     "PROYECTO", "USUARIO", "DIA"});
  std::string previous;
  int number = 0;
  for (const Line& l : lines) {
    number = l.voucher == previous ? number + 1 : 1;
    previous = l.voucher;
    char seq[16];
    std::snprintf(seq, sizeof seq, "%04d", number);
    // The amount goes out without its sign and TIPO carries the side; a line of zero counts as a
    // debit.
    out->row({co, std::to_string(l.date / 10000), two(l.month), l.voucher, l.type, l.document,
              std::string(seq), Ymd{l.date}, l.key.account, l.key.party, l.detail,
              Cents{std::abs(l.cents)}, l.cents >= 0 ? "DB" : "CR", l.key.centre, l.key.project,
              "ADMIN", two(l.date % 100)});
  }
  summary.lines = static_cast<long>(lines.size());
  summary.transactions = static_cast<long>(journal.transactions.size());
  out->end();

  // The monthly balances: every key from its first month to the last, each opening with the
  // final balance of the month before.
  std::map<Key, std::vector<std::pair<std::int64_t, std::int64_t>>> movements;
  for (const Line& l : lines) {
    auto& m = movements[l.key];
    if (m.empty()) m.assign(static_cast<std::size_t>(slots), {0, 0});
    auto& slot = m[static_cast<std::size_t>(slotOf(l.date / 10000, l.month))];
    (l.cents >= 0 ? slot.first : slot.second) += std::abs(l.cents);
  }
  out->begin("SAC", {"COMPANIA", "SACCNS", "ANO", "MES", "CUENTA", "IDTERCERO", "CCOSTO",
                     "PROYECTO", "SALDOINICIAL", "DEBITOS", "CREDITOS"});
  for (const auto& [key, m] : movements) {
    // Leading periods without movement are skipped. Once started, a quiet month still gets a row,
    // and a key whose lines are all zero gets none.
    std::size_t first = 0;
    while (first < m.size() && m[first].first == 0 && m[first].second == 0) ++first;
    std::int64_t balance = 0;
    for (std::size_t s = first; s < m.size(); ++s) {
      const int year = firstYear + static_cast<int>(s) / months;
      const int month = static_cast<int>(s) % months + 1;
      out->row({co, std::to_string(++summary.balances), std::to_string(year), two(month),
                key.account, key.party, key.centre, key.project, Cents{balance}, Cents{m[s].first},
                Cents{m[s].second}});
      // Debits less credits, so a credit balance is negative. An opening 0 with 500 in debits and
      // 200 in credits opens the next period at 300.
      balance += m[s].first - m[s].second;
    }
  }
  out->end();

  // The map of names to codes, beside the database, written before the database is made
  // permanent so that a failure leaves neither.
  summary.mapFile = o.mapFile;
  // By default "sqlite:demo.db" gives "demo.db.cuentas"; for PostgreSQL the name is made from the
  // company code, relative to the working directory.
  if (summary.mapFile.empty()) {
    summary.mapFile =
        o.uri.rfind("sqlite:", 0) == 0 ? o.uri.substr(7) + ".cuentas" : "cuentas-" + co + ".tsv";
  }
  {
    std::map<std::string, std::string> map;
    for (std::size_t t = 0; t < journal.transactions.size(); ++t) {
      for (std::size_t i = 0; i < journal.transactions[t].postings.size(); ++i) {
        map[journal.transactions[t].postings[i].account] = accounts[t][i]->detail->code;
      }
    }
    std::ofstream file(summary.mapFile + ".part", std::ios::trunc);
    file << "cuenta\tnombre\n";
    for (const auto& [account, code] : map) file << code << '\t' << account << '\n';
    // Closed before the test, since buffered text may fail to be written only at this point.
    file.close();
    if (!file) throw std::runtime_error("cannot write the map of accounts " + summary.mapFile);
  }
  try {
    out->finish(demo::schemaIndexes(ddl));
  } catch (...) {
    // The overload with an error code does not throw, so the error from finish() is the one passed
    // on.
    std::error_code ec;
    fs::remove(summary.mapFile + ".part", ec);
    throw;
  }
  fs::rename(summary.mapFile + ".part", summary.mapFile);
  return summary;
}

}  // namespace brnx6::journal
