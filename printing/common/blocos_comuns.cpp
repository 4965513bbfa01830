/*
 * Prints blocks whose number of rows is known only at run time. Four of the printers walk a query
 * the caller has opened and turn each row's index into a line and column; the fifth opens its own
 * query and joins its rows into one text. A caller's query is moved by the walk, so its position
 * has to be set again before other use.
 */
#include "printing/common/blocos_comuns.h"

#include <string>
#include <vector>

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/leitura.h"
#include "printing/engine/sql.h"

namespace vorna::comum {

using namespace engine;

int ImprimeResumoIcms(Documento& documento, TQuery& consulta, const char* nome, const ColunasResumo& c) {
  const Campo linha[] = {
      {0, c.natureza, Consulta(nome, "CODIGO_NATUREZA_OPERACAO"), nullptr, 7, Ajuste::AlignRight},
      {0, c.base, Consulta(nome, "BASE_CALCULO"), engine::kMascaraValorCurto, 12, Ajuste::AlignRight},
      {0, c.observacao, Consulta(nome, "OBSERVACAO"), nullptr, c.larguraObservacao, Ajuste::AlignLeft},
      {0, c.imposto, Consulta(nome, c.colunaImposto), engine::kMascaraValorCurto, 12, Ajuste::AlignRight},
      {0, c.aliquota, Consulta(nome, "Aliquota"), engine::kMascaraAliquotaResumo},
  };
  if (c.cabecalho == nullptr) return c.primeiraLinha - 1 + ImprimeLinhas(documento, consulta, linha, c.primeiraLinha);
  const Campo cabecalho[] = {{c.linhaCabecalho, c.colunaCabecalho, Lit(c.cabecalho)}};
  int n = 0;
  for (consulta.First(); !consulta.Eof(); consulta.Next(), ++n) {
    ImprimeMapa(documento, cabecalho);
    ImprimeMapa(documento, linha, c.primeiraLinha + n);
  }
  return c.primeiraLinha - 1 + n;
}

void ImprimeClassificacoes(Documento& documento, TQuery& consulta, int linha, const std::array<int, 4>& colunas,
                           int porLinha, int maxLinhas, int fonte) {
  // Keeps the division by porLinha below from being by zero, and its remainder inside the four
  // columns.
  porLinha = porLinha < 1 ? 1 : (porLinha > 4 ? 4 : porLinha);
  // Four to a line on two lines stops after 8 rows; -1 is never reached by n, which counts up from
  // 0.
  const int limite = maxLinhas > 0 ? porLinha * maxLinhas : -1;
  int n = 0;
  for (consulta.First(); !consulta.Eof() && n != limite; consulta.Next(), ++n) {
    const int l = linha + n / porLinha, c = colunas[static_cast<std::size_t>(n % porLinha)];
    const std::string texto = consulta.FieldByName("Codigo_Classificacao").AsString() + "-" +
                              consulta.FieldByName("Classificacao_Fiscal").AsString();
    if (fonte == kImp)
      documento.Imp(l, c, texto);
    else
      documento.ImpF(l, c, texto, fonte);
  }
}

void ImprimeParcelas(Documento& documento, TQuery& parcelas, std::span<const LugarParcela> lugares, Mapa esquerda,
                     Mapa direita, int linhaBase) {
  parcelas.First();
  for (std::size_t k = 0; !parcelas.Eof(); ++k, parcelas.Next()) {
    // Goes on instead of leaving the loop, so the query ends at Eof even when there are more rows
    // than places.
    if (k >= lugares.size()) continue;  // read and skipped
    const LugarParcela& lugar = lugares[k];
    ImprimeMapa(documento, lugar.direita ? direita : esquerda, linhaBase + lugar.linha, lugar.deslocamento);
  }
}

int ImprimeParcelasPorLinha(Documento& documento, TQuery& parcelas, int linha, std::span<const Mapa> porLugar) {
  // Without maps the index arithmetic below would divide by zero.
  if (porLugar.empty()) return linha - 1;
  const std::size_t n = porLugar.size();
  std::size_t k = 0;
  for (parcelas.First(); !parcelas.Eof(); parcelas.Next(), ++k)
    ImprimeMapa(documento, porLugar[k % n], linha + static_cast<int>(k / n));
  return k == 0 ? linha - 1 : linha + static_cast<int>((k - 1) / n);
}

void ImprimeVencimentos(Documento& documento, const LinhaVencimentos& lugar) {
  constexpr Parametro kNota[] = {{"codigo_empresa", Cab("CODIGO_EMPRESA")},
                                 {"sequencial_nota_saida", Cab("SEQUENCIAL_NOTA_SAIDA")}};
  auto q = Abre(documento, {.instrucao = "vencimentos_nota_saida", .etiqueta = lugar.tag, .parametros = kNota});
  std::vector<std::string> datas;
  double primeiroNum = 0;
  for (q->First(); !q->Eof(); q->Next()) {
    if (datas.empty()) primeiroNum = q->FieldByName("num").AsFloat();
    datas.push_back(q->FieldByName("Data_Vencimento").AsString());
  }
  std::string texto = "Data Vencimento: ";
  const bool lista = lugar.listaComVariasDatas && datas.size() > 1;
  // The list puts its separator before the first date too; a single date follows the label
  // directly.
  if (datas.empty() || (!lista && primeiroNum <= 1)) {
    if (!datas.empty()) texto += datas.front();
  } else {
    for (const std::string& d : datas) texto += " / " + d;
  }
  documento.Imp(lugar.linha, lugar.coluna, Copy(texto, 1, 60));
}

}  // namespace vorna::comum
