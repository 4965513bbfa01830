// Texts that leave the print map's one-field-one-place shape: a text with line breaks printed piece by piece on the
// report, and print maps written as printer text files (slices of a long text are fatias.h).
//
// Multi-line texts of the body:
// - ImprimeMultilinha(documento, forma, texto, linha, proxima): the pieces of a text that may hold carriage returns
//   (with or without line feeds), each through StripSpecialChars, at forma.coluna: the first on `linha`, and after
//   each piece that ended at a carriage return the next on the line `proxima()` gives (the caller's line and count
//   rules: the invoicing forms count every piece as a body line, the return forms one for the whole text). A text
//   without any carriage return prints whole on `linha` (its line feeds print as blanks, unless forma.semAvanco:
//   then they are removed there too, as wherever the text has a carriage return). Otherwise the line feeds
//   go before the first break is looked for, so that a line feed ahead of it does not shift the cut. forma.mantemQuebra:
//   a piece keeps its carriage return (the return forms; the report prints it as a blank), else it ends before it.
//   Gives the line the last call left the text on: the line of the last piece, or one further when the text ended
//   with a break.
//   The forms that print a body text line by line as it is stored: forma.comoArmazenado leaves StripSpecialChars
//   out; forma.semPecaVazia places no empty piece (two carriage returns in a row leave their line blank), and with
//   forma.semAvanco the line feeds of a text without any carriage return go as well. With `ultima`, the last piece after a break
//   goes on the line `ultima()` gives (a line that the caller's count takes without its sheet step), and only when
//   it holds text: a text that ends with a break calls neither for it.
// - ImprimeMultilinhaNoCorpo: the same for a row of a body (quebra.h), its further lines taken from the body.
//
// Printer text files (forms that go to the printer as a file of text lines with its control codes, not through the
// report component):
// - LinhasTexto(documento, mapa, linhas): the block of `linhas` lines a map makes. In a text map a field's `linha`
//   is its block line (from 1) and its `coluna` is the run of blanks written in front of its text, after what the
//   line already holds; the fields of a line follow one another in the map's order, so a field after a value of
//   varying length moves with it, as such forms are written. Value, mask, filters, prefix, fitting and condition
//   are the field's as campo.h says (TextoCampo); a field that prints nothing still writes its blanks. Lines no field
//   names are empty. A field on a line outside 1 .. linhas raises an error naming the line; fonts and the column
//   offset do not apply (control codes are literal fields). A literal field's text is the layout's own and goes
//   as it is; every other field's text is stored text and goes as printableText (text.h) gives it: no byte of it
//   reaches the printer as a command (its controls blanks, a CR LF pair one blank, a byte not UTF-8 '?').
// - ArquivoTexto: the printer text file, written through a stream the caller owns (a window's file member).
//   Abre(caminho, componente): the path made absolute against the current directory; the file is the one the host
//   opened for it before the run (the component's Settings.runFiles), else, without a host's files, opened here
//   without following a link (openRunFile, RunUse::Text); a path the host did not open is refused, never opened.
//   Either way it is a regular file, emptied, and the stream writes that very file (through the descriptor's entry
//   in /proc/self/fd: a std::ofstream cannot take a descriptor), whatever is put at its name later. Abre(caminho):
//   the same without a host's files. Corta(tamanho): the stream closed, the file cut to tamanho bytes through its
//   descriptor, and the stream open again at its end. Descritor(): the file's descriptor while it is open.
//   Linha: a line as its caller composed it (the stored parts already printable, through LinhasTexto or
//   PaginasTexto; its control codes the layout's own), in the file's single-byte code page (toCodePage: a
//   character it lacks becomes its plain letter, else "?"; no byte the code page takes as a control), then CR LF.
//   Fecha: closes it. Each raises an error naming the file when the system refuses it; what was written before stays
//   in the file.
// - EnviaArquivo(arquivo, componente): the closed file read back through its descriptor, as below.
// - EnviaArquivo(caminho, componente): hands the closed file whole and unchanged to the printer device "PRN" as the
//   host's report component sees it: the component's Sink when the host set one, else the sink its settings give
//   "PRN" (PrinterSettings::sinkForPrn: the host's output file, the spooler, its named printer or the mapped device),
//   never through a shell, and waits for it; a failed hand-over raises naming the file and the sink. The file's code
//   page is the same component's Settings.textCodePage.
// - PaginasTexto: a printer text file as the target of a document's Imp, ImpF and NovaPagina
//   (Documento::ImprimeEmTexto), for forms whose fields are placed at lines of a page, with the body engine's breaks
//   (quebra.h), but whose file has no line or column addressing and no form feed. Imp(linha, coluna, texto): the
//   text goes on line `linha` (from 1) of the page being written, after `coluna` blanks that follow what that line
//   already holds (a text map's column, as above: a field after a value of varying length moves with it); an empty
//   text still makes the line part of the page; fonts do not apply. The text is stored text, made printable as
//   LinhasTexto makes a field's. ImpCodigos(linha, coluna, texto): the same for the layout's own text (a literal
//   of its map, Documento::ImpProprio), which goes as it is: its control codes take no print column. NovaPagina: the page's lines, from 1 to the last one that any text went on (lines no text went
//   on are empty), go to the file through ArquivoTexto::Linha, and the next page starts empty; a page nothing went
//   on writes nothing. A line outside 1 .. kMaxLinhasPagina raises an error naming it, before anything is written.
#pragma once

#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/rdprint.h"
#include "printing/engine/campo.h"
#include "printing/engine/documento.h"
#include "printing/engine/quebra.h"

namespace vorna::engine {

struct Multilinha {
  int coluna = 0;
  bool mantemQuebra = false;
  bool semAvanco = false;  // a text without a carriage return loses its line feeds as well
  bool comoArmazenado = false;  // the text as stored, without the special-character filter
  bool semPecaVazia = false;  // a piece left empty takes no place
};

int ImprimeMultilinha(Documento& documento, const Multilinha& forma, std::string_view texto, int linha,
                      const std::function<int()>& proxima, const std::function<int()>& ultima = {});

// A body row that prints a multi-line text, on its body: ImprimeMultilinha from the row's own line `linha`, every
// further line asked of `corpo` as a line of kind `seguinte` (Corpo::Linha), so that the body knows the row's last
// line (the next row, a carry label, a block below the body go below it) and its sheet test meets those lines as the
// style counts them: by rows (Lugares::PorItem) a Continuacao line takes no place and never leaves
// the sheet, a Texto line takes its place and may leave it. Gives the row's last line (the report's current line).
int ImprimeMultilinhaNoCorpo(Documento& documento, Corpo& corpo, const Multilinha& forma, std::string_view texto,
                             int linha, TipoLinha seguinte = TipoLinha::Continuacao);

std::vector<std::string> LinhasTexto(Documento& documento, Mapa mapa, int linhas);

class ArquivoTexto {
 public:
  ArquivoTexto(std::ofstream& arquivo, int codigoPagina) : arquivo_(arquivo), codigoPagina_(codigoPagina) {}
  ArquivoTexto(const ArquivoTexto&) = delete;
  ArquivoTexto& operator=(const ArquivoTexto&) = delete;
  ~ArquivoTexto();

  void Abre(const std::string& caminho, const TRDprint& componente);
  void Abre(const std::string& caminho);
  void Corta(std::streamoff tamanho);
  int Descritor() const { return descritor_; }
  void Linha(std::string_view texto);
  void Linhas(const std::vector<std::string>& linhas);
  void Fecha();
  const std::string& Caminho() const { return caminho_; }

 private:
  [[noreturn]] void falha(const char* oque) const;

  void abre(const std::string& caminho, const RunFiles* arquivos);
  void abreFluxo(std::ios::openmode modo);
  void soltaDescritor();

  std::ofstream& arquivo_;
  int codigoPagina_;
  std::string caminho_;
  int descritor_ = -1;
  bool proprio_ = false;  // opened here (no host's files): closed with the file
};

void EnviaArquivo(const ArquivoTexto& arquivo, const TRDprint& componente);
void EnviaArquivo(const std::string& caminho, const TRDprint& componente);

class PaginasTexto {
 public:
  static constexpr int kMaxLinhasPagina = 999;

  explicit PaginasTexto(ArquivoTexto& arquivo) : arquivo_(arquivo) {}

  void Imp(int linha, int coluna, std::string_view texto);
  void ImpCodigos(int linha, int coluna, std::string_view texto);
  void NovaPagina();

 private:
  std::string& linha(int linha, int coluna);

  ArquivoTexto& arquivo_;
  std::vector<std::string> linhas_;
};

}  // namespace vorna::engine
