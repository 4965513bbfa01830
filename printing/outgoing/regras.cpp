#include "printing/outgoing/regras.h"

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"

namespace vorna::outgoing {

std::optional<std::string> DocumentoDoCliente(engine::Documento& nota, const char*) {
  return DocumentoCliente(nota.S("TIPO_PESSOA"), nota.S("CGC_CLIENTE"));
}

std::optional<std::string> InscricaoDoCliente(engine::Documento& nota, const char*) {
  return InscricaoCliente(nota.S("TIPO_PESSOA"), nota.S("INSCRICAO_ESTADUAL_CLIENTE"));
}

std::optional<std::string> Cfop(engine::Documento& nota, const char*) {
  return CodigoOperacao(nota.S("CODIGO_NATUREZA_OPERACAO"));
}

std::optional<std::string> CaixaFrete(engine::Documento& nota, const char*) {
  if (nota.Consulta("Q_Parametros").FieldByName("imprime_frete_nota").AsFloat() == 0 &&
      nota.Consulta("Q_Frete").FieldByName("tipo_frete").AsFloat() != 1)
    return "0,00";
  return FormatFloat(engine::kMascaraValor, nota.N("FRETE"));
}

}  // namespace vorna::outgoing
