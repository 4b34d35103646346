#pragma once
// A stored test laid out for the station's own chart code: its stored files
// under the working names the chart screens read, beside the master it was
// stored with (or, for a test stored without one, the working master files of
// the station directory, as a review at the station shows it), in a private
// temporary folder removed with this object. The station directory's files
// are never touched.
#include "charts/chart_description.h"
#include "platform/isam/isam_backend.h"

#include <filesystem>
#include <vector>

namespace qvn {

class StoredTestFolder {
public:
    StoredTestFolder(const std::vector<StoredFile>& files, const std::filesystem::path& stationDir);
    ~StoredTestFolder();
    StoredTestFolder(const StoredTestFolder&) = delete;
    StoredTestFolder& operator=(const StoredTestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The six screens in the order the station shows them, reading from this folder.
    std::vector<ChartDescription> chartScreens() const;

private:
    std::filesystem::path path_;
};

} // namespace qvn
