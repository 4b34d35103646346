/*
 * Submits PDF documents to a CUPS queue over libcups's default connection. A readiness check and a
 * print each look the destination up again, so neither depends on the other having run. Printing
 * goes in a fixed order: create the job, start its one document, write the bytes, finish the
 * document. Only a job that passed all steps is recorded as delivered.
 */
#include "platform/print/cups_printer.h"

#include "platform/print/print_codes.h"

#include <cups/cups.h>

#include <string_view>

namespace qvn {

namespace {

constexpr std::string_view StateOption = "printer-state";
constexpr std::string_view StateStopped = "5";
constexpr std::string_view AcceptingOption = "printer-is-accepting-jobs";
constexpr std::string_view AcceptingFalse = "false";

// cupsFreeDests takes an array and its length; a single destination is passed as an array of one.
struct DestinationDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationDeleter>;

class CupsPrinter final : public Printer {
public:
    explicit CupsPrinter(std::string queue) : queue_(std::move(queue)) {}

    int ready() override {
        const Destination dest = lookUp();
        if (!dest) return PrErrorDestinationMissing;
        // An option the destination lacks comes back as an empty view and matches neither value,
        // so it does not count as a reason to refuse.
        if (option(*dest, StateOption) == StateStopped) return PrErrorStopped;
        if (option(*dest, AcceptingOption) == AcceptingFalse) return PrErrorRejecting;
        return PrOk;
    }

    int print(const PrintJob& job) override {
        const Destination dest = lookUp();
        if (!dest) return PrErrorDestinationMissing;
        // The name comes from the destination found, since queue_ is empty when the default one is
        // meant. Job number 0 means that no job was created.
        const int jobId = cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, job.title.c_str(), 0, nullptr);
        if (jobId == 0) return PrErrorSubmit;
        const bool sent =
            cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, jobId, job.title.c_str(), CUPS_FORMAT_PDF, 1) ==
                HTTP_STATUS_CONTINUE &&
            cupsWriteRequestData(CUPS_HTTP_DEFAULT, job.pdf.data(), job.pdf.size()) == HTTP_STATUS_CONTINUE;
        // The document must be finished even after a failed write, or the connection stays in the request.
        const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name) == IPP_STATUS_OK;
        if (sent && finished) {
            delivered_ = {.file = {}, .queue = dest->name, .job = jobId};
            return PrOk;
        }
        // The job already exists on the server at this point, so a failed transfer cancels it.
        // delivered_ still describes the last successful print.
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, jobId, 0);
        return PrErrorSubmit;
    }

    PrintDelivery delivered() const override { return delivered_; }

private:
    // Asked anew for every call: a queue can be stopped between two prints.
    Destination lookUp() const {
        return Destination(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue_.empty() ? nullptr : queue_.c_str(), nullptr));
    }

    // The view returned points into the options of dest and must not outlive it.
    static std::string_view option(const cups_dest_t& dest, std::string_view name) {
        const char* value = cupsGetOption(std::string(name).c_str(), dest.num_options, dest.options);
        return value ? std::string_view(value) : std::string_view{};
    }

    std::string queue_;
    PrintDelivery delivered_;
};

} // namespace

std::unique_ptr<Printer> makeCupsPrinter(std::string queue) { return std::make_unique<CupsPrinter>(std::move(queue)); }

bool haveCupsDefaultDestination() { return Destination(cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr)) != nullptr; }

} // namespace qvn
