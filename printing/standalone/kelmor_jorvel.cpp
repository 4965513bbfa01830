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
#include "printing/engine/atalhos.h"
#include "printing/common/outgoing_texts.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/nota_avulsa.h"
#include "printing/standalone/layouts.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;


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
  return {.linhas = 66, .colunas = colunas, .lpp = kLppDoComponente, .tamanhoPadrao = TamanhoFonte::Cpi12, .gerenciadorDoHost = true};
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

// N rows on an invoice's first sheet, N - 1 under a brought-forward line; the label waits for a total above 0; a sheet
// left full by the last row is carried all the same. The rows are counted first: a description's further line takes
// its place before the sheet test, so one that finds the sheet full once the count passes N goes to the next sheet.
constexpr Quebra quebra(int linhaAntesDaPrimeira, int linhasPorFolha, Mapa rodapeFolha, Mapa cabecalho) {
  return Transporta(kContadosAntes, {.areas = {{{.linhaInicial = linhaAntesDaPrimeira,
                                                 .limite = linhasPorFolha,
                                                 .aTransportar = kATransportar,
                                                 .deTransporte = kDeTransporte}}},
                                     .rodapeFolha = rodapeFolha,
                                     .cabecalhoFolha = cabecalho});
}

using namespace asteriscos;

// How the three forms print the catalogue's blocks: the operation's code as stored, the recipient's tax number by
// position, the state registration as the database formats it, the freight as stored.
constexpr FormatoNota kFormato{.cfop = Cab("CODIGO_NATUREZA_OPERACAO"),
                               .documento = PorRegra(DocumentoDestinatarioPorPosicao),
                               .inscricao = PorRegra(InscricaoFormatada),
                               .frete = {.dado = Cab("FRETE"), .mascara = kMascaraValor},
                               .mascaraValor = kMascaraValor,
                               .mascaraPeso = kMascaraPesoTotal};

// The item row: Kelmor's places first, both Jorvel forms' second (the weight in tenths on Kelmor's).
enum LinhaItem { kLinhaKelmor = 0, kLinhaJorvel = 1 };
constexpr CampoFormas<2> kItem[] = {
    {{.dado = Item("CODIGO_PRODUTO"), .mascara = kMascaraCodigo, .largura = 5, .ajuste = Ajuste::PadLeftSpaces,
      .condicao = SeNaoNulo()},
     {{{0, 1}, {0, 1}}}},
    {{.dado = Item("CODIGO_SITUACAO_TRIBUTARIA")}, {{{0, 50}, {0, 51}}}},
    {{.dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta}, {{{0, 54}, {0, 55}}}},
    {{.dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = 7, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 56}, {0, 57}}}},
    {{.dado = Item("PESO"), .mascara = "#####.0", .largura = 6, .ajuste = Ajuste::PadLeftSpaces}, {{{0, 64}, {}}}},
    {{.dado = Item("PESO"), .mascara = "#####.00", .largura = 6, .ajuste = Ajuste::PadLeftSpaces}, {{{}, {0, 65}}}},
    {{.dado = Item("VALOR_UNITARIO"), .mascara = kMascaraUnitario, .largura = 8, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 72}, {0, 72}}}},
    {{.dado = Item("VALOR_TOTAL"), .mascara = kMascaraValor, .largura = 10, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 83}, {0, 83}}}},
    {{.dado = Item("ICMS"), .mascara = kMascaraAliquota}, {{{0, 94}, {0, 94}}}},
};

engine::RegistroLayout registro(const LayoutNotaAvulsa<FormaTransporte>& layout) {
  const FormaTransporte& f = layout.familia;
  return RegistroDaAvulsa(layout, {{"cabecalho", f.cabecalho},
                                   {"item", f.itens.item, Linhas::DaBase},
                                   {"fecho", f.fecho},
                                   {"canhoto", f.canhoto}});
}

// ---- Kelmor ------------------------------------------------------------------------------------------------------

constexpr Campo kTopoKelmor[] = {{4, 60, Lit("XX")}, {4, 86, Numero(), kMascaraNumeroNota}};
constexpr LugaresCliente kClienteKelmor{.natureza = {9, 2}, .cfop = {9, 30}, .nome = {12, 2}, .documento = {12, 62},
    .emissao = {12, 86}, .endereco = {14, 2}, .bairro = {14, 52}, .cep = {14, 73}, .saida = {14, 86},
    .cidade = {16, 2}, .fone = {16, 37}, .uf = {16, 56}, .inscricao = {16, 62}, .larguraNatureza = 28};
constexpr auto kCabecalhoKelmor = Junta(ComoMapa(kTopoKelmor), Cliente(kClienteKelmor, kFormato));

constexpr auto kItemKelmor = NaForma(kItem, kLinhaKelmor);

constexpr LugaresFecho kLugaresKelmor{.baseIcms = {42, 8}, .icms = {42, 24}, .baseSubstituicao = {42, 50},
    .icmsSubstituicao = {42, 70}, .produtos = {42, 82}, .frete = {44, 8}, .seguro = {44, 24}, .despesas = {44, 50},
    .ipi = {44, 70}, .total = {44, 82}, .transportadora = {47, 4}, .tipoFrete = {47, 55}, .placa = {47, 59},
    .cgc = {47, 75}, .endereco = {49, 4}, .cidade = {49, 48}, .uf = {49, 70}, .inscricao = {49, 75},
    .volumes = {51, 10}, .especie = {51, 20}, .pesoBruto = {51, 67}, .pesoLiquido = {51, 84}};
constexpr auto kFechoKelmor = Fecho(kLugaresKelmor, kFormato);

constexpr Campo kCanhotoKelmor[] = {{63, 86, Numero(), kMascaraNumeroNota}};

constexpr auto kFolhaKelmor = Junta(Anulado(kLugaresKelmor, kCaixasAnuladas), ComoMapa(kCanhotoKelmor));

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

// The six-digit box is two fields at one place: a number of up to six characters in "000000" at 10 cpi, a longer
// one's last six in the page's pitch.

// Both Jorvel forms end their header with the server's time, read again on every sheet.
constexpr Campo kHora[] = {{14, 86, PorRegra(HoraServidor)}};

// The header at 10 cpi but the server's time; the operation's box holds its code and description.
constexpr Campo kTopoJorvel[] = {
    {.linha = 3, .coluna = 60, .dado = Lit("XX"), .fonte = FonteImpressao::Normal10},
    NumeroCurto(3, 86, FonteImpressao::Normal10),
    NumeroLongo(3, 86),
    {.linha = 8, .coluna = 2, .dado = PorRegra(NaturezaComCodigo), .largura = 25, .ajuste = Ajuste::Corta,
     .fonte = FonteImpressao::Normal10},
};
constexpr LugaresCliente kClienteJorvel{.cfop = {8, 30}, .nome = {11, 2}, .documento = {11, 62}, .emissao = {11, 85},
    .endereco = {13, 2}, .bairro = {13, 53}, .cep = {13, 73}, .saida = {13, 85}, .cidade = {15, 2}, .fone = {15, 38},
    .uf = {15, 57}, .inscricao = {15, 62}};
constexpr auto kCabecalhoJorvel =
    Junta(Junta(ComoMapa(kTopoJorvel), ComFonte(Cliente(kClienteJorvel, kFormato), FonteImpressao::Normal10)), ComoMapa(kHora));

// The rows set at 12 cpi, as the header and the boxes at 10.
constexpr auto kItemJorvel = ComFonte(NaForma(kItem, kLinhaJorvel), FonteImpressao::Comprimir12);

// The foot at 10 cpi; the carrier's city cut to its box.
constexpr LugaresFecho kLugaresJorvel{.baseIcms = {41, 8}, .icms = {41, 24}, .baseSubstituicao = {41, 50},
    .icmsSubstituicao = {41, 70}, .produtos = {41, 82}, .frete = {43, 8}, .seguro = {43, 24}, .despesas = {43, 50},
    .ipi = {43, 70}, .total = {43, 82}, .transportadora = {46, 2}, .tipoFrete = {46, 56}, .placa = {46, 59},
    .cgc = {46, 75}, .endereco = {48, 2}, .cidade = {48, 48}, .uf = {48, 71}, .inscricao = {48, 75},
    .volumes = {50, 10}, .especie = {50, 20}, .pesoBruto = {50, 67}, .pesoLiquido = {50, 84}, .larguraCidade = 18};
constexpr auto kFechoJorvel = ComFonte(Fecho(kLugaresJorvel, kFormato), FonteImpressao::Normal10);

constexpr Campo kCanhotoJorvel[] = {NumeroCurto(61, 86, FonteImpressao::Normal10), NumeroLongo(61, 86)};

constexpr auto kFolhaJorvel = Junta(Anulado(kLugaresJorvel, kCaixasAnuladas), ComoMapa(kCanhotoJorvel));

const LayoutNotaAvulsa<FormaTransporte> kJorvel =
    NotaAvulsaComRun(kRunSaltaSeisZeros, geometria(96), FormaTransporte{
    .nota = nota("cabecalho_nota_avulsa_jorvel"),
    .cabecalho = kCabecalhoJorvel,
    .itens = {.item = kItemJorvel, .descricao = {7, 40, 5, 0, FonteImpressao::Comprimir12}},
    .quebra = quebra(18, 14, kFolhaJorvel, kCabecalhoJorvel),
    .observacao = {7, 90, 4},
    .linhaObservacao = 34,
    .fecho = kFechoJorvel,
    .adicionais = {1, 42, 4, 0, FonteImpressao::Comprimir12},
    .linhaAdicionais = 53,
    .canhoto = kCanhotoJorvel,
});

// ---- JorvelNorte -------------------------------------------------------------------------------------------------

constexpr Campo kTopoJorvelNorte[] = {{2, 61, Lit("XX")}, {2, 88, Numero(), kMascaraNumeroNota}};
constexpr LugaresCliente kClienteJorvelNorte{.natureza = {7, 2}, .cfop = {7, 31}, .nome = {10, 2},
    .documento = {10, 62}, .emissao = {10, 86}, .endereco = {12, 2}, .bairro = {12, 53}, .cep = {12, 73},
    .saida = {12, 86}, .cidade = {14, 2}, .fone = {14, 37}, .uf = {14, 57}, .inscricao = {14, 62},
    .larguraNatureza = 28};
constexpr auto kCabecalhoJorvelNorte =
    Junta(Junta(ComoMapa(kTopoJorvelNorte), Cliente(kClienteJorvelNorte, kFormato)), ComoMapa(kHora));

constexpr auto kItemJorvelNorte = NaForma(kItem, kLinhaJorvel);

constexpr LugaresFecho kLugaresJorvelNorte{.baseIcms = {40, 14}, .icms = {40, 30}, .baseSubstituicao = {40, 55},
    .icmsSubstituicao = {40, 70}, .produtos = {40, 82}, .frete = {42, 14}, .seguro = {42, 30}, .despesas = {42, 55},
    .ipi = {42, 70}, .total = {42, 82}, .transportadora = {45, 4}, .tipoFrete = {45, 57}, .placa = {45, 59},
    .cgc = {45, 75}, .endereco = {47, 4}, .cidade = {47, 48}, .uf = {47, 70}, .inscricao = {47, 75},
    .volumes = {49, 10}, .especie = {49, 20}, .pesoBruto = {49, 67}, .pesoLiquido = {49, 84}};
constexpr auto kFechoJorvelNorte = Fecho(kLugaresJorvelNorte, kFormato);

constexpr Campo kCanhotoJorvelNorte[] = {{61, 86, Numero(), kMascaraNumeroNota}};

constexpr auto kFolhaJorvelNorte =
    Junta(Anulado(kLugaresJorvelNorte, kCaixasAnuladas), ComoMapa(kCanhotoJorvelNorte));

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

engine::RegistroLayout standalone::RegistroKelmor() { return registro(kKelmor); }
engine::RegistroLayout standalone::RegistroJorvel() { return registro(kJorvel); }
engine::RegistroLayout standalone::RegistroJorvelNorte() {
  return registro(kJorvelNorte);
}

}  // namespace vorna
