// Three forms on the Brenvale family's run with places and texts of their own: the Kelvro plant's certificate, the
// Umbrel firm's guide and the Brenvale Abrisk plant's guide. Each prints the same lines and columns for edible and
// non-edible goods, but for one footer of the Abrisk guide; none has the guides' series rule.
//
// - Kelvro: its footer three lines below Brenvale's, the year in two digits, "XXXXXX" for a seal time of 0.
// - Umbrel: a form of 48 lines at 8 lines per inch, set on the host's report before anything else (so also when the
//   invoice has no products) and left there: the host closes the report after the call, and restoring them would
//   print the guide at the wrong spacing. Its footer ends on line 49, one below the page: the report lengthens that
//   sheet. Every column 7 to the left; slices and filler lines of 131 characters, so the observation rows go by
//   bands of 131 and a memo is cut to its first 1048 characters; the firm's short name is an installation text.
// - Brenvale Abrisk guide: Brenvale's edible certificate with its own query tag; the footer that closes a page among
//   the goods has the consignee at 107, and for non-edible goods the sender too.
#include "printing/certificates/layouts/esqueleto_brenvale.h"
#include "printing/certificates/layouts/layouts.h"

namespace vorna {
namespace {

using namespace certificados;

// ---- item lines ------------------------------------------------------------------------------------------------
constexpr auto kItemKelvro = LinhaItemBrenvale({.descricao = 8, .peso = 77, .quantidade = 100, .embalagem = 130});
constexpr auto kItemUmbrel = LinhaItemBrenvale({.descricao = 8, .peso = 75, .quantidade = 93, .embalagem = 115});

// ---- footers (line, column; Umbrel's before its offset) --------------------------------------------------------
//                            notas     serie     peso      qtde       temp.      embarque  remetente  firma
//                            consig.   SIF       embarc.   transp.    destino    hora      lacre      vias
//                            local     dia       mes       ano
constexpr PosicoesRodape kPosKelvro = {{
    {38, 30}, {38, 60}, {38, 77}, {38, 100}, {38, 130}, {40, 37}, {40, 115}, {42, 37},
    {42, 115}, {44, 40}, {44, 115}, {46, 34}, {46, 115}, {48, 49}, {48, 115}, {50, 90},
    {53, 62}, {53, 101}, {53, 117}, {53, 150}}};
constexpr PosicoesRodape kPosUmbrel = {{
    {33, 25}, {33, 48}, {33, 75}, {33, 93}, {33, 122}, {36, 29}, {36, 90}, {38, 29},
    {38, 90}, {40, 39}, {40, 90}, {42, 32}, {42, 90}, {44, 49}, {44, 90}, {46, 88},
    {49, 40}, {49, 80}, {49, 90}, {49, 130}}};

constexpr auto kRodapeKelvro = RodapeBrenvale(kPosKelvro, {.formatoAno = "yy", .horaLacreZero = "XXXXXX"});
constexpr auto kRodapeUmbrel = RodapeBrenvale(kPosUmbrel, {.firma = kFirmaUmbrel});
constexpr auto kRodapeGuiaAbrisk = RodapeBrenvale(kPosBrenvaleComestivel);
constexpr auto kRodapeGuiaAbriskQuebraComestivel =
    RodapeBrenvale(ComColuna(kPosBrenvaleComestivel, kCampoConsignatario, 107));
constexpr auto kRodapeGuiaAbriskQuebraNaoComestivel =
    RodapeBrenvale(ComColuna(ComColuna(kPosBrenvaleComestivel, kCampoConsignatario, 107), kCampoRemetente, 107));

// ---- forms -----------------------------------------------------------------------------------------------------
constexpr FormularioCertificado kKelvro{
    .primeiraLinha = 20, .linhasBloco = 16, .item = kItemKelvro, .rodape = kRodapeKelvro};
constexpr FormularioCertificado kUmbrel{.primeiraLinha = 17,
                                        .linhasBloco = 14,
                                        .deslocamento = -7,
                                        .item = kItemUmbrel,
                                        .rodape = kRodapeUmbrel,
                                        .larguraFatia = 131};
constexpr FormularioCertificado kGuiaAbriskComestivel{.primeiraLinha = 16,
                                                      .linhasBloco = 18,
                                                      .item = kItemBrenvaleComestivel,
                                                      .rodape = kRodapeGuiaAbrisk,
                                                      .rodapeQuebraItens = kRodapeGuiaAbriskQuebraComestivel};
constexpr FormularioCertificado kGuiaAbriskNaoComestivel{.primeiraLinha = 16,
                                                         .linhasBloco = 18,
                                                         .item = kItemBrenvaleComestivel,
                                                         .rodape = kRodapeGuiaAbrisk,
                                                         .rodapeQuebraItens = kRodapeGuiaAbriskQuebraNaoComestivel};

// ---- members ---------------------------------------------------------------------------------------------------
constexpr LayoutBrenvale kCertificadoKelvro = Brenvale(kKelvro, kKelvro);
constexpr LayoutBrenvale kGuiaUmbrel = Brenvale(kUmbrel, kUmbrel, nullptr, {.lpp = 1, .linhas = 48});
constexpr LayoutBrenvale kGuiaBrenvaleAbrisk =
    Brenvale(kGuiaAbriskComestivel, kGuiaAbriskNaoComestivel, kTagGuiaBrenvaleAbrisk);

}  // namespace

void ImpressaoCertificadoAvulsoBrenvaleKelvro(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kCertificadoKelvro, janela);
}
void ImpressaoGuiaTransitoAvulsoUmbrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kGuiaUmbrel, janela);
}
void ImpressaoGuiaTransitoAvulsoBrenvaleAbrisk(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kGuiaBrenvaleAbrisk, janela);
}

engine::RegistroLayout certificados::RegistroBrenvaleKelvro() {
  return RegistroCertificado(kCertificadoKelvro);
}
engine::RegistroLayout certificados::RegistroGuiaUmbrel() {
  engine::RegistroLayout r = RegistroCertificado(kGuiaUmbrel);
  r.linhasAlemDaPagina = 1;  // the footer's date line, on line 49 of the 48-line form
  return r;
}
engine::RegistroLayout certificados::RegistroGuiaBrenvaleAbrisk() {
  return RegistroCertificado(kGuiaBrenvaleAbrisk);
}

}  // namespace vorna
