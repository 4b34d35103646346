/*
 * Fetches the test set's answer as text and stores text in a working file; the two halves share no
 * state, and the caller passes the reply from one to the other.
 */
#include "instrument/reply_capture.h"

#include "instrument/gpib_devices.h"
#include "platform/program_exit.h"
#include "results/working_file_io.h"

#include <vector>

namespace qvn {

namespace {

constexpr uint32_t ReplySettleMs = 1000;

} // namespace

std::string readReply(Station& station, size_t maxBytes) {
    station.delayMs(ReplySettleMs);
    // The extra zero byte ends the text even when the reply fills the limit: 500 bytes are read
    // into 501.
    std::vector<char> buffer(maxBytes + 1, '\0');
    size_t received = 0;
    station.bus().gpibEnter(GpibBoard, AudioTestSet, EnterOptions, maxBytes, received, buffer.data());
    return std::string(buffer.data());
}

void writeCapture(const std::string& fileName, std::string_view reply) {
    if (!writeWorkingFile(fileName, reply)) throw ProgramExit(ExitCode::WorkingFileNotCreated, "cannot create " + fileName);
}

} // namespace qvn
