/*
 * Turns a seed into the reply texts of one roll without keeping any state between calls. Each
 * curve method makes a new generator from the seed and its own stream number, draws the few values
 * that shape the curve, then builds the text point by point. The order of the draws is part of the
 * result: one draw added or moved changes the values after it for a given seed. Formatting goes
 * through snprintf patterns so that the field widths stay under control.
 */
#include "sim/roll_measurements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qvn::sim {

namespace {

// splitmix64: small, fast and the same on every platform (the standard
// distributions are not).
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2^-53; the
    // result can be 0 but never 1.
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double between(double low, double high) { return low + (high - low) * uniform(); }

private:
    uint64_t state_;
};

// Each reply draws from its own stream, so replies do not depend on the order of the read-outs.
enum class Stream : uint64_t { Level = 1, FrequencyResponse, ThirdHarmonic, MaximumOutput, SpectralNoise, FlutterWow, Dropout };

// Combines seed and stream number, then passes them through one step of the generator so that
// neighbouring seeds or streams do not start from neighbouring states. Renumbering Stream would
// change the texts of existing seeds.
Random streamFor(uint64_t seed, Stream stream) {
    Random mix(seed ^ (static_cast<uint64_t>(stream) * 0xD1B54A32D192ED03ull));
    return Random(mix.next());
}

constexpr size_t kFrequencyPoints = 101;
constexpr double kSweepHighHz = 20000.0;
constexpr double kSweepLowHz = 40.0;
constexpr double kLargestLevelDb = 9.9; // the level is read as sign, digit, point, digit
// Both marks have six characters, like "+0.3dB", so a marked line is as long as the others: 6 + 1
// + 7 + 1 = 15 bytes.
constexpr const char* kNoDataMark = "NODATA";
constexpr const char* kHighMark = "HIGH  ";

template <typename... Args>
std::string format(const char* pattern, Args... args) {
    // Holds 31 characters and the terminator; snprintf cuts off anything longer.
    char text[32];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// One decimal, never "-0.0".
double roundToTenth(double value) {
    // For example -0.04 rounds to -0.0, which compares equal to 0.0 and is replaced by it, so
    // "%+.1f" prints "+0.0".
    double rounded = std::round(value * 10.0) / 10.0;
    return rounded == 0.0 ? 0.0 : rounded;
}

// Seven characters: "20.0kHz", "1.25kHz", "503.2Hz", "40.00Hz".
std::string frequencyText(double hz) {
    // The limits lie where rounding would add a digit: 9995 Hz as "%4.2f" could become "10.00kHz",
    // eight characters, so from there one decimal is used.
    if (hz >= 9995.0) return format("%4.1fkHz", hz / 1000.0);
    if (hz >= 999.5) return format("%4.2fkHz", hz / 1000.0);
    if (hz >= 99.95) return format("%5.1fHz", hz);
    return format("%5.2fHz", hz);
}

// Equal steps on a logarithmic axis: point 0 is 20 kHz, point 50 about 894 Hz and point 100 is 40
// Hz.
double sweepFrequency(size_t point) {
    return kSweepHighHz * std::pow(kSweepLowHz / kSweepHighHz, static_cast<double>(point) / (kFrequencyPoints - 1));
}

} // namespace

RollMeasurements::RollMeasurements(uint64_t seed) : seed_(seed) {}

std::string RollMeasurements::levelReply() const {
    Random random = streamFor(seed_, Stream::Level);
    return format("LT,+0.0,%+.1fdBm", roundToTenth(random.between(-4.5, 1.5)));
}

std::string RollMeasurements::frequencyResponse() const {
    Random random = streamFor(seed_, Stream::FrequencyResponse);
    const double offset = random.between(-0.4, 0.4);
    const double highLoss = random.between(1.5, 5.0);
    const double bump = random.between(0.2, 0.9);
    const double odd = random.uniform();
    // Gives 1 to 99, so the first and last points of the sweep always carry a level.
    const size_t oddPoint = 1 + random.next() % (kFrequencyPoints - 2);
    std::string reply;
    for (size_t point = 0; point < kFrequencyPoints; ++point) {
        const double hz = sweepFrequency(point);
        const double ratio = std::log(hz / 90.0);
        // Adds a constant offset, a loss growing with the square of the frequency, a bump centred
        // on 90 Hz and a small ripple. With highLoss 4 the loss is 4 dB at 20 kHz and 1 dB at 10
        // kHz.
        double level = offset - highLoss * (hz / kSweepHighHz) * (hz / kSweepHighHz) +
                       bump * std::exp(-ratio * ratio / 0.5) + random.between(-0.1, 0.1);
        if (hz < 50.0) level -= 1.5 * (50.0 / hz - 1.0);
        level = roundToTenth(std::clamp(level, -kLargestLevelDb, kLargestLevelDb));
        std::string head = format("%+.1fdB", level);
        // One value of odd decides both cases: a quarter of the seeds get the no-data mark, a
        // further 15 % the high mark, the rest neither.
        if (point == oddPoint && odd < 0.25) head = kNoDataMark;
        if (point == oddPoint && odd >= 0.25 && odd < 0.4) head = kHighMark;
        reply += head + " " + frequencyText(hz) + "\n";
    }
    return reply;
}

std::string RollMeasurements::thirdHarmonic() const {
    Random random = streamFor(seed_, Stream::ThirdHarmonic);
    const double atZeroDb = random.between(0.2, 0.5);
    const bool offScale = random.uniform() < 0.15;
    std::string reply;
    for (int level = 20; level >= -10; --level) {
        // Drawn even when the mark replaces the value, so the lower levels do not depend on
        // offScale. At 0 dB the factor is 1; at +20 dB it is about 17.4, taking 0.3 % to about 5.2
        // %.
        double percent = atZeroDb * std::exp(level / 7.0) * random.between(0.97, 1.03);
        if (level == 20 && offScale) reply += "HIGH\n";
        else reply += format(percent < 10.0 ? "%.2f%%\n" : "%.1f%%\n", percent);
    }
    return reply;
}

std::string RollMeasurements::maximumOutput() const {
    Random random = streamFor(seed_, Stream::MaximumOutput);
    const double saturation = random.between(7.0, 10.0);
    std::string reply;
    for (int level = 20; level >= 0; --level) {
        double drive = level - 6.0;
        // Follows drive while it is well below saturation and flattens out at saturation. With
        // saturation 8, level 0 gives about -6.0, level 14 gives 7.3 and level 20 gives 8.0.
        double out = saturation - std::log1p(std::exp(saturation - drive)) + random.between(-0.05, 0.05);
        reply += format("%+.1fdBm\n", roundToTenth(out));
    }
    return reply;
}

std::string RollMeasurements::spectralNoise() const {
    Random random = streamFor(seed_, Stream::SpectralNoise);
    const double base = random.between(-78.0, -72.0);
    std::string reply;
    for (int band = 0; band < 31; ++band) {
        // Ten bands to the decade, so band 10 is 2 kHz and band 30 is 20 Hz.
        double hz = 20000.0 * std::pow(10.0, -band / 10.0);
        double noise = base - 6.0 * std::fabs(std::log10(hz / 3000.0)) + random.between(-1.0, 1.0);
        reply += format("%.1fdB\n", roundToTenth(noise));
    }
    return reply;
}

std::string RollMeasurements::flutterWow() const {
    Random random = streamFor(seed_, Stream::FlutterWow);
    const double peak = random.between(0.02, 0.06);
    const double peakHz = random.between(3.0, 10.0);
    const double floor = random.between(0.004, 0.01);
    std::string reply;
    for (int band = 0; band < 27; ++band) {
        double hz = 200.0 * std::pow(10.0, -band / 10.0);
        double ratio = std::log(hz / peakHz);
        double percent = floor + peak * std::exp(-ratio * ratio / 2.0) * random.between(0.9, 1.1);
        reply += format("%.3f%%\n", percent);
    }
    return reply;
}

std::string RollMeasurements::dropouts() const {
    Random random = streamFor(seed_, Stream::Dropout);
    const double mean = random.between(0.5, 6.0);
    std::string reply;
    for (int interval = 0; interval < 37; ++interval) {
        // Turns a uniform value into an exponentially distributed one and cuts off the fraction:
        // 0.5 with mean 4 gives 2.77, hence 2. Taking 1 - uniform() keeps the logarithm away from
        // zero.
        int count = static_cast<int>(-std::log(1.0 - random.uniform()) * mean);
        reply += format("%d\n", std::min(count, 999));
    }
    return reply;
}

} // namespace qvn::sim
