/*
 * Writes each print as a PDF file of its own in one folder. The bytes go to a temporary file,
 * which is completed, synced and closed before it gets its final name, built from the local time
 * and a cleaned title. If that name is taken, numbered ones are tried in turn. The temporary name
 * is removed whether or not this succeeds.
 */
#include "platform/print/folder_printer.h"

#include "platform/print/print_codes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>

namespace qvn {

namespace {

constexpr std::string_view PdfExtension = ".pdf";
// mkstemp replaces the six X's and needs them at the very end of the name.
constexpr std::string_view TemporaryPattern = ".print-XXXXXX";
constexpr std::string_view UntitledStem = "screen";
constexpr size_t LongestTitle = 60;
constexpr int MostCopiesOfOneName = 1000;
constexpr mode_t PrintFileMode = 0644;

bool keepsInName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The title as a file-name part: no path separators, no blanks, nothing a shell trips over.
std::string titlePart(const std::string& title) {
    // Each run of other characters becomes a single '_', and none is put at the start. "Oil / Gas
    // (2)." first gives "Oil_Gas_2_." and, once the end is trimmed, "Oil_Gas_2".
    std::string part;
    for (char c : title) {
        if (part.size() == LongestTitle) break;
        if (keepsInName(c)) part += c;
        else if (!part.empty() && part.back() != '_') part += '_';
    }
    while (!part.empty() && (part.back() == '_' || part.back() == '.')) part.pop_back();
    // A title with no usable character, or an empty one, still gets a name.
    return part.empty() ? std::string(UntitledStem) : part;
}

// write() may take only part of the data, so the rest is offered again until nothing is left. An
// interrupted call is repeated; a result of 0 counts as failure, which keeps the loop from
// spinning.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data.remove_prefix(size_t(written));
    }
    return true;
}

class FolderPrinter final : public Printer {
public:
    explicit FolderPrinter(std::filesystem::path folder) : folder_(std::move(folder)) {}

    int ready() override {
        std::error_code error;
        // The outcome is judged by the next line, whether the folder was made here or existed
        // before.
        std::filesystem::create_directories(folder_, error);
        if (!std::filesystem::is_directory(folder_, error)) return PrErrorFolder;
        // Creating a file in a folder needs both write and search permission on it.
        return ::access(folder_.c_str(), W_OK | X_OK) == 0 ? PrOk : PrErrorFolder;
    }

    // The page goes to a synced temporary file first and is then linked under its
    // name: a print is there whole or not at all, and link() never replaces a file.
    int print(const PrintJob& job) override {
        // The temporary file lies in the target folder because link() cannot cross file systems.
        // The string is not const, as mkstemp writes the name it chose into it.
        std::string temporary = (folder_ / TemporaryPattern).string();
        const int fd = ::mkstemp(temporary.data());
        if (fd < 0) return PrErrorSubmit;
        // Readable by the group and the others, as any document handed on is.
        const bool written = ::fchmod(fd, PrintFileMode) == 0 && writeAll(fd, job.pdf) && ::fsync(fd) == 0;
        // The file is closed even when writing failed, and an error from close() also stops the
        // publishing.
        const bool closed = ::close(fd) == 0;
        int result = written && closed ? publish(temporary, printFileStem(job.when, job.title)) : PrErrorSubmit;
        ::unlink(temporary.c_str());
        return result;
    }

    PrintDelivery delivered() const override { return delivered_; }

private:
    int publish(const std::string& temporary, const std::string& stem) {
        for (int copy = 1; copy <= MostCopiesOfOneName; ++copy) {
            // The first try has no suffix; the second adds "_2", the third "_3".
            const std::string suffix = copy == 1 ? std::string() : "_" + std::to_string(copy);
            const std::filesystem::path target = folder_ / (stem + suffix + std::string(PdfExtension));
            if (::link(temporary.c_str(), target.c_str()) == 0) {
                delivered_ = {.file = target.string(), .queue = {}, .job = 0};
                return PrOk;
            }
            // Only a name already in use is worth another try; other errors would meet the next
            // name too.
            if (errno != EEXIST) return PrErrorSubmit;
        }
        return PrErrorSubmit;
    }

    std::filesystem::path folder_;
    PrintDelivery delivered_;
};

} // namespace

std::string printFileStem(std::time_t when, const std::string& title) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    // Zero-padded fields from year down to second make names sort in order of local time. The
    // stamp takes 19 characters for a four-digit year.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    return std::string(stamp) + "_" + titlePart(title);
}

std::unique_ptr<Printer> makeFolderPrinter(std::filesystem::path folder) {
    return std::make_unique<FolderPrinter>(std::move(folder));
}

} // namespace qvn
