// The fields every return form prints the same way, whatever its places: the entry invoice's number, the item row
// and the discount row by columns, the header and foot formats of the family, the paging of the one-sheet forms.
// A form keeps only its coordinates:
//
//   constexpr auto kProduto = ItemDevolucao({.codigo = 6, .descricao = 16, .quantidade = 68, ...});
//   constexpr auto kDesconto = DescontoDevolucao(16, 122);
#pragma once

#include "printing/common/folhas_castrel.h"
#include "printing/engine/atalhos.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/formas.h"
#include "printing/engine/mascaras.h"
#include "printing/engine/quebra.h"
#include "printing/returns/devolucao_run.h"

namespace vorna::returns {

inline constexpr const char* kMascaraPesoProdutoDevolucao = "#,###,###.000";
inline constexpr const char* kMascaraPesoDevolucao = "#,##0.000";
inline constexpr const char* kMascaraDescontoDevolucao = "#,0.00;0";

// Item columns (Alinhado, Primeiros: printing/engine/atalhos.h): from the row's line, right-aligned in their width
// without cutting, or cut to their first characters.

// The stored number, expanded, at the form's place.
inline constexpr engine::Campo kNumeroDevolucao{.dado = engine::Numero(), .mascara = engine::kMascaraNumeroNota,
                                                .fonte = FonteImpressao::Expandido};

// How the returns print the catalogue's blocks: their statement names the client, the entry date and time.
inline constexpr engine::FormatoNota kFormatoDevolucao{
    .cfop = engine::Cab("CODIGO_NATUREZA_OPERACAO"),
    .documento = engine::PorRegra(DocumentoClienteDevolucao),
    .inscricao = engine::Cab("INSCRICAO_ESTADUAL_CLIENTE"),
    .frete = {.dado = engine::Cab("FRETE"), .mascara = engine::kMascaraValor},
    .mascaraValor = engine::kMascaraValor,
    .mascaraPeso = kMascaraPesoDevolucao,
    .nome = engine::Cab("RAZAO_SOCIAL_CLIENTE"),
    .saida = engine::Cab("DATA_ENTRADA"),
    .hora = engine::Cab("HORA_ENTRADA")};

// The columns of a product row (0: the form has no such field), printed in this order.
struct ColunasItemDevolucao {
  int codigo = 0, descricao = 0, quantidade = 0, classificacao = 0, situacao = 0, unidade = 0, peso = 0,
      unitario = 0, total = 0, aliquota = 0;
  // The widths of the quantity and the weight, and how the numbers are fitted to their widths.
  int larguraQuantidade = 7, larguraPeso = 7;
  engine::Ajuste ajuste = engine::Ajuste::PadLeftSpaces;
  // The product code's mask and width, where a form's code box is narrower.
  const char* mascaraCodigo = engine::kMascaraProduto;
  int larguraCodigo = 7;
};

constexpr engine::MapaForma<10> ItemDevolucao(const ColunasItemDevolucao& c) {
  using engine::Item;
  engine::MapaForma<10> mapa{};
  const auto poe = [&mapa](const engine::Campo& campo) {
    if (campo.coluna != 0) mapa.campos[mapa.n++] = campo;
  };
  poe(Alinhado(c.codigo, Item("CODIGO_PRODUTO"), c.mascaraCodigo, c.larguraCodigo, {}, c.ajuste));
  poe(Primeiros(c.descricao, Item("DESCRICAO_PRODUTO"), 40));
  poe(Alinhado(c.quantidade, Item("QUANTIDADE"), engine::kMascaraQuantidade, c.larguraQuantidade, {}, c.ajuste));
  poe(Primeiros(c.classificacao, Item("CLASSIFICACAO_FISCAL"), 5));
  poe({.coluna = c.situacao, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA")});
  poe(Primeiros(c.unidade, Item("CODIGO_UNIDADE_MEDIDA"), 3));
  poe(Alinhado(c.peso, Item("PESO"), kMascaraPesoProdutoDevolucao, c.larguraPeso, {}, c.ajuste));
  poe(Alinhado(c.unitario, Item("VALOR_UNITARIO"), engine::kMascaraValor, 10, {}, c.ajuste));
  poe(Alinhado(c.total, Item("VALOR_TOTAL_PRODUTO"), engine::kMascaraValor, 10, {}, c.ajuste));
  poe({.coluna = c.aliquota, .dado = Item("ALIQUOTA_ICMS"), .mascara = engine::kMascaraAliquotaItem});
  return mapa;
}

// A discount row: its description, and its value only when above 0.
constexpr engine::MapaForma<2> DescontoDevolucao(int colunaDescricao, int colunaValor) {
  engine::MapaForma<2> mapa{};
  mapa.campos[mapa.n++] = Primeiros(colunaDescricao, engine::Item("DESCRICAO_PRODUTO"), 40);
  mapa.campos[mapa.n++] = Alinhado(colunaValor, engine::Item("VALOR_DESCONTO"), kMascaraDescontoDevolucao, 10,
                                   engine::SeMaiorQueZero());
  return mapa;
}

// One sheet a return: a body of more than 20 lines is refused once it is placed.
inline constexpr engine::Quebra kQuebraVinteLinhas{.estilo = engine::EstiloQuebra::QuebraAborta,
                                                   .aborta = {.limite = 20}};

// The numbered sheets of the wide forms (kPorItensComFolhas: by rows): `limite` rows a sheet from the line after
// `linhaInicial` (after `linhaContinuacao` on a continued sheet, when given), "A TRANSPORTAR" with the products'
// total on the line after a sheet's last row, and on the next sheet "DE TRANSPORTE" taking its first place as soon
// as that total is above 0. Rows are counted, not lines: an observation row's further lines take no place. With
// FimDoCorpo::QuebraAoEncher a sheet the last row fills is left all the same (the last sheet holds only the foot).
struct FolhasDevolucao {
  int linhaInicial = 0;
  int limite = 0;
  int linhaContinuacao = 0;
  engine::FimDoCorpo fim = engine::FimDoCorpo::QuebraAoEncher;
  engine::Mapa rodapeFolha = {};
  engine::Mapa cabecalhoFolha = {};
  // The form's own carry labels (empty: the wide forms' ones, comum::kATransportarFolhas / kDeTransporteFolhas),
  // and whether the brought-forward line takes one of the sheet's `limite` places.
  engine::Mapa aTransportar = {};
  engine::Mapa deTransporte = {};
  engine::LugarDoDeTransporte lugarDeTransporte = engine::LugarDoDeTransporte::Ocupa;
};
constexpr engine::Quebra QuebraFolhasDevolucao(const FolhasDevolucao& f) {
  return engine::Transporta(
      engine::kPorItensComFolhas.Com(&engine::Regras::fim, f.fim),
      {.areas = {{{.linhaInicial = f.linhaInicial,
                   .limite = f.limite,
                   .aTransportar = f.aTransportar.empty() ? engine::Mapa(comum::kATransportarFolhas) : f.aTransportar,
                   .deTransporte = f.deTransporte.empty() ? engine::Mapa(comum::kDeTransporteFolhas) : f.deTransporte,
                   .lugarDeTransporte = f.lugarDeTransporte,
                   .linhaContinuacao = f.linhaContinuacao}}},
       .rodapeFolha = f.rodapeFolha,
       .cabecalhoFolha = f.cabecalhoFolha});
}

}  // namespace vorna::returns
