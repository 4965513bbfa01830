// The print engine every family shares: a layout is its print maps plus a few named hooks, and its family's run is a
// composition of named steps.
//
// - campo.h     fields and print maps: a field's place, source, mask, fitting, font, condition, column offset;
//               ImprimeMapa prints a map at a base line.
// - documento.h the document interface: header rows, item rows, named queries, window values, working values and
//               the report, one implementation per family's source.
// - quebra.h    the body and sheet engine: the current line, the body-line count and the overflow styles
//               QuebraAborta, QuebraTransporte (by lines, by rows, two lists), QuebraFolhas, QuebraContinua.
// - passos.h    the run steps: geometry, selection, set-up dialog, numbering, blocks and write-back, the report's
//               ownership and the error flow.
// - texto.h     multi-line texts in the invoicing and return forms; print maps into printer text files (fields by
//               runs of blanks), the file and its hand-over to the printer device; a document's pages written as
//               such a file (PaginasTexto), with the sheet engine's breaks and no form feed.
//
// How a layout is written on it:
//   constexpr Campo kCabecalho[] = {
//       {.linha = 4, .coluna = 98, .dado = Numero(), .mascara = "000000", .fonte = 8},
//       {16, 1, Cab("NOME_CLIENTE")},
//       {12, 1, Cab("DESCRICAO_NATUREZA_OPERACAO"), nullptr, 40, Ajuste::Corta},
//   };
//   ImprimeMapa(documento, kCabecalho);                 // fixed lines
//   ImprimeMapa(documento, kLinhaItem, corpo.Linha());  // an item row at the body's next line
// A value that really computes (a tax-number mask by person type, a freight box reading two queries) is a named
// function that a field names with PorRegra(...); a layout does not re-code masks, widths or conditions.
#pragma once

#include "printing/engine/campo.h"
#include "printing/engine/documento.h"
#include "printing/engine/fatias.h"
#include "printing/engine/passos.h"
#include "printing/engine/quebra.h"
#include "printing/engine/texto.h"
