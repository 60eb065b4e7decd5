// Sorting a queue by several fields, ascending and descending, against a plain stable sort of the
// same values: texts by their bytes (a shorter text first, NUL bytes and accents included),
// numbers by value (0 and -0 alike), equal keys in insertion order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "runtime/queue.h"

namespace brnx6 {
namespace {

struct Row {
  CString<21> CODE;
  double AMOUNT = 0;
  std::int32_t N = 0;
  static const FieldList<Row>& fields() {
    static const FieldList<Row> f{field<&Row::CODE>("CODE"), field<&Row::AMOUNT>("AMOUNT"),
                                  field<&Row::N>("N")};
    return f;
  }
};

struct Value {
  std::string code;
  double amount;
  int n;
};

// A small queue, and one large enough to be sorted in pieces on several threads and merged;
// codes that agree in their first 16 bytes are told apart by the rest.
class QueueSort : public ::testing::TestWithParam<int> {};

TEST_P(QueueSort, AgreesWithAStableSortOfTheValuesInEveryDirection) {
  const std::string codes[] = {"",
                               "a",
                               "ab",
                               "b",
                               std::string("a\0", 2),
                               std::string("a\0b", 3),
                               "a\x01",
                               "Ñ",
                               "N",
                               "ñandú",
                               "1105050101020304A",
                               "1105050101020304B",
                               "1105050101020304"};
  const double amounts[] = {0, -0.0, -1.5, 2, 1e300, -1e300, 0.25, -0.25};
  std::vector<Value> values;
  unsigned seed = 7;
  for (int i = 0; i < GetParam(); ++i) {
    seed = seed * 1103515245u + 12345u;
    values.push_back(
        {codes[(seed >> 8) % std::size(codes)], amounts[(seed >> 16) % std::size(amounts)], i});
  }
  for (const auto& [order, codeDown, amountDown] :
       {std::tuple{"CODE,AMOUNT", false, false}, std::tuple{"-CODE,AMOUNT", true, false},
        std::tuple{"CODE,-AMOUNT", false, true}, std::tuple{"-CODE,-AMOUNT", true, true}}) {
    Queue<Row> q;
    for (const auto& v : values) {
      q.clear();
      q->CODE.assignStored(v.code);
      q->AMOUNT = v.amount;
      q->N = v.n;
      q.add();
    }
    q.sort(order);
    std::vector<Value> expected = values;
    std::stable_sort(
        expected.begin(), expected.end(),
        [codeDown = codeDown, amountDown = amountDown](const Value& a, const Value& b) {
          if (a.code != b.code) return codeDown ? a.code > b.code : a.code < b.code;
          if (a.amount != b.amount) return amountDown ? a.amount > b.amount : a.amount < b.amount;
          return false;
        });
    std::vector<int> got, want;
    for (std::size_t pos = 1; pos <= q.records(); ++pos) {
      q.get(pos);
      got.push_back(q->N);
    }
    for (const auto& v : expected) want.push_back(v.n);
    EXPECT_EQ(got, want) << order;

    // The sorted rows take replacements that grow and rows added after them.
    q.get(1);
    q->CODE = std::string(20, 'z');
    q.put();
    q.clear();
    q->N = -1;
    q.add();
    ASSERT_EQ(q.records(), values.size() + 1);
    q.get(1);
    EXPECT_EQ(q->CODE.str(), std::string(20, 'z')) << order;
    EXPECT_EQ(q->N, want.front()) << order;
    q.get(2);
    EXPECT_EQ(q->CODE.str(), expected[1].code) << order;
    q.get(q.records());
    EXPECT_EQ(q->N, -1) << order;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, QueueSort, ::testing::Values(400, 150001));

// The fields of a sort come in the order they are named, not in the order the row declares them:
// by AMOUNT, then CODE.
TEST(QueueSortOrder, FieldsNamedAfterTheLayoutOrderSortFirst) {
  Queue<Row> q;
  for (const auto& [code, amount] :
       {std::pair{"b", 1.0}, std::pair{"a", 2.0}, std::pair{"c", 1.0}}) {
    q.clear();
    q->CODE = code;
    q->AMOUNT = amount;
    q.add();
  }
  q.sort<&Row::AMOUNT, &Row::CODE>();
  std::string order;
  for (std::size_t pos = 1; q.get(pos); ++pos) order += q->CODE.str();
  EXPECT_EQ(order, "bca");
}

}  // namespace
}  // namespace brnx6
