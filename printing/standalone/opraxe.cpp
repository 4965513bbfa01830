// Opraxe's standalone invoices, the form of Pelgar's company 3, on the family's continuous form of 66 lines by 166
// columns at 12 cpi and on its sister run (every invoice not yet "I" numbered and committed before it prints). The
// form is printed one line higher than its own lines (kDeslocamento, on every map and every body line), and its dates
// and time stand two columns left of the Pelgar form's.
//
// It carries products and services: products take the item area from line 22, 8 lines a sheet (the Pelgar item row,
// its description in slices of 36, its product observation below it); services take the service box of lines 34 to
// 38 at column 2, beside the products and with nothing of their own counted there. A full item area, or a full
// service box, moves the invoice on to a continuation sheet: "A TRANSPORTAR" under the last product line, the foot's
// boxes and the two service-box totals voided with asterisks, the number at the stub, then the continuation header
// with the number and without state registration, time or instalments, "DE TRANSPORTE" on line 22 once the carried
// total is above 0, and the service box going on from line 36. The first sheet carries the Pelgar form's instalments.
// The last sheet carries the body observation, the service tax, the services' and the products' totals, the
// carrier and volumes, and at the foot the invoice's other taxes under "RETENCAO CONFORME LEI 10833/2003" (nothing
// when it has none). Names, places and descriptions are cleaned of special characters, but a service description
// that fits its line prints as stored.
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "printing/engine/fatias.h"
#include "printing/engine/sql.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/nota_avulsa.h"
#include "printing/standalone/pelgar_familia.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;

// Every line of the form prints one line higher: the maps keep the form's lines and print at this base line.
constexpr int kDeslocamento = -1;
constexpr Filtro kLimpo = Filtro::StripSpecialChars;
constexpr const char* kImpostos = "Impostos";

// ---- the header: the first sheet's, and the continuation sheets' ---------------------------------------------------

constexpr FormatoNota kFormato{.cfop = Cab("CODIGO_NATUREZA_OPERACAO"),
                               .documento = PorRegra(DocumentoDestinatarioPorPosicao),
                               .inscricao = PorRegra(InscricaoFormatada),
                               .frete = {.dado = Cab("FRETE"), .mascara = kMascaraValor},
                               .mascaraValor = kMascaraValor,
                               .mascaraPeso = "###.000",
                               .hora = PorRegra(HoraEstacao)};

constexpr Campo kMarca[] = {{2, 63, Lit("XX")}};
constexpr LugaresCliente kCliente{.natureza = {7, 1}, .cfop = {7, 33}, .nome = {10, 2}, .documento = {10, 63},
    .emissao = {10, 85}, .endereco = {12, 2}, .bairro = {12, 48}, .cep = {12, 73}, .saida = {12, 85},
    .cidade = {14, 2}, .fone = {14, 45}, .uf = {14, 59}, .inscricao = {14, 63}, .hora = {14, 85},
    .larguraNatureza = 25, .filtroTextos = kLimpo};
constexpr auto kCabecalho = Junta(ComoMapa(kMarca), Cliente(kCliente, kFormato));

constexpr LugaresCliente kClienteContinuacao{.cfop = {7, 33}, .nome = {10, 2}, .documento = {10, 63},
    .emissao = {10, 85}, .endereco = {12, 2}, .bairro = {12, 48}, .cep = {12, 73}, .saida = {12, 85},
    .cidade = {14, 2}, .fone = {14, 45}, .uf = {14, 59}, .filtroTextos = kLimpo};
constexpr auto kCabecalhoContinuacao = Junta(ComoMapa(kTopoContinuacaoPelgar), Cliente(kClienteContinuacao, kFormato));

// ---- the foot: the service box's totals, the Pelgar form's totals with the products' own, carrier and volumes -------

constexpr Campo kTotaisServicos[] = {
    {37, 82, Cab("VALOR_ISS"), kMascaraValor},
    {39, 82, Trab(ValorTrabalho::Soma4), kMascaraValor},  // the services' total
};
using F = LugaresFecho;
constexpr Propria<F> kTotaisProprios[] = {
    {&F::produtos, {.dado = Trab(ValorTrabalho::Soma3), .mascara = kMascaraValor}},  // the products' total
    {&F::total, {.dado = Cab("TOTAL_PRODUTOS"), .mascara = kMascaraValor}},
};
constexpr LugaresFecho lugaresFecho() {
  LugaresFecho l = kLugaresFechoPelgar;
  l.proprias = kTotaisProprios;
  l.filtroTextos = kLimpo;
  return l;
}
constexpr auto kFecho = Junta(ComoMapa(kTotaisServicos), Fecho(lugaresFecho(), kFormato));

// A sheet that is left voids the service box's totals as well.
constexpr Campo kServicosAnulados[] = {{36, 82, Lit(asteriscos::k5)}, {38, 82, Lit(asteriscos::k5)}};
constexpr auto kFolhaDeixada = Junta(kFolhaDeixadaPelgar, ComoMapa(kServicosAnulados));

constexpr Campo kRetencao[] = {{54, 2, Lit("RETENCAO CONFORME LEI 10833/2003")}};
constexpr Campo kImposto[] = {
    {0, 2, Consulta(kImpostos, "DESCRICAO")},
    {0, 14, Consulta(kImpostos, "ALIQUOTA"), "##0.00%"},
    {0, 22, Consulta(kImpostos, "IMPOSTO_DEBITADO"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
};

// ---- the body: the item area and the service box, and their sheets ----------------------------------------------------

constexpr int kProdutos = 0;  // the body's areas
constexpr int kServicos = 1;
constexpr int kLinhasPorFolha = 8;
constexpr int kUltimaLinhaServico = 38;
// The running sums: the carried total (in both areas: the service box's brought-forward step, which only moves its
// line, follows the same total), then the products' and the services' totals.
constexpr int kSomaProdutos = 2;
constexpr int kSomaServicos = 3;

void deixaFolha(Documento& doc) { ImprimeMapa(doc, kFolhaDeixada, kDeslocamento); }
void iniciaFolha(Documento& doc) { ImprimeMapa(doc, kCabecalhoContinuacao, kDeslocamento); }

// The sheets change only at the form's own check (imprimeItens): the item area full, or the service box.
// The carry line prints on every sheet left, whatever the products' total.
constexpr Quebra kQuebra = Transporta(kDuasListas.Com(&Regras::aTransportar, Quando::Sempre),
                                      {.areas = {{{.linhaInicial = 21 + kDeslocamento,
                                                   .limite = kLinhasPorFolha,
                                                   .aTransportar = kATransportar,
                                                   .deTransporte = kDeTransportePelgar},
                                                  // the service box: from line 34, from 36 on a continuation sheet
                                                  // under its brought-forward step (an empty label that takes no
                                                  // place)
                                                  {.linhaInicial = 33 + kDeslocamento,
                                                   .lugarDeTransporte = LugarDoDeTransporte::Fora,
                                                   .linhaContinuacao = 34 + kDeslocamento}}},
                                       .aoDeixarFolha = deixaFolha,
                                       .aoIniciarFolha = iniciaFolha});

constexpr int kColunaDescricao = 7;
constexpr int kLarguraDescricao = 36;
constexpr int kFatiasDescricao = 5;
constexpr int kColunaServico = 2;
constexpr int kLarguraServico = 68;
constexpr Fatiado kObservacaoCorpo{7, 90, 4};
constexpr int kLinhaObservacaoCorpo = 30;
constexpr int kLinhaRodape = 54;

// Products, then services (the items query orders them by kind), each with its product observation on the product
// lines; an item of another kind prints nothing of its own but takes a service line. The form's sheet check runs
// before every product line and after every item: the item area is full (8 lines, or 7 under the brought-forward
// line, once the invoice has counted more than a sheet's lines), or the service box is. The service box's line is the
// one after the area's last: a service prints there, its observation follows on the product lines, and only then
// does the service line move on, so an observation never finds the box full because of its own service.
void imprimeItens(DocumentoNotaAvulsa& doc, Corpo& corpo) {
  TQuery& itens = doc.Itens();
  int contadas = 0;  // the product lines printed
  const auto linhaDeServico = [&] { return corpo.LinhaDaArea(kServicos) + 1; };
  const auto caixaCheia = [&] { return linhaDeServico() > kUltimaLinhaServico + kDeslocamento; };
  const auto linhaDeProduto = [&](TipoLinha tipo) {
    if (corpo.LugaresNaFolha(kProdutos) >= kLinhasPorFolha || caixaCheia()) corpo.QuebraAgora();
    ++contadas;
    return corpo.Linha(tipo, kProdutos);
  };
  const auto avancaServico = [&] { corpo.Linha(TipoLinha::Continuacao, kServicos); };
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const double valor = itens.FieldByName("VALOR_TOTAL").AsFloat();
    // Into the carried total once the item has its line: a sheet left before a product's line does not carry it,
    // one left before its further lines does.
    const auto carrega = [&] {
      corpo.Soma(valor, kProdutos);
      corpo.Soma(valor, kServicos);
    };
    const std::string tipo = itens.FieldByName("TIPO").AsString();
    const std::string descricao = JoinLines(itens.FieldByName("DESCRICAO").AsString());
    if (tipo == "P") {
      const int linha = linhaDeProduto(TipoLinha::Item);
      carrega();
      ImprimeMapa(doc, kItemPelgar, linha);
      const std::vector<std::string> fatias = Fatias(JoinLines(StripSpecialChars(itens.FieldByName("DESCRICAO")
                                                                                     .AsString())),
                                                     kLarguraDescricao, kFatiasDescricao);
      for (std::size_t i = 0; i < fatias.size(); ++i)
        doc.Imp(i == 0 ? linha : linhaDeProduto(TipoLinha::Continuacao), kColunaDescricao, fatias[i]);
      corpo.Soma(valor, kSomaProdutos);
    } else if (tipo == "S") {
      carrega();
      if (Length(descricao) <= static_cast<std::size_t>(kLarguraServico)) {
        doc.Imp(linhaDeServico(), kColunaServico, descricao);
      } else {
        const std::string limpa = StripSpecialChars(descricao);
        doc.Imp(linhaDeServico(), kColunaServico, Copy(limpa, 1, kLarguraServico));
        for (const auto& [inicio, largura] : {std::pair{kLarguraServico + 1, kLarguraServico},
                                              std::pair{2 * kLarguraServico + 1, 200}}) {
          avancaServico();
          const std::string peca = Copy(limpa, inicio, largura);
          if (!peca.empty()) doc.Imp(linhaDeServico(), kColunaServico, peca);
        }
      }
      corpo.Soma(valor, kSomaServicos);
    } else {
      carrega();
    }
    if (!itens.FieldByName("OBSERVACAO").IsNull()) {
      const std::string observacao = StripSpecialChars(itens.FieldByName("OBSERVACAO").AsString());
      for (const std::string& peca : {Copy(observacao, 1, 55), Copy(observacao, 56, 100)})
        if (!peca.empty())
          doc.ImpF(linhaDeProduto(TipoLinha::Continuacao), kColunaDescricao, peca, FonteImpressao::Comprimir17);
    }
    if (tipo != "P") avancaServico();  // a service line taken, or left empty by an item of another kind
    if ((corpo.LugaresNaFolha(kProdutos) >= kLinhasPorFolha && contadas > kLinhasPorFolha) || caixaCheia())
      corpo.QuebraAgora();
  }
  corpo.Fim();
}

void imprimeImpostos(DocumentoNotaAvulsa& doc) {
  TQuery& impostos = doc.AbreConsulta(kImpostos, Sql("impostos_nota_opraxe"), "SEQUENCIAL_NOTA");
  if (!impostos.Eof()) ImprimeMapa(doc, kRetencao, kDeslocamento);
  ImprimeLinhas(doc, impostos, kImposto, kLinhaRodape + 1 + kDeslocamento);
}

struct Opraxe {};

void seleciona(DocumentoNotaAvulsa& doc, const Opraxe&) { SelecionaNotasIrma(doc, "cabecalho_nota_avulsa_opraxe"); }

void imprime(DocumentoNotaAvulsa& doc, const Opraxe&) {
  doc.AbreItens(Sql("itens_nota_avulsa_opraxe"));
  ImprimeMapa(doc, kCabecalho, kDeslocamento);
  ImprimeParcelas(doc, ParcelasPelgar(kDeslocamento));
  Corpo corpo(doc, kQuebra);
  corpo.Inicia();
  imprimeItens(doc, corpo);
  ImprimeFatias(doc, StripSpecialChars(JoinLines(doc.S("OBSERVACOES_CORPO"))), kObservacaoCorpo,
                kLinhaObservacaoCorpo + kDeslocamento);
  ImprimeMapa(doc, kFecho, kDeslocamento);
  imprimeImpostos(doc);
}

constexpr engine::Layout<DocumentoNotaAvulsa, Opraxe> kOpraxe{
    .run = ComGeometria(kRunPelgarIrmas, kGeometriaPelgar),
    .seleciona = seleciona,
    .imprime = imprime,
};

}  // namespace

void ImpressaoNotaAvulsaOpraxe(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, nullptr);
  Executa(doc, kOpraxe);
}

std::vector<engine::MapaDoLayout> standalone::MapasOpraxe() {
  return {{"opraxe: cabecalho", kCabecalho},
          {"opraxe: cabecalho de continuacao", kCabecalhoContinuacao},
          {"opraxe: fecho", kFecho},
          {"opraxe: folha deixada", kFolhaDeixada},
          {"opraxe: retencao", kRetencao},
          {"opraxe: imposto", kImposto, Linhas::DaBase}};
}

}  // namespace vorna
