// The Brenvale family: the certificates and guides whose forms hold a block of goods rows with up to eight
// observation rows at its bottom, filler lines of "x" on the rows left empty, and a footer of twenty fields on every
// page. A member is a record on the certificate skeleton (printing/certificates/window/esqueleto.h) with the
// family's three hooks; a new member or variant is a new record.
//
// The family's hooks on the skeleton's steps:
//   - page head: Q_Relatorio's first CONSIGNATARIO and EMBARCADOR are the first consignee and shipper, printed on
//     every footer; the observation is taken (the memo trimmed, cut to 8 slices): its rows are the slices it takes,
//     and the block's last lines (after the observation zone limit) take them;
//   - after each goods row: when the item count reaches block rows - observation rows, the observation slices right
//     below the last item;
//   - observations: unless that happened, the observation is taken again from the memo; filler lines down to the
//     zone limit and the observation slices below it, on further pages while text remains.
// A form may end its run instead with `ObservacoesAposItens` (the observation right below the last goods row, one
// filler line, the rest of the block empty). The final footer carries the last row's fields and the last page's
// totals; no page after it. Item lines, filler lines and slices go at the record's columns plus its column offset,
// font set 64 (17 cpi).
#pragma once

#include <array>

#include "printing/certificates/window/esqueleto.h"
#include "printing/certificates/window/regras.h"
#include "printing/certificates/window/textos_fixos.h"
#include "printing/engine/campo.h"
#include "vorna/certificado_inspecao.h"

namespace vorna::certificados {


struct ColunasItem {
  int descricao = 0, peso = 0, quantidade = 0, embalagem = 0;
};

struct Posicao {
  int linha = 0;
  int coluna = 0;
};

// The twenty footer fields in their order: invoice numbers, series, weight total, count total, temperature, place
// of shipment, sender, firm, consignee, SIF, shipper, transport, destination, seal time, seal number, copies, place,
// day, month, year.
using PosicoesRodape = std::array<Posicao, 20>;

// Footer fields by their place in that order.
inline constexpr std::size_t kCampoRemetente = 6;
inline constexpr std::size_t kCampoConsignatario = 8;

// Brenvale's edible footer (its certificate, the Brenvale Abrisk certificate and guide).
inline constexpr PosicoesRodape kPosBrenvaleComestivel = {{
    {35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37},
    {39, 106}, {41, 49}, {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99},
    {50, 64}, {50, 101}, {50, 115}, {50, 150}}};

// Nevrak's footer (its certificate; its guide with the right-hand column at 107).
inline constexpr PosicoesRodape kPosNevrak = {{
    {29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132}, {33, 37}, {33, 106}, {35, 37},
    {35, 106}, {37, 40}, {37, 106}, {39, 34}, {39, 106}, {41, 49}, {41, 106}, {43, 85},
    {47, 62}, {47, 101}, {47, 117}, {47, 150}}};

// The positions with the footer's right-hand column (sender, consignee, shipper, destination, seal number) moved.
constexpr PosicoesRodape ComColunaDireita(PosicoesRodape p, int coluna) {
  for (std::size_t i : {6u, 8u, 10u, 12u, 14u}) p[i].coluna = coluna;
  return p;
}

// The positions with one field moved to another column.
constexpr PosicoesRodape ComColuna(PosicoesRodape p, std::size_t campo, int coluna) {
  p[campo].coluna = coluna;
  return p;
}

// What a footer prints beside its positions.
struct TextosRodape {
  engine::Dado serie = engine::Janela("edSerie");  // the guides: engine::PorRegra(SerieGuia)
  const char* formatoAno = "yyyy";
  const char* horaLacreZero = nullptr;              // printed when the seal time is 0 (nothing when null)
  const char* firma = kFirmaBrenvale;               // the setting of the firm's fixed text
};

// The item line at the current line: description, weight, count and packing of Q_Relatorio's current row.
constexpr std::array<engine::Campo, 4> LinhaItemBrenvale(ColunasItem c) {
  using namespace engine;
  return {{
      {.coluna = c.descricao, .dado = Item("DESCRICAO"), .fonte = FonteImpressao::Comprimir17, .desloca = true},
      {.coluna = c.peso, .dado = Item("PESO"), .mascara = kMascaraPeso, .largura = kLarguraPeso,
       .ajuste = Ajuste::AlignRight, .fonte = FonteImpressao::Comprimir17, .desloca = true},
      {.coluna = c.quantidade, .dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade,
       .largura = kLarguraQuantidade, .ajuste = Ajuste::AlignRight, .fonte = FonteImpressao::Comprimir17, .desloca = true},
      {.coluna = c.embalagem, .dado = Item("NATUREZA_VOLUME"), .fonte = FonteImpressao::Comprimir17, .desloca = true},
  }};
}

// Brenvale's edible item line (its certificate, the Brenvale Abrisk certificate and guide).
inline constexpr auto kItemBrenvaleComestivel =
    LinhaItemBrenvale({.descricao = 8, .peso = 80, .quantidade = 103, .embalagem = 122});

// The footer: row fields of Q_Relatorio's current row, the page totals (Soma: weight, Soma2: count), the first
// row's consignee and shipper, the window's edits, today's date.
constexpr std::array<engine::Campo, 20> RodapeBrenvale(const PosicoesRodape& p, const TextosRodape& t = {}) {
  using namespace engine;
  const Dado dados[20] = {
      Item("NOTAS"), t.serie, Trab(ValorTrabalho::Soma), Trab(ValorTrabalho::Soma2), PorRegra(Temperatura),
      Item("PONTO_EMBARQUE"), Item("REMETENTE"), PorRegra(TextoFixo, t.firma), engine::Janela("PrimeiroConsignatario"),
      PorRegra(SifCertificado), engine::Janela("PrimeiroEmbarcador"), PorRegra(TransporteCertificado), Item("DESTINO"),
      PorRegra(HoraLacreSeNaoZero, t.horaLacreZero), engine::Janela("edNumeroLacre"), engine::Janela("edVias.Numero"),
      Item("PONTO_EMBARQUE"), PorRegra(DataHoje, "dd"), PorRegra(MesHoje), PorRegra(DataHoje, t.formatoAno),
  };
  std::array<Campo, 20> r{};
  for (std::size_t i = 0; i < r.size(); ++i)
    r[i] = {.linha = p[i].linha, .coluna = p[i].coluna, .dado = dados[i], .fonte = FonteImpressao::Comprimir17, .desloca = true};
  r[2].mascara = kMascaraPeso, r[2].largura = kLarguraPeso, r[2].ajuste = Ajuste::AlignRight;
  r[3].mascara = kMascaraQuantidade, r[3].largura = kLarguraQuantidade, r[3].ajuste = Ajuste::AlignRight;
  r[4].condicao = SeDiferente(engine::Janela("edGrau1"), "0");
  r[15].mascara = kMascaraVias;
  r[16].largura = 30, r[16].ajuste = Ajuste::AlignRight;
  return r;
}

// One member's form of one kind.
// The Brenvale family's run on the certificate skeleton: the first row's consignee and shipper on every footer;
// the observation rows at the bottom of the goods block (as many as the memo takes), printed as soon as the goods
// reach them, else at the bottom of the last page; filler lines of "x" down to them; the last footer.
void CabecalhoBrenvale(Esqueleto& e, const engine::SemFamilia&);
void AposMercadoriaBrenvale(Esqueleto& e, const engine::SemFamilia&);
void ObservacoesBrenvale(Esqueleto& e, const engine::SemFamilia&);
// A form's end of run in place of ObservacoesBrenvale: the observation taken again as there; its slices right below
// the last goods row while the line is above the observation zone limit (what does not fit there is not printed);
// then, when a line above the block's last two is left at or above that limit, one filler line; the rest of the
// block stays empty.
void ObservacoesAposItens(Esqueleto& e);

using LayoutBrenvale = LayoutDoCertificado<>;
// A layout of the family: its edible and non-edible forms, the tag of its edible-products query and the report
// settings it changes.
constexpr LayoutBrenvale Brenvale(const FormularioCertificado& comestivel, const FormularioCertificado& naoComestivel,
                                  const char* tagComestivel = nullptr, PropriedadesRelatorio antes = {}) {
  return NoEsqueleto(Certificado<>{.tagComestivel = tagComestivel,
                                   .comestivel = comestivel,
                                   .naoComestivel = naoComestivel,
                                   .cabecalho = CabecalhoBrenvale,
                                   .aposMercadoria = AposMercadoriaBrenvale,
                                   .observacoes = ObservacoesBrenvale},
                     antes);
}

}  // namespace vorna::certificados
