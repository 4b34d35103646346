#pragma once
// A ByteStream whose far end is a script: every line the bus writes is decoded
// the way an adapter decodes it and answered by a function of the test.
#include "platform/gpib/prologix/byte_stream.h"
#include "platform/gpib/prologix/prologix_framing.h"

#include <functional>
#include <string>
#include <vector>

namespace qvn::prologix {

class ScriptedAdapter final : public ByteStream {
public:
    // The bytes the adapter sends back after a line ("" for none).
    std::function<std::string(const LineDecoder::Line&)> answer = [](const LineDecoder::Line&) { return ""; };
    std::vector<std::string> lines; // "++cmd" for commands, the decoded data otherwise
    std::string written;            // the raw bytes, escapes and line ends included
    std::string inbox;              // bytes on their way to the bus
    std::string babble; // when set, sent again and again, as a faulty adapter might
    bool closed = false;
    int timeouts = 0;

    bool writeAll(std::string_view bytes) override {
        if (closed) return false;
        written.append(bytes);
        decoder_.feed(bytes);
        while (auto line = decoder_.next()) {
            lines.push_back(line->command ? "++" + line->text : line->text);
            inbox += answer(*line);
        }
        return true;
    }
    ReadStatus readSome(std::string& into, std::chrono::milliseconds) override {
        if (!inbox.empty()) {
            into += inbox;
            inbox.clear();
            return ReadStatus::Data;
        }
        if (closed) return ReadStatus::Closed;
        if (!babble.empty()) {
            into += babble;
            return ReadStatus::Data;
        }
        ++timeouts;
        return ReadStatus::Timeout;
    }
    bool discardPending() override {
        inbox.clear();
        return !closed;
    }
    const std::string& name() const override { return name_; }

private:
    LineDecoder decoder_;
    std::string name_ = "adapter.test:1234";
};

} // namespace qvn::prologix
