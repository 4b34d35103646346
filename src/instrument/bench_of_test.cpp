/*
 * Overrides the adapter in a copy of the configured bench, leaving the settings unchanged.
 */
#include "instrument/bench_of_test.h"

namespace qvn {

TestBench benchOfTest(Station& station) {
    TestBench bench = station.settings().bench;
    bench.adapter = station.bus().adapterVersion();
    return bench;
}

} // namespace qvn
