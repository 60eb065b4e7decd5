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

// The calendar date of a serial number; all zeros for 0 or a negative number.
YearMonthDay ymdOf(Date date);

// Reads a date as a database returns it: "2025-03-15", "2025-03-15 10:20:00" (the time is
// ignored), "20250315", or a PostgreSQL timestamp with fraction and zone. Empty text, "0" and
// anything that is not a real date give nothing.
std::optional<Date> parseDbDate(std::string_view text);

// The eight-digit form "yyyymmdd" of a date, as the statements compare dates; empty for 0.
std::string dbDate(Date date);

// Time from its parts; hours 0-23, minutes and seconds 0-59, hundredths 0-99; 0 when out of range.
Time timeFromHMS(int hours, int minutes, int seconds, int hundredths = 0);

}  // namespace brnx6
