/*
 * Decides whether an archive option names a PostgreSQL database and keeps a password in it from
 * being accepted or shown. checkArchiveOption lets an empty option pass, refuses other schemes,
 * and then has libpq parse the URL and tell whether it holds a password. archiveUrlForDisplay cuts
 * passwords out as text but shows the outcome only if libpq can read it and finds none left;
 * otherwise a fixed text takes its place.
 */
#include "platform/isam/archive_url.h"

#include <libpq-fe.h>

#include <cctype>
#include <cstring>
#include <stdexcept>

namespace qvn {

namespace {

constexpr const char* PasswordKeyword = "password";
constexpr const char* HiddenUrl = "postgresql://(address not shown)";

// True when libpq reads the URL; password tells whether it names one.
bool parseUrl(const std::string& url, bool& password) {
    char* error = nullptr;
    // This only parses and opens no connection. The option array and the error text are allocated
    // by libpq and must go back through its own free functions.
    PQconninfoOption* options = PQconninfoParse(url.c_str(), &error);
    if (error) PQfreemem(error);
    // password is left untouched here, so callers must look at the return value first.
    if (!options) return false;
    password = false;
    // The array ends at an entry with a null keyword. A password that is present but empty counts
    // as none.
    for (PQconninfoOption* o = options; o->keyword; ++o)
        if (std::strcmp(o->keyword, PasswordKeyword) == 0 && o->val && *o->val) password = true;
    PQconninfoFree(options);
    return true;
}

// Cuts ":password" out of the user part and every password=... out of the query.
std::string withoutPassword(const std::string& url) {
    const size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return url;
    const size_t authorityStart = schemeEnd + 3;
    // Stopping at the first '/' or '?' keeps an '@' or ':' in the path or query from being taken
    // for the user part.
    size_t authorityEnd = url.find_first_of("/?", authorityStart);
    if (authorityEnd == std::string::npos) authorityEnd = url.size();
    std::string authority = url.substr(authorityStart, authorityEnd - authorityStart);
    // The last '@' ends the user part and the first ':' starts the password: "user:a@b@db" becomes
    // "user@db". In "user@db:5432" the colon comes after the '@', so the port stays.
    if (size_t at = authority.rfind('@'); at != std::string::npos)
        if (size_t colon = authority.find(':'); colon < at) authority.erase(colon, at - colon);
    std::string rest = url.substr(authorityEnd);
    std::string out = url.substr(0, authorityStart) + authority;
    const size_t query = rest.find('?');
    out += rest.substr(0, query);
    if (query == std::string::npos) return out;
    std::string kept;
    size_t at = query + 1;
    // After the last pair, at becomes rest.size() + 1 and the loop ends. "?a=1&password=x&b=2"
    // leaves "a=1&b=2" in kept.
    while (at <= rest.size()) {
        size_t end = rest.find('&', at);
        if (end == std::string::npos) end = rest.size();
        std::string pair = rest.substr(at, end - at);
        // Matches only the literal spelling; a percent-encoded keyword stays in, and the second
        // parse in archiveUrlForDisplay then leads to the hidden text.
        if (pair.compare(0, std::strlen(PasswordKeyword) + 1, std::string(PasswordKeyword) + "=") != 0 &&
            !pair.empty())
            kept += (kept.empty() ? "" : "&") + pair;
        at = end + 1;
    }
    return kept.empty() ? out : out + "?" + kept;
}

// " 'scheme:'" when the text begins with a URL scheme, else nothing.
std::string urlScheme(const std::string& text) {
    size_t end = 0;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '+' ||
                                 text[end] == '-' || text[end] == '.'))
        ++end;
    return end > 0 && end < text.size() && text[end] == ':' ? " '" + text.substr(0, end + 1) + "'" : "";
}

} // namespace

bool isPostgresUrl(const std::string& archive) {
    for (const char* scheme : PostgresUrlSchemes)
        if (archive.rfind(scheme, 0) == 0) return true;
    return false;
}

void checkArchiveOption(const std::string& archive) {
    if (archive.empty()) return;
    if (!isPostgresUrl(archive))
        // Only its kind is repeated: the rest could hold anything, a password too.
        throw std::invalid_argument("unknown archive" + urlScheme(archive) +
                                    ": leave it empty for the local \"oxfile\" or give a postgresql:// URL");
    bool password = false;
    // A URL that libpq cannot read may still contain a password, so this message takes the display
    // form too.
    if (!parseUrl(archive, password))
        throw std::invalid_argument("the archive URL " + archiveUrlForDisplay(archive) + " cannot be read");
    if (password) throw std::invalid_argument(std::string(PasswordInUrlMessage) + " (" + archiveUrlForDisplay(archive) + ")");
}

std::string archiveUrlForDisplay(const std::string& url) {
    bool password = false;
    if (parseUrl(url, password) && !password) return url;
    std::string shown = withoutPassword(url);
    // Parsed again because the cut works on text alone; libpq has the last word on whether a
    // password is left.
    if (parseUrl(shown, password) && !password) return shown;
    return HiddenUrl;
}

} // namespace qvn
