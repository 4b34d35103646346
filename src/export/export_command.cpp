#include "export/export_command.h"

#include "export/catch_up_progress.h"
#include "export/stored_test_export.h"
#include "export/stored_test_reader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace qvn {

namespace {

constexpr size_t OutputBuffer = 1 << 20;

int exportTo(std::ostream& out, const ExportOptions& options, IsamBackend& archive) {
    const auto keepGoing = [&] { return static_cast<bool>(out); };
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
    if (indexer && testsMissing(archive, missing)) catchUpBeforeReading(*indexer(), "qvn-station export");
    std::vector<char> buffer(OutputBuffer);
    if (options.out.empty()) {
        std::cout.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const int error = exportTo(std::cout, options, archive);
        std::cout.flush();
        if (error) return failed(ExitCode::ArchiveNotRead, storedTestReadFailure(error, archive));
        if (!std::cout) return failed(ExitCode::OutputNotWritten, "standard output cannot be written");
        return ExitCode::Completed;
    }
    // Beside the target under a name of this process, renamed over it when complete.
    const std::string partial = options.out + ".part." + std::to_string(::getpid());
    int error = 0;
    bool written = false;
    {
        std::ofstream out;
        out.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        out.open(partial, std::ios::binary | std::ios::trunc);
        if (!out) return failed(ExitCode::OutputNotWritten, "cannot create " + options.out);
        error = exportTo(out, options, archive);
        out.flush();
        written = static_cast<bool>(out);
    }
    std::error_code ec;
    if (error || !written) {
        std::filesystem::remove(partial, ec);
        if (error) return failed(ExitCode::ArchiveNotRead, storedTestReadFailure(error, archive));
        return failed(ExitCode::OutputNotWritten, "cannot write " + options.out + " (disk full?)");
    }
    std::filesystem::rename(partial, options.out, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return failed(ExitCode::OutputNotWritten, "cannot write " + options.out);
    }
    return ExitCode::Completed;
}

} // namespace qvn
