// Pelgar invoices end to end: 1,000 copies of the 16-line demo invoice selected in one list and printed through the
// export (loaded with dlopen, as a host loads it) on one report of one sheet each, into a file sink; each invoice
// numbered on the sequence under its lock and committed in its own transaction, then stamped by its status block.
#include <benchmark/benchmark.h>

#include "bench/bench_nota_faturada.h"

namespace {

using namespace vorna;

constexpr int kInvoices = 1000;
constexpr int kFirstCopy = 310000;

void BM_PelgarThroughExport(benchmark::State& state) {
  static bench::NotasCopiadas db(
      {"printing/outgoing/testdata/base.sql", "host/demo/pelgar_orvane_invoices.sql"}, "ex_impressao_nota_saida_pelgar",
      40001, kFirstCopy, kInvoices,
      "NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO, "
      "SEQUENCIAL_ROMANEIO, SEQUENCIAL_TRANSPORTADORA, DATA_EMISSAO, DATA_SAIDA, SITUACAO, TIPO_FRETE, FRETE, "
      "QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, TOTAL_PRODUTOS, VALOR_TOTAL, OBSERVACOES",
      {{"VORNA_VEN.ITEM_SAIDA_PRODUTO",
        "ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, "
        "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS"},
       {"VORNA_VEN.ITEM_ROMANEIO", "SEQUENCIAL_PEDIDO, TIPO_ITEM"}});
  bench::RunWindowExport(
      state, db, &TF_Nota_Faturada::RDprint3, kInvoices, "bench_pelgar.escp",
      [&] { db.reset("SITUACAO = 'N', NOTA_SAIDA = 0"); },
      [&](TF_Nota_Faturada& f) { f.ListaNotasSelecionadas = db.lista; });
}
BENCHMARK(BM_PelgarThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
