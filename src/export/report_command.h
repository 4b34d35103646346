#pragma once
// `qvn-station report`: the PDF report of one stored test, the last one
// stored or the one of a record number (the number the export names).
#include "platform/exit_code.h"
#include "platform/isam/isam_backend.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qvn {

struct ReportOptions {
    bool last = false;
    std::optional<int64_t> record;
    std::string out; // empty: reports/ and the report's own name
};

// The folder reports go into when no file is named (and where the review prompt's key writes).
inline constexpr const char* ReportsFolder = "reports";

ExitCode runReport(const ReportOptions& options, IsamBackend& archive);

// The report of one record into reports/, for the archive's review prompt:
// "Report written: reports/report-42-K124507.pdf", or why it was not.
std::string writeReportIntoFolder(IsamBackend& archive, int64_t recordNumber);

} // namespace qvn
