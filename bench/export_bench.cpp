// The export over an archive of 1,000,000 stored tests, each with the files a
// real test stores (its thirteen, its verdict and its master's thirteen):
// records per second against the goal of 50,000, and the memory of the process
// in each phase on its own: resident before the export, the peak of its first
// tenth, resident at the tenth, the peak of the other nine tenths and resident
// at the end (flat when the peaks of both phases match; the goal is under 50 MB).
#include "export/export_writer.h"
#include "export/stored_test_export.h"
#include "measurement/verdict.h"
#include "platform/isam/sqlite_backend.h"
#include "storage/archive_file.h"
#include "storage/archive_record.h"
#include "storage/archive_verdict.h"
#include "storage/archived_files.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

namespace qvn {
namespace {

// Both the archive's build and the one-tenth mark go by this count. A finished archive is reused
// because its marker file exists, whatever number stands in it, so after a change here or in
// testFiles the archive folder has to be deleted before the new data is built.
constexpr int64_t Records = 1000000;
constexpr double GoalPerSecond = 50000;

namespace fs = std::filesystem;

// Counts what it is given and keeps nothing.
class CountingBuffer final : public std::streambuf {
public:
    size_t bytes = 0;

protected:
    // Reporting the whole length as taken keeps the stream good; a shorter count would make the
    // ostream set its bad bit and drop the output that follows.
    std::streamsize xsputn(const char*, std::streamsize n) override {
        bytes += static_cast<size_t>(n);
        return n;
    }
    // No put area is ever set, so a character written singly comes here instead of into a buffer,
    // and the total stays exact without a flush.
    int overflow(int c) override {
        ++bytes;
        return c;
    }
};

// A figure of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field + ":")) return std::stod(line.substr(field.size() + 1)) / 1024.0;
    return -1;
}

// Each phase's own peak: the kernel's high-water mark is set back to what is resident
// now when a phase begins (clear_refs 5), so no phase carries the one before it.
class PhasePeak {
public:
    PhasePeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
    double megabytes() const { return statusMegabytes("VmHWM"); }
};

std::string lines(int count, const char* value) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(value) + "\n";
    return text;
}

// The contents are matched to ArchivedFiles by position, so their order must follow that table,
// and the master's files get the same texts as the test's. With n = 7 the header carries "K7" and
// "7".
std::vector<StoredFile> testFiles(int64_t n) {
    const std::string header = "Ja02/80\n02:03\nK" + std::to_string(n % 1000) +
                               "\nPT7     \n12 \n3 \n0.0014     \n44\n45 \n2400\n" + std::to_string(n % 10000) +
                               "\nFourteen-chars\n";
    const std::string contents[] = {lines(101, "-0.400000"), lines(16, "-0.4"), header,          lines(31, "0.52%"),
                                    lines(31, "0.52%"),      lines(21, "+8.0"), lines(21, "+8.0"), lines(31, "-72.9"),
                                    lines(31, "-72.9"),      lines(27, "0.030%"), lines(27, "0.030%"),
                                    lines(37, "2"),          lines(37, "2")};
    std::vector<StoredFile> files;
    for (size_t i = 0; i < ArchivedFileCount; ++i) files.push_back({ArchivedFiles[i].number, contents[i]});
    TestVerdict verdict = notJudged();
    verdict.verdict = Verdict::Pass;
    files.push_back(verdictFile(verdict));
    for (size_t i = 0; i < ArchivedFileCount; ++i) files.push_back({ArchivedMasterFiles[i].number, contents[i]});
    return files;
}

// Built once in the build folder and kept for later runs.
fs::path archiveOfAMillion() {
    const fs::path dir = fs::current_path() / "export_bench_archive";
    // The marker is written after the commit, so a build that was interrupted leaves none, and the
    // next run clears the folder and starts over.
    if (fs::exists(dir / "complete")) return dir;
    fs::remove_all(dir);
    fs::create_directories(dir);
    SqliteBackend backend(dir, "bench");
    backend.build(ArchiveFileName, {ArchiveRecordLength, ArchiveKey});
    ArchiveRecord record;
    const std::vector<StoredFile> files = testFiles(7);
    // One transaction spans the whole million inserts, which spares a commit for each record.
    backend.begin();
    for (int64_t n = 0; n < Records; ++n) {
        int64_t recnum = 0;
        // The record stays as constructed, so the images are identical and the key, the four bytes
        // from offset 12, is the same for the whole archive.
        const std::string image(record.bytes().data(), ArchiveRecordLength);
        backend.insert(ArchiveFileName, image.substr(12, 4), image, files, recnum);
    }
    backend.commit();
    std::ofstream(dir / "complete") << Records << "\n";
    return dir;
}

void BM_ExportOfAMillionTests(benchmark::State& state) {
    const fs::path dir = archiveOfAMillion();
    for (auto _ : state) {
        SqliteBackend backend(dir, "bench", IsamAccess::ReadOnly);
        CountingBuffer sink;
        std::ostream out(&sink);
        const auto writer = makeExportWriter(state.range(0) ? ExportFormat::JsonLines : ExportFormat::Csv, out);
        int64_t exported = 0;
        const double residentBefore = statusMegabytes("VmRSS");
        double peakFirstTenth = 0, residentAtTenth = 0;
        std::optional<PhasePeak> phase;
        phase.emplace();
        const auto start = std::chrono::steady_clock::now();
        exportStoredTests(backend, {}, *writer, [&] {
            if (++exported == Records / 10) {
                peakFirstTenth = phase->megabytes();
                residentAtTenth = statusMegabytes("VmRSS");
                phase.emplace();
            }
            return true;
        });
        const double peakRest = phase->megabytes();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["records"] = static_cast<double>(exported);
        state.counters["records_per_s"] = static_cast<double>(exported) / seconds;
        state.counters["of_goal"] = static_cast<double>(exported) / seconds / GoalPerSecond;
        state.counters["resident_MB_before"] = residentBefore;
        state.counters["peak_MB_first_tenth"] = peakFirstTenth;
        state.counters["resident_MB_at_tenth"] = residentAtTenth;
        state.counters["peak_MB_rest"] = peakRest;
        state.counters["resident_MB_at_end"] = statusMegabytes("VmRSS");
        state.counters["output_MB"] = static_cast<double>(sink.bytes) / 1e6;
    }
}
BENCHMARK(BM_ExportOfAMillionTests)->Arg(0)->Arg(1)->ArgName("json")->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace qvn
