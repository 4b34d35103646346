/*
 * Settles which bus a measuring run uses. A bus given as an option wins and no file is opened;
 * otherwise the files are tried in order and the first that names a bus ends the search. A missing
 * file, or one without a bus, lets the search go on, while a bad line stops the program at once,
 * even if a later file would have named a bus.
 */
#include "station/station_configuration.h"

#include "platform/program_exit.h"

#include <fstream>
#include <system_error>

namespace qvn {

namespace {

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    // A non-blank is known to exist here, so the second search cannot fail: for " a " both
    // positions are 1 and the length is 1.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

[[noreturn]] void refuse(const std::filesystem::path& file, const std::string& why) {
    throw ProgramExit(ExitCode::BadOptions, "qvn-station: " + file.string() + ": " + why);
}

} // namespace

std::optional<std::string> configuredBus(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    // Tested before opening, because a directory can open as a stream on Linux and would then read
    // like an empty file.
    if (!std::filesystem::is_regular_file(file, error)) refuse(file, "not a regular file");
    std::ifstream in(file);
    if (!in) refuse(file, "cannot be read");
    std::optional<std::string> bus;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        line = trimmed(line);
        if (line.empty() || line.front() == '#') continue;
        const size_t equals = line.find('=');
        const std::string where = "line " + std::to_string(number) + ": ";
        if (equals == std::string::npos) refuse(file, where + "not of the form NAME = VALUE");
        // Only the first '=' divides the line, so "bus = a=b" gives the value "a=b".
        const std::string name = trimmed(line.substr(0, equals)), value = trimmed(line.substr(equals + 1));
        if (name != "bus") refuse(file, where + "unknown setting \"" + name + "\" (the one setting is bus)");
        if (value.empty()) refuse(file, where + "bus names no bus");
        // A later bus line replaces this one, and reading goes on so that a bad line further down
        // is still refused.
        bus = value;
    }
    return bus;
}

std::string chooseBus(const std::string& option, const std::vector<std::filesystem::path>& files) {
    if (!option.empty()) return option;
    for (const auto& file : files)
        if (auto bus = configuredBus(file)) return *bus;
    std::string places;
    for (const auto& file : files) places += (places.empty() ? "" : " or ") + std::filesystem::absolute(file).string();
    throw ProgramExit(ExitCode::BadOptions,
                      "qvn-station: no bus to measure on: give --bus=sim, --bus=prologix:..., --bus=linux-gpib "
                      "or --bus=replay:..., or write bus = ... into " + places);
}

} // namespace qvn
