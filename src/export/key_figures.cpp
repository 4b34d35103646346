#include "export/key_figures.h"

#include "archive/archived_files.h"
#include "charts/chart_sequence.h"
#include "charts/compression_averages.h"
#include "charts/noise_figures.h"
#include "results/working_file_io.h"

#include <cstdio>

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

const std::vector<ChartDescription>& screens() {
    static const std::vector<ChartDescription> all = chartSequenceScreens();
    return all;
}

const std::string* fileNumbered(const std::vector<StoredFile>& files, int number) {
    for (const StoredFile& f : files)
        if (f.number == number) return &f.content;
    return nullptr;
}

// "@+20.0dB or 1850nWb/m" names its column "+20.0dB": the label without the
// at sign and without its second unit.
std::string columnOf(const std::string& prefix, std::string label) {
    if (!label.empty() && label[0] == '@') label.erase(0, 1);
    if (auto cut = label.find(" or "); cut != std::string::npos) label.resize(cut);
    return prefix + "_" + label;
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

class GroupBuilder {
public:
    GroupBuilder(const std::vector<StoredFile>* files, int number) : files_(files), number_(number) {}

    // The value table's rows, line k of the value file beside row label k.
    KeyFigureGroup tableRows(const char* measurement, const char* prefix, Screen screen) const {
        KeyFigureGroup group{measurement, {}};
        const auto test = lines(number_);
        const auto master = lines(number_ + StoredMasterNumberOffset);
        const auto& labels = screens()[screen].table.rowLabels;
        for (size_t r = 0; r < labels.size(); ++r)
            group.figures.push_back({columnOf(prefix, labels[r]), labels[r], r < test.size() ? test[r] : "",
                                     r < master.size() ? master[r] : ""});
        return group;
    }

    KeyFigureGroup compression() const {
        KeyFigureGroup group{"compression", {}};
        const auto test = averages(number_), master = averages(number_ + StoredMasterNumberOffset);
        for (int g = CompressionGroups - 1; g >= 0; --g) {
            const auto k = static_cast<size_t>(g);
            group.figures.push_back({std::string("mo_compression_") + CompressionNames[k],
                                     std::string("1 dB compression ") + CompressionNames[k],
                                     test ? number((*test)[k]) : "", master ? number((*master)[k]) : ""});
        }
        return group;
    }

    KeyFigureGroup noise() const {
        KeyFigureGroup group{"spectral noise", {}};
        const std::string* test = fileNumbered(*files_, number_);
        const std::string* master = fileNumbered(*files_, number_ + StoredMasterNumberOffset);
        auto lowest = [](const std::string* c) { return c ? number(noiseExtremesOf(*c).lowest) : ""; };
        auto highest = [](const std::string* c) { return c ? number(noiseExtremesOf(*c).highest) : ""; };
        auto ratio = [](const std::string* c) {
            if (!c) return std::string();
            const auto r = signalToNoiseRatioOf(*c);
            return r ? number(*r) : std::string(NoRatioText);
        };
        group.figures.push_back({"sn_lowest", "lowest noise", lowest(test), lowest(master)});
        group.figures.push_back({"sn_highest", "highest noise", highest(test), highest(master)});
        group.figures.push_back({"sn_ratio", "signal to noise ratio", ratio(test), ratio(master)});
        return group;
    }

private:
    std::vector<std::string> lines(int number) const {
        const std::string* content = fileNumbered(*files_, number);
        return content ? splitLines(*content) : std::vector<std::string>{};
    }
    std::optional<std::array<float, CompressionGroups>> averages(int number) const {
        const std::string* content = fileNumbered(*files_, number);
        if (!content) return std::nullopt;
        return compressionAveragesOf(*content);
    }

    const std::vector<StoredFile>* files_;
    int number_;
};

} // namespace

KeyFigures keyFiguresOf(const std::vector<StoredFile>& files) {
    return {
        GroupBuilder(&files, FrequencyResponseValuesNumber).tableRows("frequency response", "fr", FrequencyResponse),
        GroupBuilder(&files, ThirdHarmonicValuesNumber).tableRows("third harmonic", "thd", ThirdHarmonic),
        GroupBuilder(&files, MaximumOutputCurveNumber).compression(),
        GroupBuilder(&files, SpectralNoiseCurveNumber).noise(),
        GroupBuilder(&files, FlutterWowValuesNumber).tableRows("flutter and wow", "fw", FlutterWow),
        GroupBuilder(&files, DropoutValuesNumber).tableRows("dropouts", "dp", Dropout),
    };
}

std::vector<std::string> keyFigureNames() {
    std::vector<std::string> names;
    for (const KeyFigureGroup& group : keyFiguresOf({}))
        for (const KeyFigure& figure : group.figures) names.push_back(figure.name);
    return names;
}

} // namespace qvn
