/*
 * Names six kinds of test; scoped, so none converts silently to int.
 */
#pragma once

namespace qvn {

enum class TestKind { FrequencyResponse, ThirdHarmonic, MaximumOutput, SpectralNoise, FlutterWow, Dropout };

} // namespace qvn
