/*
 * Holds the queries of one standalone-invoice run and hands them to the engine and the layouts by
 * role or by name. SelecionaNotas picks and edits the statements, opens the invoice query and
 * registers the post-print block. For each invoice, AbreItensDaNota opens the items, and the
 * layout's blocks then open and read named queries. Those openings take the key from the current
 * invoice row, so the invoice query must be open first. Queries made through ConsultaDoDono belong
 * to the owner, while those of LeConsulta live just for one callback.
 */
#include "printing/standalone/nota_avulsa.h"

#include <stdexcept>

#include "platform/port/abort.h"
#include "printing/common/janelas_do_host.h"
#include "printing/engine/leitura.h"
#include "printing/engine/sql.h"

namespace vorna::standalone {

namespace {

constexpr const char* kFonte = "a nota avulsa";

// Checks both pointers while dono_ is initialised. dono_ is declared before rd_, so a null report
// throws here before the constructor dereferences it.
TComponent& exige(TComponent* dono, TRDprint* relatorio) {
  if (!dono || !relatorio) throw std::invalid_argument("a impressão de notas avulsas precisa do dono e do relatório");
  return *dono;
}

}  // namespace

DocumentoNotaAvulsa::DocumentoNotaAvulsa(TComponent* dono, TRDprint* relatorio, const char* tag)
    : dono_(exige(dono, relatorio)), rd_(*relatorio), tag_(tag) {}

DocumentoNotaAvulsa::~DocumentoNotaAvulsa() {
  // The invoice query is the run's own; the other queries stay with the owner, closed.
  delete notas_;
  // With the flag set, an items query still held after an error is freed here. LiberaItens leaves
  // null behind, so a query it already freed is not deleted twice.
  if (liberaItens_)
    delete itens_;
  else if (itens_)
    itens_->Close();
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
  // The first entry of a name wins. AbreConsulta replaces an entry in place, but RegistraConsulta
  // and LeConsulta append without looking, so a name already listed would hide theirs.
  for (auto& [n, q] : consultas_)
    if (n == nome) return *q;
  engine::MembroInexistente(kFonte, "a consulta", nome);
}

Variant DocumentoNotaAvulsa::Janela(std::string_view nome) {
  if (nome != kPropriedadeRural) engine::MembroInexistente("TF_Nota_Avulsa", "o valor", nome);
  // A separate flag marks the value as read, since 0 can be a real answer as well as the initial
  // value.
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
  return AbreConsulta(nome, linhas, parametro, N("SEQUENCIAL_NOTA_SAIDA"));
}

TQuery& DocumentoNotaAvulsa::AbreConsulta(const char* nome, const std::vector<std::string>& linhas,
                                          const char* parametro, double valor) {
  TQuery& q = ConsultaDoDono(linhas);
  engine::Reabre(*this, q, nome, {}, {{parametro, Variant::fromDouble(valor)}});
  for (auto& [n, anterior] : consultas_)
    if (n == nome) {
      // The new query is already open here, so a failed opening leaves the earlier one registered.
      // The earlier one is closed but stays with the owner.
      anterior->Close();
      anterior = &q;
      return q;
    }
  consultas_.emplace_back(nome, &q);
  return q;
}

void DocumentoNotaAvulsa::LeParcelas(const std::function<void(TQuery&)>& le, const char* nome, const char* arquivo) {
  LeConsulta(nome, ComEtiqueta(engine::Sql(arquivo), tag_), "SEQUENCIAL_NOTA_SAIDA", le);
}

void DocumentoNotaAvulsa::LeConsulta(const char* nome, const std::vector<std::string>& linhas, const char* parametro,
                                     const std::function<void(TQuery&)>& le) {
  // freed right after it was read
  std::unique_ptr<TQuery> q = engine::ConsultaPropria(linhas);
  engine::Reabre(*this, *q, nome, {}, {{parametro, Variant::fromDouble(N("SEQUENCIAL_NOTA_SAIDA"))}});
  consultas_.emplace_back(nome, q.get());
  // Declared after the query, so the entry goes before the query is freed, also when the callback
  // throws. It removes the last entry, so the callback must not leave a newly named query in the
  // list.
  struct Retira {
    std::vector<std::pair<std::string, TQuery*>>& lista;
    ~Retira() { lista.pop_back(); }
  } retira{consultas_};
  le(*q);
}

void DocumentoNotaAvulsa::AbreNotas(const std::vector<std::string>& linhas, TQuery* valores) {
  TQuery& q = ConsultaDoDono(linhas);
  if (valores)
    for (int i = 0; i < valores->FieldCount(); ++i) {
      TField& campo = valores->Fields()[i];
      q.ParamByName(campo.FieldName()).AsString(campo.AsString());
    }
  // Stored before opening, so the destructor frees the query even if Open fails.
  notas_ = &q;
  q.Open();
  q.First();
}

void DocumentoNotaAvulsa::AbreItens(const std::vector<std::string>& linhas, const char* parametro) {
  // Closing does not free. The destructor's delete reaches just the last items query, so a layout
  // with liberaItens has to call LiberaItens for each invoice.
  if (itens_) itens_->Close();
  itens_ = &ConsultaDoDono(linhas);
  engine::Reabre(*this, *itens_, "Itens", {}, {{parametro, Variant::fromDouble(N("SEQUENCIAL_NOTA_SAIDA"))}});
}

void DocumentoNotaAvulsa::LiberaItens() {
  delete itens_;
  itens_ = nullptr;
}

void SelecionaNotas(DocumentoNotaAvulsa& doc, const NotaAvulsa& nota) {
  if (nota.liberaItens) doc.LiberaItensSempre();
  std::vector<std::string> notas = engine::Sql(nota.notas);
  TQuery* valores = nullptr;
  if (nota.previa) {
    TQuery& previa = doc.ConsultaDoDono(engine::Sql(nota.previa));
    engine::Reabre(doc, previa, nota.previa, {},
                   {{nota.parametroPrevia, Variant::fromDouble(doc.Janela(nota.valorJanela).toDouble())}});
    // The preliminary query stays open because AbreNotas reads its current row for the parameters.
    // Without a row, the plain invoice statement runs with no values bound.
    if (!previa.IsEmpty()) {
      notas = engine::Sql(nota.notasComPrevia);
      valores = &previa;
    }
  }
  // The edits apply to whichever statement was chosen above, so notasComPrevia must also contain
  // the alias and column they look for.
  if (nota.aliasSubstituicao) notas = ComAliasSubstituicao(std::move(notas), nota.aliasSubstituicao);
  if (nota.colunaApos) notas = ComColunaApos(std::move(notas), nota.colunaApos, nota.coluna);
  if (nota.acrescimo) notas = ComAcrescimo(std::move(notas), *nota.acrescimo);
  // The setting is consulted just when the layout names an alternative block; otherwise `atualiza`
  // is used.
  const bool foraDaSequencia = nota.atualizaForaDaSequencia && !engine::ControlaFormularioPelaSequencia();
  std::vector<std::string> atualiza = engine::Sql(foraDaSequencia ? nota.atualizaForaDaSequencia : nota.atualiza);
  if (nota.etiquetaNaSelecao) {
    notas = ComEtiqueta(std::move(notas), nota.tag);
    if (!nota.blocoSemEtiqueta) atualiza = ComEtiqueta(std::move(atualiza), nota.tag);
  }
  doc.AbreNotas(notas, valores);
  // The block is created and named but not opened here; the run finds it through Consulta under
  // consultaAtualiza.
  doc.RegistraConsulta(nota.consultaAtualiza, doc.ConsultaDoDono(atualiza));
}

void AbreItensDaNota(DocumentoNotaAvulsa& doc, const NotaAvulsa& nota) {
  doc.AbreItens(ComEtiqueta(engine::Sql(nota.itens), nota.tag), nota.parametroItens);
}

// Also puts the number in the run's working data, so it has to precede the blocks that print it. A
// row with NOTA_SAIDA 9101 sets Numero to 9101.
double NumeroArmazenadoDaNota(DocumentoNotaAvulsa& doc) {
  const double numero = doc.N("NOTA_SAIDA");
  doc.Trabalho().Numero = numero;
  return numero;
}

// The arguments go unused; they are there to match the two-argument signature DesvioNotaAvulsa
// needs.
double EmpresaDaSelecaoAvulsa(TComponent*, TRDprint*) {
  return engine::EmpresaDaSelecao(engine::Sql(kSqlEmpresaDaSelecao));
}

}  // namespace vorna::standalone
