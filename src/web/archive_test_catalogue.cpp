#include "web/archive_test_catalogue.h"

#include "export/listed_test.h"
#include "export/stored_test_filter.h"
#include "export/stored_test_reader.h"
#include "storage/archive_file.h"
#include "platform/isam/isam_codes.h"
#include "storage/test_table_catch_up.h"
#include "storage/test_table_query.h"

#include <algorithm>
#include <iostream>

namespace qvn {

namespace {

TestQuery tableQuery(const TestSelection& s) {
    StoredTestFilter filter;
    filter.since = s.sinceTime;
    filter.until = s.untilTime;
    filter.batch = s.batch;
    filter.product = s.product;
    filter.station = s.station;
    filter.verdict = s.verdict;
    TestQuery query = filter.query();
    query.coater = s.coater;
    query.rollPrefix = s.roll;
    return query;
}

// An archive whose test table is not made yet (no store or catch-up of this
// version has been there) holds no listed test; one without the file is none.
bool noTableYet(int error, IsamBackend& archive) {
    FileDescription file;
    return error == ENOENT && archive.describe(ArchiveFileName, file) == 0;
}

[[noreturn]] void unavailable(int error, const IsamBackend& archive) {
    // The reason may name the database's host: it goes to the log, not to the client.
    std::cerr << "qvn-station serve: " << storedTestReadFailure(error, archive) << "\n";
    throw ArchiveUnavailable(error == ENOENT ? "no archive here" : "the archive cannot be read");
}

} // namespace

class ArchiveTestCatalogue::Lease {
public:
    explicit Lease(ArchiveTestCatalogue& owner) : owner_(owner), backend_(owner.borrow()) {}
    ~Lease() { owner_.giveBack(std::move(backend_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    IsamBackend& archive() { return *backend_; }

private:
    ArchiveTestCatalogue& owner_;
    std::unique_ptr<IsamBackend> backend_;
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

void ArchiveTestCatalogue::indexMissing(IsamBackend& archive) {
    int error = 0;
    if (!testsMissing(archive, error)) {
        if (error && error != ENOENT) unavailable(error, archive);
        return;
    }
    // One request indexes; the others answer meanwhile with what is there.
    std::unique_lock lock(indexing_, std::try_to_lock);
    if (!lock.owns_lock() || indexingRefused_ || !makeIndexer_) return;
    if (!indexer_) indexer_ = makeIndexer_();
    const CatchUp caughtUp = indexMissingTests(*indexer_);
    if (caughtUp.error) {
        std::cerr << "qvn-station serve: records without their row in the test table are not indexed: "
                  << storedTestReadFailure(caughtUp.error, *indexer_) << "\n";
        indexingRefused_ = true;
    }
}

TestListPage ArchiveTestCatalogue::list(const TestListQuery& query) {
    Lease lease(*this);
    indexMissing(lease.archive());
    TestListPage page;
    TestQuery tests = tableQuery(query.selection);
    tests.beforeRecord = query.before;
    const int error = forEachTestRow(lease.archive(), tests, true, query.pageSize + 1, [&](const TestRow& row) {
        page.tests.push_back(listedTest(row));
        return true;
    });
    if (error && !noTableYet(error, lease.archive())) unavailable(error, lease.archive());
    if (page.tests.size() > static_cast<size_t>(query.pageSize)) {
        page.tests.pop_back();
        page.nextBefore = page.tests.back().recordNumber;
    }
    return page;
}

std::optional<StoredTest> ArchiveTestCatalogue::test(int64_t record) {
    Lease lease(*this);
    StoredTest test;
    const int error = StoredTestReader(lease.archive()).read(record, test);
    if (error == IsamNoRecord || error == EENDFILE) return std::nullopt;
    if (error) unavailable(error, lease.archive());
    return test;
}

std::vector<TrendPoint> ArchiveTestCatalogue::trend(const TrendQuery& query) {
    Lease lease(*this);
    indexMissing(lease.archive());
    std::vector<FigurePoint> series;
    const int error = figureSeries(lease.archive(), tableQuery(query.selection), query.figure, query.points, series);
    if (error && !noTableYet(error, lease.archive())) unavailable(error, lease.archive());
    std::vector<TrendPoint> points;
    points.reserve(series.size());
    for (auto it = series.rbegin(); it != series.rend(); ++it)
        points.push_back({it->record, it->storedAt, it->roll, it->value});
    return points;
}

std::vector<DayCounts> ArchiveTestCatalogue::overview(const TestSelection& selection) {
    Lease lease(*this);
    indexMissing(lease.archive());
    std::vector<DayVerdicts> days;
    const int error = verdictsByDay(lease.archive(), tableQuery(selection), days);
    if (error && !noTableYet(error, lease.archive())) unavailable(error, lease.archive());
    std::vector<DayCounts> counts;
    for (const DayVerdicts& d : days) counts.push_back({d.day, d.pass, d.fail, d.other});
    return counts;
}

std::optional<double> figureValue(const StoredTest& test, const std::string& figure) {
    for (const KeyFigureGroup& group : test.figures)
        for (const KeyFigure& f : group.figures)
            if (f.name == figure) return f.testNumber();
    return std::nullopt;
}

} // namespace qvn
