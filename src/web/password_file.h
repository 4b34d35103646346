#pragma once
// The people who may open the view: a file of "user:hash" lines as
// `htpasswd -B` or `mkpasswd` write them, with bcrypt ($2y$, $2b$, $2a$) or
// yescrypt ($y$) hashes (blank lines and # comments are skipped). A password
// is checked with libcrypt and never kept; no message ever shows a hash.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace qvn {

class PasswordFile {
public:
    // Throws std::invalid_argument naming the file and the line, never its hash.
    static PasswordFile load(const std::filesystem::path& file);
    static PasswordFile parse(std::string_view text, const std::string& fileName);

    // The user is in the file and the password gives their hash; an unknown
    // user takes as long to refuse as a wrong password.
    bool check(const std::string& user, const std::string& password) const;
    size_t size() const { return hashes_.size(); }

private:
    std::map<std::string, std::string, std::less<>> hashes_;
};

} // namespace qvn
