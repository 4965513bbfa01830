/*
 * Opens the receivable queries the duplicata layouts walk, prepares the words, dates and tax
 * numbers they place, and marks a receivable as printed. Both selections try their own SQL first
 * and turn to the marchant text only on an empty result, through one shared routine that swaps the
 * SQL and reopens. The amount in words goes from ExtensoAsteriscos to ExtensoNaJanela before a
 * form's map is placed, because the map reads the slices from window fields.
 */
#include "printing/outgoing/duplicatas.h"

#include <cstdio>

#include "printing/engine/fatias.h"
#include "printing/engine/leitura.h"
#include "printing/engine/passos.h"
#include "printing/engine/sql.h"
#include "shell/text_helpers.h"

namespace vorna::common {

bool CargaMarchant(engine::Documento& documento) {
  const Variant romaneio = documento.Consulta("Q_Nota_Fiscal").FieldByName("SEQUENCIAL_ROMANEIO").Value();
  TQuery& verifica = engine::Reabre(documento, "Q_VerificaMarchant", {}, {{"SEQUENCIAL_ROMANEIO", romaneio}});
  return verifica.FieldByName("QUANTIDADE").AsFloat() > 0;
}

namespace {

// The clause is appended to the base, so the base must be a statement that the clause can
// continue.
void abreFiltrada(TQuery& consulta, const std::string& base) {
  consulta.Close();
  consulta.SQL().Clear();
  consulta.SQL().SetText(base);
  AdicionaSql(consulta, "selecao_duplicatas");
  consulta.Open();
  consulta.First();
}

std::string textoMarchant(engine::Documento& documento) {
  return documento.Consulta("Q_Duplicata_Marchant").SQL().Text();
}

}  // namespace

TQuery& SelecionaDuplicatas(engine::Documento& documento) {
  TQuery& duplicatas = documento.Consulta("Q_Impressao_Duplicata");
  abreFiltrada(duplicatas, documento.Janela("SQLDuplicata").toString());
  // The load check runs its own query, so it is reached only when the selection is empty.
  if (duplicatas.IsEmpty() && CargaMarchant(documento)) {
    documento.DefineJanela("SQLDuplicata", Variant::fromString(textoMarchant(documento)));
    abreFiltrada(duplicatas, documento.Janela("SQLDuplicata").toString());
  }
  return duplicatas;
}

TQuery& AbreDuplicatasPelgar(engine::Documento& documento) {
  TQuery& duplicatas = documento.Consulta("Q_Impressao_Duplicata_Pelgar");
  duplicatas.Close();
  duplicatas.Open();
  // The replaced SQL stays in the query, so a later call on the same window opens the marchant
  // text directly.
  if (duplicatas.IsEmpty() && CargaMarchant(documento)) abreFiltrada(duplicatas, textoMarchant(documento));
  duplicatas.First();
  return duplicatas;
}

std::string ExtensoAsteriscos(TExtenso& extenso, double valor) {
  extenso.Value = valor;
  // Three slices of 43 characters take 129, so 135 asterisks fill the room left after even the
  // shortest amount.
  return TrimSpaces(extenso.Text() + " " + std::string(135, '*'));
}

void ExtensoNaJanela(engine::Documento& documento, const std::string& texto, int largura) {
  documento.DefineJanela("ValorExtenso", Variant::fromString(texto));
  const char* nomes[] = {"LinhaExtenso1", "LinhaExtenso2", "LinhaExtenso3"};
  const auto fatias = engine::Fatias(texto, largura, 3);
  // All three fields are written each time, so a short text clears what the previous receivable
  // left.
  for (std::size_t i = 0; i < 3; ++i)
    documento.DefineJanela(nomes[i], Variant::fromString(i < fatias.size() ? fatias[i] : std::string()));
}

void MarcaDuplicataImpressa(double sequencialTituloReceber) {
  engine::Executa("marca_duplicata_impressa",
                  {{"p_sequencial_titulo_receber", Variant::fromDouble(sequencialTituloReceber)}});
}

std::string MesMaiusculo(TDateTime data) {
  DateTimeParts p;
  SplitDateTime(p, data);
  return UpperCase(MonthName(static_cast<std::uint8_t>(p.month)));
}

std::string DataExtensoMaiusculo(TDateTime data) {
  DateTimeParts p;
  SplitDateTime(p, data);
  char dia[8], ano[8];
  std::snprintf(dia, sizeof dia, "%02u", static_cast<unsigned>(p.day));
  std::snprintf(ano, sizeof ano, "%04u", static_cast<unsigned>(p.year));
  return std::string(dia) + " DE " + MesMaiusculo(data) + " DE " + ano;
}

std::string VencimentoDuplicata(TQuery& linha) {
  if (linha.FieldByName("data_vencimento").AsDateTime() == linha.FieldByName("data_emissao").AsDateTime())
    return "C/Apresen.";
  return linha.FieldByName("data_vencimento").AsString();
}

std::string DocumentoPorTipoPessoa(const std::string& tipoPessoa, const std::string& cgc) {
  // An empty or lowercase kind of person also takes the CPF branch.
  return tipoPessoa != "J" ? CpfOuVazio(cgc) : CnpjOuVazio(cgc);
}

}  // namespace vorna::common
