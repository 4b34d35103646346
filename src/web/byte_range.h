#pragma once
// A Range header applied to a successful answer, the one way a client may ask
// for less than the whole body: a single range it can have is answered 206
// with that part; a single range wholly beyond the end, 416; anything else
// (several ranges, which could ask for the body many times over, or a header
// it cannot read) gets the whole body with 200, as HTTP allows.
#include "web/web_exchange.h"

#include <string>

namespace qvn {

// Leaves any answer but a 200 as it is.
void applyRange(const WebRequest& request, WebResponse& response);

} // namespace qvn
