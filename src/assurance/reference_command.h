#pragma once
// `qvn-station reference --record=N`: the roll of a stored test becomes a
// reference of the station, with the figures that test measured as accepted.
#include "platform/exit_code.h"
#include "platform/isam/isam_backend.h"

#include <cstdint>
#include <filesystem>

namespace qvn {

// Appends a [[reference]] block to dir's "assurance.toml" (made with the
// defaults when missing). ArchiveNotRead without such a test, OutputNotWritten
// when the file cannot be written.
ExitCode runReferenceCommand(int64_t record, IsamBackend& archive, const std::filesystem::path& dir);

} // namespace qvn
