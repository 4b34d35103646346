#include "export/report_command.h"

#include "export/report_pdf.h"
#include "export/stored_test_reader.h"

#include <filesystem>
#include <iostream>

namespace qvn {

ExitCode runReport(const ReportOptions& options, IsamBackend& archive) {
    StoredTestReader reader(archive);
    StoredTest test;
    const int error = options.record ? reader.read(*options.record, test) : reader.readLast(test);
    if (error) {
        std::cerr << "qvn-station report: " << storedTestReadFailure(error, archive) << "\n";
        return ExitCode::ArchiveNotRead;
    }
    std::filesystem::path out = options.out;
    if (out.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(ReportsFolder, ec);
        out = std::filesystem::path(ReportsFolder) / reportFileName(test);
    }
    const std::string failure = writeReportPdf(test, ".", out);
    if (!failure.empty()) {
        std::cerr << "qvn-station report: " << failure << "\n";
        return ExitCode::OutputNotWritten;
    }
    std::cout << out.string() << "\n";
    return ExitCode::Completed;
}

} // namespace qvn
