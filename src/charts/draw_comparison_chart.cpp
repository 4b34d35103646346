#include "charts/draw_comparison_chart.h"

#include "charts/chart_points.h"
#include "charts/figure_digits.h"
#include "charts/significant_digits.h"
#include "charts/verdict_badge.h"
#include "measurement/derived_figures.h"
#include "platform/pgchart/chart_kit.h"
#include "platform/pgchart/chart_text.h"

namespace qvn {

namespace {

constexpr uint16_t SeriesLineStyle = 0xFCFC;
constexpr ChartPaletteEntry MasterEntry{2, SeriesLineStyle, {0x99, 0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC}};
constexpr ChartPaletteEntry TestEntry{4, SeriesLineStyle, {0x99, 0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33}};

// Over the plot, where the test's curve would be.
constexpr double IncompleteNoticeFx = 0.08;
constexpr double IncompleteNoticeFy = 0.40;

// The dotted line of the frequency response screens is in absolute pixels.
constexpr int DottedLineX = 248;
constexpr int DottedLineTop = 24;
constexpr int DottedLineEnd = 443; // rows below this
constexpr int DottedLineStep = 3;

constexpr std::string_view NoDataText = "NO DATA";

// What stands for a derived figure without a value (its digits: figure_digits.h).
constexpr const char* NoFigureText = "--";

template <typename Number> std::string figureText(const std::optional<Number>& figure, int digits) {
    return figure ? formatSignificant(*figure, digits) : NoFigureText;
}

int colourOf(Roll roll) { return roll == Roll::Master ? MasterColour : TestColour; }

ChartPointArrays& pointArraysFor(ChartPointsByTitle& chartPoints, const ChartDescription& chart) {
    ChartPointArrays& arrays = chartPoints[chart.sources.title];
    // Zero before the first showing.
    arrays.master.resize(chart.pointCount(), 0.0f);
    arrays.test.resize(chart.pointCount(), 0.0f);
    return arrays;
}

// The twelve lines of a roll's header by position: an empty field leaves its row empty.
std::array<std::string, HeaderRows> headerRows(const RollResults& roll) {
    std::array<std::string, HeaderRows> rows;
    if (roll.identification) rows = roll.identification->raw.lines();
    return rows;
}

// A curve without a number is drawn as none, and the chart window says so in
// the roll's colour: an empty reply must never pass for a flat, perfect curve.
void markCurvesWithoutData(ChartKit& kit, const ChartLayout& layout, CurveRead master, CurveRead test) {
    const int x = (layout.plotArea.left + layout.plotArea.right) / 2 - chartTextWidth(NoDataText) / 2;
    const int y = (layout.plotArea.top + layout.plotArea.bottom) / 2 - ChartCellSize / 2;
    if (test == CurveRead::NoData) kit.writeLabel(x, y, NoDataText, TestColour);
    if (master == CurveRead::NoData) kit.writeLabel(x, y + 2 * ChartCellSize, NoDataText, MasterColour);
}

class StepPainter {
public:
    StepPainter(ChartKit& kit, const ChartDescription& chart, const RollTest& test)
        : kit_(kit), chart_(chart), test_(test) {}

    void operator()(const chart_step::Texts& step) {
        for (const PlacedText& t : step.texts) write(t.fx, t.fy, t.text, t.colourIndex);
    }
    void operator()(const chart_step::Values& step) {
        if (leftOut(step.roll)) return;
        const ValueTable& table = chart_.table;
        const double fx = step.roll == Roll::Master ? table.masterFx : table.testFx;
        const std::vector<ValueRow>& rows = data(step.roll).rows;
        // A value wider than its column is cut, so it never runs under the next one.
        for (size_t r = 0; r < rows.size() && r < table.rowFy.size(); ++r)
            if (!rows[r].text.empty()) write(fx, table.rowFy[r], rows[r].text.substr(0, table.width), colourOf(step.roll));
    }
    void operator()(const chart_step::RowLabels& step) {
        const ValueTable& table = chart_.table;
        for (size_t r = step.first; r < table.rowLabels.size() && r - step.first < step.count; ++r)
            write(table.labelFx, table.rowFy[r], table.rowLabels[r], LabelColour);
    }
    void operator()(const chart_step::FieldNames&) {
        for (int r = 0; r < HeaderRows; ++r)
            write(chart_.header.nameFx, headerFy(r), chart_.header.fieldNames[static_cast<size_t>(r)], LabelColour);
    }
    void operator()(const chart_step::Identification& step) {
        const double fx = step.roll == Roll::Master ? chart_.header.masterFx : chart_.header.testFx;
        const auto rows = headerRows(roll(step.roll));
        for (int r = 0; r < HeaderRows; ++r) write(fx, headerFy(r), rows[static_cast<size_t>(r)], colourOf(step.roll));
    }
    void operator()(const chart_step::CompressionAverages& step) {
        if (leftOut(step.roll)) return;
        const auto averages = compressionAverages(data(step.roll));
        // The 100Hz row (lines 15-21) first, as the block lists them.
        for (size_t g = CompressionGroups; g-- > 0;)
            write(step.fx, step.fy[g], figureText(averages[g], CompressionAverageDigits), colourOf(step.roll));
    }
    void operator()(const chart_step::NoiseExtremes& step) {
        if (leftOut(step.roll)) return;
        const NoiseFigures figures = noiseFigures(data(step.roll));
        write(step.fx, step.lowestFy, figureText(figures.lowest, NoiseExtremeDigits), colourOf(step.roll));
        write(step.fx, step.highestFy, figureText(figures.highest, NoiseExtremeDigits), colourOf(step.roll));
    }
    void operator()(const chart_step::NoiseRatio& step) {
        if (leftOut(step.roll)) return;
        write(step.fx, step.fy, figureText(noiseFigures(data(step.roll)).ratio, NoiseRatioDigits), colourOf(step.roll));
    }
    void operator()(const chart_step::DottedLine&) {
        for (int y = DottedLineTop; y < DottedLineEnd; y += DottedLineStep) kit_.setPixel(DottedLineX, y);
    }

    void incompleteNotice() { write(IncompleteNoticeFx, IncompleteNoticeFy, IncompleteTestText, TestColour); }

private:
    static double headerFy(int row) { return HeaderFirstRowFy + RowSpacing * row; }
    // The files beside an incomplete test's header are another run's: none of them is shown.
    bool leftOut(Roll which) const { return test_.incomplete && which == Roll::Test; }
    const RollResults& roll(Roll which) const { return which == Roll::Master ? test_.master : test_.test; }
    const MeasurementData& data(Roll which) const { return roll(which).of(chart_.measurement); }
    void write(double fx, double fy, std::string_view text, int colourIndex) {
        kit_.writeLabel(labelX(fx), labelY(fy), text, colourIndex);
    }

    ChartKit& kit_;
    const ChartDescription& chart_;
    const RollTest& test_;
};

} // namespace

int labelX(double fx) { return static_cast<int>((Framebuffer::Width - 1) * fx); }
int labelY(double fy) { return static_cast<int>((Framebuffer::Height - 1) * fy); }

void drawComparisonChart(Display& display, ChartPointsByTitle& chartPoints, const ChartDescription& chart,
                         const RollTest& rollTest, const MeasurementVerdict* verdict, ChartDrawingSink* sink) {
    ChartPointArrays& points = pointArraysFor(chartPoints, chart);
    const bool testIncomplete = rollTest.incomplete;
    const CurveRead master = fillChartPoints(rollTest.master.of(chart.measurement).curve, points.master);
    const CurveRead test =
        testIncomplete ? CurveRead::NotOpened : fillChartPoints(rollTest.test.of(chart.measurement).curve, points.test);

    // A screen that draws over the one before still needs graphics on show
    // (after a print that fell back to text mode, say).
    if (chart.setsGraphicsMode || !display.inGraphics()) display.setGraphicsMode();

    ChartKit kit(display.graphics);
    kit.follow(sink);
    kit.initialise();
    kit.palette()[1] = MasterEntry;
    kit.palette()[2] = TestEntry;
    kit.palette()[1].plotCharacter = kit.palette()[2].plotCharacter = chart.plotCharacter;

    ChartEnvironment env = defaultLineChart(chart.style);
    env.mainTitle = chart.sources.title;
    std::vector<ChartSeries> series{{points.master, chart.sources.masterLegend}};
    if (!testIncomplete) series.push_back({points.test, chart.sources.testLegend});
    const ChartData data{chart.categoryLabels, series};
    kit.drawChart(env, data);
    markCurvesWithoutData(kit, layoutLineChart(env, data), master, test);

    StepPainter painter(kit, chart, rollTest);
    for (const ChartStep& step : chart.steps) std::visit(painter, step);
    // An incomplete test has no results to judge: no badge either, and no bench to name.
    if (testIncomplete) {
        painter.incompleteNotice();
        return;
    }
    if (verdict) drawVerdict(kit, chart, *verdict);
    if (rollTest.bench) drawBenchMark(kit, *rollTest.bench);
}

} // namespace qvn
