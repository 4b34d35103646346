/*
 * Writes one archive copy through a handle that the caller opened and still has to close.
 */
#include "archive/write_archive_record.h"


#include <cstdio>

namespace qvn {

int writeArchiveRecord(Station& station, int handle, const ArchiveCopy& copy) {
    IsamManager& isam = station.isam();
    int result = isam.iswrite(handle, copy.record.bytes(), copy.files);
    if (result != 0) {
        char message[64];
        // An int takes at most 11 characters, so the message fits in 38 bytes with its terminator.
        std::snprintf(message, sizeof message, WriteRefusedMessage, isam.iserrno());
        station.printText(message);
    }
    return result;
}

} // namespace qvn
