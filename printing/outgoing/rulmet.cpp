// Rulmet's outgoing invoices: the Jorvel family's run on the window's general component with its own lines,
// columns and pitch, items with or without the IPI columns, a promotional-discount block, observations in slices,
// the ICMS-substitution totals, a tax summary that separates the product's ICMS from the freight's, the notice of
// the companies whose line of business retains the tax, and the window's write-back of the invoicing skeleton.
#include <array>

#include "platform/text/text.h"
#include "printing/engine/atalhos.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/engine.h"
#include "printing/engine/formas.h"
#include "printing/engine/leitura.h"
#include "printing/engine/sql.h"
#include "printing/outgoing/jorvel_familia.h"
#include "printing/outgoing/layouts.h"
#include "shell/database_helpers.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

constexpr int kMarcaSoap = 1;  // the invoice's company is in the "SOAP" line of business
constexpr int kColunaTexto = 10;
constexpr const char* kMascaraAliquota = "##0.00";
constexpr const char* kMascaraFreteResumo = "##,##0.00";

// ---- rules -------------------------------------------------------------------------------------------------------

double ParametroRulmet(Documento& nota, const char* coluna) {
  return nota.Consulta("Q_Parametros").FieldByName(coluna).AsFloat();
}
bool ImprimeTipoNota(Documento& nota) {
  const double tipo = ParametroRulmet(nota, "IMPRIME_TIPO_NOTA");
  return tipo == 1 || tipo == 3;
}

// The stored state registration of a legal person; "ISENTO" for any other.
std::optional<std::string> InscricaoOuIsento(Documento& nota, const char*) {
  return nota.S("TIPO_PESSOA") == "J" ? nota.S("INSCRICAO_ESTADUAL_CLIENTE") : std::string("ISENTO");
}

std::string Valor(double v) { return FormatFloat(kMascaraValor, v); }

// An invoice with ICMS substitution prints no own ICMS, unless its company retains the tax itself.
bool SubstituicaoSemIcmsProprio(Documento& nota) {
  return nota.N("BASE_ICMS_SUBSTITUICAO") > 0 && !nota.Trabalho().marca(kMarcaSoap);
}
std::optional<std::string> BaseIcms(Documento& nota, const char*) {
  return SubstituicaoSemIcmsProprio(nota) ? "0,00" : Valor(nota.N("BASE_ICMS"));
}
std::optional<std::string> ImpostoIcms(Documento& nota, const char*) {
  if (SubstituicaoSemIcmsProprio(nota) || nota.N("DESTACA_ICMS") != 1) return std::string("0,00");
  return Valor(nota.N("IMPOSTO_ICMS"));
}
// The freight box: the invoice's freight for a tripe category, else "0,00".
std::optional<std::string> FreteSerosa(Documento& nota, const char*) {
  return nota.N("CATEGORIA_SEROSA") == 1 ? Valor(nota.N("FRETE")) : "0,00";
}
std::optional<std::string> Especie(Documento& nota, const char*) {
  const std::string especie = nota.S("ESPECIE_VOLUMES");
  return TrimSpaces(especie).empty() ? std::string("DIVERSOS") : especie;
}
// The net weight of the items, the invoice's own when the items have none.
std::optional<std::string> PesoLiquido(Documento& nota, const char*) {
  const double itens = nota.Consulta("Q_PesoNota").FieldByName("PESO_LIQUIDO").AsFloat();
  return FormatFloat(kMascaraPesoVolumes, itens > 0 ? itens : nota.N("PESO_LIQUIDO"));
}
double Desconto(Documento& nota) { return nota.N("DESCONTO_PROMOCIONAL"); }
std::optional<std::string> RotuloDesconto(Documento& nota, const char*) {
  return "DESCONTO (" + FormatFloat(kMascaraAliquota, Desconto(nota)) + "%) :";
}
std::optional<std::string> ValorDesconto(Documento& nota, const char*) {
  return Valor(nota.Itens().FieldByName("TOTAL_PRODUTOS").AsFloat() * Desconto(nota) / 100);
}

// ---- the form ----------------------------------------------------------------------------------------------------

// The header's operation code as stored, the client's tax number in its pieces, the registration or "ISENTO".
// The freight box by the tripe category, the volumes' weights in their own mask, the volumes as they are.
constexpr FormatoNota kFormatoRulmet{.cfop = Cab("CODIGO_NATUREZA_OPERACAO"),
                                     .documento = PorRegra(CpfCnpjCliente),
                                     .inscricao = PorRegra(InscricaoOuIsento),
                                     .frete = {.dado = PorRegra(FreteSerosa)},
                                     .mascaraValor = kMascaraValor,
                                     .mascaraPeso = kMascaraPesoVolumes,
                                     .volumes = {}};
constexpr Campo kTopo[] = {
    {.linha = 8, .coluna = 105, .dado = Lit("XX"), .condicao = Se(ImprimeTipoNota)},
    {.linha = 7, .coluna = 148, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};
constexpr LugaresCliente kCliente{.natureza = {14, 5}, .cfop = {14, 48}, .nome = {17, 5}, .documento = {17, 115},
    .emissao = {17, 150}, .endereco = {19, 5}, .bairro = {19, 85}, .cep = {19, 128}, .saida = {19, 150},
    .cidade = {21, 5}, .fone = {21, 70}, .uf = {21, 98}, .inscricao = {21, 120}, .fonteNatureza = FonteImpressao::Comprimir17};
constexpr Campo kSeloENcm[] = {LinhaSeloFiscal(24, 9, kImp), {26, 65, Lit("NCM")}};
constexpr auto kCabecalho = Junta(Junta(ComoMapa(kTopo), Cliente(kCliente, kFormatoRulmet)), ComoMapa(kSeloENcm));

// The item row with the IPI columns (first places) and without them (second places).
enum FormaItem { kComIpi = 0, kSemIpi = 1 };
constexpr CampoFormas<2> kItem[] = {
    {Alinhado(0, Item("CODIGO_PRODUTO"), kMascaraProduto, 7), {{{0, 5}, {0, 5}}}},
    {{.dado = Item("DESCRICAO"), .largura = 40, .ajuste = Ajuste::Corta}, {{{0, 15}, {0, 15}}}},
    {Alinhado(0, Item("CODIGO_NCM"), nullptr, 8), {{{0, 60}, {0, 60}}}},
    {Alinhado(0, Item("PESO_LIQUIDO"), "#,###,###.000", 12), {{{0, 70}, {0, 77}}}},
    {{.dado = Item("CODIGO_SITUACAO_TRIBUTARIA")}, {{{0, 86}, {0, 92}}}},
    {{.dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta}, {{{0, 92}, {0, 97}}}},
    {Alinhado(0, Item("QUANTIDADE"), kMascaraQuantidade, 7), {{{0, 95}, {0, 105}}}},
    {Alinhado(0, Item("VALOR_UNITARIO"), kMascaraValor, 10), {{{0, 103}, {0, 121}}}},
    {Alinhado(0, Item("TOTAL_ITEM"), kMascaraValor, 10), {{{0, 127}, {0, 147}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = kMascaraAliquota}, {{{0, 142}, {0, 159}}}},
    {{.dado = Item("ALIQUOTA_IPI"), .mascara = kMascaraAliquota}, {{{0, 148}, {}}}},
    {{.dado = Item("VALOR_IPI"), .mascara = kMascaraAliquota, .largura = 8, .ajuste = Ajuste::AlignRight},
     {{{0, 154}, {}}}},
};
constexpr auto kItemComIpi = NaForma(kItem, kComIpi);
constexpr auto kItemSemIpi = NaForma(kItem, kSemIpi);

// The promotional discount, four lines from its start line.
constexpr LinhasPorItens kLinhaDesconto{35, 36, 37};
constexpr Campo kDesconto[] = {
    {0, 121, Lit("SUBTOTAL.........: ")},
    {.coluna = 147, .dado = Item("TOTAL_PRODUTOS"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {1, 121, PorRegra(RotuloDesconto)},
    {.linha = 1, .coluna = 147, .dado = PorRegra(ValorDesconto), .largura = 10, .ajuste = Ajuste::PadLeftSpaces},
    {2, 147, Lit("................. ")},
    {3, 121, Lit("VALOR TOTAL......: ")},
    {.linha = 3, .coluna = 147, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
};
constexpr LinhasPorItens kLinhaObservacoes{39, 39, 41};

constexpr Condicao kSeComIpi = SeIgual(Consulta("Q_Parametros", "IMPRIME_IPI_NOTA"), "1");
constexpr Condicao kSeSemIpi = SeDiferente(Consulta("Q_Parametros", "IMPRIME_IPI_NOTA"), "1");
// The ICMS by the substitution rules; the substitution's tax and the IPI a few columns further right on a form
// without the IPI columns; the species and the net weight by their rules.
using LF = LugaresFecho;
constexpr Propria<LF> kProprias[] = {
    {&LF::baseIcms, {.dado = PorRegra(BaseIcms)}},
    {&LF::icms, {.dado = PorRegra(ImpostoIcms)}},
    {&LF::icmsSubstituicao, ValorSe(Cab("IMPOSTO_ICMS_SUBSTITUICAO"), kSeComIpi)},
    {&LF::icmsSubstituicao, ValorSe(Cab("IMPOSTO_ICMS_SUBSTITUICAO"), kSeSemIpi), {45, 120}},
    {&LF::ipi, ValorSe(Cab("VALOR_TOTAL_IPI"), kSeComIpi)},
    {&LF::ipi, ValorSe(Cab("VALOR_TOTAL_IPI"), kSeSemIpi), {47, 120}},
    {&LF::especie, {.dado = PorRegra(Especie)}},
    {&LF::pesoLiquido, {.dado = PorRegra(PesoLiquido)}},
};
constexpr LugaresFecho kLugaresFecho{.baseIcms = {45, 26}, .icms = {45, 60}, .baseSubstituicao = {45, 85},
    .icmsSubstituicao = {45, 116}, .produtos = {45, 148}, .frete = {47, 26}, .seguro = {47, 60},
    .despesas = {47, 85}, .ipi = {47, 116}, .total = {47, 148}, .transportadora = {50, 9}, .tipoFrete = {50, 94},
    .placa = {50, 103}, .cgc = {50, 138}, .endereco = {52, 9}, .cidade = {52, 79}, .uf = {52, 124},
    .inscricao = {52, 138}, .volumes = {54, 20}, .especie = {54, 34}, .pesoBruto = {54, 130},
    .pesoLiquido = {54, 152}, .substituicao = true, .fontePlaca = FonteImpressao::Comprimir12, .proprias = kProprias};
constexpr Campo kObservacoes[] = {{.linha = 43, .coluna = 45, .dado = Cab("OBSERVACOES"), .condicao = SeNaoNulo()}};
constexpr auto kFecho = Junta(ComoMapa(kObservacoes), Fecho(kLugaresFecho, kFormatoRulmet));

// The tax summary of a form without a freight service, from line 57: a row per operation code, its base and tax
// net of the freight (kResumoSemFrete) or as stored, then the freight's own line.
constexpr Campo kTituloResumo[] = {{57, kColunaTexto, Lit(comum::kTituloTabelaIcms)}};
constexpr Campo kCodigoResumo{.coluna = 10, .dado = Consulta("Q_Resumo", "CODIGO_NATUREZA_OPERACAO"), .largura = 7,
                              .ajuste = Ajuste::AlignRight};
constexpr Campo kObservacaoResumo{.coluna = 32, .dado = Consulta("Q_Resumo", "OBSERVACAO"), .largura = 22,
                                  .ajuste = Ajuste::AlignLeft};
constexpr Campo kAliquotaResumo{.coluna = 74, .dado = Consulta("Q_Resumo", "ALIQUOTA"), .mascara = kMascaraAliquota};
constexpr Campo R12(int coluna, Dado dado, const char* mascara) {
  return {.coluna = coluna, .dado = dado, .mascara = mascara, .largura = 12, .ajuste = Ajuste::AlignRight};
}
constexpr Campo kResumo[] = {
    kCodigoResumo,
    R12(19, Consulta("Q_Resumo", "BASE_CALCULO"), kMascaraValorCurto),
    kObservacaoResumo,
    R12(57, Consulta("Q_Resumo", "IMPOSTO_DEBITADO"), kMascaraValorCurto),
    kAliquotaResumo,
};
constexpr Campo kResumoSemFrete[] = {
    kCodigoResumo, R12(19, PorRegra(BaseSemFrete), nullptr), kObservacaoResumo,
    R12(57, PorRegra(ImpostoSemFrete), nullptr), kAliquotaResumo,
};
constexpr Campo kLinhaFrete[] = {
    {0, kColunaTexto, Lit("Base Cálculo FRETE:")},
    {.coluna = 30, .dado = Cab("FRETE"), .mascara = kMascaraFreteResumo, .largura = 9, .ajuste = Ajuste::AlignRight},
    {0, 42, Lit("Valor ICMS Frete:")},
    {.coluna = 58, .dado = PorRegra(IcmsFrete, kMascaraFreteResumo), .largura = 9, .ajuste = Ajuste::AlignRight},
    {0, 67, Lit(" Aliq:")},
    {.coluna = 74, .dado = Consulta("Q_Frete", "ALIQUOTA_ICMS"), .mascara = kMascaraAliquota},
};

// The lines below the tax block, each on the next line.
constexpr Campo kRetencao[] = {
    {0, kColunaTexto, Lit("O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS")},
    {1, kColunaTexto, Lit("COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278")},
    {2, kColunaTexto, Lit("DO RICMS.")},
};
constexpr Campo kCanhotoEPedido[] = {
    {0, kColunaTexto, Lit(comum::kCanhotoRulmet)},
    {.linha = 1, .coluna = kColunaTexto, .dado = Cab("NUMERO_PEDIDO"), .prefixo = "Pedido No. - "},
    {.linha = 1, .coluna = 33, .dado = Cab("SEQUENCIAL_REGIAO_VENDA"), .prefixo = " - "},
    {.linha = 1, .coluna = 38, .dado = Cab("DATA_PEDIDO"), .prefixo = " - "},
};
constexpr Campo kCanhoto[] = {
    {.linha = 69, .coluna = 115, .dado = Cab("NUMERO_PEDIDO"), .prefixo = "Pedido No. - ",
     .condicao = SeIgual(Cab("CODIGO_EMPRESA"), "60")},
    {.linha = 68, .coluna = 107, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};

// ---- hooks -------------------------------------------------------------------------------------------------------

// The discount block, then the body observation and the observation lines in slices, from the start line.
void CorpoRulmet(DocumentoNotaFaturada& nota, int itens) {
  Trabalho& t = nota.Trabalho();
  if (Desconto(nota) > 0) ImprimeMapa(nota, kDesconto, LinhaPorItens(kLinhaDesconto, itens));
  t.Linha = LinhaPorItens(kLinhaObservacoes, itens);
  if (!nota.Nulo("OBSERVACOES_CORPO")) ImprimeObservacao(nota, nota.S("OBSERVACOES_CORPO"), 150, 9);
  TQuery& obs = nota.Consulta("Q_Observacao");
  for (obs.First(); !obs.Eof(); obs.Next()) ImprimeObservacao(nota, obs.FieldByName("OBSERVACAO").AsString(), 139, 9);
}

void ReabreRulmet(DocumentoNotaFaturada& nota) {
  constexpr Parametro kEmpresa[] = {{"codigo_empresa", Cab("CODIGO_EMPRESA")},
                                    {"sequencial_nota_saida", Cab("SEQUENCIAL_NOTA_SAIDA")}};
  Reabre(nota, "Q_PesquisaEmpresa", kEmpresa);
  // Not printed: the window keeps the last invoice's totals and freight in it.
  Reabre(nota, "Q_Nota_Farinha", kPelaNota);
  nota.Trabalho().defineMarca(kMarcaSoap, comum::RetemIcmsProprio(nota.N("CODIGO_EMPRESA")));
}

// The tax block from line 57 by the company's PERCENTUAL_BASE; gives the last line it printed (the last observation
// line when it prints nothing).
int BlocoFiscal(DocumentoNotaFaturada& nota) {
  int linha = nota.Trabalho().Linha - 1;
  const double percentual = ParametroRulmet(nota, "PERCENTUAL_BASE");
  const bool imprimeFrete = ParametroRulmet(nota, "IMPRIME_FRETE_NOTA") == 1;
  const bool serosa = nota.N("CATEGORIA_SEROSA") == 1;
  if (percentual == 0) {
    ImprimeMapa(nota, kTituloResumo);
    const bool comFrete = imprimeFrete || serosa;
    // A tripe category whose ICMS is not computed on the freight keeps its stored base and tax.
    const bool semFrete = comFrete && !(serosa && nota.N("CALCULA_ICMS_SOBRE_FRETE") == 0);
    linha = 57 + ImprimeLinhas(nota, AbreResumo(nota), semFrete ? Mapa(kResumoSemFrete) : Mapa(kResumo), 58);
    if (comFrete) ImprimeMapa(nota, kLinhaFrete, ++linha);
  } else if (percentual > 0 && imprimeFrete) {
    linha = 57;
    nota.Imp(linha, kColunaTexto, kTituloConvenio);
    nota.Imp(++linha, kColunaTexto, *LinhaConvenio(nota, "valor"));
    TQuery& empresa = nota.Consulta("Q_PesquisaEmpresa");
    // Within its own state the company owes no retained ICMS on the service.
    if (empresa.FieldByName("UF_EMPRESA").AsString() != empresa.FieldByName("UF_NOTA").AsString()) {
      nota.Imp(++linha, kColunaTexto, *LinhaConvenio(nota, "base"));
      nota.Imp(++linha, kColunaTexto, *LinhaConvenio(nota, "icms"));
    }
    nota.Imp(++linha, kColunaTexto,
             nota.Consulta("Q_Nota_Fiscal").FieldByName("TIPO_FRETE").AsString() != "F"
                 ? comum::kResponsavelIcms
                 : " ");
  }
  return linha;
}

// Company 6's ICMS base, when the invoice debits ICMS.
void BaseIcmsEmpresa6(DocumentoNotaFaturada& nota, int& linha) {
  if (const auto resumo = comum::ResumoIcmsEmpresa6(nota.N("SEQUENCIAL_NOTA_SAIDA")))
    nota.Imp(++linha, kColunaTexto, *resumo);
}

void RodapeRulmet(DocumentoNotaFaturada& nota) {
  int linha = BlocoFiscal(nota);
  BaseIcmsEmpresa6(nota, linha);
  if (nota.Trabalho().marca(kMarcaSoap)) {
    ImprimeMapa(nota, kRetencao, linha + 1);
    linha += 3;
  }
  ImprimeMapa(nota, kCanhotoEPedido, linha + 1);
}

constexpr EscritaRetorno kEscritaRulmet{.bloco = kEscritaNotaC.bloco, .emPreview = true, .documentoImpresso = true};

// The window's general component keeps its own lines, columns and pitch (72 x 170 at 20 characters per inch).
constexpr Run RunRulmet() {
  Run run = ComGeometria(kRunJorvel, {.linhas = 72, .colunas = 170, .tamanhoPadrao = TamanhoFonte::Cpi20});
  run.aplicaGeometria = false;
  run.escrita = kEscritaRulmet;
  return run;
}

constexpr LayoutJorvel kRulmet = LayoutDaFamiliaJorvel(RunRulmet(), {.metodos = {"METODO_C", "METODO_F"},
                                                                     .primeiraLinhaItem = 28,
                                                                     .cabecalho = kCabecalho,
                                                                     .item = kItemComIpi,
                                                                     .itemSemIpi = kItemSemIpi,
                                                                     .corpo = CorpoRulmet,
                                                                     .aposReabrir = ReabreRulmet,
                                                                     .fecho = kFecho,
                                                                     .observacoes = {.noCorpo = true},
                                                                     .aposObservacoes = RodapeRulmet,
                                                                     .canhoto = kCanhoto});

}  // namespace

RegistroLayout outgoing::RegistroRulmet() {
  return RegistroDaJorvel(kRulmet,
                          {{"desconto", kDesconto, Linhas::DaBase},
                           {"titulo do resumo", kTituloResumo},
                           {"resumo", kResumo, Linhas::DaBase},
                           {"resumo sem frete", kResumoSemFrete, Linhas::DaBase},
                           {"linha do frete", kLinhaFrete, Linhas::DaBase},
                           {"retencao", kRetencao, Linhas::DaBase},
                           {"canhoto e pedido", kCanhotoEPedido, Linhas::DaBase}});
}

void ImpressaoNotaSaidaRulmet(TF_Nota_Faturada** form) {
  DocumentoJorvel nota(form, kRulmet.familia.rdprint4);
  Executa(nota, ComMetodoFaturamento(kRulmet));
}

}  // namespace vorna
