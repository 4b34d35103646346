/*
 * Sets the audio test set's attenuator from a level the device itself reports, through a fixed
 * exchange of pauses and texts. With the attenuation first put at 10 dB, it asks for the level,
 * reads the reply, adds the offset and sends the sum back as the new attenuation. The commands
 * build on each other, so a failed send ends the exchange there, and the void return tells the
 * caller nothing of it.
 */
#include "instrument/level_set_up.h"

#include "instrument/gpib_calls.h"
#include "instrument/level_text.h"

#include <array>
#include <string>

namespace qvn {

namespace {

constexpr std::string_view LevelMeterCommand = "LTACSNSB";
constexpr std::string_view ReferenceAttenuationCommand = "AT10dB";
constexpr std::string_view LevelReadCommand = "BL";
constexpr std::string_view ResetCommand = "RS";
constexpr size_t LevelReplyBytes = 16;

constexpr uint32_t BeforeLevelMeterMs = 1000;
constexpr uint32_t BeforeReferenceMs = 3000;
constexpr uint32_t BeforeLevelReadMs = 1000;
constexpr uint32_t BeforeLevelReplyMs = 1000;
constexpr uint32_t BeforeLevelCommandMs = 2000;
constexpr uint32_t BeforeResetMs = 2000;
constexpr uint32_t AfterResetMs = 3000;
constexpr uint32_t SettleMs = 2000;

// The level command as "AT%sdB" builds it.
std::string levelCommand(double level) { return "AT" + formatLevel(level) + "dB"; }

} // namespace

void levelSetUp(BenchControl& bench, double offsetDb) {
    if (setRemoteAfterPause(bench, AudioTestSet) != 0) return;
    bench.delayMs(BeforeLevelMeterMs);
    if (sendText(bench.bus(), AudioTestSet, LevelMeterCommand) != 0) return;
    bench.delayMs(BeforeReferenceMs);
    if (sendText(bench.bus(), AudioTestSet, ReferenceAttenuationCommand) != 0) return;
    bench.delayMs(BeforeLevelReadMs);
    if (sendText(bench.bus(), AudioTestSet, LevelReadCommand) != 0) return;

    bench.delayMs(BeforeLevelReplyMs);
    // One zero byte more than the read may fill, so the text given to levelFromReply still ends in
    // a NUL when all 16 bytes arrive.
    std::array<char, LevelReplyBytes + 1> reply{};
    size_t received = 0;
    bench.bus().gpibEnter(GpibBoard, AudioTestSet, EnterOptions, LevelReplyBytes, received, reply.data());

    // A level of 10 with an offset of 6.0 makes 16 and goes out as "AT16.dB", since formatLevel
    // keeps the decimal point.
    const std::string command = levelCommand(levelFromReply(reply.data()) + offsetDb);
    bench.delayMs(BeforeLevelCommandMs);
    if (sendText(bench.bus(), AudioTestSet, command) != 0) return;
    bench.delayMs(BeforeResetMs);
    if (sendText(bench.bus(), AudioTestSet, ResetCommand) != 0) return;
    bench.delayMs(AfterResetMs);
    bench.delayMs(SettleMs);
}

} // namespace qvn
