// The print run of the self-numbering outgoing-invoice layouts.
//
// A layout declares its form (geometry, item area, limits, numbering statements) and the blocks it prints itself
// (header, what comes before the items, the product line, the closing blocks); the run does the rest, the same for
// every layout of the family: selection through key 0 of VORNA.CLAUSULA_IN in the order of the stored number, one
// report per invoice, the set-up dialog and its silent stop, numbering, the early renumbering of the receivables,
// the item and observation area with its line count and refusal, parameters and freight, the write-back and the close.
//
// Failure: any error while an invoice is handled closes the open report with what was placed and reaches the caller
// unchanged; invoices written back before it stay printed and numbered.
#pragma once

#include <string>
#include <vector>

#include "vorna/nota_faturada.h"

namespace vorna::outgoing {

// Page geometry set on the printer component before the report is opened.
struct Geometria {
  int linhas;
  int colunas;
  int lpp;     // TamanhoQteLPP: 0 = 6 lines per inch, 1 = 8
  int fonte;   // FonteTamanhoPadrao: 0..5 = 5, 10, 12, 17, 20, 15 characters per inch
  bool usaGerenciadorImpr;
};

class Nota;

// What a layout of the family tells the run.
struct LayoutAutoNumerado {
  Geometria geometria;
  int primeiraLinhaItem;       // first line of the item area
  int limiteCorpo;             // QuebraAborta: more body lines than this refuse the invoice
  int limiarLinhaBranca;       // a body below this many lines leaves a blank line before the CIF text
  int colunaTexto;             // ImprimeTextoCorpo, text rows, CIF freight text
  int larguraObservacao;       // ImprimeObservacao: slice width
  int colunaObservacao;        // ImprimeObservacao: column
  int larguraDescricaoTexto;   // DESCRICAO of a text row without body text
  int colunaTotalTexto;        // TOTAL_ITEM of a text row, DESCONTO_SUFRAMA after a body text
  std::vector<std::string> sqlBloqueioSequencia;  // ReservaNumeroNota: the lock block
  std::vector<std::string> sqlProximaNota;        // ReservaNumeroNota: the next-number query

  void (*cabecalho)(Nota&);      // number, operation, client, dates, tax numbers
  void (*antesDosItens)(Nota&);  // amount in words, instalments
  void (*linhaProduto)(Nota&);   // one product row of Q_Item_Nota at the current line
  void (*fecho)(Nota&);          // totals, carrier, volumes, footer, tax block, stub
};

// The lock and next-number statements of ReservaNumeroNota, untagged.
std::vector<std::string> sqlBloqueioSequenciaPadrao();
std::vector<std::string> sqlProximaNotaPadrao();

// The invoice being printed: the window it comes from and its working values.
class Nota {
 public:
  Nota(TF_Nota_Faturada** janela, const LayoutAutoNumerado& layout) : janela_(janela), layout_(layout) {}

  // The window, reached through the host's variable at every access.
  TF_Nota_Faturada& F() const { return **janela_; }
  TRDprint& RD() const { return *F().RDprint; }
  TQuery& Cab() const { return *F().Q_Imprime_Nota; }
  TQuery& Item() const { return *F().Q_Item_Nota; }
  const LayoutAutoNumerado& layout() const { return layout_; }

  // Texts and numbers of the header row.
  std::string S(const char* campo) const;
  double N(const char* campo) const;
  bool Nulo(const char* campo) const;

  void Imp(int linha, int coluna, const std::string& texto) const;
  void ImpF(int linha, int coluna, const std::string& texto, int fonte) const;

  // Working values of one invoice.
  int Linha = 0;         // current line
  int LinhasCorpo = 0;   // body lines counted against the layout's limit
  double Numero = 0;     // the number this invoice bears
  bool SufframaValida = false;
  double Frete = 0;      // FRETE of the header row

 private:
  TF_Nota_Faturada** janela_;
  const LayoutAutoNumerado& layout_;
};

// One call of a layout's export.
void ExecutaNotaSaidaAutoNumerada(TF_Nota_Faturada** janela, const LayoutAutoNumerado& layout);

// The next number of the company's invoice sequence, under the exclusive lock of the sequence table. A company
// without a sequence row is refused with an error naming it.
double ReservaNumeroNota(double codigoEmpresa, const LayoutAutoNumerado& layout);

// Prints one observation text in up to three slices of the layout's width, each on its own line.
void ImprimeObservacao(const std::string& texto, Nota& nota);

// Prints a text row of the item area that may hold line breaks; each break advances the line and the body count.
void ImprimeTextoCorpo(const std::string& texto, Nota& nota);

}  // namespace vorna::outgoing
