/*
 * Builds a BenchControl from a Station, which must outlive it because bus, time and progress are
 * kept as references.
 */
#include "instrument/bench_control.h"

#include "core/station.h"

namespace qvn {

BenchControl benchControlOf(Station& station) {
    return BenchControl(station.bus(), station, station.progress(),
                        {.timeLimitSeconds = station.settings().srqTimeoutSeconds,
                         .measurementLengthsFile = station.settings().measurementLengthsFile});
}

} // namespace qvn
