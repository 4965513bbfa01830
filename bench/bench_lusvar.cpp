// Lusvar invoices end to end: 1,000 copies of the 21-row demo invoice selected in one list and printed through the
// export (loaded with dlopen, as a host loads it) on one report of two sheets each, into a file sink; each invoice
// numbered and committed in its own transaction.
#include <benchmark/benchmark.h>

#include "bench/bench_nota_faturada.h"

namespace {

using namespace vorna;

constexpr int kInvoices = 1000;
constexpr int kFirstCopy = 300000;

void BM_LusvarThroughExport(benchmark::State& state) {
  static bench::NotasCopiadas db(
      {"printing/outgoing/testdata/base.sql", "host/demo/lusvar_invoices.sql"}, "ex_impressao_nota_saida_lusvar",
      22001, kFirstCopy, kInvoices,
      "NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, ID_PROPRIEDADE_RURAL, SEQUENCIAL_PEDIDO, "
      "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_TRANSPORTADORA, DATA_EMISSAO, DATA_SAIDA, "
      "SITUACAO, TIPO_FRETE, FRETE, VALOR_ICMS_FRETE, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, PESO_BRUTO, "
      "PESO_LIQUIDO, TOTAL_PRODUTOS, VALOR_TOTAL, OBSERVACOES",
      "ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, "
      "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, ALIQUOTA_IPI, VALOR_IPI");
  bench::RunWindowExport(
      state, db, &TF_Nota_Faturada::RDprint1, 2 * kInvoices, "bench_lusvar.escp",
      [&] { db.reset("SITUACAO = 'N', NOTA_SAIDA = 0"); },
      [&](TF_Nota_Faturada& f) { f.ListaNotasSelecionadas = db.lista; });
}
BENCHMARK(BM_LusvarThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
