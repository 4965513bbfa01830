// Wexlin's standalone-invoice form: 88 lines by 166 columns at 8 lines and 12 characters per inch, always to the
// preview, the stored numbers, the host's print confirmation before anything is read and no set-up dialog; the
// component's Tag goes back to 0 just before the run's Fechar.
//
// Goods (items "P") from line 26 and services (items "S") from line 42, each list ending with the invoice's discount
// rows and each area with its own running total carried from sheet to sheet ("A TRANSPORTAR" / "DE TRANSPORTE") by
// the two-list loop (printing/engine/duas_listas.h): twelve goods lines a sheet, the services thirteen lines a pass
// (the last may take a second description line). A goods discount takes its line but no place, and prints only on an
// invoice without services; a services discount prints one line below the services' line. A sheet the invoice
// leaves gets asterisks in the boxes only the last one fills and the number's plain digits in the stub; the next
// one the header again (the operation cut shorter, the state registration read again). The instalments fill a
// grid of six after the payment condition. Below the carrier box the ICMS-group texts (or the additional
// observations) and the tax-observation texts of the invoice's operations; an error of the latter is passed over.
#include <string>

#include "platform/report/rdprint.h"
#include "platform/text/text.h"
#include "printing/engine/duas_listas.h"
#include "printing/engine/leitura.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/nota_avulsa.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;

// Trabalho::marcas
constexpr int kComServicos = 0;           // the invoice has services
constexpr int kObservacaoNosServicos = 1;  // the body observation goes in the services' area (no goods)

constexpr const char* kMascaraUnitario = "###,##0.0000";
constexpr const char* kMascaraPercentual = "##0.00%";

// The operation's code as stored, the tax number by position, the state registration as the database formats it
// (read again on every sheet), the freight whatever its type, the weights to the gram.
constexpr FormatoNota kFormato{.cfop = Cab("CODIGO_NATUREZA_OPERACAO"),
                               .documento = PorRegra(DocumentoDestinatarioPorPosicao),
                               .inscricao = PorRegra(InscricaoFormatada),
                               .frete = {.dado = Cab("FRETE"), .mascara = kMascaraValor},
                               .mascaraValor = kMascaraValor,
                               .mascaraPeso = "###.000"};

// ---- the header, on every sheet --------------------------------------------------------------------------------

constexpr Campo topo(int larguraNatureza) {
  return {.linha = 11, .coluna = 1, .dado = PorRegra(NaturezaComCodigo), .largura = larguraNatureza,
          .ajuste = Ajuste::Corta};
}
constexpr Campo kNumero[] = {{3, 86, Numero(), kMascaraNumeroNota}, {4, 63, Lit("XX")}};
constexpr Campo kNatureza[] = {topo(30)};
constexpr Campo kNaturezaContinuacao[] = {topo(25)};
constexpr LugaresCliente kCliente{.cfop = {11, 33}, .nome = {14, 2}, .documento = {14, 63}, .emissao = {14, 86},
    .endereco = {16, 2}, .bairro = {16, 49}, .cep = {16, 73}, .saida = {16, 86}, .cidade = {18, 2},
    .fone = {18, 45}, .uf = {18, 59}, .inscricao = {18, 63}};
constexpr auto kCabecalho = Junta(Junta(kNumero, kNatureza), Cliente(kCliente, kFormato));
constexpr auto kCabecalhoContinuacao = Junta(Junta(kNumero, kNaturezaContinuacao), Cliente(kCliente, kFormato));

// ---- the payment condition and six instalments, two lines of three ------------------------------------------------

constexpr Campo kCondicao[] = {{.linha = 21, .coluna = 1, .dado = Cab("DESCRICAO_PAGAMENTO"), .prefixo = "Condicao.:"}};
constexpr comum::LugarParcela kLugaresParcela[] = {{21, false, 0},  {22, false, 0},  {21, false, 23},
                                                   {22, false, 23}, {21, false, 46}, {22, false, 46}};
constexpr Campo kParcela[] = {
    {.coluna = 28, .dado = Consulta(kParcelas, "DATA_VENCIMENTO"), .desloca = true},
    {.coluna = 36, .dado = Consulta(kParcelas, "VALOR"), .mascara = kMascaraValor, .largura = 13,
     .ajuste = Ajuste::PadLeftSpaces, .desloca = true},
};

// ---- goods and services ----------------------------------------------------------------------------------------

constexpr Campo kProduto[] = {
    {.coluna = 1, .dado = Item("CODIGO_PRODUTO"), .mascara = "######", .largura = 6, .ajuste = Ajuste::PadLeftSpaces,
     .condicao = SeNaoNulo()},
    {0, 57, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 62, Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, Ajuste::Corta},
    {0, 65, Item("QUANTIDADE"), kMascaraQuantidade, 7, Ajuste::PadLeftSpaces},
    {0, 74, Item("VALOR_UNITARIO"), kMascaraUnitario, 10, Ajuste::PadLeftSpaces},
    {0, 84, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {0, 95, Item("ICMS"), "#0", 2, Ajuste::PadLeftSpaces},
};
constexpr Campo kDescontoProduto[] = {
    {.coluna = 8, .dado = Item("DESCRICAO"), .filtro = Filtro::JoinLines | Filtro::RemoveAccents},
    {0, 74, Item("VALOR_UNITARIO"), kMascaraPercentual, 10, Ajuste::PadLeftSpaces},
    {0, 84, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
};
constexpr Campo kServico[] = {
    {0, 50, Consulta(kServicos, "QUANTIDADE"), kMascaraQuantidade, 7, Ajuste::PadLeftSpaces},
    {0, 65, Consulta(kServicos, "VALOR_UNITARIO"), kMascaraUnitario, 10, Ajuste::PadLeftSpaces},
    {0, 74, Consulta(kServicos, "VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
};
constexpr Campo kDescontoServico[] = {
    {.coluna = 8, .dado = Consulta(kServicos, "DESCRICAO"), .largura = 36, .ajuste = Ajuste::Corta,
     .filtro = Filtro::JoinLines | Filtro::RemoveAccents},
    {0, 65, Consulta(kServicos, "VALOR_UNITARIO"), kMascaraPercentual, 10, Ajuste::PadLeftSpaces},
    {0, 74, Consulta(kServicos, "VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
};

void observacaoNosServicos(Documento& doc, Corpo& corpo);

constexpr Filtro kDescricao = Filtro::StripSpecialChars | Filtro::JoinLines | Filtro::RemoveAccents;
constexpr DuasListas kListas{.produto = kProduto,
                             .colunaDescricao = 8,
                             .larguraDescricao = 45,
                             .fatiasDescricao = 5,
                             .limiteProdutos = 12,
                             .servicosComUltimoProduto = 12,
                             .servicos = kServicos,
                             .servico = kServico,
                             .colunaServico = 5,
                             .larguraServico = 45,
                             .passes = 13,
                             .colunaTipo = "TIPO",
                             .descontoProduto = kDescontoProduto,
                             .descontoServico = kDescontoServico,
                             .fatiasNaContagem = 4,
                             .filtroProduto = kDescricao,
                             .filtroServico = kDescricao,
                             .segundaLinhaNoUltimoLugar = true,
                             .aposServicos = observacaoNosServicos};

// ---- the last sheet's boxes, and their asterisks on every sheet before it ----------------------------------------

constexpr Campo kProdutos = {.dado = Consulta(kSomaProdutos, "valor_total_produto"), .mascara = kMascaraValor};
constexpr Propria<LugaresFecho> kProdutosDaSoma[] = {{&LugaresFecho::produtos, kProdutos}};
constexpr LugaresFecho kLugaresFecho{.baseIcms = {58, 8}, .icms = {58, 24}, .baseSubstituicao = {58, 50},
    .icmsSubstituicao = {58, 70}, .produtos = {58, 82}, .frete = {60, 8}, .seguro = {60, 24}, .despesas = {60, 50},
    .ipi = {60, 70}, .total = {60, 82}, .transportadora = {63, 4}, .tipoFrete = {63, 56}, .placa = {63, 60},
    .cgc = {63, 75}, .endereco = {65, 4}, .cidade = {65, 48}, .uf = {65, 70}, .inscricao = {65, 75},
    .volumes = {67, 10}, .especie = {67, 20}, .pesoBruto = {67, 72}, .pesoLiquido = {67, 85},
    .proprias = kProdutosDaSoma};
constexpr auto kFecho = Fecho(kLugaresFecho, kFormato);

constexpr Campo kIss[] = {
    {48, 84, Consulta(kValorIss, "Valor_ISS"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {53, 84, Consulta(kSomaServicos, "valor_total_servico"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
};

using namespace asteriscos;
using F = LugaresFecho;
constexpr Asterisco<F> kAsteriscos[] = {
    {&F::baseIcms, k6}, {&F::icms, k6}, {&F::baseSubstituicao, k6}, {&F::icmsSubstituicao, k6}, {&F::produtos, k6},
    {&F::frete, k6}, {&F::seguro, k6}, {&F::despesas, k6}, {&F::ipi, k6}, {&F::total, k6},
    {&F::transportadora, k16}, {&F::tipoFrete, "*"}, {&F::placa, k8}, {&F::cgc, k8},
    {&F::endereco, k16}, {&F::cidade, k16}, {&F::uf, k2}, {&F::inscricao, k9},
    {&F::volumes, k3}, {&F::especie, k5}, {&F::pesoBruto, k7}, {&F::pesoLiquido, k7},
};
constexpr Campo kIssAnulado[] = {
    {.linha = 48, .coluna = 86, .dado = Lit(k6), .condicao = SeMarca(kComServicos)},
    {.linha = 53, .coluna = 86, .dado = Lit(k6), .condicao = SeMarca(kComServicos)},
};
constexpr Campo kNumeroDaFolha[] = {{84, 87, PorRegra(NumeroUltimosSeis)}};
constexpr auto kFolhaDeixada =
    Junta(Junta(ComoMapa(kIssAnulado), Anulado(kLugaresFecho, kAsteriscos)), ComoMapa(kNumeroDaFolha));

constexpr Campo kCanhoto[] = {{84, 87, Numero(), kMascaraNumeroNota}};

// ---- the carry labels: each area's own total, each brought-forward label a place of its area ---------------------

constexpr auto kATransportarServicos = RotuloTransporte(
    {.rotulo = {0, 28}, .texto = "A TRANSPORTAR....    ", .mascara = kMascaraTransporte, .soma = ValorTrabalho::Soma2});
constexpr auto kDeTransporteProdutos =
    RotuloTransporte({.rotulo = {0, 2}, .texto = "DE TRANSPORTE ..... ", .mascara = kMascaraValor});
constexpr auto kDeTransporteServicos = RotuloTransporte(
    {.rotulo = {0, 2}, .texto = "DE TRANSPORTE ..... ", .mascara = kMascaraValor, .soma = ValorTrabalho::Soma2});

constexpr Quebra kQuebra = Transporta(kDuasListas, {.areas = {{{.linhaInicial = 25,
                                                                  .aTransportar = kATransportar,
                                                                  .deTransporte = kDeTransporteProdutos},
                                                                 {.linhaInicial = 41,
                                                                  .aTransportar = kATransportarServicos,
                                                                  .deTransporte = kDeTransporteServicos}}},
                                                       .rodapeFolha = kFolhaDeixada,
                                                       .cabecalhoFolha = kCabecalhoContinuacao});

// ---- the texts -------------------------------------------------------------------------------------------------

constexpr int kLinhaObservacao = 70;
constexpr int kColunaTexto = 7;

// The body observation in its area, from the area's line moved on by 4 for a text of more than 90 characters (by 1
// otherwise): 90 characters a line, four lines at most.
void observacaoDoCorpo(Documento& doc, Corpo& corpo, int area) {
  const std::string texto = JoinLines(doc.S("OBSERVACOES_CORPO"));
  for (int i = Length(texto) > 90 ? 4 : 1; i > 0; --i) corpo.Linha(TipoLinha::SemLugar, area);
  int linha = corpo.LinhaDaArea(area) + 1;
  for (const std::string& fatia : Fatias(texto, 90, 4)) doc.Imp(linha++, kColunaTexto, fatia);
}

// An invoice without goods prints its body observation in the services' area on every sheet.
void observacaoNosServicos(Documento& doc, Corpo& corpo) {
  if (doc.Trabalho().marca(kObservacaoNosServicos)) observacaoDoCorpo(doc, corpo, 1);
}

// The ICMS-group texts joined with "/", or the additional observations when there are none: whole up to 48
// characters, else 45 a line at 12 cpi (the fourth slice 42), 177 at most. Gives the line after the last one printed,
// or the first when nothing printed.
int imprimeObservacao(DocumentoNotaAvulsa& doc) {
  std::string texto;
  doc.LeConsulta("GrupoIcms", Sql("observacao_grupo_icms_nota"), "p_sequencial_nota_saida", [&](TQuery& q) {
    bool primeiro = true;
    for (q.First(); !q.Eof(); q.Next(), primeiro = false)
      texto += (primeiro ? "" : "/") + JoinLines(q.FieldByName("observacao").AsString());
  });
  if (texto.empty() && !doc.Nulo("OBSERVACOES_ADICIONAIS")) texto = JoinLines(doc.S("OBSERVACOES_ADICIONAIS"));
  if (texto.empty()) return kLinhaObservacao;
  const long n = static_cast<long>(Length(texto));
  if (n <= 48) {
    doc.Imp(kLinhaObservacao, kColunaTexto, texto);
    return kLinhaObservacao + 1;
  }
  constexpr struct {
    long inicio, comprimento;
  } kFatias[] = {{1, 45}, {46, 45}, {91, 45}, {136, 42}};
  int linha = kLinhaObservacao;
  for (const auto& f : kFatias) {
    if (n < f.inicio) break;
    doc.ImpF(linha++, kColunaTexto, Copy(texto, f.inicio, f.comprimento), FonteImpressao::Comprimir12);
  }
  return linha;
}

// Each tax-observation text in lines of 46 characters (the fifth 25), 209 at most. The one error the form passes
// over, when the database refuses the statement itself: the invoice then goes on without these texts.
void imprimeObservacoesImposto(DocumentoNotaAvulsa& doc, int linha) {
  try {
    auto q = Abre(doc, {.instrucao = "observacao_imposto_nota", .parametros = kPelaNota});
    constexpr struct {
      long inicio, comprimento;
    } kFatias[] = {{1, 46}, {47, 46}, {93, 46}, {139, 46}, {185, 25}};
    for (q->First(); !q->Eof(); q->Next()) {
      const std::string texto = JoinLines(q->FieldByName("observacao").AsString());
      for (const auto& f : kFatias) {
        const std::string fatia = Copy(texto, f.inicio, f.comprimento);
        if (!fatia.empty()) doc.Imp(linha++, kColunaTexto, fatia);
      }
    }
  } catch (const EDatabaseError& e) {
    // Only the statement's own refusal; a failure of the run fails the document.
    if (!isStatementRefusal(e)) throw;
    dialogsOf(doc.RD()).messageBox(std::string("as observações de imposto ficaram fora da nota: o banco de dados "
                                               "recusou a sua leitura (") + e.what() + ")",
                                   MessageIcon::Warning);
  } catch (const EReportError&) {
  }
}

// ---- the run -----------------------------------------------------------------------------------------------------

struct Wexlin;
void imprime(DocumentoNotaAvulsa& doc, const Wexlin&);

// The invoice query with the entity's name alone, without the exit time, the issuing company and the substitution
// columns, with the payment condition's and the billing type's descriptions; the goods as the items query; the
// post-print block without the company's sequence.
struct Wexlin {
  NotaAvulsa nota{.notas = "cabecalho_nota_avulsa_jorvel",
                  .itens = "produtos_nota_avulsa_wexlin",
                  .atualiza = "atualiza_nota_avulsa_titulos",
                  .acrescimo = &kPagamentoECobranca};
  Quebra quebra = kQuebra;
  void (*blocos)(DocumentoNotaAvulsa&, const Wexlin&) = imprime;
};

void imprimeParcelas(DocumentoNotaAvulsa& doc) {
  doc.LeParcelas([&](TQuery& parcelas) {
    if (parcelas.IsEmpty()) return;
    ImprimeMapa(doc, kCondicao);
    comum::ImprimeParcelas(doc, parcelas, kLugaresParcela, kParcela, kParcela);
  }, kParcelas, "titulos_nota_avulsa_numero");
}

// The services' ISS and total boxes, each amount from a query of its own freed once printed.
void imprimeIss(DocumentoNotaAvulsa& doc) {
  doc.LeConsulta(kValorIss, Sql("valor_iss_nota"), "SEQUENCIAL_NOTA_SAIDA", [&](TQuery&) {
    doc.LeConsulta(kSomaServicos, Sql("soma_servicos"), "Sequencial", [&](TQuery&) { ImprimeMapa(doc, kIss); });
  });
}

void imprime(DocumentoNotaAvulsa& doc, const Wexlin& f) {
  TQuery& servicos = doc.AbreConsulta(kServicos, Sql("servicos_nota_avulsa_wexlin"), "SEQ_NOTA");
  const bool comServicos = !servicos.IsEmpty();
  const bool comProdutos = !doc.Itens().IsEmpty();
  doc.Trabalho().defineMarca(kComServicos, comServicos);
  doc.Trabalho().defineMarca(kObservacaoNosServicos, !comProdutos && comServicos);
  ImprimeMapa(doc, kCabecalho);
  imprimeParcelas(doc);
  Corpo corpo(doc, f.quebra);
  corpo.Inicia();
  ImprimeDuasListas(doc, corpo, kListas);
  if (comProdutos) observacaoDoCorpo(doc, corpo, 0);
  if (comServicos) imprimeIss(doc);
  doc.LeConsulta(kSomaProdutos, Sql("soma_produtos"), "Sequencial", [&](TQuery&) { ImprimeMapa(doc, kFecho); });
  imprimeObservacoesImposto(doc, imprimeObservacao(doc));
  ImprimeMapa(doc, kCanhoto);
}

constexpr Geometria kGeometria{.linhas = 88, .colunas = 166, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi12,
                               .gerenciadorDoHost = true, .preview = true};
constexpr Parametro kParametros[] = {
    {"nota", Numero()},
    {"sequencial_nota_saida", Cab("SEQUENCIAL_NOTA_SAIDA")},
};
constexpr engine::Run kRunWexlin = [] {
  engine::Run run = kRunNotaAvulsa;
  run.portao = Portao::AntesDaSelecao;
  run.relatorio.setup = false;
  run.escrita.bloco.parametros = kParametros;
  run.zeraTagAoFechar = true;
  return run;
}();
constexpr LayoutNotaAvulsa<Wexlin> kWexlin = NotaAvulsaComRun(kRunWexlin, kGeometria, Wexlin{});

}  // namespace

void ImpressaoNotaAvulsaWexlin(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, kWexlin.familia.nota.tag);
  Executa(doc, kWexlin);
}

engine::RegistroLayout standalone::RegistroWexlin() {
  return RegistroDaAvulsa(kWexlin, {{"cabecalho", kCabecalho},
                                    {"condicao", kCondicao},
                                    {"parcela", kParcela, Linhas::DaBase},
                                    {"produto", kProduto, Linhas::DaBase},
                                    {"desconto produto", kDescontoProduto, Linhas::DaBase},
                                    {"servico", kServico, Linhas::DaBase},
                                    {"desconto servico", kDescontoServico, Linhas::DaBase},
                                    {"iss", kIss},
                                    {"fecho", kFecho},
                                    {"canhoto", kCanhoto}});
}

}  // namespace vorna
