/*
 * Creates the backend only when the station has none, so one set earlier is kept and later calls
 * reuse it.
 */
#include "archive/archive_manager.h"

#include "platform/isam/make_isam_backend.h"

#include <filesystem>

namespace qvn {

IsamManager& archiveManager(Station& station) {
    if (!station.isam.hasBackend())
        station.isam.setBackend(
            makeIsamBackend(station.options().archive, ".", stationName(station.options().stationName)));
    return station.isam;
}

} // namespace qvn
