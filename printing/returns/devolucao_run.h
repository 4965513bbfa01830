// The return print run: the family's preset run (kRunDevolucao) and its hooks, on the engine's one run.
//
// The owner a return export receives is the host's returns window (TF_Devolucao_Nota_Saida). A layout is a
// `LayoutDevolucao` (geometry and the family's data: statements, maps, body, references, stub); its routine builds
// the `DocumentoDevolucao` and runs the layout (engine::Executa), after a `DespachaDevolucao` where the layout
// dispatches by company.
//
// The run (one report for the run, engine::PosseRelatorio::UmParaARun):
//   1. the owner must be the returns window, else a clear error before anything is opened;
//   2. geometry; Abrir and the set-up dialog (a cancelled dialog is the silent stop: nothing printed or written);
//   3. PropriedadeRural read once; the rural-property query; the main query, with the property's address in place of
//      the customer's when the property has a row; every query is created with the owner as its owner;
//   4. per return (a new sheet from the second on): the stored number (NOTA_ENTRADA); the header; a new item query,
//      its rows from the first body line, one per row by kind (text, discount, product); a blank line and the
//      observations in slices, one body line each; the paging check (QuebraAborta: the message and the silent stop);
//      the foot (totals, carrier, volumes); the references; the stub; the status block on a new query unless the
//      status test finds the return already printed or cancelled (in preview as well);
//   5. Fechar. A stop or an error drops the sheets of the return that stopped, sends those of the returns written
//      back before it, and goes on to the host; a report with nothing on it sends nothing.
// Queries created with the owner go with the owner, but for the names the layout frees when its run ends.
//
// Row kinds of the item query: CODIGO_PRODUTO NULL and OBSERVACAO not NULL: a text row (the engine's multi-line text
// in the return form at the layout's column; it counts one body line however many lines it prints); both NULL: a
// discount row; otherwise a product row. The line variable advances by one before each row.
//
// Dispatch (`DespachaDevolucao`): the company of the outgoing invoice the host's current return refers to (the
// current row of the window's Q_Devolucao), first row, 0 when none; then engine::Despacha with the layout's routes
// and the same two arguments. A lookup that fails (the current return cannot be read, the query cannot be opened):
// the warning box "Nota Fiscal não encontrada para impressão." with the caption ".:: Advertência ::." and the run
// ends, or the error goes on, as the layout says.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "printing/engine/engine.h"
#include "printing/engine/fatias.h"
#include "printing/engine/layout.h"
#include "printing/engine/linhas.h"
#include "printing/engine/registro.h"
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
  TF_Devolucao_Nota_Saida* janela_;  // nullptr: the owner only owns the queries (Devolucao::donoSoDasConsultas)
  const char* atualiza_;
  std::span<const char* const> libera_;
  std::map<std::string, TQuery*, std::less<>> consultas_;
  const char* aposImpressao_ = nullptr;
  std::unique_ptr<TQuery> semDono_;  // the latest kConsultaAposImpressao
};

// The references block, when the return refers to any outgoing invoice: `rotulo` on `linhaRotulo`, then
// `referencia` once a row on the lines below it while rows remain, at most `maximo`.
struct ReferenciasDevolucao {
  int linhaRotulo = 0;  // 0: the layout prints no references
  int maximo = 0;
  engine::Mapa rotulo = {};
  engine::Mapa referencia = {};
};
inline constexpr const char* kRotuloReferencias = "ENTRADA DEVOLUCAO REFERENTE A:";

// The stub's item list: the item query's rows again, one line each from `primeiraLinha`, `mapa` at each.
struct ListaCanhoto {
  int primeiraLinha = 0;  // 0: no list
  engine::Mapa mapa = {};
};

// Where the observation goes after the item rows.
enum class ObservacaoDevolucao : std::uint8_t {
  // A blank line, then its slices, each a body line of the sheet style.
  AposLinhaEmBranco,
  // Directly below the last item row, uncounted and without a break test, each slice cut from the rest trimmed
  // again; a return without item rows prints none.
  SobOUltimoItem,
  // Nowhere: the form has no observation box (its main query need not select one).
  Nenhuma,
};

// A layout's own break test before a body line of an item row (its first line, and each further piece of a text
// row) on top of its sheet style's: true leaves the sheet first (Corpo::QuebraAgora). `lidas`: the item rows read,
// this one included.
using QuebraAntesDaLinha = bool (*)(DocumentoDevolucao& documento, const Devolucao& layout,
                                    const engine::Corpo& corpo, int lidas);

// A row whose lines are slices of one of its columns, joined (JoinLines): the first slice on the row's line (or, below
// a product row, on the line after it), each further one that is not empty on the next line and one more place of the
// sheet (Corpo::Ocupa(1, 1)), so a row never parts over two sheets; in the font `fonte` (engine::kImp: Imp).
struct FatiasDaLinha {
  const char* coluna = nullptr;  // nullptr: none
  std::span<const engine::FatiaTexto> fatias = {};
  int fonte = engine::kImp;
};

// The slices of the item row's column that are not empty (0 for a NULL): the lines the row prints of it.
int LinhasEmFatias(TQuery& itens, const FatiasDaLinha& fatias);

// The family's data: what a return form adds to the run.
struct Devolucao {
  ConsultasDevolucao consultas = {};
  std::span<const char* const> liberaAoFim = {};  // queries the layout frees when its run ends
  engine::Mapa cabecalho = {};
  int primeiraLinhaCorpo = 0;
  engine::Mapa produto = {};   // at the row's line
  engine::Mapa desconto = {};  // at the row's line
  engine::Multilinha texto = {};
  int colunaObservacao = 0;
  int larguraObservacao = 0;
  engine::Quebra quebra = {};
  engine::Mapa fecho = {};
  ReferenciasDevolucao referencias = {};
  engine::Mapa canhoto = {};
  ListaCanhoto listaCanhoto = {};
  // The sheet styles that carry (QuebraTransporte, QuebraFolhas): the item column a product row adds to the carried
  // total (Corpo::Soma); nullptr: nothing is summed. With these styles a text row's further pieces are body lines
  // (Corpo::Linha, TipoLinha::Continuacao), and the header of later sheets is the style's cabecalhoFolha.
  const char* colunaSoma = nullptr;
  ObservacaoDevolucao observacao = ObservacaoDevolucao::AposLinhaEmBranco;
  QuebraAntesDaLinha quebraAntes = nullptr;
  // The references query made, opened and freed for each return, and each status block's query freed once it ran;
  // false: one references query for the run, and both left to the owner (or to liberaAoFim).
  bool consultasDeUmUso = false;
  // The host's print confirmation asked before anything of the run, instead of the report's set-up dialog: declined,
  // nothing is opened, printed or written.
  bool confirmaImpressao = false;
  // The status test reads the entry invoice's SITUACAO instead of the return's own (SITUACAO_DEVOLUCAO).
  bool situacaoDaEntrada = false;
  // The number a return bears, once the stored one is set (Trabalho::Numero); nullptr: the stored NOTA_ENTRADA.
  double (*numera)(DocumentoDevolucao& documento, const Devolucao& layout) = nullptr;
  // false: the form has no text rows; a row without CODIGO_PRODUTO is a discount row whatever its OBSERVACAO.
  bool linhasDeTexto = true;
  // The owner only owns the queries: any component will do, nothing of it is read (no PropriedadeRural, no print
  // confirmation), and the main query is opened alone (it joins the entry invoice's own rural property).
  bool donoSoDasConsultas = false;
  // The run's numbering rule (Run::regra) gave the return its number; the stored NOTA_ENTRADA is not taken again.
  bool numeroDaRun = false;
  // Below a product row whose OBSERVACAO is not NULL: this map on the next line, the row taking one more place of
  // the sheet (Corpo::Ocupa(1, 1): the two lines never part); empty: nothing.
  engine::Mapa observacaoItem = {};
  // The return's observation at fixed lines of the last sheet, before the foot; no width: none.
  engine::CampoFatiado observacaoFixa = {};
  // The form's own blocks, after the stub (a table from a query of its own); nullptr: none.
  void (*blocos)(DocumentoDevolucao& documento, const Devolucao& layout) = nullptr;
  // The carried total takes the discount rows' colunaSoma as well (a form whose discount rows carry their amount in
  // the item-total column); a NULL adds 0.
  bool somaDescontos = false;
  // The form's own lines below the references and above the stub (LinhasDasReferencias tells where the block
  // ended); nullptr: none.
  void (*aposReferencias)(DocumentoDevolucao& documento, const Devolucao& layout) = nullptr;
  // With donoSoDasConsultas: the rural property of the run's first referenced invoice, read once after the main query
  // (the references query on the first return, its first row's ID_PROPRIEDADE_RURAL, 0 when either is empty) into
  // kConsultaPropriedade with consultas.propriedade; the header's fields read it at print time.
  bool propriedadeDaReferencia = false;
  // A text row's OBSERVACAO in slices in place of the multi-line text (`texto`); a product row's observation in slices
  // below it in place of observacaoItem.
  FatiasDaLinha textoEmFatias = {};
  FatiasDaLinha observacaoEmFatias = {};
  // The item query's parameters besides :ID_DEVOLUCAO_CLIENTE (engine::LigaParametros).
  std::span<const engine::Parametro> parametrosItens = {};
  // QuebraFolhas: what each row weighs in the count before the first row prints (Corpo::IniciaFolhas); nullptr: a
  // line each.
  engine::PesoDoItem pesoItem = nullptr;
};

// The stored number: the entry invoice's NOTA_ENTRADA.
double NumeroDaNotaEntrada(engine::Documento& documento);
// The customer's CPF or CNPJ by position, by TIPO_PESSOA (rule of a field).
std::optional<std::string> DocumentoClienteDevolucao(engine::Documento& documento, const char*);
// The carrier's CNPJ or CPF by its entity type (TIPO_PESSOA_TRANSP; rule of a field): "J" through FormatCnpj, "F"
// through FormatCpf, when CGC_TRANSPORTADORA holds a digit; a text without digit (".", "ISENTO"), another type or
// none (a return without carrier) prints as stored.
std::optional<std::string> DocumentoTransportadoraPorTipo(engine::Documento& documento, const char*);
// "NOTA FISCAL Nro. <n> EMITIDA EM: <date>" of the references query's current row (rule of a field).
std::optional<std::string> ReferenciaNota(engine::Documento& documento, const char*);
// The carrier's CNPJ whatever its entity type (rule of a field): through FormatCnpj when CGC_TRANSPORTADORA holds a
// digit; a text without digit ("." or none: a return without carrier) prints as stored.
std::optional<std::string> CnpjTransportadora(engine::Documento& documento, const char*);
// The header's operation code as printed ("1202": "1.202"; rule of a field).
std::optional<std::string> CodigoOperacaoDevolucao(engine::Documento& documento, const char*);
// The client's CPF or CNPJ by TIPO_PESSOA with the fixed zero CNPJ for a foreign client ("E"), and its state
// registration, "ISENTO" for a foreign client (rules of fields).
std::optional<std::string> DocumentoClienteOuEstrangeiro(engine::Documento& documento, const char*);
std::optional<std::string> InscricaoClienteOuIsento(engine::Documento& documento, const char*);
// The lines the references block of the return just printed took: its label and the references listed (at most
// the layout's maximum); 0 when the return refers to no outgoing invoice or the layout prints no references.
int LinhasDasReferencias(DocumentoDevolucao& documento, const Devolucao& layout);

// The status block's parameters and the return's own status test ("I" and "C" are not written).
inline constexpr engine::Parametro kParametrosAtualiza[] = {
    {"nota", engine::Numero()},
    {"ID_DEVOLUCAO_CLIENTE", engine::Cab("ID_DEVOLUCAO_CLIENTE")},
    {"empresa", engine::Cab("CODIGO_EMPRESA")},
};
inline constexpr const char* kImpressaOuCancelada[] = {"I", "C"};
inline constexpr engine::EscritaRetorno kEscritaSituacaoDevolucao{
    .bloco = {.consulta = kConsultaAtualiza, .parametros = kParametrosAtualiza},
    .emPreview = true,
    .colunaSituacao = "SITUACAO_DEVOLUCAO",
    .situacoesImpressas = kImpressaOuCancelada,
};
// The same block where the test reads the entry invoice's status.
inline constexpr engine::EscritaRetorno kEscritaSituacaoEntrada{
    .bloco = kEscritaSituacaoDevolucao.bloco,
    .emPreview = true,
    .colunaSituacao = "SITUACAO",
    .situacoesImpressas = kImpressaOuCancelada,
};

// The family's run: the geometry, then one report for the run with its set-up dialog (the print button as the host
// left it); the property and the main query once the report is open; the status block, in preview as well.
inline constexpr engine::Run kRunDevolucao{
    .selecao = engine::MomentoSelecao::ComRelatorioAberto,
    .relatorio = {.posse = engine::PosseRelatorio::UmParaARun, .botaoImprimir = false},
    .escrita = kEscritaSituacaoDevolucao,
};

using LayoutDevolucao = engine::Layout<DocumentoDevolucao, Devolucao>;

// The run's first steps, once the report is open: the property (read once per run) and the main query.
void AbreCabecalho(DocumentoDevolucao& documento, const Devolucao& layout);
// One return: its stored number, the header, the body, the foot, the references and the stub.
void ImprimeDevolucao(DocumentoDevolucao& documento, const Devolucao& layout);

// After a return's write-back: the status block's query freed when the layout frees it once used.
void LiberaAposEscrita(DocumentoDevolucao& documento, const Devolucao& layout, bool preview);
// After a return's write-back: the after-print block's query freed.
void LiberaAposImpressao(DocumentoDevolucao& documento, const Devolucao& layout, bool preview);

// The return's references as one text (rule of a field or a parameter): the argument, then the NOTA_SAIDA of each row
// of the references query opened again for the current return, joined by "/"; empty when it refers to none.
std::optional<std::string> ReferenciasEmTexto(engine::Documento& documento, const char* prefixo);

// The observation's lines below the last item row (ObservacaoDevolucao::SobOUltimoItem): the observations joined
// and trimmed, in slices of larguraObservacao, rounded up; 0 for none.
int LinhasDaObservacao(DocumentoDevolucao& documento, const Devolucao& layout);

// The series-6 number (Devolucao::numera). With the configuration's controla_formulario 0 (a NULL or a missing row is
// not 0) a return not yet printed (SITUACAO_DEVOLUCAO other than "I") is numbered under the sequence lock
// (BloqueiaSequencia, held until the next commit: its status block's, or AvancaSequenciaSemEscrita's): the larger of
// the company's series-6 maximum plus one (0 when it has no series-6 invoice) and its sequence plus one, since the
// status block records the number in the sequence only, never in a series-6 invoice, so the maximum alone would give
// the next workstation the same number. A company without a sequence row is refused (ProximaNotaDaEmpresa). Any other
// return bears its stored NOTA_ENTRADA and takes no lock. Sets Trabalho::Numero, marks kMarcaNumeroNovo when it took
// one, and gives it.
inline constexpr int kMarcaNumeroNovo = 31;
double NumeroSerie6(DocumentoDevolucao& documento, const Devolucao& layout);
// After a return's write-back (the layout's escreve): the status block's query freed, and a new number (kMarcaNumeroNovo)
// the status test kept from the block ("I" or "C") recorded all the same: the company's sequence moved up to it and
// committed (which ends the lock), so the next return does not print it again. The return itself stays unwritten.
void AvancaSequenciaSemEscrita(DocumentoDevolucao& documento, const Devolucao& layout, bool preview);

// The family's run with a form's geometry and its switches: the print confirmation before anything and no set-up
// dialog; the entry invoice's status test.
constexpr engine::Run RunDaDevolucao(const engine::Geometria& geometria, const Devolucao& familia) {
  engine::Run run = engine::ComGeometria(kRunDevolucao, geometria);
  if (familia.confirmaImpressao) {
    run.portao = engine::Portao::AntesDaSelecao;
    run.relatorio.setup = false;
  }
  if (familia.situacaoDaEntrada) run.escrita = kEscritaSituacaoEntrada;
  return run;
}

// A layout of the family: the preset run with the form's geometry.
constexpr LayoutDevolucao FormaDevolucao(const engine::Geometria& geometria, const Devolucao& familia) {
  return {.run = RunDaDevolucao(geometria, familia),
          .familia = familia,
          .seleciona = AbreCabecalho,
          .imprime = ImprimeDevolucao,
          .escreve = familia.consultasDeUmUso ? LiberaAposEscrita : nullptr};
}

// A layout's whole run on the owner and report component an export hands over.
void ExecutaDevolucao(TComponent* dono, TRDprint* rd, const LayoutDevolucao& layout);

// What a layout of the family registers: its geometry and its maps.
engine::RegistroLayout RegistroDaDevolucao(const LayoutDevolucao& layout);
// For an export that prints more than one form (a company's form of its own, the forms its dispatch routes to):
// the maps of `outra` added to the registration under "<prefixo> <map>", checked against the registration's
// geometry.
void JuntaForma(engine::RegistroLayout& registro, const LayoutDevolucao& outra, const char* prefixo);

// ---- dispatch --------------------------------------------------------------------------------------------------

using RotasDevolucao = engine::Despacho<TComponent*, TRDprint*>;
enum class FalhaDespacho { Aviso, Erro };

struct DespachoDevolucao {
  const char* empresa = "empresa_devolucao";  // the company lookup's statement (":ID_DEVOLUCAO_CLIENTE")
  RotasDevolucao rotas = {};
  FalhaDespacho falha = FalhaDespacho::Erro;
  const char* tag = nullptr;  // the lookup's tag after its first keyword (engine::ComEtiqueta); nullptr: the file's
};

inline constexpr const char* kAvisoDespacho = "Nota Fiscal não encontrada para impressão.";
inline constexpr const char* kTituloAviso = ".:: Advertência ::.";

// The company of the outgoing invoice the current return refers to (0 when it refers to none).
int EmpresaDaDevolucao(TComponent* dono, const char* consulta, const char* tag = nullptr);
// Gives true when the run is over (a plant layout ran and returned, or the lookup failed with the warning); false
// when the dispatching layout prints the returns itself. A silent end is the silent stop.
bool DespachaDevolucao(TComponent* dono, TRDprint* rd, const DespachoDevolucao& despacho);

}  // namespace vorna::returns
