#pragma once
// What the simulated audio test set measures on one roll: plausible curves
// drawn from a seed, written in the reply formats of the real instrument.
// The same seed always gives the same texts.
#include <cstdint>
#include <string>

namespace qvn::sim {

class RollMeasurements {
public:
    explicit RollMeasurements(uint64_t seed);

    // "LT,+0.0,-3.2dBm": the reference level read by "BL".
    std::string levelReply() const;
    // 101 points from 20 kHz down to 40 Hz, each "+0.3dB 20.0kHz" on its own line (1515 bytes).
    std::string frequencyResponse() const;
    // 31 levels from +20 dB down to -10 dB, each like "0.52%".
    std::string thirdHarmonic() const;
    // 21 levels from +20 dB down to 0 dB, each like "+8.1dBm".
    std::string maximumOutput() const;
    // 31 third-octave bands from 20 kHz down to 20 Hz, each like "-72.9dB".
    std::string spectralNoise() const;
    // 27 third-octave bands from 200 Hz down to 0.5 Hz, each like "0.045%".
    std::string flutterWow() const;
    // 37 dropout counts, one per interval of the count.
    std::string dropouts() const;

private:
    uint64_t seed_;
};

} // namespace qvn::sim
