// The end-of-test tune as it leaves the SDL speaker, recorded by SDL's disk
// audio driver and measured by its zero crossings.
#include "platform/clock/clock.h"
#include "platform/frontend/headless/headless_frontend.h"
#include "platform/speaker/sdl_speaker.h"
#include "core/station.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <vector>

namespace qvn {
namespace {

constexpr double SampleRate = 48000; // what the speaker asks SDL for
constexpr double TimerHz = 1193180;

struct Note {
    double hz;
    double ms;
};

std::vector<int16_t> readSamples(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Half periods of the square wave (runs of one sign), grouped into notes where their length stays the same.
std::vector<Note> measureNotes(const std::vector<int16_t>& samples) {
    std::vector<std::vector<size_t>> groups;
    size_t i = 0;
    while (i < samples.size()) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        const bool positive = samples[i] > 0;
        size_t start = i;
        while (i < samples.size() && samples[i] != 0 && (samples[i] > 0) == positive) ++i;
        const size_t length = i - start;
        const bool startsGroup = groups.empty() || groups.back().empty() ||
                                 std::abs(static_cast<double>(length) - static_cast<double>(groups.back().back())) > 2.5;
        if (startsGroup) groups.emplace_back();
        groups.back().push_back(length);
        if (i < samples.size() && samples[i] == 0) groups.emplace_back(); // silence ends a note
    }
    std::vector<Note> notes;
    for (const auto& runs : groups) {
        if (runs.size() < 10) continue; // the odd half period where one tone gives way to the next
        size_t total = 0;
        for (size_t r : runs) total += r;
        notes.push_back({runs.size() / 2.0 / (total / SampleRate), total / SampleRate * 1000});
    }
    return notes;
}

TEST(EndTuneSound, EightNotesAtTheirPitchesForFourSeconds) {
    const auto dir = std::filesystem::temp_directory_path() / ("qvn-tune-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "speaker.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    double tuneWallMs = 0;
    {
        Station::Services services;
        services.clock = makeClock("real");
        services.frontend = makeHeadlessFrontend();
        services.speaker = makeSdlSpeaker();
        services.wallTimeAtStart = 0;
        Station station(StationSettings{}, std::move(services));
        const auto start = std::chrono::steady_clock::now();
        station.playEndTune();
        tuneWallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    ::unsetenv("SDL_AUDIODRIVER");
    ::unsetenv("SDL_DISKAUDIOFILE");

    const std::vector<int16_t> samples = readSamples(file);
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(samples.empty()) << "the disk audio driver wrote nothing";

    const std::vector<Note> notes = measureNotes(samples);
    const double tune[] = {523, 392, 440, 330, 349, 330, 296, 262};
    ASSERT_EQ(notes.size(), std::size(tune));
    for (size_t n = 0; n < notes.size(); ++n) {
        const double expected = TimerHz / std::floor(TimerHz / tune[n]);
        EXPECT_NEAR(notes[n].hz, expected, expected * 0.01) << "note " << n + 1;
    }

    size_t first = 0, last = samples.size();
    while (first < samples.size() && samples[first] == 0) ++first;
    while (last > first && samples[last - 1] == 0) --last;
    const double totalMs = (last - first) / SampleRate * 1000;
    // The sound lasts as long as the station played it: the tune's 4000 ms, and on a busy
    // machine the moments the station was woken late, never less.
    EXPECT_GE(totalMs, 4000 - 20);
    EXPECT_NEAR(totalMs, tuneWallMs, 40) << "the station took " << tuneWallMs << " ms";
    EXPECT_LT(tuneWallMs, 4000 * 1.05);
}

} // namespace
} // namespace qvn
