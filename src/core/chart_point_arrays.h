#pragma once
// The two point arrays a chart screen keeps from one showing to the next: a
// curve file that cannot be opened leaves its series as it was last shown.
#include <map>
#include <string>
#include <vector>

namespace qvn {

struct ChartPointArrays {
    std::vector<float> master; // series 1
    std::vector<float> test;   // series 2
};

// Each chart screen has arrays of its own, found by the screen's title.
using ChartPointsByTitle = std::map<std::string, ChartPointArrays>;

} // namespace qvn
