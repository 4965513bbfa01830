/*
 * Prints a text as slices one below another, and a query's rows as a grid. The slices advance the
 * document's current line; the grid computes each place from the row's index and returns the last
 * line used.
 */
#include "printing/engine/linhas.h"

#include "platform/text/text.h"
#include "shell/text_helpers.h"

namespace vorna::engine {

int ImprimeFatias(Documento& documento, const std::string& texto, std::span<const FatiaTexto> fatias, int fonte) {
  Trabalho& t = documento.Trabalho();
  const std::string junto = JoinLines(texto);
  int impressas = 0;
  for (const FatiaTexto& f : fatias) {
    const std::string fatia = Copy(junto, f.inicio, f.largura);
    // An empty slice takes no line, so the slices after it move up.
    if (fatia.empty()) continue;
    if (fonte == kImp)
      documento.Imp(t.Linha, f.coluna, fatia);
    else
      documento.ImpF(t.Linha, f.coluna, fatia, fonte);
    ++t.Linha;
    ++impressas;
  }
  return impressas;
}

int ImprimeEmGrade(Documento& documento, TQuery& consulta, Mapa mapa, const Grade& grade, Mapa inicioDeLinha) {
  int linha = grade.linha;
  int k = 0;
  for (consulta.First(); !consulta.Eof(); consulta.Next(), ++k) {
    const LugarGrade lugar = NaGrade(grade, k);
    // With porLinha 3, rows 3 and 6 start a line; row 0 is left out and keeps `mapa`.
    const bool iniciaLinha = k >= grade.porLinha && k % grade.porLinha == 0;
    ImprimeMapa(documento, iniciaLinha && !inicioDeLinha.empty() ? inicioDeLinha : mapa, lugar.linha,
                lugar.deslocamento);
    linha = lugar.linha;
  }
  return linha;
}

}  // namespace vorna::engine
