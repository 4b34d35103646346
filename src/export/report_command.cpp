/*
 * Writes the PDF report of one stored test, either for a prompt that wants a sentence back or for
 * the command line, which wants messages and an exit code. Both ways read the test, settle the
 * path and call writeReportPdf with the current directory as the station's.
 */
#include "export/report_command.h"

#include "export/report_pdf.h"
#include "export/stored_test_reader.h"
#include "platform/files/output_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace qvn {

namespace {

// An error in making the folder is not reported here; it shows when the report is written into it.
// A folder that already exists is no error.
std::filesystem::path inReportsFolder(const StoredTest& test) {
    std::error_code ec;
    std::filesystem::create_directories(ReportsFolder, ec);
    return std::filesystem::path(ReportsFolder) / reportFileName(test);
}

} // namespace

std::string writeReportIntoFolder(IsamBackend& archive, int64_t recordNumber) {
    StoredTest test;
    if (const int error = StoredTestReader(archive).read(recordNumber, test))
        return "Report not written: " + storedTestReadFailure(error, archive);
    const std::filesystem::path out = inReportsFolder(test);
    const std::string failure = writeReportPdf(test, ".", out);
    return failure.empty() ? "Report written: " + out.string() : "Report not written: " + failure;
}

ExitCode runReport(const ReportOptions& options, IsamBackend& archive) {
    StoredTestReader reader(archive);
    StoredTest test;
    // Without a record number the last stored test is taken.
    const int error = options.record ? reader.read(*options.record, test) : reader.readLast(test);
    if (error) {
        // Messages go to standard error, as standard output may be carrying the PDF itself.
        std::cerr << "qvn-station report: " << storedTestReadFailure(error, archive) << "\n";
        return ExitCode::ArchiveNotRead;
    }
    const std::filesystem::path out = options.out.empty() ? inReportsFolder(test) : std::filesystem::path(options.out);
    // A report sent through a device or FIFO (/dev/stdout, a pipe to lp) is not followed by its name.
    const bool streamed = outputStreams(out.string());
    const std::string failure = writeReportPdf(test, ".", out);
    if (!failure.empty()) {
        std::cerr << "qvn-station report: " << failure << "\n";
        return ExitCode::OutputNotWritten;
    }
    if (streamed) return ExitCode::Completed;
    // endl flushes, so that a failed write is already in the stream's state when it is tested
    // next.
    std::cout << out.string() << std::endl;
    if (!std::cout) {
        std::cerr << "qvn-station report: the report's name cannot be written on standard output: "
                  << std::strerror(errno) << "\n";
        // The report itself is already in place here; only its name could not be passed on.
        return ExitCode::OutputNotWritten;
    }
    return ExitCode::Completed;
}

} // namespace qvn
