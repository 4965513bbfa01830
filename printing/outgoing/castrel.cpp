// Castrel outgoing invoice: a pre-numbered form of 66 lines by 166 columns, 14 items a sheet over as many sheets as
// the items need. Castrel's company 6 prints on its own form of the same design (15 items a sheet, IPI columns, due
// dates), and so does Dorvik (13 items a sheet, the lower blocks further down, behind the set-up dialog): one layout
// with three sets of data.
#include <array>
#include <iterator>
#include <limits>
#include <optional>
#include <span>

#include "platform/port/abort.h"
#include "platform/text/text.h"
#include "printing/common/folhas_castrel.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/engine.h"
#include "printing/engine/formas.h"
#include "printing/engine/leitura.h"
#include "printing/engine/linhas.h"
#include "printing/engine/sql.h"
#include "printing/outgoing/blocos_fiscais.h"
#include "printing/outgoing/brenvale_grupo.h"  // EmpresaDaGrade
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_folhas.h"
#include "printing/outgoing/nota_saida.h"
#include "printing/outgoing/regras.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

constexpr const char* kLacre = "NUMERO DO LACRE..........:  .";

bool imprimeMarca(Documento& nota) {
  const std::string especie = nota.S("ESPECIE"), categoria = nota.S("CATEGORIA_PEDIDO_NOTA");
  return especie != "NS" && especie != "NA" && categoria != "99" && categoria != "150";
}

bool lacreSemNumero(TQuery& itens) { return itens.FieldByName("DESCRICAO").AsString() == kLacre; }

// ---- the two forms: each field at its place on Castrel's form (first) and on company 6's (second) ---------------

using CampoForma = CampoFormas<3>;
enum Forma : std::size_t { kFormaCastrel, kFormaEmpresa6, kFormaDorvik };

constexpr CampoForma kTopo[] = {
    {{.dado = Lit("XX")}, {{{4, 106}, {4, 108}, {8, 102}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido}, {{{4, 144}, {4, 144}, {4, 144}}}},
};
// The first sheet only; company 6's form has no fiscal-seal line.
constexpr CampoForma kSelo[] = {
    {{.dado = Cab("SELO_FISCAL"), .prefixo = "ESTA NF ACOMPANHA SELO FISCAL N. ",
      .condicao = SeIgual(Consulta("Q_Parametros", "UTILIZA_SELO_FISCAL"), "1")},
     {{{17, 10}, {}, {22, 10}}}},
};

// The item rows, at the current line. Company 6 has no weight column and prints the IPI.
constexpr CampoForma kProduto[] = {
    {{.dado = Item("CODIGO_PRODUTO"), .mascara = kMascaraProduto, .largura = 7, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 2}, {0, 6}, {0, 2}}}},
    {{.dado = Item("DESCRICAO"), .largura = 40, .ajuste = Ajuste::Corta}, {{{0, 12}, {0, 22}, {0, 12}}}},
    {{.dado = Item("PESO_LIQUIDO"), .mascara = kMascaraPesoProduto, .largura = 7, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 58}, {}, {0, 72}}}},
    {{.dado = Item("CODIGO_CLASSIFICACAO"), .largura = 4, .ajuste = Ajuste::Corta}, {{{0, 70}, {0, 63}, {0, 83}}}},
    {{.dado = Item("CODIGO_SITUACAO_TRIBUTARIA")}, {{{0, 75}, {0, 67}, {0, 88}}}},
    {{.dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta}, {{{0, 81}, {0, 75}, {0, 94}}}},
    {{.dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = 7, .ajuste = Ajuste::PadLeftSpaces,
      .condicao = SeNaoZero()},
     {{{0, 87}, {0, 82}, {0, 99}}}},
    {{.dado = Item("VALOR_UNITARIO"), .mascara = kMascaraValor, .largura = 10, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 100}, {0, 97}, {0, 119}}}},
    {{.dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 120}, {0, 112}, {0, 145}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = kMascaraAliquotaItem}, {{{0, 136}, {}, {0, 156}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = "#0"}, {{{}, {0, 135}, {}}}},
    {{.dado = Item("ALIQUOTA_IPI"), .mascara = "#0"}, {{{}, {0, 142}, {}}}},
    {{.dado = Item("VALOR_IPI"), .mascara = kMascaraValor}, {{{}, {0, 150}, {}}}},
};
constexpr CampoForma kTexto[] = {
    {{.dado = Item("DESCRICAO"), .largura = 40, .ajuste = Ajuste::Corta}, {{{0, 12}, {0, 22}, {0, 12}}}},
    {{.dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10, .ajuste = Ajuste::PadLeftSpaces,
      .condicao = SeMaiorQueZero()},
     {{{0, 120}, {0, 112}, {0, 145}}}},
};


// The foot of every sheet, before the number the family's sheets share. Dorvik's total reads "Total: " on the last
// sheet only.
constexpr CampoForma kRodape[] = {
    {{.dado = Cab("NOME_CLIENTE"), .largura = 60, .ajuste = Ajuste::Corta, .prefixo = "Cliente: "},
     {{{61, 30}, {61, 31}, {}}}},
    {{.dado = Cab("NOME_CLIENTE"), .largura = 50, .ajuste = Ajuste::Corta, .prefixo = "Cliente: "},
     {{{}, {}, {63, 63}}}},
    {{.dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Valor Total: "},
     {{{61, 95}, {61, 96}, {}}}},
    {{.dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Valor Total: ",
      .condicao = ForaDaUltimaFolha()},
     {{{}, {}, {63, 115}}}},
    {{.dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Total: ", .condicao = NaUltimaFolha()},
     {{{}, {}, {63, 115}}}},
    {{.dado = Cab("FILIAL_LOCAL_ENTREGA"), .largura = 70, .ajuste = Ajuste::Corta, .filtro = Filtro::StripSpecialChars,
      .prefixo = "Local de Entrega: ", .condicao = SeNaoNulo()},
     {{{62, 30}, {62, 31}, {64, 30}}}},
};

constexpr const char* kAutorizacao = comum::kAutorizacaoFolhas;

// Totals, carrier, volumes and order of the last sheet, below the authorisation text and the observations.
constexpr CampoForma kAntesDoFecho[] = {
    {{.dado = Lit(kAutorizacao), .condicao = ComVariasFolhas()}, {{{36, 88}, {}, {39, 88}}}},
    {{.dado = Cab("OBSERVACOES"), .condicao = SeNaoNulo()}, {{{38, 40}, {38, 40}, {38, 40}}}},
};
constexpr std::array<LugaresFecho, 3> kLugaresFecho{{
    {.baseIcms = {39, 12}, .icms = {39, 44}, .baseSubstituicao = {39, 80}, .icmsSubstituicao = {39, 110},
     .produtos = {39, 138}, .frete = {41, 12}, .seguro = {41, 44}, .despesas = {41, 80}, .ipi = {41, 110},
     .total = {41, 138}, .transportadora = {44, 2}, .tipoFrete = {44, 99}, .placa = {44, 102}, .cgc = {44, 128},
     .endereco = {46, 2}, .cidade = {46, 82}, .uf = {46, 120}, .inscricao = {46, 128}, .volumes = {48, 12},
     .especie = {48, 20}, .marca = {48, 50}, .pesoBruto = {48, 116}, .pesoLiquido = {48, 142}, .pedido = {49, 30},
     .fontePlaca = FonteImpressao::Comprimir12, .condicaoMarca = Se(imprimeMarca)},
    {.baseIcms = {39, 12}, .icms = {39, 44}, .baseSubstituicao = {39, 80}, .icmsSubstituicao = {39, 110},
     .produtos = {39, 138}, .frete = {41, 12}, .seguro = {41, 44}, .despesas = {41, 80}, .ipi = {41, 110},
     .total = {41, 138}, .transportadora = {44, 4}, .tipoFrete = {44, 100}, .placa = {44, 104}, .cgc = {44, 128},
     .endereco = {46, 4}, .cidade = {46, 84}, .uf = {46, 122}, .inscricao = {46, 128}, .volumes = {48, 12},
     .especie = {48, 22}, .marca = {48, 52}, .pesoBruto = {48, 118}, .pesoLiquido = {48, 144}, .pedido = {50, 30},
     .fontePlaca = FonteImpressao::Comprimir12, .condicaoMarca = Se(imprimeMarca)},
    {.baseIcms = {42, 12}, .icms = {42, 44}, .baseSubstituicao = {42, 80}, .icmsSubstituicao = {42, 110},
     .produtos = {42, 138}, .frete = {44, 12}, .seguro = {44, 44}, .despesas = {44, 80}, .ipi = {44, 110},
     .total = {44, 138}, .transportadora = {47, 2}, .tipoFrete = {47, 99}, .placa = {47, 102}, .cgc = {47, 128},
     .endereco = {49, 2}, .cidade = {49, 82}, .uf = {49, 120}, .inscricao = {49, 128}, .volumes = {51, 12},
     .especie = {51, 20}, .marca = {51, 50}, .pesoBruto = {51, 116}, .pesoLiquido = {51, 142}, .pedido = {52, 30},
     .fontePlaca = FonteImpressao::Comprimir12, .condicaoMarca = Se(imprimeMarca)},
}};

// A continuation sheet voids the foot's boxes (company 6 prints no authorisation text there) and says it goes on.
constexpr CampoForma kAutorizacaoContinua[] = {{{.dado = Lit(kAutorizacao)}, {{{36, 12}, {}, {39, 12}}}}};

constexpr auto cabecalhoDa(Forma f) {
  return Junta(NaForma(kTopo, f), Cliente(comum::kClientesFolhas[f], kFormatoNota));
}
constexpr auto rodapeDa(Forma f) { return Junta(NaForma(kRodape, f), NaForma(comum::kNumeroRodapeFolhas, f)); }
constexpr auto continuacaoDa(Forma f) {  // the fill, then the sheet's foot
  return Junta(Junta(NaForma(kAutorizacaoContinua, f), comum::ContinuacaoFolhas(static_cast<comum::FormaFolhas>(f))),
               rodapeDa(f));
}
constexpr auto fechoDa(Forma f) { return Junta(NaForma(kAntesDoFecho, f), Fecho(kLugaresFecho[f], kFormatoNota)); }

// The maps of one form.
struct Mapas {
  decltype(cabecalhoDa(kFormaCastrel)) cabecalho;
  MapaForma<std::size(kSelo)> selo;
  MapaForma<std::size(kProduto)> produto;
  MapaForma<std::size(kTexto)> texto;
  decltype(rodapeDa(kFormaCastrel)) rodape;
  decltype(continuacaoDa(kFormaCastrel)) rodapeContinuacao;
  decltype(fechoDa(kFormaCastrel)) fecho;
};
constexpr Mapas mapas(Forma forma) {
  return {cabecalhoDa(forma), NaForma(kSelo, forma), NaForma(kProduto, forma), NaForma(kTexto, forma),
          rodapeDa(forma), continuacaoDa(forma), fechoDa(forma)};
}
constexpr Mapas kMapas = mapas(kFormaCastrel);
constexpr Mapas kMapas6 = mapas(kFormaEmpresa6);
constexpr Mapas kMapasDorvik = mapas(kFormaDorvik);

constexpr FatiaTexto kObservacao[] = {{1, 143, 2}, {144, 143, 2}, {287, 143, 2}};
constexpr FatiaTexto kObservacao6[] = {{1, 150, 3}, {151, 145, 3}, {296, 150, 6}};
constexpr FatiaTexto kObservacaoDorvik[] = {{1, 143, 3}, {144, 143, 3}, {287, 143, 3}};

// ---- the blocks below the items, as data -------------------------------------------------------------------------

enum class Observacoes : std::uint8_t {
  DaJanelaComBaseDiferente,  // the window's lines, only when the products' total differs from the ICMS base
  DaJanela,                  // the window's lines whatever the totals
  PropriasDoGrupoIcms,       // the form's own statement over the items' ICMS groups
};

// The form's own statements below the items, each a .sql file of the family by name.
struct SqlInferior {
  const char* notaCorpo;    // the order's body note
  const char* contrato;     // a foreign invoice: the contract number
  const char* notaPedido;   // a foreign invoice: the order's note
  const char* cotacao;      // a foreign invoice: the exchange rate
  comum::LinhaVencimentos vencimentos{};  // the receivables' due dates; line 0: not printed
};

// What each form prints below the items, as data; its hook is imprimeInferior<its record>.
struct Inferior {
  const char* tag;  // the tag of the NCM and price-list statements the forms share with the other invoices
  SqlInferior sql;
  Observacoes observacoes;
  int linhaObservacao;
  int linhaNotaCorpo;
  std::span<const FatiaTexto> fatias;
  Mapa fecho;
  // domestic: the ICMS lines' title (at the line the foreign block starts), then its lines
  int colunaTituloResumo;
  ColunasResumo resumo;
  int linhaPauta;      // the price list starts one line lower when the ICMS lines end on this line
  int ultimaPauta;     // its last line on a single sheet (one less with several sheets), and the line after it all
  bool novoCadastroNs;  // especie "NS" of category 99: the firm's new registration lines instead of the price list
  // foreign
  int linhaExterior;
  int linhasNotaPedido;
  int linhaCambio;
  int linhaFinalExterior;
  // last sheet
  int linhaFolhas;     // "Folha m / m": at this line; 0: at the current line
  int colunaFolhas;
  int linhaPares;      // the NCM pairs from this line; 0: from the line after the current one
  std::array<int, 4> colunasNcm;
};

constexpr Inferior kInferior{
    .tag = "/*PRG#6197*/",
    .sql = {.notaCorpo = "observacao_corpo_pedido", .contrato = "numero_contrato_nota",
            .notaPedido = "observacao_pedido", .cotacao = "cotacao_pedido"},
    .observacoes = Observacoes::DaJanelaComBaseDiferente, .linhaObservacao = 34, .linhaNotaCorpo = 36,
    .fatias = kObservacao, .fecho = kMapas.fecho, .colunaTituloResumo = 2, .resumo = {51, 2, 11, 24, 22, 49, 66},
    .linhaPauta = 52, .ultimaPauta = 56, .novoCadastroNs = false, .linhaExterior = 50, .linhasNotaPedido = 3,
    .linhaCambio = 53, .linhaFinalExterior = 58, .linhaFolhas = 0, .colunaFolhas = 2, .linhaPares = 0,
    .colunasNcm = {2, 18, 34, 50}};

constexpr Inferior kInferior6{
    .tag = "/*PRG#6811*/",
    .sql = {.notaCorpo = "observacao_corpo_pedido_empresa6", .contrato = "numero_contrato_nota_empresa6",
            .notaPedido = "observacao_pedido_empresa6", .cotacao = "cotacao_pedido_empresa6",
            .vencimentos = {.tag = "/*PRG#6811*/", .linha = 56, .coluna = 5, .listaComVariasDatas = true}},
    .observacoes = Observacoes::PropriasDoGrupoIcms, .linhaObservacao = 36, .linhaNotaCorpo = 37,
    .fatias = kObservacao6, .fecho = kMapas6.fecho, .colunaTituloResumo = 3, .resumo = {52, 2, 11, 24, 22, 49, 66},
    .linhaPauta = 52, .ultimaPauta = 56, .novoCadastroNs = false, .linhaExterior = 51, .linhasNotaPedido = 2,
    .linhaCambio = 53, .linhaFinalExterior = 56, .linhaFolhas = 0, .colunaFolhas = 45, .linhaPares = 0,
    .colunasNcm = {3, 18, 34, 50}};

constexpr Inferior kInferiorDorvik{
    .tag = "/*PRG#6721*/",
    .sql = {.notaCorpo = "observacao_corpo_pedido_dorvik", .contrato = "numero_contrato_nota_dorvik",
            .notaPedido = "observacao_pedido_dorvik", .cotacao = "cotacao_pedido_dorvik"},
    .observacoes = Observacoes::DaJanela, .linhaObservacao = 37, .linhaNotaCorpo = 39,
    .fatias = kObservacaoDorvik, .fecho = kMapasDorvik.fecho, .colunaTituloResumo = 2,
    .resumo = {54, 2, 11, 24, 22, 49, 66}, .linhaPauta = 55, .ultimaPauta = 60, .novoCadastroNs = true,
    .linhaExterior = 53, .linhasNotaPedido = 7, .linhaCambio = 55, .linhaFinalExterior = 60, .linhaFolhas = 52,
    .colunaFolhas = 2, .linhaPares = 60, .colunasNcm = {2, 18, 34, 50}};

constexpr Quebra folhas(int n, int linhaInicial, Mapa rodapeContinuacao, Mapa cabecalho) {
  return Transporta(kPorItensComFolhas, {.areas = {{{.linhaInicial = linhaInicial,
                                                     .limite = n,
                                                     .aTransportar = comum::kATransportarFolhas,
                                                     .deTransporte = comum::kDeTransporteFolhas}}},
                                         .rodapeFolha = rodapeContinuacao,
                                         .cabecalhoFolha = cabecalho});
}

constexpr Geometria kGeometria{.linhas = 66, .colunas = 166, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20};
constexpr Geometria kGeometriaGerenciador{.linhas = 66, .colunas = 166, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20, .usaGerenciadorImpr = true};

// ---- hooks -------------------------------------------------------------------------------------------------------

// "NCM: " and every NCM code of the invoice, on the line after the items.
void imprimeLinhaNcm(DocumentoNotaFaturada& nota, TQuery& ncm) {
  std::string texto = "NCM: ";
  bool primeiro = true;
  for (ncm.First(); !ncm.Eof(); ncm.Next(), primeiro = false)
    texto += (primeiro ? "" : " / ") + ncm.FieldByName("Classificacao_Fiscal").AsString();
  nota.Imp(++nota.Trabalho().Linha, 2, texto);
}

TQuery& abreObservacoes(DocumentoNotaFaturada& nota, const Inferior& f) {
  if (f.observacoes != Observacoes::PropriasDoGrupoIcms) return AbreObservacoes(nota);
  const bool pedido = nota.Consulta("Q_VerificaMarchant").FieldByName("QUANTIDADE").AsFloat() > 0 ||
                      nota.Consulta("Q_VerificaDistribuicao").FieldByName("QUANTIDADE").AsFloat() > 0;
  TQuery& obs = nota.Consulta("Q_Observacao");
  const char* instrucao = pedido ? "observacoes_grupo_icms_pedido" : "observacoes_grupo_icms_nota";
  Carrega(nota, obs, {.instrucao = instrucao, .parametros = kPelaNota});
  return obs;
}

void imprimeObservacoes(DocumentoNotaFaturada& nota, const Inferior& f) {
  Trabalho& t = nota.Trabalho();
  t.Linha = f.linhaObservacao;
  TQuery& obs = abreObservacoes(nota, f);
  const bool imprime = f.observacoes != Observacoes::DaJanelaComBaseDiferente ||
                       nota.N("TOTAL_PRODUTOS") != nota.N("BASE_ICMS");
  if (imprime)
    for (obs.First(); !obs.Eof(); obs.Next()) ImprimeFatias(nota, obs.FieldByName("OBSERVACAO").AsString(), f.fatias);
  // The order's body note is optional: a statement the database refuses (a table or column the installation lacks)
  // leaves it out, with a warning, and the invoice goes on. A failure of the run (the connection, a lock, the time)
  // fails the document: an invoice must not leave without data a sound run prints.
  try {
    auto q = Abre(nota, {.instrucao = f.sql.notaCorpo, .parametros = kPelaNota});
    if (!q->IsEmpty()) {
      t.Linha = f.linhaNotaCorpo;
      for (; !q->Eof(); q->Next()) ImprimeFatias(nota, q->FieldByName("OBSERVACAO").AsString(), f.fatias);
    }
  } catch (const EDatabaseError& e) {
    if (!isStatementRefusal(e)) throw;
    dialogsOf(nota.RD()).messageBox(std::string("a observação do corpo do pedido ficou fora da nota: o banco de dados "
                                                "recusou a sua leitura (") + e.what() + ")",
                                    MessageIcon::Warning);
  }
}

// The price list with the base and tax of what the list price adds to the item, after the ICMS lines, down to the
// last line of the block.
void imprimePauta(DocumentoNotaFaturada& nota, const Inferior& f) {
  const Trabalho& t = nota.Trabalho();
  const int inicio = t.Linha == f.linhaPauta ? f.linhaPauta + 1 : f.linhaPauta;
  const int ultima = t.VariasFolhas() ? f.ultimaPauta - 1 : f.ultimaPauta;
  ImprimePautaFiscal(nota, {.tag = f.tag, .linhaInicial = inicio, .ultimaLinha = ultima, .linhaRetorno = ultima,
                            .colunaProduto = 16, .colunaPreco = 28, .maxEntradas = std::numeric_limits<int>::max(),
                            .valor = ValorPauta::BaseEIcms, .colunaTitulo = 2, .colunaIcms = 35});
}

void imprimeExterior(DocumentoNotaFaturada& nota, const Inferior& f) {
  Trabalho& t = nota.Trabalho();
  t.Linha = f.linhaExterior;
  ImprimeBlocoExterior(nota, {.contrato = f.sql.contrato, .lugarContrato = {f.linhaExterior - 1, 60},
                              .nota = f.sql.notaPedido, .lugarNota = {f.linhaExterior, 2}, .largura = 73,
                              .linhas = f.linhasNotaPedido, .cotacao = f.sql.cotacao,
                              .lugarCotacao = {f.linhaCambio, 2}});
  t.Linha = f.linhaFinalExterior;
}

bool novoCadastro(DocumentoNotaFaturada& nota) {
  return nota.S("ESPECIE") == "NS" && nota.S("CATEGORIA_PEDIDO_NOTA") == "99";
}

void imprimeInferior(DocumentoNotaFaturada& nota, const Inferior& f) {
  Trabalho& t = nota.Trabalho();
  // One NCM statement for the line after the items and the pairs at the foot.
  const auto ncm = AbreClassificacoes(nota, f.tag);
  imprimeLinhaNcm(nota, *ncm);
  imprimeObservacoes(nota, f);
  AbreParametrosEFrete(nota);
  ImprimeMapa(nota, f.fecho);
  if (!nota.S("UF_CLIENTE").empty()) {
    if (nota.Consulta("Q_Parametros").FieldByName("PERCENTUAL_BASE").AsFloat() == 0) {
      nota.Imp(f.linhaExterior, f.colunaTituloResumo,
               "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
      t.Linha = ImprimeResumoIcms(nota, f.resumo);
    }
    if (f.novoCadastroNs && novoCadastro(nota)) {
      for (const std::string& linha : NovoCadastroDorvik()) nota.Imp(++t.Linha, 2, linha);
    } else {
      imprimePauta(nota, f);
    }
    t.Linha = f.ultimaPauta;
    if (f.sql.vencimentos.linha != 0) comum::ImprimeVencimentos(nota, f.sql.vencimentos);
  } else {
    imprimeExterior(nota, f);
  }
  if (t.VariasFolhas())
    nota.Imp(f.linhaFolhas > 0 ? f.linhaFolhas : t.Linha, f.colunaFolhas,
             TextoModelo(nota, "Folha {TotalFolhas:00} / {TotalFolhas:00}"));
  t.Linha = f.linhaPares > 0 ? f.linhaPares : t.Linha + 1;
  comum::ImprimeClassificacoes(nota, *ncm, t.Linha, f.colunasNcm);
}

template <const Inferior& f>
void aposItens(DocumentoNotaFolhas& nota) {
  imprimeInferior(nota, f);
}

// ---- the layouts -------------------------------------------------------------------------------------------------

constexpr LayoutNotaFolhas kCastrel = NotaPreNumerada(
    RunFolhas(kGeometria),
    {.sql = {.porta = "porta_impressora_tipo_faturamento", .serie = "controle_numeracao_serie",
             .marca = "marca_nota_impressa_serie"},
     .quebra = folhas(14, 19, kMapas.rodapeContinuacao, kMapas.cabecalho),
     .cabecalho = kMapas.cabecalho,
     .primeiraFolha = kMapas.selo,
     .itens = {.produto = kMapas.produto, .texto = kMapas.texto, .colunaTextoCorpo = 2},
     .aposItens = aposItens<kInferior>,
     .rodape = kMapas.rodape});

constexpr LayoutNotaFolhas kCastrel6 = NotaPreNumerada(
    RunFolhas(kGeometriaGerenciador, Portao::AntesDaSelecao),
    {.sql = {.serie = "controle_numeracao_serie_empresa6", .marca = "marca_nota_impressa_serie_empresa6"},
     .quebra = folhas(15, 19, kMapas6.rodapeContinuacao, kMapas6.cabecalho),
     .cabecalho = kMapas6.cabecalho,
     .itens = {.produto = kMapas6.produto, .texto = kMapas6.texto, .colunaTextoCorpo = 3, .pula = lacreSemNumero},
     .aposItens = aposItens<kInferior6>,
     .rodape = kMapas6.rodape});

constexpr LayoutNotaFolhas kDorvik = NotaPreNumerada(
    RunFolhas(kGeometriaGerenciador, Portao::Nenhum, true),
    {.sql = {.porta = "porta_impressora_tipo_faturamento_dorvik", .serie = "controle_numeracao_serie_dorvik",
             .marca = "marca_nota_impressa_serie_dorvik"},
     .quebra = folhas(13, 24, kMapasDorvik.rodapeContinuacao, kMapasDorvik.cabecalho),
     .cabecalho = kMapasDorvik.cabecalho,
     .primeiraFolha = kMapasDorvik.selo,
     .itens = {.produto = kMapasDorvik.produto, .texto = kMapasDorvik.texto, .colunaTextoCorpo = 3},
     .aposItens = aposItens<kInferiorDorvik>,
     .rodape = kMapasDorvik.rodape});

// Company 6 prints the whole selection on its own form; the host then gets the silent end.
constexpr Desvio<TF_Nota_Faturada**> kEmpresas[] = {{6, ImpressaoNotaSaidaCastrelQuimica}};

// What a form registers: the family's maps and the totals block of its last sheet.
RegistroLayout registro(const LayoutNotaFolhas& layout, const Inferior& f,
                        const NomesFolhas& nomes = {}, const char* fecho = "fecho") {
  RegistroLayout r = RegistroDaNotaFolhas(layout, nomes);
  r.mapas.push_back({fecho, f.fecho});
  return r;
}

}  // namespace

// Company 6's form has no export of its own: its maps go with Castrel's, under their own names.
engine::RegistroLayout outgoing::RegistroCastrel() {
  RegistroLayout r = registro(kCastrel, kInferior);
  const RegistroLayout seis = RegistroCastrelEmpresa6();
  r.mapas.insert(r.mapas.end(), seis.mapas.begin(), seis.mapas.end());
  return r;
}

engine::RegistroLayout outgoing::RegistroCastrelEmpresa6() {
  constexpr NomesFolhas kNomes6{.cabecalho = "empresa 6 cabecalho", .primeiraFolha = "empresa 6 primeira folha",
                                .produto = "empresa 6 produto", .texto = "empresa 6 texto",
                                .corpo = "empresa 6 corpo", .aTransportar = "empresa 6 a transportar",
                                .deTransporte = "empresa 6 de transporte", .continuacao = "empresa 6 continuacao",
                                .ultimaFolha = "empresa 6 ultima folha", .rodape = "empresa 6 rodape"};
  return registro(kCastrel6, kInferior6, kNomes6, "empresa 6 fecho");
}

engine::RegistroLayout outgoing::RegistroDorvik() {
  return registro(kDorvik, kInferiorDorvik);
}

void ImpressaoNotaSaidaCastrelQuimica(TF_Nota_Faturada** form) { ExecutaNoDocumento(kCastrel6, form); }

void ImpressaoNotaSaidaCastrel(TF_Nota_Faturada** form) {
  static constexpr auto kCastrelComEmpresas = ComDesvio(
      kCastrel, DesvioPorEmpresa<TF_Nota_Faturada**>{
                    .empresa = [](TF_Nota_Faturada** f) { return EmpresaDaGrade(f, false).codigo; },
                    .despacho = {.rotas = kEmpresas}});
  ExecutaNoDocumento(kCastrelComEmpresas, form);
}

void ImpressaoNotaSaidaDorvik(TF_Nota_Faturada** form) { ExecutaNoDocumento(kDorvik, form); }

}  // namespace vorna
