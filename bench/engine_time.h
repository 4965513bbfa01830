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

// Under valgrind's callgrind started with --collect-atstart=no: while on (and counting is on), the instructions
// outside the engine's calls are collected, those inside are not, so the collected total is the layer's own work
// whatever the machine is doing. Switched from the layer, never inside an engine call. Outside valgrind it costs
// nothing but the check.
void countInstructions(bool on);

// The server's answers kept and given again, so that the library's own work on the server can be timed without its
// waits for the server. recordAnswers: the connection's calls go to the server and every answer is kept, with the
// connection's state as the layer read it. replayAnswers: from the first kept answer, the same calls in the same
// order are answered with what was kept, reaching no server (a call that differs from the recorded one, or one past
// its end, aborts naming it); the layer frees nothing kept. liveAnswers: back to the server, the kept answers freed.
void recordAnswers();
void replayAnswers();
bool replayedAll();  // whether the replay has given every kept answer
void liveAnswers();

}  // namespace vorna::bench
