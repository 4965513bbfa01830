/*
 * Prints one outgoing invoice through its window's printer, opening the queries the form needs on
 * the way. ImprimeNotaSaida fixes the sequence; a layout supplies only data and two optional
 * hooks. The steps share the invoice's Trabalho: Linha is the current printing line and
 * LinhasCorpo the count of body lines, and both are carried from the item rows through the
 * observations to the CIF text. The order matters: the amount in words gives the line the
 * instalments may start from, opening the items closes the instalments' query, and the freight
 * query needs the row on which the item loop stopped.
 */
#include "printing/outgoing/nota_saida.h"

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/leitura.h"
#include "shell/database_helpers.h"
#include "shell/text_helpers.h"

namespace vorna::outgoing {

using namespace engine;

namespace {

// Numero() is the number the invoice holds when the block runs, so numbering must come before
// RenumeraTitulos.
constexpr Parametro kParametrosTitulo[] = {
    {"nota", Numero()},
    {"sequencial_pedido", Cab("SEQUENCIAL_PEDIDO")},
    {"sequencial_nota_saida", Cab("SEQUENCIAL_NOTA_SAIDA")},
};
constexpr Bloco kRenumeraTitulos{.consulta = "Q_Atualiza_Titulo", .parametros = kParametrosTitulo};

// The line moves on once before the first text, because Linha still stands on the last item row.
// After each slice it moves again, so on return it is the next free line, where the CIF text goes.
void imprimeObservacoes(DocumentoNotaFaturada& nota, const CorpoNota& c) {
  ++nota.Trabalho().Linha;
  TQuery& obs = AbreObservacoes(nota);
  for (obs.First(); !obs.Eof(); obs.Next())
    ImprimeObservacao(nota, obs.FieldByName("OBSERVACAO").AsString(), c.larguraObservacao, c.colunaObservacao);
}

}  // namespace

void SelecionaDaJanela(DocumentoNotaFaturada& nota) { Seleciona(nota.Cabecalho(), nota.F().SQLImprimeNota); }

void ImprimeNotaSaida(DocumentoNotaFaturada& nota, const NotaSaida& L) {
  MarcaSuframa(nota);
  ImprimeMapa(nota, L.cabecalho);
  RenumeraTitulos(nota);
  const int linhaExtenso = ImprimeExtenso(nota, L.extenso);
  ImprimeParcelas(nota, L.parcelas, linhaExtenso);
  ImprimeCorpo(nota, L);
  AbreParametrosEFrete(nota);
  ImprimeMapa(nota, L.fecho);
  ImprimeProdutor(nota, L.produtor);
  if (L.ganchos.aposFecho != nullptr) L.ganchos.aposFecho(nota);
  ImprimeBlocoFiscal(nota, L.fiscal);
  ImprimeMapa(nota, L.canhoto);
  if (L.ganchos.final != nullptr) L.ganchos.final(nota);
}

RegistroLayout RegistroDaNota(const LayoutNotaSaida& layout) {
  const NotaSaida& f = layout.familia;
  // Linhas::DaBase goes with the maps printed at a line known only while printing: the item row at
  // the body's current line, the instalment sides at their place's line. The other three are
  // printed without a base line.
  return {.geometria = layout.run.geometria,
          .mapas = {{"cabecalho", f.cabecalho},
                    {"item", f.item, Linhas::DaBase},
                    {"fecho", f.fecho},
                    {"canhoto", f.canhoto},
                    {"parcela esquerda", f.parcelas.esquerda, Linhas::DaBase},
                    {"parcela direita", f.parcelas.direita, Linhas::DaBase}}};
}

// The old text is cleared and replaced whole; parameters are not copied, so callers bind them
// afterwards through Reabre.
void CopiaSql(TQuery& destino, TQuery& origem) {
  destino.SQL().Clear();
  destino.SQL().SetText(origem.SQL().Text());
}

void RenumeraTitulos(DocumentoNotaFaturada& nota) { ExecutaBloco(nota, kRenumeraTitulos); }

void MarcaSuframa(DocumentoNotaFaturada& nota) {
  nota.Trabalho().defineMarca(kMarcaSuframa, ValidaSuframa(nota.Cabecalho()));
}

// One count above 0 is enough: 0 from Q_VerificaMarchant and 2 from Q_VerificaDistribuicao still
// choose Q_ObservacaoMarchant. The query is closed before its SQL changes and bound to the invoice
// after it.
TQuery& AbreObservacoes(DocumentoNotaFaturada& nota) {
  TQuery& obs = nota.Consulta("Q_Observacao");
  obs.Close();
  const bool marchant = nota.Consulta("Q_VerificaMarchant").FieldByName("QUANTIDADE").AsFloat() > 0 ||
                        nota.Consulta("Q_VerificaDistribuicao").FieldByName("QUANTIDADE").AsFloat() > 0;
  CopiaSql(obs, nota.Consulta(marchant ? "Q_ObservacaoMarchant" : "Q_Observacao_MetodoC"));
  Reabre(nota, obs, "Q_Observacao", kPelaNota);
  return obs;
}

int ImprimeExtenso(DocumentoNotaFaturada& nota, const Extenso& e) {
  // ImprimeParcelas receives this 0 as its linhaExtenso, the same value it passes on for places
  // that do not follow the amount in words.
  if (e.linha == 0) return 0;
  TF_Nota_Faturada& F = nota.F();
  if (e.fatias == 0) {
    TExtenso proprio;
    F.ValorExtenso = ExtensoMaiusculo(proprio, nota.N("VALOR_TOTAL"));
    std::string resto = F.ValorExtenso;
    int linha = e.linha - 1;
    while (!Trim(resto).empty()) {
      nota.Imp(++linha, e.coluna, StripSpecialChars(Copy(resto, 1, e.largura)));
      resto = Copy(resto, e.largura + 1, static_cast<long>(Length(resto)));
    }
    // A blank amount leaves linha one above the first line, hence the correction back to e.linha.
    return linha < e.linha ? e.linha : linha;
  }
  F.ValorExtenso =
      ExtensoMaiusculo(DocumentoNotaFaturada::membro(F.Extenso1, "Extenso1"), nota.N("VALOR_TOTAL"));
  int linha = e.linha;
  for (int k = 0; k < e.fatias; ++k) {
    // Copy counts from 1, so with width 60 the slices start at 1, 61 and 121. A start past the end
    // gives an empty slice, which takes no line, so the result stays on the last line printed.
    const std::string fatia = Copy(F.ValorExtenso, k * e.largura + 1, e.largura);
    if (fatia.empty()) continue;
    if (k > 0) ++linha;
    nota.Imp(linha, e.coluna, StripSpecialChars(fatia));
  }
  return linha;
}

void ImprimeParcelas(DocumentoNotaFaturada& nota, const Parcelas& p, int linhaExtenso) {
  TQuery& fatura = Reabre(nota, "Q_Fatura", kPelaNota);
  // A running line takes precedence: when it is set, the places and side maps are ignored.
  if (p.corrida.linha > 0) {
    ImprimeCorrido(nota, fatura, p.corrido, p.corrida);
    return;
  }
  comum::ImprimeParcelas(nota, fatura, p.lugares, p.esquerda, p.direita, p.aPartirDoExtenso ? linhaExtenso : 0);
}

// The instalments must already be printed, since their query is closed here. The SQL of `fonte` is
// copied into the item query, so later steps read the same query whichever source a layout uses.
void AbreItens(DocumentoNotaFaturada& nota, const char* fonte) {
  nota.Consulta("Q_Fatura").Close();
  TQuery& item = nota.Itens();
  item.Close();
  CopiaSql(item, nota.Consulta(fonte));
  Reabre(nota, item, fonte, kPelaNota);
  item.First();
}

void ImprimeCorpo(DocumentoNotaFaturada& nota, const NotaSaida& L) {
  const CorpoNota& c = L.corpo;
  // The rows without a product: a text with its amount, or a body text with its SUFRAMA discount.
  const Campo textoItem[] = {
      {.coluna = c.colunaDescricaoTexto != 0 ? c.colunaDescricaoTexto : c.colunaTexto, .dado = Item("DESCRICAO"),
       .largura = c.larguraDescricaoTexto, .ajuste = Ajuste::Corta,
       .condicao = c.descricaoEmBranco != nullptr ? SeDiferente(Item("DESCRICAO"), c.descricaoEmBranco) : Condicao{}},
      {.coluna = c.colunaTotalTexto, .dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10,
       .ajuste = Ajuste::PadLeftSpaces, .condicao = SeMaiorQueZero()},
  };
  const Campo descontoTexto[] = {
      {.coluna = c.colunaTotalTexto, .dado = Item("DESCONTO_SUFRAMA"), .mascara = kMascaraValor, .largura = 10,
       .ajuste = Ajuste::PadLeftSpaces, .condicao = SeNaoZero()},
  };
  const Campo cif[] = {{.coluna = c.colunaTexto, .dado = Cab("FRETE"), .mascara = kMascaraValorCurto,
                        .prefixo = kTextoCif, .condicao = SeMaiorQueZero()}};

  AbreItens(nota);
  Corpo corpo(nota, L.quebra);
  // The body starts one line above the first item row; corpo.Linha() then gives each row its line.
  corpo.Inicia(c.primeiraLinhaItem - 1);
  TQuery& item = nota.Itens();
  for (; !item.Eof(); item.Next()) {
    const int linha = corpo.Linha();
    // The product code decides first: a row that has one prints as a product even if it also
    // carries OBSERVACAO_CORPO.
    if (!item.FieldByName("CODIGO_PRODUTO").IsNull()) {
      ImprimeMapa(nota, L.item, linha);
    } else if (item.FieldByName("OBSERVACAO_CORPO").IsNull()) {
      ImprimeMapa(nota, textoItem, linha);
    } else {
      ImprimeTextoCorpo(nota, item.FieldByName("OBSERVACAO_CORPO").AsString(), c.colunaTexto);
      // The discount goes on the line where the text ended, not where it began: a text with one
      // break that starts on 40 puts it on 41.
      ImprimeMapa(nota, descontoTexto, nota.Trabalho().Linha);
    }
  }
  imprimeObservacoes(nota, c);
  Trabalho& t = nota.Trabalho();
  // With a limit of 20, a body of 19 lines leaves the blank line and one of 20 does not. The blank
  // line moves Linha but is not added to LinhasCorpo.
  if (t.LinhasCorpo < c.limiarLinhaBranca) ++t.Linha;
  if (c.textoCif) {
    // This is the same test as the map's own condition, so a body line is counted exactly when the
    // CIF text prints.
    if (nota.N("FRETE") > 0) ++t.LinhasCorpo;
    ImprimeMapa(nota, cif, t.Linha);
  }
  // Fim stays last so that the observation and CIF lines are already counted when an over-full
  // body is refused.
  corpo.Fim();
}

// The parameters are read for the current company, not for the CODIGO_EMPRESA of the invoice.
void AbreParametrosEFrete(DocumentoNotaFaturada& nota) {
  Reabre(nota, "Q_Parametros", {}, {{"CODIGO_EMPRESA", Variant::fromInteger(CurrentCompany().toInteger())}});
  AbreFrete(nota);
}

void AbreFrete(DocumentoNotaFaturada& nota) {
  // The freight kind of the row the item query stands on after its loop: its last row.
  constexpr Parametro kFrete[] = {{"sequencial_nota_saida", Cab("SEQUENCIAL_NOTA_SAIDA")},
                                  {"TIPO_FRETE", Item("tipo_frete"), TipoParametro::Texto}};
  Reabre(nota, "Q_Frete", kFrete);
}

void ImprimeProdutor(DocumentoNotaFaturada& nota, const LinhaDoProdutor& p) {
  if (p.linha == 0) return;
  const std::string texto = LinhaProdutor(nota.Consulta("Q_Nota_Fiscal"), p.empresa9);
  if (texto.empty()) return;
  if (p.largura == 0) {
    nota.Imp(p.linha, p.coluna, texto);
    return;
  }
  const std::string junto = JoinLines(texto);
  int linha = p.linha;
  // The line advances only after a slice that printed, so 100 characters at width 60 with three
  // slices take two lines.
  for (int k = 0; k < p.fatias; ++k) {
    const std::string fatia = Copy(junto, k * p.largura + 1, p.largura);
    if (!fatia.empty()) nota.Imp(linha++, p.coluna, fatia);
  }
}

void ImprimeObservacao(Documento& nota, const std::string& texto, int largura, int coluna) {
  // At width 143 the slices start at 1, 144 and 287, so at most 429 characters print. The overload
  // below returns how many slices it printed, and that number is added to the body count.
  const FatiaObservacao fatias[] = {{1, largura, coluna}, {largura + 1, largura, coluna},
                                    {2 * largura + 1, largura, coluna}};
  nota.Trabalho().LinhasCorpo += ImprimeObservacao(nota, texto, fatias);
}

int ImprimeObservacao(Documento& nota, const std::string& texto, std::span<const FatiaObservacao> fatias) {
  Trabalho& t = nota.Trabalho();
  // Line breaks are joined before slicing, so slices are cut by width alone. An empty text prints
  // nothing and leaves Linha where it was.
  const std::string junto = JoinLines(texto);
  int impressas = 0;
  for (const FatiaObservacao& f : fatias) {
    const std::string fatia = Copy(junto, f.inicio, f.largura);
    if (fatia.empty()) continue;
    nota.Imp(t.Linha, f.coluna, fatia);
    ++t.Linha;
    ++impressas;
  }
  return impressas;
}

void ImprimeTextoCorpo(Documento& nota, const std::string& texto, int coluna, bool conta) {
  // The invoicing form of the engine's multi-line text: each piece ends before its break and is a body line where
  // the form counts them.
  Trabalho& t = nota.Trabalho();
  // The callback runs at each break and returns the line for the next piece. A text that ends in a
  // break therefore leaves Linha below its last piece, while one without a break leaves it
  // unchanged.
  t.Linha = ImprimeMultilinha(nota, {.coluna = coluna}, texto, t.Linha, [&t, conta] {
    if (conta) ++t.LinhasCorpo;
    return ++t.Linha;
  });
}

}  // namespace vorna::outgoing
