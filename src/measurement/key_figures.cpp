#include "measurement/key_figures.h"

#include "measurement/derived_figures.h"
#include "measurement/roll_test_reading.h"
#include "measurement/row_table.h"
#include "measurement/value_reading.h"
#include "platform/font/cp437.h"

#include <charconv>

namespace qvn {

namespace {

// How a group's values come from its measurement.
enum class Reading { TableRows, Compression, Noise, DropoutTotal };

struct GroupLayout {
    std::string_view measurement;
    TestKind kind;
    Reading reading;
    std::vector<size_t> figures; // for derived groups: the row table's figures, in column order
};

// The export's column order, which plant scripts rely on: the compression
// numbers from 100Hz up, the noise block lowest first, the dropout total last.
const std::vector<GroupLayout>& layout() {
    static const std::vector<GroupLayout> groups{
        {"frequency response", TestKind::FrequencyResponse, Reading::TableRows, {}},
        {"third harmonic", TestKind::ThirdHarmonic, Reading::TableRows, {}},
        {"compression", TestKind::MaximumOutput, Reading::Compression, {2, 1, 0}},
        {"spectral noise", TestKind::SpectralNoise, Reading::Noise,
         {LowestNoiseFigure, HighestNoiseFigure, NoiseRatioFigure}},
        {"flutter and wow", TestKind::FlutterWow, Reading::TableRows, {}},
        {"dropouts", TestKind::Dropout, Reading::TableRows, {}},
        {"dropouts", TestKind::Dropout, Reading::DropoutTotal, {DropoutTotalFigure}},
    };
    return groups;
}

// As "%.6g" writes it; "" for a figure without a value.
template <typename Number> std::string number(const std::optional<Number>& value) {
    if (!value) return {};
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, static_cast<double>(*value), std::chars_format::general, 6);
    return std::string(text, written.ptr);
}

} // namespace

std::vector<std::optional<double>> derivedFigures(TestKind measurement, const MeasurementData& data) {
    const auto widened = [](const std::optional<float>& value) {
        return value ? std::optional<double>(*value) : std::nullopt;
    };
    switch (measurement) {
    case TestKind::MaximumOutput: {
        const auto averages = compressionAverages(data);
        return {widened(averages[0]), widened(averages[1]), widened(averages[2])};
    }
    case TestKind::SpectralNoise: {
        const NoiseFigures noise = noiseFigures(data);
        std::vector<std::optional<double>> figures(3);
        figures[HighestNoiseFigure] = widened(noise.highest);
        figures[NoiseRatioFigure] = noise.ratio;
        figures[LowestNoiseFigure] = widened(noise.lowest);
        return figures;
    }
    case TestKind::Dropout: return {dropoutTotal(data)};
    case TestKind::FrequencyResponse:
    case TestKind::ThirdHarmonic:
    case TestKind::FlutterWow: break;
    }
    return {};
}

namespace {

// The export's column of each row of the measurement's table, kept for the
// program's life: a key figure names its column by a view.
const std::vector<std::string>& rowColumns(TestKind kind) {
    static const std::vector<std::vector<std::string>> columns = [] {
        std::vector<std::vector<std::string>> all;
        for (const RowTable& table : rowTables()) {
            std::vector<std::string>& names = all.emplace_back();
            for (size_t r = 0; r < table.rows.size(); ++r) names.push_back(table.column(r));
        }
        return all;
    }();
    return columns[static_cast<size_t>(kind)];
}

// Row r's text, or "" when the roll has no such row.
std::string rowText(const MeasurementData& data, size_t r) {
    return r < data.rows.size() ? cp437TextToUtf8(data.rows[r].text) : std::string();
}

void appendGroup(const GroupLayout& group, const RollTest& test, KeyFigures& figures) {
    const RowTable& table = rowTable(group.kind);
    const MeasurementData& tested = test.test.of(group.kind);
    const MeasurementData& master = test.master.of(group.kind);
    // The dropout total stands with the dropout rows.
    if (group.reading != Reading::DropoutTotal || figures.empty() || figures.back().measurement != group.measurement)
        figures.push_back({group.measurement, {}, group.kind});
    std::vector<KeyFigure>& out = figures.back().figures;
    out.reserve(out.size() + table.rows.size() + table.figures.size());
    if (group.reading == Reading::TableRows) {
        const std::vector<std::string>& names = rowColumns(group.kind);
        for (size_t r = 0; r < table.rows.size(); ++r)
            out.push_back({names[r], table.rows[r].label, rowText(tested, r), rowText(master, r), table.unit, {}});
        return;
    }
    const auto testFigures = derivedFigures(group.kind, tested);
    const auto masterFigures = derivedFigures(group.kind, master);
    for (size_t f : group.figures) {
        const FigureRow& row = table.figures[f];
        out.push_back({row.column, row.label, number(testFigures[f]), number(masterFigures[f]), row.unit, f});
    }
}

} // namespace

std::optional<double> KeyFigure::testNumber() const { return readingOf(test); }

KeyFigures keyFiguresOf(const RollTest& test) {
    KeyFigures figures;
    figures.reserve(layout().size());
    for (const GroupLayout& group : layout()) appendGroup(group, test, figures);
    return figures;
}

std::vector<std::string> keyFigureFiles() {
    std::vector<std::string> names;
    // Every measurement gives figures, from its value file.
    for (size_t k = 0; k < AutomaticTestFiles.test.values.size(); ++k) {
        names.emplace_back(AutomaticTestFiles.test.values[k]);
        names.emplace_back(AutomaticTestFiles.master.values[k]);
    }
    return names;
}

std::vector<std::string> keyFigureNames() {
    std::vector<std::string> names;
    for (const KeyFigureGroup& group : keyFiguresOf(RollTest{}))
        for (const KeyFigure& figure : group.figures) names.emplace_back(figure.name);
    return names;
}

} // namespace qvn
