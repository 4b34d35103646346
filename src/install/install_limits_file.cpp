/*
 * Creates the limits file from the built-in default text; a name already taken ends the call
 * before any write and gives an empty list.
 */
#include "install/install_limits_file.h"

#include "install/name_taken.h"
#include "results/working_file_io.h"
#include "verdict/default_limits.h"
#include "verdict/limits_file.h"

#include <stdexcept>

namespace qvn {

std::vector<std::string> installLimitsFile(const std::filesystem::path& dir) {
    const std::filesystem::path path = dir / LimitsFileName;
    if (nameTaken(path)) return {};
    if (!writeWorkingFile(path.string(), DefaultLimitsText)) throw std::runtime_error("cannot write " + path.string());
    return {LimitsFileName};
}

} // namespace qvn
