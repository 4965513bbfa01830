// What the Pelgar and Orvane runs share: one report for the list of selected invoices, opened with its set-up
// dialog and the preview's print button left as the host set it, every invoice written back (preview and reprints
// too) and the window's number moved on with the form counter; and the window's per-invoice queries reopened on
// the invoice being printed.
#pragma once

#include "printing/engine/engine.h"
#include "printing/engine/leitura.h"

namespace vorna::outgoing {

inline constexpr engine::Run kRunNotaPorLista{
    .relatorio = {.posse = engine::PosseRelatorio::UmParaARun, .setup = true, .botaoImprimir = false},
    .avanco = engine::Avanco::ComFormulario,
};

// Closes the query, binds `parametro` to the invoice's SEQUENCIAL_NOTA_SAIDA and opens it.
inline TQuery& AbreDaNota(engine::Documento& nota, TQuery& consulta, const char* parametro) {
  const engine::Parametro daNota[] = {{parametro, engine::Cab("SEQUENCIAL_NOTA_SAIDA")}};
  engine::Reabre(nota, consulta, parametro, daNota);
  return consulta;
}

}  // namespace vorna::outgoing
