// The record buffers of the accounting tables that the criterion form and the selection windows
// share: a selector opens on the key its caller primed in the table's record and, when the user
// picks a row, leaves that row in the same record for the caller to take.
//
// A record holds the columns it was given or read, as texts by column name, the way the result
// buffer holds them: numbers as plain decimals, dates as the database writes them. A column that
// the record does not hold reads as the empty text.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sql/connection.h"

namespace brnx6 {

class Record {
 public:
  explicit Record(std::string_view table) : table_(table) {}

  const std::string& table() const { return table_; }

  std::string& operator[](std::string_view column);
  // The column's value; empty when the record does not hold it.
  std::string get(std::string_view column) const;

  void clear() { values_.clear(); }
  bool empty() const { return values_.empty(); }

  // Empties the record and gives it these columns and values, in pairs.
  void assign(const std::vector<std::string>& columns, const std::vector<std::string>& values);

 private:
  std::string table_;
  std::map<std::string, std::string, std::less<>> values_;
};

// The records of the tables the forms look values up in.
struct Records {
  Record RET{"RET"};
  Record CBT{"CBT"};
  Record CUE{"CUE"};
  Record CPC{"CPC"};
  Record PGGR{"PGGR"};
  Record PRO{"PRO"};
  Record IFC{"IFC"};
  Record NVL{"NVL"};
  Record DTX{"DTX"};
  Record DTS{"DTS"};
  Record MCP{"MCP"};
  Record MCH{"MCH"};
  Record CBTN{"CBTN"};
};

// One condition of a key read: a column and the value it must hold.
struct KeyValue {
  std::string_view column;
  std::string value;
};

// Columns joined by ", " for a SELECT list.
std::string columnList(const std::vector<std::string>& columns);

// The condition "A = 'x' AND B = 'y'" with every value written as a literal of the database.
std::string keyCondition(const SqlConnection& db, const std::vector<KeyValue>& key);

}  // namespace brnx6
