/*
 * Writes JSON lines through a C stream, holding back at most one line so that equal ones in a row
 * can be counted. The held line goes out before a different or plain line, on a flush or in the
 * destructor, which keeps the file in call order. Without an open file nothing is held or written.
 */
#include "platform/trace/trace.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace qvn {

Trace::Trace(const std::string& path, Mode mode, TimeSource now) : now_(std::move(now)), path_(path) {
    file_ = std::fopen(path.c_str(), mode == Mode::Append ? "a" : "w");
    if (!file_) throw std::runtime_error("cannot open trace file " + path + ": " + std::strerror(errno));
}

void Trace::noteWriteError() {
    // The stream's error mark stays set after a failure, so without the flag each later line would
    // report it again.
    if (writeErrorReported_ || !std::ferror(file_)) return;
    writeErrorReported_ = true;
    std::cerr << "qvn-station: cannot write trace file " << path_ << ": " << std::strerror(errno)
              << " (the trace is incomplete)" << std::endl;
}

Trace::~Trace() {
    flush();
    if (file_) std::fclose(file_);
}

void Trace::emit(const std::string& op, const nlohmann::json& fields, uint64_t t, std::optional<uint64_t> count) {
    // The ordered type keeps insertion order, which puts t and op in front; the plain json type
    // would sort the keys.
    nlohmann::ordered_json line;
    line["t"] = t;
    line["op"] = op;
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    if (count) line["count"] = *count;
    // Replace invalid UTF-8 (instrument bytes) instead of throwing.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    noteWriteError();
}

void Trace::write(const std::string& op, nlohmann::json fields) {
    if (!file_) return;
    if (held_) {
        emit(held_->op, held_->fields, held_->t, held_->count);
        held_.reset();
    }
    emit(op, fields, now_ ? now_() : 0, std::nullopt);
}

std::string Trace::writeWatched(const std::string& op, nlohmann::json fields) {
    // The watcher must run before the fields are moved into write.
    std::string said = watcher_ ? watcher_(op, fields) : std::string();
    write(op, std::move(fields));
    return said;
}

// The held line keeps the time of its first call: equal calls at 10, 20 and 30 ms become one line
// with t 10 and count 3. A call that is not repeated still gets count 1.
void Trace::writeCoalesced(const std::string& op, nlohmann::json fields) {
    if (!file_) return;
    if (held_ && held_->op == op && held_->fields == fields) {
        ++held_->count;
        return;
    }
    if (held_) emit(held_->op, held_->fields, held_->t, held_->count);
    held_ = Held{op, std::move(fields), now_ ? now_() : 0, 1};
}

void Trace::flush() {
    if (!file_) return;
    if (held_) {
        emit(held_->op, held_->fields, held_->t, held_->count);
        held_.reset();
    }
    std::fflush(file_);
    noteWriteError();
}

} // namespace qvn
