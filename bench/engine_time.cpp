// Stands in front of the engine's calls (see engine_time.h). Each call is passed on to the engine's own function,
// found with dlsym(RTLD_NEXT); the clock runs only while counting is on.
#include "bench/engine_time.h"

#include <dlfcn.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

namespace vorna::bench {
namespace {

enum class Mode { Layer, Engine, Function };

struct Clock {
  bool on = false;
  Mode mode = Mode::Layer;
  std::int64_t since = 0;
  EngineTime total;
};
Clock clockState;

std::int64_t nowNanos() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Whether callgrind collects the layer's instructions (countInstructions); it collects none inside the engine's calls.
bool collecting = false;

// Charges the time since the last change of mode to the mode that ran, then switches; returns the mode left.
Mode enter(Mode next) {
  Mode left = clockState.mode;
  if (!clockState.on) return left;
  if (collecting && (left == Mode::Engine) != (next == Mode::Engine)) CALLGRIND_TOGGLE_COLLECT;
  const std::int64_t now = nowNanos();
  const std::int64_t spent = now - clockState.since;
  if (left == Mode::Engine) clockState.total.engineNanos += spent;
  if (left == Mode::Function) clockState.total.functionNanos += spent;
  clockState.since = now;
  clockState.mode = next;
  if (next == Mode::Engine) ++clockState.total.calls;
  return left;
}

void leave(Mode back) {
  if (!clockState.on) return;
  enter(back);
  if (back == Mode::Engine) --clockState.total.calls;  // returning to an engine call is not a new call
}

template <typename F>
F real(const char* name) {
  void* p = dlsym(RTLD_NEXT, name);
  if (!p) {
    std::fprintf(stderr, "engine_time: %s not found\n", name);
    std::abort();
  }
  return reinterpret_cast<F>(p);
}

// A scalar function of the layer, registered through the wrapper below so that its time is the layer's.
struct Wrapped {
  void (*fn)(sqlite3_context*, int, sqlite3_value**);
  void* app;
  void (*destroy)(void*);
};
thread_local Wrapped* running = nullptr;

void trampoline(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  static auto userData = real<void* (*)(sqlite3_context*)>("sqlite3_user_data");
  auto* w = static_cast<Wrapped*>(userData(ctx));
  Wrapped* outer = running;
  running = w;
  Mode back = enter(Mode::Function);
  w->fn(ctx, argc, argv);
  leave(back);
  running = outer;
}

void destroyWrapped(void* p) {
  auto* w = static_cast<Wrapped*>(p);
  if (w->destroy) w->destroy(w->app);
  delete w;
}

// An engine call on one statement, timed as the engine's.
int onStatement(int (*fn)(sqlite3_stmt*), sqlite3_stmt* st) {
  Mode back = enter(Mode::Engine);
  int rc = fn(st);
  leave(back);
  return rc;
}

// The server's answers while they are kept (recordAnswers) or given again (replayAnswers).
enum class Talk { Live, Record, Replay };
struct Answer {
  const char* call;  // the libpq function
  std::string text;  // its SQL or its prepared statement's name, where it has one
  PGresult* result;
  int value;
};
struct Conversation {
  Talk talk = Talk::Live;
  int depth = 0;  // libpq's calls of its own entry points (PQexec waits with PQgetResult) are not the layer's
  std::vector<Answer> answers;
  std::size_t next = 0;
  std::unordered_set<const PGresult*> kept;  // the answers' results, freed by liveAnswers alone
};
Conversation conversation;

bool kept(const PGresult* r) { return !conversation.kept.empty() && conversation.kept.count(r) != 0; }

template <typename R>
void keep(const char* call, const char* text, R r) {
  Answer a{call, text ? text : "", nullptr, 0};
  if constexpr (std::is_same_v<R, PGresult*>) {
    a.result = r;
    if (r) conversation.kept.insert(r);
  } else {
    a.value = static_cast<int>(r);
  }
  conversation.answers.push_back(std::move(a));
}

// The kept answer to this call; a replayed run that asks for anything else than the recorded one did is not the
// same run, and the figures would mean nothing.
template <typename R>
R keptAnswer(const char* call, const char* text) {
  const std::size_t at = conversation.next;
  if (at >= conversation.answers.size() || std::strcmp(conversation.answers[at].call, call) != 0 ||
      (text && conversation.answers[at].text != text)) {
    std::fprintf(stderr, "engine_time: answer %zu of the replay was asked by %s (%.80s), the recorded run asked %s\n",
                 at, call, text ? text : "", at < conversation.answers.size() ? conversation.answers[at].call : "nothing");
    std::abort();
  }
  const Answer& a = conversation.answers[conversation.next++];
  if constexpr (std::is_same_v<R, PGresult*>) return a.result;
  else return static_cast<R>(a.value);
}

// A call of the server engine: timed as the engine's; kept or replayed with its text.
template <typename R, typename Live>
R engineCall(const char* call, const char* text, Live live) {
  Mode back = enter(Mode::Engine);
  R r{};
  if (conversation.depth > 0) {
    r = live();
  } else if (conversation.talk == Talk::Replay) {
    r = keptAnswer<R>(call, text);
  } else {
    ++conversation.depth;
    r = live();
    --conversation.depth;
    if (conversation.talk == Talk::Record) keep(call, text, r);
  }
  leave(back);
  return r;
}

// A read of the connection's state: the layer's time, kept and replayed in its place among the answers.
template <typename R, typename Live>
R stateCall(const char* call, Live live) {
  if (conversation.depth > 0) return live();
  if (conversation.talk == Talk::Replay) return keptAnswer<R>(call, nullptr);
  R r = live();
  if (conversation.talk == Talk::Record) keep(call, nullptr, r);
  return r;
}

}  // namespace

EngineTime engineTime() { return clockState.total; }
void resetEngineTime() { clockState.total = {}; }
void countEngineTime(bool on) {
  clockState.on = on;
  clockState.mode = Mode::Layer;
  clockState.since = nowNanos();
}

void countInstructions(bool on) {
  if (on == collecting || !clockState.on || clockState.mode == Mode::Engine) return;
  collecting = on;
  CALLGRIND_TOGGLE_COLLECT;
}

void recordAnswers() {
  liveAnswers();
  conversation.talk = Talk::Record;
}

void replayAnswers() {
  conversation.talk = Talk::Replay;
  conversation.next = 0;
}

bool replayedAll() { return conversation.talk == Talk::Replay && conversation.next == conversation.answers.size(); }

void liveAnswers() {
  static auto clear = real<void (*)(PGresult*)>("PQclear");
  conversation.talk = Talk::Live;
  conversation.next = 0;
  conversation.answers.clear();
  for (const PGresult* r : conversation.kept) clear(const_cast<PGresult*>(r));
  conversation.kept.clear();
}

}  // namespace vorna::bench

using vorna::bench::Mode;

extern "C" {

int sqlite3_step(sqlite3_stmt* st) {
  static auto fn = vorna::bench::real<int (*)(sqlite3_stmt*)>("sqlite3_step");
  return vorna::bench::onStatement(fn, st);
}

int sqlite3_prepare_v2(sqlite3* db, const char* sql, int n, sqlite3_stmt** st, const char** tail) {
  static auto fn =
      vorna::bench::real<int (*)(sqlite3*, const char*, int, sqlite3_stmt**, const char**)>("sqlite3_prepare_v2");
  Mode back = vorna::bench::enter(Mode::Engine);
  int rc = fn(db, sql, n, st, tail);
  vorna::bench::leave(back);
  return rc;
}

int sqlite3_prepare_v3(sqlite3* db, const char* sql, int n, unsigned flags, sqlite3_stmt** st, const char** tail) {
  static auto fn = vorna::bench::real<int (*)(sqlite3*, const char*, int, unsigned, sqlite3_stmt**, const char**)>(
      "sqlite3_prepare_v3");
  Mode back = vorna::bench::enter(Mode::Engine);
  int rc = fn(db, sql, n, flags, st, tail);
  vorna::bench::leave(back);
  return rc;
}

// Putting a statement back for its next run and dropping it are the engine's work too (a reset ends the statement's
// run inside the engine); reading and binding values is the layer's, on both engines.
int sqlite3_reset(sqlite3_stmt* st) {
  static auto fn = vorna::bench::real<int (*)(sqlite3_stmt*)>("sqlite3_reset");
  return vorna::bench::onStatement(fn, st);
}

int sqlite3_clear_bindings(sqlite3_stmt* st) {
  static auto fn = vorna::bench::real<int (*)(sqlite3_stmt*)>("sqlite3_clear_bindings");
  return vorna::bench::onStatement(fn, st);
}

int sqlite3_finalize(sqlite3_stmt* st) {
  static auto fn = vorna::bench::real<int (*)(sqlite3_stmt*)>("sqlite3_finalize");
  return vorna::bench::onStatement(fn, st);
}

int sqlite3_exec(sqlite3* db, const char* sql, int (*cb)(void*, int, char**, char**), void* arg, char** err) {
  static auto fn = vorna::bench::real<int (*)(sqlite3*, const char*, int (*)(void*, int, char**, char**), void*,
                                              char**)>("sqlite3_exec");
  Mode back = vorna::bench::enter(Mode::Engine);
  int rc = fn(db, sql, cb, arg, err);
  vorna::bench::leave(back);
  return rc;
}

int sqlite3_create_function_v2(sqlite3* db, const char* name, int args, int flags, void* app,
                               void (*fn)(sqlite3_context*, int, sqlite3_value**),
                               void (*step)(sqlite3_context*, int, sqlite3_value**), void (*fin)(sqlite3_context*),
                               void (*destroy)(void*)) {
  static auto real = vorna::bench::real<int (*)(sqlite3*, const char*, int, int, void*,
                                                void (*)(sqlite3_context*, int, sqlite3_value**),
                                                void (*)(sqlite3_context*, int, sqlite3_value**),
                                                void (*)(sqlite3_context*), void (*)(void*))>(
      "sqlite3_create_function_v2");
  if (!fn || step || fin) return real(db, name, args, flags, app, fn, step, fin, destroy);
  auto* w = new vorna::bench::Wrapped{fn, app, destroy};
  return real(db, name, args, flags, w, vorna::bench::trampoline, nullptr, nullptr, vorna::bench::destroyWrapped);
}

// Inside a wrapped function, the function sees the user data it was registered with.
void* sqlite3_user_data(sqlite3_context* ctx) {
  static auto fn = vorna::bench::real<void* (*)(sqlite3_context*)>("sqlite3_user_data");
  void* p = fn(ctx);
  if (vorna::bench::running && p == vorna::bench::running) return vorna::bench::running->app;
  return p;
}

// The server engine's calls: the whole round trip over the connection, the server's work included. While answers
// are replayed, they are the kept answers instead (see engine_time.h).
PGresult* PQexec(PGconn* conn, const char* sql) {
  static auto fn = vorna::bench::real<PGresult* (*)(PGconn*, const char*)>("PQexec");
  return vorna::bench::engineCall<PGresult*>("PQexec", sql, [&] { return fn(conn, sql); });
}

PGresult* PQprepare(PGconn* conn, const char* name, const char* sql, int n, const Oid* types) {
  static auto fn = vorna::bench::real<PGresult* (*)(PGconn*, const char*, const char*, int, const Oid*)>("PQprepare");
  return vorna::bench::engineCall<PGresult*>("PQprepare", sql, [&] { return fn(conn, name, sql, n, types); });
}

PGresult* PQexecPrepared(PGconn* conn, const char* name, int n, const char* const* values, const int* lengths,
                         const int* formats, int resultFormat) {
  static auto fn = vorna::bench::real<PGresult* (*)(PGconn*, const char*, int, const char* const*, const int*,
                                                    const int*, int)>("PQexecPrepared");
  return vorna::bench::engineCall<PGresult*>(
      "PQexecPrepared", name, [&] { return fn(conn, name, n, values, lengths, formats, resultFormat); });
}

// Freeing a result is libpq's, as the embedded engine's reset is the engine's. A kept answer stays.
void PQclear(PGresult* r) {
  static auto fn = vorna::bench::real<void (*)(PGresult*)>("PQclear");
  Mode back = vorna::bench::enter(Mode::Engine);
  if (!vorna::bench::kept(r)) fn(r);
  vorna::bench::leave(back);
}

// The pipeline of a statement and its savepoint inside a transaction: the sends, the sync and the wait for results.
int PQsendQueryParams(PGconn* conn, const char* sql, int n, const Oid* types, const char* const* values,
                      const int* lengths, const int* formats, int resultFormat) {
  static auto fn = vorna::bench::real<int (*)(PGconn*, const char*, int, const Oid*, const char* const*, const int*,
                                              const int*, int)>("PQsendQueryParams");
  return vorna::bench::engineCall<int>(
      "PQsendQueryParams", sql, [&] { return fn(conn, sql, n, types, values, lengths, formats, resultFormat); });
}

int PQsendQueryPrepared(PGconn* conn, const char* name, int n, const char* const* values, const int* lengths,
                        const int* formats, int resultFormat) {
  static auto fn = vorna::bench::real<int (*)(PGconn*, const char*, int, const char* const*, const int*, const int*,
                                              int)>("PQsendQueryPrepared");
  return vorna::bench::engineCall<int>(
      "PQsendQueryPrepared", name, [&] { return fn(conn, name, n, values, lengths, formats, resultFormat); });
}

int PQpipelineSync(PGconn* conn) {
  static auto fn = vorna::bench::real<int (*)(PGconn*)>("PQpipelineSync");
  return vorna::bench::engineCall<int>("PQpipelineSync", nullptr, [&] { return fn(conn); });
}

PGresult* PQgetResult(PGconn* conn) {
  static auto fn = vorna::bench::real<PGresult* (*)(PGconn*)>("PQgetResult");
  return vorna::bench::engineCall<PGresult*>("PQgetResult", nullptr, [&] { return fn(conn); });
}

// The connection's state: read from libpq's memory, the layer's time on both engines; kept and replayed like the
// answers, since the state follows them.
int PQenterPipelineMode(PGconn* conn) {
  static auto fn = vorna::bench::real<int (*)(PGconn*)>("PQenterPipelineMode");
  return vorna::bench::stateCall<int>("PQenterPipelineMode", [&] { return fn(conn); });
}

int PQexitPipelineMode(PGconn* conn) {
  static auto fn = vorna::bench::real<int (*)(PGconn*)>("PQexitPipelineMode");
  return vorna::bench::stateCall<int>("PQexitPipelineMode", [&] { return fn(conn); });
}

PGpipelineStatus PQpipelineStatus(const PGconn* conn) {
  static auto fn = vorna::bench::real<PGpipelineStatus (*)(const PGconn*)>("PQpipelineStatus");
  return vorna::bench::stateCall<PGpipelineStatus>("PQpipelineStatus", [&] { return fn(conn); });
}

PGTransactionStatusType PQtransactionStatus(const PGconn* conn) {
  static auto fn = vorna::bench::real<PGTransactionStatusType (*)(const PGconn*)>("PQtransactionStatus");
  return vorna::bench::stateCall<PGTransactionStatusType>("PQtransactionStatus", [&] { return fn(conn); });
}

ConnStatusType PQstatus(const PGconn* conn) {
  static auto fn = vorna::bench::real<ConnStatusType (*)(const PGconn*)>("PQstatus");
  return vorna::bench::stateCall<ConnStatusType>("PQstatus", [&] { return fn(conn); });
}

}  // extern "C"
