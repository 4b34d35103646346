/*
 * Builds the callback that reports how far indexing has come, and runs the catch-up with it for
 * programs about to read the archive. The callback draws a bar on a terminal and prints plain
 * lines elsewhere, and its copies share one state with the start time.
 */
#include "export/catch_up_progress.h"

#include "export/stored_test_reader.h"

#include <chrono>
#include <memory>
#include <unistd.h>

namespace qvn {

namespace {

constexpr int BarWidth = 40;

struct ProgressState {
    std::string who;
    std::FILE* to = nullptr;
    bool terminal = false;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

// The carriage return lets each call overwrite the last bar, and the newline comes once the count
// is reached. For 3000 of 8000 the part is 0.375: 15 of 40 marks and 37%.
void drawBar(const ProgressState& s, int64_t indexed, int64_t toIndex) {
    const double part = toIndex > 0 ? static_cast<double>(indexed) / static_cast<double>(toIndex) : 1.0;
    const int filled = static_cast<int>(part * BarWidth);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count();
    std::fprintf(s.to, "\r%s: indexing stored tests [%s%s] %3d%% %lld of %lld, %.0f s", s.who.c_str(),
                 std::string(static_cast<size_t>(filled), '#').c_str(),
                 std::string(static_cast<size_t>(BarWidth - filled), ' ').c_str(), static_cast<int>(part * 100),
                 static_cast<long long>(indexed), static_cast<long long>(toIndex), seconds);
    if (indexed >= toIndex) std::fprintf(s.to, "\n");
    std::fflush(s.to);
}

} // namespace

CatchUpProgress catchUpProgress(const std::string& who, std::FILE* to) {
    // The terminal is asked about once, here, and the clock for the shown seconds starts here too.
    // The stream is kept as a bare pointer, so it must stay open as long as the callback is used.
    auto state = std::make_shared<ProgressState>(ProgressState{who, to, ::isatty(::fileno(to)) == 1});
    return [state](int64_t indexed, int64_t toIndex) {
        if (toIndex < LongCatchUp) return;
        if (state->terminal) {
            drawBar(*state, indexed, toIndex);
        } else if (indexed == 0) {
            std::fprintf(state->to, "%s: indexing %lld stored tests that have no row in the test table\n",
                         state->who.c_str(), static_cast<long long>(toIndex));
        } else if (indexed >= toIndex) {
            std::fprintf(state->to, "%s: %lld stored tests indexed\n", state->who.c_str(),
                         static_cast<long long>(indexed));
        }
    };
}

CatchUp catchUpBeforeReading(IsamBackend& writer, const std::string& who) {
    const CatchUp caughtUp = indexMissingTests(writer, catchUpProgress(who));
    // A failure is reported but does not stop the reader; the caller gets the error in the result
    // and decides.
    if (caughtUp.error)
        std::fprintf(stderr,
                     "%s: stored tests without their row in the test table are not indexed (%s); a station of this "
                     "version or `qvn-station archive index` indexes them\n",
                     who.c_str(), storedTestReadFailure(caughtUp.error, writer).c_str());
    return caughtUp;
}

} // namespace qvn
