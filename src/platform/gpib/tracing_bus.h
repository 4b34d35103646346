#pragma once
// A GpibBus that passes every operation on to another bus and writes it, with
// its arguments, data and result, to the run's trace.
#include "platform/gpib/gpib_bus.h"
#include "platform/trace/trace.h"

#include <memory>

namespace qvn {

class TracingBus final : public GpibBus {
public:
    TracingBus(std::unique_ptr<GpibBus> inner, Trace& trace);

    int gpibStart(uint16_t& version) override;
    int gpibInitBoard(int board, int interfaceType, int ioPort, int options, int dmaChannel,
                      int timingCount) override;
    int gpibClear(int board, std::string_view addresses) override;
    int gpibRemote(int board, std::string_view addresses) override;
    int gpibLocal(int board, std::string_view addresses) override;
    int gpibOutput(int board, std::string_view addresses, int options, const char* data, size_t count) override;
    int gpibEnter(int board, std::string_view addresses, int options, size_t max, size_t& received,
                  char* buffer) override;
    int gpibSerialPoll(int board, std::string_view addresses, uint8_t* status) override;
    int gpibStatus(int board, uint8_t& status) override;
    std::string adapterVersion() const override { return inner_->adapterVersion(); }

private:
    std::unique_ptr<GpibBus> inner_;
    Trace& trace_;
};

} // namespace qvn
