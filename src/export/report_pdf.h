#pragma once
// The PDF report of one stored test: page 1 its certificate
// (certificate_page.h); pages 2 to 7 the six chart screens across the page as
// vector graphics, drawn by the screens' own chart code from the stored
// files, on white paper in the print palette, without the screens' key hints.
#include "export/stored_test.h"

#include <filesystem>
#include <string>

namespace qvn {

inline constexpr int ReportPages = 7;

// Writes the report to `out` (replaced whole, or not at all); stationDir
// gives the working master files for a test stored without its master.
// Empty on success, else what went wrong.
std::string writeReportPdf(const StoredTest& test, const std::filesystem::path& stationDir,
                           const std::filesystem::path& out);

// The report's file name for a test: "report-42-K124507.pdf".
std::string reportFileName(const StoredTest& test);

} // namespace qvn
