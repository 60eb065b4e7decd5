/*
 * Checks the conversions between calendar days or clock times and their serial numbers, in both
 * directions, along with the reading and writing of database date text. Days count from 28
 * December 1800 as day 0, and times count hundredths of a second with midnight as 1, which leaves
 * 0 free to mean no value. Fixed serials anchor the scale, and long walks then check that days and
 * times follow each other without a gap. The clock test alone depends on when it runs.
 */
#include "runtime/dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

namespace brnx6 {
namespace {

TEST(Dates, KnownSerials) {
  EXPECT_EQ(dateFromYMD(1801, 1, 1), 4);
  EXPECT_EQ(dateFromYMD(1900, 1, 1), 36163);
  EXPECT_EQ(dateFromYMD(2000, 2, 29), 72746);
  EXPECT_EQ(dateFromYMD(2025, 3, 15), 81892);
  EXPECT_EQ(dateFromYMD(9999, 12, 31), kLastDate);
  EXPECT_EQ(ymdOf(81892), (YearMonthDay{2025, 3, 15}));
  // The standard library's calendar counts the same days.
  using namespace std::chrono;
  // Distance in days from 28 December 1800, so 29 December is 1 and 1 January 1801 is 4.
  const auto since = [](year_month_day d) {
    return (sys_days(d) - sys_days(year(1800) / December / 28)).count();
  };
  EXPECT_EQ(dateFromYMD(2025, 3, 15), since(year(2025) / March / 15));
  EXPECT_EQ(dateFromYMD(1970, 1, 1), since(year(1970) / January / 1));
  EXPECT_EQ(dateFromYMD(2400, 2, 29), since(year(2400) / February / 29));
}

// Walks every day from 1 January 1801 to 31 December 9999 with a plain calendar, one day after
// the other, and checks both directions on each.
TEST(Dates, EveryDayOfTheCalendarBothWays) {
  // A century is leap only when divisible by 400: February has 28 days in 1900 but 29 in 2000 and
  // 2400.
  const auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
  const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  Date serial = 4;
  int failures = 0;
  for (int y = 1801; y <= 9999; ++y) {
    for (int m = 1; m <= 12; ++m) {
      const int days = lengths[m - 1] + (m == 2 && leap(y) ? 1 : 0);
      for (int d = 1; d <= days; ++d, ++serial) {
        if (dateFromYMD(y, m, d) != serial || ymdOf(serial) != YearMonthDay{y, m, d}) {
          ADD_FAILURE() << y << "-" << m << "-" << d << " is not serial " << serial;
          // The sixth mismatch ends the test, so one shifted serial does not log a line for each
          // of the nearly three million days.
          if (++failures > 5) return;
        }
      }
      // The day after a month's last must be refused, not carried over: 29 February 1900 gives 0,
      // not 1 March.
      EXPECT_EQ(dateFromYMD(y, m, days + 1), 0) << y << "-" << m;
    }
  }
  // The loop leaves serial one past 31 December 9999.
  EXPECT_EQ(serial - 1, kLastDate);
}

TEST(Dates, DatesThatDoNotExist) {
  struct Case {
    const char* name;
    int y, m, d;
  } cases[] = {
      {"1900_not_leap", 1900, 2, 29}, {"2100_not_leap", 2100, 2, 29}, {"april_31", 2025, 4, 31},
      {"month_13", 2025, 13, 1},      {"month_0", 2025, 0, 1},        {"day_0", 2025, 1, 0},
      {"before_1801", 1800, 12, 31},  {"after_9999", 10000, 1, 1},    {"negative_day", 2025, 1, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(dateFromYMD(c.y, c.m, c.d), 0) << c.name;
  EXPECT_EQ(ymdOf(0), YearMonthDay{});
  EXPECT_EQ(ymdOf(-1), YearMonthDay{});
  EXPECT_EQ(ymdOf(kLastDate + 1), YearMonthDay{});
  // Serial 1 converts back to 29 December 1800 although dateFromYMD gives 0 for days before 1801,
  // so the two functions are inverses only from serial 4 on.
  EXPECT_EQ(ymdOf(1), (YearMonthDay{1800, 12, 29}));
}

// Only the day counts: a time, fraction or zone may follow it, and the zone does not shift it, so
// 23:59:59.999999-05 stays on 15 March. The compact form needs exactly eight digits; +2025031 has
// eight characters but fails because of its sign.
TEST(Dates, ReadsDatabaseDates) {
  struct Case {
    const char* name;
    const char* text;
    Date date;  // 0: not a date
  } cases[] = {
      {"iso", "2025-03-15", 81892},
      {"with_time", "2025-03-15 10:20:00", 81892},
      {"with_t", "2025-03-15T10:20:00", 81892},
      {"postgres_fraction_zone", "2025-03-15 10:20:00.123+01", 81892},
      {"postgres_negative_zone", "2025-03-15 23:59:59.999999-05", 81892},
      {"compact", "20250315", 81892},
      {"blanks_around", "  2025-03-15  ", 81892},
      {"leap_day", "2000-02-29", 72746},
      {"first_day", "1801-01-01", 4},
      {"empty", "", 0},
      {"blank", "   ", 0},
      {"zero", "0", 0},
      {"zero_date", "0000-00-00", 0},
      {"no_such_day", "2025-02-30", 0},
      {"no_such_leap_day", "1900-02-29", 0},
      {"month_13_compact", "20251315", 0},
      {"before_1801", "1800-12-31", 0},
      {"slashes", "2025/03/15", 0},
      {"one_digit_month", "2025-3-15", 0},
      {"trailing_text", "2025-03-15x", 0},
      {"seven_digits", "2025031", 0},
      {"nine_digits", "202503150", 0},
      {"letters", "abcdefgh", 0},
      {"signed_compact", "+2025031", 0},
  };
  for (const auto& c : cases) {
    const auto d = parseDbDate(c.text);
    if (c.date == 0) {
      EXPECT_FALSE(d.has_value()) << c.name << " gave " << d.value_or(0);
    } else {
      EXPECT_EQ(d, std::optional<Date>(c.date)) << c.name;
    }
  }
}

TEST(Dates, EightDigitForm) {
  EXPECT_EQ(dbDate(81892), "20250315");
  EXPECT_EQ(dbDate(4), "18010101");
  EXPECT_EQ(dbDate(kLastDate), "99991231");
  EXPECT_EQ(dbDate(0), "");
  EXPECT_EQ(dbDate(-3), "");
  EXPECT_EQ(dbDate(kLastDate + 1), "");
  for (const Date d : {4, 36163, 72746, 81892, kLastDate}) {
    EXPECT_EQ(parseDbDate(dbDate(d)), std::optional<Date>(d));
  }
}

TEST(Dates, TimesCountHundredthsFromOne) {
  EXPECT_EQ(timeFromHMS(0, 0, 0), 1);
  // 10:20:00 is 37,200 seconds or 3,720,000 hundredths, plus 1 because midnight is 1.
  EXPECT_EQ(timeFromHMS(10, 20, 0), 3720001);
  EXPECT_EQ(timeFromHMS(23, 59, 59, 99), kLastTime);
  struct Case {
    const char* name;
    int h, m, s, hs;
  } invalid[] = {{"hour_24", 24, 0, 0, 0},        {"negative_hour", -1, 0, 0, 0},
                 {"minute_60", 0, 60, 0, 0},      {"second_60", 0, 0, 60, 0},
                 {"hundredth_100", 0, 0, 0, 100}, {"negative_hundredth", 0, 0, 0, -1}};
  for (const auto& c : invalid) EXPECT_EQ(timeFromHMS(c.h, c.m, c.s, c.hs), 0) << c.name;

  // Steps through the 8,640,000 hundredths of a day. FAIL returns at the first mismatch, which
  // also skips the range checks after the loops.
  Time expected = 1;
  for (int h = 0; h < 24; ++h) {
    for (int m = 0; m < 60; ++m) {
      for (int s = 0; s < 60; ++s) {
        for (int hs = 0; hs < 100; ++hs, ++expected) {
          const TimeOfDay parts{h, m, s, hs};
          if (timeFromHMS(h, m, s, hs) != expected || timeOfDay(expected) != parts) {
            FAIL() << h << ":" << m << ":" << s << "." << hs << " is not " << expected;
          }
        }
      }
    }
  }
  EXPECT_FALSE(timeOfDay(0).has_value());
  EXPECT_FALSE(timeOfDay(kLastTime + 1).has_value());
  EXPECT_FALSE(timeOfDay(-7).has_value());
}

TEST(Dates, ClockReadsTheLocalDayAndTime) {
  // The two readings bracket the calls under test. Midnight may pass between them, so the day may
  // match either side, and the time is compared only when both sides fall on the same day.
  const std::time_t before = std::time(nullptr);
  const Date today = currentDate();
  const Time now = currentTime();
  const std::time_t after = std::time(nullptr);
  std::tm a{}, b{};
  localtime_r(&before, &a);
  localtime_r(&after, &b);
  const Date first = dateFromYMD(a.tm_year + 1900, a.tm_mon + 1, a.tm_mday);
  const Date last = dateFromYMD(b.tm_year + 1900, b.tm_mon + 1, b.tm_mday);
  EXPECT_TRUE(today == first || today == last) << today;
  // std::time gives whole seconds, so the lower bound takes hundredth 0 and the upper one
  // hundredth 99.
  const Time from = timeFromHMS(a.tm_hour, a.tm_min, a.tm_sec);
  const Time to = timeFromHMS(b.tm_hour, b.tm_min, b.tm_sec, 99);
  if (first == last) {
    EXPECT_GE(now, from);
    EXPECT_LE(now, to);
  }
}

}  // namespace
}  // namespace brnx6
