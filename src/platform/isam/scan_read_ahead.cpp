/*
 * Runs a reader thread that fills batches and a loop on the caller's thread that visits them,
 * joined by two queues under one mutex. Filled batches pass through ready in reading order, and
 * visited ones return through spent. The reader is joined before readAhead returns or throws,
 * because it works on this call's local variables.
 */
#include "platform/isam/scan_read_ahead.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace qvn {

namespace {

// Counts only the batches waiting in ready; one more may be being filled and another being
// visited.
constexpr size_t BatchesAhead = 2;

} // namespace

ScannedRecord& ScanBatch::next() {
    if (size == records.size()) records.emplace_back();
    return records[size++];
}

bool readAhead(const ScanBatchRead& read, const RecordVisit& visit) {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<ScanBatch> ready; // read and not yet visited
    std::deque<ScanBatch> spent; // visited, to be filled again
    bool finished = false;       // read has no more, or threw
    bool stopping = false;       // the caller wants no more
    std::exception_ptr failure;

    std::thread reader([&] {
        try {
            bool more = true;
            while (more) {
                ScanBatch batch;
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return stopping || ready.size() < BatchesAhead; });
                    if (stopping) break;
                    if (!spent.empty()) {
                        batch = std::move(spent.front());
                        spent.pop_front();
                    }
                }
                batch.size = 0;
                // Called without the mutex, so the visiting loop can take batches while storage is
                // being read.
                more = read(batch);
                std::lock_guard lock(mutex);
                ready.push_back(std::move(batch));
                changed.notify_all();
            }
        } catch (...) {
            std::lock_guard lock(mutex);
            // Thrown to the caller only after the batches read before it are visited, and dropped
            // if visit stops the scan first.
            failure = std::current_exception();
        }
        std::lock_guard lock(mutex);
        finished = true;
        changed.notify_all();
    });
    auto stop = [&] {
        {
            // The mutex is let go before the join, as the reader needs it to finish.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        reader.join();
    };

    try {
        while (true) {
            ScanBatch batch;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return !ready.empty() || finished; });
                // Empty here means finished as well, so nothing more can come.
                if (ready.empty()) break;
                batch = std::move(ready.front());
                ready.pop_front();
            }
            changed.notify_all();
            for (size_t i = 0; i < batch.size; ++i) {
                ScannedRecord& record = batch.records[i];
                if (!visit(record.row, record.files)) {
                    stop();
                    return false;
                }
            }
            std::lock_guard lock(mutex);
            spent.push_back(std::move(batch));
        }
    } catch (...) {
        stop();
        throw;
    }
    reader.join();
    if (failure) std::rethrow_exception(failure);
    return true;
}

} // namespace qvn
