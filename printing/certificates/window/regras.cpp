#include "printing/certificates/window/regras.h"

#include <stdexcept>

#include "platform/text/text.h"
#include "printing/certificates/window/textos_fixos.h"
#include "printing/engine/documento.h"
#include "shell/settings.h"
#include "shell/text_helpers.h"

namespace vorna::certificados {
namespace {

std::string texto(engine::Documento& d, const char* nome) { return d.Janela(nome).toString(); }

}  // namespace

std::string TextoFixoCertificado(std::string_view setting) {
  for (const TextoFixoInstalacao& t : kTextosFixos) {
    if (setting != t.setting) continue;
    const auto valor = DeploymentSetting(t.setting);
    return valor && !valor->empty() ? *valor : std::string(t.padrao);
  }
  throw std::logic_error("texto fixo de certificado desconhecido: " + std::string(setting));
}

std::optional<std::string> Temperatura(engine::Documento& d, const char*) {
  return texto(d, "edGrau1") + " " + texto(d, "edGrau2");
}

std::optional<std::string> HoraLacre(engine::Documento& d, const char*) {
  return TimeToStr(d.Janela("AdrockDateTimeEdit3").toDouble());
}

std::optional<std::string> HoraLacreSeNaoZero(engine::Documento& d, const char* textoZero) {
  const double hora = d.Janela("AdrockDateTimeEdit3").toDouble();
  if (hora != 0) return TimeToStr(hora);
  if (textoZero) return std::string(textoZero);
  return std::nullopt;
}

std::optional<std::string> DataHoje(engine::Documento&, const char* mascara) {
  return FormatDateTime(mascara, Date());
}

std::optional<std::string> MesHoje(engine::Documento&, const char*) {
  DateTimeParts partes;
  SplitDateTime(partes, Date());
  return MonthName(static_cast<std::uint8_t>(partes.month));
}

std::optional<std::string> SifCertificado(engine::Documento& d, const char*) {
  const std::string sif = texto(d, "EdtSif");
  if (!Trim(sif).empty()) return "SIF - " + sif;
  return "SIF - " + d.Itens().FieldByName("SIF").AsString();
}

std::optional<std::string> TransporteCertificado(engine::Documento& d, const char*) {
  const std::string meio = texto(d, "edMeioTransporte");
  if (!meio.empty()) return meio;
  return "ROD: " + texto(d, "edPlaca");
}

std::optional<std::string> SerieGuia(engine::Documento& d, const char*) {
  const std::string serie = texto(d, "edSerie");
  return serie == "1" ? std::string("3") : serie;
}

std::optional<std::string> TextoFixo(engine::Documento&, const char* setting) { return TextoFixoCertificado(setting); }

}  // namespace vorna::certificados
