/*
 * Keeps tests as files of tagged lines and reads them back. A test is formatted into one text and
 * handed to the file replacement in one piece; sending it later rewrites the same file with the
 * record number added. Reading goes through the folder, drops what does not parse to the end, and
 * sorts by name, which starts with the time. The writer and the parser share the tags below, so a
 * change to one has to be made in the other.
 */
#include "storage/archive_spool.h"

#include "platform/files/file_replacement.h"
#include "storage/hex_text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <unistd.h>

namespace qvn {

namespace fs = std::filesystem;

namespace {

constexpr const char* Signature = "qvn spooled test 1";
constexpr const char* RecordTag = "record";
constexpr const char* SentTag = "sent";
constexpr const char* ArchiveTag = "archive";
constexpr const char* FileTag = "file";
constexpr const char* EndTag = "end";

// Lines of tags, each stored file's bytes following its "file" line as they are.
std::string format(const ArchiveCopy& copy, std::optional<int64_t> sentAs) {
    // The record is in hexadecimal because its zero bytes and any line end in it would upset a
    // format read by lines.
    std::string out = std::string(Signature) + "\n" + RecordTag + " " + toHex(copy.record.bytes()) + "\n";
    if (sentAs) out += std::string(SentTag) + " " + std::to_string(*sentAs) + "\n";
    // The archive the test was meant for, so that it goes there and nowhere else ("archive" alone: the local one).
    out += std::string(ArchiveTag) + " " + toHex(std::vector<char>(copy.archive.begin(), copy.archive.end())) + "\n";
    // The size goes ahead of the content: number 3 holding "hello" is written as "file 3 5", then
    // "hello" on the next line.
    for (const StoredFile& f : copy.files)
        out += std::string(FileTag) + " " + std::to_string(f.number) + " " + std::to_string(f.content.size()) + "\n" +
               f.content + "\n";
    return out + EndTag + "\n";
}

// Fills test from text, at being the place read up to. On false test may be half filled, so the
// caller must drop it.
bool parse(const std::string& text, SpooledTest& test) {
    size_t at = 0;
    auto line = [&](std::string& out) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) return false;
        out = text.substr(at, end - at);
        at = end + 1;
        return true;
    };
    std::string l;
    if (!line(l) || l != Signature || !line(l) || l.rfind(std::string(RecordTag) + " ", 0) != 0) return false;
    std::vector<char> image;
    // An image longer than ArchiveRecordLength is accepted, since addToArchive may have fitted the
    // record to longer ones before it was spooled.
    if (!fromHex(std::string_view(l).substr(std::string(RecordTag).size() + 1), image) ||
        image.size() < ArchiveRecordLength)
        return false;
    test.copy.record.bytes() = image;
    test.copy.files.clear();
    test.copy.archive.clear();
    // Stays false when there is no archive line; sendSpooledTests then gives the test the archive
    // it is sending to.
    test.archiveKnown = false;
    test.sentAs.reset();
    while (line(l)) {
        std::istringstream words(l);
        std::string tag;
        words >> tag;
        // The end line must be the very last thing, so bytes after it make the file no test.
        if (tag == EndTag) return at == text.size();
        if (tag == SentTag) {
            int64_t recnum = 0;
            if (!(words >> recnum)) return false;
            test.sentAs = recnum;
        } else if (tag == ArchiveTag) {
            std::string word;
            std::vector<char> archive;
            words >> word; // none for the local archive
            if (!fromHex(word, archive)) return false;
            test.copy.archive.assign(archive.begin(), archive.end());
            test.archiveKnown = true;
        } else if (tag == FileTag) {
            int number = 0;
            size_t size = 0;
            if (!(words >> number >> size) || at + size + 1 > text.size() || text[at + size] != '\n') return false;
            test.copy.files.push_back({number, text.substr(at, size)});
            // Steps over the content and its closing newline: 5 bytes of content move at by 6.
            at += size + 1;
        } else {
            return false;
        }
    }
    // The lines ran out before the end line, so the file was cut short.
    return false;
}

// Names in the order of time, so the oldest test is sent first.
fs::path newSpoolPath() {
    static unsigned counter = 0;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    char name[64];
    // The zeros in front make the order of the names the order of the numbers; without them 10
    // would sort before 9. The process number and the counter keep names apart when the time is
    // the same.
    std::snprintf(name, sizeof name, "%020lld-%d-%u%s", static_cast<long long>(ns), static_cast<int>(::getpid()),
                  counter++, SpoolFileExtension);
    return fs::path(SpoolFolderName) / name;
}

} // namespace

std::optional<fs::path> spoolTest(const ArchiveCopy& copy, std::optional<int64_t> sentAs) {
    std::error_code ec;
    fs::create_directories(SpoolFolderName, ec);
    const fs::path path = newSpoolPath();
    // On a full disk the replacement takes the station's reserve (platform/files/disk_reserve.h).
    if (replaceFileContent(path.string(), format(copy, sentAs)) != ReplaceStep::Done) return std::nullopt;
    return path;
}

bool markSpooledTestSent(SpooledTest& test, int64_t recnum) {
    // Runs between the write and the commit of a send, where false stops the addition. The number
    // is set in test only once the file holds it.
    if (replaceFileContent(test.path.string(), format(test.copy, recnum)) != ReplaceStep::Done) return false;
    test.sentAs = recnum;
    return true;
}

std::vector<SpooledTest> spooledTests() {
    std::vector<SpooledTest> tests;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(SpoolFolderName, ec)) {
        // Temporary files of a write that never finished are not tests.
        if (entry.path().extension() != SpoolFileExtension) continue;
        SpooledTest test;
        test.path = entry.path();
        std::string text;
        if (readFileBytes(test.path.string(), text) == ReplaceStep::Done && parse(text, test))
            tests.push_back(std::move(test));
    }
    // A directory is walked in no set order, so the order of time comes from here.
    std::sort(tests.begin(), tests.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    return tests;
}

} // namespace qvn
