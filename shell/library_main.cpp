// The load-time hook of libvorna.so: compiled into the shared library only, so that unit tests linking vorna_core
// start the library when they choose.
#include "shell/library.h"

namespace {
struct LibraryLoad {
  LibraryLoad() { vorna::LibraryStartUp(); }
} libraryLoad;
}  // namespace
