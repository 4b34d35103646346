// Arbitrary bytes from a terminal, fed in pieces: the decoder must turn them
// into key words, never crash, read out of bounds or keep bytes without end.
#include "platform/frontend/terminal/terminal_input_decoder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qvn::TerminalInputDecoder decoder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The first byte says where the input is split, as reads may split it.
    const size_t split = size > 0 ? data[0] % (size + 1) : 0;
    decoder.feed(bytes.substr(0, split));
    decoder.takeKeys(false);
    decoder.feed(bytes.substr(split));
    decoder.takeKeys(false);
    decoder.takeKeys(true);
    // Once the input has paused, nothing may be left waiting.
    if (decoder.waitingForMore()) __builtin_trap();
    return 0;
}
