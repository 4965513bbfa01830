// Form blocks: the boxes that every invoice form carries, each a function of a record of places.
//
// A places record says which boxes a form has and where: one `Lugar` per box (line and column; column 0 = the form
// has no such box), plus what the form prints differently (a font, a width, a condition). A block is a constexpr
// function of that record and of the family's formats (`FormatoNota`: its rules and masks, set once per family),
// giving a map (`MapaForma`), so a layout keeps only its coordinates:
//
//   constexpr LugaresFecho kLugaresFecho{.baseIcms = {41, 19}, .icms = {41, 50}, /* ... */ .pedido = {51, 23}};
//   constexpr auto kFecho = Fecho(kLugaresFecho, kFormatoNota);
//
// Sister forms are one record per form. A block prints its boxes in the order they are declared in its record; a
// form that prints a box elsewhere in the order names it in `antes` (the box and the one it goes just before): the
// order in which fields are placed is part of a form's output.
//
// - Cliente: the operation, its code and the customer's boxes of the header.
// - Fecho: the totals, the carrier, the volumes and the order of the invoice's foot.
// - Anulado: the voided twin of the foot on a sheet that the invoice leaves: asterisks in the boxes a list names, at
//   the places of a record (the foot's own, or one derived from it where the form's voided boxes stand elsewhere).
// - Parcela: an instalment row (number, due date, value) of Q_Fatura.
// - RotuloTransporte: a carry label ("A TRANSPORTAR" / "DE TRANSPORTE") with the carried total.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>

#include "printing/engine/campo.h"
#include "printing/engine/formas.h"

namespace vorna::engine {

// A box of a places record `L` that prints just before another box of it.
template <class L>
struct Antes {
  Lugar L::*campo{};
  Lugar L::*seguinte{};
};

// How a family prints the catalogue's values: the rules of the header's operation code, tax number and state
// registration, the freight box, the masks of the amounts and of the weights, and the condition of the volumes.
struct FormatoNota {
  Dado cfop;
  Dado documento;
  Dado inscricao;
  Campo frete;  // its place is the form's
  const char* mascaraValor = nullptr;
  const char* mascaraPeso = nullptr;
  Condicao volumes{};
  // The header's columns where a family's statement names them otherwise (a return's entry date and time in the
  // exit's boxes, the client's corporate name in the name's).
  Dado nome = Cab("NOME_CLIENTE");
  Dado saida = Cab("DATA_SAIDA");
  Dado hora = Cab("HORA_SAIDA");
};

template <class L>
struct Propria;

// ---- the customer header -----------------------------------------------------------------------------------------

struct LugaresCliente {
  Lugar natureza{}, cfop{};  // the operation and its code
  Lugar nome{}, documento{}, emissao{}, endereco{}, bairro{}, cep{}, saida{}, cidade{}, fone{}, uf{}, inscricao{},
      hora{};
  int larguraNatureza = 40;  // the operation's description is cut to it
  int fonteNatureza = kImp;
  std::span<const Antes<LugaresCliente>> antes{};
  std::span<const Propria<LugaresCliente>> proprias{};
  // The texts of the operation, the name, the address, the district and the city through this filter (a form that
  // cleans its data texts); codes, numbers and dates print as stored.
  Filtro filtroTextos = Filtro::Nenhum;
};

// ---- the totals, the carrier, the volumes and the order ----------------------------------------------------------

struct LugaresFecho {
  Lugar baseIcms{}, icms{}, baseSubstituicao{}, icmsSubstituicao{}, produtos{};  // ICMS, its substitution, products
  Lugar frete{}, seguro{}, despesas{}, ipi{}, total{};  // freight, insurance, other costs, IPI, the invoice's total
  Lugar transportadora{}, tipoFrete{}, placa{}, cgc{}, endereco{}, cidade{}, uf{}, inscricao{};
  Lugar volumes{}, especie{}, marca{}, pesoBruto{}, pesoLiquido{}, pedido{};
  bool substituicao = false;  // the substitution's boxes print its base and amount; false: "0,00"
  int fontePlaca = kImp;
  int larguraPeso = 0;        // the weights right-aligned to it; 0: as they are
  Condicao condicaoMarca{};
  std::span<const Antes<LugaresFecho>> antes{};
  std::span<const Propria<LugaresFecho>> proprias{};
  // The column of the substitution's amount where the form's invoice query names it otherwise.
  const char* colunaIcmsSubstituicao = "IMPOSTO_ICMS_SUBSTITUICAO";
  int larguraCidade = 0;  // the carrier's city cut to it; 0: as it is
  Filtro filtroTextos = Filtro::Nenhum;  // the carrier's name, address and city through this filter
};

// A box of the voided twin and its asterisks.
template <class L>
struct Asterisco {
  Lugar L::*campo{};
  const char* texto = "********";
};

// ---- an instalment row and a carry label -------------------------------------------------------------------------

struct LugaresParcela {
  Lugar numero{}, vencimento{}, valor{};
  int largura = 0;       // the number and the due date right-aligned to it; 0: as they are
  int larguraValor = 0;  // the value right-aligned to it; 0: as it is
  bool desloca = false;  // the row moves with the instalment's place
  const char* consulta = "Q_Fatura";  // the instalments' query, where the family names it otherwise
};

struct LugaresRotulo {
  Lugar rotulo{};  // the label; the total follows it in one text when `valor` has no column
  Lugar valor{};   // the total on a place of its own, padded on the left to `largura`
  const char* texto = nullptr;
  const char* mascara = nullptr;
  int largura = 0;
  int fonte = kImp;
  ValorTrabalho soma = ValorTrabalho::Soma;
};

// ---- how a block is put together ---------------------------------------------------------------------------------

template <class L>
struct Entrada {
  Lugar L::*lugar{};
  Campo campo;
};

// The boxes of `entradas` that the form has, at their places, in the record's order with the form's moves; each box
// the form prints its own way (`proprias`, see below) as the form says. `X`: room for the form's second places.
template <std::size_t X = 0, class L, std::size_t N>
constexpr MapaForma<N + X> Monta(const L& lugares, const std::array<Entrada<L>, N>& entradas,
                                 std::span<const Antes<L>> antes = {}, std::span<const Propria<L>> proprias = {}) {
  std::array<std::size_t, N> ordem{};
  for (std::size_t i = 0; i < N; ++i) ordem[i] = i;
  // Where a box stands among the first `n` of the order.
  const auto posicao = [&](Lugar L::*campo, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      if (entradas[ordem[i]].lugar == campo) return i;
    throw std::logic_error("a move names a box the block does not have");
  };
  for (const Antes<L>& a : antes) {
    const std::size_t de = posicao(a.campo, N);
    const std::size_t movido = ordem[de];
    for (std::size_t i = de; i + 1 < N; ++i) ordem[i] = ordem[i + 1];
    const std::size_t para = posicao(a.seguinte, N - 1);
    for (std::size_t i = N - 1; i > para; --i) ordem[i] = ordem[i - 1];
    ordem[para] = movido;
  }
  MapaForma<N + X> mapa{};
  const auto poe = [&](Campo campo, const Lugar& lugar) {
    if (mapa.n == N + X) throw std::logic_error("a form's second places exceed the block's room");
    campo.linha = lugar.linha;
    campo.coluna = lugar.coluna;
    mapa.campos[mapa.n++] = campo;
  };
  for (std::size_t i : ordem) {
    const Lugar& lugar = lugares.*(entradas[i].lugar);
    if (lugar.coluna == 0) continue;
    Campo campo = entradas[i].campo;
    for (const Propria<L>& p : proprias)
      if (p.caixa == entradas[i].lugar && p.outroLugar.coluna == 0) campo = p.campo;
    poe(campo, lugar);
    for (const Propria<L>& p : proprias)
      if (p.caixa == entradas[i].lugar && p.outroLugar.coluna != 0) poe(p.campo, p.outroLugar);
  }
  return mapa;
}

// ---- a box a form prints its own way ------------------------------------------------------------------------------

// A box of a header or a foot that a form prints its own way: `campo` (its source, mask, width, font, condition)
// instead of the block's, at the record's place. With `outroLugar`, `campo` prints as well, at that place, just
// after the box: a box that stands at another column under a condition (both fields then carry their conditions).
template <class L>
struct Propria {
  Lugar L::*caixa{};
  Campo campo;
  Lugar outroLugar{};
};
inline constexpr std::size_t kOutrosLugares = 4;  // the second places a header or a foot has room for

// ---- the blocks --------------------------------------------------------------------------------------------------

constexpr MapaForma<14 + kOutrosLugares> Cliente(const LugaresCliente& l, const FormatoNota& f) {
  using L = LugaresCliente;
  const std::array<Entrada<L>, 14> e{{
      {&L::natureza, {.dado = Cab("DESCRICAO_NATUREZA_OPERACAO"), .largura = l.larguraNatureza,
                      .ajuste = Ajuste::Corta, .filtro = l.filtroTextos, .fonte = l.fonteNatureza}},
      {&L::cfop, {.dado = f.cfop}},
      {&L::nome, {.dado = f.nome, .filtro = l.filtroTextos}},
      {&L::documento, {.dado = f.documento}},
      {&L::emissao, {.dado = Cab("DATA_EMISSAO")}},
      {&L::endereco, {.dado = Cab("ENDERECO_CLIENTE"), .filtro = l.filtroTextos}},
      {&L::bairro, {.dado = Cab("BAIRRO_CLIENTE"), .filtro = l.filtroTextos}},
      {&L::cep, {.dado = Cab("CEP_CLIENTE")}},
      {&L::saida, {.dado = f.saida}},
      {&L::cidade, {.dado = Cab("CIDADE_CLIENTE"), .filtro = l.filtroTextos}},
      {&L::fone, {.dado = Cab("FONE_CLIENTE")}},
      {&L::uf, {.dado = Cab("UF_CLIENTE")}},
      {&L::inscricao, {.dado = f.inscricao}},
      {&L::hora, {.dado = f.hora}},
  }};
  return Monta<kOutrosLugares>(l, e, l.antes, l.proprias);
}

constexpr MapaForma<24 + kOutrosLugares> Fecho(const LugaresFecho& l, const FormatoNota& f) {
  using L = LugaresFecho;
  const auto valor = [&](const char* coluna) { return Campo{.dado = Cab(coluna), .mascara = f.mascaraValor}; };
  const auto substituicao = [&](const char* coluna) {
    return l.substituicao ? valor(coluna) : Campo{.dado = Lit("0,00")};
  };
  const auto peso = [&](const char* coluna) {
    return Campo{.dado = Cab(coluna), .mascara = f.mascaraPeso, .largura = l.larguraPeso,
                 .ajuste = l.larguraPeso > 0 ? Ajuste::AlignRight : Ajuste::Nenhum};
  };
  const std::array<Entrada<L>, 24> e{{
      {&L::baseIcms, valor("BASE_ICMS")},
      {&L::icms, valor("IMPOSTO_ICMS")},
      {&L::baseSubstituicao, substituicao("BASE_ICMS_SUBSTITUICAO")},
      {&L::icmsSubstituicao, substituicao(l.colunaIcmsSubstituicao)},
      {&L::produtos, valor("TOTAL_PRODUTOS")},
      {&L::frete, f.frete},
      {&L::seguro, {.dado = Lit("0,00")}},
      {&L::despesas, valor("DESPESAS_ACESSORIAS")},
      {&L::ipi, valor("VALOR_TOTAL_IPI")},
      {&L::total, valor("VALOR_TOTAL")},
      {&L::transportadora, {.dado = Cab("RAZAO_SOCIAL_TRANSPORTADORA"), .filtro = l.filtroTextos}},
      {&L::tipoFrete, {.dado = Cab("TIPO_FRETE")}},
      {&L::placa, {.dado = Cab("PLACA_VEICULO"), .fonte = l.fontePlaca}},
      {&L::cgc, {.dado = Cab("CGC_TRANSPORTADORA")}},
      {&L::endereco, {.dado = Cab("ENDERECO_TRANSPORTADORA"), .filtro = l.filtroTextos}},
      {&L::cidade, {.dado = Cab("CIDADE_TRANSPORTADORA"), .largura = l.larguraCidade,
                    .ajuste = l.larguraCidade > 0 ? Ajuste::Corta : Ajuste::Nenhum, .filtro = l.filtroTextos}},
      {&L::uf, {.dado = Cab("UF_TRANSPORTADORA")}},
      {&L::inscricao, {.dado = Cab("INSCRICAO_ESTADUAL_TRANSP")}},
      {&L::volumes, {.dado = Cab("QUANTIDADE_VOLUMES"), .condicao = f.volumes}},
      {&L::especie, {.dado = Cab("ESPECIE_VOLUMES")}},
      {&L::marca, {.dado = Cab("MARCA"), .condicao = l.condicaoMarca}},
      {&L::pesoBruto, peso("PESO_BRUTO")},
      {&L::pesoLiquido, peso("PESO_LIQUIDO")},
      {&L::pedido, {.dado = Cab("NUMERO_PEDIDO"), .prefixo = "Pedido No. - "}},
  }};
  return Monta<kOutrosLugares>(l, e, l.antes, l.proprias);
}

// The voided twin: each box the list names, in the list's order, holds its asterisks at its place in `lugares`.
template <class L, std::size_t N>
constexpr MapaForma<N> Anulado(const L& lugares, const Asterisco<L> (&caixas)[N]) {
  std::array<Entrada<L>, N> e{};
  for (std::size_t i = 0; i < N; ++i) e[i] = {caixas[i].campo, {.dado = Lit(caixas[i].texto)}};
  return Monta(lugares, e);
}

constexpr MapaForma<3> Parcela(const LugaresParcela& l, const FormatoNota& f) {
  using L = LugaresParcela;
  const auto ajuste = [](int largura) { return largura > 0 ? Ajuste::AlignRight : Ajuste::Nenhum; };
  const std::array<Entrada<L>, 3> e{{
      {&L::numero, {.dado = Consulta(l.consulta, "numero_titulo"), .largura = l.largura, .ajuste = ajuste(l.largura),
                    .desloca = l.desloca}},
      {&L::vencimento, {.dado = Consulta(l.consulta, "data_vencimento"), .largura = l.largura,
                        .ajuste = ajuste(l.largura), .desloca = l.desloca}},
      {&L::valor, {.dado = Consulta(l.consulta, "valor"), .mascara = f.mascaraValor, .largura = l.larguraValor,
                   .ajuste = ajuste(l.larguraValor), .desloca = l.desloca}},
  }};
  return Monta(l, e);
}

constexpr MapaForma<2> RotuloTransporte(const LugaresRotulo& l) {
  MapaForma<2> mapa{};
  const Campo soma{.dado = Trab(l.soma), .mascara = l.mascara, .fonte = l.fonte};
  if (l.valor.coluna == 0) {
    Campo campo = soma;
    campo.prefixo = l.texto;
    campo.linha = l.rotulo.linha;
    campo.coluna = l.rotulo.coluna;
    mapa.campos[mapa.n++] = campo;
    return mapa;
  }
  mapa.campos[mapa.n++] = {.linha = l.rotulo.linha, .coluna = l.rotulo.coluna, .dado = Lit(l.texto), .fonte = l.fonte};
  Campo campo = soma;
  campo.linha = l.valor.linha;
  campo.coluna = l.valor.coluna;
  campo.largura = l.largura;
  campo.ajuste = l.largura > 0 ? Ajuste::PadLeftSpaces : Ajuste::Nenhum;
  mapa.campos[mapa.n++] = campo;
  return mapa;
}

// ---- a form that prints its blocks in a font of its own ----------------------------------------------------------

// A block's map with every box that has no font of its own (kImp) in `fonte`: a form whose header or foot is all in
// another pitch than the page's.
template <std::size_t N>
constexpr MapaForma<N> ComFonte(MapaForma<N> mapa, int fonte) {
  for (std::size_t i = 0; i < mapa.n; ++i)
    if (mapa.campos[i].fonte == kImp) mapa.campos[i].fonte = fonte;
  return mapa;
}

}  // namespace vorna::engine
