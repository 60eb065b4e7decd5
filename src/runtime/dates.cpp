/*
 * Converts calendar dates and clock times to and from serial numbers in which 0 means no value.
 * Dates pass through one pair of day-count functions, offset by kEpoch. Range checks sit in
 * dateFromYMD and ymdOf, so the database text functions and currentDate rely on those two for
 * validity.
 */
#include "runtime/dates.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "runtime/text.h"

namespace brnx6 {
namespace {

// Days from 1 March of year 0 of the proleptic Gregorian calendar, counted in 400-year eras so
// that the leap day falls at the end of each counted year.
long long daysFromCivil(int y, int m, int d) {
  // January and February count as the last months of the year before, so 1 January 1801 is worked
  // out in year 1800.
  y -= m <= 2;
  // Division truncates toward zero, so the era is right only for years from 0 up; dateFromYMD
  // admits none before 1801.
  const long long era = y / 400;
  const int yoe = y - static_cast<int>(era * 400);
  // With March as month 0, the 153 term gives the days before a month: 31 for April, 61 for May,
  // 306 for January.
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

YearMonthDay civilFromDays(long long z) {
  const long long era = z / 146097;
  const int doe = static_cast<int>(z - era * 146097);
  // Leap days come out before the division, so an era's last day, 146096, becomes 145999 and stays
  // in year 399.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp < 10 ? mp + 3 : mp - 9;
  const int y = static_cast<int>(yoe + era * 400) + (m <= 2);
  return {y, m, d};
}

// Serial 0 is 28 December 1800.
const long long kEpoch = daysFromCivil(1800, 12, 28);

bool isLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// The number written by the `count` characters of `s` from `at`, or -1 when they are not all
// digits.
int digitsAt(std::string_view s, std::size_t at, std::size_t count) {
  if (at + count > s.size()) return -1;
  int v = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

struct LocalNow {
  std::tm tm{};
  int hundredths = 0;
};

LocalNow localNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  LocalNow out;
  localtime_r(&t, &out.tm);
  // Uses the same clock reading as the seconds, so both belong to one instant; 678 ms past the
  // second gives 67 hundredths.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
  out.hundredths = static_cast<int>(ms.count() % 1000 / 10);
  return out;
}

}  // namespace

Date dateFromYMD(int year, int month, int day) {
  // The month must pass before daysInMonth uses it as an index; the -1 of an unreadable part from
  // parseDbDate is also refused here.
  if (year < 1801 || year > 9999 || month < 1 || month > 12) return 0;
  if (day < 1 || day > daysInMonth(year, month)) return 0;
  return static_cast<Date>(daysFromCivil(year, month, day) - kEpoch);
}

YearMonthDay ymdOf(Date date) {
  if (date <= 0 || date > kLastDate) return {};
  return civilFromDays(kEpoch + date);
}

std::optional<Date> parseDbDate(std::string_view text) {
  text = trim(text);
  int y = -1, m = -1, d = -1;
  if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
    // Rejects "2025-03-150" instead of reading it as the 15th.
    if (text.size() > 10 && text[10] != ' ' && text[10] != 'T') return std::nullopt;
    y = digitsAt(text, 0, 4);
    m = digitsAt(text, 5, 2);
    d = digitsAt(text, 8, 2);
  } else if (text.size() == 8) {
    y = digitsAt(text, 0, 4);
    m = digitsAt(text, 4, 2);
    d = digitsAt(text, 6, 2);
  }
  const Date date = dateFromYMD(y, m, d);
  if (date == 0) return std::nullopt;
  return date;
}

std::string dbDate(Date date) {
  const YearMonthDay ymd = ymdOf(date);
  if (ymd.year == 0) return {};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", ymd.year, ymd.month, ymd.day);
  return buf;
}

Time timeFromHMS(int hours, int minutes, int seconds, int hundredths) {
  if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 || seconds > 59 ||
      hundredths < 0 || hundredths > 99) {
    return 0;
  }
  return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths + 1;
}

std::optional<TimeOfDay> timeOfDay(Time time) {
  if (time < 1 || time > kLastTime) return std::nullopt;
  // Removes the offset that keeps midnight apart from 0: 3720001 becomes 3720000, which is 10
  // hours of 360000 and 20 minutes of 6000.
  const int h = time - 1;
  return TimeOfDay{h / 360000, h / 6000 % 60, h / 100 % 60, h % 100};
}

Date currentDate() {
  const LocalNow n = localNow();
  return dateFromYMD(n.tm.tm_year + 1900, n.tm.tm_mon + 1, n.tm.tm_mday);
}

Time currentTime() {
  const LocalNow n = localNow();
  // A leap second reads as the last second of its minute.
  return timeFromHMS(n.tm.tm_hour, n.tm.tm_min, n.tm.tm_sec > 59 ? 59 : n.tm.tm_sec, n.hundredths);
}

}  // namespace brnx6
