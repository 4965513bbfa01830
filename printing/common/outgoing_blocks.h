// Blocks of the tax area and the foot that several outgoing-invoice layouts print with their own coordinates:
// the ICMS lines, the fiscal price list, the classification list, the driver, and the freight box.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "printing/common/outgoing_run.h"

namespace vorna::outgoing {

// One entry of a print map: what the rule gives (nothing: the place stays empty) at line and column, with Imp or,
// when fonte is not kSemFonte, with ImpF and that font set.
using Regra = std::optional<std::string> (*)(Nota& nota, const char* argumento);
inline constexpr int kSemFonte = -1;
struct Campo {
  int linha;
  int coluna;
  Regra regra;
  const char* argumento = nullptr;
  int fonte = kSemFonte;
};
void ImprimeCampos(Nota& nota, std::span<const Campo> mapa);

// Rules of the print maps; the argument is a column of the header row unless said otherwise.
std::optional<std::string> Texto(Nota& nota, const char* campo);          // the column's text
std::optional<std::string> Valor(Nota& nota, const char* campo);          // "###,###,##0.00"
std::optional<std::string> PesoTotal(Nota& nota, const char* campo);      // "###.00"
std::optional<std::string> TextoSeNaoZero(Nota& nota, const char* campo);  // the text, when the number is not 0
std::optional<std::string> Literal(Nota& nota, const char* texto);        // the text itself
std::optional<std::string> Numero(Nota& nota, const char*);               // the invoice's number, "000000"
std::optional<std::string> Natureza40(Nota& nota, const char*);           // DESCRICAO_NATUREZA_OPERACAO, 40 chars
std::optional<std::string> Cfop(Nota& nota, const char*);                 // the operation code
std::optional<std::string> Documento(Nota& nota, const char*);            // the client's tax number
std::optional<std::string> Inscricao(Nota& nota, const char*);            // the client's state registration
std::optional<std::string> CaixaFrete(Nota& nota, const char*);           // the freight box
std::optional<std::string> Pedido(Nota& nota, const char*);               // "Pedido No. - " and the order number

// A query of the routine's own on "Data_Base" with its SQL lines; freed when the pointer goes.
std::unique_ptr<TQuery> ConsultaPropria(const std::vector<std::string>& linhas);

// The freight box: "0,00" when the company's parameters do not print freight and the destination's freight kind is
// not 1, else the invoice's FRETE.
std::string TextoCaixaFrete(Nota& nota);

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
void ImprimeResumoIcms(Nota& nota, const ColunasResumo& c);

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
void ImprimePautaFiscal(Nota& nota, const PautaFiscal& p);

// The invoice's distinct fiscal classifications, "code-NCM", four to a line on two lines; the rest is not printed.
struct ListaClassificacao {
  const char* tag;
  int linha;
  std::array<int, 4> colunas;
};
void ImprimeClassificacoes(Nota& nota, const ListaClassificacao& l);

// "Motorista: " and the load's driver, cut to a width, when the load has one.
struct Motorista {
  const char* tag;
  int linha;
  int coluna;
  int largura;
};
void ImprimeMotorista(Nota& nota, const Motorista& m);

}  // namespace vorna::outgoing
