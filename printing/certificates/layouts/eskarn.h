// The Eskarn family: certificates whose forms hold a block of goods rows, then the observation in full-width slices
// padded with "*", then rows of "*" down to the end of the block, and on every form a footer of fixed lines (invoice
// numbers, series, the form's own running totals, temperature, parties, brand, inspection line, transport, seal,
// copies, place and date). A member is a record on the certificate skeleton (printing/certificates/window/
// esqueleto.h):
//   - the edible-products query with the member's tag; Eskarn alone chooses its form by the flag (read as an
//     integer: 1 the edible form, 0 the non-edible one, any other value the non-edible one with its footer one line
//     higher), the others refuse an invoice without products and print their one form whatever the flag;
//   - the goods rows hand the first row's consignee and destination and the form's running totals over to the window
//     after every row, then the consignee and destination check;
//   - a form that fills before a goods row closes with its footer and "CONTINUA..." at the end of its last goods line;
//     one that fills before an observation slice closes with its footer and "CONTINUA..." at the line where the
//     footer leaves the form (the block's end plus the member's footer advance);
//   - the footer prints the first row's consignee (or "DIVERSOS"), the destination of the row current at that moment
//     (or "DIVERSOS") and the other row fields of that row.
#pragma once

#include <array>
#include <cstddef>

#include "printing/certificates/layouts/esqueleto_brenvale.h"
#include "printing/certificates/window/esqueleto.h"
#include "printing/certificates/window/regras.h"
#include "printing/engine/campo.h"

namespace vorna::certificados {

// A member's settings: its goods block, item columns, observation and filler width and column, the column of
// "CONTINUA..." and the lines the footer moves the form down by before its first line.
struct AjustesEskarn {
  int primeiraLinha = 0;
  int linhas = 0;
  int descricao = 0, peso = 0, quantidade = 0, embalagem = 0;
  int larguraFatia = 132;
  int colunaFatia = 4;
  int colunaContinua = 124;
  int avancoRodape = 0;
  // The model's form of a flag other than 0 and 1: its footer one line higher, and no advance.
  int baseRodape = 0;
};

// The family's hooks: the first row's consignee for every footer; after the goods, the observation and the filler.
void CabecalhoEskarn(Esqueleto& e, const engine::SemFamilia&);
void ObservacoesEskarn(Esqueleto& e, const engine::SemFamilia&);

// The family's footer: its twenty fields in the order of PosicoesRodape, at fixed lines; a position on line 0 is a field
// the form does not print. What the certificates and the guides print differently is a `FormatoRodapeEskarn`.
struct FormatoRodapeEskarn {
  engine::Dado peso{};        // the weight and count totals: the page's running sums, or the window's
  engine::Dado quantidade{};
  const char* mascaraQuantidade = nullptr;
  int larguraQuantidade = 0;
  engine::Dado local{};       // the place of the date line
  int larguraLocal = 0;       // the place right-aligned to this width; 0: as it comes
  int fonteLocal = FonteImpressao::Comprimir17;
};

struct RodapeEskarn {
  std::array<engine::Campo, 20> campos{};
  std::size_t n = 0;
  constexpr engine::Mapa mapa() const { return {campos.data(), n}; }
};

// The footer at the positions; `marca` is the brand's source, `larguraConsignatario` cuts the consignee (0: whole).
constexpr RodapeEskarn RodapeFamiliaEskarn(const PosicoesRodape& p, engine::Dado marca, const FormatoRodapeEskarn& f,
                                           int larguraConsignatario = 0) {
  using namespace engine;
  enum : std::size_t { kPeso = 2, kQuantidade = 3, kConsignatario = 8, kVias = 15, kLocal = 16, kDia = 17 };
  const Dado dados[20] = {
      Item("NOTAS"), engine::Janela("edSerie"), f.peso, f.quantidade, PorRegra(Temperatura), Item("PONTO_EMBARQUE"),
      Item("REMETENTE"), marca, PorRegra(PrimeiroConsignatarioOuDiversos), PorRegra(InspecaoMarcaSif),
      Item("EMBARCADOR"), PorRegra(TransporteRodoviarioPlaca), PorRegra(DestinoJanela), PorRegra(HoraLacreSeNaoZero),
      engine::Janela("edNumeroLacre"), engine::Janela("edVias.Numero"), f.local, PorRegra(DataHoje, "dd"),
      PorRegra(MesHoje), PorRegra(DataHoje, "yy"),
  };
  RodapeEskarn r;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i].linha == 0) continue;
    Campo c{.linha = p[i].linha, .coluna = p[i].coluna, .dado = dados[i], .fonte = FonteImpressao::Comprimir17};
    if (i == kPeso) c.mascara = kMascaraPeso, c.largura = kLarguraPeso, c.ajuste = Ajuste::AlignRight;
    if (i == kQuantidade) c.mascara = f.mascaraQuantidade, c.largura = f.larguraQuantidade, c.ajuste = Ajuste::AlignRight;
    if (i == kConsignatario && larguraConsignatario > 0) c.largura = larguraConsignatario, c.ajuste = Ajuste::Corta;
    if (i == kVias) c.mascara = kMascaraVias;
    if (i == kLocal) {
      c.fonte = f.fonteLocal;
      if (f.larguraLocal > 0) c.largura = f.larguraLocal, c.ajuste = Ajuste::AlignRight;
    }
    if (i >= kDia) c.fonte = FonteImpressao::Normal10;
    r.campos[r.n++] = c;
  }
  return r;
}

// The line of "CONTINUA..." on a form closed before an observation slice: where the footer leaves the current line.
constexpr int LinhaContinuaObservacao(const AjustesEskarn& a) { return a.primeiraLinha + a.linhas + a.avancoRodape; }

}  // namespace vorna::certificados
