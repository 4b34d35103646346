#pragma once
// A fresh directory for a test body, and whole files read and written in it.
#include <filesystem>
#include <string>

namespace qvn::test {

// Runs the test body in a fresh, empty directory and returns to the old one after.
class ScopedStationDirectory {
public:
    ScopedStationDirectory();
    ~ScopedStationDirectory();
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& content);

} // namespace qvn::test
