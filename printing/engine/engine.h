// The print engine every family shares: a layout is a registered record of data on one run, and its family's run
// is a preset of that record plus a few named hooks.
//
// - campo.h     fields and print maps: a field's place, source, mask, fitting, font, condition, column offset;
//               ImprimeMapa prints a map at a base line.
// - formas.h    one place type (Lugar) and sister forms: a table of fields with their places on K forms, NaForma
//               gives form k's map; Junta puts two maps one after the other.
// - catalogo.h  the form blocks every invoice form carries (the customer header; totals, carrier and volumes; the
//               voided twin of that foot; an instalment row; a carry label), each a function of a places record.
// - documento.h the document interface: header rows, item rows, named queries, window values, working values and
//               the report, one implementation per family's source.
// - quebra.h    the body and sheet engine: the current line, the body-line count and the overflow styles
//               QuebraAborta and QuebraTransporte (a form's sheets are one of five named styles with
//               an override per difference: Transporta), QuebraContinua.
// - atalhos.h   the field shorthands every layout writes its maps with (Texto, Em, Valor, ValorSe, Alinhado, ...).
// - regras_comuns.h  the rules many forms print (the six-digit number, the clocks, a masked CEP) and the asterisk
//               masks of voided boxes, each written once.
// - passos.h    the run steps, one header per concern: relatorio.h (geometry, set-up dialog, the report's ownership
//               and the error flow), selecao.h, numeracao.h, escrita.h (blocks and write-back), desvio.h (the
//               company dispatch, Despacha), consultas.h, linhas_da_consulta.h.
// - leitura.h   reads as data beside the write blocks: a statement file and its parameters' sources, opened and
//               bound in one call (Abre, Carrega, Reabre).
// - layout.h    the one layout record (Layout: a Run, the family's data, its hooks, its company dispatch) and the
//               one run, Executa.
// - registro.h  what a layout registers (its export, geometry and maps) and the check of its maps against its form.
// - sql.h       the statements the families send, one embedded .sql file each, read by name.
// - texto.h     multi-line texts in the invoicing and return forms; print maps into printer text files (fields by
//               runs of blanks), the file and its hand-over to the printer device; a document's pages written as
//               such a file (PaginasTexto), with the sheet engine's breaks and no form feed.
//
// How a new layout of an existing family is written, with Tolvern's standalone invoice
// (printing/standalone/tolvern.cpp) as the example throughout. Its family, the standalone invoices
// (printing/standalone/nota_avulsa.h), has preset runs (kRunNotaAvulsa: the stored numbers, one report for the run,
// the post-print block per invoice) and a blocks hook; a layout adds only what is its form's.
//
// 1. The maps. Coordinates are data: the blocks every form has come from the catalogue, each from a record of the
//    form's places (column 0, or a place left out: the form has no such box), with the family's formats
//    (kFormatoNotaAvulsa: its rules and masks); what only this form prints is a table of its own, joined in front. A
//    value that really computes is a named rule a field names with PorRegra(...); a layout does not re-code masks,
//    widths or conditions.
//      constexpr Campo kTopo[] = {{4, 96, Lit("XX")}, {.linha = 4, .coluna = 128, .dado = Numero(), ...}};
//      constexpr LugaresCliente kCliente{.natureza = {9, 1}, .cfop = {9, 52}, .nome = {12, 1}, ...};
//      constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(kCliente, kFormatoNotaAvulsa));
//      constexpr LugaresFecho kLugaresFecho{.baseIcms = {41, 19}, ..., .fontePlaca = FonteImpressao::Comprimir12};
//      constexpr auto kFecho = Fecho(kLugaresFecho, kFormato);
//    Sister forms (one layout, other places) are one places record per form (printing/standalone/istrane_sarvik.cpp).
// 2. The record: the form's data (which statement files it reads, NotaAvulsa; its body, CorpoNotaAvulsa, with the
//    sheet style: Tolvern's stops past 13 lines) and its blocks hook, made a layout of the family's preset run with
//    the form's geometry.
//      struct Tolvern {
//        NotaAvulsa nota{.notas = "cabecalho_nota_avulsa_tolvern", .itens = "itens_nota_avulsa_tolvern", ...};
//        CorpoNotaAvulsa corpo = kCorpo;
//        void (*blocos)(DocumentoNotaAvulsa&, const Tolvern&) = imprime;
//      };
//      constexpr LayoutNotaAvulsa<Tolvern> kTolvern = NotaAvulsaComRun(kRunNotaAvulsa,
//          {.linhas = 66, .colunas = 160, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20, .usaGerenciadorImpr = true},
//          Tolvern{});
// 3. The export: it runs the record on the family's document made from its arguments; a form that sends some
//    companies to a sister form gives its record their routes (ComDesvio with DesvioNotaAvulsa), which run first.
//      void ImpressaoNotaAvulsaTolvern(TComponent* owner, TRDprint* printer) {
//        DocumentoNotaAvulsa doc(owner, printer, kTolvern.familia.nota.tag);
//        Executa(doc, kTolvern);
//      }
// 4. The registration: a function giving the geometry and every map, declared in the family's header and named
//    last in the export's row of shell/exports.table. RegistroDaAvulsa takes the maps the blocks print; the run's
//    geometry and what the sheet style prints come from the record. The registry test checks every map against the
//    form before anything prints; a place where the form overlays two fields on purpose is listed in
//    `sobreposicoes`; a printer text form sets `texto`.
//      engine::RegistroLayout standalone::RegistroTolvern() {
//        return RegistroDaAvulsa(kTolvern, {{"cabecalho", kCabecalho}, {"item", ...}, {"fecho", kFecho}});
//      }
// 5. The statements: each statement the layout sends of its own is a file printing/standalone/sql/<name>.sql, read
//    by name (NotaAvulsa's fields, or Sql("<name>")); the corpus test runs the same file, so it needs its case in
//    platform/db/corpus_test.cpp. A variant of a model statement is a file that names the model and its departures
//    ("--@ como <model>", then each "--@ troca <what changes>" with the model's lines and the lines in their place:
//    platform/db/statement_file.h; Tolvern's header, cabecalho_nota_avulsa_tolvern.sql, is one), or a named edit the
//    run makes of the model (ComEtiqueta, ComAliasSubstituicao, ComAcrescimo), never a copy of the model nor text
//    assembled in C++; a clause a step adds to a statement it is given is a file <name>.clause beside them.
//
// The files a new standalone layout touches, and nothing else:
// - its file, printing/standalone/<name>.cpp: maps, record, hooks, the export's routine and the registration; both
//   declared in printing/standalone/layouts.h, and one line `vorna_layout(<name>)` (with HOST_TEST where it has a
//   host test) in printing/standalone/CMakeLists.txt for its file and its test; its statements, if it sends any of
//   its own (step 5);
// - its test, printing/standalone/<name>_test.cpp, copied from tolvern_test.cpp: the run through its routine on the
//   family's fixture (tests/support/standalone_fixture.h) compared with its golden placement list
//   printing/standalone/testdata/<name>_<key>.txt. A golden is made by the test itself: run the test once with
//   VORNA_UPDATE_GOLDEN=1 in the environment (tests/support/golden.h writes the file instead of comparing), then
//   read the new file line by line before committing it. The family's runs read the host's standalone-invoice window
//   by name, so its tests publish the host's windows as vorna-host does: the family's CMakeLists.txt sets
//   VORNA_LAYOUT_PUBLISHES_HOST_WINDOWS (vorna_layout_test's PUBLISHES_HOST_WINDOWS, cmake/VornaTest.cmake: the
//   whole host linked, host/vorna-host.dynlist exported) and the test defines the symbol, as tolvern_test.cpp does:
//      extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }
//   The certificates' layouts do the same; an outgoing-invoice, duplicata, slip or return layout's test does neither;
// - its row of shell/exports.table, among the standalone invoices' rows (the order of the smoke run and of
//   README.md's family): name, ordinal, shape (owner_printer), routine and registration. The ordinal is the one
//   after the highest in the table (ours run from 4 without a gap; the export test holds the rule). Under the row:
//   `smoke` (vorna-host smoke's keys, ending and options), `contract` (the family's contract test,
//   printing/contrato_exports_test.cpp), `text-file` (a form written as a printer text file), `documents` (only
//   where the shape's default is not the export's: a standalone invoice's keys are invoices under key 0 with the
//   invoice's write-back) and `demo` (scripts/demo's runs of it). Then rewrite the table's golden,
//   shell/testdata/exports.txt, with VORNA_UPDATE_GOLDEN=1 on shell_exports_test: its diff is the new row's line;
// - its demo rows: the `demo` lines of its row, on documents of host/demo/*.sql (a file of its own when none fits),
//   in a stage scripts/demo runs (its `stages` list names them: a new stage is a line there), and the form's options
//   and documents in docs/forms.md;
// - README.md's row in "The exports", in its family's table at the row's place, kept to the table's names,
//   ordinals, shapes and order by host.readme.*, and the count of print exports in README's opening lines.
// The version script, the C-linkage functions, the library's table of layouts, the smoke table, the contract rows,
// the list of text-file exports and the host's documents of each export are built from the table; nothing else
// names the export.
#pragma once

#include "printing/engine/campo.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/documento.h"
#include "printing/engine/fatias.h"
#include "printing/engine/formas.h"
#include "printing/engine/layout.h"
#include "printing/engine/passos.h"
#include "printing/engine/quebra.h"
#include "printing/engine/registro.h"
#include "printing/engine/sql.h"
#include "printing/engine/texto.h"
