/*
 * Walks a query from its first row to its end, printing one row per line or running texts along a
 * line.
 */
#include "printing/engine/linhas_da_consulta.h"

#include "platform/text/text.h"

namespace vorna::engine {

int ImprimeLinhas(Documento& doc, TQuery& q, Mapa mapa, int primeiraLinha, int maxLinhas) {
  int n = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    // Skipping instead of leaving the loop brings the query to its end.
    if (maxLinhas > 0 && n >= maxLinhas) continue;
    ImprimeMapa(doc, mapa, primeiraLinha + n);
    ++n;
  }
  return n;
}

int ImprimeCorrido(Documento& doc, TQuery& q, Mapa texto, const Corrida& c) {
  int linha = c.linha;
  long coluna = c.coluna;
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string t = TextoDoMapa(doc, texto);
    const long n = static_cast<long>(Length(t));
    // With limite 80 and column 1, a text of 79 stays (80 is not above 80).
    if (n + coluna > c.limite) {
      ++linha;
      coluna = c.coluna;
    }
    doc.Imp(linha, static_cast<int>(coluna), t);
    coluna += n + c.distancia;
  }
  return linha;
}

}  // namespace vorna::engine
