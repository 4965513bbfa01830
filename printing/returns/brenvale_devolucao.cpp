// Marvix and Lomber return forms: 96 lines by 150 columns at 8 lines and 20 characters per inch. One form with two
// sets of places (form 0 Marvix, form 1 Lomber): Lomber's blocks stand higher, it has no tax-substitution values and
// no item list in its stub, and every statement of it carries its tag. The continuous-form export hands company 4 to
// Marvix and any other to Lomber.
#include <array>

#include "printing/engine/formas.h"
#include "printing/returns/devolucao_run.h"
#include "printing/returns/layouts.h"

namespace vorna {
namespace returns {

namespace {

using namespace engine;

constexpr const char* kMascaraNumero = "000000";
constexpr const char* kMascaraValor = "###,###,##0.00";
constexpr const char* kMascaraPeso = "#,###,###.000";
constexpr const char* kMascaraPesoTotal = "#,##0.000";
constexpr int kExpandido = 8;
constexpr int kComprimir12 = 32;

constexpr Campo Valor(const char* coluna) { return {.dado = Cab(coluna), .mascara = kMascaraValor}; }
constexpr Campo Peso(const char* coluna) {
  return {.dado = Cab(coluna), .mascara = kMascaraPesoTotal, .largura = 9, .ajuste = Ajuste::AlignRight};
}
constexpr Campo kNumerado{.dado = Numero(), .mascara = kMascaraNumero, .fonte = kExpandido};
// Item columns: from the row's line, right-aligned in their width.
constexpr Campo Alinhado(int coluna, Dado d, const char* mascara, int largura, Condicao se = {}) {
  return {.coluna = coluna, .dado = d, .mascara = mascara, .largura = largura, .ajuste = Ajuste::PadLeftSpaces,
          .condicao = se};
}
constexpr Campo Primeiros(int coluna, Dado d, int largura, Condicao se = {}) {
  return {.coluna = coluna, .dado = d, .largura = largura, .ajuste = Ajuste::Corta, .condicao = se};
}

//                                                                          Marvix     Lomber
constexpr CampoFormas<2> kCabecalho[] = {
    {{.dado = Lit("XX")},                                                  {{{3, 100}, {2, 85}}}},
    {kNumerado,                                                            {{{3, 120}, {2, 120}}}},
    {Primeiros(0, Cab("DESCRICAO_NATUREZA_OPERACAO"), 40),                 {{{8, 5}, {7, 5}}}},
    {{.dado = Cab("CODIGO_NATUREZA_OPERACAO")},                            {{{8, 48}, {7, 47}}}},
    {{.dado = Cab("RAZAO_SOCIAL_CLIENTE")},                                {{{11, 5}, {10, 5}}}},
    {{.dado = PorRegra(DocumentoClienteDevolucao)},                        {{{11, 92}, {11, 88}}}},
    {{.dado = Cab("DATA_EMISSAO")},                                        {{{11, 123}, {11, 123}}}},
    {{.dado = Cab("ENDERECO_CLIENTE")},                                    {{{13, 5}, {12, 5}}}},
    {{.dado = Cab("BAIRRO_CLIENTE")},                                      {{{13, 81}, {13, 81}}}},
    {{.dado = Cab("CEP_CLIENTE")},                                         {{{13, 104}, {13, 103}}}},
    {{.dado = Cab("DATA_ENTRADA")},                                        {{{13, 123}, {13, 123}}}},
    {{.dado = Cab("CIDADE_CLIENTE")},                                      {{{15, 5}, {14, 5}}}},
    {{.dado = Cab("FONE_CLIENTE")},                                        {{{15, 61}, {15, 61}}}},
    {{.dado = Cab("UF_CLIENTE")},                                          {{{15, 83}, {15, 81}}}},
    {{.dado = Cab("INSCRICAO_ESTADUAL_CLIENTE")},                          {{{15, 92}, {15, 92}}}},
    {{.dado = Cab("HORA_ENTRADA")},                                        {{{15, 123}, {15, 123}}}},
};

// A product row, from the row's line.
constexpr CampoFormas<2> kProduto[] = {
    {Alinhado(0, Item("CODIGO_PRODUTO"), "#######", 7),                    {{{0, 6}, {0, 6}}}},
    {Primeiros(0, Item("DESCRICAO_PRODUTO"), 40),                          {{{0, 16}, {0, 16}}}},
    {Alinhado(0, Item("QUANTIDADE"), "00#.###", 7),                        {{{0, 68}, {0, 72}}}},
    {{.dado = Item("CODIGO_SITUACAO_TRIBUTARIA")},                         {{{0, 78}, {0, 83}}}},
    {Primeiros(0, Item("CODIGO_UNIDADE_MEDIDA"), 3),                       {{{0, 82}, {0, 87}}}},
    {Alinhado(0, Item("PESO"), kMascaraPeso, 7),                           {{{0, 91}, {0, 91}}}},
    {Alinhado(0, Item("VALOR_UNITARIO"), kMascaraValor, 10),               {{{0, 104}, {0, 100}}}},
    {Alinhado(0, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 10),          {{{0, 122}, {0, 118}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = "#0.0"},                   {{{0, 134}, {0, 133}}}},
};

// A discount row: its description, and its value only when above 0.
constexpr Campo kDesconto[] = {
    Primeiros(16, Item("DESCRICAO_PRODUTO"), 40),
    Alinhado(122, Item("VALOR_DESCONTO"), "#,0.00;0", 10, SeMaiorQueZero()),
};

// Totals, carrier and volumes. Lomber's form has no tax-substitution values: it prints "0,00" in their boxes.
constexpr CampoFormas<2> kFecho[] = {
    {Valor("BASE_ICMS"),                                                   {{{43, 21}, {39, 21}}}},
    {Valor("IMPOSTO_ICMS"),                                                {{{43, 46}, {39, 46}}}},
    {Valor("BASE_ICMS_SUBSTITUICAO"),                                      {{{43, 75}, {}}}},
    {{.dado = Lit("0,00")},                                                {{{}, {39, 75}}}},
    {Valor("IMPOSTO_ICMS_SUBSTITUICAO"),                                   {{{43, 101}, {}}}},
    {{.dado = Lit("0,00")},                                                {{{}, {39, 101}}}},
    {Valor("TOTAL_PRODUTOS"),                                              {{{43, 126}, {39, 126}}}},
    {Valor("FRETE"),                                                       {{{45, 21}, {41, 21}}}},
    {{.dado = Lit("0,00")},                                                {{{45, 46}, {41, 46}}}},
    {Valor("DESPESAS_ACESSORIAS"),                                         {{{45, 75}, {41, 75}}}},
    {Valor("VALOR_TOTAL_IPI"),                                             {{{45, 101}, {41, 101}}}},
    {Valor("VALOR_TOTAL"),                                                 {{{45, 126}, {41, 126}}}},
    {{.dado = Cab("RAZAO_SOCIAL_TRANSPORTADORA")},                         {{{48, 5}, {44, 5}}}},
    {{.dado = Cab("TIPO_FRETE")},                                          {{{48, 89}, {45, 89}}}},
    {{.dado = Cab("PLACA_VEICULO"), .fonte = kComprimir12},                {{{48, 92}, {45, 91}}}},
    {{.dado = Cab("CGC_TRANSPORTADORA")},                                  {{{48, 120}, {45, 120}}}},
    {{.dado = Cab("ENDERECO_TRANSPORTADORA")},                             {{{50, 5}, {46, 5}}}},
    {{.dado = Cab("CIDADE_TRANSPORTADORA")},                               {{{50, 74}, {47, 74}}}},
    {{.dado = Cab("UF_TRANSPORTADORA")},                                   {{{50, 102}, {47, 102}}}},
    {{.dado = Cab("INSCRICAO_ESTADUAL_TRANSP")},                           {{{50, 120}, {47, 120}}}},
    {{.dado = Cab("QUANTIDADE_VOLUMES")},                                  {{{52, 11}, {48, 11}}}},
    {{.dado = Cab("ESPECIE_VOLUMES")},                                     {{{52, 32}, {48, 32}}}},
    {Peso("PESO_BRUTO"),                                                   {{{52, 100}, {49, 100}}}},
    {Peso("PESO_LIQUIDO"),                                                 {{{52, 120}, {49, 120}}}},
};

// References: the label and one outgoing invoice a line, from the block's line.
constexpr Campo kRotuloReferencias[] = {{0, 5, Lit(returns::kRotuloReferencias)}};
constexpr Campo kReferencia[] = {{0, 5, PorRegra(ReferenciaNota)}};

constexpr Campo NoLugar(Campo c, int linha, int coluna) {
  c.linha = linha;
  c.coluna = coluna;
  return c;
}
// The stub repeats the number on both forms.
constexpr Campo kCanhoto[] = {NoLugar(kNumerado, 66, 118)};

// Marvix's stub lists the product rows again; text and discount rows leave their line blank.
constexpr Condicao kSeProduto = SeNaoNulo(Item("CODIGO_PRODUTO"));
constexpr Campo kListaCanhotoMarvix[] = {
    Alinhado(9, Item("CODIGO_PRODUTO"), "#######", 7, kSeProduto),
    Primeiros(17, Item("DESCRICAO_PRODUTO"), 40, kSeProduto),
    Alinhado(101, Item("PESO"), kMascaraPeso, 7, kSeProduto),
    Alinhado(108, Item("VALOR_UNITARIO"), kMascaraValor, 10, kSeProduto),
    Alinhado(122, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 10, kSeProduto),
};

// The host's spooler and preview settings stay as it left them.
constexpr Geometria kGeometria{.linhas = 96, .colunas = 150, .lpp = 1, .fonte = 4, .gerenciadorDoHost = true};
constexpr Quebra kQuebra{.estilo = EstiloQuebra::QuebraAborta, .aborta = {.limite = 20}};

// Lomber frees what it created when its run ends; the references query and earlier rows' queries stay with the owner.
constexpr const char* kLiberaLomber[] = {kConsultaCabecalho, kConsultaPropriedade, kConsultaItens,
                                         kConsultaAtualiza};

constexpr auto kCabecalhoMarvix = NaForma(kCabecalho, 0);
constexpr auto kCabecalhoLomber = NaForma(kCabecalho, 1);
constexpr auto kProdutoMarvix = NaForma(kProduto, 0);
constexpr auto kProdutoLomber = NaForma(kProduto, 1);
constexpr auto kFechoMarvix = NaForma(kFecho, 0);
constexpr auto kFechoLomber = NaForma(kFecho, 1);

constexpr LayoutDevolucao kMarvix = FormaDevolucao(kGeometria, {
    .cabecalho = kCabecalhoMarvix,
    .primeiraLinhaCorpo = 22,
    .produto = kProdutoMarvix,
    .desconto = kDesconto,
    .texto = {.coluna = 16, .mantemQuebra = true},
    .colunaObservacao = 16,
    .larguraObservacao = 122,
    .quebra = kQuebra,
    .fecho = kFechoMarvix,
    .referencias = {.linhaRotulo = 55, .maximo = 5, .rotulo = kRotuloReferencias, .referencia = kReferencia},
    .canhoto = kCanhoto,
    .listaCanhoto = {.primeiraLinha = 72, .mapa = kListaCanhotoMarvix},
});

constexpr LayoutDevolucao kLomber = FormaDevolucao(kGeometria, {
    .consultas = {.propriedade = "propriedade_rural_devolucao_lomber",
                  .cabecalho = "cabecalho_devolucao_lomber_cliente",
                  .cabecalhoPropriedade = "cabecalho_devolucao_lomber",
                  .itens = "itens_devolucao_lomber",
                  .referencias = "referencias_devolucao_lomber",
                  .atualiza = "atualiza_devolucao_impressa_lomber"},
    .liberaAoFim = kLiberaLomber,
    .cabecalho = kCabecalhoLomber,
    .primeiraLinhaCorpo = 21,
    .produto = kProdutoLomber,
    .desconto = kDesconto,
    .texto = {.coluna = 16, .mantemQuebra = true},
    .colunaObservacao = 16,
    .larguraObservacao = 122,
    .quebra = kQuebra,  // 20 although the totals begin on line 39: the form's own limit
    .fecho = kFechoLomber,
    .referencias = {.linhaRotulo = 51, .maximo = 9, .rotulo = kRotuloReferencias, .referencia = kReferencia},
    .canhoto = kCanhoto,
});

constexpr Desvio<TComponent*, TRDprint*> kRotasContinuo[] = {{4, ImpressaoNotaDevolucaoBrenvaleMarvix}};
constexpr DespachoDevolucao kDespachoContinuo{
    .rotas = {.rotas = kRotasContinuo, .outras = ImpressaoNotaDevolucaoBrenvaleLomber, .apos = AposDesvio::Retorna},
    .falha = FalhaDespacho::Aviso};

}  // namespace

RegistroLayout RegistroDevolucaoMarvix() {
  return RegistroDaDevolucao("ex_impressao_nota_devolucao_brenvale_marvix", kMarvix);
}

RegistroLayout RegistroDevolucaoLomber() {
  return RegistroDaDevolucao("ex_impressao_nota_devolucao_brenvale_lombar", kLomber);
}

}  // namespace returns

void ImpressaoNotaDevolucaoBrenvaleMarvix(TComponent* dono, TRDprint* rd) {
  returns::DocumentoDevolucao doc(dono, rd, returns::kMarvix.familia);
  engine::Executa(doc, returns::kMarvix);
}

void ImpressaoNotaDevolucaoBrenvaleLomber(TComponent* dono, TRDprint* rd) {
  returns::DocumentoDevolucao doc(dono, rd, returns::kLomber.familia);
  engine::Executa(doc, returns::kLomber);
}

void ImpressaoNotaDevolucaoBrenvaleContinuo(TComponent* dono, TRDprint* rd) {
  returns::DespachaDevolucao(dono, rd, returns::kDespachoContinuo);
}

}  // namespace vorna
