#pragma once
// The user and password of an HTTP Basic "Authorization" header.
#include <optional>
#include <string>

namespace qvn {

struct BasicCredentials {
    std::string user;
    std::string password;
};

// None for an absent header, another scheme, bad base64 or no colon.
std::optional<BasicCredentials> basicCredentials(const std::string& authorization);

} // namespace qvn
