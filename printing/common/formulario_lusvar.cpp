#include "printing/common/formulario_lusvar.h"

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/documento.h"

namespace vorna::comum::lusvar {

std::optional<std::string> DocumentoCliente(engine::Documento& doc, const char*) {
  const std::string c = doc.S("CGC_CLIENTE");
  if (doc.Trabalho().marca(kMarcaCnpjLusvar))
    return Copy(c, 1, 2) + "." + Copy(c, 3, 3) + "." + Copy(c, 6, 3) + "/" + Copy(c, 9, 4) + "-" + Copy(c, 13, 2);
  return Copy(c, 1, 3) + "." + Copy(c, 4, 3) + "." + Copy(c, 7, 3) + "-" + Copy(c, 10, 2);
}

std::optional<std::string> CepContinuacao(engine::Documento& doc, const char*) {
  if (doc.Trabalho().Folha <= 1) return std::nullopt;
  return engine::CepComMascara(doc, nullptr);
}

std::optional<std::string> PedidoCliente(engine::Documento& doc, const char*) {
  const std::string p = doc.S("PEDIDO_CLIENTE");
  if (p == "S/N" || p == "-") return std::nullopt;
  return "Ref. Pedido Nº " + p;
}

std::optional<std::string> PostoFiscal(engine::Documento&, const char*) {
  return "CODIGO DO POSTO FISCAL: " + outgoing::PostoFiscalLusvar();
}

std::optional<std::string> IcmsFrete(engine::Documento& doc, const char*) {
  return "ICMS do Frete R$ " + FormatFloat(engine::kMascaraValor, doc.N("VALOR_ICMS_FRETE")) +
         " , a ser recolhido em conta";
}

bool TransporteProprio(engine::Documento& doc) { return doc.S("TIPO_TRANSPORTE") == "PR"; }
bool TransporteDeTerceiro(engine::Documento& doc) { return !TransporteProprio(doc); }

}  // namespace vorna::comum::lusvar
