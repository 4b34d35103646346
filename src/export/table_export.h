#pragma once
// The export's columns of version 5, the default: read from the test table
// alone, numbers as numbers (JSON numbers; CSV without a unit or mark in the
// value), the unit in each figure's column name, no data as an empty value
// (JSON null) with a flag column beside it, the bus and each measurement's
// verdict. One question to the table, streamed, so memory stays flat.
#include "export/export_writer.h"
#include "storage/test_table_query.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace qvn {

inline constexpr int TableExportColumnsVersion = 5;

// The column names in order.
std::vector<std::string> tableExportColumns();

// Every test the query selects, oldest first; keepGoing is asked after each
// row (false: the output failed). 0, or the iserrno value of the reading.
int exportTestTable(IsamBackend& archive, const TestQuery& query, ExportFormat format, std::ostream& out,
                    const std::function<bool()>& keepGoing);

} // namespace qvn
