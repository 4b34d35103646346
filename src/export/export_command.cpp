/*
 * Brings the test table up to date when it can, then streams the selected tests to standard output
 * or into a file. Both ways share one export routine and check for an archive error before an
 * output error, so when both occur the exit code names the archive.
 */
#include "export/export_command.h"

#include "export/catch_up_progress.h"
#include "export/stored_test_export.h"
#include "export/stored_test_reader.h"
#include "platform/files/output_file.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

namespace qvn {

namespace {

constexpr size_t OutputBuffer = 1 << 20;

int exportTo(std::ostream& out, const ExportOptions& options, IsamBackend& archive) {
    // Lets the export stop early once the stream has failed, instead of reading on for output that
    // cannot be written.
    const auto keepGoing = [&] { return static_cast<bool>(out); };
    // The current columns are read from the test table; any other version goes through a writer
    // fed with the stored tests.
    if (options.columns == TableExportColumnsVersion)
        return exportTestTable(archive, options.filter.query(), options.format, out, keepGoing);
    const auto writer = makeExportWriter(options.format, out);
    return exportStoredTests(archive, options.filter, *writer, keepGoing);
}

ExitCode failed(ExitCode code, const std::string& why) {
    std::cerr << "qvn-station export: " << why << "\n";
    return code;
}

} // namespace

ExitCode runExport(const ExportOptions& options, IsamBackend& archive,
                   const std::function<std::unique_ptr<IsamBackend>()>& indexer) {
    int missing = 0;
    // Indexing comes first so that the export finds the added rows. The backend the indexer
    // returns is a temporary, released when this statement ends and so before the export reads.
    if (indexer && testsMissing(archive, missing)) catchUpBeforeReading(*indexer(), "qvn-station export");
    if (options.out.empty()) {
        std::vector<char> buffer(OutputBuffer);
        std::cout.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const int error = exportTo(std::cout, options, archive);
        // Without this flush a write error could stay hidden in the buffer and the check below
        // would pass.
        std::cout.flush();
        if (error) return failed(ExitCode::ArchiveNotRead, storedTestReadFailure(error, archive));
        if (!std::cout)
            return failed(ExitCode::OutputNotWritten, std::string("standard output cannot be written: ") + std::strerror(errno));
        return ExitCode::Completed;
    }
    // A file gets the export whole when it is complete; a device or FIFO is written through.
    OutputFile file(options.out);
    if (!file.isOpen()) return failed(ExitCode::OutputNotWritten, file.problem());
    OutputFileBuffer buffered(file, OutputBuffer);
    std::ostream out(&buffered);
    const int error = exportTo(out, options, archive);
    out.flush();
    // Returning here skips the commit, so a partly read archive is not delivered as a finished
    // file.
    if (error) return failed(ExitCode::ArchiveNotRead, storedTestReadFailure(error, archive));
    if (!out || !file.commit()) return failed(ExitCode::OutputNotWritten, file.problem());
    return ExitCode::Completed;
}

} // namespace qvn
