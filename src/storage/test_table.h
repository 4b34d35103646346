#pragma once
// The test table: one row a stored test beside its record, written in the
// record's own transaction, so that the databases answer every question
// across tests (a filtered list, an overview, a trend, an export) from their
// indexes rather than by reading stored files record after record. Its
// values are the stored test's value (storage/stored_value.h): the
// identification of both rolls as the value gives it, the verdict and each
// measurement's, the key figures as numbers (NULL for no data).
#include "platform/isam/isam_backend.h"
#include "storage/archive_copy.h"
#include "storage/stored_value.h"

#include <optional>
#include <string>
#include <vector>

namespace qvn {

// Besides recnum, station and stored_at, which every side table has:
// `header_date`, `header_time`, the ten identification fields by the names
// below, `roll` (batch, coater and roll number joined, as the archive copies
// are named), the same twelve of the master prefixed `master_`, `bus`,
// `verdict`, `<measurement>_verdict` for the six, `failing_rows` (joined by
// "; "), `identification_in_full`, then every key figure by its export column name.
const SideTable& testTable();

// The columns of the identification fields in file order (header date and time first).
const std::vector<std::string>& identificationColumns();
inline constexpr const char* MasterColumnPrefix = "master_";
inline constexpr const char* RollColumn = "roll";
inline constexpr const char* BusTableColumn = "bus";
inline constexpr const char* VerdictColumn = "verdict";
inline constexpr const char* FailingRowsTableColumn = "failing_rows";
// 1 when the identification is the stored header's in full, 0 when only the record's cut fields were there.
inline constexpr const char* InFullColumn = "identification_in_full";
// "frequency_response_verdict", ...
std::string measurementVerdictColumn(TestKind measurement);

// Where a column stands among testTable().columns; nullopt when it is not one.
std::optional<size_t> testTableColumn(const std::string& name);

// The row of a stored test; its bus is the stored bench's, none for a test stored before benches were kept.
std::vector<TableValue> testTableRow(const StoredValue& stored);
// The row of the test a store adds.
std::vector<TableValue> testTableRow(const ArchiveCopy& copy);

} // namespace qvn
