// Time spent inside the database engine, for benchmarks that weigh the library's own work against the engine's.
//
// A benchmark program that links engine_time.cpp (and exports its symbols, ENABLE_EXPORTS) stands in front of the
// engine's prepare, step, reset, finalize and exec calls (on the server: libpq's exec, prepare and pipeline calls,
// the round trip over the connection, and the freeing of its results), of the library's and of the libvorna.so it
// loads alike, and adds up the time they take. Binding values and reading the results' values are the layer's
// work on both engines. SQL functions the database layer registers run inside a step but are the layer's own work: their
// time is counted apart (functionNanos) and left out of engineNanos.
#pragma once

#include <cstdint>

namespace vorna::bench {

struct EngineTime {
  std::int64_t engineNanos = 0;    // the engine's calls, less the layer's SQL functions called inside them
  std::int64_t functionNanos = 0;  // the layer's SQL functions
  std::int64_t calls = 0;          // the engine's calls
};

EngineTime engineTime();
void resetEngineTime();
// Counting costs two clock reads per call; it is off until switched on.
void countEngineTime(bool on);

}  // namespace vorna::bench
