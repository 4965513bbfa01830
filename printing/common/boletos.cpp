/*
 * Prints bank slips from the host's query of receivables and records each one as it goes. The
 * query and the printer are wrapped as a document so that the shared per-document loop can drive
 * them. For each row the loop's print callback sets the slip's number and observation text and
 * prints the layout's map; the write callback then updates the receivable and advances the number.
 * Data, Moeda and LinhaObservacao give texts from the current row or from that observation.
 */
#include "printing/common/boletos.h"

#include <string_view>

#include "platform/text/text.h"
#include "shell/database_helpers.h"

namespace vorna::comum {
namespace {

using namespace engine;

constexpr std::string_view kFonte = "Boletos";
constexpr std::string_view kObservacao = "ObservacaoBoleto";

constexpr const char* kRegistraBoleto[] = {
    "update VORNA_FIN.TITULO_RECEBER",
    "set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'",
    "where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber",
};
// The number comes from the document's working values and the key from the slip query's current
// row, so the update must run before the query moves on.
constexpr Parametro kParametrosRegistro[] = {
    {"numero_titulo_banco", Numero()},
    {"sequencial_titulo_receber", Cab("sequencial_titulo_receber")},
};

constexpr const char* kObservacaoBoleto[] = {
    "Select Observacao2 from Vorna_Fin.Titulo_Receber_Observacao ",
    " where sequencial_titulo_receber = :seq ",
};

// The host's slip query and printer as a document: the query is the header, the observation text of the slip being
// printed its one window value.
class DocumentoBoleto : public Documento {
 public:
  // Holds the addresses of the host's pointers and owns neither object; each access follows them
  // anew, so a query or printer not yet created is reported when it is used.
  DocumentoBoleto(TQuery** boletos, TRDprint** impressora) : boletos_(boletos), impressora_(impressora) {}

  TRDprint& RD() override {
    if (impressora_ == nullptr || *impressora_ == nullptr) MembroInexistente(kFonte, "o componente", "de impressão");
    return **impressora_;
  }
  TQuery& Cabecalho() override {
    if (boletos_ == nullptr || *boletos_ == nullptr) MembroInexistente(kFonte, "a consulta", "dos boletos");
    return **boletos_;
  }
  // A slip has no item rows or further queries. MembroInexistente has to leave by raising an
  // error, since nothing is returned after it.
  TQuery& Itens() override { MembroInexistente(kFonte, "a consulta", "de itens"); }
  TQuery& Consulta(std::string_view nome) override { MembroInexistente(kFonte, "a consulta", nome); }
  Variant Janela(std::string_view nome) override {
    if (nome != kObservacao) MembroInexistente(kFonte, "o valor", nome);
    return Variant::fromString(observacao_);
  }
  void DefineJanela(std::string_view nome, const Variant& valor) override {
    if (nome != kObservacao) MembroInexistente(kFonte, "o valor", nome);
    observacao_ = valor.toString();
  }

 private:
  TQuery** boletos_;
  TRDprint** impressora_;
  std::string observacao_;
};

// "Nota Fiscal: " and the receivable's observations joined by "/", when the installation is a cooperative's.
std::string textoObservacao(Documento& boleto) {
  // An empty text here leaves both observation lines without a value.
  if (ConfigValue("CODIGO_COOPERATIVA").toDouble() <= 0) return {};
  auto q = ConsultaPropria(kObservacaoBoleto);
  q->ParamByName("seq").AsInteger(boleto.Cabecalho().FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger());
  q->Open();
  if (q->IsEmpty()) return {};
  std::string texto = "Nota Fiscal: " + q->FieldByName("Observacao2").AsString();
  // The first row is already in the text, so the walk starts at the second: observations 10 and 11
  // give "Nota Fiscal: 10/11".
  for (q->Next(); !q->Eof(); q->Next()) texto += "/" + q->FieldByName("Observacao2").AsString();
  return texto;
}

}  // namespace

std::optional<std::string> Data(Documento& boleto, const char* coluna) {
  TField& campo = boleto.Cabecalho().FieldByName(coluna);
  // A null date gives an empty text instead of being formatted as a date.
  if (campo.IsNull()) return std::string();
  return DateToStr(campo.AsDateTime());
}

std::optional<std::string> Moeda(Documento& boleto, const char* coluna) {
  return FormatCurrency(boleto.Cabecalho().FieldByName(coluna).AsFloat());
}

std::optional<std::string> LinhaObservacao(Documento& boleto, const char* linha) {
  const std::string texto = boleto.Janela(kObservacao).toString();
  const std::string parte = std::string_view(linha) == "1" ? Copy(texto, 1, 55) : Copy(texto, 56, 111);
  // An empty part gives no value rather than an empty string; a text of 55 characters or fewer has
  // no second line.
  if (parte.empty()) return std::nullopt;
  return parte;
}

void ExecutaBoletos(TQuery** boletos, TRDprint** impressora, const LayoutBoleto& layout) {
  DocumentoBoleto doc(boletos, impressora);
  TQuery& consulta = doc.Cabecalho();
  consulta.Open();
  // Only this first reading sets the number; later slips count on from it, so a start of 500 gives
  // 501 to the second, whatever its own row holds.
  double numero = consulta.FieldByName("numero_primeiro_boleto").AsFloat();
  consulta.First();
  if (layout.geometria) AplicaGeometria(doc.RD(), *layout.geometria);
  // The set-up dialog comes before the first slip is recorded: a cancelled one leaves every receivable as it was.
  ParaCadaDocumento(doc, {.posse = PosseRelatorio::UmParaARun, .setup = true, .botaoImprimir = false},
                    {.imprime =
                         [&](Documento& d) {
                           // Number and observation are set before the map is printed, because its
                           // fields may read them; the observation is replaced for each slip, so
                           // none carries over from the one before.
                           d.Trabalho().Numero = numero;
                           if (layout.observacoes) d.DefineJanela(kObservacao, Variant::fromString(textoObservacao(d)));
                           ImprimeMapa(d, layout.mapa);
                         },
                     // Each slip's number holds as soon as it is laid out, also in preview: the bank knows it by it.
                     .escreve =
                         [&](Documento& d, bool) {
                           // Writes the number the print callback set for this slip; the increment
                           // comes after it, so a failed update that raises does not use up a
                           // number.
                           ExecutaEConfirma(d, kRegistraBoleto, kParametrosRegistro);
                           numero += 1;
                         }});
}

}  // namespace vorna::comum
