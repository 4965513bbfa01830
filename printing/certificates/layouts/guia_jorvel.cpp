// The Jorvel transit guide, one record of the Jorvel family's run on the guide's own paper.
#include "printing/certificates/layouts/guia_jorvel.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "printing/certificates/layouts/jorvel.h"
#include "printing/certificates/layouts/layouts.h"
#include "printing/certificates/window/regras.h"
#include "printing/engine/sql.h"

namespace vorna {

void certificados::OrdenaRelatorioPorProduto(TQuery& query) {
  // The statement's file keeps the wrapping around a sample query, so that the corpus runs it whole: its first
  // line opens the wrapping, its last closes it.
  const std::vector<std::string> modelo = engine::Sql("relatorio_por_produto");
  // Checked before Close, so a bad statement file leaves the query open with its old text. Three
  // lines are the least that hold an opening, a sample and a closing.
  if (modelo.size() < 3) throw std::logic_error("relatorio_por_produto: falta a consulta de exemplo");
  const std::string texto = query.SQL().Text();
  query.Close();
  // Just the first and last lines of the file are used; the query's own text takes the place of
  // the sample between them.
  query.SQL().SetText(modelo.front() + texto + modelo.back());
  query.Open();
}

namespace {

using namespace certificados;
using engine::Janela;

// Rule for the footer's origin field, read from the row that is current when the footer prints.
// Both paths return a value, so a row with neither field filled gives "S.I.F " alone.
std::optional<std::string> estabelecimentoOuSif(engine::Documento& d, const char*) {
  TQuery& relatorio = d.Itens();
  std::string estabelecimento = relatorio.FieldByName("ESTABELECIMENTO_ORIGEM").AsString();
  if (!estabelecimento.empty()) return estabelecimento;
  return "S.I.F " + relatorio.FieldByName("SIF").AsString();
}

// Shorthand for a plain text field. Like Peso and Quantidade it leaves desloca at its default,
// where the Brenvale fields set it to true.
constexpr Campo T(int linha, int coluna, Dado dado, int fonte = k17) {
  return {.linha = linha, .coluna = coluna, .dado = dado, .fonte = fonte};
}
// Serves both the goods row and the footer's page total, so the two share mask, width and right
// alignment and their digits line up.
constexpr Campo Peso(int linha, int coluna, Dado dado) {
  return {.linha = linha, .coluna = coluna, .dado = dado, .mascara = kMascaraPeso, .largura = kLarguraPeso,
          .ajuste = engine::Ajuste::AlignRight, .fonte = k17};
}
// The guide's counts are one place narrower than the certificates'.
constexpr Campo Quantidade(int linha, int coluna, Dado dado) {
  return {.linha = linha, .coluna = coluna, .dado = dado, .mascara = kMascaraQuantidade, .largura = 9,
          .ajuste = engine::Ajuste::AlignRight, .fonte = k17};
}

constexpr Campo kItem[] = {T(0, 5, Item("DESCRICAO")), Peso(0, 76, Item("PESO")), Quantidade(0, 96, Item("QUANTIDADE")),
                           T(0, 115, Item("NATUREZA_VOLUME"))};

// Joined into one footer field: seal number 1234 and SIF 567 print as "1234 / S.I.F 567".
constexpr Campo kLacreSif[] = {{.dado = Janela("edNumeroLacre")}, {.dado = Item("SIF"), .prefixo = " / S.I.F "}};

constexpr Campo kRodape[] = {
    T(27, 18, Item("NOTAS")),
    T(27, 58, Janela("edSerie")),
    Peso(27, 76, engine::Trab(engine::ValorTrabalho::Soma)),
    Quantidade(27, 96, engine::Trab(engine::ValorTrabalho::Soma2)),
    T(27, 122, PorRegra(Temperatura)),
    T(29, 28, Item("PONTO_EMBARQUE")),
    T(29, 84, Janela("Remetente")),
    T(31, 28, engine::Lit("CARIMBO OFICIAL")),
    T(31, 84, PorRegra(ConsignatarioJanela)),
    T(32, 35, PorRegra(estabelecimentoOuSif)),
    T(32, 86, Janela("Embarcador")),
    T(34, 33, Janela("edMeioTransporte")),
    T(34, 84, PorRegra(DestinoJanela)),
    T(35, 35, PorRegra(HoraLacre)),
    T(35, 84, engine::Juncao(kLacreSif)),
    {.linha = 37, .coluna = 74, .dado = Janela("edVias.Numero"), .mascara = kMascaraVias, .fonte = k17},
    T(39, 72, Item("CIDADE")),
    T(39, 98, PorRegra(DataHoje, "dd"), k10),
    T(39, 110, PorRegra(MesHoje), k10),
    T(39, 128, PorRegra(DataHoje, "yyyy"), k10),
};

// The order matters: sorting closes and reopens the query, so First must follow it to stand on the
// first row in product order before RemetenteJorvel runs. The family record is not used here.
void cabecalho(Esqueleto& e, const BlocoObservacao&) {
  OrdenaRelatorioPorProduto(e.documento().Itens());
  e.documento().Itens().First();
  RemetenteJorvel(e, Pequeno{});
}

constexpr FormularioCertificado kForma{
    .primeiraLinha = 12, .linhasBloco = 15, .item = kItem, .rodape = kRodape, .repasse = Repasse::Par};

// One form fills both slots, so edible and non-edible goods print alike. The familia value is the
// BlocoObservacao that the hooks receive as their second argument; its column 5 matches the
// description column of kItem.
constexpr LayoutBloco kGuia = NoEsqueleto(Certificado<BlocoObservacao>{.consultaComestivel = false,
                                                                        .comestivel = kForma,
                                                                        .naoComestivel = kForma,
                                                                        .familia = {.coluna = 5},
                                                                        .cabecalho = cabecalho,
                                                                        .aposMercadoria = BlocoDeFormaCheia,
                                                                        .observacoes = FimDasMercadorias});

// The host's certificate report as its window is designed: 44 lines of 142 columns at 17 cpi.
constexpr engine::Geometria kJanela{.linhas = 44, .colunas = 142, .tamanhoPadrao = TamanhoFonte::Cpi17};

}  // namespace

// Prints from the record alone; kJanela is passed only in the registration below.
void ImpressaoGuiaTransitoAvulsoJorvel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kGuia, janela);
}

// Registers the same record that the print entry runs, so a change to kGuia reaches both.
engine::RegistroLayout certificados::RegistroGuiaJorvel() {
  return RegistroCertificado(kGuia, kJanela);
}

}  // namespace vorna
