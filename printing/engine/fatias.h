// Fixed-width slices of a text, as forms print a long text on consecutive lines: characters 1 to w, w+1 to 2w, and
// so on. Only slices that are not empty are given, at most `maximo` of them; what lies beyond the last one is not
// printed. Widths count characters. A width or a maximum of 0 or less gives no slice.
//
// A sliced field (`CampoFatiado`) is a field of a print map (campo.h) whose text goes on several lines: the field's
// text as TextoCampo makes it (condition, source, mask, filters, prefix, fitting), cut into slices of `largura`, at
// most `fatias`, each slice then through `filtroFatia` (the forms that clean each printed piece, as the amount in
// words); the first slice on linhaBase + campo.linha at the field's column, each further one on the next line, at
// `colunaOutras` when set. ImprimeFatiado gives the number of slices printed (0 when the condition fails, the rule
// gives nothing or the text is empty), so that the caller knows the line of the last one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "printing/engine/campo.h"

namespace vorna::engine {

std::vector<std::string> Fatias(std::string_view texto, int largura, int maximo);

// A maximum that never stops the slices: as many as the text has (a form whose text has no line limit).
inline constexpr int kSemLimite = 1 << 30;

// Pieces of `largura` cut from the start without word wrap, each as cut, taken while the rest of the text, trimmed,
// is not empty: a rest of blanks takes no piece. No maximum. A width of 0 or less gives no piece.
std::vector<std::string> FatiasAteORestoVazio(std::string_view texto, int largura);

// A text wrapped at words into lines of at most `largura` characters: each line breaks after the last blank or tab
// that keeps it within the width, and that break character is dropped; a word longer than the width stays whole on
// a line of its own. Nothing else of the text is lost. An empty text gives no line; a width of 0 or less gives the
// text as one line.
std::vector<std::string> QuebraPalavras(std::string_view texto, int largura);

struct CampoFatiado {
  Campo campo{};
  int largura = 0;
  int fatias = 0;
  Filtro filtroFatia = Filtro::Nenhum;
  int colunaOutras = 0;
};
int ImprimeFatiado(Documento& documento, const CampoFatiado& fatiado, int linhaBase = 0);

}  // namespace vorna::engine
