// Brenvale outgoing invoice: one pre-printed form of 86 lines by 160 columns per invoice, numbered by the run.
// The group's plants Marvix (company 4) and Lomber (company 5) print on their own forms.
#include "platform/port/abort.h"
#include "printing/engine/engine.h"
#include "printing/engine/leitura.h"
#include "printing/outgoing/brenvale_grupo.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_saida.h"
#include "printing/outgoing/regras.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

// ---- the form ----------------------------------------------------------------------------------------------------

constexpr const char* kTag = "/*PRG#7780*/";

constexpr Campo kTopo[] = {
    {.linha = 4, .coluna = 98, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
    {6, 98, Lit("XX")},
};
// Each pair is a line and a column counted on the whole form, unlike the instalment places below,
// whose line is left at 0.
constexpr LugaresCliente kCliente{.natureza = {12, 1}, .cfop = {12, 51}, .nome = {16, 1}, .documento = {16, 96},
    .emissao = {16, 140}, .endereco = {19, 1}, .bairro = {19, 83}, .cep = {19, 112}, .saida = {19, 140},
    .cidade = {21, 1}, .fone = {21, 61}, .uf = {21, 89}, .inscricao = {21, 96}, .hora = {21, 140},
    .fonteNatureza = FonteImpressao::Comprimir17};
constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(kCliente, kFormatoNota));

// Amount in words: three slices from line 25; the instalments from the line of its last slice, at most five.
constexpr Extenso kExtenso{.linha = 25, .coluna = 14, .largura = 80, .fatias = 3};
constexpr LugarParcela kLugaresParcela[] = {{0}, {1}, {2}, {3}, {4}};
constexpr auto kParcela =
    Parcela({.numero = {0, 101}, .vencimento = {0, 123}, .valor = {0, 145}, .larguraValor = 10}, kFormatoNota);

//                                   code desc qty class cst unit weight billed price total rate
constexpr MapaItemGrupo kItem{ColunasItem{1, 11, 60, 69, 76, 84, 97, 60, 113, 135, 149}};

// Totals, carrier, volumes and order.
constexpr LugaresFecho kLugaresFecho{.baseIcms = {56, 19}, .icms = {56, 50}, .baseSubstituicao = {56, 85},
    .icmsSubstituicao = {56, 115}, .produtos = {56, 145}, .frete = {59, 19}, .seguro = {59, 50}, .despesas = {59, 85},
    .ipi = {59, 115}, .total = {59, 145}, .transportadora = {63, 2}, .tipoFrete = {63, 95}, .placa = {63, 100},
    .cgc = {63, 126}, .endereco = {65, 2}, .cidade = {65, 90}, .uf = {65, 120}, .inscricao = {65, 126},
    .volumes = {68, 11}, .especie = {68, 20}, .marca = {68, 51}, .pesoBruto = {68, 120}, .pesoLiquido = {68, 146},
    .pedido = {70, 23}, .substituicao = true, .fontePlaca = FonteImpressao::Comprimir12};
constexpr auto kFecho = Fecho(kLugaresFecho, kFormatoNota);

// Tax block, lines 72 to 78.
constexpr auto kSuframa = LinhaSuframa(73, 2);
// The inner braces without names are filled by position, so a field inserted in the middle of one
// of those types would silently shift the numbers after it, here and in the continuous forms that
// fill the same types.
constexpr BlocoFiscal kFiscal{
    .suframa = kSuframa,
    .resumo = {72, 81, 90, 103, 22, 128, 145},
    .pauta = {kTag, 73, 77, 73, 2, 11, 24, 12},
    .classificacoes = {kTag, 77, {84, 100, 116, 132}},
    .motorista = {kTag, 78, 2, 80},
};

// Receipt stub.
constexpr Campo kCanhoto[] = {
    {.linha = 86, .coluna = 36, .dado = Cab("NOME_CLIENTE"), .largura = 60, .ajuste = Ajuste::Corta,
     .prefixo = "Cliente: "},
    {.linha = 86, .coluna = 104, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Valor Total: "},
};

constexpr LayoutNotaSaida kBrenvale = NotaAutoNumerada(
    {.linhas = 86, .colunas = 160, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20, .usaGerenciadorImpr = true},
    {.quebra = {.estilo = EstiloQuebra::QuebraAborta, .aborta = {.limite = 20}},
    .corpo = {.primeiraLinhaItem = 33,
              .limiarLinhaBranca = 19,
              .colunaTexto = 11,
              .larguraDescricaoTexto = 50,
              .colunaTotalTexto = 135,
              .larguraObservacao = 143,
              .colunaObservacao = 11},
    .cabecalho = kCabecalho,
    .extenso = kExtenso,
    .parcelas = {.lugares = kLugaresParcela, .aPartirDoExtenso = true, .esquerda = kParcela},
    .item = kItem,
    .fecho = kFecho,
    .produtor = {.linha = 71, .coluna = 2},
    .fiscal = kFiscal,
    .canhoto = kCanhoto});

}  // namespace

namespace outgoing {

// Finds the company of the invoice on the form, by the SEQUENCIAL_NOTA_SAIDA of Q_Nota_Fiscal. It
// is shared by this layout and the continuous forms; only a caller that needs the state passes
// comUf, which selects a different query.
EmpresaDaNota EmpresaDaGrade(TF_Nota_Faturada** form, bool comUf) {
  DocumentoNotaFaturada nota(form);
  constexpr Parametro kNota[] = {{"nota_saida", Consulta("Q_Nota_Fiscal", "SEQUENCIAL_NOTA_SAIDA")}};
  auto q = Abre(nota, {.instrucao = comUf ? "empresa_uf_nota_saida" : "empresa_nota_saida", .parametros = kNota});
  // Without a row the caller gets a default EmpresaDaNota, and no field is read.
  if (q->IsEmpty()) return {};
  // Without comUf the state stays empty, so a comparison such as the one with "MS" for the freight
  // line is false.
  return {q->FieldByName("codigo_empresa").AsFloat(), comUf ? q->FieldByName("uf").AsString() : std::string()};
}

// The one table of plant routes: DespachaPlantas and the layout's own detour both use it, so a
// plant added here is routed from Brenvale's form and from the continuous ones.
constexpr Desvio<TF_Nota_Faturada**> kPlantas[] = {{4, ImpressaoNotaSaidaBrenvaleMarvix},
                                                  {5, ImpressaoNotaSaidaBrenvaleLomber}};

// Called by the continuous forms before they build their document. If it returns, they go on and
// print with their own layout.
void DespachaPlantas(TF_Nota_Faturada** form, double empresa) {
  Despacha(empresa, Despacho<TF_Nota_Faturada**>{.rotas = kPlantas}, form);
}

}  // namespace outgoing

// Describes the plain layout, without the plant detour that the printing routine adds.
engine::RegistroLayout outgoing::RegistroBrenvale() {
  return RegistroDaNota(kBrenvale);
}

// Here the dispatch is attached to the layout and the engine is given both together, whereas the
// continuous forms look up the company and dispatch by hand. The state is not requested, since the
// route depends on the company code alone.
void ImpressaoNotaSaidaBrenvale(TF_Nota_Faturada** form) {
  // Built at compile time and kept for the whole program, which is possible because the lambda
  // captures nothing and takes the form as its argument.
  static constexpr auto kBrenvaleComPlantas = ComDesvio(
      kBrenvale, DesvioPorEmpresa<TF_Nota_Faturada**>{
                     .empresa = [](TF_Nota_Faturada** f) { return EmpresaDaGrade(f, false).codigo; },
                     .despacho = {.rotas = outgoing::kPlantas}});
  ExecutaNoDocumento(kBrenvaleComPlantas, form);
}

}  // namespace vorna
