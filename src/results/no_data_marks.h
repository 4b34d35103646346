#pragma once
// The marks the test set puts in a reply point it could not measure, and what
// the reductions put on a curve in their place.
#include <string_view>

namespace qvn {

inline constexpr std::string_view NoDataMark = "NODATA";
inline constexpr std::string_view HighMark = "HIGH";
// A value-list curve point without data.
inline constexpr std::string_view ZeroValueText = "0.000";

// Whether the text contains either mark anywhere (case-sensitive).
inline bool marksMissingData(std::string_view text) {
    return text.find(NoDataMark) != std::string_view::npos || text.find(HighMark) != std::string_view::npos;
}

} // namespace qvn
