/*
 * Creates the assurance file with its default text unless the name is already taken, in which case
 * the returned list is empty and nothing is written.
 */
#include "install/install_assurance_file.h"

#include "assurance/assurance_file.h"
#include "install/name_taken.h"
#include "results/working_file_io.h"

#include <stdexcept>

namespace qvn {

std::vector<std::string> installAssuranceFile(const std::filesystem::path& dir) {
    const std::filesystem::path path = dir / AssuranceFileName;
    if (nameTaken(path)) return {};
    if (!writeWorkingFile(path.string(), DefaultAssuranceText)) throw std::runtime_error("cannot write " + path.string());
    return {AssuranceFileName};
}

} // namespace qvn
