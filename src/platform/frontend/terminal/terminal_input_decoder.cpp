/*
 * Turns raw terminal bytes into key words. Bytes collect in pending_ through feed, and takeKeys
 * removes one key, character or escape sequence at a time from its front. An incomplete piece
 * stays there for the next call, unless the caller reports a pause in the input. Device attribute
 * answers are stored instead of becoming keys.
 */
#include "platform/frontend/terminal/terminal_input_decoder.h"

#include "platform/font/cp437.h"
#include "platform/keyboard/key_codes.h"
#include "platform/keyboard/terminal_key_map.h"

namespace qvn {

namespace {

constexpr char Escape = '\x1b';

bool isFinalByte(char c) { return c >= 0x40 && c <= 0x7E; }

// Number of bytes of the UTF-8 character led by this byte, 0 for a byte that cannot lead one.
size_t utf8Length(unsigned char lead) {
    // 0xC0 and 0xC1 could only lead overlong forms, and leads above 0xF4 would exceed U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

char32_t decodeUtf8(std::string_view bytes) {
    // The mask strips the length bits from the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. C3 A9 becomes 3 << 6 | 0x29, which is U+00E9.
    char32_t point = static_cast<unsigned char>(bytes[0]) & (0xFF >> (bytes.size() + 1));
    for (size_t i = 1; i < bytes.size(); ++i) point = point << 6 | (static_cast<unsigned char>(bytes[i]) & 0x3F);
    return point;
}

// An empty field counts as 0 and the list holds at least one number, so callers may step past the
// first. "62;4" gives 62 and 4.
std::vector<int> parameters(std::string_view text) {
    std::vector<int> numbers{0};
    for (char c : text) {
        if (c == ';') numbers.push_back(0);
        else if (c >= '0' && c <= '9') numbers.back() = numbers.back() * 10 + (c - '0');
    }
    return numbers;
}

} // namespace

void TerminalInputDecoder::feed(std::string_view bytes) { pending_.append(bytes); }

size_t TerminalInputDecoder::sequenceLength() const {
    if (pending_.size() < 2) return 0;
    if (pending_[1] == 'O') return pending_.size() >= 3 ? 3 : 0;
    // The Linux console's F1..F5: ESC [ [ A .. E.
    if (pending_.size() >= 3 && pending_[2] == '[') return pending_.size() >= 4 ? 4 : 0;
    // The search starts after the introducer because '[' itself lies in the range of final bytes.
    for (size_t i = 2; i < pending_.size(); ++i)
        if (isFinalByte(pending_[i])) return i + 1;
    return 0;
}

void TerminalInputDecoder::takeSequence(std::string_view sequence, std::vector<uint16_t>& keys) {
    if (sequence.size() > 3 && sequence[2] == '?' && sequence.back() == 'c') {
        // Cuts off ESC [ ? in front and the c at the end, leaving only the numbers and semicolons.
        deviceAttributes_ = parameters(sequence.substr(3, sequence.size() - 4));
        return;
    }
    // Answers and keys the PC keyboard did not have are dropped.
    if (auto key = biosKeyForTerminalBytes(sequence)) keys.push_back(*key);
}

std::vector<uint16_t> TerminalInputDecoder::takeKeys(bool inputPaused) {
    std::vector<uint16_t> keys;
    while (!pending_.empty()) {
        const unsigned char lead = static_cast<unsigned char>(pending_[0]);
        size_t used = 1;
        if (lead == Escape) {
            const bool introducer = pending_.size() >= 2 && (pending_[1] == '[' || pending_[1] == 'O');
            if (introducer) used = sequenceLength();
            // A lone ESC, or an introducer without its end, may still grow into a sequence. ESC
            // before any other byte is settled at once: it is the Esc key, and the next byte is
            // read separately.
            if (pending_.size() == 1 || (introducer && used == 0)) {
                if (!inputPaused) break;
                used = 1; // the Esc key, and what followed it as keys of their own
            }
            if (used == 1) keys.push_back(keys::Esc);
            else takeSequence(std::string_view(pending_).substr(0, used), keys);
        } else if (lead >= 0x80) {
            used = utf8Length(lead);
            if (used == 0) used = 1; // a stray byte: dropped
            else if (pending_.size() < used) {
                if (!inputPaused) break;
                used = pending_.size(); // cut short: dropped
            } else {
                const int code = unicodeToCp437(decodeUtf8(std::string_view(pending_).substr(0, used)));
                // A negative code means CP437 lacks the character, which is then dropped.
                if (code >= 0) keys.push_back(static_cast<uint16_t>(code));
            }
        } else if (auto key = biosKeyForTerminalBytes(std::string_view(pending_).substr(0, 1))) {
            keys.push_back(*key);
        }
        // At least one byte goes in each round, so the loop ends. Only the breaks above leave
        // bytes waiting.
        pending_.erase(0, used);
    }
    return keys;
}

} // namespace qvn
