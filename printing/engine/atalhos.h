// Shorthands for the fields forms write most often, one vocabulary for every layout: each gives a `Campo` (campo.h)
// as a table of fields would spell it in full, so a map reads like its form.
//
//   Texto(l, c, texto): a literal at a place (a label, a voided box's asterisks).
//   Em(campo, l, c): a field of a table at a place of its own (the same asterisks at many places).
//   Valor(l, c, dado, largura, ajuste, mascara): an amount, in kMascaraValor unless told, fitted to `largura` (0: as
//     it is, no fitting) right-aligned (AlignRight) unless told (PadLeftSpaces: padded without trimming).
//   ValorSe(dado, condicao, mascara): an amount in kMascaraValor unless told, printed only under the condition, at
//     the place its block gives it (a box that stands at another column when a form says so).
//   Alinhado(c, dado, mascara, largura, condicao, ajuste): a column of a row, from the row's line, in its mask,
//     padded on the left to its width without cutting unless told.
//   Primeiros(c, dado, largura, condicao): the first `largura` characters of a text, from the row's line.
//   NumeroCurto(l, c, fonte) / NumeroLongo(l, c): the six-digit number box as two fields at one place: a number of
//     up to six characters in "000000" in the box's font, a longer one's last six characters in the page's pitch.
#pragma once

#include "printing/engine/campo.h"
#include "printing/engine/mascaras.h"
#include "printing/engine/regras_comuns.h"

namespace vorna::engine {

constexpr Campo Texto(int linha, int coluna, const char* texto) { return {linha, coluna, Lit(texto)}; }

constexpr Campo Em(Campo campo, int linha, int coluna) {
  campo.linha = linha;
  campo.coluna = coluna;
  return campo;
}

constexpr Campo Valor(int linha, int coluna, Dado dado, int largura = 0, Ajuste ajuste = Ajuste::AlignRight,
                      const char* mascara = kMascaraValor) {
  return {.linha = linha, .coluna = coluna, .dado = dado, .mascara = mascara, .largura = largura,
          .ajuste = largura > 0 ? ajuste : Ajuste::Nenhum};
}

constexpr Campo ValorSe(Dado dado, Condicao condicao, const char* mascara = kMascaraValor) {
  return {.dado = dado, .mascara = mascara, .condicao = condicao};
}

constexpr Campo Alinhado(int coluna, Dado dado, const char* mascara, int largura, Condicao se = {},
                         Ajuste ajuste = Ajuste::PadLeftSpaces) {
  return {.coluna = coluna, .dado = dado, .mascara = mascara, .largura = largura, .ajuste = ajuste, .condicao = se};
}

constexpr Campo Primeiros(int coluna, Dado dado, int largura, Condicao se = {}) {
  return {.coluna = coluna, .dado = dado, .largura = largura, .ajuste = Ajuste::Corta, .condicao = se};
}

constexpr Campo NumeroCurto(int linha, int coluna, int fonte) {
  return {.linha = linha, .coluna = coluna, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = fonte,
          .condicao = SeComprimentoAte(Numero(), 6)};
}
constexpr Campo NumeroLongo(int linha, int coluna) {
  return {.linha = linha, .coluna = coluna, .dado = PorRegra(NumeroUltimosSeis),
          .condicao = SeComprimentoAlem(Numero(), 6)};
}

}  // namespace vorna::engine
