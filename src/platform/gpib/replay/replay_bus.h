#pragma once
// A bus that answers from a recorded trace: every call the station makes is
// checked against the next recorded one and answered with what was recorded
// (the reply of gpibEnter, the bytes of gpibSerialPoll, the status of each
// gpibStatus poll, the result of every operation). The first call that differs,
// or one past the end of the recording, ends the program with ReplayDiffers. A
// run that ends where the recording goes on is reported when the bus goes (the
// program is ending then and keeps its exit code).
// Each test the station begins is checked against the test the recording began at
// the same place: another identification or master set ends the program with
// ReplayDiffers naming the field, or, when told to let it pass, is said on
// standard error and to the caller.
// Time passes on the station's own clock, by the wait's pauses between status
// polls, as with the live buses.
#include "platform/gpib/gpib_bus.h"
#include "platform/gpib/replay/recorded_operations.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qvn::replay {

class ReplayBus final : public GpibBus {
public:
    // A warm restart executes the program again; the position in the recording travels
    // in this environment variable, set when the bus goes and read by the restarted run.
    static constexpr const char* kResumeVariable = "QVN_REPLAY_RESUME";

    using Reporter = std::function<void(const std::string& message)>;
    enum class IdentityCheck { StopOnDifference, LetDifferencePass };

    // resumeAt: in a run after a warm restart, the operations the runs before it replayed.
    ReplayBus(Recording recording, Reporter reporter, std::optional<uint64_t> resumeAt = std::nullopt,
              IdentityCheck identityCheck = IdentityCheck::StopOnDifference);
    ~ReplayBus() override;
    ReplayBus(const ReplayBus&) = delete;
    ReplayBus& operator=(const ReplayBus&) = delete;

    int gpibStart(uint16_t& version) override;
    int gpibInitBoard(int board, int interfaceType, int ioPort, int options, int dmaChannel,
                      int timingCount) override;
    int gpibClear(int board, std::string_view addresses) override;
    int gpibRemote(int board, std::string_view addresses) override;
    int gpibLocal(int board, std::string_view addresses) override;
    int gpibOutput(int board, std::string_view addresses, int options, const char* data, size_t count) override;
    int gpibEnter(int board, std::string_view addresses, int options, size_t max, size_t& received,
                  char* buffer) override;
    int gpibSerialPoll(int board, std::string_view addresses, std::span<uint8_t> status) override;
    int gpibStatus(int board, uint8_t& status) override;

    // The station begins a test with these fields (the trace's kTestBegins): ends the program when they
    // differ from the recording's test at this place; the notice for the operator when a difference passes.
    std::string testBegins(const nlohmann::json& fields);

private:
    // The recorded operation for call, taken; ends the program when it is another.
    const RecordedOperation& take(const BusCall& call);
    int plain(const char* op, std::string_view addresses);
    [[noreturn]] void differs(const std::string& expected, const BusCall& call);
    // Operations remain, and the recording did not restart the program here either.
    bool endsBeforeTheRecording() const;

    Recording recording_;
    Reporter reporter_;
    std::optional<uint64_t> resumedAt_;
    IdentityCheck identityCheck_;
    bool differed_ = false;
    size_t next_ = 0;       // index of the next recorded operation
    uint64_t usedOfNext_ = 0; // status polls already answered from a counted one
    uint64_t replayed_ = 0;   // operations answered, counting each poll
};

} // namespace qvn::replay
