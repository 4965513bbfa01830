// What a layout registers: its export, its form's geometry and its print maps, so that one check reads every
// map against its form before anything prints (a field off the page is a failing test, not "Erro #09" at run
// time).
#pragma once

#include <string>
#include <vector>

#include "printing/engine/campo.h"
#include "printing/engine/passos.h"
#include "printing/engine/quebra.h"

namespace vorna::engine {

enum class Linhas : std::uint8_t {
  Fixas,     // the map's lines are the form's lines (ImprimeMapa at base line 0)
  DaBase,    // the map prints at a base line (an item row, a carry label): its lines are offsets from it
};

struct MapaDoLayout {
  const char* nome;
  Mapa mapa;
  Linhas linhas = Linhas::Fixas;
};

// A place where the form prints two unconditional fields over each other on purpose.
struct Sobreposicao {
  int linha = 0;
  int coluna = 0;
};

struct RegistroLayout {
  // The export's name, as the export table spells it: the library's table of layouts gives it (printing/registro.h);
  // a layout's own registration leaves it empty.
  const char* exportacao = nullptr;
  Geometria geometria{};
  std::vector<MapaDoLayout> mapas{};
  std::vector<Sobreposicao> sobreposicoes{};
  // A printer text form (texto.h): a field's column is the run of blanks before it, so a field has no place of its
  // own; its run plus its width is checked against the columns, and no two fields are said to overlay.
  bool texto = false;
  // Lines a form prints below its page on purpose (the report lengthens that sheet): fixed lines are checked
  // within 1 .. its lines plus these.
  int linhasAlemDaPagina = 0;
};

// The faults of a layout's maps against its geometry, one text each ("<export> <map>[<field>]: <what>"); none
// when every field fits:
// - a fixed line within 1 .. the form's lines; an offset from a base line within 0 .. the form's lines - 1;
// - the first column at 1 or after, and the last within the form's columns: the text (its width, or the literal's
//   and the prefix's length) takes its characters at the field's pitch, counted in columns of the form's default
//   pitch as the paper holds them (17 characters at 17 cpi take 10 columns of a 10-cpi form; expanded print twice
//   as many); an amount anchored at its end counts back from there; a field that moves with the column offset is
//   checked at offset 0;
// - a mask that FormatFloat reads (empty, or a digit placeholder, balanced quotes and at most three sections);
// - no two unconditional fields at one place of one map, unless the layout lists the place as an overlay.
std::vector<std::string> VerificaLayout(const RegistroLayout& registro);

// The maps a sheet style prints (carry labels at their base lines, the foot and head of a sheet, the footers and
// the mark of a page), named after the style's members, added to a layout's registration.
void RegistraQuebra(RegistroLayout& registro, const Quebra& quebra);

// Whether FormatFloat reads the mask as a number mask.
bool MascaraValida(const char* mascara);

}  // namespace vorna::engine
