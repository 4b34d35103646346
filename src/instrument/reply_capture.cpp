/*
 * Reads the test set's reply as text and stores it, turning a failed write into an exception so
 * that a measurement cannot pass without its capture.
 */
#include "instrument/reply_capture.h"

#include "instrument/gpib_devices.h"
#include "results/working_file_failure.h"
#include "results/working_file_io.h"

#include <vector>

namespace qvn {

namespace {

constexpr uint32_t ReplySettleMs = 1000;

} // namespace

std::string readReply(BenchControl& bench, size_t maxBytes) {
    bench.delayMs(ReplySettleMs);
    // The extra zero byte ends the text even when the reply fills all maxBytes.
    std::vector<char> buffer(maxBytes + 1, '\0');
    size_t received = 0;
    bench.bus().gpibEnter(GpibBoard, AudioTestSet, EnterOptions, maxBytes, received, buffer.data());
    return std::string(buffer.data());
}

void writeCapture(const std::string& fileName, std::string_view reply) {
    if (!writeWorkingFile(fileName, reply)) throw WorkingFileFailure(WorkingFileFailure::Kind::NotCreated, fileName);
}

} // namespace qvn
