#pragma once
// The storage's own words for why it failed, as one line the operator and
// the event log are given.
#include "platform/isam/isam_manager.h"

#include <string>

namespace qvn {

// The backend's last failure on one line (libpq's may run over several), or
// "no answer" when it gave none.
std::string lastFailureLine(const IsamManager& isam);

// The backend's words for the last failure, else the system error's words for
// error, else "iserrno N".
std::string failureReason(const IsamManager& isam, int error);

} // namespace qvn
