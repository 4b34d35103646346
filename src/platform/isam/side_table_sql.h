#pragma once
// The SQL both backends make of a side table (isam_backend.h): quoted names,
// the table's name put in for "{table}", numbered parameters in the form
// PostgreSQL takes, numbers as text that reads back to the same double.
#include "platform/isam/isam_backend.h"

#include <string>

namespace qvn {

// "name" as an SQL identifier; a '"' inside is doubled.
std::string quotedName(const std::string& name);

// The columns of the row's insert after recnum, station and stored_at: "\"a\", \"b\"".
std::string sideColumnList(const SideTable& table);

// sql with every "{table}" replaced by the quoted table name.
std::string withTableName(const std::string& sql, const std::string& tableName);

// ?1, ?2, ... as $1, $2, ...
std::string withDollarParameters(const std::string& sql);

// The shortest text that reads back as the same number.
std::string numberText(double value);

} // namespace qvn
