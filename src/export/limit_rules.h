#pragma once
// The limits a test was judged by, in words for a row of the report's tables:
// "±1.0" (from the master), "at most 10.00", "at least master -1.5". A row the
// limits leave unjudged has no rule.
#include "core/test_kind.h"
#include "verdict/limits.h"

#include <optional>
#include <string>

namespace qvn {

// Row r of the measurement's table, or its derived figure f when figure is set.
std::optional<std::string> limitRule(const Limits& limits, TestKind measurement, size_t r,
                                     std::optional<size_t> figure);

} // namespace qvn
