#pragma once
// The texts a picture holds as pixels, kept in a file beside the picture
// ("Main.pcx" beside "Main.pcx.texts") with a fingerprint of the pixels they
// were found in. Searching a picture's pixels costs far more than the rest of
// a start, so a later run that shows the same pixels reads its texts instead;
// a picture replaced since (or shown in other colours) is searched anew and
// its file of texts rewritten. Within a run the last few pictures' texts stay
// in memory (the wait picture comes between every two steps).
// Each picture file keeps its own texts, even where two files hold the same pixels.
#include "platform/video/framebuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qvn {

// The file that keeps the texts of a picture file.
std::string pictureTextsFile(const std::string& pictureFile);

// A fingerprint of the picture's pixels (their palette entries).
uint64_t pixelsFingerprint(const Framebuffer& picture);

class PictureTextCache {
public:
    // The texts of the picture shown from pictureFile (the picture alone, at its
    // top left corner). A file of texts that cannot be written costs only the
    // search again next time.
    const std::vector<ScreenText>& textsOf(const std::string& pictureFile, const Framebuffer& picture);

private:
    struct Kept {
        std::string pictureFile;
        uint64_t fingerprint = 0;
        std::vector<ScreenText> texts;
    };
    std::vector<Kept> kept_;
};

} // namespace qvn
