/*
 * Draws small two-series charts and probes single pixels of the result. The probe positions are
 * not hard coded: each test asks layoutLineChart for the same environment and data that it gave to
 * drawLineChart, so layout and drawing must agree. Most colour checks rest on the palette set up
 * in the fixture.
 */
#include "platform/pgchart/line_chart.h"

#include "platform/pgchart/chart_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace qvn {
namespace {

// Two mirrored series of five values that cross at the middle point. Entry 1 colours the borders
// and the master series, entry 2 the test series, so colours 2 and 4 tell them apart in the
// pixels.
struct Fixture {
    ChartPalette palette;
    std::vector<std::string> labels{"left", "", "", "", "right"};
    std::vector<float> master{1, 2, 3, 4, 5};
    std::vector<float> test{5, 4, 3, 2, 1};

    Fixture() {
        palette[1].colour = 2;
        palette[2].colour = 4;
        palette[1].lineStyle = palette[2].lineStyle = 0xFCFC;
    }
    // Built anew at each call, so a test may change master or test first and the chart sees the
    // new values.
    ChartData data() const { return {labels, {{master, "MASTER"}, {test, "TEST"}}}; }
};

TEST(LineChart, LayoutKeepsTheLegendRightOfTheDataWindowAndBelowTheTitle) {
    Fixture f;
    ChartEnvironment env = defaultLineChart(ChartStyle::Lines);
    env.mainTitle = "Title";
    ChartLayout layout = layoutLineChart(env, f.data());
    EXPECT_LT(layout.dataWindow.right, layout.legend.left);
    EXPECT_EQ(layout.legend.right, 631);
    EXPECT_GT(layout.dataWindow.top, layout.titleY + ChartCellSize);
    // Five letters of 8 pixels make 40, so the title starts at (640 - 40) / 2 = 300.
    EXPECT_EQ(layout.titleX, (640 - 5 * 8) / 2);
    EXPECT_LT(layout.categoryX(0, 5), layout.categoryX(4, 5));
    EXPECT_LT(layout.valueY(5), layout.valueY(1)); // higher values higher up
    EXPECT_GE(layout.axis.high, 5);
    EXPECT_LE(layout.axis.low, 1);
}

TEST(LineChart, BlanksTheWindowAndDrawsBordersInEntryOne) {
    Fixture f;
    Framebuffer fb;
    // Colour 9 is a marker that this chart does not draw with; any pixel still 9 at the end was
    // never blanked.
    fb.clear(9);
    ChartEnvironment env = defaultLineChart(ChartStyle::Points);
    drawLineChart(fb, f.palette, env, f.data());
    ChartLayout layout = layoutLineChart(env, f.data());
    EXPECT_EQ(fb.pixel(0, 0), 2);
    EXPECT_EQ(fb.pixel(639, 479), 2);
    EXPECT_EQ(fb.pixel(320, 0), 2);
    EXPECT_EQ(fb.pixel(layout.dataWindow.left, 200), 2);
    EXPECT_EQ(fb.pixel(layout.dataWindow.right, 200), 2);
    EXPECT_EQ(fb.pixel(3, 3), 0) << "blanked to entry 0";
    for (uint8_t p : fb.pixels()) EXPECT_NE(p, 9);
}

TEST(LineChart, LinesFollowTheLineStyleAndPointsStyleDrawNoLines) {
    Fixture f;
    // Constant series give level lines, so one pixel row can be scanned. The test series stays at
    // 1, away from the master's row at 3.
    f.master.assign(5, 3);
    f.test.assign(5, 1);
    for (ChartStyle style : {ChartStyle::Lines, ChartStyle::Points}) {
        Framebuffer fb;
        ChartEnvironment env = defaultLineChart(style);
        drawLineChart(fb, f.palette, env, f.data());
        ChartLayout layout = layoutLineChart(env, f.data());
        const int y = layout.valueY(3);
        const int x0 = layout.categoryX(1, 5), x1 = layout.categoryX(2, 5);
        int lit = 0, dark = 0;
        // Eight pixels are left out at both ends to keep clear of the plot characters centred on
        // the points.
        for (int x = x0 + 8; x < x1 - 8; ++x) (fb.pixel(x, y) == 2 ? lit : dark)++;
        if (style == ChartStyle::Lines) {
            // 0xFCFC: six on, two off
            EXPECT_GT(lit, 0);
            EXPECT_GT(dark, 0);
            // Six of every eight pixels are lit, which is 0.75. The tolerance is there because the
            // span need not hold a whole number of dash periods.
            EXPECT_NEAR(static_cast<double>(lit) / (lit + dark), 0.75, 0.1);
        } else {
            EXPECT_EQ(lit, 0);
        }
    }
}

TEST(LineChart, PlotCharactersMarkThePointsInTheSeriesColours) {
    Fixture f;
    f.palette[1].plotCharacter = f.palette[2].plotCharacter = 0xDB; // full block: the whole cell
    Framebuffer fb;
    ChartEnvironment env = defaultLineChart(ChartStyle::Points);
    drawLineChart(fb, f.palette, env, f.data());
    ChartLayout layout = layoutLineChart(env, f.data());
    // master first, test on top where they meet (the middle point)
    EXPECT_EQ(fb.pixel(layout.categoryX(0, 5), layout.valueY(1)), 2);
    EXPECT_EQ(fb.pixel(layout.categoryX(0, 5), layout.valueY(5)), 4);
    EXPECT_EQ(fb.pixel(layout.categoryX(2, 5), layout.valueY(3)), 4);
}

TEST(LineChart, NonFiniteValuesAreLeftOut) {
    Fixture f;
    f.master = {1, NAN, INFINITY, 4, 5};
    Framebuffer fb;
    ChartEnvironment env = defaultLineChart(ChartStyle::Lines);
    drawLineChart(fb, f.palette, env, f.data());
    ChartLayout layout = layoutLineChart(env, f.data());
    // The largest finite value is 5, so the axis must reach it, and the upper bound fails if the
    // infinity gets into the scaling.
    EXPECT_GE(layout.axis.high, 5);
    EXPECT_LE(layout.axis.high, 10);
}

} // namespace
} // namespace qvn
