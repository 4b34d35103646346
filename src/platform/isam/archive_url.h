#pragma once
// The archive option as a PostgreSQL URL: which texts name the plant
// database, the refusal of a URL that carries a password (it would show in
// the process list, the restart arguments and every message), and the form
// of a URL that may be shown to people.
#include <string>

namespace qvn {

inline constexpr const char* PostgresUrlSchemes[] = {"postgresql://", "postgres://"};

inline constexpr const char* PasswordInUrlMessage =
    "the archive URL must not contain a password; put it in ~/.pgpass (or a service file, or the "
    "PGPASSWORD environment variable) and give the URL without it";

bool isPostgresUrl(const std::string& archive);

// Throws std::invalid_argument for an archive option the station cannot use:
// not empty and not a PostgreSQL URL, a URL libpq cannot read, or one with a password.
void checkArchiveOption(const std::string& archive);

// The URL with any password taken out, for messages.
std::string archiveUrlForDisplay(const std::string& url);

} // namespace qvn
