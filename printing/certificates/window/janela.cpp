#include "printing/certificates/window/janela.h"

#include <memory>
#include <stdexcept>

#include "platform/ui/abort.h"
#include "printing/certificates/window/valores_host.h"
#include "printing/engine/passos.h"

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
  if (janela.DiversosVerificado) return;
  janela.Diversos = janela.ConsignatarioAnterior != janela.ConsignatarioAtual &&
                    janela.DestinoAnterior != janela.DestinoAtual;
  janela.DiversosVerificado = true;
}

std::string ConsignatarioOuDiversos(Janela& janela) {
  return janela.Diversos ? kDiversos : janela.ConsignatarioAnterior;
}

std::string DestinoOuDiversos(Janela& janela) {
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

std::vector<std::string> TextoConsultaComestivel(const char* tag) {
  return {
      tag ? std::string("SELECT ") + tag + " DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "
          : std::string("SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "),
      "  FROM VORNA_MAT.NOTA_SAIDA NOTA ",
      "     , VORNA_MAT.ITEM_NOTA_SERVICO ITEM ",
      "     , VORNA_VEN.PRODUTO PROD",
      " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA",
      "   AND ITEM.CODIGO_PRODUTO        = PROD.CODIGO_PRODUTO ",
      "   AND NOTA.NOTA_SAIDA            = :NOTA_SAIDA",
      // By number alone another plant's invoice of the same number would choose the form or hide the refusal.
      "   AND NOTA.CODIGO_EMPRESA        = :CODIGO_EMPRESA",
  };
}

double ConsultaComestivel(TRDprint& rd, const char* tag) {
  TQuery& nota = membro(JanelaNotaAvulsa().Q_NotaSaida, kJanelaNotaAvulsa, "Q_NotaSaida");
  const std::vector<std::string> linhas = TextoConsultaComestivel(tag);
  std::vector<const char*> texto;
  for (const std::string& l : linhas) texto.push_back(l.c_str());
  std::unique_ptr<TQuery> consulta = engine::ConsultaPropria(texto);
  consulta->ParamByName("NOTA_SAIDA").AsFloat(nota.FieldByName("NOTA_SAIDA").AsFloat());
  consulta->ParamByName("CODIGO_EMPRESA").AsFloat(nota.FieldByName("CODIGO_EMPRESA").AsFloat());
  consulta->Open();
  if (consulta->IsEmpty()) {
    dialogsOf(rd).messageBox(kMensagemSemProdutos, MessageIcon::Error);
    SilentAbort();
  }
  return consulta->FieldByName("COMESTIVEL").AsFloat();
}

}  // namespace vorna::certificados
