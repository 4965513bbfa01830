/*
 * Prints the parts of a stand-alone invoice that its layouts share: header values worked out from
 * several fields, item bodies, observation areas, the ICMS and classification tables and
 * instalments. The body routines walk the document's item query and ask an engine::Corpo for a
 * line before each print, so that row totals and page breaks follow one count; the blocks at fixed
 * places keep a plain line counter instead. Both feed the same slicing helper, which takes a line
 * per slice from whatever function it is given. A Corpo has to be started before its first line is
 * asked for and closed after its last.
 */
#include "printing/standalone/blocos.h"

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/fatias.h"
#include "printing/engine/leitura.h"
#include "printing/engine/sql.h"
#include "shell/database_helpers.h"
#include "shell/text_helpers.h"

namespace vorna::standalone {

namespace {

// A named query's statement with the layout's tag.
std::vector<std::string> sqlDaNota(const DocumentoNotaAvulsa& doc, const char* arquivo) {
  return ComEtiqueta(engine::Sql(arquivo), doc.Tag());
}

// The slices of a text, each at its column on the line `proximaLinha` gives.
template <class ProximaLinha>
void imprimeFatias(engine::Documento& doc, const std::string& texto, const Fatiado& f, ProximaLinha proximaLinha) {
  // The line function is called once per slice, just before the print, so a text that yields no
  // slice takes no line. A colunaOutras of 0 keeps all slices at f.coluna; with coluna 10 and
  // colunaOutras 14 the first starts at 10 and the others at 14.
  bool primeira = true;
  const std::vector<std::string> fatias =
      f.aparado ? engine::FatiasAteORestoVazio(texto, f.largura) : engine::Fatias(texto, f.largura, f.fatias);
  for (const std::string& fatia : fatias) {
    const int coluna = primeira || f.colunaOutras == 0 ? f.coluna : f.colunaOutras;
    if (f.fonte == engine::kImp)
      doc.Imp(proximaLinha(), coluna, fatia);
    else
      doc.ImpF(proximaLinha(), coluna, fatia, f.fonte);
    primeira = false;
  }
}

// An item row at the body's next line: its map, then its cleaned description in slices, the first on the row's
// line and each further one on a continuation line of the body. `soma` runs between the two, so that a carry before
// a continuation line carries the row's value.
std::string descricaoLimpa(engine::Documento& doc) {
  return JoinLines(StripSpecialChars(doc.Itens().FieldByName("DESCRICAO").AsString()));
}

// The text arrives already cleaned, since a caller may need it earlier to choose the row's map.
// The first slice reuses the line taken for the map; asking the body for another would put the
// description below its own row.
template <class Soma>
void imprimeItem(engine::Documento& doc, engine::Corpo& corpo, engine::Mapa mapa, const Fatiado& descricao,
                 Soma soma, const std::string& texto) {
  const int linha = corpo.Linha(engine::TipoLinha::Item);
  engine::ImprimeMapa(doc, mapa, linha);
  soma();
  bool primeira = true;
  imprimeFatias(doc, texto, descricao, [&] {
    const int l = primeira ? linha : corpo.Linha(engine::TipoLinha::Continuacao);
    primeira = false;
    return l;
  });
}

// The observation area: the invoice's OBSERVACOES_CORPO joined and sliced, then each ICMS-group text joined and
// sliced, each slice on the line `proximaLinha` gives.
template <class ProximaLinha>
void imprimeObservacoes(DocumentoNotaAvulsa& doc, const Fatiado& observacao, const Fatiado& textoGrupoIcms,
                        ProximaLinha proximaLinha) {
  imprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_CORPO")), observacao, proximaLinha);
  // Goes through doc.AbreConsulta under the name ImprimeTextosGrupoIcms also uses, hence the
  // First() before reading: the loop does not count on where the cursor stands.
  TQuery& textos = doc.AbreConsulta(kTextosGrupoIcms, sqlDaNota(doc, kSqlTextosGrupoIcms), "sequencial_nota");
  for (textos.First(); !textos.Eof(); textos.Next())
    imprimeFatias(doc, JoinLines(textos.FieldByName("OBSERVACAO").AsString()), textoGrupoIcms, proximaLinha);
}

}  // namespace

std::optional<std::string> DocumentoDestinatario(engine::Documento& doc, const char*) {
  return outgoing::DocumentoCliente(doc.S("TIPO_PESSOA"), doc.S("CGC_CLIENTE"));
}

std::optional<std::string> DocumentoDestinatarioPorPosicao(engine::Documento& doc, const char*) {
  return outgoing::DocumentoPorPosicao(doc.S("TIPO_PESSOA"), doc.S("CGC_CLIENTE"));
}

std::optional<std::string> InscricaoDestinatario(engine::Documento& doc, const char*) {
  return outgoing::InscricaoCliente(doc.S("TIPO_PESSOA"), doc.S("INSCRICAO_ESTADUAL_CLIENTE"));
}

std::optional<std::string> Cfop(engine::Documento& doc, const char*) {
  return outgoing::CodigoOperacao(doc.S("CODIGO_NATUREZA_OPERACAO"));
}

// Only freight type "2" shows its amount: a FRETE of 35.50 with type "1" prints "0,00" here, and
// ImprimeCorpo can put it in the CIF line instead.
std::optional<std::string> CaixaFrete(engine::Documento& doc, const char*) {
  if (doc.S("TIPO_FRETE") != "2") return std::string("0,00");
  return FormatFloat(engine::kMascaraValor, doc.N("FRETE"));
}

std::optional<std::string> ExtensoDoTotal(engine::Documento& doc, const char*) {
  TExtenso extenso;  // the invoice's own: nothing of it outlives the invoice
  return outgoing::ExtensoMaiusculo(extenso, doc.N("VALOR_TOTAL"));
}

// An empty producer line becomes nullopt, so the caller can tell "nothing to print" from a text.
std::optional<std::string> ProdutorDaNota(engine::Documento& doc, const char*) {
  std::string linha = outgoing::LinhaProdutor(doc.Cabecalho());
  if (linha.empty()) return std::nullopt;
  return linha;
}

std::optional<std::string> ProdutorDaNotaComEmpresa9(engine::Documento& doc, const char*) {
  std::string linha = outgoing::LinhaProdutor(doc.Cabecalho(), true);
  if (linha.empty()) return std::nullopt;
  return linha;
}

void ImprimeParcelas(DocumentoNotaAvulsa& doc, const Parcelas& p) {
  doc.LeParcelas([&](TQuery& parcelas) {
    comum::ImprimeParcelas(doc, parcelas, p.lugares, p.esquerda, p.direita, p.primeiraLinha);
  }, kParcelas, p.arquivo);
}

void ImprimeCorpo(DocumentoNotaAvulsa& doc, const CorpoNotaAvulsa& c) {
  engine::Corpo corpo(doc, c.quebra);
  // The body is started on the line before its first, as each request moves on by one: a first
  // item line of 22 starts it at 21.
  corpo.Inicia(c.primeiraLinhaItem - 1);
  TQuery& itens = doc.Itens();
  for (itens.First(); !itens.Eof(); itens.Next())
    imprimeItem(doc, corpo, c.item, c.descricao, [&] {
      // A layout without a total column carries no running sum; its rows still take their lines.
      if (c.colunaTotal != nullptr) corpo.Soma(itens.FieldByName(c.colunaTotal).AsFloat());
    }, descricaoLimpa(doc));
  // Observations and the CIF line draw on the same Corpo as the items, so they count toward the
  // same page break.
  auto linhaDeTexto = [&] { return corpo.Linha(engine::TipoLinha::Texto); };
  imprimeObservacoes(doc, c.observacao, c.textoGrupoIcms, linhaDeTexto);
  const double frete = doc.N("FRETE");
  // The CIF line needs all three: the layout asks for it, the type is "1" and the freight is above
  // zero. The blank line before it moves Linha directly, and is left out once LinhasCorpo reaches
  // limiarLinhaBranca.
  if (c.linhaCif && doc.S("TIPO_FRETE") == "1" && frete > 0) {
    // The blank line takes no place of the body.
    if (doc.Trabalho().LinhasCorpo < c.limiarLinhaBranca) ++doc.Trabalho().Linha;
    doc.Imp(linhaDeTexto(), c.colunaCif, outgoing::kTextoCif + FormatFloat(engine::kMascaraValorCurto, frete));
  }
  corpo.Fim();
}

void ImprimeProdutorEAdicionais(DocumentoNotaAvulsa& doc, const Produtor& p) {
  int linha = p.primeiraLinha;
  auto proxima = [&] { return linha++; };
  imprimeFatias(doc, JoinLines(outgoing::LinhaProdutor(doc.Cabecalho())), p.produtor, proxima);
  imprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_ADICIONAIS")), p.adicionais, proxima);
}

// Turns the line the summary returns into a count of lines: 43 with a first line of 41 gives 43 -
// 40 = 3.
int ImprimeTabelaIcms(DocumentoNotaAvulsa& doc, const comum::ColunasResumo& colunas) {
  TQuery& tabela = doc.AbreConsulta(kTabelaIcms, sqlDaNota(doc, kSqlTabelaIcms), "SEQUENCIAL_NOTA_SAIDA");
  return comum::ImprimeResumoIcms(doc, tabela, kTabelaIcms, colunas) - (colunas.primeiraLinha - 1);
}

void ImprimeNcm(DocumentoNotaAvulsa& doc, const ListaNcm& l) {
  comum::ImprimeClassificacoes(doc, doc.AbreConsulta(kNcm, sqlDaNota(doc, kSqlNcm), "SEQ_NOTA"), l.linha, l.colunas,
                               l.porLinha, l.maxLinhas);
}

void ImprimeItensRepetidos(DocumentoNotaAvulsa& doc, int primeiraLinha, engine::Mapa linha) {
  engine::ImprimeLinhas(doc, doc.Itens(), linha, primeiraLinha);
}

// The database does the formatting, from the header's registration, person type and state. The
// query belongs to this call and is freed on return, after its text has been read.
std::optional<std::string> InscricaoFormatada(engine::Documento& doc, const char* tag) {
  using engine::Cab, engine::TipoParametro;
  constexpr engine::Parametro kInscricao[] = {{"inscricao", Cab("INSCRICAO_ESTADUAL_CLIENTE"), TipoParametro::Texto},
                                              {"tipo_pessoa", Cab("TIPO_PESSOA"), TipoParametro::Texto},
                                              {"uf", Cab("UF_CLIENTE"), TipoParametro::Texto}};
  std::unique_ptr<TQuery> q =
      engine::Abre(doc, {.instrucao = kSqlInscricaoFormatada, .etiqueta = tag, .parametros = kInscricao});
  return q->FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString();
}

std::optional<std::string> NaturezaComCodigo(engine::Documento& doc, const char*) {
  return doc.S("CODIGO_NATUREZA_OPERACAO") + "-" + doc.S("DESCRICAO_NATUREZA_OPERACAO");
}


// Expects a Corpo the caller has already started, and closes it itself. A row without a product
// code is a text row, but only where the layout names colunaTexto; otherwise it prints as a
// product.
void ImprimeItensTransportados(DocumentoNotaAvulsa& doc, engine::Corpo& corpo, const ItensTransportados& c) {
  TQuery& itens = doc.Itens();
  const auto linhaDeTexto = [&] { return corpo.Linha(engine::TipoLinha::Texto); };
  const auto ultimaPeca = [&] { return corpo.Linha(engine::TipoLinha::Junta); };
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (c.colunaTexto != nullptr && itens.FieldByName("CODIGO_PRODUTO").IsNull()) {
      TField& texto = itens.FieldByName(c.colunaTexto);
      if (texto.IsNull())
        corpo.LinhaVazia();  // the row's step runs all the same: it takes its line, not a place
      else
        engine::ImprimeMultilinha(doc, c.texto, texto.AsString(), linhaDeTexto(), linhaDeTexto, ultimaPeca);
      continue;
    }
    const std::string descricao = descricaoLimpa(doc);
    // Rows the layout's test picks out print with their own map and add nothing to the carried
    // sum; their observation column is not read either.
    if (c.outra != nullptr && c.outra(itens, descricao)) {
      imprimeItem(doc, corpo, c.itemOutro, c.descricaoOutra, [] {}, descricao);
      continue;
    }
    imprimeItem(doc, corpo, c.item, c.descricao, [&] { corpo.Soma(itens.FieldByName(c.colunaTotal).AsFloat()); },
                descricao);
    if (c.colunaObservacao == nullptr || itens.FieldByName(c.colunaObservacao).IsNull()) continue;
    const std::string observacao = itens.FieldByName(c.colunaObservacao).AsString();
    const auto fatia = [&](const std::string& peca) {
      // Emptiness is tested before the filter: an absent piece takes no line, while one the filter
      // empties still does.
      if (peca.empty()) return;
      const std::string texto = engine::Filtra(peca, c.filtroObservacao);
      const int linha = corpo.Linha(engine::TipoLinha::Continuacao);
      if (c.fonteObs == engine::kImp)
        doc.Imp(linha, c.colunaObs, texto);
      else
        doc.ImpF(linha, c.colunaObs, texto, c.fonteObs);
    };
    // Two pieces at most: with primeira 60 and segunda 50, a text of 75 characters gives 1 to 60
    // and 61 to 75, and nothing past 110 is printed.
    fatia(Copy(observacao, 1, c.primeira));
    fatia(Copy(observacao, c.primeira + 1, c.segunda));
  }
  corpo.Fim();
}

void ImprimeLinhasContadas(DocumentoNotaAvulsa& doc, engine::Corpo& corpo, const LinhasContadas& c) {
  TQuery& itens = doc.Itens();
  // The text's width is the one the body counted its rows by.
  const int largura = corpo.Peso().largura;
  const auto longo = [&](const std::string& texto) { return Length(texto) > static_cast<std::size_t>(largura); };
  const auto imprimeTexto = [&](int linha, const std::string& parte) {
    if (c.fonteTexto == engine::kImp)
      doc.Imp(linha, c.colunaTexto, parte);
    else
      doc.ImpF(linha, c.colunaTexto, parte, c.fonteTexto);
  };
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const int linha = corpo.Linha(engine::TipoLinha::Item);  // a text row's is the blank line above its text
    TField& texto = itens.FieldByName("OBSERVACAO");
    if (!texto.IsNull()) {
      const std::string t = texto.AsString();
      imprimeTexto(corpo.Linha(engine::TipoLinha::Texto), Copy(t, 1, largura));
      // The second part holds up to 100 characters: at a width of 60, a text of 70 prints 1 to 60,
      // then 61 to 70. One of exactly 60 takes a single line.
      if (longo(t)) imprimeTexto(corpo.Linha(engine::TipoLinha::Texto), Copy(t, largura + 1, 100));
      continue;
    }
    // A row with neither text nor product keeps the line already taken above, left blank, and adds
    // nothing to the sum.
    if (itens.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat() == 0) continue;
    engine::ImprimeMapa(doc, c.item, linha);
    // Summed before the description, whose continuation lines may break the page: the carry then
    // includes this row.
    corpo.Soma(itens.FieldByName(c.colunaTotal).AsFloat());
    const std::string descricao = JoinLines(StripSpecialChars(itens.FieldByName("NOME_PRODUTO").AsString()));
    bool primeira = true;
    imprimeFatias(doc, descricao, c.descricao, [&] {
      const int l = primeira ? linha : corpo.Linha(engine::TipoLinha::Continuacao);
      primeira = false;
      return l;
    });
  }
  corpo.Fim();
}

int ImprimeTextosGrupoIcms(DocumentoNotaAvulsa& doc, const Fatiado& f, int primeiraLinha) {
  int linha = primeiraLinha;
  TQuery& textos = doc.AbreConsulta(kTextosGrupoIcms, sqlDaNota(doc, kSqlTextosGrupoIcms), "sequencial_nota");
  for (textos.First(); !textos.Eof(); textos.Next())
    imprimeFatias(doc, JoinLines(textos.FieldByName("OBSERVACAO").AsString()), f, [&] { return linha++; });
  return linha;
}

// Slices the text as given; unlike the blocks above it joins no lines, so that is up to the
// caller.
void ImprimeFatias(engine::Documento& doc, const std::string& texto, const Fatiado& f, int primeiraLinha) {
  int linha = primeiraLinha;
  imprimeFatias(doc, texto, f, [&] { return linha++; });
}

}  // namespace vorna::standalone

namespace vorna::standalone {

// The area has its own Corpo and break rule, apart from the item body's. The result is the line
// after the area, read once Fim has closed it.
int ImprimeAreaObservacao(DocumentoNotaAvulsa& doc, const AreaObservacao& area, int primeiraLinha) {
  engine::Corpo corpo(doc, area.quebra);
  corpo.Inicia(primeiraLinha - 1);
  imprimeObservacoes(doc, area.observacao, area.textoGrupoIcms, [&] { return corpo.Linha(engine::TipoLinha::Texto); });
  corpo.Fim();
  return corpo.LinhaDaArea() + 1;
}

}  // namespace vorna::standalone
