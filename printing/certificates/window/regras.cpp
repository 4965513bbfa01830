/*
 * Turns window edits, query columns, configuration and today's date into the texts a form prints.
 * Each rule takes the document and one argument whose meaning depends on the rule, such as a mask,
 * a column or a setting name, and reads its values when called, from whatever row the query is on.
 * The print-data condition is reached in two ways: some rules read its query at each call, while
 * TransporteRodoviario reads a flag of the document that must have been set first.
 */
#include "printing/certificates/window/regras.h"

#include <stdexcept>

#include "platform/text/text.h"
#include "printing/certificates/window/documento_certificado.h"
#include "printing/certificates/window/janela.h"
#include "printing/certificates/window/textos_fixos.h"
#include "printing/certificates/window/valores_host.h"
#include "shell/database_helpers.h"
#include "printing/engine/documento.h"
#include "shell/settings.h"
#include "shell/text_helpers.h"

namespace vorna::certificados {
namespace {

std::string texto(engine::Documento& d, const char* nome) { return d.Janela(nome).toString(); }

std::string mesLongo(double data) {
  DateTimeParts partes;
  SplitDateTime(partes, data);
  return MonthNameLong(static_cast<std::uint8_t>(partes.month));
}

double dataEmissao(engine::Documento& d) { return d.Itens().FieldByName("DATA_EMISSAO").AsDateTime(); }

std::string coluna(engine::Documento& d, const char* nome) { return d.Itens().FieldByName(nome).AsString(); }

bool imprimeDados(engine::Documento& d) {
  return d.Consulta("Q_Verifica_Imprime_Dados").FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat() == 1;
}


}  // namespace

// Looks the name up in kTextosFixos. A deployment value wins only when it is set and not empty;
// otherwise the table's default is used. A name outside the table throws rather than printing a
// blank.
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

// Only a value of exactly 0 counts as no time: 0.5 gives 12:00:00, 0 gives textoZero, and 0 with a
// null textoZero gives an empty optional, which is not the same as an empty text.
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
  // Trim only decides: an edit holding just blanks falls through to the row's SIF, while one with
  // a leading blank before its number keeps that blank in print.
  if (!Trim(sif).empty()) return "SIF - " + sif;
  return "SIF - " + d.Itens().FieldByName("SIF").AsString();
}

std::optional<std::string> TransporteCertificado(engine::Documento& d, const char*) {
  const std::string meio = texto(d, "edMeioTransporte");
  // Not trimmed, unlike SifCertificado: a single blank counts as a means of transport and keeps
  // the plate from printing.
  if (!meio.empty()) return meio;
  return "ROD: " + texto(d, "edPlaca");
}

std::optional<std::string> SerieGuia(engine::Documento& d, const char*) {
  const std::string serie = texto(d, "edSerie");
  // An exact match: 1 becomes 3, while 01, or 1 followed by a blank, passes unchanged.
  return serie == "1" ? std::string("3") : serie;
}

// The setting must not be null, because it is converted to a string_view.
std::optional<std::string> TextoFixo(engine::Documento&, const char* setting) { return TextoFixoCertificado(setting); }

bool MetodoC() {
  const Variant v = ConfigValue("calculo_faturamento");
  // Null is tested first, so toString is not asked of a missing value.
  return !v.isNull() && v.toString() == "METODO_C";
}

std::optional<std::string> MesHojeLongo(engine::Documento&, const char*) { return mesLongo(Date()); }

std::optional<std::string> DataEmissao(engine::Documento& d, const char* mascara) {
  return FormatDateTime(mascara, dataEmissao(d));
}

std::optional<std::string> MesEmissao(engine::Documento& d, const char*) { return mesLongo(dataEmissao(d)); }

std::optional<std::string> TransporteRodoviario(engine::Documento& d, const char*) {
  const std::string meio = texto(d, "edMeioTransporte");
  return d.Trabalho().marca(kMarcaImprimeDados) ? "Rodoviário - " + meio : meio;
}

std::optional<std::string> EstabelecimentoOuInspecao(engine::Documento& d, const char*) {
  const std::string origem = texto(d, "edtEstabelecimentoOrigem");
  return !origem.empty() ? origem : engine::TextoDoMapa(d, kTextoInspecao);
}

std::optional<std::string> EmpresaHost(engine::Documento&, const char* coluna) {
  THostCompanyWindow& empresa = JanelaEmpresa();
  if (!empresa.HostCompanyDataset)
    engine::MembroInexistente(kJanelaEmpresa, "o componente", "HostCompanyDataset");
  return empresa.HostCompanyDataset->FieldByName(coluna).AsString();
}

std::optional<std::string> ConsignatarioJanela(engine::Documento& d, const char*) {
  return ConsignatarioOuDiversos(JanelaDoDocumento(d));
}

std::optional<std::string> DestinoJanela(engine::Documento& d, const char*) { return DestinoOuDiversos(JanelaDoDocumento(d)); }

std::optional<std::string> MarcaOuTextoFixo(engine::Documento& d, const char* setting) {
  const std::string marca = coluna(d, "MARCA");
  return !Trim(marca).empty() ? marca : TextoFixoCertificado(setting);
}

std::optional<std::string> InspecaoMarcaSif(engine::Documento& d, const char*) {
  // The branches join differently: MARCA ABC with SIF 123 gives "ABC - S.I.F 123", while
  // ESTABELECIMENTO_ORIGEM ABC with EdtSif 123 gives "ABC- S.I.F 123".
  if (imprimeDados(d)) return coluna(d, "MARCA") + " - S.I.F " + coluna(d, "SIF");
  return coluna(d, "ESTABELECIMENTO_ORIGEM") + "- S.I.F " + texto(d, "EdtSif");
}

std::optional<std::string> TransporteRodoviarioPlaca(engine::Documento& d, const char*) {
  const std::string meio = texto(d, "edMeioTransporte");
  const std::string placa = texto(d, "edPlaca");
  const bool temMeio = !Trim(meio).empty(), temPlaca = !Trim(placa).empty();
  // Stays empty until a part is known. With the print-data value 1, the edits TRUCK and ABC1234
  // give "RODOVIARIO - TRUCK - ABC1234"; otherwise they give "TRUCK - ABC1234", a plate alone
  // gives "RODOVIARIO - ABC1234", and two blank edits give an empty text.
  std::string r;
  if (imprimeDados(d)) {
    r = "RODOVIARIO";
    if (temMeio) r += " - " + meio;
  } else if (temMeio) {
    r = meio;
  }
  if (temPlaca) {
    // Keeps a lone plate from starting with the separator.
    if (r.empty()) r = "RODOVIARIO";
    r += " - " + placa;
  }
  return r;
}

std::optional<std::string> PrimeiroConsignatarioOuDiversos(engine::Documento& d, const char*) {
  if (JanelaDoDocumento(d).Diversos) return std::string(kDiversos);
  return texto(d, "PrimeiroConsignatario");
}

std::optional<std::string> LinhaOuDiversos(engine::Documento& d, const char* coluna) {
  if (JanelaDoDocumento(d).Diversos) return std::string(kDiversos);
  return d.Itens().FieldByName(coluna).AsString();
}

bool ImprimeDadosCertificado(engine::Documento& d) { return imprimeDados(d); }
bool NaoImprimeDadosCertificado(engine::Documento& d) { return !imprimeDados(d); }

std::optional<std::string> EmpresaNotaAvulsa(engine::Documento&, const char* coluna) {
  TF_Nota_Avulsa& avulsa = JanelaNotaAvulsa();
  if (!avulsa.Q_Empresa) engine::MembroInexistente(kJanelaNotaAvulsa, "o componente", "Q_Empresa");
  return avulsa.Q_Empresa->FieldByName(coluna).AsString();
}

}  // namespace vorna::certificados
