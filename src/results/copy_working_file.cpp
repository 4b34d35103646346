#include "results/copy_working_file.h"

namespace qvn {

int copyWorkingFile(const std::string& source, const std::string& target) {
    return copyWorkingFile(source, target, FileIo::system());
}

int copyWorkingFile(const std::string& source, const std::string& target, const FileIo& io) {
    // Working files are small (the largest is about a kilobyte), so the whole
    // source is the transfer buffer: a read error then never touches the target.
    std::string content;
    if (const ReplaceStep step = readFileBytes(source, content, io); step != ReplaceStep::Done)
        return static_cast<int>(step);
    return static_cast<int>(replaceFileContent(target, content, io));
}

} // namespace qvn
