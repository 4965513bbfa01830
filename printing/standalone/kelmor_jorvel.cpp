// The self-numbering standalone-invoice forms with carry-forward sheets: Kelmor (66 lines by 166 columns), Jorvel
// (66 by 96, header and boxes at 10 cpi, rows at 12) and JorvelNorte (66 by 166), all at 12 cpi by default. One piece
// of code prints the three; each form's places, fonts, rows per sheet and voided boxes are its data.
//
// The run: the host's print confirmation before anything is read (a refusal leaves the component untouched), the
// geometry without the lines per inch, Abrir without the set-up dialog, per invoice not yet printed the company's
// next number under the sequence lock when controla_formulario is 0 (Jorvel passes over a number whose last six
// digits are 0), the numbering post-print block for every invoice not yet "I". Rows that do not fit a sheet continue
// on the next one: "A TRANSPORTAR" with the carried total, the totals and carrier boxes voided, the number in the
// stub, a new sheet with the header again (state registration and, on the Jorvel forms, the server's time read
// again) and "DE TRANSPORTE" once there is a total to carry. Only the last sheet gets the observation, the real
// boxes and the additional data.
#include "printing/common/outgoing_texts.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/nota_avulsa.h"
#include "printing/standalone/layouts.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;
using outgoing::kMascaraNumeroNota;
using outgoing::kMascaraQuantidade;
using outgoing::kMascaraValor;

constexpr int k10cpi = FonteImpressao::Normal10;
constexpr int k12cpi = FonteImpressao::Comprimir12;

constexpr const char* kMascaraCodigo = "#####";
constexpr const char* kMascaraUnitario = "###,##0.00";
constexpr const char* kMascaraAliquota = "#0";
constexpr const char* kMascaraPesoTotal = "###.000";

struct FormaTransporte;
void imprime(DocumentoNotaAvulsa& doc, const FormaTransporte& f);

struct FormaTransporte {
  NotaAvulsa nota;
  void (*blocos)(DocumentoNotaAvulsa&, const FormaTransporte&) = imprime;
  Mapa cabecalho;          // every sheet
  ItensTransportados itens;
  Quebra quebra;           // its sheet footer: the voided boxes and the stub number
  Fatiado observacao;
  int linhaObservacao;     // or the line after the last row, when the rows reach it
  Mapa fecho;              // totals and carrier boxes
  Fatiado adicionais;
  int linhaAdicionais;
  Mapa canhoto;
};

void imprime(DocumentoNotaAvulsa& doc, const FormaTransporte& f) {
  ImprimeMapa(doc, f.cabecalho);
  Corpo corpo(doc, f.quebra);
  corpo.Inicia();
  ImprimeItensTransportados(doc, corpo, f.itens);
  ImprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_CORPO")), f.observacao, corpo.LinhaAposCorpo(f.linhaObservacao));
  ImprimeMapa(doc, f.fecho);
  ImprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_ADICIONAIS")), f.adicionais, f.linhaAdicionais);
  ImprimeMapa(doc, f.canhoto);
}

void executa(TComponent* owner, TRDprint* printer, const LayoutNotaAvulsa<FormaTransporte>& layout) {
  DocumentoNotaAvulsa doc(owner, printer, layout.familia.nota.tag);
  Executa(doc, layout);
}

// ---- what the three forms share ----------------------------------------------------------------------------------

constexpr Geometria geometria(int colunas) {
  return {.linhas = 66, .colunas = colunas, .lpp = kLppDoComponente, .fonte = 2, .gerenciadorDoHost = true};
}

// The statements of the three forms: the form's invoice query (the entity's name alone; neither the exit time, the
// issuing company nor the substitution amounts; on Kelmor's the address and district are the rural property's
// description and district when it has them), the items without product data, the numbering post-print block.
constexpr NotaAvulsa nota(const char* notas) {
  return {.notas = notas, .itens = "itens_nota_avulsa_kelmor", .atualiza = kSqlAtualizaNumerada};
}
// Jorvel passes over a number whose last six digits are 0.
constexpr engine::Run kRunSaltaSeisZeros = [] {
  engine::Run run = kRunNotaControlada;
  run.numeracao.saltaSeisZeros = true;
  return run;
}();

constexpr Campo kATransportar[] = {{0, 28, Modelo("A TRANSPORTAR....    {Soma:##,###,##0.00}")}};
constexpr Campo kDeTransporte[] = {{0, 10, Modelo("DE TRANSPORTE .....  {Soma:###,###,##0.00}")}};

// N rows on an invoice's first sheet, N - 1 under a brought-forward line; the label waits for a total above 0; a sheet
// left full by the last row is carried all the same.
constexpr Quebra quebra(int linhaAntesDaPrimeira, int linhasPorFolha, Mapa rodapeFolha, Mapa cabecalho) {
  return {.estilo = EstiloQuebra::QuebraTransporte,
          .transporte = {.areas = {{{.linhaInicial = linhaAntesDaPrimeira,
                                     .limite = linhasPorFolha,
                                     .aTransportar = kATransportar,
                                     .deTransporte = kDeTransporte,
                                     .quandoDeTransporte = Quando::AdiadoAteTotal}}},
                         .quebraNoFim = true,
                         .rodapeFolha = rodapeFolha,
                         .cabecalhoFolha = cabecalho}};
}

constexpr const char* k2 = "**";
constexpr const char* k3 = "***";
constexpr const char* k5 = "*****";
constexpr const char* k6 = "******";
constexpr const char* k7 = "*******";
constexpr const char* k8 = "********";
constexpr const char* k9 = "*********";
constexpr const char* k16 = "****************";

engine::RegistroLayout registro(const char* exportacao, const LayoutNotaAvulsa<FormaTransporte>& layout) {
  const FormaTransporte& f = layout.familia;
  return {.exportacao = exportacao,
          .geometria = layout.run.geometria,
          .mapas = {{"cabecalho", f.cabecalho},
                    {"item", f.itens.item, Linhas::DaBase},
                    {"fecho", f.fecho},
                    {"canhoto", f.canhoto},
                    {"folha", f.quebra.transporte.rodapeFolha},
                    {"a transportar", kATransportar, Linhas::DaBase},
                    {"de transporte", kDeTransporte, Linhas::DaBase}}};
}

// ---- Kelmor ------------------------------------------------------------------------------------------------------

constexpr Campo kCabecalhoKelmor[] = {
    {4, 60, Lit("XX")},
    {4, 86, Numero(), kMascaraNumeroNota},
    {9, 2, Cab("DESCRICAO_NATUREZA_OPERACAO"), nullptr, 28, Ajuste::Corta},
    {9, 30, Cab("CODIGO_NATUREZA_OPERACAO")},
    {12, 2, Cab("NOME_CLIENTE")},
    {12, 62, PorRegra(DocumentoDestinatarioPorPosicao)},
    {12, 86, Cab("DATA_EMISSAO")},
    {14, 2, Cab("ENDERECO_CLIENTE")},
    {14, 52, Cab("BAIRRO_CLIENTE")},
    {14, 73, Cab("CEP_CLIENTE")},
    {14, 86, Cab("DATA_SAIDA")},
    {16, 2, Cab("CIDADE_CLIENTE")},
    {16, 37, Cab("FONE_CLIENTE")},
    {16, 56, Cab("UF_CLIENTE")},
    {16, 62, PorRegra(InscricaoFormatada)},
};

constexpr Campo kItemKelmor[] = {
    {.coluna = 1, .dado = Item("CODIGO_PRODUTO"), .mascara = kMascaraCodigo, .largura = 5,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = SeNaoNulo()},
    {0, 50, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 54, Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, Ajuste::Corta},
    {0, 56, Item("QUANTIDADE"), kMascaraQuantidade, 7, Ajuste::PadLeftSpaces},
    {0, 64, Item("PESO"), "#####.0", 6, Ajuste::PadLeftSpaces},
    {0, 72, Item("VALOR_UNITARIO"), kMascaraUnitario, 8, Ajuste::PadLeftSpaces},
    {0, 83, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {0, 94, Item("ICMS"), kMascaraAliquota},
};

constexpr Campo kFechoKelmor[] = {
    {42, 8, Cab("BASE_ICMS"), kMascaraValor},
    {42, 24, Cab("IMPOSTO_ICMS"), kMascaraValor},
    {42, 50, Lit("0,00")},
    {42, 70, Lit("0,00")},
    {42, 82, Cab("TOTAL_PRODUTOS"), kMascaraValor},
    {44, 8, Cab("FRETE"), kMascaraValor},
    {44, 24, Lit("0,00")},
    {44, 50, Cab("DESPESAS_ACESSORIAS"), kMascaraValor},
    {44, 70, Cab("VALOR_TOTAL_IPI"), kMascaraValor},
    {44, 82, Cab("VALOR_TOTAL"), kMascaraValor},
    {47, 4, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {47, 55, Cab("TIPO_FRETE")},
    {47, 59, Cab("PLACA_VEICULO")},
    {47, 75, Cab("CGC_TRANSPORTADORA")},
    {49, 4, Cab("ENDERECO_TRANSPORTADORA")},
    {49, 48, Cab("CIDADE_TRANSPORTADORA")},
    {49, 70, Cab("UF_TRANSPORTADORA")},
    {49, 75, Cab("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 10, Cab("QUANTIDADE_VOLUMES")},
    {51, 20, Cab("ESPECIE_VOLUMES")},
    {51, 67, Cab("PESO_BRUTO"), kMascaraPesoTotal},
    {51, 84, Cab("PESO_LIQUIDO"), kMascaraPesoTotal},
};

constexpr Campo kCanhotoKelmor[] = {{63, 86, Numero(), kMascaraNumeroNota}};

constexpr Campo kFolhaKelmor[] = {
    {42, 8, Lit(k6)},  {42, 24, Lit(k6)}, {42, 50, Lit(k6)}, {42, 70, Lit(k6)},  {42, 82, Lit(k6)},
    {44, 8, Lit(k6)},  {44, 24, Lit(k6)}, {44, 50, Lit(k6)}, {44, 70, Lit(k6)},  {44, 82, Lit(k6)},
    {47, 4, Lit(k16)}, {47, 55, Lit(k2)}, {47, 59, Lit(k8)}, {47, 75, Lit(k8)},
    {49, 4, Lit(k16)}, {49, 48, Lit(k16)}, {49, 70, Lit(k3)}, {49, 75, Lit(k9)},
    {51, 10, Lit(k3)}, {51, 20, Lit(k5)}, {51, 67, Lit(k7)}, {51, 84, Lit(k7)},
    {63, 86, Numero(), kMascaraNumeroNota},
};

const LayoutNotaAvulsa<FormaTransporte> kKelmor =
    NotaAvulsaComRun(kRunNotaControlada, geometria(166), FormaTransporte{
    .nota = nota("cabecalho_nota_avulsa_kelmor"),
    .cabecalho = kCabecalhoKelmor,
    .itens = {.item = kItemKelmor},
    .quebra = quebra(19, 14, kFolhaKelmor, kCabecalhoKelmor),
    .observacao = {7, 90, 4},
    .linhaObservacao = 33,
    .fecho = kFechoKelmor,
    .adicionais = {1, 42, 4},
    .linhaAdicionais = 54,
    .canhoto = kCanhotoKelmor,
});

// ---- Jorvel ------------------------------------------------------------------------------------------------------

// The operation code, "-" and its description, as one text.
std::optional<std::string> NaturezaComCodigo(Documento& doc, const char*) {
  return doc.S("CODIGO_NATUREZA_OPERACAO") + "-" + doc.S("DESCRICAO_NATUREZA_OPERACAO");
}

// The six-digit box is two fields at one place: a number of up to six characters in "000000" at 10 cpi, a longer
// one's last six in the page's pitch.
constexpr Campo numeroCurto(int linha, int coluna) {
  return {.linha = linha, .coluna = coluna, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = k10cpi,
          .condicao = Se(NumeroAteSeisDigitos)};
}
constexpr Campo numeroLongo(int linha, int coluna) {
  return {.linha = linha, .coluna = coluna, .dado = PorRegra(NumeroUltimosSeis),
          .condicao = Se(NumeroDeMaisDeSeisDigitos)};
}

constexpr Campo kCabecalhoJorvel[] = {
    {.linha = 3, .coluna = 60, .dado = Lit("XX"), .fonte = k10cpi},
    numeroCurto(3, 86),
    numeroLongo(3, 86),
    {.linha = 8, .coluna = 2, .dado = PorRegra(NaturezaComCodigo), .largura = 25, .ajuste = Ajuste::Corta,
     .fonte = k10cpi},
    {.linha = 8, .coluna = 30, .dado = Cab("CODIGO_NATUREZA_OPERACAO"), .fonte = k10cpi},
    {.linha = 11, .coluna = 2, .dado = Cab("NOME_CLIENTE"), .fonte = k10cpi},
    {.linha = 11, .coluna = 62, .dado = PorRegra(DocumentoDestinatarioPorPosicao), .fonte = k10cpi},
    {.linha = 11, .coluna = 85, .dado = Cab("DATA_EMISSAO"), .fonte = k10cpi},
    {.linha = 13, .coluna = 2, .dado = Cab("ENDERECO_CLIENTE"), .fonte = k10cpi},
    {.linha = 13, .coluna = 53, .dado = Cab("BAIRRO_CLIENTE"), .fonte = k10cpi},
    {.linha = 13, .coluna = 73, .dado = Cab("CEP_CLIENTE"), .fonte = k10cpi},
    {.linha = 13, .coluna = 85, .dado = Cab("DATA_SAIDA"), .fonte = k10cpi},
    {.linha = 15, .coluna = 2, .dado = Cab("CIDADE_CLIENTE"), .fonte = k10cpi},
    {.linha = 15, .coluna = 38, .dado = Cab("FONE_CLIENTE"), .fonte = k10cpi},
    {.linha = 15, .coluna = 57, .dado = Cab("UF_CLIENTE"), .fonte = k10cpi},
    {.linha = 15, .coluna = 62, .dado = PorRegra(InscricaoFormatada), .fonte = k10cpi},
    {14, 86, PorRegra(HoraServidor)},
};

constexpr Campo kItemJorvel[] = {
    {.coluna = 1, .dado = Item("CODIGO_PRODUTO"), .mascara = kMascaraCodigo, .largura = 5,
     .ajuste = Ajuste::PadLeftSpaces, .fonte = k12cpi, .condicao = SeNaoNulo()},
    {.coluna = 51, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA"), .fonte = k12cpi},
    {.coluna = 55, .dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta, .fonte = k12cpi},
    {.coluna = 57, .dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = 7,
     .ajuste = Ajuste::PadLeftSpaces, .fonte = k12cpi},
    {.coluna = 65, .dado = Item("PESO"), .mascara = "#####.00", .largura = 6, .ajuste = Ajuste::PadLeftSpaces,
     .fonte = k12cpi},
    {.coluna = 72, .dado = Item("VALOR_UNITARIO"), .mascara = kMascaraUnitario, .largura = 8,
     .ajuste = Ajuste::PadLeftSpaces, .fonte = k12cpi},
    {.coluna = 83, .dado = Item("VALOR_TOTAL"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces, .fonte = k12cpi},
    {.coluna = 94, .dado = Item("ICMS"), .mascara = kMascaraAliquota, .fonte = k12cpi},
};

constexpr Campo kFechoJorvel[] = {
    {.linha = 41, .coluna = 8, .dado = Cab("BASE_ICMS"), .mascara = kMascaraValor, .fonte = k10cpi},
    {.linha = 41, .coluna = 24, .dado = Cab("IMPOSTO_ICMS"), .mascara = kMascaraValor, .fonte = k10cpi},
    {.linha = 41, .coluna = 50, .dado = Lit("0,00"), .fonte = k10cpi},
    {.linha = 41, .coluna = 70, .dado = Lit("0,00"), .fonte = k10cpi},
    {.linha = 41, .coluna = 82, .dado = Cab("TOTAL_PRODUTOS"), .mascara = kMascaraValor, .fonte = k10cpi},
    {.linha = 43, .coluna = 8, .dado = Cab("FRETE"), .mascara = kMascaraValor, .fonte = k10cpi},
    {.linha = 43, .coluna = 24, .dado = Lit("0,00"), .fonte = k10cpi},
    {.linha = 43, .coluna = 50, .dado = Cab("DESPESAS_ACESSORIAS"), .mascara = kMascaraValor, .fonte = k10cpi},
    {.linha = 43, .coluna = 70, .dado = Cab("VALOR_TOTAL_IPI"), .mascara = kMascaraValor, .fonte = k10cpi},
    {.linha = 43, .coluna = 82, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .fonte = k10cpi},
    {.linha = 46, .coluna = 2, .dado = Cab("RAZAO_SOCIAL_TRANSPORTADORA"), .fonte = k10cpi},
    {.linha = 46, .coluna = 56, .dado = Cab("TIPO_FRETE"), .fonte = k10cpi},
    {.linha = 46, .coluna = 59, .dado = Cab("PLACA_VEICULO"), .fonte = k10cpi},
    {.linha = 46, .coluna = 75, .dado = Cab("CGC_TRANSPORTADORA"), .fonte = k10cpi},
    {.linha = 48, .coluna = 2, .dado = Cab("ENDERECO_TRANSPORTADORA"), .fonte = k10cpi},
    {.linha = 48, .coluna = 48, .dado = Cab("CIDADE_TRANSPORTADORA"), .largura = 18, .ajuste = Ajuste::Corta,
     .fonte = k10cpi},
    {.linha = 48, .coluna = 71, .dado = Cab("UF_TRANSPORTADORA"), .fonte = k10cpi},
    {.linha = 48, .coluna = 75, .dado = Cab("INSCRICAO_ESTADUAL_TRANSP"), .fonte = k10cpi},
    {.linha = 50, .coluna = 10, .dado = Cab("QUANTIDADE_VOLUMES"), .fonte = k10cpi},
    {.linha = 50, .coluna = 20, .dado = Cab("ESPECIE_VOLUMES"), .fonte = k10cpi},
    {.linha = 50, .coluna = 67, .dado = Cab("PESO_BRUTO"), .mascara = kMascaraPesoTotal, .fonte = k10cpi},
    {.linha = 50, .coluna = 84, .dado = Cab("PESO_LIQUIDO"), .mascara = kMascaraPesoTotal, .fonte = k10cpi},
};

constexpr Campo kCanhotoJorvel[] = {numeroCurto(61, 86), numeroLongo(61, 86)};

constexpr Campo kFolhaJorvel[] = {
    {41, 8, Lit(k6)},  {41, 24, Lit(k6)}, {41, 50, Lit(k6)},  {41, 70, Lit(k6)}, {41, 82, Lit(k6)},
    {43, 8, Lit(k6)},  {43, 24, Lit(k6)}, {43, 50, Lit(k6)},  {43, 70, Lit(k6)}, {43, 82, Lit(k6)},
    {46, 2, Lit(k16)}, {46, 56, Lit(k2)}, {46, 59, Lit(k8)},  {46, 75, Lit(k8)},
    {48, 2, Lit(k16)}, {48, 48, Lit(k16)}, {48, 71, Lit(k3)}, {48, 75, Lit(k9)},
    {50, 10, Lit(k3)}, {50, 20, Lit(k5)}, {50, 67, Lit(k7)},  {50, 84, Lit(k7)},
    numeroCurto(61, 86), numeroLongo(61, 86),
};

const LayoutNotaAvulsa<FormaTransporte> kJorvel =
    NotaAvulsaComRun(kRunSaltaSeisZeros, geometria(96), FormaTransporte{
    .nota = nota("cabecalho_nota_avulsa_jorvel"),
    .cabecalho = kCabecalhoJorvel,
    .itens = {.item = kItemJorvel, .descricao = {7, 40, 5, 0, k12cpi}},
    .quebra = quebra(18, 14, kFolhaJorvel, kCabecalhoJorvel),
    .observacao = {7, 90, 4},
    .linhaObservacao = 34,
    .fecho = kFechoJorvel,
    .adicionais = {1, 42, 4, 0, k12cpi},
    .linhaAdicionais = 53,
    .canhoto = kCanhotoJorvel,
});

// ---- JorvelNorte -------------------------------------------------------------------------------------------------

constexpr Campo kCabecalhoJorvelNorte[] = {
    {2, 61, Lit("XX")},
    {2, 88, Numero(), kMascaraNumeroNota},
    {7, 2, Cab("DESCRICAO_NATUREZA_OPERACAO"), nullptr, 28, Ajuste::Corta},
    {7, 31, Cab("CODIGO_NATUREZA_OPERACAO")},
    {10, 2, Cab("NOME_CLIENTE")},
    {10, 62, PorRegra(DocumentoDestinatarioPorPosicao)},
    {10, 86, Cab("DATA_EMISSAO")},
    {12, 2, Cab("ENDERECO_CLIENTE")},
    {12, 53, Cab("BAIRRO_CLIENTE")},
    {12, 73, Cab("CEP_CLIENTE")},
    {12, 86, Cab("DATA_SAIDA")},
    {14, 2, Cab("CIDADE_CLIENTE")},
    {14, 37, Cab("FONE_CLIENTE")},
    {14, 57, Cab("UF_CLIENTE")},
    {14, 62, PorRegra(InscricaoFormatada)},
    {14, 86, PorRegra(HoraServidor)},
};

constexpr Campo kItemJorvelNorte[] = {
    {.coluna = 1, .dado = Item("CODIGO_PRODUTO"), .mascara = kMascaraCodigo, .largura = 5,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = SeNaoNulo()},
    {0, 51, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 55, Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, Ajuste::Corta},
    {0, 57, Item("QUANTIDADE"), kMascaraQuantidade, 7, Ajuste::PadLeftSpaces},
    {0, 65, Item("PESO"), "#####.00", 6, Ajuste::PadLeftSpaces},
    {0, 72, Item("VALOR_UNITARIO"), kMascaraUnitario, 8, Ajuste::PadLeftSpaces},
    {0, 83, Item("VALOR_TOTAL"), kMascaraValor, 10, Ajuste::PadLeftSpaces},
    {0, 94, Item("ICMS"), kMascaraAliquota},
};

constexpr Campo kFechoJorvelNorte[] = {
    {40, 14, Cab("BASE_ICMS"), kMascaraValor},
    {40, 30, Cab("IMPOSTO_ICMS"), kMascaraValor},
    {40, 55, Lit("0,00")},
    {40, 70, Lit("0,00")},
    {40, 82, Cab("TOTAL_PRODUTOS"), kMascaraValor},
    {42, 14, Cab("FRETE"), kMascaraValor},
    {42, 30, Lit("0,00")},
    {42, 55, Cab("DESPESAS_ACESSORIAS"), kMascaraValor},
    {42, 70, Cab("VALOR_TOTAL_IPI"), kMascaraValor},
    {42, 82, Cab("VALOR_TOTAL"), kMascaraValor},
    {45, 4, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {45, 57, Cab("TIPO_FRETE")},
    {45, 59, Cab("PLACA_VEICULO")},
    {45, 75, Cab("CGC_TRANSPORTADORA")},
    {47, 4, Cab("ENDERECO_TRANSPORTADORA")},
    {47, 48, Cab("CIDADE_TRANSPORTADORA")},
    {47, 70, Cab("UF_TRANSPORTADORA")},
    {47, 75, Cab("INSCRICAO_ESTADUAL_TRANSP")},
    {49, 10, Cab("QUANTIDADE_VOLUMES")},
    {49, 20, Cab("ESPECIE_VOLUMES")},
    {49, 67, Cab("PESO_BRUTO"), kMascaraPesoTotal},
    {49, 84, Cab("PESO_LIQUIDO"), kMascaraPesoTotal},
};

constexpr Campo kCanhotoJorvelNorte[] = {{61, 86, Numero(), kMascaraNumeroNota}};

constexpr Campo kFolhaJorvelNorte[] = {
    {40, 14, Lit(k6)}, {40, 30, Lit(k6)}, {40, 55, Lit(k6)},  {40, 70, Lit(k6)}, {40, 82, Lit(k6)},
    {42, 14, Lit(k6)}, {42, 30, Lit(k6)}, {42, 55, Lit(k6)},  {42, 70, Lit(k6)}, {42, 82, Lit(k6)},
    {45, 4, Lit(k16)}, {45, 57, Lit(k2)}, {45, 59, Lit(k8)},  {45, 75, Lit(k8)},
    {47, 4, Lit(k16)}, {47, 48, Lit(k16)}, {47, 70, Lit(k3)}, {47, 75, Lit(k9)},
    {49, 10, Lit(k3)}, {49, 20, Lit(k5)}, {49, 67, Lit(k7)},  {49, 84, Lit(k7)},
    {61, 86, Numero(), kMascaraNumeroNota},
};

const LayoutNotaAvulsa<FormaTransporte> kJorvelNorte =
    NotaAvulsaComRun(kRunNotaControlada, geometria(166), FormaTransporte{
    .nota = nota("cabecalho_nota_avulsa_jorvel"),
    .cabecalho = kCabecalhoJorvelNorte,
    .itens = {.item = kItemJorvelNorte, .descricao = {7, 40, 5}},
    .quebra = quebra(21, 11, kFolhaJorvelNorte, kCabecalhoJorvelNorte),
    .observacao = {7, 90, 4},
    .linhaObservacao = 34,
    .fecho = kFechoJorvelNorte,
    .adicionais = {2, 42, 4},
    .linhaAdicionais = 53,
    .canhoto = kCanhotoJorvelNorte,
});

}  // namespace

void ImpressaoNotaAvulsaKelmor(TComponent* owner, TRDprint* printer) { executa(owner, printer, kKelmor); }
void ImpressaoNotaAvulsaJorvel(TComponent* owner, TRDprint* printer) { executa(owner, printer, kJorvel); }
void ImpressaoNotaAvulsaJorvelNorte(TComponent* owner, TRDprint* printer) { executa(owner, printer, kJorvelNorte); }

engine::RegistroLayout standalone::RegistroKelmor() { return registro("ex_impressao_nota_avulsa_kelmor", kKelmor); }
engine::RegistroLayout standalone::RegistroJorvel() { return registro("ex_impressao_nota_avulsa_jorvel", kJorvel); }
engine::RegistroLayout standalone::RegistroJorvelNorte() {
  return registro("ex_impressao_nota_avulsa_jorvelnorte", kJorvelNorte);
}

}  // namespace vorna
