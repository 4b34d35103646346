#pragma once
// Checks of drawn chart screens: golden images and labels at pixel positions.
#include "charts/chart_description.h"
#include "core/station.h"
#include "measurement/roll_test.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qvn::test {

// A fresh test station with the fixture files written and `chart` drawn.
std::unique_ptr<Station> stationWithChart(const ChartDescription& chart);

// The test the chart shows from the working files of the current directory:
// the single test of its kind for a single-test view, else the automatic test.
RollTest workingTestOf(const ChartDescription& chart);

// The working files of one roll on the chart's screen.
struct RollFiles {
    std::string curve;
    std::string values;
    std::string header;
};
RollFiles filesOf(const ChartDescription& chart, Roll roll);

// Its measurement's verdict by the current directory's limits file.
MeasurementVerdict workingVerdictOf(const ChartDescription& chart);

// Draws the chart from the working files of the current directory.
void drawFromWorkingFiles(Station& station, const ChartDescription& chart, const MeasurementVerdict* verdict = nullptr);

// A rectangle of pixels: x, y its upper-left corner.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool holds(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// Compares the screen with tests/charts/golden/NAME.pcx by palette index;
// pixels inside `mayDiffer` are not compared. QVN_UPDATE_GOLDEN=1 (set by
// scripts/update-golden) rewrites the golden image instead and fails, so an
// update is always a change to review (never from a screen with parts left out);
// under CI=true it only fails. QVN_CHART_PNG_DIR receives NAME.png of every
// screen compared, for a look by eye.
::testing::AssertionResult matchesGolden(const Framebuffer& fb, const std::string& name,
                                         const std::vector<PixelBox>& mayDiffer = {});

// True when the 8x8 cells of `text` with their upper-left corner at (x, y) show
// exactly its glyphs in `colour` (ink in the colour, the rest of each cell not)
// and the cell after the text holds nothing in that colour.
::testing::AssertionResult labelAt(const Framebuffer& fb, int x, int y, std::string_view text, uint8_t colour);

// The cells of `text` alone, for a text that another one covers right after it.
::testing::AssertionResult glyphsAt(const Framebuffer& fb, int x, int y, std::string_view text, uint8_t colour);

} // namespace qvn::test
