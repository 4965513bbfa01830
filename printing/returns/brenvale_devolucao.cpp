// Marvix and Lomber return forms: 96 lines by 150 columns at 8 lines and 20 characters per inch. One form with two
// sets of places: Lomber's blocks stand higher, it has no tax-substitution values and no item list in its stub, and
// every statement carries its tag. The continuous-form export hands company 4 to Marvix and any other to Lomber.
#include "printing/returns/brenvale_devolucao.h"

#include <array>

#include "printing/returns/devolucao_run.h"
#include "printing/returns/layouts.h"

namespace vorna {
namespace returns {

namespace {

using namespace engine;

// ---- statements -------------------------------------------------------------------------------------------------

// Lomber selects TIPO_NOTA right after the customer's code and has no tax-substitution columns.
const SqlEdit kSqlCabecalhoLomber[] = {
    {SqlEdit::InsertAfter, 29, {"DEVOLUCAO_CLIENTE.TIPO_NOTA,"}},
    {SqlEdit::Drop, 32, {}},
    {SqlEdit::Replace, 82, {"VORNA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI"}},
    {SqlEdit::Drop, 83, {}},
    {SqlEdit::Drop, 84, {}},
};
const SqlEdit kSqlAtualizaLomber[] = {{SqlEdit::Replace, 1, {"BEGIN  /*PRG#7920*/"}}};

// ---- the form ---------------------------------------------------------------------------------------------------

constexpr const char* kMascaraNumero = "000000";
constexpr const char* kMascaraValor = "###,###,##0.00";
constexpr const char* kMascaraPeso = "#,###,###.000";
constexpr const char* kMascaraPesoTotal = "#,##0.000";
constexpr int kExpandido = 8;
constexpr int kComprimir12 = 32;

struct Lugar {
  int linha;
  int coluna;
};

constexpr Campo Texto(Lugar l, Dado d) { return {.linha = l.linha, .coluna = l.coluna, .dado = d}; }
constexpr Campo Valor(Lugar l, const char* coluna) {
  return {.linha = l.linha, .coluna = l.coluna, .dado = Cab(coluna), .mascara = kMascaraValor};
}
constexpr Campo Peso(Lugar l, const char* coluna) {
  return {.linha = l.linha, .coluna = l.coluna, .dado = Cab(coluna), .mascara = kMascaraPesoTotal, .largura = 9,
          .ajuste = Ajuste::AlignRight};
}
constexpr Campo Numerado(Lugar l) {
  return {.linha = l.linha, .coluna = l.coluna, .dado = Numero(), .mascara = kMascaraNumero, .fonte = kExpandido};
}
// Item columns: from the row's line, right-aligned in their width.
constexpr Campo Alinhado(int coluna, Dado d, const char* mascara, int largura, Condicao se = {}) {
  return {.coluna = coluna, .dado = d, .mascara = mascara, .largura = largura, .ajuste = Ajuste::PadLeftSpaces,
          .condicao = se};
}
constexpr Campo Primeiros(int linha, int coluna, Dado d, int largura, Condicao se = {}) {
  return {.linha = linha, .coluna = coluna, .dado = d, .largura = largura, .ajuste = Ajuste::Corta, .condicao = se};
}

struct LugaresCabecalho {
  Lugar marca, numero, natureza, codigo, cliente, documento, emissao, endereco, bairro, cep, entrada, cidade, fone,
      uf, inscricao, hora;
};

constexpr std::array<Campo, 16> Cabecalho(const LugaresCabecalho& l) {
  return {{
      Texto(l.marca, Lit("XX")),
      Numerado(l.numero),
      Primeiros(l.natureza.linha, l.natureza.coluna, Cab("DESCRICAO_NATUREZA_OPERACAO"), 40),
      Texto(l.codigo, Cab("CODIGO_NATUREZA_OPERACAO")),
      Texto(l.cliente, Cab("RAZAO_SOCIAL_CLIENTE")),
      Texto(l.documento, PorRegra(DocumentoClienteDevolucao)),
      Texto(l.emissao, Cab("DATA_EMISSAO")),
      Texto(l.endereco, Cab("ENDERECO_CLIENTE")),
      Texto(l.bairro, Cab("BAIRRO_CLIENTE")),
      Texto(l.cep, Cab("CEP_CLIENTE")),
      Texto(l.entrada, Cab("DATA_ENTRADA")),
      Texto(l.cidade, Cab("CIDADE_CLIENTE")),
      Texto(l.fone, Cab("FONE_CLIENTE")),
      Texto(l.uf, Cab("UF_CLIENTE")),
      Texto(l.inscricao, Cab("INSCRICAO_ESTADUAL_CLIENTE")),
      Texto(l.hora, Cab("HORA_ENTRADA")),
  }};
}

struct ColunasItem {
  int codigo, descricao, quantidade, situacao, unidade, peso, preco, total, aliquota;
};

constexpr std::array<Campo, 9> Produto(const ColunasItem& c) {
  return {{
      Alinhado(c.codigo, Item("CODIGO_PRODUTO"), "#######", 7),
      Primeiros(0, c.descricao, Item("DESCRICAO_PRODUTO"), 40),
      Alinhado(c.quantidade, Item("QUANTIDADE"), "00#.###", 7),
      {.coluna = c.situacao, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA")},
      Primeiros(0, c.unidade, Item("CODIGO_UNIDADE_MEDIDA"), 3),
      Alinhado(c.peso, Item("PESO"), kMascaraPeso, 7),
      Alinhado(c.preco, Item("VALOR_UNITARIO"), kMascaraValor, 10),
      Alinhado(c.total, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 10),
      {.coluna = c.aliquota, .dado = Item("ALIQUOTA_ICMS"), .mascara = "#0.0"},
  }};
}

// A discount row: its description, and its value only when above 0.
constexpr Campo kDesconto[] = {
    Primeiros(0, 16, Item("DESCRICAO_PRODUTO"), 40),
    Alinhado(122, Item("VALOR_DESCONTO"), "#,0.00;0", 10, SeMaiorQueZero()),
};

struct LugaresFecho {
  Lugar baseIcms, icms, baseSubstituicao, icmsSubstituicao, produtos, frete, seguro, despesas, ipi, total;
  Dado fonteBaseSubstituicao, fonteIcmsSubstituicao;
  const char* mascaraSubstituicao;
  Lugar transportadora, tipoFrete, placa, cnpjTransportadora, enderecoTransportadora, cidadeTransportadora,
      ufTransportadora, inscricaoTransportadora, volumes, especie, pesoBruto, pesoLiquido;
};

constexpr std::array<Campo, 22> Fecho(const LugaresFecho& l) {
  return {{
      Valor(l.baseIcms, "BASE_ICMS"),
      Valor(l.icms, "IMPOSTO_ICMS"),
      {.linha = l.baseSubstituicao.linha, .coluna = l.baseSubstituicao.coluna, .dado = l.fonteBaseSubstituicao,
       .mascara = l.mascaraSubstituicao},
      {.linha = l.icmsSubstituicao.linha, .coluna = l.icmsSubstituicao.coluna, .dado = l.fonteIcmsSubstituicao,
       .mascara = l.mascaraSubstituicao},
      Valor(l.produtos, "TOTAL_PRODUTOS"),
      Valor(l.frete, "FRETE"),
      Texto(l.seguro, Lit("0,00")),
      Valor(l.despesas, "DESPESAS_ACESSORIAS"),
      Valor(l.ipi, "VALOR_TOTAL_IPI"),
      Valor(l.total, "VALOR_TOTAL"),
      Texto(l.transportadora, Cab("RAZAO_SOCIAL_TRANSPORTADORA")),
      Texto(l.tipoFrete, Cab("TIPO_FRETE")),
      {.linha = l.placa.linha, .coluna = l.placa.coluna, .dado = Cab("PLACA_VEICULO"), .fonte = kComprimir12},
      Texto(l.cnpjTransportadora, Cab("CGC_TRANSPORTADORA")),
      Texto(l.enderecoTransportadora, Cab("ENDERECO_TRANSPORTADORA")),
      Texto(l.cidadeTransportadora, Cab("CIDADE_TRANSPORTADORA")),
      Texto(l.ufTransportadora, Cab("UF_TRANSPORTADORA")),
      Texto(l.inscricaoTransportadora, Cab("INSCRICAO_ESTADUAL_TRANSP")),
      Texto(l.volumes, Cab("QUANTIDADE_VOLUMES")),
      Texto(l.especie, Cab("ESPECIE_VOLUMES")),
      Peso(l.pesoBruto, "PESO_BRUTO"),
      Peso(l.pesoLiquido, "PESO_LIQUIDO"),
  }};
}

// References: the label and one outgoing invoice a line, from the block's line.
constexpr Campo kRotuloReferencias[] = {{0, 5, Lit(returns::kRotuloReferencias)}};
constexpr Campo kReferencia[] = {{0, 5, PorRegra(ReferenciaNota)}};

// The stub repeats the number on both forms.
constexpr Campo kCanhoto[] = {Numerado({66, 118})};

// Marvix's stub lists the product rows again; text and discount rows leave their line blank.
constexpr Condicao kSeProduto = SeNaoNulo(Item("CODIGO_PRODUTO"));
constexpr Campo kListaCanhotoMarvix[] = {
    Alinhado(9, Item("CODIGO_PRODUTO"), "#######", 7, kSeProduto),
    Primeiros(0, 17, Item("DESCRICAO_PRODUTO"), 40, kSeProduto),
    Alinhado(101, Item("PESO"), kMascaraPeso, 7, kSeProduto),
    Alinhado(108, Item("VALOR_UNITARIO"), kMascaraValor, 10, kSeProduto),
    Alinhado(122, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 10, kSeProduto),
};

//                                               marca      numero     natureza  codigo    cliente    documento
constexpr auto kCabecalhoMarvix = Cabecalho({{3, 100}, {3, 120}, {8, 5}, {8, 48}, {11, 5}, {11, 92},
                                             //  emissao    endereco   bairro     cep        entrada    cidade
                                             {11, 123}, {13, 5}, {13, 81}, {13, 104}, {13, 123}, {15, 5},
                                             //  fone       uf         inscricao  hora
                                             {15, 61}, {15, 83}, {15, 92}, {15, 123}});
constexpr auto kCabecalhoLomber = Cabecalho({{2, 85}, {2, 120}, {7, 5}, {7, 47}, {10, 5}, {11, 88},
                                             {11, 123}, {12, 5}, {13, 81}, {13, 103}, {13, 123}, {14, 5},
                                             {15, 61}, {15, 81}, {15, 92}, {15, 123}});

//                                     code desc qty cst unit weight price total rate
constexpr auto kProdutoMarvix = Produto({6, 16, 68, 78, 82, 91, 104, 122, 134});
constexpr auto kProdutoLomber = Produto({6, 16, 72, 83, 87, 91, 100, 118, 133});

constexpr auto kFechoMarvix = Fecho({
    .baseIcms = {43, 21}, .icms = {43, 46}, .baseSubstituicao = {43, 75}, .icmsSubstituicao = {43, 101},
    .produtos = {43, 126}, .frete = {45, 21}, .seguro = {45, 46}, .despesas = {45, 75}, .ipi = {45, 101},
    .total = {45, 126},
    .fonteBaseSubstituicao = Cab("BASE_ICMS_SUBSTITUICAO"), .fonteIcmsSubstituicao = Cab("IMPOSTO_ICMS_SUBSTITUICAO"),
    .mascaraSubstituicao = kMascaraValor,
    .transportadora = {48, 5}, .tipoFrete = {48, 89}, .placa = {48, 92}, .cnpjTransportadora = {48, 120},
    .enderecoTransportadora = {50, 5}, .cidadeTransportadora = {50, 74}, .ufTransportadora = {50, 102},
    .inscricaoTransportadora = {50, 120}, .volumes = {52, 11}, .especie = {52, 32}, .pesoBruto = {52, 100},
    .pesoLiquido = {52, 120},
});
constexpr auto kFechoLomber = Fecho({
    .baseIcms = {39, 21}, .icms = {39, 46}, .baseSubstituicao = {39, 75}, .icmsSubstituicao = {39, 101},
    .produtos = {39, 126}, .frete = {41, 21}, .seguro = {41, 46}, .despesas = {41, 75}, .ipi = {41, 101},
    .total = {41, 126},
    .fonteBaseSubstituicao = Lit("0,00"), .fonteIcmsSubstituicao = Lit("0,00"), .mascaraSubstituicao = nullptr,
    .transportadora = {44, 5}, .tipoFrete = {45, 89}, .placa = {45, 91}, .cnpjTransportadora = {45, 120},
    .enderecoTransportadora = {46, 5}, .cidadeTransportadora = {47, 74}, .ufTransportadora = {47, 102},
    .inscricaoTransportadora = {47, 120}, .volumes = {48, 11}, .especie = {48, 32}, .pesoBruto = {49, 100},
    .pesoLiquido = {49, 120},
});

// The host's spooler and preview settings stay as it left them.
constexpr Geometria kGeometria{.linhas = 96, .colunas = 150, .lpp = 1, .fonte = 4, .gerenciadorDoHost = true};
constexpr Quebra kQuebra{.estilo = EstiloQuebra::QuebraAborta, .aborta = {.limite = 20}};

// Lomber frees what it created when its run ends; the references query and earlier rows' queries stay with the owner.
constexpr const char* kLiberaLomber[] = {kConsultaCabecalho, kConsultaPropriedade, kConsultaItens,
                                         kConsultaAtualiza};

const LayoutDevolucao& layoutMarvix() {
  static const LayoutDevolucao l{
      .geometria = kGeometria,
      .consultas = consultasMarvix(),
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
      .escrita = kEscritaSituacaoDevolucao,
  };
  return l;
}

const LayoutDevolucao& layoutLomber() {
  static const LayoutDevolucao l{
      .geometria = kGeometria,
      .consultas = consultasLomber(),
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
      .escrita = kEscritaSituacaoDevolucao,
  };
  return l;
}

constexpr RotaEmpresa kRotasContinuo[] = {{4, ImpressaoNotaDevolucaoBrenvaleMarvix}};
constexpr Despacho kDespachoContinuo{.tag = "/*PRG #7956*/",
                                     .rotas = kRotasContinuo,
                                     .outras = ImpressaoNotaDevolucaoBrenvaleLomber,
                                     .apos = AposPlanta::Retorna,
                                     .falha = FalhaDespacho::Aviso};

}  // namespace

const ConsultasDevolucao& consultasMarvix() {
  static const ConsultasDevolucao c{};
  return c;
}

const ConsultasDevolucao& consultasLomber() {
  static const ConsultasDevolucao c{.tag = "/*PRG#7920*/", .cabecalho = kSqlCabecalhoLomber, .atualiza = kSqlAtualizaLomber};
  return c;
}

}  // namespace returns

void ImpressaoNotaDevolucaoBrenvaleMarvix(TComponent* dono, TRDprint* rd) {
  returns::ExecutaDevolucao(dono, rd, returns::layoutMarvix());
}

void ImpressaoNotaDevolucaoBrenvaleLomber(TComponent* dono, TRDprint* rd) {
  returns::ExecutaDevolucao(dono, rd, returns::layoutLomber());
}

void ImpressaoNotaDevolucaoBrenvaleContinuo(TComponent* dono, TRDprint* rd) {
  returns::Despacha(dono, rd, returns::kDespachoContinuo);
}

}  // namespace vorna
