// Start-up cost of the service contracts: loading a module that registers every contract unit, next to loading one
// that registers nothing; then the lookups and the wire form once loaded.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <link.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "services/bench_support.h"
#include "services/contracts.h"
#include "services/registration.h"

namespace {

// Registrations happen once per process, so every load runs in a fresh child process; the child times its dlopen.
void loadInChild(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("pipe failed");
      return;
    }
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      auto t0 = std::chrono::steady_clock::now();
      void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
      auto t1 = std::chrono::steady_clock::now();
      double seconds = h != nullptr ? std::chrono::duration<double>(t1 - t0).count() : -1.0;
      if (write(fds[1], &seconds, sizeof seconds) != sizeof seconds) _exit(2);
      _exit(0);
    }
    close(fds[1]);
    double seconds = -1;
    ssize_t n = read(fds[0], &seconds, sizeof seconds);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (n != sizeof seconds || seconds < 0) {
      state.SkipWithError(("cannot load " + path).c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_LoadModuleRegisteringNothing(benchmark::State& state) { loadInChild(state, vorna::bench::emptyModulePath()); }
BENCHMARK(BM_LoadModuleRegisteringNothing)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadModuleWithAllRegistrations(benchmark::State& state) {
  loadInChild(state, vorna::bench::registeringModulePath());
}
BENCHMARK(BM_LoadModuleWithAllRegistrations)->UseManualTime()->Unit(benchmark::kMillisecond);

// The library as a host loads it again: dlopen (its start-up, every contract registration), LibExit, dlclose, in a
// process that already holds what the library links (Qt, cairo, the engine ...), as a host program that links the
// platform does. Each round must really unload the library, or the next would not register anything.
std::vector<void*> holdDependencies(const char* library) {
  void* h = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!h) return {};
  std::vector<std::string> paths;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &paths);
  std::vector<void*> held;
  for (const auto& p : paths)
    if (p.find("libvorna.so") == std::string::npos)
      if (void* d = dlopen(p.c_str(), RTLD_NOW | RTLD_NOLOAD)) held.push_back(d);
  if (auto* exit = reinterpret_cast<void (*)()>(dlsym(h, "LibExit"))) exit();
  dlclose(h);
  return held;
}

long minorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Beside the mean, the best round (the machine is shared: the mean carries whatever else ran) and the page faults
// of a round, which do not depend on the machine's load and are most of a load's cost.
void BM_LoadLibraryWarm(benchmark::State& state) {
  static const std::vector<void*> held = holdDependencies(VORNA_LIBRARY_PATH);
  if (held.empty()) {
    state.SkipWithError("cannot load the library");
    return;
  }
  double best = 0;
  long faults = 0;
  for (auto _ : state) {
    const long faultsBefore = minorFaults();
    const auto t0 = std::chrono::steady_clock::now();
    void* h = dlopen(VORNA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      state.SkipWithError(dlerror());
      return;
    }
    if (auto* exit = reinterpret_cast<void (*)()>(dlsym(h, "LibExit"))) exit();
    dlclose(h);
    const double round = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    faults += minorFaults() - faultsBefore;
    if (best == 0 || round < best) best = round;
    if (void* still = dlopen(VORNA_LIBRARY_PATH, RTLD_LAZY | RTLD_NOLOAD)) {
      dlclose(still);
      state.SkipWithError("the library stayed loaded after dlclose");
      return;
    }
  }
  state.counters["best_ms"] = best;
  state.counters["faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LoadLibraryWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

namespace wsc = vorna::contracts::Dominio_ObjetosDeValor_WebService_Carga;

void BM_ResolveContractAfterLoad(benchmark::State& state) {
  vorna::registerServiceContracts();
  const std::string ns = vorna::soap::namespaceSetting("ContractNamespaceBase") + "Dominio.ObjetosDeValor.WebService.Carga";
  for (auto _ : state) benchmark::DoNotOptimize(vorna::soap::RemTypeRegistry().URIToClass(ns, "CargaIntegracao"));
}
BENCHMARK(BM_ResolveContractAfterLoad);

void BM_WriteAndReadCargaIntegracao(benchmark::State& state) {
  wsc::CargaIntegracao c;
  c.setNumeroCarga("123");
  c.setCFOP(5101);
  c.setProtocoloCotacao(1LL << 40);
  c.setValorTotalPedido(std::make_unique<vorna::soap::TXSDecimal>("15320.45"));
  for (auto _ : state) {
    std::string xml = vorna::soap::writeElement(c, "cargaIntegracao", "urn:bench");
    benchmark::DoNotOptimize(vorna::soap::readElement(wsc::CargaIntegracao_TypeInfo, xml));
  }
}
BENCHMARK(BM_WriteAndReadCargaIntegracao);

}  // namespace
