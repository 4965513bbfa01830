// The Eskarn family's certificates: Eskarn (an edible and a non-edible form), Jastor, Ilvane and Hadrel, each one
// record of the family's settings and one footer map at fixed lines.
#include "printing/certificates/layouts/eskarn.h"

#include <array>
#include <cstddef>

#include "printing/certificates/layouts/esqueleto_brenvale.h"
#include "printing/certificates/layouts/layouts.h"
#include "printing/certificates/window/janela.h"
#include "printing/certificates/window/regras.h"
#include "printing/certificates/window/textos_fixos.h"

namespace vorna {

// Reads the row the query stands on without calling First, so it yields the first consignee only
// while no row has been stepped over. The value goes to the window name PrimeiroConsignatario,
// apart from the consignee handed over after every goods row, so a later form's footer can still
// get at the first one.
void certificados::CabecalhoEskarn(Esqueleto& e, const engine::SemFamilia&) {
  TQuery& relatorio = e.documento().Itens();
  // An invoice whose rows are all left out opens at Eof; the name is then defined as empty instead
  // of being read from a row that is not there.
  const std::string primeiro = relatorio.Eof() ? std::string() : relatorio.FieldByName("CONSIGNATARIO").AsString();
  e.documento().DefineJanela("PrimeiroConsignatario", Variant::fromString(primeiro));
}

void certificados::ObservacoesEskarn(Esqueleto& e, const engine::SemFamilia&) {
  e.ObservacaoCheia();
  e.EnchimentoCheio();
}

namespace {

using namespace certificados;

// ---- the footer --------------------------------------------------------------------------------------------------
using PosicoesEskarn = PosicoesRodape;

// The place of the date line: CIDADE and its comma, aligned together.
constexpr Campo kCidadeVirgula[] = {{.dado = engine::Item("CIDADE")}, {.dado = engine::Lit(",")}};

// The certificates' footer: the page's running totals, the count ",0.000" in 9, the place aligned to 30.
constexpr RodapeEskarn Rodape(const PosicoesEskarn& p, Dado marca, int larguraConsignatario = 0) {
  // The place and its comma are joined before aligning, so the comma always closes the field: "Rio
  // Verde," has 10 characters and gets 20 blanks in front to make 30.
  return RodapeFamiliaEskarn(p, marca,
                             {.peso = engine::Trab(engine::ValorTrabalho::Soma),
                              .quantidade = engine::Trab(engine::ValorTrabalho::Soma2),
                              .mascaraQuantidade = ",0.000",
                              .larguraQuantidade = 9,
                              .local = engine::Juncao(kCidadeVirgula),
                              .larguraLocal = 30},
                             larguraConsignatario);
}

//                              notas     serie     peso      qtde       temp.      embarque  remetente  marca
//                              consig.   inspecao  embarc.   transp.    destino    hora      lacre      vias
//                              local     dia       mes       ano
constexpr PosicoesEskarn kPosComestivel = {{
    {25, 22}, {25, 55}, {25, 72}, {25, 92}, {25, 109}, {27, 33}, {27, 89}, {28, 33},
    {28, 89}, {29, 33}, {29, 89}, {30, 33}, {30, 89}, {31, 33}, {31, 89}, {33, 71},
    {35, 62}, {35, 94}, {35, 107}, {35, 130}}};
// The pairs are matched to their fields by index alone, so the six {0, 0} entries must stay in
// place; dropping one would shift every later field to its neighbour's position. This form prints
// 14 of the 20 fields, without loading point, brand, inspection line, transport, copies and place.
constexpr PosicoesEskarn kPosNaoComestivel = {{
    {25, 22}, {25, 55}, {25, 76}, {25, 96}, {25, 113}, {0, 0}, {27, 89}, {0, 0},
    {28, 89}, {0, 0}, {29, 89}, {0, 0}, {30, 89}, {31, 33}, {31, 89}, {0, 0},
    {0, 0}, {35, 75}, {35, 103}, {35, 121}}};
// The date line stands on 44, the last line of the window's geometry, so this footer cannot move
// down any further.
constexpr PosicoesEskarn kPosJastor = {{
    {31, 22}, {31, 53}, {31, 76}, {31, 97}, {31, 110}, {34, 34}, {34, 90}, {35, 34},
    {35, 90}, {36, 34}, {36, 90}, {38, 34}, {38, 90}, {39, 34}, {39, 90}, {40, 61},
    {0, 0}, {44, 76}, {44, 100}, {44, 120}}};
constexpr PosicoesEskarn kPosIlvane = {{
    {24, 20}, {24, 54}, {24, 78}, {24, 95}, {24, 111}, {26, 25}, {26, 93}, {27, 24},
    {27, 94}, {28, 28}, {28, 93}, {29, 25}, {29, 92}, {30, 29}, {30, 93}, {31, 61},
    {0, 0}, {33, 95}, {33, 105}, {33, 134}}};
constexpr PosicoesEskarn kPosHadrel = {{
    {24, 25}, {24, 55}, {24, 75}, {24, 95}, {24, 120}, {26, 25}, {26, 87}, {27, 23},
    {27, 89}, {28, 32}, {28, 88}, {29, 25}, {29, 84}, {30, 32}, {30, 87}, {31, 64},
    {0, 0}, {34, 87}, {34, 95}, {34, 132}}};

// MARCA alone, with no text to fall back on: a row whose brand is a blank prints that blank.
constexpr Dado kMarcaSo = engine::Item("MARCA");
// A row without a brand prints the plant's fixed text here, as "SIF 2784" on the edible form.
constexpr RodapeEskarn kRodapeComestivel = Rodape(kPosComestivel, engine::PorRegra(MarcaOuTextoFixo, kMarcaEskarn));
constexpr RodapeEskarn kRodapeNaoComestivel = Rodape(kPosNaoComestivel, kMarcaSo);
constexpr RodapeEskarn kRodapeJastor = Rodape(kPosJastor, engine::PorRegra(MarcaOuTextoFixo, kMarcaJastor));
constexpr RodapeEskarn kRodapeIlvane = Rodape(kPosIlvane, kMarcaSo);
// The cut to 34 is the footer's only; the consignee check still compares the whole name. From
// column 89 the cut name ends at column 122, where one of 58 characters would reach 146, past the
// form's 142 columns.
constexpr RodapeEskarn kRodapeHadrel = Rodape(kPosHadrel, kMarcaSo, 34);

// ---- the settings ------------------------------------------------------------------------------------------------
constexpr AjustesEskarn kAjComestivel{.primeiraLinha = 15, .linhas = 10, .descricao = 4, .peso = 72, .quantidade = 92,
                                      .embalagem = 109};
// The weight and count columns, 76 and 96, repeat those of the totals in kPosNaoComestivel, and
// the other members pair up the same way. Change the two tables together, or the totals no longer
// stand under their rows.
constexpr AjustesEskarn kAjNaoComestivel{.primeiraLinha = 12, .linhas = 12, .descricao = 4, .peso = 76,
                                         .quantidade = 96, .embalagem = 113, .avancoRodape = 1};
constexpr AjustesEskarn kAjOutroFlag{.primeiraLinha = 12, .linhas = 12, .descricao = 4, .peso = 76, .quantidade = 96,
                                     .embalagem = 113, .baseRodape = -1};
constexpr AjustesEskarn kAjJastor{.primeiraLinha = 14, .linhas = 16, .descricao = 5, .peso = 76, .quantidade = 97,
                                  .embalagem = 110, .colunaFatia = 5, .colunaContinua = 125, .avancoRodape = 3};
constexpr AjustesEskarn kAjIlvane{.primeiraLinha = 14, .linhas = 10, .descricao = 5, .peso = 78, .quantidade = 95,
                                  .embalagem = 111, .colunaFatia = 5, .colunaContinua = 125, .avancoRodape = 1};
// The "OBS: " prefix counts in the slice width: of the 130 characters, 125 are left for the memo
// on the first slice, and a memo of 126 opens a second one.
constexpr AjustesEskarn kAjHadrel{.primeiraLinha = 12, .linhas = 11, .descricao = 7, .peso = 75, .quantidade = 95,
                                  .embalagem = 120, .larguraFatia = 130, .colunaFatia = 7, .colunaContinua = 125,
                                  .avancoRodape = 2};

// No line is set here, because the same field serves both breaks: a goods break prints it on the
// last goods line, an observation break on the line that Forma gives.
template <int Coluna>
inline constexpr Campo kContinua[] = {
    {.coluna = Coluna, .dado = engine::Lit("CONTINUA..."), .fonte = FonteImpressao::Comprimir17}};

template <const AjustesEskarn& A>
inline constexpr auto kItem =
    LinhaItemBrenvale({.descricao = A.descricao, .peso = A.peso, .quantidade = A.quantidade, .embalagem = A.embalagem});

// The records are template arguments because A.colunaContinua must be a constant to select
// kContinua. R is taken by reference because mapa() returns a pointer into its fields: the record
// must be one of static storage, and a copy local to this function would leave the form with a
// dangling map.
template <const AjustesEskarn& A, const RodapeEskarn& R>
constexpr FormularioCertificado Forma() {
  FormularioCertificado f{.primeiraLinha = A.primeiraLinha,
                          .linhasBloco = A.linhas,
                          .item = kItem<A>,
                          .rodape = R.mapa(),
                          .continua = kContinua<A.colunaContinua>,
                          .larguraFatia = A.larguraFatia,
                          .colunaObservacao = A.colunaFatia,
                          .fonteObservacao = FonteImpressao::Comprimir17,
                          .repasse = Repasse::ParETotais};
  f.marcas[kMarcaObservacaoCheia] = kContinua<A.colunaContinua>;
  // The line is computed from the settings, so a change of first line, row count or advance moves
  // the mark too. The edible form gives 15 + 10 + 0 = 25.
  f.linhasMarcas[kMarcaObservacaoCheia] = LinhaContinuaObservacao(A);
  // Zero for every member's form except kAjOutroFlag, whose -1 shifts the whole footer map without
  // a second table of positions.
  f.baseRodape = A.baseRodape;
  return f;
}

// Every member gets the same two hooks, so a change in either reaches all four certificates.
constexpr LayoutDoCertificado<> Membro(const FormularioCertificado& comestivel,
                                       const FormularioCertificado& naoComestivel, const char* tag,
                                       const FormularioCertificado& outro = {}) {
  return NoEsqueleto(Certificado<>{.tagComestivel = tag,
                                   .comestivel = comestivel,
                                   .naoComestivel = naoComestivel,
                                   .cabecalho = CabecalhoEskarn,
                                   .observacoes = ObservacoesEskarn,
                                   .outroComestivel = outro});
}

constexpr FormularioCertificado kFormaJastor = Forma<kAjJastor, kRodapeJastor>();
constexpr FormularioCertificado kFormaIlvane = Forma<kAjIlvane, kRodapeIlvane>();
constexpr FormularioCertificado kFormaHadrel = Forma<kAjHadrel, kRodapeHadrel>();

// The third form pairs its own settings with the non-edible footer map, so moving a field in
// kPosNaoComestivel changes both forms.
constexpr LayoutDoCertificado<> kEskarn =
    Membro(Forma<kAjComestivel, kRodapeComestivel>(), Forma<kAjNaoComestivel, kRodapeNaoComestivel>(), nullptr,
           Forma<kAjOutroFlag, kRodapeNaoComestivel>());
// One form is passed as both edible and non-edible, which is why the flag makes no difference
// between the two here.
constexpr LayoutDoCertificado<> kJastor = Membro(kFormaJastor, kFormaJastor, kTagCertificadoJastorIlvane);
constexpr LayoutDoCertificado<> kIlvane = Membro(kFormaIlvane, kFormaIlvane, kTagCertificadoJastorIlvane);
constexpr LayoutDoCertificado<> kHadrel = Membro(kFormaHadrel, kFormaHadrel, kTagCertificadoHadrel);

// The window's design geometry: 44 lines of 142 columns at 17 cpi.
constexpr engine::Geometria kGeometria{.linhas = 44, .colunas = 142, .tamanhoPadrao = TamanhoFonte::Cpi17};

}  // namespace

void ImpressaoCertificadoAvulsoEskarn(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kEskarn, janela);
}
void ImpressaoCertificadoAvulsoJastor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kJastor, janela);
}
void ImpressaoCertificadoAvulsoIlvane(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kIlvane, janela);
}
void ImpressaoCertificadoAvulsoHadrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kHadrel, janela);
}

// Registers the same constant that the print routine runs, so both work from one layout. The 44
// lines and 142 columns must hold the furthest positions of every member, such as Ilvane's year at
// column 134.
engine::RegistroLayout certificados::RegistroEskarn() {
  return RegistroCertificado(kEskarn, kGeometria);
}
engine::RegistroLayout certificados::RegistroJastor() {
  return RegistroCertificado(kJastor, kGeometria);
}
engine::RegistroLayout certificados::RegistroIlvane() {
  return RegistroCertificado(kIlvane, kGeometria);
}
engine::RegistroLayout certificados::RegistroHadrel() {
  return RegistroCertificado(kHadrel, kGeometria);
}

}  // namespace vorna
