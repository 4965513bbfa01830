/*
 * Computes the texts and print conditions that the outgoing-invoice print maps attach to their
 * fields. The text rules read header columns or named queries and pass them to shared formatters,
 * while the bool rules decide whether a field prints. Nothing is kept between calls, so the item
 * conditions answer for the row Itens() stands on at that moment.
 */
#include "printing/outgoing/regras.h"

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/leitura.h"
#include "printing/engine/passos.h"
#include "printing/engine/sql.h"
#include "printing/outgoing/duplicatas.h"
#include "shell/database_helpers.h"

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
  // Both tests must hold to force zero: with imprime_frete_nota 0 but tipo_frete 1, the real
  // freight still prints.
  if (nota.Consulta("Q_Parametros").FieldByName("imprime_frete_nota").AsFloat() == 0 &&
      nota.Consulta("Q_Frete").FieldByName("tipo_frete").AsFloat() != 1)
    return "0,00";
  return FormatFloat(engine::kMascaraValor, nota.N("FRETE"));
}

std::optional<std::string> DocumentoDoClientePorPosicao(engine::Documento& nota, const char*) {
  return DocumentoPorPosicao(nota.S("TIPO_PESSOA"), nota.S("CGC_CLIENTE"));
}

std::optional<std::string> DocumentoDaTransportadoraPorEntidade(engine::Documento& nota, const char* consulta) {
  std::string texto;
  if (!nota.Nulo("SEQUENCIAL_TRANSPORTADORA")) {
    constexpr engine::Parametro kTransportadora[] = {{"SEQUENCIAL_TRANSP", engine::Cab("SEQUENCIAL_TRANSPORTADORA")}};
    auto q = engine::Abre(nota, {.instrucao = consulta, .parametros = kTransportadora});
    if (!q->IsEmpty())
      texto = CnpjOuCpf(q->FieldByName("TIPO_ENTIDADE").AsString() == "J", q->FieldByName("CPF_CNPJ").AsString());
  }
  // Tests the text rather than the query, so one fallback serves both a null key and a missing
  // row.
  if (texto.empty()) texto = CnpjOuCpf(true, nota.S("CGC_TRANSPORTADORA"));
  return texto;
}

std::optional<std::string> DocumentoTransportadora(engine::Documento& nota, const char*) {
  // The qualifier is needed, since the unqualified name would find this function itself.
  return common::DocumentoTransportadora(nota.S("TIPO_PESSOA_TRANSP"), nota.S("CGC_TRANSPORTADORA"));
}

bool InscricaoTransportadora(engine::Documento& nota) {
  // Compared as text, so "00" still prints.
  return !nota.Nulo("INSCRICAO_ESTADUAL_TRANSP") && nota.S("INSCRICAO_ESTADUAL_TRANSP") != "0";
}


bool SemIsencaoSuframa(engine::Documento& nota) { return !ValidaSuframa(nota.Cabecalho()); }

bool LinhaDoLacreImpressa(engine::Documento& nota) {
  if (nota.Itens().FieldByName("TIPO").AsFloat() != 3) return true;
  // With orders 5 and 7 in a load, the row prints on 5's invoice only.
  return nota.S("ORDEM_CARREGAMENTO") == nota.S("MENOR_ORDEM_CARREGAMENTO");
}

bool TotalDaLinhaImpresso(engine::Documento& nota) {
  return LinhaDoLacreImpressa(nota) && nota.Itens().FieldByName("TOTAL_ITEM").AsFloat() > 0;
}

bool ClienteExterior(engine::Documento& nota) { return nota.S("TIPO_PESSOA") == "E"; }

}  // namespace vorna::outgoing
