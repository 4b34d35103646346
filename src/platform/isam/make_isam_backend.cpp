/*
 * Lets checkArchiveOption throw before any backend exists, then returns SQLite for an empty
 * option, where timeoutSeconds goes unused, or PostgreSQL for any other, where dir goes unused.
 */
#include "platform/isam/make_isam_backend.h"

#include "platform/isam/archive_url.h"
#include "platform/isam/postgres_backend.h"
#include "platform/isam/sqlite_backend.h"


namespace qvn {

std::unique_ptr<IsamBackend> makeIsamBackend(const std::string& archive, const std::filesystem::path& dir,
                                             const std::string& station, IsamAccess access, int timeoutSeconds) {
    checkArchiveOption(archive);
    if (archive.empty()) return std::make_unique<SqliteBackend>(dir, station, access);
    return std::make_unique<PostgresBackend>(archive, station, access, timeoutSeconds);
}

} // namespace qvn
