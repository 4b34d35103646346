#include "platform/log/event_log.h"

#include <systemd/sd-journal.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace qvn {

namespace {

std::string utcNow() {
    // The clock is read once, so that the seconds and the milliseconds come from the same moment.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    return text;
}

// "exit_code" becomes QVN_EXIT_CODE.
std::string journalName(const std::string& key) {
    // The prefix keeps event fields apart from the journal's own names such as MESSAGE; journal
    // field names take only capitals, digits and underscores.
    std::string name = "QVN_";
    for (char c : key) name += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::toupper(c)) : '_';
    return name;
}

std::string plainText(const nlohmann::json& value) {
    // A string goes out without the quotes dump would add. The replace handler keeps invalid UTF-8
    // inside other values from throwing.
    return value.is_string() ? value.get<std::string>()
                             : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

// systemd sets these variables for the services it starts; child processes inherit them, so they
// count too.
bool runningUnderSystemd() { return std::getenv("INVOCATION_ID") != nullptr || std::getenv("JOURNAL_STREAM") != nullptr; }

EventLog::EventLog(std::string file, std::string station, bool journal)
    : file_(std::move(file)), station_(std::move(station)), journal_(journal) {
    if (file_.empty()) return;
    // Only a regular file is a log: a FIFO in its place (no reader) would hold the start up, a device
    // swallow it; and never through a link (the open refuses it), or one planted in its place would
    // have the events appended to another file.
    struct stat st {};
    const bool other = ::lstat(file_.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode);
    if (!other) fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        std::cerr << "qvn-station: cannot write the event log " << file_ << ": "
                  << (other ? "it is not a regular file" : std::strerror(errno)) << "\n";
        failureTold_ = true;
    }
}

EventLog::~EventLog() {
    if (fd_ >= 0) {
        ::fsync(fd_);
        ::close(fd_);
    }
}

void EventLog::record(std::string_view event, const nlohmann::json& fields, EventSync sync) {
    if (journal_) toJournal(event, fields);
    if (fd_ < 0) return;
    std::string text;
    if (lostLines_ > 0)
        text = line("log-lost", {{"lines", lostLines_}, {"reason", lostBecause_}});
    text += line(event, fields);
    // One write of the whole text: an append never interleaves with another's. What a
    // write that falls short put there is cut off again, so no line stays torn.
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    ssize_t written = ::write(fd_, text.data(), text.size());
    // A write that falls short says why only when the rest is tried.
    if (written >= 0 && written < static_cast<ssize_t>(text.size())) {
        const ssize_t rest = ::write(fd_, text.data() + written, text.size() - static_cast<size_t>(written));
        written = rest < 0 ? -1 : written + rest;
    }
    const int writeError = errno;
    const bool whole = written == static_cast<ssize_t>(text.size());
    if (!whole && end >= 0) (void)!::ftruncate(fd_, end);
    if (whole && (sync == EventSync::Later || ::fsync(fd_) == 0)) {
        lostLines_ = 0;
        return;
    }
    const int error = whole ? errno : writeError;
    // A line that was written but not synced is in the file all the same.
    if (!whole) ++lostLines_;
    lostBecause_ = std::strerror(error);
    if (!failureTold_) {
        std::cerr << "qvn-station: cannot write the event log " << file_ << ": " << lostBecause_ << "\n";
        failureTold_ = true;
    }
}

std::string EventLog::line(std::string_view event, const nlohmann::json& fields) const {
    nlohmann::ordered_json line;
    line["time"] = utcNow();
    line["station"] = station_;
    line["event"] = event;
    for (const auto& [key, value] : fields.items()) line[key] = value;
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void EventLog::toJournal(std::string_view event, const nlohmann::json& fields) {
    std::vector<std::string> entries;
    std::string message = std::string(event);
    for (const auto& [key, value] : fields.items()) {
        // Each field goes out twice: event "stop" with exit_code 3 gives the message "stop
        // exit_code=3" and the field QVN_EXIT_CODE=3.
        message += " " + key + "=" + plainText(value);
        entries.push_back(journalName(key) + "=" + plainText(value));
    }
    entries.push_back("MESSAGE=" + message);
    entries.push_back(std::string("SYSLOG_IDENTIFIER=") + JournalIdentifier);
    entries.push_back("QVN_EVENT=" + std::string(event));
    entries.push_back("QVN_STATION=" + station_);
    std::vector<iovec> vector;
    // The iovecs point into the strings, so they are made only once entries has stopped growing; a
    // later push_back could move the text.
    for (std::string& entry : entries) vector.push_back({entry.data(), entry.size()});
    sd_journal_sendv(vector.data(), static_cast<int>(vector.size()));
}

} // namespace qvn
