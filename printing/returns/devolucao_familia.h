// The family's record: what a return form adds to the run (Devolucao), its blocks and its named variants.
//
// Row kinds of the item query: CODIGO_PRODUTO NULL and OBSERVACAO not NULL: a text row (the engine's multi-line text
// in the return form at the layout's column; it counts one body line however many lines it prints); both NULL: a
// discount row; otherwise a product row. The line variable advances by one before each row.
#pragma once

#include <cstdint>
#include <span>

#include "printing/engine/engine.h"
#include "printing/engine/fatias.h"
#include "printing/engine/linhas.h"
#include "printing/returns/devolucao_documento.h"

namespace vorna::returns {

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
// sheet (a TipoLinha::Junta line), so a row never parts over two sheets; in the font `fonte` (engine::kImp: Imp).
struct FatiasDaLinha {
  const char* coluna = nullptr;  // nullptr: none
  std::span<const engine::FatiaTexto> fatias = {};
  int fonte = engine::kImp;
};

// The queries of the references and of the status block.
enum class UsoDasConsultas : std::uint8_t {
  // One references query for the run; both left to the owner (or to Devolucao::liberaAoFim).
  DaRun,
  // The references query made, opened and freed for each return, and each status block's query freed once it ran.
  DeUmUso,
};

// What comes before anything of the run.
enum class AberturaDevolucao : std::uint8_t {
  // The report's set-up dialog, once the report is open.
  ComSetup,
  // The host's print confirmation, asked before anything of the run, instead of the report's set-up dialog:
  // declined, nothing is opened, printed or written.
  ConfirmaImpressao,
};

// The status the status test reads.
enum class SituacaoTestada : std::uint8_t {
  DaDevolucao,  // the return's own (SITUACAO_DEVOLUCAO)
  DaEntrada,    // the entry invoice's SITUACAO
};

// An item row without CODIGO_PRODUTO.
enum class LinhaSemProduto : std::uint8_t {
  // A text row when its OBSERVACAO is not NULL, else a discount row.
  TextoOuDesconto,
  // A discount row whatever its OBSERVACAO: the form has no text rows.
  Desconto,
};

// What the run takes of the owner it is handed.
enum class DonoDevolucao : std::uint8_t {
  // The returns window: PropriedadeRural and the print confirmation are its, and the main query follows the
  // property (the property's address in place of the customer's when the property has a row).
  JanelaDevolucao,
  // The owner only owns the queries: any component will do, nothing of it is read (no PropriedadeRural, no print
  // confirmation), and the main query is opened alone (it joins the entry invoice's own rural property).
  SoDasConsultas,
  // As SoDasConsultas, and the rural property of the run's first referenced invoice read once after the main query
  // (the references query on the first return, its first row's ID_PROPRIEDADE_RURAL, 0 when either is empty) into
  // kConsultaPropriedade with consultas.propriedade; the header's fields read it at print time.
  SoDasConsultasComPropriedadeDaReferencia,
};

// The number a return bears before the layout's own rule (Devolucao::numera).
enum class NumeroDevolucao : std::uint8_t {
  NotaEntrada,  // the stored NOTA_ENTRADA
  // The run's numbering rule (Run::regra) gave the return its number; the stored NOTA_ENTRADA is not taken again.
  DaRun,
};

// The rows the carried total takes (Devolucao::colunaSoma).
enum class SomaDevolucao : std::uint8_t {
  Produtos,  // the product rows
  // The discount rows as well (a form whose discount rows carry their amount in the item-total column); a NULL
  // adds 0.
  ProdutosEDescontos,
};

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
  // The sheet style that carries (QuebraTransporte): the item column a product row adds to the carried
  // total (Corpo::Soma); nullptr: nothing is summed. With this style a text row's further pieces are body lines
  // (Corpo::Linha, TipoLinha::Continuacao), and the header of later sheets is the style's cabecalhoFolha.
  const char* colunaSoma = nullptr;
  ObservacaoDevolucao observacao = ObservacaoDevolucao::AposLinhaEmBranco;
  QuebraAntesDaLinha quebraAntes = nullptr;
  UsoDasConsultas usoDasConsultas = UsoDasConsultas::DaRun;
  AberturaDevolucao abertura = AberturaDevolucao::ComSetup;
  SituacaoTestada situacaoTestada = SituacaoTestada::DaDevolucao;
  // The number a return bears, once the stored one is set (Trabalho::Numero); nullptr: the stored NOTA_ENTRADA.
  double (*numera)(DocumentoDevolucao& documento, const Devolucao& layout) = nullptr;
  LinhaSemProduto linhaSemProduto = LinhaSemProduto::TextoOuDesconto;
  DonoDevolucao dono = DonoDevolucao::JanelaDevolucao;
  NumeroDevolucao numero = NumeroDevolucao::NotaEntrada;
  // Below a product row whose OBSERVACAO is not NULL: this map on the next line, the row taking one more place of
  // the sheet (a TipoLinha::Junta line: the two lines never part); empty: nothing.
  engine::Mapa observacaoItem = {};
  // The return's observation at fixed lines of the last sheet, before the foot; no width: none.
  engine::CampoFatiado observacaoFixa = {};
  // The form's own blocks, after the stub (a table from a query of its own); nullptr: none.
  void (*blocos)(DocumentoDevolucao& documento, const Devolucao& layout) = nullptr;
  SomaDevolucao soma = SomaDevolucao::Produtos;
  // The form's own lines below the references and above the stub (LinhasDasReferencias tells where the block
  // ended); nullptr: none.
  void (*aposReferencias)(DocumentoDevolucao& documento, const Devolucao& layout) = nullptr;
  // A text row's OBSERVACAO in slices in place of the multi-line text (`texto`); a product row's observation in slices
  // below it in place of observacaoItem.
  FatiasDaLinha textoEmFatias = {};
  FatiasDaLinha observacaoEmFatias = {};
  // The item query's parameters besides :ID_DEVOLUCAO_CLIENTE (engine::LigaParametros).
  std::span<const engine::Parametro> parametrosItens = {};
};

}  // namespace vorna::returns
