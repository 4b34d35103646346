#pragma once
// `qvn-station export`: the stored tests the filter selects, one row or
// object each, to standard output or a file.
#include "export/export_writer.h"
#include "export/stored_test_filter.h"
#include "platform/exit_code.h"
#include "platform/isam/isam_backend.h"

#include <string>

namespace qvn {

struct ExportOptions {
    ExportFormat format = ExportFormat::Csv;
    StoredTestFilter filter;
    std::string out; // empty: standard output
};

// Writes the export; a file named by --out appears whole or not at all.
// The exit code: Completed, or ArchiveNotRead / OutputNotWritten with the
// reason on standard error.
ExitCode runExport(const ExportOptions& options, IsamBackend& archive);

} // namespace qvn
