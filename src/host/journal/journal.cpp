/*
 * Turns a plain-text journal and the files it includes into one date-ordered list of transactions
 * whose amounts are whole cents of a single commodity, throwing JournalError at the first thing it
 * cannot accept. Reader works in two stages over shared members. While lines are read, header and
 * posting append to journal_, useCommodity fixes the commodity that later amounts are held to, and
 * assertions_ collects the balances to check. Once all files are in, the transactions are sorted,
 * settle fills in missing amounts and checkAssertions replays the running balances. That order
 * matters, because the balances depend both on the dates and on the filled amounts.
 */
#include "host/journal/journal.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

namespace brnx6::journal {

namespace {

namespace fs = std::filesystem;

// The result is a view into the caller's buffer, so it is valid only as long as that text is.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// An amount as written: its commodity and its value in cents.
struct Amount {
  std::string commodity;
  std::int64_t cents = 0;
};

// The tags "name:value" of a comment, separated by commas; the rest of the comment's text.
void readTags(std::string_view comment, Tags& tags, std::string& text) {
  std::size_t from = 0;
  // The bound is inclusive so that an empty comment, or one ending in a comma, still gets a pass;
  // its empty part adds nothing, and the loop ends when no comma is left.
  while (from <= comment.size()) {
    const std::size_t comma = comment.find(',', from);
    const std::string_view part =
        trim(comment.substr(from, comma == std::string_view::npos ? comma : comma - from));
    const std::size_t colon = part.find(':');
    // A blank before the colon marks ordinary prose: "type:CE" is a tag, while "paid at 10:30"
    // stays text because "paid at 10" holds blanks.
    const bool tag = colon != std::string_view::npos && colon > 0 &&
                     part.substr(0, colon).find(' ') == std::string_view::npos;
    if (tag) {
      // A name already in the map is overwritten, so the last value wins and a posting's own tag
      // replaces the one it took from its transaction.
      tags[std::string(part.substr(0, colon))] = std::string(trim(part.substr(colon + 1)));
    } else if (!part.empty()) {
      if (!text.empty()) text += ", ";
      text += part;
    }
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
}

// One Reader serves one read: the journal is moved out at the end, and the commodity and the
// assertions are not reset.
class Reader {
 public:
  Journal read(const std::string& path) {
    file(path, 0);
    // The sort must be stable, since assertions are checked against running balances and those
    // depend on the written order within a day.
    std::stable_sort(journal_.transactions.begin(), journal_.transactions.end(),
                     [](const Transaction& a, const Transaction& b) { return a.date < b.date; });
    // Must come before the assertions: a posting without a written amount counts as 0 cents until
    // it is settled.
    for (Transaction& t : journal_.transactions) settle(t);
    checkAssertions();
    return std::move(journal_);
  }

 private:
  // Being noreturn lets parseDate end in a call to it without returning a value.
  [[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    throw JournalError(file + ":" + std::to_string(line) + ": " + what);
  }

  void file(const std::string& path, int depth) {
    // The first file has depth 0. The limit turns a cycle of includes into an error instead of
    // endless recursion.
    if (depth > 20) fail(path, 0, "includes nest more than 20 deep (an include of itself?)");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw JournalError(path + ": cannot read the journal");
    std::string raw;
    int number = 0;
    bool skipping = false;  // the indented lines of a directive passed over
    // Points into journal_.transactions, whose growth may move its elements. It is therefore
    // cleared before another header or an include can append to the vector.
    Transaction* current = nullptr;
    while (std::getline(in, raw)) {
      ++number;
      // The views taken from here on point into raw, which the next getline overwrites, so
      // whatever is kept is copied into a std::string.
      std::string_view line = raw;
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      const bool indented = !line.empty() && (line.front() == ' ' || line.front() == '\t');
      const std::string_view body = trim(line);
      if (body.empty()) {
        current = nullptr;
        skipping = false;
        continue;
      }
      if (indented) {
        // Must precede the check for an open transaction, because the lines under a skipped
        // directive belong to none and would be refused.
        if (skipping) continue;
        if (current == nullptr) fail(path, number, "an indented line outside a transaction");
        if (body.front() == ';' || body.front() == '#') {
          // Before the first posting the tags go to the transaction, and later postings copy them;
          // after it they go to the latest posting alone. The comment's remaining text is dropped.
          Tags& tags = current->postings.empty() ? current->tags : current->postings.back().tags;
          std::string text;
          readTags(body.substr(1), tags, text);
          continue;
        }
        posting(*current, body, path, number);
        continue;
      }
      // Any unindented line closes the open transaction, even a comment, so an indented line right
      // after that comment is refused.
      current = nullptr;
      skipping = false;
      const char first = body.front();
      if (first == ';' || first == '#' || first == '*' || first == '%' || first == '|') continue;
      if (std::isdigit(static_cast<unsigned char>(first)) != 0) {
        current = &header(body, path, number);
        continue;
      }
      const std::string_view word = body.substr(0, body.find_first_of(" \t"));
      if (word == "include") {
        const fs::path target = trim(body.substr(word.size()));
        // Relative to the including file, not the working folder: "2025/jan.journal" named in
        // "books/main.journal" opens "books/2025/jan.journal". The resolved path is also what
        // error messages show.
        const fs::path resolved =
            target.is_absolute() ? target : fs::path(path).parent_path() / target;
        file(resolved.string(), depth + 1);
        continue;
      }
      static const std::set<std::string_view> kPassed = {
          "account", "commodity", "payee", "tag", "P", "D", "Y", "year", "decimal-mark"};
      if (kPassed.contains(word)) {
        if (word == "decimal-mark" && trim(body.substr(word.size())) != ".") {
          fail(path, number, "only \".\" is read as the decimal mark");
        }
        skipping = true;
        continue;
      }
      fail(path, number,
           "\"" + std::string(word) + "\" is not read: expected a transaction " +
               "(a date first), a comment, include or a directive passed over");
    }
  }

  Transaction& header(std::string_view body, const std::string& path, int number) {
    Transaction& t = journal_.transactions.emplace_back();
    t.file = path;
    t.line = number;
    const std::size_t end = body.find_first_of(" \t");
    std::string_view date = body.substr(0, end);
    date = date.substr(0, date.find('='));
    t.date = parseDate(date, path, number);
    std::string_view rest = end == std::string_view::npos ? "" : trim(body.substr(end));
    if (!rest.empty() && (rest.front() == '*' || rest.front() == '!')) rest = trim(rest.substr(1));
    if (!rest.empty() && rest.front() == '(') {
      const std::size_t close = rest.find(')');
      if (close == std::string_view::npos) fail(path, number, "a code without its \")\"");
      t.code = std::string(trim(rest.substr(1, close - 1)));
      rest = trim(rest.substr(close + 1));
    }
    const std::size_t semicolon = rest.find(';');
    if (semicolon != std::string_view::npos) {
      std::string text;
      readTags(rest.substr(semicolon + 1), t.tags, text);
      rest = trim(rest.substr(0, semicolon));
    }
    t.description = std::string(rest);
    // Without a bar, find gives npos and the payee is the whole description. With "Andina |
    // resmas" the payee is "Andina", while the description keeps both parts.
    const std::size_t bar = rest.find('|');
    t.payee = std::string(trim(rest.substr(0, bar)));
    return t;
  }

  int parseDate(std::string_view text, const std::string& path, int number) {
    if (text.size() == 10 && (text[4] == '-' || text[4] == '/' || text[4] == '.') &&
        text[7] == text[4]) {
      int y = 0, m = 0, d = 0;
      bool digits = true;
      for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        digits &= std::isdigit(static_cast<unsigned char>(text[i])) != 0;
      }
      // Only text that is all digits reaches std::stoi, which would otherwise throw its own
      // exception without the file and line.
      if (digits) {
        y = std::stoi(std::string(text.substr(0, 4)));
        m = std::stoi(std::string(text.substr(5, 2)));
        d = std::stoi(std::string(text.substr(8, 2)));
        static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        // The table allows 29 days in February and the last condition narrows it: 2024-02-29 gives
        // 20240229, while 2023-02-29 falls through to the error.
        if (y >= 1000 && m >= 1 && m <= 12 && d >= 1 && d <= kDays[m - 1] &&
            (m != 2 || d <= 28 || leap)) {
          return y * 10000 + m * 100 + d;
        }
      }
    }
    fail(path, number,
         "\"" + std::string(text) + "\" is no date: expected YYYY-MM-DD (or with / or .)");
  }

  // "$1,200.50", "-$5", "$-5", "1200.50 USD", "USD 1200.50", "12": the commodity and the cents.
  Amount amount(std::string_view text, const std::string& path, int number) {
    text = trim(text);
    Amount a;
    bool negative = false;
    std::size_t i = 0;
    const auto sign = [&] {
      if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
      }
    };
    const auto commodity = [&] {
      const std::size_t from = i;
      if (i < text.size() && text[i] == '"') {
        const std::size_t close = text.find('"', i + 1);
        if (close == std::string_view::npos) fail(path, number, "a commodity without its quote");
        a.commodity = std::string(text.substr(i + 1, close - i - 1));
        i = close + 1;
      } else {
        // Stopping at a sign, a digit or a point leaves the number intact, so "$-5" gives "$" and
        // ".50" gives an empty commodity.
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) == 0 &&
               text[i] != '-' && text[i] != '+' && text[i] != ' ' && text[i] != '.') {
          ++i;
        }
        a.commodity = std::string(text.substr(from, i - from));
      }
      while (i < text.size() && text[i] == ' ') ++i;
    };
    // The sign is tried on both sides of the commodity, so "-$5" and "$-5" read alike.
    sign();
    commodity();
    sign();
    std::int64_t whole = 0;
    // -1 means no point seen yet; from 0 up it counts the digits after the point.
    int decimals = -1;
    std::int64_t fraction = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
      const char c = text[i];
      if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
        any = true;
        if (decimals >= 0) {
          // Further decimals pass only if they are zeros: "1.200" is 120 cents, "1.205" is
          // refused.
          if (++decimals > 2) {
            if (c != '0') fail(path, number, "\"" + std::string(text) + "\" has more than cents");
            continue;
          }
          fraction = fraction * 10 + (c - '0');
        } else {
          // Checked before each multiplication, this keeps whole near 10^15 at most, so the later
          // conversion to cents fits in 64 bits.
          if (whole > 100'000'000'000'000LL) fail(path, number, "an amount beyond the ledger's");
          whole = whole * 10 + (c - '0');
        }
      } else if (c == ',' && decimals < 0) {
        continue;
      } else if (c == '.' && decimals < 0) {
        decimals = 0;
      } else {
        break;
      }
    }
    if (!any) fail(path, number, "\"" + std::string(text) + "\" is no amount");
    // Pads the fraction to two digits: "12.5" has fraction 5 and one decimal, which becomes 50,
    // giving 1250 cents. Without a point the fraction stays 0.
    while (decimals < 2) {
      fraction *= 10;
      decimals = decimals < 0 ? 1 : decimals + 1;
    }
    while (i < text.size() && text[i] == ' ') ++i;
    if (a.commodity.empty() && i < text.size()) {
      const std::size_t from = i;
      commodity();
      if (a.commodity.empty()) a.commodity = std::string(text.substr(from));
    }
    if (i < text.size()) {
      fail(path, number,
           "\"" + std::string(text) + "\" is not one amount: expected one " +
               "commodity and one number");
    }
    // The sign is applied last, to the whole and the fraction together, so "-$0.50" becomes -50
    // although its whole part is 0.
    a.cents = (whole * 100 + fraction) * (negative ? -1 : 1);
    return a;
  }

  void posting(Transaction& t, std::string_view body, const std::string& path, int number) {
    Posting& p = t.postings.emplace_back();
    p.file = path;
    p.line = number;
    // Copied before the posting's own comment is read, so that its own tags can override these.
    p.tags = t.tags;
    std::string_view rest = body;
    if (rest.front() == '*' || rest.front() == '!') rest = trim(rest.substr(1));
    // The comment is cut off first, so that an "=", an "@" or a double blank inside it is not
    // taken for syntax.
    const std::size_t semicolon = rest.find(';');
    if (semicolon != std::string_view::npos) {
      readTags(rest.substr(semicolon + 1), p.tags, p.comment);
      rest = trim(rest.substr(0, semicolon));
    }
    // The account ends at two blanks or a tab.
    std::size_t end = rest.find("  ");
    // npos is the largest value, so min picks whichever separator comes first. Single blanks stay
    // part of the account name.
    end = std::min(end, rest.find('\t'));
    const std::string_view account = trim(rest.substr(0, end));
    if (account.empty()) fail(path, number, "a posting without an account");
    if (account.front() == '(' || account.front() == '[') {
      fail(path, number, "virtual postings (in parentheses or brackets) are not read");
    }
    p.account = std::string(account);
    std::string_view value = end == std::string_view::npos ? "" : trim(rest.substr(end));
    std::string_view assertion;
    // Split off before the price: "10 USD @ $4 = $40" leaves "10 USD @ $4" as the value and "$40"
    // as the assertion. "==" is read like "=".
    if (const std::size_t eq = value.find('='); eq != std::string_view::npos) {
      assertion = trim(value.substr(eq + 1));
      if (!assertion.empty() && assertion.front() == '=') assertion = trim(assertion.substr(1));
      value = trim(value.substr(0, eq));
    }
    if (!value.empty()) {
      std::string_view price;
      bool total = false;
      if (const std::size_t at = value.find('@'); at != std::string_view::npos) {
        total = value.substr(at).starts_with("@@");
        price = trim(value.substr(at + (total ? 2 : 1)));
        value = trim(value.substr(0, at));
      }
      const Amount a = amount(value, path, number);
      if (!price.empty()) {
        const Amount unit = amount(price, path, number);
        useCommodity(unit.commodity, path, number, true);
        // Two amounts in cents multiply to hundredths of a cent, which can exceed 64 bits, hence
        // the wider type. The limit is tested before narrowing.
        const __int128 product = static_cast<__int128>(std::abs(a.cents)) * std::abs(unit.cents);
        if (!total && product / 100 > 100'000'000'000'000'000LL) {
          fail(path, number, "the amount at its price is beyond the ledger's");
        }
        // Adding 50 rounds half a cent up: 3.33 units at 1.50 are 333 * 150 = 49950, which gives
        // 500 cents. A total price is taken as it stands.
        const std::int64_t magnitude =
            total ? std::abs(unit.cents) : static_cast<std::int64_t>((product + 50) / 100);
        // The sign comes from the quantity alone; that of the price is ignored.
        p.cents = a.cents < 0 ? -magnitude : magnitude;
      } else {
        useCommodity(a.commodity, path, number, false);
        p.cents = a.cents;
      }
    } else {
      // Also reached with an assertion but no amount, as in "= $879.50": settle works out the
      // cents and the assertion then checks them.
      p.written = false;
    }
    if (!assertion.empty()) {
      const Amount a = amount(assertion, path, number);
      useCommodity(a.commodity, path, number, false);
      assertions_.push_back({path, number, a.cents});
    }
  }

  void useCommodity(const std::string& commodity, const std::string& path, int number, bool price) {
    if (!commoditySet_) {
      if (price) return;  // the first amount in the journal's own commodity decides it
      journal_.commodity = commodity;
      commoditySet_ = true;
      return;
    }
    if (commodity == journal_.commodity) return;
    fail(path, number,
         "an amount in \"" + commodity + "\" without a price in the journal's commodity \"" +
             journal_.commodity + "\" (give @ UNIT or @@ TOTAL): it cannot be converted");
  }

  // The posting without an amount takes what balances the others; the rest must balance.
  void settle(Transaction& t) {
    std::int64_t sum = 0;
    Posting* open = nullptr;
    for (std::size_t i = 0; i < t.postings.size(); ++i) {
      if (t.postings[i].written) {
        sum += t.postings[i].cents;
      } else if (open != nullptr) {
        fail(t.postings[i].file, t.postings[i].line,
             "a second posting without an amount in one transaction");
      } else {
        open = &t.postings[i];
      }
    }
    if (t.postings.empty()) fail(t.file, t.line, "a transaction without postings");
    if (open != nullptr) {
      // With 12050 cents written elsewhere in the transaction, this posting gets -12050. It stays
      // marked as not written.
      open->cents = -sum;
    } else if (sum != 0) {
      fail(t.file, t.line,
           "the transaction does not balance: its postings add up to " + std::to_string(sum) +
               " cents");
    }
  }

  void checkAssertions() {
    // Transactions were sorted: find each assertion's posting again by its place in the file.
    std::unordered_map<std::string, std::int64_t> balance;
    std::map<std::pair<std::string, int>, std::int64_t> expected;
    for (const Assertion& a : assertions_) expected[{a.file, a.line}] = a.cents;
    for (const Transaction& t : journal_.transactions) {
      for (const Posting& p : t.postings) {
        // A new account starts at 0. The key is the full account name, so an assertion does not
        // include the accounts beneath it.
        std::int64_t& b = balance[p.account];
        b += p.cents;
        const auto e = expected.find({p.file, p.line});
        if (e != expected.end() && e->second != b) {
          fail(p.file, p.line,
               "the balance assertion of " + p.account + " fails: the balance is " +
                   std::to_string(b) + " cents, the assertion says " + std::to_string(e->second));
        }
      }
    }
  }

  struct Assertion {
    std::string file;
    int line = 0;
    std::int64_t cents = 0;
  };
  Journal journal_;
  // A separate flag is needed because an empty commodity is a valid choice, made by a journal of
  // bare numbers.
  bool commoditySet_ = false;
  std::vector<Assertion> assertions_;
};

}  // namespace

Journal readJournal(const std::string& path) {
  return Reader().read(path);
}

}  // namespace brnx6::journal
