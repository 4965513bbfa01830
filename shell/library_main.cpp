// The load-time hook of libvorna.so: compiled into the shared library only, so that unit tests linking vorna_core
// start the library when they choose. The web-service contracts register first (the units' load-time
// initialization), then the start-up routine creates the library's objects; at unload the contracts are finalized
// before the application object frees what it still owns.
#include <cstdio>
#include <exception>

#include "services/registration.h"
#include "shell/library.h"

namespace {
struct LibraryLoad {
  LibraryLoad() {
    try {
      vorna::registerServiceContracts();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "libvorna: %s\n", e.what());
    }
    vorna::LibraryStartUp();
  }
  ~LibraryLoad() {
    try {
      vorna::finalizeServiceContracts();
    } catch (...) {
    }
  }
} libraryLoad;
}  // namespace
