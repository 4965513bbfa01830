/*
 * Resolves the names used by print maps and rules into queries, components and fields of the
 * host's certificate window. Public accesses start at JanelaCertificado, which checks the host's
 * variable before anything is touched. Reads in Janela try the edits first, then the numeric
 * suffix, the window's fields and finally the texts kept in the document; a name that matches
 * nothing ends in engine::MembroInexistente. DefineJanela accepts a narrower set of names, so a
 * value that can be read is not necessarily writable.
 */
#include "printing/certificates/window/documento_certificado.h"

#include <memory>
#include <stdexcept>

#include "shell/text_helpers.h"

namespace vorna::certificados {
namespace {

constexpr std::string_view kFonte = "janela de certificado";

template <class T>
T& existe(const std::unique_ptr<T>& membro, std::string_view nome) {
  if (!membro) engine::MembroInexistente(kFonte, "o componente", nome);
  return *membro;
}

// Gives null only for a name that is no edit, which lets Janela go on to its other names. A known
// edit whose component is empty raises through existe instead.
const TControl* edicao(certificados::Janela& j, std::string_view nome) {
  // The table holds the addresses of the owning pointers, so an empty component matters only when
  // its own name is asked for.
  const std::pair<std::string_view, const std::unique_ptr<TControl>*> edicoes[] = {
      {"edSerie", &j.edSerie}, {"edGrau1", &j.edGrau1}, {"edGrau2", &j.edGrau2}, {"edVias", &j.edVias},
      {"edMeioTransporte", &j.edMeioTransporte}, {"edPlaca", &j.edPlaca}, {"edNumeroLacre", &j.edNumeroLacre},
      {"EdtSif", &j.EdtSif}, {"edtEstabelecimentoOrigem", &j.edtEstabelecimentoOrigem},
  };
  for (const auto& [n, membro] : edicoes)
    if (n == nome) return &existe(*membro, nome);
  if (nome == "Memo1") return &existe(j.Memo1, nome);
  return nullptr;
}

constexpr std::string_view kTextosDaRun[] = {
    "PrimeiroConsignatario", "PrimeiroEmbarcador",
    "Remetente", "Embarcador",
    "NumeroCertificado",
};
bool textoDaRun(std::string_view nome) {
  for (std::string_view n : kTextosDaRun)
    if (n == nome) return true;
  return false;
}

}  // namespace

certificados::Janela& DocumentoCertificado::JanelaCertificado() {
  // Both levels are tested: the address the host gave and the window pointer stored there.
  if (!janela_ || !*janela_) engine::MembroInexistente(kFonte, "a janela", "TF_Rel_Nota_Avulsa_Certificado_Inspecao");
  return **janela_;
}

TRDprint& DocumentoCertificado::RD() { return existe(JanelaCertificado().RDprint1, "RDprint1"); }
TQuery& DocumentoCertificado::Cabecalho() { return existe(JanelaCertificado().Q_Relatorio, "Q_Relatorio"); }
// Goods and header share one query, so moving through the goods also changes the row that header
// fields read.
TQuery& DocumentoCertificado::Itens() { return Cabecalho(); }

TQuery& DocumentoCertificado::Consulta(std::string_view nome) {
  certificados::Janela& j = JanelaCertificado();
  if (nome == "Q_Relatorio") return existe(j.Q_Relatorio, nome);
  if (nome == "Q_Verifica_Imprime_Dados") return existe(j.Q_Verifica_Imprime_Dados, nome);
  engine::MembroInexistente(kFonte, "a consulta", nome);
}

Variant DocumentoCertificado::Janela(std::string_view nome) {
  // Taken before any name is compared, so even the run's own texts cannot be read without a
  // window.
  certificados::Janela& j = JanelaCertificado();
  if (const TControl* c = edicao(j, nome)) return Variant::fromString(c->Text);
  constexpr std::string_view kNumero = ".Numero";
  // The strict size test requires a name before the suffix: "edSerie.Numero" has 14 characters,
  // loses 7 and leaves "edSerie". An unknown edit falls through to the error below, which reports
  // the full name.
  if (nome.size() > kNumero.size() && nome.ends_with(kNumero)) {
    if (const TControl* c = edicao(j, nome.substr(0, nome.size() - kNumero.size())))
      return Variant::fromDouble(ControlNumericValue(*c));
  }
  if (nome == "AdrockDateTimeEdit3") return Variant::fromDate(existe(j.AdrockDateTimeEdit3, nome).Time);
  if (nome == "DeslocamentoColuna") return Variant::fromInteger(j.DeslocamentoColuna);
  if (nome == "ModeloAlternativo") return Variant::fromInteger(j.ModeloAlternativo);
  if (nome == "TotalQuantidade") return Variant::fromDouble(j.TotalQuantidade);
  if (nome == "TotalPeso") return Variant::fromDouble(j.TotalPeso);
  if (nome == "ConsignatarioAnterior") return Variant::fromString(j.ConsignatarioAnterior);
  if (nome == "ConsignatarioAtual") return Variant::fromString(j.ConsignatarioAtual);
  if (nome == "DestinoAnterior") return Variant::fromString(j.DestinoAnterior);
  if (nome == "DestinoAtual") return Variant::fromString(j.DestinoAtual);
  if (nome == "Diversos") return Variant::fromBool(j.Diversos);
  if (nome == "DiversosVerificado") return Variant::fromBool(j.DiversosVerificado);
  if (textoDaRun(nome)) {
    // A run text not yet set reads as empty text, not as an error.
    auto it = textosDaRun_.find(nome);
    return Variant::fromString(it == textosDaRun_.end() ? std::string() : it->second);
  }
  engine::MembroInexistente(kFonte, "o valor", nome);
}

void DocumentoCertificado::DefineJanela(std::string_view nome, const Variant& valor) {
  certificados::Janela& j = JanelaCertificado();
  // Writing again replaces the earlier text, which stays until the document is destroyed.
  if (textoDaRun(nome)) textosDaRun_[std::string(nome)] = valor.toString();
  else if (nome == "TotalQuantidade") j.TotalQuantidade = valor.toDouble();
  else if (nome == "TotalPeso") j.TotalPeso = valor.toDouble();
  else if (nome == "ConsignatarioAnterior") j.ConsignatarioAnterior = valor.toString();
  else if (nome == "DestinoAnterior") j.DestinoAnterior = valor.toString();
  else engine::MembroInexistente(kFonte, "o valor gravável", nome);
}

certificados::Janela& JanelaDoDocumento(engine::Documento& documento) {
  auto* certificado = dynamic_cast<DocumentoCertificado*>(&documento);
  if (!certificado) throw std::logic_error("regra de certificado fora da janela de certificado");
  return certificado->JanelaCertificado();
}

}  // namespace vorna::certificados
