// What the end-to-end benchmarks share: the source tree's files, and the library loaded with dlopen as a host loads
// it, handed the bench's connection, its exports found by name, LibExit and dlclose when it goes.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/db/db.h"
#include "tests/support/source_tree.h"
#include "vorna/exports.h"

#if !defined(VORNA_SOURCE_DIR) || !defined(VORNA_LIBRARY_PATH)
#error "VORNA_SOURCE_DIR and VORNA_LIBRARY_PATH must name the source tree and the library"
#endif

namespace vorna::bench {

using testing::readSource;


class LoadedLibrary {
 public:
  explicit LoadedLibrary(Connection& connection) : handle_(dlopen(VORNA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) throw std::runtime_error(dlerror());
    export_<exports::Connection>("DBSync")(0, reinterpret_cast<std::uintptr_t>(&connection), 0);
    connection.commit();
  }
  ~LoadedLibrary() {
    if (auto* exit = reinterpret_cast<exports::None*>(dlsym(handle_, "LibExit"))) exit();
    dlclose(handle_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  template <class Shape>
  Shape* export_(const char* name) const {
    auto* fn = reinterpret_cast<Shape*>(dlsym(handle_, name));
    if (!fn) throw std::runtime_error(std::string("export missing: ") + name);
    return fn;
  }

 private:
  void* handle_;
};

}  // namespace vorna::bench
