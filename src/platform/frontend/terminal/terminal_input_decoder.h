#pragma once
// Bytes from the terminal as key words: escape sequences and control codes
// through the terminal key map, printable ASCII as the US keyboard typed it,
// other UTF-8 characters as their CP437 code without a scan code (the way
// Alt with the keypad entered them). The terminal's answer to the device
// attributes query is taken out of the stream, never mistaken for keys.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvn {

class TerminalInputDecoder {
public:
    // Adds bytes as they were read.
    void feed(std::string_view bytes);
    // Takes the keys that are complete. With inputPaused (nothing more came for a
    // moment) a lone ESC is the Esc key rather than the start of a sequence.
    std::vector<uint16_t> takeKeys(bool inputPaused);
    // True while an ESC or a part of a sequence waits for the rest.
    bool waitingForMore() const { return !pending_.empty(); }

    // The parameters of the primary device attributes answer (ESC [ ? p1 ; p2 ... c), once it came.
    const std::optional<std::vector<int>>& deviceAttributes() const { return deviceAttributes_; }

private:
    // Length of the escape sequence at the start of pending_, 0 when it is not complete yet.
    size_t sequenceLength() const;
    void takeSequence(std::string_view sequence, std::vector<uint16_t>& keys);

    std::string pending_;
    std::optional<std::vector<int>> deviceAttributes_;
};

} // namespace qvn
