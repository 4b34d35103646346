/*
 * Turns iberr codes into message text and error names back into codes, both by a linear search of
 * one table, so the two directions agree.
 */
#include "platform/gpib/linux_gpib/ni488.h"

#include <string>

namespace qvn::ni488 {

namespace {

struct ErrorName {
    int code;
    const char* name;
    const char* meaning;
};

// Searched by value, not indexed: the codes have gaps (9, 13, 18, 19), so a row's position is not
// its code.
constexpr ErrorName kErrors[] = {
    {EDVR, "EDVR", "a system call failed"},
    {ECIC, "ECIC", "the board is not controller in charge"},
    {ENOL, "ENOL", "no listeners on the bus"},
    {EADR, "EADR", "the board is not addressed correctly"},
    {EARG, "EARG", "bad argument"},
    {ESAC, "ESAC", "the board is not system controller"},
    {EABO, "EABO", "I/O aborted, time-out"},
    {ENEB, "ENEB", "no such board, or its driver is not loaded"},
    {EDMA, "EDMA", "DMA error"},
    {EOIP, "EOIP", "asynchronous I/O in progress"},
    {ECAP, "ECAP", "the board lacks the capability"},
    {EFSO, "EFSO", "file system error"},
    {EBUS, "EBUS", "a command byte was not accepted"},
    {ESTB, "ESTB", "serial poll status bytes lost"},
    {ESRQ, "ESRQ", "SRQ stuck on"},
    {ECNF, "ECNF", "error in the configuration file"},
    {ETAB, "ETAB", "table problem"},
};

} // namespace

std::string errorText(int iberr) {
    for (const ErrorName& error : kErrors)
        if (error.code == iberr) return std::string(error.name) + " (" + error.meaning + ")";
    return "error " + std::to_string(iberr);
}

std::optional<int> errorNamed(std::string_view name) {
    // Compares characters, whole and case-sensitive: "ebus" or the full text from errorText finds
    // nothing.
    for (const ErrorName& error : kErrors)
        if (error.name == name) return error.code;
    // Failure needs its own value because EDVR is 0: test has_value(), not the code.
    return std::nullopt;
}

} // namespace qvn::ni488
