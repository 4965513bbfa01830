// The Brenvale family's sanitary certificates: Brenvale, Brenvale Nevrak, Brenvale Abrisk and Fyldor, each one
// record of the family's run per kind of goods.
#include "printing/certificates/layouts/esqueleto_brenvale.h"
#include "printing/certificates/layouts/layouts.h"
#include "printing/certificates/window/janela.h"

namespace vorna {
namespace {

using namespace certificados;

// ---- item lines ------------------------------------------------------------------------------------------------
constexpr auto kItemNaoComestivel = LinhaItemBrenvale({.descricao = 8, .peso = 78, .quantidade = 100, .embalagem = 119});
// Only the description keeps column 8; weight, quantity and packaging stand further right than on
// the non-edible line, at 85, 106 and 130 instead of 78, 100 and 119.
constexpr auto kItemNevrak = LinhaItemBrenvale({.descricao = 8, .peso = 85, .quantidade = 106, .embalagem = 130});

// ---- footers (line, column) ------------------------------------------------------------------------------------
//                            notas     serie     peso      qtde       temp.      embarque  remetente  firma
//                            consig.   SIF       embarc.   transp.    destino    hora      lacre      vias
//                            local     dia       mes       ano
constexpr PosicoesRodape kPosNaoComestivel = {{
    {34, 30}, {34, 60}, {34, 78}, {34, 100}, {34, 120}, {36, 37}, {36, 106}, {38, 37},
    {38, 106}, {40, 49}, {40, 106}, {42, 36}, {42, 106}, {45, 49}, {45, 106}, {47, 95},
    {49, 62}, {49, 101}, {49, 115}, {49, 150}}};
// Fyldor's edible form: Brenvale's, with the date line on line 49.
constexpr PosicoesRodape kPosFyldor = {{
    {35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 106}, {39, 37},
    {39, 106}, {41, 49}, {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106}, {47, 99},
    {49, 53}, {49, 92}, {49, 108}, {49, 142}}};

constexpr auto kRodapeComestivel = RodapeBrenvale(kPosBrenvaleComestivel);
// Shared by the non-edible forms of Brenvale and Fyldor, so a position moved in its table moves on
// both certificates.
constexpr auto kRodapeNaoComestivel = RodapeBrenvale(kPosNaoComestivel);
constexpr auto kRodapeNevrak = RodapeBrenvale(kPosNevrak);
constexpr auto kRodapeFyldor = RodapeBrenvale(kPosFyldor);

// ---- forms -----------------------------------------------------------------------------------------------------
constexpr FormularioCertificado kBrenvaleComestivel{
    .primeiraLinha = 16, .linhasBloco = 18, .item = kItemBrenvaleComestivel, .rodape = kRodapeComestivel};
constexpr FormularioCertificado kBrenvaleNaoComestivel{
    .primeiraLinha = 19, .linhasBloco = 14, .item = kItemNaoComestivel, .rodape = kRodapeNaoComestivel};
constexpr FormularioCertificado kNevrak{.primeiraLinha = 17, .linhasBloco = 12, .item = kItemNevrak, .rodape = kRodapeNevrak};
// Takes the item columns of Brenvale's edible form but a footer of its own, and is the one form
// here that sets deslocamento.
constexpr FormularioCertificado kFyldorComestivel{
    .primeiraLinha = 18, .linhasBloco = 16, .deslocamento = 4, .item = kItemBrenvaleComestivel, .rodape = kRodapeFyldor};
// Brenvale's non-edible item line and footer with the goods one line higher: 14 lines from 18 end
// on 31.
constexpr FormularioCertificado kFyldorNaoComestivel{
    .primeiraLinha = 18, .linhasBloco = 14, .item = kItemNaoComestivel, .rodape = kRodapeNaoComestivel};

// ---- members ---------------------------------------------------------------------------------------------------
constexpr LayoutBrenvale kBrenvale = Brenvale(kBrenvaleComestivel, kBrenvaleNaoComestivel);
// The same form stands for both kinds of goods, so the edible-products query cannot change the
// layout here. It still refuses an invoice without products.
constexpr LayoutBrenvale kBrenvaleNevrak = Brenvale(kNevrak, kNevrak);
constexpr LayoutBrenvale kBrenvaleAbrisk =
    Brenvale(kBrenvaleComestivel, kBrenvaleComestivel, kTagCertificadoBrenvaleAbrisk);
// The order of the arguments matters: the form for edible goods comes first, the one for all other
// goods second.
constexpr LayoutBrenvale kFyldor = Brenvale(kFyldorComestivel, kFyldorNaoComestivel, kTagCertificadoFyldor);

}  // namespace

// Like the three routines below, it hands on the address of the host's window variable unchanged
// and adds only the layout. The layouts are compile-time constants, so a call leaves nothing in
// them for the next one.
void ImpressaoCertificadoAvulsoBrenvale(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kBrenvale, janela);
}
void ImpressaoCertificadoAvulsoBrenvaleNevrak(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kBrenvaleNevrak, janela);
}
void ImpressaoCertificadoAvulsoBrenvaleAbrisk(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kBrenvaleAbrisk, janela);
}
void ImpressaoCertificadoAvulsoFyldor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kFyldor, janela);
}

// Each record is built from the same constant that its print routine uses, so the two cannot drift
// apart. The qualified name defines a function that must already be declared in certificados, so a
// new member needs its declaration first.
engine::RegistroLayout certificados::RegistroBrenvale() {
  return RegistroCertificado(kBrenvale);
}
engine::RegistroLayout certificados::RegistroBrenvaleNevrak() {
  return RegistroCertificado(kBrenvaleNevrak);
}
engine::RegistroLayout certificados::RegistroBrenvaleAbrisk() {
  return RegistroCertificado(kBrenvaleAbrisk);
}
engine::RegistroLayout certificados::RegistroFyldor() {
  return RegistroCertificado(kFyldor);
}

}  // namespace vorna
