#include "platform/speaker/sdl_speaker.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <iostream>
#include <optional>
#include <thread>

namespace qvn {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int SampleRate = 48000;
constexpr Uint16 BufferSamples = 480; // 10 ms a buffer
// A quarter of full scale: the PC speaker was never loud.
constexpr int16_t Amplitude = 8192;
// How far the sound may fall behind the station before it skips ahead (a device slower than its clock).
constexpr std::chrono::milliseconds MaxLag(250);

constexpr const char* NoSoundDeviceNotice = "no sound device: tones are silent";

// ALSA's complaints while SDL looks for a device (a machine without a sound card
// gets eight lines of them) are not the operator's business; the one notice is.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Tone changes carry the time they were asked for and take effect at that sample,
// so a tone lasts exactly as long as the station sounded it, whatever the buffer size.
class SdlSpeaker final : public Speaker {
public:
    explicit SdlSpeaker(bool tellMissingDevice) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        snd_lib_error_set_handler(ignoreAlsaError);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (tellMissingDevice) std::cerr << NoSoundDeviceNotice << "\n";
            return;
        }
        SDL_AudioSpec want{};
        want.freq = SampleRate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = BufferSamples;
        want.callback = &SdlSpeaker::fill;
        want.userdata = this;
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_, 0);
        if (device_ == 0) {
            if (tellMissingDevice) std::cerr << NoSoundDeviceNotice << "\n";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        SDL_PauseAudioDevice(device_, 0);
    }

    ~SdlSpeaker() override {
        if (device_ == 0) return;
        // Let the last changes reach the device, so the final tone is not cut short.
        const auto giveUp = SteadyClock::now() + MaxLag;
        while (hasPending() && SteadyClock::now() < giveUp) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void startTone(double hz) override { change(hz); }
    void stopTone() override { change(0); }

private:
    struct ToneChange {
        SteadyClock::time_point at;
        double hz;
    };

    void change(double hz) {
        if (device_ == 0) return;
        SDL_LockAudioDevice(device_);
        pending_.push_back({SteadyClock::now(), hz});
        SDL_UnlockAudioDevice(device_);
    }

    bool hasPending() {
        SDL_LockAudioDevice(device_);
        const bool any = !pending_.empty();
        SDL_UnlockAudioDevice(device_);
        return any;
    }

    static void fill(void* self, Uint8* stream, int length) {
        static_cast<SdlSpeaker*>(self)->fill(reinterpret_cast<int16_t*>(stream), length / 2);
    }

    SteadyClock::time_point sampleTime(uint64_t sample) const {
        return *anchor_ + std::chrono::duration_cast<SteadyClock::duration>(
                              std::chrono::duration<double>(static_cast<double>(sample) / have_.freq));
    }

    void fill(int16_t* samples, int count) {
        const auto now = SteadyClock::now();
        if (!anchor_ || sampleTime(samplesDone_) < now - MaxLag) {
            anchor_ = now;
            samplesDone_ = 0;
        }
        for (int i = 0; i < count; ++i) {
            const auto t = sampleTime(samplesDone_++);
            while (!pending_.empty() && pending_.front().at <= t) {
                // A new divisor restarts the timer's count: each tone starts at the beginning of a period.
                step_ = pending_.front().hz / have_.freq;
                phase_ = 0;
                pending_.pop_front();
            }
            if (step_ <= 0) {
                samples[i] = 0;
                continue;
            }
            samples[i] = phase_ < 0.5 ? Amplitude : static_cast<int16_t>(-Amplitude);
            phase_ += step_;
            if (phase_ >= 1.0) phase_ -= 1.0;
        }
    }

    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec have_{};
    // Owned by the audio callback, or by whoever holds the device lock.
    std::deque<ToneChange> pending_;
    std::optional<SteadyClock::time_point> anchor_; // when the first sample of the sample clock sounded
    uint64_t samplesDone_ = 0;
    double step_ = 0; // periods per sample
    double phase_ = 0;
};

} // namespace

std::unique_ptr<Speaker> makeSdlSpeaker(bool tellMissingDevice) {
    return std::make_unique<SdlSpeaker>(tellMissingDevice);
}

} // namespace qvn
