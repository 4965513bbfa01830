// The Eskarn family's transit guides: Eskarn, Jastor, Ilvane (a standard and an alternative form, chosen by the
// window's ModeloAlternativo) and Hadrel (two equal forms), each one record of the goods block and one footer map at
// fixed lines, on the family's certificate run (eskarn.h) with three differences:
//   - the footer prints the window's TotalPeso and TotalQuantidade (what the goods rows handed over last), so a page
//     of observation or filler rows only repeats the totals of the last page with goods rows;
//   - a page is closed in three ways: among the goods ("CONTINUA..." on the last goods line at the goods column),
//     right after them when Memo1 has a line and the block is exactly full ("CONTINUA..." on the last goods line at
//     the after-goods column), and among the observation slices (no "CONTINUA...");
//   - Ilvane and Hadrel run no edible-products query and print for any invoice; Eskarn and Jastor refuse an invoice
//     without products and print their one form whatever the flag.
#include "printing/certificates/layouts/eskarn.h"
#include "printing/certificates/layouts/esqueleto_brenvale.h"
#include "printing/certificates/layouts/layouts.h"
#include "printing/certificates/window/janela.h"
#include "printing/certificates/window/regras.h"
#include "printing/certificates/window/textos_fixos.h"

namespace vorna {
namespace {

using namespace certificados;

// ---- the goods block ---------------------------------------------------------------------------------------------
struct BlocoGuia {
  int primeiraLinha = 0;
  int linhas = 0;
  ColunasItem colunas{};
  int continuaItens = 125;      // "CONTINUA..." of a page closed among the goods
  int continuaAposItens = 125;  // and of one closed right after them
  int larguraFatia = 0;         // observation slices and filler rows
  int colunaFatia = 0;
};

constexpr BlocoGuia kBlocoEskarn{.primeiraLinha = 15, .linhas = 10, .colunas = {4, 76, 96, 113},
                                 .continuaItens = 124, .continuaAposItens = 139, .larguraFatia = 133,
                                 .colunaFatia = 4};
constexpr BlocoGuia kBlocoJastor{.primeiraLinha = 14, .linhas = 16, .colunas = {5, 76, 97, 110}, .larguraFatia = 132,
                                 .colunaFatia = 5};
constexpr BlocoGuia kBlocoIlvane{.primeiraLinha = 15, .linhas = 9, .colunas = {8, 70, 90, 110}, .larguraFatia = 128,
                                 .colunaFatia = 8};
constexpr BlocoGuia kBlocoIlvaneAlternativo{.primeiraLinha = 16, .linhas = 12, .colunas = {8, 70, 90, 114},
                                            .larguraFatia = 128, .colunaFatia = 8};
constexpr BlocoGuia kBlocoHadrel{.primeiraLinha = 12, .linhas = 12, .colunas = {13, 75, 95, 119}, .larguraFatia = 125,
                                 .colunaFatia = 13};

// ---- the footer --------------------------------------------------------------------------------------------------
// The place of the date line: CIDADE right-aligned to 24, then the comma.
constexpr Campo kCidadeVirgula[] = {{.dado = engine::Item("CIDADE"), .largura = 24, .ajuste = Ajuste::AlignRight},
                                    {.dado = engine::Lit(",")}};

// The guides' footer: the window's totals, the count ",0.00" in 10, the place at 10 cpi (Eskarn's: none).
constexpr RodapeEskarn Rodape(const PosicoesRodape& p, Dado marca, int larguraConsignatario = 0) {
  return RodapeFamiliaEskarn(p, marca,
                             {.peso = engine::Janela("TotalPeso"),
                              .quantidade = engine::Janela("TotalQuantidade"),
                              .mascaraQuantidade = kMascaraQuantidade,
                              .larguraQuantidade = kLarguraQuantidade,
                              .local = engine::Juncao(kCidadeVirgula),
                              .fonteLocal = FonteImpressao::Normal10},
                             larguraConsignatario);
}

//                              notas     serie     peso      qtde       temp.      embarque  remetente  marca
//                              consig.   inspecao  embarc.   transp.    destino    hora      lacre      vias
//                              local     dia       mes       ano
constexpr PosicoesRodape kPosEskarn = {{
    {26, 19}, {26, 52}, {26, 76}, {26, 96}, {26, 113}, {28, 33}, {28, 89}, {29, 33},
    {29, 89}, {30, 33}, {30, 89}, {31, 33}, {31, 89}, {32, 33}, {32, 89}, {34, 69},
    {0, 0}, {36, 94}, {36, 107}, {36, 130}}};
constexpr PosicoesRodape kPosJastor = {{
    {31, 22}, {31, 53}, {31, 76}, {31, 97}, {31, 110}, {34, 34}, {34, 90}, {35, 34},
    {35, 90}, {36, 34}, {36, 90}, {38, 34}, {38, 90}, {39, 34}, {39, 90}, {40, 61},
    {44, 39}, {44, 84}, {44, 105}, {44, 130}}};
constexpr PosicoesRodape kPosIlvane = {{
    {25, 25}, {25, 57}, {25, 70}, {25, 90}, {25, 110}, {27, 32}, {27, 92}, {28, 30},
    {28, 97}, {29, 37}, {29, 95}, {31, 30}, {31, 90}, {32, 39}, {32, 92}, {34, 78},
    {36, 50}, {36, 95}, {36, 108}, {36, 134}}};
constexpr PosicoesRodape kPosIlvaneAlternativo = {{
    {29, 32}, {29, 63}, {29, 70}, {29, 90}, {29, 114}, {31, 27}, {31, 98}, {33, 26},
    {33, 103}, {35, 35}, {35, 102}, {37, 28}, {37, 97}, {39, 36}, {39, 100}, {41, 75},
    {49, 50}, {49, 92}, {49, 103}, {49, 134}}};
constexpr PosicoesRodape kPosHadrel = {{
    {24, 33}, {24, 64}, {24, 75}, {24, 95}, {24, 119}, {25, 36}, {25, 100}, {26, 34},
    {26, 104}, {27, 44}, {27, 102}, {28, 36}, {28, 97}, {29, 45}, {29, 101}, {30, 87},
    {33, 38}, {33, 84}, {33, 95}, {33, 132}}};

constexpr Dado kMarcaSo = engine::Item("MARCA");
constexpr RodapeEskarn kRodapeEskarn = Rodape(kPosEskarn, engine::PorRegra(MarcaOuTextoFixo, kMarcaGuiaEskarn));
constexpr RodapeEskarn kRodapeJastor = Rodape(kPosJastor, engine::PorRegra(MarcaOuTextoFixo, kMarcaGuiaJastor));
constexpr RodapeEskarn kRodapeIlvane = Rodape(kPosIlvane, kMarcaSo);
constexpr RodapeEskarn kRodapeIlvaneAlternativo = Rodape(kPosIlvaneAlternativo, kMarcaSo);
constexpr RodapeEskarn kRodapeHadrel = Rodape(kPosHadrel, kMarcaSo, 34);

// ---- the forms ---------------------------------------------------------------------------------------------------
template <int Coluna>
inline constexpr Campo kContinua[] = {
    {.coluna = Coluna, .dado = engine::Lit("CONTINUA..."), .fonte = FonteImpressao::Comprimir17}};

template <const BlocoGuia& B>
inline constexpr auto kItem = LinhaItemBrenvale(B.colunas);

template <const BlocoGuia& B, const RodapeEskarn& R>
constexpr FormularioCertificado Forma() {
  FormularioCertificado f{.primeiraLinha = B.primeiraLinha,
                          .linhasBloco = B.linhas,
                          .item = kItem<B>,
                          .rodape = R.mapa(),
                          .continua = kContinua<B.continuaItens>,
                          .larguraFatia = B.larguraFatia,
                          .colunaObservacao = B.colunaFatia,
                          .fonteObservacao = FonteImpressao::Comprimir17,
                          .repasse = Repasse::ParETotais};
  f.marcas[kMarcaFecho] = kContinua<B.continuaAposItens>;
  return f;
}

// After the goods: the page closed when the memo has a line and the block is full, the observation slices (a page
// closed among them gets no mark), the filler rows.
void ObservacoesGuiaEskarn(Esqueleto& e, const engine::SemFamilia&) {
  e.FechaAposMercadorias();
  e.ObservacaoCheia(engine::kSemMarca);
  e.EnchimentoCheio();
}

constexpr LayoutDoCertificado<> Guia(bool consulta, const char* tag, const FormularioCertificado& forma,
                                     const FormularioCertificado& alternativa = {}) {
  return NoEsqueleto(Certificado<>{.consultaComestivel = consulta,
                                   .tagComestivel = tag,
                                   .comestivel = forma,
                                   .naoComestivel = forma,
                                   .cabecalho = CabecalhoEskarn,
                                   .observacoes = ObservacoesGuiaEskarn,
                                   .alternativo = alternativa});
}

constexpr FormularioCertificado kFormaEskarn = Forma<kBlocoEskarn, kRodapeEskarn>();
constexpr FormularioCertificado kFormaJastor = Forma<kBlocoJastor, kRodapeJastor>();
constexpr FormularioCertificado kFormaIlvane = Forma<kBlocoIlvane, kRodapeIlvane>();
constexpr FormularioCertificado kFormaIlvaneAlternativa = Forma<kBlocoIlvaneAlternativo, kRodapeIlvaneAlternativo>();
constexpr FormularioCertificado kFormaHadrel = Forma<kBlocoHadrel, kRodapeHadrel>();

constexpr LayoutDoCertificado<> kGuiaEskarn = Guia(true, nullptr, kFormaEskarn);
constexpr LayoutDoCertificado<> kGuiaJastor = Guia(true, kTagGuiaJastor, kFormaJastor);
constexpr LayoutDoCertificado<> kGuiaIlvane = Guia(false, nullptr, kFormaIlvane, kFormaIlvaneAlternativa);
constexpr LayoutDoCertificado<> kGuiaHadrel = Guia(false, nullptr, kFormaHadrel, kFormaHadrel);

}  // namespace

void ImpressaoGuiaTransitoAvulsoEskarn(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kGuiaEskarn, janela);
}
void ImpressaoGuiaTransitoAvulsoJastor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kGuiaJastor, janela);
}
void ImpressaoGuiaTransitoAvulsoIlvane(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kGuiaIlvane, janela);
}
void ImpressaoGuiaTransitoAvulsoHadrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kGuiaHadrel, janela);
}

// Registered on the host's default certificate report (66 lines of 160 columns): "CONTINUA..." at 139 runs to 149 and
// the Ilvane alternative footer reaches line 49, past the window's design size.
engine::RegistroLayout certificados::RegistroGuiaEskarn() {
  return RegistroCertificado(kGuiaEskarn);
}
engine::RegistroLayout certificados::RegistroGuiaJastor() {
  return RegistroCertificado(kGuiaJastor);
}
engine::RegistroLayout certificados::RegistroGuiaIlvane() {
  return RegistroCertificado(kGuiaIlvane);
}
engine::RegistroLayout certificados::RegistroGuiaHadrel() {
  return RegistroCertificado(kGuiaHadrel);
}

}  // namespace vorna
