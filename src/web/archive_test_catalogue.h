#pragma once
// The catalogue over the archive: each request borrows a backend of its own
// from a small pool (opened read-only: the view never writes a record, never
// takes the station directory's lock, and a store beside it is never held
// up). Lists, overviews and trends are questions to the test table; only the
// one test a page shows is read from its stored files.
#include "platform/isam/isam_backend.h"
#include "web/test_catalogue.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace qvn {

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
    std::vector<DayCounts> overview(const TestSelection& selection) override;

private:
    class Lease;
    std::unique_ptr<IsamBackend> borrow();
    void giveBack(std::unique_ptr<IsamBackend> backend);
    // Gives the records found without their row theirs, when the indexer may.
    void indexMissing(IsamBackend& archive);

    BackendFactory makeBackend_;
    BackendFactory makeIndexer_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<IsamBackend>> idle_;
    std::mutex indexing_;
    std::unique_ptr<IsamBackend> indexer_;
    bool indexingRefused_ = false; // said once on standard error
};

// The figure's value when the test's text is a number ("-1.4", "0.52%");
// nullopt for a missing figure, "NODA", "HIGH" and the like.
std::optional<double> figureValue(const StoredTest& test, const std::string& figure);

} // namespace qvn
