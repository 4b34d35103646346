#pragma once
// `qvn-station export`: the stored tests the filter selects, one row or
// object each, to standard output or a file.
#include "export/export_writer.h"
#include "export/stored_test_filter.h"
#include "export/table_export.h"
#include "platform/exit_code.h"
#include "platform/isam/isam_backend.h"

#include <functional>
#include <memory>
#include <string>

namespace qvn {

struct ExportOptions {
    ExportFormat format = ExportFormat::Csv;
    int columns = TableExportColumnsVersion; // 5, or 4 as before it (read from the stored files)
    StoredTestFilter filter;
    std::string out; // empty: standard output
};

// Writes the export; a file named by --out appears whole or not at all.
// Records found without their row in the test table are indexed first
// through `indexer` (the archive opened for writing) when it is given.
// The exit code: Completed, or ArchiveNotRead / OutputNotWritten with the
// reason on standard error.
ExitCode runExport(const ExportOptions& options, IsamBackend& archive,
                   const std::function<std::unique_ptr<IsamBackend>()>& indexer = {});

} // namespace qvn
