// Arbitrary bytes as a PCX file: the reader must answer with a picture or an
// error code, never crash, read out of bounds or allocate without limit.
#include "platform/pcx/pcx_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qvn::PcxImage image;
    if (qvn::decodePcx({data, size}, image) == qvn::PcxOk) {
        // A picture that decodes must hold what its size says, and every index a palette entry.
        if (image.pixels.size() != size_t(image.width) * size_t(image.height)) __builtin_trap();
        for (uint8_t index : image.pixels)
            if (index >= image.palette.size()) __builtin_trap();
    }
    return 0;
}
