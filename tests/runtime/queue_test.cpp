#include "runtime/queue.h"

#include <gtest/gtest.h>

#include <string>

namespace brnx6 {
namespace {

struct Row {
  CString<31> CUENTA;
  CString<121> RMPTO;
  CString<21> IDTERCERO;
  double VALOR = 0;
  std::int32_t N = 0;
  Dim12 VR;
  static const FieldList<Row>& fields() {
    static const FieldList<Row> f{field<&Row::CUENTA>("CUENTA"),
                                  field<&Row::RMPTO>("RMPTO"),
                                  field<&Row::IDTERCERO>("IDTERCERO"),
                                  field<&Row::VALOR>("VALOR"),
                                  field<&Row::N>("N"),
                                  field<&Row::VR>("VR")};
    return f;
  }
};

void add(Queue<Row>& q, std::string_view cuenta, std::string_view rmpto, double valor, int n) {
  // Clearing first leaves IDTERCERO and VR, which have no parameter here, empty instead of holding
  // what the previous row left in the buffer.
  q.clear();
  q->CUENTA = cuenta;
  q->RMPTO = rmpto;
  q->VALOR = valor;
  q->N = n;
  q.add();
}

TEST(Queue, RowsReadBackExactlyAndClearedBufferStartsEmpty) {
  Queue<Row> q;
  q->CUENTA = "1105";
  q->IDTERCERO = "Ñandú S.A.";
  q->VALOR = -12.5;
  q->N = -7;
  q->VR[1] = 3;
  q->VR[12] = -0.25;
  q.add();
  q.clear();
  EXPECT_TRUE(q->CUENTA.empty());
  EXPECT_EQ(q->VALOR, 0);
  EXPECT_EQ(q->VR[12], 0);
  ASSERT_TRUE(q.get(1));
  EXPECT_EQ(q->CUENTA, "1105");
  EXPECT_EQ(q->IDTERCERO, "Ñandú S.A.");
  EXPECT_EQ(q->VALOR, -12.5);
  EXPECT_EQ(q->N, -7);
  EXPECT_EQ(q->VR[1], 3);
  EXPECT_EQ(q->VR[2], 0);
  EXPECT_EQ(q->VR[12], -0.25);
  EXPECT_FALSE(q.get(0));
  EXPECT_FALSE(q.get(2));
  EXPECT_EQ(q->CUENTA, "1105") << "a failed get leaves the buffer alone";
}

TEST(Queue, FieldsLeftEmptyNeverCarryValuesOfAnotherRow) {
  Queue<Row> q;
  q->CUENTA = "1";
  q->IDTERCERO = "800";
  q->VR[5] = 9;
  q.add();
  q.clear();
  q->CUENTA = "2";
  q.add();
  // Loading row 1 first puts "800" and 9 into the buffer, so get(2) has to overwrite them with
  // empty values and not just skip the fields row 2 never set.
  ASSERT_TRUE(q.get(1));
  ASSERT_TRUE(q.get(2));
  EXPECT_TRUE(q->IDTERCERO.empty());
  EXPECT_EQ(q->VR[5], 0);
}

// A field left empty or 0 is not stored; finds and sorts take it as its cleared value, the same
// as a buffer field that was never set.
TEST(Queue, EmptyAndZeroFieldsFindAndSortAsTheirClearedValue) {
  Queue<Row> q;
  add(q, "1", "", 0, 1);
  add(q, "2", "K", -0.0, 0);
  add(q, "3", "", 5, -1);
  add(q, "4", "K", 0, 0);
  q.clear();
  q->RMPTO = "K";
  ASSERT_TRUE((q.find<&Row::RMPTO, &Row::N>()));
  EXPECT_EQ(q->CUENTA, "2");
  q.clear();
  q->N = 1;
  ASSERT_TRUE((q.find<&Row::RMPTO, &Row::VALOR, &Row::N>()));
  EXPECT_EQ(q->CUENTA, "1");
  q.sort<&Row::N, &Row::RMPTO>();
  std::string order;
  for (std::size_t pos = 1; q.get(pos); ++pos) order += q->CUENTA.str();
  EXPECT_EQ(order, "3241");
  q.sort<&Row::VALOR>();
  order.clear();
  for (std::size_t pos = 1; q.get(pos); ++pos) order += q->CUENTA.str();
  EXPECT_EQ(order, "2413") << "-0 sorts as 0, and equal values keep their order";
}

TEST(Queue, FindGivesFirstMatchInCurrentOrderAndKeepsBufferWhenNotFound) {
  Queue<Row> q;
  add(q, "2", "B", 1, 1);
  add(q, "1", "A", 2, 2);
  add(q, "2", "B", 3, 3);
  add(q, "1", "B", 4, 4);

  q.clear();
  q->CUENTA = "2";
  q->RMPTO = "B";
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument in two.
  ASSERT_TRUE((q.find<&Row::CUENTA, &Row::RMPTO>()));
  EXPECT_EQ(q->N, 1);
  EXPECT_EQ(q.pointer(), 1u);

  // After a sort the first match is the first one in the new order.
  q.sort("-VALOR");
  q.clear();
  q->CUENTA = "2";
  q->RMPTO = "B";
  // Descending by VALOR the rows stand as N 4, 3, 2, 1, so of the two rows with this key N 3 now
  // comes before N 1.
  ASSERT_TRUE(q.find({"CUENTA", "RMPTO"}));
  EXPECT_EQ(q->N, 3);

  q.clear();
  q->CUENTA = "9";
  q->RMPTO = "B";
  // VALOR is no part of the key; 77 is there to show that a miss writes nothing into the buffer.
  q->VALOR = 77;
  EXPECT_FALSE((q.find<&Row::CUENTA, &Row::RMPTO>()));
  EXPECT_EQ(q->CUENTA, "9");
  EXPECT_EQ(q->VALOR, 77);
}

// Rows share large blocks of memory: a row replaced by a longer one, or by a shorter one, must
// leave its neighbours as they were, across many blocks, a sort and a free.
TEST(Queue, RowsThatGrowOrShrinkLeaveTheirNeighboursIntact) {
  Queue<Row> q;
  constexpr int kRows = 20000;  // some 2 MiB of rows, many blocks
  const auto rmptoOf = [](int n) { return std::string(static_cast<std::size_t>(n % 100), 'k'); };
  for (int n = 1; n <= kRows; ++n) add(q, std::to_string(n), rmptoOf(n), n, n);
  for (int n = 1; n <= kRows; n += 3) {
    ASSERT_TRUE(q.get(static_cast<std::size_t>(n)));
    // Rows 1, 4, 7 and so on change size: the originals have 0 to 99 characters, so 120 makes an
    // even one longer, while an odd one such as row 7 drops from 7 characters to none.
    q->RMPTO = n % 2 == 0 ? std::string(120, 'g') : std::string();
    q->VALOR = -n;
    ASSERT_TRUE(q.put());
  }
  // N still rises with position, so this sort leaves row n at position n, where the loop below
  // looks for it.
  q.sort<&Row::N>();
  for (int n = 1; n <= kRows; ++n) {
    ASSERT_TRUE(q.get(static_cast<std::size_t>(n)));
    const bool replaced = (n - 1) % 3 == 0;
    ASSERT_EQ(q->CUENTA, std::to_string(n));
    ASSERT_EQ(q->RMPTO, replaced ? (n % 2 == 0 ? std::string(120, 'g') : "") : rmptoOf(n)) << n;
    ASSERT_EQ(q->VALOR, replaced ? -n : n);
  }
  q.free();
  EXPECT_EQ(q.records(), 0u);
  add(q, "after", "free", 1, 1);
  ASSERT_TRUE(q.get(1));
  EXPECT_EQ(q->RMPTO, "free");
}

TEST(Queue, ReplaceAfterFindUpdatesTheRowAndItsKeys) {
  Queue<Row> q;
  add(q, "1", "A", 1, 1);
  add(q, "2", "A", 1, 2);
  add(q, "1", "A", 1, 3);

  q.clear();
  q->CUENTA = "1";
  ASSERT_TRUE(q.find<&Row::CUENTA>());
  q->VALOR += 10;
  q->CUENTA = "3";  // the row moves to another key
  ASSERT_TRUE(q.put());

  q.clear();
  q->CUENTA = "1";
  ASSERT_TRUE(q.find<&Row::CUENTA>());
  EXPECT_EQ(q->N, 3) << "the next row of the old key is now the first";
  q.clear();
  q->CUENTA = "3";
  ASSERT_TRUE(q.find<&Row::CUENTA>());
  EXPECT_EQ(q->N, 1);
  EXPECT_EQ(q->VALOR, 11);

  // A row moved back in front of an existing chain is found first.
  ASSERT_TRUE(q.get(2));
  // Row 2 joins row 1 under "3", then row 1 leaves for "2"; row 2 is the one row left under "3",
  // so the find below gives N 2.
  q->CUENTA = "3";
  q.put();
  ASSERT_TRUE(q.get(1));
  q->CUENTA = "2";
  q.put();
  q.clear();
  q->CUENTA = "3";
  ASSERT_TRUE(q.find<&Row::CUENTA>());
  EXPECT_EQ(q->N, 2);

  // Appends after an index exists are found too.
  add(q, "4", "", 0, 9);
  q.clear();
  q->CUENTA = "4";
  ASSERT_TRUE(q.find<&Row::CUENTA>());
  EXPECT_EQ(q->N, 9);
}

TEST(Queue, SortIsStableAscendingByTextThenNumber) {
  Queue<Row> q;
  add(q, "20", "", 2, 1);
  add(q, "1105", "", 1, 2);
  add(q, "20", "", 1, 3);
  add(q, "1105", "", 1, 4);
  add(q, "", "", 5, 5);
  q.sort<&Row::CUENTA, &Row::VALOR>();
  std::string seen;
  for (std::size_t i = 1; i <= q.records(); ++i) {
    q.get(i);
    seen += std::to_string(q->N);
  }
  EXPECT_EQ(seen, "52431");  // "" < "1105" < "20" as texts; equal keys keep insertion order
  EXPECT_THROW(q.sort("NOPE"), std::invalid_argument);
  EXPECT_THROW(q.sort("VR"), std::logic_error);
}

// A sort by the first fields of the order the queue was last sorted by keeps the rows where they
// are; a row added or replaced since, or a field sorted the other way, sorts them again.
TEST(Queue, SortByTheFirstFieldsOfTheLastOrderSortsAgainOnlyAfterAChange) {
  const auto order = [](Queue<Row>& q) {
    std::string seen;
    for (std::size_t i = 1; i <= q.records(); ++i) {
      q.get(i);
      seen += std::to_string(q->N);
    }
    return seen;
  };
  Queue<Row> q;
  add(q, "20", "", 1, 1);
  add(q, "1105", "", 2, 2);
  add(q, "1105", "", 1, 3);
  q.sort<&Row::CUENTA, &Row::VALOR>();
  EXPECT_EQ(order(q), "321");
  q.sort<&Row::CUENTA>();
  EXPECT_EQ(order(q), "321");  // by account alone the first two tie; they keep their places

  q.get(1);
  q->CUENTA = "30";
  q.put();
  q.sort<&Row::CUENTA>();
  EXPECT_EQ(order(q), "213");

  add(q, "", "", 0, 4);
  q.sort("CUENTA");
  EXPECT_EQ(order(q), "4213");

  q.sort("-CUENTA");
  EXPECT_EQ(order(q), "3124");
}

TEST(Queue, FreeEmptiesRowsAndIndexes) {
  Queue<Row> q;
  add(q, "1", "", 0, 1);
  q.clear();
  q->CUENTA = "1";
  ASSERT_TRUE(q.find<&Row::CUENTA>());
  q.free();
  EXPECT_EQ(q.records(), 0u);
  // The find before free gave the queue a lookup that could go stale: the key must miss now, and
  // after the new add it must lead to N 2, not to the freed row.
  EXPECT_FALSE(q.find<&Row::CUENTA>());
  add(q, "1", "", 0, 2);
  q.clear();
  q->CUENTA = "1";
  ASSERT_TRUE(q.find<&Row::CUENTA>());
  EXPECT_EQ(q->N, 2);
}

TEST(Queue, LargeQueueKeepsFindsCorrectAcrossManyReplaces) {
  Queue<Row> q;
  constexpr int kRows = 20000;
  for (int i = 0; i < kRows; ++i) add(q, std::to_string(i % 997), std::to_string(i % 3), i, i);
  // Move every row of account 5 to account 6 in turn, checking the first of 5 each time.
  for (int moved = 0; moved < 10; ++moved) {
    q.clear();
    q->CUENTA = "5";
    ASSERT_TRUE(q.find<&Row::CUENTA>());
    EXPECT_EQ(q->N, 5 + 997 * moved);
    q->CUENTA = "6";
    q.put();
  }
  // Every two-field key answers what a scan in position order answers.
  for (int c = 0; c < 12; ++c) {
    for (const char* r : {"0", "1", "2"}) {
      // -1 stands for no match and cannot be mistaken for a row, as N starts at 0. The key "6",
      // "2" shows the moves above: its first row is N 5, brought over from account 5; without them
      // it would be N 2000.
      int expected = -1;
      for (std::size_t i = 1; i <= q.records() && expected < 0; ++i) {
        q.get(i);
        if (q->CUENTA == std::to_string(c) && q->RMPTO == r) expected = q->N;
      }
      q.clear();
      q->CUENTA = std::to_string(c);
      q->RMPTO = r;
      const bool found = q.find<&Row::CUENTA, &Row::RMPTO>();
      EXPECT_EQ(found ? q->N : -1, expected) << c << "," << r;
    }
  }
}

}  // namespace
}  // namespace brnx6
