// Blocks of the tax area and the foot that several outgoing-invoice layouts print with their own places: the ICMS
// lines, the fiscal price list, the classification list, the driver, and the tax block that puts them together.
// Each reads the invoice through the document and its own statements (tagged with the layout's tag).
#pragma once

#include <array>

#include "printing/engine/engine.h"

namespace vorna::outgoing {

// ICMS lines of Q_Resumo, one per row from the first line.
struct ColunasResumo {
  int primeiraLinha;
  int natureza;        // CODIGO_NATUREZA_OPERACAO right-aligned to 7
  int base;            // BASE_CALCULO "#,###,##0.00" right-aligned to 12
  int observacao;      // OBSERVACAO left-aligned to larguraObservacao
  int larguraObservacao;
  int imposto;         // IMPOSTO_DEBITADO as the base
  int aliquota;        // ALIQUOTA "##0.00"
};
// Gives the line of its last row (primeiraLinha - 1 when there is none).
int ImprimeResumoIcms(engine::Documento& nota, const ColunasResumo& c);

// The fiscal price list: the items whose price-table price is above their unit price, at most maxEntradas, in
// columns of entries that move right when the next line would pass ultimaLinha.
struct PautaFiscal {
  const char* tag;        // the statement tag of the layout, "/*PRG#7780*/"
  int linhaInicial;       // current line and column-header line at the start
  int ultimaLinha;        // the last line of an entry
  int linhaRetorno;       // the current line when a column is full
  int colunaProduto;
  int colunaPreco;
  int deslocamento;       // how far both columns move right when one is full
  int maxEntradas;
};
void ImprimePautaFiscal(engine::Documento& nota, const PautaFiscal& p);

// The invoice's distinct fiscal classifications, "code-NCM", four to a line on two lines; the rest is not printed.
struct ListaClassificacao {
  const char* tag;
  int linha;
  std::array<int, 4> colunas;
};
void ImprimeClassificacoes(engine::Documento& nota, const ListaClassificacao& l);

// "Motorista: " and the load's driver, cut to a width, when the load has one.
struct Motorista {
  const char* tag;
  int linha;
  int coluna;
  int largura;
};
void ImprimeMotorista(engine::Documento& nota, const Motorista& m);

// The tax block: for a SUFRAMA-valid invoice (flag kMarcaSuframa) the `suframa` map only; otherwise, for a client
// with a state, the ICMS lines when the company's parameters (Q_Parametros) have percentual_base 0, and the price
// list. Then the classifications and the driver, always.
inline constexpr int kMarcaSuframa = 0;
struct BlocoFiscal {
  engine::Mapa suframa;
  ColunasResumo resumo;
  PautaFiscal pauta;
  ListaClassificacao classificacoes;
  Motorista motorista;
};
void ImprimeBlocoFiscal(engine::Documento& nota, const BlocoFiscal& b);

}  // namespace vorna::outgoing
