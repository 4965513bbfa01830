// What Pelgar's three standalone forms share (its own, Opraxe's for company 3 and Prevel's for company 7): the
// continuous form of 66 lines by 166 columns at 12 cpi, the item row and the instalment slots of the Pelgar form, the
// top of its continuation sheets, its foot's places and their voided twin with the number at the stub, and the run
// of the two sister forms.
//
// The sister forms' run is the Pelgar run without its tags and without the "controla formulário" test: every
// invoice not yet "I" takes its company's next number, with its printed status, its UF, its titles and the sequence,
// in one committed transaction before it prints, whatever the setting; the mark "I" is committed again after its
// sheets (in preview too). The workstation's clock gives the time the sister forms print in their headers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "printing/common/blocos_comuns.h"
#include "printing/common/formulario_pelgar.h"
#include "printing/engine/engine.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/nota_avulsa.h"

namespace vorna::standalone {

inline constexpr engine::Geometria kGeometriaPelgar{.linhas = 66,
                                                    .colunas = 166,
                                                    .lpp = engine::kLppDoComponente,
                                                    .tamanhoPadrao = TamanhoFonte::Cpi12,
                                                    .gerenciadorDoHost = true};

// ---- the Pelgar form's item row and instalment slots -----------------------------------------------------------------

inline constexpr engine::Campo kItemPelgar[] = {
    {.coluna = 1, .dado = engine::Item("CODIGO_PRODUTO"), .mascara = "#####", .largura = 5,
     .ajuste = engine::Ajuste::PadLeftSpaces, .condicao = engine::SeNaoNulo()},
    {0, 48, engine::Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 52, engine::Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, engine::Ajuste::Corta},
    {0, 53, engine::Item("QUANTIDADE"), "00#.###", 7, engine::Ajuste::PadLeftSpaces},
    {0, 65, engine::Item("VALOR_UNITARIO"), "###,##0.0000", 8, engine::Ajuste::PadLeftSpaces},
    {0, 79, engine::Item("VALOR_TOTAL"), kMascaraValor, 10, engine::Ajuste::PadLeftSpaces},
    {0, 94, engine::Item("ICMS"), "#0"},
};

inline constexpr engine::Campo kParcelaEsquerdaPelgar[] = {
    {0, 2, engine::Consulta(kParcelas, "NUMERO_TITULO")},
    {0, 17, engine::Consulta(kParcelas, "DATA_VENCIMENTO")},
    {0, 31, engine::Consulta(kParcelas, "VALOR"), kMascaraValor, 15, engine::Ajuste::PadLeftSpaces},
};
inline constexpr engine::Campo kParcelaDireitaPelgar[] = {
    {0, 50, engine::Consulta(kParcelas, "NUMERO_TITULO")},
    {0, 65, engine::Consulta(kParcelas, "DATA_VENCIMENTO")},
    {0, 78, engine::Consulta(kParcelas, "VALOR"), kMascaraValor, 15, engine::Ajuste::PadLeftSpaces},
};
// The first four, two to a side, from line 17.
inline constexpr comum::LugarParcela kLugaresParcelaPelgar[] = {{0}, {1}, {0, true}, {1, true}};
inline constexpr int kLinhaParcelasPelgar = 17;
inline constexpr const char* kSqlTitulosPelgar = "titulos_nota_avulsa_numero";
// Those instalments of a form printed `deslocamento` lines off the Pelgar form's own.
constexpr Parcelas ParcelasPelgar(int deslocamento = 0) {
  return {.primeiraLinha = kLinhaParcelasPelgar + deslocamento,
          .lugares = kLugaresParcelaPelgar,
          .esquerda = kParcelaEsquerdaPelgar,
          .direita = kParcelaDireitaPelgar,
          .arquivo = kSqlTitulosPelgar};
}

// ---- the top of the Pelgar and Opraxe forms' continuation sheets: the mark, the number, the operation cut to 25 ----

inline constexpr engine::Campo kTopoContinuacaoPelgar[] = {
    {2, 63, engine::Lit("XX")},
    {2, 86, engine::Numero(), kMascaraNumeroNota},
    {.linha = 7, .coluna = 1, .dado = engine::PorRegra(NaturezaComCodigo), .largura = 25,
     .ajuste = engine::Ajuste::Corta},
};

// ---- the Pelgar form's foot, and its voided twin with the stub number on a sheet that is left ----------------------

using comum::kLugaresFechoPelgar;

namespace pelgar_detalhe {
inline constexpr engine::Campo kCanhoto[] = {{63, 5, engine::PorRegra(engine::NumeroUltimosSeis)}};
}  // namespace pelgar_detalhe

inline constexpr auto kFolhaDeixadaPelgar =
    engine::Junta(engine::Anulado(kLugaresFechoPelgar, comum::kCaixasAnuladasPelgar),
                  engine::ComoMapa(pelgar_detalhe::kCanhoto));

// The brought-forward line of the Pelgar and Opraxe forms, at the first column of the body's first line.
inline constexpr auto kDeTransportePelgar =
    engine::RotuloTransporte({.rotulo = {0, 1}, .texto = "DE TRANSPORTE ..... ", .mascara = kMascaraValor});

// ---- the sister forms' run -------------------------------------------------------------------------------------------

inline constexpr const char* kNumeraNotaIrma = "NumeraNota";
inline constexpr const char* kMarcaImpressaIrma = "MarcaImpressa";
inline constexpr engine::Parametro kParametrosMarcaPelgar[] = {
    {"sequencial_nota_saida", engine::Cab("SEQUENCIAL_NOTA_SAIDA")}};

inline constexpr engine::Run kRunPelgarIrmas{
    .selecao = engine::MomentoSelecao::ComRelatorioAberto,
    .relatorio = {.posse = engine::PosseRelatorio::UmParaARun, .botaoImprimir = false},
    .regra = engine::RegraNumero::EmTransacao,
    .numeracao = {.semTeste = true},
    .blocoNumero = {.consulta = kNumeraNotaIrma, .parametros = kParametrosNumeracaoUf},
    .escrita = {.bloco = {.consulta = kMarcaImpressaIrma, .parametros = kParametrosMarcaPelgar}, .emPreview = true},
};

// The sister forms' selection: their numbering block and their mark, owned by the owner, then their invoice query.
void SelecionaNotasIrma(DocumentoNotaAvulsa& documento, const char* notas);

// An item of the invoice asks for the packaging declaration (a batch-controlled material with a product
// observation); the forms without the declaration print nothing at the foot for it.
bool ComLote(DocumentoNotaAvulsa& documento);

// The sister forms' maps, registered with the Pelgar export that reaches them.
std::vector<engine::MapaDoLayout> MapasPrevel();
std::vector<engine::MapaDoLayout> MapasOpraxe();

}  // namespace vorna::standalone
