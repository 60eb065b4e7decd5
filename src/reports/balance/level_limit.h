// The level limit of the balance reports: an active "Nivel" criterion names a level of the chart
// (table NVL), and accounts whose code is longer than that level's code length are not printed.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/library_state.h"

namespace brnx6 {

struct LevelLimit {
  long long level = 0;     // the level number of the criterion's "from" value
  std::size_t length = 0;  // that level's code length; 0 when NVL does not hold the level

  // Whether an account of this code lies below the level (trailing blanks do not count).
  bool hides(std::string_view code) const;
};

// The limit of the active "Nivel" criterion; none without one. A level that NVL does not hold
// would print no account line at all, only totals: the user is told so in a message titled
// "Revise" naming the level, and the report goes on. With `deepest` above 0, a level deeper than
// that (which the report cannot lay out) is told the same way. A failed read of NVL is shown
// (report_sql.h) and leaves a length of 0.
std::optional<LevelLimit> levelLimit(LibraryState& state, long long deepest = 0);

}  // namespace brnx6
