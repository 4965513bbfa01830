// A loadable module for the start-up benchmark: with VORNA_BENCH_REGISTER it registers every service contract
// while it loads, as the library does; without, it registers nothing.
#ifdef VORNA_BENCH_REGISTER
#include "services/registration.h"
#endif

namespace {
struct OnLoad {
  OnLoad() {
#ifdef VORNA_BENCH_REGISTER
    vorna::registerServiceContracts();
#endif
  }
} gOnLoad;
}  // namespace

extern "C" __attribute__((visibility("default"))) int vorna_bench_module_loaded() { return 1; }
