// Arbitrary bytes as the audio test set's level reply: reading the level and
// writing it back as the level command must never crash, and a finite level
// must come back from its text to within the 7 significant digits it keeps.
#include "instrument/level_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reply ends at its first NUL, as the buffer it arrives in is read as text.
    std::string reply(reinterpret_cast<const char*>(data), size);
    reply.resize(reply.find('\0') == std::string::npos ? size : reply.find('\0'));
    const double level = qvn::levelFromReply(reply) + 6.0;
    const std::string text = qvn::formatLevel(level);
    if (text.empty() || text.size() > 16) __builtin_trap();
    if (std::isfinite(level)) {
        const double back = std::strtod(text.c_str(), nullptr);
        if (std::fabs(back - level) > std::fabs(level) * 1e-6) __builtin_trap();
    }
    return 0;
}
