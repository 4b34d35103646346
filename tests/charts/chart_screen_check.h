#pragma once
// Checks of drawn chart screens: golden images and labels at pixel positions.
#include "charts/chart_description.h"
#include "core/station.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qvn::test {

// A fresh test station with the fixture files written and `chart` drawn.
std::unique_ptr<Station> stationWithChart(const ChartDescription& chart);

// Compares the screen with tests/charts/golden/NAME.pcx by palette index.
// QVN_UPDATE_GOLDEN=1 rewrites the golden image instead; QVN_CHART_PNG_DIR
// receives NAME.png of every screen compared, for a look by eye.
::testing::AssertionResult matchesGolden(const Framebuffer& fb, const std::string& name);

// True when every pixel of the 8x8 glyphs of `text` with its upper-left
// corner at (x, y) is lit in `colour` (the glyph's dark pixels are not looked at).
::testing::AssertionResult labelAt(const Framebuffer& fb, int x, int y, std::string_view text, uint8_t colour);

} // namespace qvn::test
