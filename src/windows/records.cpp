/*
 * Keeps table rows as texts by column name and builds the column lists and key conditions for
 * reading them.
 */
#include "windows/records.h"

#include "shell/sqlutil.h"

namespace brnx6 {

std::string& Record::operator[](std::string_view column) {
  const auto it = values_.find(column);
  if (it != values_.end()) return it->second;
  // An absent column is added as empty text, so even a read through this operator makes empty()
  // false; get() leaves the record unchanged.
  return values_.emplace(std::string(column), std::string()).first->second;
}

std::string Record::get(std::string_view column) const {
  const auto it = values_.find(column);
  return it == values_.end() ? std::string() : it->second;
}

void Record::assign(const std::vector<std::string>& columns,
                    const std::vector<std::string>& values) {
  values_.clear();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Missing values become empty texts: columns A, B with the single value 1 give A = "1" and B =
    // "".
    values_[columns[i]] = i < values.size() ? values[i] : std::string();
  }
}

std::string columnList(const std::vector<std::string>& columns) {
  std::string out;
  for (const std::string& c : columns) {
    if (!out.empty()) out += ", ";
    out += c;
  }
  return out;
}

std::string keyCondition(const SqlConnection& db, const std::vector<KeyValue>& key) {
  // An empty key gives an empty text, so the caller must then leave out WHERE.
  std::string out;
  for (const KeyValue& k : key) {
    if (!out.empty()) out += " AND ";
    out += std::string(k.column) + " = " + FNSQLFMT(db, k.value);
  }
  return out;
}

}  // namespace brnx6
