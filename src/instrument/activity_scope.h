#pragma once
// Shows the progress of one long wait for as long as the scope lives.
#include "core/station.h"

#include <string>

namespace qvn {

class ActivityScope {
public:
    ActivityScope(Station& station, std::string what, uint32_t expectedMs) : station_(station) {
        station_.beginActivity(std::move(what), expectedMs);
    }
    ~ActivityScope() { station_.endActivity(); }
    ActivityScope(const ActivityScope&) = delete;
    ActivityScope& operator=(const ActivityScope&) = delete;

private:
    Station& station_;
};

} // namespace qvn
