#pragma once
// The station's event log: one JSON object a line in "events.log" in the
// station directory (each line written whole with one append, synced when a
// test ends and when the program ends), and, when the station runs under
// systemd, the same events in the journal (`journalctl -t qvn-station`),
// with the event's fields as QVN_* journal fields.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace qvn {

inline constexpr const char* EventLogFile = "events.log";
inline constexpr const char* JournalIdentifier = "qvn-station";

enum class EventSync { Later, Now };

class EventLog {
public:
    // file empty: no file (a station in a test); journal: also to the systemd journal.
    EventLog(std::string file, std::string station, bool journal);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Appends {"time", "station", "event", fields...}. A log that cannot be
    // written says so once on standard error and never stops the station; the
    // next line it can write is preceded by a "log-lost" line saying how many
    // lines were lost and why. A line is never left torn in the file.
    void record(std::string_view event, const nlohmann::json& fields = nlohmann::json::object(),
                EventSync sync = EventSync::Later);

private:
    std::string line(std::string_view event, const nlohmann::json& fields) const;
    void toJournal(std::string_view event, const nlohmann::json& fields);

    int fd_ = -1;
    std::string file_;
    std::string station_;
    bool journal_ = false;
    bool failureTold_ = false;
    int lostLines_ = 0;      // since the last line written
    std::string lostBecause_; // the system's words for the last failure
};

// systemd starts its services with INVOCATION_ID (and their output to the journal with JOURNAL_STREAM).
bool runningUnderSystemd();

} // namespace qvn
