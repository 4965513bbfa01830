// Lusvar returns end to end: 1,000 copies of the demo's 21-item return (two sheets each) printed in one run through the
// library's export (loaded with dlopen, as a host loads it) into a file sink; each return is numbered from its
// company's sequence, marked and committed in a transaction of its own before it prints. The database engine's share
// of the same run is counted beside the rate (engine_time.h).
#include "bench/returns_bench.h"

namespace {

using namespace vorna;

// Return 43401: 21 items of company 43401, an observation of 200 characters, the entry invoice's rural property; the
// company's sequence at 999999, so that the first copy passes over 1000000.
constexpr bench::DevolucaoCopiada kLusvar{.demo = "host/demo/returns_lusvar_jorvelnorte_rulmet.sql",
                                          .origem = 43401,
                                          .vinculo = 43501,
                                          .primeiroItem = 43400,
                                          .notaSaida = 43401,
                                          .empresa = 43401,
                                          .sequencia = 999999,
                                          .controlaPelaSequencia = false,
                                          .observacao = true,
                                          .confirma = false,
                                          .primeiraCopia = 610000,
                                          .folhas = 2,
                                          .exportacao = "ex_impressao_nota_devolucao_lusvar",
                                          .arquivo = "bench_returns_lusvar.escp"};

void BM_LusvarReturnsNumberedThroughExport(benchmark::State& state) {
  static bench::DevolucoesCopiadas db(kLusvar);
  db.roda(state);
}
BENCHMARK(BM_LusvarReturnsNumberedThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseManualTime();

}  // namespace
