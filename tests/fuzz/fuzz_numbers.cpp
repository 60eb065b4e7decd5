// The number readers on any text: no undefined behaviour, whole numbers held to the range, and a
// number rewritten in plain decimal form keeps its value.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/sql/engines.h"
#include "runtime/text.h"

namespace {

[[noreturn]] void fault(const char* what, std::string_view input, std::string_view output) {
  std::fprintf(stderr, "%s\ninput:  %.*s\noutput: %.*s\n", what, static_cast<int>(input.size()),
               input.data(), static_cast<int>(output.size()), output.data());
  std::abort();
}

bool parses(std::string_view s, double& v) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // Database text (the rights columns, counters) reaches these; the sanitizers watch them.
  static_cast<void>(brnx6::toReal(input));
  const long long whole = brnx6::toLong(input);
  // A whole number that long long cannot hold is held to the nearer end of its range.
  std::string_view digits = brnx6::trim(input);
  if (digits.starts_with('+')) digits.remove_prefix(1);
  long long exact = 0;
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), exact);
  if (parsed.ec == std::errc::result_out_of_range && parsed.ptr == digits.data() + digits.size()) {
    const long long end = digits.starts_with('-') ? INT64_MIN : INT64_MAX;
    if (whole != end)
      fault("a number beyond the range is not held to its end", input, std::to_string(whole));
  }

  std::string scratch;
  const std::string_view plain = brnx6::sql_detail::plainDecimal(input, scratch);
  double before = 0;
  double after = 0;
  if (parses(input, before) && std::isfinite(before) && plain != input) {
    if (plain.find_first_of("eE") != std::string_view::npos) fault("exponent kept", input, plain);
    if (!parses(plain, after) || after != before) fault("value changed", input, plain);
  }
  return 0;
}
