/*
 * Prints an invoice on a pre-numbered form whose item lines may run over several sheets, following
 * a NotaFolhas description of maps, statements and optional hooks. The check step finds the
 * printer port and the series and leaves the series in the document, where the marking step reads
 * it, so it must come first. Printing lays down the header, walks the item rows through a Corpo
 * that hands out lines and changes sheets, then closes the last sheet. The layout's registration
 * lists the same maps, so they can be examined without printing.
 */
#include "printing/outgoing/nota_folhas.h"

#include "platform/port/abort.h"
#include "platform/port/dialogs.h"
#include "platform/text/text.h"
#include "printing/engine/leitura.h"
#include "printing/engine/sql.h"
#include "printing/outgoing/nota_saida.h"

namespace vorna::outgoing {

using namespace engine;

namespace {

// Never returns: it throws after the message, so callers go on to read their query without an
// else.
void avisoEPara(Documento& nota, const std::string& texto) {
  dialogsOf(nota.RD()).messageBox(texto, MessageIcon::Warning);
  throw Abort();
}

// The port depends on the billing type worked out from the invoice's kind and order category.
// Without a row for that type the run stops before anything is printed.
void definePorta(DocumentoNotaFolhas& nota, const char* instrucao) {
  auto q = Abre(nota, {.instrucao = instrucao},
                {{"tipo_faturamento",
                  Variant::fromInteger(TipoFaturamento(nota.S("ESPECIE"), nota.S("CATEGORIA_PEDIDO_NOTA")))}});
  if (q->IsEmpty()) avisoEPara(nota, kMensagemSemPorta);
  nota.RD().PortaComunicacao = q->FieldByName("porta_impressora").AsString();
}

std::string serieDaEmpresa(DocumentoNotaFolhas& nota, const NotaFolhas& f) {
  constexpr Parametro kEmpresa[] = {{"empresa", Cab("CODIGO_EMPRESA")}};
  auto q = Abre(nota, {.instrucao = f.sql.serie, .parametros = kEmpresa});
  // Under this rule a missing row or a control of 0 gives series 1 and the run goes on. Under the
  // other rule a missing series stops the run with a message naming the company.
  if (f.serie == RegraSerie::UmSemControle) {
    if (q->IsEmpty() || q->FieldByName("controla_numeracao_nota").AsFloat() == 0) return "1";
    return q->FieldByName("serie").AsString();
  }
  if (q->IsEmpty() || q->FieldByName("serie").IsNull())
    avisoEPara(nota, "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a "
                     "empresa " + FloatToText(nota.N("CODIGO_EMPRESA")) + ".");
  return q->FieldByName("serie").AsString();
}

// The first line goes where the row's own sheet test put it.
void imprimeTextoPorLinhas(DocumentoNotaFolhas& nota, Corpo& corpo, const std::string& texto, int coluna, int linha) {
  const LinhasTexto t = LinhasDoTexto(texto);
  for (std::size_t i = 0; i < t.linhas.size(); ++i) {
    // For A, B and C separated by breaks, A uses the line passed in, B asks the body for a Texto
    // line and C, the unterminated last one, for a Junta line.
    const bool ultimaSemTeste = t.ultimaSemTeste && i + 1 == t.linhas.size();
    if (i > 0) linha = corpo.Linha(ultimaSemTeste ? TipoLinha::Junta : TipoLinha::Texto);
    // The body has already counted this line, so skipping an empty text leaves a blank line on the
    // form.
    if (!t.linhas[i].empty()) nota.Imp(linha, coluna, t.linhas[i]);
  }
}

// Prints one entry for each item row. The query must be open before the body starts, and the body
// must be started before it gives a line and finished after the last row.
void imprimeItens(DocumentoNotaFolhas& nota, const ItensFolhas& itens, const Quebra& quebra) {
  AbreItens(nota, itens.consulta);
  TQuery& item = nota.Itens();
  Corpo corpo(nota, quebra);
  corpo.Inicia();
  for (; !item.Eof(); Corpo::ProximoItem(item, itens.pula)) {
    // The line is taken before the row's kind is known, because this call may change the sheet;
    // whatever is printed next then lands on the right one.
    const int linha = corpo.Linha();
    // A row with a product code is a product even if it also has a body text. Without either it is
    // a plain line. A body text uses its own map if the form has one, else one item line per text
    // line if a column is set, as on Mavrel, else a single row.
    if (!item.FieldByName("CODIGO_PRODUTO").IsNull())
      ImprimeMapa(nota, itens.produto, linha);
    else if (item.FieldByName("OBSERVACAO_CORPO").IsNull())
      ImprimeMapa(nota, itens.texto, linha);
    else if (!itens.corpo.empty())
      ImprimeMapa(nota, itens.corpo, linha);
    else if (itens.colunaTextoLinhas > 0)
      imprimeTextoPorLinhas(nota, corpo, item.FieldByName("OBSERVACAO_CORPO").AsString(), itens.colunaTextoLinhas,
                            linha);
    else
      // One row however many lines: its further lines advance the body's line, without a place or a sheet test.
      ImprimeMultilinhaNoCorpo(nota, corpo, {.coluna = itens.colunaTextoCorpo},
                               item.FieldByName("OBSERVACAO_CORPO").AsString(), linha, TipoLinha::Continuacao);
    // Added only after the row is printed, so a sheet change caused by the next row carries the
    // total of the rows already on the form.
    corpo.Soma(item.FieldByName("TOTAL_ITEM").AsFloat());
  }
  corpo.Fim();
  // The report's line is the body's last one; the item query stands after its last row.
}

}  // namespace

// A carriage return ends a line and line feeds are dropped wherever they stand, so a line feed
// alone joins its neighbours. An empty text gives no lines at all.
LinhasTexto LinhasDoTexto(const std::string& texto) {
  LinhasTexto t;
  std::string pendente;
  for (char c : texto) {
    if (c == '\r') {
      t.linhas.push_back(pendente);
      pendente.clear();
    } else if (c != '\n') {
      pendente += c;
    }
  }
  // Text left after the last carriage return is one more line; a text ending in a break adds none.
  // The flag stays false when this is the only line.
  if (!pendente.empty()) {
    t.ultimaSemTeste = !t.linhas.empty();
    t.linhas.push_back(pendente);
  }
  return t;
}

// Both values must match: kind NS with category 150 falls through to 3, like everything else.
int TipoFaturamento(const std::string& especie, const std::string& categoria) {
  if (especie == "NS" && categoria == "99") return 4;
  if (especie == "NA" && categoria == "150") return 5;
  return 3;
}

void SelecionaNotaFolhas(DocumentoNotaFolhas& nota, const NotaFolhas&) { SelecionaDaJanela(nota); }

// The port is optional and is settled first, so a form without a port goes straight to its series.
void ChecaNotaFolhas(DocumentoNotaFolhas& nota, const NotaFolhas& f) {
  if (f.sql.porta != nullptr) definePorta(nota, f.sql.porta);
  nota.serie = serieDaEmpresa(nota, f);
}

// The header printed here is the first sheet's; later sheets get theirs from the break description
// while the items are printed. The closing hook therefore already works on the last sheet.
void ImprimeNotaFolhas(DocumentoNotaFolhas& nota, const NotaFolhas& f) {
  ImprimeMapa(nota, f.cabecalho);
  ImprimeMapa(nota, f.primeiraFolha);
  if (f.aposPrimeiraFolha != nullptr) f.aposPrimeiraFolha(nota);
  imprimeItens(nota, f.itens, f.quebra);
  if (f.aposItens != nullptr) f.aposItens(nota);
  ImprimeMapa(nota, f.ultimaFolha);
  ImprimeMapa(nota, f.rodape);
}

void MarcaNotaFolhas(DocumentoNotaFolhas& nota, const NotaFolhas& f, bool) {
  // Only forms that ask for it leave a printed invoice untouched; on the others a reprint
  // overwrites the series.
  if (f.pulaImpressa && nota.S("SITUACAO") == "I") return;
  constexpr Parametro kMarca[] = {{"sequencial_nota_saida", Cab("SEQUENCIAL_NOTA_SAIDA")},
                                  {"sequencial_pedido", Cab("SEQUENCIAL_PEDIDO")}};
  Executa(nota, {.instrucao = f.sql.marca, .parametros = kMarca}, {{"serie", Variant::fromString(nota.serie)}});
}

void ImprimeObservacoesDaBase(DocumentoNotaFaturada& nota, std::span<const FatiaTexto> fatias, int fonte) {
  TQuery& obs = nota.Consulta("Q_Observacao");
  obs.Close();
  // The statement is copied from the other query on each call, so whatever SQL this one held
  // before is lost.
  CopiaSql(obs, nota.Consulta("Q_Observacao_MetodoC"));
  Reabre(nota, obs, "Q_Observacao", kPelaNota);
  // Equal totals print nothing, but the query has been reopened for this invoice by then.
  if (nota.N("TOTAL_PRODUTOS") == nota.N("BASE_ICMS")) return;
  for (obs.First(); !obs.Eof(); obs.Next()) ImprimeFatias(nota, obs.FieldByName("OBSERVACAO").AsString(), fatias, fonte);
}

RegistroLayout RegistroDaNotaFolhas(const LayoutNotaFolhas& layout, const NomesFolhas& n) {
  const NotaFolhas& f = layout.familia;
  // Only the first area's carry lines are registered. The maps marked DaBase get their line from
  // the body while printing; the others hold their own line numbers.
  const AreaCorpo& area = f.quebra.transporte.areas[0];
  return {.geometria = layout.run.geometria,
          .mapas = {{n.cabecalho, f.cabecalho},
                    {n.primeiraFolha, f.primeiraFolha},
                    {n.produto, f.itens.produto, Linhas::DaBase},
                    {n.texto, f.itens.texto, Linhas::DaBase},
                    {n.corpo, f.itens.corpo, Linhas::DaBase},
                    {n.aTransportar, area.aTransportar, Linhas::DaBase},
                    {n.deTransporte, area.deTransporte, Linhas::DaBase},
                    {n.continuacao, f.quebra.transporte.rodapeFolha},
                    {n.ultimaFolha, f.ultimaFolha},
                    {n.rodape, f.rodape}}};
}

}  // namespace vorna::outgoing
