/*
 * Builds the lines a host sends to the adapter and, in the other direction, cuts a received byte
 * stream back into such lines. dataLine escapes the bytes that have a meaning in the framing, so
 * in its output a bare CR or LF ends the line and a bare "++" cannot occur, which is what
 * LineDecoder relies on. The decoder keeps bytes in pending_ between calls: feed it, then call
 * next() until it returns nullopt.
 */
#include "platform/gpib/prologix/prologix_framing.h"

#include <charconv>
#include <utility>

namespace qvn::prologix {

namespace {

bool needsEscape(char c) { return c == '\r' || c == '\n' || c == kEscape || c == '+'; }

} // namespace

std::string commandLine(std::string_view command) {
    std::string line = "++";
    line += command;
    line += kLineEnd;
    return line;
}

std::string dataLine(std::string_view data) {
    std::string line;
    line.reserve(data.size() + kLineEnd.size() + 8);
    for (char c : data) {
        if (needsEscape(c)) line += kEscape;
        line += c;
    }
    line += kLineEnd;
    return line;
}

std::optional<int> parseNumberReply(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // The end check refuses trailing text: "65 V" stops at the space and gives nullopt, and so
    // does a number too large for int.
    if (line.empty() || error != std::errc() || end != line.data() + line.size()) return std::nullopt;
    return value;
}

void LineDecoder::feed(std::string_view bytes) { pending_.append(bytes); }

std::string LineDecoder::takeRest() { return std::exchange(pending_, {}); }

std::optional<LineDecoder::Line> LineDecoder::next() {
    while (true) {
        std::string text;
        size_t i = 0;
        bool complete = false;
        for (; i < pending_.size(); ++i) {
            char c = pending_[i];
            if (c == kEscape) {
                if (i + 1 >= pending_.size()) break; // the escaped byte has not come yet
                text += pending_[++i];
            } else if (c == '\r' || c == '\n') {
                complete = true;
                break;
            } else {
                text += c;
            }
        }
        // Nothing has been erased yet, so a later call decodes the partial line again from its
        // start, with the bytes fed since.
        if (!complete) return std::nullopt;
        // Only an unescaped "++" makes a command; an escaped '+' is data.
        bool command = pending_.compare(0, 2, "++") == 0;
        // Removes the line and one terminator byte; the LF of a CR LF then comes up as an empty
        // line and is skipped below.
        pending_.erase(0, i + 1);
        if (text.empty()) continue; // blank lines carry nothing
        if (command) return Line{true, text.substr(2)};
        return Line{false, text};
    }
}

} // namespace qvn::prologix
