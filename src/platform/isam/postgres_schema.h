#pragma once
// The file manager's tables in the plant database, and the versions they went
// through: every change is one more step in the list, applied in order by
// `qvn-station init` and recorded in isam_schema_version.
#include "platform/isam/pg_connection.h"

namespace qvn {

// The schema version this station reads and writes.
inline constexpr int PostgresSchemaVersion = 1;

// Creates the tables when missing and brings an older schema up to date,
// under a lock so that stations initialising at once do it once. 0, or the
// iserrno value (IsamBadFile for a schema newer than this station knows).
int ensurePostgresSchema(PgConnection& connection);

// 0 when the schema is the one this station knows; ENOENT when there is
// none; IsamBadFile for another version.
int checkPostgresSchema(PgConnection& connection);

} // namespace qvn
