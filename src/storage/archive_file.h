#pragma once
// The archive file and its log: names, record length, key and the open modes
// the store and the list use.
#include "platform/isam/isam_backend.h"
#include "platform/isam/isam_codes.h"

namespace qvn {

inline constexpr const char* ArchiveFileName = "oxfile";
inline constexpr const char* RecoveryLogName = "recovery.log";

inline constexpr int ArchiveRecordLength = 57;
// The oxide batch field; duplicates so that a batch can be tested again and again.
inline constexpr KeyDescription ArchiveKey{12, 4, true};

inline constexpr int StoreOpenMode = ISOUTPUT + ISTRANS + ISMANULOCK; // 405h
inline constexpr int BrowseOpenMode = ISINOUT + ISMANULOCK;           // 402h

} // namespace qvn
