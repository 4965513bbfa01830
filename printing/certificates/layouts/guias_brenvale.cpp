// The Brenvale family's transit guides: the Brenvale and Brenvale Nevrak guides, each one record of the family's run
// per kind of goods. A guide prints series "3" where the user left the edit at "1", and has a footer of its own.
#include "printing/certificates/layouts/esqueleto_brenvale.h"
#include "printing/certificates/layouts/layouts.h"

namespace vorna {
namespace {

using namespace certificados;

constexpr TextosRodape kTextosGuia{.serie = engine::PorRegra(SerieGuia)};

// ---- item lines ------------------------------------------------------------------------------------------------
constexpr auto kItemGuia = LinhaItemBrenvale({.descricao = 8, .peso = 80, .quantidade = 103, .embalagem = 122});
constexpr auto kItemGuiaNevrak = LinhaItemBrenvale({.descricao = 8, .peso = 85, .quantidade = 106, .embalagem = 130});

// ---- footers (line, column) ------------------------------------------------------------------------------------
//                            notas     serie     peso      qtde       temp.      embarque  remetente  firma
//                            consig.   SIF       embarc.   transp.    destino    hora      lacre      vias
//                            local     dia       mes       ano
constexpr PosicoesRodape kPosGuiaNaoComestivel = {{
    {35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122}, {37, 37}, {37, 107}, {39, 37},
    {39, 107}, {42, 49}, {42, 107}, {44, 36}, {44, 107}, {46, 49}, {46, 107}, {48, 104},
    {50, 64}, {50, 101}, {50, 115}, {50, 150}}};
constexpr PosicoesRodape kPosGuiaComestivel = {{
    {36, 30}, {36, 60}, {36, 80}, {36, 103}, {36, 122}, {38, 37}, {38, 107}, {40, 37},
    {40, 107}, {42, 49}, {42, 107}, {44, 37}, {44, 107}, {46, 49}, {46, 107}, {49, 104},
    {51, 64}, {51, 101}, {51, 115}, {51, 150}}};

constexpr auto kRodapeGuiaNaoComestivel = RodapeBrenvale(kPosGuiaNaoComestivel, kTextosGuia);
constexpr auto kRodapeGuiaComestivel = RodapeBrenvale(kPosGuiaComestivel, kTextosGuia);
constexpr auto kRodapeGuiaNevrak = RodapeBrenvale(ComColunaDireita(kPosNevrak, 107), kTextosGuia);

// ---- forms -----------------------------------------------------------------------------------------------------
constexpr FormularioCertificado kGuiaComestivel{
    .primeiraLinha = 17, .linhasBloco = 18, .item = kItemGuia, .rodape = kRodapeGuiaComestivel};
constexpr FormularioCertificado kGuiaNaoComestivel{
    .primeiraLinha = 17, .linhasBloco = 17, .item = kItemGuia, .rodape = kRodapeGuiaNaoComestivel};
constexpr FormularioCertificado kGuiaNevrak{
    .primeiraLinha = 17, .linhasBloco = 12, .item = kItemGuiaNevrak, .rodape = kRodapeGuiaNevrak};

// ---- members ---------------------------------------------------------------------------------------------------
constexpr LayoutBrenvale kGuiaBrenvale = Brenvale(kGuiaComestivel, kGuiaNaoComestivel);
constexpr LayoutBrenvale kGuiaBrenvaleNevrak = Brenvale(kGuiaNevrak, kGuiaNevrak);

}  // namespace

void ImpressaoGuiaTransitoAvulsoBrenvale(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kGuiaBrenvale, janela);
}
void ImpressaoGuiaTransitoAvulsoBrenvaleNevrak(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kGuiaBrenvaleNevrak, janela);
}

engine::RegistroLayout certificados::RegistroGuiaBrenvale() {
  return RegistroCertificado(kGuiaBrenvale);
}
engine::RegistroLayout certificados::RegistroGuiaBrenvaleNevrak() {
  return RegistroCertificado(kGuiaBrenvaleNevrak);
}

}  // namespace vorna
