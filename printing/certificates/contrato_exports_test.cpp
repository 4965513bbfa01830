// The certificate and transit-guide exports against their contract, one row per export: its place in the generated
// export list (name, ordinal, shape, the certificate window as its window type, and its routine), and its
// routine called as the export calls it, with the address of the host's variable that holds the host's
// certificate window, over the demo database: what it prints from the invoices under key 0 of the IN list, what it
// refuses, the statements it sends and what it leaves with the host's windows, that it writes nothing (a rollback
// after the call leaves the database as a second connection saw it before), and that it prints into the report the
// host opened, neither opening nor closing one.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/certificado_call.h"
#include "host/windows/certificado_window.h"
#include "host/windows/published_windows.h"
#include "platform/text/text.h"
#include "printing/certificates/layouts/layouts.h"
#include "tests/support/run_harness.h"
#include "tests/support/lista_exportacoes.h"
#include "tests/support/standalone_fixture.h"
#include "vorna/exports.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna::testing {
namespace {

using Certificado = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

constexpr const char* kJanelaCertificado = "TF_Rel_Nota_Avulsa_Certificado_Inspecao";
constexpr const char* kSemProdutos = "Não há produtos para imprimir!";

struct Contrato {
  const char* exportacao;
  int ordinal;
  exports::Window<Certificado>* rotina;  // the export's one argument, handed on unchanged
  const char* nomeRotina;
  long long impressa;     // a demo invoice the routine prints
  long long semProdutos;  // a demo invoice without a product line
  bool recusa;            // ... which is refused with the message and the silent stop (else it prints)
  // Distinct statements the routine sends for the printed invoice: the edible-products query, the configuration's
  // billing method or the head office's name, each a query of the routine's own, freed with it, or the Jorvel
  // guide's window query opened again in product order.
  std::size_t comandos;
};

#define R(rotina) &rotina, #rotina

// Demo invoices (docs/forms.md, host/demo): 7101-7105 the Brenvale plants (7108 has no product line), 45010 Abrisk,
// 45210/45220/45230 Kelvro, Umbrel and the Brenvale Abrisk plant, 45410/45412/45413 Rulmet, Belcor and Tarmell,
// 45610-45612 Zoltren and Cimber, 45810/45816/45817/45818 Jorvel, JorvelNorte, Castrel and Helvan, 46100/46103
// Kelmor and the Jorvel guide, 46212-46224 the Eskarn certificates (46218 without products), 46411-46422 the Eskarn
// guides (46415 without products).
const Contrato kCertificados[] = {
    {"ex_impressao_certificado_sanitario_hadrel", 6, R(ImpressaoCertificadoAvulsoHadrel), 46224, 46218, true, 1},
    {"ex_impressao_certificado_sanitario_avulso_ilvane", 8, R(ImpressaoCertificadoAvulsoIlvane), 46222, 46218, true, 1},
    {"ex_impressao_certificado_sanitario_jastor", 9, R(ImpressaoCertificadoAvulsoJastor), 46220, 46218, true, 1},
    {"ex_impressao_certificado_sanitario_rulmet", 102, R(ImpressaoCertificadoAvulsoRulmet), 45410, 7108, false, 1},
    {"ex_impressao_certificado_sanitario_zoltren", 103, R(ImpressaoCertificadoAvulsoZoltren), 45611, 7108, false, 0},
    {"ex_impressao_certificado_sanitario_fyldor", 104, R(ImpressaoCertificadoAvulsoFyldor), 7101, 7108, true, 1},
    {"ex_impressao_certificado_sanitario_helvan", 105, R(ImpressaoCertificadoAvulsoHelvan), 45818, 7108, false, 0},
    {"ex_impressao_certificado_sanitario_castrel", 106, R(ImpressaoCertificadoAvulsoCastrel), 45817, 7108, false, 0},
    {"ex_ImpressaoCertificadoSanitarioBrenvaleAbrisk", 107, R(ImpressaoCertificadoAvulsoBrenvaleAbrisk), 7104, 7108,
     true, 1},
    {"ex_impressao_certificado_sanitario_brenvale_kelvro", 108, R(ImpressaoCertificadoAvulsoBrenvaleKelvro), 45210,
     7108, true, 1},
    {"ex_impressao_certificado_sanitario_brenvale_nevrak", 109, R(ImpressaoCertificadoAvulsoBrenvaleNevrak), 7105, 7108,
     true, 1},
    {"ex_impressao_certificado_sanitario_brenvale", 110, R(ImpressaoCertificadoAvulsoBrenvale), 7101, 7108, true, 1},
    {"ex_impressao_certificado_sanitario_eskarn", 111, R(ImpressaoCertificadoAvulsoEskarn), 46212, 46218, true, 1},
    {"ex_impressao_certificado_sanitario_kelmor", 112, R(ImpressaoCertificadoAvulsoKelmor), 46100, 7108, false, 0},
    {"ex_impressao_certificado_sanitario_jorvelnorte", 113, R(ImpressaoCertificadoAvulsoJorvelNorte), 45816, 7108,
     false, 0},
    {"ex_impressao_certificado_sanitario_jorvel", 114, R(ImpressaoCertificadoAvulsoJorvel), 45810, 7108, false, 1},
};

const Contrato kGuias[] = {
    {"ex_impressao_guia_transito_hadrel", 5, R(ImpressaoGuiaTransitoAvulsoHadrel), 46422, 46415, false, 0},
    {"ex_impressao_guia_transito_avulso_ilvane", 7, R(ImpressaoGuiaTransitoAvulsoIlvane), 46418, 46415, false, 0},
    {"ex_impressao_guia_transito_jastor", 10, R(ImpressaoGuiaTransitoAvulsoJastor), 46416, 46415, true, 1},
    {"ex_impressao_guia_transito_zoltren", 86, R(ImpressaoGuiaTransitoAvulsoZoltren), 45610, 7108, false, 0},
    {"ex_impressao_guia_transito_abrisk", 87, R(ImpressaoGuiaTransitoAvulsoAbrisk), 45010, 7108, true, 1},
    {"ex_impressao_guia_transito_belcor_cimber", 88, R(ImpressaoGuiaTransitoAvulsoBelcorCimber), 45612, 7108, false, 0},
    {"ex_impressaoGuiaTransitoBelcor", 89, R(ImpressaoGuiaTransitoAvulsoBelcor), 45412, 7108, false, 1},
    {"ex_impressao_guia_transito_tarmell", 90, R(ImpressaoGuiaTransitoAvulsoTarmell), 45413, 7108, false, 0},
    {"ex_ImpressaoGuiaTransitoBrenvaleAbrisk", 91, R(ImpressaoGuiaTransitoAvulsoBrenvaleAbrisk), 45230, 7108, true, 1},
    {"ex_impressao_guia_transito_brenvale_nevrak", 92, R(ImpressaoGuiaTransitoAvulsoBrenvaleNevrak), 7105, 7108, true,
     1},
    {"ex_impressao_guia_transito_brenvale", 93, R(ImpressaoGuiaTransitoAvulsoBrenvale), 7101, 7108, true, 1},
    {"ex_ImpressaoGuiaTransitoEskarn", 94, R(ImpressaoGuiaTransitoAvulsoEskarn), 46411, 46415, true, 1},
    {"ex_impressao_guia_transito_umbrel", 95, R(ImpressaoGuiaTransitoAvulsoUmbrel), 45220, 7108, true, 1},
    {"ex_impressao_guia_transito_jorvel", 96, R(ImpressaoGuiaTransitoAvulsoJorvel), 46103, 7108, false, 1},
};

#undef R

// An invoice of other goods, put beside the printed one in the IN list.
constexpr long long kOutra = 7102;

// The routine's own name, without its namespace.
std::string semNamespace(const std::string& rotina) {
  const std::size_t fim = rotina.rfind("::");
  return fim == std::string::npos ? rotina : rotina.substr(fim + 2);
}

// The change count of the database file as a connection of its own sees it: it moves when another connection
// commits a change, and only then.
class VersaoDoArquivo {
 public:
  explicit VersaoDoArquivo(const std::string& caminho) {
    if (sqlite3_open_v2(caminho.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot open " + caminho);
  }
  ~VersaoDoArquivo() { sqlite3_close(db_); }
  VersaoDoArquivo(const VersaoDoArquivo&) = delete;
  VersaoDoArquivo& operator=(const VersaoDoArquivo&) = delete;

  long long agora() {
    sqlite3_stmt* st = nullptr;
    long long v = -1;
    if (sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
  }

 private:
  sqlite3* db_ = nullptr;
};

// The demo database in a file of its own, so that a second connection sees what was committed (in memory when the
// machine has a memory file system, as loading the demo data into it is quicker).
std::string arquivoDaBase() {
  const std::filesystem::path pasta =
      std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  const auto caminho = pasta / ("vorna_contrato_certificados_" + std::to_string(getpid()) + ".db");
  std::filesystem::remove(caminho);
  return caminho.string();
}

// What one call left.
struct Chamada {
  bool abortada = false;
  std::string erro;
  std::vector<std::string> mensagens;
  PageModel pagina;                // the open report's sheets after the call
  bool relatorioAberto = false;    // the report the host opened is still open
  std::size_t fechados = 0;        // reports closed during the call
  bool marcaDoHost = false;        // the document the host marked on sheet 1 is still the report's
  std::size_t comandos = 0;        // distinct statements sent
  bool pendente = false;           // uncommitted work after the call
  bool gravou = false;             // a change committed during the call survived the rollback
  bool componentesIguais = false;  // the host's windows own what they owned before, their queries the same objects
};

// The demo database with the library attached, the workstation's clock standing still.
class Base {
 public:
  Base() : caminho_(arquivoDaBase()), harness_(demoScripts(), caminho_), versao_(caminho_) {
    relogio_ = setClock(fixedClock(EncodeDate(2026, 12, 15) + EncodeTime(9, 45, 0, 0)));
  }
  ~Base() {
    setClock(relogio_);
    std::filesystem::remove(caminho_);
  }
  Base(const Base&) = delete;
  Base& operator=(const Base&) = delete;

  // The routine on the invoices under key 0 (others under key 1), as the host calls it: the host builds its window,
  // opens the report on RDprint1 and marks the document, calls, rolls back instead of committing, and closes.
  Chamada chama(exports::Window<Certificado>* rotina, const std::vector<double>& chave0,
                const std::vector<double>& chave1 = {}) {
    RunHarness& h = harness_;
    h.keys(chave0, 0);
    h.keys(chave1, 1);
    Impressora impressora;
    host::CertificadoSetup setup;
    setup.notaCorrente = chave0.front();
    setup.printer = std::move(impressora.printer);
    setup.dialogs = &impressora.dialogs;
    host::CertificadoWindow w(*h.connection, std::move(setup));
    Certificado& f = w.form();
    f.EdtSif->Text.clear();  // as vorna-host leaves it without --sif
    TRDprint& rd = *f.RDprint1;
    rd.TamanhoQteLinhas = host::kCertificadoLinhasPadrao;
    rd.TamanhoQteColunas = host::kCertificadoColunasPadrao;

    const int componentes = f.ComponentCount(), avulsa = w.notaAvulsa().ComponentCount(),
              empresa = w.empresa().ComponentCount();
    const TQuery* relatorio = f.Q_Relatorio.get();
    const TQuery* dados = f.Q_Verifica_Imprime_Dados.get();
    rd.Abrir();
    rd.labelDocument(1, DocumentKind::Certificado, FloatToText(chave0.front()));
    const std::size_t fechadosAntes = rd.history().size();
    h.connection->clearTranslationCache();
    const long long versao = versao_.agora();

    Chamada c;
    c.abortada = endOf([&] { rotina(w.ref()); }, c.erro) == RunEnd::aborted;
    c.comandos = h.connection->translationsCached();
    c.pendente = h.connection->engineTransactionOpen();
    h.connection->rollback();
    c.gravou = versao_.agora() != versao;
    c.relatorioAberto = rd.isOpen();
    c.fechados = rd.history().size() - fechadosAntes;
    c.pagina = rd.current();
    c.marcaDoHost = !c.pagina.documents.empty() && c.pagina.documents.front().firstSheet == 1 &&
                    c.pagina.documents.front().label == FloatToText(chave0.front());
    c.mensagens = impressora.dialogs.messages();
    c.componentesIguais = f.ComponentCount() == componentes && w.notaAvulsa().ComponentCount() == avulsa &&
                          w.empresa().ComponentCount() == empresa && f.Q_Relatorio.get() == relatorio &&
                          f.Q_Verifica_Imprime_Dados.get() == dados;
    rd.Fechar();
    return c;
  }

 private:
  std::string caminho_;
  RunHarness harness_;
  VersaoDoArquivo versao_;
  std::shared_ptr<Clock> relogio_;
};

// What every call must leave, whatever its ending: the host's report open with nothing closed, the host's mark in
// it, nothing left with the host's windows, nothing written.
void deixaOQueOHostDeu(const Chamada& c) {
  EXPECT_TRUE(c.relatorioAberto);
  EXPECT_EQ(c.fechados, 0u);
  EXPECT_TRUE(c.marcaDoHost);
  EXPECT_TRUE(c.componentesIguais);
  EXPECT_FALSE(c.pendente);
  EXPECT_FALSE(c.gravou);
}

std::string minusculas(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

struct Familia {
  const char* nome;
  std::span<const Contrato> linhas;
  const char* palavra;  // in every export name of the family, whatever its case
};

void PrintTo(const Familia& familia, std::ostream* os) { *os << familia.nome; }

class Exportacoes : public ::testing::TestWithParam<Familia> {};

TEST_P(Exportacoes, TheGeneratedListHoldsTheseRowsOnTheCertificateWindow) {
  const Familia& familia = GetParam();
  std::set<std::string> daLista, daTabela;
  for (const LinhaGerada& g : listaGerada()) {
    if (g.janela != kJanelaCertificado) continue;
    const std::string nome = minusculas(g.nome);
    EXPECT_TRUE(nome.find("certificado") != std::string::npos || nome.find("guia") != std::string::npos) << g.nome;
    if (nome.find(familia.palavra) != std::string::npos) daLista.insert(g.nome);
  }
  for (const Contrato& k : familia.linhas) {
    SCOPED_TRACE(k.exportacao);
    daTabela.insert(k.exportacao);
    const LinhaGerada* linha = linhaGerada(k.exportacao);
    ASSERT_NE(linha, nullptr) << "not in the generated list";
    EXPECT_EQ(linha->ordinal, k.ordinal);
    EXPECT_EQ(linha->forma, "window");
    EXPECT_EQ(linha->janela, kJanelaCertificado);
    EXPECT_EQ(semNamespace(linha->rotina), k.nomeRotina);
  }
  EXPECT_EQ(daLista, daTabela);
}

TEST_P(Exportacoes, EachRoutineKeepsItsContract) {
  {
    Base base;
    for (const Contrato& k : GetParam().linhas) {
      SCOPED_TRACE(k.exportacao);
      const double impressa = static_cast<double>(k.impressa), outra = static_cast<double>(kOutra);

      // Printed: the invoice under key 0 and nothing of the one under key 1, into the host's report.
      const Chamada c = base.chama(k.rotina, {impressa}, {outra});
      {
        SCOPED_TRACE("printed");
        EXPECT_EQ(c.erro, "");
        EXPECT_FALSE(c.abortada);
        EXPECT_TRUE(c.mensagens.empty());
        EXPECT_GE(c.pagina.sheets, 1);
        EXPECT_FALSE(c.pagina.placements.empty());
        EXPECT_EQ(c.comandos, k.comandos);
        deixaOQueOHostDeu(c);
      }
      EXPECT_EQ(placementList(base.chama(k.rotina, {impressa}).pagina), placementList(c.pagina))
          << "an invoice under key 1 changed what printed";
      EXPECT_NE(placementList(base.chama(k.rotina, {impressa, outra}).pagina), placementList(c.pagina))
          << "a second invoice under key 0 went unread";

      // An invoice without a product line: refused with the message and the silent stop where the routine says so,
      // printed by the others.
      const Chamada s = base.chama(k.rotina, {static_cast<double>(k.semProdutos)});
      {
        SCOPED_TRACE("without products");
        EXPECT_EQ(s.erro, "");
        EXPECT_EQ(s.abortada, k.recusa);
        if (k.recusa) {
          EXPECT_EQ(s.mensagens, std::vector<std::string>{std::string("error: ") + kSemProdutos});
          EXPECT_TRUE(s.pagina.placements.empty());
        } else {
          EXPECT_TRUE(s.mensagens.empty());
          EXPECT_FALSE(s.pagina.placements.empty());
        }
        deixaOQueOHostDeu(s);
      }
    }
  }
#if defined(__SANITIZE_ADDRESS__)
  // With the windows and the library's objects gone, no query a routine made is left behind.
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

INSTANTIATE_TEST_SUITE_P(contrato, Exportacoes,
                         ::testing::Values(Familia{"certificados", kCertificados, "certificado"},
                                           Familia{"guias", kGuias, "guia"}),
                         [](const ::testing::TestParamInfo<Familia>& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace vorna::testing
