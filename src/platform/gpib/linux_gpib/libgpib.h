#pragma once
// The linux-gpib user library, loaded at run time with dlopen.
#include "platform/gpib/linux_gpib/ni488.h"

#include <memory>
#include <string>

namespace qvn::ni488 {

// What the station says when the library is not there.
constexpr const char* kLibraryMissing =
    "linux-gpib library not found (libgpib.so.0): install linux-gpib or use --bus=prologix/sim";
constexpr const char* kLibraryName = "libgpib.so.0";

class Libgpib {
public:
    // Loads path (kLibraryName searches the system's library path); nullptr when there is none.
    // Throws std::runtime_error naming the call a library lacks.
    static std::unique_ptr<Libgpib> load(const std::string& path);
    ~Libgpib();
    Libgpib(const Libgpib&) = delete;
    Libgpib& operator=(const Libgpib&) = delete;

    IbdevCall ibdev = nullptr;
    IbwrtCall ibwrt = nullptr;
    IbrdCall ibrd = nullptr;
    IbrspCall ibrsp = nullptr;
    IbclrCall ibclr = nullptr;
    IblocCall ibloc = nullptr;
    IbsreCall ibsre = nullptr;
    IbsicCall ibsic = nullptr;
    IblinesCall iblines = nullptr;
    IbtmoCall ibtmo = nullptr;
    IbonlCall ibonl = nullptr;
    // nullptr where the library has no ibwait.
    IbwaitCall ibwait = nullptr;

    // iberr and ibcntl after this thread's last call: the thread-safe accessors where the library
    // has them, else its global variables. (ibsta is what every call returns.)
    int error() const;
    long count() const;

private:
    explicit Libgpib(void* handle) : handle_(handle) {}

    void* handle_;
    ThreadIberrCall threadIberr_ = nullptr;
    ThreadIbcntlCall threadIbcntl_ = nullptr;
    const int* iberr_ = nullptr;
    const long* ibcntl_ = nullptr;
};

} // namespace qvn::ni488
