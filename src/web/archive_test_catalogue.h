#pragma once
// The catalogue over the archive: each request borrows a backend of its own
// from a small pool (opened read-only: the view never writes a record, never
// takes the station directory's lock, and a store beside it is never held
// up). Lists and trends are questions to the test table; the search and the
// overview work on the newest tests' summaries kept in memory; one test is
// read from its stored files.
#include "platform/isam/isam_backend.h"
#include "web/test_catalogue.h"

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <memory>
#include <optional>
#include <mutex>
#include <vector>

namespace qvn {

// How often the search's and overview's summaries ask for the tests stored since.
inline constexpr std::chrono::milliseconds RecentRecheck{500};
// How often the summaries are read whole again, so that a test deleted at the station leaves them.
inline constexpr std::chrono::seconds RecentReread{60};

class ArchiveTestCatalogue final : public TestCatalogue {
public:
    using BackendFactory = std::function<std::unique_ptr<IsamBackend>()>;
    // indexer, when given, opens the archive for writing the test table's rows
    // of records that lack them (stored by a station of the previous version);
    // without it, or where it may not write, the view lists what is indexed.
    explicit ArchiveTestCatalogue(BackendFactory makeBackend, BackendFactory indexer = {})
        : makeBackend_(std::move(makeBackend)), makeIndexer_(std::move(indexer)) {}

    TestListPage list(const TestListQuery& query) override;
    std::optional<StoredTest> test(int64_t record) override;
    std::vector<TrendPoint> trend(const TrendQuery& query) override;
    TestSearchResult search(const TestSearchQuery& query) override;
    Overview overview(const OverviewQuery& query) override;
    int64_t newestRecord() override;
    GrrStudy gageStudy(const GrrQuery& query, const std::filesystem::path& dir) override;
    std::vector<SpcSeries> spc(const TrendQuery& query, const std::filesystem::path& dir) override;

private:
    // The newest LargestSearch tests' summaries, newest first, kept between
    // requests: the archive is asked for the tests stored since at most every
    // RecentRecheck, so that a page stays under a second behind the archive
    // and fifty clients do not queue for the same question.
    struct Recent {
        std::shared_ptr<const std::vector<TestSummary>> tests = std::make_shared<std::vector<TestSummary>>();
        bool cut = false; // older tests are in the archive
    };
    Recent recent();
    // `known` with the tests stored since its newest, read from the archive.
    Recent toppedUp(const Recent& known);
    std::chrono::steady_clock::time_point recentChecked_{};
    std::chrono::steady_clock::time_point recentRead_{}; // when they were last read whole
    bool rereading_ = false;

    // The answers of the summaries as they are, by their query's text: fifty
    // wall displays showing one page cost one answer until a test is stored.
    template <class Answer>
    struct Answers {
        std::map<std::string, std::pair<std::shared_ptr<const std::vector<TestSummary>>, Answer>> byQuery;
    };
    template <class Answer, class Compute>
    Answer answered(Answers<Answer>& answers, const std::string& key, const Recent& tests, Compute compute);
    std::mutex answersMutex_;
    Answers<TestSearchResult> searches_;
    Answers<Overview> overviews_;

    class Lease;
    std::unique_ptr<IsamBackend> borrow();
    void giveBack(std::unique_ptr<IsamBackend> backend);
    // Gives the records found without their row theirs, when the indexer may.
    void indexMissing(IsamBackend& archive);

    BackendFactory makeBackend_;
    BackendFactory makeIndexer_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<IsamBackend>> idle_;
    std::mutex recentMutex_;
    Recent recent_;
    std::mutex indexing_;
    std::unique_ptr<IsamBackend> indexer_;
    bool indexingRefused_ = false; // said once on standard error
};

// The figure's value when the test's text is a number ("-1.4", "0.52%");
// nullopt for a missing figure, "NODA", "HIGH" and the like.
enum class FigureOf { Test, Master };
std::optional<double> figureValue(const StoredTest& test, const std::string& figure, FigureOf of = FigureOf::Test);

} // namespace qvn
