#pragma once
// A driver whose link to the instruments is gone where its caller only polls
// and ignores results says so with this exception; what becomes of the test
// and the program is the caller's decision.
#include <stdexcept>

namespace qvn {

class GpibLinkLost : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace qvn
