// The transit guide of Belcor's Cimber plant: the small forms' first plan (goods rows, closing line, three
// observation slices; pequenos.h) on a form of its own, with a footer of its own at fixed lines in place of a window
// page printer. The form's columns are the places printed (no shift, no DeslocamentoColuna); first line 11, twelve
// rows a page, "CONTINUA..." at 120 on the last goods line whatever the page was closed before.
//
// The footer prints the window's totals and first consignee as the goods rows handed them over (a page without goods
// rows repeats the last ones), the row current when it prints, the firm's name (a fixed text), and under
// IMPRIME_DADOS_CERTIFICADO 1 the issuing company's city and name from the standalone-invoice window's Q_Empresa
// over the origin text of line 28, and the road transport with the plate.
#include "printing/certificates/layouts/esqueleto_brenvale.h"
#include "printing/certificates/layouts/layouts.h"
#include "printing/certificates/layouts/pequenos.h"
#include "printing/certificates/window/regras.h"
#include "printing/certificates/window/textos_fixos.h"

namespace vorna {
namespace {

using namespace certificados;

constexpr engine::Condicao I = engine::Se(ImprimeDadosCertificado);
constexpr engine::Condicao NI = engine::Se(NaoImprimeDadosCertificado);

constexpr Campo F(int linha, int coluna, Dado dado, engine::Condicao condicao = {}) {
  return {.linha = linha, .coluna = coluna, .dado = dado, .fonte = k17, .condicao = condicao};
}
// Cut to the form's box of 35 characters.
constexpr Campo F35(int linha, int coluna, Dado dado, engine::Condicao condicao = {}) {
  return {.linha = linha, .coluna = coluna, .dado = dado, .largura = 35, .ajuste = Ajuste::Corta, .fonte = k17,
          .condicao = condicao};
}
constexpr Campo Data(int linha, int coluna, Dado dado) {
  return {.linha = linha, .coluna = coluna, .dado = dado, .fonte = k10};
}

constexpr Campo kLocal[] = {{.dado = Item("CIDADE"), .largura = 24, .ajuste = Ajuste::AlignRight},
                            {.dado = engine::Lit(",")}};

// In the order printed; line 28's origin text, then under IMPRIME_DADOS_CERTIFICADO 1 the company's city and name.
constexpr Campo kRodape[] = {
    F(24, 20, Item("NOTAS")),
    F(24, 50, engine::Janela("edSerie")),
    {.linha = 24, .coluna = 68, .dado = engine::Janela("TotalPeso"), .mascara = kMascaraPeso, .largura = kLarguraPeso,
     .ajuste = Ajuste::AlignRight, .fonte = k17},
    {.linha = 24, .coluna = 91, .dado = engine::Janela("TotalQuantidade"), .mascara = kMascaraQuantidade,
     .largura = kLarguraQuantidade, .ajuste = Ajuste::AlignRight, .fonte = k17},
    F(24, 107, PorRegra(Temperatura)),
    F(26, 21, Item("PONTO_EMBARQUE")),
    F(26, 84, Item("REMETENTE")),
    F35(28, 84, Item("EMBARCADOR")),
    F(28, 22, engine::Juncao(kTextoInspecao)),
    F(28, 32, PorRegra(EmpresaNotaAvulsa, "CIDADE"), I),
    {.linha = 27, .coluna = 20, .dado = PorRegra(TextoFixo, kFirmaCimber), .filtro = engine::Filtro::UpperCase,
     .fonte = k17},
    F(27, 85, PorRegra(ConsignatarioJanela)),
    F35(28, 22, PorRegra(EmpresaNotaAvulsa, "NOME_EMPRESA"), I),
    {.linha = 29, .coluna = 21, .dado = engine::Janela("edPlaca"), .prefixo = "Rodoviário - ", .fonte = k17,
     .condicao = I},
    F(29, 21, engine::Janela("edMeioTransporte"), NI),
    F(29, 82, PorRegra(DestinoJanela)),
    F(30, 31, PorRegra(HoraLacre)),
    F(30, 82, engine::Janela("edNumeroLacre")),
    {.linha = 31, .coluna = 55, .dado = engine::Janela("edVias.Numero"), .mascara = kMascaraVias, .fonte = k17},
    Data(34, 20, engine::Juncao(kLocal)),
    Data(34, 70, PorRegra(DataHoje, "dd")),
    Data(34, 90, PorRegra(MesHoje)),
    Data(34, 115, PorRegra(DataHoje, "yy")),
};

constexpr auto kItem = LinhaItemBrenvale({.descricao = 2, .peso = 68, .quantidade = 92, .embalagem = 108});
constexpr engine::Mapa k120 = kContinuaEm<120>;

constexpr LayoutPequeno kCimber = NoEsqueleto(Certificado<Pequeno>{
    .consultaComestivel = false,
    .comestivel = {.primeiraLinha = 11,
                   .linhasBloco = 12,
                   .item = kItem,
                   .rodape = kRodape,
                   .continua = k120,
                   .repasse = Repasse::ParETotais,
                   .marcas = {k120, k120, k120, k120}},
    .familia = {.fecho = {.asteriscos = 70, .coluna = 3}, .fatias = {.coluna = 10}},
    .observacoes = ObservacoesPequeno,
});

}  // namespace

void ImpressaoGuiaTransitoAvulsoBelcorCimber(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kCimber, janela);
}

engine::RegistroLayout certificados::RegistroGuiaBelcorCimber() {
  return RegistroCertificado(kCimber);
}

}  // namespace vorna
