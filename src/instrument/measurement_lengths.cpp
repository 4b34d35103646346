/*
 * Keeps the shortest accepted length of each measurement command in a small text file. Both public
 * functions read the whole file anew, so no state is held between calls; measurementTook rewrites
 * it only for a new command or a shorter time. A missing or unreadable file counts as an empty
 * table.
 */
#include "instrument/measurement_lengths.h"

#include "results/working_file_io.h"

#include <charconv>
#include <map>
#include <string>

namespace qvn {

namespace {

using Lengths = std::map<std::string, uint64_t, std::less<>>;

// A line is the command, a blank and the length in ms; any other line is passed over.
Lengths readLengths(const std::string& file) {
    Lengths lengths;
    const auto content = readWorkingFile(file);
    if (!content) return lengths;
    for (const std::string& line : splitLines(*content)) {
        const size_t blank = line.find(' ');
        if (blank == 0 || blank == std::string::npos) continue;
        uint64_t ms = 0;
        const char* end = line.data() + line.size();
        // The digits must reach the end of the line: "AB 1200" is taken, "AB 1200x" is not. A
        // command listed twice keeps its last length.
        if (auto [next, ec] = std::from_chars(line.data() + blank + 1, end, ms); ec == std::errc{} && next == end)
            lengths[line.substr(0, blank)] = ms;
    }
    return lengths;
}

} // namespace

std::optional<uint64_t> shortestMeasurementMs(const std::string& file, std::string_view command) {
    if (file.empty()) return std::nullopt;
    const Lengths lengths = readLengths(file);
    const auto found = lengths.find(command);
    if (found == lengths.end()) return std::nullopt;
    return found->second;
}

void measurementTook(const std::string& file, std::string_view command, uint64_t ms) {
    if (file.empty()) return;
    Lengths lengths = readLengths(file);
    const auto [known, added] = lengths.try_emplace(std::string(command), ms);
    if (!added) {
        // With 5000 stored, 5200 changes nothing and 4800 replaces it.
        if (known->second <= ms) return;
        known->second = ms;
    }
    // Written from the table, so lines that readLengths passed over disappear here.
    std::string content;
    for (const auto& [name, length] : lengths) content += name + " " + std::to_string(length) + "\n";
    writeWorkingFile(file, content);
}

} // namespace qvn
