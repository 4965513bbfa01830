// The service invoice's document: the host's standalone-invoice window, handed over as the owner, with its own three
// queries.
//
// - JanelaNotaAvulsa(dono): the owner as the standalone-invoice window, or an error that says what the routine got
//   (before anything is opened).
// - DocumentoNotaServico(dono, rd): the header rows are the window's Q_NotaSaida (one row per invoice to print), the
//   item rows its Q_Itens; Consulta gives those two and Q_Tributacao by name. A member the host left empty, or any
//   other name, raises an error naming it. The window holds no values the run reads or writes (Janela and
//   DefineJanela raise). ConfirmaImpressao(): the window's PrintDialog1. Without a report component it refuses before
//   anything is opened.
#pragma once

#include <string_view>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "printing/engine/documento.h"
#include "vorna/nota_avulsa.h"

namespace vorna::outgoing {

TF_Nota_Avulsa& JanelaNotaAvulsa(TComponent* dono);

class DocumentoNotaServico final : public engine::Documento {
 public:
  DocumentoNotaServico(TComponent* dono, TRDprint* rd);

  TRDprint& RD() override { return rd_; }
  TQuery& Cabecalho() override { return Consulta("Q_NotaSaida"); }
  TQuery& Itens() override { return Consulta("Q_Itens"); }
  TQuery& Consulta(std::string_view nome) override;
  Variant Janela(std::string_view nome) override;
  void DefineJanela(std::string_view nome, const Variant& valor) override;
  bool ConfirmaImpressao() override;

 private:
  TRDprint& rd_;  // checked before the owner
  TF_Nota_Avulsa& janela_;
};

}  // namespace vorna::outgoing
