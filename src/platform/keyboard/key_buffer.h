#pragma once
// The BIOS type-ahead buffer: key words (scan code << 8 | character) in the
// order they were typed, kept while the program is busy.
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace qvn {

class KeyBuffer {
public:
    void push(uint16_t key) { keys_.push_back(key); }
    bool empty() const { return keys_.empty(); }
    std::optional<uint16_t> pop() {
        if (keys_.empty()) return std::nullopt;
        uint16_t k = keys_.front();
        keys_.pop_front();
        return k;
    }
    std::optional<uint16_t> peek() const {
        if (keys_.empty()) return std::nullopt;
        return keys_.front();
    }
    void clear() { keys_.clear(); }
    std::vector<uint16_t> remaining() const { return {keys_.begin(), keys_.end()}; }

private:
    std::deque<uint16_t> keys_;
};

} // namespace qvn
