// What the benches of self-numbering return forms share: 1,000 copies of one demo return, each with an entry invoice of
// its own, all listed under key 0, printed in one run through the library's export (loaded with dlopen, as a host
// loads it) into a file sink, each copy numbered from its company's sequence; the database engine's share of the same
// run (engine_time.h) is reported beside the rate.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/bench_library.h"
#include "bench/engine_time.h"
#include "host/schema/schema.h"
#include "host/windows/devolucao_window.h"
#include "platform/db/db.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "vorna/exports.h"

namespace vorna::bench {

struct DevolucaoCopiada {
  const char* demo;            // the demo file that holds the return
  int origem;                  // the return and its entry invoice (one key)
  int vinculo;                 // its DEVOLUCAO_CLIENTE_NOTA, whose items every copy takes
  int primeiroItem;            // that link's first item
  int notaSaida;               // the outgoing invoice every copy refers to
  int empresa;                 // the company whose sequence numbers the copies
  int sequencia;               // where that sequence stands at the start of every run
  bool controlaPelaSequencia;  // controla_formulario set to 0
  bool observacao;             // the copies take the return's observation
  bool confirma;               // the export asks the host's print confirmation (answered yes)
  int primeiraCopia;           // the copies' keys from here on
  int folhas;                  // sheets a copy prints
  const char* exportacao;
  const char* arquivo;         // the file sink
};

constexpr int kDevolucoes = 1000;

class DevolucoesCopiadas : public HostDatabase {
 public:
  explicit DevolucoesCopiadas(const DevolucaoCopiada& d)
      : HostDatabase(NoCompany{}, {"printing/returns/testdata/base.sql", "host/demo/returns.sql", d.demo}), d_(d) {
    if (d.controlaPelaSequencia) connection->execute("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
    const std::string entrada =
        "CODIGO_EMPRESA, SERIE, ESPECIE, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, SITUACAO, "
        "TIPO_FRETE, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESPESAS_ACESSORIAS, DESCONTOS, "
        "ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, OBSERVACOES, ID_PROPRIEDADE_RURAL, USO_INTERNO";
    const std::string tributo = "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, "
                                "ALIQUOTA, IMPOSTO_CREDITADO";
    const std::string item = "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO";
    const std::string origem = std::to_string(d.origem);
    const std::string observacao = d.observacao ? "OBSERVACAO" : "NULL";
    connection->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0");
    for (int k = 0; k < kDevolucoes; ++k) {
      const std::string id = std::to_string(d.primeiraCopia + k);
      const std::string itens = std::to_string((d.primeiraCopia + k) * 100);
      connection->execute("INSERT INTO VORNA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, " + entrada +
                          ") SELECT " + id + ", " + id + ", " + entrada +
                          " FROM VORNA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + origem);
      connection->execute("INSERT INTO VORNA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, " + tributo +
                          ") SELECT " + id + ", " + tributo +
                          " FROM VORNA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + origem);
      connection->execute("INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, "
                          "SITUACAO, TIPO_NOTA, OBSERVACAO) SELECT " + id + ", " + id + ", 'G', 'N', " + observacao +
                          " FROM VORNA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = " + origem);
      connection->execute("INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, "
                          "ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) VALUES (" + id + ", " + id + ", " +
                          std::to_string(d.notaSaida) + ")");
      connection->execute("INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, "
                          "ID_DEVOLUCAO_CLIENTE_NOTA, " + item + ") SELECT " + itens + " + ID_DEVOLUCAO_CLIENTE_ITEM - " +
                          std::to_string(d.primeiroItem) + ", " + id + ", " + item +
                          " FROM VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_NOTA = " +
                          std::to_string(d.vinculo));
      connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + id + ")");
    }
    connection->commit();

    library = std::make_unique<LoadedLibrary>(*connection);
    imprime = library->export_<exports::OwnerPrinter>(d.exportacao);
  }

  // Puts every copy back to "not printed" and the company's sequence where it starts, so that each run numbers and
  // writes back all of them from the same number.
  void reset() {
    connection->execute("UPDATE VORNA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL "
                        "WHERE ID_DEVOLUCAO_CLIENTE >= " + std::to_string(d_.primeiraCopia));
    connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + std::to_string(d_.sequencia) +
                        " WHERE CODIGO_EMPRESA = " + std::to_string(d_.empresa));
    connection->commit();
  }

  // One run of every copy per iteration, timed by hand; the counters: returns a second and the engine's share.
  void roda(benchmark::State& state) {
    auto sink = fileSink(d_.arquivo);
    double total = 0, banco = 0;
    for (auto _ : state) {
      reset();
      PrinterOnSink impressora(*sink);
      if (d_.confirma) impressora.dialogs.printDialogAnswers.push_back(true);
      host::DevolucaoWindow window(*connection, {.devolucaoCorrente = static_cast<double>(d_.primeiraCopia),
                                                 .dialogs = &impressora.dialogs});
      resetEngineTime();
      countEngineTime(true);
      const auto inicio = std::chrono::steady_clock::now();
      imprime(&window.form(), &impressora.printer);
      connection->commit();
      const auto fim = std::chrono::steady_clock::now();
      countEngineTime(false);
      if (!impressora.printed(d_.folhas * kDevolucoes)) state.SkipWithError("not every return was printed");
      const double run = std::chrono::duration<double>(fim - inicio).count();
      total += run;
      banco += static_cast<double>(engineTime().engineNanos) / 1e9;
      state.SetIterationTime(run);
    }
    state.counters["returns_per_second"] =
        benchmark::Counter(static_cast<double>(kDevolucoes) * static_cast<double>(state.iterations()) / total);
    state.counters["database_share"] = benchmark::Counter(banco / total);
  }

  std::unique_ptr<LoadedLibrary> library;
  exports::OwnerPrinter* imprime = nullptr;

 private:
  DevolucaoCopiada d_;
};

}  // namespace vorna::bench
