// What the duplicata layouts share: the duplicata selection with its fallback for loads of marchant representatives,
// the amount in words in printed slices, the date texts with the month in capitals and the tax-number masks that
// leave an empty box.
//
// - SelecionaDuplicatas(doc): Q_Impressao_Duplicata rebuilt from the window's SQLDuplicata with the invoice filter of
//   key 0 and the order by invoice number (the clause sql/selecao_duplicatas.clause), open on its first row. When it has no row and the grid's load is a
//   marchant load (CargaMarchant), SQLDuplicata becomes the text of Q_Duplicata_Marchant (and stays so) and the
//   query is rebuilt from it.
// - AbreDuplicatasPelgar(doc): Q_Impressao_Duplicata_Pelgar closed and opened with its SQL as it is; when it has no
//   row and the load is a marchant load, its SQL becomes Q_Duplicata_Marchant's text with the same filter and order.
// - CargaMarchant(doc): Q_VerificaMarchant reopened on the SEQUENCIAL_ROMANEIO of the grid's current invoice
//   (Q_Nota_Fiscal); true when its QUANTIDADE is above 0.
// - ExtensoAsteriscos(extenso, valor): the amount in words, a blank and 135 asterisks, trimmed of blanks.
// - DataExtensoMaiusculo(data): "DD DE <MONTH> DE YYYY"; MesMaiusculo(data): the month's name. Month names pass the
//   a-to-z UpperCase, so accented letters keep their case ("MARçO").
// - ExtensoNaJanela(doc, texto, largura): ValorExtenso := texto, LinhaExtenso1..3 := its first three slices of
//   `largura` characters (engine::Fatias); a slice the text does not reach is empty.
// - MarcaDuplicataImpressa(seq): the receivable's duplicata situation "G" becomes "I" (a query of its own on
//   "Data_Base", no commit of its own); a receivable in any other situation is left as it is.
// - VencimentoDuplicata(row): the row's data_vencimento, or "C/Apresen." (on presentation) when it is its
//   data_emissao.
// - DocumentoPorTipoPessoa(tipoPessoa, cgc): the CPF mask unless the person is "J", then the CNPJ mask.
// - DocumentoDuplicata: the invoicing window as the document of a duplicata run, whose documents are the rows of the
//   window's duplicata query it names (its header), not the invoices.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db.h"
#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/documento.h"
#include "printing/outgoing/documento_nota_faturada.h"

namespace vorna::common {

bool CargaMarchant(engine::Documento& documento);
TQuery& SelecionaDuplicatas(engine::Documento& documento);
TQuery& AbreDuplicatasPelgar(engine::Documento& documento);

std::string ExtensoAsteriscos(TExtenso& extenso, double valor);

void ExtensoNaJanela(engine::Documento& documento, const std::string& texto, int largura);

void MarcaDuplicataImpressa(double sequencialTituloReceber);

std::string MesMaiusculo(TDateTime data);
std::string DataExtensoMaiusculo(TDateTime data);

std::string VencimentoDuplicata(TQuery& linha);

std::string DocumentoPorTipoPessoa(const std::string& tipoPessoa, const std::string& cgc);

class DocumentoDuplicata : public outgoing::DocumentoNotaFaturada {
 public:
  DocumentoDuplicata(TF_Nota_Faturada** janela, const char* duplicatas)
      : DocumentoNotaFaturada(janela), duplicatas_(duplicatas) {}
  DocumentoDuplicata(TF_Nota_Faturada** janela, const char* duplicatas,
                     std::unique_ptr<TRDprint> TF_Nota_Faturada::*impressora, std::string_view nomeImpressora)
      : DocumentoNotaFaturada(janela, impressora, nomeImpressora), duplicatas_(duplicatas) {}

  TQuery& Cabecalho() override { return Consulta(duplicatas_); }

 private:
  const char* duplicatas_;
};

}  // namespace vorna::common
