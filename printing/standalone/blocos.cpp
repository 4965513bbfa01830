#include "printing/standalone/blocos.h"

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/fatias.h"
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

std::optional<std::string> CaixaFrete(engine::Documento& doc, const char*) {
  if (doc.S("TIPO_FRETE") != "2") return std::string("0,00");
  return FormatFloat(engine::kMascaraValor, doc.N("FRETE"));
}

std::optional<std::string> ExtensoDoTotal(engine::Documento& doc, const char*) {
  TExtenso extenso;  // the invoice's own: nothing of it outlives the invoice
  return outgoing::ExtensoMaiusculo(extenso, doc.N("VALOR_TOTAL"));
}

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
  });
}

void ImprimeCorpo(DocumentoNotaAvulsa& doc, const CorpoNotaAvulsa& c) {
  engine::Corpo corpo(doc, c.quebra);
  corpo.Inicia(c.primeiraLinhaItem - 1);
  TQuery& itens = doc.Itens();
  for (itens.First(); !itens.Eof(); itens.Next())
    imprimeItem(doc, corpo, c.item, c.descricao, [&] {
      if (c.colunaTotal != nullptr) corpo.Soma(itens.FieldByName(c.colunaTotal).AsFloat());
    }, descricaoLimpa(doc));
  auto linhaDeTexto = [&] { return corpo.Linha(engine::TipoLinha::Texto); };
  imprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_CORPO")), c.observacao, linhaDeTexto);
  TQuery& textos = doc.AbreConsulta(kTextosGrupoIcms, sqlDaNota(doc, kSqlTextosGrupoIcms), "sequencial_nota");
  for (textos.First(); !textos.Eof(); textos.Next())
    imprimeFatias(doc, JoinLines(textos.FieldByName("OBSERVACAO").AsString()), c.textoGrupoIcms, linhaDeTexto);
  const double frete = doc.N("FRETE");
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

std::optional<std::string> InscricaoFormatada(engine::Documento& doc, const char*) {
  std::unique_ptr<TQuery> q = engine::ConsultaPropria(engine::Sql(kSqlInscricaoFormatada));
  q->ParamByName("inscricao").AsString(doc.S("INSCRICAO_ESTADUAL_CLIENTE"));
  q->ParamByName("tipo_pessoa").AsString(doc.S("TIPO_PESSOA"));
  q->ParamByName("uf").AsString(doc.S("UF_CLIENTE"));
  q->Open();
  return q->FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString();
}

std::optional<std::string> HoraServidor(engine::Documento&, const char*) { return Copy(TimeToStr(ServerNow()), 1, 5); }

std::optional<std::string> NumeroUltimosSeis(engine::Documento& doc, const char*) {
  return engine::UltimosSeis(doc.Trabalho().Numero);
}

bool NumeroAteSeisDigitos(engine::Documento& doc) { return Length(FloatToText(doc.Trabalho().Numero)) <= 6; }
bool NumeroDeMaisDeSeisDigitos(engine::Documento& doc) { return !NumeroAteSeisDigitos(doc); }

void ImprimeItensTransportados(DocumentoNotaAvulsa& doc, engine::Corpo& corpo, const ItensTransportados& c) {
  TQuery& itens = doc.Itens();
  const auto linhaDeTexto = [&] { return corpo.Linha(engine::TipoLinha::Texto); };
  const auto ultimaPeca = [&] {
    corpo.Ocupa(1, 1);
    return corpo.LinhaDaArea();
  };
  for (itens.First(); !itens.Eof(); itens.Next()) {
    if (c.colunaTexto != nullptr && itens.FieldByName("CODIGO_PRODUTO").IsNull()) {
      TField& texto = itens.FieldByName(c.colunaTexto);
      if (!texto.IsNull())
        engine::ImprimeMultilinha(doc, c.texto, texto.AsString(), linhaDeTexto(), linhaDeTexto, ultimaPeca);
      continue;
    }
    const std::string descricao = descricaoLimpa(doc);
    if (c.outra != nullptr && c.outra(itens, descricao)) {
      imprimeItem(doc, corpo, c.itemOutro, c.descricaoOutra, [] {}, descricao);
      continue;
    }
    imprimeItem(doc, corpo, c.item, c.descricao, [&] { corpo.Soma(itens.FieldByName(c.colunaTotal).AsFloat()); },
                descricao);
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

void ImprimeFatias(engine::Documento& doc, const std::string& texto, const Fatiado& f, int primeiraLinha) {
  int linha = primeiraLinha;
  imprimeFatias(doc, texto, f, [&] { return linha++; });
}

}  // namespace vorna::standalone
