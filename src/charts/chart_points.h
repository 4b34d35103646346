#pragma once
// How a chart screen puts a curve into its point array.
#include <optional>
#include <span>
#include <vector>

namespace qvn {

// What a curve gave its chart.
enum class CurveRead { Numbers, NoData, NotOpened };

// Fills `points` from the highest index down, so the curve's first number
// becomes the last point. A curve with fewer numbers repeats the last number
// into the lower points; later numbers are ignored. A curve without any number
// leaves no point to draw (all NaN), never a flat curve at 0. A curve that
// could not be read (nullopt) leaves `points` as it was.
CurveRead fillChartPoints(const std::optional<std::vector<float>>& curve, std::span<float> points);

} // namespace qvn
