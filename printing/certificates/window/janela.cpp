/*
 * Decides and formats the values that certificate layouts share, with the run's state kept in the
 * window itself. A print run stores the first row's consignee and destination, then calls the
 * check after each move of Q_Relatorio; the two text getters read the Diversos flag that check
 * leaves behind, so they belong after it. The edible-products lookup stands apart: it takes its
 * invoice from the standalone-invoice window and ends the print when nothing matches.
 */
#include "printing/certificates/window/janela.h"

#include <memory>
#include <stdexcept>

#include "platform/port/abort.h"
#include "printing/certificates/window/valores_host.h"
#include "printing/engine/passos.h"
#include "printing/engine/sql.h"

namespace vorna::certificados {
namespace {

TQuery& relatorio(Janela& janela) {
  if (!janela.Q_Relatorio) throw std::runtime_error("janela de certificado: o componente Q_Relatorio não existe");
  return *janela.Q_Relatorio;
}

TQuery& membro(const std::unique_ptr<TQuery>& q, const char* janela, const char* nome) {
  if (!q) throw std::runtime_error(std::string(janela) + ": o componente " + nome + " não existe");
  return *q;
}

}  // namespace

void VerificaConsignatarioDestino(Janela& janela) {
  TQuery& q = relatorio(janela);
  janela.ConsignatarioAtual = q.FieldByName("CONSIGNATARIO").AsString();
  janela.DestinoAtual = q.FieldByName("DESTINO").AsString();
  // The two Atual fields above still follow the row after the decision; a new run gets a new
  // decision only if its caller clears DiversosVerificado.
  if (janela.DiversosVerificado) return;
  janela.Diversos = janela.ConsignatarioAnterior != janela.ConsignatarioAtual &&
                    janela.DestinoAnterior != janela.DestinoAtual;
  janela.DiversosVerificado = true;
}

std::string ConsignatarioOuDiversos(Janela& janela) {
  return janela.Diversos ? kDiversos : janela.ConsignatarioAnterior;
}

std::string DestinoOuDiversos(Janela& janela) {
  // Q_Relatorio is needed only when Diversos is false.
  return janela.Diversos ? kDiversos : relatorio(janela).FieldByName("DESTINO").AsString();
}

std::string RemoveQuebraLinha(Janela& /*janela*/, std::string_view texto) {
  std::u32string chars = toUtf32(texto);
  const std::size_t n = toUtf32(Trim(texto)).size();
  // The trimmed length counts from the front: the breaks past it, at the end of the text, stay.
  for (std::size_t i = 0; i < n && i < chars.size(); ++i)
    if (chars[i] == U'\r' || chars[i] == U'\n') chars[i] = U' ';
  return fromUtf32(chars);
}

// Bound to the company as well: by number alone another plant's invoice of the same number would choose the form or
// hide the refusal.
std::vector<std::string> TextoConsultaComestivel(const char* tag) {
  return engine::ComEtiqueta(engine::Sql("produtos_comestiveis"), tag);
}

double ConsultaComestivel(TRDprint& rd, const char* tag) {
  TQuery& nota = membro(JanelaNotaAvulsa().Q_NotaSaida, kJanelaNotaAvulsa, "Q_NotaSaida");
  std::unique_ptr<TQuery> consulta = engine::ConsultaPropria(TextoConsultaComestivel(tag));
  consulta->ParamByName("NOTA_SAIDA").AsFloat(nota.FieldByName("NOTA_SAIDA").AsFloat());
  consulta->ParamByName("CODIGO_EMPRESA").AsFloat(nota.FieldByName("CODIGO_EMPRESA").AsFloat());
  consulta->Open();
  if (consulta->IsEmpty()) {
    dialogsOf(rd).messageBox(kMensagemSemProdutos, MessageIcon::Error);
    SilentAbort();
  }
  // DISTINCT can give more than one flag; the first row decides, and NVL has already made a null
  // flag 0.
  return consulta->FieldByName("COMESTIVEL").AsFloat();
}

}  // namespace vorna::certificados
