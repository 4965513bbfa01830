#include "services/bench_support.h"

namespace vorna::bench {
std::string registeringModulePath() { return VORNA_BENCH_MODULE_DIR "/libvorna_bench_registering.so"; }
std::string emptyModulePath() { return VORNA_BENCH_MODULE_DIR "/libvorna_bench_empty.so"; }
}  // namespace vorna::bench
