// Where the demo company goes: a sink of table rows, written with each engine's own bulk
// interface (prepared inserts in one transaction on SQLite, COPY on PostgreSQL).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brnx6::demo {

// An amount in cents ("1234.50" is 123450), so that sums are exact.
struct Cents {
  std::int64_t value;
};
// A calendar date as the number yyyymmdd.
struct Ymd {
  int value;
};
// A date with a time of day.
struct Stamp {
  int ymd;
  int seconds;  // since midnight
};

// One column value of a row. Texts are not copied: they must live until row() returns.
class Value {
 public:
  enum class Kind { Text, Integer, Amount, Real, Date, DateTime, Null };

  Value(std::string_view text) : kind_(Kind::Text), text_(text) {}
  Value(const char* text) : kind_(Kind::Text), text_(text) {}
  Value(const std::string& text) : kind_(Kind::Text), text_(text) {}
  Value(int number) : kind_(Kind::Integer), integer_(number) {}
  Value(std::int64_t number) : kind_(Kind::Integer), integer_(number) {}
  Value(double number) : kind_(Kind::Real), real_(number) {}
  Value(Cents amount) : kind_(Kind::Amount), integer_(amount.value) {}
  Value(Ymd date) : kind_(Kind::Date), integer_(date.value) {}
  Value(Stamp stamp) : kind_(Kind::DateTime), integer_(stamp.ymd), seconds_(stamp.seconds) {}
  static Value null() { return Value(); }

  Kind kind() const { return kind_; }
  std::string_view text() const { return text_; }
  std::int64_t integer() const { return integer_; }
  double real() const { return real_; }
  int seconds() const { return seconds_; }

 private:
  Value() : kind_(Kind::Null) {}
  Kind kind_;
  std::string_view text_;
  std::int64_t integer_ = 0;
  double real_ = 0;
  int seconds_ = 0;
};

class TableWriter {
 public:
  virtual ~TableWriter() = default;

  // Runs the tables part of the schema, before any row.
  virtual void createTables(std::string_view ddl) = 0;
  // Starts the rows of a table; the columns not named take their defaults.
  virtual void begin(std::string_view table, std::initializer_list<std::string_view> columns) = 0;
  // One row, with a value per column named in begin().
  virtual void row(std::initializer_list<Value> values) = 0;
  virtual void end() = 0;
  // Runs the keys and indexes part of the schema, makes everything permanent and gathers the
  // statistics the query planner uses. Nothing is kept when this is not reached.
  virtual void finish(std::string_view indexes) = 0;
};

struct WriterOptions {
  bool force = false;  // replace an existing demo file or the demo tables of a database
};

// Opens the destination named by a URI ("sqlite:demo.db", "postgresql://user@host/db"). Throws
// std::runtime_error with a message that names the destination when it cannot, and refuses an
// existing file or a database with tables unless `force`.
std::unique_ptr<TableWriter> openWriter(std::string_view uri, const WriterOptions& options);

// The text of an amount in cents as plain decimal text ("-12.05").
std::string centsText(std::int64_t cents);

// "yyyymmdd" and "yyyy-mm-dd" of a yyyymmdd number.
std::string compactDate(int ymd);
std::string isoDate(int ymd);

// The table names created by a DDL text, in order.
std::vector<std::string> tablesOf(std::string_view ddl);

}  // namespace brnx6::demo
