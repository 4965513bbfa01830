// Mavrel outgoing invoice: a pre-numbered form of 66 lines by 160 columns at 20 characters per inch, printed once
// the host's print dialog is confirmed. Seventeen item lines a sheet (sixteen after a carried-in line), where every
// line of a multi-line body text is an item line of its own, so a sheet can change inside one text. The last sheet
// carries the observations, the totals, the foreign client's contract and order note or the ICMS summary, and the
// fiscal classifications. It runs the multi-sheet run of the pre-numbered forms; every printed invoice is marked,
// a reprint too.
#include <iterator>

#include "platform/text/text.h"
#include "printing/common/blocos_comuns.h"
#include "printing/common/folhas_castrel.h"
#include "printing/common/formulario_mavrel.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/engine.h"
#include "printing/engine/fatias.h"
#include "printing/engine/linhas.h"
#include "printing/engine/sql.h"
#include "printing/outgoing/blocos_fiscais.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_folhas.h"
#include "printing/outgoing/nota_saida.h"
#include "printing/outgoing/regras.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

constexpr const char* kTag = "/*PRG#7592*/";
constexpr const char* kAutorizacao = comum::kAutorizacaoFolhas;

// ---- the form ----------------------------------------------------------------------------------------------------

constexpr Campo kTopo[] = {
    {.linha = 3, .coluna = 103, .dado = Lit("XX"), .fonte = FonteImpressao::Comprimir12},
    {.linha = 3, .coluna = 144, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};
// The issue date stands two columns further right on the continuation sheets.
constexpr LugaresCliente kCliente{.natureza = {8, 1}, .cfop = {8, 56}, .nome = {11, 1}, .documento = {11, 104},
    .endereco = {13, 1}, .bairro = {13, 80}, .cep = {13, 124}, .saida = {13, 146}, .cidade = {15, 1},
    .fone = {15, 66}, .uf = {15, 97}, .inscricao = {15, 106}, .fonteNatureza = FonteImpressao::Comprimir17};
constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(kCliente, kFormatoNota));
constexpr Campo kEmissaoContinuacao[] = {{11, 148, Cab("DATA_EMISSAO")}};
constexpr auto kCabecalhoContinuacao = Junta(kCabecalho, ComoMapa(kEmissaoContinuacao));

constexpr Campo kPrimeiraFolha[] = {
    {11, 146, Cab("DATA_EMISSAO")},
    {.linha = 16, .coluna = 10, .dado = Cab("SELO_FISCAL"), .prefixo = "ESTA NF ACOMPANHA SELO FISCAL N. ",
     .condicao = SeIgual(Consulta("Q_Parametros", "UTILIZA_SELO_FISCAL"), "1")},
};

constexpr Condicao kEmKg = SeIgual(Item("CODIGO_UNIDADE_MEDIDA"), "KG");
bool quantidadeForaDeKg(Documento& nota) {
  return nota.Itens().FieldByName("CODIGO_UNIDADE_MEDIDA").AsString() != "KG" &&
         nota.Itens().FieldByName("QUANTIDADE").AsFloat() != 0;
}
constexpr Campo kDescricaoKg[] = {
    {.dado = Item("DESCRICAO"), .largura = 40, .ajuste = Ajuste::Corta},
    {.dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .prefixo = " - "},
};

constexpr Campo kProduto[] = {
    {.coluna = 2, .dado = Item("CODIGO_PRODUTO"), .mascara = kMascaraProduto, .largura = 7,
     .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 14, .dado = Item("DESCRICAO"), .largura = 40, .ajuste = Ajuste::Corta,
     .condicao = SeDiferente(Item("CODIGO_UNIDADE_MEDIDA"), "KG")},
    {.coluna = 14, .dado = Juncao(kDescricaoKg), .condicao = kEmKg},
    {.coluna = 70, .dado = Item("CODIGO_CLASSIFICACAO"), .largura = 4, .ajuste = Ajuste::Corta},
    {.coluna = 77, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {.coluna = 85, .dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta},
    {.coluna = 94, .dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = 7,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = Se(quantidadeForaDeKg)},
    {.coluna = 91, .dado = Item("PESO_LIQUIDO"), .mascara = "#,###,###.000", .largura = 12,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = kEmKg},
    {.coluna = 106, .dado = Item("VALOR_UNITARIO"), .mascara = "###,###,##0.0000", .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 126, .dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 140, .dado = Item("ALIQUOTA_ICMS"), .mascara = kMascaraAliquotaItem},
};
// A plain line, whatever its kind: a discount with its amount, the load's seal.
constexpr Campo kLinhaSimples[] = {
    {.coluna = 14, .dado = Item("DESCRICAO"), .largura = 40, .ajuste = Ajuste::Corta},
    {.coluna = 126, .dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = SeMaiorQueZero()},
};

// The stub of every sheet.
constexpr Campo kCanhoto[] = {
    {.linha = 63, .coluna = 40, .dado = Cab("NOME_CLIENTE"), .largura = 60, .ajuste = Ajuste::Corta,
     .prefixo = "Cliente: "},
    {.linha = 63, .coluna = 105, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Valor Total: "},
    {.linha = 63, .coluna = 144, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};

// What a continuation sheet voids and marks, then its stub.
constexpr Campo kAutorizacaoContinua[] = {{39, 12, Lit(kAutorizacao)}};
constexpr Campo kMarcaContinua[] = {{59, 2, Modelo("Folha {Folha:00} / {TotalFolhas:00} - Continua...")}};
constexpr auto kRodapeContinuacao =
    Junta(Junta(Junta(ComoMapa(kAutorizacaoContinua), comum::kAnuladoMavrel), ComoMapa(kMarcaContinua)),
          ComoMapa(kCanhoto));

// Totals, carrier, volumes and order of the last sheet.
using LF = LugaresFecho;
constexpr Propria<LF> kFechoProprio[] = {{&LF::cgc, {.dado = PorRegra(DocumentoTransportadora)}}};
constexpr LugaresFecho kLugaresFecho = [] {
  LugaresFecho l = comum::kLugaresFechoMavrel;
  l.marca = {51, 54};
  l.pedido = {52, 30};
  l.proprias = kFechoProprio;
  return l;
}();
constexpr auto kFecho = Fecho(kLugaresFecho, kFormatoNota);

constexpr Quebra kQuebra = Transporta(kPorItensComFolhas, {.areas = {{{.linhaInicial = 18,
                                                                         .limite = 17,
                                                                         .aTransportar = kATransportarFolhas,
                                                                         .deTransporte = kDeTransporteFolhas}}},
                                                              .rodapeFolha = kRodapeContinuacao,
                                                              .cabecalhoFolha = kCabecalhoContinuacao});

// ---- the closing block -------------------------------------------------------------------------------------------

constexpr FatiaTexto kObservacao[] = {{1, 152, 1}, {153, 152, 1}, {305, 152, 1}};
constexpr ColunasResumo kResumo{.primeiraLinha = 55, .natureza = 1, .base = 10, .observacao = 23,
                                .larguraObservacao = 22, .imposto = 48, .aliquota = 65};

// A foreign client's contract number and its order's note, in up to five lines of 79 from line 54.
constexpr BlocoExterior kExterior{.contrato = "numero_contrato_nota_mavrel", .lugarContrato = {52, 60},
                                  .nota = "observacao_pedido_mavrel", .lugarNota = {54, 1}, .largura = 79, .linhas = 5,
                                  .notaLimpa = true};

void imprimeFecho(DocumentoNotaFolhas& nota) {
  Trabalho& t = nota.Trabalho();
  t.Linha = 37;
  ImprimeObservacoesDaBase(nota, kObservacao);
  if (t.VariasFolhas()) nota.Imp(39, 12, kAutorizacao);
  AbreParametrosEFrete(nota);
  ImprimeMapa(nota, kFecho);
  bool resumo = false;
  if (nota.S("UF_CLIENTE").empty()) {
    ImprimeBlocoExterior(nota, kExterior);
    t.Linha = 58;
  } else if (nota.Consulta("Q_Parametros").FieldByName("PERCENTUAL_BASE").AsFloat() == 0) {
    nota.Imp(54, 1, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    t.Linha = ImprimeResumoIcms(nota, kResumo);
    resumo = true;
  }
  if (t.VariasFolhas()) {
    // Below the summary, not over its last row's operation code.
    if (resumo) ++t.Linha;
    nota.Imp(t.Linha, 2, TextoModelo(nota, "Folha {TotalFolhas:00} / {TotalFolhas:00}"));
  }
  const auto classificacoes = AbreClassificacoes(nota, kTag);
  comum::ImprimeClassificacoes(nota, *classificacoes, ++t.Linha, {1, 18, 34, 50});
}

constexpr LayoutNotaFolhas kMavrel = NotaPreNumerada(
    RunFolhas({.linhas = 66, .colunas = 160, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20, .usaGerenciadorImpr = true},
              Portao::AntesDaSelecao),
    {.sql = {.serie = "controle_numeracao_serie_mavrel", .marca = "marca_nota_impressa_serie_mavrel"},
     .serie = RegraSerie::UmSemControle,
     .quebra = kQuebra,
     .cabecalho = kCabecalho,
     .primeiraFolha = kPrimeiraFolha,
     .itens = {.produto = kProduto, .texto = kLinhaSimples, .colunaTextoLinhas = 1},
     .aposItens = imprimeFecho,
     .rodape = kCanhoto});

}  // namespace

engine::RegistroLayout outgoing::RegistroMavrel() {
  RegistroLayout r = RegistroDaNotaFolhas(kMavrel);
  r.mapas.push_back({"cabecalho de continuacao", kCabecalhoContinuacao});
  r.mapas.push_back({"fecho", kFecho});
  return r;
}

void ImpressaoNotaSaidaMavrel(TF_Nota_Faturada** form) { ExecutaNoDocumento(kMavrel, form); }

}  // namespace vorna
