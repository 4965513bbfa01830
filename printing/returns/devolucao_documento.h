// The document of the return run: the names of its queries, the statements of a layout, and the document over the
// host's returns window.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "printing/engine/documento.h"
#include "vorna/devolucao_nota_saida.h"

namespace vorna::returns {

// Names of the run's queries (Documento::Consulta).
inline constexpr const char* kConsultaCabecalho = "Cabecalho";
inline constexpr const char* kConsultaPropriedade = "PropriedadeRural";
inline constexpr const char* kConsultaItens = "Itens";
inline constexpr const char* kConsultaReferencias = "Referencias";
inline constexpr const char* kConsultaAtualiza = "AtualizaDevolucao";  // a new query at every use
// The after-print block: a new query without owner at every use (ConsultasDevolucao::aposImpressao), freed by Libera
// or when the document goes, also after an error.
inline constexpr const char* kConsultaAposImpressao = "AposImpressao";

// The owner as the returns window, or an error that says what the routine got.
TF_Devolucao_Nota_Saida& JanelaDevolucao(TComponent* dono);

// The statements of a layout, by file (printing/returns/sql): the model's are the Marvix form's; a layout whose
// form differs names its own variants.
struct ConsultasDevolucao {
  const char* propriedade = "propriedade_rural_devolucao";  // the rural property (":propriedade")
  const char* cabecalho = "cabecalho_devolucao";  // one row per return listed under key 0 of VORNA.CLAUSULA_IN
  // The same with the property's address in place of the customer's, bound as the text parameters :endereco,
  // :bairro, :inscricao_produtor, :cidade, :cep and :uf (never spliced into the text).
  const char* cabecalhoPropriedade = "cabecalho_devolucao_propriedade";
  const char* itens = "itens_devolucao";              // product, text and discount rows (":ID_DEVOLUCAO_CLIENTE")
  const char* referencias = "referencias_devolucao";  // the outgoing invoices referred to (":ID_DEVOLUCAO_CLIENTE")
  // The status block (":nota", ":ID_DEVOLUCAO_CLIENTE", ":empresa"): the return becomes "I" with its number, the
  // company's sequence follows the number when that number is above it (never lower: the next self-numbering run
  // would issue numbers already printed), and the block commits.
  const char* atualiza = "atualiza_devolucao_impressa";
  // The main query's tag, after its first keyword, in both of its texts (engine::ComEtiqueta); nullptr: none.
  const char* tagCabecalho = nullptr;
  // The layout's tag after the first keyword of its item and references statements, and of its main query where
  // tagCabecalho gives none; nullptr: none. The property's statement and the status block never take it.
  const char* tag = nullptr;
  // NumeroSerie6: the company's highest series-6 "NF" number among its entry and outgoing invoices, plus one
  // (":codigo_empresa"; numero_nota NULL when it has none).
  const char* serie6 = "numero_serie6_devolucao";
  // AvancaSequenciaSemEscrita: the company's sequence moved up to a number the status block did not record (":nota",
  // ":empresa"), never lowered; the step commits it.
  const char* avanca = "avanca_sequencia_devolucao";
  // The after-print block of kConsultaAposImpressao; nullptr: the layout has none.
  const char* aposImpressao = nullptr;
};

struct Devolucao;

// The document of a return run: the owner's values and the run's queries.
// - Janela("PropriedadeRural"), Janela("DevolucaoCorrente") (the ID_DEVOLUCAO_CLIENTE of Q_Devolucao's current row);
//   no value can be written. ConfirmaImpressao(): the owner's PrintDialog1.
// - NovaConsulta(name, lines): a new query on "Data_Base" owned by the owner; Consulta(name) gives the latest of that
//   name, and Consulta(kConsultaAtualiza) a new one with the layout's status block at every call. ConsultaDaRun: one
//   query of that name for the whole run (the references, opened again for each return).
// - When the document goes, the latest query of each name the layout frees at its end is freed; the others stay
//   with the owner.
// - Without a report component it refuses before anything is opened.
class DocumentoDevolucao final : public engine::Documento {
 public:
  DocumentoDevolucao(TComponent* dono, TRDprint* rd, const Devolucao& layout);
  ~DocumentoDevolucao() override;
  DocumentoDevolucao(const DocumentoDevolucao&) = delete;
  DocumentoDevolucao& operator=(const DocumentoDevolucao&) = delete;

  TRDprint& RD() override { return rd_; }
  TQuery& Cabecalho() override { return Consulta(kConsultaCabecalho); }
  TQuery& Itens() override { return Consulta(kConsultaItens); }
  TQuery& Consulta(std::string_view nome) override;
  Variant Janela(std::string_view nome) override;
  void DefineJanela(std::string_view nome, const Variant& valor) override;

  TQuery& NovaConsulta(std::string_view nome, const std::vector<std::string>& linhas);
  // The one of that name, made at first use.
  TQuery& ConsultaDaRun(std::string_view nome, const std::vector<std::string>& linhas);
  // Frees the latest query of that name now (it leaves the owner); none of that name: nothing.
  void Libera(std::string_view nome);
  bool ConfirmaImpressao() override;

 private:
  TRDprint& rd_;  // checked before the owner
  TComponent& dono_;
  TF_Devolucao_Nota_Saida* janela_;  // nullptr: the owner only owns the queries (DonoDevolucao)
  const char* atualiza_;
  std::span<const char* const> libera_;
  std::map<std::string, TQuery*, std::less<>> consultas_;
  const char* aposImpressao_ = nullptr;
  std::unique_ptr<TQuery> semDono_;  // the latest kConsultaAposImpressao
};

}  // namespace vorna::returns
