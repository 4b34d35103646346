/*
 * Supplies the station's time either from the steady clock times a factor or from a counter that
 * moves only when a wait ends. A waiter asks how much real time remains, sleeps that long and then
 * reports the target as reached; the real clock ignores that report, while the virtual one depends
 * on it. The factory picks the clock from its text option.
 */
#include "platform/clock/clock.h"

#include <cmath>
#include <stdexcept>

namespace qvn {

namespace {

// Real time, optionally sped up: station ms = startMs + elapsed real ms * factor.
class ScaledRealClock final : public Clock {
public:
    ScaledRealClock(double factor, uint64_t startMs)
        : factor_(factor), startMs_(startMs), origin_(std::chrono::steady_clock::now()) {}

    uint64_t nowMs() const override {
        // Computed afresh from the origin each time, so rounding does not add up over a run. With
        // factor 10 and start 1000, 250 real ms give 3500. The steady clock is unaffected by
        // changes to the system time.
        auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - origin_);
        return startMs_ + static_cast<uint64_t>(elapsed.count() * factor_);
    }
    std::chrono::nanoseconds realTimeUntil(uint64_t targetMs) const override {
        uint64_t now = nowMs();
        // Must come before the subtraction below, which is unsigned and would wrap to a huge wait
        // for a target already past.
        if (now >= targetMs) return std::chrono::nanoseconds(0);
        double realMs = static_cast<double>(targetMs - now) / factor_;
        // The added nanosecond makes up for the truncation, so a sleeper does not wake just short
        // of the target: 5 station ms at factor 10 become 500001 ns.
        return std::chrono::nanoseconds(static_cast<int64_t>(realMs * 1e6) + 1);
    }
    void reached(uint64_t) override {}

private:
    double factor_;
    uint64_t startMs_;
    std::chrono::steady_clock::time_point origin_;
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(uint64_t startMs) : now_(startMs) {}
    uint64_t nowMs() const override { return now_; }
    std::chrono::nanoseconds realTimeUntil(uint64_t) const override { return std::chrono::nanoseconds(0); }
    void reached(uint64_t targetMs) override {
        // Time never runs backwards: a target already passed leaves it as it is.
        if (targetMs > now_) now_ = targetMs;
    }

private:
    uint64_t now_;
};

// Beyond these a speed-up is no longer a clock: station time would overflow
// within moments (or never move), and a run would hang before its first key.
constexpr double SlowestScale = 0.001;
constexpr double FastestScale = 10000.0;

} // namespace

std::unique_ptr<Clock> makeClock(const std::string& choice, uint64_t startMs) {
    if (choice == "real") return std::make_unique<ScaledRealClock>(1.0, startMs);
    if (choice == "virtual") return std::make_unique<VirtualClock>(startMs);
    const std::string prefix = "scaled:";
    if (choice.rfind(prefix, 0) == 0) {
        size_t used = 0;
        double factor = 0;
        try {
            factor = std::stod(choice.substr(prefix.size()), &used);
        } catch (const std::exception&) {
            // Text without a number or out of range lands here. For a bare "scaled:" zero also
            // equals the length of the rest, and it is the factor of 0, below SlowestScale, that
            // gets it refused.
            used = 0;
        }
        // The number must use up the whole rest: "scaled:2x" reads 1 of 2 characters and is
        // refused. The finite test is needed because stod accepts "inf" and "nan".
        if (used == choice.size() - prefix.size() && std::isfinite(factor) && factor >= SlowestScale &&
            factor <= FastestScale)
            return std::make_unique<ScaledRealClock>(factor, startMs);
    }
    throw std::invalid_argument("unknown clock '" + choice + "' (use real, virtual or scaled:N with N from 0.001 to 10000)");
}

} // namespace qvn
