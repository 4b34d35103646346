#pragma once
// How long each measurement of the audio test set takes at the shortest on this
// station, learned from the measurements it accepted and kept by command in a
// small file of the station directory (files::MeasurementLengths). The wait for a
// service request polls slowly until shortly before that length, and the
// simulated bench counts its time by the same schedule. The file is only a help:
// missing, unreadable or unwritable, the wait polls as for a measurement never
// seen. An empty file name keeps nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvn {

// The shortest length seen so far of the measurement that command starts.
std::optional<uint64_t> shortestMeasurementMs(const std::string& file, std::string_view command);

// A measurement started by command was accepted after ms.
void measurementTook(const std::string& file, std::string_view command, uint64_t ms);

} // namespace qvn
