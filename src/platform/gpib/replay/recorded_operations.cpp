/*
 * Turns a trace, one JSON object a line, into the list of bus operations and tests that a replay
 * walks through. The file is read whole and then cut into lines; a bus line goes through a field
 * reader that checks ranges before a narrowing cast, and a test line keeps the index of the
 * operation that follows it. Refused fields and JSON errors in a bus line are caught in the line
 * loop, which knows the line number, and leave as a std::runtime_error naming the trace and the
 * line.
 */
#include "platform/gpib/replay/recorded_operations.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qvn::replay {

namespace {

constexpr size_t kReadChunk = 1 << 16;

// A field that the recording cannot have held: the line is refused with why.
class BadField : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void badLine(const std::string& name, size_t line, const std::string& why) {
    throw std::runtime_error("replay trace " + name + " line " + std::to_string(line) + ": " + why);
}

// A whole number from lowest to highest: what the station wrote, never a fraction, a sign or a
// value that would wrap.
uint64_t wholeNumber(const nlohmann::json& value, const char* field, uint64_t lowest, uint64_t highest) {
    // The type test comes first: get<uint64_t> would turn -1 into a huge value. JSON such as 3.0
    // or -1 is not stored as unsigned and is refused here, so a caller may cast the result to a
    // type that holds its highest.
    if (!value.is_number_unsigned() || value.get<uint64_t>() < lowest || value.get<uint64_t>() > highest)
        throw BadField(std::string("\"") + field + "\" is " + value.dump() + ", not a whole number from " +
                       std::to_string(lowest) + " to " + std::to_string(highest));
    return value.get<uint64_t>();
}

// A missing field throws nlohmann's own exception from at(), not BadField; parseRecording catches
// both.
uint64_t wholeField(const nlohmann::json& fields, const char* field, uint64_t lowest, uint64_t highest) {
    return wholeNumber(fields.at(field), field, lowest, highest);
}

uint8_t statusByte(const nlohmann::json& value) {
    return static_cast<uint8_t>(wholeNumber(value, "status", 0, UINT8_MAX));
}

// Devices named by a list, as the trace writer counts them: one status byte each.
size_t listedDevices(const std::string& addresses) {
    // "28,5" gives 2; an empty list still gives 1.
    return static_cast<size_t>(std::count(addresses.begin(), addresses.end(), ',')) + 1;
}

// Expects "op" to be a string, which parseRecording has checked. Only the fields the operation
// uses are filled, so the optional ones stay unset and compare equal to those of a replayed call.
RecordedOperation operationOf(const nlohmann::json& fields, size_t line) {
    constexpr uint64_t kHighestCode = std::numeric_limits<int>::max();
    RecordedOperation recorded;
    recorded.line = line;
    BusCall& call = recorded.call;
    call.op = fields.at("op").get<std::string>();
    recorded.result = static_cast<int>(wholeField(fields, "result", 0, kHighestCode));
    if (fields.contains("addr")) call.addr = fields.at("addr").get<std::string>();
    if (call.op == "gpibOutput") {
        call.options = static_cast<int>(wholeField(fields, "options", 0, kHighestCode));
        call.data = fields.at("data").get<std::string>();
    } else if (call.op == "gpibEnter") {
        call.max = static_cast<size_t>(wholeField(fields, "max", 0, std::numeric_limits<uint32_t>::max()));
        recorded.reply = fields.at("data").get<std::string>();
    } else if (call.op == "gpibSerialPoll") {
        const nlohmann::json& bytes = fields.at("status");
        if (!bytes.is_array()) throw BadField("\"status\" is not a list of status bytes");
        // More bytes than devices polled would be written past the end of the caller's buffer.
        if (bytes.size() != listedDevices(call.addr))
            throw BadField("a serial poll of " + std::to_string(listedDevices(call.addr)) + " device(s) \"" +
                           call.addr + "\" with " + std::to_string(bytes.size()) + " status bytes");
        for (const nlohmann::json& byte : bytes) recorded.status.push_back(statusByte(byte));
    } else if (call.op == "gpibStatus") {
        recorded.status = {statusByte(fields.at("status"))};
        // Without a count the entry stands for one poll. A 0 must not pass: the replay raises its
        // use counter before comparing it with the count, so it would step past 0 and stay on this
        // entry.
        if (fields.contains("count"))
            recorded.count = wholeField(fields, "count", 1, std::numeric_limits<uint64_t>::max());
    }
    return recorded;
}

// The whole file, opened without waiting for a writer (a FIFO) and only when it is a plain file.
std::string fileText(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw std::runtime_error("cannot read the replay trace " + path + ": " + std::strerror(errno));
    struct stat kind {};
    // Empty as long as nothing has failed. A filled why skips the read loop but still reaches the
    // close, so the descriptor is released before the throw.
    std::string why;
    if (::fstat(fd, &kind) != 0) why = std::strerror(errno);
    else if (S_ISDIR(kind.st_mode)) why = "it is a directory";
    else if (!S_ISREG(kind.st_mode)) why = "it is not a regular file";
    std::string text;
    char chunk[kReadChunk];
    while (why.empty()) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got == 0) break;
        if (got > 0) text.append(chunk, static_cast<size_t>(got));
        else if (errno != EINTR) why = std::strerror(errno);
    }
    ::close(fd);
    if (!why.empty()) throw std::runtime_error("cannot read the replay trace " + path + ": " + why);
    return text;
}

} // namespace

std::string describe(const BusCall& call) {
    std::string text = call.op;
    if (!call.addr.empty()) text += " " + call.addr;
    if (call.options) text += " options " + std::to_string(*call.options);
    // Dumped as JSON so that control characters show as escapes and the message stays on one line;
    // bytes that are not UTF-8 are replaced, where the default handler would throw.
    if (call.data)
        text += " " + nlohmann::json(*call.data).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (call.max) text += " max " + std::to_string(*call.max);
    return text;
}

Recording parseRecording(std::string_view text, const std::string& name) {
    Recording recording;
    recording.path = name;
    size_t line = 0;
    bool restarted = false;
    for (size_t start = 0; start < text.size();) {
        // Without a final newline find gives npos, which min brings down to the text's size; start
        // then passes the end and the loop stops.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view lineText = text.substr(start, end - start);
        start = end + 1;
        ++line;
        if (lineText.empty()) continue;
        nlohmann::json fields = nlohmann::json::parse(lineText, nullptr, false);
        if (fields.is_discarded() || !fields.is_object() || !fields.contains("op")) {
            // Only the last line may be unfinished: the run or the copy stopped there.
            if (start >= text.size()) {
                recording.cutOff = true;
                break;
            }
            badLine(name, line, "not a JSON object with an \"op\"");
        }
        // Stays set across test lines and skipped lines until the next bus operation takes it.
        if (fields.at("op") == "warmRestart") restarted = true;
        if (fields.at("op") == kTestBegins) {
            fields.erase("t");
            fields.erase("op");
            // The size now is the index the next operation will get, so tests with no operation
            // between them share one.
            recording.tests.push_back({std::move(fields), recording.operations.size(), line});
            continue;
        }
        if (!fields.at("op").is_string() || fields.at("op").get<std::string>().rfind("gpib", 0) != 0) continue;
        try {
            recording.operations.push_back(operationOf(fields, line));
            recording.operations.back().afterRestart = std::exchange(restarted, false);
        } catch (const BadField& e) {
            badLine(name, line, e.what());
        } catch (const nlohmann::json::exception& e) {
            badLine(name, line, std::string("a bus operation without its fields (") + e.what() + ")");
        }
    }
    return recording;
}

Recording readRecording(const std::string& path) { return parseRecording(fileText(path), path); }

} // namespace qvn::replay
