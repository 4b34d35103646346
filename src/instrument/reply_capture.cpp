#include "instrument/reply_capture.h"

#include "instrument/gpib_devices.h"
#include "platform/program_exit.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace qvn {

namespace {

constexpr uint32_t ReplySettleMs = 1000;

// The whole capture goes to a temporary file that replaces the old one only once
// it is complete, so a failed write never leaves half a capture for the reductions.
bool writeWholeFile(const std::string& name, std::string_view content) {
    const std::string temporary = name + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    ok = std::fclose(file) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temporary, name, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace

std::string readReply(Station& station, size_t maxBytes) {
    station.delayMs(ReplySettleMs);
    std::vector<char> buffer(maxBytes + 1, '\0');
    size_t received = 0;
    station.bus().gpibEnter(GpibBoard, AudioTestSet, EnterOptions, maxBytes, received, buffer.data());
    return std::string(buffer.data());
}

void writeCapture(const std::string& fileName, std::string_view reply) {
    if (!writeWholeFile(fileName, reply)) throw ProgramExit(1, "cannot create " + fileName);
}

} // namespace qvn
