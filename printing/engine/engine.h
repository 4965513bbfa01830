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
// How a new layout of an existing family is written, with Tolvern (printing/outgoing/tolvern.cpp) as the example.
// Its family, the self-numbering invoices (printing/outgoing/nota_saida.h), has a preset run (kRunNotaSaida: one
// report per invoice, the window's numbering, the write-back) and a print hook (ImprimeNotaSaida); a layout adds
// only what is its form's.
//
// 1. The maps. Coordinates are data: the blocks every form has come from the catalogue, each from a record of the
//    form's places (column 0, or a place left out: the form has no such box), with the family's formats
//    (outgoing::kFormatoNota: its rules and masks); what only this form prints is a table of its own, joined in
//    front. A value that really computes is a named rule a field names with PorRegra(...); a layout does not
//    re-code masks, widths or conditions.
//      constexpr Campo kTopo[] = {{4, 96, Lit("XX")}, {.linha = 4, .coluna = 128, .dado = Numero(), ...}};
//      constexpr LugaresCliente kCliente{.natureza = {9, 1}, .cfop = {9, 52}, .nome = {12, 1}, ...,
//                                        .fonteNatureza = FonteImpressao::Comprimir17};
//      constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(kCliente, kFormatoNota));
//      constexpr LugaresFecho kLugaresFecho{.baseIcms = {41, 19}, ..., .pedido = {51, 23}, .fontePlaca = FonteImpressao::Comprimir12};
//      constexpr auto kFecho = Fecho(kLugaresFecho, kFormatoNota);
//    Sister forms (one layout, other places) are one places record per form (printing/outgoing/istrane.cpp), or a
//    CampoFormas table for the fields only they have.
// 2. The record: the family's preset run with the form's geometry (and numbering statements where the form has
//    its own), the family's data (body places, sheet style, the maps) and, where the form needs code, the family's
//    named hooks (NotaSaida::ganchos, or Layout's seleciona / antesDoDocumento / imprime / escreve).
//      constexpr LayoutNotaSaida kTolvern = NotaAutoNumerada(
//          {.linhas = 66, .colunas = 160, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20, .usaGerenciadorImpr = true},
//          {.quebra = {.estilo = EstiloQuebra::QuebraAborta, .aborta = {.limite = 13}}, .corpo = {...},
//           .cabecalho = kCabecalho, .parcelas = {...}, .item = kItem, .fecho = kFecho});
//    A value the run learns first (the company's state read by the plant dispatch) is set on a copy of the record
//    before Executa (printing/outgoing/brenvale_continuo.cpp).
// 3. The export: it runs the record on the family's document made from its arguments (ExecutaNoDocumento); a
//    group that sends some companies to other forms gives its record their routes (ComDesvio with a
//    DesvioPorEmpresa), which run before the document is made.
//      void ImpressaoNotaSaidaTolvern(TF_Nota_Faturada** form) { ExecutaNoDocumento(kTolvern, form); }
// 4. The registration: a function giving the geometry and every map, declared in the family's header and named
//    last in the export's row of shell/exports.table, which gives the export's name (the layout writes it nowhere
//    else; the library's table of layouts is built from that column). The family derives it from the record:
//    RegistroDaNota and RegistroDaDevolucao list the family's maps; a standalone layout gives RegistroDaAvulsa
//    (printing/standalone/nota_avulsa.h) the maps its blocks print, and the run's geometry and what the record's
//    sheet style prints come from the record. The registry test checks every map against the form before anything
//    prints; a place where the form overlays two fields on purpose is listed in `sobreposicoes`; a printer text form
//    sets `texto`.
//      engine::RegistroLayout outgoing::RegistroTolvern() { return RegistroDaNota(kTolvern); }
// 5. The statements: each statement the layout sends of its own is a file printing/<family>/sql/<name>.sql, read
//    with Sql("<name>") (the corpus test runs the same file); a variant of a model statement is a file of its own
//    or a named edit of the model, never text assembled in C++.
//
// The files a new layout touches, with a standalone layout like Orvane's as the example:
// - its file, printing/standalone/orvane.cpp: maps, record, hooks, the export's routine and the registration, and
//   the routine and the registration declared in the family's header (printing/standalone/layouts.h), and one line
//   `vorna_layout(orvane [HOST_TEST])` in the family's CMakeLists.txt for its file, its test and its host test; its
//   statements, if it sends any of its own (step 5);
// - one row of shell/exports.table: the name, ordinal, shape, routine and registration, and under it the lines the
//   other lists are made of: `smoke` (vorna-host smoke's keys, ending and options), `contract` (its family's
//   contract test: printing/contrato_exports_test.cpp, printing/certificates/contrato_exports_test.cpp),
//   `text-file` (a form written as a printer text file, which print --preview refuses) and `demo` (scripts/demo's
//   runs of it);
// - its test with its golden: printing/standalone/orvane_test.cpp, the run through its routine on a small fixture
//   compared with printing/standalone/testdata/orvane_*.txt, and where it needs the host, a *_host_test.cpp;
// - its demo rows: the `demo` lines of its row, on documents of host/demo/*.sql (a file of its own when none fits),
//   and the form's options and documents in docs/forms.md;
// - README.md's row in "The exports", kept to the table's names, ordinals, shapes and order by host.readme.exports.
// Nothing else names the export: the version script, the C-linkage functions, the library's table of layouts, the
// smoke table, the contract rows and the list of text-file exports are built from the table.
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
