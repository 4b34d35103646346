/*
 * Opens the library at run time and looks up its calls by name. load() tells a library that cannot
 * be opened (nullptr) from one that lacks a needed call (exception). error() and count() then rely
 * on the sources load() has checked.
 */
#include "platform/gpib/linux_gpib/libgpib.h"

#include <dlfcn.h>
#include <stdexcept>

namespace qvn::ni488 {

namespace {

template <typename Call>
void bind(void* handle, const char* name, Call& call, const std::string& path) {
    call = reinterpret_cast<Call>(::dlsym(handle, name));
    if (!call) throw std::runtime_error("the linux-gpib library " + path + " has no " + name);
}

template <typename Value>
const Value* variable(void* handle, const char* name) {
    // A missing variable gives nullptr instead of an exception; load() decides whether that
    // matters.
    return static_cast<const Value*>(::dlsym(handle, name));
}

} // namespace

std::unique_ptr<Libgpib> Libgpib::load(const std::string& path) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    // Owns the handle before the first bind(), so a throw below closes the library again.
    std::unique_ptr<Libgpib> library(new Libgpib(handle));
    bind(handle, "ibdev", library->ibdev, path);
    bind(handle, "ibwrt", library->ibwrt, path);
    bind(handle, "ibrd", library->ibrd, path);
    bind(handle, "ibrsp", library->ibrsp, path);
    bind(handle, "ibclr", library->ibclr, path);
    bind(handle, "ibloc", library->ibloc, path);
    bind(handle, "ibsre", library->ibsre, path);
    bind(handle, "ibsic", library->ibsic, path);
    bind(handle, "iblines", library->iblines, path);
    bind(handle, "ibtmo", library->ibtmo, path);
    bind(handle, "ibonl", library->ibonl, path);
    library->ibwait = reinterpret_cast<IbwaitCall>(::dlsym(handle, "ibwait"));
    library->threadIberr_ = reinterpret_cast<ThreadIberrCall>(::dlsym(handle, "ThreadIberr"));
    library->threadIbcntl_ = reinterpret_cast<ThreadIbcntlCall>(::dlsym(handle, "ThreadIbcntl"));
    library->iberr_ = variable<int>(handle, "iberr");
    library->ibcntl_ = variable<long>(handle, "ibcntl");
    // Each value needs a source of its own: an accessor for one and a variable for the other will
    // do.
    if ((!library->threadIberr_ && !library->iberr_) || (!library->threadIbcntl_ && !library->ibcntl_))
        throw std::runtime_error("the linux-gpib library " + path + " has neither ThreadIberr/ThreadIbcntl nor "
                                 "iberr/ibcntl");
    return library;
}

// The call pointers lead into the library and must not be used after this.
Libgpib::~Libgpib() { ::dlclose(handle_); }

// load() made sure iberr_ is set when there is no accessor, hence no null check.
int Libgpib::error() const { return threadIberr_ ? threadIberr_() : *iberr_; }

long Libgpib::count() const { return threadIbcntl_ ? threadIbcntl_() : *ibcntl_; }

} // namespace qvn::ni488
