/*
 * Builds and checks the tables of the shared database by running numbered steps and recording the
 * version of each in a table of its own. ensurePostgresSchema runs migrate inside one transaction,
 * so a failure in any step leaves the schema as it was; checkPostgresSchema only reads the version
 * and changes nothing. Both take the highest recorded version as the current one.
 */
#include "platform/isam/postgres_schema.h"

#include "platform/isam/isam_codes.h"

#include <array>
#include <vector>

namespace qvn {

namespace {

struct SchemaStep {
    int version;
    std::vector<const char*> statements;
};

// Never edit a step once stations run on it: add the next one.
const std::array<SchemaStep, PostgresSchemaVersion> SchemaSteps{{
    {1,
     {"CREATE TABLE isam_files(name text PRIMARY KEY, record_length integer NOT NULL, "
      "key_offset integer NOT NULL, key_length integer NOT NULL, duplicates boolean NOT NULL)",
      // unique_key holds the key only where the file wants unique keys; NULLs never collide.
      "CREATE TABLE isam_records(recnum bigserial PRIMARY KEY, "
      "file text NOT NULL REFERENCES isam_files(name), key bytea NOT NULL, unique_key bytea, "
      "image bytea NOT NULL, station text NOT NULL, stored_at timestamptz NOT NULL DEFAULT now(), "
      "UNIQUE(file, unique_key))",
      "CREATE INDEX isam_records_order ON isam_records(file, key, recnum)",
      "CREATE TABLE isam_record_files(recnum bigint NOT NULL REFERENCES isam_records(recnum) ON DELETE CASCADE, "
      "number integer NOT NULL, content bytea NOT NULL, PRIMARY KEY(recnum, number))"}},
}};

constexpr const char* CreateVersionTable =
    "CREATE TABLE IF NOT EXISTS isam_schema_version(version integer PRIMARY KEY, "
    "applied_at timestamptz NOT NULL DEFAULT now())";
// An empty table has no maximum, so coalesce turns the NULL into 0, which is below the first step.
constexpr const char* CurrentVersion = "SELECT coalesce(max(version), 0)::integer FROM isam_schema_version";
constexpr const char* RecordVersion = "INSERT INTO isam_schema_version(version) VALUES($1::integer)";
// Any fixed number serves, as long as only the schema set-up takes it.
constexpr const char* TakeSchemaLock = "SELECT pg_advisory_xact_lock(7263917)";

int currentVersion(PgConnection& connection, int& version) {
    PgResult r = connection.run(CurrentVersion);
    if (r.error()) return r.error();
    version = static_cast<int>(r.integer(0, 0));
    return 0;
}

int migrate(PgConnection& connection) {
    // The lock comes first and lasts until the transaction ends, so a second station waits here
    // and then reads the version the first one committed.
    for (const char* sql : {TakeSchemaLock, CreateVersionTable})
        if (int error = connection.run(sql).error()) return error;
    int version = 0;
    if (int error = currentVersion(connection, version)) return error;
    if (version > PostgresSchemaVersion) return IsamBadFile;
    for (const SchemaStep& step : SchemaSteps) {
        // A fresh database is at 0 and runs step 1; one already at 1 skips it and is left
        // unchanged.
        if (step.version <= version) continue;
        for (const char* sql : step.statements)
            if (int error = connection.run(sql).error()) return error;
        if (int error = connection.run(RecordVersion, {pgInt(step.version)}).error()) return error;
    }
    return 0;
}

} // namespace

int ensurePostgresSchema(PgConnection& connection) {
    if (int error = connection.open()) return error;
    if (int error = connection.run("BEGIN").error()) return error;
    int error = migrate(connection);
    if (!error) error = connection.run("COMMIT").error();
    // The first error is the one returned; a broken connection has nothing left to roll back
    // through.
    if (error && !connection.broken()) connection.run("ROLLBACK");
    return error;
}

int checkPostgresSchema(PgConnection& connection) {
    if (int error = connection.open()) return error;
    int version = 0;
    if (int error = currentVersion(connection, version)) return error;
    // The version table is there but holds no row; a missing table has already come back as the
    // query's error above.
    if (version == 0) return ENOENT;
    return version == PostgresSchemaVersion ? 0 : IsamBadFile;
}

} // namespace qvn
