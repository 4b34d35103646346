#pragma once
// `qvn-station spc --figure=NAME`: a key figure across the stored tests the
// filter selects, per product type in the order stored, on an individuals
// chart (centre the mean, σ the average moving range / 1.128) with the
// Western Electric rules flagged at each point, and Cp, Cpk, Pp, Ppk against
// the figure's band by "limits.toml", with the number of tests they rest on.
#include "assurance/control_limits.h"
#include "assurance/process_capability.h"
#include "assurance/western_electric.h"
#include "export/stored_test_filter.h"
#include "platform/exit_code.h"
#include "platform/isam/isam_backend.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace qvn {

struct SpcPoint {
    int64_t record = 0;
    std::string storedAt;
    double value = 0;
    std::vector<WesternElectricRule> rules;
};

struct SpcSeries {
    std::string product; // as typed
    std::string figure;  // the export's column
    ToleranceBand band; // of the newest test's master
    std::optional<ControlLimits> limits;
    std::optional<Capability> capability;
    std::vector<SpcPoint> points;
};

// The series of `figure` per product type; error the archive's (0: read).
std::vector<SpcSeries> spcSeries(IsamBackend& archive, const StoredTestFilter& filter, const std::string& figure,
                                 const std::filesystem::path& dir, int& error);

nlohmann::json spcJson(const std::vector<SpcSeries>& series);
std::string spcText(const std::vector<SpcSeries>& series);

struct SpcOptions {
    std::string figure;
    StoredTestFilter filter;
    bool json = false;
};

ExitCode runSpcCommand(const SpcOptions& options, IsamBackend& archive, const std::filesystem::path& dir);

// Whether a figure is one of the export's key figure columns.
bool namesAKeyFigure(const std::string& figure);

} // namespace qvn
