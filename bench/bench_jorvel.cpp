// The Jorvel form end to end: 1,000 copies of the nine-item demo invoice printed in one run (one report, a sheet per
// invoice) through the library's export, loaded with dlopen as a host loads it, into a file sink.
#include <benchmark/benchmark.h>

#include "bench/bench_nota_faturada.h"

namespace {

using namespace vorna;

constexpr int kInvoices = 1000;
constexpr int kFirstCopy = 200000;

bench::NotasCopiadas& database() {
  static bench::NotasCopiadas db(
      {"printing/outgoing/testdata/base.sql", "host/demo/outgoing_invoices.sql",
       "host/demo/outgoing_jorvel_invoices.sql"},
      "ex_impressao_nota_saida_jorvel", 21001, kFirstCopy, kInvoices,
      "CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, "
      "DATA_EMISSAO, DATA_SAIDA, SITUACAO, TIPO_FRETE, FRETE, DESPESAS_ACESSORIAS, TOTAL_PRODUTOS, VALOR_TOTAL, "
      "PESO_BRUTO, PESO_LIQUIDO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, SELO_FISCAL, OBSERVACOES, OBSERVACOES_CORPO",
      "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, DESCONTO, CODIGO_SITUACAO_TRIBUTARIA, "
      "ALIQUOTA_ICMS, TIPO_UNIDADE_MEDIDA, CODIGO_UNIDADE_MEDIDA_FATURAM");
  return db;
}

void BM_JorvelOneRunThroughExport(benchmark::State& state) {
  bench::NotasCopiadas& db = database();
  db.connection->execute("UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = 'METODO_E'");
  db.keys();
  bench::RunWindowExport(state, db, &TF_Nota_Faturada::RDprint4, kInvoices, "bench_jorvel.escp",
                         [&] { db.reset("SITUACAO = 'N', NOTA_SAIDA = NULL"); });
}
BENCHMARK(BM_JorvelOneRunThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
