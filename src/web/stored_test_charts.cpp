#include "web/stored_test_charts.h"

#include "archive/archived_files.h"
#include "charts/chart_sequence.h"
#include "charts/draw_comparison_chart.h"
#include "platform/program_exit.h"
#include "platform/video/png_writer.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace qvn {

namespace {

// A folder of this request's own, removed with everything in it.
class PrivateFolder {
public:
    PrivateFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvn-web-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder for the charts");
        path_ = pattern;
    }
    ~PrivateFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

const char* workingFileOf(int number) {
    for (const ArchivedFile& file : ArchivedFiles)
        if (file.number == number) return file.workingFile;
    return nullptr;
}

// The test's stored files and the station's working masters side by side,
// under the working names the chart screens read.
void layOutFiles(const std::vector<StoredFile>& files, const std::filesystem::path& stationDir,
                 const std::filesystem::path& folder) {
    for (const StoredFile& file : files)
        if (const char* name = workingFileOf(file.number)) writeFile(folder / name, file.content);
    std::error_code ec;
    for (const MasterSetEntry& entry : MasterSetMapping)
        std::filesystem::copy_file(stationDir / entry.workingMaster, folder / entry.workingMaster, ec);
}

void placeIn(RollFiles& roll, const std::filesystem::path& folder) {
    for (std::string* name : {&roll.curve, &roll.values, &roll.header})
        if (!name->empty()) *name = (folder / *name).string();
}

} // namespace

std::vector<std::vector<uint8_t>> drawStoredTestCharts(const std::vector<StoredFile>& files,
                                                       const std::filesystem::path& stationDir) {
    PrivateFolder folder;
    layOutFiles(files, stationDir, folder.path());
    Display display;
    ChartPointsByTitle points;
    std::vector<std::vector<uint8_t>> images;
    // In order: a screen may draw over the one before it, as at the station.
    for (ChartDescription screen : chartSequenceScreens()) {
        placeIn(screen.sources.master, folder.path());
        placeIn(screen.sources.test, folder.path());
        try {
            drawComparisonChart(display, points, screen);
        } catch (const ProgramExit& missing) {
            // Named without the private folder: what is missing is the station's file name.
            const std::string& text = missing.message();
            throw ChartFilesMissing("cannot open " + text.substr(text.rfind('/') + 1));
        }
        images.push_back(encodeFramebufferPng(display.graphics));
    }
    return images;
}

} // namespace qvn
