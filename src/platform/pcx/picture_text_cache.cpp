/*
 * Finds a picture's texts in up to three steps of rising cost: the list in memory, the file beside
 * the picture, then a search of the pixels whose result is written to that file. The first two are
 * accepted only when their fingerprint equals that of the pixels now shown.
 */
#include "platform/pcx/picture_text_cache.h"

#include "platform/files/file_replacement.h"
#include "platform/pcx/picture_text_finder.h"
#include "platform/video/screen_dump.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <optional>

namespace qvn {

namespace {

// The first line of a file of texts; the texts follow in the screen dump's lines.
std::string fingerprintLine(uint64_t fingerprint) {
    // The line takes 7 characters, 16 digits, a newline and the end mark: 25 bytes. The fixed
    // digit count and the newline make the prefix test in keptTexts compare the whole fingerprint.
    char line[40];
    std::snprintf(line, sizeof line, "pixels %016" PRIx64 "\n", fingerprint);
    return line;
}

// An unreadable file and a different fingerprint both give nullopt, which sends textsOf to the
// pixel search.
std::optional<std::vector<ScreenText>> keptTexts(const std::string& file, uint64_t fingerprint) {
    std::string content;
    if (readFileBytes(file, content) != ReplaceStep::Done) return std::nullopt;
    const std::string firstLine = fingerprintLine(fingerprint);
    if (!std::string_view(content).starts_with(firstLine)) return std::nullopt;
    return screenTextsFromLines(std::string_view(content).substr(firstLine.size()));
}

} // namespace

std::string pictureTextsFile(const std::string& pictureFile) { return pictureFile + ".texts"; }

uint64_t pixelsFingerprint(const Framebuffer& picture) {
    // FNV-1a eight bytes at a time, each step folded down so that every byte reaches every bit.
    const std::vector<uint8_t>& pixels = picture.pixels();
    uint64_t hash = 0xcbf29ce484222325u;
    const auto mix = [&hash](uint64_t word) {
        hash = (hash ^ word) * 0x100000001b3u;
        hash ^= hash >> 32;
    };
    size_t i = 0;
    for (; i + sizeof(uint64_t) <= pixels.size(); i += sizeof(uint64_t)) {
        // Copied because the bytes need not be aligned for a 64-bit read. The word follows the
        // machine's byte order, so a file brought from a machine of the other order does not match
        // and is searched anew.
        uint64_t word;
        std::memcpy(&word, pixels.data() + i, sizeof word);
        mix(word);
    }
    for (; i < pixels.size(); ++i) mix(pixels[i]);
    return hash;
}

// The returned reference holds until the next call, which may erase or move the kept entries.
const std::vector<ScreenText>& PictureTextCache::textsOf(const std::string& pictureFile, const Framebuffer& picture) {
    const uint64_t fingerprint = pixelsFingerprint(picture);
    for (const Kept& kept : kept_)
        if (kept.fingerprint == fingerprint && kept.pictureFile == pictureFile) return kept.texts;
    constexpr size_t PicturesKept = 4;
    if (kept_.size() >= PicturesKept) kept_.erase(kept_.begin());
    const std::string file = pictureTextsFile(pictureFile);
    std::optional<std::vector<ScreenText>> texts = keptTexts(file, fingerprint);
    if (!texts) {
        texts = findPictureTexts(picture);
        replaceFileContent(file, fingerprintLine(fingerprint) + screenTextsAsLines(*texts));
    }
    // The move comes last, since the texts are still needed above for writing the file.
    kept_.push_back({pictureFile, fingerprint, std::move(*texts)});
    return kept_.back().texts;
}

} // namespace qvn
