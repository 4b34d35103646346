#pragma once
// The constants of one comparison chart screen: the chart itself (title,
// style, points, category labels, curves, legends), the value table, the
// header block, and the texts drawn over the chart, in the order they are
// written (where two texts touch, the later one wins).
#include "core/test_kind.h"
#include "platform/pgchart/line_chart.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qvn {

// Which roll a column, curve or figure belongs to.
enum class Roll { Master, Test };

// The colour indexes of the chart texts.
inline constexpr int MasterColour = 1; // green: master values and identification, column captions
inline constexpr int TestColour = 5;   // red: test values and identification
inline constexpr int LabelColour = 8;  // light grey: row labels, field names, explanations
inline constexpr int NoteColour = 15;  // yellow: notes and headings of special blocks

// The plot characters of the screens.
inline constexpr uint8_t NoPointMark = 0x20;
inline constexpr uint8_t PointMark = 0x16;

// Consecutive rows of a table or header block.
inline constexpr double RowSpacing = 0.02;

// A text at fractions of the screen.
struct PlacedText {
    std::string text;
    double fx = 0, fy = 0;
    int colourIndex = LabelColour;
};

// What differs between a screen of the automatic test and the single-test
// view built like it.
struct ChartSources {
    std::string title;
    std::string masterLegend; // series 1
    std::string testLegend;   // series 2
};

struct ValueTable {
    std::vector<std::string> rowLabels;
    std::vector<double> rowFy; // one per row
    double labelFx = 0, testFx = 0, masterFx = 0;
    size_t width = 7; // characters a value may take before it would run under the next column
};

inline constexpr int HeaderRows = 12;
using FieldNames = std::array<std::string_view, HeaderRows>;

struct HeaderBlock {
    FieldNames fieldNames;
    double nameFx = 0, testFx = 0, masterFx = 0;
};

// The texts after the chart, one kind of step each.
namespace chart_step {
struct Texts { std::vector<PlacedText> texts; };  // captions, notes, headings
struct Values { Roll roll; };                       // a column of the value table
struct RowLabels { size_t first = 0; size_t count = std::numeric_limits<size_t>::max(); }; // the value table's labels, or some of them
struct FieldNames {};                               // the header block's names
struct Identification { Roll roll; };               // a column of the header block
struct CompressionAverages { Roll roll; double fx; std::array<double, 3> fy; }; // lines 1-7, 8-14, 15-21
struct NoiseExtremes { Roll roll; double fx; double lowestFy; double highestFy; };
struct NoiseRatio { Roll roll; double fx; double fy; };
struct DottedLine {};
} // namespace chart_step

using ChartStep = std::variant<chart_step::Texts, chart_step::Values, chart_step::RowLabels,
                               chart_step::FieldNames, chart_step::Identification,
                               chart_step::CompressionAverages, chart_step::NoiseExtremes,
                               chart_step::NoiseRatio, chart_step::DottedLine>;

// A place on the screen by fractions, as the texts are placed.
struct ScreenFraction {
    double fx = 0, fy = 0;
};

struct ChartDescription {
    ChartSources sources;
    TestKind measurement = TestKind::FrequencyResponse; // what the screen's verdict badge is about
    // Where failing row r of the verdict stands: the value it concerns. Empty:
    // row r of the value table's master column.
    std::vector<ScreenFraction> verdictRows;
    ChartStyle style = ChartStyle::Lines;
    uint8_t plotCharacter = NoPointMark;
    std::vector<std::string> categoryLabels; // one per point; the point count
    bool setsGraphicsMode = false;          // false: draws over the screen before
    ValueTable table;
    HeaderBlock header;
    std::vector<ChartStep> steps;

    size_t pointCount() const { return categoryLabels.size(); }
};

// The field names of the header block on most screens.
inline constexpr FieldNames StandardFieldNames = {"DTE", "TM",  "OX#", "P/T", "BS",  "R/L",
                                                  "THK", "VSC", "CTR", "SZ",  "RL#", "OPR"};
inline constexpr double HeaderFirstRowFy = 0.13;

// The legend texts of most screens of the automatic test.
inline constexpr const char* StandardMasterLegend = "MASTER             P=print C=cnt";
inline constexpr const char* StandardTestLegend = "TEST                            ";

// A screen of the automatic test: the master against this roll.
ChartSources automaticTestSources(std::string title, std::string masterLegend = StandardMasterLegend,
                                  std::string testLegend = StandardTestLegend);

// The chart labels of a measurement's rows (row_table.h), in table order.
std::vector<std::string> screenRowLabels(TestKind measurement);

// `count` labels, all empty but those given as (point, label).
std::vector<std::string> categoryLabels(size_t count, const std::vector<std::pair<size_t, std::string>>& labelled);

// `count` rows from `firstFy`, RowSpacing apart.
std::vector<double> rowPositions(size_t count, double firstFy);

} // namespace qvn
