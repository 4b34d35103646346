#include "export/key_figures.h"

#include "charts/chart_sequence.h"
#include "charts/compression_averages.h"
#include "charts/noise_figures.h"
#include "results/working_file_io.h"
#include "storage/archived_files.h"

#include <charconv>

namespace qvn {

namespace {

// The archive copy numbers of the files the figures come from.
constexpr int FrequencyResponseValuesNumber = 2;
constexpr int ThirdHarmonicValuesNumber = 6;
constexpr int MaximumOutputCurveNumber = 7;
constexpr int SpectralNoiseCurveNumber = 9;
constexpr int FlutterWowValuesNumber = 12;
constexpr int DropoutValuesNumber = 14;

// The screens in sequence order, for their row labels.
enum Screen { FrequencyResponse, ThirdHarmonic, MaximumOutput, SpectralNoise, FlutterWow, Dropout };

// The compression averages from the +20 dB end: lines 1-7, 8-14, 15-21.
constexpr const char* CompressionNames[CompressionGroups] = {"10000Hz", "1000Hz", "100Hz"};

// How a measurement's figures are read from its stored file.
enum class Reading { TableRows, Compression, Noise };

// One measurement's figures without their values: the same for every test.
struct GroupLayout {
    const char* measurement;
    int number; // the archive copy number of the test's file
    Reading reading;
    std::vector<std::string> names;
    std::vector<std::string> labels;
};

// "@+20.0dB or 1850nWb/m" names its column "+20.0dB": the label without the
// at sign and without its second unit.
std::string columnOf(const std::string& prefix, std::string label) {
    if (!label.empty() && label[0] == '@') label.erase(0, 1);
    if (auto cut = label.find(" or "); cut != std::string::npos) label.resize(cut);
    return prefix + "_" + label;
}

GroupLayout tableRows(const char* measurement, int number, const char* prefix, Screen screen) {
    GroupLayout group{measurement, number, Reading::TableRows, {}, {}};
    const std::vector<ChartDescription> screens = chartSequenceScreens();
    for (const std::string& label : screens[screen].table.rowLabels) {
        group.names.push_back(columnOf(prefix, label));
        group.labels.push_back(label);
    }
    return group;
}

GroupLayout compression() {
    GroupLayout group{"compression", MaximumOutputCurveNumber, Reading::Compression, {}, {}};
    for (int g = CompressionGroups - 1; g >= 0; --g) {
        group.names.push_back(std::string("mo_compression_") + CompressionNames[g]);
        group.labels.push_back(std::string("1 dB compression ") + CompressionNames[g]);
    }
    return group;
}

GroupLayout noise() {
    return {"spectral noise",
            SpectralNoiseCurveNumber,
            Reading::Noise,
            {"sn_lowest", "sn_highest", "sn_ratio"},
            {"lowest noise", "highest noise", "signal to noise ratio"}};
}

const std::vector<GroupLayout>& layout() {
    static const std::vector<GroupLayout> groups{
        tableRows("frequency response", FrequencyResponseValuesNumber, "fr", FrequencyResponse),
        tableRows("third harmonic", ThirdHarmonicValuesNumber, "thd", ThirdHarmonic),
        compression(),
        noise(),
        tableRows("flutter and wow", FlutterWowValuesNumber, "fw", FlutterWow),
        tableRows("dropouts", DropoutValuesNumber, "dp", Dropout),
    };
    return groups;
}

const std::string* fileNumbered(const std::vector<StoredFile>& files, int number) {
    for (const StoredFile& f : files)
        if (f.number == number) return &f.content;
    return nullptr;
}

// As "%.6g" writes it.
std::string number(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, written.ptr);
}

// The values of one group from one stored file, into test or master of each figure; none when it is missing.
void readValues(const GroupLayout& layout, const std::string* content, std::vector<KeyFigure>& figures,
                std::string KeyFigure::*value) {
    if (!content) return;
    switch (layout.reading) {
    case Reading::TableRows: {
        // Line k of the value file beside row label k.
        const std::vector<std::string_view> lines = splitLineViews(*content);
        for (size_t r = 0; r < figures.size() && r < lines.size(); ++r) figures[r].*value = lines[r];
        break;
    }
    case Reading::Compression: {
        const auto averages = compressionAveragesOf(*content);
        for (size_t r = 0; r < figures.size(); ++r)
            figures[r].*value = number(averages[static_cast<size_t>(CompressionGroups) - 1 - r]);
        break;
    }
    case Reading::Noise: {
        const NoiseExtremes extremes = noiseExtremesOf(*content);
        const auto ratio = signalToNoiseRatioOf(*content);
        figures[0].*value = number(extremes.lowest);
        figures[1].*value = number(extremes.highest);
        figures[2].*value = ratio ? number(*ratio) : std::string(NoRatioText);
        break;
    }
    }
}

} // namespace

KeyFigures keyFiguresOf(const std::vector<StoredFile>& files) {
    KeyFigures figures;
    figures.reserve(layout().size());
    for (const GroupLayout& group : layout()) {
        KeyFigureGroup& out = figures.emplace_back(KeyFigureGroup{group.measurement, {}});
        out.figures.reserve(group.names.size());
        for (size_t k = 0; k < group.names.size(); ++k) out.figures.push_back({group.names[k], group.labels[k], {}, {}});
        readValues(group, fileNumbered(files, group.number), out.figures, &KeyFigure::test);
        readValues(group, fileNumbered(files, group.number + StoredMasterNumberOffset), out.figures, &KeyFigure::master);
    }
    return figures;
}

std::vector<int> keyFigureFiles() {
    std::vector<int> numbers;
    for (const GroupLayout& group : layout()) {
        numbers.push_back(group.number);
        numbers.push_back(group.number + StoredMasterNumberOffset);
    }
    return numbers;
}

std::vector<std::string> keyFigureNames() {
    std::vector<std::string> names;
    for (const GroupLayout& group : layout()) names.insert(names.end(), group.names.begin(), group.names.end());
    return names;
}

} // namespace qvn
