#pragma once
// The catalogue over the archive: each request borrows a backend of its own
// from a small pool (opened read-only: the view never writes, never takes the
// station directory's lock, and a store beside it is never held up), and
// reads through the one reader of stored tests.
#include "platform/isam/isam_backend.h"
#include "web/test_catalogue.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace qvn {

// Most records one list page or trend reads to find its tests, so that a
// filter that matches almost nothing still answers quickly (the list then
// offers the older tests from where it stopped).
inline constexpr int64_t LargestScan = 20000;

class ArchiveTestCatalogue final : public TestCatalogue {
public:
    using BackendFactory = std::function<std::unique_ptr<IsamBackend>()>;
    explicit ArchiveTestCatalogue(BackendFactory makeBackend) : makeBackend_(std::move(makeBackend)) {}

    TestListPage list(const TestListQuery& query) override;
    std::optional<StoredTest> test(int64_t record) override;
    std::vector<TrendPoint> trend(const TrendQuery& query) override;
    GrrStudy gageStudy(const GrrQuery& query, const std::filesystem::path& dir) override;
    std::vector<SpcSeries> spc(const TrendQuery& query, const std::filesystem::path& dir) override;

private:
    class Lease;
    std::unique_ptr<IsamBackend> borrow();
    void giveBack(std::unique_ptr<IsamBackend> backend);

    BackendFactory makeBackend_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<IsamBackend>> idle_;
};

// The figure's value when the test's text is a number ("-1.4", "0.52%");
// nullopt for a missing figure, "NODA", "HIGH" and the like.
std::optional<double> figureValue(const StoredTest& test, const std::string& figure);

} // namespace qvn
