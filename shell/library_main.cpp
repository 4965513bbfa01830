// The load-time hook of libvorna.so: compiled into the shared library only, so that unit tests linking vorna_core
// start the library when they choose. The web-service contracts register first (the units' load-time
// initialization), then the start-up routine creates the library's objects; at unload the contracts are finalized
// before the application object frees what it still owns.
#include <cstdio>
#include <exception>

#include "services/registration.h"
#include "shell/library.h"
#include "vorna/platform_revision.h"

namespace {

// The revision of platform/ this library was built from, in a section of its own: the host reads it from the file
// and compares it with its own before it hands its objects over (host/library.cpp). A section, not a symbol: the
// library shows no names but the export table's.
[[gnu::used, gnu::section(".vorna_platform")]] const char kPlatformRevision[] = VORNA_PLATFORM_REVISION;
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
