// The document: what the engine reads every value through and prints through.
//
// One implementation per family's source: the invoicing window (printing/outgoing/documento_nota_faturada.h), the
// standalone window, the returns' owner, the certificate window. An implementation maps the engine's names onto its
// source; the engine never sees the source's type, so a family never downcasts.
//
// What an implementation promises:
// - RD(): the report component the document prints into (the window's own, or the one the host handed over).
// - Cabecalho(): the header rows of the run, standing on the document being printed. Itens(): the item rows of
//   that document, standing on the row being printed. Either may raise when the family has none.
// - Consulta(name): the source's query of that name (the window member's name, spelled as the host spells it).
//   A name the source does not have, or a member the host left empty, raises an error that names it; it never
//   returns a dangling query.
// - Janela(name) / DefineJanela(name, value): the source's named values ("ValorExtenso", "NumeroProximaNota",
//   "ModoNumeracao", "DeslocamentoColuna" ...); an unknown name, or writing one that is read-only, raises an error
//   that names it.
// - ConfirmaImpressao(): the source's print dialog (the host's print confirmation): whether the person confirmed.
//   A source without one raises an error that names it.
//
// What the base class gives every implementation:
// - Le(dado): the value of any source of a field (campo.h). Columns are read with FieldByName, so a missing column
//   raises the database layer's error, which names the column.
// - S/N/Nulo: the header row's text, number and NULL test, for hooks.
// - Relida(coluna, valor): a header column read again from the database for the document being printed (the
//   numbering's re-read under its lock); until the next document it stands in for the header row's value, in
//   S/N/Nulo and in Le of the header, so every rule and write-back of the run sees the row as it is now.
// - Trabalho(): the working values of the document being printed. NovoDocumento() resets them; the run calls it
//   before each document, so nothing of one document leaks into the next (the sheet engine and the fields read
//   them).
// - The sheet count is known once, when the document's last sheet is: FolhasConhecidas(total), which the sheet
//   engine calls at the body's end (Corpo::Fim) and the run at the document's end (FimDoDocumento, for a document
//   whose body did not tell it). Until then Trabalho::TotalFolhas() refuses, and a field that prints the count (a
//   Modelo with {TotalFolhas}, Trab(TotalFolhas)) is placed at once and written when the count is known
//   (ImpAdiado): its place in the report's order is kept, so paper, grid and preview show it as if it had been
//   known before the first sheet. A text that needs the count anywhere else before then (a layout's TextoModelo, a
//   condition of the last sheet on a sheet that is neither being left nor known to be the last) is a fault of the
//   layout's code and raises std::logic_error.
// - Imp/ImpF/NovaPagina: print on RD(); their results are ignored, as the forms' code does. After
//   ImprimeEmTexto(paginas) they go to that printer text file's pages instead (texto.h), and nothing reaches RD();
//   ImprimeEmTexto(nullptr) sends them to RD() again.
// - AoConfirmar(passo): what the document's caller does each time the run has committed a document's write-back
//   (Confirmado(), called by the run): a printer text file notes how much of it may leave (ArquivoConfirmado).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "printing/engine/campo.h"

namespace vorna::engine {

struct Trabalho {
  double Numero = 0;      // the number the document bears
  int Folha = 1;          // the sheet being printed, from 1
  bool DeixandoFolha = false;  // the sheet being printed is being left for the next one (its carry label and foot)
  int Linha = 0;          // the line of the last body line placed
  int LinhasCorpo = 0;    // body lines counted against the layout's limit (QuebraAborta) or on the sheet
  std::array<double, 4> Soma{};  // running sums: carried totals per body area, or the page's totals
  std::uint32_t marcas = 0;      // flags of the document, indices chosen by the layout (Condicao::Marca)

  bool marca(int i) const { return (marcas >> i) & 1u; }
  void defineMarca(int i, bool valor) {
    marcas = valor ? (marcas | (1u << i)) : (marcas & ~(1u << i));
  }
  // TotalFolhas raises std::logic_error while the count is not known.
  double valor(ValorTrabalho v) const;
  // The sheets of the document, once its last sheet is known (Documento::FolhasConhecidas); std::logic_error before.
  // Nothing reads the count unguarded: "not known yet" is never taken for a count.
  int TotalFolhas() const;
  bool TotalFolhasConhecido() const { return totalFolhas_ > 0; }
  // Of the sheet being printed: it is the document's last one (a sheet being left never is), and the document has
  // more than one sheet (a sheet being left, or any after the first, always has). Either raises std::logic_error
  // when it cannot be told yet: the first sheet, not being left, before the count is known.
  bool UltimaFolha() const;
  bool VariasFolhas() const;

 private:
  friend class Documento;  // which alone learns the count
  int totalFolhas_ = 0;
};

class PaginasTexto;

class Documento {
 public:
  virtual ~Documento() = default;

  virtual TRDprint& RD() = 0;
  virtual TQuery& Cabecalho() = 0;
  virtual TQuery& Itens() = 0;
  virtual TQuery& Consulta(std::string_view nome) = 0;
  virtual Variant Janela(std::string_view nome) = 0;
  virtual void DefineJanela(std::string_view nome, const Variant& valor) = 0;
  virtual bool ConfirmaImpressao();

  Variant Le(const Dado& dado);

  std::string S(const char* coluna);
  double N(const char* coluna);
  bool Nulo(const char* coluna);
  void Relida(std::string_view coluna, const Variant& valor);

  struct Trabalho& Trabalho() { return trabalho_; }
  const struct Trabalho& Trabalho() const { return trabalho_; }
  void NovoDocumento() {
    trabalho_ = {};
    relidas_.clear();
    adiados_.clear();
  }

  // A field that prints the sheet count, at (linha, coluna) of the sheet being printed, before the count is known:
  // placed now (its condition already held) and written by FolhasConhecidas with the working values it saw here.
  // Only on the report: a printer text file (ImprimeEmTexto) has no way back to a line, so there it raises
  // std::logic_error.
  void ImpAdiado(int linha, int coluna, const Campo& campo);
  // The document's last sheet is known, and the count is `total`: TotalFolhas is set and every field ImpAdiado
  // placed is written with it. The next document starts unknown again (NovoDocumento). A field whose place is no
  // longer in the report (the report closed or its sheets dropped under the document) is a mistake of the run,
  // raised as std::logic_error: its sheet would go out with the stand-in.
  void FolhasConhecidas(int total);
  // The document's end: when its body did not tell the count, its sheet being printed (Folha) is its last.
  void FimDoDocumento() {
    if (!trabalho_.TotalFolhasConhecido()) FolhasConhecidas(trabalho_.Folha);
  }

  void Imp(int linha, int coluna, const std::string& texto);
  void ImpF(int linha, int coluna, const std::string& texto, int fonte);
  // A text the layout made of lines joined by CR LF (fonte kImp: Imp's font set): on the report one placement
  // (TRDprint::ImpLinhas); on a printer text file each line on the next line of the page, from no blanks.
  void ImpLinhas(int linha, int coluna, const std::string& texto, int fonte);
  // The layout's own text (a literal of its map): on the report as Imp or ImpF (fonte kImp) places it; on a printer
  // text file as it is, its printer codes included (PaginasTexto::ImpCodigos).
  void ImpProprio(int linha, int coluna, const std::string& texto, int fonte);
  void NovaPagina();
  void ImprimeEmTexto(PaginasTexto* paginas) { texto_ = paginas; }
  void AoConfirmar(std::function<void()> passo) { aoConfirmar_ = std::move(passo); }
  void Confirmado() {
    if (aoConfirmar_) aoConfirmar_();
  }

 private:
  const Variant* relida(std::string_view coluna) const;

  // A field placed before the count was known: where it went in the report's placements, the field (its model text
  // kept here, the map it came from may be a temporary) and the working values it saw.
  struct Adiado {
    std::size_t indice = 0;
    Campo campo{};
    std::string modelo;
    struct Trabalho trabalho;
  };

  struct Trabalho trabalho_;
  std::vector<std::pair<std::string, Variant>> relidas_;
  std::vector<Adiado> adiados_;
  PaginasTexto* texto_ = nullptr;
  std::function<void()> aoConfirmar_;
};

// The error a document raises for a member or value it does not have: "<source>: <what> <name> não existe".
[[noreturn]] void MembroInexistente(std::string_view fonte, std::string_view oque, std::string_view nome);

}  // namespace vorna::engine
