/*
 * Prepares the queries the sister forms' run works from, then tests each invoice's opened items
 * for a declaration request.
 */
#include "printing/standalone/pelgar_familia.h"

#include "platform/text/text.h"
#include "printing/engine/sql.h"

namespace vorna::standalone {

void SelecionaNotasIrma(DocumentoNotaAvulsa& doc, const char* notas) {
  // kRunPelgarIrmas refers to both statements by these registered names.
  doc.RegistraConsulta(kNumeraNotaIrma, doc.ConsultaDoDono(engine::Sql("numera_nota_avulsa_opraxe_prevel")));
  doc.RegistraConsulta(kMarcaImpressaIrma, doc.ConsultaDoDono(engine::Sql("marca_nota_avulsa_impressa_opraxe_prevel")));
  doc.AbreNotas(engine::Sql(notas));
}

bool ComLote(DocumentoNotaAvulsa& doc) {
  TQuery& itens = doc.Itens();
  bool lote = false;
  // Runs to Eof even after a match, so later readers must reposition the cursor; no items gives
  // false.
  for (itens.First(); !itens.Eof(); itens.Next())
    lote = lote || (!itens.FieldByName("OBSERVACAO").IsNull() &&
                    itens.FieldByName("UTILIZA_LOTE_VALIDADE").AsString() == "S");
  return lote;
}

}  // namespace vorna::standalone
