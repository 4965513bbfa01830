// What the standalone-invoice benchmarks share: the demo database with copies of one demo standalone invoice, the
// library loaded on it, and the rate counter.
//
// - CopiaNotaAvulsa(connection, origem, copia): the invoice `origem` again as `copia`, with its items, its taxes and
//   its receivable titles (items and titles keyed by their own key plus copia * 100), listed under key 0 of
//   VORNA.CLAUSULA_IN. Nothing is committed.
// - BancoNotasAvulsas(origem, primeira, copias, ajuste): an embedded demo database, `ajuste` run on it (a setting the
//   layout reads), the copies primeira ... primeira + copias - 1 as the only documents of key 0, committed; the
//   library loaded on it. reset(extra): every copy "not printed" again, and `extra` (a sequence put back), committed.
// - SoAsInstrucoes(state, db, trabalho): the database-only benchmarks' loop.
// - ContaNotas(state, n): the counter invoices_per_second for n invoices per iteration.
// - Consulta(linhas): a query with those SQL lines on "Data_Base" (the bench's own TDatabase of that name, which the
//   database-only benchmarks attach to the connection), for the statements a run sends.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_library.h"
#include "host/demo_database.h"
#include "host/schema/schema.h"
#include "platform/db/db.h"

namespace vorna::bench {

inline void CopiaNotaAvulsa(Connection& connection, int origem, int copia) {
  const std::string nota =
      "NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, "
      "SEQUENCIAL_TRANSPORTADORA, ID_PROPRIEDADE_RURAL, DATA_EMISSAO, DATA_SAIDA, SITUACAO, ORIGEM, UF, TIPO_FRETE, "
      "FRETE, DESPESAS_ACESSORIAS, VALOR_IPI, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO, "
      "QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, PLACA_VEICULO, OBSERVACOES_CORPO, OBSERVACOES_ADICIONAIS";
  const std::string item = "CODIGO_PRODUTO, TIPO, DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, ICMS, IPI, "
                           "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA";
  const std::string tributo = "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, "
                              "BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES";
  const std::string titulo = "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, "
                             "DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO, SITUACAO_DUPLICATA";
  const std::string de = std::to_string(origem), seq = std::to_string(copia);
  connection.execute("INSERT INTO VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, " + nota + ") SELECT " + seq + ", " +
                     nota + " FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + de);
  connection.execute("INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, " +
                     item + ") SELECT SEQUENCIAL_ITEM_NOTA_SERVICO + " + seq + " * 100, " + seq + ", " + item +
                     " FROM VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " + de);
  connection.execute("INSERT INTO VORNA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, " + tributo + ") SELECT " + seq +
                     ", " + tributo + " FROM VORNA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + de);
  connection.execute("INSERT INTO VORNA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, " + titulo +
                     ") SELECT T.SEQUENCIAL_TITULO_RECEBER + " + seq + " * 100, " + titulo +
                     " FROM VORNA_FIN.TITULO_RECEBER T, VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                     "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = " +
                     de);
  connection.execute("INSERT INTO VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                     "SEQUENCIAL_NOTA_SAIDA, TITULO_ADIANTAMENTO) SELECT SEQUENCIAL_TITULO_RECEBER + " + seq +
                     " * 100, " + seq + ", 0 FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = " +
                     de);
  connection.execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + seq + ")");
}

struct BancoNotasAvulsas : HostDatabase {
  BancoNotasAvulsas(int origem, int primeira, int copias, const std::string& ajuste = "")
      : HostDatabase(host::embeddedSqlFiles()), primeira_(primeira) {
    connection->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0");
    if (!ajuste.empty()) connection->execute(ajuste);
    for (int k = 0; k < copias; ++k) CopiaNotaAvulsa(*connection, origem, primeira + k);
    connection->commit();
    library = std::make_unique<LoadedLibrary>(*connection);
  }

  void reset(const std::string& extra = "") {
    connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_SAIDA >= " +
                        std::to_string(primeira_));
    if (!extra.empty()) connection->execute(extra);
    connection->commit();
  }

  std::unique_ptr<LoadedLibrary> library;

 private:
  int primeira_;
};

inline std::unique_ptr<TQuery> Consulta(const std::vector<std::string>& linhas) {
  auto q = std::make_unique<TQuery>();
  q->setDatabaseName("Data_Base");
  for (const std::string& l : linhas) q->SQL().Add(l);
  return q;
}

// The database-only benchmarks' loop: each iteration puts every copy back untimed, then `trabalho` sends a run's
// statements (Consulta) on the bench's own "Data_Base", attached to the connection for the whole loop.
template <class Banco, class Trabalho>
void SoAsInstrucoes(benchmark::State& state, Banco& db, const Trabalho& trabalho) {
  OwnDatabase own(*db.connection, "Data_Base");
  for (auto _ : state) {
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
    trabalho();
  }
}

inline void ContaNotas(benchmark::State& state, int n) {
  state.counters["invoices_per_second"] = benchmark::Counter(
      static_cast<double>(n) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace vorna::bench
