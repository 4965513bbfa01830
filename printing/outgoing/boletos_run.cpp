/*
 * Carries a run of bank slips over the host's own query: SelecionaBoletos opens it and takes the
 * first number, then for each row ImprimeBoleto lays out the slip and RegistraBoleto records its
 * number. The steps share DocumentoBoleto, which keeps the next number and the current observation
 * text between them. Their order matters, because the number recorded is the working value
 * ImprimeBoleto has set.
 */
#include "printing/outgoing/boletos_run.h"

#include <string_view>
#include <vector>

#include "platform/text/text.h"
#include "printing/engine/leitura.h"
#include "printing/engine/sql.h"
#include "shell/database_helpers.h"

namespace vorna::comum {
namespace {

using namespace engine;

constexpr std::string_view kFonte = "Boletos";
constexpr std::string_view kObservacao = "ObservacaoBoleto";

constexpr Parametro kParametrosRegistro[] = {
    {"numero_titulo_banco", Numero()},
    {"sequencial_titulo_receber", Cab("sequencial_titulo_receber")},
};

// "Nota Fiscal: " and the receivable's observations joined by "/", when the installation is a cooperative's.
std::string textoObservacao(Documento& boleto) {
  if (ConfigValue("CODIGO_COOPERATIVA").toDouble() <= 0) return {};
  const long long titulo = boleto.Cabecalho().FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger();
  auto q = Abre("observacao_boleto", {{"seq", Variant::fromInteger(titulo)}});
  if (q->IsEmpty()) return {};
  std::string texto = "Nota Fiscal: " + q->FieldByName("Observacao2").AsString();
  for (q->Next(); !q->Eof(); q->Next()) texto += "/" + q->FieldByName("Observacao2").AsString();
  return texto;
}

}  // namespace

std::optional<std::string> Data(Documento& boleto, const char* coluna) {
  TField& campo = boleto.Cabecalho().FieldByName(coluna);
  if (campo.IsNull()) return std::string();
  return DateToStr(campo.AsDateTime());
}

std::optional<std::string> Moeda(Documento& boleto, const char* coluna) {
  return FormatCurrency(boleto.Cabecalho().FieldByName(coluna).AsFloat());
}

std::optional<std::string> LinhaObservacao(Documento& boleto, const char* linha) {
  const std::string texto = boleto.Janela(kObservacao).toString();
  // The last argument of Copy is a length, not an end position: a text of 60 characters puts 55 on
  // the first line and 5 on the second. Any tag other than "1" selects the second line.
  const std::string parte = std::string_view(linha) == "1" ? Copy(texto, 1, 55) : Copy(texto, 56, 111);
  if (parte.empty()) return std::nullopt;
  return parte;
}

TRDprint& DocumentoBoleto::RD() {
  // Both levels are tested on every call, since the host's variable is read anew each time.
  if (impressora_ == nullptr || *impressora_ == nullptr) MembroInexistente(kFonte, "o componente", "de impressão");
  return **impressora_;
}

TQuery& DocumentoBoleto::Cabecalho() {
  if (boletos_ == nullptr || *boletos_ == nullptr) MembroInexistente(kFonte, "a consulta", "dos boletos");
  return **boletos_;
}

TQuery& DocumentoBoleto::Itens() { MembroInexistente(kFonte, "a consulta", "de itens"); }

TQuery& DocumentoBoleto::Consulta(std::string_view nome) { MembroInexistente(kFonte, "a consulta", nome); }

Variant DocumentoBoleto::Janela(std::string_view nome) {
  if (nome != kObservacao) MembroInexistente(kFonte, "o valor", nome);
  return Variant::fromString(observacao_);
}

void DocumentoBoleto::DefineJanela(std::string_view nome, const Variant& valor) {
  if (nome != kObservacao) MembroInexistente(kFonte, "o valor", nome);
  observacao_ = valor.toString();
}

void SelecionaBoletos(DocumentoBoleto& boleto, const Boletos&) {
  TQuery& consulta = boleto.Cabecalho();
  consulta.Open();
  boleto.proximoNumero = consulta.FieldByName("numero_primeiro_boleto").AsFloat();
  consulta.First();
}

void ImprimeBoleto(DocumentoBoleto& boleto, const Boletos& layout) {
  boleto.Trabalho().Numero = boleto.proximoNumero;
  // Must come before the map, whose LinhaObservacao fields read this text; setting it for each
  // slip, even to empty, keeps the previous slip's text from carrying over.
  if (layout.observacoes) boleto.DefineJanela(kObservacao, Variant::fromString(textoObservacao(boleto)));
  ImprimeMapa(boleto, layout.mapa);
}

void RegistraBoleto(DocumentoBoleto& boleto, const Boletos&, bool) {
  // Loaded once and kept, so the pointers collected in linhas stay valid during the call.
  static const std::vector<std::string> registra = Sql("registra_boleto");
  std::vector<const char*> linhas;
  for (const std::string& l : registra) linhas.push_back(l.c_str());
  ExecutaEConfirma(boleto, linhas, kParametrosRegistro);
  // Advances only after the record went through: a run from 1000 gives its second slip 1001, and
  // an exception above leaves the number as it was.
  boleto.proximoNumero += 1;
}

RegistroLayout RegistroBoleto(const LayoutBoleto& layout) {
  return {.geometria = layout.run.geometria, .mapas = {{"boleto", layout.familia.mapa}}};
}

}  // namespace vorna::comum
