// The line printers: a map or a text once for every row of a query.
#pragma once

#include "platform/db/db.h"
#include "printing/engine/campo.h"
#include "printing/engine/documento.h"

namespace vorna::engine {

// The map once for every row of a query from its first, each row at the next line from
// primeiraLinha (the map's base line); at most maxLinhas rows when it is above 0, the others read and skipped.
// Gives the number of rows printed.
int ImprimeLinhas(Documento& documento, TQuery& consulta, Mapa mapa, int primeiraLinha, int maxLinhas = 0);

struct Corrida {
  int linha = 0;
  int coluna = 1;
  int limite = 0;
  int distancia = 0;
};
// One text per row of a query from its first (TextoDoMapa of the map), running along a line: from
// (linha, coluna), a text whose length plus the current column passes `limite` goes to the next line at `coluna`;
// after each text the column moves on by the text's length plus `distancia`. No limit on the rows. Gives the line
// of the last text (`linha` when there is none).
int ImprimeCorrido(Documento& documento, TQuery& consulta, Mapa texto, const Corrida& corrida);

}  // namespace vorna::engine
