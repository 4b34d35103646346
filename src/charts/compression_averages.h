#pragma once
// The 1 dB compression numbers of the maximum output screen: the averages of
// the curve file's lines 1-7, 8-14 and 15-21 (the +20 dB end first).
#include <array>
#include <string>
#include <string_view>

namespace qvn {

inline constexpr int CompressionGroups = 3;
inline constexpr int CompressionGroupLines = 7;
inline constexpr int CompressionAverageDigits = 2;

// Group g holds lines 7g+1 to 7g+7; a missing line, or a whole file that
// cannot be opened, counts as 0.
std::array<float, CompressionGroups> compressionAverages(const std::string& curveFile);
// The same from the curve file's content.
std::array<float, CompressionGroups> compressionAveragesOf(std::string_view curveContent);

} // namespace qvn
