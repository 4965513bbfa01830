// Lines built from a text or from a query's rows, that layouts would otherwise place by hand.
#pragma once

#include <span>
#include <string>

#include "printing/engine/campo.h"
#include "printing/engine/documento.h"

namespace vorna::engine {

// One slice of a text: `largura` characters from character `inicio` (from 1), at `coluna`.
struct FatiaTexto {
  int inicio;
  int largura;
  int coluna;
};

// The slices of a text (its line breaks joined first), each that is not empty at the current line, which then
// moves on; in the font `fonte` (kImp: Imp). What lies past the last slice is not printed. Gives how many printed;
// the body-line count is the caller's.
int ImprimeFatias(Documento& documento, const std::string& texto, std::span<const FatiaTexto> fatias,
                  int fonte = kImp);

// A query's rows `porLinha` to a line from `linha`, each place `distancia` columns right of the one before.
struct Grade {
  int linha = 0;
  int porLinha = 1;
  int distancia = 0;
};

// The place of the row k (from 0): its line and its column offset.
struct LugarGrade {
  int linha;
  int deslocamento;
};
constexpr LugarGrade NaGrade(const Grade& g, int k) {
  return {g.linha + k / g.porLinha, (k % g.porLinha) * g.distancia};
}

// Every row of the query from its first: the map at its place (ImprimeMapa at the place's line and offset, so the
// map's fields that move take `desloca`). A row that starts a line after the first prints `inicioDeLinha` instead
// when the layout gives one. Gives the line of the last row (`linha` when there is none); the query stands after
// its last row.
int ImprimeEmGrade(Documento& documento, TQuery& consulta, Mapa mapa, const Grade& grade, Mapa inicioDeLinha = {});

}  // namespace vorna::engine
