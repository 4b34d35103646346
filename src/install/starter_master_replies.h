#pragma once
// The instrument replies of the starter master rolls that come with a new
// station: smooth, typical curves of a good NewBase and a good WashBase roll,
// in the test set's reply formats, so the installed master sets are made by
// the same reductions as every later master.
#include "results/working_file_names.h"

#include <string>

namespace qvn {

struct StarterReplies {
    std::string frequencyResponse; // 101 points, 20 kHz down to 40 Hz
    std::string thirdHarmonic;     // 31 levels, +20 dB down to -10 dB
    std::string maximumOutput;     // 21 levels, +20 dB down to 0 dB
    std::string spectralNoise;     // 31 bands
    std::string flutterWow;        // 27 bands
    std::string dropouts;          // 37 counts
};

StarterReplies starterReplies(MasterSet set);

} // namespace qvn
