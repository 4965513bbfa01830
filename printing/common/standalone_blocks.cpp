/*
 * Prints the computed fields and the repeating blocks of a standalone invoice form at coordinates
 * the caller passes in. The functions that return optional text work out one field from the
 * invoice's data; the blocks walk the item query or a named query and place each row by a map or
 * as slices of text. The body takes its lines from engine::Corpo, so the order of its calls
 * decides where things land, while the other blocks count from a fixed first line.
 */
#include "printing/common/standalone_blocks.h"

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/fatias.h"
#include "shell/text_helpers.h"

namespace vorna::standalone {

namespace {

constexpr const char* kTextoCif = "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ";

// The slices of a text, each at its column on the line `proximaLinha` gives.
template <class ProximaLinha>
void imprimeFatias(engine::Documento& doc, const std::string& texto, const Fatiado& f, ProximaLinha proximaLinha) {
  bool primeira = true;
  for (const std::string& fatia : engine::Fatias(texto, f.largura, f.fatias)) {
    // With {16, 122, 3, 11} the first slice goes to column 16 and the second and third to column
    // 11.
    const int coluna = primeira || f.colunaOutras == 0 ? f.coluna : f.colunaOutras;
    doc.Imp(proximaLinha(), coluna, fatia);
    primeira = false;
  }
}

}  // namespace

std::optional<std::string> DocumentoDestinatario(engine::Documento& doc, const char*) {
  return outgoing::DocumentoCliente(doc.S("TIPO_PESSOA"), doc.S("CGC_CLIENTE"));
}

std::optional<std::string> InscricaoDestinatario(engine::Documento& doc, const char*) {
  return outgoing::InscricaoCliente(doc.S("TIPO_PESSOA"), doc.S("INSCRICAO_ESTADUAL_CLIENTE"));
}

std::optional<std::string> Cfop(engine::Documento& doc, const char*) {
  return outgoing::CodigoOperacao(doc.S("CODIGO_NATUREZA_OPERACAO"));
}

std::optional<std::string> CaixaFrete(engine::Documento& doc, const char*) {
  // The invoice query decodes the freight type: 'C' becomes "1" and everything else, null
  // included, becomes "2".
  if (doc.S("TIPO_FRETE") != "2") return std::string("0,00");
  return FormatFloat(outgoing::kMascaraValor, doc.N("FRETE"));
}

std::string LinhaProdutorNotaAvulsa(engine::Documento& doc) {
  if (doc.Nulo("SIF")) return {};
  const int empresa = static_cast<int>(doc.N("CODIGO_EMPRESA"));
  const std::string firma =
      (empresa == 2 || empresa == 6) ? outgoing::NomeProdutorFixo(empresa) : doc.S("RAZAO_SOCIAL_EMPRESA");
  return "MERCADORIA PRODUZIDA POR " + firma + " SIF " + doc.S("SIF");
}

void ImprimeParcelas(DocumentoNotaAvulsa& doc, const Parcelas& p) {
  doc.LeParcelas([&](TQuery& parcelas) {
    std::size_t k = 0;
    // Row k takes place k, so the order of the query decides which instalment goes where; the test
    // on k also keeps the index inside lugares.
    for (parcelas.First(); !parcelas.Eof() && k < p.lugares.size(); parcelas.Next(), ++k) {
      const LugarParcela& lugar = p.lugares[k];
      engine::ImprimeMapa(doc, lugar.direita ? p.direita : p.esquerda, p.primeiraLinha + lugar.linha);
    }
  });
}

void ImprimeCorpo(DocumentoNotaAvulsa& doc, const CorpoNotaAvulsa& c) {
  engine::Corpo corpo(doc, c.quebra);
  // Starts one line above, because the first request for a line moves down to primeiraLinhaItem.
  corpo.Inicia(c.primeiraLinhaItem - 1);
  TQuery& itens = doc.Itens();
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const int linha = corpo.Linha(engine::TipoLinha::Item);
    engine::ImprimeMapa(doc, c.item, linha);
    const std::string descricao = JoinLines(StripSpecialChars(itens.FieldByName("DESCRICAO").AsString()));
    bool primeira = true;
    // The item's map has already taken a line, so the first slice reuses it; a description of
    // three slices uses three body lines in all.
    imprimeFatias(doc, descricao, c.descricao, [&] {
      const int l = primeira ? linha : corpo.Linha(engine::TipoLinha::Continuacao);
      primeira = false;
      return l;
    });
  }
  auto linhaDeTexto = [&] { return corpo.Linha(engine::TipoLinha::Texto); };
  imprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_CORPO")), c.observacao, linhaDeTexto);
  TQuery& textos = doc.AbreConsulta(kTextosGrupoIcms, SqlTextosGrupoIcms(doc.Tag()), "sequencial_nota");
  for (textos.First(); !textos.Eof(); textos.Next())
    imprimeFatias(doc, JoinLines(textos.FieldByName("OBSERVACAO").AsString()), c.textoGrupoIcms, linhaDeTexto);
  // Only type "1" gets this line, and CaixaFrete shows an amount only for "2", so one freight is
  // not printed in both places.
  const double frete = doc.N("FRETE");
  if (doc.S("TIPO_FRETE") == "1" && frete > 0) {
    // The blank line takes no place of the body.
    if (doc.Trabalho().LinhasCorpo < c.limiarLinhaBranca) ++doc.Trabalho().Linha;
    doc.Imp(linhaDeTexto(), c.colunaCif, kTextoCif + FormatFloat(outgoing::kMascaraValorCurto, frete));
  }
  corpo.Fim();
}

void ImprimeProdutorEAdicionais(DocumentoNotaAvulsa& doc, const Produtor& p) {
  int linha = p.primeiraLinha;
  auto proxima = [&] { return linha++; };
  imprimeFatias(doc, JoinLines(LinhaProdutorNotaAvulsa(doc)), p.produtor, proxima);
  imprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_ADICIONAIS")), p.adicionais, proxima);
}

void ImprimeTabelaIcms(DocumentoNotaAvulsa& doc, const TabelaIcms& t) {
  TQuery& tabela = doc.AbreConsulta(kTabelaIcms, SqlTabelaIcms(doc.Tag()), "SEQUENCIAL_NOTA_SAIDA");
  int linha = t.primeiraLinha;
  for (tabela.First(); !tabela.Eof(); tabela.Next()) engine::ImprimeMapa(doc, t.linha, linha++);
}

void ImprimeNcm(DocumentoNotaAvulsa& doc, const ListaNcm& l) {
  TQuery& ncm = doc.AbreConsulta(kNcm, SqlNcm(doc.Tag()), "SEQ_NOTA");
  int n = 0;
  // Fills two rows of four: the sixth classification (n = 5) goes to linha + 1 at colunas[1], and
  // a ninth is left out.
  for (ncm.First(); !ncm.Eof() && n < 8; ncm.Next(), ++n)
    doc.Imp(l.linha + n / 4, l.colunas[static_cast<std::size_t>(n % 4)],
            ncm.FieldByName("Codigo_Classificacao").AsString() + "-" +
                ncm.FieldByName("Classificacao_Fiscal").AsString());
}

void ImprimeItensRepetidos(DocumentoNotaAvulsa& doc, int primeiraLinha, engine::Mapa linha) {
  TQuery& itens = doc.Itens();
  int l = primeiraLinha;
  // First() rewinds the item query, which the body walks too; no limit applies here, so the form
  // needs a line for each item.
  for (itens.First(); !itens.Eof(); itens.Next()) engine::ImprimeMapa(doc, linha, l++);
}

}  // namespace vorna::standalone
