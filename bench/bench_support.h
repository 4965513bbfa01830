// What the end-to-end benchmarks share: the sources' text and the library loaded as a host loads it.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/db/db.h"
#include "tests/support/run_harness.h"
#include "vorna/exports.h"

namespace vorna::bench {

using testing::readSource;

// libvorna.so opened with dlopen and handed the connection (DBSync); LibExit and dlclose when it goes.
class LoadedLibrary {
 public:
  explicit LoadedLibrary(Connection& connection) {
    handle_ = dlopen(VORNA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) throw std::runtime_error(dlerror());
    auto* dbsync = symbol<exports::Connection>("DBSync");
    dbsync(0, reinterpret_cast<std::uintptr_t>(&connection), 0);
    connection.commit();
  }
  ~LoadedLibrary() {
    if (auto* exit = reinterpret_cast<exports::None*>(dlsym(handle_, "LibExit"))) exit();
    dlclose(handle_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  template <class F>
  F* symbol(const char* name) {
    auto* f = reinterpret_cast<F*>(dlsym(handle_, name));
    if (!f) throw std::runtime_error(std::string("export missing: ") + name);
    return f;
  }

 private:
  void* handle_ = nullptr;
};

}  // namespace vorna::bench
