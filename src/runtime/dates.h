// Calendar dates and times as the product counts them.
//
// A date is a serial day number: the days elapsed since 28 December 1800, so 1 January 1801 is 4
// and 0 means "no date". A time is hundredths of a second since midnight plus one (0 means "no
// time"), so 00:00:00 is 1 and 10:20:00 is 3720001.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brnx6 {

using Date = std::int32_t;
using Time = std::int32_t;

// A moment stored as date and time (8 bytes), as the movement lines keep modification times.
struct DateTime {
  Date date = 0;
  Time time = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

struct YearMonthDay {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const YearMonthDay&, const YearMonthDay&) = default;
};

// The serial number of a calendar date; 0 when the date does not exist (31 April, month 13, a
// year before 1801 or after 9999).
Date dateFromYMD(int year, int month, int day);

// The calendar date of a serial number; all zeros for 0, a negative number or a serial past
// 31 December 9999. Serials 1 to 3 are the last days of 1800: they can be shown, not entered.
YearMonthDay ymdOf(Date date);

// The latest serial day number, 31 December 9999.
inline constexpr Date kLastDate = 2994626;

// Reads a date as a database returns it: "2025-03-15", "2025-03-15 10:20:00" or
// "2025-03-15T10:20:00" (the time is ignored), "20250315", or a PostgreSQL timestamp with fraction
// and zone ("2025-03-15 10:20:00.123+01"). Surrounding blanks are ignored. Empty text, "0" and
// anything that is not a real date between 1801 and 9999 give nothing.
std::optional<Date> parseDbDate(std::string_view text);

// The eight-digit form "yyyymmdd" of a date, as the statements compare dates; empty for 0 and for
// a serial outside the calendar.
std::string dbDate(Date date);

struct TimeOfDay {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// The latest time, 23:59:59.99.
inline constexpr Time kLastTime = 8640000;

// Time from its parts; hours 0-23, minutes and seconds 0-59, hundredths 0-99; 0 when out of range.
Time timeFromHMS(int hours, int minutes, int seconds, int hundredths = 0);

// The parts of a time; nothing for 0 ("no time") and for values outside 1 to kLastTime.
std::optional<TimeOfDay> timeOfDay(Time time);

// Today's date and the current time of the local clock, as a report stamps its pages.
Date currentDate();
Time currentTime();

}  // namespace brnx6
