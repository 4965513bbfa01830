// Dorvik returns end to end: 1,000 copies of the demo's 14-row return (two sheets each) printed in one run through the
// library's export (loaded with dlopen, as a host loads it) into a file sink, with controla_formulario 0, so that
// each return is numbered under the sequence lock from the company's series-6 maximum, read over its invoices once
// per return, and its status block records the number. The database engine's share of the same run is counted beside
// the rate (engine_time.h).
#include "bench/returns_bench.h"

namespace {

using namespace vorna;

// Return 43801: 14 products of company 43801, after the host's print confirmation.
constexpr bench::DevolucaoCopiada kDorvik{.demo = "host/demo/returns_dorvik_mavrel.sql",
                                          .origem = 43801,
                                          .vinculo = 43900,
                                          .primeiroItem = 43800,
                                          .notaSaida = 43801,
                                          .empresa = 43801,
                                          .sequencia = 43800,
                                          .controlaPelaSequencia = true,
                                          .observacao = false,
                                          .confirma = true,
                                          .primeiraCopia = 600000,
                                          .folhas = 2,
                                          .exportacao = "ex_impressao_nota_devolucao_dorvik",
                                          .arquivo = "bench_returns_dorvik.escp"};

void BM_DorvikReturnsNumberedThroughExport(benchmark::State& state) {
  static bench::DevolucoesCopiadas db(kDorvik);
  db.roda(state);
}
BENCHMARK(BM_DorvikReturnsNumberedThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseManualTime();

}  // namespace
