// TF_Rel_Nota_Avulsa_Certificado_Inspecao: the host's certificate window ("Parâmetros de Impressão do Certificado /
// Guia"), as the certificate and transit-guide routines see it.
//
// The window belongs to the host. The host creates it with every component below, opens Q_Relatorio (one row per
// goods description of the document) and Q_Verifica_Imprime_Dados (the issuing company's sales parameters), fills the
// edits with what the user typed, sets DeslocamentoColuna and ModeloAlternativo, opens a report on RDprint1 and passes
// the address of its variable that holds the window to a certificate export. A routine reaches the window through
// that variable at every access, never creates or frees the window or any of its members, and never opens, sets up
// or closes RDprint1's report.
//
// The window's methods that the routines call are the library's functions taking the window
// (printing/certificates/window): the window itself holds data only.
//
// Design values the host's builder gives (what a new window shows):
//   RDprint1           44 lines, 142 columns, 6 lines and 17 characters per inch, port "LPT1", print manager on,
//                      no preview, accents printed as plain letters (SemAcento)
//   edSerie "1", edGrau1 "0", edGrau2 "GRAUS", edVias "3", EdtSif "EdtSif" (its own name: no number yet), the other
//   edits and Memo1 empty, AdrockDateTimeEdit3 0 (no seal time).
// A new window has every field below at 0, empty or false.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vorna/component.h"

namespace vorna {

// The platform's classes of the members (the host and the library each include their full declarations).
class TQuery;
class TRDprint;
class TControl;
class TMemo;
class TTimeEdit;

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TComponent {
 public:
  // Defined by the host (host/windows), where its members' classes are complete (the implicit destructor is
  // emitted where the window is constructed).
  explicit TF_Rel_Nota_Avulsa_Certificado_Inspecao(TComponent* owner = nullptr);

  // ---- components ----
  std::unique_ptr<TQuery> Q_Relatorio;               // goods rows: DESCRICAO, PESO, QUANTIDADE, NATUREZA_VOLUME,
                                                     // CONSIGNATARIO, DESTINO, NOTAS, REMETENTE, EMBARCADOR,
                                                     // PONTO_EMBARQUE, CIDADE, ESTABELECIMENTO_ORIGEM, SIF, MARCA,
                                                     // DATA_EMISSAO, CODIGO_PRODUTO_SIF, ...
  std::unique_ptr<TQuery> Q_Verifica_Imprime_Dados;  // IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA
  std::unique_ptr<TRDprint> RDprint1;
  std::unique_ptr<TControl> edSerie;                 // series
  std::unique_ptr<TControl> edGrau1;                 // temperature value
  std::unique_ptr<TControl> edGrau2;                 // temperature unit
  std::unique_ptr<TControl> edVias;                  // copies (a whole number)
  std::unique_ptr<TMemo> Memo1;                      // observation
  std::unique_ptr<TControl> edMeioTransporte;        // means of transport
  std::unique_ptr<TControl> edPlaca;                 // vehicle plate
  std::unique_ptr<TControl> edNumeroLacre;           // seal number
  std::unique_ptr<TTimeEdit> AdrockDateTimeEdit3;    // seal time
  std::unique_ptr<TControl> EdtSif;                  // SIF number typed in place of the company's
  std::unique_ptr<TControl> edtEstabelecimentoOrigem;  // establishment of origin typed in place of the company's

  // ---- fields kept for the routines ----
  std::int32_t DeslocamentoColuna = 0;  // column offset of the window's page printers (set by the host)
  double TotalQuantidade = 0;           // page totals of the layouts that keep them in the window
  double TotalPeso = 0;
  std::string ConsignatarioAnterior;    // first row's consignee, stored before each check by the layouts that use it
  std::string ConsignatarioAtual;       // consignee of the row current at the last check
  std::string DestinoAnterior;
  std::string DestinoAtual;
  bool Diversos = false;                // the compared rows differ in both consignee and destination
  bool DiversosVerificado = false;      // the comparison was made (never cleared by the library)
  std::int32_t ModeloAlternativo = 0;   // 0: first layout of the guides that have two (set by the host)
};

}  // namespace vorna
