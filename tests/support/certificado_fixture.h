// The embedded demo database of the certificate tests: the host's schema, routines and demo data, the library
// attached to it as a host attaches it, the workstation's date fixed, and runs of a layout on the host's own
// certificate window, in a report the test opens as the host does.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "host/demo_database.h"
#include "host/host.h"
#include "host/windows/certificado_window.h"
#include "host/windows/published_windows.h"
#include "platform/db/db.h"
#include "platform/port/abort.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "platform/text/text.h"
#include "shell/library.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fixture_database.h"
#include "tests/support/golden.h"

// The test program defines vorna_host_windows (from host::publishedWindow), as vorna-host does, so that the library
// finds the windows the host's certificate window publishes.

namespace vorna::testing {

using Certificado = TF_Rel_Nota_Avulsa_Certificado_Inspecao;
using Rotina = void (*)(Certificado**);

class NullSink : public PrinterSink {
 public:
  std::string describe() const override { return "null"; }
  void send(std::string_view) override {}
};

// What a printer would get: the stream the report sends when it closes.
class CapturaSink : public PrinterSink {
 public:
  std::string describe() const override { return "captura"; }
  void send(std::string_view bytes) override { bytes_ += bytes; }
  std::string bytes_;
};

struct Corrida {
  bool abortada = false;
  std::string erro;
  PageModel pagina;                   // what the report held when the routine returned
  std::vector<std::string> mensagens;  // dialogs shown
  std::vector<std::string> recusadas;  // the report's error event
  bool transacaoAberta = false;       // the engine holds uncommitted work after the run
  std::size_t comandos = 0;            // distinct statements the run sent
};

// A memo of n characters in lines of words, accents included, that trims to n characters.
inline std::string memo(int n) {
  const std::string palavras = "Carga inspecionada e lacrada na origem.\r\nTemperatura mantida abaixo de zero, sem avarias. ";
  std::string t;
  while (static_cast<int>(Length(t)) < n) t += palavras;
  t = Copy(t, 1, n);
  if (n > 2) t = Copy(t, 1, n - 1) + "!";
  return t;
}

// n characters without blanks: "0123456789" over and over, every tenth one a letter, so a slice shows where it is.
inline std::string texto(int n) {
  std::string t;
  for (int i = 1; i <= n; ++i) t += i % 10 == 0 ? static_cast<char>('a' + (i / 10) % 26) : static_cast<char>('0' + i % 10);
  return t;
}

inline auto comMemo(int n) {
  return [n](Certificado& w) { w.Memo1->Text = memo(n); };
}

// What the user types in a window: the memo, transport, plate, seal and seal time.
inline auto preencheJanela(std::string memo) {
  return [memo](Certificado& w) {
    w.Memo1->Text = memo;
    w.edMeioTransporte->Text = "CAMINHÃO FRIGORÍFICO";
    w.edPlaca->Text = "ABC1D23";
    w.edNumeroLacre->Text = "778899";
    w.AdrockDateTimeEdit3->Time = EncodeTime(14, 30, 0, 0);
  };
}

// The placement on the sheet at the line and column, or null.
inline const Placement* lugar(const Corrida& c, int folha, int linha, int coluna) {
  for (const Placement& p : c.pagina.placements)
    if (p.sheet == folha && p.line == linha && p.column == coluna) return &p;
  return nullptr;
}

// The text placed on the sheet at the line and column, or "<none>".
inline std::string em(const Corrida& c, int folha, int linha, int coluna) {
  const Placement* p = lugar(c, folha, linha, coluna);
  return p ? p->text : "<none>";
}

// The texts placed at a column, as (sheet, line, text), in the order placed; and where "CONTINUA..." went, as
// (sheet, line, column).
using Lugar = std::tuple<int, int, std::string>;
inline std::vector<Lugar> naColuna(const Corrida& c, int coluna) {
  std::vector<Lugar> r;
  for (const Placement& p : c.pagina.placements)
    if (p.column == coluna) r.emplace_back(p.sheet, p.line, p.text);
  return r;
}
inline std::vector<Lugar> continua(const Corrida& c) {
  std::vector<Lugar> r;
  for (const Placement& p : c.pagina.placements)
    if (p.text == "CONTINUA...") r.emplace_back(p.sheet, p.line, std::to_string(p.column));
  return r;
}

// The run ended without an error and placed what the golden file of the layouts' testdata holds.
inline void golden(const Corrida& c, const std::string& nome) {
  EXPECT_EQ(c.erro, "");
  EXPECT_FALSE(c.abortada);
  expectGolden(placementList(c.pagina),
               std::string(VORNA_SOURCE_DIR) + "/printing/certificates/layouts/testdata/" + nome);
}

// An installation setting in the environment for a test's scope.
class SettingScope {
 public:
  SettingScope(const char* nome, const char* valor) : nome_(nome) { setenv(nome, valor, 1); }
  ~SettingScope() { unsetenv(nome_); }
  SettingScope(const SettingScope&) = delete;
  SettingScope& operator=(const SettingScope&) = delete;

 private:
  const char* nome_;
};

class CertificadoDatabase {
 public:
  CertificadoDatabase() {
    ConnectionOptions options;
    options.mode = TransactionMode::Oracle;
    connection = std::make_unique<Connection>(options);
    routines = host::registerHostRoutines(*connection);
    testing::runScriptsOnce(*connection, testing::hostDemoScripts());
    LibraryStartUp();
    DBSync(0, reinterpret_cast<std::uintptr_t>(connection.get()), 0);
    connection->commit();
    relogio = setClock(fixedClock(EncodeDate(2026, 12, 15) + EncodeTime(9, 45, 0, 0)));
  }
  ~CertificadoDatabase() {
    setClock(relogio);
    LibExit();
  }

  // The host's window on the invoices (the first one gives the host values); `prepara` fills it as the user would.
  std::unique_ptr<host::CertificadoWindow> janela(const std::vector<long long>& chaves) {
    host::putDocumentKeys(*connection, chaves);
    connection->commit();
    host::CertificadoSetup setup;
    setup.notaCorrente = static_cast<double>(chaves.front());
    setup.dialogs = &dialogs;
    auto w = std::make_unique<host::CertificadoWindow>(*connection, std::move(setup));
    w->form().EdtSif->Text.clear();  // as vorna-host leaves it without --sif
    return w;
  }

  // Runs the routine into a report opened with the host's default size (or the one given).
  Corrida corre(Rotina rotina, host::CertificadoWindow& w, int linhas = 66, int colunas = 160) {
    Corrida c;
    TRDprint& rd = *w.form().RDprint1;
    rd.Dialogs = &dialogs;
    rd.Sink = &sink;
    rd.TamanhoQteLinhas = linhas;
    rd.TamanhoQteColunas = colunas;
    rd.OnError = [&c](TRDprint&, const std::string& m) { c.recusadas.push_back(m); };
    dialogs = RecordingDialogs();
    connection->clearTranslationCache();
    rd.Abrir();
    try {
      rotina(w.ref());
    } catch (const Abort&) {
      c.abortada = true;
    } catch (const std::exception& e) {
      c.erro = e.what();
    }
    c.pagina = rd.current();
    c.comandos = connection->translationsCached();
    c.transacaoAberta = connection->engineTransactionOpen();
    rd.Fechar();
    rd.OnError = nullptr;
    c.mensagens = dialogs.messages();
    return c;
  }

  Corrida corre(Rotina rotina, const std::vector<long long>& chaves,
                const std::function<void(Certificado&)>& prepara = {}) {
    auto w = janela(chaves);
    if (prepara) prepara(w->form());
    return corre(rotina, *w);
  }

  // Whether the company's own data is printed on its forms (IMPRIME_DADOS_CERTIFICADO).
  void imprimeDados(long long empresa, int valor) {
    connection->execute("UPDATE VORNA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = " + std::to_string(valor) +
                        " WHERE CODIGO_EMPRESA = " + std::to_string(empresa));
    connection->commit();
  }

  std::unique_ptr<Connection> connection;
  std::shared_ptr<host::HostSessionState> routines;
  RecordingDialogs dialogs;
  NullSink sink;
  std::shared_ptr<Clock> relogio;
};

// A layout's run on one invoice with a memo of `memo` characters (comMemo), against its golden file.
struct CasoGolden {
  const char* golden;
  Rotina rotina;
  long long nota;
  int memo;
};

// Each case placed what its golden holds, sent the edible-products query and nothing else, and left no transaction
// open.
inline void goldens(CertificadoDatabase& db, std::span<const CasoGolden> casos) {
  for (const CasoGolden& c : casos) {
    SCOPED_TRACE(c.golden);
    const Corrida r = db.corre(c.rotina, {c.nota}, comMemo(c.memo));
    golden(r, c.golden);
    EXPECT_EQ(r.comandos, 1u);
    EXPECT_FALSE(r.transacaoAberta);
  }
}

}  // namespace vorna::testing
