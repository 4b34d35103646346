/*
 * Collects the six chart descriptions by pairing each chart builder with its own automatic test
 * sources; nothing is drawn here.
 */
#include "charts/sequence_screens.h"

#include "charts/dropout_chart.h"
#include "charts/flutter_wow_chart.h"
#include "charts/frequency_response_chart.h"
#include "charts/maximum_output_chart.h"
#include "charts/spectral_noise_chart.h"
#include "charts/third_harmonic_chart.h"

namespace qvn {

// Frequency response comes first and sets graphics mode; the four screens after it leave that flag
// at its default.
std::vector<ChartDescription> chartSequenceScreens() {
    return {frequencyResponseChart(frequencyResponseSources(), MasterColumnCaption),
            thirdHarmonicChart(thirdHarmonicSources()),
            maximumOutputChart(maximumOutputSources()),
            spectralNoiseChart(spectralNoiseSources()),
            flutterWowChart(flutterWowSources()),
            dropoutChart(dropoutSources())};
}

} // namespace qvn
