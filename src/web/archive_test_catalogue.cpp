#include "web/archive_test_catalogue.h"

#include "export/stored_test_filter.h"
#include "export/stored_test_reader.h"
#include "platform/isam/isam_codes.h"
#include "results/working_file_io.h"
#include "storage/archive_bench.h"
#include "storage/archive_verdict.h"
#include "storage/archived_files.h"
#include "web/page_layout.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace qvn {

namespace {

// Records read at a time when the page filters by what only the stored files tell.
constexpr int64_t ScanChunk = 500;

// What a list needs of each test's stored files: both identifications, the
// verdict and the bench, not the measurements (a page reads fifty tests).
std::vector<int> listedFiles() {
    int header = 0;
    for (const ArchivedFile& file : ArchivedFiles)
        if (std::string_view(file.workingFile) == files::RollHeader) header = file.number;
    return {header, header + StoredMasterNumberOffset, VerdictFileNumber, BenchFileNumber};
}

StoredTestFilter readerFilter(const TestSelection& s) {
    StoredTestFilter filter;
    filter.since = s.sinceTime;
    filter.until = s.untilTime;
    filter.batch = s.batch;
    filter.product = s.product;
    filter.station = s.station;
    filter.verdict = s.verdict;
    return filter;
}

bool matches(const StoredTestFilter& filter, const TestSelection& s, const StoredTest& test) {
    if (!s.coater.empty() && test.identification().text.coater != trimmedField(s.coater)) return false;
    return filter.matches(test);
}

// Only the time and the station are chosen by the archive itself; the rest
// needs the test read.
bool needsReading(const TestSelection& s) {
    return !s.batch.empty() || !s.product.empty() || !s.coater.empty() || !s.verdict.empty();
}

[[noreturn]] void unavailable(int error, const IsamBackend& archive) {
    // The reason may name the database's host: it goes to the log, not to the client.
    std::cerr << "qvn-station serve: " << storedTestReadFailure(error, archive) << "\n";
    throw ArchiveUnavailable(error == ENOENT ? "no archive here" : "the archive cannot be read");
}

// Visits the tests the selection holds, newest first, from below `before`,
// until visit says stop or LargestScan records were read. Returns the last
// record read when it stopped with more possibly left, else 0.
int64_t scanNewest(StoredTestReader& reader, IsamBackend& archive, const TestSelection& s, int64_t before,
                   int64_t chunk, std::vector<int> onlyFiles, const std::function<bool(const StoredTest&)>& visit) {
    const StoredTestFilter filter = readerFilter(s);
    RecordScan scan = filter.scan();
    scan.newestFirst = true;
    scan.beforeRecord = before;
    scan.onlyFiles = std::move(onlyFiles);
    int64_t examined = 0;
    while (true) {
        scan.limit = chunk;
        int64_t read = 0, last = 0;
        bool stopped = false;
        const int error = reader.forEach(scan, [&](const StoredTest& test) {
            ++read;
            last = test.recordNumber;
            if (matches(filter, s, test) && !visit(test)) stopped = true;
            return !stopped;
        });
        if (error) unavailable(error, archive);
        examined += read;
        if (stopped) return last;
        if (read < chunk) return 0;
        if (examined >= LargestScan) return last;
        scan.beforeRecord = last;
    }
}

bool isNumberText(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

} // namespace

class ArchiveTestCatalogue::Lease {
public:
    explicit Lease(ArchiveTestCatalogue& owner) : owner_(owner), backend_(owner.borrow()), reader_(*backend_) {}
    ~Lease() { owner_.giveBack(std::move(backend_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    IsamBackend& archive() { return *backend_; }
    StoredTestReader& reader() { return reader_; }

private:
    ArchiveTestCatalogue& owner_;
    std::unique_ptr<IsamBackend> backend_;
    StoredTestReader reader_;
};

std::unique_ptr<IsamBackend> ArchiveTestCatalogue::borrow() {
    {
        std::lock_guard lock(mutex_);
        if (!idle_.empty()) {
            auto backend = std::move(idle_.back());
            idle_.pop_back();
            return backend;
        }
    }
    return makeBackend_();
}

void ArchiveTestCatalogue::giveBack(std::unique_ptr<IsamBackend> backend) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(backend));
}

TestListPage ArchiveTestCatalogue::list(const TestListQuery& query) {
    Lease lease(*this);
    TestListPage page;
    const int64_t chunk = needsReading(query.selection) ? ScanChunk : query.pageSize + 1;
    const int64_t stoppedAt = scanNewest(lease.reader(), lease.archive(), query.selection, query.before, chunk,
                                         listedFiles(), [&](const StoredTest& test) {
                                             page.tests.push_back(test);
                                             return page.tests.size() <= static_cast<size_t>(query.pageSize);
                                         });
    if (page.tests.size() > static_cast<size_t>(query.pageSize)) {
        page.tests.pop_back();
        page.nextBefore = page.tests.back().recordNumber;
    } else {
        page.nextBefore = stoppedAt;
    }
    return page;
}

std::optional<StoredTest> ArchiveTestCatalogue::test(int64_t record) {
    Lease lease(*this);
    StoredTest test;
    const int error = lease.reader().read(record, test);
    if (error == IsamNoRecord || error == EENDFILE) return std::nullopt;
    if (error) unavailable(error, lease.archive());
    return test;
}

std::vector<TrendPoint> ArchiveTestCatalogue::trend(const TrendQuery& query) {
    Lease lease(*this);
    std::vector<TrendPoint> points;
    scanNewest(lease.reader(), lease.archive(), query.selection, 0, ScanChunk, {}, [&](const StoredTest& test) {
        if (const auto value = figureValue(test, query.figure))
            points.push_back({test.recordNumber, test.storedAt, rollName(test.identification().text), *value});
        return points.size() < static_cast<size_t>(query.points);
    });
    std::reverse(points.begin(), points.end());
    return points;
}

std::optional<double> figureValue(const StoredTest& test, const std::string& figure) {
    for (const KeyFigureGroup& group : test.figures)
        for (const KeyFigure& f : group.figures)
            if (f.name == figure) {
                if (!isNumberText(f.test)) return std::nullopt;
                return parseLeadingDecimal(f.test);
            }
    return std::nullopt;
}

} // namespace qvn
