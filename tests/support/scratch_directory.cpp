/*
 * Makes a new directory under the system's temp path the working directory for as long as the
 * object lives, so relative file names in a test land there and not in the tree it was started
 * from.
 */
#include "support/scratch_directory.h"

#include <fstream>
#include <random>
#include <sstream>

namespace qvn::test {

ScopedStationDirectory::ScopedStationDirectory() : previous_(std::filesystem::current_path()) {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("qvn-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
}

ScopedStationDirectory::~ScopedStationDirectory() {
    std::filesystem::current_path(previous_);
    std::error_code ec;
    // remove_all needs write access to the directory, so a test that took it away gets it restored
    // first; failures go to ec and are not thrown.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

} // namespace qvn::test
