#pragma once
// A GpibBus that passes every operation on to another bus and turns a result
// that says the link to the controller is down (gpib::kNotConnected) into
// GpibLinkLost. The instrument code tells only zero from non-zero, so a run
// whose adapter went away would otherwise end like a plain failed step,
// silently and with the exit code of key 7.
#include "platform/gpib/gpib_bus.h"

#include <memory>

namespace qvn {

class LinkWatchingBus final : public GpibBus {
public:
    explicit LinkWatchingBus(std::unique_ptr<GpibBus> inner) : inner_(std::move(inner)) {}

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
};

} // namespace qvn
