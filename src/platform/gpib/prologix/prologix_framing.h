#pragma once
// The byte framing of Prologix-protocol controllers, both ways: lines that
// begin with "++" are adapter commands, other lines are instrument data with
// CR, LF, ESC and '+' escaped by ESC. The adapter answers in lines ending CR LF.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvn::prologix {

constexpr char kEscape = 27;
// Ends our lines; older firmware only takes CR, the LF after it is an ignored blank line.
constexpr std::string_view kLineEnd = "\r\n";

// "++" + command + line end.
std::string commandLine(std::string_view command);
// The escaped data + line end; the adapter passes exactly the data on to the instrument.
std::string dataLine(std::string_view data);
// A decimal number alone on an adapter reply line ("65\r\n"); nullopt otherwise.
std::optional<int> parseNumberReply(std::string_view line);

// The adapter's side: cuts the host's byte stream into lines and undoes the escapes.
class LineDecoder {
public:
    struct Line {
        bool command; // began with an unescaped "++"; text is then the rest after it
        std::string text;
    };

    void feed(std::string_view bytes);
    // The next complete, non-blank line.
    std::optional<Line> next();
    // The bytes fed but not yet taken as lines, which the decoder forgets.
    std::string takeRest();

private:
    std::string pending_;
};

} // namespace qvn::prologix
