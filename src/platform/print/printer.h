#pragma once
// Where finished pages go: a CUPS destination or a folder of PDF files. The
// printer kit only knows this interface.
#include "platform/print/print_destination.h"

#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace qvn {

// One finished page: a one-page PDF document, the title of the screen it shows
// and the local time it was printed.
struct PrintJob {
    std::string_view pdf;
    std::string title;
    std::time_t when = 0;
};

// Where a job that was handed over went: the file written, or the queue and the job's number there.
struct PrintDelivery {
    std::string file;
    std::string queue;
    int job = 0;
};

class Printer {
public:
    virtual ~Printer() = default;
    // 0 when a job would be taken now, else the kit's code why not.
    virtual int ready() = 0;
    // Hands the job over; 0 or the kit's code.
    virtual int print(const PrintJob& job) = 0;
    // Of the last job handed over.
    virtual PrintDelivery delivered() const = 0;
};

std::unique_ptr<Printer> makePrinter(const PrintDestination& destination);

} // namespace qvn
