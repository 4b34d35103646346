#pragma once
// Gage R&R from the archive: the stored tests the filter selects (a period,
// a product, ...) of rolls tested more than once, grouped by roll (oxide
// batch, coater and roll number) and by appraiser (operator at station), per
// key figure by the average-and-range method (gage_rr.h), the tolerance that
// of the figure's band by "limits.toml" for the newest test's master.
#include "assurance/gage_rr.h"
#include "export/stored_test_filter.h"
#include "platform/exit_code.h"
#include "platform/isam/isam_backend.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace qvn {

struct FigureGrr {
    std::string figure; // the export's column
    std::string label;
    GageRandR grr;
};

struct GrrStudy {
    std::vector<std::string> rolls;      // every roll tested more than once
    std::vector<std::string> appraisers; // "OP1 at station-3"
    std::vector<FigureGrr> figures;      // those with a balanced study
};

// Only `figure` when it is not empty; error the archive's (0: read).
GrrStudy grrStudy(IsamBackend& archive, const StoredTestFilter& filter, const std::string& figure,
                  const std::filesystem::path& dir, int& error);

nlohmann::json grrJson(const GrrStudy& study);
std::string grrText(const GrrStudy& study);

struct GrrOptions {
    std::string figure; // empty: every figure
    StoredTestFilter filter;
    bool json = false;
};

ExitCode runGrrCommand(const GrrOptions& options, IsamBackend& archive, const std::filesystem::path& dir);

} // namespace qvn
