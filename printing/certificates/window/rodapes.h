// The certificate window's page printers: the lower block of the small forms (invoice numbers, series, page totals,
// temperature, parties, inspection service, transport, seal, copies, place and date), everything but the goods rows,
// the closing line and the observation that the layout prints. Library functions taking the window, as the window's
// other methods (janela.h).
//
// Each printer is one print map at fixed lines, printed through the window's document with every column moved by
// the window's DeslocamentoColuna (a column that falls off the page is refused by the report, which goes on). Before
// it prints, it reads its three conditions once into the document's flags (regras.h): METODO_C (the Rulmet and
// Belcor printers only; no configuration row is not METODO_C), IMPRIME_DADOS_CERTIFICADO 1 of
// Q_Verifica_Imprime_Dados, and the window's Diversos. The fields print in the order of the map, overlapping ones
// included. They print the window's totals (TotalPeso, TotalQuantidade), its ConsignatarioAnterior and the row on
// which Q_Relatorio stands; they change no window field, no query position and no database row. The host company's
// name and city are read only under IMPRIME_DADOS_CERTIFICADO 1.
//
// - ImprimeRodapeRulmet: lines 23 to 34 of the Rulmet certificate.
// - ImprimeRodapeBelcor: lines 23 to 34 of the Belcor transit guide.
// - ImprimeRodapeTarmell: lines 24 to 35 of the Tarmell transit guide, dated with DATA_EMISSAO of the current row.
// - ImprimeRodapeZoltren and ImprimeRodapeZoltrenGuia: lines 38 to 51 of the Zoltren certificate and guide, one map
//   under two names (no page totals, no configuration test); line 43 holds the inspection text, or under
//   IMPRIME_DADOS_CERTIFICADO 1 the plant's "S.I.F. " number and then the host company's name over the same place.
// - Mapa*(): each printer's map, for the registration of the layouts that call it.
#pragma once

#include "printing/certificates/window/janela.h"
#include "printing/engine/campo.h"

namespace vorna::certificados {

void ImprimeRodapeRulmet(Janela& janela);
void ImprimeRodapeBelcor(Janela& janela);
void ImprimeRodapeTarmell(Janela& janela);
void ImprimeRodapeZoltren(Janela& janela);
void ImprimeRodapeZoltrenGuia(Janela& janela);

engine::Mapa MapaRodapeRulmet();
engine::Mapa MapaRodapeBelcor();
engine::Mapa MapaRodapeTarmell();
engine::Mapa MapaRodapeZoltren();

}  // namespace vorna::certificados
