// The print run of the standalone-invoice layouts.
//
// A layout routine takes the host's owner component and report component and hands them, with its run's switches
// and its blocks, to ExecutaNotaAvulsa:
//   1. dispatch (engine::EmpresaDaSelecao, engine::DespachaPorEmpresa): the highest company of the selection, of any
//      origin, takes the route of the layout's table to a sister routine, which gets the run's own two arguments;
//      once it returned, this run stops silently. Before anything else of the run;
//   2. the host's print confirmation (before or after the invoice query, where the layout asks for it): a refusal
//      ends the run with nothing printed or written;
//   3. the invoice query, owned by the owner, opened on its first row (no ORDER BY: the database's order);
//   4. the geometry, forced preview, Abrir and the set-up dialog (a cancel is the silent abort, nothing written);
//   5. per invoice: its number (stored, or from the sequence table when controla_formulario is 0 and the invoice is
//      not "I"), its items query, the layout's blocks, then the post-print block when it was not "I", then a new page
//      when another invoice follows: one report for the run;
//   6. Fechar after the last invoice. A report with nothing placed (no invoice selected) sends no blank form.
// Failure: any error, and the overflow stop, leaves the run; the invoices already written back are printed, the
// sheets of the invoice that stopped are dropped, the report is closed and the error reaches the host. The run opens
// no transaction: each post-print block commits its invoice (and so frees the sequence lock it followed).
//
// The host values (print confirmation, rural property) come from the host's standalone-invoice window, read when the
// run first asks and kept for the run.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "printing/common/standalone_queries.h"
#include "printing/engine/engine.h"

namespace vorna::standalone {

enum class Confirmacao : std::uint8_t { Nenhuma, AntesDaConsulta, DepoisDaConsulta };
enum class Numeracao : std::uint8_t { Armazenada, ControlaFormulario };

// The named queries a block reads through the document while it prints them.
inline constexpr const char* kParcelas = "Parcelas";
inline constexpr const char* kTextosGrupoIcms = "TextosGrupoIcms";
inline constexpr const char* kTabelaIcms = "TabelaIcms";
inline constexpr const char* kNcm = "Ncm";
// The host value of the window.
inline constexpr const char* kPropriedadeRural = "PropriedadeRural";

class DocumentoNotaAvulsa;

struct ExecucaoNotaAvulsa {
  engine::Geometria geometria{};
  const char* tag = nullptr;            // comment after the first keyword of every statement
  ConsultaNota consulta{};              // the layout's changes to the invoice query
  // Company code to sister routine; empty: the layout does not dispatch.
  std::span<const engine::DesvioEmpresa> desvios{};
  std::span<const char* const> consultaEmpresa = engine::kEmpresaDaSelecao;
  Confirmacao confirmacao = Confirmacao::Nenhuma;
  bool setup = true;
  bool preview = false;                 // OpcoesPreview.Preview set before Abrir
  Numeracao numeracao = Numeracao::Armazenada;
  // A number taken from the sequence passes this choice before the invoice bears it (a form whose box cannot show
  // some numbers passes them over); nullptr: the sequence's number as it is.
  double (*escolheNumero)(double numero) = nullptr;
  bool retornoEmPreview = true;         // the post-print block also runs in preview
  std::vector<std::string> (*sqlItens)(const char* tag) = SqlItens;  // the layout's items query
  // The items query is freed once the layout read its rows (DocumentoNotaAvulsa::LiberaItens), and by the run when
  // an error came first, instead of staying with the owner.
  bool liberaItens = false;
};

// What the blocks of a layout print for one invoice (header to stub).
using BlocosNotaAvulsa = std::function<void(DocumentoNotaAvulsa&)>;

void ExecutaNotaAvulsa(TComponent* dono, TRDprint* relatorio, const ExecucaoNotaAvulsa& execucao,
                       const BlocosNotaAvulsa& blocos);

// The document of a standalone-invoice run: the owner, the host's report, the invoice query and the current
// invoice's items and named queries.
class DocumentoNotaAvulsa : public engine::Documento {
 public:
  DocumentoNotaAvulsa(TComponent& dono, TRDprint& relatorio, const char* tag);
  ~DocumentoNotaAvulsa() override;

  TRDprint& RD() override { return rd_; }
  TQuery& Cabecalho() override;
  TQuery& Itens() override;
  TQuery& Consulta(std::string_view nome) override;
  Variant Janela(std::string_view nome) override;
  void DefineJanela(std::string_view nome, const Variant& valor) override;

  const char* Tag() const { return tag_; }

  // A query on "Data_Base" owned by the owner (it stays with the owner), with its SQL lines.
  TQuery& ConsultaDoDono(const std::vector<std::string>& linhas);
  // A named query of the current invoice, owned by the owner, bound to the invoice's key and opened; the layout's
  // blocks read it through Consulta(nome).
  TQuery& AbreConsulta(const char* nome, const std::vector<std::string>& linhas, const char* parametro);
  // The instalments: a query without owner, bound, opened, readable as Consulta(kParcelas) while `le` runs, and
  // freed afterwards (also on an error).
  void LeParcelas(const std::function<void(TQuery&)>& le);

  // Names a query of the run's own (the post-print block) for the steps that read it through Consulta.
  void RegistraConsulta(const char* nome, TQuery& consulta) { consultas_.emplace_back(nome, &consulta); }

  void AbreNotas(const ConsultaNota& consulta);
  // A layout's own invoice query (its SQL lines), owned by the owner, opened on its first row.
  void AbreNotas(const std::vector<std::string>& linhas);
  void AbreItens(const std::vector<std::string>& linhas);
  // Frees the items query now (Itens() then fails until the next AbreItens); with `sempre`, the run's end frees it
  // too, also after an error.
  void LiberaItens();
  void LiberaItensSempre() { liberaItens_ = true; }
  bool ConfirmaImpressao() override;

 private:
  TComponent& dono_;
  TRDprint& rd_;
  const char* tag_;
  TQuery* notas_ = nullptr;
  TQuery* itens_ = nullptr;
  std::vector<std::pair<std::string, TQuery*>> consultas_;  // the current invoice's named queries
  bool liberaItens_ = false;
  bool propriedadeLida_ = false;
  double propriedade_ = 0;
};

// The number the invoice bears: stored, or taken from the company's sequence under its lock (and passed through
// `escolhe` when given).
double NumeroNotaAvulsa(DocumentoNotaAvulsa& documento, Numeracao numeracao, double (*escolhe)(double) = nullptr);

}  // namespace vorna::standalone
