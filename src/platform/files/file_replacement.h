#pragma once
// Replacing a file complete or not at all: the new content goes to a temporary
// file in the target's directory, is synced, and only then renamed over the
// target. A power cut or a full disk leaves either the old file or the new one,
// never a torn mix. Both writeWorkingFile and copyWorkingFile go through here, and so
// do the archive copies, several files with no sync at all.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <sys/types.h>

namespace qvn {

// The system calls the replacement uses, injectable so tests can make a write
// fail part-way (a full disk) or a read fail (a bad sector).
struct FileIo {
    std::function<ssize_t(int fd, void* buffer, size_t size)> read;
    std::function<ssize_t(int fd, const void* buffer, size_t size)> write;

    static const FileIo& system();
};

// The temporary of a target is the target's name and this, its X's made random by mkstemp.
inline constexpr std::string_view TemporarySuffix = ".XXXXXX";

// The target a temporary file of ours stood for ("frline.qvn" for
// "frline.qvn.a1B2c3"), or nullopt when the name is not one of ours.
std::optional<std::string> temporaryTarget(std::string_view name);

// Result codes: 0 is success; otherwise the step that failed.
enum class ReplaceStep : int {
    Done = 0,
    OpenSource = 1,     // copies only
    ReadSource = 2,     // copies only
    TargetReadOnly = 3, // an existing target without write permission is left alone
    CreateTemporary = 4,
    WriteTemporary = 5,
    SyncTemporary = 6,
    RenameOverTarget = 7,
};

// Makes `target` hold exactly `content`. On any failure the target keeps its
// old content (or stays missing) and no temporary file is left behind.
ReplaceStep replaceFileContent(const std::string& target, std::string_view content,
                               const FileIo& io = FileIo::system());

struct FileContent {
    std::string target;
    std::string_view content;
};

// Makes each target hold its content like replaceFileContent, but waits for no disk:
// every temporary is written and renamed over its target, nothing is synced. A kill
// leaves each target old or new, never torn; a power cut may take what the disk had
// not yet written, so use it only where the new contents are also kept durably
// elsewhere and can be made good from there. Returns the result of each file, in order.
std::vector<ReplaceStep> replaceFilesContent(const std::vector<FileContent>& files,
                                             const FileIo& io = FileIo::system());

// How a replacement of several files together went: the first file that failed, if any.
struct TogetherReplacement {
    ReplaceStep step = ReplaceStep::Done;
    std::string failedTarget;
};

// Replaces every target or none: all the temporaries are written and synced
// first, and only when every one of them is whole are they renamed over their
// targets. A target that cannot be replaced (read-only, no room) leaves every
// target as it was and no temporary behind.
TogetherReplacement replaceFilesTogether(const std::vector<FileContent>& files, const FileIo& io = FileIo::system());

// The most a file read by readFileBytes may hold: far above any working file,
// archive copy or spooled test, and a bound on what a wrong file can cost.
inline constexpr size_t WorkingFileMaxBytes = size_t{16} << 20;

// Reads a whole regular file of at most WorkingFileMaxBytes as raw bytes through
// `io` (see readRegularFile); OpenSource when it is not there, not a regular
// file or too large, ReadSource when a read fails.
ReplaceStep readFileBytes(const std::string& name, std::string& content, const FileIo& io = FileIo::system());

} // namespace qvn
