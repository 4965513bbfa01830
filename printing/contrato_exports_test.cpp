// The contract of the owner-and-printer exports of the standalone invoices and of the returns. For each export: its
// row in the generated export list (shape and owner window), and its routine called as the export calls it, with the
// owner and the printer the host hands over, on demo documents: the documents it takes (key 0 of VORNA.CLAUSULA_IN),
// where its queries live and that they go with the owner, how it ends, where it hands a company's documents, whether
// it prints without the host's print confirmation, and whether what it writes stays when the host rolls back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/windows/nota_avulsa_window.h"
#include "host/windows/nota_faturada_window.h"
#include "host/windows/published_windows.h"
#include "platform/app/app.h"
#include "tests/support/devolucao_fixture.h"
#include "printing/returns/layouts.h"
#include "printing/standalone/layouts.h"
#include "shell/datamodule_library.h"
#include "shell/settings.h"
#include "tests/support/standalone_fixture.h"
#include "tests/support/lista_exportacoes.h"
#include "vorna/host_windows.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::RunEnd;
using Rotina = void (*)(TComponent*, TRDprint*);

// ---- the generated export list ------------------------------------------------------------------------------------

using testing::LinhaGerada;
using testing::linhaGerada;
using testing::listaGerada;

// ---- the contract rows --------------------------------------------------------------------------------------------

enum class Familia { avulsa, devolucao };

// How a run on the row's documents ends, as the host sees it.
enum class Fim {
  impressa,     // returned, the documents sent to the printer
  visualizada,  // returned, the documents shown in the preview only (a form that always previews)
};

struct Contrato {
  std::string exportacao;
  std::string nomeRotina;
  Rotina rotina;
  std::vector<double> chaves;  // demo documents not yet printed
  Fim fim;
  bool confirmacao = false;  // asks the host's print confirmation and prints only when it is given
  bool comita = false;       // commits what it writes by itself
  std::string demo;          // returns: the demo file of the returns' fixture
  std::vector<SetupChoice> setup = {};
  const char* preparo = nullptr;  // a statement on the demo data before the run
};

// The Lusvar forms number and mark an invoice only under controla_formulario 0 (the demo holds 1).
constexpr const char* kNumeraAvulsas = "UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0";

std::vector<std::string> palavras(const std::string& texto, char separador) {
  std::vector<std::string> out;
  std::string atual;
  for (char ch : texto + separador) {
    if (ch != separador) {
      atual += ch;
    } else if (!atual.empty()) {
      out.push_back(atual);
      atual.clear();
    }
  }
  return out;
}

// A contract line of the export table (shell/exports.table): its keys, its ending and its flags. A flag the test
// does not know fails the test, so that a line never says more than is checked.
Contrato contrato(const char* nome, const char* rotina, Rotina f, const char* chaves, const char* fim,
                  const char* flags) {
  Contrato k{.exportacao = nome, .nomeRotina = rotina, .rotina = f, .chaves = {},
             .fim = std::string(fim) == "previewed" ? Fim::visualizada : Fim::impressa, .demo = {}};
  for (const std::string& chave : palavras(chaves, ',')) k.chaves.push_back(std::stod(chave));
  for (const std::string& flag : palavras(flags, ' ')) {
    if (flag == "confirms")
      k.confirmacao = true;
    else if (flag == "commits")
      k.comita = true;
    else if (flag.rfind("demo=", 0) == 0)
      k.demo = flag.substr(5);
    else if (flag == "setup=print")
      k.setup = {SetupChoice::Print};
    else if (flag == "prepare=numbering")
      k.preparo = kNumeraAvulsas;
    else
      ADD_FAILURE() << nome << ": unknown contract flag " << flag;
  }
  return k;
}

const std::vector<Contrato>& contratos() {
  static const std::vector<Contrato> linhas = {
// The certificate window's exports have contract lines of their own (printing/certificates).
#define VORNA_CONTRACT(name, shape, routine, keys, ending, flags) VORNA_CONTRACT_##shape(name, routine, keys, ending, flags)
#define VORNA_CONTRACT_owner_printer(name, routine, keys, ending, flags) \
  contrato(#name, #routine, &routine, keys, #ending, flags),
#define VORNA_CONTRACT_window(name, routine, keys, ending, flags)
#include "vorna/vorna_export_table_contracts.inc"
#undef VORNA_CONTRACT_window
#undef VORNA_CONTRACT_owner_printer
#undef VORNA_CONTRACT
  };
  return linhas;
}

// The contract lines of the exports whose owner is `janela` in the generated list.
std::vector<Contrato> contratosDoDono(const char* janela) {
  std::vector<Contrato> out;
  for (const Contrato& k : contratos()) {
    const LinhaGerada* l = linhaGerada(k.exportacao);
    if (l && l->janela == janela) out.push_back(k);
  }
  return out;
}

// Standalone invoices: the whole demo database, the plain owner and the published standalone-invoice window.
const std::vector<Contrato>& avulsas() {
  static const std::vector<Contrato> linhas = contratosDoDono("void");
  return linhas;
}

// Returns: the returns' fixture with the row's demo file, the host's returns window as the owner.
const std::vector<Contrato>& devolucoes() {
  static const std::vector<Contrato> linhas = contratosDoDono("TF_Devolucao_Nota_Saida");
  return linhas;
}

// ---- one run of a routine as the host makes it ----------------------------------------------------------------

struct Chamada {
  Rotina rotina = nullptr;
  std::vector<double> chaves = {};
  int chave = 0;                       // the key of VORNA.CLAUSULA_IN they are listed under
  std::vector<bool> confirmacoes = {};  // the print dialog's answers (none: yes)
  std::vector<SetupChoice> setup = {};
  bool reverte = false;  // the host rolls back after the call instead of committing
  double corrente = 0;   // returns: the return the window stands on (0: the first key)
  bool gradeFechada = false;
  const char* preparo = nullptr;
};

struct Execucao {
  RunEnd fim = RunEnd::returned;
  std::string erro;
  std::vector<std::string> mensagens;
  std::vector<RecordingDialogs::Call> dialogos;
  std::vector<ClosedReport> relatorios;
  std::size_t enviados = 0;               // streams the printer received
  std::vector<std::string> bancosNaRun;   // the database of each query the owner held when a document went out
  std::vector<std::string> bancosDoDono;  // the database of each query the run left with the owner
  int outrosDoDono = 0;                   // other components the run left with the owner
  int sobrasForaDoDono = 0;               // components the library's own objects gained, the owner freed
  std::string estadoAntes;                // the documents' SITUACAO before the run, in key order
  std::string estado;                     // and after it

  bool perguntouImpressao() const {
    return std::any_of(dialogos.begin(), dialogos.end(),
                       [](const RecordingDialogs::Call& c) { return c.kind == RecordingDialogs::Kind::PrintDialog; });
  }
  bool imprimiu() const { return enviados > 0; }  // a non-empty stream reached the printer
  bool visualizou() const {
    return std::any_of(relatorios.begin(), relatorios.end(), [](const ClosedReport& r) {
      return r.outcome == ReportOutcome::Previewed || r.outcome == ReportOutcome::PreviewedAndPrinted;
    });
  }
};

std::string lista(const std::vector<double>& chaves) {
  std::string out;
  for (double k : chaves) out += (out.empty() ? "" : ", ") + FloatToText(k);
  return out;
}

// What the library's long-lived objects own: a query left there would outlive the owner.
int componentesDaBiblioteca() {
  return Application().ComponentCount() + (DataModule_Library ? DataModule_Library->ComponentCount() : 0);
}

// Looks at the owner's queries whenever a document reaches the printer or the preview, and passes it on.
class Espia : public PrinterSink, public PreviewTarget {
 public:
  void liga(TRDprint& rd) {
    sink_ = rd.Sink;
    preview_ = rd.Preview;
    rd.Sink = this;
    rd.Preview = this;
  }
  std::string describe() const override { return sink_->describe(); }
  void send(std::string_view bytes) override {
    olha();
    sink_->send(bytes);
  }
  bool show(const PageModel& m, int sheet) override {
    olha();
    return preview_->show(m, sheet);
  }
  const TComponent* dono = nullptr;
  std::vector<std::string> bancos;  // the database of each query the owner held at those moments

 private:
  void olha() {
    if (!dono) return;
    for (int i = 0; i < dono->ComponentCount(); ++i)
      if (auto* q = dynamic_cast<const TQuery*>(dono->Components(i))) bancos.push_back(q->DatabaseName());
  }
  PrinterSink* sink_ = nullptr;
  PreviewTarget* preview_ = nullptr;
};

// The queries and the other components an owner holds.
void inventaria(const TComponent& dono, const std::set<const TComponent*>& antes, Execucao& e) {
  for (int i = 0; i < dono.ComponentCount(); ++i) {
    const TComponent* c = dono.Components(i);
    if (antes.count(c)) continue;
    if (auto* q = dynamic_cast<const TQuery*>(c))
      e.bancosDoDono.push_back(q->DatabaseName());
    else
      ++e.outrosDoDono;
  }
}

std::set<const TComponent*> componentes(const TComponent& dono) {
  std::set<const TComponent*> out;
  for (int i = 0; i < dono.ComponentCount(); ++i) out.insert(dono.Components(i));
  return out;
}

// The printer text files of the form that writes one go to a directory of the test's own, never to the source tree.
struct DiretorioDeTexto {
  DiretorioDeTexto() : dir(std::filesystem::temp_directory_path() / ("vorna-contrato-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir);
    setenv(kSettingDiretorioNotaTexto, dir.c_str(), 1);
  }
  ~DiretorioDeTexto() {
    unsetenv(kSettingDiretorioNotaTexto);
    std::error_code ignorado;
    std::filesystem::remove_all(dir, ignorado);
  }
  std::filesystem::path dir;
};

// The databases of a test's runs. Building one takes long, so runs share one while their documents were not touched
// by an earlier run on it; a run on documents already used gets the demo data afresh. One is alive at a time: the
// library's Database1 is attached to the latest.
class Bancos {
 public:
  // isolada: the run changes the demo data beyond its documents, so it gets a database of its own.
  testing::StandaloneDatabase& avulsas(const std::vector<double>& chaves, bool isolada = false) {
    if (!avulsas_ || usou(chaves) || isolada || isolada_) {
      isolada_ = isolada;
      devolucoes_.reset();
      avulsas_.reset();
      usadas_.clear();
      avulsas_ = std::make_unique<testing::StandaloneDatabase>();
    }
    usadas_.insert(chaves.begin(), chaves.end());
    return *avulsas_;
  }
  testing::BancoDevolucoes& devolucoes(const std::string& demo, const std::vector<double>& chaves) {
    if (!devolucoes_ || demo != demo_ || usou(chaves)) {
      avulsas_.reset();
      devolucoes_.reset();
      usadas_.clear();
      devolucoes_ = std::make_unique<testing::BancoDevolucoes>(demo.c_str());
      demo_ = demo;
    }
    usadas_.insert(chaves.begin(), chaves.end());
    return *devolucoes_;
  }

 private:
  bool usou(const std::vector<double>& chaves) const {
    return std::any_of(chaves.begin(), chaves.end(), [&](double k) { return usadas_.count(k) > 0; });
  }
  std::unique_ptr<testing::StandaloneDatabase> avulsas_;
  std::unique_ptr<testing::BancoDevolucoes> devolucoes_;
  std::string demo_;
  std::set<double> usadas_;
  bool isolada_ = false;
};

// Runs a standalone-invoice routine on the whole demo database, as vorna-host calls its export.
Execucao executaAvulsa(Bancos& bancos, const Chamada& c) {
  static DiretorioDeTexto diretorio;
  testing::StandaloneDatabase& db = bancos.avulsas(c.chaves, c.preparo != nullptr);
  if (c.preparo) db.exec(c.preparo);
  db.keys({}, 0);
  db.keys(c.chaves, c.chave);
  const int antesDaBiblioteca = componentesDaBiblioteca();
  const std::string sqlEstado = "SELECT SITUACAO FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (" +
                                lista(c.chaves) + ") ORDER BY SEQUENCIAL_NOTA_SAIDA";
  Execucao e;
  e.estadoAntes = db.values(sqlEstado);
  {
    testing::Impressora impressora(false, c.setup);
    for (bool b : c.confirmacoes) impressora.dialogs.printDialogAnswers.push_back(b);
    host::DesenhoImpressoraNota(*impressora.printer);
    TRDprint& printer = *impressora.printer;
    Espia espia;
    espia.liga(printer);
    auto dono = std::make_unique<TComponent>();
    espia.dono = dono.get();
    TF_Nota_Avulsa& janela = host::buildNotaAvulsa(*dono, *db.connection, {0, &impressora.dialogs});
    const std::set<const TComponent*> antes = componentes(*dono);
    {
      host::PublishedWindow publicada(kJanelaNotaAvulsa, &janela);
      testing::RunResult r = db.RunHarness::run(
          [&] {
            c.rotina(dono.get(), &printer);
            if (c.reverte) db.connection->rollback();
          },
          printer, impressora.dialogs);
      e.fim = r.end;
      e.erro = r.error;
      e.mensagens = r.messages;
      e.relatorios = r.reports;
    }
    e.dialogos = impressora.dialogs.calls;
    e.enviados = static_cast<std::size_t>(std::count_if(impressora.sink.streams.begin(), impressora.sink.streams.end(),
                                                        [](const std::string& s) { return !s.empty(); }));
    e.bancosNaRun = espia.bancos;
    inventaria(*dono, antes, e);
    dono.reset();
  }
  e.sobrasForaDoDono = componentesDaBiblioteca() - antesDaBiblioteca;
  e.estado = db.values(sqlEstado);
  return e;
}

// Runs a return routine with the returns' fixture and the host's returns window as the owner.
Execucao executaDevolucao(Bancos& bancos, const char* demo, const Chamada& c) {
  testing::BancoDevolucoes& banco = bancos.devolucoes(demo, c.chaves);
  if (c.preparo) banco.executa(c.preparo);
  banco.keys({}, 0);
  banco.keys(c.chaves, c.chave);
  const int antesDaBiblioteca = componentesDaBiblioteca();
  auto estado = [&] {
    std::string out;
    for (double k : c.chaves)
      out += (out.empty() ? "" : " ") +
             banco.value("SELECT SITUACAO FROM VORNA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = " +
                         FloatToText(k));
    return out;
  };
  Execucao e;
  e.estadoAntes = estado();
  testing::Opcoes o;
  o.corrente = c.corrente;
  o.setup = c.setup;
  o.printDialog = c.confirmacoes;
  o.reverte = c.reverte;
  o.gradeFechada = c.gradeFechada;
  o.chavesGravadas = true;
  o.aoFim = [&](TF_Devolucao_Nota_Saida& janela) { inventaria(janela, {}, e); };
  if (!c.corrente && c.chaves.empty()) o.corrente = 29001;
  Espia espia;
  o.aoComecar = [&](TRDprint& rd) { espia.liga(rd); };
  testing::ResultadoRun r = banco.roda(
      [&](TComponent* dono, TRDprint* rd) {
        espia.dono = dono;
        c.rotina(dono, rd);
      },
      c.chaves, o);
  e.bancosNaRun = espia.bancos;
  e.fim = r.end;
  e.erro = r.error;
  e.mensagens = r.messages;
  e.dialogos = r.chamadas;
  e.relatorios = r.reports;
  e.enviados = r.enviados;
  e.sobrasForaDoDono = componentesDaBiblioteca() - antesDaBiblioteca;
  e.estado = estado();
  return e;
}

Execucao executa(Bancos& bancos, Familia f, const Contrato& k, Chamada c) {
  c.rotina = k.rotina;
  c.chaves = k.chaves;
  if (c.setup.empty()) c.setup = k.setup;
  if (!c.preparo) c.preparo = k.preparo;
  return f == Familia::avulsa ? executaAvulsa(bancos, c) : executaDevolucao(bancos, k.demo.c_str(), c);
}

// The rows in the order of their databases, so that the runs of one demo file share it.
struct Grupo;
std::vector<Contrato> porBanco(const Grupo& g);

struct Grupo {
  Familia familia;
  const std::vector<Contrato>& (*linhas)();
  const char* janela;  // the owner's window type in the generated list
};
const Grupo kGrupos[] = {{Familia::avulsa, avulsas, "void"}, {Familia::devolucao, devolucoes, "TF_Devolucao_Nota_Saida"}};

std::vector<Contrato> porBanco(const Grupo& g) {
  std::vector<Contrato> out = g.linhas();
  std::stable_sort(out.begin(), out.end(), [](const Contrato& a, const Contrato& b) {
    return a.demo < b.demo;
  });
  return out;
}

// ---- the rows of the generated list ------------------------------------------------------------------------------

void esperaLinhasDaLista(const Grupo& g) {
  std::set<std::string> daTabela, daLista;
  for (const Contrato& k : g.linhas()) {
    SCOPED_TRACE(k.exportacao);
    daTabela.insert(k.exportacao);
    const LinhaGerada* l = linhaGerada(k.exportacao);
    ASSERT_NE(l, nullptr) << "not in the generated list";
    EXPECT_EQ(l->forma, "owner_printer");
    EXPECT_EQ(l->janela, g.janela);
    EXPECT_EQ(l->rotina, k.nomeRotina);
  }
  // No other export of the list takes this owner: the family's table is its whole set.
  for (const LinhaGerada& l : listaGerada())
    if (l.forma == "owner_printer" && l.janela == g.janela) daLista.insert(l.nome);
  EXPECT_EQ(daTabela, daLista);
}

// ---- the runs ---------------------------------------------------------------------------------------------------

bool mesmoNome(std::string a, std::string b) {
  auto baixa = [](std::string& s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  };
  baixa(a);
  baixa(b);
  return a == b;
}

void esperaImpressao(const Grupo& g) {
  Bancos bancos;
  for (const Contrato& k : porBanco(g)) {
    SCOPED_TRACE(k.exportacao);
    Execucao e = executa(bancos, g.familia, k, {});
    ASSERT_EQ(e.fim, RunEnd::returned) << e.erro;
    EXPECT_TRUE(e.mensagens.empty()) << ::testing::PrintToString(e.mensagens);
    if (k.fim == Fim::impressa)
      EXPECT_TRUE(e.imprimiu());
    else
      EXPECT_TRUE(e.visualizou() && !e.imprimiu());
    EXPECT_EQ(e.perguntouImpressao(), k.confirmacao);
    EXPECT_NE(e.estado, e.estadoAntes) << "the printed documents were not written back";
    EXPECT_FALSE(e.bancosNaRun.empty()) << "the owner held no query while the documents went out";
    for (const std::string& banco : e.bancosNaRun) EXPECT_TRUE(mesmoNome(banco, "Data_Base")) << banco;
    for (const std::string& banco : e.bancosDoDono) EXPECT_TRUE(mesmoNome(banco, "Data_Base")) << banco;
    EXPECT_EQ(e.outrosDoDono, 0);
    EXPECT_EQ(e.sobrasForaDoDono, 0);
  }
}

void esperaSoAChaveZero(const Grupo& g) {
  Bancos bancos;
  for (const Contrato& k : porBanco(g)) {
    SCOPED_TRACE(k.exportacao);
    Execucao e = executa(bancos, g.familia, k, {.chave = 1});
    EXPECT_NE(e.fim, RunEnd::failed) << e.erro;
    EXPECT_FALSE(e.imprimiu());
    EXPECT_FALSE(e.visualizou());
    EXPECT_EQ(e.estado, e.estadoAntes);
  }
}

void esperaCommitDaRotina(const Grupo& g) {
  Bancos bancos;
  for (const Contrato& k : porBanco(g)) {
    SCOPED_TRACE(k.exportacao);
    Execucao e = executa(bancos, g.familia, k, {.reverte = true});
    ASSERT_EQ(e.fim, RunEnd::returned) << e.erro;
    // On paper the run commits each document's write-back before its form leaves; a preview keeps only what the
    // routine commits itself.
    if (k.comita || k.fim == Fim::impressa)
      EXPECT_NE(e.estado, e.estadoAntes) << "nothing stayed after the host's rollback";
    else
      EXPECT_EQ(e.estado, e.estadoAntes) << "the routine committed";
  }
}

void esperaConfirmacaoRecusada(const Grupo& g) {
  Bancos bancos;
  for (const Contrato& k : porBanco(g)) {
    if (!k.confirmacao) continue;
    SCOPED_TRACE(k.exportacao);
    Execucao e = executa(bancos, g.familia, k, {.confirmacoes = std::vector<bool>(8, false)});
    EXPECT_NE(e.fim, RunEnd::failed) << e.erro;
    EXPECT_TRUE(e.perguntouImpressao());
    EXPECT_FALSE(e.imprimiu());
    EXPECT_FALSE(e.visualizou());
    EXPECT_EQ(e.estado, e.estadoAntes);
  }
}

// ---- refusals, dispatches and the missing return ------------------------------------------------------------------

// A case names its routine, as the trace of a failure shows it.
#define R(f) #f, f

constexpr const char* kMaisItens = "information: A nota possui mais itens que o permitido!";

// A document over its form's item-line limit: the message, then the silent abort; it is neither printed nor written.
struct Recusa {
  const char* nome;  // the routine's
  Rotina rotina;
  std::vector<double> chaves;
  const char* demo = nullptr;
};

void esperaRecusas(Familia f, const std::vector<Recusa>& casos) {
  Bancos bancos;
  for (const Recusa& c : casos) {
    SCOPED_TRACE(c.nome);
    Execucao e = f == Familia::avulsa ? executaAvulsa(bancos, {.rotina = c.rotina, .chaves = c.chaves})
                                      : executaDevolucao(bancos, c.demo, {.rotina = c.rotina, .chaves = c.chaves});
    EXPECT_EQ(e.fim, RunEnd::aborted) << e.erro;
    EXPECT_EQ(e.mensagens, std::vector<std::string>{kMaisItens});
    EXPECT_FALSE(e.imprimiu());
    EXPECT_EQ(e.estado, e.estadoAntes);
  }
}

// A company handed to another form: the run prints what that form's routine prints for the same documents and
// leaves the database as it leaves it, then ends as the dispatching routine ends.
struct Despacho {
  const char* nome;  // the routine's
  Rotina rotina;
  std::vector<double> chaves;
  Rotina destino;
  RunEnd fim;
  const char* demo = nullptr;
};

// The placement lists, with the workstation's clock time (hh:mm:ss, which some forms print) masked.
std::vector<std::string> paginas(const Execucao& e) {
  static const std::regex hora("\\b[0-2][0-9]:[0-5][0-9]:[0-5][0-9]\\b");
  std::vector<std::string> out;
  for (const ClosedReport& r : e.relatorios) out.push_back(std::regex_replace(placementList(r.model), hora, "hh:mm:ss"));
  return out;
}

void esperaDespachos(Familia f, const std::vector<Despacho>& casos) {
  // The target forms' runs first, on databases of their own; then the dispatching runs on fresh ones.
  std::vector<Execucao> destinos;
  {
    Bancos bancos;
    for (const Despacho& c : casos)
      destinos.push_back(f == Familia::avulsa ? executaAvulsa(bancos, {.rotina = c.destino, .chaves = c.chaves})
                                              : executaDevolucao(bancos, c.demo, {.rotina = c.destino, .chaves = c.chaves}));
  }
  Bancos bancos;
  for (std::size_t i = 0; i < casos.size(); ++i) {
    const Despacho& c = casos[i];
    SCOPED_TRACE(std::string(c.nome) + " " + lista(c.chaves));
    const Execucao& destino = destinos[i];
    ASSERT_NE(destino.fim, RunEnd::failed) << destino.erro;
    ASSERT_TRUE(destino.imprimiu() || destino.visualizou() || !destino.mensagens.empty());
    const Execucao e = f == Familia::avulsa
                           ? executaAvulsa(bancos, {.rotina = c.rotina, .chaves = c.chaves})
                           : executaDevolucao(bancos, c.demo, {.rotina = c.rotina, .chaves = c.chaves});
    EXPECT_EQ(e.fim, c.fim) << e.erro;
    EXPECT_EQ(e.mensagens, destino.mensagens);
    EXPECT_EQ(paginas(e), paginas(destino));
    EXPECT_EQ(e.enviados, destino.enviados);
    EXPECT_EQ(e.estado, destino.estado);
  }
}

TEST(contratoAvulsas, AnInvoiceOverItsFormsLimitIsRefusedAndTheRunStopsSilently) {
  esperaRecusas(Familia::avulsa, {
      {R(ImpressaoNotaAvulsaTolvern), {27012}},
      {R(ImpressaoNotaAvulsaYeltar), {40807}},
      {R(ImpressaoNotaAvulsaIstrane), {40812}},
      {R(ImpressaoNotaAvulsaSarvik), {40812}},
      {R(ImpressaoNotaAvulsaQuessen), {42006}},
      {R(ImpressaoNotaAvulsaBrenvale), {40606}},
      {R(ImpressaoNotaAvulsaBrenvaleMarvix), {40604}},
      {R(ImpressaoNotaAvulsaBrenvaleLomber), {40606}},
  });
}

TEST(contratoDevolucoes, AReturnOverItsFormsLimitIsRefusedAndTheRunStopsSilently) {
  const char* nevrak = "host/demo/returns_brenvale_nevrak_kelvro.sql";
  esperaRecusas(Familia::devolucao, {
      {R(ImpressaoNotaDevolucaoTolvern), {44423}, "host/demo/returns_orvante_tolvern.sql"},
      {R(ImpressaoNotaDevolucaoBrenvale), {43201}, nevrak},
      {R(ImpressaoNotaDevolucaoBrenvaleMarvix), {43201}, nevrak},
      {R(ImpressaoNotaDevolucaoBrenvaleLomber), {43201}, nevrak},
      {R(ImpressaoNotaDevolucaoIstrane), {43201}, nevrak},
      {R(ImpressaoNotaDevolucaoSarvik), {43201}, nevrak},
  });
}

TEST(contratoAvulsas, ACompanyIsHandedToItsFormAsThatFormsRoutinePrintsIt) {
  // Ordered so that the documents of each half are used once: the runs share two databases a side.
  esperaDespachos(Familia::avulsa, {
      {R(ImpressaoNotaAvulsaBrenvale), {7002}, ImpressaoNotaAvulsaBrenvaleMarvix, RunEnd::aborted},
      {R(ImpressaoNotaAvulsaBrenvale), {7003}, ImpressaoNotaAvulsaBrenvaleLomber, RunEnd::aborted},
      {R(ImpressaoNotaAvulsaBrenvaleContinuo), {40605}, ImpressaoNotaAvulsaBrenvaleLomber, RunEnd::aborted},
      {R(ImpressaoNotaAvulsaBrenvaleKelvro), {40604}, ImpressaoNotaAvulsaBrenvaleMarvix, RunEnd::aborted},
      {R(ImpressaoNotaAvulsaIstrane), {40801}, ImpressaoNotaAvulsaYeltar, RunEnd::aborted},
      {R(ImpressaoNotaAvulsaQuessen), {42007, 42008}, ImpressaoNotaAvulsaYeltar, RunEnd::aborted},
      {R(ImpressaoNotaAvulsaCastrel), {41421}, ImpressaoNotaAvulsaCastrelQuimica, RunEnd::aborted},
      {R(ImpressaoNotaAvulsaPelgar), {42411}, ImpressaoNotaAvulsaOpraxe, RunEnd::aborted},
      {R(ImpressaoNotaAvulsaPelgar), {42401}, ImpressaoNotaAvulsaPrevel, RunEnd::aborted},
      {R(ImpressaoNotaAvulsaSarvik), {40801}, ImpressaoNotaAvulsaYeltar, RunEnd::aborted},
      {R(ImpressaoNotaAvulsaBrenvaleNevrak), {7002}, ImpressaoNotaAvulsaBrenvaleMarvix, RunEnd::aborted},
      {R(ImpressaoNotaAvulsaBrenvaleNevrak), {40605}, ImpressaoNotaAvulsaBrenvaleLomber, RunEnd::aborted},
      {R(ImpressaoNotaAvulsaBrenvaleKelvro), {7003}, ImpressaoNotaAvulsaBrenvaleLomber, RunEnd::aborted},
      {R(ImpressaoNotaAvulsaBrenvaleContinuo), {40604}, ImpressaoNotaAvulsaBrenvaleMarvix, RunEnd::aborted},
  });
}

TEST(contratoDevolucoes, ACompanyIsHandedToItsFormAsThatFormsRoutinePrintsIt) {
  const char* brenvale = "host/demo/returns_brenvale_istrane_sarvik.sql";
  const char* nevrak = "host/demo/returns_brenvale_nevrak_kelvro.sql";
  const char* marvix = "host/demo/returns_brenvale_istrane_sarvik.sql";
  esperaDespachos(Familia::devolucao, {
      {R(ImpressaoNotaDevolucaoBrenvale), {43011}, ImpressaoNotaDevolucaoBrenvaleMarvix, RunEnd::aborted, brenvale},
      {R(ImpressaoNotaDevolucaoBrenvale), {43012}, ImpressaoNotaDevolucaoBrenvaleLomber, RunEnd::aborted, brenvale},
      {R(ImpressaoNotaDevolucaoBrenvaleContinuo), {29001}, ImpressaoNotaDevolucaoBrenvaleMarvix, RunEnd::returned, marvix},
      {R(ImpressaoNotaDevolucaoBrenvaleContinuo), {29003}, ImpressaoNotaDevolucaoBrenvaleLomber, RunEnd::returned, marvix},
      {R(ImpressaoNotaDevolucaoBrenvaleContinuo), {29006}, ImpressaoNotaDevolucaoBrenvaleLomber, RunEnd::returned, marvix},
      {R(ImpressaoNotaDevolucaoBrenvaleNevrak), {43209}, ImpressaoNotaDevolucaoBrenvaleMarvix, RunEnd::aborted, nevrak},
      {R(ImpressaoNotaDevolucaoBrenvaleNevrak), {43210}, ImpressaoNotaDevolucaoBrenvaleLomber, RunEnd::aborted, nevrak},
      {R(ImpressaoNotaDevolucaoBrenvaleKelvro), {43209}, ImpressaoNotaDevolucaoBrenvaleMarvix, RunEnd::aborted, nevrak},
      {R(ImpressaoNotaDevolucaoBrenvaleKelvro), {43210}, ImpressaoNotaDevolucaoBrenvaleLomber, RunEnd::aborted, nevrak},
      {R(ImpressaoNotaDevolucaoCastrel), {43606}, ImpressaoNotaDevolucaoCastrelQuimica, RunEnd::aborted, "host/demo/returns_castrel.sql"},
  });
}

// The dispatching return forms look the company up through the current return of the host's window; with no
// current return they warn and print nothing.
TEST(contratoDevolucoes, WithoutACurrentReturnTheDispatchingFormsWarnAndPrintNothing) {
  struct Caso {
    const char* nome;
    Rotina rotina;
    std::vector<double> chaves;
    const char* demo;
  };
  for (const Caso& c : {Caso{R(ImpressaoNotaDevolucaoBrenvaleContinuo),
                             {29006}, "host/demo/returns_brenvale_istrane_sarvik.sql"},
                        Caso{R(ImpressaoNotaDevolucaoBrenvaleNevrak),
                             {43201}, "host/demo/returns_brenvale_nevrak_kelvro.sql"},
                        Caso{R(ImpressaoNotaDevolucaoBrenvaleKelvro),
                             {43203}, "host/demo/returns_brenvale_nevrak_kelvro.sql"}}) {
    SCOPED_TRACE(c.nome);
    Bancos bancos;
    Execucao e = executaDevolucao(bancos, c.demo, {.rotina = c.rotina, .chaves = c.chaves, .gradeFechada = true});
    EXPECT_EQ(e.fim, RunEnd::returned) << e.erro;
    ASSERT_EQ(e.dialogos.size(), 1u);
    EXPECT_EQ(e.dialogos[0].kind, RecordingDialogs::Kind::SystemMessage);
    EXPECT_EQ(e.dialogos[0].text, "Nota Fiscal não encontrada para impressão.");
    EXPECT_FALSE(e.imprimiu());
    EXPECT_EQ(e.estado, e.estadoAntes);
  }
}

// Pelgar's return form prints only when the report's set-up dialog is confirmed: cancelled, it stops silently with
// nothing numbered.
TEST(contratoDevolucoes, PelgarsReturnFormStopsSilentlyWhenItsSetUpIsCancelled) {
  Bancos bancos;
  Execucao e = executaDevolucao(bancos, "host/demo/returns_pelgar.sql",
                                {.rotina = ImpressaoNotaDevolucaoPelgar, .chaves = {44202},
                                 .setup = {SetupChoice::Cancel}});
  EXPECT_EQ(e.fim, RunEnd::aborted) << e.erro;
  EXPECT_TRUE(e.mensagens.empty());
  EXPECT_FALSE(e.imprimiu());
  EXPECT_EQ(e.estado, e.estadoAntes);
}

TEST(contratoAvulsas, EachExportIsListedWithTheOwnerAndPrinterShapeAndNoOwnerWindow) { esperaLinhasDaLista(kGrupos[0]); }
TEST(contratoDevolucoes, EachExportIsListedWithTheOwnerAndPrinterShapeAndTheReturnsWindow) {
  esperaLinhasDaLista(kGrupos[1]);
}
TEST(contratoAvulsas, EachRoutinePrintsKeyZerosInvoicesWithQueriesOnDataBaseThatGoWithTheOwner) {
  esperaImpressao(kGrupos[0]);
}
TEST(contratoDevolucoes, EachRoutinePrintsKeyZerosReturnsWithQueriesOnDataBaseThatGoWithTheWindow) {
  esperaImpressao(kGrupos[1]);
}
TEST(contratoAvulsas, InvoicesListedUnderAnotherKeyAreNeitherPrintedNorWritten) { esperaSoAChaveZero(kGrupos[0]); }
TEST(contratoDevolucoes, ReturnsListedUnderAnotherKeyAreNeitherPrintedNorWritten) { esperaSoAChaveZero(kGrupos[1]); }
TEST(contratoAvulsas, WhatStaysAfterTheHostRollsBackIsWhatTheRoutineCommitted) { esperaCommitDaRotina(kGrupos[0]); }
TEST(contratoDevolucoes, WhatStaysAfterTheHostRollsBackIsWhatTheRoutineCommitted) { esperaCommitDaRotina(kGrupos[1]); }
TEST(contratoAvulsas, ARefusedPrintConfirmationPrintsAndWritesNothing) { esperaConfirmacaoRecusada(kGrupos[0]); }
TEST(contratoDevolucoes, ARefusedPrintConfirmationPrintsAndWritesNothing) { esperaConfirmacaoRecusada(kGrupos[1]); }

}  // namespace
}  // namespace vorna
