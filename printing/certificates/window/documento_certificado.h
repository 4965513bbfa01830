// The certificate window as the print engine's document.
//
// The export hands over the address of the host's variable that holds the window; the document keeps that address
// and reads the window through it at each access, so it always sees the window the variable holds. A null variable,
// or a component the host left empty, raises an error naming it.
//
// - RD(): the window's RDprint1 (the report the host opened). Cabecalho() and Itens(): Q_Relatorio (the goods rows;
//   the footers read the row current when they print). Consulta(name): "Q_Relatorio" or "Q_Verifica_Imprime_Dados".
// - Janela(name): an edit by its component name gives its text ("edSerie", "edGrau1", "edGrau2", "edVias",
//   "edMeioTransporte", "edPlaca", "edNumeroLacre", "EdtSif", "edtEstabelecimentoOrigem", "Memo1");
//   "<edit>.Numero" the edit's ControlNumericValue; "AdrockDateTimeEdit3" the seal time (a date-time value); the
//   window's fields by name ("DeslocamentoColuna", "TotalQuantidade", "TotalPeso", "ConsignatarioAnterior",
//   "ConsignatarioAtual", "DestinoAnterior", "DestinoAtual", "Diversos", "DiversosVerificado", "ModeloAlternativo");
//   and the run's own texts, which live in the document, not in the window: "PrimeiroConsignatario" and
//   "PrimeiroEmbarcador" (the first row's CONSIGNATARIO and EMBARCADOR); "Remetente" and "Embarcador" (the sender
//   and shipper a layout fixes once before the goods); "NumeroCertificado" (the number of the certificate a layout
//   that starts one per invoice is printing).
// - DefineJanela(name, value): the run's own texts, TotalQuantidade, TotalPeso, ConsignatarioAnterior and
//   DestinoAnterior; every other name is read-only.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "printing/certificates/window/janela.h"
#include "printing/engine/documento.h"

namespace vorna::certificados {

class DocumentoCertificado : public engine::Documento {
 public:
  explicit DocumentoCertificado(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) : janela_(janela) {}

  TF_Rel_Nota_Avulsa_Certificado_Inspecao& JanelaCertificado();

  TRDprint& RD() override;
  TQuery& Cabecalho() override;
  TQuery& Itens() override;
  TQuery& Consulta(std::string_view nome) override;
  Variant Janela(std::string_view nome) override;
  void DefineJanela(std::string_view nome, const Variant& valor) override;

 private:
  TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela_;
  std::map<std::string, std::string, std::less<>> textosDaRun_;
};

// The window of a certificate document, for the rules and hooks that call the window's own methods (they are only
// ever named by certificate maps and runs: any other document is a programming error, std::logic_error).
Janela& JanelaDoDocumento(engine::Documento& documento);

}  // namespace vorna::certificados
