/*
 * Runs one print job over the selected standalone invoices and keeps the queries it needs.
 * ExecutaNotaAvulsa settles dispatch, confirmation and geometry, then hands the engine two steps,
 * one that prints an invoice and one that writes it back. Both steps share a single
 * DocumentoNotaAvulsa, whose items and named queries are replaced as the run moves from invoice to
 * invoice. AbreNotas has to come first, because Cabecalho fails until the invoice query exists and
 * the other queries are bound to the current invoice's key.
 */
#include "printing/common/standalone_run.h"

#include <stdexcept>

#include "platform/ui/abort.h"
#include "printing/common/host_windows.h"
#include "shell/database_helpers.h"

namespace vorna::standalone {

namespace {

constexpr const char* kFonte = "a nota avulsa";
constexpr const char* kAtualizaAposImpressao = "AtualizaAposImpressao";

void bindNumero(TQuery& q, const char* parametro, double valor) { q.ParamByName(parametro).AsFloat(valor); }

// controla_formulario 0 (a NULL or a missing row is not 0) numbers the invoices from the sequence table.
bool numeraPelaSequencia() {
  const Variant v = ConfigValue("controla_formulario");
  return !v.isNull() && v.toDouble() == 0;
}

}  // namespace

DocumentoNotaAvulsa::DocumentoNotaAvulsa(TComponent& dono, TRDprint& relatorio, const char* tag)
    : dono_(dono), rd_(relatorio), tag_(tag) {}

DocumentoNotaAvulsa::~DocumentoNotaAvulsa() {
  // The invoice query is the run's own; the other queries stay with the owner, closed.
  delete notas_;
  // LiberaItens leaves a null pointer, so this delete does nothing when the layout has already
  // freed the items.
  if (liberaItens_)
    delete itens_;
  else if (itens_)
    itens_->Close();
  // The list also holds the post-print query, which is closed here with the rest. The instalments
  // are never in it by now, since LeParcelas takes its entry out before freeing its query.
  for (auto& [nome, q] : consultas_) q->Close();
}

TQuery& DocumentoNotaAvulsa::Cabecalho() {
  if (!notas_) engine::MembroInexistente(kFonte, "a consulta", "das notas");
  return *notas_;
}

TQuery& DocumentoNotaAvulsa::Itens() {
  if (!itens_) engine::MembroInexistente(kFonte, "a consulta", "dos itens");
  return *itens_;
}

TQuery& DocumentoNotaAvulsa::Consulta(std::string_view nome) {
  for (auto& [n, q] : consultas_)
    if (n == nome) return *q;
  engine::MembroInexistente(kFonte, "a consulta", nome);
}

Variant DocumentoNotaAvulsa::Janela(std::string_view nome) {
  if (nome != kPropriedadeRural) engine::MembroInexistente("TF_Nota_Avulsa", "o valor", nome);
  // The flag tells whether the window was read; the value cannot, since 0 is also its initial
  // state.
  if (!propriedadeLida_) {
    propriedade_ = PropriedadeRuralNotaAvulsa();
    propriedadeLida_ = true;
  }
  return Variant::fromDouble(propriedade_);
}

void DocumentoNotaAvulsa::DefineJanela(std::string_view nome, const Variant&) {
  engine::MembroInexistente("TF_Nota_Avulsa", "o valor gravável", nome);
}

bool DocumentoNotaAvulsa::ConfirmaImpressao() { return ConfirmaImpressaoNotaAvulsa(); }

TQuery& DocumentoNotaAvulsa::ConsultaDoDono(const std::vector<std::string>& linhas) {
  return engine::ConsultaDoDono(dono_, linhas);
}

TQuery& DocumentoNotaAvulsa::AbreConsulta(const char* nome, const std::vector<std::string>& linhas,
                                          const char* parametro) {
  TQuery& q = ConsultaDoDono(linhas);
  bindNumero(q, parametro, N("SEQUENCIAL_NOTA_SAIDA"));
  q.Open();
  // A name keeps a single entry: for the next invoice the new query takes the slot and the
  // previous one is closed but stays with the owner. Without the replacement, Consulta would go on
  // finding the first invoice's query.
  for (auto& [n, anterior] : consultas_)
    if (n == nome) {
      anterior->Close();
      anterior = &q;
      return q;
    }
  consultas_.emplace_back(nome, &q);
  return q;
}

void DocumentoNotaAvulsa::LeParcelas(const std::function<void(TQuery&)>& le) {
  std::unique_ptr<TQuery> parcelas = engine::ConsultaPropria(SqlParcelas(tag_));  // freed right after it was read
  bindNumero(*parcelas, "SEQUENCIAL_NOTA_SAIDA", N("SEQUENCIAL_NOTA_SAIDA"));
  parcelas->Open();
  consultas_.emplace_back(kParcelas, parcelas.get());
  // Declared after `parcelas`, so it is destroyed first, and the entry is gone before the query it
  // points to is freed, also when `le` throws. It removes the last entry, so `le` must not add a
  // named query.
  struct Retira {
    std::vector<std::pair<std::string, TQuery*>>& lista;
    ~Retira() { lista.pop_back(); }
  } retira{consultas_};
  le(*parcelas);
}

void DocumentoNotaAvulsa::AbreNotas(const ConsultaNota& consulta) { AbreNotas(SqlNotasAvulsas(consulta, tag_)); }

void DocumentoNotaAvulsa::AbreNotas(const std::vector<std::string>& linhas) {
  TQuery& q = ConsultaDoDono(linhas);
  // Set before Open, so that the destructor frees the query even when opening it fails.
  notas_ = &q;
  q.Open();
  q.First();
}

void DocumentoNotaAvulsa::AbreItens(const std::vector<std::string>& linhas) {
  if (itens_) itens_->Close();
  itens_ = &ConsultaDoDono(linhas);
  bindNumero(*itens_, "SEQ_NOTA", N("SEQUENCIAL_NOTA_SAIDA"));
  itens_->Open();
}

void DocumentoNotaAvulsa::LiberaItens() {
  delete itens_;
  itens_ = nullptr;
}

double NumeroNotaAvulsa(DocumentoNotaAvulsa& doc, Numeracao numeracao, double (*escolhe)(double)) {
  double numero = doc.N("NOTA_SAIDA");
  // The configuration is read only for an invoice not yet "I"; a reprint keeps its stored number
  // and takes none from the sequence. If 4100 is reserved and `escolhe` returns 4102, the invoice
  // bears 4102.
  if (numeracao == Numeracao::ControlaFormulario && doc.S("SITUACAO") != "I" && numeraPelaSequencia()) {
    numero = engine::ReservaNumeroNota(doc.N("CODIGO_EMPRESA"));
    if (escolhe != nullptr) numero = escolhe(numero);
  }
  doc.Trabalho().Numero = numero;
  return numero;
}

void ExecutaNotaAvulsa(TComponent* dono, TRDprint* relatorio, const ExecucaoNotaAvulsa& e,
                       const BlocosNotaAvulsa& blocos) {
  if (!dono || !relatorio) throw std::invalid_argument("a impressão de notas avulsas precisa do dono e do relatório");
  // Called before the document exists, so a dispatched run leaves no query of its own behind.
  if (!e.desvios.empty())
    engine::DespachaPorEmpresa(engine::EmpresaDaSelecao(e.consultaEmpresa), e.desvios, dono, relatorio);
  DocumentoNotaAvulsa doc(*dono, *relatorio, e.tag);
  if (e.liberaItens) doc.LiberaItensSempre();
  if (e.confirmacao == Confirmacao::AntesDaConsulta && !doc.ConfirmaImpressao()) return;
  doc.AbreNotas(e.consulta);
  // Returning here destroys `doc`, which frees the invoice query just opened.
  if (e.confirmacao == Confirmacao::DepoisDaConsulta && !doc.ConfirmaImpressao()) return;
  engine::AplicaGeometria(*relatorio, e.geometria);
  // Only ever switched on: without e.preview the host's own setting stands.
  if (e.preview) relatorio->OpcoesPreview.Preview = true;

  // Follows the layout's switch alone, not controla_formulario, so the numbering block is also
  // used for an invoice that kept its stored number.
  const bool numera = e.numeracao == Numeracao::ControlaFormulario;
  TQuery& atualiza = doc.ConsultaDoDono(SqlAtualizaAposImpressao(numera, e.tag));
  static constexpr engine::Parametro kParametros[] = {
      {"sequencial_nota_saida", engine::Cab("SEQUENCIAL_NOTA_SAIDA")},
      {"nota", engine::Numero()},
      {"empresa", engine::Cab("CODIGO_EMPRESA")},
  };
  const engine::EscritaRetorno escrita{.bloco = {.consulta = kAtualizaAposImpressao, .parametros = kParametros},
                                       .emPreview = e.retornoEmPreview};
  doc.RegistraConsulta(kAtualizaAposImpressao, atualiza);
  engine::PassosDocumento passos;
  passos.imprime = [&](engine::Documento&) {
    // The number is settled and the items are opened before the blocks run, because the blocks
    // read both from the document.
    NumeroNotaAvulsa(doc, e.numeracao, e.escolheNumero);
    doc.AbreItens(e.sqlItens(e.tag));
    blocos(doc);
  };
  passos.escreve = [&](engine::Documento&, bool preview) {
    engine::EscreveRetorno(doc, escrita, preview);
  };
  // The model sets nothing of the component beyond its geometry: the print button stays as the host left it.
  engine::ParaCadaDocumento(
      doc, {.posse = engine::PosseRelatorio::UmParaARun, .setup = e.setup, .botaoImprimir = false}, passos);
}

}  // namespace vorna::standalone
