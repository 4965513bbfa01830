// The Helvan and Garvo return forms, one layout on two sets of data. Both print the stored numbers behind the set-up
// dialog; Helvan asks the host's print confirmation first (72 lines by 83 columns at 6 lines and 10 characters per
// inch, compressed fields), Garvo always goes to the preview (96 by 175 at 8 lines and 20 characters per inch). The
// item query takes the sales order's description, the outgoing item's unit and the reverse operation code; a row
// without product code is a discount row (its amount in the item-total column, carried like a product's) or the
// client's SUFRAMA row. A return's rows run over as many sheets as they need (11 or 15 a sheet), the carried amount on
// "A TRANSPORTAR" and "DE TRANSPORTE" lines, every continued sheet's boxes in asterisks with its mark, and the stub
// (Garvo: the number alone) on every sheet. Helvan lists the ICMS observations of the outgoing invoice below the
// references. The status test reads the entry invoice's status.
#include <memory>
#include <optional>
#include <string>

#include "platform/text/text.h"
#include "printing/common/formulario_helvan_garvo.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/fatias.h"
#include "printing/engine/formas.h"
#include "printing/engine/leitura.h"
#include "printing/engine/sql.h"
#include "printing/returns/campos_devolucao.h"
#include "printing/returns/devolucao_run.h"
#include "printing/returns/layouts.h"

namespace vorna {
namespace returns {

namespace {

using namespace engine;

constexpr const char* kQuilo = "KG";
constexpr int k12 = FonteImpressao::Comprimir12;
constexpr int k17 = FonteImpressao::Comprimir17;

// ---- the carry lines, the same on both forms ----------------------------------------------------------------------

constexpr auto kDeTransporte = RotuloTransporte({.rotulo = {0, 8}, .valor = {0, 65},
                                                 .texto = "DE TRANSPORTE...........................................",
                                                 .mascara = kMascaraValor, .largura = 10});
constexpr auto kATransportar = RotuloTransporte({.rotulo = {0, 8}, .valor = {0, 66},
                                                 .texto = "A TRANSPORTAR...........................................",
                                                 .mascara = "##,###,##0.00", .largura = 9});

// ---- what both forms print the same way ----------------------------------------------------------------------------

bool emQuilos(Documento& doc) { return doc.Itens().FieldByName("CODIGO_UNIDADE_MEDIDA").AsString() == kQuilo; }
bool foraDeQuilos(Documento& doc) { return !emQuilos(doc); }
constexpr Condicao kSemSuframa = SeVazio(Cab("SUFRAMA"));

constexpr FormatoNota kFormato = [] {
  FormatoNota f = kFormatoDevolucao;
  f.cfop = PorRegra(CodigoOperacaoDevolucao);
  f.documento = PorRegra(DocumentoClienteOuEstrangeiro);
  f.inscricao = PorRegra(InscricaoClienteOuIsento);
  f.frete = Alinhado(0, Cab("FRETE"), kMascaraValor, 10);
  return f;
}();

// The totals right-aligned in 10 (the tax substitution's and the insurance boxes stay empty), the carrier's CNPJ
// whatever its type, the weights in 10 and the gross weight only for a foreign client.
using F = LugaresFecho;
constexpr Propria<F> kFechoProprio[] = {
    {&F::baseIcms, Alinhado(0, Cab("BASE_ICMS"), kMascaraValor, 10)},
    {&F::icms, Alinhado(0, Cab("IMPOSTO_ICMS"), kMascaraValor, 10)},
    {&F::produtos, Alinhado(0, Cab("TOTAL_PRODUTOS"), kMascaraValor, 10)},
    {&F::despesas, Alinhado(0, Cab("DESPESAS_ACESSORIAS"), kMascaraValor, 10)},
    {&F::ipi, Alinhado(0, Cab("VALOR_TOTAL_IPI"), kMascaraValor, 10)},
    {&F::total, Alinhado(0, Cab("VALOR_TOTAL"), kMascaraValor, 10)},
    {&F::cgc, {.dado = PorRegra(CnpjTransportadora)}},
    {&F::pesoBruto, Alinhado(0, Cab("PESO_BRUTO"), "###.00", 10, SeIgual(Cab("TIPO_PESSOA"), "E"))},
    {&F::pesoLiquido, Alinhado(0, Cab("PESO_LIQUIDO"), "###.00", 10)},
};

constexpr Campo kReferencia[] = {{0, 2, PorRegra(ReferenciaNota)}};
constexpr Campo kRotuloReferencias[] = {{0, 2, Lit(returns::kRotuloReferencias)}};

constexpr ConsultasDevolucao consultas(const char* itens) {
  return {.cabecalho = "cabecalho_devolucao_helvan",
          .cabecalhoPropriedade = "cabecalho_devolucao_propriedade_helvan",
          .itens = itens};
}

// The family's data both forms share: their rows, paging and blocks come from the form's own tables.
constexpr Devolucao familia(const ConsultasDevolucao& c, Mapa cabecalho, int primeiraLinha, Mapa produto,
                            Mapa desconto, const Quebra& quebra, Mapa fecho, const ReferenciasDevolucao& referencias,
                            Mapa canhoto) {
  return {.consultas = c,
          .cabecalho = cabecalho,
          .primeiraLinhaCorpo = primeiraLinha,
          .produto = produto,
          .desconto = desconto,
          .quebra = quebra,
          .fecho = fecho,
          .referencias = referencias,
          .canhoto = canhoto,
          .colunaSoma = "VALOR_TOTAL_PRODUTO",
          .observacao = ObservacaoDevolucao::Nenhuma,
          .situacaoTestada = SituacaoTestada::DaEntrada,
          .linhaSemProduto = LinhaSemProduto::Desconto,
          .soma = SomaDevolucao::ProdutosEDescontos};
}

// ---- Helvan ------------------------------------------------------------------------------------------------------

// The description: by the kilo its first 20 characters and the quantity, otherwise its first 27.
std::optional<std::string> descricaoHelvan(Documento& doc, const char*) {
  TQuery& itens = doc.Itens();
  const std::string descricao = itens.FieldByName("DESCRICAO_PRODUTO").AsString();
  if (!emQuilos(doc)) return Copy(descricao, 1, 27);
  return Copy(descricao, 1, 20) + " - " + FormatFloat(kMascaraQuantidade, itens.FieldByName("QUANTIDADE").AsFloat());
}

constexpr Campo kTopoHelvan[] = {
    {6, 61, Lit("XX")},
    {.linha = 6, .coluna = 70, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};
using C = LugaresCliente;
constexpr Propria<C> kClienteHelvanProprio[] = {
    {&C::cfop, {.dado = kFormato.cfop, .fonte = FonteImpressao::Comprimir20}},
    {&C::nome, {.dado = kFormato.nome, .largura = 94, .ajuste = Ajuste::Corta, .fonte = k17}},
    {&C::endereco, {.dado = Cab("ENDERECO_CLIENTE"), .largura = 77, .ajuste = Ajuste::Corta, .fonte = k17}},
    {&C::bairro, {.dado = Cab("BAIRRO_CLIENTE"), .largura = 23, .ajuste = Ajuste::Corta, .fonte = k17}},
    {&C::fone, {.dado = Cab("FONE_CLIENTE"), .fonte = k17}},
};
constexpr LugaresCliente kClienteHelvan{
    .natureza = {11, 2}, .cfop = {11, 28}, .nome = {14, 2}, .documento = {14, 53}, .emissao = {14, 73},
    .endereco = {16, 2}, .bairro = {16, 49}, .cep = {16, 62}, .saida = {16, 73}, .cidade = {18, 2},
    .fone = {18, 38}, .uf = {18, 49}, .inscricao = {18, 53}, .fonteNatureza = k17, .proprias = kClienteHelvanProprio};
constexpr auto kCabecalhoHelvan = Junta(ComoMapa(kTopoHelvan), Cliente(kClienteHelvan, kFormato));

// Every item field compressed to 12 characters per inch.
constexpr Campo kProdutoHelvan[] = {
    Alinhado(2, Item("CODIGO_PRODUTO"), "#####", 5),
    {.coluna = 8, .dado = PorRegra(descricaoHelvan)},
    Primeiros(31, Item("CODIGO_NATUREZA_OPERACAO"), 25),
    Primeiros(36, Item("CLASSIFICACAO_FISCAL"), 4),
    {.coluna = 40, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA")},
    Primeiros(44, Item("CODIGO_UNIDADE_MEDIDA"), 2),
    Alinhado(45, Item("QUANTIDADE"), "##,###.000", 12, Se(foraDeQuilos)),
    Alinhado(45, Item("PESO"), "##,###.000", 12, Se(emQuilos)),
    Alinhado(55, Item("VALOR_UNITARIO"), kMascaraValor, 9),
    Alinhado(65, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 10),
    {.coluna = 76, .dado = Item("ALIQUOTA_ICMS"), .mascara = "#0", .condicao = kSemSuframa},
};
constexpr Campo kDescontoHelvan[] = {
    Primeiros(8, Item("DESCRICAO_PRODUTO"), 50),
    Alinhado(65, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 10, SeNaoNulo()),
    Primeiros(31, Item("CODIGO_NATUREZA_OPERACAO"), 25),
    Primeiros(36, Item("CLASSIFICACAO_FISCAL"), 4),
    {.coluna = 40, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA")},
    Primeiros(44, Item("CODIGO_UNIDADE_MEDIDA"), 2),
};
constexpr auto kMapaProdutoHelvan = ComFonte(ComoMapa(kProdutoHelvan), k12);
constexpr auto kMapaDescontoHelvan = ComFonte(ComoMapa(kDescontoHelvan), k12);

constexpr Campo kCanhotoHelvan[] = {
    {.linha = 69, .coluna = 24, .dado = Cab("RAZAO_SOCIAL_CLIENTE"), .largura = 60, .ajuste = Ajuste::Corta,
     .fonte = k17},
    {.linha = 69, .coluna = 57, .dado = Cab("VALOR_TOTAL"), .mascara = "#0.00", .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.linha = 69, .coluna = 71, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};
constexpr auto kMapaCanhotoHelvan = ComoMapa(kCanhotoHelvan);

// The authorisation text stands on line 37, where a sheet that began with the brought-forward line puts its
// "A TRANSPORTAR" (the line after its eleventh row): there it goes one line down, so both stay legible.
constexpr int kLinhaAutorizacao = 37;
bool aTransportarNaAutorizacao(Documento& doc) { return doc.Trabalho().Linha + 1 == kLinhaAutorizacao; }
bool autorizacaoEmSuaLinha(Documento& doc) { return !aTransportarNaAutorizacao(doc); }
constexpr const char* kAutorizacao = comum::kAutorizacaoFolhas;

constexpr Campo kAutorizacaoContinua[] = {
    {.linha = kLinhaAutorizacao, .coluna = 8, .dado = Lit(kAutorizacao), .condicao = Se(autorizacaoEmSuaLinha)},
    {.linha = kLinhaAutorizacao + 1, .coluna = 8, .dado = Lit(kAutorizacao),
     .condicao = Se(aTransportarNaAutorizacao)},
};
constexpr Campo kMarcaContinuaHelvan[] = {{65, 13, Modelo("Folha {Folha:00} / {TotalFolhas:00} - Continua...")}};
constexpr auto kRodapeHelvan = Junta(
    Junta(Junta(ComoMapa(kAutorizacaoContinua), ComoMapa(comum::kAnuladoHelvan)), ComoMapa(kMarcaContinuaHelvan)),
    kMapaCanhotoHelvan);

constexpr LugaresFecho kLugaresFechoHelvan{
    .baseIcms = {47, 3}, .icms = {47, 20}, .produtos = {47, 70}, .frete = {49, 3}, .despesas = {49, 36},
    .ipi = {49, 50}, .total = {49, 70}, .transportadora = {52, 2}, .tipoFrete = {52, 50}, .placa = {52, 53},
    .cgc = {52, 65}, .endereco = {54, 2}, .cidade = {54, 44}, .uf = {54, 63}, .inscricao = {54, 66},
    .volumes = {56, 6}, .especie = {56, 19}, .pesoBruto = {56, 56}, .pesoLiquido = {56, 70}, .fontePlaca = k12,
    .proprias = kFechoProprio};
constexpr Campo kUltimaFolhaHelvan[] = {
    {.linha = 65, .coluna = 13, .dado = Modelo("Folha {TotalFolhas:00} / {TotalFolhas:00}"),
     .condicao = ComVariasFolhas()},
};
constexpr auto kFechoHelvan = Junta(Fecho(kLugaresFechoHelvan, kFormato), ComoMapa(kUltimaFolhaHelvan));

// The ICMS observations of the outgoing invoice of the first item row, below the references and without a lower
// limit: each in up to three slices of 70, one line each.
constexpr CampoFatiado kObservacaoIcms{
    .campo = {.coluna = 2, .filtro = Filtro::JoinLines, .fonte = k17}, .largura = 70, .fatias = 3};
constexpr int kLinhaObservacoesIcms = 60;

void observacoesIcms(DocumentoDevolucao& doc, const Devolucao& L) {
  int linha = kLinhaObservacoesIcms + LinhasDasReferencias(doc, L);
  TQuery& itens = doc.Itens();
  itens.First();
  const double notaSaida = itens.Eof() ? 0 : itens.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
  if (doc.N("TOTAL_PRODUTOS") == doc.N("BASE_ICMS")) return;
  std::unique_ptr<TQuery> q =  // freed also on error
      Abre("observacoes_icms_devolucao_helvan", {{"SEQUENCIAL_NOTA_SAIDA", Variant::fromDouble(notaSaida)}});
  for (; !q->Eof(); q->Next()) {
    const std::string texto = q->FieldByName("OBSERVACAO").AsString();
    CampoFatiado fatiado = kObservacaoIcms;
    fatiado.campo.dado = Lit(texto.c_str());
    linha += ImprimeFatiado(doc, fatiado, linha);
  }
}

constexpr Geometria kGeometriaHelvan{.linhas = 72, .colunas = 83, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi10,
                                     .gerenciadorDoHost = true};

constexpr LayoutDevolucao helvan() {
  Devolucao f = familia(
      consultas("itens_devolucao_helvan"), kCabecalhoHelvan, 25, kMapaProdutoHelvan, kMapaDescontoHelvan,
      QuebraFolhasDevolucao({.linhaInicial = 24, .limite = 11, .fim = FimDoCorpo::Fica, .rodapeFolha = kRodapeHelvan,
                             .cabecalhoFolha = kCabecalhoHelvan, .aTransportar = kATransportar,
                             .deTransporte = kDeTransporte, .lugarDeTransporte = LugarDoDeTransporte::Fora}),
      kFechoHelvan, {.linhaRotulo = 59, .maximo = 3, .rotulo = kRotuloReferencias, .referencia = kReferencia},
      kMapaCanhotoHelvan);
  f.abertura = AberturaDevolucao::ConfirmaImpressao;
  f.aposReferencias = observacoesIcms;
  LayoutDevolucao layout = FormaDevolucao(kGeometriaHelvan, f);
  // The confirmation comes first, and the set-up dialog still follows it.
  layout.run.relatorio.setup = true;
  return layout;
}
constexpr LayoutDevolucao kHelvan = helvan();

// ---- Garvo -------------------------------------------------------------------------------------------------------

constexpr Campo kTopoGarvo[] = {
    {4, 125, Lit("XX")},
    {.linha = 4, .coluna = 155, .dado = Numero(), .mascara = kMascaraNumeroNota},
};
constexpr LugaresCliente kClienteGarvo{
    .natureza = {11, 2}, .cfop = {11, 62}, .nome = {15, 2}, .documento = {15, 110}, .emissao = {15, 151},
    .endereco = {17, 2}, .bairro = {17, 90}, .cep = {17, 130}, .saida = {17, 151}, .cidade = {20, 2},
    .fone = {20, 75}, .uf = {20, 103}, .inscricao = {20, 115}};
constexpr auto kCabecalhoGarvo = Junta(ComoMapa(kTopoGarvo), Cliente(kClienteGarvo, kFormato));

constexpr Campo kProdutoGarvo[] = {
    Alinhado(1, Item("CODIGO_PRODUTO"), "#####", 5),
    Primeiros(11, Item("DESCRICAO_PRODUTO"), 27),
    Primeiros(87, Item("CLASSIFICACAO_FISCAL"), 4),
    {.coluna = 93, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA")},
    Primeiros(100, Item("CODIGO_UNIDADE_MEDIDA"), 2),
    Alinhado(69, Item("PESO"), "##,###.000", 12),
    Alinhado(103, Item("QUANTIDADE"), "##,###.000", 12),
    Alinhado(122, Item("VALOR_UNITARIO"), kMascaraValor, 9),
    Alinhado(145, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 10),
    {.coluna = 160, .dado = Item("ALIQUOTA_ICMS"), .mascara = "#0", .condicao = kSemSuframa},
};
constexpr Campo kDescontoGarvo[] = {
    Primeiros(11, Item("DESCRICAO_PRODUTO"), 50),
    Alinhado(145, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 10, SeNaoNulo()),
    Primeiros(87, Item("CLASSIFICACAO_FISCAL"), 4),
    {.coluna = 93, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA")},
    Primeiros(100, Item("CODIGO_UNIDADE_MEDIDA"), 2),
};
constexpr auto kMapaProdutoGarvo = ComoMapa(kProdutoGarvo);
constexpr auto kMapaDescontoGarvo = ComoMapa(kDescontoGarvo);

// The number alone where Helvan has its stub, on every sheet.
constexpr Campo kNumeroGarvo[] = {{.linha = 90, .coluna = 151, .dado = Numero(), .mascara = kMascaraNumeroNota}};
constexpr auto kMapaNumeroGarvo = ComoMapa(kNumeroGarvo);

constexpr Campo kMarcaContinuaGarvo[] = {{89, 153, Modelo("{Folha:00} / {TotalFolhas:00}")}};
constexpr auto kRodapeGarvo =
    Junta(Junta(ComoMapa(comum::kAnuladoGarvo), ComoMapa(kMarcaContinuaGarvo)), kMapaNumeroGarvo);

constexpr LugaresFecho kLugaresFechoGarvo{
    .baseIcms = {60, 3}, .icms = {60, 40}, .produtos = {60, 145}, .frete = {63, 3}, .despesas = {63, 40},
    .ipi = {63, 110}, .total = {63, 145}, .transportadora = {67, 2}, .tipoFrete = {67, 89}, .placa = {67, 105},
    .cgc = {67, 135}, .endereco = {69, 2}, .cidade = {69, 75}, .uf = {69, 124}, .inscricao = {69, 135},
    .volumes = {72, 6}, .especie = {72, 30}, .pesoBruto = {72, 90}, .pesoLiquido = {72, 150},
    .proprias = kFechoProprio};
constexpr Campo kUltimaFolhaGarvo[] = {
    {.linha = 89, .coluna = 153, .dado = Modelo("{TotalFolhas:00} / {TotalFolhas:00}"),
     .condicao = ComVariasFolhas()},
};
constexpr auto kFechoGarvo = Junta(Fecho(kLugaresFechoGarvo, kFormato), ComoMapa(kUltimaFolhaGarvo));

constexpr Geometria kGeometriaGarvo{.linhas = 96, .colunas = 175, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20,
                                    .gerenciadorDoHost = true, .preview = true};

constexpr LayoutDevolucao kGarvo = FormaDevolucao(
    kGeometriaGarvo,
    familia(consultas("itens_devolucao_garvo"), kCabecalhoGarvo, 32, kMapaProdutoGarvo, kMapaDescontoGarvo,
            QuebraFolhasDevolucao({.linhaInicial = 31, .limite = 15, .fim = FimDoCorpo::Fica,
                                   .rodapeFolha = kRodapeGarvo, .cabecalhoFolha = kCabecalhoGarvo,
                                   .aTransportar = kATransportar, .deTransporte = kDeTransporte,
                                   .lugarDeTransporte = LugarDoDeTransporte::Fora}),
            kFechoGarvo, {.linhaRotulo = 50, .maximo = 6, .rotulo = kRotuloReferencias, .referencia = kReferencia},
            kMapaNumeroGarvo));

}  // namespace

RegistroLayout RegistroDevolucaoHelvan() {
  return RegistroDaDevolucao(kHelvan);
}
RegistroLayout RegistroDevolucaoGarvo() { return RegistroDaDevolucao(kGarvo); }

}  // namespace returns

void ImpressaoNotaDevolucaoHelvan(TComponent* dono, TRDprint* rd) {
  returns::ExecutaDevolucao(dono, rd, returns::kHelvan);
}

void ImpressaoNotaDevolucaoGarvo(TComponent* dono, TRDprint* rd) {
  returns::ExecutaDevolucao(dono, rd, returns::kGarvo);
}

}  // namespace vorna
