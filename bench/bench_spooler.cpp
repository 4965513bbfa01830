// A whole vorna-host run of three Brenvale invoices (three reports) through a queue of the CUPS scheduler that
// CUPS_SERVER names (scripts/test-cups starts one) against the same run with --output: what the spooler adds (its
// queue asked once, one lp a report) should stay within the run's own time (target: queue / output below 2). Each
// iteration prints on a fresh copy of the demo database. Without a scheduler it is skipped.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

int run(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Demo {
  Demo() : dir(fs::temp_directory_path() / ("vorna-bench-spooler-" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir / "capture");
    fs::permissions(dir / "capture", fs::perms::all);  // the backend runs as the scheduler's user
    made = run(host() + " init '" + (dir / "demo.db").string() + "'") == 0;
    const char* server = std::getenv("CUPS_SERVER");
    queue = "vornabench" + std::to_string(::getpid());
    scheduler = server && *server && run("lpadmin -p " + queue + " -E -v capture:" + (dir / "capture").string()) == 0;
  }
  ~Demo() {
    if (scheduler) run("lpadmin -x " + queue);
    fs::remove_all(dir);
  }
  static std::string host() { return std::string("'") + VORNA_HOST_PATH + "'"; }
  // vorna-host print on a fresh copy of the database; its exit code.
  int print(benchmark::State& state, const std::string& where) const {
    state.PauseTiming();
    fs::copy_file(dir / "demo.db", dir / "run.db", fs::copy_options::overwrite_existing);
    for (const auto& job : fs::directory_iterator(dir / "capture")) fs::remove(job.path());
    state.ResumeTiming();
    return run("VORNA_NOW='01/02/2025 10:00:00' " + host() +
               " print ex_impressao_nota_saida_brenvale --company 2 --keys 6001,6002,6003 --database '" +
               (dir / "run.db").string() + "' --library '" + VORNA_LIBRARY_PATH + "' " + where);
  }

  fs::path dir;
  std::string queue;
  bool made = false;
  bool scheduler = false;
};

Demo& demo() {
  static Demo d;
  return d;
}

void BM_RunToOutputFile(benchmark::State& state) {
  if (!demo().made) return state.SkipWithError("vorna-host init failed");
  for (auto _ : state)
    if (demo().print(state, "--output '" + (demo().dir / "o.escp").string() + "'") != 0)
      return state.SkipWithError("the run to --output failed");
}
BENCHMARK(BM_RunToOutputFile)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RunThroughQueue(benchmark::State& state) {
  if (!demo().made) return state.SkipWithError("vorna-host init failed");
  if (!demo().scheduler)
    return state.SkipWithError("skipped: no CUPS scheduler (CUPS_SERVER; scripts/test-cups start starts one)");
  for (auto _ : state)
    if (demo().print(state, "--printer " + demo().queue) != 0) return state.SkipWithError("the run through the queue failed");
}
BENCHMARK(BM_RunThroughQueue)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
