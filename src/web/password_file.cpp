/*
 * Reads the users' file into a map from name to hash and checks logins against it. Loading is
 * strict: the first bad line throws and no partial set of users is returned. A check hashes the
 * given password with the stored hash's own parameters and compares the results; it changes
 * nothing in the map.
 */
#include "web/password_file.h"

#include <crypt.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace qvn {

namespace {

constexpr std::string_view KnownHashes[] = {"$2y$", "$2b$", "$2a$", "$y$"};
constexpr size_t LargestFile = 1024 * 1024;
// Checked against when the user is unknown, so that a name's existence does not show in the time.
constexpr const char* StandInHash = "$2y$05$CCCCCCCCCCCCCCCCCCCCC.E5YPO9kmyuRGyh0XouQYb4YMJKvyOeW";

// Looks at the prefix alone; a hash damaged further on is accepted here and then matches no
// password. A text shorter than a prefix simply compares unequal.
bool knownHash(std::string_view hash) {
    for (std::string_view prefix : KnownHashes)
        if (hash.substr(0, prefix.size()) == prefix) return true;
    return false;
}

// Equal strings, in a time that depends only on their lengths.
bool sameText(std::string_view a, std::string_view b) {
    // Differences are gathered over the whole length instead of returning at the first one, which
    // would show in the time how much of the text agreed.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

PasswordFile PasswordFile::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::invalid_argument("--users: cannot read " + file.string());
    // Asking for one byte more than the limit tells a file of exactly 1 MiB from a larger one
    // without reading the rest.
    std::string text(LargestFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > LargestFile) throw std::invalid_argument("--users: " + file.string() + " is larger than 1 MiB");
    return parse(text, file.string());
}

PasswordFile PasswordFile::parse(std::string_view text, const std::string& fileName) {
    PasswordFile users;
    std::istringstream lines{std::string(text)};
    std::string line;
    // Skipped lines are counted too, so the number in a message is the line an editor shows.
    for (int number = 1; std::getline(lines, line); ++number) {
        // A file with CR LF line ends would otherwise leave the CR as part of the hash, and no
        // password would match.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        const auto refused = [&](const std::string& why) {
            return std::invalid_argument("--users: " + fileName + " line " + std::to_string(number) + ": " + why);
        };
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) throw refused("not of the form user:hash");
        const std::string user = line.substr(0, colon), hash = line.substr(colon + 1);
        if (!knownHash(hash)) throw refused("the hash is neither bcrypt ($2y$) nor yescrypt ($y$)");
        // emplace leaves an existing entry alone, so a repeated name is reported instead of one
        // hash silently winning.
        if (!users.hashes_.emplace(user, hash).second) throw refused("the user is named twice");
    }
    return users;
}

bool PasswordFile::check(const std::string& user, const std::string& password) const {
    const auto found = hashes_.find(user);
    const std::string& hash = found != hashes_.end() ? found->second : std::string(StandInHash);
    // About 32 KB of working space: on the heap, never on a server thread's stack.
    auto data = std::make_unique<crypt_data>();
    // The stored hash also serves as the setting: crypt_rn takes the method, cost and salt from
    // its start and returns a full hash to compare, or null when it fails, which counts as no
    // match.
    const char* result = ::crypt_rn(password.c_str(), hash.c_str(), data.get(), sizeof(crypt_data));
    const bool matches = result && sameText(result, hash);
    return found != hashes_.end() && matches;
}

} // namespace qvn
