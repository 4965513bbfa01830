// The self-numbering outgoing-invoice family: its data, its preset run and its print hook, on the engine's one run
// (printing/engine/layout.h).
//
// A layout is a NotaAutoNumerada record: its geometry, its overflow style (QuebraAborta with its limit), numbering
// statements where the form has its own, the item area's places, its maps (header, item row, foot, stub), the
// amount in words and the instalments as data, the tax block's data and at most two hooks for what stays code.
// Failure: the invoice that stopped never reaches paper (its sheets are dropped before its report is closed), the
// error goes on to the host unchanged; invoices written back before it stay printed and numbered. An invoice is
// written back (its number, the sequence and the block's COMMIT) before its form is sent, so a number on paper is
// never given again; a printer that fails after that commit leaves the invoice marked printed, and a reprint prints
// it with its stored number.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "printing/engine/engine.h"
#include "printing/engine/layout.h"
#include "printing/engine/registro.h"
#include "printing/outgoing/blocos_fiscais.h"
#include "printing/outgoing/documento_nota_faturada.h"

namespace vorna::outgoing {

using GanchoNota = void (*)(DocumentoNotaFaturada& nota);

// The item area and the texts of the body.
struct CorpoNota {
  int primeiraLinhaItem = 0;
  int limiarLinhaBranca = 0;      // a body below this many lines leaves a blank line before the CIF text; 0: never
  int colunaTexto = 0;            // ImprimeTextoCorpo, text rows, CIF text
  int larguraDescricaoTexto = 0;  // DESCRICAO of a text row without body text
  int colunaTotalTexto = 0;       // TOTAL_ITEM of a text row, DESCONTO_SUFRAMA after a body text
  int larguraObservacao = 0;      // ImprimeObservacao: slice width
  int colunaObservacao = 0;
  int colunaDescricaoTexto = 0;   // DESCRICAO of a text row without body text, when not at colunaTexto
  // A text row whose DESCRICAO is exactly this prints nothing there, but keeps its line (a spacer row).
  const char* descricaoEmBranco = nullptr;
  bool textoCif = true;           // false: the form has no CIF text, and no body line is counted for it
};

// The amount in words: ValorExtenso (upper case) in `fatias` slices of `largura` from `linha`, each through
// StripSpecialChars. linha 0: not printed. fatias 0: as many slices as the text needs (while what is left is not
// blank), from an amount-in-words component of the invoice's own, freed after.
struct Extenso {
  int linha = 0;
  int coluna = 0;
  int largura = 0;
  int fatias = 0;
};

// One place of an instalment: its line, its side, and how far its fields move right (fields with `desloca`).
using comum::LugarParcela;
// The instalments of Q_Fatura, one row per place in order; rows past the last place are read and skipped. The
// side maps print the row's fields at the place's line (counted from the line of the amount in words' last slice
// when aPartirDoExtenso).
// A form without places runs them along a line instead (`corrida.linha` above 0): every row is the text of the
// `corrido` map (engine::ImprimeCorrido), with no limit on the rows.
struct Parcelas {
  std::span<const LugarParcela> lugares{};
  bool aPartirDoExtenso = false;
  engine::Mapa esquerda{};
  engine::Mapa direita{};
  engine::Corrida corrida{};
  engine::Mapa corrido{};
};

// The producer line of the grid's current row (Q_Nota_Fiscal), when that row has a SIF: whole at (linha, coluna)
// when largura is 0; else through JoinLines in up to `fatias` slices of `largura`, each slice that is not empty on
// its own line from `linha`. linha 0: not printed. empresa9: company 9 prints its fixed legal name (LinhaProdutor).
struct LinhaDoProdutor {
  int linha = 0;
  int coluna = 0;
  int largura = 0;
  int fatias = 0;
  bool empresa9 = false;
};

inline constexpr engine::Parametro kParametrosAtualizaNotaC[] = {
    {"nota", engine::Janela("NumeroProximaNota")},
    {"empresa", engine::Cab("CODIGO_EMPRESA")},
    {"sequencial_pedido", engine::Cab("SEQUENCIAL_PEDIDO")},
    {"sequencial_nota_saida", engine::Cab("SEQUENCIAL_NOTA_SAIDA")},
    {"serie", engine::Cab("SERIE_CATEGORIA"), engine::TipoParametro::Texto},
    {"especie", engine::Cab("ESPECIE_CATEGORIA"), engine::TipoParametro::Texto},
};
inline constexpr engine::EscritaRetorno kEscritaNotaC{
    .bloco = {.consulta = "Q_Atualiza_NotaC", .parametros = kParametrosAtualizaNotaC}};

// The family's own data: the body and its texts, the maps, the amount in words, the instalments, the producer
// line, the tax block and at most two hooks for what stays code. The run itself is the preset kRunNotaSaida (with
// the layout's geometry and, where the form has its own, numbering statements).
struct NotaSaida {
  engine::Quebra quebra;
  CorpoNota corpo;
  engine::Mapa cabecalho;
  Extenso extenso{};
  Parcelas parcelas{};
  engine::Mapa item;       // a product row, at the current line
  engine::Mapa fecho;      // totals, carrier, volumes, order
  LinhaDoProdutor produtor{};
  BlocoFiscal fiscal{};
  engine::Mapa canhoto{};
  struct Ganchos {
    GanchoNota aposFecho = nullptr;  // after the foot map, before the tax block
    GanchoNota final = nullptr;      // after the stub
  } ganchos{};
};

// The family's run: the window's selection before the report, one report per invoice with its set-up dialog, the
// invoice numbered by the window under the sequence lock (taken for every invoice: each one's titles are renumbered
// early, in preview and for an invoice already printed too), the write-back Q_Atualiza_NotaC (not in preview nor
// for an invoice already printed), which commits, before the form is sent, and, when it ran, the next number in a
// mode above 0.
inline constexpr engine::Numeracao kNumeracaoNotaSaida{.bloqueiaSempre = true};
inline constexpr engine::Run kRunNotaSaida{
    .relatorio = {.posse = engine::PosseRelatorio::PorDocumento, .escreveAntesDeEnviar = true},
    .regra = engine::RegraNumero::PelaJanela,
    .numeracao = kNumeracaoNotaSaida,
    .escrita = kEscritaNotaC,
    .avanco = engine::Avanco::SeEscreveu,
};

template <class Familia>
using LayoutDaNota = engine::Layout<DocumentoNotaFaturada, Familia>;
using LayoutNotaSaida = LayoutDaNota<NotaSaida>;

// The header query from the window's SQLImprimeNota, key 0 of VORNA.CLAUSULA_IN in the order of the stored number.
void SelecionaDaJanela(DocumentoNotaFaturada& nota);
template <class Familia>
void SelecionaNotaSaida(DocumentoNotaFaturada& nota, const Familia&) {
  SelecionaDaJanela(nota);
}
// One invoice of the family (after its number): the SUFRAMA flag, the header map, the early renumbering of the
// receivables (in preview too), the amount in words and the instalments, the body, the company's parameters and the
// destination's freight, the foot map, the producer line, the first hook, the tax block, the stub map, the second
// hook.
void ImprimeNotaSaida(DocumentoNotaFaturada& nota, const NotaSaida& familia);

// A layout of the family: the preset run with the layout's geometry and numbering statements (the lock for every
// invoice stays the family's).
constexpr LayoutNotaSaida NotaAutoNumerada(const engine::Geometria& geometria, const NotaSaida& familia,
                                          const engine::Numeracao& numeracao = kNumeracaoNotaSaida) {
  engine::Run run = engine::ComGeometria(kRunNotaSaida, geometria);
  run.numeracao = numeracao;
  run.numeracao.bloqueiaSempre = kNumeracaoNotaSaida.bloqueiaSempre;
  return {.run = run, .familia = familia, .seleciona = SelecionaNotaSaida<NotaSaida>, .imprime = ImprimeNotaSaida};
}

// What a layout of the family registers: its geometry and its maps.
engine::RegistroLayout RegistroDaNota(const LayoutNotaSaida& layout);

// ---- the family's steps ----------------------------------------------------------------------------------------

// The invoice's SUFRAMA flag (kMarcaSuframa).
void MarcaSuframa(DocumentoNotaFaturada& nota);

// The SQL text of one query put into another (which is closed first by the caller).
void CopiaSql(TQuery& destino, TQuery& origem);
// The receivables of the order take the invoice's number (Q_Atualiza_Titulo).
void RenumeraTitulos(DocumentoNotaFaturada& nota);
// The amount in words; gives the line of its last slice (its first line when nothing is printed).
int ImprimeExtenso(DocumentoNotaFaturada& nota, const Extenso& e);
void ImprimeParcelas(DocumentoNotaFaturada& nota, const Parcelas& p, int linhaExtenso);
// Q_Item_Nota takes the SQL of Q_Item_Nota_Frig (or of the window's item query `fonte`) and opens on the invoice's
// first item (Q_Fatura is closed first).
void AbreItens(DocumentoNotaFaturada& nota, const char* fonte = "Q_Item_Nota_Frig");
// Items, observations, the CIF line, then the refusal of an over-full body (the layout's QuebraAborta).
void ImprimeCorpo(DocumentoNotaFaturada& nota, const NotaSaida& familia);
void AbreParametrosEFrete(DocumentoNotaFaturada& nota);
// Q_Frete for the invoice and the freight kind of the item query's current row (its last after the item loop).
void AbreFrete(DocumentoNotaFaturada& nota);
// Q_Observacao with the SQL of Q_ObservacaoMarchant when the load has a marchant or is distributed (the window's
// Q_VerificaMarchant / Q_VerificaDistribuicao as it holds them), else of Q_Observacao_MetodoC; opened.
TQuery& AbreObservacoes(DocumentoNotaFaturada& nota);
void ImprimeProdutor(DocumentoNotaFaturada& nota, const LinhaDoProdutor& p);

// Prints one observation text in up to three slices of the width, each at the current line, which advances with
// the body-line count after each slice printed.
void ImprimeObservacao(engine::Documento& nota, const std::string& texto, int largura, int coluna);
// The same with the slices as data (characters from `inicio`, `largura` of them, at `coluna`) and no body-line
// count: each slice that is not empty prints at the current line, which then advances. Gives how many printed.
struct FatiaObservacao {
  int inicio;
  int largura;
  int coluna;
};
int ImprimeObservacao(engine::Documento& nota, const std::string& texto, std::span<const FatiaObservacao> fatias);
// Prints a text row of the item area that may hold line breaks; each break advances the line, and the body count
// when `conta`.
void ImprimeTextoCorpo(engine::Documento& nota, const std::string& texto, int coluna, bool conta = true);

}  // namespace vorna::outgoing
