/*
 * Plays a recording back as if it were the bus. Each bus call is put into a BusCall and handed to
 * take, which compares it with the next recorded operation, moves the position on and returns the
 * recorded answer. The position is an index, the polls used of a counted entry and a running
 * total; the total goes into an environment variable when the bus is destroyed, and the
 * constructor of a restarted run walks forward to it. testBegins compares a test's identity at the
 * current position without moving it. A mismatch that ends the run sets differed_ and throws
 * ProgramExit.
 */
#include "platform/gpib/replay/replay_bus.h"

#include "platform/gpib/bus_constants.h"
#include "platform/program_exit.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace qvn::replay {

namespace {

// The bytes as the trace keeps them: text that is not UTF-8 is recorded with replacement characters.
std::string asRecorded(std::string_view bytes) {
    // Dumping and parsing puts the bytes through the replacement that the trace has been through,
    // so the two sides can be compared: a lone byte 255 becomes the three bytes of U+FFFD, while
    // valid UTF-8 comes back unchanged.
    std::string dumped =
        nlohmann::json(std::string(bytes)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return nlohmann::json::parse(dumped).get<std::string>();
}

BusCall callOf(const char* op, std::string_view addresses = {}) { return {.op = op, .addr = std::string(addresses)}; }

// firstDifference passes null for a key that one side does not have.
std::string quoted(const nlohmann::json& value) {
    if (value.is_null()) return "missing";
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The first field, in the recording's order, whose value differs: "the roll number is "R8", the recording's "R7"".
std::optional<std::string> firstDifference(const nlohmann::json& recorded, const nlohmann::json& now) {
    // Only the keys of this union matter; both values are looked up again below, so a key present
    // on just one side is still compared.
    nlohmann::json all = recorded;
    if (now.is_object()) all.update(now, false);
    for (auto it = all.begin(); it != all.end(); ++it) {
        const nlohmann::json was = recorded.is_object() ? recorded.value(it.key(), nlohmann::json()) : nlohmann::json();
        const nlohmann::json is = now.is_object() ? now.value(it.key(), nlohmann::json()) : nlohmann::json();
        // Nested objects are compared key by key, so the message names the inner field:
        // {"a":{"b":1}} against {"a":{"b":2}} gives "the b is 2, the recording's 1".
        if (was.is_object() || is.is_object()) {
            if (auto inner = firstDifference(was, is)) return inner;
        } else if (was != is) {
            return "the " + it.key() + " is " + quoted(is) + ", the recording's " + quoted(was);
        }
    }
    return std::nullopt;
}

} // namespace

ReplayBus::ReplayBus(Recording recording, Reporter reporter, std::optional<uint64_t> resumeAt,
                     IdentityCheck identityCheck)
    : recording_(std::move(recording)), reporter_(std::move(reporter)), resumedAt_(resumeAt),
      identityCheck_(identityCheck) {
    // Steps one operation at a time because resumeAt counts each poll. With recorded counts 1, 3,
    // 1 and resumeAt 3, the first step finishes entry 0 and the next two use two polls of entry 1,
    // which leaves next_ at 1 and usedOfNext_ at 2.
    for (; replayed_ < resumeAt.value_or(0) && next_ < recording_.operations.size(); ++replayed_)
        if (++usedOfNext_ == recording_.operations[next_].count) {
            ++next_;
            usedOfNext_ = 0;
        }
}

ReplayBus::~ReplayBus() {
    ::setenv(kResumeVariable, std::to_string(replayed_).c_str(), 1);
    // After a difference the exit message has already named the place, so nothing is added.
    if (!differed_ && endsBeforeTheRecording()) {
        const RecordedOperation& next = recording_.operations[next_];
        reporter_("replay: this run stops after operation " + std::to_string(replayed_) +
                  ", where the recording goes on with " + describe(next.call) + " (line " +
                  std::to_string(next.line) + " of " + recording_.path + ")");
    }
}

bool ReplayBus::endsBeforeTheRecording() const {
    if (next_ >= recording_.operations.size()) return false;
    // Where the recorded program restarted, this one is restarting too, unless it is the run
    // that began there.
    const bool restartHere = usedOfNext_ == 0 && recording_.operations[next_].afterRestart;
    // A run resumed at 40 that replays nothing still stands at 40, on the restart that started it,
    // and is reported; once it has moved on to a later recorded restart, it ends there silently.
    const bool begunHere = resumedAt_ && *resumedAt_ == replayed_;
    return !restartHere || begunHere;
}

void ReplayBus::differs(const std::string& expected, const BusCall& call) {
    // Set before the throw, because the destructor reads it.
    differed_ = true;
    throw ProgramExit(ExitCode::ReplayDiffers, "replay differs at operation " + std::to_string(replayed_ + 1) +
                                                   ": expected " + expected + ", got " + describe(call));
}

const RecordedOperation& ReplayBus::take(const BusCall& call) {
    if (next_ >= recording_.operations.size()) {
        std::string end = "the end of the recording";
        if (recording_.cutOff) end += " (the last line of " + recording_.path + " is cut off)";
        differs(end, call);
    }
    const RecordedOperation& recorded = recording_.operations[next_];
    // Compared before the counters move, so the operation number in the message is that of the
    // refused call.
    if (recorded.call != call)
        differs(describe(recorded.call) + " (line " + std::to_string(recorded.line) + " of " + recording_.path + ")",
                call);
    ++replayed_;
    // An entry with count 3 answers three calls before the index moves on. The reference returned
    // stays valid, since the operations are not changed after construction.
    if (++usedOfNext_ == recorded.count) {
        ++next_;
        usedOfNext_ = 0;
    }
    return recorded;
}

std::string ReplayBus::testBegins(const nlohmann::json& fields) {
    // Between operations only: a test begins before its first bus call.
    const auto recorded = std::find_if(recording_.tests.begin(), recording_.tests.end(), [&](const RecordedTest& test) {
        return test.beforeOperation == next_ && usedOfNext_ == 0;
    });
    // A trace of an older program records no tests: there is nothing to check against.
    if (recorded == recording_.tests.end()) return {};
    // Another program may replay a recording; what it tested may not change.
    nlohmann::json recordedTest = recorded->fields;
    nlohmann::json test = fields;
    // Read before the erase, because the message below still names the recording program.
    const std::string program = recordedTest.value(kProgramField, std::string());
    recordedTest.erase(kProgramField);
    test.erase(kProgramField);
    const auto difference = firstDifference(recordedTest, test);
    if (!difference) return {};
    const std::string where = "line " + std::to_string(recorded->line) + " of " + recording_.path;
    if (identityCheck_ == IdentityCheck::StopOnDifference) {
        differed_ = true;
        std::string message = "replay differs at the test begun on " + where + ": " + *difference;
        if (!program.empty()) message += " (recorded by " + program + ")";
        throw ProgramExit(ExitCode::ReplayDiffers, message + "; --replay-ignore-identification replays it all the same");
    }
    const std::string notice = "Replay of another test: " + *difference;
    reporter_("replay: " + *difference + " (" + where + "); replayed all the same (--replay-ignore-identification)");
    return notice;
}

int ReplayBus::plain(const char* op, std::string_view addresses) { return take(callOf(op, addresses)).result; }

int ReplayBus::gpibStart(uint16_t& version) {
    // The trace keeps only the result of this call, so the version comes from a constant.
    version = gpib::kDriverVersion;
    return plain("gpibStart", {});
}

int ReplayBus::gpibInitBoard(int, int, int, int, int, int) { return plain("gpibInitBoard", {}); }

int ReplayBus::gpibClear(int, std::string_view addresses) { return plain("gpibClear", addresses); }

int ReplayBus::gpibRemote(int, std::string_view addresses) { return plain("gpibRemote", addresses); }

int ReplayBus::gpibLocal(int, std::string_view addresses) { return plain("gpibLocal", addresses); }

int ReplayBus::gpibOutput(int, std::string_view addresses, int options, const char* data, size_t count) {
    BusCall call = callOf("gpibOutput", addresses);
    call.options = options;
    call.data = asRecorded(std::string_view(data, count));
    return take(call).result;
}

int ReplayBus::gpibEnter(int, std::string_view addresses, int, size_t max, size_t& received, char* buffer) {
    BusCall call = callOf("gpibEnter", addresses);
    // max is part of the comparison; the options are not, because the trace does not hold them for
    // this call.
    call.max = max;
    const RecordedOperation& recorded = take(call);
    // The caller's buffer must hold max bytes; a longer recorded reply is cut to that.
    received = std::min(max, recorded.reply.size());
    std::memcpy(buffer, recorded.reply.data(), received);
    return recorded.result;
}

int ReplayBus::gpibSerialPoll(int, std::string_view addresses, std::span<uint8_t> status) {
    const RecordedOperation& recorded = take(callOf("gpibSerialPoll", addresses));
    // Copies the shorter of the two lengths; entries of the caller's buffer beyond the recorded
    // bytes keep their values.
    std::copy_n(recorded.status.begin(), std::min(recorded.status.size(), status.size()), status.begin());
    return recorded.result;
}

int ReplayBus::gpibStatus(int, uint8_t& status) {
    const RecordedOperation& recorded = take(callOf("gpibStatus"));
    status = recorded.status.empty() ? 0 : recorded.status.front();
    return recorded.result;
}

} // namespace qvn::replay
