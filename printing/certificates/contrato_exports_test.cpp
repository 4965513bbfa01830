// The certificate and transit-guide exports against their contract, one contract line each in the export table
// (shell/exports.table): its place in the generated export list (shape, the certificate window as its window type, and
// its routine), and its routine called as the export calls it, with the address of the host's variable that holds the
// host's certificate window, over the demo database: what it prints from the invoices under key 0 of the IN list, what
// it refuses, the statements it sends and what it leaves with the host's windows, that it writes nothing (a rollback
// after the call leaves the database as a second connection saw it before), and that it prints into the report the host
// opened, neither opening nor closing one.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <set>
#include <span>
#include <sstream>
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
  std::string exportacao;
  exports::Window<Certificado>* rotina;  // the export's one argument, handed on unchanged
  std::string nomeRotina;
  long long impressa = 0;     // a demo invoice the routine prints
  long long semProdutos = 0;  // a demo invoice without a product line
  bool recusa = false;        // ... which is refused with the message and the silent stop (else it prints)
  // Distinct statements the routine sends for the printed invoice: the edible-products query, the configuration's
  // billing method or the head office's name, each a query of the routine's own, freed with it, or the Jorvel
  // guide's window query opened again in product order.
  std::size_t comandos = 0;
};

// A contract line of the export table (shell/exports.table): the invoice it prints and its flags. A flag the test
// does not know fails the test, so that a line never says more than is checked.
Contrato contrato(const char* nome, exports::Window<Certificado>* rotina, const char* nomeRotina, const char* chave,
                  const char* flags) {
  Contrato k{.exportacao = nome, .rotina = rotina, .nomeRotina = nomeRotina, .impressa = std::stoll(chave)};
  std::istringstream palavras(flags);
  for (std::string flag; palavras >> flag;) {
    if (flag.rfind("empty=", 0) == 0)
      k.semProdutos = std::stoll(flag.substr(6));
    else if (flag == "refuses")
      k.recusa = true;
    else if (flag.rfind("statements=", 0) == 0)
      k.comandos = std::stoul(flag.substr(11));
    else
      ADD_FAILURE() << nome << ": unknown contract flag " << flag;
  }
  return k;
}

// Demo invoices (docs/forms.md, host/demo): 7101-7105 the Brenvale plants (7108 has no product line), 45010 Abrisk,
// 45210/45220/45230 Kelvro, Umbrel and the Brenvale Abrisk plant, 45410/45412/45413 Rulmet, Belcor and Tarmell,
// 45610-45612 Zoltren and Cimber, 45810/45816/45817/45818 Jorvel, JorvelNorte, Castrel and Helvan, 46100/46103
// Kelmor and the Jorvel guide, 46212-46224 the Eskarn certificates (46218 without products), 46411-46422 the Eskarn
// guides (46415 without products).
const std::vector<Contrato>& contratos() {
  static const std::vector<Contrato> linhas = {
// The owner-and-printer exports have contract lines of their own (printing/contrato_exports_test.cpp).
#define VORNA_CONTRACT(name, shape, routine, keys, ending, flags) VORNA_CONTRACT_##shape(name, routine, keys, flags)
#define VORNA_CONTRACT_window(name, routine, keys, flags) contrato(#name, &routine, #routine, keys, flags),
#define VORNA_CONTRACT_owner_printer(name, routine, keys, flags)
#include "vorna/vorna_export_table_contracts.inc"
#undef VORNA_CONTRACT_owner_printer
#undef VORNA_CONTRACT_window
#undef VORNA_CONTRACT
  };
  return linhas;
}

std::string minusculas(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// The contract lines of a family: the exports with the word in their name, whatever its case.
std::vector<Contrato> daFamilia(const char* palavra) {
  std::vector<Contrato> out;
  for (const Contrato& k : contratos())
    if (minusculas(k.exportacao).find(palavra) != std::string::npos) out.push_back(k);
  return out;
}
const std::vector<Contrato> kCertificados = daFamilia("certificado");
const std::vector<Contrato> kGuias = daFamilia("guia");

// An invoice of other goods, put beside the printed one in the IN list.
constexpr long long kOutra = 7102;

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
    EXPECT_EQ(linha->forma, "window");
    EXPECT_EQ(linha->janela, kJanelaCertificado);
    EXPECT_EQ(linha->rotina, k.nomeRotina);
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
