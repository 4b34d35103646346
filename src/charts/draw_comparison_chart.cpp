#include "charts/draw_comparison_chart.h"

#include "charts/chart_file_reading.h"
#include "charts/compression_averages.h"
#include "charts/noise_figures.h"
#include "charts/significant_digits.h"
#include "charts/verdict_badge.h"
#include "platform/pgchart/chart_kit.h"
#include "platform/pgchart/chart_text.h"
#include "platform/program_exit.h"
#include "results/header_file.h"
#include "results/incomplete_test_mark.h"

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

int colourOf(Roll roll) { return roll == Roll::Master ? MasterColour : TestColour; }

ChartPointArrays& pointArraysFor(ChartPointsByTitle& chartPoints, const ChartDescription& chart) {
    ChartPointArrays& arrays = chartPoints[chart.sources.title];
    // Zero before the first showing.
    arrays.master.resize(chart.pointCount(), 0.0f);
    arrays.test.resize(chart.pointCount(), 0.0f);
    return arrays;
}

// The twelve lines of a header file by position: an empty field leaves its row empty.
std::array<std::string, HeaderRows> headerRows(const std::string& name) {
    const auto header = readHeaderFile(name);
    if (!header) throw ProgramExit(ExitCode::WorkingFileNotOpened, "cannot open " + name);
    std::array<std::string, HeaderRows> rows;
    rows[0] = header->dateItem;
    rows[1] = header->timeItem;
    const auto fields = header->fields();
    std::copy(fields.begin(), fields.end(), rows.begin() + 2);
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
    StepPainter(ChartKit& kit, const ChartDescription& chart, bool testIncomplete)
        : kit_(kit), chart_(chart), testIncomplete_(testIncomplete) {}

    void operator()(const chart_step::Texts& step) {
        for (const PlacedText& t : step.texts) write(t.fx, t.fy, t.text, t.colourIndex);
    }
    void operator()(const chart_step::Values& step) {
        if (leftOut(step.roll)) return;
        const ValueTable& table = chart_.table;
        const double fx = step.roll == Roll::Master ? table.masterFx : table.testFx;
        const auto tokens = readTokenFile(chart_.files(step.roll).values, table.rowFy.size());
        // A value wider than its column is cut, so it never runs under the next one.
        for (size_t r = 0; r < tokens.size(); ++r)
            write(fx, table.rowFy[r], tokens[r].substr(0, table.width), colourOf(step.roll));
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
        const auto rows = headerRows(chart_.files(step.roll).header);
        for (int r = 0; r < HeaderRows; ++r) write(fx, headerFy(r), rows[static_cast<size_t>(r)], colourOf(step.roll));
    }
    void operator()(const chart_step::CompressionAverages& step) {
        if (leftOut(step.roll)) return;
        const auto averages = compressionAverages(chart_.files(step.roll).curve);
        // The 100Hz row (lines 15-21) first, as the block lists them.
        for (int g = CompressionGroups - 1; g >= 0; --g)
            write(step.fx, step.fy[static_cast<size_t>(g)],
                  formatSignificant(averages[static_cast<size_t>(g)], CompressionAverageDigits), colourOf(step.roll));
    }
    void operator()(const chart_step::NoiseExtremes& step) {
        if (leftOut(step.roll)) return;
        const NoiseExtremes extremes = noiseExtremes(chart_.files(step.roll).curve);
        write(step.fx, step.lowestFy, formatSignificant(extremes.lowest, NoiseExtremeDigits), colourOf(step.roll));
        write(step.fx, step.highestFy, formatSignificant(extremes.highest, NoiseExtremeDigits), colourOf(step.roll));
    }
    void operator()(const chart_step::NoiseRatio& step) {
        if (leftOut(step.roll)) return;
        write(step.fx, step.fy, signalToNoiseText(chart_.files(step.roll).curve), colourOf(step.roll));
    }
    void operator()(const chart_step::DottedLine&) {
        for (int y = DottedLineTop; y < DottedLineEnd; y += DottedLineStep) kit_.setPixel(DottedLineX, y);
    }

    void incompleteNotice() { write(IncompleteNoticeFx, IncompleteNoticeFy, IncompleteTestText, TestColour); }

private:
    static double headerFy(int row) { return HeaderFirstRowFy + RowSpacing * row; }
    // The files beside an incomplete test's header are another run's: none of them is shown.
    bool leftOut(Roll roll) const { return testIncomplete_ && roll == Roll::Test; }
    void write(double fx, double fy, std::string_view text, int colourIndex) {
        kit_.writeLabel(labelX(fx), labelY(fy), text, colourIndex);
    }

    ChartKit& kit_;
    const ChartDescription& chart_;
    bool testIncomplete_;
};

} // namespace

int labelX(double fx) { return static_cast<int>((Framebuffer::Width - 1) * fx); }
int labelY(double fy) { return static_cast<int>((Framebuffer::Height - 1) * fy); }

void drawComparisonChart(Display& display, ChartPointsByTitle& chartPoints, const ChartDescription& chart,
                         const MeasurementVerdict* verdict, ChartDrawingSink* sink) {
    ChartPointArrays& points = pointArraysFor(chartPoints, chart);
    const bool testIncomplete = testMarkedIncomplete(chart.sources.test.header);
    const CurveRead master = readCurveFile(chart.sources.master.curve, points.master);
    const CurveRead test = testIncomplete ? CurveRead::NotOpened : readCurveFile(chart.sources.test.curve, points.test);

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

    StepPainter painter(kit, chart, testIncomplete);
    for (const ChartStep& step : chart.steps) std::visit(painter, step);
    // An incomplete test has no results to judge: no badge either.
    if (testIncomplete) painter.incompleteNotice();
    else if (verdict) drawVerdict(kit, chart, *verdict);
}

} // namespace qvn
