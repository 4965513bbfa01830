// The embedded database of the return tests and benchmarks: the host's schema and routines, the companies, the demo
// returns, the library attached to it as a host attaches it, and runs of a routine with the host's own returns window
// as the owner.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/schema/schema.h"
#include "host/windows/devolucao_window.h"
#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "shell/library.h"
#include "tests/support/documento_teste.h"
#include "tests/support/source_tree.h"

namespace vorna::testing {


// A preview that keeps nothing and never asks to print.
class PreviewNula : public PreviewTarget {
 public:
  bool show(const PageModel&, int) override { return false; }
};

// The server's clock stands still, so that the printed entry time is known.
class RelogioParado : public ServerClock {
 public:
  TDateTime now() const override { return EncodeDate(2026, 12, 15) + EncodeTime(9, 45, 0, 0); }
};

enum class FimRun { retornou, abortou, falhou };

struct ResultadoRun {
  FimRun fim = FimRun::retornou;
  std::string erro;
  std::vector<ClosedReport> relatorios;
  std::vector<std::string> mensagens;
  std::vector<RecordingDialogs::Call> chamadas;
  int componentesDoDono = 0;  // what the owner still holds after the run
  std::size_t enviados = 0;   // streams the printer received
  bool gerenciador = false;   // the component's spooler setting and print button after the run
  int botao = 0;
};

struct Opcoes {
  double corrente = 0;  // 0: the first key
  double propriedade = 0;
  bool preview = false;
  std::vector<SetupChoice> setup = {};
  bool gradeFechada = false;  // the window's grid is not open (no current return)
  bool reverte = false;       // the host rolls back after the call: what stays was committed by the run itself
  bool gerenciador = false;   // the host's spooler setting and preview print button
  int botao = 0;
};

class BancoDevolucoes {
 public:
  BancoDevolucoes() {
    ConnectionOptions options;
    options.mode = TransactionMode::Oracle;
    options.clock = std::make_shared<RelogioParado>();
    connection = std::make_unique<Connection>(options);
    host::installHostDatabase(*connection);
    connection->executeScript(readSource("printing/returns/testdata/base.sql"));
    connection->executeScript(readSource("host/demo/returns.sql"));
    connection->commit();
    LibraryStartUp();
    DBSync(0, reinterpret_cast<std::uintptr_t>(connection.get()), 0);
    connection->commit();
  }
  ~BancoDevolucoes() { LibExit(); }

  void chaves(const std::vector<double>& lista) {
    connection->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0");
    for (double k : lista)
      connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + FloatToText(k) + ")");
    connection->commit();
  }

  void executa(const std::string& sql) {
    connection->execute(sql);
    connection->commit();
  }

  // The first column of the first row as text ("" when none).
  std::string valor(const std::string& sql) {
    TDatabase db(nullptr);
    db.setDatabaseName("fixture_value");
    db.Attach(connection.get());
    TQuery q;
    q.setDatabaseName("fixture_value");
    q.SQL().Add(sql);
    q.Open();
    std::string out = q.IsEmpty() ? std::string() : q.Fields()[0].AsString();
    q.Close();
    db.Detach();
    return out;
  }
  std::string situacao(int devolucao) {
    return valor("SELECT SITUACAO || '/' || NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE "
                 "WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(devolucao));
  }
  std::string sequencia(int empresa) {
    return valor("SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                 std::to_string(empresa));
  }

  // Runs the routine with the host's returns window as the owner and ends the call as the host does.
  ResultadoRun roda(const std::function<void(TComponent*, TRDprint*)>& rotina, const std::vector<double>& lista,
                    const Opcoes& o = {}) {
    chaves(lista);
    RecordingDialogs dialogs;
    for (SetupChoice c : o.setup) dialogs.setupAnswers.push_back(c);
    MemoryStreamSink sink;
    PreviewNula preview;
    TRDprint rd{PrinterSettings{}};
    rd.Dialogs = &dialogs;
    rd.Sink = &sink;
    rd.Preview = &preview;
    rd.OpcoesPreview.Preview = o.preview;
    rd.UsaGerenciadorImpr = o.gerenciador;
    rd.OpcoesPreview.BotaoImprimir = o.botao;
    host::DevolucaoSetup setup;
    setup.devolucaoCorrente = o.corrente ? o.corrente : (lista.empty() ? 29001 : lista.front());
    setup.propriedadeRural = o.propriedade;
    setup.dialogs = &dialogs;
    host::DevolucaoWindow window(*connection, setup);
    if (o.gradeFechada) window.form().Q_Devolucao->Close();
    ResultadoRun r;
    try {
      rotina(&window.form(), &rd);
    } catch (const Abort&) {
      r.fim = FimRun::abortou;
    } catch (const std::exception& e) {
      r.fim = FimRun::falhou;
      r.erro = e.what();
    }
    if (r.fim == FimRun::falhou || o.reverte)
      connection->rollback();
    else
      connection->commit();
    r.relatorios = rd.history();
    r.mensagens = dialogs.messages();
    r.chamadas = dialogs.calls;
    r.componentesDoDono = window.form().ComponentCount();
    r.enviados = sink.streams.size();
    r.gerenciador = rd.UsaGerenciadorImpr;
    r.botao = rd.OpcoesPreview.BotaoImprimir;
    return r;
  }

  std::unique_ptr<Connection> connection;
};

}  // namespace vorna::testing
