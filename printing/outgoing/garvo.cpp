// Garvo outgoing invoice: a large pre-numbered form of 96 lines by 175 columns at 8 lines and 20 characters per
// inch, its set-up dialog opened with the preview chosen, twenty item rows on every sheet (a carried-in line takes
// no row's place), the observations among the item rows, the instalments two to a line and the server's time in the
// header of every sheet. It runs the multi-sheet run of the pre-numbered forms; an invoice already printed is
// printed again and not marked.
#include <iterator>

#include "platform/text/text.h"
#include "printing/engine/atalhos.h"
#include "printing/common/formulario_helvan_garvo.h"
#include "printing/common/blocos_comuns.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/engine.h"
#include "printing/engine/leitura.h"
#include "printing/outgoing/blocos_fiscais.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_folhas.h"
#include "printing/outgoing/nota_saida.h"
#include "printing/outgoing/regras.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

constexpr const char* kClassificacoesTag = "/*PRG#6197*/";

// ---- rules of the maps -------------------------------------------------------------------------------------------

bool linhaDeTexto(Documento& nota) { return nota.Itens().FieldByName("TIPO").AsFloat() != 3; }
bool lacreImpresso(Documento& nota) { return !linhaDeTexto(nota) && LinhaDoLacreImpressa(nota); }

// ---- the form ----------------------------------------------------------------------------------------------------

constexpr Campo kTopo[] = {
    {4, 110, Lit("XX")},
    {.linha = 4, .coluna = 155, .dado = Numero(), .mascara = kMascaraNumeroNota},
};
constexpr LugaresCliente kCliente{.natureza = {11, 2}, .cfop = {11, 62}, .nome = {15, 2}, .documento = {15, 110},
    .emissao = {15, 151}, .endereco = {17, 2}, .bairro = {17, 90}, .cep = {17, 130}, .saida = {17, 151},
    .cidade = {20, 2}, .fone = {20, 75}, .uf = {20, 103}, .inscricao = {20, 115}};
// The server's time is read anew for the header of every sheet.
constexpr Campo kHora[] = {{20, 152, PorRegra(HoraServidorComSegundos)}};
constexpr auto kCabecalho = Junta(Junta(ComoMapa(kTopo), Cliente(kCliente, kFormatoNota)), ComoMapa(kHora));

constexpr Campo kProduto[] = {
    {.coluna = 1, .dado = Item("CODIGO_PRODUTO"), .mascara = "#####", .largura = 5, .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 11, .dado = Item("DESCRICAO"), .largura = 27, .ajuste = Ajuste::Corta},
    {.coluna = 69, .dado = Item("PESO_LIQUIDO"), .mascara = "##,###.000", .largura = 12, .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 87, .dado = Item("CODIGO_CLASSIFICACAO"), .largura = 4, .ajuste = Ajuste::Corta},
    {.coluna = 93, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {.coluna = 100, .dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta},
    {.coluna = 103, .dado = Item("QUANTIDADE"), .mascara = "##,###.000", .largura = 12, .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 122, .dado = Item("VALOR_UNITARIO"), .mascara = kMascaraValor, .largura = 9,
     .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 145, .dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 160, .dado = Item("ALIQUOTA_ICMS"), .mascara = "#0", .largura = 2, .ajuste = Ajuste::PadLeftSpaces,
     .condicao = Se(SemIsencaoSuframa)},
};
// A text row with a body text: the observations, the delivery place, the SUFRAMA lines and discount.
constexpr Campo kTextoCorpo[] = {
    {.coluna = 2, .dado = Item("OBSERVACAO_CORPO"), .filtro = Filtro::JoinLines, .fonte = FonteImpressao::Comprimir20},
    {.coluna = 65, .dado = Item("DESCONTO_SUFRAMA"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = SeNaoZero()},
};
// Any other text row: a discount with its amount, or the load's seal, whose line stays empty but on the invoice
// loaded first.
constexpr Campo kTexto[] = {
    {.coluna = 2, .dado = Item("DESCRICAO"), .largura = 40, .ajuste = Ajuste::Corta, .condicao = Se(linhaDeTexto)},
    {.coluna = 11, .dado = Item("DESCRICAO"), .largura = 40, .ajuste = Ajuste::Corta, .condicao = Se(lacreImpresso)},
    {.coluna = 65, .dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = Se(TotalDaLinhaImpresso)},
};

// The receipt stub of every sheet.
constexpr Campo kCanhoto[] = {
    {90, 80, Cab("NOME_FANTAZIA")},
    {90, 132, Cab("PLACA_VEICULO")},
    {.linha = 90, .coluna = 151, .dado = Numero(), .mascara = kMascaraNumeroNota},
};

// What a continuation sheet voids and marks, then its stub.
constexpr Campo kMarcaContinua[] = {{89, 153, Modelo("{Folha:00} / {TotalFolhas:00}")}};
constexpr auto kRodapeContinuacao =
    Junta(Junta(ComoMapa(comum::kAnuladoGarvo), ComoMapa(kMarcaContinua)), ComoMapa(kCanhoto));

// Totals, carrier and volumes of the last sheet, and its sheet mark.
constexpr Campo kUltimaFolha[] = {
    Valor(60, 3, Cab("BASE_ICMS"), 10, Ajuste::PadLeftSpaces),
    Valor(60, 40, Cab("IMPOSTO_ICMS"), 10, Ajuste::PadLeftSpaces),
    Valor(60, 145, Cab("TOTAL_PRODUTOS"), 10, Ajuste::PadLeftSpaces),
    {.linha = 63, .coluna = 3, .dado = PorRegra(CaixaFrete), .largura = 10, .ajuste = Ajuste::PadLeftSpaces},
    Valor(63, 40, Cab("DESPESAS_ACESSORIAS"), 10, Ajuste::PadLeftSpaces),
    Valor(63, 110, Cab("VALOR_TOTAL_IPI"), 10, Ajuste::PadLeftSpaces),
    Valor(63, 145, Cab("VALOR_TOTAL"), 10, Ajuste::PadLeftSpaces),
    {67, 2, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {67, 89, Cab("TIPO_FRETE")},
    {67, 105, Cab("PLACA_VEICULO")},
    {67, 135, PorRegra(DocumentoTransportadora)},
    {69, 2, Cab("ENDERECO_TRANSPORTADORA")},
    {69, 75, Cab("CIDADE_TRANSPORTADORA")},
    {69, 124, Cab("UF_TRANSPORTADORA")},
    {.linha = 69, .coluna = 135, .dado = Cab("INSCRICAO_ESTADUAL_TRANSP"), .condicao = Se(InscricaoTransportadora)},
    {72, 6, Cab("QUANTIDADE_VOLUMES")},
    {72, 30, Cab("ESPECIE_VOLUMES")},
    {72, 50, Cab("MARCA")},
    {.linha = 72, .coluna = 90, .dado = Cab("PESO_BRUTO"), .mascara = kMascaraPesoTotal, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = Se(ClienteExterior)},
    {.linha = 72, .coluna = 150, .dado = Cab("PESO_LIQUIDO"), .mascara = kMascaraPesoTotal, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.linha = 89, .coluna = 153, .dado = Modelo("{TotalFolhas:00} / {TotalFolhas:00}"), .condicao = ComVariasFolhas()},
};

constexpr Quebra kQuebra = Transporta(kPorItensComFolhas,
                                      {.areas = {{{.linhaInicial = 31,
                                                   .limite = 20,
                                                   .aTransportar = kATransportarPontos,
                                                   .deTransporte = kDeTransportePontos,
                                                   .lugarDeTransporte = LugarDoDeTransporte::Fora}}},
                                       .rodapeFolha = kRodapeContinuacao,
                                       .cabecalhoFolha = kCabecalho});

// ---- hooks -------------------------------------------------------------------------------------------------------

// The instalments, two to a line from line 25 with no limit.
constexpr Campo kParcelaEsquerda[] = {
    {.coluna = 52, .dado = Consulta("Q_Fatura", "valor"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::AlignRight},
    {.coluna = 90, .dado = Consulta("Q_Fatura", "data_vencimento")},
};
constexpr Campo kParcelaDireita[] = {
    {.coluna = 120, .dado = Consulta("Q_Fatura", "valor"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::AlignRight},
    {.coluna = 149, .dado = Consulta("Q_Fatura", "data_vencimento")},
};
constexpr Mapa kParcelas[] = {kParcelaEsquerda, kParcelaDireita};

void imprimeParcelas(DocumentoNotaFolhas& nota) {
  TQuery& fatura = Reabre(nota, "Q_Fatura", kPelaNota);
  comum::ImprimeParcelasPorLinha(nota, fatura, 25, kParcelas);
  fatura.Close();
}

// The classifications one to a line at column 2, eight at most, below the carrier's boxes (a line lower when the
// sheet mark is printed).
void imprimeFecho(DocumentoNotaFolhas& nota) {
  AbreParametrosEFrete(nota);
  ImprimeMapa(nota, kUltimaFolha);
  const auto classificacoes = AbreClassificacoes(nota, kClassificacoesTag);
  const int linha = nota.Trabalho().VariasFolhas() ? 78 : 77;
  comum::ImprimeClassificacoes(nota, *classificacoes, linha, {2, 2, 2, 2}, 1, 8);
}

constexpr LayoutNotaFolhas kGarvo = NotaPreNumerada(
    RunFolhas({.linhas = 96, .colunas = 175, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20, .usaGerenciadorImpr = true,
               .preview = true},
              Portao::Nenhum, true),
    {.sql = {.serie = "controle_numeracao_serie_helvan", .marca = "marca_nota_impressa_serie_helvan"},
     .serie = RegraSerie::UmSemControle,
     .pulaImpressa = true,
     .quebra = kQuebra,
     .cabecalho = kCabecalho,
     .aposPrimeiraFolha = imprimeParcelas,
     .itens = {.consulta = "Q_Item_Nota_Geral", .produto = kProduto, .texto = kTexto, .corpo = kTextoCorpo},
     .aposItens = imprimeFecho,
     .rodape = kCanhoto});

}  // namespace

engine::RegistroLayout outgoing::RegistroGarvo() {
  RegistroLayout r = RegistroDaNotaFolhas(kGarvo);
  r.mapas.push_back({"fecho", kUltimaFolha});
  r.mapas.push_back({"parcela a esquerda", kParcelaEsquerda, Linhas::DaBase});
  r.mapas.push_back({"parcela a direita", kParcelaDireita, Linhas::DaBase});
  return r;
}

void ImpressaoNotaSaidaGarvo(TF_Nota_Faturada** form) { ExecutaNoDocumento(kGarvo, form); }

}  // namespace vorna
