/*
 * Answers the web view's questions from the archive, each request working through a Lease that
 * takes a backend from the pool and returns it at the end. Lists and trends first let missing
 * table rows be indexed, then query the table. Search, overview and the newest record number share
 * one in-memory set of summaries, replaced as a whole and never altered in place, so that answers
 * can be cached by the identity of that set. Separate mutexes guard the pool, the summaries, the
 * answers and the indexer, and slow work is kept outside the locks where others can go on without
 * it.
 */
#include "web/archive_test_catalogue.h"

#include "export/listed_test.h"
#include "export/stored_test_filter.h"
#include "export/stored_test_reader.h"
#include "platform/isam/isam_codes.h"
#include "results/working_file_io.h"
#include "storage/archive_bench.h"
#include "storage/archive_file.h"
#include "storage/archive_verdict.h"
#include "storage/archived_files.h"
#include "storage/test_table_catch_up.h"
#include "storage/test_table_query.h"
#include "web/page_layout.h"
#include "web/test_summary_queries.h"
#include "web/web_query.h"

#include <algorithm>
#include <cctype>
#include <iostream>

namespace qvn {

namespace {

// What a list needs of each test's stored files: both identifications, the
// verdict and the bench, not the measurements (a page reads fifty tests).
std::vector<int> listedFiles() {
    // The header's number is looked up by its working file name; the master's header is stored at
    // a fixed offset from it.
    int header = 0;
    for (const ArchivedFile& file : ArchivedFiles)
        if (std::string_view(file.workingFile) == files::RollHeader) header = file.number;
    return {header, header + StoredMasterNumberOffset, VerdictFileNumber, BenchFileNumber};
}

// Carries neither coater nor roll. tableQuery adds both, while gageStudy and spc use this filter
// as it is and so do not narrow by them.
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

TestQuery tableQuery(const TestSelection& s) {
    TestQuery query = readerFilter(s).query();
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

// Looks only as far as the first digit, after leading spaces, one sign and one point: "-1.4", ".5"
// and "0.52%" count as numbers, "NODA" and a lone "-" do not. The cast is needed because isdigit
// is undefined for negative char values.
bool isNumberText(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i < text.size() && text[i] == '.') ++i;
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

} // namespace

// Holds a borrowed backend for one request and returns it in the destructor, also when the request
// ends in an exception. backend_ must stay declared before reader_, which is built from *backend_.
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

// The factory runs after the lock is released, so opening a new backend does not hold up requests
// that could take an idle one.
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

// Idle backends are kept without a limit, so the pool grows to the largest number of requests that
// ran at once.
void ArchiveTestCatalogue::giveBack(std::unique_ptr<IsamBackend> backend) {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(backend));
}

void ArchiveTestCatalogue::indexMissing(IsamBackend& archive) {
    int error = 0;
    if (!testsMissing(archive, error)) {
        // ENOENT passes here because the caller's own query meets it again and decides with
        // noTableYet whether it means an empty list or no archive.
        if (error && error != ENOENT) unavailable(error, archive);
        return;
    }
    // One request indexes; the others answer meanwhile with what is there.
    std::unique_lock lock(indexing_, std::try_to_lock);
    // owns_lock() is tested first because indexing_ guards both indexingRefused_ and indexer_.
    if (!lock.owns_lock() || indexingRefused_ || !makeIndexer_) return;
    if (!indexer_) indexer_ = makeIndexer_();
    const CatchUp caughtUp = indexMissingTests(*indexer_);
    if (caughtUp.error) {
        std::cerr << "qvn-station serve: records without their row in the test table are not indexed: "
                  << storedTestReadFailure(caughtUp.error, *indexer_) << "\n";
        // Indexing is not tried again during this catalogue's life, and the message is logged
        // once.
        indexingRefused_ = true;
    }
}

TestListPage ArchiveTestCatalogue::list(const TestListQuery& query) {
    Lease lease(*this);
    indexMissing(lease.archive());
    TestListPage page;
    TestQuery tests = tableQuery(query.selection);
    tests.beforeRecord = query.before;
    // One row more than the page is asked for, to learn whether another page exists. With a page
    // size of 50, a 51st row is dropped again and nextBefore becomes the 50th row's record, which
    // the next query passes as its upper bound. The page size must be at least 1, as back() is
    // called on what remains.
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
    const int error = lease.reader().read(record, test);
    // A record that does not exist is an ordinary answer; any other error is thrown as an
    // unavailable archive.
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
    // Walks the series backwards, so the points come out in the reverse of the order figureSeries
    // gives. Each point costs a read of its stored test.
    for (auto it = series.rbegin(); it != series.rend(); ++it) {
        TrendPoint point{it->record, it->storedAt, it->roll, it->value};
        // The limits a point is drawn against are its master's and its product's, which only its files tell.
        StoredTest test;
        const int read = lease.reader().read(it->record, test);
        // A test gone since the series was read keeps its point, only without master, product and
        // master set.
        if (read == 0) {
            point.master = figureValue(test, query.figure, FigureOf::Master);
            point.product = trimmedField(test.identification().text.productType);
            point.masterSet = test.value.masterSet;
        } else if (read != IsamNoRecord && read != EENDFILE) {
            unavailable(read, lease.archive());
        }
        points.push_back(std::move(point));
    }
    return points;
}

ArchiveTestCatalogue::Recent ArchiveTestCatalogue::toppedUp(const Recent& known) {
    Lease lease(*this);
    // With nothing known this is 0, so the scan runs until the archive ends or LargestSearch tests
    // are collected. Otherwise it stops at the first record already known.
    const int64_t newestKnown = known.tests->empty() ? 0 : known.tests->front().record;
    Recent recent = known;
    std::vector<TestSummary> newer;
    RecordScan scan;
    scan.newestFirst = true;
    scan.onlyFiles = listedFiles();
    const int error = lease.reader().forEach(scan, [&](const StoredTest& test) {
        if (test.recordNumber <= newestKnown) return false;
        if (static_cast<int64_t>(newer.size()) >= LargestSearch) {
            recent.cut = true;
            return false;
        }
        newer.push_back(summaryOf(test));
        return true;
    });
    if (error) unavailable(error, lease.archive());
    // Returning the same vector keeps the cached answers valid, since answered() compares the
    // pointer.
    if (newer.empty()) return recent;
    const std::vector<TestSummary>& old = *known.tests;
    // The newest tests take precedence and the oldest fall off: were LargestSearch 1000, 30 new
    // tests would leave room for 970 of 1000 known ones and set cut. The subtraction cannot wrap,
    // because the scan stops adding at LargestSearch.
    const size_t kept = std::min(old.size(), static_cast<size_t>(LargestSearch) - newer.size());
    if (kept < old.size()) recent.cut = true;
    newer.insert(newer.end(), old.begin(), old.begin() + static_cast<std::ptrdiff_t>(kept));
    // A new vector is made because other requests may still be reading the old one through their
    // shared pointer.
    recent.tests = std::make_shared<const std::vector<TestSummary>>(std::move(newer));
    return recent;
}

ArchiveTestCatalogue::Recent ArchiveTestCatalogue::recent() {
    std::unique_lock lock(recentMutex_);
    const auto now = std::chrono::steady_clock::now();
    if (!recent_.tests->empty() && now - recentRead_ >= RecentReread && !rereading_) {
        // A test deleted at the station leaves the summaries only when they
        // are read again: one request does, the others go on with them as they were.
        rereading_ = true;
        // rereading_ is set before the lock is released, so no second request starts a full
        // reading while this one runs. Others meanwhile use and top up the old summaries.
        lock.unlock();
        std::optional<Recent> fresh;
        try {
            fresh = toppedUp(Recent{});
        } catch (...) {
            // The flag must be cleared on failure too, or no full reading would ever start again.
            // recentRead_ keeps its old value, so a later request tries anew.
            lock.lock();
            rereading_ = false;
            throw;
        }
        lock.lock();
        rereading_ = false;
        // Tops up the fresh reading and not recent_, which would bring the deleted tests back.
        recent_ = toppedUp(*fresh); // with what was stored meanwhile
        recentRead_ = recentChecked_ = std::chrono::steady_clock::now();
        return recent_;
    }
    // One request tops the summaries up at a time; the others wait for it and share its reading.
    if (now - recentChecked_ < RecentRecheck) return recent_;
    const bool first = recent_.tests->empty();
    // If this throws, recentChecked_ is unchanged and the next request asks the archive again.
    recent_ = toppedUp(recent_);
    recentChecked_ = now;
    if (first) recentRead_ = now;
    return recent_;
}

// An answer counts only if it was computed from the very vector now in use. The entry holds that
// vector's shared pointer, so its address cannot be reused for a newer one while the entry exists.
// compute() runs unlocked: two requests may work out the same answer, and the later one replaces
// the earlier.
template <class Answer, class Compute>
Answer ArchiveTestCatalogue::answered(Answers<Answer>& answers, const std::string& key, const Recent& tests,
                                     Compute compute) {
    constexpr size_t MostAnswers = 64;
    {
        std::lock_guard lock(answersMutex_);
        const auto it = answers.byQuery.find(key);
        if (it != answers.byQuery.end() && it->second.first == tests.tests) return it->second.second;
    }
    Answer answer = compute();
    std::lock_guard lock(answersMutex_);
    // Clearing everything before the insert bounds the map at MostAnswers entries.
    if (answers.byQuery.size() >= MostAnswers) answers.byQuery.clear();
    answers.byQuery.insert_or_assign(key, std::pair{tests.tests, answer});
    return answer;
}

TestSearchResult ArchiveTestCatalogue::search(const TestSearchQuery& query) {
    const Recent tests = recent();
    // Whatever changes the result must be in this key, or one query would get another's answer; a
    // new search option has to be added here too.
    const std::string key = searchOrderQuery(query) + "&before=" + std::to_string(query.before) +
                            "&offset=" + std::to_string(query.offset) + "&limit=" + std::to_string(query.pageSize);
    return answered(searches_, key, tests, [&] { return searchSummaries(*tests.tests, query, tests.cut); });
}

Overview ArchiveTestCatalogue::overview(const OverviewQuery& query) {
    const Recent tests = recent();
    // The period as times: "today" as the default is another day tomorrow.
    const TestSelection& s = query.selection;
    // The "d" keeps a bare date apart from a time at the same instant: 1000 gives "1000d" or
    // "1000". An unset time gives an empty text.
    const auto timeOf = [](const std::optional<IsoTime>& t) {
        return t ? std::to_string(t->time) + (t->dateOnly ? "d" : "") : std::string();
    };
    const std::string key = selectionQuery(s) + "&from=" + timeOf(s.sinceTime) + "&to=" + timeOf(s.untilTime) +
                            "&last=" + std::to_string(query.lastFailures);
    return answered(overviews_, key, tests, [&] { return overviewOf(*tests.tests, query, tests.cut); });
}

// Comes from the shared summaries, so it can lag behind the archive by about RecentRecheck; 0
// means no tests.
int64_t ArchiveTestCatalogue::newestRecord() {
    const Recent tests = recent();
    return tests.tests->empty() ? 0 : tests.tests->front().record;
}

// Computed from the archive on each call, as spc is, without the summaries or the answer cache.
GrrStudy ArchiveTestCatalogue::gageStudy(const GrrQuery& query, const std::filesystem::path& dir) {
    Lease lease(*this);
    int error = 0;
    // Selected as the list selects, but for the coater.
    GrrStudy study = grrStudy(lease.archive(), readerFilter(query.selection), query.figure, dir, error);
    if (error) unavailable(error, lease.archive());
    return study;
}

std::vector<SpcSeries> ArchiveTestCatalogue::spc(const TrendQuery& query, const std::filesystem::path& dir) {
    Lease lease(*this);
    int error = 0;
    std::vector<SpcSeries> series = spcSeries(lease.archive(), readerFilter(query.selection), query.figure, dir, error);
    if (error) unavailable(error, lease.archive());
    return series;
}

// The first figure with this name decides: if its text is not a number, no later group is
// searched.
std::optional<double> figureValue(const StoredTest& test, const std::string& figure, FigureOf of) {
    for (const KeyFigureGroup& group : test.figures)
        for (const KeyFigure& f : group.figures)
            if (f.name == figure) {
                const std::string& text = of == FigureOf::Test ? f.test : f.master;
                if (!isNumberText(text)) return std::nullopt;
                return parseLeadingDecimal(text);
            }
    return std::nullopt;
}

} // namespace qvn
