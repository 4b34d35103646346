#pragma once

namespace qvn {

// How a measurement step or block ended.
enum class StepEnd {
    Completed,
    BusFailure,       // an operation that must succeed failed
    NoServiceRequest, // the audio test set never asked for service within the time limit
};

} // namespace qvn
